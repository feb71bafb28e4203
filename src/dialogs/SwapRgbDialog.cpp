/*
 * Lets the user pick one of six channel orders from a list and previews it. The list's rows must
 * stay in step with the table in work(), which is indexed by row.
 */
#include "SwapRgbDialog.h"

#include "ui_SwapRgbDialog.h"

#include "Adjustments.h"
SwapRgbDialog::SwapRgbDialog(PaintWidget *canvas, QWidget *parent)
    : AdjustDialog(canvas, parent), ui(std::make_unique<Ui::SwapRgbDialog>())
{
    ui->setupUi(this);
    ui->comboOrder->setCurrentIndex(0);
    connect(ui->comboOrder, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SwapRgbDialog::updatePreview);
}

SwapRgbDialog::~SwapRgbDialog() = default;

AdjustDialog::Work SwapRgbDialog::work() const
{
    // The rows of the list, in its order: where each new channel is taken from.
    static const Adjustments::ChannelOrder orders[] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                                       {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    // No current row gives -1, held to 0, the unchanged order. Row 3, {1, 2, 0}, turns (10, 20,
    // 30) into (20, 30, 10).
    const Adjustments::ChannelOrder order = orders[qBound(0, ui->comboOrder->currentIndex(), 5)];
    return [order](const QImage &image, OperationProgress *progress) {
        return Adjustments::swapChannels(image, order, progress);
    };
}
