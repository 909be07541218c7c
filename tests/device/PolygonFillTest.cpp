// Filled polygons: which pixels a polygon owns, that neighbours sharing edges own each pixel once
// and leave none between them, and that nothing is set outside the device.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "device/RasterDC.h"
#include "tests/support/NullDC.h"

namespace {

// Counts how often each pixel of its clip box is set, and every pixel set outside it.
class CountingDC : public NullDC
{
public:
    explicit CountingDC(CRect clip)
        : m_clip(clip), m_counts(static_cast<std::size_t>(clip.right - clip.left) * (clip.bottom - clip.top), 0)
    {
    }
    COLORREF SetPixel(int x, int y, COLORREF colour) override
    {
        if (x < m_clip.left || y < m_clip.top || x >= m_clip.right || y >= m_clip.bottom)
            ++outside;
        else
            ++m_counts[Index(x, y)];
        return colour;
    }
    CRect GetClipBox() const override { return m_clip; }
    int Count(int x, int y) const { return m_counts[Index(x, y)]; }
    std::set<std::pair<int, int>> Set() const
    {
        std::set<std::pair<int, int>> set;
        for (int y = m_clip.top; y < m_clip.bottom; ++y)
            for (int x = m_clip.left; x < m_clip.right; ++x)
                if (Count(x, y) > 0)
                    set.insert({x, y});
        return set;
    }
    int outside = 0;

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y - m_clip.top) * (m_clip.right - m_clip.left) + (x - m_clip.left);
    }
    CRect m_clip;
    std::vector<int> m_counts;
};

using Pixels = std::set<std::pair<int, int>>;

Pixels Owned(const std::vector<CPoint>& polygon, CRect clip = CRect{-20, -20, 40, 40})
{
    CountingDC dc(clip);
    dc.FillPolygon(polygon.data(), static_cast<int>(polygon.size()), RGB(1, 2, 3));
    EXPECT_EQ(dc.outside, 0);
    return dc.Set();
}

Pixels Box(int left, int top, int right, int bottom)
{
    Pixels pixels;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            pixels.insert({x, y});
    return pixels;
}

struct OwnedCase
{
    const char* name;
    std::vector<CPoint> polygon;
    Pixels owned;
};

} // namespace

// Vertices stand for pixel centres: a centre on a left or top edge is inside, one on a right or
// bottom edge is not, whichever way the polygon goes round.
TEST(PolygonFill, OwnsThePixelsWhoseCentresLieInside)
{
    const OwnedCase cases[] = {
        {"square, clockwise on screen", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, Box(0, 0, 4, 4)},
        {"square, the other way", {{0, 4}, {4, 4}, {4, 0}, {0, 0}}, Box(0, 0, 4, 4)},
        {"square off the origin", {{-3, 2}, {1, 2}, {1, 5}, {-3, 5}}, Box(-3, 2, 1, 5)},
        {"right triangle", {{0, 0}, {4, 0}, {0, 4}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {0, 3}}},
        {"thin diagonal triangle", {{0, 0}, {3, 3}, {0, 3}}, {{0, 1}, {0, 2}, {1, 2}}},
        // The top vertex and the right-hand edges are outside.
        {"diamond", {{2, 0}, {4, 2}, {2, 4}, {0, 2}}, {{1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}}},
        {"no height", {{0, 3}, {5, 3}, {9, 3}}, {}},
        {"no width", {{2, 0}, {2, 5}, {2, 9}}, {}},
        {"two points", {{0, 0}, {5, 5}}, {}},
        // A bow tie: both its triangles are filled by the nonzero rule.
        {"bow tie", {{0, 0}, {4, 4}, {4, 0}, {0, 4}},
         {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 2}, {3, 1}, {3, 2}, {3, 3}}},
    };
    for (const OwnedCase& c : cases)
        EXPECT_EQ(Owned(c.polygon), c.owned) << c.name;
}

// A mesh of quadrilaterals from a jittered grid, filled cell by cell: every pixel inside the mesh's
// outline is owned by exactly one cell, and none outside it by any.
TEST(PolygonFill, RandomQuadsTileWithoutGapOrOverlap)
{
    std::mt19937 random(23);
    for (int trial = 0; trial < 40; ++trial) {
        const int cols = 2 + static_cast<int>(random() % 9);
        const int rows = 2 + static_cast<int>(random() % 9);
        const int spacing = 4 + static_cast<int>(random() % 40);
        std::uniform_int_distribution<int> jitter(-(spacing / 4), spacing / 4);
        // A shear as the projection makes it, so edges run at every slope.
        const int shear = static_cast<int>(random() % 7) - 3;
        std::vector<std::vector<CPoint>> grid(rows + 1, std::vector<CPoint>(cols + 1));
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c)
                grid[r][c] = CPoint{c * spacing + r * shear + jitter(random) - 30, r * spacing + jitter(random) - 7};

        const CRect clip{-400, -400, 800, 800};
        CountingDC cells(clip);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const CPoint cell[4] = {grid[r][c], grid[r][c + 1], grid[r + 1][c + 1], grid[r + 1][c]};
                cells.FillPolygon(cell, 4, RGB(255, 0, 0));
            }
        std::vector<CPoint> outline;
        for (int c = 0; c <= cols; ++c)
            outline.push_back(grid[0][c]);
        for (int r = 1; r <= rows; ++r)
            outline.push_back(grid[r][cols]);
        for (int c = cols - 1; c >= 0; --c)
            outline.push_back(grid[rows][c]);
        for (int r = rows - 1; r >= 1; --r)
            outline.push_back(grid[r][0]);
        CountingDC whole(clip);
        whole.FillPolygon(outline.data(), static_cast<int>(outline.size()), RGB(255, 0, 0));

        int doubled = 0, gaps = 0, strays = 0;
        for (int y = clip.top; y < clip.bottom; ++y)
            for (int x = clip.left; x < clip.right; ++x) {
                const int n = cells.Count(x, y);
                const bool inside = whole.Count(x, y) == 1;
                doubled += n > 1;
                gaps += inside && n == 0;
                strays += !inside && n > 0;
            }
        EXPECT_EQ(doubled, 0) << "trial " << trial;
        EXPECT_EQ(gaps, 0) << "trial " << trial;
        EXPECT_EQ(strays, 0) << "trial " << trial;
        EXPECT_GT(whole.Set().size(), 0u);
    }
}

// Clipped at the device's edges, a polygon owns there exactly what it owns on a device without
// them; nothing is set outside, however far its vertices lie.
TEST(PolygonFill, ClipsAtTheDeviceEdges)
{
    const std::vector<std::vector<CPoint>> polygons = {
        {{-5, -3}, {12, 1}, {9, 14}, {-2, 9}},
        {{3, -50}, {60, 4}, {4, 60}, {-50, 3}},
        {{5, 5}, {INT_MAX, 5}, {INT_MAX, INT_MAX}, {5, INT_MAX}},
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN + 7}, {INT_MAX - 3, INT_MAX}, {INT_MIN + 11, INT_MAX - 1}},
        {{INT_MIN, 4}, {INT_MAX, 6}, {INT_MAX, 9}},
    };
    const CRect device{0, 0, 10, 8};
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const std::vector<CPoint>& polygon = polygons[i];
        const Pixels clipped = Owned(polygon, device);
        Pixels expected;
        if (i < 2) {
            for (const auto& p : Owned(polygon, CRect{-60, -60, 70, 70}))
                if (p.first >= 0 && p.first < 10 && p.second >= 0 && p.second < 8)
                    expected.insert(p);
        }
        if (i == 2)
            expected = Box(5, 5, 10, 8);
        if (i == 3)
            expected = Box(0, 0, 10, 8);
        // The long thin triangle crosses the device's columns in row 6 only: its lower edge leaves
        // column 0 behind between rows 5 and 6, its upper one passes column 9 between 6 and 7.
        if (i == 4)
            expected = Box(0, 6, 10, 7);
        EXPECT_EQ(clipped, expected) << "polygon " << i;

        RasterDC raster(10, 8);
        raster.FillSolidRect(0, 0, 10, 8, RGB(0, 0, 0));
        raster.FillPolygon(polygon.data(), static_cast<int>(polygon.size()), RGB(255, 255, 255));
        Pixels white;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                if (raster.Buffer().Pixel(x, y) == 0xFFFFFFFFu)
                    white.insert({x, y});
        EXPECT_EQ(white, expected) << "raster, polygon " << i;
    }
}

// The raster device fills into its buffer, in the polygon's colour, over what was there.
TEST(PolygonFill, RasterFillsItsBufferInTheColour)
{
    RasterDC dc(6, 5);
    dc.FillSolidRect(0, 0, 6, 5, RGB(0, 0, 255));
    const CPoint square[] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}};
    dc.FillPolygon(square, 4, RGB(255, 128, 0));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(dc.Buffer().Pixel(x, y), inside ? 0xFFFF8000u : 0xFF0000FFu) << x << "," << y;
        }
}
