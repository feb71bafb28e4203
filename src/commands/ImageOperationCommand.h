#pragma once

#include "Command.h"
#include "CommandContext.h"

class MagickBridge;

// A command that replaces the whole image by what one operation makes of it, as one step.
class ImageOperationCommand : public Command
{
public:
    using BridgeOperation = QImage (MagickBridge::*)(const QImage &) const;

    // With FadableStep, Edit > Fade can blend the command's step afterwards; the scope says
    // whether it acts inside the selection or on the whole image.
    ImageOperationCommand(const char *actionName, CommandContext::ImageWork work,
                          CommandContext::StepKind kind = CommandContext::PlainStep,
                          CommandContext::Scope scope = CommandContext::Scope::InsideSelection);
    ImageOperationCommand(const char *actionName, CommandContext::ImageWork work,
                          CommandContext::Scope scope)
        : ImageOperationCommand(actionName, std::move(work), CommandContext::PlainStep, scope)
    {
    }
    // The same for an operation of the Magick bridge.
    ImageOperationCommand(const char *actionName, BridgeOperation operation,
                          CommandContext::StepKind kind = CommandContext::PlainStep,
                          CommandContext::Scope scope = CommandContext::Scope::InsideSelection);
    ImageOperationCommand(const char *actionName, BridgeOperation operation,
                          CommandContext::Scope scope)
        : ImageOperationCommand(actionName, operation, CommandContext::PlainStep, scope)
    {
    }

    void run(const CommandContext &context) override;

    // The text of the command's action without its mnemonic and ellipsis, to name the work.
    static QString title(const CommandContext &context, const char *actionName);
    // Whether an image of `size` would be beyond the largest image that opens; if so, says so as
    // Open would, so that no command makes an image the editor could not open again.
    static bool refusesSize(const CommandContext &context, const QSize &size);

private:
    CommandContext::ImageWork work;
    CommandContext::StepKind stepKind;
    CommandContext::Scope scope;
};
