/*
 * Edits a convolution kernel in a fixed 5 x 5 grid of spin boxes, of which a 3 x 3 kernel uses the
 * middle. Changes of a cell or of the automatic check box go through follow(), which refreshes the
 * divisor and emits changed(); the divisor and offset boxes emit it directly. kernel() reads only
 * the part in use.
 */
#include "KernelEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QSpinBox>
#include <QVBoxLayout>

KernelEdit::KernelEdit(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    grid->setSpacing(3);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            auto *cell = new QSpinBox(this);
            cell->setObjectName(QStringLiteral("kernel%1%2").arg(r).arg(c));
            cell->setRange(-99, 99);
            cell->setAlignment(Qt::AlignRight);
            grid->addWidget(cell, r, c);
            cells[r][c] = cell;
        }
    }
    // A lone 1 in the middle leaves an image as it is. It is set before the cells are connected,
    // because follow() needs the divisor widgets made below.
    cells[2][2]->setValue(1);
    layout->addLayout(grid);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    automatic = new QCheckBox(tr("The sum of the kernel"), this);
    automatic->setObjectName(QStringLiteral("automaticDivisorCheck"));
    automatic->setChecked(true);
    divisorBox = new QSpinBox(this);
    divisorBox->setObjectName(QStringLiteral("divisorSpin"));
    divisorBox->setRange(-999, 999);
    offsetBox = new QSpinBox(this);
    offsetBox->setObjectName(QStringLiteral("offsetSpin"));
    offsetBox->setRange(-255, 255);
    form->addRow(tr("Divisor:"), automatic);
    form->addRow(QString(), divisorBox);
    form->addRow(tr("Offset:"), offsetBox);
    layout->addLayout(form);
    for (auto &row : cells)
        for (QSpinBox *cell : row)
            connect(cell, qOverload<int>(&QSpinBox::valueChanged), this, &KernelEdit::follow);
    connect(automatic, &QCheckBox::toggled, this, &KernelEdit::follow);
    connect(divisorBox, qOverload<int>(&QSpinBox::valueChanged), this, &KernelEdit::changed);
    connect(offsetBox, qOverload<int>(&QSpinBox::valueChanged), this, &KernelEdit::changed);
    setOrder(3);
}

std::vector<int> KernelEdit::kernel() const
{
    std::vector<int> values;
    // Size 3 starts at row and column 1, size 5 at 0.
    const int first = (5 - size) / 2;
    for (int r = first; r < first + size; ++r)
        for (int c = first; c < first + size; ++c)
            values.push_back(cells[r][c]->value());
    return values;
}

void KernelEdit::setKernel(int order, const std::vector<int> &values)
{
    // A wrong order or count is ignored and leaves the cells unchanged. The size on show stays as
    // it is; setOrder() changes that.
    if (order != 3 && order != 5)
        return;
    if (int(values.size()) != order * order)
        return;
    {
        // Each changed cell runs follow(); with this widget's signals blocked, listeners get only
        // the one changed() from the call after this block.
        const QSignalBlocker blocker(this);
        const int first = (5 - order) / 2;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                cells[r][c]->setValue(0);
        for (int r = 0; r < order; ++r)
            for (int c = 0; c < order; ++c)
                cells[first + r][first + c]->setValue(values[size_t(r * order + c)]);
    }
    follow();
}

void KernelEdit::setOrder(int order)
{
    // An order other than 5 counts as 3. Cells that get hidden keep their numbers, which count
    // again when 5 returns.
    size = order == 5 ? 5 : 3;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            cells[r][c]->setVisible(size == 5 || (r >= 1 && r <= 3 && c >= 1 && c <= 3));
    follow();
}

int KernelEdit::divisor() const
{
    // The box can hold 0, but 1 is returned for it, so callers may divide by the result.
    return divisorBox->value() == 0 ? 1 : divisorBox->value();
}

int KernelEdit::offset() const
{
    return offsetBox->value();
}

bool KernelEdit::automaticDivisor() const
{
    return automatic->isChecked();
}

void KernelEdit::setDivisor(bool isAutomatic, int value)
{
    automatic->setChecked(isAutomatic);
    if (!isAutomatic)
        divisorBox->setValue(value);
    follow();
}

void KernelEdit::setOffset(int value)
{
    offsetBox->setValue(value);
}

void KernelEdit::follow()
{
    divisorBox->setEnabled(!automatic->isChecked());
    if (automatic->isChecked()) {
        int sum = 0;
        for (int value : kernel())
            sum += value;
        // Otherwise the box would emit changed() for the new sum, just before the one below.
        const QSignalBlocker blocker(divisorBox);
        divisorBox->setValue(sum == 0 ? 1 : sum);
    }
    emit changed();
}
