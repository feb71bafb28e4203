#pragma once

#include "Command.h"

// Contract... and Expand...: asks for a distance in pixels and moves the selection's edge in or
// out by it.
class SelectionDistanceCommand : public Command
{
public:
    SelectionDistanceCommand(const char *actionName, bool expand);

    void run(const CommandContext &context) override;

private:
    bool expanding;
};
