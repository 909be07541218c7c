#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "plot/CSurfacePlot.h"
#include "plot/LevelColour.h"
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

// The mesh by hand, pass by pass as the table of passes has it.
struct Pass
{
    bool rowSegments;  // segments inside a row, from column c to c + step; else inside a column
    int step;          // +1 or -1: the direction each segment is drawn in
    int firstReset;    // first column of the reset before the pass
};

void DrawPassesByHand(CSurfacePlot& plot, CDC* dc, int levelColour, COLORREF colour, int passCount = 4)
{
    const Pass passes[] = {{false, +1, 0}, {false, -1, 0}, {true, +1, 0}, {true, -1, 1}};
    const int rows = plot.m_nRows;
    const int cols = plot.m_nCols;
    int calls = 0;
    for (int p = 0; p < passCount; ++p) {
        const Pass& pass = passes[p];
        plot.ResetHorizons(pass.firstReset);
        auto draw = [&](int r1, int c1, int r2, int c2) {
            plot.DrawLineHidden(dc, plot.m_nScreenX[r1][c1], plot.m_nScreenY[r1][c1], plot.m_nScreenX[r2][c2],
                                plot.m_nScreenY[r2][c2], levelColour, plot.m_nLevel[r1][c1], colour);
            ++calls;
        };
        if (!pass.rowSegments) {
            // Columns from the front (m_nCols) to the back.
            for (int c = cols; c >= 1; --c)
                for (int k = 1; k <= rows - 1; ++k) {
                    const int r = pass.step > 0 ? k : rows - k; // pass 2 walks the rows down
                    draw(r + (pass.step > 0 ? 0 : 1), c, r + (pass.step > 0 ? 1 : 0), c);
                }
        } else {
            // Rows from the front (1) to the back.
            for (int r = 1; r <= rows; ++r)
                for (int k = 1; k <= cols - 1; ++k) {
                    const int c = pass.step > 0 ? k : cols + 1 - k; // pass 4 walks the columns down
                    draw(r, c, r, c + pass.step);
                }
        }
    }
    if (passCount == 4) {
        EXPECT_EQ(calls, 4220);
    }
}

} // namespace

TEST(SurfacePlotMesh, PlainMeshDraws2110Segments)
{
    auto plot = Sampled("(sin(x)+cos(y))/60");
    RecordingDC dc;
    plot->Project(&dc, 0, 0, 800, 600, 45, 45, 0, 1, 0);
    EXPECT_EQ(SegmentStarts(dc.Pixels()), 2110);
    EXPECT_EQ(plot->m_nHorizonWidth, 1900);
}

TEST(SurfacePlotMesh, PlainMeshColoursEachSegmentByItsStartPoint)
{
    // Points on a square grid 10 pixels apart, each with its own level.
    auto plot = std::make_unique<CSurfacePlot>();
    for (int r = 1; r <= 32; ++r)
        for (int c = 1; c <= 34; ++c) {
            plot->m_nScreenX[r][c] = c * 10;
            plot->m_nScreenY[r][c] = r * 10;
            plot->m_nLevel[r][c] = (r * 7 + c) % 9;
        }
    RecordingDC dc;
    plot->DrawMesh(&dc, 0, 1, 0);
    const auto canvas = dc.Canvas();
    // The column segment between (5, 7) and (6, 7) is drawn from (6, 7).
    EXPECT_EQ(canvas.at({70, 55}), LevelColour(plot->m_nLevel[6][7]));
    // The row segment between (5, 7) and (5, 8) is drawn from (5, 7).
    EXPECT_EQ(canvas.at({75, 50}), LevelColour(plot->m_nLevel[5][7]));
    EXPECT_NE(LevelColour(plot->m_nLevel[6][7]), LevelColour(plot->m_nLevel[5][7]));
    // Column segments first, from the front column to the back, each from its lower row up.
    const std::vector<Pixel> pixels = dc.Pixels();
    EXPECT_EQ(pixels.front(), (Pixel{340, 320, LevelColour(plot->m_nLevel[32][34])}));
    EXPECT_EQ(pixels.back(), (Pixel{340, 320, LevelColour(plot->m_nLevel[32][33])}));
}

TEST(SurfacePlotMesh, HiddenMeshIsFourPassesWithFreshHorizons)
{
    const struct
    {
        float rotation;
        float inclination;
    } angles[] = {{45, 45}, {0, 45}, {0, 0}, {90, 30}, {17, 71}};
    for (const auto& a : angles) {
        auto plot = Sampled("(sin(x)+cos(y))/60");
        RecordingDC dc;
        plot->Project(&dc, 0, 0, 800, 600, a.rotation, a.inclination, 1, 1, 0);
        EXPECT_EQ(plot->m_nHorizonWidth, 1900);

        RecordingDC byHand;
        DrawPassesByHand(*plot, &byHand, 1, 0);
        EXPECT_EQ(dc.Pixels(), byHand.Pixels()) << a.rotation << " " << a.inclination;
    }
}

// At rotation 0 the row segments of row 1 stand on column 0: pass 3 draws that line, and pass 4,
// meeting the horizons pass 3 left there, adds only its topmost and bottommost pixels.
TEST(SurfacePlotMesh, PassFourKeepsColumnZerosHorizons)
{
    auto plot = Sampled("(sin(x)+cos(y))/60");
    RecordingDC dc;
    plot->Project(&dc, 0, 0, 800, 600, 0, 45, 1, 1, 0);
    RecordingDC firstThree;
    DrawPassesByHand(*plot, &firstThree, 1, 0, 3);

    const std::vector<Pixel> all = dc.Pixels();
    const std::vector<Pixel> before = firstThree.Pixels();
    ASSERT_LT(before.size(), all.size());
    ASSERT_TRUE(std::equal(before.begin(), before.end(), all.begin()));

    int lineTop = plot->m_nScreenY[1][1];
    int lineBottom = lineTop;
    for (int c = 1; c <= 34; ++c) {
        ASSERT_EQ(plot->m_nScreenX[1][c], 0);
        lineTop = std::min(lineTop, plot->m_nScreenY[1][c]);
        lineBottom = std::max(lineBottom, plot->m_nScreenY[1][c]);
    }
    ASSERT_GT(lineBottom - lineTop, 2);
    int pass4InColumn0 = 0;
    for (std::size_t i = before.size(); i < all.size(); ++i)
        if (all[i].x == 0) {
            ++pass4InColumn0;
            EXPECT_TRUE(all[i].y == lineTop || all[i].y == lineBottom) << all[i];
        }
    EXPECT_GT(pass4InColumn0, 0);
}
