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
};

struct WriteTarget
{
    std::string path; // the name given, with the links at its end followed
    TargetKind kind = TargetKind::Missing;
    struct stat status = {}; // unless kind is Missing
};

// false with errno in systemError when the name cannot be examined or its links lead nowhere
// (a loop). Links among the folders are left to the system, which follows them on every use.
bool FindWriteTarget(const std::string& path, WriteTarget& target, int& systemError);

// The folder a name lies in, "." for a bare name, and the last part of the name.
std::string FolderOf(const std::string& path);
std::string LastPartOf(const std::string& path);

// Equal for two targets that are one file: the same inode, or for names not taken yet the same
// name once the folders are resolved.
std::string WriteTargetIdentity(const WriteTarget& target);
