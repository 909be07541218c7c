// The plot view's status text, filled in.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "res/ViewTexts.h"

TEST(ViewTexts, AnglesChanging)
{
    EXPECT_EQ(ViewTexts::AnglesChanging(47, 30), "Rotación 47°  Inclinación 30°");
    EXPECT_EQ(ViewTexts::AnglesChanging(0, 90), "Rotación 0°  Inclinación 90°");
    EXPECT_EQ(ViewTexts::AnglesChanging(90, 0), "Rotación 90°  Inclinación 0°");
}

TEST(ViewTexts, SurfaceReadoutHasThreeSpacesBetweenTheValues)
{
    EXPECT_EQ(ViewTexts::SurfaceReadout(1.25, -0.5, 0.3612), "x = 1.25   y = -0.5   z = 0.3612");
    EXPECT_EQ(ViewTexts::SurfaceReadout(-10, 0, 1), "x = -10   y = 0   z = 1");
}

// Each value with four significant digits, whichever place it stands in.
TEST(ViewTexts, SurfaceReadoutValues)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {2.71828, "2.718"},
        {0.361249, "0.3612"},
        {0.36126, "0.3613"},
        {-8.82352941, "-8.824"},
        {9.41176471, "9.412"},
        {10.625, "10.62"}, // the fixed grid's last x, a tie in binary too: to the even digit
        {2.00004, "2"},
        {-0.99996, "-1"},
        {100, "100"},
        {1234.56, "1235"},
        {9999.4, "9999"},
        {9999.6, "1e4"},
        {12345.6, "1.235e4"},
        {-98766, "-9.877e4"},
        {1.5e20, "1.5e20"},
        {-6.02214e23, "-6.022e23"},
        {3.4e38, "3.4e38"},
        {0.0001, "0.0001"},
        {0.000123456, "0.0001235"},
        {0.00001, "1e-5"},
        {-2.5e-7, "-2.5e-7"},
        {1e-300, "1e-300"},
    };
    for (const Case& c : cases) {
        const std::string t = c.text;
        EXPECT_EQ(ViewTexts::SurfaceReadout(c.value, c.value, c.value), "x = " + t + "   y = " + t + "   z = " + t)
            << c.value;
    }
}

// Qt sets the C library's locale from the desktop's, whose decimal mark may be a comma: the readout
// keeps its point.
TEST(ViewTexts, SurfaceReadoutKeepsItsPointInASpanishLocale)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "es_ES.UTF-8") == nullptr)
        GTEST_SKIP() << "no es_ES.UTF-8 locale";
    const std::string text = ViewTexts::SurfaceReadout(1.25, -0.5, 2.5e-7);
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(text, "x = 1.25   y = -0.5   z = 2.5e-7");
}
