#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "tests/support/BufferPixels.h"
#include "tests/support/SampledPlot.h"

// The surface seen from every side, as a wire mesh or filled. Turning the view by half a turn shows
// the surface turned half round, and the view at 180 - r shows the mirror image of the surface
// mirrored in x: both up to the single pixels that truncating the screen positions moves.

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr COLORREF kBackground = RGB(0, 0, 0);
constexpr COLORREF kLine = RGB(255, 255, 255);

// A surface with no symmetry of its own, written in X and Y so that either may be negated.
const char* const kSurface = "sin(X/3)*cos(Y/4)/9+X*Y/400+exp(-((X-3)*(X-3)+Y*Y)/9)/4";

std::string Surface(bool negateX, bool negateY)
{
    std::string formula;
    for (const char c : std::string(kSurface)) {
        if (c == 'X')
            formula += negateX ? "(0-x)" : "x";
        else if (c == 'Y')
            formula += negateY ? "(0-y)" : "y";
        else
            formula += c;
    }
    return formula;
}

// How the surface is drawn: a wire mesh, plainly or with hidden lines removed, or filled, with or
// without lines over it.
struct Drawing
{
    const char* name;
    bool hidden;
    bool fill;
    bool lines;
    ColourScale scale;
    // How far, in pixels, a pixel of one picture may lie from its match in the other: truncating the
    // screen positions moves a line's pixel by one; a cell's edge moves by one with its corners and
    // by one more where a pixel centre on the edge goes to the cell on its right in both pictures.
    int reach;
    // Pixels per thousand that may have no match: a cell seen edge on, a sliver, owns a pixel or two
    // in one picture and none in the other when its corners move by a pixel.
    int unmatchedPerMille;
};

const Drawing kDrawings[] = {
    {"hidden", true, false, true, ColourScale::Levels, 1, 0},
    {"plain", false, false, true, ColourScale::Levels, 1, 0},
    {"filled in levels with lines", false, true, true, ColourScale::Levels, 2, 2},
    {"filled continuously", false, true, false, ColourScale::Viridis, 2, 15},
};

// The colour of every pixel, 0 for the background.
struct Picture
{
    std::vector<std::uint32_t> colour;
    std::uint32_t At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < kWidth && y < kHeight ? colour[static_cast<std::size_t>(y) * kWidth + x] : 0;
    }
};

Picture Draw(const std::string& formula, int rotation, int inclination, const Drawing& drawing,
             const PlotDomain& domain, const PlotZRange& zRange = {})
{
    PlotSettings settings;
    SetFormula(settings, formula.c_str());
    settings.rotation = rotation;
    settings.inclination = inclination;
    settings.hidden = drawing.hidden ? 1 : 0;
    settings.levelColour = 0;
    settings.background = kBackground;
    settings.lineColour = kLine;
    settings.domain = domain;
    settings.fill = drawing.fill;
    settings.lines = drawing.lines;
    settings.colourScale = drawing.scale;
    settings.zRange = zRange;
    RasterDC dc(kWidth, kHeight);
    DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{kWidth, kHeight}}});
    Picture picture;
    for (const std::uint32_t pixel : PixelsOf(dc.Buffer()))
        picture.colour.push_back(pixel == PixelOf(kBackground) ? 0 : pixel);
    return picture;
}

// Every pixel of a has one of the same colour in b within the drawing's reach of where `to` puts
// it, and the other way round, but for the few it allows, and the counts of pixels that are not background differ by at most 2%. to(x) maps
// a's columns from firstColumn on onto b's.
template <typename Map>
::testing::AssertionResult AlikeWithin(const Drawing& drawing, const Picture& a, const Picture& b, int firstColumn,
                                       Map to)
{
    const int reach = drawing.reach;
    auto near = [reach](const Picture& p, int x, int y, std::uint32_t colour) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (p.At(x + dx, y + dy) == colour)
                    return true;
        return false;
    };
    int countA = 0;
    int countB = 0;
    int unmatched = 0;
    std::string first;
    for (int y = 0; y < kHeight; ++y)
        for (int x = firstColumn; x < kWidth; ++x) {
            const std::uint32_t inA = a.At(x, y);
            const std::uint32_t inB = b.At(to(x), y);
            countA += inA != 0 ? 1 : 0;
            countB += inB != 0 ? 1 : 0;
            if (inA != 0 && !near(b, to(x), y, inA) && unmatched++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
            if (inB != 0 && !near(a, x, y, inB) && unmatched++ == 0)
                first = "(" + std::to_string(to(x)) + "," + std::to_string(y) + ")";
        }
    if (unmatched > static_cast<long long>(countA) * drawing.unmatchedPerMille / 1000)
        return ::testing::AssertionFailure() << unmatched << " pixels of " << countA << " have no match, the first at "
                                             << first;
    if (countA < 1000)
        return ::testing::AssertionFailure() << "only " << countA << " pixels";
    if (std::abs(countA - countB) > countA / 50)
        return ::testing::AssertionFailure() << countA << " pixels against " << countB;
    return ::testing::AssertionSuccess();
}

const PlotDomain kSymmetric{-10, 10, -8, 8, 34, 32};
// 53 row steps share no divisor with the 640 columns: no row of points lands exactly on a pixel's edge,
// where the rounding of either view may truncate it to either side.
const PlotDomain kSymmetricDense{-6, 6, -7, 7, 71, 54};

const int kRotations[] = {0, 20, 45, 70, 100, 150, 210, 260, 300, 345};

} // namespace

TEST(SurfacePlotSides, HalfATurnShowsTheSurfaceTurnedHalfRound)
{
    for (const PlotDomain& domain : {kSymmetric, kSymmetricDense})
        for (const Drawing& drawing : kDrawings)
            for (const int rotation : kRotations) {
                const int inclination = 25 + rotation % 50;
                const Picture turnedView = Draw(Surface(false, false), rotation + 180, inclination, drawing, domain);
                const Picture turnedSurface = Draw(Surface(true, true), rotation, inclination, drawing, domain);
                EXPECT_TRUE(AlikeWithin(drawing, turnedView, turnedSurface, 0, [](int x) { return x; }))
                    << "rotation " << rotation << ", " << domain.cols << " columns, " << drawing.name;
            }
}

TEST(SurfacePlotSides, TheViewAt180LessRIsTheMirrorOfTheMirroredSurface)
{
    for (const PlotDomain& domain : {kSymmetric, kSymmetricDense})
        for (const Drawing& drawing : kDrawings)
            for (const int rotation : kRotations) {
                const int inclination = 25 + rotation % 50;
                const Picture view = Draw(Surface(false, false), 180 - rotation, inclination, drawing, domain);
                const Picture mirrored = Draw(Surface(true, false), rotation, inclination, drawing, domain);
                // The fit puts the mesh between column 0 and the right edge itself, just off the
                // device: column 0 has its mirror image there.
                EXPECT_TRUE(AlikeWithin(drawing, view, mirrored, 1, [](int x) { return kWidth - x; }))
                    << "rotation " << rotation << ", " << domain.cols << " columns, " << drawing.name;
            }
}

// Cut by a z range through its hill and its slopes, the surface keeps both symmetries: the cut is
// made before the projection, the same for the surface however it is turned.
TEST(SurfacePlotSides, TheSymmetriesHoldWithAZRange)
{
    const PlotZRange cut{ZRangeChoice::Given, -0.15, 0.2};
    for (const Drawing& drawing : kDrawings)
        for (const int rotation : {20, 100, 210, 300}) {
            const int inclination = 25 + rotation % 50;
            const Picture turnedView = Draw(Surface(false, false), rotation + 180, inclination, drawing, kSymmetric, cut);
            const Picture turnedSurface = Draw(Surface(true, true), rotation, inclination, drawing, kSymmetric, cut);
            EXPECT_TRUE(AlikeWithin(drawing, turnedView, turnedSurface, 0, [](int x) { return x; }))
                << "half a turn, rotation " << rotation << ", " << drawing.name;
            const Picture view = Draw(Surface(false, false), 180 - rotation, inclination, drawing, kSymmetric, cut);
            const Picture mirrored = Draw(Surface(true, false), rotation, inclination, drawing, kSymmetric, cut);
            EXPECT_TRUE(AlikeWithin(drawing, view, mirrored, 1, [](int x) { return kWidth - x; }))
                << "mirror, rotation " << rotation << ", " << drawing.name;
        }
}

// Any whole number of degrees draws as the same angle within one turn, exactly.
TEST(SurfacePlotSides, RotationIsTakenModulo360)
{
    const struct
    {
        std::int32_t rotation;
        std::int32_t within;
    } cases[] = {{405, 45}, {-315, 45}, {360, 0}, {-150, 210}, {7 * 360 + 210, 210}, {INT_MAX, INT_MAX % 360},
                 {INT_MIN, INT_MIN % 360 + 360}};
    for (const auto& c : cases)
        for (const std::uint8_t hidden : {0, 1}) {
            PlotSettings settings;
            settings.hidden = hidden;
            settings.rotation = c.rotation;
            RasterDC any(320, 240);
            DrawPlotPicture(any, PlotRequest{settings, PlotFrame{LabelCorner::BottomRight, CSize{320, 240}}});
            settings.rotation = c.within;
            RasterDC within(320, 240);
            DrawPlotPicture(within, PlotRequest{settings, PlotFrame{LabelCorner::BottomRight, CSize{320, 240}}});
            EXPECT_EQ(PixelsOf(any.Buffer()), PixelsOf(within.Buffer())) << c.rotation;
        }
}

// From every side the fit puts the mesh's extreme corners on the rectangle's edges: the least and
// greatest columns are the left and right edges, and every row lies from top + 1 to the bottom.
TEST(SurfacePlotSides, TheFitReachesTheEdgesFromEverySide)
{
    auto plot = Sampled("(sin(x)+cos(y))/60");
    for (int rotation = 0; rotation < 360; rotation += 15)
        for (const int inclination : {10, 45, 80}) {
            RasterDC dc(1, 1);
            plot->Project(0, 0, 800, 600, static_cast<float>(rotation), static_cast<float>(inclination));
            plot->DrawMesh(&dc, 0, 0, 0);
            int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
            for (int r = 1; r <= plot->Surface().Rows(); ++r)
                for (int c = 1; c <= plot->Surface().Cols(); ++c) {
                    left = std::min(left, plot->Mesh().ScreenX()[r][c]);
                    right = std::max(right, plot->Mesh().ScreenX()[r][c]);
                    top = std::min(top, plot->Mesh().ScreenY()[r][c]);
                    bottom = std::max(bottom, plot->Mesh().ScreenY()[r][c]);
                }
            EXPECT_EQ(left, 0) << rotation << " " << inclination;
            EXPECT_GE(right, 799) << rotation << " " << inclination;
            EXPECT_LE(right, 800) << rotation << " " << inclination;
            EXPECT_GE(top, 1) << rotation << " " << inclination;
            EXPECT_LE(bottom, 600) << rotation << " " << inclination;
            EXPECT_GT(bottom - top, 300) << rotation << " " << inclination;
        }
}
