// quelt run with no display to reach: --version and --help answer without one, and any other start
// ends with a Spanish message and status 1, never Qt's abort.

#include <QtTest>

#include "res/ProjectVersion.h"
#include "tests/support/RunProgram.h"

namespace {

// The X11 platform with no display, or with one that nobody serves.
ProgramRun RunWithoutDisplay(const QStringList& arguments, const char* display = nullptr)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    std::vector<std::string> unset{"WAYLAND_DISPLAY"};
    if (display)
        qputenv("DISPLAY", display);
    else
        unset.push_back("DISPLAY");
    std::vector<std::string> args;
    for (const QString& argument : arguments)
        args.push_back(argument.toStdString());
    return RunProgram(QUELT_BINARY_DIR "/app/quelt", args, std::string(), unset);
}

// On a platform that draws into memory only, with no printer to be found and a profile of its
// own; under a time limit, so that a box waiting for an answer fails the test instead of hanging it.
ProgramRun RunOffscreen(const QStringList& arguments, const QString& folder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CUPS_SERVER", QFile::encodeName(folder + "/no-cups.sock"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    std::vector<std::string> args{"60", QUELT_BINARY_DIR "/app/quelt"};
    for (const QString& argument : arguments)
        args.push_back(argument.toStdString());
    return RunProgram("/usr/bin/timeout", args, folder.toStdString());
}

} // namespace

class NoDisplayTest : public QObject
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
        const ProgramRun run = RunWithoutDisplay(arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QString::fromStdString(run.out), QStringLiteral("quelt " QUELT_VERSION "\n"));
        QCOMPARE(QString::fromStdString(run.err), QString());
    }

    void helpWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("alone") << QStringList{"--help"};
        QTest::newRow("with --version") << QStringList{"--version", "--help"};
    }

    // The command line the program takes, in Spanish.
    void helpWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        const ProgramRun run = RunWithoutDisplay(arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QString::fromStdString(run.err), QString());
        const QString out = QString::fromStdString(run.out);
        QVERIFY2(out.startsWith(QStringLiteral("Uso: quelt [ARCHIVO.ecu]\n")), qPrintable(out));
        const QStringList lines{
            "  ARCHIVO.ecu          abre el archivo de ecuación en una ventana y lo dibuja\n",
            "  /p ARCHIVO.ecu       imprime el archivo en la impresora por omisión, sin abrir ninguna ventana\n",
            "  /pt ARCHIVO.ecu IMPRESORA [CONTROLADOR PUERTO]\n",
            "  /Unregister, /Unregserver\n",
            "  --version            muestra la versión del programa\n",
            "  --help               muestra esta ayuda\n",
        };
        for (const QString& line : lines)
            QVERIFY2(out.contains(line), qPrintable(line));
    }

    void startWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("display");
        QTest::newRow("no display") << QStringList{} << QByteArray();
        QTest::newRow("a file, no display") << QStringList{"silla.ecu"} << QByteArray();
        QTest::newRow("printing, no display") << QStringList{"/p", "silla.ecu"} << QByteArray();
        QTest::newRow("a display nobody serves") << QStringList{} << QByteArray(":4711");
    }

    void startWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, display);
        const ProgramRun run = RunWithoutDisplay(arguments, display.isEmpty() ? nullptr : display.constData());
        // -1 would be an abort: the run did not exit.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QString::fromStdString(run.out), QString());
        QCOMPARE(QString::fromStdString(run.err),
                 QStringLiteral("quelt: no se puede abrir la pantalla: Quelt necesita un servidor gráfico (X11 o "
                                "Wayland), y ninguno responde. Compruebe DISPLAY o WAYLAND_DISPLAY; para dibujar "
                                "sin pantalla, use quelt-render.\n"));
    }

    void messagesWithNoWindowOnPlatformWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message"); // the line on standard error after "quelt: "; ": " ends a reason
        QTest::newRow("no default printer") << QStringList{"/p", "silla.ecu"}
                                            << QString::fromUtf8("No hay ninguna impresora predeterminada. Instale una "
                                                                 "impresora o elija otra con Configurar impresora.");
        QTest::newRow("printer not found") << QStringList{"/pt", "silla.ecu", "no-existe"}
                                           << QStringLiteral("No se encuentra la impresora \"no-existe\".");
        QTest::newRow("no file to print") << QStringList{"/p"}
                                          << QStringLiteral("Falta el nombre del archivo que se debe imprimir.");
        QTest::newRow("file to print missing") << QStringList{"/p", "falta.ecu"}
                                               << QStringLiteral("No se puede abrir el archivo falta.ecu: ");
        QTest::newRow("file to open missing") << QStringList{"falta.ecu"}
                                              << QStringLiteral("No se puede abrir el archivo falta.ecu: ");
    }

    // No window is shown, so nobody could answer a box: the message goes to standard error and
    // the program ends with status 1 (before, it waited for ever).
    void messagesWithNoWindowOnPlatformWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile file(folder.filePath("silla.ecu"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray record("x*y/20");
        record.resize(112, '\0');
        QCOMPARE(file.write(record), 112);
        file.close();

        const ProgramRun run = RunOffscreen(arguments, folder.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QString::fromStdString(run.out), QString());
        // Qt may say things of its own on the way; the program says one thing.
        QStringList said;
        for (const QString& line : QString::fromStdString(run.err).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("quelt: ")))
                said << line.mid(7);
        QCOMPARE(said.size(), 1);
        if (message.endsWith(QStringLiteral(": ")))
            QVERIFY2(said[0].startsWith(message) && said[0].size() > message.size(), qPrintable(said[0]));
        else
            QCOMPARE(said[0], message);
    }
};

QTEST_APPLESS_MAIN(NoDisplayTest)
#include "NoDisplayTest.moc"
