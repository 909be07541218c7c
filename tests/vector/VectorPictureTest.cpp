/*
 * Checks the recorded plot picture against the raster drawing of the same request. A Case is
 * turned into PlotSettings, which go both to DrawPlotPicture on a SegmentLogDC and to
 * RecordPlotPicture. The raster's buffer is the expected image, and its logged segments are needed
 * to turn the recorded runs back into pixels. The parameterised tests compare the picture
 * directly, then after a trip through SvgDocument and SvgPicture::Read, and then as straight
 * chords with a tolerance of one pixel. Two single tests cover the segments the mesh announces and
 * the enlarged label.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "tests/support/MeshRuns.h"
#include "tests/support/NullDC.h"
#include "tests/support/PlainSegmentWalk.h"
#include "tests/support/SvgPicture.h"
#include "vector/RecordPlotPicture.h"
#include "vector/SvgDocument.h"
#include "vector/VectorDC.h"

namespace {

using MeshRuns::Segment;

// One plot request in flat form, from which SettingsOf and the PlotFrame of each parameterised
// test are built.
struct Case
{
    // Also becomes part of the test's name, so names must still differ once everything but letters
    // and digits is replaced by an underscore.
    const char* name;
    const char* formula;
    int hidden;
    int levelColour;
    int rotation;
    int inclination;
    int width;
    int height;
    LabelCorner corner;
    COLORREF background;
    COLORREF line;
    bool axes = false;
    // Without a domain the settings carry none either, and the plot uses its fixed grid.
    std::optional<PlotDomain> domain = std::nullopt;
    ContourPlacement contours = ContourPlacement::None;
};

// The cases vary hiding, colouring, angles, size, label corner, axes, domain and contours. Some
// angles, such as 200 and -40, put parts of the drawing off the device, where the raster and the
// recorder must leave out the same pixels. The sizes go down to a single pixel, which is why the
// checks on the amount of drawing apply only from a width of 100.
const Case kCases[] = {
    {"default plain", "(sin(x)+cos(y))/60", 0, 1, 45, 45, 800, 600, LabelCorner::BottomRight, RGB(0, 0, 0), 0},
    {"default hidden", "(sin(x)+cos(y))/60", 1, 1, 45, 45, 800, 600, LabelCorner::BottomRight, RGB(0, 0, 0), 0},
    {"saddle hidden, line colour", "x*y/20", 1, 0, 30, 60, 640, 480, LabelCorner::TopLeft, RGB(0, 0, 128),
     RGB(255, 255, 0)},
    {"peak hidden, steep", "exponencial(-(x*x+y*y)/20)", 1, 1, 10, 80, 500, 700, LabelCorner::TopRight,
     RGB(255, 255, 255), 0},
    {"rotation 0 hidden", "sin(x)*cos(y)/4", 1, 1, 0, 30, 400, 300, LabelCorner::BottomLeft, RGB(0, 0, 0), 0},
    {"right angles hidden", "x/10", 1, 1, 90, 90, 300, 300, LabelCorner::BottomRight, RGB(10, 20, 30), 0},
    {"wide hidden", "(sin(x)+cos(y))/60", 1, 1, 45, 20, 1900, 500, LabelCorner::BottomRight, RGB(0, 0, 0), 0},
    {"angles from a file, off the device", "x*y/20", 1, 1, 200, -40, 320, 240, LabelCorner::TopLeft,
     RGB(0, 0, 0), 0},
    {"angles from a file, plain", "x*y/20", 0, 1, 135, 120, 320, 240, LabelCorner::None, RGB(0, 0, 0), 0},
    {"small", "x*y/20", 1, 1, 45, 45, 40, 30, LabelCorner::BottomRight, RGB(0, 0, 0), 0},
    {"one pixel", "x*y/20", 1, 1, 45, 45, 1, 1, LabelCorner::None, RGB(0, 0, 0), 0},
    {"axes, fixed grid", "(sin(x)+cos(y))/60", 1, 1, 45, 45, 800, 600, LabelCorner::BottomRight, RGB(0, 0, 0), 0,
     true},
    {"axes, domain, line colour", "x*y", 1, 0, 130, 30, 640, 480, LabelCorner::TopLeft, RGB(0, 0, 128),
     RGB(255, 255, 0), true, PlotDomain{-1, 1, -2, 2, 40, 30}},
    {"axes, small, plain", "exponencial(-(x*x+y*y)/20)", 0, 1, 300, 70, 320, 240, LabelCorner::BottomLeft,
     RGB(0, 0, 0), 0, true, PlotDomain{-3, 3, -3, 3, 25, 25}},
    {"curves on both, hidden", "sin(x)*cos(y)", 1, 1, 45, 35, 640, 480, LabelCorner::BottomRight, RGB(0, 0, 0), 0,
     true, PlotDomain{-3, 3, -3, 3, 40, 40}, ContourPlacement::Both},
    {"curves on the base, plain, line colour", "x*y", 0, 0, 130, 30, 640, 480, LabelCorner::TopLeft, RGB(0, 0, 128),
     RGB(255, 255, 0), false, PlotDomain{-1, 1, -2, 2, 40, 30}, ContourPlacement::Base},
    {"curves on the surface, hidden, off the device", "x*y/20", 1, 1, 200, -40, 320, 240, LabelCorner::TopLeft,
     RGB(0, 0, 0), 0, false, std::nullopt, ContourPlacement::Surface},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// The label corner and the size are not settings; the callers pass them in the PlotFrame.
PlotSettings SettingsOf(const Case& c)
{
    PlotSettings settings;
    SetFormula(settings, c.formula);
    settings.hidden = static_cast<std::uint8_t>(c.hidden);
    settings.levelColour = static_cast<std::uint8_t>(c.levelColour);
    settings.rotation = c.rotation;
    settings.inclination = c.inclination;
    settings.background = c.background;
    settings.lineColour = c.line;
    settings.axes = c.axes;
    settings.domain = c.domain;
    settings.contours = c.contours;
    return settings;
}

// The raster drawing of a case, with the segments the drawers announced.
std::unique_ptr<MeshRuns::SegmentLogDC> Raster(const Case& c, COLORREF background)
{
    auto dc = std::make_unique<MeshRuns::SegmentLogDC>(c.width, c.height);
    PlotSettings settings = SettingsOf(c);
    // Replaces the background of the case, so that a test can choose one that tells line pixels
    // apart from the rest.
    settings.background = background;
    DrawPlotPicture(*dc, PlotRequest{settings, PlotFrame{c.corner, CSize{c.width, c.height}}});
    return dc;
}

// Keeps the drawing order and drops fills, texts and polygons. The lines are copies and may
// outlive the picture.
std::vector<VectorLine> LinesOf(const VectorPicture& picture)
{
    std::vector<VectorLine> lines;
    for (const VectorElement& element : picture.elements)
        if (const auto* line = std::get_if<VectorLine>(&element))
            lines.push_back(*line);
    return lines;
}

// Looks at the last element only, because the label is drawn after everything else. Gives null for
// an empty picture or one that ends in something else; the pointer is into the picture, which must
// outlive it.
const VectorText* LabelOf(const VectorPicture& picture)
{
    return picture.elements.empty() ? nullptr : std::get_if<VectorText>(&picture.elements.back());
}

::testing::AssertionResult Rebuild(const VectorPicture& picture, const std::vector<Segment>& segments, PixelBuffer& out)
{
    // A run stores only the points where it starts, turns and ends, so the pixels between them
    // come from walking the announced segments. A run that cannot be painted fails with the reason
    // given.
    const MeshRuns::Rebuilt rebuilt = MeshRuns::PaintPicture(picture, segments, out);
    if (!rebuilt.ok)
        return ::testing::AssertionFailure() << rebuilt.fault;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SamePixels(const PixelBuffer& expected, const PixelBuffer& actual)
{
    // Has to come first, because the loops read both buffers within the bounds of the expected
    // one.
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
        return ::testing::AssertionFailure() << "sizes differ";
    // Counts every differing pixel but names only the first, in row order, so that a failure gives
    // one short message.
    int differing = 0;
    std::string first;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (expected.Pixel(x, y) != actual.Pixel(x, y) && differing++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at " << first;
}

bool Inside(const CRect& rect, int x, int y)
{
    // The right and bottom edges are exclusive, so a box from 0 to 10 holds x = 9 but not x = 10.
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// A device that checks, as the drawing goes, that each pixel lies on the walk of the segment announced last.
class SegmentCheckDC : public NullDC
{
public:
    COLORREF SetPixel(int x, int y, COLORREF colour) override
    {
        ++pixels;
        // The walk is empty until a segment is announced, so a pixel set before that counts as a
        // stray as well.
        if (std::find(m_walk.begin(), m_walk.end(), PixelPoint{x, y}) == m_walk.end())
            ++strays;
        return colour;
    }
    // Must agree with the 640 by 480 area that the test projects into.
    CRect GetClipBox() const override { return CRect{0, 0, 640, 480}; }
    void BeginSegment(int x1, int y1, int x2, int y2) override
    {
        segments.push_back(Segment{x1, y1, x2, y2});
        // Replaces the walk of the segment before, so a late pixel of an earlier segment is a
        // stray unless the two walks share it.
        m_walk = MeshRuns::WalkOf(segments.back());
    }

    std::vector<Segment> segments;
    int pixels = 0;
    int strays = 0;

private:
    std::vector<PixelPoint> m_walk;
};

} // namespace

TEST(VectorPicture, DrawersAnnounceEachSegmentBeforeItsPixels)
{
    for (int hidden : {0, 1}) {
        SegmentCheckDC dc;
        auto plot = std::make_unique<CSurfacePlot>();
        char formula[] = "x*y/20";
        plot->Sample(formula);
        plot->Project(0, 0, 640, 480, 30.0f, 50.0f);
        plot->DrawMesh(&dc, hidden, 1, 0);
        // With hiding on, the mesh announces twice as many segments as without: 4220 against 2110.
        EXPECT_EQ(dc.segments.size(), hidden ? 4220u : 2110u);
        // Guards against an empty pass: with no pixels drawn there would be no strays either.
        EXPECT_GT(dc.pixels, 10000);
        EXPECT_EQ(dc.strays, 0) << "hidden " << hidden;

        // Each segment joins two neighbouring points of the projected grid.
        std::set<std::array<int, 4>> neighbours;
        // Rows and columns count from 1. Each pair goes in both ways round, since a segment may be
        // drawn in either direction; the last row and column have no neighbour beyond them.
        for (int r = 1; r <= plot->Surface().Rows(); ++r) {
            for (int c = 1; c <= plot->Surface().Cols(); ++c) {
                const int x = plot->Mesh().ScreenX()[r][c];
                const int y = plot->Mesh().ScreenY()[r][c];
                if (r < plot->Surface().Rows()) {
                    neighbours.insert({x, y, plot->Mesh().ScreenX()[r + 1][c], plot->Mesh().ScreenY()[r + 1][c]});
                    neighbours.insert({plot->Mesh().ScreenX()[r + 1][c], plot->Mesh().ScreenY()[r + 1][c], x, y});
                }
                if (c < plot->Surface().Cols()) {
                    neighbours.insert({x, y, plot->Mesh().ScreenX()[r][c + 1], plot->Mesh().ScreenY()[r][c + 1]});
                    neighbours.insert({plot->Mesh().ScreenX()[r][c + 1], plot->Mesh().ScreenY()[r][c + 1], x, y});
                }
            }
        }
        // Pairs that project to the same pixels collapse in the set, so the count is 0 or 1.
        for (const Segment& s : dc.segments)
            EXPECT_EQ(neighbours.count({s.x1, s.y1, s.x2, s.y2}), 1u) << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2;
    }
}

class VectorPictureCase : public ::testing::TestWithParam<Case>
{
};

// The runs, walked along the segments they lie on and painted in order with the fills and the label,
// give the raster picture pixel for pixel: every set pixel is in a run, in its final colour, and
// no pixel that the floating horizon hides is.
TEST_P(VectorPictureCase, RunsRebuildTheRaster)
{
    const Case& c = GetParam();
    const auto raster = Raster(c, c.background);
    const VectorPicture picture
        = RecordPlotPicture(PlotRequest{SettingsOf(c), PlotFrame{c.corner, CSize{c.width, c.height}}});

    EXPECT_EQ(picture.size.cx, c.width);
    EXPECT_EQ(picture.size.cy, c.height);
    ASSERT_FALSE(picture.elements.empty());
    // The picture opens with a fill of the whole device in the background colour, and the painting
    // below starts from it.
    const auto* background = std::get_if<VectorFill>(&picture.elements.front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->colour, c.background);
    EXPECT_EQ(background->rect.right, c.width);
    EXPECT_EQ(background->rect.bottom, c.height);
    // Without a corner no label is drawn, and the last element is then something else.
    if (c.corner != LabelCorner::None) {
        const VectorText* label = LabelOf(picture);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, std::string("Z=") + c.formula);
        EXPECT_EQ(label->textColour, RGB(255, 255, 255));
        EXPECT_EQ(label->background, RGB(0, 0, 0));
    }

    if (c.width >= 100) {
        EXPECT_GT(LinesOf(picture).size(), 20u);
    }

    PixelBuffer rebuilt;
    // The segments come from the raster drawing of the same case, so this also needs both drawings
    // to walk the same segments.
    ASSERT_TRUE(Rebuild(picture, raster->segments, rebuilt));
    EXPECT_TRUE(SamePixels(raster->Buffer(), rebuilt));
}

// The same holds for the SVG document, read back: it holds the picture exactly.
TEST_P(VectorPictureCase, SvgHoldsThePicture)
{
    const Case& c = GetParam();
    const auto raster = Raster(c, c.background);
    const VectorPicture picture
        = RecordPlotPicture(PlotRequest{SettingsOf(c), PlotFrame{c.corner, CSize{c.width, c.height}}});

    VectorPicture read;
    std::string error;
    // Reading has to succeed before anything is compared, as read is filled by this call.
    ASSERT_TRUE(SvgPicture::Read(SvgDocument(picture), read, error)) << error;
    EXPECT_EQ(read.size.cx, c.width);
    EXPECT_EQ(read.size.cy, c.height);
    ASSERT_EQ(read.elements.size(), picture.elements.size());
    const std::vector<VectorLine> written = LinesOf(picture);
    const std::vector<VectorLine> back = LinesOf(read);
    // Protects the loop, which indexes both lists by the same position.
    ASSERT_EQ(back.size(), written.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].colour, written[i].colour);
        EXPECT_TRUE(back[i].points == written[i].points) << "line " << i;
    }

    PixelBuffer rebuilt;
    // The document holds points but no announced segments, so the raster's are used again.
    ASSERT_TRUE(Rebuild(read, raster->segments, rebuilt));
    EXPECT_TRUE(SamePixels(raster->Buffer(), rebuilt));
}

// Drawn as straight lines between the pixel centres, as any SVG viewer draws them, the polylines
// set pixels within one pixel of the raster's line pixels, and the raster has none that is more
// than a pixel from them. The background here is a colour no line has, so a line pixel is any other.
TEST_P(VectorPictureCase, SvgLinesRasterisedLieWithinAPixelOfTheRaster)
{
    const Case& c = GetParam();
    const COLORREF unused = RGB(1, 2, 3);
    const auto raster = Raster(c, unused);
    PlotSettings settings = SettingsOf(c);
    // Both drawings get the same background, or the comparison of line pixels would not be between
    // like pictures.
    settings.background = unused;
    VectorPicture read;
    std::string error;
    ASSERT_TRUE(SvgPicture::Read(
        SvgDocument(RecordPlotPicture(PlotRequest{settings, PlotFrame{c.corner, CSize{c.width, c.height}}})), read,
        error))
        << error;

    // Text is set in the label font on both sides, not as lines.
    std::vector<CRect> textBoxes;
    for (const VectorElement& element : read.elements)
        if (const auto* text = std::get_if<VectorText>(&element))
            textBoxes.push_back(text->box);
    const auto inText = [&](int x, int y) {
        return std::any_of(textBoxes.begin(), textBoxes.end(), [&](const CRect& box) { return Inside(box, x, y); });
    };
    const int w = c.width;
    const int h = c.height;
    // One byte for each pixel, row by row: on a device 400 wide, pixel (3, 2) is at 2 * 400 + 3 =
    // 803. The cast comes first so that the product is not formed in int.
    std::vector<std::uint8_t> drawn(static_cast<std::size_t>(w) * h, 0);
    for (const VectorLine& line : LinesOf(read))
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i)
            for (const PixelPoint& p : MeshRuns::ChordPixels(line.points[i], line.points[i + 1])) {
                // Checked before the write, since a point off the device would index outside its
                // row or the whole vector.
                ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < w && p.y < h);
                drawn[static_cast<std::size_t>(p.y) * w + p.x] = 1;
            }
    // A text box covers what lies under it on both, in the background colour or any other.
    const auto set = [&](int x, int y) { return inText(x, y) || raster->Buffer().Pixel(x, y) != PixelOf(unused); };
    // Tries the pixel and its eight neighbours, cut off at the edges: for (0, 0) only x and y of 0
    // and 1 are looked at.
    const auto near = [&](int x, int y, const auto& test) {
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny)
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx)
                if (test(nx, ny))
                    return true;
        return false;
    };
    int drawnPixels = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (inText(x, y))
                continue;
            // The two checks are needed together: this one finds lines that only the SVG has, the
            // next one lines that only the raster has.
            if (drawn[static_cast<std::size_t>(y) * w + x]) {
                ++drawnPixels;
                ASSERT_TRUE(near(x, y, set)) << "an SVG line pixel away from the raster's lines at " << x << "," << y;
            }
            if (set(x, y)) {
                ASSERT_TRUE(near(x, y, [&](int nx, int ny) { return drawn[static_cast<std::size_t>(ny) * w + nx] != 0; }))
                    << "a raster line pixel away from the SVG's lines at " << x << "," << y;
            }
        }
    }
    if (c.width >= 100) {
        EXPECT_GT(drawnPixels, 1000);
    }
}

// On a screen of pixel ratio 2 the label is enlarged; the lines are as at ratio 1.
TEST(VectorPicture, EnlargedLabel)
{
    PlotSettings settings;
    SetFormula(settings, "x*y/20");
    settings.hidden = 1;
    MeshRuns::SegmentLogDC raster(500, 400);
    // The raster takes the scale from the device and must have it before drawing; the recorder
    // takes it from the third value of the PlotFrame.
    raster.SetTextScale(2.0);
    DrawPlotPicture(raster, PlotRequest{settings, PlotFrame{LabelCorner::BottomLeft, CSize{500, 400}}});
    const VectorPicture picture
        = RecordPlotPicture(PlotRequest{settings, PlotFrame{LabelCorner::BottomLeft, CSize{500, 400}, 2.0}});
    const VectorText* label = LabelOf(picture);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textScale, 2.0);
    // The cell is 16 high at ratio 1, so 32 here; the baseline offset doubles likewise, from 13 to
    // 26, which puts it at 394.
    EXPECT_EQ(label->box.bottom - label->box.top, 32);
    EXPECT_EQ(label->box.bottom, 400);
    EXPECT_EQ(label->baseline, 400 - 32 + 26);
    PixelBuffer rebuilt;
    ASSERT_TRUE(Rebuild(picture, raster.segments, rebuilt));
    EXPECT_TRUE(SamePixels(raster.Buffer(), rebuilt));
}

INSTANTIATE_TEST_SUITE_P(Pictures, VectorPictureCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores here:
                             // "axes, fixed grid" becomes "axes__fixed_grid". The cast is needed
                             // because isalnum is undefined for negative values.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });
