#pragma once
// The light on a filled surface: each cell's colour on the scale lit by one light from above, to
// the left and behind the viewer, with an ambient term, Lambert's diffuse term and a Blinn-Phong
// highlight (Blinn, "Models of light reflection", 1977). One colour a cell, from the cell's normal
// in the box's shape: the box is the same whatever the formula's units, and so is the light.

#include <algorithm>
#include <cmath>
#include <limits>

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

    // The unit normal of the upper side of the cell with corners (r, c), (r, c + 1), (r + 1, c + 1)
    // and (r + 1, c): the cross product of its diagonals. False for a cell without one (its
    // diagonals parallel, or a corner not finite). It is the same in every view, so a drawing may
    // keep the mesh's normals from one view to the next.
    static bool UpperNormal(const BoxPoint (&corners)[4], BoxPoint& normal)
    {
        const BoxPoint& c0 = corners[0];
        const BoxPoint& c1 = corners[1];
        const BoxPoint& c2 = corners[2];
        const BoxPoint& c3 = corners[3];
        const double ax = c2.x - c0.x, ay = c2.y - c0.y, az = c2.z - c0.z;
        const double bx = c3.x - c1.x, by = c3.y - c1.y, bz = c3.z - c1.z;
        const double nx = ay * bz - az * by;
        const double ny = az * bx - ax * bz;
        const double nz = ax * by - ay * bx;
        const double squared = nx * nx + ny * ny + nz * nz;
        if (!(squared > 0 && squared <= std::numeric_limits<double>::max()))
            return false;
        const double scale = (nz < 0 ? -1 : 1) / std::sqrt(squared);
        normal = {nx * scale, ny * scale, nz * scale};
        return true;
    }

    // base lit on a face with the unit normal given. Without a branch on the light, and inline, so
    // that a walk over a million cells keeps each cell's values in registers.
    COLORREF LitFacing(COLORREF base, const BoxPoint& normal) const
    {
        const double diffuse = std::max(0.0, normal.x * m_toLight.x + normal.y * m_toLight.y + normal.z * m_toLight.z);
        double highlight = std::max(0.0, normal.x * m_halfway.x + normal.y * m_halfway.y + normal.z * m_halfway.z);
        for (int i = 0; i < kShininessSquarings; ++i)
            highlight *= highlight;
        // No highlight on a face the light does not reach.
        highlight = diffuse > 0 ? highlight : 0;
        const double factor = kAmbient + kDiffuse * diffuse;
        const double added = 255 * kHighlight * highlight + 0.5;
        auto channel = [&](unsigned value) { return static_cast<unsigned>(std::min(255.0, value * factor + added)); };
        return RGB(channel(GetRValue(base)), channel(GetGValue(base)), channel(GetBValue(base)));
    }

    // base lit on the upper side of the cell with the corners given; a cell without a normal keeps
    // base.
    COLORREF Lit(COLORREF base, const BoxPoint (&corners)[4]) const
    {
        BoxPoint normal;
        return UpperNormal(corners, normal) ? LitFacing(base, normal) : base;
    }

    // Unit vectors: towards the light, and halfway between it and the viewer.
    const BoxPoint& ToLight() const { return m_toLight; }
    const BoxPoint& Halfway() const { return m_halfway; }

private:
    // A face turned to the light keeps its colour on the scale, one turned away the ambient part;
    // the highlight adds white, at most a quarter, where a face mirrors the light to the viewer.
    static constexpr double kAmbient = 0.3;
    static constexpr double kDiffuse = 0.7;
    static constexpr double kHighlight = 0.25;
    // Blinn-Phong's exponent, 32: five squarings, no pow a cell.
    static constexpr int kShininessSquarings = 5;

    BoxPoint m_toLight{0, 0, 1};
    BoxPoint m_halfway{0, 0, 1};
};
