#pragma once

#include <QDialog>
#include <QRect>

namespace Ui {
class SelectionRectDialog;
}

// Manual Settings: the left, top, width and height of a rectangle selection, typed in pixels and
// kept inside the image.
class SelectionRectDialog : public QDialog
{
    Q_OBJECT
public:
    SelectionRectDialog(const QSize &imageSize, const QRect &start, QWidget *parent = nullptr);
    ~SelectionRectDialog() override;

    QRect rect() const;

private:
    void keepInside();

    Ui::SelectionRectDialog *ui;
    QSize image;
};
