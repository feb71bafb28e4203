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
    static void clear();
};
