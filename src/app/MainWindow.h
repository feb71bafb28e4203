#pragma once

#include <QFont>
#include <QMainWindow>
#include <QProcess>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class MainWindow;
}
class LineSettingsWidget;
class PaintBrushAdvSettingsWidget;
class PaintBrushSettingsWidget;
class MagicWandSettingsWidget;
class StampSettingsWidget;
class BlurSettingsWidget;
class MagickBridge;
class PaintWidget;
class QMdiSubWindow;
class QToolButton;
class ScanManager;
class SprayCanSettingsWidget;
class Tool;
class ZoomBox;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Opens an image file as a new document; a file that cannot be read, or that holds an image
    // beyond the size limits, is refused with a message, and a damaged file that was read only
    // partly opens with a warning. Returns whether a document was opened.
    bool openFile(const QString &path);
    void addDocument(PaintWidget *canvas);
    void createDocumentWindow(PaintWidget *canvas);
    // The canvas of the active document window, or null.
    PaintWidget *activeCanvas() const;

    // Each returns false when the document was not written (cancelled or failed).
    bool save();
    bool saveAs();
    // On failure `errorString`, if given, receives the reason.
    bool saveImage(const QString &path, QString *errorString = nullptr);
    // Both return true when the user cancelled.
    bool closeDocument(QMdiSubWindow *window);
    bool closeAllDocuments();
    // Stores the maximised state or the geometry for the next start.
    void storeWindowGeometry();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_actionOpen_triggered();
    void on_actionSave_triggered();
    void on_actionSave_As_triggered();
    void on_actionClose_triggered();
    void on_actionClose_all_triggered();
    void on_actionQuit_triggered();
    void on_actionUndo_triggered();
    void on_actionRedo_triggered();
    void on_actionFilterbar_triggered();
    void on_actionToolpalette_triggered();

    void showError(const QString &message);

    void on_actionNew_triggered();

    void onZoomChanged(const QString &text);
    void onDocumentZoomChanged(float scale);
    void onSubWindowActivated(QMdiSubWindow *window);
    void on_actionZoom_in_triggered();
    void on_actionZoom_out_triggered();
    void on_actionOriginal_size_triggered();
    void on_actionFull_screen_triggered();
    void setWindowSize();
    void onMultiWindowModeChanged(bool multiWindowMode);

    void updateRecents();

    void on_actionPreferences_triggered();
    void on_actionAbout_triggered();
    void on_actionPrint_triggered();

    void clearToolpalette();
    void on_toolButtonPointer_clicked();
    void on_toolButtonDropper_clicked();
    void on_toolButtonWand_clicked();
    void on_toolButtonLine_clicked();
    void on_toolButtonPaintBucket_clicked();
    void on_toolButtonSprayCan_clicked();
    void on_toolButtonPaintBrush_clicked();
    void on_toolButtonPaintBrushAdv_clicked();
    void on_toolButtonStamp_clicked();
    void on_toolButtonBlur_clicked();

    void onPaintBrushSettingsChanged();
    void onPaintBrushAdvSettingsChanged();
    void onSprayCanSettingsChanged();
    void onLineSettingsChanged();
    void onPickPrimaryColor(QPoint point);
    void onPickSecondaryColor(QPoint point);
    void onFloodFillPrimaryColor(QPoint point);
    void onFloodFillSecondaryColor(QPoint point);

    void onMagicWandSettingsChanged();
    void onSelectPrimaryColor(QPoint point, int tolerance, bool matchAll);

    void on_actionSoften_triggered();
    void on_actionBlur_triggered();
    void on_actionSharpen_triggered();
    void on_actionReinforce_triggered();
    void on_actionOil_Paint_triggered();
    void on_actionCharcoal_Drawing_triggered();
    void on_actionSolarize_triggered();
    void on_actionSwirl_triggered();
    void on_actionWave_triggered();
    void on_actionImplode_triggered();
    void on_actionGrayScale_triggered();
    void on_actionFlip_Horizontal_triggered();
    void on_actionFlip_Vertical_triggered();
    void on_actionRotate_CW_triggered();
    void on_actionRotate_CCW_triggered();
    void on_actionImage_Size_triggered();

    void onCrop(QRect rect);
    void onCopy();
    void onPaste();
    void on_actionText_triggered();
    void onEditText(QString text, QFont font);
    void onStampSettingsChanged();
    void onBlurSettingsChanged();

    void on_actionSelect_device_triggered();
    void on_actionAcquire_image_triggered();
    void on_actionScan_triggered();
    void onListFnished(int exitCode, QProcess::ExitStatus exitStatus);
    void onScanFnished(int exitCode, QProcess::ExitStatus exitStatus);
    void onScanHelperFailed(const QString &message);

private:
    void initActionStates();
    // Settings panels are stacked in the settings dock; only the current tool's panel is shown.
    template <class Panel> Panel *createSettingsPanel(void (MainWindow::*onChanged)());
    void setupShortcuts();
    void onDocumentContentChanged(PaintWidget *canvas, QMdiSubWindow *window);
    void showSaveError(const QString &reason);
    // First half of a palette click: clear the palette, note the tool, check its button.
    void selectPaletteButton(QToolButton *button, const QString &name);
    // Last half: the active document, if any, takes the tool.
    void giveToolToActiveCanvas(Tool *tool);
    // Replaces the active document's image by what `operation` makes of it, as one history step,
    // under the wait cursor. A failure is shown and leaves the document as it was.
    void applyImageOperation(const std::function<QImage(const QImage &)> &operation);
    void applyImageOperation(QImage (MagickBridge::*operation)(const QImage &) const);
    // Hands the zoom box's current text to the active canvas.
    void zoomActiveCanvas();
    void openRecentFile(const QString &path);
    // Where Open and Save As start, from the active document's file.
    QString dialogStartFolder() const;

    // Tells the user when a scanner run is still going; such a run must end before the next.
    bool refuseWhileScanning();

    Ui::MainWindow *ui;
    QString toolName;
    PaintBrushSettingsWidget *paintBrushSettingsWidget = nullptr;
    PaintBrushAdvSettingsWidget *paintBrushAdvSettingsWidget = nullptr;
    SprayCanSettingsWidget *sprayCanSettingsWidget = nullptr;
    LineSettingsWidget *lineSettingsWidget = nullptr;
    MagicWandSettingsWidget *magicWandSettingsWidget = nullptr;
    StampSettingsWidget *stampSettingsWidget = nullptr;
    BlurSettingsWidget *blurSettingsWidget = nullptr;
    const QString untitledText;
    ZoomBox *zoomCombo;
    std::unique_ptr<ScanManager> scanManager;
};
