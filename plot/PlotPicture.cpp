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

// The colour bar and the axes, in the line colour on the background.
void DrawDecorations(CDC& dc, const PictureRoom& room, const SurfaceProjection& projection,
                     const PlotSettings& settings)
{
    if (!room.axes)
        return;
    if (settings.fill)
        DrawColourBar(dc, room.client, room.barWidth, room.shape.valueMin, room.shape.valueMax, settings.colourScale,
                      settings.lineColour, settings.background);
    DrawSurfaceAxes(dc, projection, room.frame, settings.lineColour, settings.background);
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
    workspace.Sample(formula.data(), PictureDomain(settings), settings.zRange);
    const LabelText label = Label(formula.data());

    const PictureRoom room = RoomFor(dc, request, workspace.Shape(), label);
    // The rotation is brought into one turn as an int, exact where the float the projection takes is not.
    const SurfaceProjection& projection =
        workspace.Project(room.fit.left, room.fit.top, room.fit.right, room.fit.bottom,
                          static_cast<float>(WrapRotation(settings.rotation)), static_cast<float>(settings.inclination));

    FillBackground(dc, request.frame.size, settings.background);
    // The decorations first, so the surface is drawn over them as over the background.
    DrawDecorations(dc, room, projection, settings);
    if (settings.fill)
        workspace.DrawFilled(&dc, settings.colourScale, settings.lines, settings.lineColour);
    else
        workspace.DrawMesh(&dc, settings.hidden != 0 ? 1 : 0, settings.levelColour, settings.lineColour);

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
