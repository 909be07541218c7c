// Contents handed over in pieces as they are written: the same file as the whole bytes would give,
// the same all-or-nothing on a failure, and no piece asked for once the writing has failed.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "FifoReader.h"
#include "io/FileBatch.h"
#include "io/FileWrite.h"
#include "tests/support/ScratchFolder.h"

namespace {

// bytes in pieces of size (the last one shorter), counting the pieces taken and those offered after
// a refusal.
struct Pieces
{
    std::string bytes;
    std::size_t size;
    int taken = 0;
    int offeredAfterRefusal = 0;

    ContentPieces Contents()
    {
        return [this](const PutPiece& put) {
            bool refused = false;
            for (std::size_t at = 0; at < bytes.size(); at += size) {
                if (refused)
                    ++offeredAfterRefusal;
                if (!put(std::string_view(bytes).substr(at, size))) {
                    refused = true;
                    return false;
                }
                ++taken;
            }
            return true;
        };
    }
};

} // namespace

TEST(FileWritePieces, NewAndReplacedFilesHoldEveryPieceInOrder)
{
    ScratchFolder folder;
    const std::string path = folder.Path("solido.stl");
    for (const unsigned seed : {1u, 2u}) {
        Pieces pieces{Pattern(100000, seed), 4096};
        WriteError error;
        ASSERT_TRUE(WriteFileInPieces(path, pieces.Contents(), error)) << WriteErrorReason(error);
        EXPECT_EQ(pieces.taken, 25);
        EXPECT_EQ(ReadFileBytes(path), pieces.bytes);
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"solido.stl"});
    }
}

TEST(FileWritePieces, FullDiskKeepsTheOldFileAndAsksForNoMore)
{
    ScratchFolder folder;
    const std::string path = folder.Path("solido.stl");
    const std::string old = Pattern(300, 5);
    PutFile(path, old);
    Pieces pieces{Pattern(100000, 6), 1000};
    WriteError error;
    bool written;
    {
        FileSizeLimit limit(10000);
        written = WriteFileInPieces(path, pieces.Contents(), error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error.failure, WriteFailure::System);
    EXPECT_EQ(error.systemError, EFBIG);
    EXPECT_EQ(pieces.taken, 10);
    EXPECT_EQ(pieces.offeredAfterRefusal, 0);
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"solido.stl"});
}

// Pieces that stop without a failed write leave no file: a file cut short is no file.
TEST(FileWritePieces, PiecesThatStopOfThemselvesWriteNothing)
{
    ScratchFolder folder;
    const std::string path = folder.Path("solido.stl");
    WriteError error;
    EXPECT_FALSE(WriteFileInPieces(path, [](const PutPiece& put) { return put("half") && false; }, error));
    EXPECT_EQ(error.failure, WriteFailure::System);
    EXPECT_EQ(error.systemError, EIO);
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST(FileWritePieces, AFifosReaderGetsThePieces)
{
    ScratchFolder folder;
    const std::string path = folder.Path("tuberia");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    Pieces pieces{Pattern(1 << 20, 3), 65536};
    FifoReader reader(path);
    ASSERT_TRUE(reader.Valid());
    WriteError error;
    const bool written = WriteFileInPieces(path, pieces.Contents(), error);
    const std::string received = reader.Finish();
    EXPECT_TRUE(written) << WriteErrorReason(error);
    EXPECT_TRUE(received == pieces.bytes) << "received " << received.size() << " of " << pieces.bytes.size();
    EXPECT_TRUE(S_ISFIFO(LinkStatus(path).st_mode));
}

// In a batch, pieces staged beside whole files change nothing until the batch commits.
TEST(FileWritePieces, BatchStagesPiecesBesideWholeFiles)
{
    ScratchFolder folder;
    const std::string stl = folder.Path("solido.stl");
    const std::string ecu = folder.Path("silla.ecu");
    PutFile(stl, "old");
    Pieces pieces{Pattern(50000, 8), 7000};
    FileBatch batch;
    WriteError error;
    ASSERT_TRUE(batch.Examine({stl, ecu}, error));
    ASSERT_TRUE(batch.Stage(0, pieces.Contents(), error)) << WriteErrorReason(error);
    EXPECT_EQ(ReadFileBytes(stl), "old");
    ASSERT_TRUE(batch.Stage(1, "record", error)) << WriteErrorReason(error);
    ASSERT_TRUE(batch.Commit(error)) << WriteErrorReason(error);
    EXPECT_EQ(ReadFileBytes(stl), pieces.bytes);
    EXPECT_EQ(ReadFileBytes(ecu), "record");
}
