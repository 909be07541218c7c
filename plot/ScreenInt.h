#pragma once
// Screen positions and levels are truncated toward zero. Degenerate projections (a zero height
// range, rotation and inclination both 90) give values that are not finite or do not fit an int;
// those convert to 0 or saturate instead of being undefined.

#include <cmath>
#include <cstdint>
#include <limits>

inline std::int32_t TruncateToScreenInt(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value >= 2147483648.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483649.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}
