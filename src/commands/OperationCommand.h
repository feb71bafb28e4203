#pragma once

#include "Command.h"

class OperationType;

// The command of an image operation without parameters: bound to the action its type names, it
// runs the operation on the document as one step named after it.
class OperationCommand : public Command
{
public:
    explicit OperationCommand(const OperationType &type);

    void run(const CommandContext &context) override;

    // `name` as Latin-1 bytes that live as long as the program, for an action name.
    static const char *lastingName(const QString &name);

private:
    const OperationType &type;
};
