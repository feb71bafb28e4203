#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "DocumentStatus.h"
#include "FileDropOpener.h"
#include "ImageFile.h"
#include "ImageLoader.h"
#include "ImagePrinter.h"
#include "ImageResize.h"
#include "MagickBridge.h"
#include "NewDialog.h"
#include "PaintWidget.h"
#include "SaveFileNames.h"
#include "ScanDevicesDialog.h"
#include "ScanManager.h"
#include "Settings.h"
#include "StartFolder.h"
#include "ZoomBox.h"
#include "aboutDialog.h"
#include "prefsDialog.h"

#include "BlurSettingsWidget.h"
#include "BlurTool.h"
#include "ColorBoxWidget.h"
#include "ColourPickerTool.h"
#include "LineSettingsWidget.h"
#include "LineTool.h"
#include "MagicWandSettingsWidget.h"
#include "MagicWandTool.h"
#include "PaintBrushAdvSettingsWidget.h"
#include "PaintBrushAdvTool.h"
#include "PaintBrushSettingsWidget.h"
#include "PaintBrushTool.h"
#include "PaintBucketTool.h"
#include "PointerTool.h"
#include "SprayCanSettingsWidget.h"
#include "SprayCanTool.h"
#include "StampSettingsWidget.h"
#include "StampTool.h"
#include "TextTool.h"
#include "ToolManager.h"
#include "textDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <type_traits>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), untitledText(tr("Untitled"))
{
    ui->setupUi(this);
    ui->actionNew->setIcon(QIcon::fromTheme(QStringLiteral("document-new"),
                                            QIcon(QStringLiteral(":/icons/icons/newFile.png"))));

    ui->mdiArea->setViewMode(Settings::instance()->multiWindowMode() ? QMdiArea::SubWindowView
                                                                     : QMdiArea::TabbedView);

    initActionStates();
    setupShortcuts();

    // Nothing can bring a closed settings dock back, so it offers no close button; without the
    // title bar the panels also keep more of the dock's little height.
    ui->dockWidgetSettings->setTitleBarWidget(new QWidget(ui->dockWidgetSettings));

    zoomCombo = new ZoomBox;
    ui->mainToolBar->addWidget(zoomCombo);
    connect(zoomCombo, &QComboBox::textActivated, this, &MainWindow::onZoomChanged);
    connect(ui->mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::onSubWindowActivated);

    paintBrushSettingsWidget =
        createSettingsPanel<PaintBrushSettingsWidget>(&MainWindow::onPaintBrushSettingsChanged);
    paintBrushAdvSettingsWidget = createSettingsPanel<PaintBrushAdvSettingsWidget>(
        &MainWindow::onPaintBrushAdvSettingsChanged);
    sprayCanSettingsWidget =
        createSettingsPanel<SprayCanSettingsWidget>(&MainWindow::onSprayCanSettingsChanged);
    lineSettingsWidget =
        createSettingsPanel<LineSettingsWidget>(&MainWindow::onLineSettingsChanged);
    magicWandSettingsWidget =
        createSettingsPanel<MagicWandSettingsWidget>(&MainWindow::onMagicWandSettingsChanged);
    stampSettingsWidget =
        createSettingsPanel<StampSettingsWidget>(&MainWindow::onStampSettingsChanged);
    blurSettingsWidget =
        createSettingsPanel<BlurSettingsWidget>(&MainWindow::onBlurSettingsChanged);

    on_toolButtonPointer_clicked();

    ui->actionUndo->setEnabled(false);
    ui->actionRedo->setEnabled(false);

    // The painting tools start with the colour box's colours and follow every later choice.
    const auto takeColours = [this](auto *tool) {
        using ToolType = std::remove_pointer_t<decltype(tool)>;
        ColorBoxWidget *colorBox = ui->colorBoxWidget;
        tool->setPrimaryColor(colorBox->primaryColor());
        tool->setSecondaryColor(colorBox->secondaryColor());
        connect(colorBox, &ColorBoxWidget::primaryColorChanged, tool, &ToolType::setPrimaryColor);
        connect(colorBox, &ColorBoxWidget::secondaryColorChanged, tool,
                &ToolType::setSecondaryColor);
    };
    ToolManager *tools = ToolManager::instance();
    takeColours(tools->paintBrushTool());
    takeColours(tools->paintBrushAdvTool());
    takeColours(tools->sprayCanTool());
    takeColours(tools->lineTool());

    setWindowSize();
    updateRecents();

    connect(Settings::instance(), &Settings::multiWindowModeChanged, this,
            &MainWindow::onMultiWindowModeChanged);

    connect(tools->colourPickerTool(), &ColourPickerTool::pickPrimaryColor, this,
            &MainWindow::onPickPrimaryColor);
    connect(tools->colourPickerTool(), &ColourPickerTool::pickSecondaryColor, this,
            &MainWindow::onPickSecondaryColor);
    connect(tools->paintBucketTool(), &PaintBucketTool::floodFillPrimaryColor, this,
            &MainWindow::onFloodFillPrimaryColor);
    connect(tools->paintBucketTool(), &PaintBucketTool::floodFillSecondaryColor, this,
            &MainWindow::onFloodFillSecondaryColor);
    connect(tools->pointerTool(), &PointerTool::crop, this, &MainWindow::onCrop);
    connect(tools->pointerTool(), &PointerTool::copy, this, &MainWindow::onCopy);
    connect(tools->pointerTool(), &PointerTool::paste, this, &MainWindow::onPaste);
    connect(tools->textTool(), &TextTool::editText, this, &MainWindow::onEditText);
    // Direct: the outline must be back in the tool when its emit returns.
    connect(tools->magicWandTool(), &MagicWandTool::selectPrimaryColor, this,
            &MainWindow::onSelectPrimaryColor, Qt::DirectConnection);

    scanManager.reset(new ScanManager());
    connect(scanManager.get(), &ScanManager::listFinished, this, &MainWindow::onListFnished);
    connect(scanManager.get(), &ScanManager::scanFinished, this, &MainWindow::onScanFnished);
    connect(scanManager.get(), &ScanManager::helperFailed, this, &MainWindow::onScanHelperFailed);

    // Files dropped on the window open as documents, as Open does; the status bar describes the
    // active document.
    connect(new FileDropOpener(this), &FileDropOpener::filesDropped, this,
            [this](const QStringList &paths) {
                for (const QString &path : paths)
                    openFile(path);
            });
    new DocumentStatus(ui->mdiArea, ui->statusBar);
}

MainWindow::~MainWindow()
{
    // The base destructor closes the document windows, and the document area then reports new
    // active windows to a main window that is already half gone.
    disconnect(ui->mdiArea, nullptr, this, nullptr);
    delete ui;
}

void MainWindow::initActionStates()
{
    // Placeholders of commands that do not exist yet; nothing enables them again.
    // clang-format off
    static const char *const placeholders[] = {
        "actionAged_effect", "actionAntialiasing", "actionAuto_contrast", "actionAuto_levels",
        "actionAutomate_Batch", "actionAutomatic_Crop", "actionAutomatic_transparency",
        "actionBounding_box", "actionBright_Contrast", "actionBrightminus", "actionBrightplus",
        "actionCanvas_Size", "actionCenter", "actionClear", "actionColour", "actionColour_balance",
        "actionContract", "actionContrastminus", "actionContrastplus", "actionCopy_shape",
        "actionCopyright", "actionCrop", "actionCut", "actionDefine_pattern", "actionDithering",
        "actionDuotone", "actionDuplicate", "actionDustReduction", "actionEdges", "actionExpand",
        "actionExport_as_icon", "actionFade", "actionFill_with_pattern", "actionFit_Image",
        "actionFit_ratio", "actionFlatten", "actionFrame", "actionGammaCorrectminus",
        "actionGammaCorrectplus", "actionGamma_correct", "actionGradient", "actionHue_Saturation",
        "actionHue_variation", "actionImage_properties", "actionIndexed_Mode", "actionInformation",
        "actionInvert", "actionLevels", "actionLoad_shape", "actionManual_settings",
        "actionMore_highlights", "actionMore_shadows", "actionNegative", "actionNoise",
        "actionOffset", "actionOldPhoto", "actionOptimized_Clipping", "actionOptions",
        "actionOther", "actionOutside_drop_shadow", "actionOutside_frame",
        "actionPaste_and_text_bounding_box", "actionPaste_as_new_image", "actionPaste_shape",
        "actionPaste_special", "actionPosterize", "actionPurge", "actionRGB_Mode", "actionRelief",
        "actionReplace_colour", "actionReplace_colour_range", "actionRevert",
        "actionSaturationminus", "actionSaturationplus", "actionSave_shape", "actionSelect_all",
        "actionSet_shape", "actionSet_wallpaper", "actionShow_grid", "actionShow_selection",
        "actionSkew", "actionSnap_to_grid", "actionStroke_and_fill", "actionStylize",
        "actionSwap_RGB_channel", "actionTexture", "actionTransform", "actionTransform_2",
        "actionTransparency_mask", "actionTransparent_colour", "actionValidate",
        "actionVisual_effect"};
    // clang-format on
    for (const char *name : placeholders)
        findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly)->setEnabled(false);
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
    for (const auto &[action, keys] : shortcuts)
        action->setShortcut(QKeySequence(QString::fromLatin1(keys), QKeySequence::PortableText));
}

template <class Panel> Panel *MainWindow::createSettingsPanel(void (MainWindow::*onChanged)())
{
    auto *panel = new Panel;
    // The dock's own layout only takes its one content widget, so panels go into the content's,
    // inside a scroll area: at the window's least height a tall panel would otherwise cover the
    // palette's last row.
    ui->settingsLayout->addWidget(panel);
    panel->hide();
    connect(panel, &Panel::settingsChanged, this, onChanged);
    return panel;
}

PaintWidget *MainWindow::activeCanvas() const
{
    QMdiSubWindow *window = ui->mdiArea->currentSubWindow();
    return window ? qobject_cast<PaintWidget *>(window->widget()) : nullptr;
}

// Documents

bool MainWindow::openFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const Settings *settings = Settings::instance();
    ImageLoader::setDefaultLimits(settings->maximumImageSide(), settings->maximumImagePixels());
    auto *canvas = new PaintWidget(path);
    const QString reason = canvas->loadError();
    if (canvas->image().isNull()) {
        delete canvas;
        showError(tr("The file \"%1\" could not be opened.\n%2")
                      .arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    addDocument(canvas);
    Settings::instance()->addRecentFile(path);
    updateRecents();
    StartFolder::remember(path);
    // A damaged file still opens with what could be read, but the user must know before saving
    // over the original.
    if (!reason.isEmpty())
        QMessageBox::warning(this, tr("Warning"),
                             tr("The file \"%1\" is damaged: only part of it could be read.\n%2")
                                 .arg(QDir::toNativeSeparators(path), reason),
                             QMessageBox::Ok);
    return true;
}

void MainWindow::addDocument(PaintWidget *canvas)
{
    canvas->fitToView();
    connect(canvas, &PaintWidget::zoomChanged, this, &MainWindow::onDocumentZoomChanged);
    createDocumentWindow(canvas);
}

void MainWindow::createDocumentWindow(PaintWidget *canvas)
{
    ui->mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui->mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QMdiSubWindow *window = ui->mdiArea->addSubWindow(canvas);
    const QString name = canvas->filePath().isEmpty() ? untitledText : canvas->filePath();
    window->setWindowTitle(name + QStringLiteral(" [*]"));
    window->installEventFilter(this);
    window->show();
    connect(canvas, &PaintWidget::contentChanged, this,
            [this, canvas, window] { onDocumentContentChanged(canvas, window); });
}

void MainWindow::onDocumentContentChanged(PaintWidget *canvas, QMdiSubWindow *window)
{
    if (!window->isWindowModified())
        window->setWindowModified(true);
    ui->actionUndo->setEnabled(canvas->canUndo());
    ui->actionRedo->setEnabled(canvas->canRedo());
}

bool MainWindow::save()
{
    QMdiSubWindow *window = ui->mdiArea->currentSubWindow();
    if (!window)
        return false;
    const QString title = window->windowTitle();
    if (title.contains(untitledText + QStringLiteral(" [*]")))
        return saveAs();
    QString reason;
    if (!saveImage(title.left(title.size() - 4), &reason)) {
        showSaveError(reason);
        return false;
    }
    window->setWindowModified(false);
    return true;
}

bool MainWindow::saveImage(const QString &path, QString *errorString)
{
    PaintWidget *canvas = activeCanvas();
    if (path.isEmpty() || !canvas)
        return false;
    return ImageFile::write(canvas->image(), path, errorString);
}

bool MainWindow::saveAs()
{
    QMdiSubWindow *window = ui->mdiArea->currentSubWindow();
    if (!window)
        return false;
    const QString title = window->windowTitle();
    const QString currentName = title.left(title.size() - 4);
    const QStringList filters = SaveFileNames::filters();
    QString selectedFilter = SaveFileNames::preselectedFilter(QFileInfo(currentName).suffix());

    QString name =
        QFileDialog::getSaveFileName(this, tr("Save File"), dialogStartFolder(),
                                     filters.join(QStringLiteral(";;")), &selectedFilter);
    if (name.isEmpty())
        return false;
    name = SaveFileNames::withDefaultSuffix(name, selectedFilter);

    QString reason;
    if (!saveImage(name, &reason)) {
        showSaveError(reason);
        return false;
    }
    window->setWindowModified(false);
    window->setWindowTitle(name + QStringLiteral(" [*]"));
    Settings::instance()->addRecentFile(name);
    updateRecents();
    StartFolder::remember(name);
    return true;
}

QString MainWindow::dialogStartFolder() const
{
    // The title holds the document's current file, the one Save As wrote last.
    QMdiSubWindow *window = ui->mdiArea->currentSubWindow();
    const QString title = window ? window->windowTitle() : QString();
    const bool named = window && !title.contains(untitledText + QStringLiteral(" [*]"));
    return StartFolder::forDocument(named ? title.left(title.size() - 4) : QString());
}

void MainWindow::showSaveError(const QString &reason)
{
    QMessageBox box(QMessageBox::Critical, tr("Error"), tr("Unable to save image."),
                    QMessageBox::Ok, this);
    // The system's reason, such as "No space left on device".
    box.setInformativeText(reason);
    box.exec();
}

bool MainWindow::closeDocument(QMdiSubWindow *window)
{
    if (!window)
        return false;
    ui->mdiArea->setActiveSubWindow(window);
    if (window->isWindowModified()) {
        const auto answer = QMessageBox::question(
            this, tr("Unsaved Changes"), tr("Save changes before leaving?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return true;
        // A save that was cancelled or failed keeps the document open with its changes.
        if (answer == QMessageBox::Yes && !save())
            return true;
    }
    window->setWindowModified(false);
    window->close();
    return false;
}

bool MainWindow::closeAllDocuments()
{
    const QList<QMdiSubWindow *> windows = ui->mdiArea->subWindowList();
    for (QMdiSubWindow *window : windows) {
        if (!window->isWindowModified())
            window->close();
        else if (closeDocument(window))
            return true;
    }
    return false;
}

bool MainWindow::eventFilter(QObject *object, QEvent *event)
{
    auto *window = qobject_cast<QMdiSubWindow *>(object);
    if (window && event->type() == QEvent::Close) {
        if (closeDocument(window)) {
            event->ignore();
            return true;
        }
        if (QWidget *canvas = window->widget())
            canvas->deleteLater();
    }
    return QMainWindow::eventFilter(object, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (closeAllDocuments()) {
        event->ignore();
        return;
    }
    storeWindowGeometry();
    event->accept();
}

void MainWindow::storeWindowGeometry()
{
    // Once the maximised start is on, only the preferences switch it off again.
    Settings *settings = Settings::instance();
    if (isMaximized() && !settings->maximizeOnStartup())
        settings->setMaximizeOnStartup(true);
    else if (!settings->maximizeOnStartup())
        settings->setCustomWindowGeometry(geometry());
}

void MainWindow::on_actionOpen_triggered()
{
    openFile(
        QFileDialog::getOpenFileName(this, tr("Open File"), dialogStartFolder(),
                                     tr("Image Files (*.png *.jpg *.jpeg *.gif);;All Files (*)")));
}

void MainWindow::on_actionSave_triggered()
{
    save();
}

void MainWindow::on_actionSave_As_triggered()
{
    saveAs();
}

void MainWindow::on_actionClose_triggered()
{
    closeDocument(ui->mdiArea->currentSubWindow());
}

void MainWindow::on_actionClose_all_triggered()
{
    closeAllDocuments();
}

void MainWindow::on_actionQuit_triggered()
{
    if (closeAllDocuments())
        return;
    storeWindowGeometry();
    QCoreApplication::quit();
}

void MainWindow::showError(const QString &message)
{
    QMessageBox::critical(this, tr("Error"), message, QMessageBox::Ok);
}

void MainWindow::on_actionNew_triggered()
{
    NewDialog dialog;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An image needs at least one pixel each way.
    const QSize size = dialog.imageSize();
    if (size.isEmpty())
        return;
    addDocument(new PaintWidget(size));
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

void MainWindow::onDocumentZoomChanged(float scale)
{
    zoomCombo->showZoom(scale);
}

void MainWindow::onSubWindowActivated(QMdiSubWindow *)
{
    if (PaintWidget *canvas = activeCanvas())
        zoomCombo->selectZoom(canvas->scale());
}

void MainWindow::on_actionZoom_in_triggered()
{
    if (zoomCombo->stepIn())
        zoomActiveCanvas();
}

void MainWindow::on_actionZoom_out_triggered()
{
    if (zoomCombo->stepOut())
        zoomActiveCanvas();
}

void MainWindow::on_actionOriginal_size_triggered()
{
    PaintWidget *canvas = activeCanvas();
    if (!canvas)
        return;
    zoomCombo->showZoom(1.0f);
    canvas->setZoom(QStringLiteral("100%"));
}

void MainWindow::on_actionFull_screen_triggered()
{
    if (!isFullScreen()) {
        showFullScreen();
        return;
    }
    // Leave full screen first: neither a stored geometry nor an empty store would.
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    setWindowSize();
}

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

// Recent files

void MainWindow::updateRecents()
{
    // The action being triggered may be the one rebuilding the menu: delete the old ones later.
    for (QAction *action : ui->menuRecent_Files->actions()) {
        ui->menuRecent_Files->removeAction(action);
        action->deleteLater();
    }
    for (const QVariant &entry : Settings::instance()->recentFiles()) {
        const QString path = entry.toString();
        // Doubled so that an "&" in a path is shown, not taken as a mnemonic.
        QAction *action =
            ui->menuRecent_Files->addAction(QString(path).replace(QLatin1Char('&'), "&&"));
        connect(action, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    }
}

void MainWindow::openRecentFile(const QString &path)
{
    // Same refusal of missing or unreadable files as Open; a listed path keeps its place.
    openFile(path);
}

// Dialogs and printing

void MainWindow::on_actionPreferences_triggered()
{
    prefsDialog dialog(this);
    dialog.exec();
}

void MainWindow::on_actionAbout_triggered()
{
    aboutDialog dialog(this);
    dialog.exec();
}

void MainWindow::on_actionPrint_triggered()
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PaintWidget *canvas = activeCanvas();
    if (!ImagePrinter::print(&printer, canvas ? canvas->image() : QImage()))
        showError(tr("Unable to print: the printer could not be opened."));
}

// History

void MainWindow::on_actionUndo_triggered()
{
    if (PaintWidget *canvas = activeCanvas())
        canvas->undo();
}

void MainWindow::on_actionRedo_triggered()
{
    if (PaintWidget *canvas = activeCanvas())
        canvas->redo();
}

// View toggles

void MainWindow::on_actionFilterbar_triggered()
{
    ui->toolBar->setVisible(!ui->toolBar->isVisible());
}

void MainWindow::on_actionToolpalette_triggered()
{
    ui->dockWidget_palette->setVisible(!ui->dockWidget_palette->isVisible());
}

// Tool palette

void MainWindow::clearToolpalette()
{
    for (QToolButton *button :
         {ui->toolButtonPointer, ui->toolButtonDropper, ui->toolButtonWand, ui->toolButtonLine,
          ui->toolButtonPaintBucket, ui->toolButtonSprayCan, ui->toolButtonPaintBrush,
          ui->toolButtonPaintBrushAdv, ui->toolButtonStamp, ui->toolButtonBlur})
        button->setChecked(false);
    paintBrushSettingsWidget->hide();
    paintBrushAdvSettingsWidget->hide();
    sprayCanSettingsWidget->hide();
    lineSettingsWidget->hide();
    magicWandSettingsWidget->hide();
    stampSettingsWidget->hide();
    blurSettingsWidget->hide();
}

void MainWindow::selectPaletteButton(QToolButton *button, const QString &name)
{
    clearToolpalette();
    toolName = name;
    button->setChecked(true);
}

void MainWindow::giveToolToActiveCanvas(Tool *tool)
{
    if (PaintWidget *canvas = activeCanvas())
        canvas->setTool(tool);
}

void MainWindow::on_toolButtonPointer_clicked()
{
    selectPaletteButton(ui->toolButtonPointer, QStringLiteral("pointer"));
    giveToolToActiveCanvas(ToolManager::instance()->pointerTool());
}

void MainWindow::on_toolButtonDropper_clicked()
{
    selectPaletteButton(ui->toolButtonDropper, QStringLiteral("dropper"));
    giveToolToActiveCanvas(ToolManager::instance()->colourPickerTool());
}

void MainWindow::on_toolButtonWand_clicked()
{
    selectPaletteButton(ui->toolButtonWand, QStringLiteral("wand"));
    magicWandSettingsWidget->show();
    onMagicWandSettingsChanged();
    giveToolToActiveCanvas(ToolManager::instance()->magicWandTool());
}

void MainWindow::on_toolButtonLine_clicked()
{
    selectPaletteButton(ui->toolButtonLine, QStringLiteral("line"));
    lineSettingsWidget->show();
    onLineSettingsChanged();
    giveToolToActiveCanvas(ToolManager::instance()->lineTool());
}

void MainWindow::on_toolButtonPaintBucket_clicked()
{
    selectPaletteButton(ui->toolButtonPaintBucket, QStringLiteral("paintBucket"));
    giveToolToActiveCanvas(ToolManager::instance()->paintBucketTool());
}

void MainWindow::on_toolButtonSprayCan_clicked()
{
    selectPaletteButton(ui->toolButtonSprayCan, QStringLiteral("sprayCan"));
    sprayCanSettingsWidget->show();
    onSprayCanSettingsChanged();
    giveToolToActiveCanvas(ToolManager::instance()->sprayCanTool());
}

void MainWindow::on_toolButtonPaintBrush_clicked()
{
    selectPaletteButton(ui->toolButtonPaintBrush, QStringLiteral("paintBrush"));
    // Nothing to push: every panel change has already reached the tool.
    paintBrushSettingsWidget->show();
    giveToolToActiveCanvas(ToolManager::instance()->paintBrushTool());
}

void MainWindow::on_toolButtonPaintBrushAdv_clicked()
{
    selectPaletteButton(ui->toolButtonPaintBrushAdv, QStringLiteral("paintBrushAdv"));
    paintBrushAdvSettingsWidget->show();
    onPaintBrushAdvSettingsChanged();
    giveToolToActiveCanvas(ToolManager::instance()->paintBrushAdvTool());
}

void MainWindow::on_toolButtonStamp_clicked()
{
    selectPaletteButton(ui->toolButtonStamp, QStringLiteral("stamp"));
    stampSettingsWidget->show();
    onStampSettingsChanged();
    giveToolToActiveCanvas(ToolManager::instance()->stampTool());
}

void MainWindow::on_toolButtonBlur_clicked()
{
    selectPaletteButton(ui->toolButtonBlur, QStringLiteral("blur"));
    blurSettingsWidget->show();
    onBlurSettingsChanged();
    giveToolToActiveCanvas(ToolManager::instance()->blurTool());
}

// Tool settings

void MainWindow::onPaintBrushSettingsChanged()
{
    PaintBrushTool *brush = ToolManager::instance()->paintBrushTool();
    brush->setWidth(paintBrushSettingsWidget->brushWidth());
    brush->setAntialias(paintBrushSettingsWidget->antialias());
    brush->setCapStyle(paintBrushSettingsWidget->capStyle());
}

void MainWindow::onPaintBrushAdvSettingsChanged()
{
    PaintBrushAdvTool *tool = ToolManager::instance()->paintBrushAdvTool();
    tool->setWidth(paintBrushAdvSettingsWidget->brushWidth());
    tool->setBrushPixmap(paintBrushAdvSettingsWidget->brushPixmap());
    tool->setPressure(paintBrushAdvSettingsWidget->pressure());
    tool->setFade(paintBrushAdvSettingsWidget->fade());
    tool->setStep(paintBrushAdvSettingsWidget->step());
}

void MainWindow::onSprayCanSettingsChanged()
{
    SprayCanTool *tool = ToolManager::instance()->sprayCanTool();
    tool->setSize(sprayCanSettingsWidget->radius());
    tool->setPressure(sprayCanSettingsWidget->pressure());
    tool->setDispersion(sprayCanSettingsWidget->dispersion());
    tool->setRainbow(sprayCanSettingsWidget->rainbow());
}

void MainWindow::onLineSettingsChanged()
{
    LineTool *tool = ToolManager::instance()->lineTool();
    tool->setWidth(lineSettingsWidget->lineWidth());
    tool->setOpacity(lineSettingsWidget->lineOpacity());
    tool->setAntialias(lineSettingsWidget->antialias());
    tool->setStyle(lineSettingsWidget->lineStyle());
    tool->setArrowStyle(lineSettingsWidget->arrowStyle());
}

// Colour picker and paint bucket

void MainWindow::onPickPrimaryColor(QPoint point)
{
    PaintWidget *canvas = activeCanvas();
    if (!canvas)
        return;
    const QImage image = canvas->image();
    if (image.valid(point))
        ui->colorBoxWidget->setPrimaryColor(QColor(image.pixel(point)));
}

void MainWindow::onPickSecondaryColor(QPoint point)
{
    PaintWidget *canvas = activeCanvas();
    if (!canvas)
        return;
    const QImage image = canvas->image();
    if (image.valid(point))
        ui->colorBoxWidget->setSecondaryColor(QColor(image.pixel(point)));
}

void MainWindow::onFloodFillPrimaryColor(QPoint point)
{
    const QColor color = ui->colorBoxWidget->primaryColor();
    applyImageOperation([&](const QImage &image) {
        return MagickBridge::instance()->floodFill(image, point, color);
    });
}

void MainWindow::onFloodFillSecondaryColor(QPoint point)
{
    const QColor color = ui->colorBoxWidget->secondaryColor();
    applyImageOperation([&](const QImage &image) {
        return MagickBridge::instance()->floodFill(image, point, color);
    });
}

// Magic wand

void MainWindow::onMagicWandSettingsChanged()
{
    MagicWandTool *tool = ToolManager::instance()->magicWandTool();
    tool->setTolerance(magicWandSettingsWidget->tolerance());
    tool->setMatchAll(magicWandSettingsWidget->matchAll());
}

void MainWindow::onSelectPrimaryColor(QPoint point, int tolerance, bool matchAll)
{
    PaintWidget *canvas = activeCanvas();
    if (!canvas)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QPolygon outline =
        MagickBridge::instance()->selectColorRegion(canvas->image(), point, tolerance, matchAll);
    QApplication::restoreOverrideCursor();
    ToolManager::instance()->magicWandTool()->setOutline(outline);
}

// Filters and transforms

void MainWindow::applyImageOperation(const std::function<QImage(const QImage &)> &operation)
{
    PaintWidget *canvas = activeCanvas();
    if (!canvas)
        return;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Library errors arrive as exceptions; none may reach the event loop.
    try {
        const QImage result = operation(canvas->image());
        if (!result.isNull())
            canvas->setImage(result);
    } catch (const std::exception &exception) {
        error = QString::fromLocal8Bit(exception.what());
    }
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        showError(error);
}

void MainWindow::applyImageOperation(QImage (MagickBridge::*operation)(const QImage &) const)
{
    applyImageOperation(
        [operation](const QImage &image) { return (MagickBridge::instance()->*operation)(image); });
}

void MainWindow::on_actionSoften_triggered()
{
    applyImageOperation(&MagickBridge::soften);
}

void MainWindow::on_actionBlur_triggered()
{
    applyImageOperation(&MagickBridge::blur);
}

void MainWindow::on_actionSharpen_triggered()
{
    applyImageOperation(&MagickBridge::sharpen);
}

void MainWindow::on_actionReinforce_triggered()
{
    applyImageOperation(&MagickBridge::reinforce);
}

void MainWindow::on_actionOil_Paint_triggered()
{
    applyImageOperation(&MagickBridge::oilPaint);
}

void MainWindow::on_actionCharcoal_Drawing_triggered()
{
    applyImageOperation(&MagickBridge::charcoalDrawing);
}

void MainWindow::on_actionSolarize_triggered()
{
    applyImageOperation(&MagickBridge::solarize);
}

void MainWindow::on_actionSwirl_triggered()
{
    applyImageOperation(&MagickBridge::swirl);
}

void MainWindow::on_actionWave_triggered()
{
    applyImageOperation(&MagickBridge::wave);
}

void MainWindow::on_actionImplode_triggered()
{
    applyImageOperation(&MagickBridge::implode);
}

void MainWindow::on_actionGrayScale_triggered()
{
    applyImageOperation(&MagickBridge::grayScale);
}

void MainWindow::on_actionFlip_Horizontal_triggered()
{
    applyImageOperation(&MagickBridge::flipHorizontal);
}

void MainWindow::on_actionFlip_Vertical_triggered()
{
    applyImageOperation(&MagickBridge::flipVertical);
}

void MainWindow::on_actionRotate_CW_triggered()
{
    applyImageOperation(&MagickBridge::rotateClockwise);
}

void MainWindow::on_actionRotate_CCW_triggered()
{
    applyImageOperation(&MagickBridge::rotateCounterClockwise);
}

void MainWindow::on_actionImage_Size_triggered()
{
    PaintWidget *canvas = activeCanvas();
    if (!canvas)
        return;
    NewDialog dialog;
    dialog.setWindowTitle(tr("Resize Image"));
    dialog.setImageSize(canvas->image().size());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QSize size = dialog.imageSize();
    applyImageOperation([size](const QImage &image) { return ImageResize::resized(image, size); });
}

// Pointer tool: crop, copy and paste

void MainWindow::onCrop(QRect rect)
{
    PaintWidget *canvas = activeCanvas();
    if (!canvas)
        return;
    const QImage cropped = PointerTool::cropped(canvas->image(), rect);
    if (!cropped.isNull())
        canvas->setImage(cropped);
}

void MainWindow::onCopy()
{
    if (PaintWidget *canvas = activeCanvas())
        QGuiApplication::clipboard()->setImage(canvas->image(), QClipboard::Clipboard);
}

void MainWindow::onPaste()
{
    if (!activeCanvas())
        return;
    ToolManager::instance()->pointerTool()->setPastedImage(
        PointerTool::imageToPaste(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)));
}

// Text

void MainWindow::on_actionText_triggered()
{
    textDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    clearToolpalette();
    toolName = QStringLiteral("text");
    PaintWidget *canvas = activeCanvas();
    if (!canvas)
        return;
    TextTool *text = ToolManager::instance()->textTool();
    canvas->setTool(text);
    text->setText(dialog.text(), dialog.selectedFont());
}

void MainWindow::onEditText(QString text, QFont font)
{
    textDialog dialog(this);
    dialog.setTextAndFont(text, font);
    if (dialog.exec() == QDialog::Accepted)
        ToolManager::instance()->textTool()->setText(dialog.text(), dialog.selectedFont());
}

// Stamp and blur

void MainWindow::onStampSettingsChanged()
{
    StampTool *stamp = ToolManager::instance()->stampTool();
    stamp->setRadius(stampSettingsWidget->radius());
    stamp->setPressure(stampSettingsWidget->pressure());
    stamp->setStep(stampSettingsWidget->step());
    stamp->setFixed(stampSettingsWidget->fixed());
    stamp->setPrecise(stampSettingsWidget->precise());
    stamp->setDiffuse(stampSettingsWidget->diffuse());
}

void MainWindow::onBlurSettingsChanged()
{
    BlurTool *blur = ToolManager::instance()->blurTool();
    blur->setRadius(blurSettingsWidget->radius());
    blur->setPressure(blurSettingsWidget->pressure());
}

// Scanning

bool MainWindow::refuseWhileScanning()
{
    if (!scanManager->isRunning())
        return false;
    QMessageBox::information(this, tr("Scan"),
                             tr("The scanner is still busy. Try again when it has finished."));
    return true;
}

void MainWindow::on_actionSelect_device_triggered()
{
    if (!refuseWhileScanning())
        scanManager->listDevices();
}

void MainWindow::on_actionAcquire_image_triggered()
{
    if (refuseWhileScanning())
        return;
    addDocument(new PaintWidget(QSize(480, 640)));
    if (PaintWidget *canvas = activeCanvas())
        canvas->setBusy(true);
    scanManager->scan();
}

void MainWindow::on_actionScan_triggered()
{
    on_actionAcquire_image_triggered();
}

void MainWindow::onListFnished(int, QProcess::ExitStatus exitStatus)
{
    if (exitStatus != QProcess::NormalExit) {
        showError(
            tr("The scanning helper %1 stopped unexpectedly.").arg(ScanManager::programName()));
        return;
    }
    ScanDevicesDialog dialog(this);
    dialog.setDevices(scanManager->devices());
    if (dialog.exec() == QDialog::Accepted)
        scanManager->setDevice(dialog.selectedDevice());
}

void MainWindow::onScanFnished(int, QProcess::ExitStatus exitStatus)
{
    PaintWidget *canvas = activeCanvas();
    if (exitStatus != QProcess::NormalExit) {
        if (canvas)
            canvas->setBusy(false);
        showError(
            tr("The scanning helper %1 stopped unexpectedly.").arg(ScanManager::programName()));
        return;
    }
    const QString fileName = QStringLiteral("FROM_SCANNER.bmp");
    if (canvas) {
        canvas->setBusy(false);
        QImageReader reader(fileName);
        reader.setDecideFormatFromContent(true);
        const QImage scanned = reader.read();
        // Without a picture the blank page stays as it is.
        if (scanned.isNull()) {
            showError(
                tr("The scan gave no picture that could be read: %1").arg(reader.errorString()));
        } else {
            canvas->setImage(scanned);
            canvas->fitToView();
        }
    }
    QFile::remove(fileName);
}

void MainWindow::onScanHelperFailed(const QString &message)
{
    if (PaintWidget *canvas = activeCanvas())
        canvas->setBusy(false);
    showError(message);
}
