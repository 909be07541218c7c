#include "solid/SampledSolid.h"

SolidSurface SampleSolidSurface(const PlotSettings& settings, CSurfacePlot& workspace)
{
    // Sampling normalises the text it compiles, so it gets its own copy.
    FormulaText formula = ToFormula(settings.formula);
    workspace.Sample(formula.data(), settings.domain, settings.parameters);
    const MeshShape shape = workspace.Shape();
    SolidSurface surface;
    surface.rows = shape.rows;
    surface.cols = shape.cols;
    // The drawn mesh is rows and columns 1 on.
    const MeshGrid<float>& heights = workspace.Surface().Heights();
    surface.heights = heights[1] + 1;
    surface.rowStride = static_cast<std::size_t>(heights[2] - heights[1]);
    surface.groundX = shape.columnSpan * shape.columnAcross;
    surface.groundY = shape.rowSpan * shape.rowAcross;
    surface.heightBase = shape.heightBase;
    surface.heightScale = shape.heightScale;
    surface.heightOffset = shape.heightOffset;
    return surface;
}
