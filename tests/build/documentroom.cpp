// Links only the document library: a picture is written to a file, read back through the confined
// decoder into a document, changed and undone. That this program builds is the check that the
// document needs no canvas, tool or widget; that no widget library is loaded when it runs is the
// check that nothing below it links one either.

#include "Document.h"
#include "ImageFile.h"
#include "ImageLoader.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {
int fail(const char *why)
{
    std::fprintf(stderr, "%s\n", why);
    return 1;
}

bool widgetsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt5Widgets");
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (widgetsLoaded())
        return fail("the widget library is loaded");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("room.png"));
    QImage picture(8, 6, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    QString reason;
    if (!ImageFile::write(picture, path, &reason))
        return fail(qPrintable(reason));
    ImageLoader loader;
    if (loader.load(path) != ImageLoader::Opened)
        return fail(qPrintable(loader.reason()));
    Document document(loader.image());
    if (document.image().size() != picture.size() ||
        document.image().pixel(3, 3) != picture.pixel(3, 3))
        return fail("the file read back differs");
    QImage blue = document.image();
    blue.fill(Qt::blue);
    document.setImage(blue);
    document.undo();
    return document.image().pixel(3, 3) == picture.pixel(3, 3) && !document.isModified()
               ? 0
               : fail("undo did not bring the red back");
}
