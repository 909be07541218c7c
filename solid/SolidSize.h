#pragma once
// How large the printed solid is, in millimetres, and the limits of both numbers. The window's field
// and quelt-render's options take their defaults and ranges from here.

struct SolidSize
{
    // The longer side of the ground.
    double longestSide = 100;
    // The base under the lowest point of the surface.
    double base = 2;
};

// At the least side a thousand points are a micrometre apart, which the STL file's single precision
// still keeps apart; a base must have a thickness, or the lowest points of the top would lie on the
// bottom.
inline constexpr double kSolidSideMin = 1;
inline constexpr double kSolidSideMax = 10000;
inline constexpr double kSolidBaseMin = 0.1;
inline constexpr double kSolidBaseMax = 1000;

inline bool SolidSideInRange(double side) { return side >= kSolidSideMin && side <= kSolidSideMax; }
inline bool SolidBaseInRange(double base) { return base >= kSolidBaseMin && base <= kSolidBaseMax; }
