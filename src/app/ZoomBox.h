#pragma once

#include <QComboBox>

// The zoom box of the main toolbar: preset levels with separators, and entry 0, which shows the
// active document's zoom when it is not a preset. The zoom commands move through it by position.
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
    // Move to the next or previous level, over separators. Both return false, leaving the box as it
    // was, when that would select entry 0 before any zoom was written into it.
    bool stepIn();
    bool stepOut();

private:
    bool keepUnlessEmpty(int before);
};
