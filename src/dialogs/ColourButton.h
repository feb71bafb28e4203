#pragma once

#include <QColor>
#include <QPushButton>

// A button that shows a colour and lets the user choose another in the colour dialog.
class ColourButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ColourButton(QWidget *parent = nullptr);

    QColor colour() const { return current; }
    void setColour(const QColor &colour);

signals:
    void colourChanged(const QColor &colour);

private:
    void choose();

    QColor current = Qt::black;
};
