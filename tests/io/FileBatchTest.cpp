// Several files written all or nothing: a failure anywhere leaves every regular file as it was.

#include <gtest/gtest.h>

#include <cstring>

#include "FifoReader.h"
#include "io/FileWrite.h"
#include "tests/support/ScratchFolder.h"

// Checks WriteFilesAllOrNothing, which takes pairs of name and contents and either writes them all
// or reports the entry that failed. The tests set up a scratch folder, make one call, then compare
// bytes, modes, inode numbers and the full list of names with what was there before. Failures are
// provoked both before any file is renamed and in the middle of the renames. FIFOs take part
// through a FifoReader, which must be open before the call and finished before the results are
// checked.
TEST(FileBatch, EveryFileIsWrittenAndNothingElseIsLeft)
{
    ScratchFolder folder;
    PutFile(folder.Path("a.png"), "old a");
    PutFile(folder.Path("c.ecu"), "old c", 0600);
    const std::string a = Pattern(3000, 1);
    const std::string b = Pattern(112, 2);
    // Has the same length as b and differs only in Pattern's second argument, so contents swapped
    // between the two entries show in the bytes and not in the sizes.
    const std::string c = Pattern(112, 3);

    WriteError error;
    ASSERT_TRUE(WriteFilesAllOrNothing(
        {{folder.Path("a.png"), a}, {folder.Path("b.ecu"), b}, {folder.Path("c.ecu"), c}}, error))
        << WriteErrorReason(error);
    EXPECT_EQ(ReadFileBytes(folder.Path("a.png")), a);
    EXPECT_EQ(ReadFileBytes(folder.Path("b.ecu")), b);
    EXPECT_EQ(ReadFileBytes(folder.Path("c.ecu")), c);
    // The replaced file keeps its own mode, although its contents come from a new write.
    EXPECT_EQ(LinkStatus(folder.Path("c.ecu")).st_mode & 07777, mode_t(0600));
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.png", "b.ecu", "c.ecu"}));
}

TEST(FileBatch, AFailureInAnyEntryChangesNoFile)
{
    struct Case
    {
        const char* name;
        // A function rather than a plain name, because some cases must first create a folder, FIFO
        // or link inside the scratch folder, which exists only once the loop is running.
        std::function<std::string(const ScratchFolder&)> second; // makes the entry that fails
        WriteFailure failure;
    };
    const Case cases[] = {
        {"second cannot be staged",
         [](const ScratchFolder& f) { return f.Path("no-existe/b.ecu"); }, WriteFailure::System},
        {"second is a folder",
         [](const ScratchFolder& f) {
             ::mkdir(f.Path("b.ecu").c_str(), 0755);
             return f.Path("b.ecu");
         },
         WriteFailure::Folder},
        {"second is a FIFO nobody reads",
         [](const ScratchFolder& f) {
             ::mkfifo(f.Path("b.ecu").c_str(), 0600);
             return f.Path("b.ecu");
         },
         WriteFailure::FifoWithoutReader},
        {"second names the first again through a link",
         [](const ScratchFolder& f) {
             ::symlink("a.png", f.Path("b.ecu").c_str());
             return f.Path("b.ecu");
         },
         WriteFailure::NamedTwice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        PutFile(folder.Path("a.png"), "old picture");
        const std::string second = c.second(folder);
        // Taken after the case has made its entry, so that the folder, FIFO or link counts as
        // already there, and before the write, so that a stray temporary file or a new c.ecu would
        // show as a difference.
        const std::vector<std::string> names = NamesIn(folder.Path());

        WriteError error;
        EXPECT_FALSE(WriteFilesAllOrNothing(
            {{folder.Path("a.png"), "new picture"}, {second, "new record"}, {folder.Path("c.ecu"), "new"}}, error));
        EXPECT_EQ(error.failure, c.failure);
        // The failing entry is the second in each case. For the link to a.png this means that the
        // later mention is blamed, not the first.
        EXPECT_EQ(error.index, 1u);
        EXPECT_EQ(ReadFileBytes(folder.Path("a.png")), "old picture");
        EXPECT_EQ(NamesIn(folder.Path()), names);
    }
}

// The FIFO is written after every file is staged and before any is renamed: its reader turns b
// into a folder that holds a file then, so the rename of b fails after a's. What a replaced is put
// back; a new a is taken away.
TEST(FileBatch, ARenameThatFailsPutsBackWhatWasThere)
{
    const struct
    {
        const char* name;
        bool aExisted;
        const char* aName;
        std::vector<std::string> namesAfter;
    } cases[] = {
        {"a existed", true, "a.png", {"a.png", "b.ecu", "tuberia"}},
        {"a is new", false, "nuevo.png", {"b.ecu", "tuberia"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string a = folder.Path(c.aName);
        const std::string b = folder.Path("b.ecu");
        const std::string fifo = folder.Path("tuberia");
        ino_t oldA = 0;
        if (c.aExisted) {
            PutFile(a, "old a");
            // The inode number tells the old file itself from a copy with the same bytes: putting
            // back must return the original.
            oldA = LinkStatus(a).st_ino;
        }
        PutFile(b, "old b");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

        // The callback runs on the reading thread after its first read, of at most 16384 bytes.
        // The 1 MiB sent is far more than a pipe holds by default, so the writer cannot finish
        // until the callback returns and draining goes on. By then b is already a folder, and
        // renaming a file onto it fails. The callback holds b by reference, so b must be declared
        // before the reader.
        FifoReader reader(fifo, std::numeric_limits<std::size_t>::max(), [&b] {
            ::unlink(b.c_str());
            ::mkdir(b.c_str(), 0755);
            ::close(::creat((b + "/inside").c_str(), 0644));
        });
        ASSERT_TRUE(reader.Valid());
        WriteError error;
        const bool written = WriteFilesAllOrNothing({{a, "new a"}, {b, "new b"}, {fifo, Pattern(1 << 20)}}, error);
        // Joins the reading thread, so nothing touches the folder while the checks below run.
        reader.Finish();

        EXPECT_FALSE(written);
        EXPECT_EQ(error.failure, WriteFailure::System);
        // Blames b, entry 1, and not the FIFO at entry 2, whose bytes had already gone out.
        EXPECT_EQ(error.index, 1u);
        if (c.aExisted) {
            EXPECT_EQ(ReadFileBytes(a), "old a");
            EXPECT_EQ(LinkStatus(a).st_ino, oldA);
        }
        EXPECT_EQ(NamesIn(folder.Path()), c.namesAfter);
        // The folder that took b's place is left with its contents: undoing the batch removes only
        // what the batch itself put there.
        EXPECT_EQ(NamesIn(b), std::vector<std::string>{"inside"});
    }
}

TEST(FileBatch, FifoGetsItsBytesWithTheFiles)
{
    ScratchFolder folder;
    const std::string fifo = folder.Path("tuberia");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string picture = Pattern(1 << 20, 5);

    FifoReader reader(fifo);
    ASSERT_TRUE(reader.Valid());
    WriteError error;
    const bool written = WriteFilesAllOrNothing({{fifo, picture}, {folder.Path("s.ecu"), "record"}}, error);
    // Finish comes before the expectations because it drains what is left in the pipe; until then
    // the received bytes may be incomplete.
    const std::string received = reader.Finish();
    EXPECT_TRUE(written) << WriteErrorReason(error);
    EXPECT_TRUE(received == picture);
    EXPECT_EQ(ReadFileBytes(folder.Path("s.ecu")), "record");
}

TEST(FileBatch, SameFileTwiceIsRefusedBeforeWriting)
{
    ScratchFolder folder;
    WriteError error;
    // The two spellings differ as text but lead to the same file, so the names have to be resolved
    // before they are compared.
    EXPECT_FALSE(WriteFilesAllOrNothing({{folder.Path("x.png"), "one"}, {folder.Path("./x.png"), "two"}}, error));
    EXPECT_EQ(error.failure, WriteFailure::NamedTwice);
    EXPECT_EQ(WriteErrorReason(error), "se ha pedido escribirlo dos veces a la vez");
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}
