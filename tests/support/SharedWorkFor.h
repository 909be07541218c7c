#pragma once
// For the length of a test: the worker pool at a number of threads and, when asked, every drawing cut
// into strips however small, so that small pictures take the paths of large ones. No Qt.

#include "plot/SharedWork.h"
#include "pool/WorkerPool.h"

class SharedWorkFor
{
public:
    enum class Strips
    {
        AsLarge, // the program's own limits
        Always,  // any mesh, strips of one column and up at any column, any background in bands
    };

    explicit SharedWorkFor(int threads, Strips strips = Strips::Always) : m_limits(SharedWork())
    {
        WorkerPool::SetThreads(threads);
        if (strips == Strips::Always)
            SharedWork() = SharedWorkLimits{0, 1, 1, 0};
    }
    ~SharedWorkFor()
    {
        SharedWork() = m_limits;
        WorkerPool::SetThreads(0);
    }
    SharedWorkFor(const SharedWorkFor&) = delete;
    SharedWorkFor& operator=(const SharedWorkFor&) = delete;

private:
    SharedWorkLimits m_limits;
};
