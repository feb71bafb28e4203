// Links only the document library: a picture is written to a file, read back through the confined
// decoder, changed and undone. That this program builds is the check that the document needs no
// canvas, tool or widget; that no widget library is loaded when it runs is the check that nothing
// below it links one either.

#include "History.h"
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
    QImage read = loader.image();
    if (read.size() != picture.size() || read.pixel(3, 3) != picture.pixel(3, 3))
        return fail("the file read back differs");
    History history;
    history.reset(read);
    read.fill(Qt::blue);
    history.notePaintedEverywhere();
    history.recordStep(read);
    history.undo(read);
    return read.pixel(3, 3) == picture.pixel(3, 3) ? 0 : fail("undo did not bring the red back");
}
