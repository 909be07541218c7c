#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kRecentFileSection = QStringLiteral("Recent File List");
const QString kRecentFileEntry = QStringLiteral("File%1");
const QString kSettingsSection = QStringLiteral("Settings");
const QString kPreviewPagesEntry = QStringLiteral("PreviewPages");

#ifndef Q_OS_WIN
// Here a profile is an INI file: removing it is removing the key. Its folder stays while other
// programs' files are in it.
bool RemoveProfileFile(const QString& fileName)
{
    if (QFileInfo(fileName).isSymLink() || QFile::exists(fileName)) {
        if (!QFile::remove(fileName))
            return false;
    }
    QDir().rmdir(QFileInfo(fileName).absolutePath());
    return true;
}
#endif

} // namespace

Profile::Profile(const QString& organisation, const QString& applicationName, const QString& formerOrganisation)
    : m_organisation(organisation), m_applicationName(applicationName), m_formerOrganisation(formerOrganisation),
      m_recentFiles(kRecentFileSection, kRecentFileEntry, 0)
{
}

void Profile::LoadStdProfileSettings(int maxRecentFiles)
{
    MoveFormerProfile();
    QSettings settings(m_organisation, m_applicationName);
    m_recentFiles = CRecentFileList(kRecentFileSection, kRecentFileEntry, maxRecentFiles);
    m_recentFiles.ReadList(settings);
    settings.beginGroup(kSettingsSection);
    m_previewPages = settings.value(kPreviewPagesEntry, 0).toInt();
    settings.endGroup();
}

void Profile::SaveStdProfileSettings() const
{
    QSettings settings(m_organisation, m_applicationName);
    m_recentFiles.WriteList(settings);
    if (m_previewPages != 0) {
        settings.beginGroup(kSettingsSection);
        settings.setValue(kPreviewPagesEntry, m_previewPages);
        settings.endGroup();
    }
}

// Moved, not copied, and only while this place is empty: the profile is taken over once, and a
// profile already here is never replaced by an older one.
void Profile::MoveFormerProfile() const
{
#ifndef Q_OS_WIN
    if (m_formerOrganisation.isEmpty())
        return;
    const QString former = QSettings(m_formerOrganisation, m_applicationName).fileName();
    const QString current = QSettings(m_organisation, m_applicationName).fileName();
    if (former == current || !QFileInfo(former).isFile() || QFileInfo(current).isSymLink() || QFile::exists(current))
        return;
    QDir().mkpath(QFileInfo(current).absolutePath());
    // QFile::rename never replaces a file that appears meanwhile.
    if (QFile::rename(former, current))
        QDir().rmdir(QFileInfo(former).absolutePath());
#endif
}

bool Profile::Unregister() const
{
    QSettings settings(m_organisation, m_applicationName);
    settings.clear();
    settings.sync(); // nothing is left to write back when the object goes
#ifdef Q_OS_WIN
    return settings.status() == QSettings::NoError;
#else
    bool removed = RemoveProfileFile(settings.fileName());
    // Else the next start would move the former profile back in.
    if (!m_formerOrganisation.isEmpty())
        removed = RemoveProfileFile(QSettings(m_formerOrganisation, m_applicationName).fileName()) && removed;
    return removed;
#endif
}
