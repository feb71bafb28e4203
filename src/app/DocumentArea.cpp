#include "DocumentArea.h"

#include "Document.h"
#include "DocumentFile.h"
#include "FileStamp.h"
#include "FormatOptionsDialog.h"
#include "ImageFile.h"
#include "ImageLoader.h"
#include "ImageTransparency.h"
#include "JobRunner.h"
#include "LocalPath.h"
#include "PaintWidget.h"
#include "PlainMessage.h"
#include "SaveFileNames.h"
#include "Settings.h"
#include "StartFolder.h"

#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImageWriter>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace {
const char pathProperty[] = "documentPath";
// Which "Untitled" a new document is: 1 for "Untitled", 2 for "Untitled 2".
const char untitledProperty[] = "documentUntitledNumber";
// Files up to this size are waited for, for at most readingWaitMilliseconds: a document that
// appears later would only flicker in.
constexpr qint64 inlineFileBytes = 4 << 20;
constexpr int readingWaitMilliseconds = 3000;

PaintWidget *canvasOf(const QMdiSubWindow *window)
{
    return window ? qobject_cast<PaintWidget *>(window->widget()) : nullptr;
}

bool hasWriter(const QString &path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix);
}

// Whether two names lead to the same file, through symbolic links and spellings of the folder.
bool sameFile(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

bool holdsPages(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("tif") || suffix == QLatin1String("tiff");
}
} // namespace

DocumentArea::DocumentArea(QMdiArea *area, QWidget *dialogParent, JobRunner *jobRunner)
    : QObject(area), mdiArea(area), parentWidget(dialogParent), jobs(jobRunner)
{
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &DocumentArea::reportHistory);
    // The area makes a new tab bar whenever it turns to tabs; each gets the path tool tips.
    mdiArea->installEventFilter(this);
    if (QTabBar *bar = mdiArea->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly))
        bar->installEventFilter(this);
}

QMdiSubWindow *DocumentArea::activeWindow() const
{
    return mdiArea->currentSubWindow();
}

PaintWidget *DocumentArea::activeCanvas() const
{
    return canvasOf(activeWindow());
}

QString DocumentArea::documentPath(const QMdiSubWindow *window)
{
    return window ? window->property(pathProperty).toString() : QString();
}

QByteArray DocumentArea::documentExif(const PaintWidget *canvas)
{
    return canvas ? canvas->document()->facts().exif : QByteArray();
}

void DocumentArea::setDocumentPath(QMdiSubWindow *window, const QString &path)
{
    window->setProperty(pathProperty, path);
    window->setWindowTitle(documentName(window) + QStringLiteral(" [*]"));
}

QString DocumentArea::documentName(const QMdiSubWindow *window)
{
    const QString path = documentPath(window);
    if (!path.isEmpty())
        return QFileInfo(path).fileName();
    const int number = window ? window->property(untitledProperty).toInt() : 0;
    return number > 1 ? tr("Untitled %1").arg(number) : tr("Untitled");
}

int DocumentArea::freeUntitledNumber() const
{
    QList<int> taken;
    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList();
    for (const QMdiSubWindow *window : windows)
        if (documentPath(window).isEmpty())
            taken.append(window->property(untitledProperty).toInt());
    int number = 1;
    while (taken.contains(number))
        ++number;
    return number;
}

bool DocumentArea::showTabToolTip(QObject *object, QEvent *event) const
{
    auto *bar = qobject_cast<QTabBar *>(object);
    if (!bar)
        return false;
    const auto *help = static_cast<QHelpEvent *>(event);
    const int index = bar->tabAt(help->pos());
    // The area keeps its windows in the order of the tabs, also when a tab is moved.
    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList();
    if (index < 0 || index >= windows.size())
        return false;
    const QString path = documentPath(windows.at(index));
    QToolTip::showText(help->globalPos(),
                       path.isEmpty() ? documentName(windows.at(index))
                                      : QDir::toNativeSeparators(path),
                       bar, bar->tabRect(index));
    return true;
}

// Opening

bool DocumentArea::openFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Two documents of one file would overwrite each other's saves.
    if (QMdiSubWindow *window = windowOf(path)) {
        mdiArea->setActiveSubWindow(window);
        return true;
    }
    const Settings *settings = Settings::instance();
    ImageLoader::setDefaultLimits(settings->maximumImageSide(), settings->maximumImagePixels());
    // Taken before the reading: a change made while the file is read is a change too.
    const FileStamp stamp = FileStamp::of(path);
    if (!jobs) {
        ImageLoader loader;
        loader.load(path);
        if (loader.image().isNull()) {
            showError(tr("The file \"%1\" could not be opened.\n%2")
                          .arg(QDir::toNativeSeparators(path), loader.reason()));
            return false;
        }
        opened(loader, path, stamp);
        return true;
    }
    // Each read has an owner of its own, so that several can run at once.
    auto *reading = new QObject(this);
    auto loader = std::make_shared<ImageLoader>();
    auto failed = std::make_shared<bool>(false);
    const auto done = [this, reading, loader, path, stamp,
                       failed](const JobRunner::Outcome &outcome) {
        reading->deleteLater();
        *failed = outcome.cancelled || loader->image().isNull();
        if (outcome.cancelled)
            return;
        if (loader->image().isNull()) {
            showError(tr("The file \"%1\" could not be opened.\n%2")
                          .arg(QDir::toNativeSeparators(path),
                               outcome.error.isEmpty() ? loader->reason() : outcome.error));
            return;
        }
        // Opened meanwhile by another read of the same file.
        if (QMdiSubWindow *window = windowOf(path)) {
            mdiArea->setActiveSubWindow(window);
            return;
        }
        opened(*loader, path, stamp);
    };
    jobs->start(
        reading, QFileInfo(path).fileName(),
        [loader, path](OperationProgress &progress) { loader->load(path, &progress); }, done);
    // A small file is read in a moment, and the document is there when this returns; one whose
    // decoder takes longer (a hostile file, until the decoder is stopped) goes on being read
    // while the window is used.
    if (QFileInfo(path).size() <= inlineFileBytes && jobs->isRunning(reading)) {
        QEventLoop loop;
        QTimer::singleShot(readingWaitMilliseconds, &loop, &QEventLoop::quit);
        const QPointer<QObject> owner = reading;
        connect(jobs, &JobRunner::runningChanged, &loop, [&] {
            if (!owner || !jobs->isRunning(owner))
                loop.quit();
        });
        // The window goes on painting; input waits.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return !*failed;
}

void DocumentArea::opened(const ImageLoader &loader, const QString &path, const FileStamp &stamp)
{
    const QString reason = loader.reason();
    auto *canvas = new PaintWidget(std::make_shared<Document>(
        loader.image(), DocumentFile::factsOf(loader, path, stamp), reason));
    addDocument(canvas);
    Settings::instance()->addRecentFile(path);
    emit recentFilesChanged();
    StartFolder::remember(path);
    // A damaged file still opens with what could be read, but the user must know before saving
    // over the original.
    if (reason.isEmpty())
        return;
    const QString warning = tr("The file \"%1\" is damaged: only part of it could be read.\n%2")
                                .arg(QDir::toNativeSeparators(path), reason);
    if (collected)
        collected->append(warning);
    else
        PlainMessage::show(parentWidget, QMessageBox::Warning, tr("Warning"), warning);
}

QMdiSubWindow *DocumentArea::windowOf(const QString &path) const
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return nullptr;
    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList();
    for (QMdiSubWindow *window : windows) {
        const QString open = documentPath(window);
        if (!open.isEmpty() && QFileInfo(open).canonicalFilePath() == canonical)
            return window;
    }
    return nullptr;
}

void DocumentArea::showOpenDialog()
{
    openFile(
        QFileDialog::getOpenFileName(parentWidget, tr("Open File"), dialogStartFolder(),
                                     tr("Image Files (*.png *.jpg *.jpeg *.gif);;All Files (*)")));
}

void DocumentArea::addDocument(PaintWidget *canvas)
{
    canvas->fitToView();
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int untitled = canvas->filePath().isEmpty() ? freeUntitledNumber() : 0;
    QMdiSubWindow *window = mdiArea->addSubWindow(canvas);
    window->setProperty(untitledProperty, untitled);
    setDocumentPath(window, canvas->filePath());
    window->installEventFilter(this);
    // Ctrl+W belongs to the Close command; the window's own menu keeps Ctrl+F4.
    if (QMenu *menu = window->systemMenu()) {
        const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
        for (QAction *action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(ctrlW) > 0)
                action->setShortcuts(keys);
        }
    }
    emit documentAdded(canvas);
    window->show();
    connect(canvas, &PaintWidget::contentChanged, this,
            [this, window] { onContentChanged(window); });
    reportHistory();
}

void DocumentArea::onContentChanged(QMdiSubWindow *window)
{
    // Undoing back to the state last saved makes the document unmodified again; placed text or
    // a floating paste is a change that is not in the image yet.
    if (const PaintWidget *canvas = canvasOf(window))
        window->setWindowModified(canvas->isModified() || canvas->holdsToolWork());
    if (window == activeWindow())
        reportHistory();
}

void DocumentArea::reportHistory()
{
    const PaintWidget *canvas = activeCanvas();
    emit historyChanged(canvas && canvas->canUndo(), canvas && canvas->canRedo());
}

void DocumentArea::undo()
{
    if (PaintWidget *canvas = activeCanvas())
        canvas->undo();
}

void DocumentArea::redo()
{
    if (PaintWidget *canvas = activeCanvas())
        canvas->redo();
}

// Saving

bool DocumentArea::save()
{
    QMdiSubWindow *window = activeWindow();
    if (!window)
        return false;
    // A new document, or one whose format cannot be written here, needs a name and a format.
    const QString path = documentPath(window);
    // QSaveFile cannot name a file whose name is not UTF-8: such a document is saved under a name
    // the user chooses.
    if (path.isEmpty() || !hasWriter(path) || !LocalPath::qtCanName(path))
        return saveAs();
    return write(window, path);
}

bool DocumentArea::saveAs()
{
    QMdiSubWindow *window = activeWindow();
    if (!window)
        return false;
    const QString currentName = documentPath(window);
    const QStringList filters = SaveFileNames::filters();
    QString selectedFilter = SaveFileNames::preselectedFilter(QFileInfo(currentName).suffix());

    // The dialog starts with the document's name filled in; a new one is offered as PNG.
    const QString startName = currentName.isEmpty() ? documentName(window) + QStringLiteral(".png")
                                                    : QFileInfo(currentName).fileName();
    QString name = QFileDialog::getSaveFileName(
        parentWidget, tr("Save File"), QDir(dialogStartFolder()).filePath(startName),
        filters.join(QStringLiteral(";;")), &selectedFilter);
    if (name.isEmpty())
        return false;
    name = SaveFileNames::withDefaultSuffix(name, selectedFilter);
    const SaveFileNames::Format format = SaveFileNames::formatOf(name);
    if (FormatOptionsDialog::asks(format.options)) {
        FormatOptionsDialog options(format.options, format.name, QFileInfo(name).suffix(),
                                    parentWidget);
        if (options.exec() != QDialog::Accepted)
            return false;
    }
    return write(window, name);
}

void DocumentArea::setSecondaryColourSource(std::function<QColor()> source)
{
    secondaryColour = std::move(source);
}

QColor DocumentArea::askFlattenColour(const QString &formatName)
{
    // Told not to ask, the file is flattened onto white, as the question suggests.
    if (!Settings::instance()->askBeforeFlattening())
        return QColor(Qt::white);
    QMessageBox box(QMessageBox::Question, tr("Save"),
                    tr("%1 files cannot hold transparency. Flatten the image onto a background "
                       "colour?")
                        .arg(formatName),
                    QMessageBox::Cancel, parentWidget);
    box.setTextFormat(Qt::PlainText);
    QPushButton *white = box.addButton(tr("Flatten onto White"), QMessageBox::AcceptRole);
    QPushButton *secondary = secondaryColour ? box.addButton(tr("Flatten onto Secondary Colour"),
                                                             QMessageBox::AcceptRole)
                                             : nullptr;
    box.setDefaultButton(white);
    box.exec();
    if (box.clickedButton() == white)
        return QColor(Qt::white);
    if (secondary && box.clickedButton() == secondary)
        return secondaryColour();
    return QColor();
}

bool DocumentArea::saveImage(const QString &path, QString *errorString)
{
    PaintWidget *canvas = activeCanvas();
    if (path.isEmpty() || !canvas)
        return false;
    return DocumentFile::write(canvas->image(), FileFacts(), path, DocumentFile::WriteOptions(),
                               errorString);
}

bool DocumentArea::write(QMdiSubWindow *window, const QString &path)
{
    PaintWidget *canvas = canvasOf(window);
    if (!canvas)
        return false;
    waitForWrite(window);
    if (sameFile(path, documentPath(window)) && !confirmOverwrite(canvas, path))
        return false;
    // What the tool holds belongs in the file, and in the history as a step of its own.
    canvas->commitTool();
    QImage image = canvas->image();
    const SaveFileNames::Format format = SaveFileNames::formatOf(path);
    if (!format.suffixes.isEmpty() && !format.holdsTransparency &&
        ImageTransparency::hasTransparency(image)) {
        const QColor background = askFlattenColour(format.name);
        if (!background.isValid())
            return false;
        // Only the file is flattened; the document keeps its transparency.
        image = ImageTransparency::flattened(image, background);
    }
    // The camera's data go with the photo unless the preferences say to leave them out.
    DocumentFile::WriteOptions options;
    options.keepMetadata = Settings::instance()->keepMetadata();
    const FileFacts facts = canvas->document()->facts();
    const quint64 written = canvas->savedStateId();
    const bool renamed = path != documentPath(window);
    const bool deepColour = ImageFile::keepsDeepColour(image, path);
    if (!jobs || JobRunner::runsInline(qint64(image.width()) * image.height())) {
        QString reason;
        if (!DocumentFile::write(image, facts, path, options, &reason)) {
            showSaveError(reason);
            return false;
        }
        finishWrite(window, path, written, renamed, deepColour);
        return true;
    }
    // The worker writes the implicitly shared copy; the document goes on being edited.
    auto reason = std::make_shared<QString>();
    auto ok = std::make_shared<bool>(false);
    const QPointer<QMdiSubWindow> target = window;
    jobs->start(
        window, QFileInfo(path).fileName(),
        [image, facts, path, options, reason, ok](OperationProgress &progress) {
            *ok = DocumentFile::write(image, facts, path, options, reason.get(), &progress);
        },
        [this, target, path, written, renamed, deepColour, reason,
         ok](const JobRunner::Outcome &outcome) {
            if (outcome.cancelled || !target)
                return;
            if (!*ok || !outcome.error.isEmpty())
                showSaveError(outcome.error.isEmpty() ? *reason : outcome.error);
            else
                finishWrite(target, path, written, renamed, deepColour);
        });
    return true;
}

void DocumentArea::finishWrite(QMdiSubWindow *window, const QString &path, quint64 written,
                               bool renamed, bool deepColour)
{
    // The file holds the state the write began with; changes made meanwhile are not in it. It
    // holds one frame, as written here.
    if (PaintWidget *canvas = canvasOf(window)) {
        Document *document = canvas->document();
        FileFacts facts = document->facts();
        facts.path = path;
        facts.format = QFileInfo(path).suffix().toLower().toLatin1();
        facts.frames = 1;
        facts.deepColour = deepColour;
        facts.stamp = FileStamp::of(path);
        facts.writtenHere = true;
        document->setFacts(facts);
        document->markSaved(written);
    }
    if (!renamed)
        return;
    setDocumentPath(window, path);
    Settings::instance()->addRecentFile(path);
    emit recentFilesChanged();
    StartFolder::remember(path);
}

bool DocumentArea::confirmOverwrite(PaintWidget *canvas, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const FileFacts &facts = canvas->document()->facts();
    const FileStamp known = facts.stamp;
    const FileStamp now = FileStamp::of(path);
    // A file deleted meanwhile loses nothing by being written again, and one replaced by a
    // folder fails with its own reason.
    if (known.exists() && now.exists() && now != known) {
        const QString text =
            facts.writtenHere ? tr("%1 was changed on disk since it was last saved. Overwrite it?")
                              : tr("%1 was changed on disk since it was opened. Overwrite it?");
        if (!confirm(tr("File Changed on Disk"), text.arg(name), tr("&Overwrite")))
            return false;
    }
    const int frames = facts.frames;
    // Deep colours survive where the document still holds them and the format stores them.
    const bool deep = facts.deepColour && !ImageFile::keepsDeepColour(canvas->image(), path);
    if (frames <= 1 && !deep)
        return true;
    // There are always several pages or frames here, so the texts need no singular.
    QString text;
    if (frames > 1 && deep)
        text = holdsPages(path) ? tr("%1 holds %2 pages of more than 8 bits per colour channel; "
                                     "saving writes only the first, with 8 bits. Save anyway?")
                                : tr("%1 holds %2 frames of more than 8 bits per colour channel; "
                                     "saving writes only the first, with 8 bits. Save anyway?");
    else if (frames > 1)
        text = holdsPages(path)
                   ? tr("%1 holds %2 pages; saving writes only the first. Save anyway?")
                   : tr("%1 holds %2 frames; saving writes only the first. Save anyway?");
    else
        text = tr("%1 has more than 8 bits per colour channel; saving writes only 8. Save "
                  "anyway?");
    // Asked once: after a save the file holds what the document holds.
    return confirm(tr("Part of the File Would Be Lost"), text.arg(name, QString::number(frames)),
                   QString());
}

bool DocumentArea::confirm(const QString &title, const QString &text, const QString &proceedText)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Save | QMessageBox::Cancel,
                    parentWidget);
    // File names are shown as they are, whatever they hold.
    box.setTextFormat(Qt::PlainText);
    if (!proceedText.isEmpty())
        box.button(QMessageBox::Save)->setText(proceedText);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Save;
}

void DocumentArea::waitForWrite(QMdiSubWindow *window)
{
    if (!jobs || !jobs->isRunning(window))
        return;
    // The window goes on painting; input waits until the file is written.
    QEventLoop loop;
    const auto connection = connect(jobs, &JobRunner::runningChanged, &loop, [&] {
        if (!jobs->isRunning(window))
            loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(connection);
}

void DocumentArea::showSaveError(const QString &reason)
{
    QMessageBox box(QMessageBox::Critical, tr("Error"), tr("Unable to save image."),
                    QMessageBox::Ok, parentWidget);
    // The system's reason, such as "No space left on device".
    box.setInformativeText(reason);
    box.exec();
}

void DocumentArea::showError(const QString &message)
{
    if (collected) {
        collected->append(message);
        return;
    }
    PlainMessage::show(parentWidget, QMessageBox::Critical, tr("Error"), message);
}

void DocumentArea::openFiles(const QStringList &paths)
{
    // Two hundred broken files dropped at once are one message, not two hundred.
    QStringList messages;
    collected = &messages;
    for (const QString &path : paths)
        openFile(path);
    collected = nullptr;
    if (messages.size() == 1) {
        PlainMessage::show(parentWidget, QMessageBox::Critical, tr("Error"), messages.first());
    } else if (!messages.isEmpty()) {
        PlainMessage::show(parentWidget, QMessageBox::Critical, tr("Error"),
                           tr("%1 of the %2 files could not be opened, or opened damaged.")
                               .arg(messages.size())
                               .arg(paths.size()),
                           messages.join(QStringLiteral("\n\n")));
    }
}

QString DocumentArea::dialogStartFolder() const
{
    return StartFolder::forDocument(documentPath(activeWindow()));
}

// Closing

bool DocumentArea::settleChanges(QMdiSubWindow *window)
{
    waitForWrite(window);
    if (!window->isWindowModified())
        return true;
    mdiArea->setActiveSubWindow(window);
    const QString name = documentName(window);
    QMessageBox box(QMessageBox::Warning, tr("Unsaved Changes"),
                    tr("Save changes to %1 before closing?").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parentWidget);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    if (answer == QMessageBox::Discard)
        return true;
    if (answer != QMessageBox::Save)
        return false;
    // A save that was cancelled or failed keeps the document open with its changes.
    if (!save())
        return false;
    waitForWrite(window);
    return !window->isWindowModified();
}

void DocumentArea::closeSettled(QMdiSubWindow *window)
{
    if (jobs)
        jobs->cancel(window->widget());
    window->setWindowModified(false);
    window->close();
}

bool DocumentArea::closeDocument(QMdiSubWindow *window)
{
    if (!window)
        return false;
    if (!settleChanges(window))
        return true;
    closeSettled(window);
    return false;
}

bool DocumentArea::closeAllDocuments()
{
    // Every question comes before any window closes, so that Cancel leaves all of them open.
    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList();
    for (QMdiSubWindow *window : windows) {
        if (!settleChanges(window))
            return true;
    }
    for (QMdiSubWindow *window : windows)
        closeSettled(window);
    return false;
}

bool DocumentArea::eventFilter(QObject *object, QEvent *event)
{
    if (object == mdiArea) {
        if (event->type() == QEvent::ChildPolished)
            if (auto *bar = qobject_cast<QTabBar *>(static_cast<QChildEvent *>(event)->child()))
                bar->installEventFilter(this);
        return QObject::eventFilter(object, event);
    }
    if (event->type() == QEvent::ToolTip && showTabToolTip(object, event))
        return true;
    auto *window = qobject_cast<QMdiSubWindow *>(object);
    if (window && event->type() == QEvent::Close) {
        if (closeDocument(window)) {
            event->ignore();
            return true;
        }
        if (QWidget *canvas = window->widget())
            canvas->deleteLater();
    }
    return QObject::eventFilter(object, event);
}

QList<PaintWidget *> DocumentArea::canvases() const
{
    QList<PaintWidget *> found;
    for (QMdiSubWindow *window : mdiArea->subWindowList())
        if (auto *canvas = qobject_cast<PaintWidget *>(window->widget()))
            found << canvas;
    return found;
}

QStringList DocumentArea::openFilePaths() const
{
    QStringList paths;
    for (const PaintWidget *canvas : canvases())
        if (!canvas->filePath().isEmpty())
            paths << canvas->filePath();
    return paths;
}
