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

} // namespace

Profile::Profile(const QString& registryKey, const QString& applicationName)
    : m_registryKey(registryKey), m_applicationName(applicationName),
      m_recentFiles(kRecentFileSection, kRecentFileEntry, 0)
{
}

void Profile::LoadStdProfileSettings(int maxRecentFiles)
{
    QSettings settings(m_registryKey, m_applicationName);
    m_recentFiles = CRecentFileList(kRecentFileSection, kRecentFileEntry, maxRecentFiles);
    m_recentFiles.ReadList(settings);
    settings.beginGroup(kSettingsSection);
    m_previewPages = settings.value(kPreviewPagesEntry, 0).toInt();
    settings.endGroup();
}

void Profile::SaveStdProfileSettings() const
{
    QSettings settings(m_registryKey, m_applicationName);
    m_recentFiles.WriteList(settings);
    if (m_previewPages != 0) {
        settings.beginGroup(kSettingsSection);
        settings.setValue(kPreviewPagesEntry, m_previewPages);
        settings.endGroup();
    }
}

QString Profile::FileName() const { return QSettings(m_registryKey, m_applicationName).fileName(); }

bool Profile::Unregister() const
{
    QSettings settings(m_registryKey, m_applicationName);
    settings.clear();
    settings.sync(); // nothing is left to write back when the object goes
#ifdef Q_OS_WIN
    return settings.status() == QSettings::NoError;
#else
    // Here the profile is an INI file: removing it is removing the key.
    const QString fileName = settings.fileName();
    if (QFile::exists(fileName) && !QFile::remove(fileName))
        return false;
    QDir().rmdir(QFileInfo(fileName).absolutePath()); // stays while other programs' files are in it
    return true;
#endif
}
