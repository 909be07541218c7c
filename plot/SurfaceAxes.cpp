#include "plot/SurfaceAxes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plot/AxisTicks.h"
#include "plot/ScreenInt.h"
#include "plot/SurfaceLineTarget.h"

namespace {

// Sizes in the device's text: so a window at twice the pixel ratio draws everything twice as large.
struct TextMetrics
{
    explicit TextMetrics(CDC& dc)
    {
        const CSize digit = dc.GetTextExtent("0", 1);
        height = std::max(1, digit.cy);
        tick = std::max(2, height / 4);
        gap = std::max(2, height / 5);
    }
    int height;
    int tick;
    int gap;
};

CSize Extent(CDC& dc, const std::string& text)
{
    return dc.GetTextExtent(text.data(), static_cast<int>(text.size()));
}

int WidestText(CDC& dc, const std::vector<AxisTick>& ticks)
{
    int widest = 0;
    for (const AxisTick& tick : ticks)
        widest = std::max(widest, Extent(dc, tick.text).cx);
    return widest;
}

double XFrom(const MeshShape& s) { return s.xFirst; }
double XTo(const MeshShape& s) { return s.xFirst + (s.cols - 1) * s.xStep; }
double YFrom(const MeshShape& s) { return s.yFirst; }
double YTo(const MeshShape& s) { return s.yFirst + (s.rows - 1) * s.yStep; }

struct Vec
{
    double x;
    double y;
};

Vec Between(const ScreenPoint& a, const ScreenPoint& b) { return {b.x - a.x, b.y - a.y}; }
double Length(const Vec& v) { return std::hypot(v.x, v.y); }
// The unit vector along v, or fallback where v has no length.
Vec Unit(const Vec& v, const Vec& fallback)
{
    const double length = Length(v);
    if (!(length > 1e-9) || !std::isfinite(length))
        return fallback;
    return {v.x / length, v.y / length};
}

// How far a w by h box reaches along a unit direction from its centre, both ways together.
double ExtentAlong(const Vec& u, double w, double h) { return std::fabs(u.x) * w + std::fabs(u.y) * h; }

bool Overlap(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const CRect& box, const CRect& bounds)
{
    return box.left >= bounds.left && box.top >= bounds.top && box.right <= bounds.right && box.bottom <= bounds.bottom;
}

class AxesPainter
{
public:
    AxesPainter(CDC& dc, const SurfaceProjection& projection, const AxesFrame& frame, COLORREF line,
                COLORREF background)
        : m_dc(dc), m_p(projection), m_s(projection.shape), m_frame(frame), m_line(line), m_metrics(dc),
          m_target(dc)
    {
        m_dc.SetTextColor(line);
        m_dc.SetBkColor(background);
    }

    ScreenPoint Ground(double row, double column, double drawn) const
    {
        return m_p.AtSteps(m_s.RowStep(row), m_s.ColumnStep(column), drawn);
    }

    void Line(const ScreenPoint& a, const ScreenPoint& b) const
    {
        m_target.DrawPlain(TruncateToScreenInt(a.x), TruncateToScreenInt(a.y), TruncateToScreenInt(b.x),
                           TruncateToScreenInt(b.y), 0, 0, m_line);
    }

    // Sets text in a box beyond anchor along out, if the box has room; says whether it did.
    bool Text(const std::string& text, const ScreenPoint& anchor, const Vec& out, double offset)
    {
        const CSize size = Extent(m_dc, text);
        const double reach = offset + ExtentAlong(out, size.cx, size.cy) / 2;
        const double cx = anchor.x + out.x * reach;
        const double cy = anchor.y + out.y * reach;
        CRect box;
        box.left = TruncateToScreenInt(std::floor(cx - size.cx / 2.0 + 0.5));
        box.top = TruncateToScreenInt(std::floor(cy - size.cy / 2.0 + 0.5));
        box.right = box.left + size.cx;
        box.bottom = box.top + size.cy;
        if (!Inside(box, m_frame.bounds))
            return false;
        for (const AxesText& placed : m_texts)
            if (Overlap(box, placed.box))
                return false;
        m_dc.TextOut(box.left, box.top, text.data(), static_cast<int>(text.size()));
        m_texts.push_back(AxesText{box, text});
        return true;
    }

    // One axis along the segment from `from` to `to`, whose ends stand for the values first and last;
    // ticks and numbers point along out. Returns how far its numbers reach beyond the ticks.
    double Axis(const ScreenPoint& from, const ScreenPoint& to, double first, double last, const Vec& out,
                const char* name)
    {
        const Vec along = Unit(Between(from, to), Vec{1, 0});
        const double room = Length(Between(from, to));
        const int h = m_metrics.height;
        // The numbers' spacing follows from their texts, which follow from the spacing: a few rounds
        // settle it, each with fewer ticks.
        double spacing = ExtentAlong(along, 3.0 * Extent(m_dc, "0").cx, h) + m_metrics.gap;
        std::vector<AxisTick> ticks = ChooseAxisTicks(first, last, room, spacing);
        for (int round = 0; round < 4; ++round) {
            const double needed = ExtentAlong(along, WidestText(m_dc, ticks), h) + m_metrics.gap;
            if (needed <= spacing)
                break;
            spacing = needed;
            ticks = ChooseAxisTicks(first, last, room, spacing);
        }
        double reach = 0;
        for (const AxisTick& tick : ticks) {
            const double t = last != first ? (tick.value - first) / (last - first) : 0.5;
            const ScreenPoint at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            Line(at, ScreenPoint{at.x + out.x * m_metrics.tick, at.y + out.y * m_metrics.tick});
            const CSize size = Extent(m_dc, tick.text);
            if (Text(tick.text, at, out, m_metrics.tick + m_metrics.gap))
                reach = std::max(reach, ExtentAlong(out, size.cx, size.cy));
        }
        const ScreenPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        Text(name, middle, out, m_metrics.tick + 2.0 * m_metrics.gap + reach);
        return reach;
    }

    void Draw()
    {
        const int rows = m_s.rows;
        const int cols = m_s.cols;
        const double base = m_s.minHeight;
        const int frontRow = m_p.rowsReversed ? rows : 1;
        const int backRow = m_p.rowsReversed ? 1 : rows;
        const int frontCol = m_p.colsReversed ? 1 : cols;
        const int backCol = m_p.colsReversed ? cols : 1;

        const ScreenPoint front = Ground(frontRow, frontCol, base);
        const ScreenPoint alongX = Ground(frontRow, backCol, base);
        const ScreenPoint alongY = Ground(backRow, frontCol, base);
        const ScreenPoint back = Ground(backRow, backCol, base);
        Line(front, alongX);
        Line(alongX, back);
        Line(back, alongY);
        Line(alongY, front);

        // The vertical edge stands at whichever side corner lies further left, off the surface.
        const bool zAtX = alongX.x <= alongY.x;
        const int zRow = zAtX ? frontRow : backRow;
        const int zCol = zAtX ? backCol : frontCol;
        const ScreenPoint zBottom = Ground(zRow, zCol, base);
        const ScreenPoint zTop = Ground(zRow, zCol, m_s.maxHeight);
        Line(zBottom, zTop);

        const ScreenPoint centre = Ground((rows + 1) / 2.0, (cols + 1) / 2.0, base);
        const Vec down{0, 1};
        auto outward = [&](const ScreenPoint& a, const ScreenPoint& b) {
            return Unit(Between(centre, ScreenPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}), down);
        };

        // The z numbers first: their edge has the least room to spare.
        const double zBase = m_p.DrawnHeight(m_s.valueMin * m_s.heightPerUnit);
        const double zHigh = m_p.DrawnHeight(m_s.valueMax * m_s.heightPerUnit);
        const ScreenPoint zFrom = Ground(zRow, zCol, zBase);
        const ScreenPoint zTo = Ground(zRow, zCol, zHigh);
        Axis(zFrom, zTo, m_s.valueMin, m_s.valueMax, Vec{-1, 0}, "z");

        // x runs along the columns, y along the rows, each from its first mesh point to its last.
        const ScreenPoint x1 = Ground(frontRow, 1, base);
        const ScreenPoint xN = Ground(frontRow, cols, base);
        Axis(x1, xN, XFrom(m_s), XTo(m_s), outward(x1, xN), "x");
        const ScreenPoint y1 = Ground(1, frontCol, base);
        const ScreenPoint yN = Ground(rows, frontCol, base);
        Axis(y1, yN, YFrom(m_s), YTo(m_s), outward(y1, yN), "y");
    }

    std::vector<AxesText> m_texts;

private:
    CDC& m_dc;
    const SurfaceProjection& m_p;
    const MeshShape& m_s;
    const AxesFrame& m_frame;
    COLORREF m_line;
    TextMetrics m_metrics;
    SurfaceLineTarget m_target;
};

} // namespace

bool HasAxes(const MeshShape& shape)
{
    return std::isfinite(shape.valueMin) && std::isfinite(shape.valueMax) && std::isfinite(shape.minHeight)
        && std::isfinite(shape.maxHeight);
}

AxesFrame FrameAxes(CDC& dc, const MeshShape& shape, CSize client, int labelBandTop, int labelBandBottom)
{
    AxesFrame frame;
    frame.bounds = CRect{0, labelBandTop, client.cx, client.cy - labelBandBottom};
    frame.fit = frame.bounds;
    const TextMetrics metrics(dc);
    // The widest number any axis could show, at its finest ticks.
    int widest = 0;
    widest = std::max(widest, WidestText(dc, ChooseAxisTicks(XFrom(shape), XTo(shape), 1e9, 0)));
    widest = std::max(widest, WidestText(dc, ChooseAxisTicks(YFrom(shape), YTo(shape), 1e9, 0)));
    widest = std::max(widest, WidestText(dc, ChooseAxisTicks(shape.valueMin, shape.valueMax, 1e9, 0)));
    const int name = Extent(dc, "x").cx;
    const int h = metrics.height;
    const int side = metrics.tick + 3 * metrics.gap + widest + name;
    const int top = h / 2 + 2 * metrics.gap + h;
    const int bottom = metrics.tick + 3 * metrics.gap + 2 * h;
    CRect fit{frame.bounds.left + side, frame.bounds.top + top, frame.bounds.right - side, frame.bounds.bottom - bottom};
    if (fit.right - fit.left >= 2 * h && fit.bottom - fit.top >= 2 * h)
        frame.fit = fit;
    return frame;
}

std::vector<AxesText> DrawSurfaceAxes(CDC& dc, const SurfaceProjection& projection, const AxesFrame& frame,
                                      COLORREF lineColour, COLORREF background)
{
    AxesPainter painter(dc, projection, frame, lineColour, background);
    painter.Draw();
    return painter.m_texts;
}
