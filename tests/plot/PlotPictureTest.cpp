#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "expr/CEvaluator.h"
#include "plot/PlotPicture.h"
#include "tests/support/RecordingDC.h"

namespace {

using Op = RecordingDC::Op;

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
    char formula[91] = "(sin(x)+cos(y))/60";
    DrawPlotPicture(&dc, 640, 480, formula, 45, 45, 0, 1, RGB(1, 2, 3), RGB(255, 255, 255), kLabelBottomRight);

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
        int corner;
        int x;
        int y;
    } cases[] = {
        {kLabelTopLeft, 0, 0},
        {kLabelTopRight, width - 40, 0},
        {kLabelBottomLeft, 0, height - 16},
        {kLabelBottomRight, width - 40, height - 16},
        {-1, width - 40, height - 16},
        {7, width - 40, height - 16},
    };
    for (const auto& c : cases) {
        RecordingDC dc;
        char formula[91] = "X * Y";
        DrawPlotPicture(&dc, width, height, formula, 45, 45, 1, 1, 0, 0, c.corner);
        const RecordingDC::Call& text = dc.calls.back();
        ASSERT_EQ(text.op, Op::TextOut);
        EXPECT_EQ(text.text, "Z=x*y");
        EXPECT_EQ(text.x, c.x) << "corner " << c.corner;
        EXPECT_EQ(text.y, c.y) << "corner " << c.corner;
    }
}

TEST(PlotPicture, NoLabelDrawsNoText)
{
    RecordingDC dc;
    char formula[91] = "x*y";
    DrawPlotPicture(&dc, 200, 150, formula, 45, 45, 0, 1, 0, 0, kLabelNone);
    EXPECT_EQ(CallsOtherThanPixels(dc).size(), 1u);
    EXPECT_FALSE(dc.Pixels().empty());
}

TEST(PlotPicture, EmptyFormulaLabelsZEquals)
{
    RecordingDC dc;
    char formula[91] = "";
    DrawPlotPicture(&dc, 200, 150, formula, 45, 45, 0, 1, 0, 0, kLabelBottomRight);
    EXPECT_EQ(dc.calls.back().text, "Z=");
}

// A caller's buffer may be longer than the label's; the label is cut, never overrun.
TEST(PlotPicture, LongFormulaIsCutToTheLabelBuffer)
{
    std::string text = "(x+y+x+y+x)";
    while (text.size() + 12 <= 148)
        text += "*(x+y+x+y+x)";
    ASSERT_GT(text.size() + 2, static_cast<std::size_t>(kLabelBufferSize));
    ASSERT_EQ(CEvaluator().CheckSyntax(text.c_str()), 0);
    std::vector<char> formula(text.begin(), text.end());
    formula.push_back('\0');

    RecordingDC dc;
    DrawPlotPicture(&dc, 800, 600, formula.data(), 45, 45, 0, 1, 0, 0, kLabelTopLeft);
    const std::string label = dc.calls.back().text;
    EXPECT_EQ(label.size(), static_cast<std::size_t>(kLabelBufferSize - 1));
    EXPECT_EQ(label, "Z=" + text.substr(0, kLabelBufferSize - 3));
}

TEST(PlotPicture, HiddenFlagIsAnyNonzeroValue)
{
    RecordingDC one;
    RecordingDC other;
    char first[91] = "x*y/10";
    char second[91] = "x*y/10";
    DrawPlotPicture(&one, 300, 200, first, 30, 60, 1, 1, 0, 0, kLabelNone);
    DrawPlotPicture(&other, 300, 200, second, 30, 60, 42, 1, 0, 0, kLabelNone);
    EXPECT_EQ(one.Pixels(), other.Pixels());
}
