#include "plot/PlotPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "device/LabelDC.h"
#include "plot/AxesInk.h"
#include "plot/CSurfacePlot.h"
#include "plot/ColourBar.h"
#include "plot/CurveLevels.h"
#include "plot/SharedWork.h"
#include "plot/SurfaceAxes.h"
#include "plot/SurfaceCover.h"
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

// A large picture on a device that may be drawn from several threads is filled in bands of rows.
void FillBackground(CDC& dc, CSize client, COLORREF colour)
{
    constexpr int kRowsPerBand = 64;
    const int bands = WorkBands(client.cy / kRowsPerBand);
    if (bands <= 1 || static_cast<long long>(client.cx) * client.cy < SharedWork().fillPixels ||
        !dc.DrawsInColumnStrips()) {
        dc.FillSolidRect(0, 0, client.cx, client.cy, colour);
        return;
    }
    WorkerPool::Run(bands, [&](int band, int) {
        dc.FillSolidRect(0, static_cast<int>(static_cast<long long>(client.cy) * band / bands), client.cx,
                         static_cast<int>(static_cast<long long>(client.cy) * (band + 1) / bands), colour);
    });
}

// Where the decorations go, and the rectangle the surface is fitted into: without axes the whole
// picture; with them, a filled surface's colour bar takes the picture's right, and the axes' margin
// lies inside the rest, clear of the label's band (the rows of the picture's top or bottom that it
// stands in).
struct PictureRoom
{
    CSize client;
    bool axes = false;
    int barWidth = 0;
    AxesFrame frame;
    CRect fit;
    MeshShape shape;
};

PictureRoom RoomFor(CDC& dc, const PlotRequest& request, const MeshShape& shape, const LabelText& label)
{
    const CSize client = request.frame.size;
    PictureRoom room;
    room.client = client;
    room.shape = shape;
    room.fit = CRect{0, 0, client.cx, client.cy};
    room.axes = request.settings.axes && HasAxes(shape);
    if (!room.axes)
        return room;
    if (request.settings.fill)
        room.barWidth = ColourBarWidth(dc, client, shape.valueMin, shape.valueMax);
    int top = 0;
    int bottom = 0;
    const LabelCorner corner = request.frame.labelCorner;
    if (corner != LabelCorner::None) {
        const int band = dc.GetTextExtent(label.text, label.length).cy;
        if (corner == LabelCorner::TopLeft || corner == LabelCorner::TopRight)
            top = band;
        else
            bottom = band;
    }
    room.frame = FrameAxes(dc, shape, CSize{client.cx - room.barWidth, client.cy}, top, bottom);
    room.fit = room.frame.fit;
    return room;
}

// The colour bar and the axes, in the line colour on the background, or in black or white where
// that would not stand out (AxesInk); zTicks gets the z axis's ticks.
void DrawDecorations(CDC& dc, const PictureRoom& room, const SurfaceProjection& projection,
                     const PlotSettings& settings, const CSurfacePlot& workspace, std::vector<double>& zTicks)
{
    if (!room.axes)
        return;
    const COLORREF ink = AxesInk(settings.lineColour, settings.background);
    if (settings.fill)
        DrawColourBar(dc, room.client, room.barWidth, room.shape.valueMin, room.shape.valueMax, settings.colourScale,
                      ink, settings.background);
    // A wire mesh with hidden lines hides the box's back edges too; a fill paints over them.
    const SurfaceCover cover(workspace.Mesh(), workspace.Surface());
    const bool hidden = settings.hidden != 0 && !settings.fill;
    DrawSurfaceAxes(dc, projection, room.frame, ink, settings.background, hidden ? &cover : nullptr, &zTicks);
}

// The heights of the level curves: a count of round values, or the z axis's ticks, chosen without
// axes by the axes' rule for the height the box stands on the screen.
std::vector<double> CurveHeights(CDC& dc, const PlotSettings& settings, const SurfaceProjection& projection,
                                 const std::vector<double>& zTicks)
{
    const MeshShape& shape = projection.shape;
    if (settings.contourLevels > 0)
        return RoundLevels(shape.valueMin, shape.valueMax, settings.contourLevels);
    if (!zTicks.empty())
        return zTicks;
    const ScreenPoint low = projection.AtSteps(1, 1, shape.minHeight);
    const ScreenPoint high = projection.AtSteps(1, 1, shape.maxHeight);
    return TickLevels(shape.valueMin, shape.valueMax, std::abs(high.y - low.y), 2.0 * dc.GetTextExtent("0", 1).cy);
}

} // namespace

void DrawPlotPicture(CDC& dc, const PlotRequest& request)
{
    CSurfacePlot workspace;
    DrawPlotPicture(dc, request, workspace);
}

// The picture's stages, in the order they are drawn.
void DrawPlotPicture(CDC& dc, const PlotRequest& request, CSurfacePlot& workspace)
{
    const PlotSettings& settings = request.settings;
    // Sampling normalises the text it compiles, so it gets its own copy, which the label prints.
    FormulaText formula = ToFormula(settings.formula);
    workspace.Sample(formula.data(), PictureDomain(settings), settings.parameters, settings.zRange);
    const LabelText label = Label(formula.data());

    const PictureRoom room = RoomFor(dc, request, workspace.Shape(), label);
    // The rotation is brought into one turn as an int, exact where the float the projection takes is not.
    const SurfaceProjection& projection =
        workspace.Project(room.fit.left, room.fit.top, room.fit.right, room.fit.bottom,
                          static_cast<float>(WrapRotation(settings.rotation)), static_cast<float>(settings.inclination));

    FillBackground(dc, request.frame.size, settings.background);
    // The decorations first, so the surface is drawn over them as over the background, and with them
    // the curves on the base.
    std::vector<double> zTicks;
    DrawDecorations(dc, room, projection, settings, workspace, zTicks);
    const bool curves = settings.contours != ContourPlacement::None;
    if (curves)
        workspace.FindCurves(CurveHeights(dc, settings, projection, zTicks));
    const bool onSurface = settings.contours == ContourPlacement::Surface || settings.contours == ContourPlacement::Both;
    const bool onBase = settings.contours == ContourPlacement::Base || settings.contours == ContourPlacement::Both;
    // Hidden lines hide the base's curves as they hide the mesh's own; a fill covers them.
    const bool baseAgainstHorizons = onBase && !settings.fill && settings.hidden != 0;
    if (onBase && !baseAgainstHorizons)
        workspace.DrawBaseCurves(dc, CurveColours{settings.levelColour != 0, settings.lineColour});
    if (settings.fill)
        workspace.DrawFilled(&dc, settings.colourScale, settings.lines, settings.lineColour, onSurface, settings.shade);
    else
        workspace.DrawMesh(&dc, settings.hidden != 0 ? 1 : 0, settings.levelColour, settings.lineColour, onSurface,
                           baseAgainstHorizons);

    if (request.frame.labelCorner != LabelCorner::None)
        DrawLabel(dc, label, request.frame.size, request.frame.labelCorner);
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
