#include "io/FileBatch.h"

#include <cerrno>
#include <map>
#include <set>

#include "io/NodeWrite.h"

namespace {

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

void FileBatch::End()
{
    // The staged files take their temporary files and backups with them.
    m_staged.clear();
    m_targets.clear();
    m_ready.clear();
    m_nodeBytes.clear();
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

bool FileBatch::Examine(const std::vector<std::string>& paths, WriteError& error)
{
    error = WriteError();
    m_failure = WriteError();
    const std::size_t count = paths.size();
    m_targets.assign(count, WriteTarget());
    m_staged = std::vector<StagedFile>(count);
    m_ready.assign(count, false);
    m_nodeBytes.assign(count, std::string());
    // Each name's identity once, so that a batch of many frames is not compared pair by pair.
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < count; ++i) {
        int reason = 0;
        if (!FindWriteTarget(paths[i], m_targets[i], reason))
            return GiveUp(error, WriteFailure::System, reason, i);
        const WriteFailure refusal = Refusal(m_targets[i].kind);
        if (refusal != WriteFailure::None)
            return GiveUp(error, refusal, 0, i);
        if (!seen.emplace(WriteTargetIdentity(m_targets[i]), i).second)
            return GiveUp(error, WriteFailure::NamedTwice, 0, i);
    }
    return true;
}

bool FileBatch::Stage(std::size_t index, std::string_view bytes, WriteError& error)
{
    error = m_failure;
    if (m_failure.failure != WriteFailure::None)
        return false;
    if (index >= m_targets.size() || m_ready[index])
        return GiveUp(error, WriteFailure::System, EINVAL, index);
    if (IsNode(m_targets[index].kind)) {
        m_nodeBytes[index].assign(bytes);
    } else {
        int reason = 0;
        if (!m_staged[index].Stage(m_targets[index], bytes, reason))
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
    // Every rename but the last may have to be undone.
    for (std::size_t k = 0; k + 1 < toCommit.size(); ++k) {
        int reason = 0;
        if (!m_staged[toCommit[k]].KeepBackup(reason))
            return GiveUp(error, WriteFailure::System, reason, toCommit[k]);
    }

    for (std::size_t i = 0; i < count; ++i) {
        WriteError nodeError;
        if (IsNode(m_targets[i].kind) && !WriteIntoNode(m_targets[i], m_nodeBytes[i], nodeError))
            return GiveUp(error, nodeError.failure, nodeError.systemError, i);
    }

    for (std::size_t k = 0; k < toCommit.size(); ++k) {
        int reason = 0;
        if (!m_staged[toCommit[k]].Commit(reason)) {
            const std::size_t failed = toCommit[k];
            while (k-- > 0)
                m_staged[toCommit[k]].Undo();
            return GiveUp(error, WriteFailure::System, reason, failed);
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
