// "quelt --version" answers without a display: the program itself is run with no display to reach.

#include <QtTest>

#include "res/ProjectVersion.h"
#include "tests/support/RunProgram.h"

class VersionOptionTest : public QObject
{
    Q_OBJECT

private slots:
    void versionWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("alone") << QStringList{"--version"};
        QTest::newRow("after a file name") << QStringList{"silla.ecu", "--version"};
    }

    void versionWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        // The X11 platform with no display: a program that started Qt's GUI would abort.
        qputenv("QT_QPA_PLATFORM", "xcb");
        std::vector<std::string> args;
        for (const QString& argument : arguments)
            args.push_back(argument.toStdString());
        const ProgramRun run =
            RunProgram(QUELT_BINARY_DIR "/app/quelt", args, std::string(), {"DISPLAY", "WAYLAND_DISPLAY"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QString::fromStdString(run.out), QStringLiteral("quelt " QUELT_VERSION "\n"));
        QCOMPARE(QString::fromStdString(run.err), QString());
    }
};

QTEST_APPLESS_MAIN(VersionOptionTest)
#include "VersionOptionTest.moc"
