#pragma once

#include <QObject>
#include <QPointer>

class PaintWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;

// Fills the status bar for the active document: the image size in pixels, the zoom, and the
// pointer's position in image pixels while the pointer is over the image. Shows nothing while no
// document is open.
class DocumentStatus : public QObject
{
    Q_OBJECT
public:
    DocumentStatus(QMdiArea *area, QStatusBar *bar);

    QString sizeText() const;
    QString zoomText() const;
    QString positionText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QMdiSubWindow *window);
    void showDocument();
    void showZoom();
    void showPointer(const QPoint &viewportPos);

    QMdiArea *area;
    QPointer<PaintWidget> canvas;
    QLabel *sizeLabel;
    QLabel *zoomLabel;
    QLabel *positionLabel;
};
