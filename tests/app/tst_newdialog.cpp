/*
 * Checks the arithmetic of NewDialog: pixels, centimetres and inches, the resolution and its unit,
 * presets, the locked ratio and the size limit. DialogFixture owns one dialog and finds its
 * controls by object name; each test changes those controls, then compares the texts shown and the
 * size returned after OK. The boxes show physical sizes with two decimals, so much of the data is
 * about rounding: a pixel size has to survive being shown in another unit and back. The order in
 * which controls are set matters, because changing a unit converts the values already entered.
 */
#include "ImageLoader.h"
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
    // The limit goes straight to the dialog's constructor, so these tests need no settings object.
    explicit DialogFixture(int maximumSide = ImageLoader::defaultMaximumSide) : dialog(maximumSide)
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
    // Needed before type(): a box gets keyboard focus only while its window is active.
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
        // With the whole text selected, the first key replaces the old number and the rest append,
        // so "400" passes through 4 and 40. Anything that follows the box is recalculated on the
        // way.
        target->selectAll();
        QTest::keyClicks(target, text);
    }
    // A click on a disabled OK does nothing, so a dialog not yet accepted would still give
    // QSize(-1, -1) here.
    QSize accept()
    {
        ok->click();
        return dialog.imageSize();
    }

    // The pointers below refer to children of this dialog and are valid just as long as the
    // fixture.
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
    void sizesComeBackInEveryUnit_data();
    void sizesComeBackInEveryUnit();
    void resolutionUnitRoundTrip();
    void lockedRatio_data();
    void lockedRatio();
    void resolutionStopsBelow100();
    void sizesUpToTheLimitInEveryUnit_data();
    void sizesUpToTheLimitInEveryUnit();
    void setImageSizeShowsTheTrueSize_data();
    void setImageSizeShowsTheTrueSize();
    void okDisabledWhileASideIsBelowOnePixel();
    void zeroResolutionKeepsNumbersFinite();
    void zeroSidesLeaveTheLockedRatioFinite();
};

void TestNewDialog::startsAt800x600()
{
    DialogFixture f;
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("New"));
    // Before OK is pressed the size is invalid, which tells a caller that there is nothing to use.
    QCOMPARE(f.dialog.imageSize(), QSize(-1, -1));
    QCOMPARE(f.shown("pixelWvalue"), QStringLiteral("800"));
    QCOMPARE(f.shown("pixelHvalue"), QStringLiteral("600"));
    // 800 x 600 pixels at 3 bytes each are 1440000 bytes; divided by 1048576 that is 1.37.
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
    // The width of 300 typed before Cancel must not leak out.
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

    // 800 / 96 x 2.54 is 21.167, shown as 21.17, and 600 gives 15.875, shown as 15.88. Read back,
    // 21.17 cm is 800.13 pixels, which rounds to 800. A preset index of -1 leaves the preset
    // alone.
    QTest::newRow("cm at 96 ppi") << 1 << -1 << "21.17"
                                  << "15.88"
                                  << "800" << QSize(800, 600);
    // 8.33 inches is 799.68 pixels, which rounds to 800.
    QTest::newRow("inches at 96 ppi") << 2 << -1 << "8.33"
                                      << "6.25"
                                      << "800" << QSize(800, 600);
    // 16.93 cm is 639.87 pixels: 640 in the panel and in the result.
    QTest::newRow("640 x 480 preset in cm") << 1 << 1 << "16.93"
                                            << "12.70"
                                            << "640" << QSize(640, 480);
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
    // The preset is chosen after the unit, so its pixel size has to be converted into the unit
    // already on show.
    if (presetIndex >= 0)
        f.preset->setCurrentIndex(presetIndex);
    QTEST(f.w->text(), "width");
    QTEST(f.h->text(), "height");
    QTEST(f.shown("pixelWvalue"), "pixelWidth");
    QTEST(f.accept(), "result");
}

// Each preset, chosen in each unit at either resolution unit, then shown in every unit in turn:
// the result is the preset's size.
void TestNewDialog::sizesComeBackInEveryUnit_data()
{
    QTest::addColumn<int>("resolutionUnit");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("presetIndex");
    QTest::addColumn<QSize>("size");
    const char *const unitNames[] = {"pixels", "cm", "inches"};
    const char *const resolutionNames[] = {"pixels/cm", "pixels/inch"};
    const QSize presets[] = {{100, 100}, {640, 480}, {800, 600}};
    // Index 1 of the resolution list is pixels/inch, where the dialog starts, and 0 is pixels/cm.
    // The loops give 2 x 3 x 3 = 18 rows.
    for (int resolutionUnit : {1, 0})
        for (int unit : {0, 1, 2})
            for (int preset : {0, 1, 2})
                QTest::addRow("%dx%d in %s at %s", presets[preset].width(),
                              presets[preset].height(), unitNames[unit],
                              resolutionNames[resolutionUnit])
                    << resolutionUnit << unit << preset << presets[preset];
}

void TestNewDialog::sizesComeBackInEveryUnit()
{
    QFETCH(int, resolutionUnit);
    QFETCH(int, unit);
    QFETCH(int, presetIndex);
    QFETCH(QSize, size);
    DialogFixture f;
    f.resUnit->setCurrentIndex(resolutionUnit);
    f.unit->setCurrentIndex(unit);
    // The preset list starts at 800 x 600, so choosing that one needs a detour.
    f.preset->setCurrentIndex(presetIndex == 0 ? 1 : 0);
    f.preset->setCurrentIndex(presetIndex);
    // Visits the other two units and comes back: from cm (1) the order is inches (2), pixels (0),
    // cm (1). Rounding errors that add up from one switch to the next would show in the pixel
    // panel.
    for (int next : {(unit + 1) % 3, (unit + 2) % 3, unit}) {
        f.unit->setCurrentIndex(next);
        QCOMPARE(f.shown("pixelWvalue"), QString::number(size.width()));
        QCOMPARE(f.shown("pixelHvalue"), QString::number(size.height()));
    }
    QCOMPARE(f.accept(), size);
}

void TestNewDialog::resolutionUnitRoundTrip()
{
    DialogFixture f;
    f.unit->setCurrentIndex(1);
    f.resUnit->setCurrentIndex(0);
    // 96 / 2.54 is 37.795, which two decimals turn into 37.80.
    QCOMPARE(f.res->text(), QStringLiteral("37.80"));
    // The physical size follows the rounded resolution: 800 pixels at 37.80 pixels/cm. The pixel
    // size is kept.
    QCOMPARE(f.w->text(), QStringLiteral("21.16"));
    f.resUnit->setCurrentIndex(1);
    // The resolution does not come back exactly, since 37.80 x 2.54 is 96.012. The checks below
    // show that this drift leaves the pixel size alone.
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
    // The ratio is the one at the moment of locking, 800:600. The preset then sets 100 x 100, yet
    // typing 200 gives a height of 200 x 3 / 4 = 150, not 200.
    QTest::newRow("preset keeps the locked ratio") << 0 << true << "200" << QSize(200, 150);
}

void TestNewDialog::lockedRatio()
{
    QFETCH(int, presetIndex);
    QFETCH(bool, typeWidth);
    QFETCH(QString, typed);
    DialogFixture f;
    QVERIFY(f.showActive());
    // Locked before the preset is chosen, because the preset row depends on the ratio of the
    // starting size.
    f.lock->click();
    QVERIFY(f.lock->isChecked());
    if (presetIndex >= 0)
        f.preset->setCurrentIndex(presetIndex);
    // Typed key by key rather than set, so the ratio is also applied to each number on the way.
    f.type(typeWidth ? f.w : f.h, typed);
    QTEST(f.accept(), "result");
}

void TestNewDialog::resolutionStopsBelow100()
{
    DialogFixture f;
    f.res->setValue(150);
    // A value out of range is cut to the maximum of the box, here the largest two-decimal number
    // below 100.
    QCOMPARE(f.res->value(), 99.99);
}

void TestNewDialog::sizesUpToTheLimitInEveryUnit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("resolutionUnit");
    QTest::addColumn<double>("resolution");
    QTest::addColumn<int>("unit");
    QTest::newRow("pixels") << 16384 << 1 << 96.0 << 0;
    QTest::newRow("cm at 96 pixels/inch") << 16384 << 1 << 96.0 << 1;
    QTest::newRow("inches at 96 pixels/inch") << 16384 << 1 << 96.0 << 2;
    // A hundredth of the unit is nearly a pixel here: a maximum rounded down falls one short.
    QTest::newRow("cm at 99.99 pixels/cm") << 16384 << 0 << 99.99 << 1;
    // 16384 / 99.99 is 163.856 inches. A maximum of 163.85 would give 16383.36 pixels and so
    // 16383, while 163.86 gives 16384.36, which rounds to the limit.
    QTest::newRow("inches at 99.99 pixels/inch") << 16384 << 1 << 99.99 << 2;
    QTest::newRow("a limit of 12000 in pixels") << 12000 << 1 << 96.0 << 0;
    // 50 pixels/cm are 127 pixels/inch, so 12000 pixels are 94.488 inches. The box has to allow
    // 94.49, which is 12000.23 pixels; 94.48 would end at 11999.
    QTest::newRow("a limit of 12000 in inches at 50 pixels/cm") << 12000 << 0 << 50.0 << 2;
}

// The largest size can be entered in each unit, and nothing larger; switching the unit or the
// resolution afterwards keeps it.
void TestNewDialog::sizesUpToTheLimitInEveryUnit()
{
    QFETCH(int, limit);
    QFETCH(int, resolutionUnit);
    QFETCH(double, resolution);
    QFETCH(int, unit);
    DialogFixture f(limit);
    // The unit comes before the number, because switching it afterwards would convert the
    // resolution just entered, as 96 becomes 37.80.
    f.resUnit->setCurrentIndex(resolutionUnit);
    f.res->setValue(resolution);
    f.unit->setCurrentIndex(unit);
    // Far above any maximum in the table, so the box cuts it to the largest value it allows in the
    // current unit.
    f.w->setValue(1e9);
    f.h->setValue(1e9);
    QCOMPARE(f.shown("pixelWvalue"), QString::number(limit));
    QCOMPARE(f.shown("pixelHvalue"), QString::number(limit));

    // Flips between 0 and 1, so the physical maximum is worked out anew at a converted and rounded
    // resolution.
    f.resUnit->setCurrentIndex(1 - resolutionUnit);
    f.unit->setCurrentIndex((unit + 1) % 3);
    f.unit->setCurrentIndex(0);
    QCOMPARE(f.w->text(), QString::number(limit));
    QCOMPARE(f.accept(), QSize(limit, limit));
}

void TestNewDialog::setImageSizeShowsTheTrueSize_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QSize>("size");
    QTest::newRow("a small image") << 16384 << QSize(1234, 567);
    QTest::newRow("wider than 9999 pixels") << 16384 << QSize(12000, 8000);
    // The limit restricts what can be typed, not what an existing image may measure, so both sides
    // stay above 1000.
    QTest::newRow("beyond the limit") << 1000 << QSize(12000, 8000);
}

void TestNewDialog::setImageSizeShowsTheTrueSize()
{
    QFETCH(int, limit);
    QFETCH(QSize, size);
    DialogFixture f(limit);
    f.dialog.setWindowTitle(QStringLiteral("Resize Image"));
    // Has to raise the maximum of the boxes where needed, or 12000 would be cut to the limit of
    // 1000.
    f.dialog.setImageSize(size);
    QCOMPARE(f.w->text(), QString::number(size.width()));
    QCOMPARE(f.h->text(), QString::number(size.height()));
    QCOMPARE(f.shown("pixelWvalue"), QString::number(size.width()));
    QCOMPARE(f.shown("pixelHvalue"), QString::number(size.height()));
    // Through the other units and back, as the user may look before pressing OK.
    f.unit->setCurrentIndex(1);
    f.unit->setCurrentIndex(2);
    // Back in pixels, the numbers must not be rebuilt from the rounded text. For 12000 x 8000 they
    // also exceed the limit of 1000 in one row and must not be cut on the way.
    f.unit->setCurrentIndex(0);
    QCOMPARE(f.accept(), size);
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
    // 0.01 / 2.54 x 96 is 0.38 pixels, which rounds to none, although the number in the box is not
    // zero. The width is still the 1 pixel set above.
    f.h->setValue(0.01);
    QVERIFY(!f.ok->isEnabled());
    f.h->setValue(1);
    QVERIFY(f.ok->isEnabled());
    // 1 cm is 37.8 pixels.
    QCOMPARE(f.accept(), QSize(1, 38));
}

void TestNewDialog::zeroResolutionKeepsNumbersFinite()
{
    // Only the physical units are tried, as these are the ones that need the resolution to turn
    // pixels into a length.
    for (int unit : {1, 2}) {
        DialogFixture f;
        f.unit->setCurrentIndex(unit);
        const QString width = f.w->text();
        // Dividing pixels by this resolution would give infinity. The dialog is expected to keep
        // the last width and pixel size instead.
        f.res->setValue(0);
        QVERIFY(std::isfinite(f.w->value()));
        QVERIFY(std::isfinite(f.h->value()));
        QCOMPARE(f.w->text(), width);
        QCOMPARE(f.shown("pixelWvalue"), QStringLiteral("800"));
        QCOMPARE(f.shown("pixelHvalue"), QStringLiteral("600"));
        QVERIFY(!f.w->text().contains(QStringLiteral("inf")));

        // A usable resolution brings back the same width, so passing through zero while typing
        // loses nothing.
        f.res->setValue(96);
        QCOMPARE(f.w->text(), width);
        QVERIFY(f.ok->isEnabled());

        // Switching the unit while there is no resolution shows no infinities either.
        f.res->setValue(0);
        // Switches to the other physical unit, which would again need a division by the zero
        // resolution. The number shown is not fixed here, only that it is finite and the pixel
        // size is kept.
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
    // Locks while both sides are 0, when width / height is 0 / 0 and gives no usable ratio.
    f.lock->click();
    f.type(f.w, QStringLiteral("8"));
    QVERIFY(std::isfinite(f.h->value()));
    // The last sound ratio, 4/3, still holds.
    QCOMPARE(f.h->text(), QStringLiteral("6"));
    // The other direction: the first key gives 3 and a width of 4, the second 30 and 30 x 4 / 3 =
    // 40.
    f.type(f.h, QStringLiteral("30"));
    QCOMPARE(f.w->text(), QStringLiteral("40"));
}

QTEST_MAIN(TestNewDialog)
#include "tst_newdialog.moc"
