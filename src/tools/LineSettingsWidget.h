#pragma once

#include <QWidget>

namespace Ui {
class LineSettingsWidget;
}

// Settings panel of the line tool: width, opacity, anti-aliasing, arrowheads and line style.
class LineSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LineSettingsWidget(QWidget *parent = nullptr);
    ~LineSettingsWidget() override;

    int lineWidth() const;
    int lineOpacity() const;
    bool antialias() const;
    int lineStyle() const;
    // 2 for arrowheads at both ends, 1 for one at the end, 0 for none.
    int arrowStyle() const;

signals:
    void settingsChanged();

private slots:
    void on_arrowCheckBox_clicked(bool checked);
    void on_arrowCheckBox2_clicked(bool checked);

private:
    Ui::LineSettingsWidget *ui;
};
