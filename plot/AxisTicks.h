#pragma once
// Round tick values for an axis and their texts, as a pure function: no device, no font. The axes
// of a surface and its colour bar both take their ticks from here.
//
// Steps are 1, 2 or 5 times a power of ten, and 2.5 times one where those would give fewer than
// four ticks; at most ten ticks, and at least `spacing` pixels between neighbours on an axis `room`
// pixels long, so an axis short of room gets fewer ticks, down to one, rather than crowded ones.
// Each text is the shortest that tells a tick from its neighbours: as many decimals as the step
// needs, written in full while every text of the axis has at most six significant digits and is at
// least 0.0001 ("4000", "0.0025"), as a power of ten beyond ("2e-7", "1.5e+12"); "-" before
// negatives; never "-0".

#include <string>
#include <vector>

struct AxisTick
{
    double value;
    std::string text; // ASCII, so Windows-1252 too
};

// The ticks from `from` to `to` (either order, both included; a value within a millionth of a step
// of an end counts as on it), ascending. A range of one value has that one tick; a range that is
// not finite has none.
std::vector<AxisTick> ChooseAxisTicks(double from, double to, double room, double spacing);

// Every set of ticks that ChooseAxisTicks may give for the range, at any room and spacing: what a
// margin for an axis's numbers has to hold.
std::vector<std::vector<AxisTick>> EveryAxisTickChoice(double from, double to);
