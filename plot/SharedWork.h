#pragma once
// How a drawing's work is shared out among the worker threads, and how small a piece of it stays on
// one: sharing out small work costs more than it saves. The tests lower the limits so that small
// pictures are cut into strips too.

#include <cstddef>
#include <cstdint>

// The bytes of a cache line: the horizons start on one, and the strips' edges fall on them.
constexpr std::size_t kCacheLine = 64;

struct SharedWorkLimits
{
    // Meshes of fewer points are drawn in one strip and projected in one band.
    long long meshPoints = 128 * 128;
    // Columns drawn by one strip at least: narrower strips cost more in walking the mesh than they
    // share out.
    int stripColumns = 32;
    // Strip edges lie on multiples of this many columns: a cache line of horizons, and of pixels in
    // a row that starts on one, is then written by one strip only, so two threads drawing neighbouring
    // strips do not take the line from each other (mesh 1000 at 3840 x 2160 on two threads drew
    // about 3% faster).
    int stripAlign = static_cast<int>(kCacheLine / sizeof(std::int32_t));
    // Pictures of fewer pixels fill their background in one band: it costs less than waking the
    // threads.
    long long fillPixels = 3840LL * 1080;
};

SharedWorkLimits& SharedWork();

// Band `band` of `bands` that cut 1..count into runs of about equal length, for the pieces of a
// pass over the mesh's rows: first..last, empty when there are more bands than items.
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

// The bands a pass over `items` rows is cut into: a few to each thread here, so that a thread whose
// bands cost less takes more of them, and never more than the rows.
int WorkBands(int items);
