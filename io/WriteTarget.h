#pragma once
// Where a write to a name lands: the end of the name's chain of symbolic links, and what is there.

#include <string>
#include <sys/stat.h>

enum class TargetKind
{
    Missing, // nothing there yet: a new file, or the file a dangling link leads to
    Regular,
    Fifo,
    CharDevice,
    Folder,
    Socket,
    BlockDevice,
    Other,
    ForeignLink, // a link that is not followed: another user's, in a folder anyone may write to
};

TargetKind KindOfMode(mode_t mode);

struct WriteTarget
{
    // A regular file or a missing one: the name given with the links at its end followed, where the
    // new file is put. Anything else: the name as given, which the system follows when it is opened
    // (the text of a link such as /dev/stdout, "pipe:[N]", need not name the file it leads to).
    std::string path;
    TargetKind kind = TargetKind::Missing;
    struct stat status = {}; // unless kind is Missing
};

// false with errno in systemError when the name cannot be examined or its links lead nowhere
// (a loop). Links among the folders are left to the system, which follows them on every use.
// Links at the end are followed as the system does when it protects shared folders, whatever the
// machine's setting: in a sticky folder that anyone may write to (/tmp), only a link that belongs
// to this user or to the folder's owner; any other is a ForeignLink, so that no one can lead the
// program to replace a file of its user's through a link planted there.
bool FindWriteTarget(const std::string& path, WriteTarget& target, int& systemError);

// The folder a name lies in, "." for a bare name, and the last part of the name.
std::string FolderOf(const std::string& path);
std::string LastPartOf(const std::string& path);

// Equal for two targets that are one file: the same inode, or for names not taken yet the same
// name once the folders are resolved.
std::string WriteTargetIdentity(const WriteTarget& target);
