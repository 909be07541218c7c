#include "plot/SurfaceReadout.h"

#include "plot/PlotPicture.h"
#include "res/ViewTexts.h"

// The surface's pixels are the mesh's, as DrawPlotPicture draws it, with the label over them. A
// picture that fills its cells shows the cell painted last over (x, y) instead, and reads that cell's
// corner nearest to it: the fill's branch of DrawPlotPicture and this one go together.
std::optional<SurfaceReadout> ReadSurfaceAt(const PlotRequest& request, const CSurfacePlot& workspace, int x, int y)
{
    const CSize client = request.frame.size;
    const std::optional<MeshPoint> point = workspace.PointDrawnNear(
        x, y, request.settings.hidden != 0 ? 1 : 0, CRect{0, 0, client.cx, client.cy}, LabelBox(request));
    if (!point)
        return std::nullopt;
    return SurfaceReadout{point->row, point->column, workspace.MeshX(point->column), workspace.MeshY(point->row),
                          static_cast<double>(workspace.m_fHeight[point->row][point->column]) / CSurfacePlot::kScale};
}

std::string SurfaceReadoutText(const SurfaceReadout& readout)
{
    return ViewTexts::SurfaceReadout(readout.x, readout.y, readout.z);
}
