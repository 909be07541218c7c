// Where the level curves lie: at the z axis's ticks, or at about a count of evenly spaced round values.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "plot/CurveLevels.h"
#include "plot/LevelCurves.h"

TEST(CurveLevels, AtTheAxisTicks)
{
    const struct
    {
        double from;
        double to;
        double room;
        double spacing;
        std::vector<double> levels;
    } cases[] = {
        {-1, 3, 500, 40, {-1, -0.5, 0, 0.5, 1, 1.5, 2, 2.5, 3}},
        {3, -1, 500, 40, {-1, -0.5, 0, 0.5, 1, 1.5, 2, 2.5, 3}},
        {0, 14.142, 500, 40, {0, 2, 4, 6, 8, 10, 12, 14}},
        // Less room, fewer ticks, fewer curves.
        {-10, 10, 100, 40, {-10, 0, 10}},
        {std::numeric_limits<double>::quiet_NaN(), 1, 500, 40, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TickLevels(c.from, c.to, c.room, c.spacing), c.levels) << c.from << " " << c.to << " " << c.room;
}

TEST(CurveLevels, AboutACountOfRoundValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double from;
        double to;
        int count;
        std::vector<double> levels;
    } cases[] = {
        {0, 1, 3, {0.25, 0.5, 0.75}},
        {0, 1, 4, {0.2, 0.4, 0.6, 0.8}},
        // Not the ends, where a curve would be a point: nine tenths for ten.
        {0, 1, 10, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
        {0, 1, 1, {0.5}},
        {1, 0, 3, {0.25, 0.5, 0.75}},
        // The cone over -10..10: 2.5 for five; for ten, 7 steps of 2 are nearer than 14 of 1.
        {0, 14.142, 5, {2.5, 5, 7.5, 10, 12.5}},
        {0, 14.142, 10, {2, 4, 6, 8, 10, 12, 14}},
        // As near with 3 as with 7: the finer.
        {-2, 2, 5, {-1.5, -1, -0.5, 0, 0.5, 1, 1.5}},
        {1000, 1010, 4, {1002, 1004, 1006, 1008}},
        {-0.35, -0.05, 5, {-0.3, -0.25, -0.2, -0.15, -0.1}},
        {0, 1e-6, 4, {2e-7, 4e-7, 6e-7, 8e-7}},
        {0, 5e12, 4, {1e12, 2e12, 3e12, 4e12}},
        // Nothing to count, or nothing to count in.
        {0, 1, 0, {}},
        {0, 1, -3, {}},
        {2, 2, 5, {}},
        {nan, 1, 5, {}},
        {0, inf, 5, {}},
        {-1e308, 1e308, 5, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundLevels(c.from, c.to, c.count), c.levels) << c.from << " " << c.to << " " << c.count;
}

TEST(CurveLevels, ManyAreEvenlySpacedAndBounded)
{
    for (const int count : {50, 999, 1000, 100000, std::numeric_limits<int>::max()}) {
        const std::vector<double> levels = RoundLevels(-3, 7, count);
        ASSERT_GE(levels.size(), 2u) << count;
        EXPECT_LE(levels.size(), LevelCurves::kMostLevels) << count;
        EXPECT_GT(levels.front(), -3) << count;
        EXPECT_LT(levels.back(), 7) << count;
        const double step = levels[1] - levels[0];
        for (std::size_t i = 1; i < levels.size(); ++i)
            EXPECT_NEAR(levels[i] - levels[i - 1], step, 1e-9) << count << " at " << i;
    }
    EXPECT_EQ(RoundLevels(-3, 7, 50).size(), 49u);
}
