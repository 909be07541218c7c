// quelt-render and the window's "Exportar imagen" give the same files for the same settings and size:
// the PNG of the pixels and the SVG of the visible lines.

#include <QtTest>

#include "docview/CMyQueltDoc.h"
#include "docview/CMyQueltView.h"
#include "settings/EquationFileRead.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ShownView.h"
#include "tests/support/SvgPicture.h"
#include "tests/tools/RenderSupport.h"
#include "vector/RecordPlotPicture.h"
#include "vector/SvgDocument.h"

using namespace DocviewTest;
using namespace RenderTest;

namespace {

const QSize kClientSize(420, 300);

PlotSettings Saddle()
{
    PlotSettings settings;
    SetFormula(settings, "x*y/20");
    settings.rotation = 35;
    settings.inclination = 55;
    settings.hidden = 1;
    return settings;
}

} // namespace

class RenderSvgTest : public QObject
{
    Q_OBJECT

private slots:
    // A window plotted with hidden lines, new angles and the label at the bottom left writes the
    // bytes quelt-render writes for those settings at the window's size.
    void windowExportIsTheRenderersFiles()
    {
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        hooks.dialogSteps.push_back([](QDialog& dialog) {
            Button(dialog, CPlotParamsDialog::IDC_HIDDEN_LINES)->setChecked(true);
            Enter({"x*y/20", "55", "35", 2, CPlotParamsDialog::IDOK})(dialog);
        });
        shown.view.OnPlot();

        Folder folder;
        QVERIFY(shown.view.ExportImage(QString::fromStdString(folder.Path("ventana.png")), ImageFormat::Png));
        QVERIFY(shown.view.ExportImage(QString::fromStdString(folder.Path("ventana.svg")), ImageFormat::Svg));
        const ProgramRun run = Render({"--formula", "x*y/20", "--rotation", "35", "--inclination", "55", "--hidden",
                                       "--label", "bl", "--size", "420x300", "-o", folder.Path("render.png"), "--svg",
                                       folder.Path("render.svg")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(ReadFileBytes(folder.Path("render.png")) == ReadFileBytes(folder.Path("ventana.png")));
        QVERIFY(ReadFileBytes(folder.Path("render.svg")) == ReadFileBytes(folder.Path("ventana.svg")));
        QVERIFY(ReadFileBytes(folder.Path("render.svg")).size() > 10000);
    }

    // Alone, --svg writes the SVG document and no PNG picture; an equation file gives its settings,
    // and the options their own.
    void svgAloneFromAnEquationFile()
    {
        Folder folder;
        QCOMPARE(Render({"--formula", "x*y/20", "--save", folder.Path("silla.ecu")}).exitCode, 0);
        const ProgramRun run = Render({folder.Path("silla.ecu"), "--rotation", "35", "--inclination", "55", "--hidden",
                                       "--label", "none", "--size", "300x200", "--svg", folder.Path("silla.svg")},
                                      folder.Path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(NamesIn(folder.Path()) == (std::vector<std::string>{"silla.ecu", "silla.svg"}));
        const std::string svg = ReadFileBytes(folder.Path("silla.svg"));
        QVERIFY(
            svg
            == SvgDocument(RecordPlotPicture(PlotRequest{Saddle(), PlotFrame{LabelCorner::None, CSize{300, 200}}})));
        VectorPicture read;
        std::string error;
        QVERIFY2(SvgPicture::Read(svg, read, error), error.c_str());
        QCOMPARE(read.size.cx, 300);
        QVERIFY(!std::holds_alternative<VectorText>(read.elements.back()));
    }

    // Saved with --svg, the equation file holds the formula as drawing normalised it.
    void svgAndSaveNormaliseTheFormula()
    {
        Folder folder;
        QCOMPARE(Render({"--formula", "X * Y / 20", "--svg", folder.Path("s.svg"), "--save", folder.Path("s.ecu")})
                     .exitCode,
                 0);
        PlotSettings saved;
        std::string error;
        QVERIFY(ReadEquationFile(folder.Path("s.ecu"), saved, error));
        QCOMPARE(QByteArray(saved.formula), QByteArray("x*y/20"));
        QVERIFY(ReadFileBytes(folder.Path("s.svg")).find(">Z=x*y/20</text>") != std::string::npos);
    }
};

QTEST_MAIN(RenderSvgTest)
#include "RenderSvgTest.moc"
