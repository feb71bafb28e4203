/*
 * Drives the preferences dialog through its controls and its OK and Cancel buttons, then checks
 * what reached Settings, the QSettings store and an open MainWindow. Small helpers find the
 * controls by object name and click the buttons. Some tests build the dialog themselves and do not
 * show it; those that go through the menu command arrange the answer first and then trigger the
 * action. Settings and the store are shared by all tests, so the ones that count on defaults or an
 * empty store begin with RUN_ON_A_FIRST_START.
 */
#include "AppTestSupport.h"
#include "AutoSaver.h"
#include "Fixtures.h"
#include "ImageFile.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "Settings.h"
#include "prefsDialog.h"

#include <QAction>
#include <QMdiArea>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Returns null when the dialog has no such control; showsTheSevenTabsAndTheStoredValues() checks
// for that, the other callers use the result directly.
QSpinBox *jpegQuality(const prefsDialog &dialog)
{
    return dialog.findChild<QSpinBox *>("spinBoxJpegQuality");
}

// This box counts in minutes while Settings keeps seconds, so a value of 5 here is 300 there.
QSpinBox *autosave(const prefsDialog &dialog)
{
    return dialog.findChild<QSpinBox *>("spinBoxAutosave");
}

// Clicks the button in code, so the dialog need not be visible, and its result can be checked as
// soon as this returns.
void press(prefsDialog &dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox *>("buttonBox")->button(which)->click();
}
} // namespace

class TestPrefsDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void showsTheSevenTabsAndTheStoredValues();
    void okWithoutChangesWritesNothing();
    void cancelWritesNothing();
    void okWritesWhatChanged();
    void autosaveIntervalShowsInMinutes_data();
    void autosaveIntervalShowsInMinutes();
    void preferencesCommandSwitchesTheViewAtOnce();
    void autosaveIntervalReachesTheRunningEditor();

private:
    QTemporaryDir folder;
};

void TestPrefsDialog::initTestCase()
{
    QVERIFY(folder.isValid());
    useTemporarySettings(folder, QStringLiteral("tst_prefsdialog"));
}

void TestPrefsDialog::showsTheSevenTabsAndTheStoredValues()
{
    RUN_ON_A_FIRST_START();
    prefsDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Preferences"));
    auto *tabs = dialog.findChild<QTabWidget *>("tabWidget");
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    // tabText() keeps the "&" that marks the shortcut letter. The letters F, A, C, L, D, H and S
    // are all different; Saving uses its "a" because Startup has the "S".
    QCOMPARE(titles, QStringList({"&Folders", "S&aving", "&Compression", "&Layout",
                                  "&Default Values", "&History", "&Startup"}));
    QCOMPARE(tabs->currentIndex(), 3);
    QCOMPARE(dialog.findChild<QCheckBox *>("checkBox")->isChecked(),
             Settings::instance()->multiWindowMode());
    QCOMPARE(dialog.findChild<QCheckBox *>("checkBoxMaximize")->isChecked(),
             Settings::instance()->maximizeOnStartup());
    // The JPEG quality is on the Saving page, at its default.
    QSpinBox *quality = jpegQuality(dialog);
    QVERIFY(quality);
    // Index 1 is the Saving page in the list of titles above.
    QVERIFY(tabs->widget(1)->isAncestorOf(quality));
    QCOMPARE(quality->value(), 90);
    QCOMPARE(quality->minimum(), 1);
    QCOMPARE(quality->maximum(), 100);
    // The autosave interval is on the Saving page, at two minutes.
    QVERIFY(autosave(dialog));
    QVERIFY(tabs->widget(1)->isAncestorOf(autosave(dialog)));
    // text() includes the box's suffix, so this checks the unit as well as the number.
    QCOMPARE(autosave(dialog)->text(), QStringLiteral("2 min"));
}

void TestPrefsDialog::okWithoutChangesWritesNothing()
{
    RUN_ON_A_FIRST_START();
    QSignalSpy spy(Settings::instance(), &Settings::multiWindowModeChanged);
    prefsDialog dialog(nullptr);
    press(dialog, QDialogButtonBox::Ok);
    // Shows that OK was really handled, so the empty store below is not just the result of a click
    // that did nothing.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(spy.count(), 0);
    QSettings store;
    // A key that is absent, rather than present with the default value, means the setting still
    // follows the program's default.
    QVERIFY(!store.contains("MultiWindowMode"));
    QVERIFY(!store.contains("MaximizeOnStartup"));
    QVERIFY(!store.contains("JpegQuality"));
    QVERIFY(!store.contains("AutosaveSeconds"));
}

void TestPrefsDialog::cancelWritesNothing()
{
    RUN_ON_A_FIRST_START();
    QSignalSpy spy(Settings::instance(), &Settings::multiWindowModeChanged);
    prefsDialog dialog(nullptr);
    // Every control is moved away from its default first; otherwise a Cancel that saved could go
    // unnoticed.
    dialog.findChild<QCheckBox *>("checkBox")->click();
    dialog.findChild<QCheckBox *>("checkBoxMaximize")->click();
    jpegQuality(dialog)->setValue(40);
    autosave(dialog)->setValue(0);
    press(dialog, QDialogButtonBox::Cancel);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(Settings::instance()->multiWindowMode(), false);
    QCOMPARE(Settings::instance()->maximizeOnStartup(), false);
    QCOMPARE(Settings::instance()->jpegQuality(), 90);
    // Stricter than looking for the four changed settings: no key at all may have been written.
    QVERIFY(QSettings().allKeys().isEmpty());
}

void TestPrefsDialog::okWritesWhatChanged()
{
    RUN_ON_A_FIRST_START();
    QSignalSpy spy(Settings::instance(), &Settings::multiWindowModeChanged);
    {
        // Each step has its own dialog in its own scope, so the next one is built from what the
        // last one stored.
        prefsDialog dialog(nullptr);
        dialog.findChild<QCheckBox *>("checkBox")->click();
        press(dialog, QDialogButtonBox::Ok);
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(QSettings().value("MultiWindowMode").toBool(), true);
    // Only the setting that changed is written; the untouched one next to it gets no key.
    QVERIFY(!QSettings().contains("MaximizeOnStartup"));

    {
        prefsDialog dialog(nullptr);
        QVERIFY(dialog.findChild<QCheckBox *>("checkBox")->isChecked());
        dialog.findChild<QCheckBox *>("checkBoxMaximize")->click();
        press(dialog, QDialogButtonBox::Ok);
    }
    // Still 1: an OK that leaves the view mode alone must not announce it again.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(Settings::instance()->maximizeOnStartup(), true);
    QCOMPARE(QSettings().value("MaximizeOnStartup").toBool(), true);
    QVERIFY(!QSettings().contains("JpegQuality"));

    {
        prefsDialog dialog(nullptr);
        jpegQuality(dialog)->setValue(60);
        press(dialog, QDialogButtonBox::Ok);
    }
    QCOMPARE(Settings::instance()->jpegQuality(), 60);
    QCOMPARE(QSettings().value("JpegQuality").toInt(), 60);
    // Saves from now on use it.
    QCOMPARE(ImageFile::jpegQuality(), 60);
    // The temporary dialog lives until the end of the full expression, so the spin box is still
    // there when its value is read.
    QCOMPARE(jpegQuality(prefsDialog(nullptr))->value(), 60);
}

void TestPrefsDialog::autosaveIntervalShowsInMinutes_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    // In minutes, as entered in the box; -1 stands for a box that is left alone, and 0 is a real
    // entry that means Never.
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("written");
    // An interval the box cannot show survives an OK that did not touch it.
    QTest::newRow("a second shows as a minute, kept") << 1 << "1 min" << -1 << 1;
    // 90 seconds are 1.5 minutes and show rounded up as 2. Writing the shown value back would give
    // 120, so an untouched box must leave the stored 90 as it is. In the same way, a day is 1440
    // minutes but shows as the box's limit of 60.
    QTest::newRow("90 seconds, kept") << 90 << "2 min" << -1 << 90;
    QTest::newRow("a day shows as the hour, kept") << 86400 << "60 min" << -1 << 86400;
    QTest::newRow("off shows as Never") << 0 << "Never" << -1 << 0;
    QTest::newRow("five minutes typed") << 120 << "2 min" << 5 << 300;
    QTest::newRow("Never typed turns it off") << 120 << "2 min" << 0 << 0;
}

void TestPrefsDialog::autosaveIntervalShowsInMinutes()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, typed);
    QFETCH(int, written);
    // Each row stores its own starting value, so the rows do not depend on one another or on a
    // first start.
    Settings::instance()->setAutosaveSeconds(stored);
    prefsDialog dialog(nullptr);
    QCOMPARE(autosave(dialog)->text(), shown);
    if (typed >= 0)
        autosave(dialog)->setValue(typed);
    press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(Settings::instance()->autosaveSeconds(), written);
    QCOMPARE(QSettings().value("AutosaveSeconds").toInt(), written);
}

void TestPrefsDialog::preferencesCommandSwitchesTheViewAtOnce()
{
    MainWindow window;
    auto *area = window.findChild<QMdiArea *>("mdiArea");
    window.addDocument(new PaintWidget(QSize(200, 100)));
    // Earlier tests may have left either mode, so the expected views are worked out from the
    // current one. Starting from false, the first OK gives SubWindowView and the second goes back
    // to TabbedView.
    const bool before = Settings::instance()->multiWindowMode();
    const auto toggleAndOk = [](prefsDialog *dialog) {
        QCOMPARE(dialog->parentWidget() != nullptr, true);
        dialog->findChild<QCheckBox *>("checkBox")->click();
        press(*dialog, QDialogButtonBox::Ok);
    };

    // Arranged before trigger(), because the lines after trigger() already expect the dialog to
    // have been answered. One call answers one dialog, so the second round arranges its own.
    answerNextDialog<prefsDialog>(toggleAndOk);
    window.findChild<QAction *>("actionPreferences")->trigger();
    QCOMPARE(Settings::instance()->multiWindowMode(), !before);
    QCOMPARE(area->viewMode(), before ? QMdiArea::TabbedView : QMdiArea::SubWindowView);

    answerNextDialog<prefsDialog>(toggleAndOk);
    window.findChild<QAction *>("actionPreferences")->trigger();
    QCOMPARE(area->viewMode(), before ? QMdiArea::SubWindowView : QMdiArea::TabbedView);
    // Switching the view twice must neither lose the document's window nor add another.
    QCOMPARE(area->subWindowList().size(), 1);
}

void TestPrefsDialog::autosaveIntervalReachesTheRunningEditor()
{
    // Stored before the window is built, to show that the editor picks up the interval at its
    // start.
    Settings::instance()->setAutosaveSeconds(180);
    MainWindow window;
    QCOMPARE(window.autoSaver()->intervalSeconds(), 180);
    answerNextDialog<prefsDialog>([](prefsDialog *dialog) {
        autosave(*dialog)->setValue(0);
        press(*dialog, QDialogButtonBox::Ok);
    });
    window.findChild<QAction *>("actionPreferences")->trigger();
    // The same window's saver has the new interval without a restart; 0 is the value for Never.
    QCOMPARE(window.autoSaver()->intervalSeconds(), 0);
}

QTEST_MAIN(TestPrefsDialog)
#include "tst_prefsdialog.moc"
