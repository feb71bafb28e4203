#pragma once

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

class LivePreview;
class OperationProgress;
class PaintWidget;
class QDoubleSpinBox;
class QSlider;
class QSpinBox;

// The base of the adjustment dialogs: the settings a subclass shows make one function of an
// image, which previews live on the document (computed only on the pixels the view shows) and,
// after OK, is what the command applies to the whole image. Closing the dialog in any way takes
// the preview away before anything else happens.
class AdjustDialog : public QDialog
{
    Q_OBJECT
public:
    // Takes pixels (of any size) and gives the adjusted ones; runs on any thread, reading only
    // what it captured.
    using Work = std::function<QImage(const QImage &image, OperationProgress *progress)>;

    ~AdjustDialog() override;

    virtual Work work() const = 0;
    PaintWidget *canvas() const { return document; }

public slots:
    void done(int result) override;

protected:
    AdjustDialog(PaintWidget *canvas, QWidget *parent);

    // Shows what the current settings make of the document.
    void updatePreview();
    // Keeps a slider and its box at the same value; a change of either updates the preview.
    void link(QSlider *slider, QSpinBox *box);
    // The same for a slider in hundredths of the box's value.
    void link(QSlider *slider, QDoubleSpinBox *box);

private:
    PaintWidget *document;
    LivePreview *preview;
    // The pixels of the last preview, for the next.
    std::shared_ptr<QImage> previewBuffer;
};
