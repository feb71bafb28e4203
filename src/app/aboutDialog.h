#pragma once

#include <QDialog>

namespace Ui {
class aboutDialog;
}

// The About box: logo, name and version as start-up set them, a link to the web site, and the
// credits shown or hidden in place.
class aboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit aboutDialog(QWidget *parent = nullptr);
    ~aboutDialog() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    Ui::aboutDialog *ui;
};
