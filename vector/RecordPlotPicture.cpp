#include "vector/RecordPlotPicture.h"

#include "vector/VectorDC.h"

VectorPicture RecordPlotPicture(CSize client, const PlotSettings& settings, LabelCorner labelCorner, double textScale)
{
    VectorDC dc(client.cx, client.cy);
    dc.SetTextScale(textScale);
    DrawPlotPicture(dc, client, settings, labelCorner);
    return dc.TakePicture();
}
