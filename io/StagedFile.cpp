#include "io/StagedFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/BackupLink.h"
#include "io/EndingSignals.h"
#include "io/UniqueName.h"
#include "io/WriteAll.h"

BackupLinkFunction g_backupLink = ::link;

namespace {

// The replaced file's owner and permission bits pass to the new one where the system allows;
// where it does not (another user's file, a file system without them) the contents still count
// more than these.
void TakeOverOwnerAndMode(int fd, const struct stat& old)
{
    struct stat now;
    if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid))
        (void)::fchown(fd, old.st_uid, old.st_gid);
    (void)::fchmod(fd, old.st_mode & 07777);
}

// rename that never replaces a file already at name.
int RenameToNewName(const std::string& from, const std::string& name)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without the flag: the name is fresh and random, so a look first is enough.
    struct stat status;
    if (::lstat(name.c_str(), &status) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), name.c_str());
}

bool HasNoHardLinks(int systemError)
{
    return systemError == EPERM || systemError == ENOTSUP || systemError == EOPNOTSUPP || systemError == EMLINK;
}

// Removed first and forgotten after, so that a signal in between finds nothing left to remove.
void RemoveAndForget(std::string& name, int& entry)
{
    if (!name.empty())
        ::unlink(name.c_str());
    ForgetOnEnd(entry);
    name.clear();
}

} // namespace

void SyncFolder(const std::string& path)
{
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

StagedFile::~StagedFile()
{
    if (m_movedAside && !m_committed)
        Undo();
    if (!m_committed)
        RemoveAndForget(m_temporary, m_temporaryEntry);
    else
        ForgetOnEnd(m_temporaryEntry);
    RemoveAndForget(m_backup, m_backupEntry);
}

bool StagedFile::Stage(const WriteTarget& target, const ContentPieces& pieces, int& systemError)
{
    m_target = target.path;
    m_existed = target.kind == TargetKind::Regular;
    // Saving over a file the user may not write fails, as it would for any program that opens
    // the file itself; a rename alone would not notice. A file another program has just taken
    // away is no failure: this one is new then.
    if (m_existed && ::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno != ENOENT) {
            systemError = errno;
            return false;
        }
        m_existed = false;
    }
    int fd;
    {
        // Made and listed for removal in one step, so that no signal leaves it unlisted.
        EndingSignalsHeld held;
        // 0666 through the umask and the folder's default ACL, as for any new file.
        fd = WithUniqueName(
            m_target,
            [](const std::string& name) {
                return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            },
            m_temporary);
        if (fd < 0)
            systemError = errno;
        else
            m_temporaryEntry = RemoveOnEnd(m_temporary);
    }
    if (fd < 0) {
        m_temporary.clear();
        return false;
    }
    if (m_existed)
        TakeOverOwnerAndMode(fd, target.status);
    bool written = WriteAllPieces(fd, pieces, systemError);
    if (written && ::fsync(fd) != 0) {
        systemError = errno;
        written = false;
    }
    // Some file systems report a failed write-back only here.
    if (::close(fd) != 0 && written) {
        systemError = errno;
        written = false;
    }
    if (!written)
        RemoveAndForget(m_temporary, m_temporaryEntry);
    return written;
}

bool StagedFile::KeepBackup(int& systemError)
{
    if (!m_existed)
        return true;
    const std::string& target = m_target;
    int made = WithUniqueName(
        m_target, [&target](const std::string& name) { return g_backupLink(target.c_str(), name.c_str()); }, m_backup);
    if (made != 0 && HasNoHardLinks(errno)) {
        made = WithUniqueName(
            m_target, [&target](const std::string& name) { return RenameToNewName(target, name); }, m_backup);
        m_movedAside = made == 0;
    }
    if (made != 0) {
        systemError = errno;
        m_backup.clear();
        if (systemError != ENOENT)
            return false;
        m_existed = false;
        return true;
    }
    m_backupEntry = RemoveOnEnd(m_backup);
    return true;
}

bool StagedFile::Commit(int& systemError)
{
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        systemError = errno;
        return false;
    }
    m_committed = true;
    ForgetOnEnd(m_temporaryEntry);
    return true;
}

void StagedFile::Undo()
{
    if (!m_committed && !m_movedAside)
        return;
    if (m_backup.empty()) {
        if (!m_existed)
            ::unlink(m_target.c_str());
        ForgetCommit();
        return;
    }
    // Should the old file not go back, its backup is the only copy left, so it stays.
    if (::rename(m_backup.c_str(), m_target.c_str()) == 0)
        SyncFolder(m_target);
    ForgetOnEnd(m_backupEntry);
    m_backup.clear();
    m_movedAside = false;
    ForgetCommit();
}

// Once undone, the new file is gone and nothing is left to undo or remove.
void StagedFile::ForgetCommit()
{
    if (m_committed)
        m_temporary.clear();
    m_committed = false;
}
