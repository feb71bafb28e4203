#pragma once

#include "Command.h"
#include "CommandContext.h"
#include "SelectionMask.h"

#include <functional>

// A command of the Selection menu that makes a new selection from the document's one; the
// pixels stay as they are.
class SelectionEditCommand : public Command
{
public:
    using Edit = std::function<SelectionMask(const SelectionMask &selection, const QSize &size)>;

    SelectionEditCommand(const char *actionName, Needs needs, Edit edit);

    void run(const CommandContext &context) override;

private:
    Edit edit;
};
