// Reading the start of a file by its name's bytes.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "io/FileRead.h"
#include "tests/support/ScratchFolder.h"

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
    for (const auto& c : cases) {
        std::string bytes = "left over";
        int reason = 0;
        ASSERT_TRUE(ReadFileStart(folder.Path("a.ecu"), c.asked, bytes, reason)) << c.asked;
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
    for (const auto& c : cases) {
        std::string bytes = "untouched";
        int reason = 0;
        EXPECT_FALSE(ReadFileStart(folder.Path(c.name), 112, bytes, reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
        EXPECT_EQ(bytes, "untouched") << c.name;
    }
}

TEST(FileRead, NamesThatAreNotUtf8AreReadExactly)
{
    ScratchFolder folder;
    PutFile(folder.Path("a\xe9.ecu"), "Latin-1");
    PutFile(folder.Path("a\xef\xbf\xbd.ecu"), "replacement character");
    std::string bytes;
    int reason = 0;
    ASSERT_TRUE(ReadFileStart(folder.Path("a\xe9.ecu"), 100, bytes, reason));
    EXPECT_EQ(bytes, "Latin-1");
    ASSERT_TRUE(ReadFileStart(folder.Path("a\xef\xbf\xbd.ecu"), 100, bytes, reason));
    EXPECT_EQ(bytes, "replacement character");
}
