/*
 * Builds parameter descriptions and converts their values between loose variants, strict types and
 * JSON. The factories all start from integer() and then replace what differs. checked() is the
 * gate for incoming values: it returns the value in the parameter's own type, or a null variant
 * with a message. toJson() writes values in a form that checked() takes back, and describe() uses
 * it for the default.
 */
#include "OperationParameter.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <cmath>

namespace {
// Looks at the stored type and not at convertibility: QVariant would turn the string "12" or the
// boolean true into a number, and both must be refused.
bool isNumber(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString describeNumber(double value)
{
    // Ten significant digits without trailing zeros, so bounds read naturally in messages: 100
    // gives "100" and 0.5 gives "0.5".
    return QString::number(value, 'g', 10);
}
} // namespace

OperationParameter OperationParameter::integer(const char *name, const char *label, int minimum,
                                               int maximum, int defaultValue, const char *unit)
{
    OperationParameter parameter;
    parameter.name = QLatin1String(name);
    // Only the pointer is kept, so the text must outlive the parameter, as a string literal does.
    parameter.label = label;
    parameter.type = Type::Integer;
    parameter.minimum = minimum;
    parameter.maximum = maximum;
    parameter.defaultValue = defaultValue;
    parameter.unit = QString::fromUtf8(unit);
    return parameter;
}

OperationParameter OperationParameter::number(const char *name, const char *label, double minimum,
                                              double maximum, double defaultValue, const char *unit)
{
    // The zeros are placeholders; the real bounds and default follow as doubles, so that fractions
    // survive and the default has the type checked() returns.
    OperationParameter parameter = integer(name, label, 0, 0, 0, unit);
    parameter.type = Type::Number;
    parameter.minimum = minimum;
    parameter.maximum = maximum;
    parameter.defaultValue = defaultValue;
    return parameter;
}

OperationParameter OperationParameter::boolean(const char *name, const char *label,
                                               bool defaultValue)
{
    OperationParameter parameter = integer(name, label, 0, 1, 0);
    parameter.type = Type::Boolean;
    parameter.defaultValue = defaultValue;
    return parameter;
}

OperationParameter OperationParameter::choice(const char *name, const char *label,
                                              QStringList choices, const QString &defaultValue,
                                              std::vector<const char *> labels)
{
    OperationParameter parameter = integer(name, label, 0, 0, 0);
    parameter.type = Type::Choice;
    // The highest valid index, 1 for two choices. It has to be read before the next line moves the
    // list away.
    parameter.maximum = choices.size() - 1;
    parameter.choices = std::move(choices);
    parameter.defaultValue = defaultValue;
    parameter.choiceLabels = std::move(labels);
    return parameter;
}

OperationParameter OperationParameter::colour(const char *name, const char *label,
                                              const QColor &defaultValue)
{
    OperationParameter parameter = integer(name, label, 0, 0, 0);
    parameter.type = Type::Colour;
    parameter.defaultValue = defaultValue;
    return parameter;
}

QVariant OperationParameter::checked(const QVariant &value, QString *error) const
{
    const auto fail = [this, error](const QString &why) {
        // Both placeholders are filled in one arg() call, so a "%2" inside the name would not be
        // replaced in turn. A radius of 11 where 1 to 10 is allowed gives: The parameter "radius"
        // must be a whole number from 1 to 10.
        if (error)
            *error = QStringLiteral("The parameter \"%1\" %2.").arg(name, why);
        return QVariant();
    };
    const QString range =
        QStringLiteral("from %1 to %2").arg(describeNumber(minimum), describeNumber(maximum));
    switch (type) {
    case Type::Integer: {
        if (!isNumber(value))
            return fail(QStringLiteral("must be a whole number"));
        const double number = value.toDouble();
        // Numbers from JSON may arrive as doubles, so 3.0 passes as 3 while 2.5 is refused.
        // Infinity equals its own floor, which is why it needs the separate test.
        if (!std::isfinite(number) || number != std::floor(number))
            return fail(QStringLiteral("must be a whole number"));
        // Comes before the cast: integer() sets bounds that fit an int, so a number within them
        // converts without overflow.
        if (number < minimum || number > maximum)
            return fail(QStringLiteral("must be a whole number ") + range);
        return int(number);
    }
    case Type::Number: {
        const double number = value.toDouble();
        if (!isNumber(value) || !std::isfinite(number))
            return fail(QStringLiteral("must be a number"));
        if (number < minimum || number > maximum)
            return fail(QStringLiteral("must be a number ") + range);
        // The result is a double whatever came in: an int 5 is stored as 5.0.
        return number;
    }
    case Type::Boolean:
        if (value.userType() != QMetaType::Bool)
            return fail(QStringLiteral("must be true or false"));
        return value.toBool();
    case Type::Choice:
        if (value.userType() != QMetaType::QString || !choices.contains(value.toString()))
            return fail(QStringLiteral("must be one of \"%1\"")
                            .arg(choices.join(QStringLiteral("\", \""))));
        return value.toString();
    case Type::Colour: {
        QColor colour;
        // Anything that matches neither form leaves the colour invalid and is refused below. The
        // "#" test keeps out colour names such as "red", which QColor would accept.
        if (value.userType() == QMetaType::QColor)
            colour = value.value<QColor>();
        else if (value.userType() == QMetaType::QString &&
                 value.toString().startsWith(QLatin1Char('#')))
            colour = QColor(value.toString());
        if (!colour.isValid())
            return fail(QStringLiteral("must be a colour written \"#rrggbb\" or \"#aarrggbb\""));
        return colour;
    }
    }
    // Each case above returns, so this is reached only when `type` holds a value outside the enum.
    return fail(QStringLiteral("has an unknown type"));
}

QJsonValue OperationParameter::toJson(const QVariant &value) const
{
    switch (type) {
    case Type::Integer:
        return value.toInt();
    case Type::Number:
        return value.toDouble();
    case Type::Boolean:
        return value.toBool();
    case Type::Choice:
        return value.toString();
    case Type::Colour: {
        const QColor colour = value.value<QColor>();
        // Alpha is written only when it matters: opaque red gives "#ff0000", and red with alpha
        // 128 gives "#80ff0000". Both forms are read back by checked().
        return colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
    }
    }
    return QJsonValue();
}

QJsonObject OperationParameter::describe() const
{
    QJsonObject description{{QStringLiteral("name"), name},
                            {QStringLiteral("type"), typeName(type)},
                            {QStringLiteral("default"), toJson(defaultValue)}};
    // Other types use the bounds internally, a choice for its last index and a boolean for 0 and
    // 1, so they are left out of the description.
    if (type == Type::Integer || type == Type::Number) {
        description.insert(QStringLiteral("minimum"), minimum);
        description.insert(QStringLiteral("maximum"), maximum);
    }
    if (type == Type::Choice)
        description.insert(QStringLiteral("choices"), QJsonArray::fromStringList(choices));
    if (!unit.isEmpty())
        description.insert(QStringLiteral("unit"), unit);
    return description;
}

OperationParameter &OperationParameter::shownOnlyFor(const char *choiceName,
                                                     QStringList shownChoices)
{
    onlyFor = QLatin1String(choiceName);
    onlyForChoices = std::move(shownChoices);
    // Returning the object lets the call be chained onto a factory inside a parameter list, where
    // the temporary is copied before it ends.
    return *this;
}

QString OperationParameter::translatedLabel() const
{
    return label ? QCoreApplication::translate("OperationType", label) : name;
}

QString OperationParameter::translatedChoice(int index) const
{
    // Choice labels may be missing or fewer than the choices. The untranslated name then serves,
    // and an index outside the choices as well gives an empty string.
    if (index >= 0 && index < int(choiceLabels.size()) && choiceLabels[size_t(index)])
        return QCoreApplication::translate("OperationType", choiceLabels[size_t(index)]);
    return choices.value(index);
}

QString OperationParameter::typeName(Type type)
{
    switch (type) {
    case Type::Integer:
        return QStringLiteral("integer");
    case Type::Number:
        return QStringLiteral("number");
    case Type::Boolean:
        return QStringLiteral("boolean");
    case Type::Choice:
        return QStringLiteral("choice");
    case Type::Colour:
        return QStringLiteral("colour");
    }
    return QString();
}
