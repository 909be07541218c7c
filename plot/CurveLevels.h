#pragma once
// The heights level curves are drawn at, in the formula's units: the z axis's round ticks, or about
// a given number of round values.

#include <vector>

// The values of the ticks ChooseAxisTicks gives an axis from `from` to `to` (plot/AxisTicks.h), so
// that the curves meet the numbers of the axis drawn with the same room and spacing.
std::vector<double> TickLevels(double from, double to, double room, double spacing);

// About `count` evenly spaced round values: the multiples of a step of 1, 2, 2.5 or 5 times a power
// of ten (the steps of the axes' ticks) that lie strictly inside the range from `from` to `to`, more
// than a millionth of a step from either end, for the step whose number of them is nearest count,
// the finer where two are as near. Round steps seldom give exactly count: 0..1 has 9 tenths, 4 fifths
// or 3 quarters. Ascending; none for a count below 1 or a range that is empty or not finite, and never
// more than LevelCurves::kMostLevels.
std::vector<double> RoundLevels(double from, double to, int count);
