#include "DocumentArea.h"

#include "ImageFile.h"
#include "ImageLoader.h"
#include "JobRunner.h"
#include "JpegExif.h"
#include "PaintWidget.h"
#include "SaveFileNames.h"
#include "Settings.h"
#include "StartFolder.h"

#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

#include <memory>

namespace {
const char pathProperty[] = "documentPath";
// A photo's EXIF block, upright, for the JPEG files the document is saved as.
const char exifProperty[] = "documentExif";
// Files up to this size are read at once: a worker would only make the document flicker in.
constexpr qint64 inlineFileBytes = 4 << 20;

PaintWidget *canvasOf(const QMdiSubWindow *window)
{
    return window ? qobject_cast<PaintWidget *>(window->widget()) : nullptr;
}

bool hasWriter(const QString &path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix);
}
} // namespace

DocumentArea::DocumentArea(QMdiArea *area, QWidget *dialogParent, JobRunner *jobRunner)
    : QObject(area), mdiArea(area), parentWidget(dialogParent), jobs(jobRunner)
{
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &DocumentArea::reportHistory);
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

void DocumentArea::setDocumentPath(QMdiSubWindow *window, const QString &path)
{
    window->setProperty(pathProperty, path);
    window->setWindowTitle((path.isEmpty() ? tr("Untitled") : path) + QStringLiteral(" [*]"));
}

// Opening

bool DocumentArea::openFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const Settings *settings = Settings::instance();
    ImageLoader::setDefaultLimits(settings->maximumImageSide(), settings->maximumImagePixels());
    if (QFileInfo(path).size() <= inlineFileBytes || !jobs) {
        auto *canvas = new PaintWidget(path);
        if (canvas->image().isNull()) {
            const QString reason = canvas->loadError();
            delete canvas;
            showError(tr("The file \"%1\" could not be opened.\n%2")
                          .arg(QDir::toNativeSeparators(path), reason));
            return false;
        }
        opened(canvas, path);
        return true;
    }
    // Each read has an owner of its own, so that several can run at once.
    auto *reading = new QObject(this);
    auto loader = std::make_shared<ImageLoader>();
    const auto done = [this, reading, loader, path](const JobRunner::Outcome &outcome) {
        reading->deleteLater();
        if (outcome.cancelled)
            return;
        if (loader->image().isNull()) {
            showError(tr("The file \"%1\" could not be opened.\n%2")
                          .arg(QDir::toNativeSeparators(path),
                               outcome.error.isEmpty() ? loader->reason() : outcome.error));
            return;
        }
        opened(new PaintWidget(loader->image(), path, loader->reason()), path);
    };
    jobs->start(
        reading, QFileInfo(path).fileName(),
        [loader, path](OperationProgress &progress) { loader->load(path, &progress); }, done);
    return true;
}

void DocumentArea::opened(PaintWidget *canvas, const QString &path)
{
    const QString reason = canvas->loadError();
    canvas->setProperty(exifProperty, JpegExif::read(path));
    addDocument(canvas);
    Settings::instance()->addRecentFile(path);
    emit recentFilesChanged();
    StartFolder::remember(path);
    // A damaged file still opens with what could be read, but the user must know before saving
    // over the original.
    if (!reason.isEmpty())
        QMessageBox::warning(parentWidget, tr("Warning"),
                             tr("The file \"%1\" is damaged: only part of it could be read.\n%2")
                                 .arg(QDir::toNativeSeparators(path), reason),
                             QMessageBox::Ok);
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
    QMdiSubWindow *window = mdiArea->addSubWindow(canvas);
    setDocumentPath(window, canvas->filePath());
    window->installEventFilter(this);
    emit documentAdded(canvas);
    window->show();
    connect(canvas, &PaintWidget::contentChanged, this,
            [this, window] { onContentChanged(window); });
    reportHistory();
}

void DocumentArea::onContentChanged(QMdiSubWindow *window)
{
    // Undoing back to the state last saved makes the document unmodified again.
    if (const PaintWidget *canvas = canvasOf(window))
        window->setWindowModified(canvas->isModified());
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
    if (path.isEmpty() || !hasWriter(path))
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

    QString name =
        QFileDialog::getSaveFileName(parentWidget, tr("Save File"), dialogStartFolder(),
                                     filters.join(QStringLiteral(";;")), &selectedFilter);
    if (name.isEmpty())
        return false;
    name = SaveFileNames::withDefaultSuffix(name, selectedFilter);
    return write(window, name);
}

bool DocumentArea::saveImage(const QString &path, QString *errorString)
{
    PaintWidget *canvas = activeCanvas();
    if (path.isEmpty() || !canvas)
        return false;
    return ImageFile::write(canvas->image(), path, errorString);
}

bool DocumentArea::write(QMdiSubWindow *window, const QString &path)
{
    PaintWidget *canvas = canvasOf(window);
    if (!canvas)
        return false;
    waitForWrite(window);
    const QImage image = canvas->image();
    const QByteArray exif = canvas->property(exifProperty).toByteArray();
    const quint64 written = canvas->savedStateId();
    const bool renamed = path != documentPath(window);
    if (!jobs || JobRunner::runsInline(qint64(image.width()) * image.height())) {
        QString reason;
        if (!ImageFile::write(image, path, &reason, nullptr, exif)) {
            showSaveError(reason);
            return false;
        }
        finishWrite(window, path, written, renamed);
        return true;
    }
    // The worker writes the implicitly shared copy; the document goes on being edited.
    auto reason = std::make_shared<QString>();
    auto ok = std::make_shared<bool>(false);
    const QPointer<QMdiSubWindow> target = window;
    jobs->start(
        window, QFileInfo(path).fileName(),
        [image, path, reason, ok, exif](OperationProgress &progress) {
            *ok = ImageFile::write(image, path, reason.get(), &progress, exif);
        },
        [this, target, path, written, renamed, reason, ok](const JobRunner::Outcome &outcome) {
            if (outcome.cancelled || !target)
                return;
            if (!*ok || !outcome.error.isEmpty())
                showSaveError(outcome.error.isEmpty() ? *reason : outcome.error);
            else
                finishWrite(target, path, written, renamed);
        });
    return true;
}

void DocumentArea::finishWrite(QMdiSubWindow *window, const QString &path, quint64 written,
                               bool renamed)
{
    // The file holds the state the write began with; changes made meanwhile are not in it.
    if (PaintWidget *canvas = canvasOf(window))
        canvas->markSaved(written);
    if (!renamed)
        return;
    setDocumentPath(window, path);
    Settings::instance()->addRecentFile(path);
    emit recentFilesChanged();
    StartFolder::remember(path);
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
    QMessageBox::critical(parentWidget, tr("Error"), message, QMessageBox::Ok);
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
    const QString path = documentPath(window);
    const QString name = path.isEmpty() ? tr("Untitled") : QFileInfo(path).fileName();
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
