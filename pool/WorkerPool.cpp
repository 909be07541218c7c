/*
 * Shares the numbered pieces of a task among the calling thread and helper threads that outlive
 * the run. Run publishes a Job on its own stack, raises the generation to wake the helpers and
 * then works too, each thread drawing piece numbers from one atomic counter until it passes the
 * end. Run leaves only after each helper has checked in, since until then one may still touch the
 * Job. m_runMutex is held for a whole shared run or change of thread count; m_mutex, taken inside
 * it, guards the hand-over to the helpers.
 */
#include "pool/WorkerPool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "io/EndingSignals.h"
#include "settings/WholeNumber.h"

namespace {

// Set on a thread while it runs pieces, so that work it shares out runs in place.
thread_local bool t_inRun = false;

// Helper threads the system has room for, as tests pretend; -1 for as many as it lets start.
std::atomic<int> g_helperRoom{-1};

// Takes long long so that the unsigned hardware_concurrency fits unchanged: its 0 for "unknown"
// becomes 1, and 128 processors become 64.
int Bounded(long long threads) { return static_cast<int>(std::clamp<long long>(threads, 1, WorkerPool::kMaxThreads)); }

int DefaultThreads()
{
    int chosen = 0;
    // A value out of range is ignored, not clamped: "65" falls through to the processor count.
    if (const char* text = std::getenv("QUELT_THREADS");
        text != nullptr && ParseWholeNumber(text, chosen) && chosen >= 1 && chosen <= WorkerPool::kMaxThreads)
        return chosen;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return Bounded(CPU_COUNT(&allowed));
    return Bounded(std::thread::hardware_concurrency());
}

// One shared run, owned by Run's stack frame; task points at the caller's function, which outlives
// it because Run waits.
struct Job
{
    const std::function<void(int, int)>* task = nullptr;
    int pieces = 0;
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::exception_ptr error;
};

void Work(Job& job, int slot)
{
    // Restored on leaving, so the calling thread can share out work again after its run.
    const bool outer = t_inRun;
    t_inRun = true;
    // Each fetch_add hands out a number once, so no two threads get the same piece. With 3 pieces,
    // the thread that draws 3 or more stops.
    for (int piece; (piece = job.next.fetch_add(1, std::memory_order_relaxed)) < job.pieces;) {
        // After a failure the remaining numbers are still drawn but not run, which brings each
        // thread to its normal end.
        if (job.failed.load(std::memory_order_relaxed))
            continue;
        try {
            (*job.task)(piece, slot);
        } catch (...) {
            // Several pieces may throw at once; the lock lets the first to arrive keep its
            // exception, and later ones are dropped.
            const std::lock_guard<std::mutex> lock(job.errorMutex);
            if (!job.error)
                job.error = std::current_exception();
            job.failed = true;
        }
    }
    t_inRun = outer;
}

class Pool
{
public:
    ~Pool()
    {
        const std::lock_guard<std::mutex> run(m_runMutex);
        StopHelpers();
    }

    int Threads()
    {
        int threads = m_threads.load();
        if (threads == 0) {
            // The exchange succeeds only while the count is still 0, so a SetThreads that got in
            // between keeps its value; hence the second load.
            int expected = 0;
            m_threads.compare_exchange_strong(expected, DefaultThreads());
            threads = m_threads.load();
        }
        return threads;
    }

    void SetThreads(int threads)
    {
        // Helpers are stopped even when the count grows; the next shared run starts as many as the
        // new count needs.
        const std::lock_guard<std::mutex> run(m_runMutex);
        StopHelpers();
        m_threads = threads <= 0 ? DefaultThreads() : Bounded(threads);
    }

    void Run(int pieces, const std::function<void(int, int)>& task)
    {
        if (pieces <= 0)
            return;
        std::unique_lock<std::mutex> run(m_runMutex, std::defer_lock);
        // The order matters: t_inRun is tested before try_lock, because a thread already holding
        // m_runMutex must not try it again. try_lock rather than lock means a second caller works
        // alone instead of waiting.
        if (pieces == 1 || t_inRun || Threads() == 1 || !run.try_lock()) {
            RunHere(pieces, task);
            return;
        }
        StartHelpers(static_cast<std::size_t>(m_threads.load() - 1));
        Job job;
        job.task = &task;
        job.pieces = pieces;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_job = &job;
            // Reset together with the new generation under one lock, so no helper can check in
            // against the previous run's count.
            m_checkedIn = 0;
            ++m_generation;
        }
        m_wake.notify_all();
        Work(job, 0);
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Waits for helpers that got no piece as well, since even those read job.next. With no
            // helpers, 0 == 0 passes at once.
            m_allCheckedIn.wait(lock, [this] { return m_checkedIn == m_helperCount; });
            m_job = nullptr;
        }
        if (job.error)
            std::rethrow_exception(job.error);
    }

private:
    static void RunHere(int pieces, const std::function<void(int, int)>& task)
    {
        const bool outer = t_inRun;
        t_inRun = true;
        try {
            for (int piece = 0; piece < pieces; ++piece)
                task(piece, 0);
        } catch (...) {
            t_inRun = outer;
            throw;
        }
        t_inRun = outer;
    }

    // Under m_runMutex. Helpers are made on the first run that needs them, so that work too small
    // to share out never costs a thread. One that cannot start, when the system has no room for
    // another thread, is done without: the run goes on with the threads it has, and the next tries
    // again.
    void StartHelpers(std::size_t helpers)
    {
        if (m_helpers.size() >= helpers)
            return;
        // StopHelpers leaves m_stop set; a new helper that saw it would return at once and never
        // check in.
        if (m_helpers.empty()) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = false;
        }
        // A thread starts with its maker's signal mask.
        const sigset_t blocked = HelperThreadSignals();
        sigset_t previous;
        ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);
        try {
            // Reserving first means emplace_back never has to move the vector's threads; if memory
            // runs out here, the run goes on with the helpers it has.
            m_helpers.reserve(helpers);
            // Each helper waits for the runs after this one.
            while (m_helpers.size() < helpers) {
                // Slot 0 is the calling thread, so the first helper gets 1.
                const int slot = static_cast<int>(m_helpers.size()) + 1;
                if (g_helperRoom >= 0 && m_helpers.size() >= static_cast<std::size_t>(g_helperRoom))
                    throw std::system_error(EAGAIN, std::generic_category());
                // seen is read here, before Run raises the generation, not when the thread gets
                // going. Made at generation 5, a helper that starts late finds 6 and still joins
                // the run.
                m_helpers.emplace_back([this, slot, seen = m_generation] { Help(slot, seen); });
            }
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        // Counts the helpers that really started; waiting for the number asked for would never end
        // if one had failed.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_helperCount = m_helpers.size();
    }

    void StopHelpers()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        // Joined without m_mutex, which each helper needs to wake and see m_stop. The vector is
        // cleared only afterwards, as destroying a joinable thread ends the program.
        for (std::thread& helper : m_helpers)
            helper.join();
        m_helpers.clear();
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_helperCount = 0;
    }

    void Help(int slot, std::uint64_t seen)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop)
                return;
            // Remembering the generation keeps the helper from taking the same job twice.
            seen = m_generation;
            Job& job = *m_job;
            lock.unlock();
            Work(job, slot);
            lock.lock();
            // The check-in is the last use of the job's run; from here Run may destroy it.
            if (++m_checkedIn == m_helperCount)
                m_allCheckedIn.notify_one();
        }
    }

    std::atomic<int> m_threads{0}; // 0 until first asked
    std::mutex m_runMutex;         // held by the run under way
    std::vector<std::thread> m_helpers;

    std::mutex m_mutex; // guards what follows
    std::condition_variable m_wake;
    std::condition_variable m_allCheckedIn;
    bool m_stop = false;
    std::uint64_t m_generation = 0;
    Job* m_job = nullptr;
    std::size_t m_checkedIn = 0;
    std::size_t m_helperCount = 0;
};

// Built on first use; its destructor joins the helpers at exit.
Pool& ThePool()
{
    static Pool pool;
    return pool;
}

} // namespace

int WorkerPool::Threads() { return ThePool().Threads(); }

int WorkerPool::ThreadsHere() { return t_inRun ? 1 : Threads(); }

void WorkerPool::SetThreads(int threads) { ThePool().SetThreads(threads); }

void WorkerPool::SetHelperRoomForTesting(int helpers) { g_helperRoom = helpers; }

void WorkerPool::Run(int pieces, const std::function<void(int piece, int slot)>& task) { ThePool().Run(pieces, task); }
