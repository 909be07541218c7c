// quelt-render with "-" for a picture: the picture goes to standard output, byte for byte what the
// file would hold, and a standard output that takes nothing is a failure like any other.

#include <QtTest>

#include <cerrno>

#include "io/SystemErrorText.h"
#include "res/ProjectVersion.h"
#include "tests/tools/RenderSupport.h"

using namespace RenderTest;

// Runs quelt-render with standard output as a pipe, a pipe without reader, a closed descriptor or
// a terminal, and checks what arrives there and which files appear. Most picture runs take their
// formula and size from Small, so a piped picture can be compared with the file of a second run.
// The failure tests also require an empty folder, because output files must not appear when
// standard output fails. This declaration lets DeadOutput be a column type in the data tables, and
// it has to stand outside any namespace.
Q_DECLARE_METATYPE(RenderTest::DeadOutput)

namespace {

const std::vector<std::string> kSmall{"--formula", "x*y/20", "--hidden", "--size", "160x120"};

// Puts the common options in front, so a row's own arguments come last.
std::vector<std::string> Small(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), kSmall.begin(), kSmall.end());
    return arguments;
}

} // namespace

class RenderStandardOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void standardOutputGetsTheFilesBytes_data();
    void standardOutputGetsTheFilesBytes();
    void aClosedStandardOutputIsAFailure_data();
    void aClosedStandardOutputIsAFailure();
    void systemReasonsKeepTheirAccents_data();
    void systemReasonsKeepTheirAccents();
    void versionComesFromTheProject();
    void aTerminalGetsNoPng_data();
    void aTerminalGetsNoPng();
};

void RenderStandardOutputTest::standardOutputGetsTheFilesBytes_data()
{
    QTest::addColumn<QStringList>("arguments"); // with "-"
    QTest::addColumn<QString>("file");          // the file that holds the same bytes
    QTest::addColumn<QStringList>("files");     // what the run leaves in its folder
    // The file name is not passed to the piped run. It names the reference picture, and its ending
    // picks the option that makes it.
    QTest::newRow("PNG") << QStringList{"-o", "-"} << "same.png" << QStringList{};
    QTest::newRow("SVG") << QStringList{"--svg", "-"} << "same.svg" << QStringList{};
    QTest::newRow("PNG, and SVG to a file")
        << QStringList{"-o", "-", "--svg", "s.svg"} << "same.png" << QStringList{"s.svg"};
    // Here the dash is joined to its option. The expected names are listed in the order NamesIn
    // gives them.
    QTest::newRow("SVG, and PNG and settings to files")
        << QStringList{"--svg=-", "-o", "p.png", "--save", "s.ecu"} << "same.svg" << QStringList{"p.png", "s.ecu"};
}

void RenderStandardOutputTest::standardOutputGetsTheFilesBytes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QStringList, files);
    Folder folder;
    std::vector<std::string> run;
    for (const QString& argument : arguments)
        run.push_back(argument.toStdString());
    const ProgramRun piped = Render(Small(run), folder.Path());
    QCOMPARE(piped.exitCode, 0);
    // With the picture on standard output, a successful run has nothing to say on standard error.
    QCOMPARE(piped.err, std::string());
    std::vector<std::string> expectedNames;
    for (const QString& name : files)
        expectedNames.push_back(name.toStdString());
    // The exact list also shows that the dash was not taken as the name of a file.
    QVERIFY(NamesIn(folder.Path()) == expectedNames);

    // The reference goes to a folder of its own, after the first one's contents have been checked.
    Folder reference;
    const std::string option = file.endsWith(QLatin1String(".png")) ? "-o" : "--svg";
    QCOMPARE(Render(Small({option, reference.Path(file.toStdString())})).exitCode, 0);
    const std::string expected = ReadFileBytes(reference.Path(file.toStdString()));
    // Two empty results would be equal too, so the reference must have some substance before it is
    // compared.
    QVERIFY(expected.size() > 100);
    QVERIFY(piped.out == expected);
}

void RenderStandardOutputTest::aClosedStandardOutputIsAFailure_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<DeadOutput>("output");
    QTest::addColumn<int>("systemError");
    const DeadOutput pipe = DeadOutput::PipeWithoutReader;
    // Writing to a pipe that nobody reads fails with EPIPE. The settings file asked for beside the
    // picture must not appear either.
    QTest::newRow("PNG, with settings to save") << QStringList{"-o", "-", "--save", "s.ecu"} << pipe << EPIPE;
    QTest::newRow("SVG, with a PNG file") << QStringList{"--svg", "-", "-o", "p.png"} << pipe << EPIPE;
    QTest::newRow("help") << QStringList{"--help"} << pipe << EPIPE;
    QTest::newRow("version") << QStringList{"--version"} << pipe << EPIPE;
    // No file the program opens may take the closed output's number and get its bytes.
    QTest::newRow("closed, PNG with an SVG file")
        << QStringList{"-o", "-", "--svg", "s.svg"} << DeadOutput::Closed << EBADF;
    // Writing to a descriptor that is not open fails with EBADF, and printing the help has to
    // notice it as well.
    QTest::newRow("closed, help") << QStringList{"--help"} << DeadOutput::Closed << EBADF;
}

void RenderStandardOutputTest::aClosedStandardOutputIsAFailure()
{
    QFETCH(QStringList, arguments);
    QFETCH(DeadOutput, output);
    QFETCH(int, systemError);
    Folder folder;
    std::vector<std::string> all;
    for (const QString& argument : arguments)
        all.push_back(argument.toStdString());
    // The rows go in without Small, since --help and --version stand alone.
    const ProgramRun run = RenderIntoDeadOutput(all, folder.Path(), output);
    QCOMPARE(run.exitCode, 1);
    // The reason is built from the row's error number, so the whole of standard error can be
    // compared and not just a part.
    QCOMPARE(run.err,
             "quelt-render: no se puede escribir en la salida estándar: " + SystemErrorText(systemError) + "\n");
    // Nothing else was written either: the files wait for standard output.
    QVERIFY(NamesIn(folder.Path()).empty());
}

void RenderStandardOutputTest::systemReasonsKeepTheirAccents_data()
{
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("closed pipe") << EPIPE << QStringList{"-o", "-"};
    // The name a is one of two links that point at each other, made by the test, so opening it
    // fails with ELOOP.
    QTest::newRow("links in a loop") << ELOOP << QStringList{"-o", "a"};
}

void RenderStandardOutputTest::systemReasonsKeepTheirAccents()
{
    QFETCH(int, systemError);
    QFETCH(QStringList, arguments);
    // An empty reason stands for a missing locale, and the row is then skipped instead of failed.
    const std::string reason = SystemErrorTextIn("es_ES.UTF-8", systemError);
    if (reason.empty())
        QSKIP("es_ES.UTF-8 is not installed (scripts/test.sh generates it).");
    // Bytes of a non-ASCII character in UTF-8 have the top bit set. A reason without one could not
    // show whether accents survive.
    QVERIFY2(std::any_of(reason.begin(), reason.end(), [](char c) { return (c & 0x80) != 0; }),
             "the row's reason has an accent in Spanish");
    Folder folder;
    // The link a leads to b and b back to a. They must be there before the program runs.
    QCOMPARE(::symlink("b", folder.Path("a").c_str()), 0);
    QCOMPARE(::symlink("a", folder.Path("b").c_str()), 0);
    std::vector<std::string> all;
    for (const QString& argument : arguments)
        all.push_back(argument.toStdString());
    // It needs a name: an unnamed temporary would be gone before the next line runs the program.
    const ScopedVariable language("LC_ALL", "es_ES.UTF-8");
    const ProgramRun run = RenderIntoDeadOutput(all, folder.Path());
    QCOMPARE(run.exitCode, 1);
    // The colon in front and the newline behind make sure the reason is there whole and ends its
    // line.
    QVERIFY2(run.err.find(": " + reason + "\n") != std::string::npos, run.err.c_str());
}

void RenderStandardOutputTest::versionComesFromTheProject()
{
    const ProgramRun run = Render({"--version"});
    QCOMPARE(run.exitCode, 0);
    // The compiler joins the three literals, so QUELT_VERSION has to be a string literal itself.
    QCOMPARE(run.out, std::string("quelt-render " QUELT_VERSION "\n"));
    QCOMPARE(run.err, std::string());
}


void RenderStandardOutputTest::aTerminalGetsNoPng_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-o -") << QStringList{"-o", "-"};
    // The SVG has a file to go to, but the refusal of the PNG must stop it from being written too.
    QTest::newRow("-o -, and SVG to a file") << QStringList{"-o", "-", "--svg", "s.svg"};
}

// As compressors do, the PNG is refused before anything is drawn or written, with a word on what
// to do instead.
void RenderStandardOutputTest::aTerminalGetsNoPng()
{
    QFETCH(QStringList, arguments);
    Folder folder;
    std::vector<std::string> run;
    for (const QString& argument : arguments)
        run.push_back(argument.toStdString());
    // Both outputs go to the terminal, and what it showed is read from err, for the message here
    // and for the SVG below.
    const ProgramRun shown = RenderOnTerminal(Small(run), folder.Path(), OnTerminal::OutputAndError);
    QCOMPARE(shown.exitCode, 1);
    // The message ends in \r\n because a terminal puts a carriage return before the newline the
    // program writes.
    QCOMPARE(QString::fromStdString(shown.err),
             QStringLiteral("quelt-render: -o - escribe la imagen PNG en la salida estándar, que es un terminal: "
                            "rediríjala a un archivo o a otra orden, por ejemplo «quelt-render -o - > silla.png» o "
                            "«quelt-render -o - | display».\r\n"));
    QVERIFY(NamesIn(folder.Path()).empty());

    // SVG is text, and a terminal shows it.
    const ProgramRun svg = RenderOnTerminal(Small({"--svg", "-"}), folder.Path(), OnTerminal::OutputAndError);
    // The same terminal and option value, but with --svg the run has to succeed.
    QCOMPARE(svg.exitCode, 0);
    QVERIFY(svg.err.find("<svg") != std::string::npos);
}

QTEST_MAIN(RenderStandardOutputTest)
#include "RenderStandardOutputTest.moc"
