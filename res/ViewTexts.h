#pragma once
// Texts of the plot view itself (UTF-8).

#include <string>

namespace ViewTexts {

// The status bar while the angles of a plot window change. %1 is the rotation, %2 the inclination,
// in whole degrees.
constexpr const char* kAnglesChanging = "Rotación %1°  Inclinación %2°";

// kAnglesChanging filled in.
std::string AnglesChanging(int rotation, int inclination);

// The status bar's readout of the point under the pointer: %1 x, %2 y, %3 z.
constexpr const char* kSurfaceReadout = "x = %1   y = %2   z = %3";

} // namespace ViewTexts
