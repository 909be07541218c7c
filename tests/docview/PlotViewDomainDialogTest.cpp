// A window's domain and mesh through the plot dialog: a file's domain shown and kept, a domain typed
// in drawn and saved, and the fixed grid given back by "Por omisión", pixel for pixel and byte for
// byte.

#include <QtTest>

#include "docview/EquationFileIO.h"
#include "settings/EquationFile.h"
#include "tests/support/DialogScript.h"
#include "tests/support/QtDiskFiles.h"
#include "tests/support/ShownView.h"

using namespace DocviewTest;

namespace {

const QSize kClientSize(360, 280);

const int kDomainFields[] = {CPlotParamsDialog::IDC_X_FROM, CPlotParamsDialog::IDC_X_TO,
                             CPlotParamsDialog::IDC_Y_FROM, CPlotParamsDialog::IDC_Y_TO,
                             CPlotParamsDialog::IDC_MESH_COLS, CPlotParamsDialog::IDC_MESH_ROWS};

QStringList DomainTexts(QDialog& dialog)
{
    QStringList texts;
    for (int id : kDomainFields)
        texts << Edit(dialog, id)->text();
    return texts;
}

// The window's settings saved through its save command, as the file on disk holds them.
bool SaveWindow(ScriptedUiHooks& hooks, CMyQueltView& view, const QString& path, PlotSettings& saved,
                qint64& size)
{
    hooks.fileAnswers = {path};
    view.OnFileSave();
    QString error;
    if (!ReadEquationFile(path, saved, error))
        return false;
    size = QFileInfo(path).size();
    return true;
}

} // namespace

class PlotViewDomainDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void aFilesDomainIsShownAndKept();
    void typedDomainIsDrawnThenFixedGridRestored();
};

// Opening a file with a domain shows it in the dialog; "&Aceptar" keeps it, draws it, as a fresh
// drawing of the window's settings draws it, and saves it.
void PlotViewDomainDialogTest::aFilesDomainIsShownAndKept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PlotSettings written;
    SetFormula(written, "x*y/20");
    written.hidden = 1;
    written.domain = PlotDomain{-3, 3, -2.5, 2.5, 60, 40};
    const QString path = dir.filePath("silla.ecu");
    QVERIFY(WriteFileBytes(path, QByteArray::fromStdString(EncodeEquationFile(written))));

    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    const QImage fixedGrid = shown.view.ClientImage();
    QStringList texts;
    hooks.fileAnswers = {path};
    hooks.dialogSteps.push_back([&](QDialog& dialog) {
        texts = DomainTexts(dialog);
        Click(dialog, CPlotParamsDialog::IDC_BOTTOM_RIGHT); // the corner RenderImage draws the label in
        Click(dialog, CPlotParamsDialog::IDOK);
    });
    shown.view.OnFileOpen();

    QCOMPARE(texts, (QStringList{"-3", "3", "-2.5", "2.5", "60", "40"}));
    QCOMPARE(shown.view.Settings().domain, written.domain);
    QCOMPARE(hooks.messages, QStringList());
    const QImage drawn = shown.view.ClientImage();
    QCOMPARE(drawn, shown.view.RenderImage(kClientSize.width(), kClientSize.height()));
    QVERIFY(drawn != fixedGrid);

    PlotSettings saved;
    qint64 size = 0;
    QVERIFY(SaveWindow(hooks, shown.view, dir.filePath("guardado.ecu"), saved, size));
    QCOMPARE(saved.domain, written.domain);
    QCOMPARE(size, qint64(kEquationRecordSize + kDomainExtensionSize));
}

// A domain typed into a new window's dialog is its domain; "Por omisión" then gives back the fixed
// grid: the same pixels as before and an equation file of the record alone.
void PlotViewDomainDialogTest::typedDomainIsDrawnThenFixedGridRestored()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());

    // Shown and left as it is, the fixed grid stays.
    hooks.dialogSteps.push_back(Press(CPlotParamsDialog::IDOK));
    shown.view.OnPlot();
    QCOMPARE(shown.view.Settings().domain, std::optional<PlotDomain>());
    const QImage fixedGrid = shown.view.ClientImage();

    hooks.dialogSteps.push_back([](QDialog& dialog) {
        Edit(dialog, CPlotParamsDialog::IDC_FORMULA)->setText("exponencial(-(x*x+y*y))");
        const QStringList typed = {"-3", "3", "-3", "3", "60", "60"};
        for (int i = 0; i < typed.size(); ++i)
            Edit(dialog, kDomainFields[i])->setText(typed[i]);
        Click(dialog, CPlotParamsDialog::IDOK);
    });
    shown.view.OnPlot();
    QCOMPARE(shown.view.Settings().domain, std::optional<PlotDomain>(PlotDomain{-3, 3, -3, 3, 60, 60}));
    const QImage spike = shown.view.ClientImage();
    QVERIFY(spike != fixedGrid);

    hooks.dialogSteps.push_back([](QDialog& dialog) {
        Edit(dialog, CPlotParamsDialog::IDC_FORMULA)->setText("(sin(x)+cos(y))/60");
        Click(dialog, CPlotParamsDialog::IDC_DEFAULT_DOMAIN);
        Click(dialog, CPlotParamsDialog::IDOK);
    });
    shown.view.OnPlot();
    QCOMPARE(shown.view.Settings().domain, std::optional<PlotDomain>());
    QCOMPARE(shown.view.ClientImage(), fixedGrid);
    QCOMPARE(hooks.messages, QStringList());

    PlotSettings saved;
    qint64 size = 0;
    QVERIFY(SaveWindow(hooks, shown.view, dir.filePath("fijo.ecu"), saved, size));
    QCOMPARE(saved.domain, std::optional<PlotDomain>());
    QCOMPARE(size, qint64(kEquationRecordSize));
}

QTEST_MAIN(PlotViewDomainDialogTest)
#include "PlotViewDomainDialogTest.moc"
