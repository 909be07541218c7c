#include "io/FileWrite.h"
#include "io/WriteTarget.h"

bool NameSameFile(const std::string& a, const std::string& b)
{
    WriteTarget first;
    WriteTarget second;
    int reason = 0;
    // A name that cannot be examined cannot be written either; only the same text is surely the same file.
    if (!FindWriteTarget(a, first, reason) || !FindWriteTarget(b, second, reason))
        return a == b;
    return WriteTargetIdentity(first) == WriteTargetIdentity(second);
}
