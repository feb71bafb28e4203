/*
 * Turns the stored id, title and parameters into a translated label, a lookup by name, a JSON
 * description and an action name.
 */
#include "OperationType.h"

#include <QCoreApplication>
#include <QJsonArray>

QString OperationType::label() const
{
    return QCoreApplication::translate("OperationType", title);
}

const OperationParameter *OperationType::parameter(const QString &name) const
{
    // The result points into the vector, so changing parameters can invalidate it.
    for (const OperationParameter &candidate : parameters)
        if (candidate.name == name)
            return &candidate;
    return nullptr;
}

QJsonObject OperationType::describe() const
{
    QJsonArray described;
    for (const OperationParameter &each : parameters)
        described.append(each.describe());
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), QLatin1String(title)},
            {QStringLiteral("parameters"), described}};
}

QString OperationType::action() const
{
    if (!actionName.isEmpty())
        return actionName;
    // Only the first letter changes: "gaussianBlur" gives "actionGaussianBlur".
    return QStringLiteral("action") + id.left(1).toUpper() + id.mid(1);
}
