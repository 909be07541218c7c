// A filled picture as vectors: cells as polygons in drawing order with the lines over them. Read
// back from SVG it gives the raster's pixels; drawn as any viewer draws polygons and lines it lies
// within a pixel of them; and a dense mesh stays a small file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/RasterDC.h"
#include "plot/PlotPicture.h"
#include "tests/support/MeshRuns.h"
#include "tests/support/SvgPicture.h"
#include "vector/RecordPlotPicture.h"
#include "vector/SvgDocument.h"

namespace {

struct Case
{
    const char* name;
    const char* formula;
    int rotation;
    int inclination;
    bool lines;
    ColourScale scale;
    PlotDomain domain;
    int width;
    int height;
    ContourPlacement contours = ContourPlacement::None;
    bool shade = false;
};

const Case kCases[] = {
    {"levels with lines", "(sin(x)+cos(y))/60", 45, 45, true, ColourScale::Levels, {-10, 10, -8, 8, 34, 32}, 640, 480},
    {"viridis, steep, from behind", "exp(-(x*x+y*y)/4)", 210, 70, false, ColourScale::Viridis, {-5, 5, -5, 5, 60, 50},
     500, 400},
    {"saddle, low, with lines", "x*y/20", 300, 25, true, ColourScale::Viridis, {-10, 10, -10, 10, 25, 40}, 640, 480},
    {"off the picture's edges", "x*y/20", 135, 120, true, ColourScale::Levels, {-10, 10, -10, 10, 30, 30}, 640, 480},
    {"shaded, curves on both", "exp(-(x*x+y*y)/4)", 30, 35, false, ColourScale::Viridis, {-5, 5, -5, 5, 60, 50}, 640,
     480, ContourPlacement::Both, true},
    {"curves on the surface, with lines", "x*y/20", 300, 25, true, ColourScale::Levels, {-10, 10, -10, 10, 25, 40}, 640,
     480, ContourPlacement::Surface},
    {"shaded, curves on the base", "(sin(x)+cos(y))/60", 45, 45, true, ColourScale::Levels, {-10, 10, -8, 8, 34, 32},
     640, 480, ContourPlacement::Base, true},
};

PlotRequest RequestOf(const Case& c)
{
    PlotSettings settings;
    SetFormula(settings, c.formula);
    settings.rotation = c.rotation;
    settings.inclination = c.inclination;
    settings.background = RGB(1, 2, 3);
    settings.lineColour = RGB(250, 250, 250);
    settings.domain = c.domain;
    settings.fill = true;
    settings.lines = c.lines;
    settings.colourScale = c.scale;
    settings.contours = c.contours;
    settings.shade = c.shade;
    return PlotRequest{settings, PlotFrame{LabelCorner::TopLeft, CSize{c.width, c.height}}};
}

VectorPicture ReadSvg(const Case& c)
{
    VectorPicture read;
    std::string error;
    EXPECT_TRUE(SvgPicture::Read(SvgDocument(RecordPlotPicture(RequestOf(c))), read, error)) << error;
    return read;
}

// Whether the centre of pixel (x, y) lies inside the polygon through the centres of points, by the
// nonzero rule, as a viewer that samples pixel centres finds it.
bool Covers(const std::vector<PixelPoint>& points, int x, int y)
{
    int winding = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PixelPoint& a = points[i];
        const PixelPoint& b = points[(i + 1) % points.size()];
        if ((a.y <= y) != (b.y <= y)) {
            const double t = (y - a.y) / static_cast<double>(b.y - a.y);
            if (a.x + t * (b.x - a.x) < x)
                winding += b.y > a.y ? 1 : -1;
        }
    }
    return winding != 0;
}

// Whether the centre of pixel (x, y) lies under the polygon's outline, 3/4 of a pixel wide with round
// joins: within 3/8 of a pixel of an edge.
bool UnderOutline(const std::vector<PixelPoint>& points, int x, int y)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PixelPoint& a = points[i];
        const PixelPoint& b = points[(i + 1) % points.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
        const double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
        if (ex * ex + ey * ey <= 0.375 * 0.375)
            return true;
    }
    return false;
}

// The picture as a viewer draws its SVG: the background, polygons by their pixel centres with their
// outlines, lines as straight chords between pixel centres, in order; the label left out.
PixelBuffer ViewerPicture(const VectorPicture& picture)
{
    PixelBuffer out(picture.size.cx, picture.size.cy);
    const auto set = [&](int x, int y, COLORREF colour) {
        if (x >= 0 && y >= 0 && x < out.Width() && y < out.Height())
            out.Row(y)[x] = PixelOf(colour);
    };
    for (const VectorElement& element : picture.elements) {
        if (const auto* fill = std::get_if<VectorFill>(&element)) {
            if (fill->rect.left == 0 && fill->rect.top == 0)
                for (int y = 0; y < out.Height(); ++y)
                    for (int x = 0; x < out.Width(); ++x)
                        set(x, y, fill->colour);
        } else if (const auto* polygon = std::get_if<VectorPolygon>(&element)) {
            int left = polygon->points[0].x, right = left, top = polygon->points[0].y, bottom = top;
            for (const PixelPoint& p : polygon->points) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
            for (int y = std::max(top - 1, 0); y <= std::min(bottom + 1, out.Height() - 1); ++y)
                for (int x = std::max(left - 1, 0); x <= std::min(right + 1, out.Width() - 1); ++x)
                    if (Covers(polygon->points, x, y) || UnderOutline(polygon->points, x, y))
                        set(x, y, polygon->colour);
        } else if (const auto* line = std::get_if<VectorLine>(&element)) {
            for (std::size_t i = 0; i + 1 < line->points.size(); ++i)
                for (const PixelPoint& p : MeshRuns::ChordPixels(line->points[i], line->points[i + 1]))
                    set(p.x, p.y, line->colour);
        }
    }
    return out;
}

class FilledPictureCase : public ::testing::TestWithParam<Case>
{
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace

// The polygons and runs read back from the SVG and painted in order, each run along the segment it
// lies on, give the raster picture pixel for pixel.
TEST_P(FilledPictureCase, SvgHoldsTheRaster)
{
    const Case& c = GetParam();
    MeshRuns::SegmentLogDC raster(c.width, c.height);
    DrawPlotPicture(raster, RequestOf(c));
    const VectorPicture read = ReadSvg(c);
    int polygons = 0;
    for (const VectorElement& element : read.elements)
        polygons += std::holds_alternative<VectorPolygon>(element) ? 1 : 0;
    EXPECT_GT(polygons, 200);

    PixelBuffer rebuilt;
    const MeshRuns::Rebuilt result = MeshRuns::PaintPicture(read, raster.segments, rebuilt);
    ASSERT_TRUE(result.ok) << result.fault;
    int differing = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            differing += raster.Buffer().Pixel(x, y) != rebuilt.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

// Drawn as a viewer draws it, every pixel of the SVG has a pixel of its colour in the PNG within one
// pixel, and the other way round, outside the label; but for one in 200 at most: a chord strays a
// pixel from the walk of its segment and so may cover a strip of fill one pixel wide between two
// lines, or uncover one, and a cell seen edge on owns its only pixels where its edges pass through
// pixel centres, which a viewer may give to the cell beside it, or a later cell's outline cover.
TEST_P(FilledPictureCase, SvgLiesWithinAPixelOfThePng)
{
    const Case& c = GetParam();
    RasterDC raster(c.width, c.height);
    DrawPlotPicture(raster, RequestOf(c));
    const VectorPicture read = ReadSvg(c);
    const PixelBuffer viewer = ViewerPicture(read);
    const auto* label = std::get_if<VectorText>(&read.elements.back());
    ASSERT_NE(label, nullptr);

    const auto near = [&](const PixelBuffer& in, int x, int y, std::uint32_t pixel) {
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, c.height - 1); ++ny)
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, c.width - 1); ++nx)
                if (in.Pixel(nx, ny) == pixel)
                    return true;
        return false;
    };
    int filled = 0, unmatched = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            if (x < label->box.right + 1 && y < label->box.bottom + 1)
                continue;
            filled += raster.Buffer().Pixel(x, y) != PixelOf(RGB(1, 2, 3)) ? 1 : 0;
            unmatched += near(raster.Buffer(), x, y, viewer.Pixel(x, y)) ? 0 : 1;
            unmatched += near(viewer, x, y, raster.Buffer().Pixel(x, y)) ? 0 : 1;
        }
    EXPECT_GT(filled, c.width * c.height / 10);
    EXPECT_LE(unmatched, filled / 200);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FilledPictureCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A mesh of 200 x 200 with lines over the fill, at 1920 x 1080, writes an SVG of under 10 MB.
TEST(FilledPicture, ADenseMeshStaysASmallFile)
{
    PlotSettings settings;
    settings.domain = PlotDomain{-10, 10, -10, 10, 200, 200};
    settings.fill = true;
    const std::string svg = SvgDocument(
        RecordPlotPicture(PlotRequest{settings, PlotFrame{LabelCorner::BottomRight, CSize{1920, 1080}}}));
    EXPECT_GT(svg.size(), 1000000u);
    EXPECT_LT(svg.size(), 10000000u);
}
