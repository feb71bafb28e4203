/*
 * Tests printing from the image to the finished page: a two-coloured checker image is printed into
 * a PDF, pdftoppm turns that into PNG files, and their pixels are compared with the pattern.
 * initTestCase() first measures the printer's resolution and printable area, which the later tests
 * use to render at the same scale and to find the image's origin. One test calls ImagePrinter
 * directly. The others trigger the window's print command and queue an answer that redirects the
 * dialog's printer to a file before accepting or rejecting.
 */
#include "AppTestSupport.h"
#include "ImagePrinter.h"
#include "MainWindow.h"
#include "PaintWidget.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

// Printing for real into PDF files, the print dialog's print-to-file, and looking at the page as
// pdftoppm renders it at the printer's resolution.
namespace {
// Squares of 50 pixels in two colours: any scaling moves their edges.
QImage checkerImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        // The format has 32 bits per pixel, so a line can be written as QRgb. The colours are
        // opaque, and premultiplied values then equal the plain ones.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = ((x / 50 + y / 50) % 2) ? qRgb(200, 30, 30) : qRgb(30, 30, 200);
    }
    return image;
}

// Only sets up the printer; the file appears when painting starts. The cancelled test relies on
// this when it expects no file.
void printToFile(QPrinter *printer, const QString &path)
{
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
}

// Allows each channel to be off by up to 23, enough for rounding on the way through PDF and PNG.
// The two checker colours lie 170 apart in red and in blue, so they cannot be taken for each
// other.
bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 24 && qAbs(qGreen(a) - qGreen(b)) < 24 &&
           qAbs(qBlue(a) - qBlue(b)) < 24;
}
} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void printsAtPixelSizeFromTheTopLeft_data();
    void printsAtPixelSizeFromTheTopLeft();
    void printCommandPrintsTheActiveImage();
    void printCommandWithoutDocumentPrintsAnEmptyPage();
    void cancelledDialogPrintsNothing();
    void printerThatCannotBeOpenedIsReported();

private:
    // Renders every page of the PDF at the given resolution.
    QList<QImage> render(const QString &pdf, int dpi);
    // Checks that the page shows the checker image placed at origin, over the given region.
    void verifyChecker(const QImage &page, const QPoint &origin, const QSize &region);

    QTemporaryDir folder;
    // Dots per inch of a screen-resolution printer. Rendering a PDF at this value makes one image
    // pixel one page pixel.
    int resolution = 0;
    // The area inside the margins, in device pixels measured from the paper's corner. Its top left
    // is where the image must begin.
    QRect printable;
};

void TestPrinting::initTestCase()
{
    QVERIFY(folder.isValid());
    useTemporarySettings(folder, QStringLiteral("tst_printing"));
    // Checked once at the start, so a missing tool gives one clear message instead of a failure in
    // each test.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QFAIL("pdftoppm (poppler-utils) is needed to look at printed pages");
    // Nothing is painted on this printer; it is only asked for its measures. It is set to PDF
    // first because these can depend on the output format.
    QPrinter printer(QPrinter::ScreenResolution);
    printToFile(&printer, folder.filePath(QStringLiteral("probe.pdf")));
    resolution = printer.resolution();
    printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    QVERIFY(resolution > 0);
    QVERIFY(!printable.isEmpty());
}

// The pages are written beside the PDF and named after it, so PDFs with different names do not mix
// up their pages. On failure the list is empty, and the callers notice by the page count.
QList<QImage> TestPrinting::render(const QString &pdf, int dpi)
{
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi),
                                                QStringLiteral("-png"), pdf, prefix});
    // Also false when the tool could not be started at all, so both ways of failing end here.
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    QList<QImage> pages;
    const QFileInfo info(pdf);
    // pdftoppm pads page numbers with zeros to equal length, so sorting by name gives the page
    // order.
    const QStringList names = info.dir().entryList({info.fileName() + QStringLiteral("-page*.png")},
                                                   QDir::Files, QDir::Name);
    for (const QString &name : names)
        pages << QImage(info.dir().filePath(name)).convertToFormat(QImage::Format_RGB32);
    return pages;
}

void TestPrinting::verifyChecker(const QImage &page, const QPoint &origin, const QSize &region)
{
    // The centre of every square, and a pixel just inside each of its corners.
    for (int y = 25; y < region.height(); y += 50) {
        for (int x = 25; x < region.width(); x += 50) {
            // From a centre of 25, steps of 22 reach 3 and 47: the samples lie on the square's
            // diagonal, three pixels in from the edges, where blending between neighbours does not
            // disturb them but a shift or scaling does.
            for (const QPoint &d : {QPoint(0, 0), QPoint(-22, -22), QPoint(22, 22)}) {
                const QPoint at(x + d.x(), y + d.y());
                // The region can end inside a square, and then some samples of that square fall
                // outside it.
                if (at.x() >= region.width() || at.y() >= region.height())
                    continue;
                const QRgb expected =
                    ((at.x() / 50 + at.y() / 50) % 2) ? qRgb(200, 30, 30) : qRgb(30, 30, 200);
                // The expected colour is worked out in image coordinates; the origin moves the
                // same point onto the page.
                const QRgb seen = page.pixel(origin + at);
                // QFAIL leaves only this method, at the first wrong pixel. The caller goes on, but
                // the test is already marked as failed.
                if (!near(seen, expected))
                    QFAIL(qPrintable(QStringLiteral("image pixel (%1, %2) printed as #%3")
                                         .arg(at.x())
                                         .arg(at.y())
                                         .arg(seen & 0xffffff, 6, 16, QLatin1Char('0'))));
            }
        }
    }
}

void TestPrinting::printsAtPixelSizeFromTheTopLeft_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("larger than the page") << QSize(3000, 4000);
}

void TestPrinting::printsAtPixelSizeFromTheTopLeft()
{
    QFETCH(QSize, size);
    // Named by the width, so the two rows do not share a PDF or its rendered pages.
    const QString pdf = folder.filePath(QStringLiteral("image-%1.pdf").arg(size.width()));
    QPrinter printer(QPrinter::ScreenResolution);
    printToFile(&printer, pdf);
    QVERIFY(ImagePrinter::print(&printer, checkerImage(size)));

    const QList<QImage> pages = render(pdf, resolution);
    QCOMPARE(pages.size(), 1);
    const QImage &page = pages.first();
    // One page of paper, whatever the image's size; the renderer rounds its size up.
    const QSizeF paper = printer.paperRect(QPrinter::DevicePixel).size();
    QVERIFY(qAbs(page.width() - paper.width()) <= 1);
    QVERIFY(qAbs(page.height() - paper.height()) <= 1);

    // Inside the printable area the picture is there pixel for pixel, however large it is.
    const QSize shown = size.boundedTo(printable.size());
    verifyChecker(page, printable.topLeft(), shown);
    // An image as wide as the printable area or wider leaves no paper beside it to look at.
    if (size.width() < printable.width()) {
        // Nothing right of or below the image but paper.
        QVERIFY(near(page.pixel(printable.left() + size.width() + 3, printable.top() + 10),
                     qRgb(255, 255, 255)));
        QVERIFY(near(page.pixel(printable.left() + 10, printable.top() + size.height() + 3),
                     qRgb(255, 255, 255)));
    }
    // Above and left of the printable area there is paper only.
    if (printable.top() > 2)
        QVERIFY(near(page.pixel(printable.left() + 10, printable.top() - 2), qRgb(255, 255, 255)));
}

void TestPrinting::printCommandPrintsTheActiveImage()
{
    const QString pdf = folder.filePath(QStringLiteral("command.pdf"));
    MainWindow window;
    window.addDocument(new PaintWidget(QSize(300, 200)));
    auto *canvas = qobject_cast<PaintWidget *>(window.activeCanvas());
    QVERIFY(canvas);
    // Replaces the blank canvas with the pattern, so the printed page shows whether the active
    // document's own picture was used.
    QImage image = checkerImage(QSize(300, 200));
    canvas->setImage(image);

    answerNextDialog<QPrintDialog>([pdf](QPrintDialog *dialog) {
        // The page is rendered at the probe's resolution, so the pixel comparison holds only if
        // the command's printer uses the same one.
        QCOMPARE(dialog->printer()->resolution(),
                 QPrinter(QPrinter::ScreenResolution).resolution());
        printToFile(dialog->printer(), pdf);
        // done() ends the dialog with this result directly, without going through accept() and
        // whatever it does with the dialog's own fields.
        dialog->done(QDialog::Accepted);
    });
    window.findChild<QAction *>("actionPrint")->trigger();

    const QList<QImage> pages = render(pdf, resolution);
    QCOMPARE(pages.size(), 1);
    verifyChecker(pages.first(), printable.topLeft(), QSize(300, 200));
}

void TestPrinting::printCommandWithoutDocumentPrintsAnEmptyPage()
{
    const QString pdf = folder.filePath(QStringLiteral("empty.pdf"));
    MainWindow window;
    answerNextDialog<QPrintDialog>([pdf](QPrintDialog *dialog) {
        printToFile(dialog->printer(), pdf);
        dialog->done(QDialog::Accepted);
    });
    window.findChild<QAction *>("actionPrint")->trigger();

    // A low resolution is enough to find any mark and keeps the loop over every pixel short: 8
    // inches of paper come to 192 pixels.
    const QList<QImage> pages = render(pdf, 24);
    QCOMPARE(pages.size(), 1);
    const QImage &page = pages.first();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            QVERIFY(near(page.pixel(x, y), qRgb(255, 255, 255)));
}

void TestPrinting::cancelledDialogPrintsNothing()
{
    const QString pdf = folder.filePath(QStringLiteral("cancelled.pdf"));
    MainWindow window;
    window.addDocument(new PaintWidget(QSize(300, 200)));
    answerNextDialog<QPrintDialog>([pdf](QPrintDialog *dialog) {
        // The printer is redirected even though the dialog is then rejected: a print made by
        // mistake would land at this path and be found.
        printToFile(dialog->printer(), pdf);
        dialog->reject();
    });
    window.findChild<QAction *>("actionPrint")->trigger();
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestPrinting::printerThatCannotBeOpenedIsReported()
{
    // The folder in this path does not exist, so the PDF cannot be created and painting cannot
    // begin.
    const QString pdf = folder.filePath(QStringLiteral("no such folder/out.pdf"));
    MainWindow window;
    window.addDocument(new PaintWidget(QSize(300, 200)));
    answerNextDialog<QPrintDialog>([pdf](QPrintDialog *dialog) {
        printToFile(dialog->printer(), pdf);
        dialog->done(QDialog::Accepted);
    });
    MessageBoxSeen seen;
    // Set up before the trigger, since the command does not return while the message box is open.
    // The print dialog's answer, queued above, comes first.
    closeNextMessageBox(&seen);
    // Announces Qt's own warning in advance. If it never came, Qt Test would fail the test, so
    // this also checks that the printer really refused.
    QTest::ignoreMessage(QtWarningMsg, "Failed to init printer");
    window.findChild<QAction *>("actionPrint")->trigger();
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("Error"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY(!QFileInfo::exists(pdf));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
