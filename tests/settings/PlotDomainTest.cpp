/*
 * Runs CheckPlotDomain over a table of domains, each paired with the single fault it must report,
 * or None. Several rows break more than one limit, so the order of the checks is tested as well as
 * the limits themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "settings/PlotDomain.h"

// Each limit at its edge and just beyond, and the first broken limit named in the fields' order.
TEST(PlotDomain, CheckNamesTheFirstLimitBroken)
{
    // NaN compares false with every number, so a check that only asks whether a bound is too low
    // or too high would let it through. The rows with it require a range fault.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Columns are x from, x to, y from, y to, columns and rows. The row with NaN and counts of 0
    // must report only XFromRange.
    const struct
    {
        PlotDomain domain;
        PlotDomainFault fault;
    } cases[] = {
        {{-10, 10, -10, 10, 34, 32}, PlotDomainFault::None},
        {{-1e6, 1e6, -1e6, 1e6, 2, 1000}, PlotDomainFault::None},
        {{-1e6 - 1, 0, 0, 1, 10, 10}, PlotDomainFault::XFromRange},
        {{0, 1.0000001e6, 0, 1, 10, 10}, PlotDomainFault::XToRange},
        {{0, 1, -inf, 1, 10, 10}, PlotDomainFault::YFromRange},
        {{0, 1, 0, nan, 10, 10}, PlotDomainFault::YToRange},
        {{nan, 1, 0, 1, 0, 0}, PlotDomainFault::XFromRange},
        // A span of a millionth of the bounds' size, or of 1 near zero.
        {{0, 1e-6, 0, 1, 10, 10}, PlotDomainFault::None},
        {{0, 0.9e-6, 0, 1, 10, 10}, PlotDomainFault::XSpan},
        {{1000, 1000.0011, 0, 1, 10, 10}, PlotDomainFault::None},
        {{1000, 1000.0009, 0, 1, 10, 10}, PlotDomainFault::XSpan},
        {{1, 1, 0, 1, 10, 10}, PlotDomainFault::XSpan},
        {{2, 1, 0, 1, 10, 10}, PlotDomainFault::XSpan},
        {{0, 1, 5, -5, 10, 10}, PlotDomainFault::YSpan},
        {{0, 1, 0, 1, 1, 10}, PlotDomainFault::Cols},
        {{0, 1, 0, 1, 1001, 10}, PlotDomainFault::Cols},
        {{0, 1, 0, 1, 10, 1}, PlotDomainFault::Rows},
        {{0, 1, 0, 1, 10, -5}, PlotDomainFault::Rows},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckPlotDomain(c.domain), c.fault)
            << c.domain.xFrom << " " << c.domain.xTo << " " << c.domain.yFrom << " " << c.domain.yTo << " "
            << c.domain.cols << "x" << c.domain.rows;
}
