/*
 * Keeps an operation with its step kind and scope, and hands them to applyToImage on each run. The
 * bridge constructor wraps its member function in a function of the general form, so both kinds
 * take the same path. title and refusesSize are static, for commands that do not derive from this
 * class.
 */
#include "ImageOperationCommand.h"

#include "ImageLoader.h"
#include "MagickBridge.h"

#include <QAction>
#include <QWidget>

ImageOperationCommand::ImageOperationCommand(const char *actionName,
                                             CommandContext::ImageWork operation,
                                             CommandContext::StepKind kind,
                                             CommandContext::Scope workScope)
    : Command(actionName, NeedsIdleDocument), work(std::move(operation)), stepKind(kind),
      scope(workScope)
{
}

ImageOperationCommand::ImageOperationCommand(const char *actionName, BridgeOperation operation,
                                             CommandContext::StepKind kind,
                                             CommandContext::Scope workScope)
    : ImageOperationCommand(
          actionName,
          [operation](const QImage &image, OperationProgress &progress) {
              // The bridge is looked up when the work runs, not when the command is built.
              return MagickBridge::instance()->apply(operation, image, &progress);
          },
          kind, workScope)
{
}

void ImageOperationCommand::run(const CommandContext &context)
{
    context.applyToImage(title(context, actionName()), work, stepKind, scope);
}

QString ImageOperationCommand::title(const CommandContext &context, const char *actionName)
{
    // The action is found by its object name among the parent's descendants; without a parent or a
    // match the title is empty.
    const QAction *action =
        context.dialogParent ? context.dialogParent->findChild<QAction *>(actionName) : nullptr;
    if (!action)
        return QString();
    QString text = action->text();
    // "&Fit Image..." becomes "Fit Image".
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text;
}

bool ImageOperationCommand::refusesSize(const CommandContext &context, const QSize &size)
{
    // An empty text means that the size is accepted; otherwise the text is the message to show.
    const QString refusal = ImageLoader::sizeRefusal(size);
    if (refusal.isEmpty())
        return false;
    context.showError(refusal);
    return true;
}
