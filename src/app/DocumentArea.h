#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class FileStamp;
class ImageLoader;
class JobRunner;
class PaintWidget;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The open documents: opening, saving and closing them, the question about unsaved changes, and
// the history state of the active one. Each document is a window of the document area whose
// widget is its canvas; its file is kept as the window's document path.
//
// Save over the document's own file asks first when that would lose something: changes another
// program made to the file since it was opened or saved here, or the pages, frames or colour
// depth the document could not hold.
class DocumentArea : public QObject
{
    Q_OBJECT
public:
    // Dialogs and messages open over `dialogParent`; long reads and writes go to `jobs`.
    DocumentArea(QMdiArea *area, QWidget *dialogParent, JobRunner *jobs);

    // The files of the open documents, in the order of their windows; new ones have none.
    QStringList openFilePaths() const;
    QMdiSubWindow *activeWindow() const;
    // The canvas of the active document window, or null.
    PaintWidget *activeCanvas() const;
    // The documents' canvases, in the order of their windows.
    QList<PaintWidget *> canvases() const;

    // The file a document was opened from or last saved as; empty for a new one.
    static QString documentPath(const QMdiSubWindow *window);
    static void setDocumentPath(QMdiSubWindow *window, const QString &path);
    // The EXIF block of the photo the document was opened from; empty for any other.
    static QByteArray documentExif(const PaintWidget *canvas);
    // The name the window's title and tab show: the file's name, or "Untitled" with the number
    // that tells new documents apart ("Untitled", "Untitled 2", ...).
    static QString documentName(const QMdiSubWindow *window);

    // Opens an image file as a new document; a file that cannot be read, or that holds an image
    // beyond the size limits, is refused with a message, and a damaged file that was read only
    // partly opens with a warning. Large files are read by a worker and the document appears
    // when they are read. A file already open activates its window instead. Returns whether the
    // file was read, is being read or is open.
    bool openFile(const QString &path);
    // Opens several files, as a drop or the command line gives them; what went wrong with any of
    // them is said in one message.
    void openFiles(const QStringList &paths);
    void showOpenDialog();
    // Adds a document window for `canvas`, fitted to the view.
    void addDocument(PaintWidget *canvas);

    // Each returns false when the document was not written (cancelled or failed). What the tool
    // still holds for the document (placed text, a floating paste) is put into it first, as a
    // step of its own. Large images are written by a worker while editing goes on; the document
    // counts as saved at the state that was written.
    bool save();
    bool saveAs();
    // Writes the active document's image to `path` at once; on failure `errorString`, if given,
    // receives the reason.
    bool saveImage(const QString &path, QString *errorString = nullptr);
    // Both return true when the user cancelled.
    bool closeDocument(QMdiSubWindow *window);
    bool closeAllDocuments();

    // The colour besides white that an image is flattened onto for a format without
    // transparency: the colour box's secondary colour.
    void setSecondaryColourSource(std::function<QColor()> source);

    // Where Open and Save As start, from the active document's file.
    QString dialogStartFolder() const;

    void undo();
    void redo();

signals:
    void documentAdded(PaintWidget *canvas);
    // A file was opened or saved under a new name.
    void recentFilesChanged();
    // The active document changed, or its history did.
    void historyChanged(bool canUndo, bool canRedo);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // Writes the window's image to `path`: at once for a small image, else by a worker (true
    // once it has started; waitForWrite() waits for its end).
    bool write(QMdiSubWindow *window, const QString &path);
    // `deepColour`: the file keeps more than 8 bits per channel.
    void finishWrite(QMdiSubWindow *window, const QString &path, quint64 revision, bool renamed,
                     bool deepColour);
    // Asks before writing over the document's own file what would lose something there; false
    // when the user would rather not.
    bool confirmOverwrite(PaintWidget *canvas, const QString &path);
    // For a format without transparency and an image with some: the colour to flatten it onto,
    // as the user chose; invalid when the user cancelled.
    QColor askFlattenColour(const QString &formatName);
    bool confirm(const QString &title, const QString &text, const QString &proceedText);
    void waitForWrite(QMdiSubWindow *window);
    void showSaveError(const QString &reason);
    void showError(const QString &message);
    // `stamp` is the file as it was when its reading began.
    void opened(const ImageLoader &loader, const QString &path, const FileStamp &stamp);
    // The window whose document is the file `path`, or null.
    QMdiSubWindow *windowOf(const QString &path) const;
    void onContentChanged(QMdiSubWindow *window);
    // Asks whether to save a modified document, and saves it if so; false when the user
    // cancelled or the save did not happen.
    bool settleChanges(QMdiSubWindow *window);
    // Closes a window whose changes were settled.
    void closeSettled(QMdiSubWindow *window);
    void reportHistory();
    // The smallest number no open new document has (1 is shown as "Untitled").
    int freeUntitledNumber() const;
    // Shows the document's full path as the tool tip of the tab under the pointer.
    bool showTabToolTip(QObject *tabBar, QEvent *event) const;

    QMdiArea *mdiArea;
    QWidget *parentWidget;
    JobRunner *jobs;
    // While several files open at once, their messages gather here.
    QStringList *collected = nullptr;
    std::function<QColor()> secondaryColour;
};
