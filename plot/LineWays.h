#pragma once
// Which mesh lines run one way across the screen, as the projection notes them while it writes its
// rows: a line whose screen columns only rise or only fall (as a projection's do, a point's column
// depending on its row and column indices alone) reaches a strip of columns in one run of its
// segments, which a walk finds by searching instead of visiting every segment. Whether a line's
// columns both rise and fall is noted over blocks of kWayBlock neighbouring points, loops the
// compiler turns into a few vector instructions.

#include <cstdint>

constexpr int kWayBlock = 16;

// Whether points first..last of a grid row run one way.
inline bool RowRunsOneWay(const std::int32_t* row, int first, int last)
{
    int rise[kWayBlock] = {};
    int fall[kWayBlock] = {};
    int c = first;
    for (; c + kWayBlock <= last; c += kWayBlock)
        for (int j = 0; j < kWayBlock; ++j) {
            rise[j] |= row[c + j + 1] > row[c + j];
            fall[j] |= row[c + j + 1] < row[c + j];
        }
    for (; c < last; ++c) {
        rise[0] |= row[c + 1] > row[c];
        fall[0] |= row[c + 1] < row[c];
    }
    int rises = 0;
    int falls = 0;
    for (int j = 0; j < kWayBlock; ++j) {
        rises |= rise[j];
        falls |= fall[j];
    }
    return (rises & falls) == 0;
}

// Notes, point by point across count columns, whether the mesh's columns rise (rise[c] set) or fall
// from the grid row above to the row here. A column runs one way when it was not noted both ways.
inline void NoteColumnSteps(std::int32_t* __restrict rise, std::int32_t* __restrict fall,
                            const std::int32_t* __restrict above, const std::int32_t* __restrict here, int count)
{
    int c = 0;
    for (; c + kWayBlock <= count; c += kWayBlock)
        for (int j = 0; j < kWayBlock; ++j) {
            rise[c + j] |= here[c + j] > above[c + j];
            fall[c + j] |= here[c + j] < above[c + j];
        }
    for (; c < count; ++c) {
        rise[c] |= here[c] > above[c];
        fall[c] |= here[c] < above[c];
    }
}
