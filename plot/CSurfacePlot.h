#pragma once
// The workspace of the drawing of a surface: samples a formula over a mesh, projects the mesh onto a
// rectangle of a device and draws it as a wire mesh, plainly or against floating horizons.
// Its storage is sized by the mesh and kept from one drawing to the next, so a window may hold one
// workspace across its paints: the formula is sampled again only when it, the domain or the mesh
// changes, never for a new angle or a repaint.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "device/CDC.h"
#include "plot/MeshGrid.h"
#include "plot/MeshPasses.h"
#include "plot/SurfaceProjection.h"
#include "settings/PlotDomain.h"
#include "settings/PlotSettings.h"

class CEvaluator;

// A point of the mesh, rows 1..m_nRows and columns 1..m_nCols.
struct MeshPoint
{
    int row = 0;
    int column = 0;
    bool operator==(const MeshPoint& other) const { return row == other.row && column == other.column; }
};

class CSurfacePlot
{
public:
    // Screen columns that the floating horizons hold: 0 up to the right edge of the widest client,
    // on which the far corner of the mesh lands.
    static constexpr int kHorizonColumns = kMaxClientWidth + 1;
    // A reset leaves a column as if no row had been visited in it, so the first visit of any row
    // shows, however tall the device.
    static constexpr std::int32_t kFreshHorizonTop = std::numeric_limits<std::int32_t>::max();
    static constexpr std::int32_t kFreshHorizonBottom = std::numeric_limits<std::int32_t>::min();
    // The fixed grid drawn without a domain: rows 1..32 and columns 1..34 of a grid sampled one row
    // and one column further, which count in the heights' range but are never drawn.
    static constexpr int kDefaultRows = 32;
    static constexpr int kDefaultCols = 34;

    CSurfacePlot();

    // Samples over the fixed grid.
    void Sample(char* formula);
    // Samples over domain's points, or over the fixed grid without one (or with one that fails
    // CheckPlotDomain). Keeps the heights when formula and domain are those of the last sampling.
    // Compiling the formula normalises the caller's text in place, kept heights or not.
    void Sample(char* formula, const std::optional<PlotDomain>& domain);

    // Fits the sampled mesh into the rectangle and gives every mesh point its screen position and a
    // colour level; draws nothing. Any rotation is drawn as the same angle modulo 360 degrees.
    const SurfaceProjection& Project(int left, int top, int right, int bottom, float rotation, float inclination);
    // The x and y that drawn column and row (from 1) were sampled at.
    double MeshX(int column) const;
    double MeshY(int row) const;

    // The map the last Project made.
    const SurfaceProjection& Projection() const { return m_projection; }
    // How the sampled mesh lies before it is fitted. The fixed grid steps 20 units across and 10 in
    // depth and draws heights in their sampled units; a domain's mesh stands in a box of the fixed
    // grid's ground, whatever its counts, with its heights' range kBoxHeight tall.
    MeshShape Shape() const;
    // Three quarters of the 660 units the columns span, as a 4 : 4 : 3 box.
    static constexpr double kBoxHeight = 495;

    // Fills every cell of the mesh, as the last projection placed it, in the colour of its height (the
    // mean of its corners) on scale, painting from the corner furthest from the viewer to the nearest
    // so that nearer cells cover what lies behind them. With lines, each cell's edges are drawn over
    // it in colour as it is painted, so a line is hidden exactly where a nearer cell covers it. A
    // cell with a corner whose height is not a number is not filled, nor are its edges drawn.
    void DrawFilled(CDC* pDC, ColourScale scale, bool lines, COLORREF colour);

    // Draws from the corner of the mesh nearest the viewer, as the last Project found it.
    void DrawMesh(CDC* pDC, int hidden, int levelColour, COLORREF colour);

    // The mesh point that the last DrawMesh, on a device whose clip box was picture, drew nearest
    // pixel (x, y): of the segments that a pixel within kNearPixels of it shows (the last to set it,
    // so with hidden lines a segment visible there), the end nearest to it, its height a number;
    // pixels in covered, painted over after the mesh, do not count. Nothing when no such pixel.
    // Walks again, against horizons of its own, only the segments that reach the pixel's columns, in
    // the drawing's order, so the drawing pays nothing for being asked and the answer holds the
    // pixels it set.
    std::optional<MeshPoint> PointDrawnNear(int x, int y, int hidden, const CRect& picture,
                                            const CRect& covered = CRect{}) const;
    // How far from a pixel, in device pixels, a drawn pixel counts as near it.
    static constexpr int kNearPixels = 3;

    // Makes the columns from firstColumn on fresh. A reset covers every column held, so no drawing
    // ever meets a horizon it did not set.
    void ResetHorizons(int firstColumn);

    // Rows 1..m_nRows and columns 1..m_nCols are the drawn mesh.
    MeshGrid<std::int32_t> m_nScreenX;
    MeshGrid<std::int32_t> m_nScreenY;
    MeshGrid<std::int32_t> m_nLevel;
    // On cache lines, as the strips' edges are (SharedWorkLimits::stripAlign).
    alignas(64) std::int32_t m_nHorizonTop[kHorizonColumns];
    alignas(64) std::int32_t m_nHorizonBottom[kHorizonColumns];
    MeshGrid<float> m_fHeight;
    float m_fMax;
    float m_fMin;
    std::int32_t m_nRows;
    std::int32_t m_nCols;

    // The projection's fixed terms: heights are scaled by kScale, a column is kSpacing wide and a row
    // kDepthSpacing deep, and rows start kDepthOffset back (kDepthOffsetSign) from the scale's middle.
    static constexpr std::int32_t kScale = 1024;
    static constexpr std::int32_t kDepthOffset = 20;
    static constexpr std::int32_t kDepthOffsetSign = -1;
    static constexpr std::int32_t kSpacing = 20;
    static constexpr std::int32_t kDepthSpacing = 10;

private:
    // The front corner's indices for the last projection, as the passes count them.
    MeshOrder DrawingOrder() const;
    void SizeMesh(int rows, int cols);
    void SampleFixedGrid(CEvaluator& evaluator, bool batch);
    void SampleDomain(CEvaluator& evaluator, bool batch, const PlotDomain& domain);
    void SamplePoints(CEvaluator& evaluator, bool batch, const std::vector<double>& xs,
                      const std::vector<double>& ys, int first);

    SurfaceProjection m_projection;
    // Whether every sampled height was the same, before the range was widened for the levels.
    bool m_bFlat = false;
    // Each column's ground step, for the projection's loop.
    std::vector<double> m_columnSteps;
    // Which lines of the last projection run one way across the screen (RunsOneWay), for a drawing
    // in strips: the grid's columns by column, its rows by row. Noted by a projection in bands, as it
    // writes the rows; empty after one on one thread, and then noted by the drawing (NoteLineWays).
    std::vector<char> m_columnOneWay;
    std::vector<char> m_rowOneWay;
    void NoteLineWays();
    // Row j's notes: whether it runs one way, and past its band's first row the ways each column
    // steps into it from row j - 1, into rise and fall, one entry a column of the grids.
    void NoteRowWays(int j, int bandFirst, std::int32_t* rise, std::int32_t* fall);
    // A column that stepped both ways in a band does not run one way.
    void JoinColumnWays(const std::int32_t* rise, const std::int32_t* fall);

    // What the heights were sampled from: the text as given, as compiled, and the domain.
    bool m_bSampled = false;
    std::string m_sampledText;
    std::string m_normalisedText;
    std::optional<PlotDomain> m_sampledDomain;
};

// The points the fixed grid draws, as a domain: x from -10 to 10.625 in 34 points, y from about
// -8.82 to 9.41 in 32.
PlotDomain DefaultPlotDomain();
