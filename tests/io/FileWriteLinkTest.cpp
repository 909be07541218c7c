// Writing through symbolic links: the link stays, the file at the end of its chain is written.

#include <gtest/gtest.h>

#include <cstring>

#include "io/FileWrite.h"
#include "tests/support/ScratchFolder.h"

// Checks that WriteFileContents, given a symbolic link, writes the file at the end of the chain
// and leaves each link as it was. The tests build links in scratch folders, write through the
// first one, then compare link texts, target bytes and folder listings. Loops, links to folders
// and another user's links in shared folders must be refused with nothing changed. The listings
// are taken in the links' folders as well as the target's, so a temporary file left in either
// would show.
TEST(FileWriteLink, ChainOfRelativeLinksWritesTheLastFile)
{
    ScratchFolder folder;
    ASSERT_EQ(::mkdir(folder.Path("sub").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(folder.Path("real").c_str(), 0755), 0);
    PutFile(folder.Path("real/plot.ecu"), "old", 0640);
    // first -> sub/second -> ../real/plot.ecu, each read from its own folder.
    ASSERT_EQ(::symlink("sub/second", folder.Path("first").c_str()), 0);
    // The text of this link counts from sub, where the link lies. Read from the folder of "first"
    // instead, "../real" would point outside the scratch folder.
    ASSERT_EQ(::symlink("../real/plot.ecu", folder.Path("sub/second").c_str()), 0);

    WriteError error;
    ASSERT_TRUE(WriteFileContents(folder.Path("first"), "new bytes", error)) << WriteErrorReason(error);

    // Replacing a name by renaming over it would turn the link into a regular file, so the type of
    // each link is checked as well as its text.
    EXPECT_TRUE(S_ISLNK(LinkStatus(folder.Path("first")).st_mode));
    EXPECT_TRUE(S_ISLNK(LinkStatus(folder.Path("sub/second")).st_mode));
    EXPECT_EQ(LinkContents(folder.Path("first")), "sub/second");
    EXPECT_EQ(LinkContents(folder.Path("sub/second")), "../real/plot.ecu");
    EXPECT_EQ(ReadFileBytes(folder.Path("real/plot.ecu")), "new bytes");
    EXPECT_EQ(LinkStatus(folder.Path("real/plot.ecu")).st_mode & 07777, mode_t(0640));
    EXPECT_EQ(NamesIn(folder.Path("real")), std::vector<std::string>{"plot.ecu"});
    EXPECT_EQ(NamesIn(folder.Path("sub")), std::vector<std::string>{"second"});
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"first", "real", "sub"}));
}

TEST(FileWriteLink, AbsoluteLinkIntoAnotherFolder)
{
    // Two separate folders, so that the link's folder and the target's can be told apart when
    // looking for leftovers.
    ScratchFolder here;
    ScratchFolder there;
    PutFile(there.Path("target.png"), "old");
    ASSERT_EQ(::symlink(there.Path("target.png").c_str(), here.Path("link.png").c_str()), 0);

    WriteError error;
    ASSERT_TRUE(WriteFileContents(here.Path("link.png"), "picture", error)) << WriteErrorReason(error);
    EXPECT_EQ(LinkContents(here.Path("link.png")), there.Path("target.png"));
    EXPECT_EQ(ReadFileBytes(there.Path("target.png")), "picture");
    EXPECT_EQ(NamesIn(here.Path()), std::vector<std::string>{"link.png"});
    EXPECT_EQ(NamesIn(there.Path()), std::vector<std::string>{"target.png"});
}

TEST(FileWriteLink, DanglingLinkCreatesItsTarget)
{
    ScratchFolder folder;
    // The target's name is relative and does not exist yet, so it must be created beside the link
    // and not in the current folder.
    ASSERT_EQ(::symlink("made.ecu", folder.Path("link.ecu").c_str()), 0);

    WriteError error;
    ASSERT_TRUE(WriteFileContents(folder.Path("link.ecu"), "record", error)) << WriteErrorReason(error);
    EXPECT_EQ(LinkContents(folder.Path("link.ecu")), "made.ecu");
    EXPECT_TRUE(S_ISREG(LinkStatus(folder.Path("made.ecu")).st_mode));
    EXPECT_EQ(ReadFileBytes(folder.Path("made.ecu")), "record");
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"link.ecu", "made.ecu"}));
}

TEST(FileWriteLink, LinkLoopIsReportedAndLeftAlone)
{
    ScratchFolder folder;
    ASSERT_EQ(::symlink("b", folder.Path("a").c_str()), 0);
    // The links a and b point at each other, so following them never reaches a file. The write
    // must stop with ELOOP, as the system does.
    ASSERT_EQ(::symlink("a", folder.Path("b").c_str()), 0);

    WriteError error;
    EXPECT_FALSE(WriteFileContents(folder.Path("a"), "x", error));
    EXPECT_EQ(error.failure, WriteFailure::System);
    EXPECT_EQ(WriteErrorReason(error), std::strerror(ELOOP));
    EXPECT_EQ(LinkContents(folder.Path("a")), "b");
    EXPECT_EQ(LinkContents(folder.Path("b")), "a");
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a", "b"}));
}

TEST(FileWriteLink, LinkToAFolderIsRefused)
{
    ScratchFolder folder;
    ASSERT_EQ(::mkdir(folder.Path("dir").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("dir", folder.Path("link").c_str()), 0);

    WriteError error;
    EXPECT_FALSE(WriteFileContents(folder.Path("link"), "x", error));
    EXPECT_EQ(error.failure, WriteFailure::Folder);
    EXPECT_EQ(LinkContents(folder.Path("link")), "dir");
    // Nothing is written inside the folder either: a link to a folder is not taken as a place to
    // put the file.
    EXPECT_TRUE(NamesIn(folder.Path("dir")).empty());
}

// In a sticky folder anyone may write to, a link is followed only when it is this user's or the
// folder owner's, as the system does when it protects such folders, whatever the machine's setting.
// Giving a link to another user needs root, as in CI.
TEST(FileWriteLink, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a link to another user";
    // Has to differ from 0, the user this test runs as, so that links and folders can belong to
    // someone else.
    const uid_t other = 65534;
    const struct
    {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a sticky shared folder", 01777, 0, other, false},
        {"own link in a sticky shared folder", 01777, 0, 0, true},
        {"the folder owner's link", 01777, other, other, true},
        {"another user's link in a shared folder without the sticky bit", 0777, 0, other, true},
        {"another user's link in a sticky folder only its group may write to", 01775, 0, other, true},
    };
    // The first row is refused because everything meets in it: mode 01777 has the sticky bit and
    // lets anyone write, and the link's owner is neither the writer, 0, nor the folder's owner, 0.
    // Each other row changes one part: the link's owner, the folder's owner, the sticky bit in
    // 0777, or the write permission for others in 01775. Each of these is enough for the link to
    // be followed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string shared = folder.Path("compartida");
        const std::string target = folder.Path("privado.png");
        const std::string link = shared + "/plot.png";
        ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, 0), 0);
        // Set with chmod because the mode given to mkdir is cut down by the process's umask, which
        // would usually remove the write permission for others that these cases depend on.
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        PutFile(target, "root's file", 0600);
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        // Changes the owner of the link itself. A plain chown would follow it and give away the
        // target instead.
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        WriteError error;
        const bool written = WriteFileContents(link, "new picture", error);
        EXPECT_EQ(written, c.followed) << WriteErrorReason(error);
        // The target lies outside the shared folder, so its bytes show whether the link was really
        // followed, whatever the call returned.
        EXPECT_EQ(ReadFileBytes(target), c.followed ? "new picture" : "root's file");
        EXPECT_TRUE(S_ISLNK(LinkStatus(link).st_mode));
        EXPECT_EQ(NamesIn(shared), std::vector<std::string>{"plot.png"});
        if (!c.followed) {
            EXPECT_EQ(error.failure, WriteFailure::ForeignLink);
            EXPECT_EQ(WriteErrorReason(error), "es un enlace simbólico de otro usuario en una carpeta compartida, y no se sigue");
        }
    }
}
