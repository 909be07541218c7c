#include "plot/PlotPicture.h"

#include <cstring>

#include "plot/CSurfacePlot.h"

namespace {

struct CPoint
{
    int x;
    int y;
};

CPoint LabelPosition(int labelCorner, int clientWidth, int clientHeight, CSize extent)
{
    switch (labelCorner) {
    case kLabelTopLeft: return {0, 0};
    case kLabelTopRight: return {clientWidth - extent.cx, 0};
    case kLabelBottomLeft: return {0, clientHeight - extent.cy};
    default: return {clientWidth - extent.cx, clientHeight - extent.cy};
    }
}

void DrawLabel(CDC* dc, const char* formula, int clientWidth, int clientHeight, int labelCorner)
{
    char label[kLabelBufferSize] = "Z=";
    std::strncat(label, formula, sizeof label - std::strlen(label) - 1);
    const int length = static_cast<int>(std::strlen(label));
    const CSize extent = dc->GetTextExtent(label, length);
    dc->SetBkColor(RGB(0, 0, 0));
    dc->SetTextColor(RGB(255, 255, 255));
    const CPoint at = LabelPosition(labelCorner, clientWidth, clientHeight, extent);
    dc->TextOut(at.x, at.y, label, length);
}

} // namespace

void DrawPlotPicture(CDC* dc, int clientWidth, int clientHeight, char* formula, float rotation, float inclination,
                     int hidden, int levelColour, COLORREF background, COLORREF lineColour, int labelCorner)
{
    dc->FillSolidRect(0, 0, clientWidth, clientHeight, background);

    CSurfacePlot plot;
    plot.Sample(formula);
    plot.Project(dc, 0, 0, clientWidth, clientHeight, rotation, inclination, hidden != 0 ? 1 : 0, levelColour,
                 lineColour);

    if (labelCorner != kLabelNone)
        DrawLabel(dc, formula, clientWidth, clientHeight, labelCorner);
}
