#pragma once

#include "Command.h"
#include "CommandContext.h"

// Clear: the selected pixels become transparent, or the secondary colour on an image without
// alpha.
class ClearCommand : public Command
{
public:
    explicit ClearCommand(const char *actionName);
    static void clear(const CommandContext &context);
    void run(const CommandContext &context) override;
};
