#pragma once
// The one way the program writes a file. Paths are bytes, used exactly as given.
//
// A regular file, or a name not taken yet, is written through a temporary file in the same
// folder: written whole, synced, then renamed over the target, so a failure at any point leaves
// the old file whole and no new or temporary file behind. A replaced file keeps its permission
// bits; a new one gets 0666 less the umask. A symbolic link stays a link: the file at the end of
// its chain is what gets written, and a dangling link has that file created; but in a sticky folder
// that anyone may write to, another user's link is refused (see FindWriteTarget).
//
// Whatever else a name already is is never replaced or removed. FIFOs and character devices are
// written into directly, because what the user asked for is the reader or the device (/dev/null
// swallows the bytes, /dev/full fails with the system's "no space" reason). Folders, sockets and
// block devices are refused untouched.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class WriteFailure
{
    None,
    System,            // the system refused; systemError holds its errno
    Folder,            // refused: the name is a folder
    Socket,            // refused: the name is a socket
    BlockDevice,       // refused: the name is a block device
    OtherNode,         // refused: the name is something else that is not a regular file
    FifoWithoutReader, // a FIFO that no process has open for reading
    NamedTwice,        // a batch names one file twice
    ForeignLink,       // refused: another user's link in a sticky folder anyone may write to
};

struct WriteError
{
    WriteFailure failure = WriteFailure::None;
    int systemError = 0;
    std::size_t index = 0; // the file of a batch that failed
};

// What to show after the caller's own message, as in "No se puede guardar el archivo %1: %2": the
// system's text for systemError (in the locale's language) or, in Spanish, why the name was refused.
std::string WriteErrorReason(const WriteError& error);

bool WriteFileContents(const std::string& path, std::string_view bytes, WriteError& error);

// Contents made piece by piece as they are written, for a file too large to hold whole. PutPiece
// takes the next piece and returns false once the write has failed; ContentPieces hands every piece
// to it in order and returns false as soon as it does, true otherwise.
using PutPiece = std::function<bool(std::string_view piece)>;
using ContentPieces = std::function<bool(const PutPiece& put)>;

// WriteFileContents for contents in pieces: the same rules, all or nothing for a regular file.
bool WriteFileInPieces(const std::string& path, const ContentPieces& pieces, WriteError& error);

struct FileToWrite
{
    std::string path;
    std::string_view bytes; // the caller keeps them alive until the call returns
};

// All or nothing for the regular files among files: every one is staged in its temporary file
// first, and a failure at any point leaves each of them as it was. FIFOs and character devices are
// written after every regular file is staged and before any is renamed into place, so their
// failure still changes no regular file; bytes already taken by a FIFO or device cannot be taken
// back, though. On failure, error.index is the entry that failed. Another program writing the same
// names at the same time is no failure: each file ends whole, as the last of them wrote it.
bool WriteFilesAllOrNothing(const std::vector<FileToWrite>& files, WriteError& error);

// True when writing a and writing b would write the same file: the same file on disk (hard links,
// symbolic links, relative and absolute names), or the same name once links and folders are
// resolved when the file does not exist yet.
bool NameSameFile(const std::string& a, const std::string& b);

// The file one name writes, looked up once, for comparing many names with it.
class NamedFile
{
public:
    explicit NamedFile(std::string path);

    // NameSameFile(path, other).
    bool IsNamedBy(const std::string& other) const;

private:
    std::string m_path;
    bool m_found = false;
    std::string m_identity;
};
