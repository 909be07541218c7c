/*
 * Keeps one mutable set of limits for all callers, and sizes passes by thread count.
 */
#include "plot/SharedWork.h"

#include <algorithm>

#include "pool/WorkerPool.h"

SharedWorkLimits& SharedWork()
{
    static SharedWorkLimits limits;
    return limits;
}

int WorkBands(int items)
{
    constexpr int kBandsPerThread = 4;
    // Zero items still give one band, which BandOf makes empty (1..0).
    return std::max(1, std::min(items, kBandsPerThread * WorkerPool::ThreadsHere()));
}
