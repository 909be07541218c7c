#include <gtest/gtest.h>

#include "device/PixelBuffer.h"
#include "device/RasterDC.h"
#include "plot/AxesInk.h"
#include "plot/PlotPicture.h"
#include "settings/PlotSettings.h"

// The line colour where it stands out from the background by a contrast of 3 or more, else black or
// white, whichever stands out more.
TEST(AxesInk, TheLineColourUnlessTooCloseToTheBackground)
{
    const struct
    {
        COLORREF line;
        COLORREF background;
        COLORREF ink;
    } cases[] = {
        {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)},
        {RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)},
        // Yellow on white: a contrast of 1.07.
        {RGB(255, 255, 0), RGB(255, 255, 255), RGB(0, 0, 0)},
        // Mid grey on black, 5.3: kept.
        {RGB(128, 128, 128), RGB(0, 0, 0), RGB(128, 128, 128)},
        // Pure blue on black, 2.44: white.
        {RGB(0, 0, 255), RGB(0, 0, 0), RGB(255, 255, 255)},
        // Red on black, 5.25: kept; black on dark grey (51, 51, 51), 1.66: white.
        {RGB(255, 0, 0), RGB(0, 0, 0), RGB(255, 0, 0)},
        {RGB(0, 0, 0), RGB(51, 51, 51), RGB(255, 255, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxesInk(c.line, c.background), c.ink) << std::hex << c.line << " on " << c.background;
    EXPECT_NEAR(ContrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21, 1e-9);
    EXPECT_NEAR(ContrastRatio(RGB(255, 255, 0), RGB(255, 255, 255)), 1.074, 0.001);
}

// On a white background with white lines, the axes' numbers and the colour bar's marks are black.
TEST(AxesInk, TheAxesShowOnAWhiteBackground)
{
    for (const bool fill : {false, true}) {
        PlotSettings settings;
        SetFormula(settings, "x*y");
        settings.domain = PlotDomain{-1, 1, -1, 1, 20, 20};
        settings.axes = true;
        settings.fill = fill;
        settings.background = RGB(255, 255, 255);
        settings.lineColour = RGB(255, 255, 255);
        RasterDC dc(640, 480);
        DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{640, 480}}});
        int black = 0;
        int barBlack = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (dc.Buffer().Pixel(x, y) == PixelOf(RGB(0, 0, 0)))
                    (x >= 560 ? barBlack : black) += 1;
        EXPECT_GT(black, 500) << fill;
        if (fill) {
            EXPECT_GT(barBlack, 100);
        }
    }
}
