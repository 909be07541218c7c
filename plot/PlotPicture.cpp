#include "plot/PlotPicture.h"

#include <algorithm>
#include <cstring>

#include "device/LabelDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/ColourBar.h"
#include "plot/SharedWork.h"
#include "plot/SurfaceAxes.h"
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

struct LabelText
{
    char text[2 + kFormulaCapacity] = "Z=";
    int length = 0;
};

LabelText Label(const char* formula)
{
    LabelText label;
    std::strncat(label.text, formula, sizeof label.text - std::strlen(label.text) - 1);
    label.length = static_cast<int>(std::strlen(label.text));
    return label;
}

void DrawLabel(CDC& dc, const LabelText& label, CSize client, LabelCorner labelCorner)
{
    const CSize extent = dc.GetTextExtent(label.text, label.length);
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextColor(RGB(255, 255, 255));
    const CPoint at = LabelPosition(labelCorner, client, extent);
    dc.TextOut(at.x, at.y, label.text, label.length);
}

// Measures labels as the devices that set them do, and draws nothing.
class LabelMeasure final : public LabelDC
{
public:
    COLORREF SetPixel(int, int, COLORREF colour) override { return colour; }
    void FillSolidRect(int, int, int, int, COLORREF) override {}
    bool TextOut(int, int, const char*, int) override { return true; }
};

// The axes keep off the label's band: the rows of the picture's top or bottom that it stands in.
AxesFrame FrameAroundLabel(CDC& dc, const CSurfacePlot& workspace, CSize client, const LabelText& label,
                           LabelCorner labelCorner)
{
    int top = 0;
    int bottom = 0;
    if (labelCorner != LabelCorner::None) {
        const int band = dc.GetTextExtent(label.text, label.length).cy;
        if (labelCorner == LabelCorner::TopLeft || labelCorner == LabelCorner::TopRight)
            top = band;
        else
            bottom = band;
    }
    return FrameAxes(dc, workspace.Shape(), client, top, bottom);
}

// A large picture on a device that may be drawn from several threads is filled in bands of rows.
void FillBackground(CDC& dc, CSize client, COLORREF colour)
{
    constexpr long long kRowsPerBand = 64;
    const int threads = WorkerPool::ThreadsHere();
    const long long bands = std::min<long long>(4 * threads, client.cy / kRowsPerBand);
    if (threads == 1 || bands <= 1 || static_cast<long long>(client.cx) * client.cy < SharedWork().fillPixels ||
        !dc.DrawsInColumnStrips()) {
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
    const float rotation = static_cast<float>(WrapRotation(settings.rotation));
    const float inclination = static_cast<float>(settings.inclination);
    const LabelText label = Label(formula.data());
    if (settings.axes && HasAxes(workspace.Shape())) {
        // A filled surface's colour bar takes the picture's right; the axes and the surface the rest.
        CSize surfaceRoom = client;
        if (settings.fill) {
            const MeshShape shape = workspace.Shape();
            const double from = shape.valueMin;
            const double to = shape.valueMax;
            const int barWidth = ColourBarWidth(dc, client, from, to);
            DrawColourBar(dc, client, barWidth, from, to, settings.colourScale, settings.lineColour,
                          settings.background);
            surfaceRoom.cx -= barWidth;
        }
        // The axes first, so the surface is drawn over them as over the background.
        const AxesFrame frame = FrameAroundLabel(dc, workspace, surfaceRoom, label, request.frame.labelCorner);
        const SurfaceProjection& projection =
            workspace.Project(frame.fit.left, frame.fit.top, frame.fit.right, frame.fit.bottom, rotation, inclination);
        DrawSurfaceAxes(dc, projection, frame, settings.lineColour, settings.background);
    } else {
        workspace.Project(0, 0, client.cx, client.cy, rotation, inclination);
    }
    if (settings.fill)
        workspace.DrawFilled(&dc, settings.colourScale, settings.lines, settings.lineColour);
    else
        workspace.DrawMesh(&dc, settings.hidden != 0 ? 1 : 0, settings.levelColour, settings.lineColour);

    if (request.frame.labelCorner != LabelCorner::None)
        DrawLabel(dc, label, client, request.frame.labelCorner);
}

CRect LabelBox(const PlotRequest& request)
{
    if (request.frame.labelCorner == LabelCorner::None)
        return CRect{};
    LabelMeasure measure;
    measure.SetTextScale(request.frame.textScale);
    const LabelText label = Label(request.settings.formula);
    const CSize extent = measure.GetTextExtent(label.text, label.length);
    const CPoint at = LabelPosition(request.frame.labelCorner, request.frame.size, extent);
    return CRect{at.x, at.y, at.x + extent.cx, at.y + extent.cy};
}
