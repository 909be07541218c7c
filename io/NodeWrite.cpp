#include "io/NodeWrite.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "io/WriteAll.h"

namespace {

// A reader that goes away mid-write raises SIGPIPE, which would end the whole program. While this
// lives the signal is held back on this thread, and one raised meanwhile is taken off again, so
// the write fails with EPIPE instead.
class HeldBrokenPipeSignal
{
public:
    HeldBrokenPipeSignal()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previousMask);
        sigset_t pending;
        m_wasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }

    ~HeldBrokenPipeSignal()
    {
        if (!m_wasPending) {
            const timespec now = {0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
    }

    HeldBrokenPipeSignal(const HeldBrokenPipeSignal&) = delete;
    HeldBrokenPipeSignal& operator=(const HeldBrokenPipeSignal&) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_previousMask;
    bool m_wasPending = false;
};

bool Fail(WriteError& error, WriteFailure failure, int systemError)
{
    error.failure = failure;
    error.systemError = systemError;
    return false;
}

} // namespace

bool WriteIntoNode(const WriteTarget& target, std::string_view bytes, WriteError& error)
{
    // Without O_NONBLOCK, opening a FIFO nobody reads would wait for ever.
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        if (reason == ENXIO && target.kind == TargetKind::Fifo)
            return Fail(error, WriteFailure::FifoWithoutReader, reason);
        return Fail(error, WriteFailure::System, reason);
    }
    // Once open, a slow reader is waited for rather than taken for a failure.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int reason = errno;
        ::close(fd);
        return Fail(error, WriteFailure::System, reason);
    }
    int reason = 0;
    bool written;
    {
        HeldBrokenPipeSignal held;
        written = WriteAll(fd, bytes, reason);
    }
    if (::close(fd) != 0 && written) {
        reason = errno;
        written = false;
    }
    return written || Fail(error, WriteFailure::System, reason);
}
