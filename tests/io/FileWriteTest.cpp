// Writing regular files: new and replaced files, and failures that must leave the old file whole.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "io/FileWrite.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Sets the umask for as long as the object lives. The umask belongs to the whole process, so one
// left changed would alter the modes of files made by later tests.
class UmaskSetting
{
public:
    explicit UmaskSetting(mode_t mask) : m_previous(::umask(mask)) {}
    ~UmaskSetting() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

// Copies the text into a string, so that checks compare characters and a later strerror call
// cannot change it.
std::string SystemText(int error) { return std::strerror(error); }

} // namespace

// The parameter is a umask, then the permission bits a new file must have under it.
class NewFileMode : public testing::TestWithParam<std::pair<mode_t, mode_t>>
{
};

TEST_P(NewFileMode, NewFileHasTheBytesAndTheUmasksMode)
{
    const auto [mask, expectedMode] = GetParam();
    ScratchFolder folder;
    ASSERT_TRUE(folder.Valid());
    const std::string path = folder.Path("nuevo.ecu");
    const std::string bytes = Pattern(112);

    WriteError error;
    {
        // The inner block puts the old umask back before the checks, and also when the assertion
        // returns early.
        UmaskSetting umask(mask);
        ASSERT_TRUE(WriteFileContents(path, bytes, error)) << WriteErrorReason(error);
    }
    EXPECT_EQ(ReadFileBytes(path), bytes);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
    EXPECT_EQ(LinkStatus(path).st_mode & 07777, expectedMode);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"nuevo.ecu"});
}

// The expected mode is 0666 without the mask's bits: 022 leaves 0644, 077 leaves 0600, 002 leaves
// 0664 and 0 leaves all of 0666.
INSTANTIATE_TEST_SUITE_P(Umasks, NewFileMode,
                         testing::Values(std::make_pair(mode_t(022), mode_t(0644)),
                                         std::make_pair(mode_t(077), mode_t(0600)),
                                         std::make_pair(mode_t(002), mode_t(0664)),
                                         std::make_pair(mode_t(0), mode_t(0666))));

TEST(FileWrite, ReplacingKeepsThePermissionBits)
{
    // Creation under the umask 022 could not give 0664, since 0664 without 022 is 0644, nor could
    // the usual 0666 give the execute bits of 0755. The old file's mode has to be carried over on
    // purpose.
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0604), mode_t(0755), mode_t(0664)}) {
        ScratchFolder folder;
        ASSERT_TRUE(folder.Valid());
        const std::string path = folder.Path("viejo.png");
        // The old contents are longer than the new 300 bytes, so a tail left from them would fail
        // the comparison.
        PutFile(path, Pattern(5000, 7), mode);
        const std::string bytes = Pattern(300, 9);

        WriteError error;
        UmaskSetting umask(022);
        ASSERT_TRUE(WriteFileContents(path, bytes, error)) << WriteErrorReason(error);
        EXPECT_EQ(ReadFileBytes(path), bytes) << std::oct << mode;
        EXPECT_EQ(LinkStatus(path).st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"viejo.png"});
    }
}

TEST(FileWrite, EmptyContentsGiveAnEmptyFile)
{
    ScratchFolder folder;
    const std::string path = folder.Path("vacio");
    PutFile(path, "old contents");
    WriteError error;
    // A default string_view has size 0 and a null data pointer. The write must still replace the
    // old contents and not take this for nothing to do.
    ASSERT_TRUE(WriteFileContents(path, std::string_view(), error)) << WriteErrorReason(error);
    EXPECT_EQ(ReadFileBytes(path), "");
}

TEST(FileWrite, NameIsUsedByteForByte)
{
    ScratchFolder folder;
    // The two names differ in one byte, and neither is valid UTF-8. A conversion that put one
    // replacement character for both bytes would make them the same name, and the second write
    // would overwrite the first.
    const std::string latin1Name = "a\xe9.png"; // not UTF-8
    const std::string otherName = "a\xe8.png";
    WriteError error;
    ASSERT_TRUE(WriteFileContents(folder.Path(latin1Name), "one", error)) << WriteErrorReason(error);
    ASSERT_TRUE(WriteFileContents(folder.Path(otherName), "two", error)) << WriteErrorReason(error);
    // 0xe8 sorts before 0xe9, so the file written second is listed first.
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{otherName, latin1Name}));
    EXPECT_EQ(ReadFileBytes(folder.Path(latin1Name)), "one");
    EXPECT_EQ(ReadFileBytes(folder.Path(otherName)), "two");
}

TEST(FileWrite, FullDiskKeepsTheOldFileAndSaysWhy)
{
    ScratchFolder folder;
    const std::string path = folder.Path("imagen.png");
    const std::string old = Pattern(200, 3);
    PutFile(path, old);

    WriteError error;
    // Declared outside the block so that the limit is gone before the checks read files or print.
    bool written;
    {
        // The first write is cut short at the limit, the next one fails.
        FileSizeLimit limit(4096);
        written = WriteFileContents(path, Pattern(10000, 4), error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error.failure, WriteFailure::System);
    EXPECT_EQ(error.systemError, EFBIG);
    EXPECT_EQ(WriteErrorReason(error), SystemText(EFBIG));
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"imagen.png"});
}

TEST(FileWrite, FullDiskLeavesNoNewFile)
{
    ScratchFolder folder;
    WriteError error;
    bool written;
    {
        // Only 16 of the 112 bytes fit, so the write fails after it has begun, and what was
        // written must be gone as well.
        FileSizeLimit limit(16);
        written = WriteFileContents(folder.Path("nuevo.ecu"), Pattern(112), error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error.systemError, EFBIG);
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST(FileWrite, MissingFolderIsReported)
{
    ScratchFolder folder;
    WriteError error;
    EXPECT_FALSE(WriteFileContents(folder.Path("no-existe/nuevo.ecu"), "x", error));
    EXPECT_EQ(error.failure, WriteFailure::System);
    EXPECT_EQ(WriteErrorReason(error), SystemText(ENOENT));
    // The missing folder must not be created on the way either.
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST(FileWrite, ReadOnlyFolderKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ScratchFolder folder;
    const std::string path = folder.Path("viejo.ecu");
    PutFile(path, "old");
    // Without write permission on the folder no name can be added, renamed or removed in it. The
    // mode is put back before the checks, so that the scratch folder can be cleared even when one
    // fails.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0500), 0);
    WriteError error;
    const bool written = WriteFileContents(path, "new", error);
    ::chmod(folder.Path().c_str(), 0700);
    EXPECT_FALSE(written);
    EXPECT_EQ(WriteErrorReason(error), SystemText(EACCES));
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"viejo.ecu"});
}

TEST(FileWrite, ReadOnlyFileIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ScratchFolder folder;
    const std::string path = folder.Path("solo-lectura.ecu");
    // Renaming over a file asks for write permission on the folder, not on the file. Mode 0444
    // would not stop such a replacement by itself, so the refusal has to come from looking at the
    // file's own permission.
    PutFile(path, "old", 0444);
    WriteError error;
    EXPECT_FALSE(WriteFileContents(path, "new", error));
    EXPECT_EQ(WriteErrorReason(error), SystemText(EACCES));
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(LinkStatus(path).st_mode & 07777, mode_t(0444));
}
