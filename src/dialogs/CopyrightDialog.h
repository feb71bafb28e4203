#pragma once

#include <QDialog>

namespace Ui {
class CopyrightDialog;
}

// Asks for a copyright notice: the name (remembered for the next time), the text, which starts as
// "© year name" and follows the name until it is edited, the corner it goes in, its size and
// opacity.
class CopyrightDialog : public QDialog
{
    Q_OBJECT
public:
    CopyrightDialog(const QString &name, int year, QWidget *parent = nullptr);
    ~CopyrightDialog() override;

    QString name() const;
    QString text() const;
    // 0 bottom right, 1 bottom left, 2 top right, 3 top left.
    int corner() const;
    int pixelSize() const;
    // 0 to 1.
    double opacity() const;

private:
    Ui::CopyrightDialog *ui;
    int year;
    bool textEdited = false;
};
