/*
 * Runs the source selection dialog as a user would and checks which number it reports. Entries go
 * in through setDevices, a click picks a row, a button ends the dialog, and selectedDevice gives
 * the row counted from one. The list and the buttons are found by object name, so renaming them in
 * the dialog breaks these tests.
 */
#include "ScanDevicesDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestScanDevicesDialog : public QObject
{
    Q_OBJECT
private slots:
    void selection_data();
    void selection();
    void entriesAreAppended();
};

void TestScanDevicesDialog::selection_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<int>("chosenRow"); // -1: the user changes nothing
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("selected");
    const QStringList three{"1:Flatbed", "2:Sheet feeder", "3:Film unit"};
    QTest::newRow("three entries, first preselected") << three << -1 << true << 0 << 1;
    QTest::newRow("third row chosen, OK") << three << 2 << true << 2 << 3;
    QTest::newRow("second row chosen, Cancel") << three << 1 << false << 1 << 2;
    // With an empty list the current row is -1, yet the reported number is 1 and not 0.
    QTest::newRow("no entries") << QStringList() << -1 << true << -1 << 1;
}

void TestScanDevicesDialog::selection()
{
    QFETCH(QStringList, devices);
    QFETCH(int, chosenRow);
    QFETCH(bool, ok);

    ScanDevicesDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Select source"));
    // Before any entries are set the answer is already 1.
    QCOMPARE(dialog.selectedDevice(), 1);
    dialog.setDevices(devices);
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    auto *buttons = dialog.findChild<QDialogButtonBox *>("buttonBox");
    QVERIFY(list && buttons);
    QCOMPARE(list->count(), devices.size());

    // Chosen with a click, then answered with a button, while the dialog runs.
    QTimer::singleShot(0, &dialog, [&] {
        // Runs inside exec(), which blocks until a button is clicked, so it has to be queued
        // beforehand. Row positions are relative to the viewport, which is why the click goes
        // there.
        if (chosenRow >= 0) {
            const QRect row = list->visualItemRect(list->item(chosenRow));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        }
        buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(dialog.exec(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QTEST(list->currentRow(), "currentRow");
    QTEST(dialog.selectedDevice(), "selected");
}

void TestScanDevicesDialog::entriesAreAppended()
{
    ScanDevicesDialog dialog(nullptr);
    dialog.setDevices({"1:Flatbed"});
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    list->setCurrentRow(0);
    // A second call adds to the list and must not move the selection, which stays on the first
    // row.
    dialog.setDevices({"2:Sheet feeder"});
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QString("2:Sheet feeder"));
    QCOMPARE(dialog.selectedDevice(), 1);
}

QTEST_MAIN(TestScanDevicesDialog)
#include "tst_scandevicesdialog.moc"
