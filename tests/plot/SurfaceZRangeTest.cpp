#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "device/RasterDC.h"
#include "plot/AxisTicks.h"
#include "plot/CSurfacePlot.h"
#include "plot/MeshWalk.h"
#include "plot/PlotPicture.h"
#include "plot/SlabClip.h"
#include "plot/SurfaceReadout.h"
#include "tests/support/BufferPixels.h"

// A z range cuts the surface at its two planes: what lies beyond them is not drawn, and what is
// drawn ends on them.

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr COLORREF kBackground = RGB(0, 0, 0);

PlotSettings Saddle(bool fill, bool hidden, const PlotZRange& zRange)
{
    PlotSettings settings;
    SetFormula(settings, "x*y");
    settings.domain = PlotDomain{-2, 2, -2, 2, 41, 41};
    settings.zRange = zRange;
    settings.fill = fill;
    settings.hidden = hidden ? 1 : 0;
    settings.background = kBackground;
    return settings;
}

const PlotZRange kUnit{ZRangeChoice::Given, -1, 1};

struct Drawn
{
    std::unique_ptr<CSurfacePlot> workspace = std::make_unique<CSurfacePlot>();
    std::vector<std::uint32_t> pixels;
};

Drawn Draw(const PlotSettings& settings)
{
    Drawn drawn;
    RasterDC dc(kWidth, kHeight);
    DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{kWidth, kHeight}}}, *drawn.workspace);
    drawn.pixels = PixelsOf(dc.Buffer());
    return drawn;
}

struct Point
{
    double x;
    double y;
};

double Cross(const Point& o, const Point& a, const Point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull, counter-clockwise in screen coordinates' sense of the cross product.
std::vector<Point> Hull(std::vector<Point> points)
{
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<Point> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

// Whether p lies within reach pixels of the convex polygon.
bool WithinHull(const std::vector<Point>& hull, const Point& p, double reach)
{
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Point& a = hull[i];
        const Point& b = hull[(i + 1) % hull.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (Cross(a, b, p) / length < -reach)
            return false;
    }
    return true;
}

} // namespace

// The pixels lit outside the hull of the box from low to high (in the formula's units) over the
// mesh's corners, and all those lit.
struct LitOutside
{
    int lit = 0;
    int outside = 0;
};

LitOutside LitOutsideBox(const Drawn& drawn, double low, double high)
{
    const ProjectedMesh& mesh = drawn.workspace->Mesh();
    std::vector<Point> corners;
    for (const int row : {1, mesh.Rows()})
        for (const int column : {1, mesh.Cols()})
            for (const double z : {low, high}) {
                const ScreenPoint at = mesh.ScreenAt(row, column, z * SampledSurface::kScale);
                corners.push_back({at.x, at.y});
            }
    const std::vector<Point> hull = Hull(corners);
    LitOutside counts;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (drawn.pixels[static_cast<std::size_t>(y) * kWidth + x] == PixelOf(kBackground))
                continue;
            ++counts.lit;
            // A pixel's centre, and a pixel of truncation.
            counts.outside += WithinHull(hull, {x + 0.5, y + 0.5}, 1.5) ? 0 : 1;
        }
    return counts;
}

// The saddle x*y reaches ±4 over -2..2; cut at ±1, every pixel it lights lies in the box's image,
// the hull of its eight corners, wire or filled, with hidden lines or without.
TEST(SurfaceZRange, EveryLitPixelLiesInTheProjectedBox)
{
    for (const bool fill : {false, true})
        for (const bool hidden : {false, true}) {
            const LitOutside counts = LitOutsideBox(Draw(Saddle(fill, hidden, kUnit)), -1, 1);
            EXPECT_GT(counts.lit, 5000) << fill << hidden;
            EXPECT_EQ(counts.outside, 0) << "fill " << fill << ", hidden " << hidden;
        }
}

// Along a mesh row y is fixed, so x*y reaches a plane z = ±1 at x = ±1 / y: each segment that crosses
// a plane is drawn to within a pixel of that point's image, and none wholly beyond the planes is
// drawn at all.
TEST(SurfaceZRange, EachWireSegmentEndsOnThePlaneItCrosses)
{
    const Drawn drawn = Draw(Saddle(false, false, kUnit));
    const SampledSurface& surface = drawn.workspace->Surface();
    const ProjectedMesh& mesh = drawn.workspace->Mesh();
    const std::ptrdiff_t stride = mesh.Order().stride;
    const SegmentDrawing::StripSegments everywhere(CRect{0, 0, kWidth, kHeight}, SegmentDrawing::kWholeScreen);
    auto horizons = std::make_unique<Horizons>();
    int cut = 0;
    int far = 0;
    int beyond = 0;
    MeshWalk(mesh, drawn.workspace->Breaks(), everywhere).Lines(false, *horizons, [&](int x1, int y1, int x2, int y2, int, std::ptrdiff_t from,
                                                           std::ptrdiff_t to) {
        const int row = static_cast<int>(from / stride);
        const int c1 = static_cast<int>(from % stride);
        const int c2 = static_cast<int>(to % stride);
        const double y = surface.MeshY(row);
        const double xa = surface.MeshX(c1);
        const double xb = surface.MeshX(c2);
        if (row != to / stride)
            return; // a column's segment: x fixed, checked as rows are by symmetry
        const double za = xa * y;
        const double zb = xb * y;
        beyond += (std::min(za, zb) > 1 || std::max(za, zb) < -1) ? 1 : 0;
        const int ends[2][2] = {{x1, y1}, {x2, y2}};
        const double heights[2] = {za, zb};
        for (int e = 0; e < 2; ++e) {
            if (std::abs(heights[e]) <= 1)
                continue;
            // This end lay beyond a plane: it is drawn where the segment crosses it.
            const double plane = heights[e] > 0 ? 1 : -1;
            const double crossing = plane / y;
            const double column = c1 + (crossing - xa) / (xb - xa) * (c2 - c1);
            const ScreenPoint at = mesh.ScreenAt(row, column, plane * SampledSurface::kScale);
            ++cut;
            far += std::hypot(ends[e][0] - at.x, ends[e][1] - at.y) > 1.5 ? 1 : 0;
        }
    });
    EXPECT_GT(cut, 40);
    EXPECT_EQ(far, 0);
    EXPECT_EQ(beyond, 0);
}

// A flat surface at 0 cut at ±1 stands at mid-height in its box, as a flat surface without a range
// does: the same parallelogram, the same pixels lit. Cut at 1..2 it lies wholly below: nothing is drawn.
TEST(SurfaceZRange, AFlatSurfaceIsDrawnAtMidHeightOrNotAtAll)
{
    for (const bool fill : {false, true}) {
        PlotSettings flat;
        SetFormula(flat, "0*x");
        flat.domain = PlotDomain{-2, 2, -2, 2, 30, 30};
        flat.fill = fill;
        flat.background = kBackground;
        PlotSettings cut = flat;
        cut.zRange = kUnit;
        // The colours differ: the range puts 0 at the middle level.
        const auto lit = [](const Drawn& drawn) {
            std::vector<bool> mask;
            for (const std::uint32_t pixel : drawn.pixels)
                mask.push_back(pixel != PixelOf(kBackground));
            return mask;
        };
        const Drawn without = Draw(flat);
        EXPECT_EQ(lit(Draw(cut)), lit(without)) << fill;
        EXPECT_NE(std::count(without.pixels.begin(), without.pixels.end(), PixelOf(kBackground)),
                  static_cast<long>(without.pixels.size()));
        cut.zRange = PlotZRange{ZRangeChoice::Given, 1, 2};
        const Drawn above = Draw(cut);
        EXPECT_EQ(std::count(above.pixels.begin(), above.pixels.end(), PixelOf(kBackground)),
                  static_cast<long>(above.pixels.size()))
            << fill;
    }
}

// Sutherland-Hodgman against both planes: a cell whose corners straddle the slab keeps the part
// between, with its new corners on the planes where the edges cross them.
TEST(SurfaceZRange, ACellIsClippedToTheSlab)
{
    const HeightSlab slab{0, 10};
    const struct
    {
        double heights[4];
        int corners;
    } cases[] = {
        {{1, 2, 3, 4}, 4},     // inside
        {{-1, -2, -3, -4}, 0}, // below
        {{11, 12, 13, 14}, 0}, // above
        {{-5, 5, 5, 5}, 5},    // one corner below: cut off by one edge
        {{-5, 15, -5, 15}, 8}, // corners alternately below and above: every edge crosses both planes
        {{-5, -5, 15, 15}, 4}, // a band across the cell
    };
    for (const auto& c : cases) {
        const SlabVertex square[4] = {{0, 0, c.heights[0]}, {0, 1, c.heights[1]}, {1, 1, c.heights[2]},
                                      {1, 0, c.heights[3]}};
        SlabVertex out[kSlabPolygonMost];
        const int n = ClipCellToSlab(square, slab, out);
        EXPECT_EQ(n, c.corners) << c.heights[0] << ' ' << c.heights[1] << ' ' << c.heights[2] << ' ' << c.heights[3];
        for (int k = 0; k < n; ++k) {
            EXPECT_GE(out[k].height, 0);
            EXPECT_LE(out[k].height, 10);
            // Each corner lies on the square's border.
            const bool onBorder = out[k].row == 0 || out[k].row == 1 || out[k].column == 0 || out[k].column == 1;
            EXPECT_TRUE(onBorder);
        }
    }
    // The edge from -5 to 15 crosses 0 a quarter of the way along and 10 three quarters.
    const SlabVertex band[4] = {{0, 0, -5}, {0, 1, -5}, {1, 1, 15}, {1, 0, 15}};
    SlabVertex out[kSlabPolygonMost];
    ASSERT_EQ(ClipCellToSlab(band, slab, out), 4);
    std::vector<double> rows;
    for (int k = 0; k < 4; ++k)
        rows.push_back(out[k].row);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<double>{0.25, 0.25, 0.75, 0.75}));
}

// "Recortar extremos" over 1/(x*x+y*y): the spike's few heights are left out, at least 98 % of them
// kept, and the range ends on round numbers.
TEST(SurfaceZRange, TrimmedRangeLeavesOutTheOutlyingHeights)
{
    PlotSettings settings;
    SetFormula(settings, "1/(x*x+y*y)");
    settings.domain = PlotDomain{-2, 2, -2, 2, 100, 100};
    settings.zRange = PlotZRange{ZRangeChoice::Trimmed, 0, 0};
    const Drawn drawn = Draw(settings);
    const MeshShape shape = drawn.workspace->Shape();
    const SampledSurface& surface = drawn.workspace->Surface();
    int inside = 0;
    double greatest = 0;
    for (int r = 1; r <= 100; ++r)
        for (int c = 1; c <= 100; ++c) {
            const double z = surface.Height(r, c) / SampledSurface::kScale;
            greatest = std::max(greatest, z);
            inside += z >= shape.valueMin && z <= shape.valueMax ? 1 : 0;
        }
    EXPECT_GE(inside, 9800);
    EXPECT_LT(shape.valueMax, greatest / 10);
    // 1/8 is the least height, at the corners.
    EXPECT_LE(shape.valueMin, 0.125);
    EXPECT_GE(shape.valueMin, 0);
    const std::vector<AxisTick> ticks = ChooseAxisTicks(shape.valueMin, shape.valueMax, 1e9, 0);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_NEAR(ticks.front().value, shape.valueMin, 1e-12);
    EXPECT_NEAR(ticks.back().value, shape.valueMax, 1e-12);
}

// Where the saddle's corner cell, near x = y = 2 and height 4, would stand, the cut picture shows
// nothing, and the readout reads nothing there; without the range it reads that cell.
TEST(SurfaceZRange, TheReadoutShowsNothingOverWhatIsCutAway)
{
    for (const bool fill : {false, true})
        for (const PlotZRange& range : {PlotZRange{}, kUnit}) {
            const PlotSettings settings = Saddle(fill, true, range);
            const Drawn drawn = Draw(settings);
            const ProjectedMesh& mesh = drawn.workspace->Mesh();
            // The middle of the corner's cell, whose heights run from 3.61 to 4.
            const int x = (mesh.ScreenX()[40][40] + mesh.ScreenX()[40][41] + mesh.ScreenX()[41][40] +
                           mesh.ScreenX()[41][41]) / 4;
            const int y = (mesh.ScreenY()[40][40] + mesh.ScreenY()[40][41] + mesh.ScreenY()[41][40] +
                           mesh.ScreenY()[41][41]) / 4;
            const PlotRequest request{settings, PlotFrame{LabelCorner::None, CSize{kWidth, kHeight}}};
            const std::optional<SurfaceReadout> read = ReadSurfaceAt(request, *drawn.workspace, x, y);
            if (range.choice == ZRangeChoice::All) {
                ASSERT_TRUE(read.has_value()) << fill;
                EXPECT_GT(read->z, 3.6);
            } else {
                EXPECT_FALSE(read.has_value()) << fill << " reads " << (read ? read->z : 0);
            }
        }
}

// The hemisphere over -1.2..1.2 has no number beyond its rim: its heights' range is 0..1, it is
// drawn in its box, and no segment runs from the rim to a point that is no number.
TEST(SurfaceZRange, HeightsThatAreNoNumberLeaveGaps)
{
    for (const bool fill : {false, true}) {
        PlotSettings settings;
        SetFormula(settings, "sqrt(1-x*x-y*y)");
        settings.domain = PlotDomain{-1.2, 1.2, -1.2, 1.2, 49, 49};
        settings.fill = fill;
        settings.hidden = 1;
        settings.background = kBackground;
        const Drawn drawn = Draw(settings);
        EXPECT_EQ(drawn.workspace->Surface().Greatest(), 1024.0f);
        const LitOutside counts = LitOutsideBox(drawn, drawn.workspace->Surface().Least() / SampledSurface::kScale, 1);
        EXPECT_GT(counts.lit, 5000) << fill;
        EXPECT_EQ(counts.outside, 0) << fill;
    }
}
