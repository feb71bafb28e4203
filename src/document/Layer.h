#pragma once

#include <QImage>
#include <QString>

// One layer of a document's stack: its pixels and how it shows over the layers below it.
struct Layer
{
    QImage image;
    QString name;
    bool visible = true;
    // 0 (transparent) to 1 (as painted).
    qreal opacity = 1.0;
};
