// Names that are not regular files: FIFOs and character devices are written into and stay what
// they are; folders, sockets and block devices are refused and left alone. Every node is made in a
// private folder, never the system's own.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>

#include "FifoReader.h"
#include "io/FileWrite.h"
#include "tests/support/ScratchFolder.h"

namespace {

// More than a pipe holds, so the writer must wait for its reader.
constexpr std::size_t kMoreThanAPipe = 1 << 20;

// An inode number is unique only within its own device, so both numbers must match. The same pair
// before and after a write shows that the node was kept, not replaced by a new file of the same
// name.
bool SamePlace(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool MakeSocket(const std::string& path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating null, so a path as long as the array is already too
    // long. With an array of 108 bytes, 107 characters are the most that fit.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // bind() is what makes the socket file. It is tried only when socket() succeeded, so a failure
    // of either gives false.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd); // the socket file stays behind, which is all a test needs
    return bound;
}

// Looks at SIGPIPE from both sides: blocked in this thread, or raised and still waiting for
// delivery. Asked before and after a write, it tells whether the write left the thread's signal
// state as it was.
bool SigpipeBlockedOrPending()
{
    sigset_t mask;
    sigset_t pending;
    // With a null set nothing is blocked: the call only copies the current mask out.
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    sigpending(&pending);
    return sigismember(&mask, SIGPIPE) == 1 || sigismember(&pending, SIGPIPE) == 1;
}

} // namespace

TEST(FileWriteNode, FifoReaderGetsTheBytesAndTheFifoStays)
{
    ScratchFolder folder;
    const std::string path = folder.Path("tuberia");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const struct stat before = LinkStatus(path);
    const std::string bytes = Pattern(kMoreThanAPipe);

    // The reader must exist before the write starts, since a FIFO that nobody reads is refused, as
    // the next test checks.
    FifoReader reader(path);
    ASSERT_TRUE(reader.Valid());
    WriteError error;
    const bool written = WriteFileContents(path, bytes, error);
    const std::string received = reader.Finish();

    EXPECT_TRUE(written) << WriteErrorReason(error);
    // Compared as a bool, so that a mismatch prints two sizes and not a megabyte of bytes.
    EXPECT_TRUE(received == bytes) << "received " << received.size() << " of " << bytes.size() << " bytes";
    const struct stat after = LinkStatus(path);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
    EXPECT_TRUE(SamePlace(before, after));
    // The FIFO must be the only name left: a helper file beside it would show here.
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"tuberia"});
}

// A plain blocking open of a FIFO for writing waits until somebody opens it for reading, which
// here would be for ever. The write has to come back by itself, with a failure kind of its own
// instead of a system error.
TEST(FileWriteNode, FifoWithoutReaderFailsAtOnceAndStays)
{
    ScratchFolder folder;
    const std::string path = folder.Path("tuberia");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const struct stat before = LinkStatus(path);

    WriteError error;
    EXPECT_FALSE(WriteFileContents(path, "record", error));
    EXPECT_EQ(error.failure, WriteFailure::FifoWithoutReader);
    EXPECT_EQ(WriteErrorReason(error), "es una tubería con nombre (FIFO) que ningún programa está leyendo");
    const struct stat after = LinkStatus(path);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
    EXPECT_TRUE(SamePlace(before, after));
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"tuberia"});
}

TEST(FileWriteNode, ReaderLeavingMidWriteIsAFailureNotASignal)
{
    ScratchFolder folder;
    const std::string path = folder.Path("tuberia");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Checked first, because a SIGPIPE already blocked by the surroundings would let the write
    // survive without any care of its own, and the test would prove nothing.
    ASSERT_FALSE(SigpipeBlockedOrPending());

    // The contents are far larger than the pipe, so the writer cannot be done by the time the
    // reader goes away: a later write meets a pipe without a reader and gets EPIPE.
    FifoReader reader(path, 10);
    ASSERT_TRUE(reader.Valid());
    WriteError error;
    const bool written = WriteFileContents(path, Pattern(kMoreThanAPipe), error);
    reader.Finish();

    // Without care the signal would have ended this test program.
    EXPECT_FALSE(written);
    EXPECT_EQ(error.failure, WriteFailure::System);
    EXPECT_EQ(WriteErrorReason(error), std::strerror(EPIPE));
    // If the write holds SIGPIPE back, it must also take away the one it caused and restore the
    // mask. A signal left pending would end the program as soon as it was unblocked.
    EXPECT_FALSE(SigpipeBlockedOrPending());
    EXPECT_TRUE(S_ISFIFO(LinkStatus(path).st_mode));
}

TEST(FileWriteNode, CharacterDevicesAreWrittenIntoAndStay)
{
    // Even the superuser may be denied mknod, in a container for instance, so a failing call below
    // skips the test too.
    if (::geteuid() != 0)
        GTEST_SKIP() << "making device nodes needs the superuser";
    ScratchFolder folder;
    const std::string null = folder.Path("nulo");
    const std::string full = folder.Path("lleno");
    // The numbers of the system's null and full devices, on private nodes.
    if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0
        || ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
    const struct stat nullBefore = LinkStatus(null);
    const struct stat fullBefore = LinkStatus(full);

    WriteError error;
    EXPECT_TRUE(WriteFileContents(null, Pattern(kMoreThanAPipe), error)) << WriteErrorReason(error);

    // The full device refuses each write with ENOSPC, which gives a disk-full error without
    // filling a disk.
    EXPECT_FALSE(WriteFileContents(full, Pattern(112), error));
    EXPECT_EQ(error.failure, WriteFailure::System);
    EXPECT_EQ(error.systemError, ENOSPC);
    EXPECT_EQ(WriteErrorReason(error), std::strerror(ENOSPC));

    for (const auto& [path, before] : {std::make_pair(null, nullBefore), std::make_pair(full, fullBefore)}) {
        const struct stat after = LinkStatus(path);
        EXPECT_TRUE(S_ISCHR(after.st_mode)) << path;
        EXPECT_TRUE(SamePlace(before, after)) << path;
        // st_rdev is the device the node stands for, while the st_dev in SamePlace is the file
        // system that holds the node.
        EXPECT_EQ(after.st_rdev, before.st_rdev) << path;
    }
    // Expected in name order, not in the order of making: "nulo" was made first.
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"lleno", "nulo"}));
}

TEST(FileWriteNode, FoldersSocketsAndBlockDevicesAreRefusedUntouched)
{
    struct Case
    {
        const char* name;
        WriteFailure failure;
        const char* reason;
        // Makes the node at the given path and returns whether that worked. The loop prints errno
        // when it did not.
        std::function<bool(const std::string&)> make;
        bool needsSuperuser;
    };
    const Case cases[] = {
        {"folder", WriteFailure::Folder, "es una carpeta, no un archivo normal",
         [](const std::string& path) {
             // When creat() fails it returns -1, and close(-1) fails as well, so the one
             // comparison covers both calls.
             return ::mkdir(path.c_str(), 0755) == 0 && ::close(::creat((path + "/inside").c_str(), 0644)) == 0;
         },
         false},
        {"empty folder", WriteFailure::Folder, "es una carpeta, no un archivo normal",
         [](const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }, false},
        {"socket", WriteFailure::Socket, "es un socket, no un archivo normal", MakeSocket, false},
        {"block device", WriteFailure::BlockDevice, "es un dispositivo de bloques, no un archivo normal",
         [](const std::string& path) { return ::mknod(path.c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passes over this case alone: GTEST_SKIP would return from the whole test.
        if (c.needsSuperuser && ::geteuid() != 0)
            continue;
        ScratchFolder folder;
        const std::string path = folder.Path("destino");
        ASSERT_TRUE(c.make(path)) << std::strerror(errno);
        const struct stat before = LinkStatus(path);
        // For the first case this is the one name "inside", so a write that emptied the folder or
        // put something into it would be noticed.
        const std::vector<std::string> inside = NamesIn(path);

        WriteError error;
        EXPECT_FALSE(WriteFileContents(path, "bytes", error));
        EXPECT_EQ(error.failure, c.failure);
        EXPECT_EQ(WriteErrorReason(error), c.reason);
        const struct stat after = LinkStatus(path);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_TRUE(SamePlace(before, after));
        EXPECT_EQ(NamesIn(path), inside);
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"destino"});
    }
}

// /dev/stdout leads through /proc/self/fd/1 to a link whose text, "pipe:[N]", names no file: the
// pipe is reached by opening the name as given, and gets the bytes.
TEST(FileWriteNode, StandardOutputThatIsAPipeGetsTheBytes)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Exit codes 10 and 11 tell a failed dup2 from a failed write. The child leaves through
        // _exit so that it neither runs the test program's exit handlers nor flushes output
        // buffers copied by the fork.
        if (::dup2(pipeFds[1], STDOUT_FILENO) < 0)
            ::_exit(10);
        WriteError error;
        ::_exit(WriteFileContents("/dev/stdout", "picture bytes", error) ? 0 : 11);
    }
    ::close(pipeFds[1]);
    std::string received;
    char buffer[256];
    ssize_t got;
    // read() returns 0 only when no writing end is open any more, which is why the parent closes
    // its own before this loop. Reading comes before waitpid, so a child blocked on a full pipe
    // could not hang the test.
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        received.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(received, "picture bytes");
}
