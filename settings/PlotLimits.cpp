/*
 * Wraps rotations and clamps inclinations in long long, so narrowing to int loses nothing.
 */
#include "settings/PlotLimits.h"

#include <algorithm>

int WrapRotation(long long degrees)
{
    // The remainder keeps its sign: -370 gives -10, then 350.
    const long long turned = degrees % kFullTurn;
    return static_cast<int>(turned < 0 ? turned + kFullTurn : turned);
}

int ClampInclination(long long degrees)
{
    return static_cast<int>(std::clamp<long long>(degrees, kInclinationRange.min, kInclinationRange.max));
}
