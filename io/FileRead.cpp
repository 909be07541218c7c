#include "io/FileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& bytes, int& systemError)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        systemError = errno;
        return false;
    }
    std::string contents(maxBytes, '\0');
    std::size_t got = 0;
    bool read = true;
    // A pipe or a terminal hands its bytes over in pieces.
    while (got < maxBytes) {
        const ssize_t n = ::read(fd, &contents[got], maxBytes - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            systemError = errno;
            read = false;
            break;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!read)
        return false;
    contents.resize(got);
    bytes = std::move(contents);
    return true;
}
