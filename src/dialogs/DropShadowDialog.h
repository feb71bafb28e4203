#pragma once

#include <QColor>
#include <QDialog>
#include <QPoint>

namespace Ui {
class DropShadowDialog;
}

// Asks for the offset, blur radius, colour and opacity of a shadow behind the image.
class DropShadowDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DropShadowDialog(const QColor &colour, QWidget *parent = nullptr);
    ~DropShadowDialog() override;

    QPoint offset() const;
    int blurRadius() const;
    QColor colour() const;
    // 0 to 1.
    double opacity() const;

private:
    Ui::DropShadowDialog *ui;
};
