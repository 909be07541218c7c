// A whole picture from any settings: any int angles, any flag values, any colours and label corner,
// client sizes up to 4096 x 4096 (mostly small ones, to keep each run short), a formula from a
// list of ordinary and awkward ones, or from the input itself when it passes the syntax check, and
// the fixed grid or a domain and mesh: mostly within the limits, sometimes beyond them; a wire mesh
// or a filled one, with or without lines, on either colour scale, lit or not, with level curves
// anywhere at the z axis's ticks or at a count of levels (mostly within the limit, sometimes any);
// all the heights, a z range that cuts them (within the limits or beyond them, in order or not) or
// the outlying heights left out.
//
// Small pictures are drawn a second time on a device that claims a wider clip box: the line drawers and
// the cells then walk what they skipped before, and the pixels on the device must not change. Pictures are drawn
// through one workspace held from run to run as a window holds one across its paints, and small
// ones again through a fresh workspace: the pixels must be the same. Formulas with poles and jumps
// have their walls left out (SurfaceBreaks.h) in every one of those walks alike.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "expr/FormulaCheck.h"
#include "fuzz/BufferDC.h"
#include "fuzz/FuzzCheck.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "settings/PlotSettings.h"

namespace {

constexpr const char* kFormulas[] = {
    // Worked examples and edge cases of the engine.
    "(sin(x)+cos(y))/60", "exponencial(-(x*x+y*y)/20)", "-x^2+3*y/2", "sin(sin(x))", "(-x)", "x*y", "((x))",
    "x^(-2)", "-x", "2^3^2", "8/4/2", "2*3/4", "-2^2", "2-3-4", "abs(x)-2*y", "exp(x)", "sinh(x)",
    "sin(x)/x", "x/(y-y)", "(1/x)+y", "1/x", "SIN( X )", "arcoseno(x/11)", "arcocoseno(y/10)",
    "arcotangente(x)", "coseno(x)*seno(y)", "tangente(x)", "cosh(x)-tanh(y)", "sin(x)*sin(y)", "3.5.2",
    // Flat surfaces, huge and infinite heights, not-a-number heights.
    "", "0", "3", "1000", "16384", "x+2000", "999999999", "-999999999", "x*999999999", "exp(x*x*x)",
    "exp(710)", "-exp(710)", "exp(710)-exp(710)", "0*exp(710)", "asn(x)", "asn(2)", "acs(y)", "x^y", "y^x",
    "(0-x)^0.5", "0/0", "x/0", "tan(x*y)", "exp(exp(x))", "1/(x-0.625)", "1/(y*y-1)", "x^999999999",
    "atn(x/y)", "sinh(x*y*x)", "cosh(999999999)",
    // Poles and jumps, which break the mesh, and continuous surfaces beside points the division rule sets.
    "tan(x)", "1/(x*x+y*y)", "ln(x*x+y*y)", "atn(1/x)", "x/x", "log10(x)", "sin(sqrt(x*x+y*y))/sqrt(x*x+y*y)",
    // Near the longest formula a window holds.
    "sin(x)+cos(y)+tan(x*y)+abs(x-y)+exp(-x*x)+sinh(y/9)+cosh(x/9)+tanh(x)+asn(y/10)+acs(x/11)",
};
constexpr int kFormulaCount = sizeof kFormulas / sizeof kFormulas[0];

constexpr int kLargest = 4096;
constexpr int kCheckedLargest = 256;
constexpr int kClaimMargin = 64;

void ChooseFormula(FuzzedDataProvider& provider, char (&formula)[kFormulaCapacity])
{
    const int pick = provider.ConsumeIntegralInRange(0, kFormulaCount);
    if (pick < kFormulaCount) {
        std::strcpy(formula, kFormulas[pick]);
        return;
    }
    const std::string typed = provider.ConsumeRandomLengthString(kFormulaCapacity - 1);
    std::strcpy(formula, CheckSyntax(typed.c_str()) == 0 ? typed.c_str() : kFormulas[0]);
}

double ChooseBound(FuzzedDataProvider& provider)
{
    switch (provider.ConsumeIntegralInRange(0, 7)) {
    case 0: return provider.ConsumeFloatingPoint<double>(); // any double, NaN and infinities included
    case 1: return provider.ConsumeFloatingPointInRange(-kDomainBoundLimit, kDomainBoundLimit);
    default: return provider.ConsumeFloatingPointInRange(-20.0, 20.0);
    }
}

// Mostly small meshes; the largest only one way, to keep each run short.
std::int32_t ChoosePoints(FuzzedDataProvider& provider, bool largest)
{
    switch (provider.ConsumeIntegralInRange(0, 15)) {
    case 0: return provider.ConsumeIntegral<std::int32_t>();
    case 1: return largest ? kMeshPointsMax : kMeshPointsMin;
    default: return provider.ConsumeIntegralInRange(kMeshPointsMin - 1, 80);
    }
}

std::optional<PlotDomain> ChooseDomain(FuzzedDataProvider& provider)
{
    if (provider.ConsumeBool())
        return std::nullopt;
    PlotDomain domain{};
    domain.xFrom = ChooseBound(provider);
    domain.xTo = ChooseBound(provider);
    domain.yFrom = ChooseBound(provider);
    domain.yTo = ChooseBound(provider);
    const bool colsLargest = provider.ConsumeBool();
    domain.cols = ChoosePoints(provider, colsLargest);
    domain.rows = ChoosePoints(provider, !colsLargest);
    return domain;
}

PlotZRange ChooseZRange(FuzzedDataProvider& provider)
{
    switch (provider.ConsumeIntegralInRange(0, 4)) {
    case 0: return PlotZRange{};
    case 1: return PlotZRange{ZRangeChoice::Trimmed, 0, 0};
    case 2: {
        // Mostly a range that cuts the ordinary formulas' heights.
        const double from = provider.ConsumeFloatingPointInRange(-2.0, 2.0);
        return PlotZRange{ZRangeChoice::Given, from, from + provider.ConsumeFloatingPointInRange(0.0, 3.0)};
    }
    case 3: return PlotZRange{ZRangeChoice::Given, ChooseBound(provider), ChooseBound(provider)};
    default:
        return PlotZRange{static_cast<ZRangeChoice>(provider.ConsumeIntegral<std::uint8_t>()), ChooseBound(provider),
                          ChooseBound(provider)};
    }
}

std::int32_t ChooseAngle(FuzzedDataProvider& provider)
{
    return provider.ConsumeBool() ? provider.ConsumeIntegralInRange(0, 90) : provider.ConsumeIntegral<std::int32_t>();
}

// The corners in order, then any other value, which the label takes as bottom right.
LabelCorner ChooseCorner(FuzzedDataProvider& provider)
{
    const int corner = provider.ConsumeBool() ? provider.ConsumeIntegralInRange(0, 4) : provider.ConsumeIntegral<int>();
    return corner >= 0 && corner <= 4 ? static_cast<LabelCorner>(corner) : LabelCorner::BottomRight;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const int largest = provider.ConsumeIntegralInRange(0, 15) == 0 ? kLargest : kCheckedLargest;
    const int width = provider.ConsumeIntegralInRange(0, largest);
    const int height = provider.ConsumeIntegralInRange(0, largest);
    PlotSettings settings;
    settings.rotation = ChooseAngle(provider);
    settings.inclination = ChooseAngle(provider);
    settings.hidden = provider.ConsumeIntegral<std::uint8_t>();
    settings.levelColour = provider.ConsumeIntegral<std::uint8_t>();
    settings.background = provider.ConsumeIntegral<COLORREF>();
    settings.lineColour = provider.ConsumeIntegral<COLORREF>();
    const LabelCorner corner = ChooseCorner(provider);
    const bool crossCheck = provider.ConsumeBool();
    ChooseFormula(provider, settings.formula);
    settings.domain = ChooseDomain(provider);
    settings.fill = provider.ConsumeBool();
    settings.lines = provider.ConsumeBool();
    settings.colourScale = provider.ConsumeBool() ? ColourScale::Viridis : ColourScale::Levels;
    settings.contours = static_cast<ContourPlacement>(provider.ConsumeIntegralInRange(0, 4));
    settings.contourLevels = provider.ConsumeIntegralInRange(0, 15) == 0
                                 ? provider.ConsumeIntegral<std::int32_t>()
                                 : provider.ConsumeIntegralInRange(0, kMaxContourLevels);
    settings.shade = provider.ConsumeBool();
    settings.zRange = ChooseZRange(provider);

    // A domain the limits refuse, and an empty formula, are drawn too, so the request is then built
    // around the check.
    const PlotFrame frame{corner, CSize{width, height}};
    PlotRequest request{settings, frame};
    std::string refused;
    const bool domainKept = !settings.domain || CheckPlotDomain(*settings.domain) == PlotDomainFault::None;
    const bool formulaKept = CheckFormula(settings.formula) == 0;
    const bool zRangeKept = CheckPlotZRange(settings.zRange) == PlotZRangeFault::None;
    Require(AcceptPlotSettings(settings, frame, request, refused) == (domainKept && formulaKept && zRangeKept),
            "a formula the check accepts makes a request unless the domain or the z range breaks a limit, and no "
            "other does");

    static std::vector<COLORREF> storage;
    static CSurfacePlot* const held = new CSurfacePlot;
    BufferDC dc(width, height, storage);
    DrawPlotPicture(dc, request, *held);
    const long long rows = held->Surface().Rows(), cols = held->Surface().Cols();
    Require(held->Breaks().BrokenSegments() <= rows * (cols - 1) + cols * (rows - 1) &&
                held->Breaks().BrokenCells() <= (rows - 1) * (cols - 1) &&
                held->Breaks().BrokenCells() <= 2LL * held->Breaks().BrokenSegments(),
            "the breaks are segments and cells of the mesh, each cell beside a broken segment");

    if (crossCheck && width <= kCheckedLargest && height <= kCheckedLargest) {
        static std::vector<COLORREF> wideStorage;
        const CRect wide{-kClaimMargin, -kClaimMargin, width + kClaimMargin, height + kClaimMargin};
        BufferDC wideDc(width, height, wide, wideStorage);
        DrawPlotPicture(wideDc, request);
        Require(dc.SamePixels(wideDc), "a wider clip box, and a fresh workspace, change no pixel on the device");
    }
    return 0;
}
