#pragma once
// How a drawing of the mesh is cut into strips of screen columns (MeshWalk.h), on one thread as on
// many: on a device that allows it (CDC::DrawsInColumnStrips), strips that each set only their own
// columns' pixels, shared out among the threads; on any other, one strip of the whole screen.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "plot/SegmentDrawing.h"

class CDC;
class ProjectedMesh;

// Strips are handed out one at a time, several to a thread, so that a thread whose strips hold less
// of the mesh takes more of them; a narrower strip also keeps its pixels and horizons in the caches
// (the wire mesh at 3840 x 2160, mesh 1000, on two threads drew faster with 8 than with 3 or 16).
constexpr int kStripsPerThread = 8;

// The edges of strips of columns 0..columns - 1 that hold about as many mesh points each, as a
// sample of the points lies across the screen, each edge taken to the nearest multiple of align
// where the strips' widths allow, and at least minColumns wide: strip s is edges[s]..edges[s + 1] - 1.
// How the columns are cut changes no pixel, only the threads' shares.
std::vector<int> StripEdges(const std::int32_t* xs, std::ptrdiff_t stride, int rows, int cols, int columns, int strips,
                            int minColumns, int align);

// The strips a drawing of mesh on dc is walked in: on a device that draws in strips, of its first
// `columns` columns (one strip of all of them for a mesh smaller than SharedWork().meshPoints, or
// columns too few for two), else the whole screen.
std::vector<SegmentDrawing::ScreenStrip> DrawingStrips(CDC& dc, const ProjectedMesh& mesh, int columns);

// Calls draw(strip) for every strip, shared out among the worker threads.
void DrawInStrips(const std::vector<SegmentDrawing::ScreenStrip>& strips,
                  const std::function<void(SegmentDrawing::ScreenStrip)>& draw);
