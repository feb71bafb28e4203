/*
 * Checks the text dialog alone and then the whole path from the Text command to painted pixels in
 * a real main window. The command opens a modal dialog, which a handler queued beforehand fills in
 * and closes, after which the text tool holds the text over the active canvas. A click outside the
 * box or a change of tool paints it as one history step, and a click on the box opens the dialog
 * again for editing. The tool is shared by all tests through ToolManager, so cleanup commits what
 * is still placed before the window goes. Widgets are found by object name, so renaming one in the
 * program stops the run with a fatal message.
 */
#include "ColorBoxWidget.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "TextTool.h"
#include "ToolManager.h"
#include "textDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "CanvasMouse.h"

#include <functional>

namespace {

template <class T> T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Runs `handle` on the next modal text dialog, once it is shown.
void onNextDialog(const std::function<void(textDialog *)> &handle)
{
    // The timer can fire only once an event loop runs, which is the dialog's own, so this must be
    // called before the action that opens the dialog. The handler has to close the dialog, or the
    // call that opened it never returns. Whatever it captures by reference must live until then.
    // One call serves one dialog.
    QTimer::singleShot(0, [handle] {
        auto *dialog = qobject_cast<textDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no text dialog is open");
        handle(dialog);
    });
}

void press(textDialog *dialog, QDialogButtonBox::StandardButton which)
{
    child<QDialogButtonBox>(dialog, "buttonBoxtextDialog")->button(which)->click();
}

void type(textDialog *dialog, const QString &text)
{
    // Replaces the whole content, so text that was prefilled is gone and not appended to.
    child<QPlainTextEdit>(dialog, "plainTextEdit")->setPlainText(text);
}

// Sets everything but strike-out, so a prefilled dialog must show three boxes checked and one not.
QFont family(const QString &name)
{
    QFont font(name);
    font.setPixelSize(20);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    font.setUnderline(true);
    return font;
}

// Another family than the one shown, so that choosing it is a change.
QFont otherFamily(const QFont &current)
{
    const QStringList families = QFontDatabase().families();
    for (const QString &name : families)
        if (name != current.family())
            return QFont(name);
    // Reached when no other family is installed. Choosing the result is then no change, and the
    // callers still get a valid font.
    return current;
}

// Turns an image point into viewport coordinates and delivers the events directly. sendEvent()
// returns only after they are handled, so a dialog opened by the click runs inside this function
// and its handler must be queued first.
void click(PaintWidget *canvas, const QPoint &imagePoint)
{
    const QPoint pos = canvasViewPos(canvas, imagePoint);
    const QPoint global = canvas->viewport()->mapToGlobal(pos);
    QMouseEvent pressEvent(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
    QApplication::sendEvent(canvas->viewport(), &pressEvent);
    // The button that was released comes first and the buttons still held second, hence NoButton
    // here where the press has LeftButton.
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(canvas->viewport(), &release);
}

QImage white()
{
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

} // namespace

// The text dialog, and the Text command and the edit dialog as the main window runs them.
class TestTextDialog : public QObject
{
    Q_OBJECT

private:
    void openDocument()
    {
        canvas = new PaintWidget(white().size());
        window->addDocument(canvas);
        // A failure here returns only from this helper, not from the test that called it.
        QCOMPARE(window->activeCanvas(), canvas);
    }

    // Queues the handler before triggering, because the dialog blocks inside trigger(). When this
    // returns the dialog is closed and the outcome can be checked at once.
    void runTextCommand(const QString &text)
    {
        onNextDialog([text](textDialog *dialog) {
            type(dialog, text);
            press(dialog, QDialogButtonBox::Ok);
        });
        child<QAction>(window, "actionText")->trigger();
    }

    // A new window is made for each test. The canvas stays null in tests that open no document,
    // and the tool is borrowed from ToolManager and not deleted here.
    MainWindow *window = nullptr;
    PaintWidget *canvas = nullptr;
    TextTool *tool = nullptr;

private slots:
    void init();
    void cleanup();

    void startsAtSizeTwelve();
    void fontFollowsEveryControl();
    void okTakesTextCancelDoesNot();
    void setTextAndFontPrefills();
    void previewShowsTheTypedTextAndTheBoxHasFocus();

    void textCommandPlacesTextOnActiveDocument();
    void placedTextTakesThePrimaryColourUnlessChosen();
    void cancelledTextCommandKeepsPalette();
    void textCommandWithoutDocumentIsDisabled();
    void textCommandWithEmptyTextPlacesNothing();
    void clickOnBoxOpensPrefilledEditDialog();
    void droppedByClickIsOneHistoryStep();
    void toolChangeRecordsTheTextAsItsOwnStep();
};

void TestTextDialog::init()
{
    window = new MainWindow;
    window->resize(600, 500);
    window->show();
    // Clicks are computed from viewport positions, so the window has to be laid out and on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    tool = ToolManager::instance()->textTool();
}

void TestTextDialog::cleanup()
{
    // The tool outlives the test: nothing may stay placed for the next one.
    if (canvas)
        tool->commit(canvas->toolEnvironment());
    for (QMdiSubWindow *sub : window->findChild<QMdiArea *>()->subWindowList())
        sub->setWindowModified(false);
    // The commit above needs the canvas and its environment, so it has to come before the window
    // is deleted.
    delete window;
    window = nullptr;
    // Without this reset, a later test that opens no document would commit on the canvas of an
    // earlier one.
    canvas = nullptr;
}

void TestTextDialog::startsAtSizeTwelve()
{
    textDialog dialog(nullptr);
    QCOMPARE(dialog.text(), QString());
    // The default family depends on the machine, so it is read from the combo box and only size,
    // weight and style are fixed.
    QFont expected = child<QFontComboBox>(&dialog, "fontComboBox")->currentFont();
    expected.setPixelSize(12);
    expected.setWeight(QFont::Normal);
    expected.setStyle(QFont::StyleNormal);
    QCOMPARE(dialog.selectedFont(), expected);
    QCOMPARE(child<QLabel>(&dialog, "textPreview")->font(), expected);
}

void TestTextDialog::fontFollowsEveryControl()
{
    textDialog dialog(nullptr);
    auto *fonts = child<QFontComboBox>(&dialog, "fontComboBox");
    // Bold is set first on purpose of the checks below: a font taken whole from the combo box
    // would lose it, just as one rebuilt from the size or style controls would lose the family.
    child<QCheckBox>(&dialog, "checkBoxBold")->setChecked(true);
    const QFont chosen = otherFamily(fonts->currentFont());
    fonts->setCurrentFont(chosen);
    // Bold survives the change of family ...
    QVERIFY(dialog.selectedFont().bold());
    QCOMPARE(dialog.selectedFont().family(), fonts->currentFont().family());
    // ... and the family survives later changes of size and style.
    child<QSpinBox>(&dialog, "fontSizeSpinner")->setValue(30);
    child<QCheckBox>(&dialog, "checkBoxStrike")->setChecked(true);
    const QFont font = dialog.selectedFont();
    QCOMPARE(font.family(), fonts->currentFont().family());
    QCOMPARE(font.pixelSize(), 30);
    QVERIFY(font.bold());
    QVERIFY(font.strikeOut());
    // Italic was not touched, so it shows that setting one style box does not set another.
    QVERIFY(!font.italic());
    const QFont preview = child<QLabel>(&dialog, "textPreview")->font();
    QCOMPARE(preview.family(), font.family());
    QCOMPARE(preview.pixelSize(), 30);
    QVERIFY(preview.bold());
    QVERIFY(preview.strikeOut());
}

void TestTextDialog::okTakesTextCancelDoesNot()
{
    {
        textDialog dialog(nullptr);
        type(&dialog, QStringLiteral("two\nlines"));
        // The dialog need not be shown: click() on the button works on a hidden one too.
        press(&dialog, QDialogButtonBox::Ok);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.text(), QStringLiteral("two\nlines"));
    }
    {
        textDialog dialog(nullptr);
        dialog.show();
        type(&dialog, QStringLiteral("dropped"));
        press(&dialog, QDialogButtonBox::Cancel);
        // Rejected is also the result of a dialog that was not yet closed, so the empty text below
        // is the stronger check: what was typed is handed over only by OK.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.text(), QString());
    }
}

void TestTextDialog::setTextAndFontPrefills()
{
    textDialog dialog(nullptr);
    // Family, size and styles all differ from the defaults when a second family is installed, so a
    // control that was not prefilled shows up.
    const QFont font = family(otherFamily(QFont()).family());
    dialog.setTextAndFont(QStringLiteral("placed"), font);
    QCOMPARE(child<QFontComboBox>(&dialog, "fontComboBox")->currentFont().family(), font.family());
    QCOMPARE(child<QSpinBox>(&dialog, "fontSizeSpinner")->value(), 20);
    QVERIFY(child<QCheckBox>(&dialog, "checkBoxBold")->isChecked());
    QVERIFY(child<QCheckBox>(&dialog, "checkBoxItalic")->isChecked());
    QVERIFY(!child<QCheckBox>(&dialog, "checkBoxStrike")->isChecked());
    QVERIFY(child<QCheckBox>(&dialog, "checkBoxUnderline")->isChecked());
    QCOMPARE(child<QPlainTextEdit>(&dialog, "plainTextEdit")->toPlainText(),
             QStringLiteral("placed"));
    // Reading the font back compares it as a whole, after the separate checks have told which
    // control is wrong.
    QCOMPARE(dialog.selectedFont(), font);
}

void TestTextDialog::textCommandPlacesTextOnActiveDocument()
{
    openDocument();
    runTextCommand(QStringLiteral("Hello"));

    // No palette button stays checked: the text tool has none of its own.
    for (QToolButton *button : window->findChildren<QToolButton *>())
        if (button->objectName().startsWith(QLatin1String("toolButton")))
            QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
    QVERIFY(tool->isPlaced());
    QCOMPARE(tool->textRect().topLeft(), QPoint(0, 0));
    // Placed, not painted: the document is unchanged until the text is dropped.
    QCOMPARE(canvas->image(), white());
}

void TestTextDialog::cancelledTextCommandKeepsPalette()
{
    openDocument();
    onNextDialog([](textDialog *dialog) {
        type(dialog, QStringLiteral("never placed"));
        press(dialog, QDialogButtonBox::Cancel);
    });
    child<QAction>(window, "actionText")->trigger();
    // The pointer is the tool a fresh window starts with, so a cancelled command must leave its
    // button checked.
    QVERIFY(child<QToolButton>(window, "toolButtonPointer")->isChecked());
    QVERIFY(!tool->isPlaced());
}

void TestTextDialog::textCommandWithoutDocumentIsDisabled()
{
    // Without a document there is nothing to place the text on: no dialog, the palette stays.
    QAction *text = child<QAction>(window, "actionText");
    QVERIFY(!text->isEnabled());
    // Triggering a disabled action does nothing. No handler is queued here, so a dialog that did
    // open would block the test.
    text->trigger();
    QVERIFY(child<QToolButton>(window, "toolButtonPointer")->isChecked());
    QVERIFY(!tool->isPlaced());
    openDocument();
    QVERIFY(text->isEnabled());
}

void TestTextDialog::textCommandWithEmptyTextPlacesNothing()
{
    openDocument();
    runTextCommand(QString());
    QVERIFY(!tool->isPlaced());
    // With no text placed, this click must neither paint nor record: the history keeps the single
    // entry of a new document.
    click(canvas, QPoint(100, 100));
    QCOMPARE(canvas->image(), white());
    QCOMPARE(canvas->historySize(), 1);
}

void TestTextDialog::clickOnBoxOpensPrefilledEditDialog()
{
    openDocument();
    runTextCommand(QStringLiteral("Hello"));
    // The command's dialog had only its text changed, so a fresh dialog reports the same font that
    // was placed.
    const QFont placedFont = textDialog(nullptr).selectedFont();

    QString shownText;
    int shownSize = 0;
    // The locals may be captured by reference because the dialog opens and closes within the click
    // below.
    onNextDialog([&](textDialog *dialog) {
        shownText = child<QPlainTextEdit>(dialog, "plainTextEdit")->toPlainText();
        shownSize = child<QSpinBox>(dialog, "fontSizeSpinner")->value();
        press(dialog, QDialogButtonBox::Cancel);
    });
    // The text was placed at (0, 0), so this point is inside its box and the click edits.
    // Cancelling must leave the text placed.
    click(canvas, QPoint(2, 2));
    QCOMPARE(shownText, QStringLiteral("Hello"));
    QCOMPARE(shownSize, placedFont.pixelSize());
    QVERIFY(tool->isPlaced());

    const QRect before = tool->textRect();
    onNextDialog([](textDialog *dialog) {
        // Edited text wraps at the old width, here that of "Hello", so the longer text needs more
        // lines and the box grows in height while its corner stays.
        type(dialog, QStringLiteral("Hello again, world"));
        press(dialog, QDialogButtonBox::Ok);
    });
    click(canvas, QPoint(2, 2));
    QVERIFY(tool->isPlaced());
    QCOMPARE(tool->textRect().topLeft(), before.topLeft());
    QVERIFY(tool->textRect().height() > before.height());
    QCOMPARE(canvas->image(), white());
}

void TestTextDialog::droppedByClickIsOneHistoryStep()
{
    openDocument();
    runTextCommand(QStringLiteral("Hello"));
    // The point is near the lower right corner of the 160 by 120 image, away from the box at the
    // top left, so the click drops the text. History goes from 1 to 2, and one undo must bring
    // back the white image.
    click(canvas, QPoint(150, 110));
    QVERIFY(!tool->isPlaced());
    QVERIFY(canvas->image() != white());
    QCOMPARE(canvas->historySize(), 2);
    canvas->undo();
    QCOMPARE(canvas->image(), white());
}

// A stroke, then text, then another tool: undo takes the text away, redo gives it back.
void TestTextDialog::toolChangeRecordsTheTextAsItsOwnStep()
{
    openDocument();
    child<QToolButton>(window, "toolButtonPaintBrush")->click();
    // The stroke runs along y = 100, well below the text at the top, and takes the history from 1
    // to 2.
    canvasStroke(canvas, {QPoint(10, 100), QPoint(40, 100), QPoint(70, 100)});
    QCOMPARE(canvas->historySize(), 2);
    const QImage stroked = canvas->image();
    runTextCommand(QStringLiteral("Hello"));
    // Choosing another tool commits the placed text. It must add a third entry and not join the
    // stroke's, or the undo below would not return to the stroked image.
    child<QToolButton>(window, "toolButtonPointer")->click();
    QVERIFY(!tool->isPlaced());
    const QImage withText = canvas->image();
    QVERIFY(withText != stroked);
    QCOMPARE(canvas->historySize(), 3);

    child<QAction>(window, "actionUndo")->trigger();
    QCOMPARE(canvas->image(), stroked);
    child<QAction>(window, "actionRedo")->trigger();
    QCOMPARE(canvas->image(), withText);
}

void TestTextDialog::previewShowsTheTypedTextAndTheBoxHasFocus()
{
    textDialog dialog(window);
    auto *preview = child<QLabel>(&dialog, "textPreview");
    // Sample text stands in the preview as long as nothing is typed.
    QCOMPARE(preview->text(), QStringLiteral("AbYz"));
    // The tags must appear as typed: a label left to detect the format itself would take this for
    // rich text and show "there" in bold.
    type(&dialog, QStringLiteral("Hello <b>there</b>"));
    QCOMPARE(preview->text(), QStringLiteral("Hello <b>there</b>"));
    QCOMPARE(preview->textFormat(), Qt::PlainText);
    dialog.setColor(Qt::darkGreen);
    QCOMPARE(preview->palette().color(QPalette::WindowText), QColor(Qt::darkGreen));

    QWidget *focus = nullptr;
    QWidget *textBox = nullptr;
    onNextDialog([&](textDialog *shown) {
        // focusWidget() names the child that has or would get the focus in the dialog, so the
        // check does not need the dialog to be the active window.
        focus = shown->focusWidget();
        textBox = child<QPlainTextEdit>(shown, "plainTextEdit");
        shown->reject();
    });
    textDialog focused(window);
    focused.exec();
    // Proves that the handler ran. Otherwise both pointers would be null and the comparison below
    // would pass. The dialog is still alive here, so the pointers are valid.
    QVERIFY(textBox);
    QCOMPARE(focus, textBox);
}

void TestTextDialog::placedTextTakesThePrimaryColourUnlessChosen()
{
    openDocument();
    auto *colours = window->findChild<ColorBoxWidget *>(QStringLiteral("colorBoxWidget"));
    colours->setPrimaryColor(QColor(200, 0, 0));
    QColor offered;
    onNextDialog([&offered](textDialog *dialog) {
        offered = dialog->color();
        type(dialog, QStringLiteral("WWW"));
        press(dialog, QDialogButtonBox::Ok);
    });
    child<QAction>(window, "actionText")->trigger();
    QCOMPARE(offered, QColor(200, 0, 0));
    // Leaving the text tool paints the placed text, so its colour can be read from the image.
    child<QToolButton>(window, "toolButtonPointer")->click();
    const QImage painted = canvas->image();
    int red = 0;
    // The comparison adds 1 for each clearly red pixel. Pure text colour gives 200 - 0 = 200 and
    // counts, white gives 255 - 255 = 0 and does not, and an edge pixel half blended with white,
    // about 227 - 127 = 100, is not counted either.
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            red += painted.pixelColor(x, y).red() - painted.pixelColor(x, y).green() > 100;
    QVERIFY(red > 10);

    // A colour chosen in the dialog wins over the primary colour.
    onNextDialog([](textDialog *dialog) {
        dialog->setColor(QColor(0, 0, 210));
        type(dialog, QStringLiteral("WWW"));
        press(dialog, QDialogButtonBox::Ok);
    });
    child<QAction>(window, "actionText")->trigger();
    // Asks the tool itself, since this second text is still only placed. Cleanup commits it before
    // the window is deleted.
    QCOMPARE(ToolManager::instance()->textTool()->color(), QColor(0, 0, 210));
}

// Creates the QApplication that the widgets need and runs the private slots, with init and cleanup
// around each test.
QTEST_MAIN(TestTextDialog)
#include "tst_textdialog.moc"
