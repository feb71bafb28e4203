#pragma once

#include <string>

struct RgbImage;

// Writes pictures as uncompressed 24-bit Windows bitmaps, a format every image reader knows.
class BmpWriter
{
public:
    // Returns false and fills error when the file cannot be written completely.
    static bool write(const RgbImage &picture, const std::string &path, std::string &error);
};
