#pragma once

#include "SelectionMask.h"

#include <QImage>

// What the program keeps apart from the system clipboard: a copied selection shape and the
// pattern of Fill With Pattern. Both live until the program ends or Purge drops them.
class ShapeClipboard
{
public:
    static SelectionMask &shape();
    static QImage &pattern();
    // Where the last copy of a selection came from in its image, and its size; pasting at the
    // original position uses it while the clipboard still holds an image of that size.
    static QRect &copiedFrom();
    static void clear();
};
