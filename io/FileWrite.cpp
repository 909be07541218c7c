#include "io/FileWrite.h"

#include "io/NodeWrite.h"
#include "io/StagedFile.h"
#include "io/WriteTarget.h"

namespace {

bool Fail(WriteError& error, WriteFailure failure, int systemError, std::size_t index)
{
    error.failure = failure;
    error.systemError = systemError;
    error.index = index;
    return false;
}

WriteFailure Refusal(TargetKind kind)
{
    switch (kind) {
    case TargetKind::Folder:
        return WriteFailure::Folder;
    case TargetKind::Socket:
        return WriteFailure::Socket;
    case TargetKind::BlockDevice:
        return WriteFailure::BlockDevice;
    case TargetKind::Other:
        return WriteFailure::OtherNode;
    case TargetKind::Missing:
    case TargetKind::Regular:
    case TargetKind::Fifo:
    case TargetKind::CharDevice:
        break;
    }
    return WriteFailure::None;
}

bool IsNode(TargetKind kind) { return kind == TargetKind::Fifo || kind == TargetKind::CharDevice; }

} // namespace

bool WriteFileContents(const std::string& path, std::string_view bytes, WriteError& error)
{
    return WriteFilesAllOrNothing({FileToWrite{path, bytes}}, error);
}

bool WriteFilesAllOrNothing(const std::vector<FileToWrite>& files, WriteError& error)
{
    error = WriteError();
    const std::size_t count = files.size();
    std::vector<WriteTarget> targets(count);
    for (std::size_t i = 0; i < count; ++i) {
        int reason = 0;
        if (!FindWriteTarget(files[i].path, targets[i], reason))
            return Fail(error, WriteFailure::System, reason, i);
        const WriteFailure refusal = Refusal(targets[i].kind);
        if (refusal != WriteFailure::None)
            return Fail(error, refusal, 0, i);
        for (std::size_t j = 0; j < i; ++j) {
            if (SameWriteTarget(targets[i], targets[j]))
                return Fail(error, WriteFailure::NamedTwice, 0, i);
        }
    }

    // Whichever way this returns, the staged files take their temporary files and backups away.
    std::vector<StagedFile> staged(count);
    std::vector<std::size_t> toCommit;
    for (std::size_t i = 0; i < count; ++i) {
        if (IsNode(targets[i].kind))
            continue;
        int reason = 0;
        if (!staged[i].Stage(targets[i], files[i].bytes, reason))
            return Fail(error, WriteFailure::System, reason, i);
        toCommit.push_back(i);
    }
    // Every rename but the last may have to be undone.
    for (std::size_t k = 0; k + 1 < toCommit.size(); ++k) {
        int reason = 0;
        if (!staged[toCommit[k]].KeepBackup(reason))
            return Fail(error, WriteFailure::System, reason, toCommit[k]);
    }

    for (std::size_t i = 0; i < count; ++i) {
        if (IsNode(targets[i].kind) && !WriteIntoNode(targets[i], files[i].bytes, error)) {
            error.index = i;
            return false;
        }
    }

    for (std::size_t k = 0; k < toCommit.size(); ++k) {
        int reason = 0;
        if (!staged[toCommit[k]].Commit(reason)) {
            const std::size_t failed = toCommit[k];
            while (k-- > 0)
                staged[toCommit[k]].Undo();
            return Fail(error, WriteFailure::System, reason, failed);
        }
    }
    return true;
}
