// Whether two names would write one file: how quelt-render refuses an output that names its input
// or another output before anything is written.

#include <gtest/gtest.h>

#include "io/FileWrite.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Runs in the scratch folder, so that relative names mean something known.
class SameFile : public testing::Test
{
protected:
    // The order matters: the old working directory is saved before chdir, and the relative names
    // after it land in the scratch folder. A failed assertion here keeps the test body from
    // running.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.Valid());
        ASSERT_NE(::getcwd(m_previous, sizeof m_previous), nullptr);
        ASSERT_EQ(::chdir(m_folder.Path().c_str()), 0);
        ASSERT_EQ(::mkdir("real", 0755), 0);
        ASSERT_EQ(::symlink("real", "linked"), 0);
        PutFile("real/in.ecu", "record");
        PutFile("real/copy.ecu", "record");
        ASSERT_EQ(::link("real/in.ecu", "hard.ecu"), 0);
        ASSERT_EQ(::symlink("real/in.ecu", "soft.ecu"), 0);
        // The link's target is not made, so this name exists as a link but leads to no file yet.
        ASSERT_EQ(::symlink("real/future.png", "dangling.png"), 0);
    }
    // Runs before m_folder is destroyed, so the process is no longer inside the folder when it
    // goes.
    void TearDown() override { ASSERT_EQ(::chdir(m_previous), 0); }

    std::string Absolute(const std::string& name) const { return m_folder.Path(name); }

    ScratchFolder m_folder;
    char m_previous[4096] = {};
};

} // namespace

TEST_F(SameFile, NamesOfOneFile)
{
    // The first pairs name a file that exists, by path, hard link or symbolic link. The last five
    // name files not yet made, which have no inode to compare: only the resolved folder and the
    // last name can tell.
    const std::pair<std::string, std::string> same[] = {
        {"real/in.ecu", "real/in.ecu"},
        {"real/in.ecu", Absolute("real/in.ecu")},
        {"real/in.ecu", "./real/../real/in.ecu"},
        {"real/in.ecu", "hard.ecu"},
        {"soft.ecu", "real/in.ecu"},
        {"linked/in.ecu", "hard.ecu"},
        {"new.png", "./new.png"},
        {"new.png", Absolute("new.png")},
        {"linked/new.png", "real/new.png"},
        {"dangling.png", "real/future.png"},
        {"dangling.png", Absolute("linked/future.png")},
    };
    for (const auto& [a, b] : same) {
        EXPECT_TRUE(NameSameFile(a, b)) << a << " / " << b;
        // Asked both ways round, because the answer must not depend on which name is a link or
        // missing.
        EXPECT_TRUE(NameSameFile(b, a)) << b << " / " << a;
    }
}

TEST_F(SameFile, NamesOfDifferentFiles)
{
    // Neither equal contents, nor an equal last name in another folder, nor a folder and a file
    // inside it count as one file.
    const std::pair<std::string, std::string> different[] = {
        {"real/in.ecu", "real/copy.ecu"}, // the same bytes, another file
        {"real/in.ecu", "new.png"},
        {"new.png", "new.ecu"},
        {"new.png", "real/new.png"},
        {"dangling.png", "real/in.ecu"},
        {"real", "real/in.ecu"},
    };
    for (const auto& [a, b] : different) {
        EXPECT_FALSE(NameSameFile(a, b)) << a << " / " << b;
        EXPECT_FALSE(NameSameFile(b, a)) << b << " / " << a;
    }
}
