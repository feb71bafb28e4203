#pragma once

#include <QColor>
#include <QWidget>

namespace Ui {
class ColorBoxWidget;
}
class QLabel;

// The two current colours: primary (left button) and secondary (right button). A click on a
// swatch opens the colour dialog.
class ColorBoxWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ColorBoxWidget(QWidget *parent = nullptr);
    ~ColorBoxWidget() override;

    QColor primaryColor() const;
    QColor secondaryColor() const;
    void setPrimaryColor(const QColor &color);
    void setSecondaryColor(const QColor &color);

signals:
    void primaryColorChanged(QColor color);
    void secondaryColorChanged(QColor color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::ColorBoxWidget *ui;
};
