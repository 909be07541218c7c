/*
 * Reads the front of a regular file into a string and words the reason when that fails.
 * ReadFileStart checks the name with stat, opens it, checks the open descriptor again and then
 * reads. Its helpers record either an errno or a node kind in ReadError, and ReadErrorReason turns
 * to the kind only when the errno is 0.
 */
#include "io/FileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "io/SystemErrorText.h"
#include "res/Messages.h"

namespace {

// false with error filled unless status is a regular file's.
bool IsRegular(const struct stat& status, ReadError& error)
{
    if (S_ISREG(status.st_mode))
        return true;
    // A folder is recorded as an errno, so kind keeps its default and the system's text is shown.
    if (S_ISDIR(status.st_mode))
        error.systemError = EISDIR;
    else
        error.kind = KindOfMode(status.st_mode);
    return false;
}

bool Fail(ReadError& error, int systemError)
{
    error.systemError = systemError;
    return false;
}

} // namespace

std::string ReadErrorReason(const ReadError& error)
{
    if (error.systemError != 0)
        return SystemErrorText(error.systemError);
    switch (error.kind) {
    case TargetKind::Fifo:
        return Messages::kTargetIsFifo;
    case TargetKind::CharDevice:
        return Messages::kTargetIsCharDevice;
    case TargetKind::Socket:
        return Messages::kWriteTargetIsSocket;
    case TargetKind::BlockDevice:
        return Messages::kWriteTargetIsBlockDevice;
    case TargetKind::Folder:
        return Messages::kWriteTargetIsFolder;
    case TargetKind::Missing:
    case TargetKind::Regular:
    case TargetKind::Other:
    case TargetKind::ForeignLink:
        break;
    }
    return Messages::kWriteTargetIsNotRegular;
}

bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& bytes, ReadError& error)
{
    error = ReadError();
    // Looked at first, so that a device is never opened at all; opened without waiting and looked
    // at again, in case the name was replaced by a FIFO in between.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return Fail(error, errno);
    if (!IsRegular(status, error))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || flags < 0 || !IsRegular(status, error)
        || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        // An IsRegular refusal has already set EISDIR or the kind, so errno is taken only when
        // fstat or fcntl failed, and before close can change it.
        if (error.systemError == 0 && error.kind == TargetKind::Regular)
            error.systemError = errno;
        ::close(fd);
        return false;
    }
    std::string contents(maxBytes, '\0');
    std::size_t got = 0;
    // One read may return less than asked. With maxBytes 10 and a 6-byte file, a read of 6 is
    // followed by one of 0, which ends the loop, and resize cuts the buffer to 6.
    while (got < maxBytes) {
        const ssize_t n = ::read(fd, &contents[got], maxBytes - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error.systemError = errno;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    contents.resize(got);
    // The caller's string changes only on success.
    bytes = std::move(contents);
    return true;
}
