#include "plot/SurfaceAxes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "plot/AxisTicks.h"
#include "plot/ScreenInt.h"
#include "plot/SurfaceCover.h"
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

constexpr double kTickSlackPixels = 1;
constexpr double kLeastDownward = 0.5;

class AxesPainter
{
public:
    AxesPainter(CDC& dc, const SurfaceProjection& projection, const AxesFrame& frame, COLORREF line,
                COLORREF background, const SurfaceCover* cover)
        : m_dc(dc), m_p(projection), m_s(projection.shape), m_frame(frame), m_line(line), m_metrics(dc),
          m_target(dc), m_cover(cover)
    {
        m_digitWidth = Extent(dc, "0").cx;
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

    // A back edge of the box: where the surface covers it, hidden with it.
    void BackLine(const ScreenPoint& a, const ScreenPoint& b) const
    {
        if (m_cover == nullptr) {
            Line(a, b);
            return;
        }
        const double reach = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        const int steps = std::max(1, static_cast<int>(std::min(std::ceil(reach), 1e6)));
        const std::vector<bool> covered = m_cover->Along(a, b, steps);
        auto at = [&](int i) {
            const double t = static_cast<double>(i) / steps;
            return ScreenPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        };
        for (int i = 0; i <= steps;) {
            if (covered[i]) {
                ++i;
                continue;
            }
            int last = i;
            while (last < steps && !covered[last + 1])
                ++last;
            Line(at(i), at(last));
            i = last + 1;
        }
    }

    // The box for text (of axis `axis`) beyond anchor along out, if it lies within the bounds and
    // clear of every text placed so far and of those in `pending` (Clearance apart).
    std::optional<CRect> Place(const std::string& text, char axis, const ScreenPoint& anchor, const Vec& out,
                               double offset, const std::vector<AxesText>& pending) const
    {
        const bool name = IsName(text, axis);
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
            return std::nullopt;
        for (const std::vector<AxesText>* texts : {&m_texts, &pending})
            for (const AxesText& placed : *texts)
                if (Overlap(Grown(box, Clearance(axis, name, placed)), placed.box))
                    return std::nullopt;
        return box;
    }

    static bool IsName(const std::string& text, char axis) { return text.size() == 1 && text[0] == axis; }

    // Numbers of one axis may meet; a name keeps a gap from every other text, and a number a digit's
    // width from another axis's, so that no number reads as another axis's nor touches a name.
    int Clearance(char axis, bool name, const AxesText& placed) const
    {
        const bool placedName = IsName(placed.text, placed.axis);
        if (placed.axis != axis && !name && !placedName)
            return m_digitWidth;
        if (name || placedName)
            return m_metrics.gap;
        return 0;
    }

    static CRect Grown(const CRect& box, int by)
    {
        return CRect{box.left - by, box.top - by, box.right + by, box.bottom + by};
    }

    // One axis along the segment from `from` to `to`, whose ends stand for the values first and last;
    // ticks and numbers point along out, and the name stands beyond the numbers. Where the name has
    // no room, the axis shows fewer ticks, and at the last none: a name is never left out while
    // numbers of its axis are drawn. A round value within `slack` beyond an end gets its tick at
    // that end.
    void Axis(const ScreenPoint& from, const ScreenPoint& to, double first, double last, const Vec& out,
              char name, double slack = 0)
    {
        m_slack = slack;
        const Vec along = Unit(Between(from, to), Vec{1, 0});
        const double room = Length(Between(from, to));
        const int h = m_metrics.height;
        // The numbers' spacing follows from their texts, which follow from the spacing: a few rounds
        // settle it, each with fewer ticks.
        double spacing = ExtentAlong(along, 3.0 * Extent(m_dc, "0").cx, h) + m_metrics.gap;
        const double low = first - slack;
        const double high = last + slack;
        std::vector<AxisTick> ticks = ChooseAxisTicks(low, high, room, spacing);
        for (int round = 0; round < 4; ++round) {
            const double needed = ExtentAlong(along, WidestText(m_dc, ticks), h) + m_metrics.gap;
            if (needed <= spacing)
                break;
            spacing = needed;
            ticks = ChooseAxisTicks(low, high, room, spacing);
        }
        for (int round = 0; round < 64 && !ticks.empty(); ++round) {
            if (AxisWith(ticks, from, to, first, last, out, name)) {
                if (name == 'z')
                    for (const AxisTick& tick : ticks)
                        m_zTicks.push_back(tick.value);
                return;
            }
            spacing *= 2;
            std::vector<AxisTick> fewer = ChooseAxisTicks(low, high, room, spacing);
            if (fewer.size() < ticks.size())
                ticks = std::move(fewer);
            else if (ticks.size() == 1)
                ticks.clear();
        }
        AxisWith({}, from, to, first, last, out, name);
    }

    // Draws the axis with these ticks if its name has room beyond their numbers; says whether it did.
    bool AxisWith(const std::vector<AxisTick>& ticks, const ScreenPoint& from, const ScreenPoint& to, double first,
                  double last, const Vec& out, char name)
    {
        std::vector<ScreenPoint> marks;
        std::vector<AxesText> numbers;
        double reach = 0;
        for (const AxisTick& tick : ticks) {
            double t = last != first ? (tick.value - first) / (last - first) : 0.5;
            if (m_slack > 0)
                t = std::clamp(t, 0.0, 1.0);
            const ScreenPoint at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            marks.push_back(at);
            if (const std::optional<CRect> box = Place(tick.text, name, at, out, m_metrics.tick + m_metrics.gap, numbers)) {
                numbers.push_back(AxesText{*box, tick.text, name});
                reach = std::max(reach, ExtentAlong(out, box->right - box->left, box->bottom - box->top));
            }
        }
        // Beside the middle, beyond the numbers; where that is taken, past either end, or between two
        // numbers.
        const ScreenPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        const Vec along = Unit(Between(from, to), Vec{1, 0});
        const std::string nameText(1, name);
        std::optional<CRect> nameBox =
            Place(nameText, name, middle, out, m_metrics.tick + 2.0 * m_metrics.gap + reach, numbers);
        if (!nameBox)
            nameBox = Place(nameText, name, to, along, m_metrics.gap, numbers);
        if (!nameBox)
            nameBox = Place(nameText, name, from, Vec{-along.x, -along.y}, m_metrics.gap, numbers);
        // Last, in line with the numbers, between two of them.
        for (std::size_t i = 0; !nameBox && i + 1 < marks.size(); ++i) {
            const ScreenPoint between{(marks[i].x + marks[i + 1].x) / 2, (marks[i].y + marks[i + 1].y) / 2};
            nameBox = Place(nameText, name, between, out, m_metrics.tick + m_metrics.gap, numbers);
        }
        if (!nameBox)
            return false;
        numbers.push_back(AxesText{*nameBox, nameText, name});
        for (const ScreenPoint& at : marks)
            Line(at, ScreenPoint{at.x + out.x * m_metrics.tick, at.y + out.y * m_metrics.tick});
        for (const AxesText& text : numbers) {
            m_dc.TextOut(text.box.left, text.box.top, text.text.data(), static_cast<int>(text.text.size()));
            m_texts.push_back(text);
        }
        return true;
    }

    void Draw()
    {
        const int rows = m_s.rows;
        const int cols = m_s.cols;
        const double base = m_s.minHeight;
        const auto [frontRow, frontCol, backRow, backCol] = m_p.Corners();

        const ScreenPoint front = Ground(frontRow, frontCol, base);
        const ScreenPoint alongX = Ground(frontRow, backCol, base);
        const ScreenPoint alongY = Ground(backRow, frontCol, base);
        const ScreenPoint back = Ground(backRow, backCol, base);
        Line(front, alongX);
        BackLine(alongX, back);
        BackLine(back, alongY);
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
        // Away from the ground's centre, and at least half down the screen: a base seen nearly edge
        // on (a steep surface on the fixed grid) would otherwise put its numbers along its edges.
        auto outward = [&](const ScreenPoint& a, const ScreenPoint& b) {
            const Vec away = Unit(Between(centre, ScreenPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}), down);
            return away.y >= kLeastDownward ? away : Unit(Vec{away.x, kLeastDownward}, down);
        };

        // The z numbers first: their edge has the least room to spare.
        const double zBase = m_p.DrawnHeight(m_s.valueMin * m_s.heightPerUnit);
        const double zHigh = m_p.DrawnHeight(m_s.valueMax * m_s.heightPerUnit);
        const ScreenPoint zFrom = Ground(zRow, zCol, zBase);
        const ScreenPoint zTo = Ground(zRow, zCol, zHigh);
        // A round value within a pixel of the base or the top is drawn there: a bell from 3e-7 to 1
        // shows its 0 at the foot of the axis.
        const double zPixels = Length(Between(zFrom, zTo));
        const double zSlack = zPixels >= 1 ? kTickSlackPixels * (m_s.valueMax - m_s.valueMin) / zPixels : 0;
        Axis(zFrom, zTo, m_s.valueMin, m_s.valueMax, Vec{-1, 0}, 'z', zSlack);

        // x runs along the columns, y along the rows, each from its first mesh point to its last.
        const ScreenPoint x1 = Ground(frontRow, 1, base);
        const ScreenPoint xN = Ground(frontRow, cols, base);
        Axis(x1, xN, XFrom(m_s), XTo(m_s), outward(x1, xN), 'x');
        const ScreenPoint y1 = Ground(1, frontCol, base);
        const ScreenPoint yN = Ground(rows, frontCol, base);
        Axis(y1, yN, YFrom(m_s), YTo(m_s), outward(y1, yN), 'y');
    }

    std::vector<AxesText> m_texts;
    std::vector<double> m_zTicks;

private:
    CDC& m_dc;
    const SurfaceProjection& m_p;
    const MeshShape& m_s;
    const AxesFrame& m_frame;
    COLORREF m_line;
    TextMetrics m_metrics;
    SurfaceLineTarget m_target;
    const SurfaceCover* m_cover;
    double m_slack = 0;
    int m_digitWidth = 0;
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
    // The widest number any axis could show, at whatever ticks its room gives it.
    int widest = 0;
    for (const auto& [from, to] : {std::pair{XFrom(shape), XTo(shape)}, std::pair{YFrom(shape), YTo(shape)},
                                   std::pair{shape.valueMin, shape.valueMax}})
        for (const std::vector<AxisTick>& ticks : EveryAxisTickChoice(from, to))
            widest = std::max(widest, WidestText(dc, ticks));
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
                                      COLORREF lineColour, COLORREF background, const SurfaceCover* hiddenBehind,
                                      std::vector<double>* zTicks)
{
    AxesPainter painter(dc, projection, frame, lineColour, background, hiddenBehind);
    painter.Draw();
    if (zTicks != nullptr)
        *zTicks = painter.m_zTicks;
    return painter.m_texts;
}
