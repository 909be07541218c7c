#pragma once
// What a plot window shows, as vector elements: the drawing of DrawPlotPicture recorded by a VectorDC.

#include "plot/PlotPicture.h"
#include "vector/VectorPicture.h"

// textScale enlarges the label as RasterDC::SetTextScale does.
VectorPicture RecordPlotPicture(CSize client, const PlotSettings& settings, LabelCorner labelCorner,
                                double textScale = 1.0);
