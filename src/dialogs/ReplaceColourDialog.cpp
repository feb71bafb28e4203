/*
 * Replaces colours close to a chosen one, with a live preview. The source colour comes from its
 * button or from a click on the canvas: startPicking() grabs the mouse, the next press releases it
 * and pickAt() reads the pixel under it. Changes to either colour refresh the preview, and work()
 * packs the current settings into a job.
 */
#include "ReplaceColourDialog.h"

#include "Adjustments.h"
#include "PaintWidget.h"
#include "ui_ReplaceColourDialog.h"

#include <QKeyEvent>
#include <QMouseEvent>

ReplaceColourDialog::ReplaceColourDialog(PaintWidget *canvas, QWidget *parent)
    : AdjustDialog(canvas, parent), ui(std::make_unique<Ui::ReplaceColourDialog>())
{
    ui->setupUi(this);
    ui->buttonFrom->setAlphaShown(false);
    ui->buttonTo->setAlphaShown(false);
    link(ui->sliderTolerance, ui->spinTolerance);
    // The colour in the middle of the image, until the user picks another.
    if (canvas && !canvas->image().isNull()) {
        const QImage image = canvas->image();
        ui->buttonFrom->setColour(image.pixelColor(image.width() / 2, image.height() / 2));
    }
    ui->buttonTo->setColour(Qt::white);
    connect(ui->buttonFrom, &ColourButton::colourChanged, this,
            &ReplaceColourDialog::updatePreview);
    connect(ui->buttonTo, &ColourButton::colourChanged, this, &ReplaceColourDialog::updatePreview);
    connect(ui->buttonPick, &QPushButton::clicked, this, &ReplaceColourDialog::startPicking);
    updatePreview();
}

ReplaceColourDialog::~ReplaceColourDialog() = default;

AdjustDialog::Work ReplaceColourDialog::work() const
{
    // Read here and captured by value, so the job does not touch the widgets when it runs.
    const QColor from = ui->buttonFrom->colour();
    const QColor to = ui->buttonTo->colour();
    const int tolerance = ui->sliderTolerance->value();
    return [=](const QImage &image, OperationProgress *progress) {
        return Adjustments::replaceColour(image, from, tolerance, to, progress);
    };
}

bool ReplaceColourDialog::pickAt(const QPoint &global)
{
    PaintWidget *view = canvas();
    if (!view)
        return false;
    const QPoint inViewport = view->viewport()->mapFromGlobal(global);
    if (!view->viewport()->rect().contains(inViewport))
        return false;
    // Scene coordinates serve directly as image pixels.
    const QPointF scene = view->mapToScene(inViewport);
    const QImage image = view->image();
    const QPoint pixel(int(scene.x()), int(scene.y()));
    // The signs are tested before truncation matters: int() turns -0.4 into 0, which would pass
    // for the first column or row.
    if (scene.x() < 0 || scene.y() < 0 || !image.rect().contains(pixel))
        return false;
    ui->buttonFrom->setColour(image.pixelColor(pixel));
    return true;
}

void ReplaceColourDialog::startPicking()
{
    picking = true;
    grabMouse(Qt::CrossCursor);
}

void ReplaceColourDialog::stopPicking()
{
    picking = false;
    releaseMouse();
}

void ReplaceColourDialog::mousePressEvent(QMouseEvent *event)
{
    if (!picking) {
        AdjustDialog::mousePressEvent(event);
        return;
    }
    // One press ends picking wherever it lands; off the image, pickAt() leaves the old colour in
    // place.
    stopPicking();
    pickAt(event->globalPos());
}

void ReplaceColourDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc ends picking, not the dialog.
    if (picking && event->key() == Qt::Key_Escape) {
        stopPicking();
        return;
    }
    AdjustDialog::keyPressEvent(event);
}
