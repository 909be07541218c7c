#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "pool/WorkerPool.h"
#include "tests/support/SourceText.h"

namespace {

// Puts the pool back to its default size when a test ends.
struct ThreadsFor
{
    explicit ThreadsFor(int threads) { WorkerPool::SetThreads(threads); }
    ~ThreadsFor() { WorkerPool::SetThreads(0); }
};

TEST(WorkerPoolTest, EveryPieceRunsOnceOnASlotOfThePool)
{
    for (const int threads : {1, 2, 3, 7}) {
        const ThreadsFor pool(threads);
        ASSERT_EQ(WorkerPool::Threads(), threads);
        constexpr int kPieces = 1000;
        std::vector<std::atomic<int>> runs(kPieces);
        std::vector<std::atomic<int>> bySlot(threads);
        WorkerPool::Run(kPieces, [&](int piece, int slot) {
            ++runs[piece];
            ASSERT_GE(slot, 0);
            ASSERT_LT(slot, threads);
            ++bySlot[slot];
        });
        for (int piece = 0; piece < kPieces; ++piece)
            EXPECT_EQ(runs[piece], 1) << "piece " << piece << " with " << threads << " threads";
        int total = 0;
        for (auto& count : bySlot)
            total += count;
        EXPECT_EQ(total, kPieces);
    }
}

// As many pieces as threads, each waiting until all of them have begun: the run can only end
// with every piece under way at once, each on a thread and a slot of its own. A wait that runs out
// fails the test instead of hanging it; the time allowed is only for threads slow to be scheduled.
TEST(WorkerPoolTest, AsManyPiecesAsThreadsRunAtOnceOnThreadsOfTheirOwn)
{
    constexpr auto kPatience = std::chrono::seconds(30);
    for (const int threads : {2, 3, 7}) {
        const ThreadsFor pool(threads);
        std::mutex mutex;
        std::condition_variable arrived;
        int waiting = 0;
        bool gaveUp = false;
        std::set<std::thread::id> ids;
        std::set<int> slots;
        int met = 0;
        WorkerPool::Run(threads, [&](int, int slot) {
            std::unique_lock<std::mutex> lock(mutex);
            ids.insert(std::this_thread::get_id());
            slots.insert(slot);
            if (++waiting == threads)
                arrived.notify_all();
            if (arrived.wait_for(lock, kPatience, [&] { return waiting == threads || gaveUp; }) && !gaveUp)
                ++met;
            else {
                gaveUp = true;
                arrived.notify_all();
            }
        });
        ASSERT_EQ(met, threads) << "pieces that met the others, with " << threads << " threads";
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(threads));
        EXPECT_EQ(slots.size(), static_cast<std::size_t>(threads));
    }
}

TEST(WorkerPoolTest, OneThreadRunsEverythingHereInOrder)
{
    const ThreadsFor pool(1);
    std::vector<int> order;
    const std::thread::id here = std::this_thread::get_id();
    WorkerPool::Run(5, [&](int piece, int slot) {
        EXPECT_EQ(std::this_thread::get_id(), here);
        EXPECT_EQ(slot, 0);
        order.push_back(piece);
    });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(WorkerPoolTest, WorkSharedOutInsideAPieceRunsOnThatPiecesThread)
{
    const ThreadsFor pool(3);
    std::atomic<int> elsewhere{0};
    std::atomic<int> inner{0};
    WorkerPool::Run(6, [&](int, int) {
        const std::thread::id outer = std::this_thread::get_id();
        WorkerPool::Run(4, [&](int, int slot) {
            elsewhere += std::this_thread::get_id() != outer || slot != 0;
            ++inner;
        });
    });
    EXPECT_EQ(inner, 24);
    EXPECT_EQ(elsewhere, 0);
}

TEST(WorkerPoolTest, APiecesExceptionReachesTheCallerAndThePoolGoesOn)
{
    const ThreadsFor pool(4);
    EXPECT_THROW(WorkerPool::Run(100,
                                 [](int piece, int) {
                                     if (piece == 37)
                                         throw std::runtime_error("piece 37");
                                 }),
                 std::runtime_error);
    std::atomic<int> runs{0};
    WorkerPool::Run(100, [&](int, int) { ++runs; });
    EXPECT_EQ(runs, 100);
}

TEST(WorkerPoolTest, RunsFromTwoThreadsAtOnceBothEnd)
{
    const ThreadsFor pool(3);
    std::atomic<int> runs{0};
    auto many = [&] {
        for (int i = 0; i < 50; ++i)
            WorkerPool::Run(20, [&](int, int) { ++runs; });
    };
    std::thread other(many);
    many();
    other.join();
    EXPECT_EQ(runs, 2 * 50 * 20);
}

// The ending signals and the two a write holds back must never be taken by a helper thread: they
// belong to the thread that writes.
TEST(WorkerPoolTest, HelperThreadsStartWithTheWritersSignalsBlocked)
{
    const ThreadsFor pool(4);
    std::mutex mutex;
    std::set<std::thread::id> helpers;
    std::vector<sigset_t> masks;
    const std::thread::id here = std::this_thread::get_id();
    // Enough slow pieces that every helper takes some.
    WorkerPool::Run(64, [&](int, int) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (std::this_thread::get_id() == here)
            return;
        sigset_t mask;
        pthread_sigmask(SIG_SETMASK, nullptr, &mask);
        const std::lock_guard<std::mutex> lock(mutex);
        if (helpers.insert(std::this_thread::get_id()).second)
            masks.push_back(mask);
    });
    ASSERT_FALSE(masks.empty());
    for (const sigset_t& mask : masks)
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGXFSZ})
            EXPECT_EQ(sigismember(&mask, signal), 1) << "signal " << signal;
    // The caller's own mask is as it was.
    sigset_t mine;
    pthread_sigmask(SIG_SETMASK, nullptr, &mine);
    EXPECT_EQ(sigismember(&mine, SIGTERM), 0);
}

TEST(WorkerPoolTest, TheEnvironmentChoosesTheDefaultWhenItHoldsAThreadCount)
{
    const struct
    {
        const char* value;
        int threads; // 0: the machine's count
    } cases[] = {{"1", 1}, {"3", 3}, {"64", 64}, {"0", 0}, {"65", 0}, {"-2", 0}, {"2x", 0}, {"", 0}, {" 2", 0}};
    WorkerPool::SetThreads(0);
    unsetenv("QUELT_THREADS");
    WorkerPool::SetThreads(0);
    const int machine = WorkerPool::Threads();
    ASSERT_GE(machine, 1);
    for (const auto& c : cases) {
        setenv("QUELT_THREADS", c.value, 1);
        WorkerPool::SetThreads(0);
        EXPECT_EQ(WorkerPool::Threads(), c.threads != 0 ? c.threads : machine) << '"' << c.value << '"';
    }
    unsetenv("QUELT_THREADS");
    WorkerPool::SetThreads(0);
}

} // namespace

// Both programs read QUELT_THREADS, and both manual pages tell it, with its limits, under ENTORNO.
TEST(WorkerPool, BothManualPagesTellTheThreadsVariable)
{
    const std::string entry = ".B QUELT_THREADS\nHilos con que se dibuja";
    const std::string limits = "de 1 a " + std::to_string(WorkerPool::kMaxThreads);
    for (const char* page : {"res/man/quelt.1", "res/man/quelt-render.1"}) {
        const std::string section = ManualSection(ReadSourceText(page), "ENTORNO");
        const std::size_t at = section.find(entry);
        ASSERT_NE(at, std::string::npos) << page;
        EXPECT_NE(section.find(limits, at), std::string::npos) << page;
    }
}
