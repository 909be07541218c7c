#pragma once
// What a plot window shows, as vector elements: the drawing of DrawPlotPicture recorded by a VectorDC.

#include "plot/PlotPicture.h"
#include "vector/VectorPicture.h"

// The label is enlarged by the request's text scale, as RasterDC::SetTextScale does.
VectorPicture RecordPlotPicture(const PlotRequest& request);
