// The progress line of a sweep: the pictures drawn, and the time the rest should take at the pace
// so far, in words a person reads at a glance.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/SweepProgress.h"

TEST(SweepProgress, SaysHowManyAndHowLongIsLeft)
{
    const struct
    {
        std::size_t done;
        std::size_t total;
        double elapsed;
        const char* text;
    } cases[] = {
        {0, 91, 0.0, "0 de 91 imágenes"},  // no pace to go by yet
        {0, 91, 30.0, "0 de 91 imágenes"}, // a first picture that takes long
        {1, 4, 2.0, "1 de 4 imágenes; tiempo restante: 6 s"},
        {10, 100, 5.0, "10 de 100 imágenes; tiempo restante: 45 s"},
        {3, 4, 0.5, "3 de 4 imágenes; tiempo restante: 1 s"}, // a part of a second counts as one
        {2, 4, 0.0, "2 de 4 imágenes; tiempo restante: 0 s"},
        {1, 100, 2.0, "1 de 100 imágenes; tiempo restante: 3 min 18 s"},
        {1, 1000, 10.0, "1 de 1000 imágenes; tiempo restante: 2 h 46 min"},
        {4, 4, 61.2, "4 de 4 imágenes, en 1 min 02 s"}, // at the end, how long it took
        {1, 1, 0.004, "1 de 1 imágenes, en 1 s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SweepProgressText(c.done, c.total, c.elapsed), c.text) << c.done << '/' << c.total;
}

TEST(SweepProgress, DurationsRoundUpToWholeSecondsAndChangeUnits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "0 s"},          {0.01, "1 s"},          {59.0, "59 s"},        {59.5, "1 min 00 s"},
        {61.0, "1 min 01 s"},  {3599.0, "59 min 59 s"}, {3599.2, "1 h 00 min"}, {7260.0, "2 h 01 min"},
        {-3.0, "0 s"},         {nan, "0 s"},           // a clock that stepped back
        {infinity, "277777777 h 46 min"},               // a pace beyond counting
    };
    for (const auto& c : cases)
        EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
}
