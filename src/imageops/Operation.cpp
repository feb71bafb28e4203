/*
 * Turns an operation id and loose values into a checked operation, and runs or records it. A value
 * starts with the defaults of its type; each override then goes through set(), which stores only
 * what OperationParameter::checked() accepts. The members here also work without a type and then
 * give empty results.
 */
#include "Operation.h"

#include "OperationRegistry.h"
#include "OperationType.h"

#include <QJsonValue>

Operation::Operation(const OperationType *type) : kind(type)
{
    if (!kind)
        return;
    for (const OperationParameter &parameter : kind->parameters)
        values.insert(parameter.name, parameter.defaultValue);
}

Operation Operation::fromParameters(const QString &id, const QVariantMap &parameters,
                                    QString *error)
{
    const OperationType *type = OperationRegistry::find(id);
    if (!type) {
        if (error)
            *error = QStringLiteral("There is no operation \"%1\".").arg(id);
        return Operation();
    }
    Operation operation(type);
    // All or nothing: the first unknown name or refused value discards the operation. The map is
    // walked in key order, so with several bad entries the error names the alphabetically first.
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        if (!type->parameter(it.key())) {
            if (error)
                *error = QStringLiteral("The operation \"%1\" has no parameter \"%2\".")
                             .arg(id, it.key());
            return Operation();
        }
        if (!operation.set(it.key(), it.value(), error))
            return Operation();
    }
    return operation;
}

Operation Operation::fromJson(const QString &id, const QJsonObject &parameters, QString *error)
{
    return fromParameters(id, parameters.toVariantMap(), error);
}

QString Operation::id() const
{
    return kind ? kind->id : QString();
}

QString Operation::title() const
{
    return kind ? kind->label() : QString();
}

int Operation::choiceIndex(const QString &name) const
{
    const OperationParameter *parameter = kind ? kind->parameter(name) : nullptr;
    // Gives -1 for an unknown name, and also for a parameter that is no choice, since its list is
    // empty.
    return parameter ? int(parameter->choices.indexOf(choice(name))) : -1;
}

bool Operation::set(const QString &name, const QVariant &value, QString *error)
{
    const OperationParameter *parameter = kind ? kind->parameter(name) : nullptr;
    if (!parameter) {
        if (error)
            *error =
                QStringLiteral("The operation \"%1\" has no parameter \"%2\".").arg(id(), name);
        return false;
    }
    const QVariant checked = parameter->checked(value, error);
    // A null variant is the refusal signal; returning before the insert keeps the old value.
    if (checked.isNull())
        return false;
    values.insert(name, checked);
    return true;
}

QJsonObject Operation::parametersJson() const
{
    QJsonObject json;
    if (!kind)
        return json;
    for (const OperationParameter &parameter : kind->parameters)
        json.insert(parameter.name, parameter.toJson(values.value(parameter.name)));
    return json;
}

QImage Operation::apply(const QImage &image, OperationProgress &progress) const
{
    return kind && kind->apply ? kind->apply(image, *this, progress) : QImage();
}

bool Operation::operator==(const Operation &other) const
{
    // Types are compared by address, which works because the registry holds a single object for
    // each.
    return kind == other.kind && values == other.values;
}
