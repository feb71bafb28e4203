/*
 * Checks the advanced brush's settings panel by itself, without a window or tool: first its
 * starting values and picture list, then that a change to each of four controls emits
 * settingsChanged once and can be read back through the getters. The controls are found by object
 * name, so the strings here must match the panel's own names.
 */
#include "BrushTypeComboBox.h"
#include "PaintBrushAdvSettingsWidget.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

class TestPaintBrushAdvSettings : public QObject
{
    Q_OBJECT

private slots:
    void startState();
    void everyControlAnnouncesAChange();
};

void TestPaintBrushAdvSettings::startState()
{
    PaintBrushAdvSettingsWidget panel;
    // The stamp width is the picture box's height, fixed at 32 even before the panel is shown.
    QCOMPARE(panel.brushWidth(), 32);
    // Stamps apart and see-through, so that the picture's texture shows in a stroke.
    QCOMPARE(panel.pressure(), 7);
    QCOMPARE(panel.step(), 10);
    QCOMPARE(panel.fade(), false);

    auto *pictures = panel.findChild<BrushTypeComboBox *>(QStringLiteral("comboBox"));
    QCOMPARE(pictures->count(), 9);
    QCOMPARE(pictures->currentIndex(), 0);
    for (int i = 0; i < pictures->count(); ++i) {
        const QPixmap picture = pictures->itemData(i, Qt::UserRole).value<QPixmap>();
        // The picture at index 5 is one row taller than the others, 33 against 32.
        QCOMPARE(picture.size(), QSize(96, i == 5 ? 33 : 32));
    }
}

void TestPaintBrushAdvSettings::everyControlAnnouncesAChange()
{
    PaintBrushAdvSettingsWidget panel;
    auto *pictures = panel.findChild<BrushTypeComboBox *>(QStringLiteral("comboBox"));
    QSignalSpy spy(&panel, &PaintBrushAdvSettingsWidget::settingsChanged);
    // Each value set here differs from the start state (index 0, pressure 7, step 10, fade off),
    // because Qt's setters emit no change signal for an unchanged value.
    pictures->setCurrentIndex(4);
    panel.findChild<QSlider *>(QStringLiteral("preassureSlider"))->setValue(3);
    panel.findChild<QSlider *>(QStringLiteral("stepSlider"))->setValue(25);
    panel.findChild<QCheckBox *>(QStringLiteral("fadeCheckBox"))->click();
    QCOMPARE(spy.count(), 4);
    QCOMPARE(panel.pressure(), 3);
    QCOMPARE(panel.step(), 25);
    QCOMPARE(panel.fade(), true);
    // Equal cache keys mean both pixmaps share the same data, so the panel hands out the listed
    // picture itself and not a scaled or redrawn one.
    QCOMPARE(panel.brushPixmap().cacheKey(),
             pictures->itemData(4, Qt::UserRole).value<QPixmap>().cacheKey());
}

QTEST_MAIN(TestPaintBrushAdvSettings)
#include "tst_paintbrushadvsettings.moc"
