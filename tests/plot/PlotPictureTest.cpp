#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "expr/CEvaluator.h"
#include "plot/PlotPicture.h"
#include "tests/support/RecordingDC.h"

namespace {

using Op = RecordingDC::Op;

PlotSettings Settings(const char* formula, int hidden = 0, COLORREF background = 0, COLORREF lineColour = 0)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.hidden = static_cast<std::uint8_t>(hidden);
    settings.background = background;
    settings.lineColour = lineColour;
    return settings;
}

std::vector<RecordingDC::Call> CallsOtherThanPixels(const RecordingDC& dc)
{
    std::vector<RecordingDC::Call> calls;
    for (const RecordingDC::Call& call : dc.calls)
        if (call.op != Op::SetPixel)
            calls.push_back(call);
    return calls;
}

} // namespace

TEST(PlotPicture, BackgroundThenSurfaceThenLabel)
{
    RecordingDC dc;
    DrawPlotPicture(dc, CSize{640, 480}, Settings("(sin(x)+cos(y))/60", 0, RGB(1, 2, 3), RGB(255, 255, 255)),
                    LabelCorner::BottomRight);

    ASSERT_FALSE(dc.calls.empty());
    const RecordingDC::Call& fill = dc.calls.front();
    EXPECT_EQ(fill.op, Op::FillSolidRect);
    EXPECT_EQ(fill.x, 0);
    EXPECT_EQ(fill.y, 0);
    EXPECT_EQ(fill.right, 640);
    EXPECT_EQ(fill.bottom, 480);
    EXPECT_EQ(fill.colour, RGB(1, 2, 3));

    const auto others = CallsOtherThanPixels(dc);
    ASSERT_EQ(others.size(), 5u);
    EXPECT_EQ(others[1].op, Op::GetTextExtent);
    EXPECT_EQ(others[1].text, "Z=(sin(x)+cos(y))/60");
    // White on black whatever the plot's colours.
    EXPECT_EQ(others[2].op, Op::SetBkColor);
    EXPECT_EQ(others[2].colour, RGB(0, 0, 0));
    EXPECT_EQ(others[3].op, Op::SetTextColor);
    EXPECT_EQ(others[3].colour, RGB(255, 255, 255));
    EXPECT_EQ(others[4].op, Op::TextOut);
    EXPECT_EQ(others[4].text, "Z=(sin(x)+cos(y))/60");
    // The label comes last, over the surface.
    EXPECT_EQ(dc.calls.back().op, Op::TextOut);
    EXPECT_EQ(dc.Pixels().size() + 5, dc.calls.size());
}

// The label "Z=x*y" measures 5 characters of 8 pixels by 16 on the recording device.
TEST(PlotPicture, LabelCorners)
{
    const int width = 500;
    const int height = 300;
    const struct
    {
        LabelCorner corner;
        int x;
        int y;
    } cases[] = {
        {LabelCorner::TopLeft, 0, 0},
        {LabelCorner::TopRight, width - 40, 0},
        {LabelCorner::BottomLeft, 0, height - 16},
        {LabelCorner::BottomRight, width - 40, height - 16},
    };
    for (const auto& c : cases) {
        RecordingDC dc;
        DrawPlotPicture(dc, CSize{width, height}, Settings("X * Y", 1), c.corner);
        const RecordingDC::Call& text = dc.calls.back();
        ASSERT_EQ(text.op, Op::TextOut);
        EXPECT_EQ(text.text, "Z=x*y");
        EXPECT_EQ(text.x, c.x) << "corner " << static_cast<int>(c.corner);
        EXPECT_EQ(text.y, c.y) << "corner " << static_cast<int>(c.corner);
    }
}

TEST(PlotPicture, NoLabelDrawsNoText)
{
    RecordingDC dc;
    DrawPlotPicture(dc, CSize{200, 150}, Settings("x*y"), LabelCorner::None);
    EXPECT_EQ(CallsOtherThanPixels(dc).size(), 1u);
    EXPECT_FALSE(dc.Pixels().empty());
}

TEST(PlotPicture, EmptyFormulaLabelsZEquals)
{
    RecordingDC dc;
    DrawPlotPicture(dc, CSize{200, 150}, Settings(""), LabelCorner::BottomRight);
    EXPECT_EQ(dc.calls.back().text, "Z=");
}

// The longest formula settings hold is labelled whole.
TEST(PlotPicture, LongestFormulaIsLabelledWhole)
{
    std::string text = "(x+y+x+y+x)";
    for (int i = 0; i < 6; ++i)
        text += "*(x+y+x+y+x)";
    text += "+123456";
    ASSERT_EQ(text.size(), static_cast<std::size_t>(kMaxFormulaChars));
    ASSERT_EQ(CEvaluator().CheckSyntax(text.c_str()), 0);

    RecordingDC dc;
    DrawPlotPicture(dc, CSize{800, 600}, Settings(text.c_str()), LabelCorner::TopLeft);
    EXPECT_EQ(dc.calls.back().text, "Z=" + text);
}

// The formula comes back as compiling it normalised it; the settings drawn are left as they were.
TEST(PlotPicture, ReturnsTheNormalisedFormula)
{
    RecordingDC dc;
    const PlotSettings settings = Settings(" SIN( X ) + Y ");
    const FormulaText normalised = DrawPlotPicture(dc, CSize{200, 150}, settings, LabelCorner::None);
    EXPECT_STREQ(normalised.data(), "sin(x)+y");
    EXPECT_STREQ(settings.formula, " SIN( X ) + Y ");
}

// Normalised ahead, the formula draws the same picture and label as it would have as given.
TEST(PlotPicture, NormalisedFormulaIsWhatDrawingReturns)
{
    for (const char* formula : {" SIN( X ) + Y ", "X*\tY/20\xA0", "", " ", "x\x1Fy", "(sin(x)+cos(y))/60"}) {
        SCOPED_TRACE(testing::PrintToString(formula));
        const PlotSettings given = Settings(formula);
        RecordingDC asGiven;
        const FormulaText drawn = DrawPlotPicture(asGiven, CSize{200, 150}, given, LabelCorner::BottomLeft);
        const FormulaText normalised = NormalisedFormula(formula);
        EXPECT_STREQ(normalised.data(), drawn.data());

        const PlotSettings ahead = Settings(normalised.data());
        RecordingDC asNormalised;
        EXPECT_STREQ(DrawPlotPicture(asNormalised, CSize{200, 150}, ahead, LabelCorner::BottomLeft).data(),
                     drawn.data());
        EXPECT_EQ(asNormalised.Pixels(), asGiven.Pixels());
        EXPECT_EQ(asNormalised.calls.back().text, asGiven.calls.back().text);
    }
}

TEST(PlotPicture, HiddenFlagIsAnyNonzeroValue)
{
    RecordingDC one;
    RecordingDC other;
    PlotSettings first = Settings("x*y/10", 1);
    PlotSettings second = Settings("x*y/10", 42);
    first.rotation = second.rotation = 30;
    first.inclination = second.inclination = 60;
    DrawPlotPicture(one, CSize{300, 200}, first, LabelCorner::None);
    DrawPlotPicture(other, CSize{300, 200}, second, LabelCorner::None);
    EXPECT_EQ(one.Pixels(), other.Pixels());
}
