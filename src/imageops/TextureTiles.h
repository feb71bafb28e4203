#pragma once

#include "PixelFilters.h"

#include <QImage>

// The textures of the Texture filter, generated here rather than drawn elsewhere: seamless grey
// tiles (QImage::Format_Grayscale8) around mid grey, made once on first use from fixed seeds, so
// the same texture lies the same way on every run.
class TextureTiles
{
public:
    static const QImage &tile(PixelFilters::Texture kind);

    static QImage canvas();
    static QImage paper();
    static QImage brick();
};
