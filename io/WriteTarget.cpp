/*
 * Follows a name's chain of symbolic links by hand, one link per pass, and reports what stands at
 * its end. Each pass examines the current name without following it, asks MayFollow before the
 * link's text is read, and lets FollowLink build the next name. A result leaves through SetTarget,
 * with the path the write should use. FolderOf and LastPartOf work on the text alone, while
 * WriteTargetIdentity turns a finished target into a key for comparing.
 */
#include "io/WriteTarget.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

// The system's own limit on links followed in one name lookup.
constexpr int kMaxLinks = 40;

} // namespace

TargetKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return TargetKind::Regular;
    if (S_ISFIFO(mode))
        return TargetKind::Fifo;
    if (S_ISCHR(mode))
        return TargetKind::CharDevice;
    if (S_ISDIR(mode))
        return TargetKind::Folder;
    if (S_ISSOCK(mode))
        return TargetKind::Socket;
    if (S_ISBLK(mode))
        return TargetKind::BlockDevice;
    return TargetKind::Other;
}

namespace {

// readlink neither ends the text with a zero nor tells that it was cut off, so a buffer filled to
// the last byte counts as too small: a text of 256 bytes is read again with 512.
bool ReadLink(const std::string& path, std::string& contents, int& systemError)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            systemError = errno;
            return false;
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            contents.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// A relative link is read from the folder that holds the link.
std::string FollowLink(const std::string& link, const std::string& contents)
{
    if (!contents.empty() && contents[0] == '/')
        return contents;
    // A link "/a/b" holding "c" leads to "/a/c"; a bare "b" holding "c" leads to "c".
    const std::size_t slash = link.rfind('/');
    return slash == std::string::npos ? contents : link.substr(0, slash + 1) + contents;
}

std::string ResolvedName(const std::string& path)
{
    // Only the folder is resolved, because the last part may not exist yet. realpath allocates its
    // result, which must go back through free.
    const std::unique_ptr<char, decltype(&std::free)> folder(::realpath(FolderOf(path).c_str(), nullptr),
                                                             &std::free);
    if (!folder)
        return path;
    const std::string resolved(folder.get());
    return (resolved == "/" ? resolved : resolved + "/") + LastPartOf(path);
}

// false with errno in systemError when the folder cannot be examined.
bool MayFollow(const std::string& link, const struct stat& linkStatus, bool& follow, int& systemError)
{
    struct stat folder;
    if (::stat(FolderOf(link).c_str(), &folder) != 0) {
        systemError = errno;
        return false;
    }
    // Both bits are needed: a folder of mode 1777 is shared, one of 0777 or 1755 is not, and its
    // links are followed whoever owns them.
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    follow = !shared || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folder.st_uid;
    return true;
}

void SetTarget(WriteTarget& target, std::string path, TargetKind kind, const struct stat& status)
{
    target.path = std::move(path);
    target.kind = kind;
    target.status = status;
}

} // namespace

bool FindWriteTarget(const std::string& path, WriteTarget& target, int& systemError)
{
    std::string current = path;
    // The first pass looks at the given name itself, so 40 links can be followed and the last pass
    // still examines where the fortieth leads. A link found there too ends in ELOOP.
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status;
        // lstat shows the link itself; stat would jump to its end and skip the ownership check on
        // each link.
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                systemError = errno;
                return false;
            }
            // A link whose text names nothing may still lead somewhere (/dev/stdout to "pipe:[N]").
            struct stat end;
            if (current != path && ::stat(path.c_str(), &end) == 0 && !S_ISREG(end.st_mode))
                SetTarget(target, path, KindOfMode(end.st_mode), end);
            else
                SetTarget(target, current, TargetKind::Missing, {});
            return true;
        }
        if (!S_ISLNK(status.st_mode)) {
            const TargetKind kind = KindOfMode(status.st_mode);
            SetTarget(target, kind == TargetKind::Regular ? current : path, kind, status);
            return true;
        }
        bool follow = true;
        if (!MayFollow(current, status, follow, systemError))
            return false;
        if (!follow) {
            SetTarget(target, path, TargetKind::ForeignLink, status);
            return true;
        }
        std::string contents;
        if (!ReadLink(current, contents, systemError))
            return false;
        current = FollowLink(current, contents);
    }
    systemError = ELOOP;
    return false;
}

// "/a/b" gives "/a", "/b" gives "/" and "b" gives ".".
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastPartOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WriteTargetIdentity(const WriteTarget& target)
{
    // Inode numbers are unique only within one device, so both numbers go in. The leading word
    // keeps inode keys and name keys from ever matching.
    if (target.kind != TargetKind::Missing)
        return "inode " + std::to_string(target.status.st_dev) + ":" + std::to_string(target.status.st_ino);
    return "name " + ResolvedName(target.path);
}
