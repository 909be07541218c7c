// The solid of any grid of heights is closed, faces out and holds what it counts. The input's first
// two bytes give the rows and columns (2 to 17 each), the third the size and the base; each byte
// after is a point's height: a few levels, so that many points lie as low as the base's top, or no
// height, an infinity or a height too large to scale. Points past the input's end have no height.

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "solid/SurfaceSolid.h"
#include "tests/support/SolidTopology.h"

namespace {

float HeightOf(std::uint8_t byte)
{
    switch (byte) {
    case 255: return std::numeric_limits<float>::infinity();
    case 254: return 3e38f;
    case 253: return -3e38f;
    default: break;
    }
    if (byte >= 200)
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(byte % 4) * 10 + static_cast<float>(byte / 4 % 2) * 0.5f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const int rows = 2 + data[0] % 16;
    const int cols = 2 + data[1] % 16;
    const SolidSize sizes[] = {{100, 2}, {1, 0.1}, {10000, 1000}, {150, 3}};
    const SolidSize solidSize = sizes[data[2] % 4];
    std::vector<float> heights(static_cast<std::size_t>(rows) * cols, std::numeric_limits<float>::quiet_NaN());
    for (std::size_t k = 0; k < heights.size() && 3 + k < size; ++k)
        heights[k] = HeightOf(data[3 + k]);

    SolidSurface surface;
    surface.rows = rows;
    surface.cols = cols;
    surface.heights = heights.data();
    surface.rowStride = static_cast<std::size_t>(cols);
    surface.groundX = 660;
    surface.groundY = data[2] & 4 ? 620 : 6600;
    const SurfaceSolid solid(surface, solidSize);
    std::vector<SolidTriangle> triangles;
    solid.ForEachTriangle([&](const SolidTriangle& t) {
        triangles.push_back(t);
        return true;
    });
    Require(triangles.size() == solid.TriangleCount(), "the count is the triangles given");
    Require(SolidTopologyFault(triangles).empty(), "every edge met twice, once each way, and no triangle without area");
    const double ground = static_cast<double>(solid.Scale()) * surface.groundX * solid.Scale() * surface.groundY;
    Require(EnclosedVolume(triangles) >= 0.999 * ground * solidSize.base, "the volume holds the base at least");
    return 0;
}
