/*
 * Checks the spray can's settings panel without a tool or window: the values it starts with, the
 * ranges of its controls, and that a change to a control is announced and can be read back. The
 * controls are found by object name, so renaming one breaks these tests.
 */
#include "SprayCanSettingsWidget.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

class TestSprayCanSettings : public QObject
{
    Q_OBJECT

private slots:
    void startState();
    void everyControlAnnouncesAChange();
};

void TestSprayCanSettings::startState()
{
    SprayCanSettingsWidget panel;
    QCOMPARE(panel.radius(), 32);
    // Sparse, half-strength dots: a spray, not a solid disc.
    QCOMPARE(panel.pressure(), 5);
    QCOMPARE(panel.dispersion(), 40);
    QCOMPARE(panel.rainbow(), false);

    auto *radius = panel.findChild<QSpinBox *>(QStringLiteral("radiusSpinBox"));
    QCOMPARE(radius->minimum(), 0);
    // Large enough for a 12-megapixel photo.
    QCOMPARE(radius->maximum(), 500);
    auto *dispersion = panel.findChild<QSlider *>(QStringLiteral("dispersionSlider"));
    QCOMPARE(dispersion->minimum(), 1);
    QCOMPARE(dispersion->maximum(), 50);
}

void TestSprayCanSettings::everyControlAnnouncesAChange()
{
    SprayCanSettingsWidget panel;
    QSignalSpy spy(&panel, &SprayCanSettingsWidget::settingsChanged);
    // The new values differ from the start values 32, 5, 40 and off, because a Qt control set to
    // the value it already has sends no signal.
    panel.findChild<QSpinBox *>(QStringLiteral("radiusSpinBox"))->setValue(12);
    panel.findChild<QSlider *>(QStringLiteral("pressureSlider"))->setValue(4);
    panel.findChild<QSlider *>(QStringLiteral("dispersionSlider"))->setValue(30);
    panel.findChild<QCheckBox *>(QStringLiteral("rainbowCheckBox"))->click();
    // Exactly one signal for each of the four changes.
    QCOMPARE(spy.count(), 4);
    QCOMPARE(panel.radius(), 12);
    QCOMPARE(panel.pressure(), 4);
    QCOMPARE(panel.dispersion(), 30);
    QCOMPARE(panel.rainbow(), true);
}

QTEST_MAIN(TestSprayCanSettings)
#include "tst_spraycansettings.moc"
