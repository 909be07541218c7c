// Where the profile lives on a desktop: the XDG configuration folder, in a folder named after the
// program. Nothing here points QSettings elsewhere; XDG_CONFIG_HOME is a temporary folder, set before
// the first QSettings of the process reads it.

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/Profile.h"

class ProfileLocationTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        // Stop before anything is written should the user's own folder be in use.
        QCOMPARE(QSettings(QStringLiteral("Quelt"), QStringLiteral("Quelt")).fileName(),
                 m_config.path() + QStringLiteral("/Quelt/Quelt.conf"));
    }

    void formerProfileMovesIntoTheProgramsFolder()
    {
        const QString former = m_config.path() + QStringLiteral("/Local AppWizard-Generated Applications/Quelt.conf");
        QSettings(former, QSettings::IniFormat).setValue("Recent File List/File1", "/d/silla.ecu");
        QVERIFY(QFile::exists(former));

        Profile profile(QStringLiteral("Quelt"), QStringLiteral("Quelt"),
                        QStringLiteral("Local AppWizard-Generated Applications"));
        profile.LoadStdProfileSettings(4);
        QCOMPARE(profile.RecentFiles().Files(), QStringList({"/d/silla.ecu"}));
        profile.RecentFiles().Add(QStringLiteral("/d/cono.ecu"));
        profile.SaveStdProfileSettings();

        QVERIFY(!QFile::exists(former));
        QSettings written(m_config.path() + QStringLiteral("/Quelt/Quelt.conf"), QSettings::IniFormat);
        QCOMPARE(written.value("Recent File List/File1").toString(), QStringLiteral("/d/cono.ecu"));
        QCOMPARE(written.value("Recent File List/File2").toString(), QStringLiteral("/d/silla.ecu"));
    }
};

QTEST_GUILESS_MAIN(ProfileLocationTest)
#include "ProfileLocationTest.moc"
