// Files written all or nothing with their contents handed over one at a time, as a sweep's frames are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FifoReader.h"
#include "io/FileBatch.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Drives a FileBatch through its three steps: Examine takes the names, Stage hands over one
// entry's contents by index, and Commit puts the regular files in place. The tests look at the
// scratch folder between steps to see when names and bytes may change, and at the WriteError that
// is passed through every call. FrameNames lists frame0.png, frame1.png and so on in order, so
// position i in that list, the index given to Stage and error.index all mean the same file.
std::vector<std::string> FrameNames(const ScratchFolder& folder, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(folder.Path("frame" + std::to_string(i) + ".png"));
    return names;
}

} // namespace

TEST(FileBatchStaging, NothingIsInPlaceUntilTheCommit)
{
    ScratchFolder folder;
    PutFile(folder.Path("frame1.png"), "old frame");
    const std::vector<std::string> names = FrameNames(folder, 3);
    FileBatch batch;
    WriteError error;
    ASSERT_TRUE(batch.Examine(names, error)) << WriteErrorReason(error);
    // Both situations are checked after each Stage: frame1.png has old bytes that must survive,
    // and frame0.png is new and must not appear. An existing file has its type bits set in
    // st_mode, so 0 means that nothing was found there.
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(batch.Stage(i, Pattern(5000, static_cast<unsigned>(i)), error)) << WriteErrorReason(error);
        EXPECT_EQ(ReadFileBytes(folder.Path("frame1.png")), "old frame");
        EXPECT_EQ(LinkStatus(folder.Path("frame0.png")).st_mode, 0u);
    }
    ASSERT_TRUE(batch.Commit(error)) << WriteErrorReason(error);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(ReadFileBytes(names[i]) == Pattern(5000, static_cast<unsigned>(i))) << names[i];
    // Comparing the whole listing also shows that no temporary file or backup outlives the commit.
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"frame0.png", "frame1.png", "frame2.png"}));
}

TEST(FileBatchStaging, ABatchGivenUpLeavesEveryFileAsItWas)
{
    struct Case
    {
        const char* name;
        std::size_t staged; // entries staged before the batch is given up
        bool commit;        // Commit is tried, and must fail, with entries still unstaged
    };
    // Of the four entries, frame0 and frame3 replace old files while frame1 and frame2 would be
    // new, so giving up must both keep old bytes and leave no new names.
    const Case cases[] = {
        {"nothing staged", 0, false},
        {"some staged", 2, false},
        {"all staged, no commit", 4, false},
        {"commit with one missing", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        PutFile(folder.Path("frame0.png"), "old 0");
        PutFile(folder.Path("frame3.png"), "old 3");
        const std::vector<std::string> before = NamesIn(folder.Path());
        {
            // The batch lives in an inner block so that its destructor has run before the folder
            // is examined. In the cases without a commit, that destruction is the only thing that
            // gives the batch up.
            FileBatch batch;
            WriteError error;
            ASSERT_TRUE(batch.Examine(FrameNames(folder, 4), error));
            for (std::size_t i = 0; i < c.staged; ++i)
                ASSERT_TRUE(batch.Stage(i, "new", error));
            if (c.commit) {
                EXPECT_FALSE(batch.Commit(error));
                // Entries 0 to 2 are staged in this case, so the first one missing is 3, which
                // equals the staged count.
                EXPECT_EQ(error.index, c.staged);
            }
        }
        EXPECT_EQ(NamesIn(folder.Path()), before);
        EXPECT_EQ(ReadFileBytes(folder.Path("frame0.png")), "old 0");
        EXPECT_EQ(ReadFileBytes(folder.Path("frame3.png")), "old 3");
    }
}

TEST(FileBatchStaging, AFrameThatCannotBeStagedTakesTheOthersAway)
{
    ScratchFolder folder;
    std::vector<std::string> names = FrameNames(folder, 3);
    // A name in a folder that does not exist passes Examine and fails only when its contents are
    // staged.
    names[1] = folder.Path("no-existe/frame1.png");
    FileBatch batch;
    WriteError error;
    ASSERT_TRUE(batch.Examine(names, error));
    ASSERT_TRUE(batch.Stage(0, "first", error));
    EXPECT_FALSE(batch.Stage(1, "second", error));
    EXPECT_EQ(error.failure, WriteFailure::System);
    EXPECT_EQ(error.index, 1u);
    // The first frame's staged bytes are already gone here, with the batch still alive: the
    // failing Stage cleans up without waiting for the destructor.
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
    // The batch stays failed: nothing more is written, and the failure is told again.
    EXPECT_FALSE(batch.Stage(2, "third", error));
    EXPECT_FALSE(batch.Commit(error));
    // Still 1, although entry 2 was tried since: later calls repeat the first failure and do not
    // report their own index.
    EXPECT_EQ(error.index, 1u);
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST(FileBatchStaging, AFileNamedTwiceAmongManyIsFoundBeforeAnythingIsWritten)
{
    ScratchFolder folder;
    ASSERT_EQ(::mkdir(folder.Path("sub").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("sub", folder.Path("enlace").c_str()), 0);
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i)
        names.push_back(folder.Path("sub/frame" + std::to_string(i) + ".png"));
    // The same file as entry 500, reached through the link to sub, so comparing the names as text
    // would not find it.
    names.push_back(folder.Path("enlace/frame500.png"));
    FileBatch batch;
    WriteError error;
    EXPECT_FALSE(batch.Examine(names, error));
    EXPECT_EQ(error.failure, WriteFailure::NamedTwice);
    // The index is that of the second mention, 1000, not of the first, 500.
    EXPECT_EQ(error.index, 1000u);
    EXPECT_TRUE(NamesIn(folder.Path("sub")).empty());
}

TEST(FileBatchStaging, ABatchExaminedAgainAfterAFailureStartsAfresh)
{
    ScratchFolder folder;
    const std::vector<std::string> names = FrameNames(folder, 2);
    FileBatch batch;
    WriteError error;
    ASSERT_FALSE(batch.Examine({names[0], folder.Path("./frame0.png")}, error));
    ASSERT_EQ(error.failure, WriteFailure::NamedTwice);

    ASSERT_TRUE(batch.Examine(names, error));
    // The error still held NamedTwice from the failed call, so a success has to clear it.
    EXPECT_EQ(error.failure, WriteFailure::None);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(batch.Stage(i, "frame", error));
        EXPECT_EQ(error.failure, WriteFailure::None);
    }
    EXPECT_TRUE(batch.Commit(error));
    EXPECT_EQ(error.failure, WriteFailure::None);
    EXPECT_EQ(error.index, 0u);
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"frame0.png", "frame1.png"}));
}

// A FIFO's frame goes to its reader as it is staged, so that a sweep into FIFOs holds one frame
// at a time; the regular files of the batch still wait for the commit.
TEST(FileBatchStaging, AFifoTakesItsFrameWhenItIsStaged)
{
    ScratchFolder folder;
    const std::string fifo = folder.Path("tuberia.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FileBatch batch;
    WriteError error;
    ASSERT_TRUE(batch.Examine({fifo, folder.Path("s.ecu")}, error)) << WriteErrorReason(error);
    EXPECT_TRUE(batch.WritesAtOnce(0));
    EXPECT_FALSE(batch.WritesAtOnce(1));
    {
        // Examine has passed with no reader on the FIFO, but Stage writes to it at once and so
        // needs one open by then. The block closes the reader before the commit, which must
        // therefore have nothing left to send.
        FifoReader reader(fifo);
        ASSERT_TRUE(reader.Valid());
        ASSERT_TRUE(batch.Stage(0, Pattern(100000), error)) << WriteErrorReason(error);
        EXPECT_TRUE(reader.Finish() == Pattern(100000));
    }
    ASSERT_TRUE(batch.Stage(1, "record", error)) << WriteErrorReason(error);
    EXPECT_EQ(LinkStatus(folder.Path("s.ecu")).st_mode, 0u);
    ASSERT_TRUE(batch.Commit(error)) << WriteErrorReason(error);
    EXPECT_EQ(ReadFileBytes(folder.Path("s.ecu")), "record");
}
