/*
 * Cuts the drawn columns into strips of roughly equal mesh load and runs a drawing callback once
 * per strip on the worker pool. DrawingStrips decides whether to cut at all and how many strips to
 * make, and StripEdges places the edges from the mesh's screen x values. The resulting list then
 * goes to DrawInStrips, whose callback must tolerate running for several strips at once.
 */
#include "plot/ScreenStrips.h"

#include <algorithm>

#include "device/CDC.h"
#include "device/PixelBuffer.h"
#include "plot/ProjectedMesh.h"
#include "plot/SharedWork.h"
#include "pool/WorkerPool.h"

std::vector<int> StripEdges(const std::int32_t* xs, std::ptrdiff_t stride, int rows, int cols, int columns, int strips,
                            int minColumns, int align)
{
    constexpr int kSampled = 256; // points sampled along each side at most
    const int rowStep = std::max(1, rows / kSampled);
    const int colStep = std::max(1, cols / kSampled);
    // Counts go in one slot late, so after the running sum below[x] is the number of sampled
    // points left of column x. Points off either side count in the outermost columns.
    std::vector<long long> below(static_cast<std::size_t>(columns) + 1, 0);
    for (int r = 1; r <= rows; r += rowStep)
        for (int c = 1; c <= cols; c += colStep) {
            const std::int32_t x = xs[r * stride + c];
            ++below[static_cast<std::size_t>(std::clamp<std::int32_t>(x, 0, columns - 1)) + 1];
        }
    for (int x = 1; x <= columns; ++x)
        below[static_cast<std::size_t>(x)] += below[static_cast<std::size_t>(x) - 1];
    const long long total = below[static_cast<std::size_t>(columns)];
    std::vector<int> edges(static_cast<std::size_t>(strips) + 1, columns);
    edges[0] = 0;
    for (int s = 1; s < strips; ++s) {
        const long long share = total * s / strips;
        int edge = static_cast<int>(std::lower_bound(below.begin(), below.end(), share) - below.begin());
        // With align 16, edge 40 becomes 48. The width limits come afterwards and may move an edge
        // off a multiple.
        edge = (edge + align / 2) / align * align;
        // Every strip at least minColumns wide, the last included.
        edge = std::max(edge, edges[static_cast<std::size_t>(s) - 1] + minColumns);
        // Leaves room for the strips still to come: with 100 columns, 4 strips and minColumns 20,
        // the first edge is at most 40. This needs columns to be at least strips * minColumns,
        // which DrawingStrips ensures by its division.
        edge = std::min(edge, columns - (strips - s) * minColumns);
        edges[static_cast<std::size_t>(s)] = edge;
    }
    return edges;
}

std::vector<SegmentDrawing::ScreenStrip> DrawingStrips(CDC& dc, const ProjectedMesh& mesh, int columns)
{
    const PixelBuffer* buffer = dc.DrawsInColumnStrips() ? dc.DirectPixels() : nullptr;
    if (buffer == nullptr || buffer->Height() <= 0 || columns <= 0)
        return {SegmentDrawing::kWholeScreen};
    const SharedWorkLimits& limits = SharedWork();
    const int minColumns = std::max(1, limits.stripColumns);
    const int rows = mesh.Rows();
    const int cols = mesh.Cols();
    const int strips = static_cast<long long>(rows) * cols < limits.meshPoints
                           ? 1
                           : std::min(kStripsPerThread * WorkerPool::ThreadsHere(), columns / minColumns);
    // The division gives 0 when columns is below minColumns, which also means one strip.
    if (strips <= 1)
        return {SegmentDrawing::ScreenStrip{0, columns}};
    const std::int32_t* xs = mesh.ScreenX()[0];
    const std::vector<int> edges = StripEdges(xs, mesh.ScreenX()[1] - xs, rows, cols, columns, strips, minColumns,
                                              std::max(1, limits.stripAlign));
    std::vector<SegmentDrawing::ScreenStrip> cut;
    for (std::size_t s = 0; s + 1 < edges.size(); ++s)
        cut.push_back(SegmentDrawing::ScreenStrip{edges[s], edges[s + 1]});
    return cut;
}

void DrawInStrips(const std::vector<SegmentDrawing::ScreenStrip>& strips,
                  const std::function<void(SegmentDrawing::ScreenStrip)>& draw)
{
    WorkerPool::Run(static_cast<int>(strips.size()), [&](int strip, int) { draw(strips[static_cast<std::size_t>(strip)]); });
}
