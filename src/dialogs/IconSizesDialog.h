#pragma once

#include <QDialog>
#include <QVector>

namespace Ui {
class IconSizesDialog;
}

class QCheckBox;

// Chooses the sizes an exported icon holds; OK is possible only with at least one.
class IconSizesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit IconSizesDialog(QWidget *parent = nullptr);
    ~IconSizesDialog() override;

    QVector<int> sizes() const;
    void setSizes(const QVector<int> &sizes);

private:
    QVector<QCheckBox *> boxes() const;
    void updateOk();

    Ui::IconSizesDialog *ui;
};
