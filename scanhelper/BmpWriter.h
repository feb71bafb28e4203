#pragma once

#include <string>

struct RgbImage;

// Writes pictures as uncompressed 24-bit Windows bitmaps, a format every image reader knows.
class BmpWriter
{
public:
    // Creates `path`, which must not exist yet, readable by the user alone. Returns false and
    // fills error when the file cannot be created or written completely.
    static bool write(const RgbImage &picture, const std::string &path, std::string &error);
};
