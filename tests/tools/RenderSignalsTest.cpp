// quelt-render against what the system does to it: an equation file that is a FIFO, a file-size
// limit, a signal that ends it in the middle of a sweep, standard output as the picture's name.

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io/SystemErrorText.h"
#include "res/TextFormat.h"
#include "tests/support/EquationRecordBytes.h"
#include "tests/tools/RenderSupport.h"

using namespace RenderTest;

Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

std::vector<std::string> HiddenNamesIn(const std::string& folder)
{
    std::vector<std::string> hidden;
    for (const std::string& name : NamesIn(folder))
        if (!name.empty() && name[0] == '.')
            hidden.push_back(name);
    return hidden;
}

// Starts quelt-render with its output thrown away; the caller waits for it.
pid_t Start(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(RendererPath().c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

} // namespace

class RenderSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void anEquationFileThatIsAFifoIsRefusedAtOnce();
    void aFileSizeLimitIsReportedAndLeavesNothing();
    void anEndingSignalTakesTheHiddenFilesAway_data();
    void anEndingSignalTakesTheHiddenFilesAway();
    void standardOutputThatIsAPipeGetsThePicture();
};

// A writer with a whole record waiting: before, the file was read (or, with no writer, the open
// waited for ever).
void RenderSignalsTest::anEquationFileThatIsAFifoIsRefusedAtOnce()
{
    Folder folder;
    const std::string fifo = folder.Path("tubo.ecu");
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(writer >= 0);
    const std::string record = EquationRecordBytes("x*y", 10);
    QCOMPARE(::write(writer, record.data(), record.size()), static_cast<ssize_t>(record.size()));
    const ProgramRun run = Render({fifo, "-o", folder.Path("x.png")});
    ::close(writer);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "quelt-render: No se puede abrir el archivo " + fifo
                          + ": es una tubería con nombre (FIFO), no un archivo normal\n");
    QCOMPARE(NamesIn(folder.Path()), std::vector<std::string>{"tubo.ecu"});
}

// Before, SIGXFSZ ended the program with no message and a truncated hidden file.
void RenderSignalsTest::aFileSizeLimitIsReportedAndLeavesNothing()
{
    Folder folder;
    const std::string picture = folder.Path("grande.png");
    QVERIFY(WriteBytes(picture, "old picture"));
    const ProgramRun run = RunProgram("/bin/sh", {"-c", "ulimit -f 10 && exec \"$0\" -o \"$1\" --size 1000x1000",
                                                  RendererPath(), picture});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.find(SystemErrorText(EFBIG)) != std::string::npos, run.err.c_str());
    QCOMPARE(ReadFileBytes(picture), std::string("old picture"));
    QCOMPARE(NamesIn(folder.Path()), std::vector<std::string>{"grande.png"});
}

void RenderSignalsTest::anEndingSignalTakesTheHiddenFilesAway_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<std::vector<std::string>>("threads");
    const std::vector<std::string> asChosen;
    const std::vector<std::string> one{"--threads", "1"};
    // Dense frames, so that the worker threads are drawing when the signal comes.
    const std::vector<std::string> seven{"--threads", "7", "--mesh", "300x300", "--hidden"};
    QTest::newRow("SIGTERM") << int(SIGTERM) << asChosen;
    QTest::newRow("SIGINT") << int(SIGINT) << asChosen;
    QTest::newRow("SIGHUP") << int(SIGHUP) << asChosen;
    QTest::newRow("SIGTERM, one thread") << int(SIGTERM) << one;
    QTest::newRow("SIGTERM, seven threads") << int(SIGTERM) << seven;
    QTest::newRow("SIGINT, seven threads") << int(SIGINT) << seven;
    QTest::newRow("SIGHUP, seven threads") << int(SIGHUP) << seven;
}

// Sent once the sweep's first temporary file is there, while further frames are being drawn on
// the worker threads: every hidden file goes, the old frame stays, and the program ends by the
// signal (status 128 + the signal in a shell).
void RenderSignalsTest::anEndingSignalTakesTheHiddenFilesAway()
{
    QFETCH(int, signal);
    QFETCH(std::vector<std::string>, threads);
    Folder folder;
    const std::string oldFrame = folder.Path("f00.png");
    QVERIFY(WriteBytes(oldFrame, "old frame"));
    std::vector<std::string> arguments{"--sweep", "rotation", "0:90:1", "-o", folder.Path("f%02d.png"), "--size",
                                       "1500x1500"};
    arguments.insert(arguments.end(), threads.begin(), threads.end());
    const pid_t child = Start(arguments);
    QVERIFY(child > 0);
    int status = 0;
    bool ended = false;
    while (HiddenNamesIn(folder.Path()).empty()) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        ::usleep(2000);
    }
    QVERIFY2(!ended, "the sweep ended before its first frame was staged");
    ::kill(child, signal);
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), signal);
    QCOMPARE(ReadFileBytes(oldFrame), std::string("old frame"));
    QCOMPARE(NamesIn(folder.Path()), std::vector<std::string>{"f00.png"});
}

// RunProgram's standard output is a pipe, whose link in /proc reads "pipe:[N]".
void RenderSignalsTest::standardOutputThatIsAPipeGetsThePicture()
{
    const ProgramRun run = Render({"-o", "/dev/stdout", "--size", "40x30"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, std::string());
    const QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(run.out.data()), int(run.out.size()), "PNG");
    QCOMPARE(picture.size(), QSize(40, 30));
}

QTEST_MAIN(RenderSignalsTest)
#include "RenderSignalsTest.moc"
