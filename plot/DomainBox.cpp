/*
 * Turns a domain's spans into ground sides, the longer one fixed.
 */
#include "plot/DomainBox.h"

#include <algorithm>
#include <cmath>

#include "settings/PlotDomain.h"

DomainBox DomainBoxFor(const PlotDomain& domain)
{
    const double xSpan = std::fabs(domain.xTo - domain.xFrom);
    const double ySpan = std::fabs(domain.yTo - domain.yFrom);
    double ratio = ySpan > 0 ? xSpan / ySpan : DomainBox::kMostLopsided;
    // A NaN, from infinite spans say, would pass through the clamp.
    if (!std::isfinite(ratio))
        ratio = DomainBox::kMostLopsided;
    // Spans 10 by 2 give 5, held to 4: a ground 660 by 165.
    ratio = std::clamp(ratio, 1 / DomainBox::kMostLopsided, DomainBox::kMostLopsided);
    if (ratio >= 1)
        return DomainBox{DomainBox::kLongerSide, DomainBox::kLongerSide / ratio};
    return DomainBox{DomainBox::kLongerSide * ratio, DomainBox::kLongerSide};
}
