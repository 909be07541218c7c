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
// Significant digits of each value in it.
constexpr int kReadoutDigits = 4;

// kSurfaceReadout filled in, each value with kReadoutDigits significant digits whatever the locale,
// trailing zeros left out, a negative zero as 0, and from 5 digits before the point or 4 zeros after
// it on as a power of ten written as the axes write theirs: "1.25", "-0.5", "0.3612", "1.235e6", "-2e-5".
std::string SurfaceReadout(double x, double y, double z);

// The sliders under a picture with parameters: a parameter's readout, %1 its letter and %2 its value;
// the button that runs the first parameter from its least to its greatest and back.
constexpr const char* kParameterReadout = "%1 = %2";
constexpr const char* kAnimate = "Animar";

} // namespace ViewTexts
