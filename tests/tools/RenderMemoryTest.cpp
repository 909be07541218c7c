// quelt-render under a limit on its memory (a shell's "ulimit -v"), which takes away the room for
// its pictures, its workspaces and its helper threads' stacks.

#include <QtTest>

#include "tests/tools/RenderSupport.h"

using namespace RenderTest;

Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Runs quelt-render in folder with at most kilobytes of address space, its threads' stacks
// stackKilobytes each, as a shell with those limits would.
ProgramRun RenderWithin(long kilobytes, long stackKilobytes, const std::vector<std::string>& arguments,
                        const std::string& folder)
{
    std::vector<std::string> shell{"-c",
                                   "ulimit -s " + std::to_string(stackKilobytes) + " && ulimit -v "
                                       + std::to_string(kilobytes) + " && cd \"$1\" && shift && exec \"$0\" \"$@\"",
                                   RendererPath(), folder};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return RunProgram("/bin/sh", shell);
}

const std::vector<std::string> kDense{"--formula", "sin(x*y)", "--fill",   "--axes",   "--mesh", "1000x1000",
                                      "--xrange",  "-3:3",     "--yrange", "-3:3",     "--size", "3840x2160",
                                      "--threads", "15"};

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

class RenderMemoryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void memoryThatRunsOutIsReportedAndLeavesNothing_data();
    void memoryThatRunsOutIsReportedAndLeavesNothing();
    void helperThreadsThatCannotStartLeaveTheDrawingToTheOthers_data();
    void helperThreadsThatCannotStartLeaveTheDrawingToTheOthers();
};

// The address sanitizer's shadow memory alone is far beyond any such limit.
void RenderMemoryTest::init()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("an address-sanitizer build cannot run within a memory limit");
#endif
}

void RenderMemoryTest::memoryThatRunsOutIsReportedAndLeavesNothing_data()
{
    QTest::addColumn<int>("kilobytes");
    QTest::addColumn<std::vector<std::string>>("arguments");
    const std::vector<std::string> pictureAndSvg{"-o", "big.png", "--svg", "big.svg"};
    // Before, std::bad_alloc ended the program (status 134) with the picture's hidden file left.
    QTest::newRow("a picture and its SVG") << 200000 << Joined(kDense, pictureAndSvg);
    // Before, std::system_error from a helper thread that could not start ended it.
    QTest::newRow("helper threads cannot start") << 100000 << Joined(kDense, pictureAndSvg);
    // Room for no frame: before, a helper thread that could not start ended it.
    QTest::newRow("a sweep") << 60000 << Joined(kDense, {"--sweep", "rotation", "0:20:1", "-o", "big%02d.png"});
}

// Either way the message is the one for a picture's memory, the status 1, and the files there before
// are as they were, with nothing beside them.
void RenderMemoryTest::memoryThatRunsOutIsReportedAndLeavesNothing()
{
    QFETCH(int, kilobytes);
    QFETCH(std::vector<std::string>, arguments);
    Folder folder;
    QVERIFY(WriteBytes(folder.Path("big.png"), "old picture"));
    const ProgramRun run = RenderWithin(kilobytes, 8192, arguments, folder.Path());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, std::string("quelt-render: no hay memoria para una imagen de 3840x2160 píxeles.\n"));
    QCOMPARE(NamesIn(folder.Path()), std::vector<std::string>{"big.png"});
    QCOMPARE(ReadFileBytes(folder.Path("big.png")), std::string("old picture"));
}

void RenderMemoryTest::helperThreadsThatCannotStartLeaveTheDrawingToTheOthers_data()
{
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<std::vector<std::string>>("files");
    const std::vector<std::string> dense{"--mesh", "300x300", "--xrange", "-3:3", "--yrange", "-3:3", "--hidden",
                                         "--size", "800x600"};
    QTest::newRow("a picture") << Joined(dense, {"-o", "f.png"}) << std::vector<std::string>{"f.png"};
    QTest::newRow("a sweep") << Joined(dense, {"--sweep", "rotation", "0:2:1", "-o", "f%d.png"})
                             << std::vector<std::string>{"f0.png", "f1.png", "f2.png"};
}

// A thread's stack alone is more than the limit, so no helper thread starts and the calling thread
// draws everything: before, the first helper that could not start ended the program. The files are
// those drawn without the limit on one thread.
void RenderMemoryTest::helperThreadsThatCannotStartLeaveTheDrawingToTheOthers()
{
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(std::vector<std::string>, files);
    Folder limited;
    const ProgramRun run = RenderWithin(90000, 102400, Joined(arguments, {"--threads", "15"}), limited.Path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, std::string());
    Folder free;
    QCOMPARE(RunProgram(RendererPath(), Joined(arguments, {"--threads", "1"}), free.Path()).exitCode, 0);
    QCOMPARE(NamesIn(limited.Path()), files);
    for (const std::string& file : files)
        QVERIFY2(ReadFileBytes(limited.Path(file)) == ReadFileBytes(free.Path(file)), file.c_str());
}

QTEST_MAIN(RenderMemoryTest)
#include "RenderMemoryTest.moc"
