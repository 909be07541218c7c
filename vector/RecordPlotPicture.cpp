/*
 * Replays the plot's drawing into a VectorDC of the frame's size and returns the recording.
 */
#include "vector/RecordPlotPicture.h"

#include "vector/VectorDC.h"

VectorPicture RecordPlotPicture(const PlotRequest& request)
{
    VectorDC dc(request.frame.size.cx, request.frame.size.cy);
    dc.SetTextScale(request.frame.textScale);
    DrawPlotPicture(dc, request);
    return dc.TakePicture();
}
