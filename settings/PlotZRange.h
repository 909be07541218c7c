#pragma once
// The heights a picture shows: all of them, a range given that cuts the surface at its two planes, or
// a range that leaves out the outlying heights, chosen when the surface is sampled.

#include <cmath>
#include <cstdint>

#include "settings/PlotDomain.h"

enum class ZRangeChoice : std::uint8_t
{
    All,     // every height, as pictures were drawn before z ranges
    Given,   // from zFrom to zTo
    Trimmed, // "Recortar extremos": the outlying heights left out
};

struct PlotZRange
{
    ZRangeChoice choice = ZRangeChoice::All;
    // Meaningful for Given only; zero otherwise.
    double zFrom = 0;
    double zTo = 0;

    bool operator==(const PlotZRange& other) const
    {
        return choice == other.choice && zFrom == other.zFrom && zTo == other.zTo;
    }
    bool operator!=(const PlotZRange& other) const { return !(*this == other); }
};

// The first limit a z range breaks; None when it keeps them all. Bounds keep the domain's limit.
enum class PlotZRangeFault
{
    None,
    FromRange, // |z from| beyond kDomainBoundLimit, or not a number
    ToRange,
    Order,     // z to not above z from
    Unused,    // a bound given with a choice that takes none
};

inline PlotZRangeFault CheckPlotZRange(const PlotZRange& range)
{
    if (range.choice != ZRangeChoice::Given)
        return range.zFrom == 0 && range.zTo == 0 ? PlotZRangeFault::None : PlotZRangeFault::Unused;
    if (!DomainBoundInRange(range.zFrom))
        return PlotZRangeFault::FromRange;
    if (!DomainBoundInRange(range.zTo))
        return PlotZRangeFault::ToRange;
    if (!(range.zFrom < range.zTo))
        return PlotZRangeFault::Order;
    return PlotZRangeFault::None;
}
