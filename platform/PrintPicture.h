#pragma once
// Printing one picture as vectors, so a page is sharp at the printer's resolution instead of a
// scaled raster: the picture is scaled to fit the printable area with its proportions kept, its
// lines are drawn with a pen one screen pixel (1/96 inch) wide at any scale, its filled cells are
// outlined in their own colours with that pen, and its label is text fitted to its box.

#include "vector/VectorPicture.h"

class QPainter;
class QPrinter;
class QRectF;

// False when the printer cannot start.
bool PrintPicture(QPrinter& printer, const VectorPicture& picture);

// Paints the picture into target, its pixels scaled to fill it, with lines and the outlines of
// polygons penWidth wide in the painter's coordinates (the printer's dots when printing) whatever
// the picture's scale. Nothing is drawn outside target.
void PaintVectorPicture(QPainter& painter, const VectorPicture& picture, const QRectF& target, double penWidth);
