#pragma once

#include "FilterDialogCommand.h"
#include "Operation.h"

class OperationType;

// The command of an image operation with parameters and no dialog of its own: a FilterDialog
// made from its parameters edits a value of it with a live preview, and OK runs that value as one
// step named after it. The value of the last OK comes back the next time.
class OperationDialogCommand : public FilterDialogCommand
{
public:
    explicit OperationDialogCommand(const OperationType &type);

protected:
    void addSettings(FilterDialog &dialog, const CommandContext &context) override;
    Filter filter(const FilterDialog &dialog) const override;
    void restore(FilterDialog &dialog) const override;
    void remember(const FilterDialog &dialog) override;
    void applyAccepted(const CommandContext &context, const QString &title,
                       const FilterDialog &dialog) const override;

private:
    const OperationType &type;
    Operation last;
};
