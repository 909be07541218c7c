// Reading the start of a file by its name's bytes.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>

#include "io/FileRead.h"
#include "tests/support/ScratchFolder.h"

// Checks ReadFileStart, which reads up to a given number of bytes from the start of a regular file
// into a string. On success the string is replaced; on failure it keeps what it held and ReadError
// says why, with either a system error number or the kind of thing found. The tests fill the
// string beforehand so that both rules can be seen.
TEST(FileRead, ReadsAtMostWhatIsAskedFor)
{
    ScratchFolder folder;
    const std::string contents = Pattern(300);
    PutFile(folder.Path("a.ecu"), contents);
    const struct
    {
        std::size_t asked;
        std::size_t expected;
    } cases[] = {{112, 112}, {300, 300}, {1000, 300}, {0, 0}};
    // The result is the smaller of the size asked for and the file's 300 bytes: asking for 1000
    // gives 300 and is no error. Asking for 0 also succeeds and must still clear "left over".
    for (const auto& c : cases) {
        std::string bytes = "left over";
        ReadError error;
        ASSERT_TRUE(ReadFileStart(folder.Path("a.ecu"), c.asked, bytes, error)) << c.asked;
        EXPECT_TRUE(bytes == contents.substr(0, c.expected)) << c.asked;
    }
}

TEST(FileRead, FailsWithTheSystemsReason)
{
    ScratchFolder folder;
    ASSERT_EQ(::mkdir(folder.Path("carpeta").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("nada", folder.Path("roto").c_str()), 0);
    const struct
    {
        const char* name;
        int reason;
    } cases[] = {{"missing", ENOENT}, {"carpeta", EISDIR}, {"roto", ENOENT}, {"missing/a.ecu", ENOENT}};
    // The link "roto" exists but its target does not, so it gives ENOENT just as a missing name
    // does. A folder is reported with the system's EISDIR, not as a kind.
    for (const auto& c : cases) {
        std::string bytes = "untouched";
        ReadError error;
        EXPECT_FALSE(ReadFileStart(folder.Path(c.name), 112, bytes, error)) << c.name;
        EXPECT_EQ(error.systemError, c.reason) << c.name;
        EXPECT_EQ(bytes, "untouched") << c.name;
    }
}

TEST(FileRead, NamesThatAreNotUtf8AreReadExactly)
{
    ScratchFolder folder;
    PutFile(folder.Path("a\xe9.ecu"), "Latin-1");
    // This name holds the UTF-8 bytes of U+FFFD, which decoders put in place of a byte such as
    // \xe9 that is not valid UTF-8. If names were decoded on the way, asking for the first file
    // would open this one and give the wrong contents.
    PutFile(folder.Path("a\xef\xbf\xbd.ecu"), "replacement character");
    std::string bytes;
    ReadError error;
    ASSERT_TRUE(ReadFileStart(folder.Path("a\xe9.ecu"), 100, bytes, error));
    EXPECT_EQ(bytes, "Latin-1");
    ASSERT_TRUE(ReadFileStart(folder.Path("a\xef\xbf\xbd.ecu"), 100, bytes, error));
    EXPECT_EQ(bytes, "replacement character");
}

// Nothing but a regular file is read, and the refusal comes at once: a FIFO is not opened in a way
// that waits for a writer, nor drained when one has bytes waiting.
TEST(FileRead, AnythingButARegularFileIsRefusedAtOnce)
{
    ScratchFolder folder;
    const std::string fifo = folder.Path("tubo.ecu");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.Path("vacia.ecu").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("tubo.ecu", folder.Path("enlace.ecu").c_str()), 0);
    // A writer with a whole record waiting: only the refusal keeps it from being read.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::string waiting = Pattern(112);
    // Exactly the 112 bytes that the loop asks for, so a read of the FIFO would succeed in full
    // and be noticed.
    ASSERT_EQ(::write(writer, waiting.data(), waiting.size()), static_cast<ssize_t>(waiting.size()));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder.Path("enchufe.ecu");
    // Strictly less, because the copy below includes the terminating zero.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // Binding is enough to create the socket's name in the folder; nothing needs to listen on it.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const struct
    {
        std::string path;
        TargetKind kind;
        const char* reason;
    } cases[] = {
        {fifo, TargetKind::Fifo, "es una tubería con nombre (FIFO), no un archivo normal"},
        {folder.Path("enlace.ecu"), TargetKind::Fifo, "es una tubería con nombre (FIFO), no un archivo normal"},
        {folder.Path("vacia.ecu"), TargetKind::Fifo, "es una tubería con nombre (FIFO), no un archivo normal"},
        {"/dev/zero", TargetKind::CharDevice, "es un dispositivo de caracteres, no un archivo normal"},
        {socketPath, TargetKind::Socket, "es un socket, no un archivo normal"},
    };
    for (const auto& c : cases) {
        std::string bytes = "untouched";
        ReadError error;
        EXPECT_FALSE(ReadFileStart(c.path, 112, bytes, error)) << c.path;
        // No system call is blamed for a refusal: systemError stays 0 and the kind carries the
        // reason.
        EXPECT_EQ(error.systemError, 0) << c.path;
        EXPECT_EQ(error.kind, c.kind) << c.path;
        EXPECT_EQ(ReadErrorReason(error), c.reason) << c.path;
        EXPECT_EQ(bytes, "untouched") << c.path;
    }
    // Room for 200 bytes, so getting exactly 112 back shows that the refused reads took nothing.
    // The descriptor was opened for reading and writing, so it can read its own bytes.
    std::string left(200, '\0');
    EXPECT_EQ(::read(writer, &left[0], left.size()), static_cast<ssize_t>(waiting.size()));
    ::close(writer);
    ::close(listener);
}
