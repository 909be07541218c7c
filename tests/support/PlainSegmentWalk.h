#pragma once
// The line walk as first written, with no shortcuts: n + 2 visits from the start point and an error
// sum per axis. Tests and fuzz targets hold the drawers' shortcut walks to it.

#include <algorithm>
#include <cstdint>

template <typename Visit>
void PlainSegmentWalk(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Visit visit)
{
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepY = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    const std::int64_t ax = dx < 0 ? -dx : dx;
    const std::int64_t ay = dy < 0 ? -dy : dy;
    const std::int64_t n = std::max(ax, ay);
    std::int64_t x = x1, y = y1, errX = 0, errY = 0;
    for (std::int64_t k = 0; k < n + 2; ++k) {
        visit(x, y);
        errX += ax;
        errY += ay;
        if (errX > n) {
            errX -= n;
            x += stepX;
        }
        if (errY > n) {
            errY -= n;
            y += stepY;
        }
    }
}
