// The worker pool when the system has no room for the helper threads it asks for.

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "pool/WorkerPool.h"

namespace {

// The pool at a number of threads, with room for only so many helper threads, while a test runs.
struct CrampedPool
{
    CrampedPool(int threads, int helperRoom)
    {
        WorkerPool::SetThreads(threads);
        WorkerPool::SetHelperRoomForTesting(helperRoom);
    }
    ~CrampedPool()
    {
        WorkerPool::SetHelperRoomForTesting(-1);
        WorkerPool::SetThreads(0);
    }
};

// The threads that took part in a run of as many pieces as threads, each piece waiting, for a second
// at most, for the others to start, so that every thread that can take one does.
std::set<std::thread::id> ThreadsThatTakePart(int threads)
{
    std::mutex mutex;
    std::set<std::thread::id> seen;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    WorkerPool::Run(threads, [&](int, int) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            seen.insert(std::this_thread::get_id());
        }
        for (;;) {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                if (static_cast<int>(seen.size()) == threads)
                    return;
            }
            if (std::chrono::steady_clock::now() > giveUp)
                return;
            std::this_thread::yield();
        }
    });
    return seen;
}

TEST(WorkerPoolStartTest, HelpersThatCannotStartLeaveTheirPiecesToTheThreadsThatDid)
{
    for (const int room : {0, 1, 2}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " helpers");
        const CrampedPool pool(4, room);
        constexpr int kPieces = 500;
        std::vector<std::atomic<int>> runs(kPieces);
        std::atomic<int> outsideRoom{0};
        EXPECT_NO_THROW(WorkerPool::Run(kPieces, [&](int piece, int slot) {
            ++runs[piece];
            outsideRoom += slot > room;
        }));
        for (int piece = 0; piece < kPieces; ++piece)
            EXPECT_EQ(runs[piece], 1) << "piece " << piece;
        EXPECT_EQ(outsideRoom, 0);
        EXPECT_EQ(static_cast<int>(ThreadsThatTakePart(4).size()), room + 1);
    }
}

TEST(WorkerPoolStartTest, TheCallersSignalsAreAsTheyWereWhenAHelperCannotStart)
{
    sigset_t before;
    ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, nullptr, &before), 0);
    {
        const CrampedPool pool(3, 1);
        std::atomic<int> runs{0};
        EXPECT_NO_THROW(WorkerPool::Run(100, [&](int, int) { ++runs; }));
        EXPECT_EQ(runs, 100);
    }
    sigset_t after;
    ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, nullptr, &after), 0);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGXFSZ})
        EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << "signal " << signal;
}

TEST(WorkerPoolStartTest, ALaterRunStartsTheHelpersThatCouldNotStartBefore)
{
    const CrampedPool pool(4, 1);
    EXPECT_EQ(ThreadsThatTakePart(4).size(), 2u);
    WorkerPool::SetHelperRoomForTesting(-1);
    EXPECT_EQ(ThreadsThatTakePart(4).size(), 4u);
}

} // namespace
