#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <tuple>
#include <vector>

#include "plot/CSurfacePlot.h"
#include "plot/LevelColour.h"
#include "tests/support/StageAccess.h"
#include "tests/support/NullDC.h"
#include "tests/support/RecordingDC.h"
#include "tests/support/SampledPlot.h"

namespace {

using Pixel = RecordingDC::Pixel;

// Every segment's first two visits are at its start point, and no later visit repeats the one before,
// so in a stream of pixels each pair of equal neighbours marks the start of one segment.
int SegmentStarts(const std::vector<Pixel>& pixels)
{
    int starts = 0;
    std::size_t run = 1;
    for (std::size_t i = 1; i <= pixels.size(); ++i) {
        if (i < pixels.size() && pixels[i].x == pixels[i - 1].x && pixels[i].y == pixels[i - 1].y) {
            ++run;
            continue;
        }
        starts += static_cast<int>(run / 2);
        run = 1;
    }
    return starts;
}

// Each segment the drawers announce, with the pixels set along it.
struct Segment
{
    int x1, y1, x2, y2;
    std::vector<Pixel> pixels;
};

class SegmentsDC : public NullDC
{
public:
    void BeginSegment(int x1, int y1, int x2, int y2) override { segments.push_back(Segment{x1, y1, x2, y2, {}}); }
    COLORREF SetPixel(int x, int y, COLORREF colour) override
    {
        if (segments.empty())
            ++pixelsOutsideSegments;
        else
            segments.back().pixels.push_back(Pixel{x, y, colour});
        return colour;
    }
    std::vector<Segment> segments;
    int pixelsOutsideSegments = 0;
};

using Ends = std::array<int, 4>; // x1, y1, x2, y2

Ends EndsOf(const Segment& s) { return Ends{s.x1, s.y1, s.x2, s.y2}; }

// The segments joining neighbouring points of the projected grid, each once in each direction:
// along the columns (rows r and r + 1) or along the rows (columns c and c + 1).
std::vector<Ends> GridSegments(const CSurfacePlot& plot, bool alongColumns)
{
    std::vector<Ends> ends;
    auto add = [&](int r1, int c1, int r2, int c2) {
        const Ends forth{plot.Mesh().ScreenX()[r1][c1], plot.Mesh().ScreenY()[r1][c1], plot.Mesh().ScreenX()[r2][c2],
                         plot.Mesh().ScreenY()[r2][c2]};
        ends.push_back(forth);
        ends.push_back(Ends{forth[2], forth[3], forth[0], forth[1]});
    };
    for (int r = 1; r <= 32; ++r)
        for (int c = 1; c <= 34; ++c) {
            if (alongColumns && r < 32)
                add(r, c, r + 1, c);
            if (!alongColumns && c < 34)
                add(r, c, r, c + 1);
        }
    std::sort(ends.begin(), ends.end());
    return ends;
}

std::vector<Ends> SortedEnds(std::vector<Segment>::const_iterator first, std::vector<Segment>::const_iterator last)
{
    std::vector<Ends> ends;
    for (auto s = first; s != last; ++s)
        ends.push_back(EndsOf(*s));
    std::sort(ends.begin(), ends.end());
    return ends;
}

// A flat grid seen from above, 10 pixels between points, where no segment covers another: point (r, c)
// at (10c, 10r), each with its own level.
std::unique_ptr<CSurfacePlot> SquareGrid()
{
    auto plot = std::make_unique<CSurfacePlot>();
    StageAccess::PlaceMesh(*plot, 32, 34, [](int r, int c) {
        return std::tuple<int, int, int>{c * 10, r * 10, (r * 7 + c) % 9};
    });
    return plot;
}

std::set<std::pair<int, int>> Places(std::vector<Segment>::const_iterator first,
                                     std::vector<Segment>::const_iterator last)
{
    std::set<std::pair<int, int>> places;
    for (auto s = first; s != last; ++s)
        for (const Pixel& p : s->pixels)
            places.insert({p.x, p.y});
    return places;
}

// Segments along the columns: 34 columns of 31; along the rows: 32 rows of 33.
constexpr int kColumnSegments = 34 * 31;
constexpr int kRowSegments = 32 * 33;

} // namespace

TEST(SurfacePlotMesh, PlainMeshDraws2110Segments)
{
    auto plot = Sampled("(sin(x)+cos(y))/60");
    RecordingDC dc;
    plot->Project(0, 0, 800, 600, 45, 45);
    plot->DrawMesh(&dc, 0, 1, 0);
    EXPECT_EQ(SegmentStarts(dc.Pixels()), 2110);
}

TEST(SurfacePlotMesh, PlainMeshColoursEachSegmentByItsStartPoint)
{
    auto plot = SquareGrid();
    RecordingDC dc;
    plot->DrawMesh(&dc, 0, 1, 0);
    const auto canvas = dc.Canvas();
    // The column segment between (5, 7) and (6, 7) is drawn from (6, 7).
    EXPECT_EQ(canvas.at({70, 55}), LevelColour(plot->Mesh().Levels()[6][7]));
    // The row segment between (5, 7) and (5, 8) is drawn from (5, 7).
    EXPECT_EQ(canvas.at({75, 50}), LevelColour(plot->Mesh().Levels()[5][7]));
    EXPECT_NE(LevelColour(plot->Mesh().Levels()[6][7]), LevelColour(plot->Mesh().Levels()[5][7]));
    // Column segments first, from the front column to the back, each from its lower row up.
    const std::vector<Pixel> pixels = dc.Pixels();
    EXPECT_EQ(pixels.front(), (Pixel{340, 320, LevelColour(plot->Mesh().Levels()[32][34])}));
    EXPECT_EQ(pixels.back(), (Pixel{340, 320, LevelColour(plot->Mesh().Levels()[32][33])}));
}

// At any angle the hidden mesh draws every segment of the grid once in each direction, those along the
// columns first.
TEST(SurfacePlotMesh, HiddenMeshDrawsEachSegmentOnceEachWay)
{
    const struct
    {
        float rotation;
        float inclination;
    } angles[] = {{45, 45}, {0, 45}, {0, 0}, {90, 30}, {17, 71}};
    for (const auto& a : angles) {
        auto plot = Sampled("(sin(x)+cos(y))/60");
        SegmentsDC dc;
        plot->Project(0, 0, 800, 600, a.rotation, a.inclination);
        plot->DrawMesh(&dc, 1, 1, 0);
        ASSERT_EQ(dc.segments.size(), std::size_t(2 * kColumnSegments + 2 * kRowSegments));
        EXPECT_EQ(dc.pixelsOutsideSegments, 0);
        const auto alongRows = dc.segments.begin() + 2 * kColumnSegments;
        EXPECT_EQ(SortedEnds(dc.segments.begin(), alongRows), GridSegments(*plot, true))
            << a.rotation << " " << a.inclination;
        EXPECT_EQ(SortedEnds(alongRows, dc.segments.end()), GridSegments(*plot, false))
            << a.rotation << " " << a.inclination;
    }
}

// Four passes, front to back: along the columns up the rows, then down; along the rows across the
// columns, then back. On a grid where no segment covers another, each pass starts on fresh horizons and
// so sets every pixel of its segments, each segment in the colour of the point it starts from.
TEST(SurfacePlotMesh, HiddenMeshPassesStartOnFreshHorizons)
{
    auto plot = SquareGrid();
    SegmentsDC plain;
    plot->DrawMesh(&plain, 0, 1, 0);
    ASSERT_EQ(plain.segments.size(), std::size_t(kColumnSegments + kRowSegments));
    const auto columnPlaces = Places(plain.segments.begin(), plain.segments.begin() + kColumnSegments);
    const auto rowPlaces = Places(plain.segments.begin() + kColumnSegments, plain.segments.end());

    SegmentsDC hidden;
    plot->DrawMesh(&hidden, 1, 1, 0);
    ASSERT_EQ(hidden.segments.size(), std::size_t(2 * kColumnSegments + 2 * kRowSegments));
    EXPECT_EQ(hidden.pixelsOutsideSegments, 0);
    const struct
    {
        int count;
        bool alongColumns;
        int rowStep; // from a segment's start to its end
        int columnStep;
    } passes[] = {{kColumnSegments, true, +1, 0},
                  {kColumnSegments, true, -1, 0},
                  {kRowSegments, false, 0, +1},
                  {kRowSegments, false, 0, -1}};
    auto first = hidden.segments.cbegin();
    for (int p = 0; p < 4; ++p) {
        const auto last = first + passes[p].count;
        EXPECT_EQ(Places(first, last), passes[p].alongColumns ? columnPlaces : rowPlaces) << "pass " << p + 1;
        int frontToBack = passes[p].alongColumns ? 35 : 0; // the column, or the row, of the segment before
        for (auto s = first; s != last; ++s) {
            const int r = s->y1 / 10;
            const int c = s->x1 / 10;
            ASSERT_EQ(s->y2 / 10 - r, passes[p].rowStep) << "pass " << p + 1;
            ASSERT_EQ(s->x2 / 10 - c, passes[p].columnStep) << "pass " << p + 1;
            if (passes[p].alongColumns) {
                ASSERT_LE(c, frontToBack) << "pass " << p + 1;
                frontToBack = c;
            } else {
                ASSERT_GE(r, frontToBack) << "pass " << p + 1;
                frontToBack = r;
            }
            for (const Pixel& pixel : s->pixels)
                ASSERT_EQ(pixel.colour, LevelColour(plot->Mesh().Levels()[r][c])) << "pass " << p + 1 << " " << pixel;
        }
        first = last;
    }
}

// At rotation 0 the row segments of row 1 stand on column 0: pass 3 draws that line, and pass 4,
// meeting the horizons pass 3 left there, adds only its topmost and bottommost pixels.
TEST(SurfacePlotMesh, PassFourKeepsColumnZerosHorizons)
{
    auto plot = Sampled("(sin(x)+cos(y))/60");
    SegmentsDC dc;
    plot->Project(0, 0, 800, 600, 0, 45);
    plot->DrawMesh(&dc, 1, 1, 0);
    ASSERT_EQ(dc.segments.size(), std::size_t(2 * kColumnSegments + 2 * kRowSegments));

    int lineTop = plot->Mesh().ScreenY()[1][1];
    int lineBottom = lineTop;
    for (int c = 1; c <= 34; ++c) {
        ASSERT_EQ(plot->Mesh().ScreenX()[1][c], 0);
        lineTop = std::min(lineTop, plot->Mesh().ScreenY()[1][c]);
        lineBottom = std::max(lineBottom, plot->Mesh().ScreenY()[1][c]);
    }
    ASSERT_GT(lineBottom - lineTop, 2);
    const auto passFour = dc.segments.begin() + 2 * kColumnSegments + kRowSegments;
    int pass3InColumn0 = 0;
    for (auto s = dc.segments.begin() + 2 * kColumnSegments; s != passFour; ++s)
        for (const Pixel& pixel : s->pixels)
            pass3InColumn0 += pixel.x == 0;
    EXPECT_GT(pass3InColumn0, 2);
    int pass4InColumn0 = 0;
    for (auto s = passFour; s != dc.segments.end(); ++s)
        for (const Pixel& pixel : s->pixels)
            if (pixel.x == 0) {
                ++pass4InColumn0;
                EXPECT_TRUE(pixel.y == lineTop || pixel.y == lineBottom) << pixel;
            }
    EXPECT_GT(pass4InColumn0, 0);
}
