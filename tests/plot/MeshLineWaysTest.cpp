// Which mesh lines run one way across the screen, noted a block of points at a time as the
// projection writes its rows: the same answers as a walk along the line, point by point, wherever in
// a block, or past the last whole one, a line turns back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plot/LineWays.h"

namespace {

// Whether the line's columns never step one way and then the other, visiting every segment.
bool WalkedOneWay(const std::vector<std::int32_t>& xs)
{
    int way = 0;
    for (std::size_t k = 1; k < xs.size(); ++k) {
        const int here = (xs[k] > xs[k - 1]) - (xs[k] < xs[k - 1]);
        if (here != 0 && way != 0 && here != way)
            return false;
        if (here != 0)
            way = here;
    }
    return true;
}

// A line of count points stepping by step (flat where it is 0): the first rise segments one way, the
// rest back, or every one the same way where rise is 0.
std::vector<std::int32_t> Line(int count, int step, int rise)
{
    std::vector<std::int32_t> line(static_cast<std::size_t>(count));
    std::int32_t x = 100;
    for (int k = 0; k < count; ++k) {
        line[static_cast<std::size_t>(k)] = x;
        x += rise == 0 || k < rise ? step : -step;
    }
    return line;
}

TEST(MeshLineWays, BlocksAnswerAsThePointByPointWalk)
{
    const struct
    {
        int count;
        int step;
        int rise; // segments before the turn; 0: no turn
    } cases[] = {
        {2, 1, 0},   {2, 0, 0},   {3, 1, 1},    {15, 1, 13},  {16, 1, 14},    {17, 1, 15},    {17, 1, 1},
        {18, 2, 16}, {33, 1, 16}, {33, 1, 17},  {33, -1, 31}, {40, 0, 0},     {1000, 3, 998}, {1000, 1, 500},
        {1001, 1, 0},
    };
    for (const auto& c : cases) {
        const std::vector<std::int32_t> line = Line(c.count, c.step, c.rise);
        const std::string what = std::to_string(c.count) + " points, turning after " + std::to_string(c.rise);
        const bool walked = WalkedOneWay(line);
        EXPECT_EQ(walked, c.rise == 0 || c.step == 0) << what;

        // As a grid row from point 1 on, index 0 being no point of the row.
        std::vector<std::int32_t> row(1, 7777);
        row.insert(row.end(), line.begin(), line.end());
        EXPECT_EQ(RowRunsOneWay(row.data(), 1, c.count), walked) << what;

        // As every column of a grid of c.count rows, noted row by row across widths either side of a block.
        for (const int width : {1, 16, 19}) {
            std::vector<std::int32_t> rise(static_cast<std::size_t>(width));
            std::vector<std::int32_t> fall(rise.size());
            for (int r = 1; r < c.count; ++r) {
                const std::vector<std::int32_t> above(rise.size(), line[static_cast<std::size_t>(r) - 1]);
                const std::vector<std::int32_t> here(rise.size(), line[static_cast<std::size_t>(r)]);
                NoteColumnSteps(rise.data(), fall.data(), above.data(), here.data(), width);
            }
            for (int column = 0; column < width; ++column)
                EXPECT_EQ((rise[static_cast<std::size_t>(column)] & fall[static_cast<std::size_t>(column)]) == 0,
                          walked)
                    << what << ", column " << column << " of " << width;
        }
    }
}

} // namespace
