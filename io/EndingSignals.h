#pragma once
// The hidden files of a write in progress, taken away when SIGTERM, SIGINT or SIGHUP ends the
// program. SIGKILL cannot be caught: it leaves them behind.

#include <csignal>
#include <string>

// From now on those signals, unless the program was started with them ignored, remove every name
// still registered below and then end the program by the same signal, as if it had not been caught.
void RemoveFilesOnEndingSignals();

// A name to remove should one of those signals end the program. The names are kept in a fixed
// table, safe to read in a signal handler; should it be full, the name is simply not removed.
// Returns the entry to pass to ForgetOnEnd, or -1.
int RemoveOnEnd(const std::string& path);
// The entry's name is no longer the program's to remove (renamed into place, removed, or kept).
void ForgetOnEnd(int& entry);

// The signals a helper thread starts with blocked: the ending ones, so that they reach the thread
// that writes and holds them back while its renames finish, and the ones a write holds back
// (kWriteHeldSignals), so that none is ever taken by a thread that does not write.
sigset_t HelperThreadSignals();

// While this lives, those signals wait on this thread, so that what is done meanwhile is done whole.
class EndingSignalsHeld
{
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t m_previousMask;
};
