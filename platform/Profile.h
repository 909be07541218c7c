#pragma once
// The application's profile: the recent-file list and the print-preview page count, kept by
// QSettings under the organisation and application names (an INI file on Linux, the registry
// on Windows). The settings object is opened for each read or write, never held, so that
// removing the profile leaves nothing behind to write it back.

#include <QString>

#include "platform/RecentFileList.h"

class QSettings;

class Profile
{
public:
    Profile(const QString& registryKey, const QString& applicationName);

    // Reads the recent-file list (room for maxRecentFiles) and "Settings"/"PreviewPages".
    void LoadStdProfileSettings(int maxRecentFiles);
    // Writes the list and, when it is not 0, the preview page count.
    void SaveStdProfileSettings() const;

    // Removes the application's profile, and the organisation's folder when nothing else is
    // left in it. True when no profile remains.
    bool Unregister() const;

    CRecentFileList& RecentFiles() { return m_recentFiles; }
    const CRecentFileList& RecentFiles() const { return m_recentFiles; }
    int PreviewPages() const { return m_previewPages; }
    void SetPreviewPages(int pages) { m_previewPages = pages; }

    QString FileName() const; // where the profile lives

private:
    QString m_registryKey;
    QString m_applicationName;
    CRecentFileList m_recentFiles;
    int m_previewPages = 0;
};
