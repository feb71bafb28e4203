#include "ShapeClipboard.h"

SelectionMask &ShapeClipboard::shape()
{
    static SelectionMask kept;
    return kept;
}

QImage &ShapeClipboard::pattern()
{
    static QImage kept;
    return kept;
}

void ShapeClipboard::clear()
{
    shape() = SelectionMask();
    pattern() = QImage();
}
