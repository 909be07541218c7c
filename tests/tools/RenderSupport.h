#pragma once
// Shared by the tests that run quelt-render: running it with raw-byte arguments, and reading what
// it wrote by the names' bytes.

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/DiskFiles.h"
#include "tests/support/RunProgram.h"

namespace RenderTest {

inline const std::string& RendererPath()
{
    static const std::string path = QUELT_BINARY_DIR "/tools/quelt-render";
    return path;
}

// Runs quelt-render without the variables a desktop session would set, as a script run as root
// without a session does.
inline ProgramRun Render(const std::vector<std::string>& arguments, const std::string& workingDirectory = {})
{
    return RunProgram(RendererPath(), arguments, workingDirectory,
                      {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
}

// The exit code of a child, -1 when a signal ended it.
inline int ExitCodeOf(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadAll(int fd)
{
    std::string bytes;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        bytes.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    return bytes;
}

enum class DeadOutput
{
    PipeWithoutReader, // as after "| head" has gone
    Closed,            // as after ">&-"
};

// Runs quelt-render in folder with a standard output that takes nothing, and the broken-pipe
// signal left to its default, as a shell leaves it. out stays empty.
inline ProgramRun RenderIntoDeadOutput(const std::vector<std::string>& arguments, const std::string& folder,
                                       DeadOutput output = DeadOutput::PipeWithoutReader)
{
    ProgramRun run;
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return run;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return run;
    }
    ::close(out[0]);
    std::vector<char*> argv{const_cast<char*>(RendererPath().c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        sigset_t none;
        sigemptyset(&none);
        ::signal(SIGPIPE, SIG_DFL);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (::dup2(out[1], STDOUT_FILENO) < 0 || ::dup2(err[1], STDERR_FILENO) < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(127);
        if (output == DeadOutput::Closed)
            ::close(STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    if (child > 0) {
        run.err = ReadAll(err[0]);
        run.exitCode = ExitCodeOf(child);
    }
    ::close(err[0]);
    return run;
}

// Which of quelt-render's standard streams RenderOnTerminal gives the terminal.
enum class OnTerminal
{
    Error,           // standard output goes nowhere
    OutputAndError,
};

// Runs quelt-render with its standard error (and its standard output too, if asked) a terminal,
// as a person at a terminal sees it. err holds what the terminal was sent, its newlines as the
// terminal turns them into "\r\n".
inline ProgramRun RenderOnTerminal(const std::vector<std::string>& arguments, const std::string& folder,
                                   OnTerminal streams = OnTerminal::Error)
{
    ProgramRun run;
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
        if (terminal >= 0)
            ::close(terminal);
        return run;
    }
    const std::string side = ::ptsname(terminal);
    std::vector<char*> argv{const_cast<char*>(RendererPath().c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        const int tty = ::open(side.c_str(), O_RDWR);
        const int nowhere = streams == OnTerminal::Error ? ::open("/dev/null", O_WRONLY) : ::dup(tty);
        if (tty < 0 || nowhere < 0 || ::dup2(tty, STDERR_FILENO) < 0 || ::dup2(nowhere, STDOUT_FILENO) < 0
            || ::chdir(folder.c_str()) != 0)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (child > 0) {
        // Read until the program's side closes (EIO), so that nothing it wrote is lost.
        run.err = ReadAll(terminal);
        run.exitCode = ExitCodeOf(child);
    }
    ::close(terminal);
    return run;
}

// Sets an environment variable for the programs run while this lives.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        ::setenv(name, value, 1);
    }
    ~ScopedVariable()
    {
        if (m_previous)
            ::setenv(m_name.c_str(), m_previous->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

// The system's reason for systemError in the locale named, or empty when it is not installed.
inline std::string SystemErrorTextIn(const char* localeName, int systemError)
{
    const locale_t locale = ::newlocale(LC_ALL_MASK, localeName, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return std::string();
    const std::string text = ::strerror_l(systemError, locale);
    ::freelocale(locale);
    return text;
}

inline bool WriteBytes(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && written;
}

// The picture in a PNG file named by bytes; null when there is none.
inline QImage PictureAt(const std::string& path)
{
    const std::string bytes = ReadFileBytes(path);
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
}

// Empty when the two pictures are the same pixel for pixel, else where they first differ.
inline QString Difference(const QImage& actual, const QImage& expected)
{
    if (actual.isNull() || expected.isNull())
        return QStringLiteral("missing picture");
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if ((actual.pixel(x, y) | 0xFF000000u) != (expected.pixel(x, y) | 0xFF000000u))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x).arg(y).arg(actual.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16);
    return QString();
}

// A temporary folder, its path as bytes.
class Folder
{
public:
    bool Valid() const { return m_dir.isValid(); }
    std::string Path() const { return m_dir.path().toStdString(); }
    std::string Path(const std::string& name) const { return Path() + "/" + name; }

private:
    QTemporaryDir m_dir;
};

} // namespace RenderTest
