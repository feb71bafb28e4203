/*
 * Fills a dialog with facts about one image and its file, and lets the user edit the resolution.
 * The constructor sets every value at once except the colour count, which a worker thread works
 * out and posts back to its label. The resolution box holds a number in the unit named by the
 * member unit, so pixelsPerInch() converts on reading. The worker shares only the image, the
 * progress object and a guarded label pointer, and the destructor waits for it before the label
 * goes.
 */
#include "ImagePropertiesDialog.h"
#include "ui_ImagePropertiesDialog.h"

#include "ColourReduction.h"
#include "ExifFields.h"
#include "ImageTransparency.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QThread>

namespace {
constexpr double cmPerInch = 2.54;
constexpr double metresPerInch = 0.0254;

// The values are the indices of the unit combo box, so its entries must stay in this order.
enum Unit
{
    PerInch = 0,
    PerCm = 1
};
} // namespace

ImagePropertiesDialog::ImagePropertiesDialog(const QImage &image, const QString &path,
                                             const QByteArray &exif, QWidget *parent)
    : QDialog(parent), ui(new Ui::ImagePropertiesDialog)
{
    ui->setupUi(this);
    // The path and the camera's words come from outside and may look like markup.
    for (QLabel *value :
         {ui->formatValue, ui->pathValue, ui->cameraValue, ui->dateValue, ui->exposureValue})
        value->setTextFormat(Qt::PlainText);
    ui->sizeValue->setText(tr("%1 x %2 pixels").arg(image.width()).arg(image.height()));
    ui->resolutionBox->setValue(pixelsPerInchOf(image));
    // The box is converted before unit changes, since pixelsPerInch() reads the two together: 72
    // per inch becomes about 28.35 per cm, and 28.35 x 2.54 gives 72 again.
    connect(ui->resolutionUnitCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                // The same resolution, in the other unit.
                const double value = ui->resolutionBox->value();
                ui->resolutionBox->setValue(index == PerCm ? value / cmPerInch : value * cmPerInch);
                unit = index;
            });

    const QFileInfo file(path);
    const QString none = tr("None (not saved yet)");
    // The format by the file's contents, as the desktop names it; nothing is decoded for it.
    ui->formatValue->setText(
        path.isEmpty() || !file.exists() ? none : QMimeDatabase().mimeTypeForFile(path).comment());
    ui->fileSizeValue->setText(
        path.isEmpty() || !file.exists() ? none : QLocale().formattedDataSize(file.size()));
    ui->pathValue->setText(path.isEmpty() ? none : QDir::toNativeSeparators(path));
    ui->transparencyValue->setText(ImageTransparency::hasTransparency(image) ? tr("Yes")
                                                                             : tr("No"));

    const ExifFields fields = ExifFields::parse(exif);
    const QString unknown = tr("Unknown");
    ui->cameraValue->setText(fields.camera.isEmpty() ? unknown : fields.camera);
    ui->dateValue->setText(fields.date.isEmpty() ? unknown : fields.date);
    ui->exposureValue->setText(fields.exposure.isEmpty() ? unknown : fields.exposure);
    countColours(image);
}

ImagePropertiesDialog::~ImagePropertiesDialog()
{
    // A QThread must not be destroyed while it runs, so the count is cancelled and waited for
    // first. The labels are children of the dialog and outlive this body, so the worker never
    // posts to a deleted one.
    if (counter) {
        counting->cancel();
        counter->wait();
        delete counter;
    }
    delete ui;
}

double ImagePropertiesDialog::pixelsPerInch() const
{
    const double value = ui->resolutionBox->value();
    return unit == PerCm ? value * cmPerInch : value;
}

double ImagePropertiesDialog::pixelsPerInchOf(const QImage &image)
{
    // Rounded to two decimals: 2835 per metre is 72.009 per inch and comes back as 72.01.
    const int perMetre = image.dotsPerMeterX();
    // Qt gives an image without a resolution of its own 2835 per metre, 72 per inch; with none at
    // all, the screen's usual 96.
    return perMetre > 0 ? qRound(perMetre * metresPerInch * 100) / 100.0 : 96.0;
}

void ImagePropertiesDialog::countColours(const QImage &image)
{
    // Large images take a while; the dialog is usable meanwhile.
    ui->coloursValue->setText(tr("Counting..."));
    counting = std::make_shared<OperationProgress>();
    const std::shared_ptr<OperationProgress> progress = counting;
    const QPointer<QLabel> label = ui->coloursValue;
    // The image is captured by value, which shares its pixels and keeps them alive if the document
    // changes during the count.
    counter = QThread::create([image, progress, label] {
        qint64 count = -1;
        try {
            count = ColourReduction::distinctColours(image, progress.get());
        } catch (const std::exception &) {
            // An exception leaving the thread's function would end the program. The label then
            // keeps its text.
            return;
        }
        // Widgets may be touched only in the GUI thread, so the text is set by a queued call
        // there.
        QMetaObject::invokeMethod(
            label.data(),
            [label, count] {
                if (label)
                    label->setText(QLocale().toString(count));
            },
            Qt::QueuedConnection);
    });
    counter->start();
}
