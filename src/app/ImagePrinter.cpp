/*
 * Paints an image on a printer, reporting failure at either end of the job.
 */
#include "ImagePrinter.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QtGlobal>

bool ImagePrinter::print(QPrinter *printer, const QImage &image)
{
    QPainter painter;
    if (!painter.begin(printer)) {
        qWarning("Failed to init printer");
        return false;
    }
    if (!image.isNull())
        painter.drawImage(0, 0, image);
    // Ended by hand, since the painter's destructor would discard the result.
    if (!painter.end()) {
        qWarning("Failed to finish the print job");
        return false;
    }
    return true;
}
