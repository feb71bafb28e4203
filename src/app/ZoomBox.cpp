/*
 * Translates between zoom factors, where 1.0 is 100%, and the percent texts of a combo box. The
 * presets stand in ascending order, so stepIn() searches from the front and stepOut() from the
 * back, and each takes the first preset that fits.
 */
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
    // Each insertion shifts the later entries, so these positions count the separators already
    // added: 8 puts one before 100% and 10 one after it.
    insertSeparator(8);
    insertSeparator(10);
    setEnabled(true);
}

QString ZoomBox::zoomText(float scale)
{
    // The fraction is cut off, not rounded: 0.666 gives "66%", which selectZoom() then finds as a
    // preset.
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

int ZoomBox::presetPercent(int index) const
{
    if (index <= 0)
        return 0;
    const QString text = itemText(index);
    return text.leftRef(text.size() - 1).toInt();
}

bool ZoomBox::stepIn(float scale)
{
    // Half a percent apart: a zoom of 0.33 is the preset 33%, not below it.
    const float percent = scale * 100.0f;
    for (int i = 1; i < count(); ++i) {
        const int preset = presetPercent(i);
        if (preset > 0 && float(preset) > percent + 0.5f) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool ZoomBox::stepOut(float scale)
{
    const float percent = scale * 100.0f;
    for (int i = count() - 1; i > 0; --i) {
        const int preset = presetPercent(i);
        // From 1.5, that is 150%, the search passes 200% and stops at 100%.
        if (preset > 0 && float(preset) < percent - 0.5f) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}
