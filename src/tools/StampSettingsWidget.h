#pragma once

#include <QWidget>

namespace Ui {
class StampSettingsWidget;
}

// Settings of the clone stamp; the main window copies them into the tool on settingsChanged().
class StampSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StampSettingsWidget(QWidget *parent = nullptr);
    ~StampSettingsWidget() override;

    int radius() const;
    int pressure() const;
    int step() const;
    bool fixed() const;
    bool precise() const;
    bool diffuse() const;

signals:
    void settingsChanged();

private slots:
    void onFixedChanged();

private:
    Ui::StampSettingsWidget *ui;
};
