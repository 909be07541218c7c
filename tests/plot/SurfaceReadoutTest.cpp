#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "plot/CSurfacePlot.h"
#include "plot/SurfaceReadout.h"
#include "device/RasterDC.h"
#include "plot/PlotPicture.h"
#include "settings/PlotSettings.h"

namespace {

// The picture of formula over domain at 800 x 600 from 45, 45, without a label, in plot.
PlotRequest Drawn(CSurfacePlot& plot, const char* formula, const std::optional<PlotDomain>& domain, bool hidden)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.domain = domain;
    settings.hidden = hidden ? 1 : 0;
    const PlotRequest request{settings, PlotFrame{LabelCorner::None, CSize{800, 600}}};
    RasterDC dc(800, 600);
    DrawPlotPicture(dc, request, plot);
    return request;
}

std::string Read(CSurfacePlot& plot, const char* formula, const std::optional<PlotDomain>& domain, int x, int y,
                 bool hidden)
{
    const PlotRequest request = Drawn(plot, formula, domain, hidden);
    const std::optional<SurfaceReadout> readout = ReadSurfaceAt(request, plot, x, y);
    if (!readout)
        return "none";
    return std::to_string(readout->row) + "," + std::to_string(readout->column) + " " + SurfaceReadoutText(*readout);
}

} // namespace

// The default surface at 800 x 600 from 45, 45: point (5, 7) lies at (125, 288), with the values it
// was sampled with; a pixel or two beside it still reads it, and the empty corner reads nothing.
TEST(SurfaceReadout, TheNearestDrawnPointWithItsSampledValues)
{
    CSurfacePlot plot;
    const char* formula = "(sin(x)+cos(y))/60";
    Drawn(plot, formula, std::nullopt, false);
    ASSERT_EQ(plot.Mesh().ScreenX()[5][7], 125);
    ASSERT_EQ(plot.Mesh().ScreenY()[5][7], 288);
    const struct
    {
        int x;
        int y;
        const char* read;
    } cases[] = {
        {125, 288, "5,7 x = -6.25   y = -6.471   z = 0.01693"},
        {127, 288, "5,7 x = -6.25   y = -6.471   z = 0.01693"},
        {125, 291, "5,7 x = -6.25   y = -6.471   z = 0.01693"},
        {5, 5, "none"},
        {795, 5, "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(plot, formula, std::nullopt, c.x, c.y, false), c.read) << c.x << "," << c.y;
        EXPECT_EQ(Read(plot, formula, std::nullopt, c.x, c.y, true), c.read) << c.x << "," << c.y << " hidden";
    }
}

// A ridge along y at x = 2 hides the points behind it. Plainly every point reads itself; with
// hidden lines a point behind the ridge reads nothing, or the visible segment drawn over it.
TEST(SurfaceReadout, HiddenLinesReadOnlyWhatIsVisible)
{
    CSurfacePlot plot;
    const char* formula = "exponencial(0-(x-2)*(x-2)*4)*3";
    const PlotDomain domain{-4, 4, -4, 4, 17, 17};
    const struct
    {
        int x;
        int y;
        const char* plain;
        const char* hidden;
    } cases[] = {
        {434, 270, "7,13 x = 2   y = -1   z = 3", "7,13 x = 2   y = -1   z = 3"},
        {469, 498, "7,15 x = 3   y = -1   z = 0.05495", "7,15 x = 3   y = -1   z = 0.05495"},
        {365, 428, "7,9 x = 0   y = -1   z = 3.376e-7", "none"},
        {330, 453, "5,9 x = 0   y = -2   z = 3.376e-7", "2,12 x = 1.5   y = -3.5   z = 1.104"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(plot, formula, domain, c.x, c.y, false), c.plain) << c.x << "," << c.y;
        EXPECT_EQ(Read(plot, formula, domain, c.x, c.y, true), c.hidden) << c.x << "," << c.y;
    }
}

// In a filled picture a pixel reads the cell painted over it last, at the corner nearest to it:
// beside point (5, 7) of the default surface the cells around it read it; the empty corner reads
// nothing; and a wall in front of a low strip reads the wall, not what it hides.
TEST(SurfaceReadout, AFilledPictureReadsTheCellShown)
{
    CSurfacePlot plot;
    char formula[kFormulaCapacity] = "(sin(x)+cos(y))/60";
    plot.Sample(formula);
    plot.Project(0, 0, 800, 600, 45, 45);
    const auto read = [&](CSurfacePlot& p, int x, int y) {
        const std::optional<SurfaceReadout> readout = ReadFilledSurfaceAt(p, x, y);
        return readout ? std::to_string(readout->row) + "," + std::to_string(readout->column) : std::string("none");
    };
    EXPECT_EQ(read(plot, 125, 288), "5,7");
    EXPECT_EQ(read(plot, 126, 289), "5,7");
    EXPECT_EQ(read(plot, 124, 287), "5,7");
    EXPECT_EQ(read(plot, 2, 2), "none");

    // Seen along the rows from just above the ground, the wall at the last column stands in front
    // of the whole mesh: every pixel of the surface reads a point of the wall's two columns.
    CSurfacePlot wall;
    char wallFormula[kFormulaCapacity] = "exp(-200*(x-1)^2)+0.4*exp(-200*(x+1)^2)";
    wall.Sample(wallFormula, PlotDomain{-1, 1, -1, 1, 9, 9});
    wall.Project(0, 0, 400, 300, 0, 3);
    int readPixels = 0;
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 400; x += 7) {
            const std::optional<SurfaceReadout> readout = ReadFilledSurfaceAt(wall, x, y);
            if (!readout)
                continue;
            ++readPixels;
            EXPECT_GE(readout->column, 8) << x << "," << y;
        }
    EXPECT_GT(readPixels, 100);
}
