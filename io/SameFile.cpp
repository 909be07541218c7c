#include <utility>

#include "io/FileWrite.h"
#include "io/WriteTarget.h"

NamedFile::NamedFile(std::string path) : m_path(std::move(path))
{
    WriteTarget target;
    int reason = 0;
    m_found = FindWriteTarget(m_path, target, reason);
    if (m_found)
        m_identity = WriteTargetIdentity(target);
}

bool NamedFile::IsNamedBy(const std::string& other) const
{
    WriteTarget target;
    int reason = 0;
    // A name that cannot be examined cannot be written either; only the same text is surely the same file.
    if (!m_found || !FindWriteTarget(other, target, reason))
        return m_path == other;
    return m_identity == WriteTargetIdentity(target);
}

bool NameSameFile(const std::string& a, const std::string& b) { return NamedFile(a).IsNamedBy(b); }
