// quelt-render --stl: the surface as a solid for printing, the same file the window's export writes,
// in the run's batch of files (all or nothing, never over another file of the run), or on standard
// output.

#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include "docview/SolidExport.h"
#include "io/SystemErrorText.h"
#include "res/Messages.h"
#include "tests/support/EquationRecordBytes.h"
#include "tests/support/StlFileReader.h"
#include "tests/tools/RenderSupport.h"

using namespace RenderTest;

namespace {

// The least and greatest x, y and z of a file's corners.
struct Extent
{
    // Both start at the far infinity, so the first corner read replaces them. With no triangles
    // least stays above greatest, and a comparison with a real size fails.
    float least[3] = {INFINITY, INFINITY, INFINITY};
    float greatest[3] = {-INFINITY, -INFINITY, -INFINITY};
};

// Walks the three corners of each triangle and widens the box to hold them. The normals play no
// part, so bottom, walls and top all count.
Extent ExtentOf(const std::vector<ReadTriangle>& triangles)
{
    Extent extent;
    for (const ReadTriangle& t : triangles)
        for (const SolidPoint& p : {t.corners.a, t.corners.b, t.corners.c}) {
            // The coordinates go into an array so that one loop can treat the three axes alike.
            const float xyz[3] = {p.x, p.y, p.z};
            for (int i = 0; i < 3; ++i) {
                extent.least[i] = std::min(extent.least[i], xyz[i]);
                extent.greatest[i] = std::max(extent.greatest[i], xyz[i]);
            }
        }
    return extent;
}

// The lowest corner of the top: of the triangles facing up, above the bottom.
float LowestTop(const std::vector<ReadTriangle>& triangles)
{
    // Infinity is what comes back when no triangle faces up, so a solid without a top fails the
    // comparison with the base height. The test on the normal keeps out corners at z 0, which
    // would otherwise be the lowest.
    float lowest = INFINITY;
    for (const ReadTriangle& t : triangles)
        if (t.normal[2] > 0)
            for (const SolidPoint& p : {t.corners.a, t.corners.b, t.corners.c})
                lowest = std::min(lowest, p.z);
    return lowest;
}

// Puts the folder's path wherever "{dir}" stands, in arguments and expected messages alike. The
// rows of a data function are built before the test makes its temporary folder, so they can't hold
// its path: with the folder /tmp/q, "{dir}/x" becomes "/tmp/q/x".
std::vector<std::string> InFolder(const QStringList& arguments, const Folder& folder)
{
    std::vector<std::string> result;
    for (const QString& argument : arguments) {
        // replace() changes the string it is called on, so it works on a copy and the row's own
        // list stays as it was.
        QString a = argument;
        result.push_back(a.replace(QStringLiteral("{dir}"), QString::fromStdString(folder.Path())).toStdString());
    }
    return result;
}

} // namespace

// Each test makes its own temporary folder, runs the real program in it and judges it by exit
// code, standard error, the names left in the folder and the files' bytes, so the tests share no
// state and can run in any order. Where a test has a partner ending in _data, Qt Test calls that
// first and then runs the test once for each row.
class RenderStlTest : public QObject
{
    Q_OBJECT

private slots:
    // The default surface's 34 × 32 points: 2 · 33 · 31 + 6 · 31 + 6 · 33 triangles, and no picture.
    void writesTheSolidAlone()
    {
        Folder folder;
        const ProgramRun run = Render({"--stl", "silla.stl"}, folder.Path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, std::string());
        // The whole listing is compared, so a picture or a leftover temporary file would fail here
        // as well as a missing solid.
        QVERIFY(NamesIn(folder.Path()) == std::vector<std::string>{"silla.stl"});
        const std::string bytes = ReadFileBytes(folder.Path("silla.stl"));
        // Binary STL is an 80-byte header, a 4-byte triangle count and 50 bytes a triangle. Here
        // 2046 + 186 + 198 = 2430 triangles, which gives 121584 bytes.
        QCOMPARE(bytes.size(), std::size_t(84 + 50 * 2430));
        // The explicit length of 32 takes in the zero byte after the 31 characters of text.
        // Without it the std::string would stop before that byte and the comparison would fail.
        QCOMPARE(bytes.substr(0, 32), std::string("Quelt, mm, Z=(sin(x)+cos(y))/60\0", 32));
        QCOMPARE(ReadStl(bytes).size(), std::size_t(2430));
    }

    // A square domain on a square ground: 150 mm along x and along y, and the lowest point of the top
    // 3 mm above the bottom.
    void sizeAndBaseAreInMillimetres()
    {
        Folder folder;
        const ProgramRun run = Render({"--formula", "x*y", "--xrange", "-1:1", "--yrange", "-1:1", "--mesh", "20x30",
                                       "--stl", "s.stl", "--stl-size", "150", "--stl-base", "3"},
                                      folder.Path());
        QCOMPARE(run.exitCode, 0);
        const std::vector<ReadTriangle> triangles = ReadStl(ReadFileBytes(folder.Path("s.stl")));
        // With 20 by 30 points there are 19 by 29 cells: 1102 + 174 + 114 = 1390 triangles.
        QCOMPARE(triangles.size(), std::size_t(2 * 29 * 19 + 6 * 29 + 6 * 19));
        const Extent extent = ExtentOf(triangles);
        // QCOMPARE allows floats a tolerance relative to their size, which is nothing at zero, so
        // these three must be exactly 0: the solid stands on the origin and has no negative
        // coordinates.
        QCOMPARE(extent.least[0], 0.0f);
        QCOMPARE(extent.least[1], 0.0f);
        QCOMPARE(extent.least[2], 0.0f);
        QCOMPARE(extent.greatest[0], 150.0f);
        QCOMPARE(extent.greatest[1], 150.0f);
        // The saddle's range is drawn 495 units tall, three quarters of the 660 across.
        QCOMPARE(extent.greatest[2], static_cast<float>(3 + 150.0 * 495 / 660));
        // The greatest height above is 3 + 112.5 = 115.5, so the base is added under the relief
        // and not taken out of it. This checks the other end: the lowest point of the saddle rests
        // at the base height itself.
        QCOMPARE(LowestTop(triangles), 3.0f);
    }

    // quelt-render and the window's export give the same bytes for the same settings, and a picture
    // asked for beside the solid is the one drawn without it.
    void theWindowWritesTheSameFile()
    {
        Folder folder;
        QVERIFY(WriteBytes(folder.Path("in.ecu"), EquationRecordBytes("x*y/20", 10)));
        QCOMPARE(Render({"in.ecu", "-o", "a.png", "--stl", "a.stl", "--stl-size", "80"}, folder.Path()).exitCode, 0);
        QCOMPARE(Render({"in.ecu", "-o", "b.png"}, folder.Path()).exitCode, 0);
        // Starts from the default settings and changes just the formula and the rotation, the two
        // values given to the record. If a default of PlotSettings and the matching value in the
        // record drift apart, the solids differ.
        PlotSettings settings;
        SetFormula(settings, "x*y/20");
        settings.rotation = 10;
        QString error;
        // The run above gives --stl-size 80 and no --stl-base, so the 2 here has to equal the base
        // the program uses by default. Changing that default means changing this number.
        QVERIFY2(WriteSolidFile(QString::fromStdString(folder.Path("w.stl")), settings, SolidSize{80, 2}, error),
                 qPrintable(error));
        QVERIFY(ReadFileBytes(folder.Path("a.stl")) == ReadFileBytes(folder.Path("w.stl")));
        QVERIFY(ReadFileBytes(folder.Path("a.png")) == ReadFileBytes(folder.Path("b.png")));
    }

    // Each row pairs a command line with the full message expected. In the last row no two names
    // meet: the combination of options is itself refused.
    void namesThatWouldMeetAreRefusedFirst_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("-o") << QStringList{"-o", "{dir}/x", "--stl", "{dir}/x"}
                            << QStringLiteral("--stl y -o nombran el mismo archivo: «{dir}/x» y «{dir}/x».");
        // The two names are spelled differently but lead to one file, so comparing the text of the
        // arguments would not be enough. The message still quotes each name as it was typed.
        QTest::newRow("--svg") << QStringList{"--svg", "{dir}/x", "--stl", "{dir}/./x"}
                               << QStringLiteral("--stl y --svg nombran el mismo archivo: «{dir}/./x» y «{dir}/x».");
        QTest::newRow("--save") << QStringList{"--stl", "{dir}/x", "--save", "{dir}/x"}
                                << QStringLiteral("--stl y --save nombran el mismo archivo: «{dir}/x» y «{dir}/x».");
        QTest::newRow("the input") << QStringList{"{dir}/in.ecu", "--stl", "{dir}/in.ecu"}
                                   << QStringLiteral("el sólido «{dir}/in.ecu» sustituiría al archivo de ecuación "
                                                     "que se dibuja, «{dir}/in.ecu».");
        QTest::newRow("a sweep") << QStringList{"--sweep", "rotation", "0:10:5", "-o", "{dir}/g%d.png", "--stl",
                                                "{dir}/s.stl"}
                                 << QStringLiteral("--sweep no se combina con --stl: escriba el sólido en otra orden.");
    }

    // The message must be the whole of standard error, so a second complaint fails too. The
    // equation file is there for every row, though just one row names it, so the folder's listing
    // can be the same for all.
    void namesThatWouldMeetAreRefusedFirst()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        Folder folder;
        QVERIFY(WriteBytes(folder.Path("in.ecu"), EquationRecordBytes("x*y/20", 10)));
        const ProgramRun run = Render(InFolder(arguments, folder), folder.Path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, "quelt-render: " + InFolder({message}, folder)[0] + "\n");
        QVERIFY(NamesIn(folder.Path()) == std::vector<std::string>{"in.ecu"});
    }

    // A failure of any file of the run leaves the solid, new or old, as it was, and the solid's own
    // failure leaves the other files.
    void aFailingFileLeavesTheOthersAsTheyWere_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // The reason is asked of the system and not spelled out, so the expected text follows
        // whatever wording SystemErrorText gives for the error.
        const QString noFolder = QString::fromUtf8(SystemErrorText(ENOENT));
        QTest::newRow("the solid's folder is missing")
            << QStringList{"-o", "{dir}/old.png", "--stl", "{dir}/no-existe/s.stl"}
            << QStringLiteral("No se puede guardar el archivo {dir}/no-existe/s.stl: ") + noFolder;
        QTest::newRow("the solid is a folder") << QStringList{"--save", "{dir}/old.ecu", "--stl", "{dir}/carpeta"}
                                               << QString::fromUtf8(Messages::kWriteTargetIsFolder);
        // The solid's own target is fine here and the later file fails, so old.stl keeps its bytes
        // only if the solid is not put in place until the rest of the run has succeeded.
        QTest::newRow("--save fails after the solid was staged")
            << QStringList{"--stl", "{dir}/old.stl", "--save", "{dir}/no-existe/s.ecu"}
            << QStringLiteral("No se puede guardar el archivo {dir}/no-existe/s.ecu: ") + noFolder;
        QTest::newRow("the picture fails before the solid")
            << QStringList{"-o", "{dir}/no-existe/p.png", "--stl", "{dir}/old.stl"}
            << QStringLiteral("no se puede escribir la imagen {dir}/no-existe/p.png: ") + noFolder;
    }

    void aFailingFileLeavesTheOthersAsTheyWere()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        Folder folder;
        QVERIFY(WriteBytes(folder.Path("old.png"), "an earlier picture"));
        QVERIFY(WriteBytes(folder.Path("old.stl"), "an earlier solid"));
        QVERIFY(WriteBytes(folder.Path("old.ecu"), EquationRecordBytes("x*y/20", 10)));
        QCOMPARE(::mkdir(folder.Path("carpeta").c_str(), 0755), 0);
        // Taken after the folder is filled and before the run, so that the comparison afterwards
        // also catches temporary files left behind.
        const std::vector<std::string> before = NamesIn(folder.Path());
        const ProgramRun run = Render(InFolder(arguments, folder), folder.Path());
        QCOMPARE(run.exitCode, 1);
        // Looks for the message inside standard error, because the rows leave out the program's
        // prefix.
        QVERIFY2(run.err.find(InFolder({message}, folder)[0]) != std::string::npos, run.err.c_str());
        QVERIFY(NamesIn(folder.Path()) == before);
        QCOMPARE(ReadFileBytes(folder.Path("old.png")), std::string("an earlier picture"));
        QCOMPARE(ReadFileBytes(folder.Path("old.stl")), std::string("an earlier solid"));
        QVERIFY(ReadFileBytes(folder.Path("old.ecu")) == EquationRecordBytes("x*y/20", 10));
    }

    // A file larger than the file-size limit fails with the system's reason, the old one whole.
    void aFullDiskKeepsTheOldSolid()
    {
        Folder folder;
        QVERIFY(WriteBytes(folder.Path("s.stl"), "an earlier solid"));
        ProgramRun run;
        {
            // The inner braces confine the limit to the run. A mesh of 100 by 100 gives 19602 +
            // 1188 = 20790 triangles, so 1039584 bytes, about ten times the limit: the write has
            // to fail partway.
            FileSizeLimit full(100000);
            run = Render({"--mesh", "100x100", "--stl", folder.Path("s.stl")});
        }
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, "quelt-render: No se puede guardar el archivo " + folder.Path("s.stl") + ": "
                              + SystemErrorText(EFBIG) + "\n");
        QCOMPARE(ReadFileBytes(folder.Path("s.stl")), std::string("an earlier solid"));
        QVERIFY(NamesIn(folder.Path()) == std::vector<std::string>{"s.stl"});
    }

    // --stl - sends the file to a pipe, and is refused a terminal.
    void standardOutputTakesTheSolid()
    {
        Folder folder;
        QCOMPARE(Render({"--stl", "a.stl"}, folder.Path()).exitCode, 0);
        const ProgramRun piped = Render({"--stl", "-"}, folder.Path());
        QCOMPARE(piped.exitCode, 0);
        // Equality with the file also shows that nothing else, such as a message, is mixed into
        // the piped bytes.
        QVERIFY(piped.out == ReadFileBytes(folder.Path("a.stl")));
        const ProgramRun shown = RenderOnTerminal({"--stl", "-"}, folder.Path(), OnTerminal::OutputAndError);
        QCOMPARE(shown.exitCode, 1);
        // Searched for and not compared whole, since the terminal turns newlines into "\r\n" and
        // both streams arrive together in err.
        QVERIFY2(shown.err.find("--stl - escribe el sólido en STL binario en la salida estándar, que es un terminal")
                     != std::string::npos,
                 shown.err.c_str());
        // After three runs there is still one file, so "-" was not taken as the name of a file to
        // create.
        QVERIFY(NamesIn(folder.Path()) == std::vector<std::string>{"a.stl"});
    }

    // The helper leaves SIGPIPE at its default, and a child ended by a signal is reported as -1.
    // Exit code 1 with the EPIPE text therefore shows that the program outlived the broken pipe
    // and reported it itself. The mesh makes a solid of about 4 MB.
    void stlToADeadOutputIsAFailure()
    {
        Folder folder;
        const ProgramRun run = RenderIntoDeadOutput({"--mesh", "200x200", "--stl", "-"}, folder.Path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.find("no se puede escribir en la salida estándar: " + SystemErrorText(EPIPE))
                     != std::string::npos,
                 run.err.c_str());
    }
};

// Supplies the main() that runs the tests. The .moc file has to be included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(RenderStlTest)
#include "RenderStlTest.moc"
