#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// One typed parameter of an image operation: its name (as a recipe and a history step write it),
// its type, its range or choices, its default and its unit, and an untranslated label for a form.
// Labels and choice labels are translated in the context "OperationType".
class OperationParameter
{
public:
    enum class Type
    {
        Integer,
        Number,
        Boolean,
        // One of `choices`, written as its name.
        Choice,
        // "#rrggbb" or "#aarrggbb" in JSON, a QColor in a QVariantMap.
        Colour
    };

    static OperationParameter integer(const char *name, const char *label, int minimum, int maximum,
                                      int defaultValue, const char *unit = "");
    static OperationParameter number(const char *name, const char *label, double minimum,
                                     double maximum, double defaultValue, const char *unit = "");
    static OperationParameter boolean(const char *name, const char *label, bool defaultValue);
    // `labels` name the choices in a form, one each; without them the names serve.
    static OperationParameter choice(const char *name, const char *label, QStringList choices,
                                     const QString &defaultValue,
                                     std::vector<const char *> labels = {});
    static OperationParameter colour(const char *name, const char *label,
                                     const QColor &defaultValue);

    QString name;
    Type type = Type::Integer;
    double minimum = 0;
    double maximum = 0;
    QVariant defaultValue;
    QString unit;
    QStringList choices;
    const char *label = nullptr;
    std::vector<const char *> choiceLabels;

    // `value` as this parameter's type (an int, a double, a bool, a choice's name, a QColor), or
    // a null QVariant with `error` naming the parameter and what is wrong. A JSON value (from
    // QJsonValue::toVariant()) and a QVariantMap's value are both understood; a string is never
    // taken for a number.
    QVariant checked(const QVariant &value, QString *error) const;
    // The value as JSON writes it.
    QJsonValue toJson(const QVariant &value) const;
    // The parameter's description: name, type, range or choices, default, unit.
    QJsonObject describe() const;

    // A form shows it only while the choice `choiceName` is one of `shownChoices`.
    OperationParameter &shownOnlyFor(const char *choiceName, QStringList shownChoices);
    QString onlyFor;
    QStringList onlyForChoices;

    QString translatedLabel() const;
    QString translatedChoice(int index) const;
    static QString typeName(Type type);
};
