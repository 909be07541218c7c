#pragma once
// The read end of a test's FIFO: open before the write starts (so the writer finds a reader),
// drained on its own thread so that a write larger than the pipe's buffer can finish.

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>

class FifoReader
{
public:
    // After leaveAfter bytes the reader closes its end, as a reader that quits early does.
    // onFirstBytes runs on the reading thread when the first bytes arrive.
    explicit FifoReader(const std::string& path, std::size_t leaveAfter = std::numeric_limits<std::size_t>::max(),
                        std::function<void()> onFirstBytes = {})
        : m_leaveAfter(leaveAfter), m_onFirstBytes(std::move(onFirstBytes))
    {
        m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0 || ::pipe2(m_stop, O_CLOEXEC) != 0)
            return;
        m_thread = std::thread([this] { Drain(); });
    }

    ~FifoReader() { Finish(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool Valid() const { return m_thread.joinable(); }

    // Call once the writer is done: takes what is left in the pipe and gives all that was read.
    const std::string& Finish()
    {
        if (m_thread.joinable()) {
            const char stop = 1;
            (void)::write(m_stop[1], &stop, 1);
            m_thread.join();
        }
        Close(m_fd);
        Close(m_stop[0]);
        Close(m_stop[1]);
        return m_received;
    }

private:
    static void Close(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    enum class Read { Bytes, Nothing, End };

    // End once the writer has closed its end or the reader has left.
    Read ReadSome()
    {
        char buffer[16384];
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got == 0)
            return Read::End;
        if (got < 0)
            return errno == EAGAIN || errno == EINTR ? Read::Nothing : Read::End;
        const bool first = m_received.empty();
        m_received.append(buffer, static_cast<std::size_t>(got));
        if (first && m_onFirstBytes)
            m_onFirstBytes();
        if (m_received.size() >= m_leaveAfter) {
            Close(m_fd);
            return Read::End;
        }
        return Read::Bytes;
    }

    void Drain()
    {
        for (;;) {
            pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                continue;
            if (fds[0].revents != 0 && ReadSome() == Read::End)
                return;
            if (fds[1].revents != 0) {
                // The writer is done, so whatever it wrote is in the pipe by now.
                while (ReadSome() == Read::Bytes) {
                }
                return;
            }
        }
    }

    int m_fd = -1;
    int m_stop[2] = {-1, -1};
    std::size_t m_leaveAfter;
    std::function<void()> m_onFirstBytes;
    std::string m_received;
    std::thread m_thread;
};
