#pragma once
// Shared by the vector-picture tests (no Qt): the raster drawing with the segments the line drawers
// announced, and the raster rebuilt from runs by walking each along the segment it lies on.

#include <cstdint>
#include <string>
#include <vector>

#include "device/RasterDC.h"
#include "plot/PlotPicture.h"
#include "tests/support/PlainSegmentWalk.h"
#include "vector/VectorPicture.h"

namespace MeshRuns {

struct Segment
{
    int x1, y1, x2, y2;
};

// The raster device, keeping the segments in the order the drawers announced them.
class SegmentLogDC : public RasterDC
{
public:
    SegmentLogDC(int width, int height) : RasterDC(width, height) {}
    void BeginSegment(int x1, int y1, int x2, int y2) override { segments.push_back(Segment{x1, y1, x2, y2}); }
    bool DrawsInColumnStrips() const override { return false; }
    std::vector<Segment> segments;
};

inline std::vector<PixelPoint> WalkOf(const Segment& segment)
{
    std::vector<PixelPoint> visits;
    PlainSegmentWalk(segment.x1, segment.y1, segment.x2, segment.y2, [&](std::int64_t x, std::int64_t y) {
        visits.push_back(PixelPoint{static_cast<int>(x), static_cast<int>(y)});
    });
    return visits;
}

// The pixels of the walk of segment from a up to b, or none when the walk does not pass a and then b.
inline std::vector<PixelPoint> WalkBetween(const std::vector<PixelPoint>& walk, PixelPoint a, PixelPoint b)
{
    std::size_t first = 0;
    while (first < walk.size() && walk[first] != a)
        ++first;
    for (std::size_t last = first; last < walk.size(); ++last)
        if (walk[last] == b)
            return std::vector<PixelPoint>(walk.begin() + static_cast<std::ptrdiff_t>(first),
                                           walk.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    return {};
}

struct Rebuilt
{
    bool ok = true;
    std::string fault; // the first run that lies on no segment
    int runs = 0;
};

// Paints lines into a buffer, in order, each run along the first segment at or after the previous
// run's (after it, when that run reached the segment's end) that passes its first and then its last
// pixel. A run on no such segment is a fault.
class RunPainter
{
public:
    RunPainter(const std::vector<Segment>& segments, PixelBuffer& buffer) : m_buffer(buffer)
    {
        for (const Segment& segment : segments)
            m_walks.push_back(WalkOf(segment));
    }

    bool Paint(const VectorLine& line, Rebuilt& result)
    {
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            const PixelPoint a = line.points[i];
            const PixelPoint b = line.points[i + 1];
            ++result.runs;
            std::vector<PixelPoint> pixels;
            for (; m_cursor < m_walks.size(); ++m_cursor) {
                pixels = WalkBetween(m_walks[m_cursor], a, b);
                if (!pixels.empty())
                    break;
            }
            if (pixels.empty()) {
                result.ok = false;
                result.fault = "run (" + std::to_string(a.x) + "," + std::to_string(a.y) + ")-(" + std::to_string(b.x)
                               + "," + std::to_string(b.y) + ") lies on no segment from there on";
                return false;
            }
            for (const PixelPoint& p : pixels)
                if (p.x >= 0 && p.y >= 0 && p.x < m_buffer.Width() && p.y < m_buffer.Height())
                    m_buffer.Row(p.y)[p.x] = PixelOf(line.colour);
            // A run that reaches its segment's end is the segment's last: the next one lies on a
            // later segment, even where this one passes its pixels too.
            if (b == m_walks[m_cursor].back())
                ++m_cursor;
        }
        return true;
    }

private:
    PixelBuffer& m_buffer;
    std::vector<std::vector<PixelPoint>> m_walks;
    std::size_t m_cursor = 0;
};

// Paints a whole picture into out, sized to it, in order: fills, polygons and text through the
// raster device, each run along the segment it lies on, segments taken in drawing order across the
// picture.
inline Rebuilt PaintPicture(const VectorPicture& picture, const std::vector<Segment>& segments, PixelBuffer& out)
{
    out = PixelBuffer(picture.size.cx, picture.size.cy);
    RasterDC dc(out);
    Rebuilt total;
    RunPainter painter(segments, out);
    for (const VectorElement& element : picture.elements) {
        if (const auto* line = std::get_if<VectorLine>(&element)) {
            if (!painter.Paint(*line, total))
                return total;
        } else if (const auto* fill = std::get_if<VectorFill>(&element)) {
            dc.FillSolidRect(fill->rect.left, fill->rect.top, fill->rect.right, fill->rect.bottom, fill->colour);
        } else if (const auto* polygon = std::get_if<VectorPolygon>(&element)) {
            std::vector<CPoint> points;
            for (const PixelPoint& p : polygon->points)
                points.push_back(CPoint{p.x, p.y});
            dc.FillPolygon(points.data(), static_cast<int>(points.size()), polygon->colour);
        } else if (const auto* text = std::get_if<VectorText>(&element)) {
            dc.SetTextScale(text->textScale);
            dc.SetBkColor(text->background);
            dc.SetTextColor(text->textColour);
            dc.TextOut(text->box.left, text->box.top, text->text.data(), static_cast<int>(text->text.size()));
        }
    }
    return total;
}

// The pixels of a straight line between two pixel centres, as any simple line rasteriser sets them.
inline std::vector<PixelPoint> ChordPixels(PixelPoint a, PixelPoint b)
{
    std::vector<PixelPoint> pixels;
    int x = a.x, y = a.y;
    const int dx = b.x > a.x ? b.x - a.x : a.x - b.x;
    const int dy = b.y > a.y ? a.y - b.y : b.y - a.y; // negative
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        pixels.push_back(PixelPoint{x, y});
        if (x == b.x && y == b.y)
            break;
        const int twice = 2 * err;
        if (twice >= dy) {
            err += dy;
            x += sx;
        }
        if (twice <= dx) {
            err += dx;
            y += sy;
        }
    }
    return pixels;
}

} // namespace MeshRuns
