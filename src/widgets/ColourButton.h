#pragma once

#include <QColor>
#include <QToolButton>

// A button that shows a colour as its swatch and lets the user choose another in the colour
// dialog, transparency included.
class ColourButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ColourButton(QWidget *parent = nullptr);

    QColor colour() const { return current; }
    void setColour(const QColor &colour);
    // Whether the colour dialog offers transparency (on by default); without it every colour
    // chosen or set is opaque.
    void setAlphaShown(bool shown);

signals:
    void colourChanged(const QColor &colour);

private:
    void choose();

    QColor current = Qt::black;
    bool alphaShown = true;
};
