// The list of what a formula can be written with, where the user meets it: the tool tip of the plot
// dialog's formula field and quelt-render --help name the same functions, with the same names
// together, and the same constants, as the function table.

#include <QtTest>

#include "expr/FunctionTable.h"
#include "res/FormulaTexts.h"
#include "tests/support/DialogScript.h"
#include "tests/tools/RenderSupport.h"

namespace {

int Indent(const QString& line)
{
    int n = 0;
    while (n < line.size() && line[n] == QLatin1Char(' '))
        ++n;
    return n;
}

// The entries under the heading line of text: the lines indented deeper than it that follow it, each
// read as "name, name: meaning", as the names alone.
QList<QStringList> EntriesUnder(const QString& text, const char* heading)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    QList<QStringList> entries;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() != QString::fromUtf8(heading))
            continue;
        for (int j = i + 1; j < lines.size() && Indent(lines[j]) > Indent(lines[i]); ++j)
            entries << lines[j].trimmed().section(QStringLiteral(": "), 0, 0).split(QStringLiteral(", "));
        break;
    }
    return entries;
}

QList<QStringList> TableFunctions()
{
    QList<QStringList> entries;
    for (int code = 0; code < kFunctionCodeCount; ++code) {
        QStringList names;
        for (const FunctionEntry& function : kFunctions)
            if (FunctionCodeIndex(function.code) == code)
                names << QString::fromLatin1(function.name);
        entries << names;
    }
    return entries;
}

QList<QStringList> TableConstants()
{
    QList<QStringList> entries;
    for (const ConstantEntry& constant : kConstants)
        entries << QStringList{QString::fromLatin1(constant.name)};
    return entries;
}

} // namespace

class FormulaListTest : public QObject
{
    Q_OBJECT

private slots:
    void toolTipAndHelpNameTheTablesFunctions();
};

void FormulaListTest::toolTipAndHelpNameTheTablesFunctions()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    const QString tip = DocviewTest::Edit(dialog, CPlotParamsDialog::IDC_FORMULA)->toolTip();

    const ProgramRun run = RenderTest::Render({"--help"});
    QCOMPARE(run.exitCode, 0);
    const QString help = QString::fromStdString(run.out);

    const QList<QStringList> functions = TableFunctions();
    const QList<QStringList> constants = TableConstants();
    QCOMPARE(functions.size(), 14);
    for (const QString& text : {tip, help}) {
        QVERIFY2(text.contains(QString::fromUtf8(FormulaTexts::kOperators)), qPrintable(text));
        QCOMPARE(EntriesUnder(text, FormulaTexts::kFunctionsHeading), functions);
        QCOMPARE(EntriesUnder(text, FormulaTexts::kConstantsHeading), constants);
    }
    // The new names are there by name, whatever the table says.
    for (const char* name : {"sqrt, raiz", "ln, log", "log10", "pi", "e"}) {
        QVERIFY2(tip.contains(QStringLiteral("  ") + QLatin1String(name) + QStringLiteral(": ")), name);
        QVERIFY2(help.contains(QStringLiteral("  ") + QLatin1String(name) + QStringLiteral(": ")), name);
    }
}

QTEST_MAIN(FormulaListTest)
#include "FormulaListTest.moc"
