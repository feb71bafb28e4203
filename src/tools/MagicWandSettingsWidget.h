#pragma once

#include <QWidget>

namespace Ui {
class MagicWandSettingsWidget;
}

// The magic wand's panel: tolerance and the "Color" option (also select the other areas of
// exactly the clicked colour).
class MagicWandSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MagicWandSettingsWidget(QWidget *parent = nullptr);
    ~MagicWandSettingsWidget() override;

    int tolerance() const;
    bool matchAll() const;

signals:
    void settingsChanged();

private:
    Ui::MagicWandSettingsWidget *ui;
};
