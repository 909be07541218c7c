// quelt-render as scripts run it: reference pictures, equation files, options and their failures.

#include <QtTest>

#include <QTemporaryDir>
#include <climits>

#include "docview/EquationFileIO.h"
#include "tests/support/QtDiskFiles.h"
#include "tests/tools/RenderSupport.h"

// Runs quelt-render with the arguments a script would give it and judges each run by its exit
// status, its messages and the files it leaves. A _data function fills a table, and the test of
// the same name runs once per row, with Arguments() turning the row into bytes for
// RenderTest::Render. Settings pass between test and program in equation files: WriteEquationFile
// prepares one before a run, ReadEquationFile looks into one after it. Pictures go through
// Difference, whose empty answer counts as equal. Rows that use Path() share one folder, so they
// must allow for files left by the row before.
Q_DECLARE_METATYPE(PlotSettings)

namespace {

using RenderTest::Difference;

// Encodes the name as Qt does when it opens the file itself, so the program and the test's own
// QFile and QImage calls mean the same file.
std::string Name(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// "{ecu}" stands for the equation file the test wrote.
std::vector<std::string> Arguments(const QStringList& list, const QString& ecu = QString())
{
    std::vector<std::string> arguments;
    // The loop takes a copy because replace() changes the string in place. Formulas and option
    // values go through Name() as well as paths. Without an ecu argument "{ecu}" would become an
    // empty argument, so callers that leave it out must have no placeholder in their list.
    for (QString argument : list)
        arguments.push_back(Name(argument.replace(QStringLiteral("{ecu}"), ecu)));
    return arguments;
}

QString Reference(const char* name)
{
    // QUELT_TEST_DATA has to be a string literal, since it is joined to "/render/" by the
    // compiler; the folder of the references is therefore fixed when the test is built.
    return QStringLiteral(QUELT_TEST_DATA "/render/") + QLatin1String(name);
}

} // namespace

// Qt Test calls the private slots in the order of their declaration and pairs a slot with the one
// named like it plus "_data". Renaming one of a pair without the other leaves the test without its
// rows, and QFETCH then finds no data.
class QueltRenderTest : public QObject
{
    Q_OBJECT

private slots:
    void referencePictures_data();
    void referencePictures();
    void syntaxErrorsWriteNothing_data();
    void syntaxErrorsWriteNothing();
    void badEquationFilesWriteNothing_data();
    void badEquationFilesWriteNothing();
    void invalidOptions_data();
    void invalidOptions();
    void helpDocumentsEveryOption();
    void defaultOutputInTheCurrentFolder();
    void saveWritesTheNormalisedSettings();
    void zRangeReachesThePictureAndTheFile();
    void fillOptionsReachThePictureAndTheFile();
    void anySettingsFinish_data();
    void anySettingsFinish();

private:
    // One folder for the life of the test object, removed with it. Tests that list a folder's
    // contents make a QTemporaryDir of their own instead, as files of other tests would be found
    // here.
    QTemporaryDir m_dir;
    QString Path(const QString& name) const { return m_dir.filePath(name); }
};

// A row with "{ecu}" among its arguments draws an equation file holding the row's settings.
void QueltRenderTest::referencePictures_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A column of this type works because PlotSettings is declared as a metatype at the top.
    QTest::addColumn<PlotSettings>("settings");
    QTest::addColumn<QString>("reference");
    const QStringList small{QStringLiteral("--size"), QStringLiteral("200x150")};
    // Rows without "{ecu}" carry these only to fill the column; no equation file is written for
    // them.
    const PlotSettings defaults;
    QTest::newRow("defaults") << small << defaults << Reference("defaults.png");
    QTest::newRow("hidden lines") << small + QStringList{"--hidden"} << defaults << Reference("hidden.png");
    // label-tl.png serves three rows: the saddle given by options, by an equation file, and by
    // options over a file that says otherwise. All three ways have to end in the same picture.
    QTest::newRow("saddle, label top left")
        << small + QStringList{"--formula", "X*Y/20", "--rotation", "30", "--inclination", "60", "--hidden",
                               "--label", "tl"}
        << defaults << Reference("label-tl.png");
    QTest::newRow("one line colour, no label")
        << small + QStringList{"--formula", "exponencial(-(x*x+y*y)/20)", "--no-level", "--line", "FFFF00",
                               "--background", "000080", "--label", "none"}
        << defaults << Reference("line-colour.png");

    // The same values as the options of the "saddle, label top left" row, so a field lost on the
    // way through the file shows up as a difference from label-tl.png.
    PlotSettings saddle;
    SetFormula(saddle, "X*Y/20");
    saddle.rotation = 30;
    saddle.inclination = 60;
    saddle.hidden = 1;
    QTest::newRow("equation file gives its settings")
        << QStringList{"{ecu}", "--size", "200x150", "--label", "tl"} << saddle << Reference("label-tl.png");

    // Each field set here differs from what label-tl.png shows: rotation 5 against 30, inclination
    // 80 against 60, a white background against 000000. If the file won over a single option, the
    // picture would not match.
    PlotSettings other;
    SetFormula(other, "x");
    other.rotation = 5;
    other.inclination = 80;
    other.hidden = 0;
    other.levelColour = 0;
    other.background = RGB(255, 255, 255);
    // The file stands between the options on purpose: --formula comes before it and --rotation
    // after it, and both must win. --inclination=60 also covers the form with the value joined by
    // an equals sign.
    QTest::newRow("options override the file")
        << QStringList{"--size", "200x150", "--formula", "X*Y/20", "{ecu}", "--rotation", "30",
                       "--inclination=60", "--hidden", "--level", "--background", "000000", "--label", "tl"}
        << other << Reference("label-tl.png");
}

void QueltRenderTest::referencePictures()
{
    QFETCH(QStringList, arguments);
    QFETCH(PlotSettings, settings);
    QFETCH(QString, reference);
    const QString ecu = Path(QStringLiteral("settings.ecu"));
    // Looks for an argument that is exactly "{ecu}", while Arguments() replaces the text inside
    // longer arguments too; a row has to give it as an argument of its own for the file to be
    // written.
    if (arguments.contains(QStringLiteral("{ecu}"))) {
        QString error;
        QVERIFY(WriteEquationFile(ecu, settings, error));
    }
    // The rows share this name, so a picture of the row before may still be there. The exit status
    // is checked first, before the file is read.
    const QString output = Path(QStringLiteral("reference.png"));
    const ProgramRun run = RenderTest::Render(Arguments(arguments + QStringList{"-o", output}, ecu));
    QCOMPARE(run.exitCode, 0);
    const QString difference = Difference(QImage(output), QImage(reference));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The messages are whole, not fragments: syntaxErrorsWriteNothing() compares all of standard error
// with them, adding the program's name in front and the line end.
void QueltRenderTest::syntaxErrorsWriteNothing_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");
    QTest::newRow("double operator") << "5*/3" << "Error de Sintaxis: Dobles Operandos. Ej: 5*/3";
    QTest::newRow("unbalanced") << "4*(3+2" << "Error de Sintaxis: Parentesis desbalanceados. Ej: 4*(3+2";
    QTest::newRow("unknown command") << "flow(3*4)" << "Error de Sintaxis: Mandato Desconocido  Ej: flow(3*4)";
    QTest::newRow("strange sign") << "x!2" << "Error de Sintaxis: signos raros Ej:!@#~`";
    // U+4E2D has no place in an 8-bit character set. It must be reported like the "!" of the row
    // above, not dropped or replaced by a sign that would let the formula pass.
    QTest::newRow("no 8-bit form") << QString::fromUtf8("x+\u4e2d") << "Error de Sintaxis: signos raros Ej:!@#~`";
}

// A formula that does not parse ends with status 2, where bad options and bad equation files end
// with 1, so a script can tell them apart. Each row runs twice, because keeping an existing
// picture and creating no new one are separate promises.
void QueltRenderTest::syntaxErrorsWriteNothing()
{
    QFETCH(QString, formula);
    QFETCH(QString, message);
    const QString output = Path(QStringLiteral("kept.png"));
    // Written again for each row, so the check below does not depend on what an earlier row did to
    // the file.
    QVERIFY(RenderTest::WriteBytes(Name(output), "an earlier picture"));
    const QString fresh = Path(QStringLiteral("never.png"));

    ProgramRun run = RenderTest::Render(Arguments({"--formula", formula, "-o", output}));
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(QString::fromStdString(run.err), "quelt-render: " + message + "\n");
    QCOMPARE(ReadFileBytes(output), QByteArray("an earlier picture"));

    // The first run cannot show that no file is created, as its output existed already. The rows
    // can share never.png because none of them may make it.
    run = RenderTest::Render(Arguments({"--formula", formula, "-o", fresh}));
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!QFile::exists(fresh));
}

void QueltRenderTest::badEquationFilesWriteNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");
    // 112 bytes without a zero among them: enough to get past the length check that stops the 40
    // bytes of "too short", so the complaint is about the formula, which has no end.
    QByteArray noTerminator(112, 'x');
    QTest::newRow("missing") << QByteArray() << "No se puede abrir";
    QTest::newRow("too short") << QByteArray(40, '\0') << "demasiado corto";
    QTest::newRow("formula without end") << noTerminator << "la fórmula está dañada";
    // Read as a record, a picture holds a formula that fails the check: no equation file, as the window says.
    // Longer than the record, so what follows it is read as a domain, and is none.
    QTest::newRow("a PNG picture") << ReadFileBytes(Reference("defaults.png"))
                                   << "no es un archivo de ecuación válido: el dominio y la malla están dañados";
}

void QueltRenderTest::badEquationFilesWriteNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString ecu = Path(QStringLiteral("bad.ecu"));
    // Takes away the file of the row before. Without this the "missing" row would depend on its
    // place in the table.
    QFile::remove(ecu);
    if (!content.isEmpty())
        QVERIFY(RenderTest::WriteBytes(Name(ecu), content.toStdString()));
    const QString output = Path(QStringLiteral("kept.png"));
    QVERIFY(RenderTest::WriteBytes(Name(output), "an earlier picture"));

    // The path is given directly, so no "{ecu}" is needed. No --formula is given either: the
    // settings can come only from the bad file.
    const ProgramRun run = RenderTest::Render(Arguments({ecu, "-o", output}));
    // Status 1, not the 2 of a syntax error, even for the picture, whose bytes read as a formula
    // fail the formula check.
    QCOMPARE(run.exitCode, 1);
    const QString err = QString::fromStdString(run.err);
    QVERIFY2(err.contains(message), qPrintable(err));
    QCOMPARE(ReadFileBytes(output), QByteArray("an earlier picture"));
}

// Messages here are fragments that standard error must contain: the limit that was broken, the
// form expected, or the rejected value in its quotes. Most rows break one rule alone, so the
// fragment tells which check answered.
void QueltRenderTest::invalidOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("size zero") << QStringList{"--size", "0x0"} << "de 1x1 a 7680x4320";
    QTest::newRow("x range reversed") << QStringList{"--xrange", "3:-3"} << "HASTA debe ser mayor que DESDE";
    // -2e6 is -2000000, below the limit of -1000000. The row also needs exponents to be read as
    // numbers, or the message would be about the form.
    QTest::newRow("y range beyond the limit") << QStringList{"--yrange", "-2e6:0"} << "entre -1000000 y 1000000";
    QTest::newRow("mesh of one column") << QStringList{"--mesh", "1x40"} << "de 2x2 a 1000x1000";
    // One more than the largest width, 7680, with a height that is allowed; the next row does the
    // same for the height with 4321 against 4320. Each side is so shown to have its own limit.
    QTest::newRow("size too wide") << QStringList{"--size", "7681x100"} << "«7681x100»";
    QTest::newRow("size too high") << QStringList{"--size", "100x4321"} << "«100x4321»";
    QTest::newRow("size without height") << QStringList{"--size", "800"} << "ANCHOxALTO";
    // A value may begin with a dash: "-8x8" is taken as the value of --size and refused for its
    // form, not reported as an unknown option.
    QTest::newRow("size negative") << QStringList{"--size", "-8x8"} << "ANCHOxALTO";
    QTest::newRow("fractional angle") << QStringList{"--rotation", "12.5"} << "número entero de grados";
    // Larger than 2147483647, the top of a 32-bit int. It has to be refused with the text as
    // typed, not cut down to some angle that fits.
    QTest::newRow("angle beyond int") << QStringList{"--inclination", "99999999999"} << "«99999999999»";
    QTest::newRow("angle in words") << QStringList{"--rotation", "cuarenta"} << "--rotation";
    QTest::newRow("colour not hex") << QStringList{"--background", "GG0000"} << "RRGGBB";
    QTest::newRow("colour too short") << QStringList{"--line", "12345"} << "«12345»";
    QTest::newRow("label corner") << QStringList{"--label", "middle"} << "tl, tr, bl, br o none";
    QTest::newRow("unknown option") << QStringList{"--colour"} << "opción desconocida «--colour»";
    QTest::newRow("missing value") << QStringList{"--formula"} << "falta el valor de la opción --formula";
    QTest::newRow("flag with value") << QStringList{"--hidden=1"} << "no lleva valor";
    QTest::newRow("two files") << QStringList{"a.ecu", "b.ecu"} << "«b.ecu»";
    // One character over the limit of 90. The length is an error of the option, so the status is 1
    // and not the 2 of a formula that does not parse.
    QTest::newRow("formula of 91 characters") << QStringList{"--formula", QString(91, 'x')} << "más de 90";
    QTest::newRow("empty output") << QStringList{"-o", ""} << "-o";
    QTest::newRow("inclination below 0") << QStringList{"--inclination", "-30"}
                                         << "--inclination debe estar entre 0 y 90 grados: «-30»";
    QTest::newRow("inclination above 90") << QStringList{"--inclination=91"} << "entre 0 y 90 grados: «91»";
    // The first angles of 0:120:10 are allowed, but those from 100 on are not. The sweep is
    // refused as a whole: a frame such as i0.png left in the folder would fail the test.
    QTest::newRow("swept inclination beyond 90")
        << QStringList{"--sweep", "inclination", "0:120:10", "-o", "i%d.png"} << "entre 0 y 90 grados: «0:120:10»";
    QTest::newRow("both pictures to standard output") << QStringList{"-o", "-", "--svg", "-"} << "solo lleva una imagen";
    // Four frames, at 0, 3, 6 and 9 degrees, cannot share one stream, so the message asks for a
    // name with %d.
    QTest::newRow("a sweep to standard output") << QStringList{"--sweep", "rotation", "0:9:3", "-o", "-"}
                                                << "dé a -o un nombre con %d";
    QTest::newRow("settings to standard output") << QStringList{"--save", "-"} << "--save guarda el archivo";
}

void QueltRenderTest::invalidOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // The run gets an empty folder as its current one. Many rows name no output, so an option
    // accepted by mistake would leave the default quelt.png there and be noticed.
    QTemporaryDir workDir;
    const ProgramRun run = RenderTest::Render(Arguments(arguments), Name(workDir.path()));
    QCOMPARE(run.exitCode, 1);
    const QString err = QString::fromStdString(run.err);
    QVERIFY2(err.contains(QStringLiteral("quelt-render: ")), qPrintable(err));
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(QDir(workDir.path()).entryList(QDir::Files).isEmpty());
}

void QueltRenderTest::helpDocumentsEveryOption()
{
    const ProgramRun run = RenderTest::Render({"--help"});
    QCOMPARE(run.exitCode, 0);
    const QString out = QString::fromStdString(run.out);
    // quelt.png is no option but the default output name, which the help has to mention too.
    const char* options[] = {"--formula", "--rotation", "--inclination", "--hidden", "--no-hidden",
                             "--level",   "--no-level", "--background",  "--line",   "--label",
                             "--size",    "-o",         "--save",        "--svg",    "--sweep",  "--quiet",
                             "--help",    "--version",  "--xrange",      "--yrange", "--mesh",   "quelt.png",
                             "--fill",    "--no-fill",  "--lines",       "--no-lines", "--palette", "--zrange"};
    for (const char* option : options)
        QVERIFY2(out.contains(QLatin1String(option)), option);
    // An example under every option but --help and --version.
    QVERIFY(out.count(QStringLiteral("ej.:")) >= 24);
}

void QueltRenderTest::defaultOutputInTheCurrentFolder()
{
    QTemporaryDir workDir;
    const ProgramRun run = RenderTest::Render({}, Name(workDir.path()));
    QCOMPARE(run.exitCode, 0);
    const QImage picture(workDir.filePath(QStringLiteral("quelt.png")));
    // A picture that is missing or cannot be read loads as a null QImage of size 0x0, so this also
    // checks that the file was written.
    QCOMPARE(picture.size(), QSize(800, 600));
}

// Checks both halves of --save: the fields of the record one by one, then the picture drawn from
// it.
void QueltRenderTest::saveWritesTheNormalisedSettings()
{
    QTemporaryDir workDir;
    const QString ecu = workDir.filePath(QStringLiteral("saved.ecu"));
    ProgramRun run = RenderTest::Render(Arguments({"--formula", "SIN(X) + Y", "--rotation", "-7", "--inclination",
                                                   "80", "--hidden", "--no-level", "--background", "102030",
                                                   "--line", "A0B0C0", "--save", ecu}),
                                        Name(workDir.path()));
    QCOMPARE(run.exitCode, 0);
    // Exactly one file: --save without -o draws no picture, not even the default quelt.png.
    QCOMPARE(QDir(workDir.path()).entryList(QDir::Files), QStringList{"saved.ecu"});

    PlotSettings settings;
    QString error;
    QVERIFY2(ReadEquationFile(ecu, settings, error), qPrintable(error));
    // "SIN(X) + Y" is stored in lower case and without its spaces.
    QCOMPARE(QByteArray(settings.formula), QByteArray("sin(x)+y"));
    // A negative angle is kept as given, not turned into 353.
    QCOMPARE(settings.rotation, -7);
    QCOMPARE(settings.inclination, 80);
    QCOMPARE(settings.hidden, std::uint8_t(1));
    QCOMPARE(settings.levelColour, std::uint8_t(0));
    // The digits are read in pairs, red first: 102030 gives 0x10, 0x20 and 0x30.
    QCOMPARE(settings.background, RGB(0x10, 0x20, 0x30));
    QCOMPARE(settings.lineColour, RGB(0xA0, 0xB0, 0xC0));

    // With -o as well, both are written; the saved file then draws the same picture.
    const QString first = workDir.filePath(QStringLiteral("first.png"));
    const QString again = workDir.filePath(QStringLiteral("again.png"));
    run = RenderTest::Render(Arguments({"--formula", "x*y/20", "--size", "120x90", "--save", ecu, "-o", first}));
    QCOMPARE(run.exitCode, 0);
    // The size is the same in both runs, so a difference can come only from the settings read from
    // the file.
    run = RenderTest::Render(Arguments({ecu, "--size", "120x90", "-o", again}));
    QCOMPARE(run.exitCode, 0);
    const QString difference = Difference(QImage(again), QImage(first));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// --zrange cuts the picture and is saved with the settings; the file draws the same picture again,
// and "auto" is kept as the choice, not as the range it came to.
void QueltRenderTest::zRangeReachesThePictureAndTheFile()
{
    QTemporaryDir workDir;
    const QString ecu = workDir.filePath(QStringLiteral("cortada.ecu"));
    const QString cut = workDir.filePath(QStringLiteral("cut.png"));
    const QString whole = workDir.filePath(QStringLiteral("whole.png"));
    const QString again = workDir.filePath(QStringLiteral("again.png"));
    // Over this domain x*y runs from -4 to 4, so a cut at -1 and 1 takes away a visible part of
    // the surface.
    const QStringList saddle{"--formula", "x*y", "--xrange", "-2:2", "--yrange", "-2:2", "--size", "160x120"};
    ProgramRun run = RenderTest::Render(Arguments(saddle + QStringList{"--zrange", "-1:1", "--save", ecu, "-o", cut}));
    QCOMPARE(run.exitCode, 0);
    PlotSettings settings;
    QString error;
    QVERIFY2(ReadEquationFile(ecu, settings, error), qPrintable(error));
    // The inner parentheses keep the commas between the braces from splitting the macro's
    // argument.
    QVERIFY(settings.zRange == (PlotZRange{ZRangeChoice::Given, -1, 1}));
    run = RenderTest::Render(Arguments({ecu, "--size", "160x120", "-o", again}));
    QCOMPARE(run.exitCode, 0);
    const QString difference = Difference(QImage(again), QImage(cut));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The counterpart to the comparison above: if --zrange were ignored, "again" and "cut" would
    // still be equal, but "whole" would be equal to them too.
    run = RenderTest::Render(Arguments(saddle + QStringList{"-o", whole}));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!Difference(QImage(whole), QImage(cut)).isEmpty());

    // Reads and saves the same file, so the stored -1 and 1 must give way to the choice alone,
    // with zeros for its bounds.
    run = RenderTest::Render(Arguments({ecu, "--zrange", "auto", "--save", ecu}));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(ReadEquationFile(ecu, settings, error), qPrintable(error));
    QVERIFY(settings.zRange == (PlotZRange{ZRangeChoice::Trimmed, 0, 0}));
}

// --fill, --no-lines and --palette draw the filled surface and are saved with the settings, and an
// equation file's fill is taken back by --no-fill.
void QueltRenderTest::fillOptionsReachThePictureAndTheFile()
{
    QTemporaryDir workDir;
    const QString ecu = workDir.filePath(QStringLiteral("relleno.ecu"));
    const QString filled = workDir.filePath(QStringLiteral("filled.png"));
    ProgramRun run = RenderTest::Render(Arguments({"--fill", "--no-lines", "--palette", "viridis", "--size",
                                                   "160x120", "--save", ecu, "-o", filled}));
    QCOMPARE(run.exitCode, 0);
    PlotSettings settings;
    QString error;
    QVERIFY2(ReadEquationFile(ecu, settings, error), qPrintable(error));
    QVERIFY(settings.fill);
    QVERIFY(!settings.lines);
    // Compared as int so that a failure prints the two values.
    QCOMPARE(int(settings.colourScale), int(ColourScale::Viridis));
    // Pins the length of the saved file in bytes, so a change in what is stored is noticed here.
    QCOMPARE(QFileInfo(ecu).size(), qint64(124));

    // The continuous scale shows many colours, where a wire mesh in level colours has nine at most.
    const QImage picture(filled);
    // A null picture would also fail the count below, but with 0 colours as its message; this
    // tells the two cases apart.
    QVERIFY(!picture.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    QVERIFY2(colours.size() > 40, qPrintable(QString::number(colours.size())));

    const QString wire = workDir.filePath(QStringLiteral("wire.png"));
    const QString plain = workDir.filePath(QStringLiteral("plain.png"));
    // The file still says no lines and viridis. With the fill taken back neither may show, so the
    // result must equal a picture drawn from the defaults.
    run = RenderTest::Render(Arguments({ecu, "--no-fill", "--size", "160x120", "-o", wire}));
    QCOMPARE(run.exitCode, 0);
    run = RenderTest::Render(Arguments({"--size", "160x120", "-o", plain}));
    QCOMPARE(run.exitCode, 0);
    const QString difference = Difference(QImage(wire), QImage(plain));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Any angles an equation file can hold, degenerate views and the extreme sizes are drawn promptly.
void QueltRenderTest::anySettingsFinish_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("inclination");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("formula");
    // INT_MIN has no positive counterpart and INT_MAX no successor, so turning or negating such
    // angles as plain int would overflow. They can come only through a file, since --inclination
    // refuses anything outside 0 to 90.
    QTest::newRow("int extremes") << INT_MAX << INT_MIN << "640x480" << "(sin(x)+cos(y))/60";
    QTest::newRow("straight down") << 90 << 90 << "640x480" << "(sin(x)+cos(y))/60";
    QTest::newRow("one pixel") << 45 << 45 << "1x1" << "(sin(x)+cos(y))/60";
    // The largest size allowed, with a formula that leaves the range of a double once x passes
    // about 7.1, so heights may be infinite.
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
    // Removes the picture of the row before, so the size checked below belongs to this run.
    QFile::remove(output);
    // The angles come from the file and the formula from the option, which wins over the one in
    // the file.
    const ProgramRun run = RenderTest::Render(Arguments({ecu, "--formula", formula, "--size", size, "-o", output}));
    QCOMPARE(run.exitCode, 0);
    const QStringList wh = size.split(QLatin1Char('x'));
    QCOMPARE(QImage(output).size(), QSize(wh[0].toInt(), wh[1].toInt()));
}

// The class is defined in a source file, not a header, so its moc output has to be included after
// it.
QTEST_MAIN(QueltRenderTest)
#include "QueltRenderTest.moc"
