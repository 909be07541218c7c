// A window's surface as a solid, written and read back: the sampled heights at the grid's points,
// in the picture's box, scaled as SurfaceSolid.h says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "plot/CSurfacePlot.h"
#include "solid/SampledSolid.h"
#include "solid/StlFile.h"
#include "tests/solid/SolidChecks.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The highest point the file has over each point of the ground: the top.
std::map<std::pair<float, float>, float> TopOf(const std::vector<ReadTriangle>& triangles)
{
    std::map<std::pair<float, float>, float> top;
    for (const ReadTriangle& t : triangles)
        for (const SolidPoint& p : {t.corners.a, t.corners.b, t.corners.c}) {
            const auto [at, fresh] = top.emplace(std::pair(p.x, p.y), p.z);
            if (!fresh)
                at->second = std::max(at->second, p.z);
        }
    return top;
}

std::vector<ReadTriangle> WrittenAndRead(const PlotSettings& settings, const SolidSize& size)
{
    auto workspace = std::make_unique<CSurfacePlot>();
    const SurfaceSolid solid(SampleSolidSurface(settings, *workspace), size);
    ScratchFolder folder;
    const std::string path = folder.Path("superficie.stl");
    WriteError error;
    EXPECT_TRUE(WriteFileInPieces(path, StlPieces(solid, StlHeaderText(settings.formula)), error))
        << WriteErrorReason(error);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(0, 13 + std::strlen(settings.formula)), "Quelt, mm, Z=" + std::string(settings.formula));
    return ReadStl(bytes);
}

struct RoundTrip
{
    int rows;
    int cols;
    std::function<double(int row, int column)> value; // the formula at a drawn point, from 0
    // Millimetres above the bottom for a value, given the least and greatest value at the points.
    std::function<double(double value, double least, double greatest)> z;
    double side;  // of the ground along x, in millimetres
    double depth; // along y
};

void ExpectTop(const std::vector<ReadTriangle>& triangles, const RoundTrip& trip)
{
    double least = INFINITY;
    double greatest = -INFINITY;
    for (int r = 0; r < trip.rows; ++r)
        for (int c = 0; c < trip.cols; ++c) {
            least = std::min(least, trip.value(r, c));
            greatest = std::max(greatest, trip.value(r, c));
        }
    const std::map<std::pair<float, float>, float> top = TopOf(triangles);
    for (int r = 0; r < trip.rows; ++r) {
        for (int c = 0; c < trip.cols; ++c) {
            const float x = static_cast<float>(c * trip.side / (trip.cols - 1));
            const float y = static_cast<float>(r * trip.depth / (trip.rows - 1));
            const auto found = top.find({x, y});
            ASSERT_NE(found, top.end()) << "row " << r << ", column " << c;
            EXPECT_NEAR(found->second, trip.z(trip.value(r, c), least, greatest), 2e-5)
                << "row " << r << ", column " << c;
        }
    }
}

} // namespace

// Over a domain the ground has the domain's proportions, here 3 by 2, its longer side 660 units: 660
// by 440; the heights' range is drawn 495 units tall: at 100 mm across, 66.67 mm deep and a range of
// 75 mm over a base of 2.
TEST(SampledSolid, DomainHeightsComeBackInTheBox)
{
    PlotSettings settings;
    SetFormula(settings, "x*x-y*y/2");
    settings.domain = PlotDomain{-1, 2, -1, 1, 7, 5};
    const RoundTrip trip{
        5,
        7,
        [](int r, int c) {
            const double x = -1 + c * 0.5;
            const double y = -1 + r * 0.5;
            return x * x - y * y / 2;
        },
        [](double v, double least, double greatest) { return 2 + (v - least) / (greatest - least) * 495 * 100 / 660; },
        100,
        100.0 * 2 / 3,
    };
    ExpectTop(WrittenAndRead(settings, SolidSize{}), trip);
}

// The fixed grid draws heights as sampled, 1024 units to one of the formula's, on the same ground.
TEST(SampledSolid, FixedGridHeightsComeBackAsDrawn)
{
    const PlotSettings settings;
    const RoundTrip trip{
        32,
        34,
        [](int r, int c) {
            // Columns 0.625 apart with 0 at the 17th, rows the float nearest 20/34 apart with 0 at the 16th.
            const double x = (c + 1 - 17) * 0.625;
            const double y = (r + 1 - 16) * static_cast<double>(0.5882353f);
            return static_cast<double>(static_cast<float>((std::sin(x) + std::cos(y)) / 60 * 1024));
        },
        [](double v, double least, double) { return 3 + (v - least) * 150 / 660; },
        150,
        620.0 / 660 * 150,
    };
    ExpectTop(WrittenAndRead(settings, SolidSize{150, 3}), trip);
}
