#pragma once
// "Recortar extremos": the heights a picture shows when the user asks for the outlying ones to be
// left out. Of the finite heights, the lowest hundredth and the highest hundredth are left out
// (the heights at the 1st and the 99th percentile bound what is kept, so at least 98 % of them lie
// inside), and the range so found is widened outwards to the round step of its own axis ticks (the
// finest ChooseAxisTicks gives it), so the box ends on round numbers. A pole's few needles fall in
// the hundredths left out; a surface without outliers loses almost nothing, the widening giving
// most of it back.

#include <optional>

#include "plot/MeshGrid.h"
#include "plot/SlabClip.h"

// The slab, in sampled units (scale sampled units to one of the formula), kept of rows 1..rows and
// columns 1..cols of heights; none when fewer than two different finite heights are there.
std::optional<HeightSlab> TrimmedZRange(const MeshGrid<float>& heights, int rows, int cols, double scale);
