#pragma once

#include "OperationProgress.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <memory>

class QThread;

namespace Ui {
class ImagePropertiesDialog;
}

// What there is to know about a document: its size and resolution (which may be changed here),
// its file's format, size on disk and path, whether it has transparency, how many colours it has
// (counted by a worker while the dialog is open) and the EXIF fields of a photo.
class ImagePropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    // `exif` is the EXIF block of the file the document was opened from, if any.
    ImagePropertiesDialog(const QImage &image, const QString &path, const QByteArray &exif,
                          QWidget *parent = nullptr);
    ~ImagePropertiesDialog() override;

    // In pixels per inch, as entered.
    double pixelsPerInch() const;
    // The resolution an image has, in pixels per inch; 96 when it tells none.
    static double pixelsPerInchOf(const QImage &image);

private:
    void countColours(const QImage &image);

    Ui::ImagePropertiesDialog *ui;
    std::shared_ptr<OperationProgress> counting;
    QThread *counter = nullptr;
    int unit = 0;
};
