/*
 * Builds and combines 256-entry lookup tables, one per colour channel. A curve is sampled into a
 * table once, and chained maps fold into a single table per channel, so applying them costs the
 * same however many were chained.
 */
#include "ChannelTables.h"

#include <cmath>

namespace {
ChannelTables::Table identityTable()
{
    ChannelTables::Table table;
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = quint8(i);
    return table;
}

// Order matters: if `first` maps 10 to 20 and `second` maps 20 to 50, the result maps 10 to 50.
ChannelTables::Table composed(const ChannelTables::Table &first, const ChannelTables::Table &second)
{
    ChannelTables::Table table;
    for (size_t i = 0; i < 256; ++i)
        table[i] = second[first[i]];
    return table;
}
} // namespace

ChannelTables::ChannelTables() : ChannelTables(identityTable()) {}

ChannelTables::ChannelTables(const Table &all) : red(all), green(all), blue(all) {}

ChannelTables::ChannelTables(const Table &red, const Table &green, const Table &blue)
    : red(red), green(green), blue(blue)
{
}

ChannelTables::Table ChannelTables::curve(const std::function<double(double)> &function)
{
    Table table;
    for (int i = 0; i < 256; ++i) {
        const double value = function(i / 255.0);
        // Clamping first keeps the rounded value within quint8; a curve value of 0.5 gives
        // lround(127.5), which is 128.
        table[size_t(i)] = quint8(std::lround(qBound(0.0, value, 1.0) * 255.0));
    }
    return table;
}

ChannelTables ChannelTables::then(const ChannelTables &next) const
{
    return ChannelTables(composed(red, next.red), composed(green, next.green),
                         composed(blue, next.blue));
}

bool ChannelTables::isIdentity() const
{
    const Table identity = identityTable();
    return red == identity && green == identity && blue == identity;
}
