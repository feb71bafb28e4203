#pragma once

#include "Command.h"
#include "CommandContext.h"

// A one-click adjustment: hands `work` to CommandContext::applyToImage, which runs it on the worker
// with progress for a large image and records the result as one history step.
class AdjustmentCommand : public Command
{
public:
    AdjustmentCommand(const char *actionName, CommandContext::ImageWork work);

    void run(const CommandContext &context) override;

    // The name of the work in the progress display: the action's tool tip, which the filter
    // bar's actions have in words where their texts are only object-like names.
    static QString title(const CommandContext &context, const char *actionName);

private:
    CommandContext::ImageWork work;
};
