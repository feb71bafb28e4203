#pragma once

#include <QComboBox>

// The zoom box of the main toolbar: preset levels with separators, and entry 0, which shows the
// active document's zoom when it is not a preset. The zoom commands step from the document's
// zoom to the next larger or smaller preset.
class ZoomBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ZoomBox(QWidget *parent = nullptr);

    static QString zoomText(float scale);

    // Writes the zoom into entry 0 and selects it.
    void showZoom(float scale);
    // Selects the preset that matches the zoom, else shows it in entry 0.
    void selectZoom(float scale);
    // Select the smallest preset above `scale`, or the largest below it. Both return false,
    // leaving the box as it was, when there is none (at 800 % and at 10 %).
    bool stepIn(float scale);
    bool stepOut(float scale);

private:
    // The preset's zoom in percent, or 0 for entry 0 and the separators.
    int presetPercent(int index) const;
};
