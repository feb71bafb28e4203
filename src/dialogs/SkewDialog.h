#pragma once

#include <QDialog>
#include <QImage>

namespace Ui {
class SkewDialog;
}

// Asks for the horizontal and vertical skew angles. The result grows the canvas, so the preview
// is a reduced copy of the image skewed in a pane of the dialog, not the document itself.
class SkewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SkewDialog(const QImage &image, QWidget *parent = nullptr);
    ~SkewDialog() override;

    double horizontalDegrees() const;
    double verticalDegrees() const;
    void setAngles(double horizontal, double vertical);

private:
    void showPreview();

    Ui::SkewDialog *ui;
    QImage reduced;
};
