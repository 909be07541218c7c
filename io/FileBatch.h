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

    // The contents of the index-th file: a regular file's are written into a temporary file beside
    // it; a FIFO's or a device's are kept until Commit. A failure ends the batch: every temporary
    // file is gone, and the files are as they were.
    bool Stage(std::size_t index, std::string_view bytes, WriteError& error);

    // Once every file is staged: writes the FIFOs and devices, then renames every staged file into
    // place. A failure at any point leaves each regular file as it was. Either way the batch ends,
    // with no temporary file or backup left. After a failure, Stage and Commit fail again with it.
    bool Commit(WriteError& error);

private:
    bool GiveUp(WriteError& error, WriteFailure failure, int systemError, std::size_t index);
    void End();

    std::vector<WriteTarget> m_targets;
    std::vector<StagedFile> m_staged;
    std::vector<bool> m_ready;
    std::vector<std::string> m_nodeBytes;
    WriteError m_failure; // the failure that ended the batch, if one did
};
