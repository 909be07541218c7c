#include "plot/SurfaceProjection.h"

#include <algorithm>
#include <cmath>

#include "plot/CSurfacePlot.h"
#include "plot/MeshStrips.h"
#include "plot/ScreenInt.h"
#include "plot/SharedWork.h"
#include "pool/WorkerPool.h"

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

} // namespace

// Every named value is rounded to single precision when it is formed and the arithmetic inside each
// formula is double: those roundings move some points by a pixel, and the pictures depend on them.
SurfaceProjection SurfaceProjection::Fit(const MeshShape& shape, int left, int top, int right, int bottom,
                                         float rotation, float inclination)
{
    SurfaceProjection p;
    p.shape = shape;
    // 1/57.29578, a little below pi/180.
    const double degreesToRadians = 0.01745329237161969;
    const double turnedRotation = WithinOneTurn(rotation);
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
    p.R = static_cast<float>((cosInc * sinRot) * shape.rowDeep);

    // Down the screen a point lies at (column P - row R) on the ground: the front of the mesh, lowest
    // on the screen, is column cols unless P is negative and row 1 unless R is.
    const NegativeFactors rotationSigns(turnedRotation);
    const NegativeFactors inclinationSigns(WithinOneTurn(inclination));
    p.colsReversed = rotationSigns.cosine != inclinationSigns.sine;
    p.rowsReversed = inclinationSigns.cosine != rotationSigns.sine;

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
    const int frontCol = p.colsReversed ? 1 : cols;
    const int frontRow = p.rowsReversed ? rows : 1;
    const int backCol = p.colsReversed ? cols : 1;
    const int backRow = p.rowsReversed ? 1 : rows;
    const double lowestHeight = inclinationSigns.cosine ? shape.maxHeight : shape.minHeight;
    const double highestHeight = inclinationSigns.cosine ? shape.minHeight : shape.maxHeight;
    const double H = p.depthOrigin;
    const float T = static_cast<float>(
        ((colStep(frontCol) * shape.columnDeep + H) * p.P - rowStep(frontRow) * static_cast<double>(p.R))
        - cosInc * lowestHeight);
    p.V = static_cast<float>(
        ((colStep(backCol) * shape.columnDeep + H) * p.P - rowStep(backRow) * static_cast<double>(p.R))
        - cosInc * highestHeight);
    // 64-bit differences: the edges may be any ints.
    p.Gx = static_cast<float>(static_cast<double>(static_cast<long long>(right) - left)
                              / (static_cast<double>(S) - p.U));
    p.Gy = static_cast<float>(static_cast<double>(static_cast<long long>(bottom) - top - 1)
                              / (static_cast<double>(T) - p.V));
    p.originX = left;
    p.originY = static_cast<double>(static_cast<long long>(top) + 1);
    return p;
}

MeshShape CSurfacePlot::Shape() const
{
    MeshShape shape;
    shape.rows = m_nRows;
    shape.cols = m_nCols;
    shape.columnAcross = kSpacing;
    shape.columnDeep = kDepthSpacing;
    shape.rowAcross = kSpacing;
    shape.rowDeep = kDepthSpacing;
    shape.depthOrigin = kDepthOffsetSign * kDepthOffset + kScale * 0.5;
    shape.minHeight = m_fMin;
    shape.maxHeight = m_fMax;
    shape.heightPerUnit = kScale;
    shape.valueMin = static_cast<double>(m_fMin) / kScale;
    shape.valueMax = static_cast<double>(m_bFlat ? m_fMin : m_fMax) / kScale;
    // The fixed grid's ground, 33 column steps by 31 row steps, is shared among a domain's steps.
    shape.columnSpan = kDefaultCols - 1;
    shape.rowSpan = kDefaultRows - 1;
    if (m_sampledDomain) {
        shape.heightBase = m_fMin;
        if (m_bFlat) {
            shape.heightScale = 0;
            shape.heightOffset = kBoxHeight / 2;
        } else {
            shape.heightScale = kBoxHeight / (static_cast<double>(m_fMax) - m_fMin);
        }
        shape.minHeight = 0;
        shape.maxHeight = kBoxHeight;
    }
    const PlotDomain domain = m_sampledDomain ? *m_sampledDomain : DefaultPlotDomain();
    shape.xFirst = domain.xFrom;
    shape.xStep = (domain.xTo - domain.xFrom) / (domain.cols - 1);
    shape.yFirst = domain.yFrom;
    shape.yStep = (domain.yTo - domain.yFrom) / (domain.rows - 1);
    return shape;
}

const SurfaceProjection& CSurfacePlot::Project(int left, int top, int right, int bottom, float rotation,
                                               float inclination)
{
    m_projection = SurfaceProjection::Fit(Shape(), left, top, right, bottom, rotation, inclination);
    const SurfaceProjection& projection = m_projection;

    // Formed first, then multiplied: 8/49 * 49 is 7.999999999999999, which keeps the top at level 7.
    const double levelFactor = 8.0 / (static_cast<double>(m_fMax) - m_fMin);
    // Row by row, the order the mesh lies in memory; each point stands alone, so a dense mesh is
    // projected in bands of rows on the worker threads.
    const MeshShape& shape = projection.shape;
    m_columnSteps.resize(static_cast<std::size_t>(m_nCols) + 1);
    for (int i = 1; i <= m_nCols; ++i)
        m_columnSteps[i] = shape.ColumnStep(i);
    // noteRow(j) follows row j, while its points are still in the caches.
    auto project = [&](int firstRow, int lastRow, const auto& noteRow) {
        for (int j = firstRow; j <= lastRow; ++j) {
            const float* heights = m_fHeight[j];
            std::int32_t* screenX = m_nScreenX[j];
            std::int32_t* screenY = m_nScreenY[j];
            std::int32_t* levels = m_nLevel[j];
            const double rowStep = shape.RowStep(j);
            for (int i = 1; i <= m_nCols; ++i) {
                const double z = heights[i];
                const ScreenPoint at = projection.AtSteps(rowStep, m_columnSteps[i], projection.DrawnHeight(z));
                screenX[i] = TruncateToScreenInt(at.x);
                screenY[i] = TruncateToScreenInt(at.y);
                levels[i] = TruncateToScreenInt(levelFactor * (z - m_fMin));
            }
            noteRow(j);
        }
    };
    const int threads = WorkerPool::ThreadsHere();
    if (threads == 1 || static_cast<long long>(m_nRows) * m_nCols < SharedWork().meshPoints) {
        project(1, m_nRows, [](int) {});
        m_columnOneWay.clear();
        m_rowOneWay.clear();
        return m_projection;
    }
    // Each band notes which ways its columns step between its own rows; the steps into each band's
    // first row are noted once all are written.
    const int bands = std::min(m_nRows, 4 * threads);
    const std::size_t width = m_nScreenX[1] - m_nScreenX[0];
    std::vector<std::int32_t> rises(static_cast<std::size_t>(bands) * width);
    std::vector<std::int32_t> falls(rises.size());
    m_rowOneWay.assign(static_cast<std::size_t>(m_nRows) + 1, 1);
    m_columnOneWay.assign(width, 1);
    WorkerPool::Run(bands, [&](int band, int) {
        const MeshBand rows = BandOf(m_nRows, band, bands);
        std::int32_t* rise = rises.data() + static_cast<std::size_t>(band) * width;
        std::int32_t* fall = falls.data() + static_cast<std::size_t>(band) * width;
        project(rows.first, rows.last, [&](int j) { NoteRowWays(j, rows.first, rise, fall); });
    });
    for (int band = 0; band < bands; ++band) {
        const MeshBand rows = BandOf(m_nRows, band, bands);
        std::int32_t* rise = rises.data() + static_cast<std::size_t>(band) * width;
        std::int32_t* fall = falls.data() + static_cast<std::size_t>(band) * width;
        if (rows.first > 1 && rows.first <= rows.last)
            NoteColumnSteps(rise, fall, m_nScreenX[rows.first - 1], m_nScreenX[rows.first], static_cast<int>(width));
        JoinColumnWays(rise, fall);
    }
    return m_projection;
}

void CSurfacePlot::NoteRowWays(int j, int bandFirst, std::int32_t* rise, std::int32_t* fall)
{
    m_rowOneWay[static_cast<std::size_t>(j)] = RowRunsOneWay(m_nScreenX[j], 1, m_nCols);
    if (j > bandFirst)
        NoteColumnSteps(rise, fall, m_nScreenX[j - 1], m_nScreenX[j], static_cast<int>(m_columnOneWay.size()));
}

void CSurfacePlot::JoinColumnWays(const std::int32_t* rise, const std::int32_t* fall)
{
    for (std::size_t c = 0; c < m_columnOneWay.size(); ++c)
        m_columnOneWay[c] &= (rise[c] & fall[c]) == 0;
}

void CSurfacePlot::NoteLineWays()
{
    const std::size_t width = m_nScreenX[1] - m_nScreenX[0];
    std::vector<std::int32_t> rise(width);
    std::vector<std::int32_t> fall(width);
    m_rowOneWay.assign(static_cast<std::size_t>(m_nRows) + 1, 1);
    m_columnOneWay.assign(width, 1);
    for (int j = 1; j <= m_nRows; ++j)
        NoteRowWays(j, 1, rise.data(), fall.data());
    JoinColumnWays(rise.data(), fall.data());
}
