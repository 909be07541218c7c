#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plot/AxisTicks.h"

namespace {

std::string Texts(double from, double to, double room, double spacing)
{
    std::string texts;
    for (const AxisTick& tick : ChooseAxisTicks(from, to, room, spacing))
        texts += (texts.empty() ? "" : " ") + tick.text;
    return texts;
}

} // namespace

TEST(AxisTicks, RoundStepsWithTheirShortestTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double from;
        double to;
        double room;
        double spacing;
        const char* texts;
    } cases[] = {
        // The fixed grid's x and y.
        {-10, 10.625, 600, 40, "-10 -5 0 5 10"},
        {-15 * (20.0 / 34), 16 * (20.0 / 34), 600, 40, "-8 -6 -4 -2 0 2 4 6 8"},
        {10.625, -10, 600, 40, "-10 -5 0 5 10"},
        {0, 1, 500, 40, "0 0.2 0.4 0.6 0.8 1"},
        {-1, 3, 500, 40, "-1 -0.5 0 0.5 1 1.5 2 2.5 3"},
        {-0.35, -0.05, 500, 40, "-0.35 -0.3 -0.25 -0.2 -0.15 -0.1 -0.05"},
        // Up to six significant digits and down to 0.0001 in full, a power of ten beyond.
        {0, 8000, 500, 100, "0 2000 4000 6000 8000"},
        {0, 0.004, 500, 100, "0 0.001 0.002 0.003 0.004"},
        {-0.005, 0.005, 360, 80, "-0.005 -0.0025 0 0.0025 0.005"},
        {0, 0.0004, 500, 100, "0 0.0001 0.0002 0.0003 0.0004"},
        {0, 4e5, 500, 100, "0 100000 200000 300000 400000"},
        {0, 4e6, 500, 100, "0 1e6 2e6 3e6 4e6"},
        {0, 1e-6, 500, 40, "0 2e-7 4e-7 6e-7 8e-7 1e-6"},
        {0, 5e12, 500, 40, "0 1e12 2e12 3e12 4e12 5e12"},
        {-3e-9, 3e-9, 500, 40, "-3e-9 -2e-9 -1e-9 0 1e-9 2e-9 3e-9"},
        {1000, 1010, 500, 40, "1000 1002 1004 1006 1008 1010"},
        {12345, 12346, 500, 40, "12345 12345.2 12345.4 12345.6 12345.8 12346"},
        {123456, 123457, 500, 40, "1.23456e5 1.234562e5 1.234564e5 1.234566e5 1.234568e5 1.23457e5"},
        // 2.5 where a 1, 2 or 5 step with room would give fewer than four.
        {0, 10, 360, 80, "0 2.5 5 7.5 10"},
        // Short of room: fewer ticks, down to one.
        {-10, 10, 100, 40, "-10 0 10"},
        {-10, 10.625, 0, 40, "0"},
        {3.2, 3.7, 10, 40, "3.5"},
        // One value, and no value at all.
        {3, 3, 500, 40, "3"},
        {-0.25, -0.25, 500, 40, "-0.25"},
        {nan, 1, 500, 40, ""},
        {0, std::numeric_limits<double>::infinity(), 500, 40, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Texts(c.from, c.to, c.room, c.spacing), c.texts) << c.from << " " << c.to << " " << c.room;
}

// Between 4 and 10 ticks wherever there is room, the ends of the range included within a step,
// and the values exact multiples of the step.
TEST(AxisTicks, FourToTenTicksOverEveryScale)
{
    for (int exponent = -12; exponent <= 12; ++exponent)
        for (const double width : {1.0, 1.7, 3.3, 4.9, 7.2}) {
            const double span = width * std::pow(10.0, exponent);
            for (const double from : {-span / 2, 0.0, -span, 3 * span}) {
                const auto ticks = ChooseAxisTicks(from, from + span, 1000, 10);
                ASSERT_GE(ticks.size(), 4u) << from << " " << span;
                ASSERT_LE(ticks.size(), 10u) << from << " " << span;
                const double step = ticks[1].value - ticks[0].value;
                EXPECT_GE(ticks.front().value, from - step * 1e-6);
                EXPECT_LE(ticks.back().value, from + span + step * 1e-6);
                for (std::size_t i = 1; i < ticks.size(); ++i)
                    EXPECT_NE(ticks[i].text, ticks[i - 1].text);
            }
        }
}

// The window's toolkit sets the C locale from the user's language; a decimal comma there must not
// reach the numbers, which quelt-render draws with a point.
TEST(AxisTicks, APointWhateverTheLocale)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "es_ES.UTF-8") == nullptr)
        GTEST_SKIP() << "no es_ES.UTF-8 locale";
    const std::string texts = Texts(-0.25, 0.25, 400, 10);
    const std::string single = Texts(0.125, 0.125, 400, 10);
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(texts.find(','), std::string::npos) << texts;
    EXPECT_NE(texts.find("0.1"), std::string::npos) << texts;
    EXPECT_EQ(single, "0.125");
}

// Whatever room and spacing an axis gets, its ticks are among the choices that a margin is sized
// from, and those hold the longer texts of 2.5 steps.
TEST(AxisTicks, EveryChoiceHoldsWhateverTheRoom)
{
    auto joined = [](const std::vector<AxisTick>& ticks) {
        std::string texts;
        for (const AxisTick& tick : ticks)
            texts += (texts.empty() ? "" : " ") + tick.text;
        return texts;
    };
    const struct
    {
        double from;
        double to;
        const char* among; // one choice, or "" for none in particular
    } ranges[] = {
        {-1 / 30.0, 1 / 30.0, "-0.025 0 0.025"},
        {-10, 10.625, "-10 0 10"},
        {-15 * (20.0 / 34), 16 * (20.0 / 34), "-7.5 -5 -2.5 0 2.5 5 7.5"},
        {3.2, 3.7, "3.25 3.5"},
        {1000, 1010, ""},
        {-3e-9, 3e-9, ""},
        {0.125, 0.125, "0.125"},
    };
    for (const auto& r : ranges) {
        std::vector<std::string> choices;
        for (const std::vector<AxisTick>& ticks : EveryAxisTickChoice(r.from, r.to))
            choices.push_back(joined(ticks));
        auto holds = [&](const std::string& texts) {
            return std::find(choices.begin(), choices.end(), texts) != choices.end();
        };
        if (*r.among != '\0') {
            EXPECT_TRUE(holds(r.among)) << r.among;
        }
        for (const double room : {0.0, 1.0, 10.0, 37.0, 100.0, 333.0, 1000.0, 1e5})
            for (const double spacing : {0.0, 1.0, 4.0, 9.0, 20.0, 40.0, 77.0, 200.0, 1e4})
                EXPECT_TRUE(holds(joined(ChooseAxisTicks(r.from, r.to, room, spacing))))
                    << r.from << " " << r.to << " room " << room << " spacing " << spacing;
    }
}
