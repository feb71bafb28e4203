#pragma once

#include "SaveFileNames.h"

#include <QDialog>

namespace Ui {
class FormatOptionsDialog;
}

// The options of a file format, asked after Save As has its file name: the quality of JPEG,
// WebP, AVIF, HEIF and JPEG XL, PNG's compression level, TIFF's compression. Each format starts
// from its value in the settings, and OK keeps the new one there, so the next save remembers it.
class FormatOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    // `suffix` names the format (its first suffix, "jpg", "webp").
    FormatOptionsDialog(SaveFileNames::Options options, const QString &formatName,
                        const QString &suffix, QWidget *parent = nullptr);
    ~FormatOptionsDialog() override;

    // Whether a format of these options asks anything at all.
    static bool asks(SaveFileNames::Options options);

    void accept() override;

private:
    Ui::FormatOptionsDialog *ui;
    SaveFileNames::Options shown;
    QByteArray format;
};
