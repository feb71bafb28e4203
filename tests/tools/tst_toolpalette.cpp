// The palette as rows: one row is all a tool needs to be chosen, shown with its panel, fed its
// settings and handed to the active document.

#include "DocumentWindow.h"
#include "ToolPalette.h"

#include "CanvasMouse.h"
#include "Tool.h"

#include <QBoxLayout>
#include <QToolButton>
#include <QtTest>

namespace {
// A tool that paints one red pixel where it is pressed, at the size its panel says.
class DotTool : public Tool
{
public:
    int size = 1;
    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton) override
    {
        QImage *target = env.image();
        if (!target)
            return;
        const QRect dot(point, QSize(size, size));
        QPainter(target).fillRect(dot, Qt::red);
        reportPainted(env, dot);
    }
};

class DotPanel : public QWidget
{
    Q_OBJECT
public:
    int size = 3;
    void change(int newSize)
    {
        size = newSize;
        emit settingsChanged();
    }
signals:
    void settingsChanged();
};

void pushDot(const DotPanel &panel, DotTool &tool)
{
    tool.size = panel.size;
}
} // namespace

class TestToolPalette : public QObject
{
    Q_OBJECT

private slots:
    void init() { f.open(); }
    void cleanup() { f.close(); }

    void oneRowAddsAWorkingTool()
    {
        DotTool tool;
        auto *button = new QToolButton(f.window);
        button->setCheckable(true);
        DotPanel *panel =
            f.window->palette()->addRow(button, QStringLiteral("dot"), &tool, pushDot);
        QVERIFY(panel->isHidden());

        button->click();
        QVERIFY(button->isChecked());
        QVERIFY(!panel->isHidden());
        QCOMPARE(f.canvas->tool(), &tool);
        QCOMPARE(tool.size, 3); // pushed at the click
        QCOMPARE(f.window->palette()->currentName(), QStringLiteral("dot"));

        panel->change(2);
        QCOMPARE(tool.size, 2);
        canvasClick(f.canvas, QPoint(10, 10));
        QCOMPARE(f.canvas->image().pixel(11, 11), qRgb(255, 0, 0));
        QVERIFY(f.canvas->canUndo());

        // Another row's button takes over: this one is unchecked and its panel hidden.
        f.window->findChild<QToolButton *>(QStringLiteral("toolButtonPointer"))->click();
        QVERIFY(!button->isChecked());
        QVERIFY(panel->isHidden());
        QVERIFY(f.canvas->tool() != &tool);
    }

private:
    DocumentWindow f;
};

QTEST_MAIN(TestToolPalette)
#include "tst_toolpalette.moc"
