/*
 * Edits a batch recipe in a dialog and runs it. The widgets themselves hold the recipe: setRecipe
 * spreads one over them and recipe() gathers it again, and loading, saving, remembering and
 * starting go through this pair. A step is a list item whose data roles carry its name and
 * parameters, while its text is only for show. start() checks the recipe, gives it to a
 * BatchRunner and locks the inputs; the runner's signals then move the label and progress bar
 * until showFinished unlocks the inputs and sums up. The settings receive the recipe at every
 * start and when the idle dialog is rejected.
 */
#include "BatchDialog.h"
#include "ui_BatchDialog.h"

#include "BatchRunner.h"
#include "BatchSteps.h"
#include "DocumentFile.h"
#include "PlainMessage.h"
#include "Settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPushButton>
#include <QStandardPaths>

namespace {
// The roles are what recipe() reads back; whoever changes them must also renew the item's text
// with stepText.
const int stepRole = Qt::UserRole;
const int parametersRole = Qt::UserRole + 1;

// Gives the label, then two spaces and the parameters as compact JSON, such as a label followed by
// {"width":800}. A step BatchSteps does not know appears under its raw name.
QString stepText(const BatchRecipe::Step &step)
{
    const BatchSteps::Step *known = BatchSteps::find(step.name);
    const QString label = known ? known->label() : step.name;
    if (step.parameters.isEmpty())
        return label;
    // Both texts go into one arg call, so a "%1" or "%2" inside the label or the parameters is not
    // taken for a placeholder.
    return QStringLiteral("%1  %2").arg(
        label, QString::fromUtf8(QJsonDocument(step.parameters).toJson(QJsonDocument::Compact)));
}
} // namespace

BatchDialog::BatchDialog(QWidget *parent) : QDialog(parent), ui(new Ui::BatchDialog)
{
    ui->setupUi(this);
    // It names the file being worked on, and a name can look like markup.
    ui->labelCurrent->setTextFormat(Qt::PlainText);
    // Return confirms a typed folder or parameters; it must not start a batch of many files.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        // Push buttons in a dialog are auto-default from the start, so clearing the default alone
        // would still let Return press one of them.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The name kept as item data is what on_buttonAddStep_clicked looks up; the label is only
    // shown.
    for (const QString &name : BatchSteps::names())
        ui->comboBoxStep->addItem(BatchSteps::find(name)->label(), name);
    // Must stay the first entry: setRecipe falls back to index 0 for a format that is not in the
    // list.
    ui->comboBoxFormat->addItem(tr("Same as input"), QString());
    // Only formats DocumentFile can write are offered. The made-up file name, such as result.png,
    // just carries the suffix to ask about.
    for (const char *format : {"jpg", "png", "webp", "tif", "bmp", "avif", "heic", "jxl"})
        if (DocumentFile::canWrite(QStringLiteral("result.") + QLatin1String(format)))
            ui->comboBoxFormat->addItem(QString::fromLatin1(format).toUpper(),
                                        QString::fromLatin1(format));
    ui->comboBoxTiff->addItem(tr("TIFF: no compression"), QStringLiteral("none"));
    ui->comboBoxTiff->addItem(tr("TIFF: LZW"), QStringLiteral("lzw"));
    ui->comboBoxClash->addItem(tr("Skip it"), int(BatchRecipe::Skip));
    ui->comboBoxClash->addItem(tr("Give the new one another name"), int(BatchRecipe::Rename));
    ui->comboBoxClash->addItem(tr("Overwrite it"), int(BatchRecipe::Overwrite));

    BatchRecipe remembered;
    // A first recipe writes as the Saving and Compression preferences say.
    remembered.quality = Settings::instance()->jpegQuality();
    remembered.pngCompression = Settings::instance()->pngCompression();
    remembered.tiffCompression = Settings::instance()->tiffCompression();
    remembered.outputFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) +
                              QStringLiteral("/Batch");
    // An empty object means no recipe was remembered, and the values set above stand. A problem in
    // a remembered recipe is not reported, since no error text is asked for.
    const QJsonObject stored = Settings::instance()->batchRecipe();
    if (!stored.isEmpty())
        remembered.fromJson(stored, nullptr);
    setRecipe(remembered);
    // Filling the list need not change the current row, and then no signal comes; this call brings
    // the parameters field in line with the selection, or the lack of one.
    on_listSteps_currentRowChanged(ui->listSteps->currentRow());
}

BatchDialog::~BatchDialog()
{
    delete ui;
}

// Takes step parameters from the item data, not from the parameters field, so text still being
// typed there counts only after on_lineEditParameters_editingFinished has run.
BatchRecipe BatchDialog::recipe() const
{
    BatchRecipe recipe;
    for (int i = 0; i < ui->listFiles->count(); ++i)
        recipe.files << ui->listFiles->item(i)->text();
    recipe.folder = ui->lineEditFolder->text().trimmed();
    recipe.subfolders = ui->checkBoxSubfolders->isChecked();
    for (int i = 0; i < ui->listSteps->count(); ++i) {
        const QListWidgetItem *item = ui->listSteps->item(i);
        recipe.steps << BatchRecipe::Step{item->data(stepRole).toString(),
                                          item->data(parametersRole).toJsonObject()};
    }
    recipe.outputFolder = ui->lineEditOutput->text().trimmed();
    recipe.format = ui->comboBoxFormat->currentData().toString();
    recipe.quality = ui->spinBoxQuality->value();
    recipe.pngCompression = ui->spinBoxPngCompression->value();
    recipe.tiffCompression = ui->comboBoxTiff->currentData().toString();
    recipe.namePattern = ui->lineEditPattern->text().trimmed();
    recipe.clashPolicy = BatchRecipe::ClashPolicy(ui->comboBoxClash->currentData().toInt());
    recipe.overwriteInputs = ui->checkBoxOverwriteInputs->isChecked();
    return recipe;
}

// Replaces everything shown. Values the widgets cannot represent are adjusted, for example a
// quality outside the spin box's range, so recipe() may afterwards differ from what was passed in.
void BatchDialog::setRecipe(const BatchRecipe &recipe)
{
    ui->listFiles->clear();
    ui->listFiles->addItems(recipe.files);
    ui->lineEditFolder->setText(recipe.folder);
    ui->checkBoxSubfolders->setChecked(recipe.subfolders);
    ui->listSteps->clear();
    for (const BatchRecipe::Step &step : recipe.steps)
        addStepItem(step);
    ui->lineEditOutput->setText(recipe.outputFolder);
    const int format = ui->comboBoxFormat->findData(recipe.format);
    // findData gives -1 for a format not offered here, which becomes 0, "Same as input".
    ui->comboBoxFormat->setCurrentIndex(qMax(format, 0));
    ui->spinBoxQuality->setValue(recipe.quality);
    ui->spinBoxPngCompression->setValue(recipe.pngCompression);
    // Qt's TIFF writer knows no deflate: LZW stands in.
    const int tiff = ui->comboBoxTiff->findData(recipe.tiffCompression);
    ui->comboBoxTiff->setCurrentIndex(tiff >= 0 ? tiff : ui->comboBoxTiff->findData("lzw"));
    ui->lineEditPattern->setText(recipe.namePattern);
    ui->comboBoxClash->setCurrentIndex(ui->comboBoxClash->findData(int(recipe.clashPolicy)));
    ui->checkBoxOverwriteInputs->setChecked(recipe.overwriteInputs);
}

// A negative row appends the step.
void BatchDialog::addStepItem(const BatchRecipe::Step &step, int row)
{
    auto *item = new QListWidgetItem(stepText(step));
    item->setData(stepRole, step.name);
    item->setData(parametersRole, step.parameters);
    // The list owns the item from here on and deletes it when cleared.
    ui->listSteps->insertItem(row < 0 ? ui->listSteps->count() : row, item);
}

void BatchDialog::on_buttonAddFiles_clicked()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("Add Files"));
    ui->listFiles->addItems(files);
}

void BatchDialog::on_buttonRemoveFiles_clicked()
{
    // Deleting an item also takes it out of its list; selectedItems returns a list of its own, so
    // the loop is not disturbed.
    qDeleteAll(ui->listFiles->selectedItems());
}

void BatchDialog::on_buttonFolder_clicked()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Input Folder"), ui->lineEditFolder->text());
    // A cancelled dialog returns an empty path, and the folder entered before stays.
    if (!folder.isEmpty())
        ui->lineEditFolder->setText(folder);
}

void BatchDialog::on_buttonOutput_clicked()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Output Folder"), ui->lineEditOutput->text());
    if (!folder.isEmpty())
        ui->lineEditOutput->setText(folder);
}

void BatchDialog::on_buttonAddStep_clicked()
{
    const BatchSteps::Step *step = BatchSteps::find(ui->comboBoxStep->currentData().toString());
    if (!step)
        return;
    addStepItem({step->name, step->defaults});
    // Making the new step current shows its default parameters for editing, through
    // on_listSteps_currentRowChanged.
    ui->listSteps->setCurrentRow(ui->listSteps->count() - 1);
}

void BatchDialog::on_buttonRemoveStep_clicked()
{
    // With no step selected this deletes a null pointer, which does nothing.
    delete ui->listSteps->currentItem();
}

void BatchDialog::moveStep(int by)
{
    const int row = ui->listSteps->currentRow();
    const int target = row + by;
    // The row needs its own test: with nothing selected it is -1, and moving down would give the
    // valid-looking target 0.
    if (row < 0 || target < 0 || target >= ui->listSteps->count())
        return;
    // The item is taken out before the insertion, so the target counts in the shortened list.
    // Moving A down in A, B, C leaves B, C, and inserting at 1 gives B, A, C.
    ui->listSteps->insertItem(target, ui->listSteps->takeItem(row));
    // Taking the item out moved the selection to another step; restoring it lets repeated clicks
    // move the same one.
    ui->listSteps->setCurrentRow(target);
}

void BatchDialog::on_buttonStepUp_clicked()
{
    moveStep(-1);
}

void BatchDialog::on_buttonStepDown_clicked()
{
    moveStep(1);
}

// Also called directly, to put the stored parameters back into the field. Row -1 finds no item,
// and the field is then emptied and disabled.
void BatchDialog::on_listSteps_currentRowChanged(int row)
{
    const QListWidgetItem *item = ui->listSteps->item(row);
    const QJsonObject parameters = item ? item->data(parametersRole).toJsonObject() : QJsonObject();
    // A step without parameters shows {} but cannot be edited.
    ui->lineEditParameters->setEnabled(item && !parameters.isEmpty());
    ui->lineEditParameters->setText(
        item ? QString::fromUtf8(QJsonDocument(parameters).toJson(QJsonDocument::Compact))
             : QString());
}

// The parameters are edited as the JSON the recipe holds; keys the step does not know are kept,
// and text that is no JSON object leaves the step as it was.
void BatchDialog::on_lineEditParameters_editingFinished()
{
    // The text goes to the step that is current now, so this must run before the selection moves
    // on.
    QListWidgetItem *item = ui->listSteps->currentItem();
    if (!item)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(ui->lineEditParameters->text().toUtf8());
    // Valid JSON of another kind, such as [1,2], is refused too.
    if (!document.isObject()) {
        on_listSteps_currentRowChanged(ui->listSteps->currentRow());
        return;
    }
    item->setData(parametersRole, document.object());
    item->setText(stepText({item->data(stepRole).toString(), document.object()}));
}

void BatchDialog::on_buttonLoad_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Load Recipe"), QString(),
                                                      tr("Batch recipes (*.json)"));
    if (path.isEmpty())
        return;
    // Read into a recipe of its own, so a failed load leaves the dialog as it was.
    BatchRecipe loaded;
    QString error;
    if (!loaded.load(path, &error)) {
        PlainMessage::show(
            this, QMessageBox::Critical, tr("Error"),
            tr("The recipe %1 cannot be read: %2").arg(QDir::toNativeSeparators(path), error));
        return;
    }
    setRecipe(loaded);
}

void BatchDialog::on_buttonSave_clicked()
{
    QString path = QFileDialog::getSaveFileName(this, tr("Save Recipe"), QString(),
                                                tr("Batch recipes (*.json)"));
    if (path.isEmpty())
        return;
    // Typing "photos" saves photos.json, while "photos.txt" keeps its suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    QString error;
    if (!recipe().save(path, &error))
        PlainMessage::show(
            this, QMessageBox::Critical, tr("Error"),
            tr("The recipe %1 cannot be saved: %2").arg(QDir::toNativeSeparators(path), error));
}

bool BatchDialog::isRunning() const
{
    return runner && runner->isRunning();
}

// Returns true once the runner was started, not when the batch is done. The recipe is remembered
// before it is checked, so a refused one is kept as well.
bool BatchDialog::start()
{
    // Takes over parameters still in the field, since recipe() reads only the items.
    on_lineEditParameters_editingFinished();
    const BatchRecipe current = recipe();
    Settings::instance()->setBatchRecipe(current.toJson());
    QString error;
    BatchRecipe checked;
    // Reading the recipe back from its own JSON puts it through the checks a loaded one gets; the
    // result is dropped and the runner receives the original.
    if (!checked.fromJson(current.toJson(), &error)) {
        PlainMessage::show(this, QMessageBox::Critical, tr("Error"), error);
        return false;
    }
    if (current.outputFolder.isEmpty()) {
        PlainMessage::show(this, QMessageBox::Critical, tr("Error"),
                           tr("Choose the folder the results go to."));
        return false;
    }
    // The previous runner was kept for its results until now.
    delete runner;
    runner = new BatchRunner(current, this);
    connect(runner, &BatchRunner::fileStarted, this, [this](const QString &input) {
        ui->labelCurrent->setText(QDir::toNativeSeparators(input));
    });
    connect(runner, &BatchRunner::fileFinished, this,
            [this](const BatchRunner::Result &, int done, int total) {
                // The maximum goes first, because a progress bar ignores a value beyond its range.
                ui->progressBar->setMaximum(total);
                ui->progressBar->setValue(done);
                ui->progressBar->setFormat(tr("%1 of %2 files").arg(done).arg(total));
            });
    connect(runner, &BatchRunner::finished, this, &BatchDialog::showFinished);
    ui->textFailures->clear();
    ui->textFailures->hide();
    ui->progressBar->setValue(0);
    // Locks before the runner starts: if finished came during start(), locking afterwards would
    // undo the unlocking in showFinished.
    setRunning(true);
    runner->start();
    // At least 1, since a progress bar whose range is 0 to 0 shows endless activity instead of an
    // empty bar.
    ui->progressBar->setMaximum(qMax(runner->total(), 1));
    ui->progressBar->setFormat(tr("%1 of %2 files").arg(0).arg(runner->total()));
    return true;
}

void BatchDialog::setRunning(bool running)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->groupInputs, ui->groupSteps, ui->groupOutput, ui->buttonLoad, ui->buttonSave,
             ui->buttonStart, ui->buttonClose})
        widget->setEnabled(!running);
    ui->buttonCancel->setEnabled(running);
}

void BatchDialog::showFinished()
{
    setRunning(false);
    int written = 0;
    int skipped = 0;
    for (const BatchRunner::Result &result : runner->results()) {
        // A comparison adds 1 when true and 0 otherwise.
        written += result.outcome == BatchRunner::Result::Written;
        skipped += result.outcome == BatchRunner::Result::Skipped;
    }
    const QVector<BatchRunner::Result> failures = runner->failures();
    QString summary = tr("%1 of %2 files written.").arg(written).arg(runner->total());
    if (skipped > 0)
        summary += QLatin1Char(' ') + tr("%1 skipped: they exist.").arg(skipped);
    if (runner->isCancelled())
        summary += QLatin1Char(' ') + tr("Cancelled.");
    ui->labelCurrent->setText(summary);
    // start() hid the failure list, so it stays hidden when nothing failed.
    if (failures.isEmpty())
        return;
    QStringList lines;
    lines << tr("%1 files failed:").arg(failures.size());
    for (const BatchRunner::Result &result : failures)
        lines << tr("%1: %2").arg(QDir::toNativeSeparators(result.input), result.reason);
    ui->textFailures->setPlainText(lines.join(QLatin1Char('\n')));
    ui->textFailures->show();
}

void BatchDialog::on_buttonStart_clicked()
{
    start();
}

void BatchDialog::on_buttonCancel_clicked()
{
    // There is no runner before the first start.
    if (runner)
        runner->cancel();
}

void BatchDialog::on_buttonClose_clicked()
{
    // Goes through reject() so that the recipe is remembered.
    reject();
}

// Escape and the window's close button cancel a running batch first; the dialog closes once the
// files being written are finished or dropped.
void BatchDialog::reject()
{
    if (isRunning()) {
        runner->cancel();
        return;
    }
    Settings::instance()->setBatchRecipe(recipe().toJson());
    QDialog::reject();
}
