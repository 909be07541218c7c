#include "plot/PlotPicture.h"

#include <algorithm>
#include <cstring>

#include "plot/CSurfacePlot.h"
#include "pool/WorkerPool.h"

namespace {

CPoint LabelPosition(LabelCorner labelCorner, CSize client, CSize extent)
{
    switch (labelCorner) {
    case LabelCorner::TopLeft: return {0, 0};
    case LabelCorner::TopRight: return {client.cx - extent.cx, 0};
    case LabelCorner::BottomLeft: return {0, client.cy - extent.cy};
    case LabelCorner::BottomRight:
    case LabelCorner::None: break;
    }
    return {client.cx - extent.cx, client.cy - extent.cy};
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

// A large picture on a device that may be drawn from several threads is filled in bands of rows.
void FillBackground(CDC& dc, CSize client, COLORREF colour)
{
    constexpr long long kRowsPerBand = 64;
    const int threads = WorkerPool::ThreadsHere();
    const long long bands = std::min<long long>(4 * threads, client.cy / kRowsPerBand);
    if (threads == 1 || bands <= 1 || !dc.DrawsInColumnStrips()) {
        dc.FillSolidRect(0, 0, client.cx, client.cy, colour);
        return;
    }
    WorkerPool::Run(static_cast<int>(bands), [&](int band, int) {
        dc.FillSolidRect(0, static_cast<int>(client.cy * band / bands), client.cx,
                         static_cast<int>(client.cy * (band + 1) / bands), colour);
    });
}

} // namespace

void DrawPlotPicture(CDC& dc, const PlotRequest& request)
{
    CSurfacePlot workspace;
    DrawPlotPicture(dc, request, workspace);
}

void DrawPlotPicture(CDC& dc, const PlotRequest& request, CSurfacePlot& workspace)
{
    const PlotSettings& settings = request.settings;
    const CSize client = request.frame.size;
    FillBackground(dc, client, settings.background);

    // Sampling normalises the text it compiles, so it gets its own copy. The rotation is brought
    // into one turn as an int, exact where the float the projection takes is not.
    FormulaText formula = ToFormula(settings.formula);
    workspace.Sample(formula.data(), settings.domain);
    workspace.Project(0, 0, client.cx, client.cy, static_cast<float>(WrapRotation(settings.rotation)),
                      static_cast<float>(settings.inclination));
    if (settings.fill)
        workspace.DrawFilled(&dc, settings.colourScale, settings.lines, settings.lineColour);
    else
        workspace.DrawMesh(&dc, settings.hidden != 0 ? 1 : 0, settings.levelColour, settings.lineColour);

    if (request.frame.labelCorner != LabelCorner::None)
        DrawLabel(dc, formula.data(), client, request.frame.labelCorner);
}
