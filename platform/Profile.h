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
    // formerOrganisation, when given, is where an earlier version kept the same profile.
    Profile(const QString& organisation, const QString& applicationName,
            const QString& formerOrganisation = QString());

    // Reads the recent-file list (room for maxRecentFiles) and "Settings"/"PreviewPages", after
    // moving a profile from the former place when there is none at this one.
    void LoadStdProfileSettings(int maxRecentFiles);
    // Writes the list and, when it is not 0, the preview page count.
    void SaveStdProfileSettings() const;

    // Removes the application's profile, at this place and the former one, and each organisation's
    // folder when nothing else is left in it. True when no profile remains.
    bool Unregister() const;

    CRecentFileList& RecentFiles() { return m_recentFiles; }
    const CRecentFileList& RecentFiles() const { return m_recentFiles; }
    int PreviewPages() const { return m_previewPages; }
    void SetPreviewPages(int pages) { m_previewPages = pages; }

private:
    void MoveFormerProfile() const;

    QString m_organisation;
    QString m_applicationName;
    QString m_formerOrganisation;
    CRecentFileList m_recentFiles;
    int m_previewPages = 0;
};
