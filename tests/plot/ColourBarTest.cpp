// The colour bar of a filled surface with axes: the scale upright at the right, lowest at the
// bottom, with numbers; only with both axes and a fill.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "device/RasterDC.h"
#include "plot/ColourBar.h"
#include "plot/PlotPicture.h"
#include "tests/support/RecordingDC.h"

namespace {

PlotSettings Bar(bool fill, bool axes, ColourScale scale)
{
    PlotSettings settings;
    SetFormula(settings, "x/5");
    settings.domain = PlotDomain{-5, 5, -5, 5, 40, 40};
    settings.fill = fill;
    settings.lines = false;
    settings.axes = axes;
    settings.colourScale = scale;
    return settings;
}

} // namespace

// Up the bar's middle column the colours run from the scale's first entry at the bottom to its last
// at the top, through every band; the heights' numbers stand beside it, from -1 to 1.
TEST(ColourBar, TheScaleStandsUprightWithItsNumbers)
{
    RasterDC dc(640, 480);
    const PlotSettings settings = Bar(true, true, ColourScale::Viridis);
    DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::BottomRight, CSize{640, 480}}});
    const int width = ColourBarWidth(dc, CSize{640, 480}, -1, 1);
    ASSERT_GT(width, 20);
    const int column = 640 - width + 4 + 8;
    std::vector<std::uint32_t> up;
    for (int y = 479; y >= 0; --y)
        if (dc.Buffer().Pixel(column, y) != PixelOf(settings.background))
            up.push_back(dc.Buffer().Pixel(column, y));
    ASSERT_GT(up.size(), 200u);
    EXPECT_EQ(up.front(), PixelOf(RGB(0x44, 0x01, 0x54)));
    EXPECT_EQ(up.back(), PixelOf(RGB(0xfd, 0xe7, 0x25)));
    EXPECT_GT(std::set<std::uint32_t>(up.begin(), up.end()).size(), 200u);

    RecordingDC recorder(CRect{0, 0, 640, 480});
    DrawPlotPicture(recorder, PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{640, 480}}});
    std::set<std::string> texts;
    for (const auto& call : recorder.calls)
        if (call.op == RecordingDC::Op::TextOut && call.x > 640 - width)
            texts.insert(call.text);
    EXPECT_TRUE(texts.count("-1") == 1 && texts.count("0") == 1 && texts.count("1") == 1) << texts.size();
}

// Without a fill, or without axes, there is no bar: the picture is the one without it.
TEST(ColourBar, OnlyAFillWithAxesHasOne)
{
    for (const auto& [fill, axes] : {std::pair{false, true}, std::pair{true, false}}) {
        RasterDC dc(400, 300);
        DrawPlotPicture(dc, PlotRequest{Bar(fill, axes, ColourScale::Levels),
                                        PlotFrame{LabelCorner::None, CSize{400, 300}}});
        // The bar's column would be the level colours' bands; the right edge holds none of them.
        int coloured = 0;
        for (int y = 0; y < 300; ++y)
            coloured += dc.Buffer().Pixel(395, y) != PixelOf(RGB(0, 0, 0)) ? 1 : 0;
        EXPECT_LT(coloured, 10) << fill << axes;
    }
}

// At twice the text scale (a window at pixel ratio 2) the bar, its marks and its gaps are twice as
// wide, as the axes' are: 4 + 16 + 4 + 4 pixels beside the widest number at the label font's size.
TEST(ColourBar, GrowsWithTheText)
{
    RasterDC plain(640, 480);
    RasterDC doubled(1280, 960);
    doubled.SetTextScale(2);
    const int widest = plain.GetTextExtent("-0.5", 4).cx; // the ticks are -1, -0.5, 0, 0.5 and 1
    EXPECT_EQ(ColourBarWidth(plain, CSize{640, 480}, -1, 1), 4 + 16 + 4 + 4 + widest + 4);
    EXPECT_EQ(ColourBarWidth(doubled, CSize{1280, 960}, -1, 1), 2 * (4 + 16 + 4 + 4 + widest + 4));
}
