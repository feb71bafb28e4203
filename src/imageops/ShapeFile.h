#pragma once

#include "SelectionMask.h"

#include <QCoreApplication>
#include <QString>

// A selection's mask as a greyscale PNG file: white selected, black not, grey an edge's coverage.
class ShapeFile
{
    Q_DECLARE_TR_FUNCTIONS(ShapeFile)
public:
    // False, with `reason`, when the file cannot be written.
    static bool save(const SelectionMask &selection, const QString &path, QString *reason);
    // The mask in the file for an image of `size` (a mask of another size is scaled to it); an
    // empty one with `reason` when the file is not a readable image.
    static SelectionMask load(const QString &path, const QSize &size, QString *reason);
};
