/*
 * Holds each value in a function-local static, made on first use and handed out by reference, so
 * callers share one copy.
 */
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

QRect &ShapeClipboard::copiedFrom()
{
    static QRect kept;
    return kept;
}

void ShapeClipboard::clear()
{
    copiedFrom() = QRect();
    shape() = SelectionMask();
    pattern() = QImage();
}
