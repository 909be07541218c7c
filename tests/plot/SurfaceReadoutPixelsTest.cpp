// The point of the surface a picture shows under the pointer: the end, nearest to the pointer, of the
// segments the picture shows within 3 pixels of it, with hidden lines only those visible there; asked
// of the picture as it was drawn, and so agreeing with its pixels, for every pointer, on every side,
// with strips of threads and with axes, under the label and beside it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "device/LabelDC.h"
#include "device/RasterDC.h"
#include "plot/PlotPicture.h"
#include "plot/SurfaceReadout.h"
#include "tests/support/SharedWorkFor.h"

namespace {

constexpr COLORREF kBackground = RGB(0, 0, 0);
constexpr COLORREF kLines = RGB(255, 255, 255);

PlotSettings Look(const char* formula, int rotation, int inclination, int hidden)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.rotation = rotation;
    settings.inclination = inclination;
    settings.hidden = static_cast<std::uint8_t>(hidden);
    settings.levelColour = 0;
    settings.background = kBackground;
    settings.lineColour = kLines;
    return settings;
}

// A picture drawn as the window draws one: into a pixel buffer, in a workspace that is kept.
struct Drawn
{
    std::unique_ptr<CSurfacePlot> workspace = std::make_unique<CSurfacePlot>();
    PlotRequest request;
    PixelBuffer pixels;

    std::optional<SurfaceReadout> At(int x, int y) const { return ReadSurfaceAt(request, *workspace, x, y); }
    std::optional<MeshPoint> PointAt(int x, int y) const
    {
        const std::optional<SurfaceReadout> shown = At(x, y);
        return shown ? std::optional<MeshPoint>(MeshPoint{shown->row, shown->column}) : std::nullopt;
    }
    CPoint Screen(int row, int column) const
    {
        return CPoint{workspace->Mesh().ScreenX()[row][column], workspace->Mesh().ScreenY()[row][column]};
    }
};

std::unique_ptr<Drawn> Draw(const PlotSettings& settings, CSize size, LabelCorner corner = LabelCorner::None,
                            double textScale = 1)
{
    auto drawn = std::make_unique<Drawn>();
    std::string refused;
    EXPECT_TRUE(AcceptPlotSettings(settings, PlotFrame{corner, size, textScale}, drawn->request, refused)) << refused;
    drawn->pixels = PixelBuffer(size.cx, size.cy);
    RasterDC dc(drawn->pixels);
    dc.SetTextScale(textScale);
    DrawPlotPicture(dc, drawn->request, *drawn->workspace);
    return drawn;
}

bool Near(int x, int y, int px, int py)
{
    const int dx = px - x;
    const int dy = py - y;
    return dx * dx + dy * dy <= 9;
}

// The drawing as a device without a buffer sees it: each segment announced, then the pixels it sets.
// It measures text as the raster device does, so the axes leave it the same room.
class SegmentRecorder final : public LabelDC
{
public:
    struct Segment
    {
        CPoint from;
        CPoint to;
    };

    // Pixels in colour `ignored` are not the mesh's.
    SegmentRecorder(CSize size, COLORREF ignored) : m_size(size), m_ignored(ignored) {}

    void BeginSegment(int x1, int y1, int x2, int y2) override
    {
        segments.push_back(Segment{{x1, y1}, {x2, y2}});
    }
    COLORREF SetPixel(int x, int y, COLORREF colour) override
    {
        if (!segments.empty() && colour != m_ignored)
            setBy[{x, y}].push_back(segments.size() - 1);
        return colour;
    }
    void FillSolidRect(int, int, int, int, COLORREF) override {}
    bool TextOut(int, int, const char*, int) override { return true; }
    CRect GetClipBox() const override { return CRect{0, 0, m_size.cx, m_size.cy}; }

    std::vector<Segment> segments;
    std::map<std::pair<int, int>, std::vector<std::size_t>> setBy;

private:
    CSize m_size;
    COLORREF m_ignored;
};

long long Distance(CPoint a, int x, int y)
{
    const long long dx = a.x - x;
    const long long dy = a.y - y;
    return dx * dx + dy * dy;
}

// The pixels within 3 of a pointer, for a picture's pixels or the recorder's.
template <typename Visit>
void ForNear(int x, int y, const Visit& visit)
{
    for (int py = y - 3; py <= y + 3; ++py)
        for (int px = x - 3; px <= x + 3; ++px)
            if (Near(x, y, px, py))
                visit(px, py);
}

struct SidesCase
{
    const char* name;
    const char* formula;
    int rotation;
    int inclination;
    int hidden;
    CSize size;
    std::optional<PlotDomain> domain;
    bool axes;
    int threads; // 0: the program's own choice
};

void PrintTo(const SidesCase& c, std::ostream* out)
{
    *out << c.name;
}

class PointUnderCursorAgrees : public testing::TestWithParam<SidesCase>
{
};

} // namespace

// A ridge along the front (y = -0.75, the second row), tall and thin, seen low from one side: it
// stands in front of the flat ground behind it, rows 3 to 6 of its first columns.
class PointUnderCursorRidge : public testing::Test
{
protected:
    static std::unique_ptr<Drawn> Ridge(int hidden)
    {
        PlotSettings settings = Look("exponencial(-(y+0.75)^2*40)", 30, 20, hidden);
        settings.domain = PlotDomain{-1, 1, -1, 1, 9, 9};
        return Draw(settings, CSize{400, 300});
    }
};

TEST_F(PointUnderCursorRidge, EveryPointReadsItselfWhereItIsDrawnWithoutHiddenLines)
{
    const auto drawn = Ridge(0);
    for (int row = 1; row <= 9; ++row)
        for (int column = 1; column <= 9; ++column) {
            const CPoint at = drawn->Screen(row, column);
            EXPECT_EQ(drawn->PointAt(at.x, at.y), (MeshPoint{row, column})) << row << "," << column;
        }
}

TEST_F(PointUnderCursorRidge, HiddenPointsReadTheRidgeInFrontOrNothing)
{
    const auto plain = Ridge(0);
    const auto hidden = Ridge(1);
    // The two pictures put every point in the same place.
    const CPoint back = hidden->Screen(5, 1);
    EXPECT_EQ(back.x, plain->Screen(5, 1).x);
    EXPECT_EQ(back.y, plain->Screen(5, 1).y);

    const struct
    {
        int row;
        int column;
        std::optional<MeshPoint> plain;
        std::optional<MeshPoint> hidden;
    } cases[] = {
        // Behind the ridge: the nearest end of the ridge's own line from the row behind its top,
        // which passes within a pixel or two.
        {5, 3, MeshPoint{5, 3}, MeshPoint{3, 7}},
        {4, 5, MeshPoint{4, 5}, MeshPoint{3, 7}},
        // Behind the ridge, between its lines: no visible line near.
        {5, 1, MeshPoint{5, 1}, std::nullopt},
        {5, 2, MeshPoint{5, 2}, std::nullopt},
        {4, 3, MeshPoint{4, 3}, std::nullopt},
        // Clear of the ridge, on the ground behind it: seen either way.
        {5, 5, MeshPoint{5, 5}, MeshPoint{5, 5}},
        {7, 1, MeshPoint{7, 1}, MeshPoint{7, 1}},
        // On the ridge's top and the front row.
        {2, 4, MeshPoint{2, 4}, MeshPoint{2, 4}},
        {1, 9, MeshPoint{1, 9}, MeshPoint{1, 9}},
    };
    for (const auto& c : cases) {
        const CPoint at = hidden->Screen(c.row, c.column);
        EXPECT_EQ(plain->PointAt(at.x, at.y), c.plain) << c.row << "," << c.column;
        EXPECT_EQ(hidden->PointAt(at.x, at.y), c.hidden) << c.row << "," << c.column;
        // With hidden lines, nothing is read where the picture has no line pixel within reach.
        bool lit = false;
        ForNear(at.x, at.y, [&](int px, int py) {
            if (px >= 0 && py >= 0 && px < 400 && py < 300)
                lit = lit || hidden->pixels.Row(py)[px] != PixelOf(kBackground);
        });
        EXPECT_EQ(lit, c.hidden.has_value()) << c.row << "," << c.column;
    }
}

TEST_F(PointUnderCursorRidge, ThePointNearestThePointerWithinThreePixels)
{
    const auto drawn = Ridge(0);
    const CPoint at = drawn->Screen(5, 5);
    // Off the point by up to 3 pixels along its lines the point stays nearest; off the surface,
    // nothing.
    const struct
    {
        int dx;
        int dy;
        std::optional<MeshPoint> expected;
    } cases[] = {
        {0, 0, MeshPoint{5, 5}},
        {2, 0, MeshPoint{5, 5}},
        {-3, -1, MeshPoint{5, 5}},
        {0, 3, MeshPoint{5, 5}},
        // Most of the way to the next column along the row, (5, 6) 15 pixels right and 9 down.
        {12, 7, MeshPoint{5, 6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawn->PointAt(at.x + c.dx, at.y + c.dy), c.expected) << c.dx << "," << c.dy;

    for (const CPoint off : {CPoint{390, 10}, CPoint{5, 5}, CPoint{200, 150}, CPoint{399, 299}, CPoint{-10, 250},
                             CPoint{100, 400}})
        EXPECT_FALSE(drawn->At(off.x, off.y).has_value()) << off.x << "," << off.y;
}

TEST_F(PointUnderCursorRidge, ValuesAreTheSampledOnes)
{
    const auto drawn = Ridge(1);
    const CPoint at = drawn->Screen(2, 4);
    const std::optional<SurfaceReadout> shown = drawn->At(at.x, at.y);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ((MeshPoint{shown->row, shown->column}), (MeshPoint{2, 4}));
    // Column 4 of 9 over -1..1, row 2: the ridge's crest, exp(0) = 1 in the formula's own units.
    EXPECT_DOUBLE_EQ(shown->x, -0.25);
    EXPECT_DOUBLE_EQ(shown->y, -0.75);
    EXPECT_DOUBLE_EQ(shown->z, 1.0);
}

// The fixed grid: x from -10 by 0.625, y from -8.82 by 20/34; heights in the formula's units.
TEST(PointUnderCursor, ValuesOfTheFixedGrid)
{
    const auto drawn = Draw(Look("x*y/40", 45, 45, 0), CSize{640, 480});
    const struct
    {
        int row;
        int column;
        double x;
        double y;
    } cases[] = {
        {1, 1, -10, -8.823529411764706},
        {16, 17, 0, 0},
        {32, 34, 10.625, 9.411764705882353},
        {20, 3, -8.75, 2.3529411764705883},
    };
    for (const auto& c : cases) {
        const CPoint at = drawn->Screen(c.row, c.column);
        const std::optional<SurfaceReadout> shown = drawn->At(at.x, at.y);
        ASSERT_TRUE(shown.has_value()) << c.row << "," << c.column;
        EXPECT_EQ((MeshPoint{shown->row, shown->column}), (MeshPoint{c.row, c.column}));
        EXPECT_NEAR(shown->x, c.x, 1e-6);
        EXPECT_NEAR(shown->y, c.y, 1e-6);
        // Sampled in single precision: the product to float's precision, not scaled by 1024.
        EXPECT_NEAR(shown->z, c.x * c.y / 40, 1e-6);
    }
}

// Over the label, which covers the surface, nothing is read; beside it, the surface as without one.
TEST(PointUnderCursor, NothingUnderTheLabel)
{
    for (const double scale : {1.0, 2.0}) {
        const CSize size{320, 240};
        const PlotSettings settings = Look("(sin(x)+cos(y))/60", 20, 20, 0);
        const auto labelled = Draw(settings, size, LabelCorner::BottomLeft, scale);
        const auto bare = Draw(settings, size, LabelCorner::None, scale);
        RasterDC measure(1, 1);
        measure.SetTextScale(scale);
        const CSize extent = measure.GetTextExtent("Z=(sin(x)+cos(y))/60", 20);
        const CRect label{0, size.cy - extent.cy, extent.cx, size.cy};
        int surfaceUnderLabel = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x) {
                const bool inside = x >= label.left + 3 && x < label.right - 3 && y >= label.top + 3;
                if (inside) {
                    surfaceUnderLabel += bare->At(x, y).has_value();
                    EXPECT_FALSE(labelled->At(x, y).has_value()) << x << "," << y << " at scale " << scale;
                }
            }
        // The surface does run under the label, so the label is what hides it.
        EXPECT_GT(surfaceUnderLabel, 100) << scale;
        for (int x = 0; x < size.cx; x += 2)
            EXPECT_EQ(labelled->PointAt(x, label.top - 4), bare->PointAt(x, label.top - 4)) << x;
    }
}

// For every pointer on a lattice over the picture, the answer agrees with what the drawing did: the
// end it names lies at the least distance of the ends of the segments shown (set last) on a pixel
// within 3 of the pointer, one of those segments ends there, and there is an answer exactly where
// the picture has a line pixel within 3.
TEST_P(PointUnderCursorAgrees, WithThePixelsDrawn)
{
    const SidesCase& c = GetParam();
    PlotSettings settings = Look(c.formula, c.rotation, c.inclination, c.hidden);
    settings.domain = c.domain;
    settings.axes = c.axes;
    // The mesh in the level colours, the axes in the line colour: neither is the background, and the
    // line colour stands out from it enough to be the axes' colour.
    const COLORREF background = RGB(120, 120, 120);
    settings.levelColour = 1;
    settings.background = background;
    settings.lineColour = RGB(1, 2, 3);
    std::unique_ptr<Drawn> drawn;
    {
        std::optional<SharedWorkFor> threads;
        if (c.threads != 0)
            threads.emplace(c.threads);
        drawn = Draw(settings, c.size);
    }
    SegmentRecorder recorder(c.size, settings.lineColour);
    DrawPlotPicture(recorder, drawn->request);
    ASSERT_FALSE(recorder.segments.empty());

    int answered = 0;
    int unanswered = 0;
    for (int y = -2; y < c.size.cy + 2; y += 3)
        for (int x = -2; x < c.size.cx + 2; x += 3) {
            long long least = -1;
            std::vector<std::size_t> reaching;
            bool lit = false;
            ForNear(x, y, [&](int px, int py) {
                // The segment the picture shows there: the last to set the pixel.
                const auto set = recorder.setBy.find({px, py});
                if (set != recorder.setBy.end())
                    reaching.push_back(set->second.back());
                if (px >= 0 && py >= 0 && px < c.size.cx && py < c.size.cy) {
                    const std::uint32_t pixel = drawn->pixels.Row(py)[px];
                    lit = lit || (pixel != PixelOf(background) && pixel != PixelOf(settings.lineColour));
                }
            });
            for (const std::size_t s : reaching)
                for (const CPoint end : {recorder.segments[s].from, recorder.segments[s].to}) {
                    const long long d = Distance(end, x, y);
                    least = least < 0 ? d : std::min(least, d);
                }

            const std::optional<MeshPoint> point = drawn->PointAt(x, y);
            ASSERT_EQ(point.has_value(), least >= 0) << x << "," << y;
            ASSERT_EQ(point.has_value(), lit) << x << "," << y;
            if (!point) {
                ++unanswered;
                continue;
            }
            ++answered;
            const CPoint at = drawn->Screen(point->row, point->column);
            ASSERT_EQ(Distance(at, x, y), least) << x << "," << y;
            bool ends = false;
            for (const std::size_t s : reaching) {
                const SegmentRecorder::Segment& segment = recorder.segments[s];
                ends = ends || (segment.from.x == at.x && segment.from.y == at.y) ||
                       (segment.to.x == at.x && segment.to.y == at.y);
            }
            ASSERT_TRUE(ends) << x << "," << y;
        }
    // Both kinds of pointer were met.
    EXPECT_GT(answered, 1000);
    EXPECT_GT(unanswered, 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PointUnderCursorAgrees,
    testing::Values(
        SidesCase{"DefaultPlain", "(sin(x)+cos(y))/60", 45, 45, 0, CSize{480, 360}, std::nullopt, false, 0},
        SidesCase{"DefaultHidden", "(sin(x)+cos(y))/60", 45, 45, 1, CSize{480, 360}, std::nullopt, false, 0},
        SidesCase{"SaddleFromBehindHidden", "x*y/40", 300, 60, 1, CSize{400, 300}, std::nullopt, false, 0},
        SidesCase{"RidgeFromTheBackHidden", "exponencial(-(y+0.75)^2*40)", 200, 25, 1, CSize{400, 300},
                  PlotDomain{-1, 1, -1, 1, 9, 9}, false, 0},
        SidesCase{"DenseDomainInStripsHidden", "sin(x)*cos(y)", 120, 35, 1, CSize{500, 400},
                  PlotDomain{-3, 3, -3, 3, 60, 50}, false, 4},
        SidesCase{"AxesHidden", "(sin(x)+cos(y))/60", 45, 45, 1, CSize{480, 360}, std::nullopt, true, 0},
        SidesCase{"LowAndFlatPlain", "x/100", 10, 5, 0, CSize{400, 300}, std::nullopt, false, 0}),
    [](const testing::TestParamInfo<SidesCase>& info) { return std::string(info.param.name); });
