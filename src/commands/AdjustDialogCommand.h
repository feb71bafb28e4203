#pragma once

#include "AdjustmentCommand.h"
#include "PaintWidget.h"

#include <QDialog>

// An adjustment set up in its dialog, which previews it live on the document: OK applies it to
// the whole image once, on the worker for a large image, as one step; Cancel changes nothing.
// `Dialog` is an AdjustDialog made from the document's canvas and a parent.
template <typename Dialog> class AdjustDialogCommand : public Command
{
public:
    explicit AdjustDialogCommand(const char *actionName) : Command(actionName, NeedsIdleDocument) {}

    void run(const CommandContext &context) override
    {
        Dialog dialog(context.canvas, context.dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const auto work = dialog.work();
        context.applyToImage(AdjustmentCommand::title(context, actionName()),
                             [work](const QImage &image, OperationProgress &progress) {
                                 return work(image, &progress);
                             });
    }
};
