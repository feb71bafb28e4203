#include "ScanResultReader.h"

#include "ImageLoader.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ScanResultReader::Status ScanResultReader::read(const QString &path, OperationProgress *progress)
{
    picture = QImage();
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
    const int descriptor =
        open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT)
            return refuse(tr("The scanning helper left no picture."));
        if (error == ELOOP)
            return refuse(tr("It is a symbolic link; links are not followed."));
        return refuse(qt_error_string(error));
    }
    struct stat info = {};
    const bool regular = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    close(descriptor);
    if (!regular)
        return refuse(tr("It is not a regular file."));

    // The folder is the user's alone and the helper has ended, so the name still leads to the
    // file just looked at.
    ImageLoader loader;
    switch (loader.load(path, progress)) {
    case ImageLoader::Opened:
        result = Read;
        break;
    case ImageLoader::OpenedDamaged:
        result = ReadDamaged;
        break;
    case ImageLoader::Refused:
        return refuse(loader.reason());
    case ImageLoader::Cancelled:
        why = loader.reason();
        result = Cancelled;
        return result;
    }
    picture = loader.image();
    why = loader.reason();
    return result;
}

ScanResultReader::Status ScanResultReader::refuse(const QString &reason)
{
    picture = QImage();
    why = reason;
    result = Refused;
    return result;
}
