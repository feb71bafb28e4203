#include "FrameAssembler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// One sample scaled to 8 bits. Sixteen-bit samples come in the host's byte order.
unsigned char sample(const unsigned char *line, int index, int depth)
{
    switch (depth) {
    case 1:
        return (line[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
    case 8:
        return line[index];
    default: {
        std::uint16_t value;
        std::memcpy(&value, line + index * 2, 2);
        return static_cast<unsigned char>((value * 255u + 32767u) / 65535u);
    }
    }
}

} // namespace

bool FrameAssembler::prepare(int width, int height, std::string &error)
{
    if (image.width == 0) {
        image.width = width;
        image.height = height;
        image.pixels.assign(std::size_t(width) * height * 3, 0);
        return true;
    }
    if (width != image.width) {
        error = "the colour bands of the scan differ in width";
        return false;
    }
    // A band that came out shorter limits the picture to the rows all bands have.
    image.height = std::min(image.height, height);
    return true;
}

bool FrameAssembler::addFrame(const SANE_Parameters &parameters,
                              const std::vector<unsigned char> &data, std::string &error)
{
    const int depth = parameters.depth;
    if (depth != 1 && depth != 8 && depth != 16) {
        error = "the scanner sends " + std::to_string(depth) +
                " bits per sample, which is not "
                "supported";
        return false;
    }
    int samplesPerPixel = 1;
    int band = -1; // -1 for grey, 3 for interleaved colour, else the single band
    switch (parameters.format) {
    case SANE_FRAME_GRAY:
        break;
    case SANE_FRAME_RGB:
        samplesPerPixel = 3;
        band = 3;
        break;
    case SANE_FRAME_RED:
        band = 0;
        break;
    case SANE_FRAME_GREEN:
        band = 1;
        break;
    case SANE_FRAME_BLUE:
        band = 2;
        break;
    default:
        error = "the scanner sends a kind of frame that is not supported";
        return false;
    }

    const int width = parameters.pixels_per_line;
    const int bytesPerLine = parameters.bytes_per_line;
    const std::int64_t neededBytes = (std::int64_t(width) * samplesPerPixel * depth + 7) / 8;
    if (width <= 0 || bytesPerLine < neededBytes) {
        error = "the scanner reports an inconsistent line size";
        return false;
    }
    // Hand scanners do not know the height in advance (-1); a scan that ended early delivers fewer
    // lines than announced. Either way only the complete lines received count.
    std::int64_t lines = std::int64_t(data.size()) / bytesPerLine;
    if (parameters.lines > 0)
        lines = std::min<std::int64_t>(lines, parameters.lines);
    if (lines <= 0) {
        error = "the scanner sent no picture";
        return false;
    }
    if (std::int64_t(width) * lines > (std::int64_t(1) << 31) / 3) {
        error = "the scanned picture is too large";
        return false;
    }
    if (!prepare(width, int(lines), error))
        return false;

    // In one-bit grey, a set bit means black; in one-bit colour it means full intensity.
    const bool invert = depth == 1 && band == -1;
    for (int y = 0; y < image.height; ++y) {
        const unsigned char *line = data.data() + std::size_t(y) * bytesPerLine;
        unsigned char *out = image.pixels.data() + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            if (band == -1) {
                unsigned char grey = sample(line, x, depth);
                if (invert)
                    grey = 255 - grey;
                out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = grey;
            } else if (band == 3) {
                for (int c = 0; c < 3; ++c)
                    out[x * 3 + c] = sample(line, x * 3 + c, depth);
            } else {
                out[x * 3 + band] = sample(line, x, depth);
            }
        }
    }
    if (band >= 0 && band < 3) {
        bandsSeen[band] = true;
        complete = bandsSeen[0] && bandsSeen[1] && bandsSeen[2];
    } else {
        complete = true;
    }
    return true;
}

bool FrameAssembler::finish(RgbImage &picture, std::string &error)
{
    if (!complete) {
        error = image.width == 0 ? "the scanner sent no picture"
                                 : "the scanner did not send all three colour bands";
        return false;
    }
    // Rows past the shortest band were filled only partly.
    image.pixels.resize(std::size_t(image.width) * image.height * 3);
    picture = image;
    return true;
}
