// quelt-render with parameters: --param draws the formula with the value, a sweep of a parameter
// draws the pictures --param draws one at a time, and --gif holds those same pictures in one file.

#include <QtTest>

#include "settings/EquationFileRead.h"
#include "tests/support/GifFrames.h"
#include "tests/tools/RenderSupport.h"

using namespace RenderTest;

// Checks parameters by drawing one thing in two ways and comparing the results: a value given by
// --param against the number written in, sweep frames against single runs, GIF frames against PNG
// files, and a saved equation file against the run that saved it. Most runs go through With, which
// adds one mesh, size and pair of ranges, so two pictures differ just where the parameter handling
// does. The last test covers refusals, which must leave the folder empty.
class RenderParameterTest : public QObject
{
    Q_OBJECT

private slots:
    void aParameterDrawsAsItsValueWrittenIn();
    void sweepFramesAreTheSingleRunsPictures();
    void gifHoldsTheSweepsPictures();
    void parametersRoundTripThroughTheEquationFile();
    void anUndeclaredLetterWritesNothing();
};

namespace {

// The ranges are fixed here so that both pictures of a comparison show the same piece of the
// surface.
const std::vector<std::string> kCommon{"--mesh", "40x30", "--size", "240x180", "--xrange", "-4:4", "--yrange", "-3:3"};

// Takes its list by value, so a caller's list, such as the sweep used for both PNG and GIF, stays
// as it was.
std::vector<std::string> With(std::vector<std::string> arguments)
{
    arguments.insert(arguments.end(), kCommon.begin(), kCommon.end());
    return arguments;
}

} // namespace

// The label shows the formula as given, so the pictures are compared below the label's band.
void RenderParameterTest::aParameterDrawsAsItsValueWrittenIn()
{
    Folder folder;
    // One parameter is given bare and the other with a range, -2 to 2. The picture must depend on
    // the value alone.
    QCOMPARE(Render(With({"--formula", "a*x*x-y*y/b", "--param", "a=1.5", "--param", "b=-0.5:-2:2", "--label",
                          "none", "-o", folder.Path("p.png")}))
                 .exitCode,
             0);
    QCOMPARE(Render(With({"--formula", "1.5*x*x-y*y/(0-0.5)", "--label", "none", "-o", folder.Path("w.png")})).exitCode,
             0);
    // Difference gives an empty text when it finds the pictures equal, and otherwise the text
    // shows up in the failure.
    QCOMPARE(Difference(PictureAt(folder.Path("p.png")), PictureAt(folder.Path("w.png"))), QString());
}

void RenderParameterTest::sweepFramesAreTheSingleRunsPictures()
{
    Folder sweep;
    const ProgramRun run =
        Render(With({"--formula", "sin(x+t)*cos(y)", "--sweep", "t", "-0.5:0.5:0.25", "-o", sweep.Path("f%02d.png")}));
    QCOMPARE(run.exitCode, 0);
    // From -0.5 to 0.5 in steps of 0.25 there are five values, both ends included, and %02d
    // numbers them from 00.
    const std::vector<std::string> names{"f00.png", "f01.png", "f02.png", "f03.png", "f04.png"};
    QVERIFY(NamesIn(sweep.Path()) == names);
    // In the order of the names above: f01.png belongs to t=-0.25. A change to the sweep's range
    // needs a change here.
    const char* values[] = {"t=-0.5", "t=-0.25", "t=0", "t=0.25", "t=0.5"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        Folder single;
        QCOMPARE(Render(With({"--formula", "sin(x+t)*cos(y)", "--param", values[i], "-o", single.Path("one.png")}))
                     .exitCode,
                 0);
        QVERIFY2(ReadFileBytes(single.Path("one.png")) == ReadFileBytes(sweep.Path(names[i])), values[i]);
    }
}

void RenderParameterTest::gifHoldsTheSweepsPictures()
{
    Folder folder;
    // A falling sweep: 2, 1, 0, -1, -2, again five frames.
    const std::vector<std::string> sweep{"--formula", "a*x*y/4", "--sweep", "a", "2:-2:-1"};
    std::vector<std::string> pngs = With(sweep);
    pngs.insert(pngs.end(), {"-o", folder.Path("f%d.png")});
    QCOMPARE(Render(pngs).exitCode, 0);
    // GIF delays count hundredths of a second, so 25 frames a second give 100/25 = 4 and 10 give
    // 100/10 = 10.
    for (const auto& [fps, delay] : {std::pair("25", 4), std::pair("10", 10)}) {
        std::vector<std::string> gif = With(sweep);
        gif.insert(gif.end(), {"--gif", folder.Path("a.gif")});
        // The first round leaves --fps out, which makes it a check that 25 is the default.
        if (std::string(fps) != "25")
            gif.insert(gif.end(), {"--fps", fps});
        QCOMPARE(Render(gif).exitCode, 0);
        const GifFrames decoded = DecodeGif(ReadFileBytes(folder.Path("a.gif")));
        QCOMPARE(QString::fromStdString(decoded.error), QString());
        QCOMPARE(decoded.repeats, 0);
        QCOMPARE(static_cast<int>(decoded.frames.size()), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(decoded.frames[i].delay, delay);
            const QImage png = PictureAt(folder.Path("f" + std::to_string(i) + ".png"));
            // The index below uses the PNG's width, so the two widths have to agree first.
            QCOMPARE(png.width(), decoded.width);
            // Pixels lie row by row: at width 240, the pixel at x 3, y 2 has index 2*240+3 = 483.
            // The mask takes off the alpha byte and leaves the colour.
            for (int y = 0; y < png.height(); ++y)
                for (int x = 0; x < png.width(); ++x)
                    QCOMPARE(decoded.frames[i].shown[static_cast<std::size_t>(y) * png.width() + x],
                             static_cast<std::uint32_t>(png.pixel(x, y) & 0xFFFFFFu));
        }
    }
}

void RenderParameterTest::parametersRoundTripThroughTheEquationFile()
{
    Folder folder;
    QCOMPARE(Render(With({"--formula", "a*x+k", "--param", "a=1.5:-2:2", "--param", "k=-7", "--save",
                          folder.Path("p.ecu"), "-o", folder.Path("given.png")}))
                 .exitCode,
             0);
    PlotSettings settings;
    std::string message;
    QVERIFY(ReadEquationFile(folder.Path("p.ecu"), settings, message));
    QCOMPARE(settings.parameters.count, 2);
    QVERIFY(settings.parameters.entries[0] == (PlotParameter{'a', 1.5, -2, 2}));
    // No range was given for k. It comes back as -7 to 5, with the value itself as the lower end.
    QVERIFY(settings.parameters.entries[1] == (PlotParameter{'k', -7, -7, 5}));
    // The formula, parameters, mesh and ranges are not repeated, so they have to come from the
    // file. The size is given again.
    QCOMPARE(Render({folder.Path("p.ecu"), "--size", "240x180", "-o", folder.Path("read.png")}).exitCode, 0);
    QCOMPARE(Difference(PictureAt(folder.Path("read.png")), PictureAt(folder.Path("given.png"))), QString());
}

void RenderParameterTest::anUndeclaredLetterWritesNothing()
{
    Folder folder;
    const ProgramRun run = Render(With({"--formula", "a*x", "--param", "b=1", "-o", folder.Path("p.png")}));
    QCOMPARE(run.exitCode, 2);
    QVERIFY(QString::fromStdString(run.err).contains(QStringLiteral("Mandato Desconocido")));
    QVERIFY(NamesIn(folder.Path()).empty());
    // The fifth parameter is the one too many, and the message must name it: f.
    const ProgramRun five = Render(With({"--formula", "a*x", "--param", "a=1", "--param", "b=1", "--param", "c=1",
                                         "--param", "d=1", "--param", "f=1", "-o", folder.Path("p.png")}));
    QVERIFY(five.exitCode != 0);
    QVERIFY(QString::fromStdString(five.err).contains(QStringLiteral("como mucho 4 parámetros en una fórmula: «f»")));
    QVERIFY(NamesIn(folder.Path()).empty());
}

QTEST_MAIN(RenderParameterTest)
#include "RenderParameterTest.moc"
