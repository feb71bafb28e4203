/*
 * Operates the brush settings panel through its real buttons, slider and check box, then reads the
 * getters and counts settingsChanged. Panel bundles the widget with its children, found by object
 * name, and a signal spy; every test builds its own, so counts start at zero and no setting
 * carries over.
 */
#include "PaintBrushSettingsWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

class TestPaintBrushSettings : public QObject
{
    Q_OBJECT

private:
    struct Panel
    {
        // Must stay the first member: the initialisers below search this widget, and members are
        // initialised in declaration order.
        PaintBrushSettingsWidget widget;
        QToolButton *round = widget.findChild<QToolButton *>("buttonRoundCap");
        QToolButton *square = widget.findChild<QToolButton *>("buttonSquareCap");
        QSlider *slider = widget.findChild<QSlider *>("sliderRadius");
        QLabel *value = widget.findChild<QLabel *>("labelRadiusValue");
        QCheckBox *antialias = widget.findChild<QCheckBox *>("cbAntialias");
        QSignalSpy changed{&widget, &PaintBrushSettingsWidget::settingsChanged};
    };

private slots:
    void startStateMatchesTool();
    void tipButtonsActAsPair();
    void sliderShowsValueBeforeTelling();
    void antialiasClickTells();
};

void TestPaintBrushSettings::startStateMatchesTool()
{
    // The palette pushes nothing when the brush is chosen, so this must equal the tool's start.
    Panel panel;
    // findChild() gives null for a name it cannot find, so all five pointers are checked before
    // they are used.
    QVERIFY(panel.round && panel.square && panel.slider && panel.value && panel.antialias);
    QCOMPARE(panel.widget.brushWidth(), 1);
    QCOMPARE(panel.widget.capStyle(), Qt::RoundCap);
    QCOMPARE(panel.widget.antialias(), false);
    QVERIFY(panel.round->isChecked() && !panel.square->isChecked());
    QCOMPARE(panel.value->text(), QStringLiteral("1"));
    QCOMPARE(panel.slider->minimum(), 1);
    QCOMPARE(panel.slider->maximum(), 500);
    // The tip pictures come from the compiled-in resources.
    for (QToolButton *tip : {panel.round, panel.square}) {
        QCOMPARE(tip->iconSize(), QSize(32, 32));
        QVERIFY(!tip->icon().availableSizes().isEmpty());
    }
    QCOMPARE(panel.changed.count(), 0);
}

void TestPaintBrushSettings::tipButtonsActAsPair()
{
    Panel panel;

    panel.square->click();
    QVERIFY(!panel.round->isChecked() && panel.square->isChecked());
    QCOMPARE(panel.widget.capStyle(), Qt::SquareCap);
    // Choosing the square tip also unchecks the round one, but the pair announces this as one
    // change, not one per button.
    QCOMPARE(panel.changed.count(), 1);

    // A click on the checked button would uncheck it; the panel keeps it checked.
    panel.square->click();
    QVERIFY(!panel.round->isChecked() && panel.square->isChecked());
    // A click on the tip already in use still emits, so receivers must cope with being told an
    // unchanged value.
    QCOMPARE(panel.changed.count(), 2);

    panel.round->click();
    QVERIFY(panel.round->isChecked() && !panel.square->isChecked());
    QCOMPARE(panel.widget.capStyle(), Qt::RoundCap);
    QCOMPARE(panel.changed.count(), 3);
}

void TestPaintBrushSettings::sliderShowsValueBeforeTelling()
{
    Panel panel;
    QString shownWhenTold;
    // The connection is direct, so the lambda runs inside the emit and reads the label at that
    // moment. If the label were updated only after the signal, the old text 1 would be recorded
    // instead of 42.
    connect(&panel.widget, &PaintBrushSettingsWidget::settingsChanged, this,
            [&] { shownWhenTold = panel.value->text(); });

    panel.slider->setValue(42);
    QCOMPARE(panel.changed.count(), 1);
    QCOMPARE(shownWhenTold, QStringLiteral("42"));
    QCOMPARE(panel.widget.brushWidth(), 42);

    // The slider jumps from 42 to its maximum in one value change, hence a single further signal.
    panel.slider->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(panel.value->text(), QStringLiteral("500"));
    QCOMPARE(panel.changed.count(), 2);
}

void TestPaintBrushSettings::antialiasClickTells()
{
    Panel panel;
    panel.antialias->click();
    QCOMPARE(panel.widget.antialias(), true);
    QCOMPARE(panel.changed.count(), 1);
    // Unchecking must announce itself just as checking does, so the count rises to 2.
    panel.antialias->click();
    QCOMPARE(panel.widget.antialias(), false);
    QCOMPARE(panel.changed.count(), 2);
}

QTEST_MAIN(TestPaintBrushSettings)
#include "tst_paintbrushsettings.moc"
