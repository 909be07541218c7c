#pragma once
// The first stage of a drawing: the formula's heights over the mesh, their range, the domain they
// were sampled over and whether they are flat. Kept from one drawing to the next: the formula is
// sampled again only when it, the domain or the mesh changes, never for a new angle or a repaint.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "expr/CEvaluator.h"
#include "plot/MeshGrid.h"
#include "plot/SlabClip.h"
#include "plot/SurfaceProjection.h"
#include "settings/PlotDomain.h"
#include "settings/PlotParameters.h"
#include "settings/PlotZRange.h"

class SampledSurface
{
public:
    // The fixed grid drawn without a domain: rows 1..32 and columns 1..34 of a grid sampled one row
    // and one column further, which count in the heights' range but are never drawn.
    static constexpr int kDefaultRows = 32;
    static constexpr int kDefaultCols = 34;
    // A formula value times kScale is its sampled height.
    static constexpr std::int32_t kScale = 1024;
    SampledSurface();

    // Samples over domain's points, or over the fixed grid without one (or with one that fails
    // CheckPlotDomain), with the parameters' values. Keeps the heights when formula, domain and
    // parameters are those of the last sampling, and the compiled formula when only the parameters'
    // values changed: a new value is sampled again without compiling. Compiling the formula
    // normalises the caller's text in place, kept heights or not. A height that is not a finite
    // number is stored as not a number, and the range is that of the finite heights. A z range other
    // than All cuts the surface to its slab (Slab), and the range is the slab's.
    void Sample(char* formula, const std::optional<PlotDomain>& domain, const PlotParameters& parameters = {},
                const PlotZRange& zRange = {});
    // How many times the heights were sampled anew or cut anew: what is found from them, in their
    // box, is kept while it stays.
    std::uint64_t Samplings() const { return m_samplings; }

    // Rows 1..Rows() and columns 1..Cols() are the drawn mesh; row 0 and column 0 of the fixed grid
    // are sampled too.
    int Rows() const { return m_nRows; }
    int Cols() const { return m_nCols; }
    const MeshGrid<float>& Heights() const { return m_fHeight; }
    float Height(int row, int column) const { return m_fHeight[row][column]; }
    // The range, widened by 1 where the heights have none to divide the levels by; the slab's when
    // a z range cuts the surface.
    float Least() const { return m_slab ? static_cast<float>(m_slab->low) : m_fMin; }
    float Greatest() const { return m_slab ? static_cast<float>(m_slab->high) : m_fMax; }
    // Whether some height is not a number: a segment to it is not drawn.
    bool HasGaps() const { return m_bGaps; }
    // The heights kept, in sampled units, when a z range cuts the surface.
    const std::optional<HeightSlab>& Slab() const { return m_slab; }
    // The x and y that drawn column and row (from 1) were sampled at.
    double MeshX(int column) const;
    double MeshY(int row) const;

    // How the sampled mesh lies before it is fitted. The fixed grid steps 20 units across and 10 in
    // depth and draws heights in their sampled units; a domain's mesh stands in its DomainBox,
    // whatever its counts, with its heights' range the box's height, fitted with one scale.
    MeshShape Shape() const;

private:
    // The tests build stages from made-up values (tests/support/StageAccess.h).
    friend struct StageAccess;

    void SizeMesh(int rows, int cols);
    void CutToZRange(const PlotZRange& zRange);
    void SampleFixedGrid(CEvaluator& evaluator, bool batch);
    void SampleDomain(CEvaluator& evaluator, bool batch, const PlotDomain& domain);
    void SamplePoints(CEvaluator& evaluator, bool batch, const std::vector<double>& xs,
                      const std::vector<double>& ys, int first);

    MeshGrid<float> m_fHeight;
    float m_fMax = 0;
    float m_fMin = 0;
    std::int32_t m_nRows = kDefaultRows;
    std::int32_t m_nCols = kDefaultCols;
    // Whether every sampled height was the same, before the range was widened for the levels.
    bool m_bFlat = false;
    bool m_bGaps = false;
    std::optional<HeightSlab> m_slab;
    PlotZRange m_zRange;

    // What the heights were sampled from: the text as given, as compiled, the domain and the
    // parameters; and the formula compiled with those parameters' letters.
    bool m_bSampled = false;
    bool m_bCompiled = false;
    bool m_bBatch = false;
    std::uint64_t m_samplings = 0;
    std::string m_sampledText;
    std::string m_normalisedText;
    std::optional<PlotDomain> m_sampledDomain;
    PlotParameters m_sampledParameters;
    CEvaluator m_evaluator;
};

// The points the fixed grid draws, as a domain: x from -10 to 10.625 in 34 points, y from about
// -8.82 to 9.41 in 32.
PlotDomain DefaultPlotDomain();
