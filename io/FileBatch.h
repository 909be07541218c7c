#pragma once
// Files written all or nothing, their contents handed over one at a time, so that many pictures
// need not be held in memory together. WriteFilesAllOrNothing is this in one call.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io/FileWrite.h"
#include "io/StagedFile.h"
#include "io/WriteTarget.h"

class FileBatch
{
public:
    FileBatch() = default;
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;
    // Whatever was staged and not committed is taken away again.
    ~FileBatch() = default;

    // Looks at every name before anything is written: a name that is no file to write, or one file
    // named twice, fails here. On failure, error.index is the entry that failed.
    bool Examine(const std::vector<std::string>& paths, WriteError& error);

    // True for a FIFO or a device, which Stage writes into at once.
    bool WritesAtOnce(std::size_t index) const;

    // The contents of the index-th file: a regular file's are written into a temporary file beside
    // it; a FIFO or a device takes them at once, so that a sweep into them holds one picture at a
    // time. A failure ends the batch: every temporary file is gone, and the regular files are as
    // they were (what a FIFO or a device took cannot be taken back).
    bool Stage(std::size_t index, std::string_view bytes, WriteError& error);
    // The same for contents made piece by piece as they are written, so that a large file is never
    // held whole.
    bool Stage(std::size_t index, const ContentPieces& pieces, WriteError& error);

    // Once every file is staged: renames every staged file into place, all of them or, on a
    // failure, none, even should SIGTERM, SIGINT or SIGHUP come meanwhile (they wait until it is
    // done). Either way the batch ends, with no temporary file or backup left. After a failure,
    // Stage and Commit fail again with it.
    bool Commit(WriteError& error);

private:
    bool Look(const std::vector<std::string>& paths, WriteError& error, bool& repeated);
    bool GiveUp(WriteError& error, WriteFailure failure, int systemError, std::size_t index);
    void End();

    std::vector<WriteTarget> m_targets;
    std::vector<StagedFile> m_staged;
    std::vector<bool> m_ready;
    WriteError m_failure; // the failure that ended the batch, if one did
};
