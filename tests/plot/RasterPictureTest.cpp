// Whole pictures drawn into the raster device: the reference pictures pixel for pixel, and the same
// picture whether the drawers store into the device's buffer or call SetPixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "device/RasterDC.h"
#include "plot/PlotPicture.h"
#include "tests/support/BufferPixels.h"
#include "tests/support/PngFile.h"
#include "tests/support/SharedWorkFor.h"

namespace {

// Passes every call on to a raster device but does not offer its buffer, so the drawers call SetPixel.
class CallsOnlyDC : public CDC
{
public:
    explicit CallsOnlyDC(RasterDC& target) : m_target(target) {}
    COLORREF SetPixel(int x, int y, COLORREF colour) override { return m_target.SetPixel(x, y, colour); }
    void FillSolidRect(int left, int top, int right, int bottom, COLORREF colour) override
    {
        m_target.FillSolidRect(left, top, right, bottom, colour);
    }
    COLORREF SetTextColor(COLORREF colour) override { return m_target.SetTextColor(colour); }
    COLORREF SetBkColor(COLORREF colour) override { return m_target.SetBkColor(colour); }
    bool TextOut(int x, int y, const char* text, int length) override { return m_target.TextOut(x, y, text, length); }
    CSize GetTextExtent(const char* text, int length) override { return m_target.GetTextExtent(text, length); }
    CRect GetClipBox() const override { return m_target.GetClipBox(); }

private:
    RasterDC& m_target;
};

// The default settings, with formula unless it is null.
PlotSettings Settings(const char* formula, int rotation, int inclination, int hidden)
{
    PlotSettings settings;
    if (formula != nullptr)
        SetFormula(settings, formula);
    settings.rotation = rotation;
    settings.inclination = inclination;
    settings.hidden = static_cast<std::uint8_t>(hidden);
    return settings;
}

} // namespace

// The pictures quelt-render wrote when the label was still drawn by Qt with DejaVu Sans Bold; the
// same whatever the threads, with every drawing cut into strips of columns down to one column wide.
TEST(RasterPicture, ReferencePictures)
{
    PlotSettings saddle = Settings("X*Y/20", 30, 60, 1);
    PlotSettings lineColour = Settings("exponencial(-(x*x+y*y)/20)", 45, 45, 0);
    lineColour.levelColour = 0;
    lineColour.lineColour = RGB(0xFF, 0xFF, 0x00);
    lineColour.background = RGB(0x00, 0x00, 0x80);
    const struct
    {
        const char* file;
        PlotSettings settings;
        LabelCorner corner;
    } cases[] = {
        {"defaults.png", PlotSettings{}, LabelCorner::BottomRight},
        {"hidden.png", Settings(nullptr, 45, 45, 1), LabelCorner::BottomRight},
        {"label-tl.png", saddle, LabelCorner::TopLeft},
        {"line-colour.png", lineColour, LabelCorner::None},
    };
    for (const int threads : {1, 2, 3, 7})
    for (const auto& c : cases) {
        const SharedWorkFor shared(threads);
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const PngPicture reference = ReadPng(std::string(QUELT_TEST_DATA "/render/") + c.file);
        ASSERT_EQ(reference.width, 200) << c.file;
        ASSERT_EQ(reference.height, 150) << c.file;
        RasterDC dc(200, 150);
        DrawPlotPicture(dc, PlotRequest{c.settings, PlotFrame{c.corner, CSize{200, 150}}});
        int differences = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) {
                const std::uint32_t expected = reference.pixels[static_cast<std::size_t>(y * 200 + x)] | 0xFF000000u;
                if (dc.Buffer().Pixel(x, y) != expected && ++differences <= 3)
                    ADD_FAILURE() << c.file << ": pixel " << x << "," << y << " is " << std::hex
                                  << dc.Buffer().Pixel(x, y) << ", expected " << expected;
            }
        EXPECT_EQ(differences, 0) << c.file;
    }
}

TEST(RasterPicture, StoresIntoTheBufferAsCallsWould)
{
    PlotSettings plainColour = Settings("exponencial(-(x*x+y*y)/20)", 10, 80, 0);
    plainColour.levelColour = 0;
    const struct
    {
        PlotSettings settings;
        int width;
        int height;
    } cases[] = {
        {PlotSettings{}, 640, 480},
        {Settings(nullptr, 45, 45, 1), 1920, 1080},
        {Settings("X*Y/20", 0, 0, 1), 300, 200},
        {Settings("sin(x*y)/(abs(x)+1)", 90, 90, 1), 200, 150},
        {Settings("x", 30, 60, 1), 2500, 300}, // wider than the columns a client of the past could have
        {Settings("y*y/40", -20, 200, 1), 400, 400},
        {plainColour, 333, 222},
        {Settings("x*y", 45, 45, 1), 1, 1},
    };
    for (const auto& c : cases) {
        RasterDC direct(c.width, c.height);
        DrawPlotPicture(direct, PlotRequest{c.settings, PlotFrame{LabelCorner::BottomRight, CSize{c.width, c.height}}});
        RasterDC called(c.width, c.height);
        CallsOnlyDC calls(called);
        DrawPlotPicture(calls, PlotRequest{c.settings, PlotFrame{LabelCorner::BottomRight, CSize{c.width, c.height}}});
        EXPECT_TRUE(PixelsOf(direct.Buffer()) == PixelsOf(called.Buffer()))
            << c.settings.formula << " at " << c.width << "x" << c.height;
    }
}
