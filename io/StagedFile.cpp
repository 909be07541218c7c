#include "io/StagedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "io/UniqueName.h"
#include "io/WriteAll.h"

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
    if (!m_temporary.empty() && !m_committed)
        ::unlink(m_temporary.c_str());
    if (!m_backup.empty())
        ::unlink(m_backup.c_str());
}

bool StagedFile::Stage(const WriteTarget& target, std::string_view bytes, int& systemError)
{
    m_target = target.path;
    m_existed = target.kind == TargetKind::Regular;
    // Saving over a file the user may not write fails, as it would for any program that opens
    // the file itself; a rename alone would not notice.
    if (m_existed && ::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) {
        systemError = errno;
        return false;
    }
    // 0666 through the umask and the folder's default ACL, as for any new file.
    const int fd = WithUniqueName(
        m_target,
        [](const std::string& name) {
            return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        },
        m_temporary);
    if (fd < 0) {
        systemError = errno;
        m_temporary.clear();
        return false;
    }
    if (m_existed)
        TakeOverOwnerAndMode(fd, target.status);
    bool written = WriteAll(fd, bytes, systemError);
    if (written && ::fsync(fd) != 0) {
        systemError = errno;
        written = false;
    }
    // Some file systems report a failed write-back only here.
    if (::close(fd) != 0 && written) {
        systemError = errno;
        written = false;
    }
    if (!written) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    return written;
}

bool StagedFile::KeepBackup(int& systemError)
{
    if (!m_existed)
        return true;
    const std::string& target = m_target;
    if (WithUniqueName(
            m_target, [&target](const std::string& name) { return ::link(target.c_str(), name.c_str()); },
            m_backup)
        != 0) {
        systemError = errno;
        m_backup.clear();
        return false;
    }
    return true;
}

bool StagedFile::Commit(int& systemError)
{
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        systemError = errno;
        return false;
    }
    m_committed = true;
    return true;
}

void StagedFile::Undo()
{
    if (!m_committed)
        return;
    if (m_backup.empty()) {
        if (!m_existed)
            ::unlink(m_target.c_str());
        return;
    }
    // Should the old file not go back, its backup is the only copy left, so it stays.
    if (::rename(m_backup.c_str(), m_target.c_str()) == 0)
        SyncFolder(m_target);
    m_backup.clear();
}
