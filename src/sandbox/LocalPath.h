#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

// File names as the file system holds them: bytes, usually UTF-8 but not always. Qt turns the
// bytes of a name that is not valid UTF-8 into replacement characters, and then the name names no
// file. Here each byte that is not part of valid UTF-8 is kept in the text as a lone surrogate
// (U+DC80 + the byte), which no valid name contains, so the bytes come back unchanged.
class LocalPath
{
public:
    static QString decode(const QByteArray &bytes);
    static QByteArray encode(const QString &path);
    // The local file a file URL names, its bytes kept as decode() keeps them.
    static QString fromUrl(const QUrl &url);
    // Whether Qt's own file functions reach the file named `path` (its name is valid UTF-8).
    static bool qtCanName(const QString &path);
};
