#include "TextureTiles.h"

#include <QtMath>

#include <cmath>

namespace {

constexpr int side = 256;

quint32 hashed(quint32 x, quint32 y, quint32 seed)
{
    quint32 h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}

// Noise between -1 and 1, smooth between whole cells, that repeats over one tile when `x` and `y`
// run over `periodX` and `periodY` cells across it.
double valueNoise(double x, double y, int periodX, int periodY, quint32 seed)
{
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    const auto at = [&](int cx, int cy) {
        const quint32 wx = quint32(((cx % periodX) + periodX) % periodX);
        const quint32 wy = quint32(((cy % periodY) + periodY) % periodY);
        return (hashed(wx, wy, seed) & 0xffff) / 32767.5 - 1.0;
    };
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

uchar level(double value)
{
    return uchar(qBound(0, int(std::lround(value)), 255));
}

} // namespace

const QImage &TextureTiles::tile(PixelFilters::Texture kind)
{
    static const QImage canvasTile = canvas();
    static const QImage paperTile = paper();
    static const QImage brickTile = brick();
    switch (kind) {
    case PixelFilters::Texture::Canvas:
        return canvasTile;
    case PixelFilters::Texture::Paper:
        return paperTile;
    case PixelFilters::Texture::Brick:
        break;
    }
    return brickTile;
}

// Woven threads: over and under in a checkerboard of 4-pixel cells, each thread rounded across
// its width, with some unevenness along it.
QImage TextureTiles::canvas()
{
    QImage tile(side, side, QImage::Format_Grayscale8);
    constexpr int cell = 4;
    for (int y = 0; y < side; ++y) {
        uchar *line = tile.scanLine(y);
        for (int x = 0; x < side; ++x) {
            const bool warp = ((x / cell) + (y / cell)) % 2 == 0;
            const double across = ((warp ? x : y) % cell + 0.5) / cell;
            const double round = std::sin(across * M_PI);
            const double uneven = valueNoise(x / 8.0, y / 8.0, side / 8, side / 8, warp ? 3 : 5);
            line[x] = level(128 + 38 * (round - 0.6) + 10 * uneven);
        }
    }
    return tile;
}

// Fibres and blotches: noise at three scales, the finest stretched along one direction.
QImage TextureTiles::paper()
{
    QImage tile(side, side, QImage::Format_Grayscale8);
    for (int y = 0; y < side; ++y) {
        uchar *line = tile.scanLine(y);
        for (int x = 0; x < side; ++x) {
            const double blotch = valueNoise(x / 32.0, y / 32.0, side / 32, side / 32, 11);
            const double grain = valueNoise(x / 4.0, y / 4.0, side / 4, side / 4, 12);
            const double fibre = valueNoise(x / 16.0, y / 2.0, side / 16, side / 2, 13);
            line[x] = level(128 + 14 * blotch + 12 * grain + 16 * fibre);
        }
    }
    return tile;
}

// Bricks of 64 x 32 in rows offset by half a brick, with dark mortar between them and an uneven
// surface on each.
QImage TextureTiles::brick()
{
    QImage tile(side, side, QImage::Format_Grayscale8);
    constexpr int width = 64;
    constexpr int height = 32;
    constexpr int mortar = 4;
    for (int y = 0; y < side; ++y) {
        uchar *line = tile.scanLine(y);
        const int row = y / height;
        const int shift = row % 2 ? width / 2 : 0;
        for (int x = 0; x < side; ++x) {
            const int bx = (x + shift) % width;
            const int by = y % height;
            if (bx < mortar || by < mortar) {
                line[x] = level(70 + 10 * valueNoise(x / 2.0, y / 2.0, side / 2, side / 2, 21));
                continue;
            }
            const quint32 id = quint32((x + shift) / width % (side / width) + row * 8);
            const double shade = (hashed(id, 0, 22) & 0xff) / 255.0 - 0.5;
            const double surface = valueNoise(x / 4.0, y / 4.0, side / 4, side / 4, 23);
            // The brick's edges are a little lighter, as if worn.
            const bool edge = bx < mortar + 2 || by < mortar + 2;
            line[x] = level(150 + 24 * shade + 12 * surface + (edge ? 12 : 0));
        }
    }
    return tile;
}
