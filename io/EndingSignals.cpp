#include "io/EndingSignals.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

#include "io/WriteAll.h"

namespace {

const int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Room for every temporary file and backup of the longest sweep, many times over.
constexpr int kEntries = 4096;
// The handler takes a name by swapping it out, so that it and ForgetOnEnd never both use one.
std::atomic<char*> g_names[kEntries];
static_assert(std::atomic<char*>::is_always_lock_free, "the signal handler needs lock-free pointers");

sigset_t EndingSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kEndingSignals)
        sigaddset(&set, signal);
    return set;
}

// Only async-signal-safe calls. The names are never freed here: the program is ending.
extern "C" void RemoveFilesAndEnd(int signal)
{
    for (std::atomic<char*>& entry : g_names) {
        if (char* name = entry.exchange(nullptr))
            ::unlink(name);
    }
    // SA_RESETHAND has put back the default action, which the signal meets once it is let through.
    ::raise(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::_exit(128 + signal);
}

} // namespace

void RemoveFilesOnEndingSignals()
{
    struct sigaction action = {};
    action.sa_handler = RemoveFilesAndEnd;
    action.sa_mask = EndingSignalSet();
    action.sa_flags = SA_RESETHAND;
    for (const int signal : kEndingSignals) {
        struct sigaction previous = {};
        // A program started with a signal ignored (nohup, a background job) keeps it ignored.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

int RemoveOnEnd(const std::string& path)
{
    char* name = static_cast<char*>(std::malloc(path.size() + 1));
    if (!name)
        return -1;
    std::memcpy(name, path.c_str(), path.size() + 1);
    for (int i = 0; i < kEntries; ++i) {
        char* expected = nullptr;
        if (g_names[i].compare_exchange_strong(expected, name))
            return i;
    }
    std::free(name);
    return -1;
}

void ForgetOnEnd(int& entry)
{
    if (entry >= 0 && entry < kEntries)
        std::free(g_names[entry].exchange(nullptr));
    entry = -1;
}

sigset_t HelperThreadSignals()
{
    sigset_t set = EndingSignalSet();
    for (const int signal : kWriteHeldSignals)
        sigaddset(&set, signal);
    return set;
}

EndingSignalsHeld::EndingSignalsHeld()
{
    const sigset_t ending = EndingSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &ending, &m_previousMask);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr); }
