#pragma once

#include <QComboBox>

// A combo box whose items are pictures: each item carries a QPixmap as its Qt::UserRole data and
// no text, both in the list and in the closed box.
class BrushTypeComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit BrushTypeComboBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
