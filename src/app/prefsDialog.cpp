/*
 * Shows the stored settings for editing and writes them back only when the dialog is accepted. The
 * constructor copies the store into the form's widgets and, for the three colours, into members,
 * since a button can show a colour but not hold it. on_buttonBox_accepted() then compares each
 * value with the store and calls the setters of those that differ, so cancelling needs no undoing.
 * The on_..._clicked and on_..._accepted slots are connected by name in setupUi(), so a widget and
 * its slot must be renamed together.
 */
#include "prefsDialog.h"
#include "ui_prefsDialog.h"

#include "Settings.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>

namespace {
// The interval in whole minutes, rounded up: a few seconds (set outside the dialog) still shows
// as an interval rather than as Never.
int shownMinutes(int seconds)
{
    // 0 stays 0, 1 to 60 seconds give 1, and 61 give 2.
    return (seconds + 59) / 60;
}

// Writes `value` through `set` only when it differs from what the store holds.
template <typename T, typename Getter, typename Setter>
void changed(Settings *settings, Getter get, Setter set, const T &value)
{
    // The store is read again here, so the comparison is with its present value and not with the
    // one the constructor loaded.
    if ((settings->*get)() != value)
        (settings->*set)(value);
}
} // namespace

prefsDialog::prefsDialog(QWidget *parent) : QDialog(parent), ui(new Ui::prefsDialog)
{
    ui->setupUi(this);
    // The second argument is the key that goes into the settings, while the first is a translated
    // label. The entries must be in place before findData() looks for the stored key below.
    ui->comboBoxTiffCompression->addItem(tr("None"), QStringLiteral("none"));
    ui->comboBoxTiffCompression->addItem(tr("LZW"), QStringLiteral("lzw"));
    ui->comboBoxTiffCompression->addItem(tr("Deflate"), QStringLiteral("deflate"));

    const Settings *settings = Settings::instance();
    ui->checkBoxMaximize->setChecked(settings->maximizeOnStartup());
    ui->checkBox->setChecked(settings->multiWindowMode());
    ui->spinBoxJpegQuality->setValue(settings->jpegQuality());
    // A stored interval longer than the box's hour shows as the hour, and stays unless changed.
    ui->spinBoxAutosave->setValue(shownMinutes(settings->autosaveSeconds()));
    ui->lineEditStartFolder->setText(settings->startFolder());
    ui->checkBoxDocumentFolder->setChecked(settings->startInDocumentFolder());
    ui->checkBoxKeepMetadata->setChecked(settings->keepMetadata());
    ui->checkBoxAskFlatten->setChecked(settings->askBeforeFlattening());
    ui->spinBoxPngCompression->setValue(settings->pngCompression());
    // findData() gives -1 for a key that is not in the list; qMax turns that into entry 0, None.
    ui->comboBoxTiffCompression->setCurrentIndex(
        qMax(0, ui->comboBoxTiffCompression->findData(settings->tiffCompression())));
    ui->spinBoxWebpQuality->setValue(settings->webpQuality());
    ui->spinBoxAvifQuality->setValue(settings->avifQuality());
    ui->spinBoxHeifQuality->setValue(settings->heifQuality());
    ui->spinBoxJxlQuality->setValue(settings->jxlQuality());
    ui->spinBoxCheckerSize->setValue(settings->checkerboardSize());
    // These are working copies: the colour buttons change them, and the store sees them only on
    // acceptance.
    checkerLight = settings->checkerboardLight();
    checkerDark = settings->checkerboardDark();
    gridColour = settings->gridColor();
    showColour(ui->buttonCheckerLight, checkerLight);
    showColour(ui->buttonCheckerDark, checkerDark);
    showColour(ui->buttonGridColor, gridColour);
    ui->spinBoxGridSpacing->setValue(settings->gridSpacing());
    ui->spinBoxNewWidth->setValue(settings->newImageSize().width());
    ui->spinBoxNewHeight->setValue(settings->newImageSize().height());
    ui->spinBoxNewResolution->setValue(settings->newImageResolution());
    ui->checkBoxNewTransparent->setChecked(settings->newImageTransparent());
    ui->spinBoxBrushWidth->setValue(settings->brushWidth());
    ui->spinBoxSprayRadius->setValue(settings->sprayRadius());
    ui->spinBoxHistoryBudget->setValue(settings->historyBudgetMegabytes());
    ui->checkBoxReopen->setChecked(settings->reopenDocuments());
    // Sized by its contents, not by a fixed size made for two check boxes; wide enough for every
    // tab's title, which the tab widget's own size leaves out.
    adjustSize();
    // The width needed is that of all the tab titles side by side, plus the layout's margins and 8
    // pixels to spare. It is taken after adjustSize(), so that the resize below can only widen the
    // dialog.
    const QMargins margins = layout()->contentsMargins();
    const int tabs =
        ui->tabWidget->tabBar()->sizeHint().width() + margins.left() + margins.right() + 8;
    resize(qMax(width(), tabs), height());
}

prefsDialog::~prefsDialog()
{
    // This frees just the structure of pointers; the widgets are children of the dialog and go
    // with it.
    delete ui;
}

void prefsDialog::showPage(Page page)
{
    // The values of Page serve as tab indexes, so their order must follow that of the tabs in the
    // form.
    ui->tabWidget->setCurrentIndex(int(page));
}

// Draws the colour as an outlined swatch for the button's icon. The background is transparent, so
// a colour with alpha lets the button show through.
void prefsDialog::showColour(QPushButton *button, const QColor &colour)
{
    QPixmap swatch(24, 16);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(button->palette().color(QPalette::WindowText));
    painter.setBrush(colour);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so 24 by 16 is
    // reduced to 23 by 15 to keep the right and bottom edges inside the pixmap.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    // Painting must end before the pixmap is copied into the icon.
    painter.end();
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
}

// `colour` points to one of the dialog's own colour members and is both the colour offered first
// and the place for the result.
void prefsDialog::chooseColour(QColor *colour, QPushButton *button)
{
    const QColor chosen =
        QColorDialog::getColor(*colour, this, QString(), QColorDialog::ShowAlphaChannel);
    // A cancelled colour dialog returns an invalid colour; the member and the swatch then stay as
    // they were.
    if (!chosen.isValid())
        return;
    *colour = chosen;
    showColour(button, chosen);
}

void prefsDialog::on_buttonCheckerLight_clicked()
{
    chooseColour(&checkerLight, ui->buttonCheckerLight);
}

void prefsDialog::on_buttonCheckerDark_clicked()
{
    chooseColour(&checkerDark, ui->buttonCheckerDark);
}

void prefsDialog::on_buttonGridColor_clicked()
{
    chooseColour(&gridColour, ui->buttonGridColor);
}

void prefsDialog::on_buttonStartFolder_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Start Folder"),
                                                             ui->lineEditStartFolder->text());
    // An empty result means that the folder dialog was cancelled, so the folder entered before is
    // kept.
    if (!folder.isEmpty())
        ui->lineEditStartFolder->setText(folder);
}

void prefsDialog::on_buttonBox_accepted()
{
    Settings *s = Settings::instance();
    changed(s, &Settings::maximizeOnStartup, &Settings::setMaximizeOnStartup,
            ui->checkBoxMaximize->isChecked());
    // The main window follows this at once: tabs or free sub-windows.
    changed(s, &Settings::multiWindowMode, &Settings::setMultiWindowMode,
            ui->checkBox->isChecked());
    changed(s, &Settings::jpegQuality, &Settings::setJpegQuality, ui->spinBoxJpegQuality->value());
    const int minutes = ui->spinBoxAutosave->value();
    // The stored seconds are compared as the box would show them, so that rounding alone never
    // rewrites them. A stored 90 shows as 2 and stays 90 if the box still says 2; a stored 7200
    // gives 120, is limited to the box's 60 and stays 7200 as well. Only a changed box writes
    // whole minutes, 5 as 300 seconds.
    if (qMin(shownMinutes(s->autosaveSeconds()), ui->spinBoxAutosave->maximum()) != minutes)
        s->setAutosaveSeconds(minutes * 60);
    // Spaces around a typed path are dropped before comparing, so adding some to an otherwise
    // unchanged path writes nothing.
    changed(s, &Settings::startFolder, &Settings::setStartFolder,
            ui->lineEditStartFolder->text().trimmed());
    changed(s, &Settings::startInDocumentFolder, &Settings::setStartInDocumentFolder,
            ui->checkBoxDocumentFolder->isChecked());
    changed(s, &Settings::keepMetadata, &Settings::setKeepMetadata,
            ui->checkBoxKeepMetadata->isChecked());
    changed(s, &Settings::askBeforeFlattening, &Settings::setAskBeforeFlattening,
            ui->checkBoxAskFlatten->isChecked());
    changed(s, &Settings::pngCompression, &Settings::setPngCompression,
            ui->spinBoxPngCompression->value());
    // The entry's data is stored, not its text, so the setting does not depend on the interface
    // language.
    changed(s, &Settings::tiffCompression, &Settings::setTiffCompression,
            ui->comboBoxTiffCompression->currentData().toString());
    changed(s, &Settings::webpQuality, &Settings::setWebpQuality, ui->spinBoxWebpQuality->value());
    changed(s, &Settings::avifQuality, &Settings::setAvifQuality, ui->spinBoxAvifQuality->value());
    changed(s, &Settings::heifQuality, &Settings::setHeifQuality, ui->spinBoxHeifQuality->value());
    changed(s, &Settings::jxlQuality, &Settings::setJxlQuality, ui->spinBoxJxlQuality->value());
    changed(s, &Settings::checkerboardSize, &Settings::setCheckerboardSize,
            ui->spinBoxCheckerSize->value());
    changed(s, &Settings::checkerboardLight, &Settings::setCheckerboardLight, checkerLight);
    changed(s, &Settings::checkerboardDark, &Settings::setCheckerboardDark, checkerDark);
    changed(s, &Settings::gridSpacing, &Settings::setGridSpacing, ui->spinBoxGridSpacing->value());
    changed(s, &Settings::gridColor, &Settings::setGridColor, gridColour);
    // Width and height form one setting, so a change to either writes both.
    changed(s, &Settings::newImageSize, &Settings::setNewImageSize,
            QSize(ui->spinBoxNewWidth->value(), ui->spinBoxNewHeight->value()));
    changed(s, &Settings::newImageResolution, &Settings::setNewImageResolution,
            ui->spinBoxNewResolution->value());
    changed(s, &Settings::newImageTransparent, &Settings::setNewImageTransparent,
            ui->checkBoxNewTransparent->isChecked());
    changed(s, &Settings::brushWidth, &Settings::setBrushWidth, ui->spinBoxBrushWidth->value());
    changed(s, &Settings::sprayRadius, &Settings::setSprayRadius, ui->spinBoxSprayRadius->value());
    changed(s, &Settings::historyBudgetMegabytes, &Settings::setHistoryBudgetMegabytes,
            ui->spinBoxHistoryBudget->value());
    changed(s, &Settings::reopenDocuments, &Settings::setReopenDocuments,
            ui->checkBoxReopen->isChecked());
}
