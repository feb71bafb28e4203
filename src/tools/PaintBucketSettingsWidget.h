#pragma once

#include <QWidget>

namespace Ui {
class PaintBucketSettingsWidget;
}

// The paint bucket's panel: the tolerance of the fill, as the wand's.
class PaintBucketSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PaintBucketSettingsWidget(QWidget *parent = nullptr);
    ~PaintBucketSettingsWidget() override;

    int tolerance() const;

signals:
    void settingsChanged();

private:
    Ui::PaintBucketSettingsWidget *ui;
};
