#include "PlainText.h"

QString PlainText::toolTip(const QString &text)
{
    if (text.isEmpty())
        return text;
    // "pre" keeps runs of spaces and the line breaks, which rich text would fold.
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

QString PlainText::withoutMnemonic(const QString &text)
{
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}
