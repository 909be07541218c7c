#include "plot/CellLight.h"

#include <cmath>

namespace {

// The light lies off the line of sight by these parts of the screen's up and left for each of
// towards the viewer: about 35 degrees off it, up and to the left alike.
constexpr double kUpward = 0.5;
constexpr double kLeftward = 0.5;

BoxPoint Plus(const BoxPoint& a, const BoxPoint& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

BoxPoint Minus(const BoxPoint& a, const BoxPoint& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

BoxPoint Times(const BoxPoint& a, double k)
{
    return {a.x * k, a.y * k, a.z * k};
}

double Dot(const BoxPoint& a, const BoxPoint& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

BoxPoint Cross(const BoxPoint& a, const BoxPoint& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The unit vector along a, or false when a has no direction.
bool Unit(const BoxPoint& a, BoxPoint& unit)
{
    const double length = std::sqrt(Dot(a, a));
    if (!(length > 0) || !std::isfinite(length))
        return false;
    unit = Times(a, 1 / length);
    return true;
}

} // namespace

BoxPoint BoxPointOf(const MeshShape& shape, double row, double column, double sampled)
{
    return {shape.ColumnStep(column) * shape.columnAcross, shape.RowStep(row) * shape.rowAcross,
            (sampled - shape.heightBase) * shape.heightScale + shape.heightOffset};
}

CellLight CellLight::ForView(const BoxPoint& toViewer, const BoxPoint& up)
{
    BoxPoint viewer{0, 0, 1};
    BoxPoint screenUp{0, 1, 0};
    BoxPoint v, u;
    if (Unit(toViewer, v) && Unit(Minus(up, Times(v, Dot(up, v))), u)) {
        viewer = v;
        screenUp = u;
    }
    const BoxPoint left = Cross(viewer, screenUp);
    CellLight light;
    Unit(Plus(viewer, Plus(Times(screenUp, kUpward), Times(left, kLeftward))), light.m_toLight);
    Unit(Plus(light.m_toLight, viewer), light.m_halfway);
    return light;
}

CellLight CellLight::ForProjection(const SurfaceProjection& projection)
{
    // A box unit along x, y or z moves a point across and down the screen by these, each scaled by
    // both ground steps so that nothing is divided, times the fit's scales, whose signs alone matter.
    const MeshShape& shape = projection.shape;
    const double across = projection.Gx < 0 ? -1 : 1;
    const double down = projection.Gy < 0 ? -1 : 1;
    const double steps = shape.columnAcross * shape.rowAcross;
    const BoxPoint right{across * projection.sinRot * steps, across * projection.Q * shape.columnAcross, 0};
    const BoxPoint up{-down * shape.columnDeep * projection.P * shape.rowAcross,
                      down * projection.R * shape.columnAcross, down * projection.cosInc * steps};
    return ForView(Cross(right, up), up);
}
