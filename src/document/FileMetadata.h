#pragma once

#include <QByteArray>

#include <sys/stat.h>

// What a file is besides its bytes, carried over to a new file that takes its place: owner and
// group, permission bits, extended attributes (the access ACL among them).
class FileMetadata
{
public:
    // Gives the open file `to` what the file `name`, as `original` describes it, has: its owner
    // and group where the user may set them, its extended attributes and its permission bits.
    // What the file system does not keep or the user may not set is left out; returns an error
    // number for any other failure, 0 on success.
    static int copy(const QByteArray &name, const struct stat &original, int to);

    // Whether the user may give a new file the owner and group of the file `original` describes.
    static bool mayGiveOwnership(const struct stat &original);
};
