#pragma once
// The list of documents most recently opened or saved through the framework, newest first.

#include <QString>
#include <QStringList>

class QSettings;

class CRecentFileList
{
public:
    // section "Recent File List", entries "File1".."FileN"
    CRecentFileList(const QString& section, const QString& entryFormat, int size);

    // Moves path to the front; the oldest entry falls off when the list is full.
    void Add(const QString& path);
    void Remove(int index);
    const QStringList& Files() const { return m_files; }
    int Size() const { return m_size; }

    void ReadList(QSettings& settings);
    // Replaces the section with the list's entries.
    void WriteList(QSettings& settings) const;

private:
    QString EntryName(int index) const;

    QString m_section;
    QString m_entryFormat;
    int m_size;
    QStringList m_files;
};
