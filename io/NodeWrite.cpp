#include "io/NodeWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/WriteAll.h"

namespace {

bool Fail(WriteError& error, WriteFailure failure, int systemError)
{
    error.failure = failure;
    error.systemError = systemError;
    return false;
}

} // namespace

bool WriteIntoNode(const WriteTarget& target, const ContentPieces& pieces, WriteError& error)
{
    // Without O_NONBLOCK, opening a FIFO nobody reads would wait for ever. The name as given is
    // opened, links and all, since the text of a link such as /dev/stdout need not name its end.
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        if (reason == ENXIO && target.kind == TargetKind::Fifo)
            return Fail(error, WriteFailure::FifoWithoutReader, reason);
        return Fail(error, WriteFailure::System, reason);
    }
    // What was looked at may have been replaced since: a regular file is never written in place.
    struct stat status;
    if (::fstat(fd, &status) != 0 || !(S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))) {
        ::close(fd);
        return Fail(error, WriteFailure::OtherNode, 0);
    }
    // Once open, a slow reader is waited for rather than taken for a failure.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int reason = errno;
        ::close(fd);
        return Fail(error, WriteFailure::System, reason);
    }
    int reason = 0;
    bool written = WriteAllPieces(fd, pieces, reason);
    if (::close(fd) != 0 && written) {
        reason = errno;
        written = false;
    }
    return written || Fail(error, WriteFailure::System, reason);
}
