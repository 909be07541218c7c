#pragma once
// The stage after sampling: where the sampled mesh breaks at a pole or a jump of the formula, so that
// no line of the wire mesh and no filled cell stands there as a wall that is no part of the surface.
//
// A segment between two neighbouring samples is broken when its ends differ by more than a quarter
// of the range shown and the formula, evaluated over the interval between them (IntervalProgram.h),
// is unbounded, partly undefined or may jump there. The end test is the cheap filter: only the few
// segments that pass it are evaluated over their intervals. An end sampled where a divisor is zero,
// which the division rule draws at 0, is taken at the formula's value just beside it inside the
// segment, so that a point the rule sets apart (x/x or sin(x)/x at 0) breaks nothing while a pole
// there (1/x at 0) still does.
//
// A cell is broken, and not filled, when one of its four edges is. Its diagonals are not asked: over
// a whole cell the interval is looser, and on a coarse mesh it would take cells of continuous
// surfaces whose corners sit beside a point the division rule sets to 0.
//
// Noted once per sampling, and again when the range shown changes; the walk reads them (MeshWalk.h),
// so the window, print, PNG, SVG and the readouts all leave out the same segments and cells.

#include <cstddef>
#include <cstdint>
#include <string>

#include "plot/MeshGrid.h"
#include "settings/PlotParameters.h"

class SampledSurface;

class SurfaceBreaks
{
public:
    // The breaks of surface, sampled from the normalised formula, with the range shown from least to
    // greatest in the surface's heights. Keeps what it found when all of those are as last time.
    void Find(const SampledSurface& surface, const char* formula, const PlotParameters& parameters, double least,
              double greatest);

    // Whether any segment of a mesh of rows x cols is broken; the other questions are asked only then.
    bool AnyIn(int rows, int cols) const { return m_any && rows == m_rows && cols == m_cols; }
    // Neighbouring grid indices, in either order.
    bool SegmentBroken(std::ptrdiff_t from, std::ptrdiff_t to) const
    {
        const std::ptrdiff_t low = from < to ? from : to;
        const std::ptrdiff_t high = from < to ? to : from;
        return (m_bits[0][low] & (high - low == 1 ? kAlongRow : kAlongColumn)) != 0;
    }
    // The cell whose corner of least grid index is lowCorner.
    bool CellBroken(std::ptrdiff_t lowCorner) const { return (m_bits[0][lowCorner] & kCell) != 0; }

    // How many segments and cells are broken.
    int BrokenSegments() const { return m_brokenSegments; }
    int BrokenCells() const { return m_brokenCells; }

private:
    static constexpr std::uint8_t kAlongRow = 1;     // to the next column
    static constexpr std::uint8_t kAlongColumn = 2;  // to the next row
    static constexpr std::uint8_t kCell = 4;

    // Whether the breaks were found for all of these already; if not, notes them as found for.
    bool KeepFound(const SampledSurface& surface, const char* formula, const PlotParameters& parameters,
                   double least, double greatest);
    // Marks the segment from (row, col) to the next column, or row, broken, and the cells beside it.
    void MarkSegment(int row, int col, bool alongRow);
    void MarkCell(int row, int col);

    // What the breaks were found for.
    std::string m_formula;
    PlotParameters m_parameters;
    int m_rows = 0;
    int m_cols = 0;
    double m_least = 0;
    double m_greatest = 0;
    double m_corners[4] = {};
    bool m_found = false;

    bool m_any = false;
    int m_brokenSegments = 0;
    int m_brokenCells = 0;
    MeshGrid<std::uint8_t> m_bits;
};
