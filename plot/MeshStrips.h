#pragma once
// How a drawing of the mesh on a device that allows it (CDC::DrawsInColumnStrips) is shared out
// among threads: in strips of screen columns, each walking the mesh in the one drawing's order and
// setting only its own columns' pixels, so that every column comes out as from one walk.

#include <cstddef>
#include <cstdint>
#include <vector>

class PixelBuffer;

// Strips are handed out one at a time, several to a thread, so that a thread whose strips hold less
// of the mesh takes more of them; a narrower strip also keeps its pixels and horizons closer in the
// caches (the wire mesh at 3840 x 2160, mesh 1000, on two threads drew faster with 8 than with 3 or 16).
constexpr int kStripsPerThread = 8;

// Band `band` of `bands` that cut 1..count into runs of about equal length, for the pieces of a
// pass over the mesh's rows or columns: first..last, empty when there are more bands than items.
struct MeshBand
{
    int first;
    int last;
};

inline MeshBand BandOf(int count, int band, int bands)
{
    return {1 + static_cast<int>(static_cast<long long>(count) * band / bands),
            static_cast<int>(static_cast<long long>(count) * (band + 1) / bands)};
}

// The edges of strips of columns 0..columns - 1 that hold about as many mesh points each, as a
// sample of the points lies across the screen, each edge taken to the nearest multiple of align
// where the strips' widths allow, and at least minColumns wide: strip s is edges[s]..edges[s + 1] - 1.
// How the columns are cut changes no pixel, only the threads' shares.
std::vector<int> StripEdges(const std::int32_t* xs, std::ptrdiff_t stride, int rows, int cols, int columns, int strips,
                            int minColumns, int align);

// The edges of the strips a mesh of rows x cols is drawn in on `threads` threads across the first
// `columns` columns of buffer, or none when it is drawn in one walk: on one thread, for a mesh
// smaller than SharedWork().meshPoints, on a device that draws no strips (buffer null), or when the
// columns hold no two strips.
std::vector<int> MeshStripEdges(const std::int32_t* xs, std::ptrdiff_t stride, int rows, int cols,
                                const PixelBuffer* buffer, int columns, int threads);
