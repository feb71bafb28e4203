#pragma once

// The pictures, documents and dialogs that many tests need, made one way for all of them.

#include "MainWindow.h"
#include "PaintWidget.h"

#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>

// One colour all over.
inline QImage filled(const QSize &size, const QColor &colour,
                     QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// How photo() paints: the levels its smooth colours span, and the grain laid over them (each pixel
// moved up by 0 to grain - 1 levels, the same for the same seed).
struct PhotoLook
{
    int darkest = 0;
    int lightest = 255;
    int grain = 0;
    quint32 seed = 1;
};

// A photo-like picture: red rises to the right, green downwards and blue falls towards the
// bottom-right corner, so no two regions look alike; opaque, in `format`.
inline QImage photo(const QSize &size, const PhotoLook &look = PhotoLook(),
                    QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, QImage::Format_ARGB32);
    QRandomGenerator grain(look.seed);
    const int span = look.lightest - look.darkest;
    const int w = qMax(1, size.width() - 1);
    const int h = qMax(1, size.height() - 1);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            auto level = [&](int value) {
                const int noise = look.grain > 0 ? int(grain.bounded(look.grain)) : 0;
                return qBound(0, look.darkest + value + noise, 255);
            };
            const int red = level(x * span / w);
            const int green = level(y * span / h);
            const int blue = level(span - (x + y) * span / (w + h));
            line[x] = qRgb(red, green, blue);
        }
    }
    return image.convertToFormat(format);
}

// `image` with the alpha that `alphaAt(x, y)` gives each pixel, in straight alpha, then in
// `format`.
inline QImage withAlpha(const QImage &image, const std::function<int(int x, int y)> &alphaAt,
                        QImage::Format format = QImage::Format_ARGB32)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = (line[x] & 0x00ffffff) | (quint32(qBound(0, alphaAt(x, y), 255)) << 24);
    }
    return result.convertToFormat(format);
}

// Flat shapes that an operation moves, turns or recolours visibly: white with a red block at the
// top left and a blue one below the middle, a transparent square in the top-right corner and a
// half-transparent green band near the bottom.
inline QImage sampleImage(int width = 300, int height = 200)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, width / 3, height / 4), QColor(200, 30, 40));
    painter.fillRect(QRect(width / 2, height / 2, width / 5, height / 3), QColor(20, 90, 200));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(width - 20, 0, 20, 20), Qt::transparent);
    painter.fillRect(QRect(0, height - 10, width, 5), QColor(0, 128, 0, 128));
    return image;
}

// A new document in `window` holding `image` (painted into a blank one: one step to undo), made
// the active one; null when it could not be made active.
inline PaintWidget *openDocument(MainWindow *window, const QImage &image)
{
    auto *canvas = new PaintWidget(image.size());
    canvas->setImage(image);
    window->addDocument(canvas);
    if (window->activeCanvas() != canvas)
        window->findChild<QMdiArea *>(QStringLiteral("mdiArea"))
            ->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(canvas->parentWidget()));
    return window->activeCanvas() == canvas ? canvas : nullptr;
}

// The window's action of that object name, or null.
inline QAction *action(const QObject *window, const char *name)
{
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

// Answers an open file dialog with `path` as a user would: goes to its folder, picks `filter` if
// one is given, types the name into the name field and accepts. (QFileDialog::selectFile() leaves
// a name field that has the focus alone, and whether it has the focus yet depends on how soon the
// dialog was activated.)
inline void chooseInFileDialog(QFileDialog *dialog, const QString &path,
                               const QString &filter = QString())
{
    if (!filter.isEmpty())
        dialog->selectNameFilter(filter);
    const QFileInfo file(path);
    dialog->setDirectory(file.absolutePath());
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name) {
        qWarning("the file dialog has no name field");
        dialog->reject();
        return;
    }
    name->setText(file.fileName());
    // QFileDialog::accept() checks the name first, as the dialog's button does.
    static_cast<QDialog *>(dialog)->accept();
}

// A test function that must see the program's very first start (an empty settings store, nothing
// read or written before) runs again alone in a new process of the test program, whatever ran
// before it here. Use it as the function's first line:
//     RUN_ON_A_FIRST_START();
// The process started sees CANVARO_FIRST_START_RUN and runs the function's body itself.
inline bool isFirstStartRun()
{
    return qEnvironmentVariableIsSet("CANVARO_FIRST_START_RUN");
}

inline bool passesOnAFirstStart(QString *output)
{
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *tag = QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromUtf8(tag);
    // A home of its own, as new as the machine's first start.
    QTemporaryDir home;
    if (!home.isValid()) {
        *output = QStringLiteral("no temporary folder for the first start's home");
        return false;
    }
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CANVARO_FIRST_START_RUN"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char *folder : {"CONFIG", "DATA", "CACHE", "RUNTIME"}) {
        const QString path = home.filePath(QString::fromLatin1(folder).toLower());
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
        environment.insert(QStringLiteral("XDG_%1_%2")
                               .arg(QString::fromLatin1(folder),
                                    QLatin1String(strcmp(folder, "RUNTIME") == 0 ? "DIR" : "HOME")),
                           path);
    }
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {function});
    const bool ended = run.waitForFinished(5 * 60 * 1000);
    *output = QString::fromLocal8Bit(run.readAll());
    return ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

#define RUN_ON_A_FIRST_START()                                                                     \
    do {                                                                                           \
        if (!isFirstStartRun()) {                                                                  \
            QString firstStartOutput;                                                              \
            QVERIFY2(passesOnAFirstStart(&firstStartOutput), qPrintable(firstStartOutput));        \
            return;                                                                                \
        }                                                                                          \
    } while (false)
