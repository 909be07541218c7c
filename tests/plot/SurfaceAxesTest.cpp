#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "plot/SurfaceAxes.h"

namespace {

// Keeps the box of every text drawn, the label's included.
class TextBoxDC : public RasterDC
{
public:
    TextBoxDC(int width, int height) : RasterDC(width, height) {}
    bool TextOut(int x, int y, const char* text, int length) override
    {
        const CSize size = GetTextExtent(text, length);
        boxes.push_back(CRect{x, y, x + size.cx, y + size.cy});
        texts.emplace_back(text, static_cast<std::size_t>(length));
        return RasterDC::TextOut(x, y, text, length);
    }
    std::vector<CRect> boxes;
    std::vector<std::string> texts;
};

struct Drawn
{
    std::vector<CRect> boxes;
    std::vector<std::string> texts;
};

Drawn Draw(const PlotSettings& settings, int width, int height, LabelCorner corner, double scale,
           CSurfacePlot& workspace)
{
    TextBoxDC dc(width, height);
    dc.SetTextScale(scale);
    DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{corner, CSize{width, height}, scale}}, workspace);
    return Drawn{dc.boxes, dc.texts};
}

bool Overlap(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

PlotSettings WithAxes(const char* formula)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.axes = true;
    return settings;
}

struct PictureSize
{
    int width;
    int height;
    double scale;
    LabelCorner corner = LabelCorner::BottomRight;
};

std::string Where(const PlotSettings& settings, const PictureSize& size)
{
    return std::string(settings.formula) + " " + std::to_string(size.width) + "x" + std::to_string(size.height) + "@"
        + std::to_string(static_cast<int>(size.scale)) + " r" + std::to_string(settings.rotation) + " i"
        + std::to_string(settings.inclination);
}

// Calls check(settings, size) for each surface turned every rotationStep degrees at each inclination
// from firstInclination to lastInclination in steps of 15, at each size.
template <class Check>
void ForEveryView(const std::vector<PlotSettings>& surfaces, const std::vector<PictureSize>& sizes,
                  int firstInclination, int lastInclination, int rotationStep, Check check)
{
    for (const PlotSettings& surface : surfaces)
        for (const PictureSize& size : sizes)
            for (int inclination = firstInclination; inclination <= lastInclination; inclination += 15)
                for (int rotation = 0; rotation < 360; rotation += rotationStep) {
                    PlotSettings settings = surface;
                    settings.rotation = rotation;
                    settings.inclination = inclination;
                    check(settings, size);
                }
}

} // namespace

// From every side and at every size from 320 x 240 up, at pixel ratios 1 and 2: no two texts
// overlap, the label's included, and none runs off the picture.
TEST(SurfaceAxes, NumbersNeverOverlapOrRunOffThePicture)
{
    PlotSettings fixed = WithAxes("(sin(x)+cos(y))/60");
    PlotSettings domain = WithAxes("x*y*1000");
    domain.domain = PlotDomain{-0.001, 0.002, -3, 3, 30, 20};
    const std::vector<PictureSize> sizes = {{320, 240, 1, LabelCorner::BottomRight},
                                            {640, 480, 1, LabelCorner::TopLeft},
                                            {1280, 720, 2, LabelCorner::BottomLeft},
                                            {400, 900, 1, LabelCorner::TopRight}};
    CSurfacePlot workspace;
    ForEveryView({fixed, domain}, sizes, 0, 90, 5, [&](const PlotSettings& settings, const PictureSize& size) {
        const Drawn drawn = Draw(settings, size.width, size.height, size.corner, size.scale, workspace);
        const std::string where = Where(settings, size);
        for (std::size_t i = 0; i < drawn.boxes.size(); ++i) {
            const CRect& box = drawn.boxes[i];
            ASSERT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= size.width && box.bottom <= size.height)
                << drawn.texts[i] << " off the picture at " << where;
            for (std::size_t j = 0; j < i; ++j)
                ASSERT_FALSE(Overlap(box, drawn.boxes[j]))
                    << drawn.texts[i] << " over " << drawn.texts[j] << " at " << where;
        }
    });
}

// Wherever the ground is seen at a slant, every axis is named, for numbers of any length: 2.5 steps
// ("-0.025", "-2.5") are a decimal longer than the finest ticks.
TEST(SurfaceAxes, EachAxisIsNamedFromEverySlantingView)
{
    PlotSettings fixed = WithAxes("(sin(x)+cos(y))/60");
    PlotSettings domain = WithAxes("x*y/20");
    domain.domain = PlotDomain{-10, 10, -10, 10, 40, 40};
    PlotSettings tiny = WithAxes("x*y*1000");
    tiny.domain = PlotDomain{-0.001, 0.002, -3, 3, 30, 20};
    CSurfacePlot workspace;
    ForEveryView({fixed, domain, tiny}, {{320, 240, 1}, {640, 480, 1}, {1024, 768, 1}, {640, 480, 2}, {1600, 1200, 2}},
                 15, 75, 15, [&](const PlotSettings& settings, const PictureSize& size) {
                     const Drawn drawn = Draw(settings, size.width, size.height, size.corner, size.scale, workspace);
                     for (const char* name : {"x", "y", "z"})
                         ASSERT_TRUE(std::find(drawn.texts.begin(), drawn.texts.end(), name) != drawn.texts.end())
                             << name << " missing at " << Where(settings, size);
                 });
}

// A surface whose x, y and z ranges do not meet, so that each number drawn tells its axis by its value.
struct ApartSurface
{
    PlotSettings settings;
    double ranges[3][2]; // x, y, z: from, to
};

ApartSurface Apart(const char* formula, const PlotDomain& domain, double zFrom, double zTo)
{
    ApartSurface surface{WithAxes(formula), {{domain.xFrom, domain.xTo}, {domain.yFrom, domain.yTo}, {zFrom, zTo}}};
    surface.settings.domain = domain;
    return surface;
}

// The axis a text drawn on surface names or numbers: 'x', 'y' or 'z', or 0 for another text.
char AxisOf(const ApartSurface& surface, const std::string& text)
{
    if (text == "x" || text == "y" || text == "z")
        return text[0];
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0')
        return 0;
    for (int axis = 0; axis < 3; ++axis)
        if (value >= surface.ranges[axis][0] && value <= surface.ranges[axis][1])
            return "xyz"[axis];
    return 0;
}

// Seen level (inclination 0) or from the top (90) an axis may collapse or lose its room: its name is
// then left out only together with all its numbers, never leaving numbers without a name. At a slant
// the margin holds the longest numbers and z's name beside them, level with the axis's middle, and
// from 640 x 480 up (at the pixel ratio) every axis shows numbers. The pictures are DrawPlotPicture's, the label in a corner.
TEST(SurfaceAxes, ANameStandsBesideItsNumbersOrGoesWithThem)
{
    const ApartSurface surfaces[] = {
        // x from 100 to 100.004 (six digits), y from -0.004 to -0.001, z from 4999.59 to 4999.9: a
        // ground 4 by 3.
        Apart("5000+x*y", PlotDomain{100, 100.004, -0.004, -0.001, 40, 40}, 4999.59, 4999.91),
        // x from -1 to 0, y from 20 to 40, z from 9.96 to 10.
        Apart("10+x*y/1000", PlotDomain{-1, 0, 20, 40, 30, 20}, 9.96, 10),
    };
    CSurfacePlot workspace;
    for (const ApartSurface& surface : surfaces)
        ForEveryView({surface.settings}, {{320, 240, 1}, {640, 480, 1, LabelCorner::TopLeft}, {640, 480, 2}}, 0, 90, 15,
                     [&](const PlotSettings& settings, const PictureSize& size) {
                         const Drawn drawn = Draw(settings, size.width, size.height, size.corner, size.scale, workspace);
                         const std::string where = Where(settings, size);
                         const bool slanting = settings.inclination != 0 && settings.inclination != 90;
                         int nameRight = size.width;
                         int numbersLeft = size.width;
                         for (const char axis : {'x', 'y', 'z'}) {
                             int names = 0;
                             int numbers = 0;
                             for (std::size_t i = 0; i < drawn.texts.size(); ++i) {
                                 if (AxisOf(surface, drawn.texts[i]) != axis)
                                     continue;
                                 const bool name = drawn.texts[i] == std::string(1, axis);
                                 (name ? names : numbers) += 1;
                                 if (axis == 'z') {
                                     if (name)
                                         nameRight = drawn.boxes[i].right;
                                     else
                                         numbersLeft = std::min(numbersLeft, drawn.boxes[i].left);
                                 }
                             }
                             ASSERT_LE(names, 1) << axis << " named twice at " << where;
                             ASSERT_TRUE(names == 1 || numbers == 0) << axis << "'s numbers without its name at " << where;
                             if (slanting && size.width >= 640 * size.scale) {
                                 ASSERT_GT(numbers, 0) << axis << " without numbers at " << where;
                             }
                         }
                         if (slanting) {
                             ASSERT_LE(nameRight, numbersLeft) << "z not beside its numbers at " << where;
                         }
                         // No number within a digit's width of another axis's, and no name within 2
                         // pixels of a number.
                         TextBoxDC measure(1, 1);
                         measure.SetTextScale(size.scale);
                         const int digit = measure.GetTextExtent("0", 1).cx;
                         for (std::size_t i = 0; i < drawn.texts.size(); ++i)
                             for (std::size_t j = i + 1; j < drawn.texts.size(); ++j) {
                                 const char a = AxisOf(surface, drawn.texts[i]);
                                 const char b = AxisOf(surface, drawn.texts[j]);
                                 if (a == 0 || b == 0)
                                     continue;
                                 const auto isName = [](const std::string& t) { return t == "x" || t == "y" || t == "z"; };
                                 const bool named = isName(drawn.texts[i]) || isName(drawn.texts[j]);
                                 const int apart = named ? 2 : a != b ? digit : 0;
                                 const CRect& box = drawn.boxes[i];
                                 const CRect grown{box.left - apart, box.top - apart, box.right + apart,
                                                   box.bottom + apart};
                                 ASSERT_FALSE(apart > 0 && Overlap(grown, drawn.boxes[j]))
                                     << drawn.texts[i] << " and " << drawn.texts[j] << " too close at " << where;
                             }
                     });
}

// The fixed grid's axes show its drawn range and z in the formula's units; the label comes last.
TEST(SurfaceAxes, TheFixedGridShowsItsRangeInTheFormulasUnits)
{
    CSurfacePlot workspace;
    const Drawn drawn = Draw(WithAxes("(sin(x)+cos(y))/60"), 800, 600, LabelCorner::BottomRight, 1, workspace);
    for (const char* text : {"-5", "0", "5", "10", "-8", "-4", "4", "8", "-0.02", "0.02", "x", "y", "z"})
        EXPECT_NE(std::find(drawn.texts.begin(), drawn.texts.end(), text), drawn.texts.end()) << text;
    // x's -10 would stand at the foot of the z axis, within a digit of z's -0.02: it is left out.
    EXPECT_EQ(std::find(drawn.texts.begin(), drawn.texts.end(), std::string("-10")), drawn.texts.end());
    for (const std::string& text : drawn.texts)
        EXPECT_EQ(text.find("1024"), std::string::npos) << text;
    EXPECT_EQ(drawn.texts.back(), "Z=(sin(x)+cos(y))/60");
}

// Off, the axes leave every picture as it was: the box, numbers and margin come only with them.
TEST(SurfaceAxes, WithoutAxesOnlyTheLabelIsText)
{
    CSurfacePlot workspace;
    PlotSettings settings = WithAxes("x*y/20");
    settings.axes = false;
    const Drawn drawn = Draw(settings, 800, 600, LabelCorner::BottomRight, 1, workspace);
    EXPECT_EQ(drawn.texts, std::vector<std::string>{"Z=x*y/20"});
}

// Heights without a number anywhere have no range to mark: the picture is the one without axes.
TEST(SurfaceAxes, NoNumberAnywhereDrawsNoAxes)
{
    CSurfacePlot workspace;
    PlotSettings settings = WithAxes("asn(2)");
    const Drawn with = Draw(settings, 640, 480, LabelCorner::BottomRight, 1, workspace);
    EXPECT_EQ(with.texts, std::vector<std::string>{"Z=asn(2)"});
}

// A round value within a pixel of the z axis's base gets its tick there: a bell over 1..3 runs from
// 1.5e-8 to 0.135, and its z numbers start at 0, drawn level with the base.
TEST(SurfaceAxes, TheZAxisHasATickAtItsBase)
{
    PlotSettings settings = WithAxes("exponencial(0-x*x-y*y)");
    settings.domain = PlotDomain{1, 3, 1, 3, 30, 30};
    CSurfacePlot workspace;
    const Drawn drawn = Draw(settings, 640, 480, LabelCorner::None, 1, workspace);
    std::optional<CRect> zero;
    std::optional<CRect> next;
    for (std::size_t i = 0; i < drawn.texts.size(); ++i) {
        if (drawn.texts[i] == "0")
            zero = drawn.boxes[i];
        if (drawn.texts[i] == "0.02" || drawn.texts[i] == "0.05")
            next = drawn.boxes[i];
    }
    ASSERT_TRUE(zero.has_value());
    ASSERT_TRUE(next.has_value());
    // Below the next number up, so on the z axis, not another's.
    EXPECT_GT(zero->top, next->bottom);
}

// On the fixed grid a steep formula stands its base almost edge on: every name still keeps 2 pixels
// from every number.
TEST(SurfaceAxes, OnASteepFixedGridNoNameTouchesANumber)
{
    CSurfacePlot workspace;
    for (const char* formula : {"x", "y", "x*y"}) {
        const Drawn drawn = Draw(WithAxes(formula), 800, 600, LabelCorner::BottomRight, 1, workspace);
        int names = 0;
        for (std::size_t i = 0; i < drawn.texts.size(); ++i) {
            const std::string& name = drawn.texts[i];
            if (name != "x" && name != "y" && name != "z")
                continue;
            ++names;
            const CRect& box = drawn.boxes[i];
            const CRect grown{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2};
            for (std::size_t j = 0; j < drawn.texts.size(); ++j)
                EXPECT_FALSE(j != i && Overlap(grown, drawn.boxes[j])) << formula << ": " << name << " touches "
                                                                       << drawn.texts[j];
        }
        EXPECT_EQ(names, 3) << formula;
    }
}
