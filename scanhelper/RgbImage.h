#pragma once

#include <vector>

// A scanned picture as 8-bit red, green and blue samples, rows top to bottom without padding.
struct RgbImage
{
    int width = 0;
    int height = 0;
    // Scan resolution in dots per inch, 0 when the scanner did not say.
    int dpi = 0;
    std::vector<unsigned char> pixels;
};
