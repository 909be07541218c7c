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

// The surface seen from every side. Turning the view by half a turn shows the surface turned half
// round, and the view at 180 - r shows the mirror image of the surface mirrored in x: both up to
// the single pixels that truncating the screen positions moves.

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

// Which pixels the lines set, in one colour on the background.
struct Picture
{
    std::vector<bool> set;
    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < kWidth && y < kHeight && set[static_cast<std::size_t>(y) * kWidth + x];
    }
};

Picture Draw(const std::string& formula, int rotation, int inclination, bool hidden, const PlotDomain& domain)
{
    PlotSettings settings;
    SetFormula(settings, formula.c_str());
    settings.rotation = rotation;
    settings.inclination = inclination;
    settings.hidden = hidden ? 1 : 0;
    settings.levelColour = 0;
    settings.background = kBackground;
    settings.lineColour = kLine;
    settings.domain = domain;
    RasterDC dc(kWidth, kHeight);
    DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{kWidth, kHeight}}});
    Picture picture;
    for (const std::uint32_t pixel : PixelsOf(dc.Buffer()))
        picture.set.push_back(pixel != PixelOf(kBackground));
    return picture;
}

// Every pixel of a has one of b within a pixel of where `to` puts it, and the other way round, and
// the counts differ by at most 2%. to(x) maps a's columns from firstColumn on onto b's.
template <typename Map>
::testing::AssertionResult AlikeWithinAPixel(const Picture& a, const Picture& b, int firstColumn, Map to)
{
    auto near = [](const Picture& p, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (p.At(x + dx, y + dy))
                    return true;
        return false;
    };
    int countA = 0;
    int countB = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = firstColumn; x < kWidth; ++x) {
            countA += a.At(x, y) ? 1 : 0;
            countB += b.At(to(x), y) ? 1 : 0;
            if (a.At(x, y) && !near(b, to(x), y))
                return ::testing::AssertionFailure() << "(" << x << "," << y << ") has no match";
            if (b.At(to(x), y) && !near(a, x, y))
                return ::testing::AssertionFailure() << "(" << to(x) << "," << y << ") has no match";
        }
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
        for (const bool hidden : {true, false})
            for (const int rotation : kRotations) {
                const int inclination = 25 + rotation % 50;
                const Picture turnedView = Draw(Surface(false, false), rotation + 180, inclination, hidden, domain);
                const Picture turnedSurface = Draw(Surface(true, true), rotation, inclination, hidden, domain);
                EXPECT_TRUE(AlikeWithinAPixel(turnedView, turnedSurface, 0, [](int x) { return x; }))
                    << "rotation " << rotation << ", " << domain.cols << " columns" << (hidden ? ", hidden" : "");
            }
}

TEST(SurfacePlotSides, TheViewAt180LessRIsTheMirrorOfTheMirroredSurface)
{
    for (const PlotDomain& domain : {kSymmetric, kSymmetricDense})
        for (const bool hidden : {true, false})
            for (const int rotation : kRotations) {
                const int inclination = 25 + rotation % 50;
                const Picture view = Draw(Surface(false, false), 180 - rotation, inclination, hidden, domain);
                const Picture mirrored = Draw(Surface(true, false), rotation, inclination, hidden, domain);
                // The fit puts the mesh between column 0 and the right edge itself, just off the
                // device: column 0 has its mirror image there.
                EXPECT_TRUE(AlikeWithinAPixel(view, mirrored, 1, [](int x) { return kWidth - x; }))
                    << "rotation " << rotation << ", " << domain.cols << " columns" << (hidden ? ", hidden" : "");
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
            for (int r = 1; r <= plot->m_nRows; ++r)
                for (int c = 1; c <= plot->m_nCols; ++c) {
                    left = std::min(left, plot->m_nScreenX[r][c]);
                    right = std::max(right, plot->m_nScreenX[r][c]);
                    top = std::min(top, plot->m_nScreenY[r][c]);
                    bottom = std::max(bottom, plot->m_nScreenY[r][c]);
                }
            EXPECT_EQ(left, 0) << rotation << " " << inclination;
            EXPECT_GE(right, 799) << rotation << " " << inclination;
            EXPECT_LE(right, 800) << rotation << " " << inclination;
            EXPECT_GE(top, 1) << rotation << " " << inclination;
            EXPECT_LE(bottom, 600) << rotation << " " << inclination;
            EXPECT_GT(bottom - top, 300) << rotation << " " << inclination;
        }
}
