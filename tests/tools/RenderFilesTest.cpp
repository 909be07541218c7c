// The files quelt-render writes: all or nothing, never over each other or over the equation file
// it draws, under exactly the names given, and nothing printed when all goes well.

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "io/SystemErrorText.h"
#include "tests/support/EquationRecordBytes.h"
#include "tests/tools/RenderSupport.h"

using namespace RenderTest;

namespace {

// "{dir}/name" stands for name in the test's folder.
std::vector<std::string> InFolder(const QStringList& arguments, const Folder& folder)
{
    // Arguments pass through QString and come out as UTF-8. Names made of other bytes would not
    // survive that, which is why namesAreBytesEndToEnd() builds its arguments as std::string.
    std::vector<std::string> result;
    for (const QString& argument : arguments) {
        QString a = argument;
        result.push_back(a.replace(QStringLiteral("{dir}"), QString::fromStdString(folder.Path())).toStdString());
    }
    return result;
}

// Made before the run: "link:NAME:TARGET", "hard:NAME:TARGET", "fifo:NAME", "folder:NAME".
void MakeNodes(const QStringList& nodes, const Folder& folder)
{
    // Nodes are made in the order of the list. A failed QCOMPARE returns from this helper only;
    // the test that called it is marked as failed but goes on.
    for (const QString& node : nodes) {
        // "link:enlace:x" splits into the kind, the name and the target, so neither name may hold
        // a colon.
        const QStringList parts = node.split(QLatin1Char(':'));
        const std::string name = folder.Path(parts[1].toStdString());
        // The target of a symbolic link is stored as written, relative to the link's folder, and
        // need not exist: "enlace" may point to an "x" that nobody has made yet. A hard link needs
        // a full path and a target that exists, so callers write their files before making the
        // nodes.
        if (parts[0] == QLatin1String("link"))
            QCOMPARE(::symlink(parts[2].toStdString().c_str(), name.c_str()), 0);
        else if (parts[0] == QLatin1String("hard"))
            QCOMPARE(::link(folder.Path(parts[2].toStdString()).c_str(), name.c_str()), 0);
        else if (parts[0] == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(name.c_str(), 0600), 0);
        else
            QCOMPARE(::mkdir(name.c_str(), 0755), 0);
    }
}

} // namespace

// Tests that write files do so in a Folder of their own, so nothing passes from row to row. The
// failure tests follow one pattern: write the old files, make the nodes, note the names, run, then
// compare names and contents with what was there.
class RenderFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void filesThatWouldMeetAreRefusedFirst_data();
    void filesThatWouldMeetAreRefusedFirst();
    void savingOverTheInputUpdatesIt();
    void aFailingFileLeavesEveryFileAsItWas_data();
    void aFailingFileLeavesEveryFileAsItWas();
    void aFullDiskFailsWithTheSystemsReason();
    void namesAreBytesEndToEnd();
    void successPrintsNothing_data();
    void successPrintsNothing();
    void noQtLibraryIsLoaded();
};

// Each row makes two of the names on the command line reach one file. Comparing the texts would
// catch only the simplest of them; the others need the paths resolved or the files themselves
// compared.
void RenderFilesTest::filesThatWouldMeetAreRefusedFirst_data()
{
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString twice = QStringLiteral("-o y --save nombran el mismo archivo");
    const QString input = QStringLiteral("sustituiría al archivo de ecuación que se dibuja");
    QTest::newRow("-o and --save, one name") << QStringList{} << QStringList{"-o", "{dir}/x", "--save", "{dir}/x"}
                                             << twice;
    // x does not exist yet, so there is no file to compare: the two spellings have to be
    // recognised as one path.
    QTest::newRow("-o and --save, through ./") << QStringList{}
                                               << QStringList{"-o", "{dir}/x", "--save", "{dir}/./x"} << twice;
    // The link points to a file that is still missing, yet writing through it would create x, the
    // very file --save names.
    QTest::newRow("-o and --save, a link between")
        << QStringList{"link:enlace:x"} << QStringList{"-o", "{dir}/enlace", "--save", "{dir}/x"} << twice;
    QTest::newRow("-o is the input") << QStringList{} << QStringList{"{dir}/in.ecu", "-o", "{dir}/in.ecu"}
                                     << input;
    QTest::newRow("-o links to the input")
        << QStringList{"link:enlace.png:in.ecu"} << QStringList{"{dir}/in.ecu", "-o", "{dir}/enlace.png"} << input;
    QTest::newRow("the input is a link to -o")
        << QStringList{"link:enlace.ecu:in.ecu"} << QStringList{"{dir}/enlace.ecu", "-o", "{dir}/in.ecu"} << input;
    // A hard link has a path of its own and nothing to resolve; only the identity of the file, its
    // device and inode, shows that it is the input.
    QTest::newRow("-o is a hard link of the input")
        << QStringList{"hard:otro.png:in.ecu"} << QStringList{"{dir}/in.ecu", "-o", "{dir}/otro.png"} << input;
    QTest::newRow("-o and --svg, one name") << QStringList{} << QStringList{"-o", "{dir}/x", "--svg", "{dir}/x"}
                                            << QStringLiteral("-o y --svg nombran el mismo archivo");
    QTest::newRow("--svg and --save, through a link")
        << QStringList{"link:enlace:x"} << QStringList{"--svg", "{dir}/enlace", "--save", "{dir}/x"}
        << QStringLiteral("--svg y --save nombran el mismo archivo");
    QTest::newRow("--svg is the input") << QStringList{} << QStringList{"{dir}/in.ecu", "--svg", "{dir}/in.ecu"}
                                        << input;
    QTest::newRow("--svg is a hard link of the input")
        << QStringList{"hard:otro.svg:in.ecu"} << QStringList{"{dir}/in.ecu", "--svg", "{dir}/otro.svg"} << input;
    // The sweep would write f0.png, f30.png, f60.png and f90.png, and the second is the input
    // under another name. It must be found before the first frame is written, or f0.png would be
    // left behind.
    QTest::newRow("a frame of a sweep is the input")
        << QStringList{"hard:f30.png:in.ecu"}
        << QStringList{"{dir}/in.ecu", "--sweep", "rotation", "0:90:30", "-o", "{dir}/f%d.png"} << input;
}

void RenderFilesTest::filesThatWouldMeetAreRefusedFirst()
{
    QFETCH(QStringList, nodes);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Folder folder;
    QVERIFY(WriteBytes(folder.Path("in.ecu"), EquationRecordBytes("x*y/20", 10)));
    MakeNodes(nodes, folder);
    // Taken after the nodes are made, so the links count as files that were there before.
    const std::vector<std::string> before = NamesIn(folder.Path());
    const ProgramRun run = Render(InFolder(arguments, folder), folder.Path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(QString::fromStdString(run.err).contains(message), run.err.c_str());
    QVERIFY(NamesIn(folder.Path()) == before);
    // The refusal must come before the input is opened for writing; the same names alone would not
    // show that its contents survived.
    QVERIFY(ReadFileBytes(folder.Path("in.ecu")) == EquationRecordBytes("x*y/20", 10));
}

// The one overlap that is allowed: --save may name the equation file being drawn, which must
// therefore be read before it is replaced.
void RenderFilesTest::savingOverTheInputUpdatesIt()
{
    Folder folder;
    const std::string ecu = folder.Path("in.ecu");
    QVERIFY(WriteBytes(ecu, EquationRecordBytes("x*y/20", 10)));
    const ProgramRun run =
        Render({ecu, "--rotation", "30", "--size", "60x40", "-o", folder.Path("p.png"), "--save", ecu});
    QCOMPARE(run.exitCode, 0);
    // The formula comes from the old file and the rotation from the option, so the record differs
    // from the one written above only in 10 becoming 30.
    QVERIFY(ReadFileBytes(ecu) == EquationRecordBytes("x*y/20", 30));
    QVERIFY(!PictureAt(folder.Path("p.png")).isNull());
}

// In each row one output could be written and another cannot. The message must be about the one
// that fails, and the one that could be written must not appear or change.
void RenderFilesTest::aFailingFileLeavesEveryFileAsItWas_data()
{
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // "{dir}" as in the arguments
    const QString noFolder = QString::fromUtf8(SystemErrorText(ENOENT));
    QTest::newRow("--save cannot be staged after the picture was")
        << QStringList{} << QStringList{"-o", "{dir}/old.png", "--save", "{dir}/no-existe/s.ecu"}
        << QStringLiteral("No se puede guardar el archivo {dir}/no-existe/s.ecu: ") + noFolder;
    // Opening a FIFO for writing normally waits until somebody reads it. Nobody does here, so the
    // run has to end with a message instead of hanging.
    QTest::newRow("--save fails after both were staged")
        << QStringList{"fifo:tuberia"} << QStringList{"-o", "{dir}/old.png", "--save", "{dir}/tuberia"}
        << QString::fromUtf8("es una tubería con nombre (FIFO) que ningún programa está leyendo");
    QTest::newRow("--save is a folder") << QStringList{"folder:carpeta"}
                                        << QStringList{"-o", "{dir}/old.png", "--save", "{dir}/carpeta"}
                                        << QStringLiteral("es una carpeta, no un archivo normal");
    // new.png is not there before the run, so here the promise is that it is not created, which
    // the comparison of names shows.
    QTest::newRow("a new picture and a failing --save")
        << QStringList{} << QStringList{"-o", "{dir}/new.png", "--save", "{dir}/no-existe/s.ecu"} << noFolder;
    QTest::newRow("--svg cannot be staged after the picture was")
        << QStringList{} << QStringList{"-o", "{dir}/old.png", "--svg", "{dir}/no-existe/s.svg"}
        << QStringLiteral("no se puede escribir la imagen {dir}/no-existe/s.svg: ") + noFolder;
    QTest::newRow("--save fails after the SVG picture was staged")
        << QStringList{"folder:carpeta"} << QStringList{"--svg", "{dir}/old.png", "--save", "{dir}/carpeta"}
        << QStringLiteral("es una carpeta, no un archivo normal");
    // The other way round: the equation file could be saved, but has to stay as it was because the
    // picture fails.
    QTest::newRow("the picture fails, the old equation file stays")
        << QStringList{} << QStringList{"-o", "{dir}/no-existe/p.png", "--save", "{dir}/old.ecu"}
        << QStringLiteral("no se puede escribir la imagen ");
}

void RenderFilesTest::aFailingFileLeavesEveryFileAsItWas()
{
    QFETCH(QStringList, nodes);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Folder folder;
    QVERIFY(WriteBytes(folder.Path("old.png"), "an earlier picture"));
    // Holds rotation 10, while the run below asks for 30; had the save gone through, the bytes
    // would differ.
    QVERIFY(WriteBytes(folder.Path("old.ecu"), EquationRecordBytes("x*y/20", 10)));
    MakeNodes(nodes, folder);
    const std::vector<std::string> before = NamesIn(folder.Path());
    std::vector<std::string> all = InFolder(arguments, folder);
    all.insert(all.end(), {"--rotation", "30", "--size", "60x40"});
    const ProgramRun run = Render(all, folder.Path());
    QCOMPARE(run.exitCode, 1);
    // The message is passed through InFolder() as a list of one, to put the folder's path in place
    // of "{dir}" just as in the arguments.
    QVERIFY2(run.err.find(InFolder({message}, folder)[0]) != std::string::npos, run.err.c_str());
    QVERIFY(NamesIn(folder.Path()) == before);
    QCOMPARE(ReadFileBytes(folder.Path("old.png")), std::string("an earlier picture"));
    QVERIFY(ReadFileBytes(folder.Path("old.ecu")) == EquationRecordBytes("x*y/20", 10));
}

void RenderFilesTest::aFullDiskFailsWithTheSystemsReason()
{
    Folder folder;
    QVERIFY(WriteBytes(folder.Path("old.png"), "an earlier picture"));
    ProgramRun run;
    {
        // The inner block ends the life of the limit before the checks. A limit on file size takes
        // the place of a full disk: the write fails part of the way through the picture.
        FileSizeLimit full(1000);
        run = Render({"--size", "300x200", "-o", folder.Path("old.png"), "--save", folder.Path("s.ecu")});
    }
    QCOMPARE(run.exitCode, 1);
    // EFBIG is the error for a write beyond the file size limit. The message must carry the
    // system's text for it, along with the name given by the user, not that of some working file.
    QVERIFY2(run.err.find("no se puede escribir la imagen " + folder.Path("old.png") + ": " + SystemErrorText(EFBIG))
                 != std::string::npos,
             run.err.c_str());
    QCOMPARE(ReadFileBytes(folder.Path("old.png")), std::string("an earlier picture"));
    // Neither s.ecu nor a half-written picture may remain.
    QVERIFY(NamesIn(folder.Path()) == std::vector<std::string>{"old.png"});
}

void RenderFilesTest::namesAreBytesEndToEnd()
{
    Folder folder;
    // Latin-1 bytes, and the UTF-8 of the replacement character that a decoder would put in their place.
    const std::string e = folder.Path("a\xe9.png");
    // Both bytes are invalid alone in UTF-8, so decoding would turn the two names into the same
    // one. The second picture would then replace the first, and the names and pictures compared
    // below would show it.
    const std::string eGrave = folder.Path("a\xe8.png");
    const std::string ecu = folder.Path("s\xe9.ecu");
    QCOMPARE(Render({"--size", "60x40", "--rotation", "10", "-o", e, "--save", ecu}).exitCode, 0);
    QCOMPARE(Render({"--size", "60x40", "--rotation", "20", "-o", eGrave}).exitCode, 0);
    // Opens the equation file by a name that is not UTF-8, so reading is covered as well as
    // writing.
    QCOMPARE(Render({ecu, "--size", "60x40", "-o", folder.Path("b\xe9.png")}).exitCode, 0);
    QCOMPARE(Render({ecu, "--size", "60x40", "--sweep", "inclination", "0:10:10", "-o", folder.Path("g\xe9%d.png")})
                 .exitCode,
             0);
    // "g\xe9" and "0.png" are separate literals because a hex escape takes in all hex digits that
    // follow: joined, \xe90 would be read as one number. The names are listed in the order of
    // their bytes.
    QVERIFY(NamesIn(folder.Path())
            == (std::vector<std::string>{"a\xe8.png", "a\xe9.png", "b\xe9.png", "g\xe9" "0.png", "g\xe9" "10.png",
                                         "s\xe9.ecu"}));
    // The file read by its name gave the settings saved under it.
    QVERIFY(Difference(PictureAt(folder.Path("b\xe9.png")), PictureAt(e)).isEmpty());
    // Rotations 10 and 20 must give different pictures, or the comparison above would hold
    // whatever settings were read.
    QVERIFY(!Difference(PictureAt(eGrave), PictureAt(e)).isEmpty());
}

void RenderFilesTest::successPrintsNothing_data()
{
    // The names are relative, without "{dir}", because the run has the test's folder as its
    // current one.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no options") << QStringList{};
    QTest::newRow("picture and settings") << QStringList{"--hidden", "-o", "p.png", "--save", "p.ecu"};
    QTest::newRow("settings only") << QStringList{"--save", "p.ecu"};
    QTest::newRow("SVG only") << QStringList{"--hidden", "--svg", "p.svg"};
    QTest::newRow("picture, SVG and settings") << QStringList{"-o", "p.png", "--svg", "p.svg", "--save", "p.ecu"};
    // Three frames, g00.png, g10.png and g20.png: a sweep must not report its progress either.
    QTest::newRow("sweep") << QStringList{"--sweep", "rotation", "0:20:10", "-o", "g%02d.png"};
}

void RenderFilesTest::successPrintsNothing()
{
    QFETCH(QStringList, arguments);
    Folder folder;
    const ProgramRun run = Render(InFolder(arguments, folder), folder.Path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, std::string());
    QCOMPARE(run.out, std::string());
    // A run that did nothing would be silent too, so at least one file has to be there.
    QVERIFY(!NamesIn(folder.Path()).empty());
}

// ldd lists the libraries the program would load, including those its libraries need in turn, so
// Qt would be found even if it came in through another one.
void RenderFilesTest::noQtLibraryIsLoaded()
{
    const ProgramRun run = RunProgram("/usr/bin/ldd", {RendererPath()});
    QCOMPARE(run.exitCode, 0);
    // Finding the C library and libpng first shows that the list was really read; without that,
    // the missing libQt below would prove nothing.
    QVERIFY2(run.out.find("libc.so") != std::string::npos, run.out.c_str());
    QVERIFY2(run.out.find("libpng") != std::string::npos, run.out.c_str());
    QVERIFY2(run.out.find("libQt") == std::string::npos, run.out.c_str());
}

QTEST_MAIN(RenderFilesTest)
#include "RenderFilesTest.moc"
