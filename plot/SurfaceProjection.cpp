#include "plot/SurfaceProjection.h"

#include <algorithm>
#include <cmath>


namespace {

// The same angle in [0, 360): a whole number of degrees comes out exact.
double WithinOneTurn(float degrees)
{
    double turned = std::fmod(static_cast<double>(degrees), 360.0);
    if (turned < 0)
        turned += 360.0;
    return turned;
}

// Which of an angle's sine and cosine are below zero, from the angle in degrees in [0, 360). Taken
// from the angle, not from the rounded sine and cosine: where one is zero (rotation 270, inclination
// 90) those leave a residue of either sign, and a zero counts as not negative.
struct NegativeFactors
{
    explicit NegativeFactors(double degrees) : sine(degrees > 180), cosine(degrees > 90 && degrees < 270) {}
    bool sine;
    bool cosine;
};

// Every named value is rounded to single precision when it is formed and the arithmetic inside each
// formula is double: those roundings move some points by a pixel, and the pictures depend on them.
// The terms of the turn and the view, before the fit.
SurfaceProjection Turned(const MeshShape& shape, double turnedRotation, float inclination)
{
    SurfaceProjection p;
    p.shape = shape;
    // 1/57.29578, a little below pi/180.
    const double degreesToRadians = 0.01745329237161969;
    const double radRot = turnedRotation * degreesToRadians;
    const float radInc = static_cast<float>(inclination * degreesToRadians);
    p.sinRot = static_cast<float>(std::sin(radRot));
    p.cosRot = std::cos(radRot);
    p.sinInc = static_cast<float>(std::sin(static_cast<double>(radInc)));
    p.cosInc = static_cast<float>(std::cos(static_cast<double>(radInc)));

    const double sinRot = p.sinRot;
    const double sinInc = p.sinInc;
    const double cosInc = p.cosInc;
    p.depthOrigin = static_cast<float>(shape.depthOrigin);
    p.P = static_cast<float>(p.cosRot * sinInc);
    p.Q = static_cast<float>(shape.rowAcross * p.cosRot);
    // The fixed grid's rows go into depth by the cosine of the inclination; a box that keeps its
    // shape takes both ground directions into depth by the sine, as a true view from above does.
    const double rowDepthFactor = shape.oneScale ? sinInc : cosInc;
    p.R = static_cast<float>((rowDepthFactor * sinRot) * shape.rowDeep);

    // Down the screen a point lies at (column P - row R) on the ground: the front of the mesh, lowest
    // on the screen, is column cols unless P is negative and row 1 unless R is.
    const NegativeFactors rotationSigns(turnedRotation);
    const NegativeFactors inclinationSigns(WithinOneTurn(inclination));
    p.colsReversed = rotationSigns.cosine != inclinationSigns.sine;
    p.rowsReversed = (shape.oneScale ? inclinationSigns.sine : inclinationSigns.cosine) != rotationSigns.sine;
    return p;
}

// Both scales become the smaller in magnitude, each keeping its sign, and the box is centred in the
// room the larger one left.
constexpr double kHalfPixel = 0.5;

void FitOneScale(SurfaceProjection& p, float S, float T, int right, int bottom)
{
    const double gx = p.Gx;
    const double gy = p.Gy;
    if (!std::isfinite(gx) || !std::isfinite(gy))
        return;
    const float g = static_cast<float>(std::min(std::fabs(gx), std::fabs(gy)));
    p.Gx = std::copysign(g, p.Gx);
    p.Gy = std::copysign(g, p.Gy);
    const double width = static_cast<double>(right) - p.originX;
    const double height = static_cast<double>(bottom) - p.originY;
    // Where there is room across, moved right so that the box's middle falls in the middle of a
    // pixel: a symmetric surface's middle would otherwise fall on a pixel's edge exactly, where the
    // last bit of rounding decides its column, and a view and its mirror land on mirrored columns.
    const double across = (width - (static_cast<double>(S) - p.U) * static_cast<double>(p.Gx)) / 2;
    const double middle = p.originX + width / 2;
    const double toPixelMiddle = kHalfPixel - (middle - std::floor(middle));
    p.originX += across >= toPixelMiddle ? across + toPixelMiddle : across;
    p.originY += (height - (static_cast<double>(T) - p.V) * static_cast<double>(p.Gy)) / 2;
}

} // namespace

SurfaceProjection SurfaceProjection::Fit(const MeshShape& shape, int left, int top, int right, int bottom,
                                         float rotation, float inclination)
{
    const double turnedRotation = WithinOneTurn(rotation);
    SurfaceProjection p = Turned(shape, turnedRotation, inclination);
    const double sinRot = p.sinRot;
    const double cosInc = p.cosInc;
    const NegativeFactors rotationSigns(turnedRotation);
    const NegativeFactors inclinationSigns(WithinOneTurn(inclination));

    // The fit takes its extents at the corners that are extreme for these angles. Across the screen
    // a point lies at (column sin + row cos) spacings.
    const int rows = shape.rows;
    const int cols = shape.cols;
    const int leftCol = rotationSigns.sine ? cols : 1;
    const int leftRow = rotationSigns.cosine ? rows : 1;
    const int rightCol = rotationSigns.sine ? 1 : cols;
    const int rightRow = rotationSigns.cosine ? 1 : rows;
    auto colStep = [&](int column) { return shape.ColumnStep(column); };
    auto rowStep = [&](int row) { return shape.RowStep(row); };
    p.U = static_cast<float>((colStep(leftCol) * shape.columnAcross) * sinRot + rowStep(leftRow) * static_cast<double>(p.Q));
    const float S =
        static_cast<float>((colStep(rightCol) * shape.columnAcross) * sinRot + rowStep(rightRow) * static_cast<double>(p.Q));
    // Down the screen: T at the front corner at the height that lies lowest, V at the back corner
    // at the height that lies highest.
    const MeshCorners corners = p.Corners();
    const double lowestHeight = inclinationSigns.cosine ? shape.maxHeight : shape.minHeight;
    const double highestHeight = inclinationSigns.cosine ? shape.minHeight : shape.maxHeight;
    const double H = p.depthOrigin;
    const float T = static_cast<float>(
        ((colStep(corners.frontCol) * shape.columnDeep + H) * p.P - rowStep(corners.frontRow) * static_cast<double>(p.R))
        - cosInc * lowestHeight);
    p.V = static_cast<float>(
        ((colStep(corners.backCol) * shape.columnDeep + H) * p.P - rowStep(corners.backRow) * static_cast<double>(p.R))
        - cosInc * highestHeight);
    // 64-bit differences: the edges may be any ints.
    p.Gx = static_cast<float>(static_cast<double>(static_cast<long long>(right) - left)
                              / (static_cast<double>(S) - p.U));
    p.Gy = static_cast<float>(static_cast<double>(static_cast<long long>(bottom) - top - 1)
                              / (static_cast<double>(T) - p.V));
    p.originX = left;
    p.originY = static_cast<double>(static_cast<long long>(top) + 1);
    if (shape.oneScale)
        FitOneScale(p, S, T, right, bottom);
    return p;
}
