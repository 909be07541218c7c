#pragma once
// The light on a filled surface: each cell's colour on the scale lit by one light from above, to
// the left and behind the viewer, with an ambient term, Lambert's diffuse term and a Blinn-Phong
// highlight (Blinn, "Models of light reflection", 1977). One colour a cell, from the cell's normal
// in the box's shape: the box is the same whatever the formula's units, and so is the light.

#include "plot/SurfaceProjection.h"
#include "settings/COLORREF.h"

// A point or a direction in the box's shape: x along the columns and y along the rows, in the
// ground's units (MeshShape's columnAcross and rowAcross a step), z the drawn height.
struct BoxPoint
{
    double x;
    double y;
    double z;
};

// Where mesh point (row, column), counted from 1 as the projection counts them, with a sampled
// height lies in the box.
BoxPoint BoxPointOf(const MeshShape& shape, double row, double column, double sampled);

class CellLight
{
public:
    // The light of a parallel view of the box: toViewer points from the box to the viewer, up to
    // the top of the screen (it need not be square to toViewer), and the screen's left is then
    // toViewer x up, as in every view of the box. A map is the view {0, 0, 1} with up {0, 1, 0}.
    // Directions that are not finite, or do not make a view, give the map's light.
    static CellLight ForView(const BoxPoint& toViewer, const BoxPoint& up);
    // The light of the view a projection makes: the direction that its map to the screen flattens,
    // and the screen's up and left as the box lies under it.
    static CellLight ForProjection(const SurfaceProjection& projection);

    // base lit on the upper side of the cell with corners (r, c), (r, c + 1), (r + 1, c + 1) and
    // (r + 1, c), whose normal is the cross product of the diagonals. A cell without a normal (its
    // diagonals parallel, or a corner not finite) keeps base.
    COLORREF Lit(COLORREF base, const BoxPoint (&corners)[4]) const;

    // Unit vectors: towards the light, and halfway between it and the viewer.
    const BoxPoint& ToLight() const { return m_toLight; }
    const BoxPoint& Halfway() const { return m_halfway; }

private:
    BoxPoint m_toLight{0, 0, 1};
    BoxPoint m_halfway{0, 0, 1};
};
