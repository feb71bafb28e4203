#pragma once

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

class OperationProgress;
class OperationType;

// An image operation as a value: its type and a checked value for every parameter of it. It is
// what a dialog edits, what runs on an image and what a history step records; two with the same
// type and values are equal.
class Operation
{
public:
    // No operation: isValid() is false and apply() gives a null image.
    Operation() = default;
    // `type` with the default of every parameter; `type` outlives the value (the registry's do).
    explicit Operation(const OperationType *type);

    // The operation of the registry named `id` with `parameters` checked against its types and
    // ranges: a missing parameter takes its default. An unknown id, an unknown parameter or a
    // value of the wrong type or out of range gives an invalid value and `error` naming it.
    static Operation fromParameters(const QString &id, const QVariantMap &parameters,
                                    QString *error = nullptr);
    static Operation fromJson(const QString &id, const QJsonObject &parameters,
                              QString *error = nullptr);

    bool isValid() const { return kind != nullptr; }
    const OperationType *type() const { return kind; }
    QString id() const;
    // The translated title.
    QString title() const;

    // The parameter's value as its type stores it; a null QVariant for an unknown name.
    QVariant value(const QString &name) const { return values.value(name); }
    int integer(const QString &name) const { return values.value(name).toInt(); }
    double number(const QString &name) const { return values.value(name).toDouble(); }
    bool boolean(const QString &name) const { return values.value(name).toBool(); }
    QString choice(const QString &name) const { return values.value(name).toString(); }
    // The index of the choice among the parameter's choices.
    int choiceIndex(const QString &name) const;
    QColor colour(const QString &name) const { return values.value(name).value<QColor>(); }
    // Checks `value` as the parameter `name` takes it; false, with `error`, leaves it as it was.
    bool set(const QString &name, const QVariant &value, QString *error = nullptr);

    QVariantMap parameters() const { return values; }
    QJsonObject parametersJson() const;

    // What the operation makes of `image`, as its type tells.
    QImage apply(const QImage &image, OperationProgress &progress) const;

    bool operator==(const Operation &other) const;
    bool operator!=(const Operation &other) const { return !(*this == other); }

private:
    const OperationType *kind = nullptr;
    QVariantMap values;
};
