#pragma once

#include <QColor>
#include <QDialog>

namespace Ui {
class prefsDialog;
}

// The preferences, one tab each for folders, saving, compression, layout, default values, the
// history and the start: read from the settings store when the dialog is built and written back
// on OK only where they changed, where the program picks them up at once.
class prefsDialog : public QDialog
{
    Q_OBJECT
public:
    enum Page
    {
        FoldersPage,
        SavingPage,
        CompressionPage,
        LayoutPage,
        DefaultValuesPage,
        HistoryPage,
        StartupPage
    };

    explicit prefsDialog(QWidget *parent = nullptr);
    ~prefsDialog() override;
    void showPage(Page page);

private slots:
    void on_buttonBox_accepted();
    void on_buttonStartFolder_clicked();
    void on_buttonCheckerLight_clicked();
    void on_buttonCheckerDark_clicked();
    void on_buttonGridColor_clicked();

private:
    void chooseColour(QColor *colour, class QPushButton *button);
    static void showColour(class QPushButton *button, const QColor &colour);

    Ui::prefsDialog *ui;
    QColor checkerLight;
    QColor checkerDark;
    QColor gridColour;
};
