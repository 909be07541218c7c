// The light on a filled surface: a flat surface is one colour, the side of a ridge towards the
// light is the brighter, the formula's units change no colour, and a face's colour follows its turn
// to the light.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "plot/CSurfacePlot.h"
#include "plot/CellLight.h"
#include "settings/PlotLimits.h"

namespace {

std::unique_ptr<CSurfacePlot> SampledOver(const char* text, const PlotDomain& domain)
{
    auto plot = std::make_unique<CSurfacePlot>();
    char formula[kFormulaCapacity];
    std::strncpy(formula, text, sizeof formula - 1);
    formula[sizeof formula - 1] = '\0';
    plot->Sample(formula, domain);
    return plot;
}

CellLight LightOf(const CSurfacePlot& plot, float rotation, float inclination)
{
    return CellLight::ForProjection(SurfaceProjection::Fit(plot.Shape(), 0, 0, 800, 600, rotation, inclination));
}

// A lit cell of the plot, counted from 1 as the plot counts its points.
struct LitCell
{
    int row;
    int column;
    COLORREF colour;
};

std::vector<LitCell> LitCells(const CSurfacePlot& plot, const CellLight& light, COLORREF base)
{
    const MeshShape shape = plot.Shape();
    auto at = [&](int r, int c) { return BoxPointOf(shape, r, c, plot.Surface().Height(r, c)); };
    std::vector<LitCell> cells;
    for (int r = 1; r < plot.Surface().Rows(); ++r)
        for (int c = 1; c < plot.Surface().Cols(); ++c) {
            const BoxPoint corners[4] = {at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)};
            cells.push_back({r, c, light.Lit(base, corners)});
        }
    return cells;
}

unsigned Brightness(COLORREF colour)
{
    return GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
}

const struct
{
    float rotation;
    float inclination;
} kViews[] = {{0, 0}, {45, 45}, {135, 20}, {200, 70}, {300, 90}, {90, 90}, {359, 1}};

const COLORREF kBases[] = {RGB(128, 128, 128), RGB(68, 1, 84), RGB(253, 231, 37), RGB(255, 0, 0), RGB(255, 255, 255)};

} // namespace

TEST(CellLight, FlatSurfaceIsOneColour)
{
    for (const PlotDomain& domain : {PlotDomain{-10, 10, -10, 10, 21, 21}, PlotDomain{-3, 7, 0, 1, 9, 30}}) {
        const auto flat = SampledOver("3", domain);
        for (const auto& view : kViews)
            for (const COLORREF base : kBases) {
                const CellLight light = LightOf(*flat, view.rotation, view.inclination);
                const std::vector<LitCell> cells = LitCells(*flat, light, base);
                for (const LitCell& cell : cells)
                    ASSERT_EQ(cell.colour, cells.front().colour)
                        << "view " << view.rotation << ", " << view.inclination << " cell " << cell.row << ", "
                        << cell.column;
            }
    }
}

// Seen with the crest running up the screen, the side of a ridge to the screen's left faces the
// light and is the brighter; each side is a plane and so one colour.
TEST(CellLight, RidgesSideTowardsTheLightIsBrighter)
{
    const PlotDomain domain{-10, 10, -10, 10, 21, 21};
    const auto crestAlongX = SampledOver("-abs(y)", domain);
    const auto crestAlongY = SampledOver("-abs(x)", domain);
    const struct
    {
        float rotation;
        const CSurfacePlot* plot;
        // Whether the screen's left lies towards lower rows (y) or columns (x) of the mesh.
        bool leftIsLow;
    } cases[] = {
        {0, crestAlongX.get(), true},
        {90, crestAlongY.get(), true},
        {180, crestAlongX.get(), false},
        {270, crestAlongY.get(), false},
    };
    for (const auto& c : cases)
        for (const float inclination : {10.0f, 45.0f, 70.0f}) {
            const bool alongX = c.plot == crestAlongX.get();
            std::set<COLORREF> left, right;
            const CellLight light = LightOf(*c.plot, c.rotation, inclination);
            for (const LitCell& cell : LitCells(*c.plot, light, RGB(150, 150, 150))) {
                const bool low = (alongX ? cell.row : cell.column) <= 10;
                (low == c.leftIsLow ? left : right).insert(cell.colour);
            }
            ASSERT_EQ(left.size(), 1u) << c.rotation << " " << inclination;
            ASSERT_EQ(right.size(), 1u) << c.rotation << " " << inclination;
            EXPECT_GT(Brightness(*left.begin()), Brightness(*right.begin()) + 30) << c.rotation << " " << inclination;
        }
}

// The box is the same for x*y/20 over -10..10 and for x*y over -1..1, and so is every cell's colour.
TEST(CellLight, TheFormulasUnitsChangeNoColour)
{
    const auto large = SampledOver("x*y/20", PlotDomain{-10, 10, -10, 10, 25, 25});
    const auto small = SampledOver("x*y", PlotDomain{-1, 1, -1, 1, 25, 25});
    for (const auto& view : kViews)
        for (const COLORREF base : kBases) {
            const std::vector<LitCell> one = LitCells(*large, LightOf(*large, view.rotation, view.inclination), base);
            const std::vector<LitCell> other = LitCells(*small, LightOf(*small, view.rotation, view.inclination), base);
            ASSERT_EQ(one.size(), other.size());
            std::set<COLORREF> colours;
            for (std::size_t i = 0; i < one.size(); ++i) {
                EXPECT_EQ(one[i].colour, other[i].colour)
                    << "view " << view.rotation << ", " << view.inclination << " cell " << one[i].row << ", "
                    << one[i].column;
                colours.insert(one[i].colour);
            }
            // The saddle's cells turn every way: the light shows it.
            EXPECT_GT(colours.size(), 20u) << view.rotation << ", " << view.inclination;
        }
}

namespace {

// A unit cell of the plane through the origin with normal n (n.z > 0).
COLORREF LitPlane(const CellLight& light, COLORREF base, const BoxPoint& n)
{
    auto at = [&](double x, double y) { return BoxPoint{x, y, -(n.x * x + n.y * y) / n.z}; };
    const BoxPoint corners[4] = {at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
    return light.Lit(base, corners);
}

} // namespace

// A map is seen from straight above with y up the screen: the light comes from above the map,
// from its left (lower x) and its top (higher y).
TEST(CellLight, MapsLightComesFromAboveLeftAndTop)
{
    const CellLight map = CellLight::ForView({0, 0, 1}, {0, 1, 0});
    const BoxPoint l = map.ToLight();
    EXPECT_LT(l.x, 0);
    EXPECT_GT(l.y, 0);
    EXPECT_GT(l.z, 0);
    EXPECT_NEAR(l.x * l.x + l.y * l.y + l.z * l.z, 1, 1e-12);
    EXPECT_NEAR(std::fabs(l.x), l.y, 1e-12);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const CellLight& fallback :
         {CellLight::ForView({0, 0, 0}, {0, 1, 0}), CellLight::ForView({0, 0, 1}, {0, 0, 5}),
          CellLight::ForView({nan, 0, 1}, {0, 1, 0}), CellLight::ForProjection(SurfaceProjection{})}) {
        EXPECT_EQ(fallback.ToLight().x, l.x);
        EXPECT_EQ(fallback.ToLight().y, l.y);
        EXPECT_EQ(fallback.ToLight().z, l.z);
    }
}

TEST(CellLight, FacesTurnedToTheLightAreBrighter)
{
    const CellLight light = LightOf(*SampledOver("x", PlotDomain{-1, 1, -1, 1, 5, 5}), 30, 40);
    const BoxPoint l = light.ToLight();
    const COLORREF grey = RGB(100, 100, 100);
    // From the ground upright against the light, through flat, to facing it: ever brighter.
    unsigned last = 0;
    for (const double t : {-0.9, -0.5, -0.2, 0.0, 0.3, 0.6, 1.0}) {
        const BoxPoint n{t * l.x, t * l.y, 1};
        const unsigned brightness = Brightness(LitPlane(light, grey, n));
        EXPECT_GT(brightness, last) << t;
        last = brightness;
    }
    // Turned away, a face keeps some of its colour; turned to the light, all of it.
    const COLORREF away = LitPlane(light, grey, {-5 * l.x, -5 * l.y, 0.1});
    EXPECT_GE(GetRValue(away), 25u);
    EXPECT_LT(GetRValue(away), 50u);
    const COLORREF facing = LitPlane(light, RGB(100, 0, 0), l);
    EXPECT_GE(GetRValue(facing), 100u);
    // The face that mirrors the light to the viewer shows the light's own white, even on black,
    // and a white face stays white rather than wrapping round.
    const BoxPoint h = light.Halfway();
    EXPECT_GT(Brightness(LitPlane(light, RGB(0, 0, 0), h)), 90u);
    EXPECT_EQ(LitPlane(light, RGB(255, 255, 255), h), RGB(255, 255, 255));
    const COLORREF mirrored = LitPlane(light, RGB(200, 20, 0), h);
    EXPECT_GT(GetGValue(mirrored), 50u);
    EXPECT_GT(GetBValue(mirrored), 40u);
}

TEST(CellLight, CellWithoutANormalKeepsItsColour)
{
    const CellLight light = CellLight::ForView({1, 1, 1}, {0, 0, 1});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const BoxPoint notANumber[4] = {{0, 0, 0}, {1, 0, nan}, {1, 1, 0}, {0, 1, 0}};
    const BoxPoint line[4] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {1, 1, 1}};
    EXPECT_EQ(light.Lit(RGB(1, 2, 3), notANumber), RGB(1, 2, 3));
    EXPECT_EQ(light.Lit(RGB(1, 2, 3), line), RGB(1, 2, 3));
}

// The upper side is lit whichever way round the corners are listed.
TEST(CellLight, CornersEitherWayRoundGiveOneColour)
{
    const CellLight light = CellLight::ForView({1, -1, 1}, {0, 0, 1});
    const BoxPoint counterclockwise[4] = {{0, 0, 0}, {1, 0, 0.5}, {1, 1, 0.2}, {0, 1, -0.3}};
    const BoxPoint clockwise[4] = {{0, 0, 0}, {0, 1, -0.3}, {1, 1, 0.2}, {1, 0, 0.5}};
    const COLORREF base = RGB(120, 140, 160);
    EXPECT_EQ(light.Lit(base, counterclockwise), light.Lit(base, clockwise));
    EXPECT_NE(light.Lit(base, counterclockwise), base);
}
