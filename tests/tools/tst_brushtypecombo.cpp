/*
 * Renders the brush type box and its list delegate offscreen and reads single pixels to see where
 * a brush picture lands. Each picture is one flat colour stored as item data under Qt::UserRole,
 * so one pixel tells whether it was drawn. The box is tested through its current item, the
 * delegate by direct calls on a small model.
 */
#include "BrushTypeComboBox.h"
#include "BrushTypeDelegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QtTest>

namespace {

QPixmap picture(const QColor &color, QSize size = QSize(96, 32))
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

class TestBrushTypeCombo : public QObject
{
    Q_OBJECT

private slots:
    void closedBoxShowsCurrentPicture();
    void listShowsPictureAtItemCorner();
    void sizeHintIsPictureSize_data();
    void sizeHintIsPictureSize();
};

void TestBrushTypeCombo::closedBoxShowsCurrentPicture()
{
    BrushTypeComboBox box;
    QVERIFY(dynamic_cast<BrushTypeDelegate *>(box.itemDelegate()));
    box.setFixedSize(115, 32);
    // The third argument of addItem is stored under Qt::UserRole, the role the delegate tests fill
    // too. The first item added to an empty box becomes current, so red shows without a
    // setCurrentIndex().
    box.addItem(QIcon(), QString(), picture(Qt::red));
    box.addItem(QIcon(), QString(), picture(Qt::blue));
    box.addItem(QIcon(), QString()); // an item without a picture

    QImage shown = box.grab().toImage();
    QCOMPARE(shown.pixelColor(50, 16), QColor(Qt::red));

    box.setCurrentIndex(1);
    shown = box.grab().toImage();
    QCOMPARE(shown.pixelColor(50, 16), QColor(Qt::blue));
    // The picture is fitted into 96 pixels from x = 1; the rest is the box's own frame and arrow.
    QVERIFY(shown.pixelColor(100, 16) != QColor(Qt::blue));

    box.setCurrentIndex(2);
    shown = box.grab().toImage();
    // An item without a picture must not leave the previous item's blue behind.
    QVERIFY(shown.pixelColor(50, 16) != QColor(Qt::blue));
}

void TestBrushTypeCombo::listShowsPictureAtItemCorner()
{
    QStandardItemModel model;
    auto *item = new QStandardItem;
    // Larger than the item's place: it is scaled into 96 x 32.
    item->setData(picture(Qt::green, QSize(192, 64)), Qt::UserRole);
    // The model takes ownership of the item here.
    model.appendRow(item);

    QImage target(200, 100, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    QStyleOptionViewItem option;
    option.rect = QRect(10, 20, 150, 40);
    BrushTypeDelegate delegate;
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();

    QCOMPARE(target.pixelColor(10, 20), QColor(Qt::green));
    // Scaled to 96 x 32 at (10, 20), the picture covers x 10 to 105 and y 20 to 51, so this is its
    // last pixel. The next two points lie just past it but still inside the 150 x 40 item.
    QCOMPARE(target.pixelColor(105, 51), QColor(Qt::green));
    QVERIFY(target.pixelColor(107, 30) != QColor(Qt::green));
    QVERIFY(target.pixelColor(50, 53) != QColor(Qt::green));
}

void TestBrushTypeCombo::sizeHintIsPictureSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("a brush picture") << QSize(96, 32);
    // One pixel taller than the other row, so a hint fixed at 96 x 32 would fail.
    QTest::newRow("the taller brush picture") << QSize(96, 33);
}

void TestBrushTypeCombo::sizeHintIsPictureSize()
{
    QFETCH(QSize, size);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(picture(Qt::red, size), Qt::UserRole);
    model.appendRow(item);
    BrushTypeDelegate delegate;
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0)), size);
}

QTEST_MAIN(TestBrushTypeCombo)
#include "tst_brushtypecombo.moc"
