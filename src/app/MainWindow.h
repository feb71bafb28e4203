#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui {
class MainWindow;
}
class AutoSaver;
class CommandContext;
class CommandRegistry;
class DocumentArea;
class EmptyAreaHint;
class JobRunner;
class PaintWidget;
class ProgressPanel;
class QMdiSubWindow;
class ScanSession;
class Tool;
class ToolPalette;
class WindowToolProgram;
class ZoomBox;

// The main window wires the rooms together: the document area, the command registry, the tool
// palette, the scanning session and the view. Its slots hand each command to the room that owns
// it.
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
    // The checkerboard as the preferences set it, in every canvas.
    void applyCanvasLook();
    void applyToolDefaults();

    DocumentArea *documents() const { return documentArea; }
    CommandRegistry *commands() const { return commandRegistry; }
    ToolPalette *palette() const { return toolPalette; }
    JobRunner *jobs() const { return jobRunner; }
    AutoSaver *autoSaver() const { return saver; }

protected:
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

    void onZoomChanged(const QString &text);
    // Shows the zoom of the document that sent it, if it is the active one.
    void onDocumentZoomChanged(float scale);
    void onSubWindowActivated(QMdiSubWindow *window);
    void on_actionZoom_in_triggered();
    void on_actionZoom_out_triggered();
    void on_actionOriginal_size_triggered();
    void on_actionFit_to_window_triggered();
    void on_actionAuto_zoom_toggled(bool on);
    void on_actionFull_screen_triggered();
    void setWindowSize();
    void onMultiWindowModeChanged(bool multiWindowMode);

    void on_actionPreferences_triggered();
    void on_actionAbout_triggered();

    void on_actionSelect_device_triggered();
    void on_actionAcquire_image_triggered();
    void on_actionScan_triggered();

private:
    void initActionStates();
    void setupShortcuts();
    void showError(const QString &message);
    CommandContext commandContext() const;
    // Enables the commands for the active document, its history and the clipboard.
    void updateCommandStates();
    // Hands the zoom box's current text to the active canvas.
    void zoomActiveCanvas();
    // Gives the palette's tool to the active document; `reselected` when the palette chose it,
    // even if it is the tool the document has.
    void bindTool(bool reselected);

    Ui::MainWindow *ui;
    ZoomBox *zoomCombo;
    JobRunner *jobRunner;
    ProgressPanel *progressPanel;
    QString progressTitle;
    DocumentArea *documentArea;
    ToolPalette *toolPalette;
    CommandRegistry *commandRegistry;
    ScanSession *scanSession;
    AutoSaver *saver;
    EmptyAreaHint *emptyHint = nullptr;
    // The document that holds the palette's tool.
    QPointer<PaintWidget> toolCanvas;
    // What the tools ask of the window, lent to the view the tool works on.
    std::unique_ptr<WindowToolProgram> toolProgram;
    bool canUndo = false;
    bool canRedo = false;
};
