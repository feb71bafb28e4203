#include "ZoomBox.h"

ZoomBox::ZoomBox(QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("zoomCombo"));
    setFocusPolicy(Qt::NoFocus);
    addItems({QString(), QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("33%"),
              QStringLiteral("50%"), QStringLiteral("66%"), QStringLiteral("75%"),
              QStringLiteral("100%"), QStringLiteral("200%"), QStringLiteral("300%"),
              QStringLiteral("400%"), QStringLiteral("500%"), QStringLiteral("600%"),
              QStringLiteral("800%")});
    // Separators have no text, which is how the steps recognise them.
    insertSeparator(1);
    insertSeparator(8);
    insertSeparator(10);
    setEnabled(true);
}

QString ZoomBox::zoomText(float scale)
{
    return QString::number(int(scale * 100.0f)) + QLatin1Char('%');
}

void ZoomBox::showZoom(float scale)
{
    setItemText(0, zoomText(scale));
    setCurrentIndex(0);
}

void ZoomBox::selectZoom(float scale)
{
    const int preset = findText(zoomText(scale), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (preset >= 0)
        setCurrentIndex(preset);
    else
        showZoom(scale);
}

bool ZoomBox::stepIn()
{
    const int before = currentIndex();
    // Past the last entry nothing is current; one more step wraps round to entry 0.
    setCurrentIndex(before + 1);
    if (currentText().isEmpty())
        setCurrentIndex(currentIndex() + 1);
    return keepUnlessEmpty(before);
}

bool ZoomBox::stepOut()
{
    const int before = currentIndex();
    if (before > 0)
        setCurrentIndex(before - 1);
    if (currentText().isEmpty())
        setCurrentIndex(currentIndex() - 1);
    return keepUnlessEmpty(before);
}

bool ZoomBox::keepUnlessEmpty(int before)
{
    // Entry 0 has no text until a document's zoom was shown in it: there is nowhere to go.
    if (!currentText().isEmpty())
        return true;
    setCurrentIndex(before);
    return false;
}
