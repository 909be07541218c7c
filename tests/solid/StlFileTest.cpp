// The STL file of a solid: its header, its count and 50 bytes a triangle, little-endian, made in
// pieces that stop when the writing does.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solid/StlFile.h"
#include "tests/solid/SolidChecks.h"

namespace {

Grid Waves(int rows, int cols)
{
    return MakeGrid(rows, cols, [](int r, int c) { return std::sin(r * 0.3) * std::cos(c * 0.2) * 100; });
}

std::string Collect(const ContentPieces& pieces, std::vector<std::size_t>* sizes = nullptr)
{
    std::string bytes;
    EXPECT_TRUE(pieces([&](std::string_view piece) {
        bytes.append(piece.data(), piece.size());
        if (sizes)
            sizes->push_back(piece.size());
        return true;
    }));
    return bytes;
}

} // namespace

TEST(StlFile, HeaderCountAndFiftyBytesATriangle)
{
    const Grid grid = Waves(3, 4);
    const SurfaceSolid solid(grid.Surface(), SolidSize{});
    const std::string bytes = Collect(StlPieces(solid, StlHeaderText("x*y")));

    // 2 * 2 * 3 + 6 * 2 + 6 * 3 triangles.
    ASSERT_EQ(bytes.size(), 80u + 4 + 42 * 50);
    const std::string header = "Quelt, mm, Z=x*y";
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    EXPECT_EQ(bytes.substr(header.size(), 80 - header.size()), std::string(80 - header.size(), '\0'));
    EXPECT_EQ(static_cast<unsigned char>(bytes[80]), 42);
    EXPECT_EQ(bytes.substr(81, 3), std::string(3, '\0'));

    const std::vector<ReadTriangle> read = ReadStl(bytes);
    const std::vector<SolidTriangle> made = TrianglesOf(solid);
    ASSERT_EQ(read.size(), made.size());
    for (std::size_t k = 0; k < read.size(); ++k) {
        EXPECT_EQ(Key(read[k].corners.a), Key(made[k].a)) << k;
        EXPECT_EQ(Key(read[k].corners.b), Key(made[k].b)) << k;
        EXPECT_EQ(Key(read[k].corners.c), Key(made[k].c)) << k;
        EXPECT_EQ(read[k].attribute, 0) << k;
        // A unit normal along the right hand's area vector.
        const std::array<double, 3> area = AreaVector(made[k]);
        const double length = std::sqrt(area[0] * area[0] + area[1] * area[1] + area[2] * area[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(read[k].normal[i], area[i] / length, 1e-6) << k << " " << i;
    }
}

// Little-endian whatever the machine: the bytes of 1.0f are 00 00 80 3F.
TEST(StlFile, NumbersAreLittleEndian)
{
    const Grid grid = Waves(2, 2);
    const SurfaceSolid solid(grid.Surface(), SolidSize{});
    const std::string bytes = Collect(StlPieces(solid, ""));
    // The first triangle is on top, its normal's z positive; the first corner is the first point,
    // on the ground's edge at x = 0 and y = 0.
    const std::string firstCorner = bytes.substr(84 + 12, 8);
    EXPECT_EQ(firstCorner, std::string(8, '\0'));
    const std::string count = bytes.substr(80, 4);
    EXPECT_EQ(count, std::string("\x0e\0\0\0", 4));
    const Grid flat = MakeGrid(2, 2, [](int, int) { return 0; });
    const SurfaceSolid level(flat.Surface(), SolidSize{});
    const std::string levelBytes = Collect(StlPieces(level, ""));
    // A flat top's normal is (0, 0, 1).
    EXPECT_EQ(levelBytes.substr(84, 12), std::string("\0\0\0\0\0\0\0\0\0\0\x80\x3f", 12));
}

TEST(StlFile, HeaderIsCutToEightyBytes)
{
    const std::string formula(90, 'x');
    const std::string header = StlHeaderText(formula);
    EXPECT_EQ(header, "Quelt, mm, Z=" + std::string(80 - 13, 'x'));
    // No header of ours begins as a text STL file does.
    EXPECT_NE(header.substr(0, 5), "solid");
}

// A dense solid comes in pieces, none larger than a few hundred kilobytes, and a piece not taken
// stops the rest.
TEST(StlFile, PiecesStopWhenOneIsNotTaken)
{
    const Grid grid = Waves(100, 120);
    const SurfaceSolid solid(grid.Surface(), SolidSize{});
    std::vector<std::size_t> sizes;
    const std::string bytes = Collect(StlPieces(solid, "q"), &sizes);
    EXPECT_EQ(bytes.size(), 84 + 50 * solid.TriangleCount());
    EXPECT_GT(sizes.size(), 5u);
    for (const std::size_t size : sizes)
        EXPECT_LE(size, 256u * 1024);

    int offered = 0;
    EXPECT_FALSE(StlPieces(solid, "q")([&](std::string_view) { return ++offered < 3; }));
    EXPECT_EQ(offered, 3);
}
