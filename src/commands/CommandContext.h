#pragma once

#include "History.h"
#include "JobRunner.h"
#include "OperationProgress.h"
#include "SelectionMask.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>

#include <functional>

class Document;
class Operation;
class PaintWidget;
class QWidget;
class ToolPalette;

// What a command acts on: the active document, and the services around it.
class CommandContext
{
public:
    // Makes the new image from the document's; runs on a worker for large images, so it touches
    // nothing but its arguments. A null result leaves the document as it is.
    using ImageWork = std::function<QImage(const QImage &image, OperationProgress &progress)>;

    // The active document and the view it is active in; both null without one.
    Document *document = nullptr;
    PaintWidget *canvas = nullptr;
    QWidget *dialogParent = nullptr;
    JobRunner *jobs = nullptr;
    ToolPalette *palette = nullptr;
    // The colours of the colour box.
    QColor primaryColour = Qt::black;
    QColor secondaryColour = Qt::white;
    // The file the document was opened from or last saved as; empty for a new one.
    QString documentPath;
    // The EXIF block of the photo the document was opened from; empty for any other.
    QByteArray documentExif;
    // Adds a new Untitled document holding `image`, its history empty.
    std::function<void(const QImage &image)> addDocument;
    // The name the Copyright command signs with, and how it is remembered for the next time.
    QString copyrightName;
    std::function<void(const QString &name)> rememberCopyrightName;
    // A short note in the status bar.
    std::function<void(const QString &note)> showNote;

    // What a change of the image acts on: a filter or an adjustment changes only the selected
    // pixels when there is a selection; a change of the whole picture (a flip, a new size)
    // ignores it.
    enum class Scope
    {
        InsideSelection,
        WholeImage
    };

    // Replaces the document's image by what `work` makes of it, as one history step. With a
    // selection and Scope::InsideSelection, pixels outside it keep their bytes and an
    // anti-aliased edge blends the two by its coverage (a result of another size is taken whole).
    // Large
    // images are worked on by a worker thread while the document is busy, with progress shown
    // under `title`; small ones at once under the wait cursor. A failure is shown as "Error";
    // a failure or a cancel leaves the document and its history as they were.
    //
    // A filter or an adjustment passes FadableStep: Edit > Fade can then blend its step with the
    // image before it until anything else changes the document. FadeStep is Fade's own: its
    // result replaces the remembered step instead of adding one.
    enum StepKind
    {
        PlainStep,
        FadableStep,
        FadeStep,
        // Indexed Mode's: the document then counts as reduced to a palette (RGB Mode unchecked).
        ReducingStep
    };
    void applyToImage(const QString &title, ImageWork work, StepKind kind = PlainStep,
                      Scope scope = Scope::InsideSelection) const;
    void applyToImage(const QString &title, ImageWork work, Scope scope) const
    {
        applyToImage(title, std::move(work), PlainStep, scope);
    }
    // The same for `operation`: its type tells the scope and whether Fade can blend it, and the
    // step is named by its title and keeps its id and parameters.
    void applyOperation(const Operation &operation) const;

    // Writes a change into the document's own pixels and returns the rectangle it wrote in
    // (empty: none); it runs on the GUI thread.
    using Writer = std::function<QRect(QImage &image)>;
    // Works out a change in place from the document's image and selection (read-only copies) and
    // returns its writer, or none when nothing would change; it runs where ImageWork runs.
    using InPlaceWork = std::function<Writer(const QImage &image, const SelectionMask &selection,
                                             OperationProgress &progress)>;
    // Changes the document in place, as a stroke does: `work` finds the change, as
    // applyToImage() runs its work (a worker for large images, progress under `title`, errors
    // shown), and its writer then writes it into the document, which records only the rectangle
    // written in as the history step, or no step when no pixel changed. A change found on a
    // document that was changed meanwhile is dropped.
    void changeInPlace(const QString &title, InPlaceWork work) const;

    void showError(const QString &message) const;

private:
    void applyNamed(const QString &title, ImageWork work, StepKind kind, Scope scope,
                    const History::StepName &name) const;
    // Runs `job` for the document, on a worker while the document is busy or at once under the
    // wait cursor as applyToImage() tells; `apply` takes its outcome on the GUI thread and
    // returns whether the document is still there.
    void runJob(const QString &title, qint64 pixels, JobRunner::Work job,
                const std::function<bool(const JobRunner::Outcome &)> &apply) const;
};
