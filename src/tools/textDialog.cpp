#include "textDialog.h"
#include "ui_textDialog.h"

#include <QColorDialog>

textDialog::textDialog(QWidget *parent) : QDialog(parent), ui(new Ui::textDialog)
{
    ui->setupUi(this);
    // What is typed is shown as typed, whatever it looks like.
    ui->textPreview->setTextFormat(Qt::PlainText);
    connect(ui->plainTextEdit, &QPlainTextEdit::textChanged, this, &textDialog::updatePreview);
    updateFont();
    setColor(textColor);
    // The user came to type.
    ui->plainTextEdit->setFocus();
}

void textDialog::setColor(const QColor &color)
{
    textColor = color;
    QPixmap swatch(16, 16);
    swatch.fill(color);
    ui->colourButton->setIcon(QIcon(swatch));
    updatePreview();
}

void textDialog::on_colourButton_clicked()
{
    const QColor chosen = QColorDialog::getColor(textColor, this);
    if (chosen.isValid())
        setColor(chosen);
}

void textDialog::updatePreview()
{
    const QString typed = ui->plainTextEdit->toPlainText();
    // Until something is typed, letters that show the font.
    ui->textPreview->setText(typed.isEmpty() ? QStringLiteral("AbYz") : typed);
    QPalette palette = ui->textPreview->palette();
    palette.setColor(QPalette::WindowText, textColor);
    ui->textPreview->setPalette(palette);
}

textDialog::~textDialog()
{
    delete ui;
}

QString textDialog::text() const
{
    return acceptedText;
}

QFont textDialog::selectedFont() const
{
    return font;
}

void textDialog::setTextAndFont(const QString &text, const QFont &newFont)
{
    ui->fontComboBox->setCurrentFont(newFont);
    ui->fontSizeSpinner->setValue(newFont.pixelSize());
    ui->checkBoxBold->setChecked(newFont.weight() > QFont::Normal);
    ui->checkBoxItalic->setChecked(newFont.style() != QFont::StyleNormal);
    ui->checkBoxStrike->setChecked(newFont.strikeOut());
    ui->checkBoxUnderline->setChecked(newFont.underline());
    ui->plainTextEdit->setPlainText(text);
    ui->textPreview->setFont(newFont);
    // Whatever the control slots computed, editing starts from the placed text's very font.
    font = newFont;
}

// Every control recomputes the font from all controls, so a choice made in one survives changes
// in the others.
void textDialog::applyFont(QFont newFont)
{
    // Size 0 is no pixel size; Qt would only warn and keep the family's default size.
    if (ui->fontSizeSpinner->value() > 0)
        newFont.setPixelSize(ui->fontSizeSpinner->value());
    newFont.setWeight(ui->checkBoxBold->isChecked() ? QFont::Bold : QFont::Normal);
    newFont.setStyle(ui->checkBoxItalic->isChecked() ? QFont::StyleItalic : QFont::StyleNormal);
    newFont.setStrikeOut(ui->checkBoxStrike->isChecked());
    newFont.setUnderline(ui->checkBoxUnderline->isChecked());
    font = newFont;
    ui->textPreview->setFont(font);
}

void textDialog::updateFont()
{
    applyFont(ui->fontComboBox->currentFont());
}

void textDialog::on_fontComboBox_currentFontChanged(QFont f)
{
    applyFont(f);
}

void textDialog::on_fontSizeSpinner_valueChanged(int)
{
    updateFont();
}

void textDialog::on_checkBoxBold_toggled(bool)
{
    updateFont();
}

void textDialog::on_checkBoxItalic_toggled(bool)
{
    updateFont();
}

void textDialog::on_checkBoxStrike_toggled(bool)
{
    updateFont();
}

void textDialog::on_checkBoxUnderline_toggled(bool)
{
    updateFont();
}

void textDialog::on_buttonBoxtextDialog_accepted()
{
    acceptedText = ui->plainTextEdit->toPlainText();
    accept();
}

void textDialog::on_buttonBoxtextDialog_rejected()
{
    close();
}
