#pragma once

#include <QDialog>

namespace Ui {
class OffsetDialog;
}

// Asks how far to shift the image, and whether what leaves one side comes in at the other.
class OffsetDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OffsetDialog(const QSize &imageSize, QWidget *parent = nullptr);
    ~OffsetDialog() override;

    int horizontal() const;
    int vertical() const;
    bool wraps() const;

private:
    Ui::OffsetDialog *ui;
};
