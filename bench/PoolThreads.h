#pragma once
// The worker pool at a number of threads while a benchmark runs (0: as the machine sizes it), so that
// one run can set one thread beside two.

#include "pool/WorkerPool.h"

class PoolThreads
{
public:
    explicit PoolThreads(int threads) { WorkerPool::SetThreads(threads); }
    ~PoolThreads() { WorkerPool::SetThreads(0); }
    PoolThreads(const PoolThreads&) = delete;
    PoolThreads& operator=(const PoolThreads&) = delete;
};
