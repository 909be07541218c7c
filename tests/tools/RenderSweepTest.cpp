// quelt-render --sweep: one picture per angle in one run, each the picture a run of its own draws;
// a sweep that is wrong in any way writes nothing.

#include <QtTest>

#include <sys/stat.h>

#include "tests/tools/RenderSupport.h"

using namespace RenderTest;

// The tests run the real program on a temporary folder of their own and look at what it leaves
// there: names, bytes or pixels, exit code and messages. Those with a partner ending in _data take
// their cases from it, one run of the test for each row, fetching columns by the names the partner
// gave them. A sweep is checked against other runs of the program, with one thread or with a
// single angle, and not against stored pictures.
class RenderSweepTest : public QObject
{
    Q_OBJECT

private slots:
    void framesAreTheSingleRunsPictures_data();
    void framesAreTheSingleRunsPictures();
    void badSweepsWriteNothing_data();
    void badSweepsWriteNothing();
    void aFrameThatCannotBeWrittenLeavesEveryFileAsItWas_data();
    void aFrameThatCannotBeWrittenLeavesEveryFileAsItWas();
    void progressShowsOnATerminalOnly();
    void framesAreTheSameWhateverTheThreads();
};

// A sweep's frames are drawn on the worker threads and written in order: with 2, 3 or 7 threads
// every file holds the bytes it holds with one. Dense frames, so that each is shared out too when
// the frames are fewer than the threads.
void RenderSweepTest::framesAreTheSameWhateverTheThreads()
{
    // Everything but the range, the threads and the output name is the same for all runs, so a
    // difference in the files can come only from those.
    const std::vector<std::string> common{"--formula", "exponencial(-(x*x+y*y)/20)*seno(x*y)", "--hidden",
                                          "--mesh", "150x150", "--size", "400x300"};
    // The first range stops at 345, since 368 would pass 359: 345 / 23 + 1 = 16 frames, more than
    // any thread count tried. The second gives 10, 11 and 12, fewer frames than 7 threads.
    const struct
    {
        const char* range;
        int frames;
    } sweeps[] = {{"0:359:23", 16}, {"10:12:1", 3}};
    for (const auto& sweep : sweeps) {
        // The run with one thread fills this folder and is the reference for the others.
        Folder one;
        std::vector<std::string> arguments = common;
        arguments.insert(arguments.end(), {"--sweep", "rotation", sweep.range, "--threads", "1", "-o",
                                           one.Path("f%03d.png")});
        QCOMPARE(Render(arguments).exitCode, 0);
        const std::vector<std::string> names = NamesIn(one.Path());
        QCOMPARE(static_cast<int>(names.size()), sweep.frames);
        for (const char* threads : {"2", "3", "7"}) {
            // A fresh folder for each thread count, so files of an earlier run can't stand in for
            // missing ones.
            Folder many;
            arguments = common;
            arguments.insert(arguments.end(), {"--sweep", "rotation", sweep.range, "--threads", threads, "-o",
                                               many.Path("f%03d.png")});
            QCOMPARE(Render(arguments).exitCode, 0);
            // The names are compared first, so a missing or extra frame is told apart from one
            // with wrong bytes.
            QVERIFY(NamesIn(many.Path()) == names);
            for (const std::string& name : names)
                QVERIFY2(ReadFileBytes(many.Path(name)) == ReadFileBytes(one.Path(name)),
                         (name + " at " + threads + " threads").c_str());
        }
    }
}

// angles and names run in parallel: the picture called names[i] must show angles[i]. Each pattern
// is written as for printf, and both ends of a range count when the steps land on them.
void RenderSweepTest::framesAreTheSingleRunsPictures_data()
{
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<int>>("angles");
    QTest::addColumn<QStringList>("names"); // in the order drawn
    QTest::newRow("rotation up, three digits")
        << "rotation" << "0:90:30" << "r%03d.png" << QList<int>{0, 30, 60, 90}
        << QStringList{"r000.png", "r030.png", "r060.png", "r090.png"};
    QTest::newRow("inclination down") << "inclination" << "90:0:-45" << "i%d.png" << QList<int>{90, 45, 0}
                                      << QStringList{"i90.png", "i45.png", "i0.png"};
    // The next angle would be 11, past 10, so the sweep stops at 4 and not at the end of the
    // range. A width of 3 pads "-3" with one blank and "4" with two, while "-10" fills it.
    QTest::newRow("negative angles, padded with blanks, last step short")
        << "rotation" << "-10:10:7" << "n%3d.png" << QList<int>{-10, -3, 4}
        << QStringList{"n-10.png", "n -3.png", "n  4.png"};
    // Equal ends give one frame whatever the size of the step. "%%" becomes a plain percent sign,
    // and "%03d" counts the minus sign in its width, so -5 is written "-05".
    QTest::newRow("one frame, a percent sign, zeros after the sign")
        << "rotation" << "-5:-5:3" << "uno%%%03d.png" << QList<int>{-5} << QStringList{"uno%-05.png"};
}

void RenderSweepTest::framesAreTheSingleRunsPictures()
{
    QFETCH(QString, angle);
    QFETCH(QString, range);
    QFETCH(QString, pattern);
    QFETCH(QList<int>, angles);
    QFETCH(QStringList, names);
    Folder sweep;
    // The single pictures go to a folder of their own, because the listing of the sweep's folder
    // is compared whole.
    Folder singles;
    // A formula that compiling normalises: every frame's label shows it as the first frame left it.
    const std::vector<std::string> common{"--formula", "SIN(X) + Y/3", "--hidden", "--size", "160x120", "--label", "tl"};
    std::vector<std::string> arguments = common;
    arguments.insert(arguments.end(), {"--sweep", angle.toStdString(), range.toStdString(), "-o",
                                       sweep.Path(pattern.toStdString())});
    const ProgramRun run = Render(arguments);
    QCOMPARE(run.exitCode, 0);
    std::vector<std::string> expectedNames;
    for (const QString& name : names)
        expectedNames.push_back(name.toStdString());
    std::vector<std::string> written = NamesIn(sweep.Path());
    // The names are listed in the order drawn, for example i90, i45, i0, while the folder's
    // listing is compared in sorted order. names itself stays unsorted, as the loop below needs it
    // to match angles.
    std::sort(expectedNames.begin(), expectedNames.end());
    QVERIFY(written == expectedNames);

    for (qsizetype i = 0; i < angles.size(); ++i) {
        std::vector<std::string> single = common;
        // Turns the sweep into a plain option, such as "--rotation" "30". Each run overwrites
        // s.png, and the exit code is checked before the picture is read, so a failed run can't
        // pass with the picture of the angle before.
        single.insert(single.end(),
                      {"--" + angle.toStdString(), std::to_string(angles[i]), "-o", singles.Path("s.png")});
        QCOMPARE(Render(single).exitCode, 0);
        // Compares the decoded colours and not the files' bytes, leaving out alpha. A file that
        // can't be read as a PNG counts as a difference.
        const QString difference =
            Difference(PictureAt(sweep.Path(names[i].toStdString())), PictureAt(singles.Path("s.png")));
        QVERIFY2(difference.isEmpty(), qPrintable(names[i] + QStringLiteral(": ") + difference));
    }
}

void RenderSweepTest::badSweepsWriteNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // A valid output pattern, added to the rows whose mistake lies elsewhere, so that the missing
    // -o is not what gets reported.
    const QStringList pattern{"-o", "f%03d.png"};
    const QString malformed = QStringLiteral("DESDE:HASTA:PASO");
    const QString direction = QStringLiteral("debe llevar de DESDE hacia HASTA");
    const QString badPattern = QStringLiteral("lleva un solo %d");
    // "+" binds tighter than "<<", so the pattern joins the argument list before the row receives
    // it.
    QTest::newRow("step 0") << QStringList{"--sweep", "rotation", "0:90:0"} + pattern
                            << QStringLiteral("no puede ser 0");
    QTest::newRow("step away from TO") << QStringList{"--sweep", "rotation", "0:90:-1"} + pattern << direction;
    QTest::newRow("step away from TO, downwards") << QStringList{"--sweep", "inclination", "90:0:5"} + pattern
                                                  << direction;
    QTest::newRow("fraction") << QStringList{"--sweep", "rotation", "0:90:1.5"} + pattern << malformed;
    QTest::newRow("letter O for zero") << QStringList{"--sweep", "rotation", "0:9O:1"} + pattern << malformed;
    QTest::newRow("trailing letter") << QStringList{"--sweep", "rotation", "0:90:1x"} + pattern << malformed;
    QTest::newRow("trailing colon") << QStringList{"--sweep", "rotation", "0:90:1:"} + pattern << malformed;
    QTest::newRow("no step") << QStringList{"--sweep", "rotation", "0:90"} + pattern << malformed;
    QTest::newRow("blank inside") << QStringList{"--sweep", "rotation", "0: 90:1"} + pattern << malformed;
    // 3000000000 is above the greatest 32-bit int, 2147483647. It must be refused as malformed and
    // not wrap round to some other angle.
    QTest::newRow("beyond int") << QStringList{"--sweep", "rotation", "0:3000000000:1000000"} + pattern
                                << malformed;
    // Both ends count, so 0 to 1000 in steps of 1 is 1001 frames, one more than allowed.
    QTest::newRow("1001 frames") << QStringList{"--sweep", "rotation", "0:1000:1"} + pattern
                                 << QStringLiteral("da 1001 imágenes; como mucho se escriben 1000");
    // The count is 2147483647 + 2147483648 + 1 = 4294967296, which does not fit in 32 bits. The
    // message must show it in full, so the frames have to be counted in a wider type.
    QTest::newRow("every int") << QStringList{"--sweep", "rotation", "-2147483648:2147483647:1"} + pattern
                               << QStringLiteral("da 4294967296 imágenes");
    QTest::newRow("unknown angle") << QStringList{"--sweep", "azimuth", "0:90:1"} + pattern
                                   << QStringLiteral("rotation, inclination o la letra de un parámetro: «azimuth»");
    // The pattern is left out here, because its "-o" would stand where the range is expected.
    QTest::newRow("range missing") << QStringList{"--sweep", "rotation"}
                                   << QStringLiteral("falta el valor de la opción --sweep");
    QTest::newRow("no -o") << QStringList{"--sweep", "rotation", "0:90:1"} << QStringLiteral("--sweep necesita -o");
    // From here to the percent at the end, the range is good and the name is at fault. What passes
    // elsewhere in these tests is one "%d" with an optional short width, padded with blanks or
    // zeros, and "%%" for a percent sign.
    QTest::newRow("no conversion") << QStringList{"--sweep", "rotation", "0:90:1", "-o", "giro.png"} << badPattern;
    QTest::newRow("two conversions") << QStringList{"--sweep", "rotation", "0:90:1", "-o", "%d_%d.png"}
                                     << badPattern;
    QTest::newRow("string conversion") << QStringList{"--sweep", "rotation", "0:90:1", "-o", "f%s.png"}
                                       << badPattern;
    QTest::newRow("hexadecimal") << QStringList{"--sweep", "rotation", "0:90:1", "-o", "f%x.png"} << badPattern;
    QTest::newRow("left-aligned") << QStringList{"--sweep", "rotation", "0:90:1", "-o", "f%-3d.png"} << badPattern;
    QTest::newRow("long") << QStringList{"--sweep", "rotation", "0:90:1", "-o", "f%ld.png"} << badPattern;
    QTest::newRow("precision") << QStringList{"--sweep", "rotation", "0:90:1", "-o", "f%5.2d.png"} << badPattern;
    QTest::newRow("three-digit width") << QStringList{"--sweep", "rotation", "0:90:1", "-o", "f%100d.png"}
                                       << badPattern;
    QTest::newRow("stray percent") << QStringList{"--sweep", "rotation", "0:90:1", "-o", "f%d%.png"} << badPattern;
    QTest::newRow("percent at the end") << QStringList{"--sweep", "rotation", "0:90:1", "-o", "f%d.png%"}
                                        << badPattern;
    QTest::newRow("with --save") << QStringList{"--sweep", "rotation", "0:90:1", "--save", "a.ecu"} + pattern
                                 << QStringLiteral("no se combina con --save");
    QTest::newRow("with --svg") << QStringList{"--sweep", "rotation", "0:90:1", "--svg", "a.svg"} + pattern
                                << QStringLiteral("no se combina con --svg");
    QTest::newRow("with the swept angle") << QStringList{"--rotation", "5", "--sweep", "rotation", "0:90:1"} + pattern
                                          << QStringLiteral("sobra --rotation");
}

// The arguments use relative names, so the run works inside the folder and anything it wrote would
// show there. The message is searched for as a fragment, since the rows give just the part that
// tells one mistake from another.
void RenderSweepTest::badSweepsWriteNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Folder folder;
    std::vector<std::string> all;
    for (const QString& argument : arguments)
        all.push_back(argument.toStdString());
    const ProgramRun run = Render(all, folder.Path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(QString::fromStdString(run.err).contains(message), run.err.c_str());
    QVERIFY(NamesIn(folder.Path()).empty());
}

// The two rows put different obstacles at the same name, so that the failure comes at two
// different moments of the run.
void RenderSweepTest::aFrameThatCannotBeWrittenLeavesEveryFileAsItWas_data()
{
    QTest::addColumn<bool>("fifo"); // the frame at 60 degrees: a FIFO nobody reads, else a folder
    QTest::addColumn<QString>("message");
    QTest::newRow("found when the frames are written") << true << QString::fromUtf8("es una tubería con nombre (FIFO) que ningún programa está leyendo");
    QTest::newRow("found before drawing") << false << QStringLiteral("es una carpeta, no un archivo normal");
}

void RenderSweepTest::aFrameThatCannotBeWrittenLeavesEveryFileAsItWas()
{
    QFETCH(bool, fifo);
    QFETCH(QString, message);
    Folder folder;
    // The sweep below writes f0, f30, f60 and f90, and f60 is the one that fails. A run that
    // replaced files as it went would already have created f0.png and overwritten this one.
    QVERIFY(WriteBytes(folder.Path("f30.png"), "an earlier frame"));
    if (fifo)
        QCOMPARE(::mkfifo(folder.Path("f60.png").c_str(), 0600), 0);
    else
        QCOMPARE(::mkdir(folder.Path("f60.png").c_str(), 0755), 0);
    const ProgramRun run =
        Render({"--size", "80x60", "--sweep", "rotation", "0:90:30", "-o", folder.Path("f%d.png")});
    QCOMPARE(run.exitCode, 1);
    const QString err = QString::fromStdString(run.err);
    QVERIFY2(err.contains(QStringLiteral("no se puede escribir la imagen ") + QString::fromStdString(folder.Path("f60.png"))),
             qPrintable(err));
    QVERIFY2(err.contains(message), qPrintable(err));
    // Neither f0.png nor f90.png may appear, and the obstacle itself must still be there.
    QVERIFY(NamesIn(folder.Path()) == (std::vector<std::string>{"f30.png", "f60.png"}));
    QCOMPARE(ReadFileBytes(folder.Path("f30.png")), std::string("an earlier frame"));
}

// One line rewritten in place while the frames are drawn, for a person at a terminal; nothing for a
// script, or with --quiet.
void RenderSweepTest::progressShowsOnATerminalOnly()
{
    Folder folder;
    const std::vector<std::string> sweep{"--size", "80x60", "--sweep", "rotation", "0:90:45", "-o", "f%d.png"};
    const ProgramRun watched = RenderOnTerminal(sweep, folder.Path());
    QCOMPARE(watched.exitCode, 0);
    const std::string& shown = watched.err;
    // rfind with position 0 can match only at the start, so the count of 0 has to be the first
    // thing shown. Each count begins with "\r", which takes the cursor back to the start of the
    // line.
    QVERIFY2(shown.rfind("\r0 de 3 imágenes", 0) == 0, shown.c_str());
    for (const char* step : {"\r1 de 3 imágenes; tiempo restante: ", "\r2 de 3 imágenes; tiempo restante: ",
                             "\r3 de 3 imágenes, en "})
        QVERIFY2(shown.find(step) != std::string::npos, step);
    // The only newline ends the line, after the last count.
    QCOMPARE(shown.find('\n'), shown.size() - 1);
    QVERIFY2(shown.find("\r3 de 3 imágenes, en ") < shown.find('\n'), shown.c_str());

    // The lambda is called on the spot to make a copy of the arguments with --quiet added, leaving
    // sweep as it was for the run after it.
    const ProgramRun quiet = RenderOnTerminal([&] {
        std::vector<std::string> arguments = sweep;
        arguments.push_back("--quiet");
        return arguments;
    }(), folder.Path());
    QCOMPARE(quiet.exitCode, 0);
    QCOMPARE(quiet.err, std::string());

    // Render does not put the program on a terminal, so the same command that showed progress
    // above must now leave both streams empty.
    const ProgramRun scripted = Render(sweep, folder.Path());
    QCOMPARE(scripted.exitCode, 0);
    QCOMPARE(scripted.err, std::string());
    QCOMPARE(scripted.out, std::string());
    // The three runs wrote the same names in the same folder, so three files remain and no
    // temporary ones.
    QVERIFY(NamesIn(folder.Path()) == (std::vector<std::string>{"f0.png", "f45.png", "f90.png"}));
}

QTEST_MAIN(RenderSweepTest)
#include "RenderSweepTest.moc"
