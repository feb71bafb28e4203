#include "OperationDialogCommand.h"

#include "FilterDialog.h"
#include "OperationCommand.h"
#include "OperationProgress.h"
#include "OperationType.h"

OperationDialogCommand::OperationDialogCommand(const OperationType &operationType)
    : FilterDialogCommand(OperationCommand::lastingName(operationType.action())),
      type(operationType), last(&operationType)
{
}

void OperationDialogCommand::addSettings(FilterDialog &dialog, const CommandContext &)
{
    dialog.addParameters(type);
}

FilterDialogCommand::Filter OperationDialogCommand::filter(const FilterDialog &dialog) const
{
    const Operation operation = dialog.operation(last);
    return
        [operation](const QImage &image, const PixelFilters::Place *, OperationProgress *progress) {
            // A preview has no progress of its own to report into.
            OperationProgress unseen;
            return operation.apply(image, progress ? *progress : unseen);
        };
}

void OperationDialogCommand::restore(FilterDialog &dialog) const
{
    dialog.setOperation(last);
}

void OperationDialogCommand::remember(const FilterDialog &dialog)
{
    last = dialog.operation(last);
}

void OperationDialogCommand::applyAccepted(const CommandContext &context, const QString &,
                                           const FilterDialog &) const
{
    context.applyOperation(last);
}
