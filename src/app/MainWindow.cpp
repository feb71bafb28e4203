/*
 * Builds the main window, joins its parts by signals, and passes menu actions, shortcuts and
 * settings changes on to the part that does the work. The constructor makes the job runner first,
 * then the document area that needs it, then the tool palette and the command registry. Changes in
 * the active document, its selection or history, the clipboard or the running jobs end in
 * updateCommandStates, which works the command states out afresh. A change of document or tool
 * goes through bindTool, so that one document at a time holds the tool. On closing, the open files
 * are noted before the documents go, and the destructor then cuts the signals and waits for the
 * workers.
 */
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "AutoSaver.h"
#include "CanvasRenderer.h"
#include "ColorBoxWidget.h"
#include "CommandContext.h"
#include "CommandRegistry.h"
#include "Document.h"
#include "DocumentArea.h"
#include "DocumentStatus.h"
#include "EmptyAreaHint.h"
#include "FileDropOpener.h"
#include "JobRunner.h"
#include "PaintBrushSettingsWidget.h"
#include "PaintWidget.h"
#include "PlainMessage.h"
#include "PointerTool.h"
#include "ProgressPanel.h"
#include "RecentFilesMenu.h"
#include "ScanSession.h"
#include "Settings.h"
#include "SprayCanSettingsWidget.h"
#include "ToolManager.h"
#include "ToolPalette.h"
#include "UndoCache.h"
#include "WindowCommands.h"
#include "WindowToolProgram.h"
#include "ZoomBox.h"
#include "aboutDialog.h"
#include "prefsDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QSlider>
#include <QSpinBox>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    // Besides creating the widgets, setupUi connects the on_<object>_<signal> slots by name, which
    // is why on_actionOpen_triggered and its like have no connect call here. Renaming an action in
    // the form or such a slot breaks the link without a compile error.
    ui->setupUi(this);
    ui->actionNew->setIcon(QIcon::fromTheme(QStringLiteral("document-new"),
                                            QIcon(QStringLiteral(":/icons/icons/newFile.png"))));

    // Sets the starting mode; a later change of the setting arrives through
    // onMultiWindowModeChanged.
    ui->mdiArea->setViewMode(Settings::instance()->multiWindowMode() ? QMdiArea::SubWindowView
                                                                     : QMdiArea::TabbedView);

    initActionStates();
    setupShortcuts();

    // Nothing can bring a closed settings dock back, so it offers no close button; without the
    // title bar the panels also keep more of the dock's little height.
    ui->dockWidgetSettings->setTitleBarWidget(new QWidget(ui->dockWidgetSettings));

    zoomCombo = new ZoomBox;
    ui->mainToolBar->addWidget(zoomCombo);
    // textActivated is sent when the user picks or enters a zoom, not when code changes the box.
    // The selectZoom calls elsewhere can therefore update the box without sending the zoom back to
    // the canvas.
    connect(zoomCombo, &QComboBox::textActivated, this, &MainWindow::onZoomChanged);
    connect(ui->mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::onSubWindowActivated);

    // Long work: its progress and its Cancel button sit at the right of the status bar.
    jobRunner = new JobRunner(this);
    progressPanel = new ProgressPanel(ui->statusBar);
    ui->statusBar->addPermanentWidget(progressPanel);
    // Progress reports come repeatedly for one job, so the panel is begun again just when it is
    // idle or the title differs. Two reports titled "Blur" at 0.1 and 0.5 give one begin and two
    // setFraction calls. The isActive test covers a second job with the same title after the first
    // has ended.
    connect(jobRunner, &JobRunner::progressShown, progressPanel,
            [this](const QString &title, double fraction) {
                if (!progressPanel->isActive() || progressTitle != title)
                    progressPanel->begin(title);
                progressTitle = title;
                progressPanel->setFraction(fraction);
            });
    connect(jobRunner, &JobRunner::progressHidden, progressPanel, &ProgressPanel::end);
    connect(progressPanel, &ProgressPanel::cancelRequested, jobRunner, &JobRunner::cancelShown);

    // The job runner must exist by now, and the connections that follow must be made before the
    // first document is added, since they do the wiring of each new canvas.
    documentArea = new DocumentArea(ui->mdiArea, this, jobRunner);
    connect(documentArea, &DocumentArea::documentAdded, this, [this](PaintWidget *canvas) {
        connect(canvas, &PaintWidget::zoomChanged, this, &MainWindow::onDocumentZoomChanged);
        // A new canvas takes over the current state of the Auto zoom action; the canvases already
        // open get theirs in on_actionAuto_zoom_toggled.
        canvas->setAutoFit(ui->actionAuto_zoom->isChecked());
        connect(canvas, &PaintWidget::autoFitEnded, ui->actionAuto_zoom,
                [this] { ui->actionAuto_zoom->setChecked(false); });
        // The commands that need a selection are switched on and off from here.
        connect(canvas, &PaintWidget::selectionChanged, this, &MainWindow::updateCommandStates);
        connect(canvas, &PaintWidget::memoryExhausted, this, [this] {
            showError(tr("There is not enough memory for this; the document is as it was before."));
        });
        connect(canvas, &PaintWidget::historyTrimmed, this, [this] {
            ui->statusBar->showMessage(
                tr("The oldest undo steps of this document were dropped: the undo cache file "
                   "could not be written, and the memory set in the preferences is used up."),
                10000);
        });
        connect(canvas, &PaintWidget::historyDamaged, this, [this] {
            showError(tr("An undo step could not be read back from the undo cache file, which is "
                         "damaged. The document stays as it is; the undo steps beyond it are "
                         "gone."));
        });
    });
    // Files an older version or a failure left; this session's file never has a name there.
    UndoCache::instance().removeStaleFiles();
    // The budget is shared by the canvases, so it is set on the class. The value is widened to 64
    // bits before the shift from megabytes to bytes: 256 becomes 268435456, and 4096 becomes
    // 4294967296, which a 32-bit int could not hold.
    const auto applyHistoryBudget = [](int megabytes) {
        PaintWidget::setHistoryBudget(qint64(megabytes) << 20);
    };
    applyHistoryBudget(Settings::instance()->historyBudgetMegabytes());
    connect(Settings::instance(), &Settings::historyBudgetChanged, this, applyHistoryBudget);
    // Both flags are kept in members because updateCommandStates also runs for other reasons, such
    // as a clipboard change, when no history signal brings them.
    connect(documentArea, &DocumentArea::historyChanged, this, [this](bool undo, bool redo) {
        canUndo = undo;
        canRedo = redo;
        updateCommandStates();
    });

    // Passed as a function, so the colour is read from the colour box at the time of the call and
    // not fixed at start-up.
    documentArea->setSecondaryColourSource([this] { return ui->colorBoxWidget->secondaryColor(); });

    toolPalette = new ToolPalette(ui->settingsLayout, ui->colorBoxWidget, this);
    // Connected before the first select below, so that the initial choice is reported too. No
    // document is open at that point, and bindTool then has no canvas to hand the tool or the
    // still missing tool program to.
    connect(toolPalette, &ToolPalette::toolSelected, this, [this] { bindTool(true); });
    toolPalette->addEditorTools(ui->dockWidgetContentsToolpalette);
    toolPalette->select(ToolManager::instance()->pointerTool());

    // The registry receives a function and not a finished context, because the active canvas, the
    // colours and the file path change while the window lives.
    commandRegistry = new CommandRegistry(
        this, [this] { return commandContext(); }, this);
    commandRegistry->addBuiltins();
    commandRegistry->add(WindowCommands::batchCommand());
    commandRegistry->add(WindowCommands::informationCommand());
    commandRegistry->add(WindowCommands::newDocumentCommand());
    commandRegistry->add(WindowCommands::printCommand());
    commandRegistry->add(WindowCommands::setWallpaperCommand());
    // The callback lets the options command bring changed tool defaults into the settings panels,
    // as on_actionPreferences_triggered does for the preferences dialog.
    commandRegistry->add(WindowCommands::optionsCommand([this] { applyToolDefaults(); }));
    // The work of these actions is done by slots of this class, so the registry is given just
    // their object names and what they need. The names must match those in the form.
    for (const char *name :
         {"actionSave", "actionSave_As", "actionClose", "actionClose_all", "actionZoom_in",
          "actionZoom_out", "actionOriginal_size", "actionFit_to_window"})
        commandRegistry->follow(name, Command::NeedsDocument);
    for (const char *name : {"actionShow_grid", "actionSnap_to_grid"})
        commandRegistry->follow(name, Command::Needs());
    // The grid and the snapping are the view's, for every document.
    for (QAction *action : {ui->actionShow_grid, ui->actionSnap_to_grid}) {
        // An action that is not checkable does not toggle, so without this applyCanvasLook would
        // neither be called by the action nor read a changed state from it.
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, &MainWindow::applyCanvasLook);
    }
    // Undo and Redo are disabled while the active canvas is busy; this brings them back when the
    // work ends, even if nothing else has changed.
    connect(jobRunner, &JobRunner::runningChanged, this, &MainWindow::updateCommandStates);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &MainWindow::updateCommandStates);
    // The first run, with no document open, sets the commands to their empty-window state. It
    // needs the registry and the document area, so it cannot come earlier.
    updateCommandStates();

    toolProgram = std::make_unique<WindowToolProgram>(
        ui->colorBoxWidget, [this] { return commandContext(); }, this);

    setWindowSize();
    // Made before the recent files menu, which takes the hint as an argument.
    emptyHint = new EmptyAreaHint(ui->mdiArea);
    connect(emptyHint, &EmptyAreaHint::openRequested, this, &MainWindow::openFile);
    new RecentFilesMenu(ui->menuRecent_Files, emptyHint, documentArea, this);

    connect(Settings::instance(), &Settings::multiWindowModeChanged, this,
            &MainWindow::onMultiWindowModeChanged);
    // Both calls bring stored settings into parts created above: the first needs the document
    // area, the second looks for the tool panels among the window's children.
    applyCanvasLook();
    applyToolDefaults();
    connect(Settings::instance(), &Settings::canvasLookChanged, this, &MainWindow::applyCanvasLook);

    // A scan shows in the status bar as long work does, with a Cancel of its own.
    auto *scanProgress = new ProgressPanel(ui->statusBar);
    scanProgress->setObjectName(QStringLiteral("scanProgress"));
    ui->statusBar->addPermanentWidget(scanProgress);
    scanSession = new ScanSession(this, scanProgress, this);
    // The page's parent widget is its window in the MDI area, and closeDocument works on that
    // window, not on the canvas.
    connect(scanSession, &ScanSession::pageLeftBlank, this, [this](PaintWidget *page) {
        documentArea->closeDocument(qobject_cast<QMdiSubWindow *>(page->parentWidget()));
    });

    // Files dropped on the window open as documents, as Open does; the status bar describes the
    // active document.
    connect(new FileDropOpener(this, jobRunner), &FileDropOpener::filesDropped, this,
            [this](const QStringList &paths) { documentArea->openFiles(paths); });
    new DocumentStatus(ui->mdiArea, ui->statusBar);

    // Copies of the modified documents, for the next start after a crash.
    saver = new AutoSaver(documentArea, RecoveryStore::defaultRoot(), this);
    // The interval is set once here; the connection below passes on later changes of the setting.
    saver->setIntervalSeconds(Settings::instance()->autosaveSeconds());
    connect(Settings::instance(), &Settings::autosaveSecondsChanged, saver,
            &AutoSaver::setIntervalSeconds);
    connect(saver, &AutoSaver::failed, this, [this](const QString &reason) {
        ui->statusBar->showMessage(tr("Documents cannot be kept for recovery: %1").arg(reason));
    });
}

// The order matters: signals are cut first, then the jobs are cancelled and waited for. The
// documents are still alive during the wait, because child widgets are destroyed later, by the
// base destructor.
MainWindow::~MainWindow()
{
    // The base destructor closes the document windows, and the document area then reports new
    // active windows to a main window that is already half gone.
    disconnect(ui->mdiArea, nullptr, this, nullptr);
    // Closing documents in the base destructor could otherwise still reach slots that use the
    // registry, the zoom box or the form.
    disconnect(documentArea, nullptr, this, nullptr);
    disconnect(jobRunner, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    // No worker may outlive the documents it reads.
    jobRunner->cancelAll();
    // Cancelling comes before this, so that the wait does not have to last until each job has done
    // its full work.
    jobRunner->waitForWorkers();
    delete ui;
}

// A starting state: it runs before the command registry exists and before the first
// updateCommandStates.
void MainWindow::initActionStates()
{
    ui->actionAcquire_image->setEnabled(true);
    ui->actionPrint->setEnabled(true);
}

void MainWindow::setupShortcuts()
{
    const QList<QPair<QAction *, const char *>> shortcuts = {{ui->actionNew, "Ctrl+N"},
                                                             {ui->actionOpen, "Ctrl+O"},
                                                             {ui->actionSave, "Ctrl+S"},
                                                             {ui->actionSave_As, "Ctrl+Shift+S"},
                                                             {ui->actionPrint, "Ctrl+P"},
                                                             {ui->actionClose, "Ctrl+W"},
                                                             {ui->actionQuit, "Ctrl+Q"},
                                                             {ui->actionCut, "Ctrl+X"},
                                                             {ui->actionCopy, "Ctrl+C"},
                                                             {ui->actionPaste, "Ctrl+V"},
                                                             {ui->actionUndo, "Ctrl+Z"},
                                                             {ui->actionRedo, "Ctrl+Y"},
                                                             {ui->actionImage_properties, "Ctrl+J"},
                                                             {ui->actionImage_Size, "Ctrl+H"},
                                                             {ui->actionCrop, "Ctrl+Shift+H"},
                                                             {ui->actionToolpalette, "Ctrl+L"}};
    // PortableText reads the key names in their fixed English form, whatever the language of the
    // desktop. The Redo line after this loop reads back the Ctrl+Y set here and adds a second key
    // to it, so it has to stay behind the loop.
    for (const auto &[action, keys] : shortcuts)
        action->setShortcut(QKeySequence(QString::fromLatin1(keys), QKeySequence::PortableText));
    // The desktop's own Redo key as well; the menu shows the first.
    ui->actionRedo->setShortcuts(
        {ui->actionRedo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    ui->actionZoom_in->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ui->actionZoom_out->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    ui->actionFit_to_window->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    ui->actionOriginal_size->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
}

// Takes a snapshot for one command: the canvas, colours and path are those of this moment. The
// functions stored in it call back into the window, so the context must not be used after the
// window is gone.
CommandContext MainWindow::commandContext() const
{
    CommandContext context;
    context.canvas = activeCanvas();
    // Without an active document both canvas and document are null.
    context.document = context.canvas ? context.canvas->document() : nullptr;
    // The method is const, but dialogs need a parent they can modify, hence the cast; the
    // functions below need it for the same reason.
    context.dialogParent = const_cast<MainWindow *>(this);
    context.jobs = jobRunner;
    context.palette = toolPalette;
    context.primaryColour = ui->colorBoxWidget->primaryColor();
    context.secondaryColour = ui->colorBoxWidget->secondaryColor();
    context.documentPath = DocumentArea::documentPath(documentArea->activeWindow());
    context.documentExif = DocumentArea::documentExif(context.canvas);
    MainWindow *self = const_cast<MainWindow *>(this);
    // Turns a command's result into a document of its own. The new canvas gets no parent here and
    // is handed on to the document area.
    context.addDocument = [self](const QImage &image) {
        self->addDocument(new PaintWidget(image, QString(), QString()));
    };
    context.copyrightName = Settings::instance()->copyrightName();
    context.rememberCopyrightName = [](const QString &name) {
        Settings::instance()->setCopyrightName(name);
    };
    context.showNote = [self](const QString &note) {
        self->ui->statusBar->showMessage(note, 5000);
    };
    return context;
}

// Recomputes everything from the active canvas, so it may be called at any time after the registry
// is made and as often as needed. With no document open, each flag but clipboardImage is false.
void MainWindow::updateCommandStates()
{
    const PaintWidget *canvas = activeCanvas();
    CommandState state;
    state.document = canvas != nullptr;
    // False also when there is no document, so the Undo and Redo tests below need no null check of
    // their own.
    state.idle = canvas && !canvas->isBusy();
    // Empty for a document that has no file, which switches off the commands that need one.
    state.documentFile =
        canvas && !DocumentArea::documentPath(documentArea->activeWindow()).isEmpty();
    state.fadable = canvas && canvas->canFade();
    state.selection = canvas && canvas->hasSelection();
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    state.clipboardImage = PointerTool::canPaste(clipboard);
    commandRegistry->updateStates(state);
    // RGB Mode is checked while no colour reduction applies to the active document.
    ui->actionRGB_Mode->setCheckable(true);
    // Checked as well when no document is open. setChecked sends toggled but not triggered, so
    // this update does not count as a click by the user.
    ui->actionRGB_Mode->setChecked(!canvas || !canvas->isReduced());
    // Show Selection is the active document's.
    ui->actionShow_selection->setCheckable(true);
    ui->actionShow_selection->setChecked(!canvas || canvas->isSelectionShown());
    // Undoing under a running operation would have its result land on another state.
    ui->actionUndo->setEnabled(canUndo && state.idle);
    // With canRedo true and a job running on the canvas, Redo is off; runningChanged calls this
    // method again when the job ends, and Redo returns.
    ui->actionRedo->setEnabled(canRedo && state.idle);
    // "Undo Blur": the step's name where it has one.
    const Document *document = canvas ? canvas->document() : nullptr;
    // Empty without a document or when the step has no name; the menu then shows the plain word.
    const QString undoName = document ? document->undoName().title : QString();
    const QString redoName = document ? document->redoName().title : QString();
    ui->actionUndo->setText(undoName.isEmpty() ? tr("Undo") : tr("Undo %1").arg(undoName));
    ui->actionRedo->setText(redoName.isEmpty() ? tr("Redo") : tr("Redo %1").arg(redoName));
}

PaintWidget *MainWindow::activeCanvas() const
{
    return documentArea->activeCanvas();
}

// Documents

bool MainWindow::openFile(const QString &path)
{
    return documentArea->openFile(path);
}

void MainWindow::addDocument(PaintWidget *canvas)
{
    documentArea->addDocument(canvas);
}

// Does the same as addDocument.
void MainWindow::createDocumentWindow(PaintWidget *canvas)
{
    documentArea->addDocument(canvas);
}

bool MainWindow::save()
{
    return documentArea->save();
}

bool MainWindow::saveAs()
{
    return documentArea->saveAs();
}

bool MainWindow::saveImage(const QString &path, QString *errorString)
{
    return documentArea->saveImage(path, errorString);
}

bool MainWindow::closeDocument(QMdiSubWindow *window)
{
    return documentArea->closeDocument(window);
}

bool MainWindow::closeAllDocuments()
{
    return documentArea->closeAllDocuments();
}

// The files of the documents open now, for the next start when the user wants them again.
void MainWindow::closeEvent(QCloseEvent *event)
{
    // Must come before the documents are closed, as the list of open files would be empty
    // afterwards.
    Settings::instance()->setOpenDocuments(documentArea->openFilePaths());
    // True means that the user cancelled, so the window stays open and neither the geometry nor
    // the autosaver is touched.
    if (closeAllDocuments()) {
        event->ignore();
        return;
    }
    storeWindowGeometry();
    // Reached once the documents have been closed without a cancel, so recovery copies are no
    // longer needed for a window that is staying open.
    saver->finish();
    event->accept();
}

// The brush width and spray radius of the preferences, set in the panels, which hand them to their
// tools as any change of the user's.
void MainWindow::applyToolDefaults()
{
    const Settings *settings = Settings::instance();
    // The panel is found by its type and the slider by its object name. If either is missing the
    // setting is skipped silently, so a renamed slider would leave the brush at its old width.
    // setValue also clamps the value to the slider's range.
    if (auto *brush = findChild<PaintBrushSettingsWidget *>())
        if (auto *width = brush->findChild<QSlider *>(QStringLiteral("sliderRadius")))
            width->setValue(settings->brushWidth());
    if (auto *spray = findChild<SprayCanSettingsWidget *>())
        if (auto *radius = spray->findChild<QSpinBox *>(QStringLiteral("radiusSpinBox")))
            radius->setValue(settings->sprayRadius());
}

// Copies the look from the settings and the two grid actions into state shared by the canvases, so
// documents opened later have it too. It runs at start-up, when a grid action is toggled and when
// the settings report a change.
void MainWindow::applyCanvasLook()
{
    const Settings *settings = Settings::instance();
    CanvasRenderer::setCheckerboard(settings->checkerboardSize(), settings->checkerboardLight(),
                                    settings->checkerboardDark());
    CanvasRenderer::Grid grid;
    grid.shown = ui->actionShow_grid->isChecked();
    grid.spacing = settings->gridSpacing();
    grid.color = settings->gridColor();
    CanvasRenderer::setGrid(grid);
    // Snapping uses the grid's spacing but not its visibility, so it also works while the grid is
    // hidden.
    PaintWidget::setSnapToGrid(ui->actionSnap_to_grid->isChecked(), settings->gridSpacing());
    // The shared state does not repaint anything by itself, so the open canvases are asked to. The
    // drawing surface of a scrolling widget is its viewport, hence the update there.
    for (PaintWidget *canvas : documentArea->canvases())
        canvas->viewport()->update();
}

void MainWindow::storeWindowGeometry()
{
    // Once the maximised start is on, only the preferences switch it off again.
    Settings *settings = Settings::instance();
    // With the setting off, a maximised window turns it on and leaves the stored geometry alone,
    // so the last normal size is kept; a window that is not maximised stores its geometry. With
    // the setting on, nothing is written.
    if (isMaximized() && !settings->maximizeOnStartup())
        settings->setMaximizeOnStartup(true);
    else if (!settings->maximizeOnStartup())
        settings->setCustomWindowGeometry(geometry());
}

void MainWindow::on_actionOpen_triggered()
{
    documentArea->showOpenDialog();
}

void MainWindow::on_actionSave_triggered()
{
    documentArea->save();
}

void MainWindow::on_actionSave_As_triggered()
{
    documentArea->saveAs();
}

void MainWindow::on_actionClose_triggered()
{
    documentArea->closeDocument(documentArea->activeWindow());
}

void MainWindow::on_actionClose_all_triggered()
{
    documentArea->closeAllDocuments();
}

void MainWindow::on_actionQuit_triggered()
{
    // Closing asks about the documents and keeps the session, as the window's close button does.
    if (close())
        QCoreApplication::quit();
}

void MainWindow::showError(const QString &message)
{
    PlainMessage::show(this, QMessageBox::Critical, tr("Error"), message);
}

// Zoom and view

void MainWindow::zoomActiveCanvas()
{
    if (PaintWidget *canvas = activeCanvas())
        canvas->setZoom(zoomCombo->currentText());
}

void MainWindow::onZoomChanged(const QString &text)
{
    if (PaintWidget *canvas = activeCanvas())
        canvas->setZoom(text);
}

// Relies on sender(), so it has to be called through a signal. Zoom changes in background
// documents are ignored, as the box shows the active one.
void MainWindow::onDocumentZoomChanged(float scale)
{
    if (sender() == activeCanvas())
        zoomCombo->selectZoom(scale);
}

void MainWindow::onSubWindowActivated(QMdiSubWindow *)
{
    // The tool moves first, because settling what it holds can change a document's selection or
    // history; the command states are read last, after that has happened.
    bindTool(false);
    // With no active document the box keeps its last value.
    if (PaintWidget *canvas = activeCanvas())
        zoomCombo->selectZoom(canvas->scale());
    updateCommandStates();
}

// Going from document A to B takes the tool from A, records B and gives B the program and the
// tool. Picking another tool while A stays active skips the release and just sets the new tool on
// A.
void MainWindow::bindTool(bool reselected)
{
    PaintWidget *canvas = activeCanvas();
    Tool *tool = toolPalette->currentTool();
    // The area reports a null window whenever the main window loses focus (a dialog opens) and
    // the same one again after: only a real change of document or tool moves the tool.
    if (!reselected && canvas == toolCanvas && (!canvas || canvas->tool() == tool))
        return;
    // What the tool holds for the document left (placed text, a floating paste, a selection)
    // is settled there before the tool works on another one.
    if (toolCanvas && toolCanvas != canvas)
        toolCanvas->setTool(nullptr);
    // The pointer is a QPointer and becomes null when its canvas is deleted, so closing the
    // document that holds the tool leaves nothing dangling for the next call.
    toolCanvas = canvas;
    if (canvas) {
        // Set before the tool, so that the tool finds the program in place when it starts on this
        // canvas.
        canvas->setToolProgram(toolProgram.get());
        canvas->setTool(tool);
    }
}

void MainWindow::on_actionZoom_in_triggered()
{
    // The step starts from the canvas's real scale, which may lie between the entries of the box
    // after a fit to the window. zoomActiveCanvas reads the box's text, so it has to follow the
    // step.
    if (PaintWidget *canvas = activeCanvas(); canvas && zoomCombo->stepIn(canvas->scale()))
        zoomActiveCanvas();
}

void MainWindow::on_actionZoom_out_triggered()
{
    if (PaintWidget *canvas = activeCanvas(); canvas && zoomCombo->stepOut(canvas->scale()))
        zoomActiveCanvas();
}

void MainWindow::on_actionOriginal_size_triggered()
{
    PaintWidget *canvas = activeCanvas();
    if (!canvas)
        return;
    // Scale 1.0 is 100%. Changing the box does not zoom the canvas, so the canvas is told
    // separately.
    zoomCombo->selectZoom(1.0f);
    canvas->setZoom(QStringLiteral("100%"));
}

void MainWindow::on_actionFit_to_window_triggered()
{
    if (PaintWidget *canvas = activeCanvas())
        canvas->fitToView();
}

// Bound to toggled, not triggered, so it also runs when the constructor's autoFitEnded handler
// unchecks the action. One canvas that ends its fitting thus ends it for the other open documents
// too.
void MainWindow::on_actionAuto_zoom_toggled(bool on)
{
    for (PaintWidget *canvas : documentArea->canvases())
        canvas->setAutoFit(on);
}

void MainWindow::on_actionFull_screen_triggered()
{
    // Works as a switch: the way back goes through setWindowSize, so the window takes the
    // maximised state or the geometry held in the settings.
    if (!isFullScreen()) {
        showFullScreen();
        return;
    }
    // Leave full screen first: neither a stored geometry nor an empty store would.
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    setWindowSize();
}

// The maximised setting wins over a stored geometry. An invalid rectangle, such as a default
// QRect, is skipped, and the window keeps the size it has.
void MainWindow::setWindowSize()
{
    Settings *settings = Settings::instance();
    if (settings->maximizeOnStartup()) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    const QRect geometry = settings->customWindowGeometry();
    if (geometry.isValid())
        setGeometry(geometry);
}

void MainWindow::onMultiWindowModeChanged(bool multiWindowMode)
{
    ui->mdiArea->setViewMode(multiWindowMode ? QMdiArea::SubWindowView : QMdiArea::TabbedView);
}

// Dialogs and printing

void MainWindow::on_actionPreferences_triggered()
{
    prefsDialog dialog(this);
    // The tool defaults are applied here, after an accepted dialog; the canvas look, window mode,
    // undo memory and autosave interval arrive through the Settings signals connected in the
    // constructor.
    if (dialog.exec() == QDialog::Accepted)
        applyToolDefaults();
}

void MainWindow::on_actionAbout_triggered()
{
    aboutDialog dialog(this);
    dialog.exec();
}

// History

void MainWindow::on_actionUndo_triggered()
{
    // No check for a running job is made here: updateCommandStates disables the action, and with
    // it the shortcut, while the canvas is busy.
    documentArea->undo();
}

void MainWindow::on_actionRedo_triggered()
{
    documentArea->redo();
}

// View toggles

void MainWindow::on_actionFilterbar_triggered()
{
    ui->toolBar->setVisible(!ui->toolBar->isVisible());
}

void MainWindow::on_actionToolpalette_triggered()
{
    // The settings belong to the palette's tool: they go and come with it, leaving no empty column.
    const bool show = !ui->dockWidget_palette->isVisible();
    // Both docks get the same value, taken from the palette, so they fall into step again even if
    // the settings dock was in another state.
    ui->dockWidget_palette->setVisible(show);
    ui->dockWidgetSettings->setVisible(show);
}

// Scanning

void MainWindow::on_actionSelect_device_triggered()
{
    scanSession->chooseSource();
}

void MainWindow::on_actionAcquire_image_triggered()
{
    // Asked before the page is made, so that a scan that cannot start leaves no blank document
    // behind.
    if (!scanSession->ready())
        return;
    auto *page = new PaintWidget(QSize(480, 640));
    // The page must have its window before the scan starts, since the pageLeftBlank handler closes
    // the page through that window.
    addDocument(page);
    scanSession->scanInto(page);
}

// A second action for the same scan, with the same ready check.
void MainWindow::on_actionScan_triggered()
{
    on_actionAcquire_image_triggered();
}
