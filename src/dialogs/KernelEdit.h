#pragma once

#include <QWidget>

#include <vector>

class QCheckBox;
class QGridLayout;
class QSpinBox;

// The numbers of a convolution: a 3 x 3 or 5 x 5 kernel, its divisor (by default the sum of the
// kernel, or 1 when that is 0) and an offset.
class KernelEdit : public QWidget
{
    Q_OBJECT
public:
    explicit KernelEdit(QWidget *parent = nullptr);

    int order() const { return size; }
    // Row by row, order() x order() numbers.
    std::vector<int> kernel() const;
    // A 3 x 3 kernel given for order 5 lies in the middle.
    void setKernel(int order, const std::vector<int> &values);
    void setOrder(int order);
    int divisor() const;
    int offset() const;
    bool automaticDivisor() const;
    void setDivisor(bool automatic, int divisor);
    void setOffset(int offset);

signals:
    void changed();

private:
    void follow();

    int size = 3;
    QSpinBox *cells[5][5];
    QCheckBox *automatic;
    QSpinBox *divisorBox;
    QSpinBox *offsetBox;
};
