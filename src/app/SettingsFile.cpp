#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Nothing can ever be made under the null device: QSettings pointed there reads no file, fails
// every write, and keeps the values it was given in memory.
const char nowhere[] = "/dev/null";
} // namespace

QStringList SettingsFile::userFiles()
{
    // QSettings tells its file's name only once made, and making one reads its files: one of an
    // organisation that no one has names the user's folder without reading anything.
    const QString probeOrganization =
        QStringLiteral("canvaro-probe-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString probeApplication = QStringLiteral("probe");
    QString folder = QSettings(QSettings::defaultFormat(), QSettings::UserScope, probeOrganization,
                               probeApplication)
                         .fileName();
    const QString probeTail = probeOrganization + QLatin1Char('/') + probeApplication;
    const int tailAt = folder.lastIndexOf(probeTail);
    if (tailAt < 0)
        return {};
    const QString extension = folder.mid(tailAt + probeTail.size());
    folder.truncate(tailAt);

    // As QSettings() chooses them.
    QString organization = QCoreApplication::organizationName();
    if (organization.isEmpty())
        organization = QCoreApplication::organizationDomain();
    if (organization.isEmpty())
        organization = QStringLiteral("Unknown Organization");
    const QString application = QCoreApplication::applicationName();
    QStringList files;
    if (!application.isEmpty()) {
        const QString file = folder + organization + QLatin1Char('/') + application + extension;
        files << file << file + QStringLiteral(".lock");
    }
    files << folder + organization + extension;
    return files;
}

QString SettingsFile::refusal(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const QString shown = QDir::toNativeSeparators(path);
    struct stat info
    {
    };
    // What cannot be looked at cannot be opened by QSettings either.
    if (lstat(name.constData(), &info) != 0)
        return QString();
    if (S_ISLNK(info.st_mode)) {
        // A link may lead to the user's own file, kept elsewhere; anything else it may lead to
        // would be replaced by the first write.
        if (stat(name.constData(), &info) != 0)
            return tr("\"%1\" is a link to nothing; it is left alone.").arg(shown);
        if (!S_ISREG(info.st_mode))
            return tr("\"%1\" is a link to something other than a file; it is left alone.")
                .arg(shown);
    } else if (!S_ISREG(info.st_mode)) {
        return tr("\"%1\" is not a plain file; it is left alone.").arg(shown);
    }
    if (info.st_uid != geteuid())
        return tr("\"%1\" belongs to another user; it is left alone.").arg(shown);
    if (info.st_size > maximumBytes)
        return tr("\"%1\" is larger than any settings file; it is left alone.").arg(shown);
    return QString();
}

bool SettingsFile::check()
{
    QString reason;
    for (const QString &file : userFiles()) {
        reason = refusal(file);
        if (!reason.isEmpty())
            break;
    }
    if (reason.isEmpty())
        return true;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QString::fromLatin1(nowhere));
    qWarning("%s", qPrintable(tr("The settings are kept for this run only: %1").arg(reason)));
    return false;
}
