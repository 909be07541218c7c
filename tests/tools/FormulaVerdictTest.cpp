// One formula gets one verdict whichever way it comes: quelt-render's --formula, an equation file
// that quelt-render reads or a window opens, and the plot dialog. The same bytes are drawn as the
// same formula everywhere, or refused everywhere; a formula with nothing left once normalised is
// refused as the dialog refuses an empty one.

#include <QtTest>

#include "docview/CMyQueltDoc.h"
#include "docview/CMyQueltView.h"
#include "tests/support/DialogScript.h"
#include "tests/support/EquationRecordBytes.h"
#include "tests/tools/RenderSupport.h"

using namespace DocviewTest;
using namespace RenderTest;

namespace {

const char* const kEmpty =
    "Error de Sintaxis: Formula vacia; los espacios y los signos como á, ñ o € no cuentan. Ej: é";

struct Window
{
    CMyQueltDoc doc;
    CMyQueltView view;

    explicit Window(UiHooks& hooks) : view(&doc, hooks)
    {
        doc.OnNewDocument();
        view.OnInitialUpdate();
        view.OnPlot();
    }
};

// The formula an equation file holds, up to its terminator.
QByteArray SavedFormula(const std::string& path)
{
    const std::string bytes = ReadFileBytes(path);
    return QByteArray(bytes.c_str());
}

} // namespace

class FormulaVerdictTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPathGivesTheSameVerdict_data();
    void everyPathGivesTheSameVerdict();
};

void FormulaVerdictTest::everyPathGivesTheSameVerdict_data()
{
    QTest::addColumn<QByteArray>("bytes");  // the formula's 8-bit bytes, on the command line and in the file
    QTest::addColumn<QString>("typed");     // the same formula as the dialog shows and takes it
    QTest::addColumn<QByteArray>("drawn");  // the formula as drawn and saved; empty when refused
    QTest::addColumn<QString>("message");   // the refusal; empty when drawn
    QTest::addColumn<bool>("dialogSaysIt"); // the dialog shows the refusal (an empty formula it refuses silently)

    const QString empty = QString::fromUtf8(kEmpty);
    QTest::newRow("plain") << QByteArray("X * y") << "X * y" << QByteArray("x*y") << QString() << false;
    QTest::newRow("8-bit letter dropped") << QByteArray("x \xe9") << QString::fromUtf8("x é") << QByteArray("x")
                                          << QString() << false;
    QTest::newRow("bytes never in UTF-8") << QByteArray("\xff\xfex") << QString::fromUtf8("ÿþx") << QByteArray("x")
                                          << QString() << false;
    QTest::newRow("undefined 8-bit byte") << QByteArray("x\x81") << QString(QChar(u'x')) + QChar(0x81)
                                          << QByteArray("x") << QString() << false;
    QTest::newRow("one 8-bit letter") << QByteArray("\xe9") << QString::fromUtf8("é") << QByteArray() << empty
                                      << false;
    QTest::newRow("UTF-8 bytes of a letter") << QByteArray("\xc3\xa9") << QString::fromUtf8("Ã©") << QByteArray()
                                             << empty << false;
    QTest::newRow("blanks") << QByteArray(" \t ") << " \t " << QByteArray() << empty << false;
    QTest::newRow("nothing") << QByteArray("") << "" << QByteArray() << empty << false;
    QTest::newRow("strange sign") << QByteArray("x!") << "x!" << QByteArray()
                                  << "Error de Sintaxis: signos raros Ej:!@#~`" << true;
}

void FormulaVerdictTest::everyPathGivesTheSameVerdict()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(QByteArray, drawn);
    QFETCH(QString, message);
    QFETCH(bool, dialogSaysIt);
    const bool accepted = message.isEmpty();
    Folder folder;

    // quelt-render's --formula, saved.
    const ProgramRun given = Render({"--formula", bytes.toStdString(), "--size", "60x40", "--save",
                                     folder.Path("s.ecu"), "-o", folder.Path("s.png")});
    QCOMPARE(given.exitCode, accepted ? 0 : 2);
    QCOMPARE(QString::fromStdString(given.err), accepted ? QString() : "quelt-render: " + message + "\n");
    if (accepted)
        QCOMPARE(SavedFormula(folder.Path("s.ecu")), drawn);
    else
        QVERIFY(NamesIn(folder.Path()).empty());

    // An equation file holding the bytes, read by quelt-render.
    const std::string file = folder.Path("f.ecu");
    QVERIFY(WriteBytes(file, EquationRecordBytes(bytes.constData(), 45)));
    const ProgramRun read = Render({file, "--size", "60x40", "-o", folder.Path("f.png")});
    QCOMPARE(read.exitCode, accepted ? 0 : 1);
    const QString invalid = QString::fromStdString("El archivo " + file + " no es un archivo de ecuación válido: ");
    QCOMPARE(QString::fromStdString(read.err), accepted ? QString() : "quelt-render: " + invalid + message + "\n");

    // The same file opened in a window, then in the dialog, which is accepted as it opens.
    {
        ScriptedUiHooks hooks;
        Window window(hooks);
        QCOMPARE(window.view.OpenDocumentFile(QString::fromStdString(file)), accepted);
        QCOMPARE(hooks.messages, accepted ? QStringList() : QStringList{invalid + message});
        if (accepted) {
            QCOMPARE(QByteArray(window.view.Settings().formula), drawn);
            hooks.fileAnswers = {QString::fromStdString(file)};
            hooks.dialogSteps = {Press(CPlotParamsDialog::IDOK), Press(CPlotParamsDialog::IDCANCEL)};
            window.view.OnFileOpen();
            QCOMPARE(hooks.messages, QStringList());
            QCOMPARE(hooks.dialogSteps.size(), std::size_t{1});
            QCOMPARE(QByteArray(window.view.Settings().formula), drawn);
        }
    }

    // Typed into the dialog: a refused formula opens it again, and the window keeps its own.
    {
        ScriptedUiHooks hooks;
        Window window(hooks);
        hooks.dialogSteps = {Enter({typed, "45", "45", -1, CPlotParamsDialog::IDOK}), Press(CPlotParamsDialog::IDCANCEL)};
        window.view.OnPlot();
        QCOMPARE(hooks.dialogSteps.size(), static_cast<std::size_t>(accepted ? 1 : 0));
        QCOMPARE(hooks.messages, dialogSaysIt ? QStringList{message} : QStringList());
        QCOMPARE(QByteArray(window.view.Settings().formula), accepted ? drawn : QByteArray("(sin(x)+cos(y))/60"));
    }
}

QTEST_MAIN(FormulaVerdictTest)
#include "FormulaVerdictTest.moc"
