#pragma once

#include <QDialog>

namespace Ui {
class StrokeFillDialog;
}

// Stroke and Fill: whether to outline the selection, at what width, and whether to fill it.
class StrokeFillDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StrokeFillDialog(QWidget *parent = nullptr);
    ~StrokeFillDialog() override;

    bool stroke() const;
    int strokeWidth() const;
    bool fill() const;

private:
    Ui::StrokeFillDialog *ui;
};
