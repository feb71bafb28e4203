/*
 * Keeps two size boxes, a unit choice and a grid of anchor buttons in step. The boxes hold either
 * pixels or whole percents of the original size, and canvasSize() turns them back into pixels. A
 * change of unit goes through showUnit(), a change of one side through follow(); both block the
 * signals of the boxes they write, so one change does not set off another.
 */
#include "CanvasSizeDialog.h"
#include "ui_CanvasSizeDialog.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <cmath>

CanvasSizeDialog::CanvasSizeDialog(const QSize &current, int maximumSide, QWidget *parent)
    : QDialog(parent), ui(new Ui::CanvasSizeDialog), original(current),
      sideLimit(std::max({1, maximumSide, current.width(), current.height()}))
{
    ui->setupUi(this);
    auto *grid = new QGridLayout(ui->anchorGrid);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    static const char *const arrows[3][3] = {{"↖", "↑", "↗"}, {"←", "•", "→"}, {"↙", "↓", "↘"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            auto *button = new QToolButton(ui->anchorGrid);
            button->setCheckable(true);
            button->setAutoExclusive(true);
            button->setFixedSize(28, 28);
            button->setText(QString::fromUtf8(arrows[row][column]));
            button->setObjectName(QStringLiteral("anchor%1%2").arg(column).arg(row));
            grid->addWidget(button, row, column);
            anchors[row][column] = button;
            // clicked is not emitted by setChecked(), which is why setAnchor() stores the choice
            // itself.
            connect(button, &QToolButton::clicked, this, [this, column, row] {
                chosen = {column, row};
            });
        }
    setAnchor(chosen);
    connect(ui->unitCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { showUnit(); });
    connect(ui->widthBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this] { follow(true); });
    connect(ui->heightBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this] { follow(false); });
    setCanvasSize(current);
}

CanvasSizeDialog::~CanvasSizeDialog()
{
    delete ui;
}

bool CanvasSizeDialog::inPercent() const
{
    return ui->unitCombo->currentIndex() == 1;
}

QSize CanvasSizeDialog::canvasSize() const
{
    if (!inPercent())
        return {ui->widthBox->value(), ui->heightBox->value()};
    // A side is at least 1 pixel: 4 % of 10 pixels rounds to 0 and becomes 1.
    const auto pixels = [](int side, int percent) {
        return qMax(1, int(std::lround(double(side) * percent / 100.0)));
    };
    return {pixels(original.width(), ui->widthBox->value()),
            pixels(original.height(), ui->heightBox->value())};
}

bool CanvasSizeDialog::fillsWithSecondaryColour() const
{
    return ui->fillCombo->currentIndex() == 1;
}

void CanvasSizeDialog::setCanvasSize(const QSize &size)
{
    // With the signal blocked, showUnit() is called by hand to bring back the pixel suffix and
    // limits. It also converts what the boxes held, so the wanted size is written after it.
    const QSignalBlocker blockUnit(ui->unitCombo);
    ui->unitCombo->setCurrentIndex(0);
    showUnit();
    const QSignalBlocker blockWidth(ui->widthBox);
    const QSignalBlocker blockHeight(ui->heightBox);
    ui->widthBox->setValue(size.width());
    ui->heightBox->setValue(size.height());
}

void CanvasSizeDialog::setAnchor(ImageGeometry::Anchor anchor)
{
    chosen = {qBound(0, anchor.column, 2), qBound(0, anchor.row, 2)};
    anchors[chosen.row][chosen.column]->setChecked(true);
}

// Takes the boxes' numbers to be in the unit just left, so it should run once per change of unit;
// a second run would convert them again.
void CanvasSizeDialog::showUnit()
{
    // The boxes keep the size they showed, now in the other unit.
    const QSignalBlocker blockWidth(ui->widthBox);
    const QSignalBlocker blockHeight(ui->heightBox);
    // Read before the maximum changes, which could clamp them. With an original width of 800 and a
    // limit of 10000, the percent maximum is 1250, yet 3000 pixels must become 375 %.
    const int width = ui->widthBox->value();
    const int height = ui->heightBox->value();
    const bool percent = inPercent();
    // Whole percents lose detail: 333 of 800 pixels becomes 42 %, which turns back into 336.
    const auto percentOf = [](int pixels, int side) {
        return qMax(1, int(std::lround(pixels * 100.0 / qMax(1, side))));
    };
    const auto pixelsOf = [](int percent, int side) {
        return qMax(1, int(std::lround(side * percent / 100.0)));
    };
    ui->widthBox->setSuffix(percent ? QStringLiteral(" %") : tr(" px"));
    ui->heightBox->setSuffix(percent ? QStringLiteral(" %") : tr(" px"));
    ui->widthBox->setMaximum(percent ? sideLimit * 100 / qMax(1, original.width()) : sideLimit);
    ui->heightBox->setMaximum(percent ? sideLimit * 100 / qMax(1, original.height()) : sideLimit);
    ui->widthBox->setValue(percent ? percentOf(width, original.width())
                                   : pixelsOf(width, original.width()));
    ui->heightBox->setValue(percent ? percentOf(height, original.height())
                                    : pixelsOf(height, original.height()));
}

void CanvasSizeDialog::follow(bool widthChanged)
{
    // An empty original has no ratio, and a zero height would divide by zero below.
    if (!ui->keepRatioCheck->isChecked() || original.isEmpty())
        return;
    QSpinBox *other = widthChanged ? ui->heightBox : ui->widthBox;
    // Otherwise the other box would call follow() in turn and its rounding could alter the number
    // being typed.
    const QSignalBlocker block(other);
    // Equal percents of both sides keep the ratio.
    if (inPercent()) {
        other->setValue(widthChanged ? ui->widthBox->value() : ui->heightBox->value());
        return;
    }
    // For 1200 x 800 the ratio is 1.5, so a width of 600 gives a height of 400.
    const double ratio = double(original.width()) / original.height();
    other->setValue(qMax(1, int(std::lround(widthChanged ? ui->widthBox->value() / ratio
                                                         : ui->heightBox->value() * ratio))));
}
