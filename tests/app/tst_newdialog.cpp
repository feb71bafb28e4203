#include "NewDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QtTest>
#include <cmath>

// Drives the dialog through its controls, as a user would, and reads what it shows.
class DialogFixture
{
public:
    DialogFixture()
    {
        w = box("imageWvalue");
        h = box("imageHvalue");
        res = box("imageRvalue");
        unit = dialog.findChild<QComboBox *>("imageWHcombo");
        resUnit = dialog.findChild<QComboBox *>("imageResCombo");
        preset = dialog.findChild<QComboBox *>("imagePresetCombo");
        lock = dialog.findChild<QPushButton *>("lockedRatioButton");
        ok = dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok);
    }
    QDoubleSpinBox *box(const char *name) { return dialog.findChild<QDoubleSpinBox *>(name); }
    QString shown(const char *name) { return box(name)->text(); }
    bool showActive()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        return QTest::qWaitForWindowActive(&dialog);
    }
    // Replaces the box's text by typing, one key at a time.
    void type(QDoubleSpinBox *target, const QString &text)
    {
        target->setFocus();
        target->selectAll();
        QTest::keyClicks(target, text);
    }
    QSize accept()
    {
        ok->click();
        return dialog.imageSize();
    }

    NewDialog dialog;
    QDoubleSpinBox *w, *h, *res;
    QComboBox *unit, *resUnit, *preset;
    QPushButton *lock, *ok;
};

class TestNewDialog : public QObject
{
    Q_OBJECT
private slots:
    void startsAt800x600();
    void cancelledGivesNoSize();
    void unitConversions_data();
    void unitConversions();
    void resolutionUnitRoundTrip();
    void lockedRatio_data();
    void lockedRatio();
    void inputLimits();
    void setImageSizeFillsTheBoxes();
    void okDisabledWhileASideIsBelowOnePixel();
    void zeroResolutionKeepsNumbersFinite();
    void zeroSidesLeaveTheLockedRatioFinite();
};

void TestNewDialog::startsAt800x600()
{
    DialogFixture f;
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("New"));
    QCOMPARE(f.dialog.imageSize(), QSize(-1, -1));
    QCOMPARE(f.shown("pixelWvalue"), QStringLiteral("800"));
    QCOMPARE(f.shown("pixelHvalue"), QStringLiteral("600"));
    QCOMPARE(f.shown("memoryValue"), QStringLiteral("1.37"));
    QCOMPARE(f.resUnit->currentText(), QStringLiteral("Pixels/inch"));
    QCOMPARE(f.shown("imageRvalue"), QStringLiteral("96.00"));
    QCOMPARE(f.preset->currentIndex(), 2);
    QVERIFY(f.ok->isEnabled());
    QCOMPARE(f.accept(), QSize(800, 600));
}

void TestNewDialog::cancelledGivesNoSize()
{
    DialogFixture f;
    f.w->setValue(300);
    f.dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(f.dialog.imageSize(), QSize(-1, -1));
}

void TestNewDialog::unitConversions_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("presetIndex");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("pixelWidth");
    QTest::addColumn<QSize>("result");

    QTest::newRow("cm at 96 ppi") << 1 << -1 << "21.17"
                                  << "15.88"
                                  << "800" << QSize(800, 600);
    // 8.33 inches is 799.68 pixels.
    QTest::newRow("inches at 96 ppi") << 2 << -1 << "8.33"
                                      << "6.25"
                                      << "800" << QSize(799, 600);
    // 16.93 cm is 639.87 pixels: shown rounded, truncated in the result.
    QTest::newRow("640 x 480 preset in cm") << 1 << 1 << "16.93"
                                            << "12.70"
                                            << "640" << QSize(639, 480);
    QTest::newRow("100 x 100 preset in pixels") << 0 << 0 << "100"
                                                << "100"
                                                << "100" << QSize(100, 100);
}

void TestNewDialog::unitConversions()
{
    QFETCH(int, unit);
    QFETCH(int, presetIndex);
    DialogFixture f;
    f.unit->setCurrentIndex(unit);
    if (presetIndex >= 0)
        f.preset->setCurrentIndex(presetIndex);
    QTEST(f.w->text(), "width");
    QTEST(f.h->text(), "height");
    QTEST(f.shown("pixelWvalue"), "pixelWidth");
    QTEST(f.accept(), "result");
}

void TestNewDialog::resolutionUnitRoundTrip()
{
    DialogFixture f;
    f.unit->setCurrentIndex(1);
    f.resUnit->setCurrentIndex(0);
    QCOMPARE(f.res->text(), QStringLiteral("37.80"));
    // The physical size follows the rounded resolution; the pixel size is kept.
    QCOMPARE(f.w->text(), QStringLiteral("21.17"));
    f.resUnit->setCurrentIndex(1);
    QCOMPARE(f.res->text(), QStringLiteral("96.01"));

    f.unit->setCurrentIndex(0);
    QCOMPARE(f.w->text(), QStringLiteral("800"));
    QCOMPARE(f.h->text(), QStringLiteral("600"));
    QCOMPARE(f.accept(), QSize(800, 600));
}

void TestNewDialog::lockedRatio_data()
{
    QTest::addColumn<int>("presetIndex");
    QTest::addColumn<bool>("typeWidth");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QSize>("result");

    QTest::newRow("width drives height") << -1 << true << "400" << QSize(400, 300);
    QTest::newRow("height drives width") << -1 << false << "300" << QSize(400, 300);
    QTest::newRow("preset keeps the locked ratio") << 0 << true << "200" << QSize(200, 150);
}

void TestNewDialog::lockedRatio()
{
    QFETCH(int, presetIndex);
    QFETCH(bool, typeWidth);
    QFETCH(QString, typed);
    DialogFixture f;
    QVERIFY(f.showActive());
    f.lock->click();
    QVERIFY(f.lock->isChecked());
    if (presetIndex >= 0)
        f.preset->setCurrentIndex(presetIndex);
    f.type(typeWidth ? f.w : f.h, typed);
    QTEST(f.accept(), "result");
}

void TestNewDialog::inputLimits()
{
    DialogFixture f;
    f.res->setValue(150);
    QCOMPARE(f.res->value(), 99.99);
    f.w->setValue(20000);
    QCOMPARE(f.w->value(), 9999.0);
    f.unit->setCurrentIndex(1);
    f.w->setValue(20000);
    QCOMPARE(f.w->value(), 9999.0);
}

void TestNewDialog::setImageSizeFillsTheBoxes()
{
    DialogFixture f;
    f.dialog.setWindowTitle(QStringLiteral("Resize Image"));
    f.dialog.setImageSize(QSize(1234, 567));
    QCOMPARE(f.w->text(), QStringLiteral("1234"));
    QCOMPARE(f.shown("pixelHvalue"), QStringLiteral("567"));
    QCOMPARE(f.accept(), QSize(1234, 567));
}

void TestNewDialog::okDisabledWhileASideIsBelowOnePixel()
{
    DialogFixture f;
    f.w->setValue(0);
    QVERIFY(!f.ok->isEnabled());
    f.w->setValue(1);
    QVERIFY(f.ok->isEnabled());

    // 0.01 cm is well below a pixel at 96 ppi.
    f.unit->setCurrentIndex(1);
    f.h->setValue(0.01);
    QVERIFY(!f.ok->isEnabled());
    f.h->setValue(1);
    QVERIFY(f.ok->isEnabled());
    QCOMPARE(f.accept(), QSize(1, 37));
}

void TestNewDialog::zeroResolutionKeepsNumbersFinite()
{
    for (int unit : {1, 2}) {
        DialogFixture f;
        f.unit->setCurrentIndex(unit);
        const QString width = f.w->text();
        f.res->setValue(0);
        QVERIFY(std::isfinite(f.w->value()));
        QVERIFY(std::isfinite(f.h->value()));
        QCOMPARE(f.w->text(), width);
        QCOMPARE(f.shown("pixelWvalue"), QStringLiteral("800"));
        QCOMPARE(f.shown("pixelHvalue"), QStringLiteral("600"));
        QVERIFY(!f.w->text().contains(QStringLiteral("inf")));

        f.res->setValue(96);
        QCOMPARE(f.w->text(), width);
        QVERIFY(f.ok->isEnabled());

        // Switching the unit while there is no resolution shows no infinities either.
        f.res->setValue(0);
        f.unit->setCurrentIndex(unit == 1 ? 2 : 1);
        QVERIFY(std::isfinite(f.w->value()));
        QVERIFY(std::isfinite(f.h->value()));
        QCOMPARE(f.shown("pixelWvalue"), QStringLiteral("800"));
        QCOMPARE(f.shown("pixelHvalue"), QStringLiteral("600"));
    }
}

void TestNewDialog::zeroSidesLeaveTheLockedRatioFinite()
{
    DialogFixture f;
    QVERIFY(f.showActive());
    f.w->setValue(0);
    f.h->setValue(0);
    f.lock->click();
    f.type(f.w, QStringLiteral("8"));
    QVERIFY(std::isfinite(f.h->value()));
    // The last sound ratio, 4/3, still holds.
    QCOMPARE(f.h->text(), QStringLiteral("6"));
    f.type(f.h, QStringLiteral("30"));
    QCOMPARE(f.w->text(), QStringLiteral("40"));
}

QTEST_MAIN(TestNewDialog)
#include "tst_newdialog.moc"
