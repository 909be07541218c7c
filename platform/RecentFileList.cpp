/*
 * Keeps a bounded list of paths in memory and copies it to and from numbered entries of one
 * settings section.
 */
#include "platform/RecentFileList.h"

#include <QFileInfo>
#include <QSettings>

CRecentFileList::CRecentFileList(const QString& section, const QString& entryFormat, int size)
    : m_section(section), m_entryFormat(entryFormat), m_size(size)
{
}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    // An absolute path outlasts a change of working directory and lets removeAll find an entry
    // first given by a relative name.
    const QString full = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > m_size)
        m_files.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}

QString CRecentFileList::EntryName(int index) const { return m_entryFormat.arg(index + 1); }

void CRecentFileList::ReadList(QSettings& settings)
{
    m_files.clear();
    settings.beginGroup(m_section);
    for (int i = 0; i < m_size; ++i) {
        const QString path = settings.value(EntryName(i)).toString();
        // Gaps close up: File1 and File3 alone become indexes 0 and 1.
        if (!path.isEmpty())
            m_files.append(path);
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const
{
    // Otherwise two paths written over four would leave the old third and fourth to be read back.
    settings.remove(m_section);
    settings.beginGroup(m_section);
    for (int i = 0; i < m_files.size(); ++i)
        settings.setValue(EntryName(i), m_files.at(i));
    settings.endGroup();
}
