#include "OperationCommand.h"

#include "CommandContext.h"
#include "Operation.h"
#include "OperationType.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <mutex>

OperationCommand::OperationCommand(const OperationType &operationType)
    : Command(lastingName(operationType.action()), NeedsIdleDocument), type(operationType)
{
}

void OperationCommand::run(const CommandContext &context)
{
    context.applyOperation(Operation(&type));
}

const char *OperationCommand::lastingName(const QString &name)
{
    static std::mutex lock;
    static std::deque<QByteArray> names;
    const std::lock_guard<std::mutex> guard(lock);
    const QByteArray bytes = name.toLatin1();
    for (const QByteArray &known : names)
        if (known == bytes)
            return known.constData();
    names.push_back(bytes);
    return names.back().constData();
}
