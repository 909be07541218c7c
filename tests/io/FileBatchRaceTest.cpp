// Several programs writing the same names at once: none of them fails for the others' temporary
// files, backups or renames, and each file ends whole, as one of them wrote it.

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

#include "io/FileWrite.h"
#include "tests/support/ScratchFolder.h"

namespace {

constexpr int kWriters = 6;
constexpr int kRounds = 25;
const char* const kNames[] = {"same.png", "same.svg", "same.ecu"};

// What writer w writes into file f in round r: a header that says so, then bytes of its own.
std::string Contents(int w, int r, int f)
{
    char header[64];
    std::snprintf(header, sizeof header, "%d %d %d|", w, r, f);
    return header + Pattern(20000 + 1000 * f, static_cast<unsigned>(w * 1000 + r * 10 + f));
}

bool IsOneWritersWhole(const std::string& bytes, int f)
{
    int w = -1;
    int r = -1;
    int file = -1;
    return std::sscanf(bytes.c_str(), "%d %d %d|", &w, &r, &file) == 3 && file == f && bytes == Contents(w, r, f);
}

} // namespace

TEST(FileBatchRace, ConcurrentWritersOfTheSameFilesAllSucceed)
{
    ScratchFolder folder;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int r = 0; r < kRounds; ++r) {
                std::vector<std::string> contents;
                std::vector<FileToWrite> files;
                for (int f = 0; f < 3; ++f)
                    contents.push_back(Contents(w, r, f));
                for (int f = 0; f < 3; ++f)
                    files.push_back({folder.Path(kNames[f]), contents[static_cast<std::size_t>(f)]});
                WriteError error;
                if (!WriteFilesAllOrNothing(files, error)) {
                    std::fprintf(stderr, "writer %d round %d: %s\n", w, r, WriteErrorReason(error).c_str());
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    int failed = 0;
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failed;
    }
    EXPECT_EQ(failed, 0);
    for (int f = 0; f < 3; ++f)
        EXPECT_TRUE(IsOneWritersWhole(ReadFileBytes(folder.Path(kNames[f])), f)) << kNames[f];
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"same.ecu", "same.png", "same.svg"}));
}
