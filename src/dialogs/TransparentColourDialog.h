#pragma once

#include <QColor>
#include <QDialog>

namespace Ui {
class TransparentColourDialog;
}

// Asks which colour becomes transparent, and how near to it a colour may be to go with it. It
// starts with the primary colour, so a colour taken from the image with the colour picker is
// the one offered.
class TransparentColourDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TransparentColourDialog(const QColor &colour, QWidget *parent = nullptr);
    ~TransparentColourDialog() override;

    QColor colour() const;
    int tolerance() const;

private:
    Ui::TransparentColourDialog *ui;
};
