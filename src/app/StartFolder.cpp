/*
 * Picks a dialog's starting folder by testing candidates in turn and returning the first that is a
 * folder on disk at that moment; remember() stores the one candidate that comes from earlier use,
 * under the key both functions share.
 */
#include "StartFolder.h"

#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const char *const lastFolderKey = "LastFolder";

bool isFolder(const QString &path)
{
    // An existing path that names a plain file fails as well.
    return !path.isEmpty() && QFileInfo(path).isDir();
}
} // namespace

QString StartFolder::forDocument(const QString &documentPath)
{
    const Settings *settings = Settings::instance();
    if (!documentPath.isEmpty() && settings->startInDocumentFolder()) {
        const QString folder = QFileInfo(documentPath).absolutePath();
        if (isFolder(folder))
            return folder;
    }
    if (isFolder(settings->startFolder()))
        return settings->startFolder();
    const QString last = QSettings().value(lastFolderKey).toString();
    if (isFolder(last))
        return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The home folder is the last resort and is returned untested.
    return isFolder(pictures) ? pictures : QDir::homePath();
}

void StartFolder::remember(const QString &filePath)
{
    if (filePath.isEmpty())
        return;
    QSettings settings;
    settings.setValue(lastFolderKey, QFileInfo(filePath).absolutePath());
}
