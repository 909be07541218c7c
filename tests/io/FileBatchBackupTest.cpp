// Backups of the files a batch replaces, on file systems without hard links (FAT, exFAT), where the
// old file is moved aside instead: the batch still works, and a failure still puts every file back.

#include <gtest/gtest.h>

#include <cerrno>

#include "FifoReader.h"
#include "io/BackupLink.h"
#include "io/FileWrite.h"
#include "tests/support/ScratchFolder.h"

namespace {

int g_linksLeft = 0; // links refused as a FAT file system does before the next one fails for good

// Puts link(2) back when the test ends.
class RefusedLinks
{
public:
    explicit RefusedLinks(BackupLinkFunction link) { g_backupLink = link; }
    ~RefusedLinks() { g_backupLink = ::link; }
    RefusedLinks(const RefusedLinks&) = delete;
    RefusedLinks& operator=(const RefusedLinks&) = delete;
};

int NoHardLinks(const char*, const char*)
{
    errno = EPERM;
    return -1;
}

int NoHardLinksThenAFailure(const char*, const char*)
{
    errno = g_linksLeft-- > 0 ? EPERM : EIO;
    return -1;
}

} // namespace

TEST(FileBatchBackup, ReplacesManyFilesWithoutHardLinks)
{
    RefusedLinks refused(NoHardLinks);
    ScratchFolder folder;
    const std::vector<std::string> names = {folder.Path("p.png"), folder.Path("p.svg"), folder.Path("p.ecu")};
    for (const std::string& name : names)
        PutFile(name, "old " + name, 0640);
    WriteError error;
    ASSERT_TRUE(WriteFilesAllOrNothing({{names[0], "new png"}, {names[1], "new svg"}, {names[2], "new ecu"}}, error))
        << WriteErrorReason(error);
    EXPECT_EQ(ReadFileBytes(names[0]), "new png");
    EXPECT_EQ(ReadFileBytes(names[1]), "new svg");
    EXPECT_EQ(ReadFileBytes(names[2]), "new ecu");
    EXPECT_EQ(LinkStatus(names[0]).st_mode & 07777, mode_t(0640));
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"p.ecu", "p.png", "p.svg"}));
}

// The first old file is moved aside; the second backup then fails, so the first must come back.
TEST(FileBatchBackup, AFailedBackupPutsBackTheFileMovedAside)
{
    RefusedLinks refused(NoHardLinksThenAFailure);
    g_linksLeft = 1;
    ScratchFolder folder;
    const std::vector<std::string> names = {folder.Path("a.png"), folder.Path("b.png"), folder.Path("c.png")};
    for (const std::string& name : names)
        PutFile(name, "old " + name);
    const ino_t oldA = LinkStatus(names[0]).st_ino;
    WriteError error;
    EXPECT_FALSE(WriteFilesAllOrNothing({{names[0], "new a"}, {names[1], "new b"}, {names[2], "new c"}}, error));
    EXPECT_EQ(error.systemError, EIO);
    EXPECT_EQ(error.index, 1u);
    for (const std::string& name : names)
        EXPECT_EQ(ReadFileBytes(name), "old " + name);
    EXPECT_EQ(LinkStatus(names[0]).st_ino, oldA);
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.png", "b.png", "c.png"}));
}

// As in FileBatch.ARenameThatFailsPutsBackWhatWasThere, the FIFO's reader turns b into a folder,
// so that b's rename fails after a's: a comes back from where it was moved aside.
TEST(FileBatchBackup, AFailedRenamePutsBackTheFileMovedAside)
{
    RefusedLinks refused(NoHardLinks);
    ScratchFolder folder;
    const std::string a = folder.Path("a.png");
    const std::string b = folder.Path("b.ecu");
    const std::string fifo = folder.Path("tuberia");
    PutFile(a, "old a");
    PutFile(b, "old b");
    const ino_t oldA = LinkStatus(a).st_ino;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoReader reader(fifo, std::numeric_limits<std::size_t>::max(), [&b] {
        ::unlink(b.c_str());
        ::mkdir(b.c_str(), 0755);
        ::close(::creat((b + "/inside").c_str(), 0644));
    });
    ASSERT_TRUE(reader.Valid());
    WriteError error;
    const bool written = WriteFilesAllOrNothing({{a, "new a"}, {b, "new b"}, {fifo, Pattern(1 << 20)}}, error);
    reader.Finish();
    EXPECT_FALSE(written);
    EXPECT_EQ(error.index, 1u);
    EXPECT_EQ(ReadFileBytes(a), "old a");
    EXPECT_EQ(LinkStatus(a).st_ino, oldA);
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.png", "b.ecu", "tuberia"}));
}
