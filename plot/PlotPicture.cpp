#include "plot/PlotPicture.h"

#include <cstdint>
#include <cstring>

#include "expr/CEvaluator.h"
#include "plot/CSurfacePlot.h"

namespace {

struct CPoint
{
    int x;
    int y;
};

CPoint LabelPosition(LabelCorner labelCorner, CSize client, CSize extent)
{
    switch (labelCorner) {
    case LabelCorner::TopLeft: return {0, 0};
    case LabelCorner::TopRight: return {client.cx - extent.cx, 0};
    case LabelCorner::BottomLeft: return {0, client.cy - extent.cy};
    default: return {client.cx - extent.cx, client.cy - extent.cy};
    }
}

void DrawLabel(CDC& dc, const char* formula, CSize client, LabelCorner labelCorner)
{
    char label[2 + kFormulaCapacity] = "Z=";
    std::strncat(label, formula, sizeof label - std::strlen(label) - 1);
    const int length = static_cast<int>(std::strlen(label));
    const CSize extent = dc.GetTextExtent(label, length);
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextColor(RGB(255, 255, 255));
    const CPoint at = LabelPosition(labelCorner, client, extent);
    dc.TextOut(at.x, at.y, label, length);
}

// Any whole number of degrees, as the same angle in 0..359: exact for every int, where the float
// the projection takes is not.
float RotationWithinOneTurn(std::int32_t rotation)
{
    const std::int32_t turned = rotation % 360;
    return static_cast<float>(turned < 0 ? turned + 360 : turned);
}

} // namespace

FormulaText DrawPlotPicture(CDC& dc, CSize client, const PlotSettings& settings, LabelCorner labelCorner)
{
    return DrawPlotPicture(dc, client, settings, labelCorner, std::nullopt);
}

FormulaText DrawPlotPicture(CDC& dc, CSize client, const PlotSettings& settings, LabelCorner labelCorner,
                            const std::optional<PlotDomain>& domain)
{
    CSurfacePlot workspace;
    return DrawPlotPicture(dc, client, settings, labelCorner, domain, workspace);
}

FormulaText DrawPlotPicture(CDC& dc, CSize client, const PlotSettings& settings, LabelCorner labelCorner,
                            const std::optional<PlotDomain>& domain, CSurfacePlot& workspace)
{
    dc.FillSolidRect(0, 0, client.cx, client.cy, settings.background);

    FormulaText formula = ToFormula(settings.formula);
    workspace.Sample(formula.data(), domain);
    workspace.Project(&dc, 0, 0, client.cx, client.cy, RotationWithinOneTurn(settings.rotation),
                      static_cast<float>(settings.inclination), settings.hidden != 0 ? 1 : 0, settings.levelColour,
                      settings.lineColour);

    if (labelCorner != LabelCorner::None)
        DrawLabel(dc, formula.data(), client, labelCorner);
    return formula;
}

FormulaText NormalisedFormula(const char* formula)
{
    FormulaText normalised = ToFormula(formula);
    CEvaluator().Evaluate(normalised.data(), 0.0, 0.0);
    return normalised;
}
