#pragma once
// The fitted map from the surface to the screen, made once per picture: from a mesh index and a
// sampled height, or from a point (x, y, z) in the formula's own units, to a device pixel. The mesh,
// and whatever else is drawn in the surface's space, read positions from it and from nothing else.

#include <cstdint>

// How the mesh lies before it is fitted: what one step along a column index and along a row index
// moves across the screen and in depth at rotation 0, how sampled heights become drawn heights, and
// where the mesh points lie in the plane. Mesh indices run from 1 to rows and 1 to cols.
struct MeshShape
{
    int rows = 0;
    int cols = 0;
    double columnAcross = 0; // a column step across the screen
    double columnDeep = 0;   // a column step in depth
    double rowAcross = 0;
    double rowDeep = 0;
    double depthOrigin = 0;  // added to every column's depth
    // Drawn height = (sampled - heightBase) * heightScale + heightOffset, and the drawn heights the
    // fit makes room for.
    double heightBase = 0;
    double heightScale = 1;
    double heightOffset = 0;
    double minHeight = 0;
    double maxHeight = 0;
    // x at column 1 and per column, y at row 1 and per row; sampled height per formula unit.
    double xFirst = 0;
    double xStep = 1;
    double yFirst = 0;
    double yStep = 1;
    double heightPerUnit = 1;
};

// A position on the screen before truncation to a pixel.
struct ScreenPoint
{
    double x;
    double y;
};

struct SurfaceProjection
{
    // Turns the mesh by rotation about the vertical and views it under inclination (degrees, any
    // rotation taken modulo 360), fitted so that its extreme corners at the lowest and highest drawn
    // heights touch the edges of the rectangle (left, top) to (right, bottom).
    static SurfaceProjection Fit(const MeshShape& shape, int left, int top, int right, int bottom, float rotation,
                                 float inclination);

    // Mesh indices may be fractional: the box and the axes lie between the points.
    double DrawnHeight(double sampled) const { return (sampled - shape.heightBase) * shape.heightScale + shape.heightOffset; }
    ScreenPoint AtDrawnHeight(double row, double column, double drawnHeight) const
    {
        // Each column's own terms are rounded to single precision, as its position always was.
        const float across = static_cast<float>(column * shape.columnAcross);
        const float deep = static_cast<float>(column * shape.columnDeep + static_cast<double>(depthOrigin));
        const double px = row * static_cast<double>(Q) + across * static_cast<double>(sinRot);
        const double py = (deep * static_cast<double>(P) - row * static_cast<double>(R)) - cosInc * drawnHeight;
        return {(px - U) * Gx + originX, (py - V) * Gy + originY};
    }
    ScreenPoint At(double row, double column, double sampled) const
    {
        return AtDrawnHeight(row, column, DrawnHeight(sampled));
    }
    // A point of the surface in the formula's units.
    double ColumnOf(double x) const { return 1 + (x - shape.xFirst) / shape.xStep; }
    double RowOf(double y) const { return 1 + (y - shape.yFirst) / shape.yStep; }
    ScreenPoint AtPoint(double x, double y, double z) const
    {
        return At(RowOf(y), ColumnOf(x), z * shape.heightPerUnit);
    }

    MeshShape shape;
    float sinRot = 0;
    double cosRot = 1; // unrounded: it enters P and Q so
    float sinInc = 0;
    float cosInc = 1;
    float depthOrigin = 0;
    float P = 0;
    float Q = 0;
    float R = 0;
    float U = 0;
    float V = 0;
    float Gx = 0;
    float Gy = 0;
    double originX = 0;
    double originY = 0;
    // The corner nearest the viewer, as the signs of the ground terms put it: the front column is
    // cols unless reversed, the front row 1 unless reversed.
    bool colsReversed = false;
    bool rowsReversed = false;
};
