#include "vector/RecordPlotPicture.h"

#include "vector/VectorDC.h"

VectorPicture RecordPlotPicture(CSize client, const PlotSettings& settings, LabelCorner labelCorner)
{
    VectorDC dc(client.cx, client.cy);
    DrawPlotPicture(dc, client, settings, labelCorner);
    return dc.TakePicture();
}
