/*
 * Tests the line settings panel by itself, without a tool or a main window. Child controls are
 * found by object name and operated, then the values are read back through the panel's getters
 * while settingsChanged is watched. Each test builds its own panel, so nothing carries over
 * between tests or data rows.
 */
#include "BrushTypeComboBox.h"
#include "LineSettingsWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

class TestLineSettings : public QObject
{
    Q_OBJECT

private slots:
    void startState();
    void arrowBoxesExcludeEachOther_data();
    void arrowBoxesExcludeEachOther();
    void everyControlAnnouncesAChange();
};

void TestLineSettings::startState()
{
    LineSettingsWidget panel;
    QCOMPARE(panel.lineWidth(), 1);
    QCOMPARE(panel.lineOpacity(), 100);
    QCOMPARE(panel.antialias(), false);
    QCOMPARE(panel.lineStyle(), 0);
    QCOMPARE(panel.arrowStyle(), 0);

    auto *width = panel.findChild<QSpinBox *>(QStringLiteral("widthSpinBox"));
    QCOMPARE(width->minimum(), 1);
    QCOMPARE(width->maximum(), 99);

    auto *styles = panel.findChild<BrushTypeComboBox *>(QStringLiteral("styleComboBox"));
    QCOMPARE(styles->count(), 6);
    QCOMPARE(styles->height(), 32);
    for (int i = 0; i < styles->count(); ++i) {
        QVERIFY(styles->itemText(i).isEmpty());
        // The entries have no text; their picture is stored as data under Qt::UserRole. The stored
        // type is checked separately because value<QPixmap>() may also convert from another type.
        QCOMPARE(styles->itemData(i, Qt::UserRole).userType(), int(QMetaType::QPixmap));
        QCOMPARE(styles->itemData(i, Qt::UserRole).value<QPixmap>().size(), QSize(96, 32));
    }
    for (const char *name : {"arrowLabel", "arrowLabel2"}) {
        const QLabel *label = panel.findChild<QLabel *>(QString::fromLatin1(name));
        // With Qt::ReturnByValue a label without a picture gives a null pixmap, not a null
        // pointer, so isNull() can be called either way.
        QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    }
}

void TestLineSettings::arrowBoxesExcludeEachOther_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<bool>("bothEnds");
    QTest::addColumn<int>("arrowStyle");

    const QString end = QStringLiteral("arrowCheckBox");
    const QString both = QStringLiteral("arrowCheckBox2");
    QTest::newRow("at the end") << QStringList{end} << true << false << 1;
    QTest::newRow("at both ends") << QStringList{both} << false << true << 2;
    QTest::newRow("end after both unchecks both") << QStringList{both, end} << true << false << 1;
    QTest::newRow("both after end unchecks end") << QStringList{end, both} << false << true << 2;
    // Two clicks on the same box leave neither checked and the style at 0. An exclusive button
    // group would not allow this, so the boxes cannot simply be put into one.
    QTest::newRow("unchecking the only one") << QStringList{end, end} << false << false << 0;
}

void TestLineSettings::arrowBoxesExcludeEachOther()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, atEnd);
    QFETCH(bool, bothEnds);
    QFETCH(int, arrowStyle);

    LineSettingsWidget panel;
    auto *endBox = panel.findChild<QCheckBox *>(QStringLiteral("arrowCheckBox"));
    auto *bothBox = panel.findChild<QCheckBox *>(QStringLiteral("arrowCheckBox2"));
    // The values read when the change is announced are already the excluded ones.
    int announced = -1;
    // The style is read inside the signal, not after the clicks, so a panel that announced the
    // change before unchecking the other box would be caught. If several signals arrive, the last
    // one counts; with none, the value stays at -1, which matches no row.
    connect(&panel, &LineSettingsWidget::settingsChanged, this,
            [&] { announced = panel.arrowStyle(); });
    for (const QString &name : clicks)
        panel.findChild<QCheckBox *>(name)->click();

    QCOMPARE(endBox->isChecked(), atEnd);
    QCOMPARE(bothBox->isChecked(), bothEnds);
    QCOMPARE(panel.arrowStyle(), arrowStyle);
    QCOMPARE(announced, arrowStyle);
}

void TestLineSettings::everyControlAnnouncesAChange()
{
    LineSettingsWidget panel;
    QSignalSpy spy(&panel, &LineSettingsWidget::settingsChanged);

    // Each value differs from its start value (1, 100, off and 0), so each of the four changes has
    // to be announced. A total of exactly 4 also rules out a control that signals twice for one
    // change.
    panel.findChild<QSpinBox *>(QStringLiteral("widthSpinBox"))->setValue(7);
    panel.findChild<QSpinBox *>(QStringLiteral("opacitySpinBox"))->setValue(40);
    panel.findChild<QCheckBox *>(QStringLiteral("antialiasCheckBox"))->click();
    panel.findChild<BrushTypeComboBox *>(QStringLiteral("styleComboBox"))->setCurrentIndex(3);
    QCOMPARE(spy.count(), 4);
    QCOMPARE(panel.lineWidth(), 7);
    QCOMPARE(panel.lineOpacity(), 40);
    QCOMPARE(panel.antialias(), true);
    QCOMPARE(panel.lineStyle(), 3);
}

QTEST_MAIN(TestLineSettings)
#include "tst_linesettings.moc"
