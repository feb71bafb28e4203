#pragma once

#include <QWidget>

namespace Ui {
class BlurSettingsWidget;
}

// Settings of the blur brush; the main window copies them into the tool on settingsChanged().
class BlurSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BlurSettingsWidget(QWidget *parent = nullptr);
    ~BlurSettingsWidget() override;

    int radius() const;
    int pressure() const;

signals:
    void settingsChanged();

private:
    Ui::BlurSettingsWidget *ui;
};
