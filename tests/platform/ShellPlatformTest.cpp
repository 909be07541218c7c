// The shell's framework stand-ins on their own: command line, profile, string table.

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/CommandLineInfo.h"
#include "platform/DefaultExtension.h"
#include "platform/Profile.h"
#include "platform/StringResources.h"
#include "res/Resource.h"

// Lets QVariant carry the enum, which addColumn and QFETCH need for the command column below.
Q_DECLARE_METATYPE(CCommandLineInfo::ShellCommand)

namespace {

const QString kOrganisation = QStringLiteral("Quelt");
const QString kFormerOrganisation = QStringLiteral("Local AppWizard-Generated Applications");

} // namespace

// Each test works on real files in one temporary configuration folder. initTestCase points
// QSettings there once, init empties it before every test function and every data row, and the
// path helpers name the two places a profile can be in: the folder of the present organisation and
// that of the former one.
class ShellPlatformTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;

    QString ProfilePath() const { return m_config.path() + QLatin1Char('/') + kOrganisation + "/Quelt.conf"; }
    QString FormerFolder() const { return m_config.path() + QLatin1Char('/') + kFormerOrganisation; }
    QString FormerProfilePath() const { return FormerFolder() + "/Quelt.conf"; }

    // A profile file holding one recent file.
    static void WriteProfile(const QString& path, const QString& recentFile)
    {
        // The file is written when the local QSettings is destroyed, so it exists by the time this
        // returns.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("Recent File List/File1", recentFile);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Has to run before a test creates a QSettings, or that one would use the user's own
        // folder. Both formats are redirected because a QSettings made from organisation and
        // program name uses the native format by default.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    }

    void init()
    {
        // This deletes the folder itself as well as its contents, so it is made again before the
        // test writes to it.
        QDir(m_config.path()).removeRecursively();
        QDir().mkpath(m_config.path());
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CCommandLineInfo::ShellCommand>("command");
        QTest::addColumn<QStringList>("parameters"); // file, printer, driver, port

        using C = CCommandLineInfo;
        QTest::newRow("nothing") << QStringList() << C::FileNew << QStringList{"", "", "", ""};
        QTest::newRow("file") << QStringList{"a.ecu"} << C::FileOpen << QStringList{"a.ecu", "", "", ""};
        // A leading slash alone does not make a switch: a slash word that is not known is taken as
        // a file name, or absolute paths could not be opened.
        QTest::newRow("absolute path is a file") << QStringList{"/home/u/a.ecu"} << C::FileOpen
                                                 << QStringList{"/home/u/a.ecu", "", "", ""};
        QTest::newRow("print") << QStringList{"/p", "a.ecu"} << C::FilePrint << QStringList{"a.ecu", "", "", ""};
        QTest::newRow("print, dash") << QStringList{"-p", "a.ecu"} << C::FilePrint
                                     << QStringList{"a.ecu", "", "", ""};
        // Since /P is not the print switch, it becomes the file name, and a.ecu, now the second
        // file, is dropped.
        QTest::newRow("print is case-exact") << QStringList{"/P", "a.ecu"} << C::FileOpen
                                             << QStringList{"/P", "", "", ""};
        QTest::newRow("print to") << QStringList{"/pt", "a.ecu", "Laser", "drv", "lpt1"} << C::FilePrintTo
                                  << QStringList{"a.ecu", "Laser", "drv", "lpt1"};
        QTest::newRow("unregister") << QStringList{"/Unregister"} << C::AppUnregister
                                    << QStringList{"", "", "", ""};
        QTest::newRow("unregserver, any case") << QStringList{"-UNREGSERVER"} << C::AppUnregister
                                               << QStringList{"", "", "", ""};
        // Unlike an unknown word with a slash, one with a dash is not taken for a path but
        // skipped, so the file after it is still found.
        QTest::newRow("unknown dash switch ignored") << QStringList{"-embedding", "a.ecu"} << C::FileOpen
                                                     << QStringList{"a.ecu", "", "", ""};
        QTest::newRow("only the first file") << QStringList{"a.ecu", "b.ecu"} << C::FileOpen
                                             << QStringList{"a.ecu", "", "", ""};
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CCommandLineInfo::ShellCommand, command);
        QFETCH(QStringList, parameters);
        CCommandLineInfo info;
        ParseCommandLine(arguments, info);
        QCOMPARE(info.m_nShellCommand, command);
        QCOMPARE(QStringList({info.m_strFileName, info.m_strPrinterName, info.m_strDriverName, info.m_strPortName}),
                 parameters);
    }

    void recentFilesKeepFourNewestFirst()
    {
        Profile profile(kOrganisation, QStringLiteral("Quelt"));
        profile.LoadStdProfileSettings(4);
        // The list goes 1; 2 1; 3 2 1; then 2 again moves to the front, 2 3 1; 4 2 3 1; and 5
        // pushes out the oldest, leaving 5 4 2 3.
        for (const char* name : {"/d/1.ecu", "/d/2.ecu", "/d/3.ecu", "/d/2.ecu", "/d/4.ecu", "/d/5.ecu"})
            profile.RecentFiles().Add(QString::fromLatin1(name));
        profile.SaveStdProfileSettings();

        QSettings settings(ProfilePath(), QSettings::IniFormat);
        QCOMPARE(settings.value("Recent File List/File1").toString(), QStringLiteral("/d/5.ecu"));
        QCOMPARE(settings.value("Recent File List/File2").toString(), QStringLiteral("/d/4.ecu"));
        QCOMPARE(settings.value("Recent File List/File3").toString(), QStringLiteral("/d/2.ecu"));
        QCOMPARE(settings.value("Recent File List/File4").toString(), QStringLiteral("/d/3.ecu"));
        QVERIFY(!settings.contains("Recent File List/File5"));

        Profile again(kOrganisation, QStringLiteral("Quelt"));
        again.LoadStdProfileSettings(4);
        QCOMPARE(again.RecentFiles().Files(), profile.RecentFiles().Files());
    }

    void previewPagesWrittenOnlyWhenSet()
    {
        Profile profile(kOrganisation, QStringLiteral("Quelt"));
        profile.LoadStdProfileSettings(4);
        // Zero stands for a value never set, and saving it must not create the key.
        QCOMPARE(profile.PreviewPages(), 0);
        profile.SaveStdProfileSettings();
        QVERIFY(!QSettings(ProfilePath(), QSettings::IniFormat).contains("Settings/PreviewPages"));

        profile.SetPreviewPages(2);
        profile.SaveStdProfileSettings();
        Profile again(kOrganisation, QStringLiteral("Quelt"));
        again.LoadStdProfileSettings(4);
        QCOMPARE(again.PreviewPages(), 2);
    }

    void unregisterRemovesTheProfile()
    {
        Profile profile(kOrganisation, QStringLiteral("Quelt"));
        profile.LoadStdProfileSettings(4);
        profile.RecentFiles().Add(QStringLiteral("/d/1.ecu"));
        profile.SaveStdProfileSettings();
        // Without this check the removal below would pass even if the file had never been written.
        QVERIFY(QFile::exists(ProfilePath()));

        // Another program's profile under the same organisation keeps its folder.
        const QString neighbour = m_config.path() + QLatin1Char('/') + kOrganisation + "/Other.conf";
        QSettings(neighbour, QSettings::IniFormat).setValue("Settings/x", 1);
        // Unregister removes the program's own file, but the folder only when nothing else is in
        // it: here Other.conf keeps it, further down it goes.
        QVERIFY(profile.Unregister());
        QVERIFY(!QFile::exists(ProfilePath()));
        QVERIFY(QFile::exists(neighbour));

        QFile::remove(neighbour);
        QVERIFY(profile.Unregister()); // nothing left to remove is no failure
        QVERIFY(!QDir(m_config.path() + QLatin1Char('/') + kOrganisation).exists());
    }

    // The profile left at the former place by an earlier version is moved over once, while there is
    // none at the new place; one already there is never replaced by the older one.
    void formerProfile_data()
    {
        QTest::addColumn<bool>("former");      // a profile at the former place
        QTest::addColumn<bool>("current");     // a profile at the new place
        QTest::addColumn<bool>("neighbour");   // another program's file beside the former profile
        QTest::addColumn<bool>("named");       // the profile is told about the former place
        QTest::addColumn<QString>("read");     // the recent file the profile reads
        QTest::addColumn<bool>("formerStays"); // the former profile is still there afterwards

        // Only a former profile with none at the new place is moved, and so disappears from its
        // old place; the neighbour affects the folder, not the move.
        QTest::newRow("moved over") << true << false << false << true << "/old/a.ecu" << false;
        QTest::newRow("moved, neighbour stays") << true << false << true << true << "/old/a.ecu" << false;
        // With both present the new one wins and the former file is left where it is, neither
        // merged nor deleted.
        QTest::newRow("new one kept") << true << true << false << true << "/new/b.ecu" << true;
        QTest::newRow("nothing to move") << false << false << false << true << "" << false;
        QTest::newRow("former place not named") << true << false << false << false << "" << true;
    }

    void formerProfile()
    {
        QFETCH(bool, former);
        QFETCH(bool, current);
        QFETCH(bool, neighbour);
        QFETCH(bool, named);
        QFETCH(QString, read);
        QFETCH(bool, formerStays);
        if (former)
            WriteProfile(FormerProfilePath(), "/old/a.ecu");
        if (current)
            WriteProfile(ProfilePath(), "/new/b.ecu");
        if (neighbour)
            QSettings(FormerFolder() + "/Other.conf", QSettings::IniFormat).setValue("Settings/x", 1);

        Profile profile(kOrganisation, QStringLiteral("Quelt"), named ? kFormerOrganisation : QString());
        QCOMPARE(QSettings(kOrganisation, QStringLiteral("Quelt")).fileName(), ProfilePath());
        profile.LoadStdProfileSettings(4);
        // An empty read column stands for an empty list, not for a list holding one empty name.
        QCOMPARE(profile.RecentFiles().Files(), read.isEmpty() ? QStringList() : QStringList{read});
        QCOMPARE(QFile::exists(FormerProfilePath()), formerStays);
        // The former folder goes once its last file has left it; a former profile that stays or a
        // neighbour's file keeps it.
        QCOMPARE(QDir(FormerFolder()).exists(), formerStays || neighbour);
        // Only after a move: the recent file must be on disk at the new place, not merely in the
        // loaded list.
        if (former && !formerStays)
            QCOMPARE(QSettings(ProfilePath(), QSettings::IniFormat).value("Recent File List/File1").toString(),
                     read);

        // Read once more, the moved profile is the one read, and nothing comes back.
        Profile again(kOrganisation, QStringLiteral("Quelt"), named ? kFormerOrganisation : QString());
        again.LoadStdProfileSettings(4);
        QCOMPARE(again.RecentFiles().Files(), profile.RecentFiles().Files());
    }

    // Otherwise the next start would move the former profile back in.
    void unregisterRemovesTheFormerProfileToo()
    {
        WriteProfile(ProfilePath(), "/new/b.ecu");
        WriteProfile(FormerProfilePath(), "/old/a.ecu");
        Profile profile(kOrganisation, QStringLiteral("Quelt"), kFormerOrganisation);
        QVERIFY(profile.Unregister());
        QVERIFY(!QFile::exists(ProfilePath()));
        QVERIFY(!QDir(FormerFolder()).exists());

        Profile next(kOrganisation, QStringLiteral("Quelt"), kFormerOrganisation);
        next.LoadStdProfileSettings(4);
        QCOMPARE(next.RecentFiles().Files(), QStringList());
    }

    void promptFields()
    {
        QCOMPARE(StringTable::StatusPrompt(ID_FILE_NEW), QStringLiteral("Crea un nuevo documento"));
        QCOMPARE(StringTable::ToolTip(ID_FILE_NEW), QStringLiteral("Nuevo"));
        QCOMPARE(StringTable::StatusPrompt(ID_PLOT), QStringLiteral("Grafica a gran velocidad"));
        QCOMPARE(StringTable::ToolTip(ID_PLOT), QStringLiteral("Graficar"));
        QCOMPARE(StringTable::StatusPrompt(ID_FILE_MRU_FILE1), QStringLiteral("Abre este documento"));
        QCOMPARE(StringTable::ToolTip(ID_FILE_MRU_FILE1), QString()); // a prompt without a tool tip
        // An identifier may have no string at all; Load then returns an empty one and does not
        // fail.
        QCOMPARE(StringTable::Load(ID_VIEW_PLOT_BAR), QString());
        QCOMPARE(StringTable::Field(IDR_MYQUELTYPE, 1), QStringLiteral("MyQuelt"));
    }

    // A name's extension is what follows its last dot, unless that dot starts the name; only a name
    // without one gets the default extension.
    void defaultExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("saved");
        // The rows are checked in two ways: extension is what FileExtension finds, saved is the
        // path after .ecu is offered as default. The default is appended only where a file name
        // has no extension.
        QTest::newRow("none") << "/tmp/superficie" << "" << "/tmp/superficie.ecu";
        QTest::newRow("own") << "/tmp/superficie.txt" << ".txt" << "/tmp/superficie.txt";
        QTest::newRow("case kept") << "sombrero.ECU" << ".ECU" << "sombrero.ECU";
        QTest::newRow("last dot") << "a.b.c" << ".c" << "a.b.c";
        // The dot starts the name, so it does not begin an extension and .ecu is added.
        QTest::newRow("hidden") << "/tmp/.oculto" << "" << "/tmp/.oculto.ecu";
        QTest::newRow("dot in folder") << "/tmp/v1.2/plano" << "" << "/tmp/v1.2/plano.ecu";
        // A lone final dot counts as an extension, so the name is kept and does not become
        // plano..ecu.
        QTest::newRow("trailing dot") << "plano." << "." << "plano.";
        // Ends in a slash, so there is no file name to extend and the path stays as it is.
        QTest::newRow("folder") << "/tmp/dir/" << "" << "/tmp/dir/";
        QTest::newRow("empty") << "" << "" << "";
    }

    void defaultExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QFETCH(QString, saved);
        QCOMPARE(FileExtension(path), extension);
        QCOMPARE(WithDefaultExtension(path, QStringLiteral(".ecu")), saved);
        // With no default to add, the path must come back unchanged in each row, including those
        // without an extension.
        QCOMPARE(WithDefaultExtension(path, QString()), path);
    }
};

QTEST_MAIN(ShellPlatformTest)
#include "ShellPlatformTest.moc"
