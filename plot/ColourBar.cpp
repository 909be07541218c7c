#include "plot/ColourBar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "plot/AxisTicks.h"
#include "plot/HeightColours.h"

namespace {

// Sizes in the device's text, as the axes take theirs, so that a window at twice the pixel ratio draws
// the bar twice as large: at the label font's own size, a bar 16 pixels wide, marks of 4 and gaps of 4.
struct BarMetrics
{
    explicit BarMetrics(CDC& dc)
    {
        const int height = std::max(4, dc.GetTextExtent("0", 1).cy);
        bar = height;
        tick = height / 4;
        gap = height / 4;
    }
    int bar;  // the scale's own width
    int tick; // a tick mark beside it
    int gap;  // between the surface and the bar, the mark and its number, the number and the edge
};

// The bar stands over the middle three fifths of the picture, clear of a label in either corner.
struct BarRows
{
    int top;
    int bottom; // exclusive
};

BarRows RowsOf(CSize client)
{
    return BarRows{client.cy / 5, client.cy - client.cy / 5};
}

std::vector<AxisTick> TicksOf(CDC& dc, CSize client, double from, double to)
{
    const BarRows rows = RowsOf(client);
    const int textHeight = dc.GetTextExtent("0", 1).cy;
    return ChooseAxisTicks(from, to, rows.bottom - rows.top, 2.0 * std::max(textHeight, 1));
}

int TextWidth(CDC& dc, const std::string& text)
{
    return dc.GetTextExtent(text.data(), static_cast<int>(text.size())).cx;
}

} // namespace

int ColourBarWidth(CDC& dc, CSize client, double from, double to)
{
    const BarRows rows = RowsOf(client);
    if (rows.bottom - rows.top < 20 || !(to > from))
        return 0;
    int widest = 0;
    for (const AxisTick& tick : TicksOf(dc, client, from, to))
        widest = std::max(widest, TextWidth(dc, tick.text));
    const BarMetrics m(dc);
    const int width = m.gap + m.bar + m.tick + m.gap + widest + m.gap;
    // The surface keeps at least two thirds of the picture.
    return width * 3 <= client.cx ? width : 0;
}

void DrawColourBar(CDC& dc, CSize client, int width, double from, double to, ColourScale scale, COLORREF ink,
                   COLORREF paper)
{
    if (width <= 0)
        return;
    const BarRows rows = RowsOf(client);
    const BarMetrics m(dc);
    const int left = client.cx - width + m.gap;
    const int height = rows.bottom - rows.top;
    // Each row of the bar in the colour of the height at its middle, the top row the greatest.
    for (int row = rows.top; row < rows.bottom; ++row) {
        const double fraction = (rows.bottom - row - 0.5) / height;
        dc.FillSolidRect(left, row, left + m.bar, row + 1, HeightColour(scale, fraction));
    }
    dc.SetTextColor(ink);
    dc.SetBkColor(paper);
    for (const AxisTick& tick : TicksOf(dc, client, from, to)) {
        const double fraction = (tick.value - from) / (to - from);
        const int y = std::clamp(rows.bottom - 1 - static_cast<int>(fraction * (height - 1) + 0.5), rows.top,
                                 rows.bottom - 1);
        dc.FillSolidRect(left + m.bar, y, left + m.bar + m.tick, y + 1, ink);
        const CSize extent = dc.GetTextExtent(tick.text.data(), static_cast<int>(tick.text.size()));
        dc.TextOut(left + m.bar + m.tick + m.gap, y - extent.cy / 2, tick.text.data(),
                   static_cast<int>(tick.text.size()));
    }
}
