// Saving over a file keeps what the file is besides its bytes: its owner, its permission bits, its
// extended attributes and ACL, its other names (hard links) and the link that leads to it.

#include "Fixtures.h"
#include "ImageFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QColor colourOf(const QString &path)
{
    // The test images are one flat colour and larger than 4 x 4, so this one pixel stands for the
    // whole picture. A file that cannot be decoded gives a null image and so an invalid colour,
    // which equals none of the expected ones.
    return QImage(path).pixelColor(3, 3);
}

// Follows symbolic links, so a link reports on the file it leads to. The result of the call is
// dropped; the struct starts zeroed so that a failure does not hand back stray memory.
struct stat statOf(const QString &path)
{
    struct stat info = {};
    (void)::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Hidden and system entries are listed too, so that a temporary file left under a dotted name, or
// a broken link, shows up in the comparison.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

QByteArray attribute(const QString &path, const char *name)
{
    QByteArray value(4096, '\0');
    // getxattr never shortens a value: one longer than the 4096 bytes makes the call fail instead.
    const ssize_t size =
        ::getxattr(QFile::encodeName(path).constData(), name, value.data(), size_t(value.size()));
    // A missing attribute and an empty one both come back as an empty array, so callers compare
    // with a value that is not empty.
    return size < 0 ? QByteArray() : value.left(int(size));
}

// An access ACL in the kernel's own layout: the owner may read and write, the user `reader` may
// read, nobody else may do anything.
QByteArray accessAcl(uid_t reader)
{
    // Four bytes of version, then five entries of eight bytes each (tag, permissions, id): 44
    // bytes in all. The kernel wants the entries in this order and refuses the list otherwise.
    QByteArray acl;
    auto add32 = [&acl](quint32 value) {
        acl.append(reinterpret_cast<const char *>(&value), sizeof value);
    };
    auto entry = [&](quint16 tag, quint16 permissions, quint32 id) {
        acl.append(reinterpret_cast<const char *>(&tag), sizeof tag);
        acl.append(reinterpret_cast<const char *>(&permissions), sizeof permissions);
        add32(id);
    };
    // Entries that name no particular user or group carry this id, all bits set.
    const quint32 undefinedId = quint32(-1);
    add32(2);                    // version
    entry(0x01, 6, undefinedId); // owner
    entry(0x02, 4, reader);      // named user
    entry(0x04, 0, undefinedId); // owning group
    // An ACL with a named user must have a mask. It caps what the named user and the groups get,
    // and stat shows it in place of the group bits, so the file's mode reads 0640 here.
    entry(0x10, 4, undefinedId); // mask
    entry(0x20, 0, undefinedId); // others
    return acl;
}

} // namespace

// The tests share a pattern: write a red image, give the file some property, write a blue image
// over it, then check that the blue arrived and the property stayed. Checking the colour matters,
// since a save that did nothing would keep every property.
class TestSaveMetadata : public QObject
{
    Q_OBJECT
private slots:
    void permissionBitsAreKept_data();
    void permissionBitsAreKept();
    void extendedAttributesAndAclAreKept();
    void hardLinkedFileStaysOneFile();
    void ownerIsKept();
    void symbolicLinkIsWrittenThrough();

private:
    // Shared by the tests that look only at their own file, each under a name of its own. Tests
    // that compare a whole folder listing make a separate folder.
    QTemporaryDir folder;
};

void TestSaveMetadata::permissionBitsAreKept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    // Neither is what a new file gets from the usual umask.
    QTest::newRow("group may read, others nothing") << "a.png" << 0640;
    // The leading 2 lies outside the nine read, write and execute bits, so a save that carried
    // over only 0777 would lose it.
    QTest::newRow("set-group-ID") << "b.png" << 02644;
}

void TestSaveMetadata::permissionBitsAreKept()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    const QString path = folder.filePath(name);
    QVERIFY(ImageFile::write(filled(QSize(24, 16), Qt::red, QImage::Format_RGB32), path));
    // chmod is not subject to the umask, so the file has exactly this mode before the save under
    // test.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    QString error;
    QVERIFY2(ImageFile::write(filled(QSize(24, 16), Qt::blue, QImage::Format_RGB32), path, &error),
             qPrintable(error));
    QCOMPARE(colourOf(path), QColor(Qt::blue));
    // The mask drops the file type from st_mode and keeps the twelve bits that chmod sets.
    QCOMPARE(int(statOf(path).st_mode & 07777), mode);
}

void TestSaveMetadata::extendedAttributesAndAclAreKept()
{
    const QString path = folder.filePath(QStringLiteral("tagged.png"));
    QVERIFY(ImageFile::write(filled(QSize(24, 16), Qt::red, QImage::Format_RGB32), path));
    const QByteArray file = QFile::encodeName(path);
    const QByteArray tag("holiday 2024");
    if (::setxattr(file.constData(), "user.canvaro.test", tag.constData(), size_t(tag.size()), 0))
        QSKIP("the temporary folder's file system keeps no user attributes");
    const QByteArray acl = accessAcl(65534);
    // A refusal is remembered, not skipped at once, so that the plain attribute is still checked
    // on file systems without ACLs.
    const bool aclKept = ::setxattr(file.constData(), "system.posix_acl_access", acl.constData(),
                                    size_t(acl.size()), 0) == 0;
    // Read after the ACL is set, because setting it rewrites the permission bits.
    const mode_t modeBefore = statOf(path).st_mode;

    QString error;
    QVERIFY2(ImageFile::write(filled(QSize(24, 16), Qt::blue, QImage::Format_RGB32), path, &error),
             qPrintable(error));
    QCOMPARE(colourOf(path), QColor(Qt::blue));
    QCOMPARE(attribute(path, "user.canvaro.test"), tag);
    if (!aclKept)
        QSKIP("the temporary folder's file system keeps no ACLs");
    QCOMPARE(attribute(path, "system.posix_acl_access"), acl);
    QCOMPARE(statOf(path).st_mode, modeBefore);
}

void TestSaveMetadata::hardLinkedFileStaysOneFile()
{
    QTemporaryDir here;
    const QString path = here.filePath(QStringLiteral("photo.png"));
    const QString other = here.filePath(QStringLiteral("album-copy.png"));
    QVERIFY(ImageFile::write(filled(QSize(24, 16), Qt::red, QImage::Format_RGB32), path));
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    // The inode number tells whether the file is still the same one. A save that renamed a new
    // file over `path` would change it and leave the old picture under `other`.
    const ino_t inode = statOf(path).st_ino;

    // A larger image, then a smaller one: the file is cut to the new length both ways.
    QImage large = filled(QSize(24, 16), Qt::green, QImage::Format_RGB32).scaled(400, 300);
    QString error;
    QVERIFY2(ImageFile::write(large, path, &error), qPrintable(error));
    // Read through the name that was not saved to: both must lead to the new bytes.
    QCOMPARE(QImage(other).size(), large.size());
    QVERIFY2(ImageFile::write(filled(QSize(24, 16), Qt::blue, QImage::Format_RGB32), path, &error),
             qPrintable(error));
    for (const QString &name : {path, other}) {
        QCOMPARE(colourOf(name), QColor(Qt::blue));
        QCOMPARE(statOf(name).st_ino, inode);
        QCOMPARE(statOf(name).st_nlink, nlink_t(2));
    }
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QImage::fromData(written.readAll()).size(), QSize(24, 16));
    // The listing also proves that the save left no temporary or backup file behind.
    QCOMPARE(entriesOf(here.path()),
             (QStringList{QStringLiteral("album-copy.png"), QStringLiteral("photo.png")}));
}

void TestSaveMetadata::ownerIsKept()
{
    if (::geteuid() != 0)
        QSKIP("only root may give a file to another user");
    // The entry lies in storage owned by the C library: it is not freed here, and a later lookup
    // may overwrite it.
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        QSKIP("this system has no user nobody");
    const QString path = folder.filePath(QStringLiteral("theirs.png"));
    QVERIFY(ImageFile::write(filled(QSize(24, 16), Qt::red, QImage::Format_RGB32), path));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);

    QString error;
    QVERIFY2(ImageFile::write(filled(QSize(24, 16), Qt::blue, QImage::Format_RGB32), path, &error),
             qPrintable(error));
    QCOMPARE(colourOf(path), QColor(Qt::blue));
    QCOMPARE(statOf(path).st_uid, nobody->pw_uid);
    QCOMPARE(statOf(path).st_gid, nobody->pw_gid);
}

void TestSaveMetadata::symbolicLinkIsWrittenThrough()
{
    QTemporaryDir here;
    QVERIFY(QDir(here.path()).mkdir(QStringLiteral("pictures")));
    const QString target = here.filePath(QStringLiteral("pictures/real.png"));
    const QString link = here.filePath(QStringLiteral("shortcut.png"));
    QVERIFY(ImageFile::write(filled(QSize(24, 16), Qt::red, QImage::Format_RGB32), target));
    // The link's text is relative, so it is resolved from the folder the link is in. Link and
    // target are in different folders, which a save must tell apart.
    QVERIFY(QFile::link(QStringLiteral("pictures/real.png"), link));

    QString error;
    QVERIFY2(ImageFile::write(filled(QSize(24, 16), Qt::blue, QImage::Format_RGB32), link, &error),
             qPrintable(error));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    QCOMPARE(colourOf(target), QColor(Qt::blue));
    QCOMPARE(entriesOf(here.filePath(QStringLiteral("pictures"))),
             QStringList{QStringLiteral("real.png")});
}

// A core application is enough, since QImage reads and writes files without a window system.
QTEST_GUILESS_MAIN(TestSaveMetadata)
#include "tst_savemetadata.moc"
