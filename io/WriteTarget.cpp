#include "io/WriteTarget.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The system's own limit on links followed in one name lookup.
constexpr int kMaxLinks = 40;

TargetKind KindOf(mode_t mode)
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
    const std::size_t slash = link.rfind('/');
    return slash == std::string::npos ? contents : link.substr(0, slash + 1) + contents;
}

std::string ResolvedName(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> folder(::realpath(FolderOf(path).c_str(), nullptr),
                                                             &std::free);
    if (!folder)
        return path;
    const std::string resolved(folder.get());
    return (resolved == "/" ? resolved : resolved + "/") + LastPartOf(path);
}

} // namespace

bool FindWriteTarget(const std::string& path, WriteTarget& target, int& systemError)
{
    std::string current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status;
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                systemError = errno;
                return false;
            }
            target.path = current;
            target.kind = TargetKind::Missing;
            target.status = {};
            return true;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.path = current;
            target.kind = KindOf(status.st_mode);
            target.status = status;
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
    if (target.kind != TargetKind::Missing)
        return "inode " + std::to_string(target.status.st_dev) + ":" + std::to_string(target.status.st_ino);
    return "name " + ResolvedName(target.path);
}
