#pragma once

class QImage;
class QPrinter;

// Puts an image on one page at its pixel size, from the top-left corner of the printable area;
// what does not fit is cut off, never scaled.
class ImagePrinter
{
public:
    // False, with a warning in the log, when the printer could not be opened or the job not
    // finished. A null image makes an empty page.
    static bool print(QPrinter *printer, const QImage &image);
};
