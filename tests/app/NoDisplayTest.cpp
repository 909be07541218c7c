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
};

QTEST_APPLESS_MAIN(NoDisplayTest)
#include "NoDisplayTest.moc"
