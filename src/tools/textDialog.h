#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>

namespace Ui {
class textDialog;
}

// Asks for a text and its font: family, pixel size, bold, italic, strike-out and underline.
class textDialog : public QDialog
{
    Q_OBJECT
public:
    explicit textDialog(QWidget *parent = nullptr);
    ~textDialog() override;

    // The text accepted with OK (empty before that).
    QString text() const;
    // The font built from the controls; kept current at every change.
    QFont selectedFont() const;
    // Pre-fills the dialog for editing a placed text.
    void setTextAndFont(const QString &text, const QFont &font);
    // The colour the text is painted in: the primary colour unless the user chooses another.
    void setColor(const QColor &color);
    QColor color() const { return textColor; }

private slots:
    void updateFont();
    void on_fontComboBox_currentFontChanged(QFont f);
    void on_fontSizeSpinner_valueChanged(int value);
    void on_checkBoxBold_toggled(bool checked);
    void on_checkBoxItalic_toggled(bool checked);
    void on_checkBoxStrike_toggled(bool checked);
    void on_checkBoxUnderline_toggled(bool checked);
    void on_buttonBoxtextDialog_accepted();
    void on_buttonBoxtextDialog_rejected();
    void on_colourButton_clicked();
    // The preview shows what is typed, in the font and colour chosen.
    void updatePreview();

private:
    void applyFont(QFont font);

    Ui::textDialog *ui;
    QString acceptedText;
    QFont font;
    QColor textColor = Qt::black;
};
