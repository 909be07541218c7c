#pragma once
// The fitted map from the surface to the screen, made once per picture: from a mesh index and a
// sampled height, or from a point (x, y, z) in the formula's own units, to a device pixel. The mesh,
// and whatever else is drawn in the surface's space, read positions from it and from nothing else.

#include <cstdint>

// How the mesh lies before it is fitted. Mesh indices run from 1 to rows and 1 to cols, and the
// mesh spans columnSpan column steps and rowSpan row steps of the ground, whatever its counts; one
// such step moves columnAcross across the screen and columnDeep in depth at rotation 0 (rowAcross
// and rowDeep for a row step). Sampled heights become drawn heights, and the fit makes room for the
// drawn heights from minHeight to maxHeight. The last members say where the mesh points lie in the
// plane and how many sampled units make one unit of the formula.
struct MeshShape
{
    int rows = 0;
    int cols = 0;
    double columnSpan = 0;
    double rowSpan = 0;
    double columnAcross = 0;
    double columnDeep = 0;
    double rowAcross = 0;
    double rowDeep = 0;
    double depthOrigin = 0; // added to every column's depth
    // Drawn height = (sampled - heightBase) * heightScale + heightOffset.
    double heightBase = 0;
    double heightScale = 1;
    double heightOffset = 0;
    double minHeight = 0;
    double maxHeight = 0;
    // x at column 1 and per column, y at row 1 and per row.
    double xFirst = 0;
    double xStep = 1;
    double yFirst = 0;
    double yStep = 1;
    double heightPerUnit = 1;
    // The least and greatest sampled value in the formula's units; equal for a flat surface.
    double valueMin = 0;
    double valueMax = 0;
    // Fitted with one scale across and down the screen and centred, so the box keeps its shape in
    // any rectangle; otherwise stretched to touch all four edges.
    bool oneScale = false;

    // The ground step a mesh index stands at, counted from 1. Exact at the points of a mesh that
    // has as many steps as the span, and the middle of an odd count is a half step, exact too: the
    // two halves of a symmetric surface land at mirrored positions.
    double ColumnStep(double column) const { return 1 + (column - 1) * columnSpan / (cols - 1); }
    double RowStep(double row) const { return 1 + (row - 1) * rowSpan / (rows - 1); }
};

// A position on the screen before truncation to a pixel.
struct ScreenPoint
{
    double x;
    double y;
};

// The corners of the ground nearest to the viewer and furthest from it, as mesh indices.
struct MeshCorners
{
    int frontRow;
    int frontCol;
    int backRow;
    int backCol;
};

struct SurfaceProjection
{
    // Turns the mesh by rotation about the vertical and views it under inclination (degrees, any
    // rotation taken modulo 360), fitted so that its extreme corners at the lowest and highest drawn
    // heights touch the edges of the rectangle (left, top) to (right, bottom): all four, or with
    // shape.oneScale the two nearest, centred between the other two.
    static SurfaceProjection Fit(const MeshShape& shape, int left, int top, int right, int bottom, float rotation,
                                 float inclination);

    // Mesh indices may be fractional: the box and the axes lie between the points.
    double DrawnHeight(double sampled) const { return (sampled - shape.heightBase) * shape.heightScale + shape.heightOffset; }
    // What a column's ground step adds across and down the screen, the same in every row: the mesh's
    // projection takes it once a column.
    struct ColumnTerms
    {
        double across;
        double deep;
    };
    ColumnTerms ColumnAt(double columnStep) const
    {
        // Each column's own terms are rounded to single precision, as its position always was.
        const float across = static_cast<float>(columnStep * shape.columnAcross);
        const float deep = static_cast<float>(columnStep * shape.columnDeep + static_cast<double>(depthOrigin));
        return {across * static_cast<double>(sinRot), deep * static_cast<double>(P)};
    }
    ScreenPoint AtColumn(double rowStep, const ColumnTerms& column, double drawnHeight) const
    {
        const double px = rowStep * static_cast<double>(Q) + column.across;
        const double py = (column.deep - rowStep * static_cast<double>(R)) - cosInc * drawnHeight;
        return {(px - U) * Gx + originX, (py - V) * Gy + originY};
    }
    // A position from ground steps (MeshShape::ColumnStep, RowStep) and a drawn height.
    ScreenPoint AtSteps(double rowStep, double columnStep, double drawnHeight) const
    {
        return AtColumn(rowStep, ColumnAt(columnStep), drawnHeight);
    }
    ScreenPoint At(double row, double column, double sampled) const
    {
        return AtSteps(shape.RowStep(row), shape.ColumnStep(column), DrawnHeight(sampled));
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
    MeshCorners Corners() const
    {
        return MeshCorners{rowsReversed ? shape.rows : 1, colsReversed ? 1 : shape.cols, rowsReversed ? 1 : shape.rows,
                           colsReversed ? shape.cols : 1};
    }
};
