#pragma once
// A vector picture as an SVG document (UTF-8): the fills as rectangles, each line as a polyline one
// pixel wide through pixel centres with square caps, so it covers the pixels of its runs, each
// polygon through pixel centres and outlined in its own colour, and text as a box with the text
// fitted to it. Elements keep their order, so later ones paint over earlier ones.

#include <string>

#include "vector/VectorPicture.h"

std::string SvgDocument(const VectorPicture& picture);
