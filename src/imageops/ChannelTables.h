#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

// One lookup table per colour channel: what each 8-bit straight value of red, green and blue
// becomes. The cheapest form of a point operation, one read per channel and pixel.
class ChannelTables
{
public:
    using Table = std::array<quint8, 256>;

    // Every value maps to itself.
    ChannelTables();
    // The same table for all three channels.
    explicit ChannelTables(const Table &all);
    ChannelTables(const Table &red, const Table &green, const Table &blue);

    // A table from a curve over 0..1 that is clamped to 0..1 and rounded.
    static Table curve(const std::function<double(double)> &function);

    // This map followed by `next`.
    ChannelTables then(const ChannelTables &next) const;
    bool isIdentity() const;

    Table red;
    Table green;
    Table blue;
};
