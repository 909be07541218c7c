#pragma once
// The part of the plane a surface is drawn over, and how densely: cols points along x from xFrom to
// xTo and rows points along y from yFrom to yTo, both ends included, equally spaced. The limits keep
// every point distinct in double precision and the mesh within what a window draws in a step.

#include <algorithm>
#include <cmath>
#include <cstdint>

struct PlotDomain
{
    double xFrom;
    double xTo;
    double yFrom;
    double yTo;
    std::int32_t cols;
    std::int32_t rows;

    bool operator==(const PlotDomain& other) const
    {
        return xFrom == other.xFrom && xTo == other.xTo && yFrom == other.yFrom && yTo == other.yTo &&
               cols == other.cols && rows == other.rows;
    }
    bool operator!=(const PlotDomain& other) const { return !(*this == other); }
};

// No bound beyond this magnitude.
constexpr double kDomainBoundLimit = 1e6;
// A span ("to" less "from") at least this fraction of the larger of 1 and its bounds' magnitude.
constexpr double kDomainMinSpanFraction = 1e-6;
// Points along each axis.
constexpr std::int32_t kMeshPointsMin = 2;
constexpr std::int32_t kMeshPointsMax = 1000;

// The first limit a domain breaks, in the order of its fields; None when it keeps them all.
enum class PlotDomainFault
{
    None,
    XFromRange, // |x from| beyond kDomainBoundLimit, or not a number
    XToRange,
    YFromRange,
    YToRange,
    XSpan, // x to not above x from by kDomainMinSpanFraction of the bounds' size
    YSpan,
    Cols, // points along x outside kMeshPointsMin..kMeshPointsMax
    Rows,
};

inline bool DomainBoundInRange(double bound)
{
    return std::fabs(bound) <= kDomainBoundLimit; // false for a NaN
}

inline bool DomainSpanLargeEnough(double from, double to)
{
    const double size = std::max({1.0, std::fabs(from), std::fabs(to)});
    return to - from >= kDomainMinSpanFraction * size;
}

inline bool MeshPointsInRange(std::int32_t points)
{
    return points >= kMeshPointsMin && points <= kMeshPointsMax;
}

inline PlotDomainFault CheckPlotDomain(const PlotDomain& domain)
{
    if (!DomainBoundInRange(domain.xFrom))
        return PlotDomainFault::XFromRange;
    if (!DomainBoundInRange(domain.xTo))
        return PlotDomainFault::XToRange;
    if (!DomainBoundInRange(domain.yFrom))
        return PlotDomainFault::YFromRange;
    if (!DomainBoundInRange(domain.yTo))
        return PlotDomainFault::YToRange;
    if (!DomainSpanLargeEnough(domain.xFrom, domain.xTo))
        return PlotDomainFault::XSpan;
    if (!DomainSpanLargeEnough(domain.yFrom, domain.yTo))
        return PlotDomainFault::YSpan;
    if (!MeshPointsInRange(domain.cols))
        return PlotDomainFault::Cols;
    if (!MeshPointsInRange(domain.rows))
        return PlotDomainFault::Rows;
    return PlotDomainFault::None;
}
