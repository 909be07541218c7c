#include "io/WriteAll.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace {

// kWriteHeldSignals would end the whole program in the middle of a write that can fail cleanly
// instead. While this lives they are held back on this thread, and those raised meanwhile are
// taken off again, so the write fails with EPIPE or EFBIG and is reported like any other failure.
class HeldWriteSignals
{
public:
    HeldWriteSignals()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kWriteHeldSignals)
            sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &m_previousMask);
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        for (std::size_t i = 0; i < kCount; ++i)
            m_wasPending[i] = sigismember(&pending, kWriteHeldSignals[i]) == 1;
    }

    ~HeldWriteSignals()
    {
        for (std::size_t i = 0; i < kCount; ++i) {
            if (m_wasPending[i])
                continue;
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, kWriteHeldSignals[i]);
            const timespec now = {0, 0};
            while (sigtimedwait(&one, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
    }

    HeldWriteSignals(const HeldWriteSignals&) = delete;
    HeldWriteSignals& operator=(const HeldWriteSignals&) = delete;

private:
    static constexpr std::size_t kCount = sizeof kWriteHeldSignals / sizeof kWriteHeldSignals[0];
    sigset_t m_previousMask;
    bool m_wasPending[kCount] = {};
};

} // namespace

bool WriteAll(int fd, std::string_view bytes, int& systemError)
{
    HeldWriteSignals held;
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            systemError = errno;
            return false;
        }
        // Nothing taken and no reason given: retrying could loop for ever.
        if (written == 0) {
            systemError = EIO;
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteAllPieces(int fd, const ContentPieces& pieces, int& systemError)
{
    int reason = 0;
    const bool written = pieces([fd, &reason](std::string_view piece) { return WriteAll(fd, piece, reason); });
    if (written)
        return true;
    // Pieces that stopped without a failed write broke their promise; the file is not whole either way.
    systemError = reason != 0 ? reason : EIO;
    return false;
}
