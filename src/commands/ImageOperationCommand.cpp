#include "ImageOperationCommand.h"

#include "MagickBridge.h"

#include <QAction>
#include <QWidget>

ImageOperationCommand::ImageOperationCommand(const char *actionName,
                                             CommandContext::ImageWork operation,
                                             CommandContext::Scope workScope)
    : Command(actionName, NeedsIdleDocument), work(std::move(operation)), scope(workScope)
{
}

ImageOperationCommand::ImageOperationCommand(const char *actionName, BridgeOperation operation,
                                             CommandContext::Scope workScope)
    : ImageOperationCommand(
          actionName,
          [operation](const QImage &image, OperationProgress &progress) {
              return MagickBridge::instance()->apply(operation, image, &progress);
          },
          workScope)
{
}

void ImageOperationCommand::run(const CommandContext &context)
{
    context.applyToImage(title(context, actionName()), work, scope);
}

QString ImageOperationCommand::title(const CommandContext &context, const char *actionName)
{
    const QAction *action =
        context.dialogParent ? context.dialogParent->findChild<QAction *>(actionName) : nullptr;
    if (!action)
        return QString();
    QString text = action->text();
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text;
}
