#pragma once

#include "Command.h"
#include "CommandContext.h"
#include "MagickBridge.h"
#include "PixelFilters.h"

#include <QHash>
#include <QVariant>

#include <functional>

class FilterDialog;

// A filter whose settings are asked in a FilterDialog with a live preview: OK runs it on the
// whole image (inside the selection, on the worker) as one step that Fade can blend; Cancel
// leaves the document as it was. The settings of the last OK come back the next time.
class FilterDialogCommand : public Command
{
public:
    // What the filter makes of `image` with the dialog's settings; `place` is set for a preview,
    // which gets a sample of the document's pixels, and `progress` for the real run.
    using Filter = std::function<QImage(const QImage &image, const PixelFilters::Place *place,
                                        OperationProgress *progress)>;

    explicit FilterDialogCommand(const char *actionName);

    void run(const CommandContext &context) override;

    // `call(bridge)` with the bridge's progress routed into `progress`.
    template <typename Call> static QImage bridged(OperationProgress *progress, const Call &call)
    {
        const MagickBridge::ProgressScope scope(progress);
        return call(*MagickBridge::instance());
    }

protected:
    virtual void addSettings(FilterDialog &dialog, const CommandContext &context) = 0;
    virtual Filter filter(const FilterDialog &dialog) const = 0;
    // Called once OK was pressed, before the filter runs.
    virtual void accepted(const FilterDialog &dialog);
    // The settings of the last OK back in a new dialog, and kept at the next OK.
    virtual void restore(FilterDialog &dialog) const;
    virtual void remember(const FilterDialog &dialog);
    // Runs the filter of the accepted dialog on the document as one step named `title`.
    virtual void applyAccepted(const CommandContext &context, const QString &title,
                               const FilterDialog &dialog) const;

private:
    QHash<QString, QVariant> lastValues;
};
