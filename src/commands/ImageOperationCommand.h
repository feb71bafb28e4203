#pragma once

#include "Command.h"
#include "CommandContext.h"

class MagickBridge;

// A command that replaces the whole image by what one operation makes of it, as one step.
class ImageOperationCommand : public Command
{
public:
    using BridgeOperation = QImage (MagickBridge::*)(const QImage &) const;

    ImageOperationCommand(const char *actionName, CommandContext::ImageWork work,
                          CommandContext::Scope scope = CommandContext::Scope::InsideSelection);
    // The same for an operation of the Magick bridge.
    ImageOperationCommand(const char *actionName, BridgeOperation operation,
                          CommandContext::Scope scope = CommandContext::Scope::InsideSelection);

    void run(const CommandContext &context) override;

    // The text of the command's action without its mnemonic and ellipsis, to name the work.
    static QString title(const CommandContext &context, const char *actionName);

private:
    CommandContext::ImageWork work;
    CommandContext::Scope scope;
};
