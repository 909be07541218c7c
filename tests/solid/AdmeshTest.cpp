// admesh, the mesh checker and repairer that Debian packages, finds nothing to mend in the solids of
// a table of surfaces, and measures the volume that the heights give.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "plot/CSurfacePlot.h"
#include "solid/SampledSolid.h"
#include "solid/StlFile.h"
#include "tests/solid/SolidChecks.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::string Admesh(const std::string& path)
{
    std::string report;
    const std::string command = std::string(QUELT_ADMESH) + " '" + path + "' 2>&1";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            report.append(buffer, got);
        ::pclose(pipe);
    }
    return report;
}

// The number after "label :" in admesh's report, the first column where it gives two.
double Figure(const std::string& report, const std::string& label)
{
    const std::regex line(label + R"(\s*:\s*([-+0-9.eE]+))");
    std::smatch found;
    if (!std::regex_search(report, found, line))
        return NAN;
    return std::stod(found[1]);
}

struct Checked
{
    std::string report;
    double volume;
};

// Writes the solid and has admesh check it: nothing to mend, one part, a positive volume.
Checked ExpectSound(const SurfaceSolid& solid, const std::string& name)
{
    if (std::string(QUELT_ADMESH).find("NOTFOUND") != std::string::npos) {
        ADD_FAILURE() << "admesh is not installed (scripts/common.sh installs it with the test packages)";
        return {};
    }
    ScratchFolder folder;
    const std::string path = folder.Path("solido.stl");
    WriteError error;
    EXPECT_TRUE(WriteFileInPieces(path, StlPieces(solid, StlHeaderText(name)), error)) << WriteErrorReason(error);
    const std::string report = Admesh(path);
    EXPECT_EQ(Figure(report, "Number of facets"), static_cast<double>(solid.TriangleCount())) << report;
    for (const char* label : {"Facets with 1 disconnected edge", "Facets with 2 disconnected edges",
                              "Facets with 3 disconnected edges", "Degenerate facets", "Edges fixed", "Facets removed",
                              "Facets added", "Facets reversed", "Backwards edges", "Normals fixed"})
        EXPECT_EQ(Figure(report, label), 0) << label << "\n" << report;
    EXPECT_EQ(Figure(report, "Number of parts"), 1) << report;
    const double volume = Figure(report, "Volume");
    EXPECT_GT(volume, 0) << report;
    return {report, volume};
}

PlotSettings Surface(const char* formula, PlotDomain domain)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.domain = domain;
    return settings;
}

struct AdmeshCase
{
    const char* name;
    std::function<SurfaceSolid()> solid;
};

void PrintTo(const AdmeshCase& c, std::ostream* os) { *os << c.name; }

std::function<SurfaceSolid()> Sampled(const PlotSettings& settings)
{
    return [settings] {
        auto workspace = std::make_unique<CSurfacePlot>();
        return SurfaceSolid(SampleSolidSurface(settings, *workspace), SolidSize{});
    };
}

std::function<SurfaceSolid()> Made(const Grid& grid)
{
    return [grid] { return SurfaceSolid(grid.Surface(), SolidSize{}); };
}

std::vector<AdmeshCase> Cases()
{
    Grid scattered = MakeGrid(30, 25, [](int r, int c) { return std::sin(r * 0.3) + std::cos(c * 0.2); });
    unsigned seed = 777;
    for (float& h : scattered.heights) {
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) % 4 == 0)
            h = NAN;
    }
    return {
        {"default", Sampled(PlotSettings{})},
        {"saddle", Sampled(Surface("x*y", PlotDomain{-1, 1, -1, 1, 40, 30}))},
        {"sombrero at 200 x 200",
         Sampled(Surface("sin(sqrt(x*x+y*y))/sqrt(x*x+y*y)", PlotDomain{-10, 10, -10, 10, 200, 200}))},
        {"no number left of a line", Sampled(Surface("sqrt(x+0.5)-y*y", PlotDomain{-1, 1, -1, 1, 60, 50}))},
        {"no number in two quadrants", Sampled(Surface("ln(x*y)", PlotDomain{-2, 2, -2, 2, 40, 40}))},
        // Holes in a checkerboard, the kept regions nearly meeting at their corners.
        {"no number on a checkerboard",
         Sampled(Surface("sqrt(sin(3*x)*sin(3*y))", PlotDomain{-2, 2, -2, 2, 50, 50}))},
        {"holes on a diagonal", Made(MakeGrid(5, 5, [](int r, int c) { return 10 - r - c; }, {{1, 1}, {3, 3}}))},
        {"scattered holes", Made(scattered)},
    };
}

} // namespace

class AdmeshSurfaces : public testing::TestWithParam<AdmeshCase>
{
};

TEST_P(AdmeshSurfaces, NeedNoMending)
{
    ExpectSound(GetParam().solid(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Table, AdmeshSurfaces, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<AdmeshCase>& info) {
                             std::string name = info.param.name;
                             std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

// The volume of a smooth surface's solid is the base's plus the integral of the height above it:
// exp(-(x²+y²)/4) over -3..3 both ways integrates to (2 √π erf(1.5))², and at 100 mm across the
// square domain's square ground of 660 × 660 units puts 100/6 mm to one of x and of y.
TEST(AdmeshVolume, IsTheIntegralOfTheHeights)
{
    const PlotDomain domain{-3, 3, -3, 3, 200, 200};
    double least = INFINITY;
    double greatest = -INFINITY;
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 200; ++c) {
            const double x = -3 + 6.0 * c / 199;
            const double y = -3 + 6.0 * r / 199;
            const double v = std::exp(-(x * x + y * y) / 4);
            least = std::min(least, v);
            greatest = std::max(greatest, v);
        }
    const double integral = std::pow(2 * std::sqrt(M_PI) * std::erf(1.5), 2);
    const double mmPerX = 100.0 / 6;
    const double mmPerY = 100.0 / 6;
    const double mmPerValue = 495 * 100.0 / 660 / (greatest - least);
    const double ground = 100 * 100;
    const double expected = 2 * ground + (integral - least * 36) * mmPerX * mmPerY * mmPerValue;

    auto workspace = std::make_unique<CSurfacePlot>();
    const SurfaceSolid solid(
        SampleSolidSurface(Surface("exponencial(-(x*x+y*y)/4)", domain), *workspace), SolidSize{});
    const Checked checked = ExpectSound(solid, "exponencial");
    EXPECT_NEAR(checked.volume, expected, 0.005 * expected) << checked.report;
}
