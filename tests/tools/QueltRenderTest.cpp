// quelt-render as scripts run it: reference pictures, equation files, options and their failures.

#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>
#include <climits>

#include "docview/EquationFileIO.h"
#include "res/Messages.h"
#include "tests/tools/RenderSupport.h"

namespace {

using RenderTest::Difference;

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run RunRenderer(const QStringList& arguments, const QString& workingDirectory = QString())
{
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(QUELT_BINARY_DIR "/tools/quelt-render"), arguments);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString Reference(const char* name)
{
    return QStringLiteral(QUELT_TEST_DATA "/render/") + QLatin1String(name);
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class QueltRenderTest : public QObject
{
    Q_OBJECT

private slots:
    void referencePictures_data();
    void referencePictures();
    void equationFileGivesItsSettings();
    void optionsOverrideTheFile();
    void syntaxErrorsWriteNothing_data();
    void syntaxErrorsWriteNothing();
    void badEquationFilesWriteNothing_data();
    void badEquationFilesWriteNothing();
    void invalidOptions_data();
    void invalidOptions();
    void helpDocumentsEveryOption();
    void defaultOutputInTheCurrentFolder();
    void saveWritesTheNormalisedSettings();
    void anySettingsFinish_data();
    void anySettingsFinish();

private:
    QTemporaryDir m_dir;
    QString Path(const QString& name) const { return m_dir.filePath(name); }
};

void QueltRenderTest::referencePictures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reference");
    const QStringList small{QStringLiteral("--size"), QStringLiteral("200x150")};
    QTest::newRow("defaults") << small << Reference("defaults.png");
    QTest::newRow("hidden lines") << small + QStringList{"--hidden"} << Reference("hidden.png");
    QTest::newRow("saddle, label top left")
        << small + QStringList{"--formula", "X*Y/20", "--rotation", "30", "--inclination", "60", "--hidden",
                               "--label", "tl"}
        << Reference("label-tl.png");
    QTest::newRow("one line colour, no label")
        << small + QStringList{"--formula", "exponencial(-(x*x+y*y)/20)", "--no-level", "--line", "FFFF00",
                               "--background", "000080", "--label", "none"}
        << Reference("line-colour.png");
}

void QueltRenderTest::referencePictures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reference);
    const QString output = Path(QStringLiteral("reference.png"));
    const Run run = RunRenderer(arguments + QStringList{"-o", output});
    QCOMPARE(run.exitCode, 0);
    const QString difference = Difference(QImage(output), QImage(reference));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void QueltRenderTest::equationFileGivesItsSettings()
{
    PlotSettings settings;
    SetFormula(settings, "X*Y/20");
    settings.rotation = 30;
    settings.inclination = 60;
    settings.hidden = 1;
    QString error;
    const QString ecu = Path(QStringLiteral("saddle.ecu"));
    QVERIFY(WriteEquationFile(ecu, settings, error));

    const QString output = Path(QStringLiteral("saddle.png"));
    const Run run = RunRenderer({ecu, "--size", "200x150", "--label", "tl", "-o", output});
    QCOMPARE(run.exitCode, 0);
    const QString difference = Difference(QImage(output), QImage(Reference("label-tl.png")));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void QueltRenderTest::optionsOverrideTheFile()
{
    PlotSettings settings;
    SetFormula(settings, "x");
    settings.rotation = 5;
    settings.inclination = 80;
    settings.hidden = 0;
    settings.levelColour = 0;
    settings.background = RGB(255, 255, 255);
    QString error;
    const QString ecu = Path(QStringLiteral("other.ecu"));
    QVERIFY(WriteEquationFile(ecu, settings, error));

    const QString output = Path(QStringLiteral("overridden.png"));
    const Run run = RunRenderer({"--size", "200x150", "--formula", "X*Y/20", ecu, "--rotation", "30",
                                 "--inclination=60", "--hidden", "--level", "--background", "000000",
                                 "--label", "tl", "-o", output});
    QCOMPARE(run.exitCode, 0);
    const QString difference = Difference(QImage(output), QImage(Reference("label-tl.png")));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void QueltRenderTest::syntaxErrorsWriteNothing_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("code");
    QTest::newRow("double operator") << "5*/3" << 1;
    QTest::newRow("unbalanced") << "4*(3+2" << 2;
    QTest::newRow("unknown command") << "flow(3*4)" << 5;
    QTest::newRow("strange sign") << "x!2" << 6;
    QTest::newRow("no 8-bit form") << QString::fromUtf8("x+\u4e2d") << 6;
}

void QueltRenderTest::syntaxErrorsWriteNothing()
{
    QFETCH(QString, formula);
    QFETCH(int, code);
    const QString output = Path(QStringLiteral("kept.png"));
    WriteBytes(output, "an earlier picture");
    const QString fresh = Path(QStringLiteral("never.png"));

    Run run = RunRenderer({"--formula", formula, "-o", output});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(QString::fromUtf8(Messages::SyntaxErrorMessage(code))), qPrintable(run.err));
    QCOMPARE(ReadBytes(output), QByteArray("an earlier picture"));

    run = RunRenderer({"--formula", formula, "-o", fresh});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!QFile::exists(fresh));
}

void QueltRenderTest::badEquationFilesWriteNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QByteArray noTerminator(112, 'x');
    QTest::newRow("missing") << QByteArray() << "No se puede abrir";
    QTest::newRow("too short") << QByteArray(40, '\0') << "demasiado corto";
    QTest::newRow("formula without end") << noTerminator << "la fórmula está dañada";
}

void QueltRenderTest::badEquationFilesWriteNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString ecu = Path(QStringLiteral("bad.ecu"));
    QFile::remove(ecu);
    if (!content.isEmpty())
        WriteBytes(ecu, content);
    const QString output = Path(QStringLiteral("kept.png"));
    WriteBytes(output, "an earlier picture");

    const Run run = RunRenderer({ecu, "-o", output});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(ReadBytes(output), QByteArray("an earlier picture"));
}

void QueltRenderTest::invalidOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("size zero") << QStringList{"--size", "0x0"} << "de 1x1 a 7680x4320";
    QTest::newRow("size too wide") << QStringList{"--size", "7681x100"} << "«7681x100»";
    QTest::newRow("size too high") << QStringList{"--size", "100x4321"} << "«100x4321»";
    QTest::newRow("size without height") << QStringList{"--size", "800"} << "ANCHOxALTO";
    QTest::newRow("size negative") << QStringList{"--size", "-8x8"} << "ANCHOxALTO";
    QTest::newRow("fractional angle") << QStringList{"--rotation", "12.5"} << "número entero de grados";
    QTest::newRow("angle beyond int") << QStringList{"--inclination", "99999999999"} << "«99999999999»";
    QTest::newRow("angle in words") << QStringList{"--rotation", "cuarenta"} << "--rotation";
    QTest::newRow("colour not hex") << QStringList{"--background", "GG0000"} << "RRGGBB";
    QTest::newRow("colour too short") << QStringList{"--line", "12345"} << "«12345»";
    QTest::newRow("label corner") << QStringList{"--label", "middle"} << "tl, tr, bl, br o none";
    QTest::newRow("unknown option") << QStringList{"--colour"} << "opción desconocida «--colour»";
    QTest::newRow("missing value") << QStringList{"--formula"} << "falta el valor de la opción --formula";
    QTest::newRow("flag with value") << QStringList{"--hidden=1"} << "no lleva valor";
    QTest::newRow("two files") << QStringList{"a.ecu", "b.ecu"} << "«b.ecu»";
    QTest::newRow("formula of 91 characters") << QStringList{"--formula", QString(91, 'x')} << "más de 90";
    QTest::newRow("empty output") << QStringList{"-o", ""} << "-o";
}

void QueltRenderTest::invalidOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir workDir;
    const Run run = RunRenderer(arguments, workDir.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("quelt-render: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(QDir(workDir.path()).entryList(QDir::Files).isEmpty());
}

void QueltRenderTest::helpDocumentsEveryOption()
{
    const Run run = RunRenderer({"--help"});
    QCOMPARE(run.exitCode, 0);
    const char* options[] = {"--formula", "--rotation", "--inclination", "--hidden", "--no-hidden",
                             "--level",   "--no-level", "--background",  "--line",   "--label",
                             "--size",    "-o",         "--save",        "--svg",    "--sweep",  "--help",
                             "quelt.png"};
    for (const char* option : options)
        QVERIFY2(run.out.contains(QLatin1String(option)), option);
    // An example under every option but --help.
    QCOMPARE(run.out.count(QStringLiteral("ej.:")), 15);
}

void QueltRenderTest::defaultOutputInTheCurrentFolder()
{
    QTemporaryDir workDir;
    const Run run = RunRenderer({}, workDir.path());
    QCOMPARE(run.exitCode, 0);
    const QImage picture(workDir.filePath(QStringLiteral("quelt.png")));
    QCOMPARE(picture.size(), QSize(800, 600));
}

void QueltRenderTest::saveWritesTheNormalisedSettings()
{
    QTemporaryDir workDir;
    const QString ecu = workDir.filePath(QStringLiteral("saved.ecu"));
    Run run = RunRenderer({"--formula", "SIN(X) + Y", "--rotation", "-7", "--inclination", "100", "--hidden",
                           "--no-level", "--background", "102030", "--line", "A0B0C0", "--save", ecu},
                          workDir.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QDir(workDir.path()).entryList(QDir::Files), QStringList{"saved.ecu"});

    PlotSettings settings;
    QString error;
    QVERIFY2(ReadEquationFile(ecu, settings, error), qPrintable(error));
    QCOMPARE(QByteArray(settings.formula), QByteArray("sin(x)+y"));
    QCOMPARE(settings.rotation, -7);
    QCOMPARE(settings.inclination, 100);
    QCOMPARE(settings.hidden, std::uint8_t(1));
    QCOMPARE(settings.levelColour, std::uint8_t(0));
    QCOMPARE(settings.background, RGB(0x10, 0x20, 0x30));
    QCOMPARE(settings.lineColour, RGB(0xA0, 0xB0, 0xC0));

    // With -o as well, both are written; the saved file then draws the same picture.
    const QString first = workDir.filePath(QStringLiteral("first.png"));
    const QString again = workDir.filePath(QStringLiteral("again.png"));
    run = RunRenderer({"--formula", "x*y/20", "--size", "120x90", "--save", ecu, "-o", first});
    QCOMPARE(run.exitCode, 0);
    run = RunRenderer({ecu, "--size", "120x90", "-o", again});
    QCOMPARE(run.exitCode, 0);
    const QString difference = Difference(QImage(again), QImage(first));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Any angles an equation file can hold, degenerate views and the extreme sizes are drawn promptly.
void QueltRenderTest::anySettingsFinish_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("inclination");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("formula");
    QTest::newRow("int extremes") << INT_MAX << INT_MIN << "640x480" << "(sin(x)+cos(y))/60";
    QTest::newRow("straight down") << 90 << 90 << "640x480" << "(sin(x)+cos(y))/60";
    QTest::newRow("one pixel") << 45 << 45 << "1x1" << "(sin(x)+cos(y))/60";
    QTest::newRow("largest") << 90 << 90 << "7680x4320" << "exp(x*100)";
}

void QueltRenderTest::anySettingsFinish()
{
    QFETCH(int, rotation);
    QFETCH(int, inclination);
    QFETCH(QString, size);
    QFETCH(QString, formula);
    PlotSettings settings;
    settings.rotation = rotation;
    settings.inclination = inclination;
    settings.hidden = 1;
    QString error;
    const QString ecu = Path(QStringLiteral("extreme.ecu"));
    QVERIFY(WriteEquationFile(ecu, settings, error));
    const QString output = Path(QStringLiteral("extreme.png"));
    QFile::remove(output);
    const Run run = RunRenderer({ecu, "--formula", formula, "--size", size, "-o", output});
    QCOMPARE(run.exitCode, 0);
    const QStringList wh = size.split(QLatin1Char('x'));
    QCOMPARE(QImage(output).size(), QSize(wh[0].toInt(), wh[1].toInt()));
}

QTEST_MAIN(QueltRenderTest)
#include "QueltRenderTest.moc"
