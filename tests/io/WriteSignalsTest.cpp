// Signals around writing: a file-size limit fails the write instead of ending the program, and
// SIGTERM, SIGINT or SIGHUP take the hidden files of a batch with them. Each case runs in a child
// process, since the signals and limits are the process's own.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>

#include "io/BackupLink.h"
#include "io/EndingSignals.h"
#include "io/FileBatch.h"
#include "io/FileWrite.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The child's status as waitpid gives it; body returns the child's exit code.
int InChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

TEST(WriteSignals, FileSizeLimitFailsTheWriteAndKeepsTheOldFile)
{
    ScratchFolder folder;
    const std::string path = folder.Path("grande.png");
    PutFile(path, "old picture");
    const int status = InChild([&path] {
        const rlimit limit = {4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 10;
        WriteError error;
        if (WriteFileContents(path, Pattern(64 * 1024), error))
            return 11;
        if (error.failure != WriteFailure::System || error.systemError != EFBIG)
            return 12;
        // The program goes on, and writes what fits.
        return WriteFileContents(path + ".ecu", "small", error) ? 0 : 13;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileBytes(path), "old picture");
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"grande.png", "grande.png.ecu"}));
}

TEST(WriteSignals, AnEndingSignalTakesTheStagedFilesAwayAndEndsByIt)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        ScratchFolder folder;
        const std::vector<std::string> names = {folder.Path("a.png"), folder.Path("b.png"), folder.Path("c.png")};
        PutFile(names[1], "old b");
        const int status = InChild([&names, signal] {
            RemoveFilesOnEndingSignals();
            FileBatch batch;
            WriteError error;
            if (!batch.Examine(names, error) || !batch.Stage(0, Pattern(5000), error)
                || !batch.Stage(1, Pattern(5000, 2), error))
                return 10;
            ::raise(signal);
            return 11;
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(ReadFileBytes(names[1]), "old b");
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"b.png"});
    }
}

// A signal during the renames waits for them: the files change whole, then the program ends.
TEST(WriteSignals, AnEndingSignalDuringTheCommitWaitsForItsEnd)
{
    ScratchFolder folder;
    const std::vector<std::string> names = {folder.Path("a.png"), folder.Path("b.png")};
    PutFile(names[0], "old a");
    PutFile(names[1], "old b");
    const int status = InChild([&names] {
        RemoveFilesOnEndingSignals();
        FileBatch batch;
        WriteError error;
        if (!batch.Examine(names, error) || !batch.Stage(0, "new a", error) || !batch.Stage(1, "new b", error))
            return 10;
        // Sent while the first backup is made, after which the renames begin.
        g_backupLink = [](const char* existing, const char* name) {
            ::kill(::getpid(), SIGTERM);
            return ::link(existing, name);
        };
        return batch.Commit(error) ? 0 : 11;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(ReadFileBytes(names[0]), "new a");
    EXPECT_EQ(ReadFileBytes(names[1]), "new b");
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.png", "b.png"}));
}

TEST(WriteSignals, ASignalIgnoredAtTheStartStaysIgnored)
{
    const int status = InChild([] {
        std::signal(SIGHUP, SIG_IGN);
        RemoveFilesOnEndingSignals();
        ::raise(SIGHUP);
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
