/*
 * Drives a VectorDC by hand with announced segments, pixels, fills, polygons and text, then checks
 * the elements of the picture it gives back. The table-driven test replays the steps of a Case on
 * a 10 by 10 device and compares the result with the expected lines, element by element and in
 * drawing order. The tests after it cover clipping, text, the clip box and polygons. A segment is
 * announced before the pixels that lie on it, and TakePicture comes after the drawing, since it
 * hands over what was recorded and leaves the device with an empty picture.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "device/RasterDC.h"
#include "vector/VectorDC.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// One call on the device: a segment announced (B), a pixel set (P) or a fill (F).
struct Step
{
    char op;
    // The arguments in call order; a pixel uses a and b only, and its c and d stay 0.
    int a, b, c = 0, d = 0;
    COLORREF colour = kRed;
};

Step B(int x1, int y1, int x2, int y2) { return Step{'B', x1, y1, x2, y2}; }
Step P(int x, int y, COLORREF colour = kRed) { return Step{'P', x, y, 0, 0, colour}; }
// Fills are green without a choice, because the test below expects that colour of each recorded
// fill.
Step F(int left, int top, int right, int bottom) { return Step{'F', left, top, right, bottom, kGreen}; }

struct Line
{
    COLORREF colour;
    std::vector<PixelPoint> points;
};

struct Case
{
    const char* name;
    std::vector<Step> steps;
    std::vector<Line> lines; // a line with no points stands for a fill
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class VectorDCCase : public ::testing::TestWithParam<Case>
{
};

// Steps that set a pixel twice show that a repeat adds no point. In the second case (2, 1) is not
// set, so the run stops at (1, 0) and another starts at (3, 1), although both lie on one segment.
// Where a segment starts at the pixel the last line ended on, in the same colour, the line grows
// by one point, as in (0, 0), (3, 0), (3, 3). In the last case 0xFF0000FF and 0x010000FF both
// reduce to 0x0000FF, which is kRed, so the three pixels make one run.
const Case kCases[] = {
    {"a run along a segment is one straight line",
     {B(0, 0, 5, 2), P(0, 0), P(0, 0), P(1, 0), P(2, 1), P(3, 1), P(4, 1), P(5, 2)},
     {{kRed, {{0, 0}, {5, 2}}}}},
    {"a hidden visit splits the run",
     {B(0, 0, 5, 2), P(0, 0), P(0, 0), P(1, 0), P(3, 1), P(4, 1)},
     {{kRed, {{0, 0}, {1, 0}}}, {kRed, {{3, 1}, {4, 1}}}}},
    {"the next segment continues the line where it ended",
     {B(0, 0, 3, 0), P(0, 0), P(0, 0), P(1, 0), P(2, 0), P(3, 0), B(3, 0, 3, 3), P(3, 0), P(3, 0), P(3, 1), P(3, 2),
      P(3, 3)},
     {{kRed, {{0, 0}, {3, 0}, {3, 3}}}}},
    {"a new colour starts a new line",
     {B(0, 0, 3, 0), P(0, 0), P(1, 0), P(2, 0), P(3, 0), B(3, 0, 3, 3), P(3, 0, kGreen), P(3, 1, kGreen),
      P(3, 2, kGreen), P(3, 3, kGreen)},
     {{kRed, {{0, 0}, {3, 0}}}, {kGreen, {{3, 0}, {3, 3}}}}},
    {"a run never spans two segments, even between touching pixels",
     {B(0, 0, 2, 0), P(0, 0), P(1, 0), P(2, 0), B(3, 1, 5, 1), P(3, 1), P(4, 1), P(5, 1)},
     {{kRed, {{0, 0}, {2, 0}}}, {kRed, {{3, 1}, {5, 1}}}}},
    {"a lone pixel is a line of two equal points", {B(4, 4, 9, 9), P(4, 4), P(4, 4)}, {{kRed, {{4, 4}, {4, 4}}}}},
    {"a lone pixel where the line ended adds nothing",
     {B(0, 0, 2, 0), P(0, 0), P(1, 0), P(2, 0), B(2, 0, 2, 5), P(2, 0), P(2, 0)},
     {{kRed, {{0, 0}, {2, 0}}}}},
    {"pixels off the device end the run and are left out",
     {B(7, 0, 12, 0), P(7, 0), P(8, 0), P(9, 0), P(10, 0), P(11, 0), P(-1, 3), P(3, 10)},
     {{kRed, {{7, 0}, {9, 0}}}}},
    {"a fill keeps its place between the lines",
     {B(0, 0, 3, 0), P(0, 0), P(1, 0), F(0, 0, 20, 20), P(2, 0), P(3, 0)},
     {{kRed, {{0, 0}, {1, 0}}}, {kGreen, {}}, {kRed, {{2, 0}, {3, 0}}}}},
    {"a fill off the device is nothing", {F(-5, -5, 0, 3), F(10, 0, 12, 4)}, {}},
    {"the top byte of a colour is no colour",
     {B(0, 0, 3, 0), P(0, 0, 0xFF0000FFu), P(1, 0, 0xFFu), P(2, 0, 0x010000FFu)},
     {{kRed, {{0, 0}, {2, 0}}}}},
};

} // namespace

TEST_P(VectorDCCase, RecordsRunsAsLines)
{
    const Case& c = GetParam();
    // Pixels 0 to 9 exist in each direction, so the steps at x = 10, x = -1 and y = 10 fall just
    // outside.
    VectorDC dc(10, 10);
    for (const Step& step : c.steps) {
        if (step.op == 'B')
            dc.BeginSegment(step.a, step.b, step.c, step.d);
        else if (step.op == 'P')
            dc.SetPixel(step.a, step.b, step.colour);
        else
            dc.FillSolidRect(step.a, step.b, step.c, step.d, step.colour);
    }
    // Several cases end on a pixel, so the run still open at that moment has to appear in the
    // picture too.
    const VectorPicture picture = dc.TakePicture();
    EXPECT_EQ(picture.size.cx, 10);
    // Stops the test on a mismatch, because the loop indexes the recorded elements by the position
    // of the expected ones.
    ASSERT_EQ(picture.elements.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        // A fill is checked by its type and colour only; its rectangle has a test of its own
        // below.
        if (c.lines[i].points.empty()) {
            const auto* fill = std::get_if<VectorFill>(&picture.elements[i]);
            ASSERT_NE(fill, nullptr) << "element " << i;
            EXPECT_EQ(fill->colour, kGreen);
            continue;
        }
        const auto* line = std::get_if<VectorLine>(&picture.elements[i]);
        ASSERT_NE(line, nullptr) << "element " << i;
        EXPECT_EQ(line->colour, c.lines[i].colour) << "element " << i;
        EXPECT_TRUE(line->points == c.lines[i].points) << "element " << i;
    }
    // The first call took everything, so a second one finds nothing left over.
    EXPECT_TRUE(dc.TakePicture().elements.empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, VectorDCCase, ::testing::ValuesIn(kCases));

TEST(VectorDC, FillsAreClippedToTheDevice)
{
    VectorDC dc(10, 8);
    // Across, -3 to 40 is cut to 0 to 10; down, 2 to 5 already lies within the 8 rows and stays.
    dc.FillSolidRect(-3, 2, 40, 5, kGreen);
    const VectorPicture picture = dc.TakePicture();
    ASSERT_EQ(picture.elements.size(), 1u);
    const auto& fill = std::get<VectorFill>(picture.elements[0]);
    EXPECT_EQ(fill.rect.left, 0);
    EXPECT_EQ(fill.rect.top, 2);
    EXPECT_EQ(fill.rect.right, 10);
    EXPECT_EQ(fill.rect.bottom, 5);
}

// The text measures and lies where the raster device puts it: the cell of the label font.
TEST(VectorDC, TextIsTheLabelCell)
{
    const std::string text = "Z=x*y/20";
    // One pixel is enough here, since the raster device only measures the text and draws nothing.
    RasterDC raster(1, 1);
    const CSize extent = raster.GetTextExtent(text.data(), static_cast<int>(text.size()));

    VectorDC dc(100, 50);
    const CSize measured = dc.GetTextExtent(text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(measured.cx, extent.cx);
    EXPECT_EQ(measured.cy, extent.cy);
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextColor(RGB(255, 255, 255));
    // Partly off the left edge: the label is kept whole, with its box still starting at -5 and not
    // cut to 0.
    EXPECT_TRUE(dc.TextOut(-5, 40, text.data(), static_cast<int>(text.size())));
    EXPECT_TRUE(dc.TextOut(100, 0, text.data(), static_cast<int>(text.size())));  // wholly off the device
    // The cell is 16 high, so from y = -16 it ends at 0, and the bottom edge is exclusive.
    EXPECT_TRUE(dc.TextOut(0, -16, text.data(), static_cast<int>(text.size())));  // wholly above it
    EXPECT_TRUE(dc.TextOut(0, 0, text.data(), 0));

    const VectorPicture picture = dc.TakePicture();
    // Of the four calls only the first leaves an element, yet all of them report success.
    ASSERT_EQ(picture.elements.size(), 1u);
    const auto& label = std::get<VectorText>(picture.elements[0]);
    EXPECT_EQ(label.box.left, -5);
    EXPECT_EQ(label.box.top, 40);
    EXPECT_EQ(label.box.right, -5 + extent.cx);
    EXPECT_EQ(label.box.bottom, 40 + extent.cy);
    // The baseline lies 13 below the top of the cell: 40 + 13 = 53.
    EXPECT_EQ(label.baseline, 53);
    EXPECT_EQ(label.text, text);
    EXPECT_EQ(label.background, RGB(0, 0, 0));
    EXPECT_EQ(label.textColour, RGB(255, 255, 255));
}

TEST(VectorDC, ClipBoxIsTheDevice)
{
    const CRect clip = VectorDC(640, 480).GetClipBox();
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.top, 0);
    EXPECT_EQ(clip.right, 640);
    EXPECT_EQ(clip.bottom, 480);
    // Negative sizes count as 0, which gives an empty clip box and not an inverted one.
    const CRect none = VectorDC(-4, -1).GetClipBox();
    EXPECT_EQ(none.right, 0);
    EXPECT_EQ(none.bottom, 0);
}

// A filled polygon is one element in drawing order, between the runs before and after it, so that
// what comes later covers it as on the raster; one the raster would own no pixel of is left out.
TEST(VectorDC, PolygonsKeepTheirPlaceBetweenTheLines)
{
    VectorDC dc(10, 10);
    dc.BeginSegment(0, 0, 3, 0);
    dc.SetPixel(0, 0, kRed);
    dc.SetPixel(1, 0, kRed);
    const CPoint quad[] = {{1, 1}, {6, 2}, {5, 7}, {0, 6}};
    // The top byte of the colour is dropped, as for pixels: 0xFF00FF00 is recorded as kGreen.
    dc.FillPolygon(quad, 4, 0xFF00FF00u);
    // Lies on the segment announced before the polygon, but the polygon has ended that run, so
    // this lone pixel becomes a line of two equal points.
    dc.SetPixel(2, 0, kRed);
    // All three corners lie on y = 3, so the polygon has no area.
    const CPoint flat[] = {{0, 3}, {9, 3}, {4, 3}};
    dc.FillPolygon(flat, 3, kGreen);
    const CPoint outside[] = {{12, 0}, {20, 0}, {15, 9}};
    dc.FillPolygon(outside, 3, kGreen);
    // Touches the device only with its lowest corner, at y = 0, and is left out.
    const CPoint above[] = {{0, -9}, {9, -9}, {4, 0}};
    dc.FillPolygon(above, 3, kGreen);
    // Overlaps the top left part of the device, so it is recorded.
    const CPoint partly[] = {{-4, -4}, {3, -4}, {3, 2}};
    dc.FillPolygon(partly, 3, kGreen);

    const VectorPicture picture = dc.TakePicture();
    // The run before, the quad, the run after and the last triangle; the three polygons between
    // them leave nothing.
    ASSERT_EQ(picture.elements.size(), 4u);
    const auto* before = std::get_if<VectorLine>(&picture.elements[0]);
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->points == (std::vector<PixelPoint>{{0, 0}, {1, 0}}));
    const auto* polygon = std::get_if<VectorPolygon>(&picture.elements[1]);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->colour, kGreen);
    EXPECT_TRUE(polygon->points == (std::vector<PixelPoint>{{1, 1}, {6, 2}, {5, 7}, {0, 6}}));
    const auto* after = std::get_if<VectorLine>(&picture.elements[2]);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->points == (std::vector<PixelPoint>{{2, 0}, {2, 0}}));
    const auto* clipped = std::get_if<VectorPolygon>(&picture.elements[3]);
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->points.size(), 3u);
}
