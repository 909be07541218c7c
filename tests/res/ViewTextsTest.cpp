// The plot view's status text, filled in.

#include <gtest/gtest.h>

#include "res/ViewTexts.h"

TEST(ViewTexts, AnglesChanging)
{
    EXPECT_EQ(ViewTexts::AnglesChanging(47, 30), "Rotación 47°  Inclinación 30°");
    EXPECT_EQ(ViewTexts::AnglesChanging(0, 90), "Rotación 0°  Inclinación 90°");
    EXPECT_EQ(ViewTexts::AnglesChanging(90, 0), "Rotación 90°  Inclinación 0°");
}
