/*
 * Draws pictures on a device that records its calls, and checks which settings may become a
 * picture at all. The drawing tests pass a PlotRequest straight to DrawPlotPicture and read the
 * calls back in order: the background fill, the surface's pixels, then the label. The acceptance
 * tests go through AcceptPlotSettings, which either fills the request with normalised settings or
 * returns false with a message and leaves the request as it was. DrawPlotPicture can also be given
 * settings that were never accepted, and some tests rely on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "expr/FormulaCheck.h"
#include "plot/PlotPicture.h"
#include "tests/support/RecordingDC.h"

namespace {

using Op = RecordingDC::Op;

// The hidden flag is narrowed to eight bits, so a value such as 256 would arrive as 0 and no
// longer count as set.
PlotSettings Settings(const char* formula, int hidden = 0, COLORREF background = 0, COLORREF lineColour = 0)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.hidden = static_cast<std::uint8_t>(hidden);
    settings.background = background;
    settings.lineColour = lineColour;
    return settings;
}

// Keeps the recorded order, so a test can check the sequence of fill and text calls by index
// without depending on how many pixels the surface takes.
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
    DrawPlotPicture(dc,
                    PlotRequest{Settings("(sin(x)+cos(y))/60", 0, RGB(1, 2, 3), RGB(255, 255, 255)),
                                PlotFrame{LabelCorner::BottomRight, CSize{640, 480}}});

    // Stops the test here if nothing was drawn, since front() on an empty vector is undefined.
    ASSERT_FALSE(dc.calls.empty());
    const RecordingDC::Call& fill = dc.calls.front();
    EXPECT_EQ(fill.op, Op::FillSolidRect);
    EXPECT_EQ(fill.x, 0);
    EXPECT_EQ(fill.y, 0);
    EXPECT_EQ(fill.right, 640);
    EXPECT_EQ(fill.bottom, 480);
    EXPECT_EQ(fill.colour, RGB(1, 2, 3));

    // Index 0 is the fill already checked above, so the checks below start at 1. The exact count
    // must be asserted first, because the indexing after it has no bounds check.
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
    // Five calls are not SetPixel, so this equality holds only if Pixels() has one entry for each
    // SetPixel call.
    EXPECT_EQ(dc.Pixels().size() + 5, dc.calls.size());
}

// The label "Z=x*y" measures 5 characters of 8 pixels by 16 on the recording device.
TEST(PlotPicture, LabelCorners)
{
    // The bottom right label is expected at 500 - 40 = 460 across and 300 - 16 = 284 down. The
    // text must be measured after normalising: "Z=X * Y" has 7 characters, which would take 56
    // pixels and put it at 444.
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
        DrawPlotPicture(dc, PlotRequest{Settings("X * Y", 1), PlotFrame{c.corner, CSize{width, height}}});
        const RecordingDC::Call& text = dc.calls.back();
        ASSERT_EQ(text.op, Op::TextOut);
        EXPECT_EQ(text.text, "Z=x*y");
        EXPECT_EQ(text.x, c.x) << "corner " << static_cast<int>(c.corner);
        EXPECT_EQ(text.y, c.y) << "corner " << static_cast<int>(c.corner);
    }
}

// One call besides the pixels leaves room for the background fill alone, so without a label the
// text is not even measured.
TEST(PlotPicture, NoLabelDrawsNoText)
{
    RecordingDC dc;
    DrawPlotPicture(dc, PlotRequest{Settings("x*y"), PlotFrame{LabelCorner::None, CSize{200, 150}}});
    EXPECT_EQ(CallsOtherThanPixels(dc).size(), 1u);
    EXPECT_FALSE(dc.Pixels().empty());
}

// An empty formula never gets through AcceptPlotSettings, so the request is built by hand. Drawing
// must still cope with it and label the bare prefix.
TEST(PlotPicture, EmptyFormulaLabelsZEquals)
{
    RecordingDC dc;
    DrawPlotPicture(dc, PlotRequest{Settings(""), PlotFrame{LabelCorner::BottomRight, CSize{200, 150}}});
    EXPECT_EQ(dc.calls.back().text, "Z=");
}

// The longest formula settings hold is labelled whole.
TEST(PlotPicture, LongestFormulaIsLabelledWhole)
{
    // The length is exact: 11 characters, six repeats of 12 make 83, and "+123456" brings it to
    // 90. The text is already lower case without spaces, so the label must match it unchanged.
    std::string text = "(x+y+x+y+x)";
    for (int i = 0; i < 6; ++i)
        text += "*(x+y+x+y+x)";
    text += "+123456";
    // Both asserts guard the premise: if the limit or the syntax rules change, the test stops here
    // instead of passing on a formula that is no longer the longest valid one.
    ASSERT_EQ(text.size(), static_cast<std::size_t>(kMaxFormulaChars));
    ASSERT_EQ(CheckSyntax(text), 0);

    RecordingDC dc;
    DrawPlotPicture(dc, PlotRequest{Settings(text.c_str()), PlotFrame{LabelCorner::TopLeft, CSize{800, 600}}});
    EXPECT_EQ(dc.calls.back().text, "Z=" + text);
}

// Accepted, settings make a request with the formula as compiling normalises it; the settings given
// are left as they were, and the request draws the picture and label the formula would as given.
TEST(PlotPicture, AcceptedRequestHoldsTheNormalisedFormula)
{
    // Normalising lowers the letters and drops spaces, tabs and bytes such as \xA0 and \xE9,
    // wherever they stand. The last row is already normal and must come through unchanged.
    const struct {
        const char* given;
        const char* normalised;
    } cases[] = {
        {" SIN( X ) + Y ", "sin(x)+y"},
        {"X*\tY/20\xA0", "x*y/20"},
        {"x \xE9", "x"},
        {"(sin(x)+cos(y))/60", "(sin(x)+cos(y))/60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.given));
        const PlotSettings given = Settings(c.given);
        PlotRequest request;
        // A marker: acceptance must not write to the message, not even to clear it.
        std::string message = "untouched";
        ASSERT_TRUE(AcceptPlotSettings(given, PlotFrame{LabelCorner::BottomLeft, CSize{200, 150}}, request, message));
        EXPECT_EQ(message, "untouched");
        EXPECT_STREQ(request.settings.formula, c.normalised);
        EXPECT_STREQ(given.formula, c.given);

        // Both pictures use the same frame, so a difference could come only from the settings.
        // They match only if drawing reads the raw text just as acceptance normalises it.
        RecordingDC asGiven;
        DrawPlotPicture(asGiven, PlotRequest{given, request.frame});
        RecordingDC asRequested;
        DrawPlotPicture(asRequested, request);
        EXPECT_EQ(asRequested.Pixels(), asGiven.Pixels());
        EXPECT_EQ(asRequested.calls.back().text, asGiven.calls.back().text);
    }
}

// A formula the check refuses, or one empty once normalised, makes no request, and the message
// names the fault and its limit.
TEST(PlotPicture, RefusedFormulaMakesNoRequest)
{
    // The last row holds nothing but characters that normalising drops, so it gets the same
    // message as the empty string. The check for emptiness therefore has to look at the normalised
    // text.
    const struct {
        std::string formula;
        std::string message;
    } cases[] = {
        {"5*/3", "Error de Sintaxis: Dobles Operandos. Ej: 5*/3"},
        {"x\x1Fy", "Error de Sintaxis: signos raros Ej:!@#~`"},
        // Nothing left once normalised: refused as the dialog refuses it.
        {"", "Error de Sintaxis: Formula vacia; los espacios y los signos como á, ñ o € no cuentan. Ej: é"},
        {" \t\xE9\xA0\x80 ", "Error de Sintaxis: Formula vacia; los espacios y los signos como á, ñ o € no cuentan. Ej: é"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        PlotSettings settings;
        SetFormula(settings, c.formula);
        PlotRequest request;
        request.settings.rotation = 7;
        std::string message;
        EXPECT_FALSE(AcceptPlotSettings(settings, PlotFrame{}, request, message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(request.settings.rotation, 7) << "the request is left alone";
    }
    // Settings hold no longer formula; the check itself refuses one, naming the same limit.
    EXPECT_EQ(CheckSyntax(std::string(kMaxFormulaChars + 1, 'x')), 13);
    EXPECT_EQ(SyntaxFaultText(13), "Error de Sintaxis: Formula demasiado larga. Ej: mas de 90 signos");
    // With a limit of 90 this is 45 x's, a plus and 44 y's, exactly 90 characters. It is within
    // the length limit, so the fault reported must be 12 and not 13.
    EXPECT_EQ(CheckSyntax(std::string(kMaxFormulaChars / 2, 'x') + "+" + std::string(kMaxFormulaChars / 2 - 1, 'y')),
              12);
}

// A domain that breaks a limit makes no request, and the message names the first limit broken with
// its numbers; one within them is carried as given, and no domain stays none.
TEST(PlotPicture, DomainOutsideItsLimitsMakesNoRequest)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first row is one beyond the limit, at -1000001. NaN needs its own row because every
    // ordered comparison with it is false, so a test for "below the least or above the greatest"
    // would let it through. The x range 1 to 1 has a gap of 0 where at least 0.000001 is asked.
    // The point counts 1 and 1001 sit just outside 2 to 1000.
    const struct {
        PlotDomain domain;
        std::string message;
    } cases[] = {
        {{-1e6 - 1, 1, -1, 1, 10, 10}, "Dominio: «x desde» debe ser un número entre -1000000 y 1000000."},
        {{-1, nan, -1, 1, 10, 10}, "Dominio: «x hasta» debe ser un número entre -1000000 y 1000000."},
        {{-1, 1, -HUGE_VAL, 1, 10, 10}, "Dominio: «y desde» debe ser un número entre -1000000 y 1000000."},
        {{-1, 1, -1, 2e6, 10, 10}, "Dominio: «y hasta» debe ser un número entre -1000000 y 1000000."},
        {{1, 1, -1, 1, 10, 10},
         "Dominio: «x hasta» debe ser mayor que «x desde», al menos en 0.000001 veces el mayor de 1 y sus valores "
         "sin signo."},
        {{-1, 1, 3, -3, 10, 10},
         "Dominio: «y hasta» debe ser mayor que «y desde», al menos en 0.000001 veces el mayor de 1 y sus valores "
         "sin signo."},
        {{-1, 1, -1, 1, 1, 10}, "Malla: los puntos en x deben ser entre 2 y 1000."},
        {{-1, 1, -1, 1, 10, 1001}, "Malla: los puntos en y deben ser entre 2 y 1000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        PlotSettings settings = Settings("x*y");
        settings.domain = c.domain;
        PlotRequest request;
        std::string message;
        EXPECT_FALSE(AcceptPlotSettings(settings, PlotFrame{}, request, message));
        EXPECT_EQ(message, c.message);
        // A new request has no domain, so one that was copied before the refusal would show here.
        EXPECT_FALSE(request.settings.domain.has_value()) << "the request is left alone";
    }

    PlotSettings settings = Settings("x*y");
    PlotRequest request;
    std::string message;
    ASSERT_TRUE(AcceptPlotSettings(settings, PlotFrame{}, request, message));
    EXPECT_FALSE(request.settings.domain.has_value());
    // The point counts 2 and 1000 are the two ends of the allowed range, so both limits are
    // inclusive. The request is the one filled just before without a domain, which this acceptance
    // must replace.
    settings.domain = PlotDomain{-3, 3, -2, 5, 2, 1000};
    ASSERT_TRUE(AcceptPlotSettings(settings, PlotFrame{}, request, message));
    EXPECT_EQ(request.settings.domain, settings.domain);
    // Whole settings can be compared because "x*y" is already normalised; a formula with capitals
    // or spaces would differ from the request's.
    EXPECT_EQ(request.settings, settings) << "settings with a domain differ from those without";
    EXPECT_NE(request.settings, Settings("x*y"));
}

// A z range that breaks a limit makes no request, and the message names the field; one within them
// is carried as given.
TEST(PlotPicture, ZRangesBeyondTheirLimitsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Bounds belong only to the choice Given: the last row has a range in good order, 0 to 1, and
    // is refused because its choice is Trimmed. Equal bounds are refused as well as reversed ones.
    const struct
    {
        PlotZRange range;
        const char* message;
    } cases[] = {
        {{ZRangeChoice::Given, -1000001, 0}, "Dominio: «z desde» debe ser un número entre -1000000 y 1000000."},
        {{ZRangeChoice::Given, nan, 0}, "Dominio: «z desde» debe ser un número entre -1000000 y 1000000."},
        {{ZRangeChoice::Given, 0, 2e6}, "Dominio: «z hasta» debe ser un número entre -1000000 y 1000000."},
        {{ZRangeChoice::Given, 1, 1}, "Dominio: «z hasta» debe ser mayor que «z desde»."},
        {{ZRangeChoice::Given, 2, -2}, "Dominio: «z hasta» debe ser mayor que «z desde»."},
        {{ZRangeChoice::Trimmed, 0, 1}, "Dominio: «z desde» y «z hasta» solo se dan con un intervalo de z."},
    };
    for (const auto& c : cases) {
        PlotSettings settings = Settings("x*y");
        settings.zRange = c.range;
        PlotRequest request;
        std::string message;
        EXPECT_FALSE(AcceptPlotSettings(settings, PlotFrame{}, request, message));
        EXPECT_EQ(message, c.message);
    }
    PlotSettings settings = Settings("x*y");
    // Both bounds sit exactly on their limits, so the limits themselves are allowed.
    settings.zRange = PlotZRange{ZRangeChoice::Given, -1e6, 1e6};
    PlotRequest request;
    std::string message;
    ASSERT_TRUE(AcceptPlotSettings(settings, PlotFrame{}, request, message));
    EXPECT_EQ(request.settings.zRange, settings.zRange);
}

// Besides differing from 1, the value 42 is even, so code that compared the flag with 1 or tested
// only its lowest bit would draw the second picture differently.
TEST(PlotPicture, HiddenFlagIsAnyNonzeroValue)
{
    RecordingDC one;
    RecordingDC other;
    PlotSettings first = Settings("x*y/10", 1);
    PlotSettings second = Settings("x*y/10", 42);
    first.rotation = second.rotation = 30;
    first.inclination = second.inclination = 60;
    // Leaving out the label is enough here, since only the pixels of the two recordings are
    // compared.
    DrawPlotPicture(one, PlotRequest{first, PlotFrame{LabelCorner::None, CSize{300, 200}}});
    DrawPlotPicture(other, PlotRequest{second, PlotFrame{LabelCorner::None, CSize{300, 200}}});
    EXPECT_EQ(one.Pixels(), other.Pixels());
}
