#include "io/FileBatch.h"

#include <cerrno>
#include <map>
#include <set>

#include "io/EndingSignals.h"
#include "io/NodeWrite.h"

namespace {

// Two names found to be one file are looked at again this many times in all: another program
// replacing the files meanwhile can hand a freed inode from one name to the other.
constexpr int kLooks = 4;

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
    case TargetKind::ForeignLink:
        return WriteFailure::ForeignLink;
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

void FileBatch::End()
{
    // The staged files take their temporary files and backups with them.
    m_staged.clear();
    m_targets.clear();
    m_ready.clear();
}

bool FileBatch::GiveUp(WriteError& error, WriteFailure failure, int systemError, std::size_t index)
{
    End();
    error.failure = failure;
    error.systemError = systemError;
    error.index = index;
    m_failure = error;
    return false;
}

bool FileBatch::Look(const std::vector<std::string>& paths, WriteError& error, bool& repeated)
{
    repeated = false;
    // Each name's identity once, so that a batch of many frames is not compared pair by pair.
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        int reason = 0;
        if (!FindWriteTarget(paths[i], m_targets[i], reason))
            return GiveUp(error, WriteFailure::System, reason, i);
        const WriteFailure refusal = Refusal(m_targets[i].kind);
        if (refusal != WriteFailure::None)
            return GiveUp(error, refusal, 0, i);
        if (!seen.emplace(WriteTargetIdentity(m_targets[i]), i).second) {
            error.index = i;
            repeated = true;
            return false;
        }
    }
    return true;
}

bool FileBatch::Examine(const std::vector<std::string>& paths, WriteError& error)
{
    error = WriteError();
    m_failure = WriteError();
    const std::size_t count = paths.size();
    m_targets.assign(count, WriteTarget());
    m_staged = std::vector<StagedFile>(count);
    m_ready.assign(count, false);
    for (int look = 0; look < kLooks; ++look) {
        bool repeated = false;
        if (Look(paths, error, repeated))
            return true;
        if (!repeated)
            return false;
    }
    return GiveUp(error, WriteFailure::NamedTwice, 0, error.index);
}

bool FileBatch::WritesAtOnce(std::size_t index) const
{
    return index < m_targets.size() && IsNode(m_targets[index].kind);
}

bool FileBatch::Stage(std::size_t index, std::string_view bytes, WriteError& error)
{
    return Stage(index, [bytes](const PutPiece& put) { return put(bytes); }, error);
}

bool FileBatch::Stage(std::size_t index, const ContentPieces& pieces, WriteError& error)
{
    error = m_failure;
    if (m_failure.failure != WriteFailure::None)
        return false;
    if (index >= m_targets.size() || m_ready[index])
        return GiveUp(error, WriteFailure::System, EINVAL, index);
    if (IsNode(m_targets[index].kind)) {
        WriteError nodeError;
        if (!WriteIntoNode(m_targets[index], pieces, nodeError))
            return GiveUp(error, nodeError.failure, nodeError.systemError, index);
    } else {
        int reason = 0;
        if (!m_staged[index].Stage(m_targets[index], pieces, reason))
            return GiveUp(error, WriteFailure::System, reason, index);
    }
    m_ready[index] = true;
    return true;
}

bool FileBatch::Commit(WriteError& error)
{
    error = m_failure;
    if (m_failure.failure != WriteFailure::None)
        return false;
    const std::size_t count = m_targets.size();
    std::vector<std::size_t> toCommit;
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_ready[i])
            return GiveUp(error, WriteFailure::System, EINVAL, i);
        if (!IsNode(m_targets[i].kind))
            toCommit.push_back(i);
    }
    // From the first backup to the last rename, or to the last rename undone, a signal that ends
    // the program waits: the files change all together or not at all.
    EndingSignalsHeld held;
    const auto undoAll = [this, &toCommit] {
        for (std::size_t k = toCommit.size(); k-- > 0;)
            m_staged[toCommit[k]].Undo();
    };
    // Every rename but the last may have to be undone.
    for (std::size_t k = 0; k + 1 < toCommit.size(); ++k) {
        int reason = 0;
        if (!m_staged[toCommit[k]].KeepBackup(reason)) {
            undoAll();
            return GiveUp(error, WriteFailure::System, reason, toCommit[k]);
        }
    }
    for (std::size_t k = 0; k < toCommit.size(); ++k) {
        int reason = 0;
        if (!m_staged[toCommit[k]].Commit(reason)) {
            undoAll();
            return GiveUp(error, WriteFailure::System, reason, toCommit[k]);
        }
    }
    std::set<std::string> folders;
    for (const std::size_t i : toCommit) {
        if (folders.insert(FolderOf(m_targets[i].path)).second)
            SyncFolder(m_targets[i].path);
    }
    End();
    return true;
}
