/*
 * Runs FileBatch's required order, Examine, Stage for each index, then Commit, as single calls
 * that stop at the first failing step. The batch is local, so an early return also drops whatever
 * was staged.
 */
#include "io/FileWrite.h"

#include "io/FileBatch.h"

bool WriteFileContents(const std::string& path, std::string_view bytes, WriteError& error)
{
    return WriteFilesAllOrNothing({FileToWrite{path, bytes}}, error);
}

bool WriteFileInPieces(const std::string& path, const ContentPieces& pieces, WriteError& error)
{
    FileBatch batch;
    return batch.Examine({path}, error) && batch.Stage(0, pieces, error) && batch.Commit(error);
}

bool WriteFilesAllOrNothing(const std::vector<FileToWrite>& files, WriteError& error)
{
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const FileToWrite& file : files)
        paths.push_back(file.path);
    FileBatch batch;
    if (!batch.Examine(paths, error))
        return false;
    // The regular files first, so that a failure to stage one sends nothing to a FIFO or device.
    for (const bool atOnce : {false, true}) {
        // With a FIFO at index 0 and a regular file at 1, the first pass stages 1 and the second
        // writes 0.
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (batch.WritesAtOnce(i) == atOnce && !batch.Stage(i, files[i].bytes, error))
                return false;
        }
    }
    return batch.Commit(error);
}
