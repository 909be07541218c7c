// quelt-render's option values read exactly: nothing before or after a value is passed over, and
// the formula is UTF-8 whatever bytes it holds.

#include <QtTest>

#include "tests/tools/RenderSupport.h"

using namespace RenderTest;

namespace {

// Runs quelt-render on rows of argument lists and judges it by exit code, standard error and the
// files it leaves. Rows hold their arguments as bytes, which this function copies into the strings
// that Render takes. Qt Test calls a _data slot first and then runs the slot of the same name once
// per row, so column names and types must agree with the QFETCH lines. Refused values must write
// no file, accepted spellings must give the same PNG as the plain one, and formulas are checked
// for exit code, message and picture together.
std::vector<std::string> Arguments(const QList<QByteArray>& list)
{
    std::vector<std::string> arguments;
    // The size goes along with the pointer, so the copy does not depend on a closing null byte and
    // an empty argument stays in the list as an empty string.
    for (const QByteArray& argument : list)
        arguments.emplace_back(argument.constData(), static_cast<std::size_t>(argument.size()));
    return arguments;
}

} // namespace

class RenderOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void valuesWithAnythingAroundThemAreRefused_data();
    void valuesWithAnythingAroundThemAreRefused();
    void everyWayOfWritingAValueGivesOnePicture_data();
    void everyWayOfWritingAValueGivesOnePicture();
    void formulaBytesAreReadAsUtf8_data();
    void formulaBytesAreReadAsUtf8();
};

void RenderOptionsTest::valuesWithAnythingAroundThemAreRefused_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QString>("message");
    // Fragments of the expected messages, one for each kind of value. They are searched for inside
    // standard error, so the words around them may change without touching the rows.
    const QString size = QStringLiteral("ANCHOxALTO");
    const QString colour = QStringLiteral("RRGGBB");
    const QString angle = QStringLiteral("número entero de grados");
    // A reader that stops after the second number, or skips white space, would take this as 10x10.
    // The neighbouring rows do the same with a blank on either side and a second x.
    QTest::newRow("size, newline after") << QList<QByteArray>{"--size", "10x10\n"} << size;
    QTest::newRow("size, blank after") << QList<QByteArray>{"--size", "10x10 "} << size;
    QTest::newRow("size, blank before") << QList<QByteArray>{"--size", " 10x10"} << size;
    QTest::newRow("size, second x") << QList<QByteArray>{"--size", "10x10x"} << size;
    QTest::newRow("size, signed") << QList<QByteArray>{"--size", "+10x10"} << size;
    // The same check for a value joined to its option by an equals sign.
    QTest::newRow("size inline, tab after") << QList<QByteArray>{"--size=10x10\t"} << size;
    QTest::newRow("background, newline after") << QList<QByteArray>{"--background", "FF8000\n"} << colour;
    QTest::newRow("background, blank after #") << QList<QByteArray>{"--background", "#FF8000 "} << colour;
    QTest::newRow("background, blank before") << QList<QByteArray>{"--background", " FF8000"} << colour;
    // The first six digits alone are a valid colour, so a reader that stops after six would miss
    // the seventh.
    QTest::newRow("line, seventh digit") << QList<QByteArray>{"--line", "FF80001"} << colour;
    QTest::newRow("line, two #") << QList<QByteArray>{"--line", "##FF8000"} << colour;
    // The sign and five digits make six characters, the length of RRGGBB. Checking the length and
    // then calling a function like strtol, which takes a sign, would let this through.
    QTest::newRow("background, minus sign") << QList<QByteArray>{"--background", "-FF800"} << colour;
    QTest::newRow("background, plus sign after #") << QList<QByteArray>{"--background", "#+FF800"} << colour;
    // Again six characters, and strtol in base 16 would skip the 0x and read FF80.
    QTest::newRow("line, 0x") << QList<QByteArray>{"--line", "0xFF80"} << colour;
    QTest::newRow("line, not a hexadecimal digit") << QList<QByteArray>{"--line", "FF80G0"} << colour;
    QTest::newRow("rotation, newline after") << QList<QByteArray>{"--rotation", "30\n"} << angle;
    QTest::newRow("rotation, blank before") << QList<QByteArray>{"--rotation", " 30"} << angle;
    QTest::newRow("inclination, blank after") << QList<QByteArray>{"--inclination=30 "} << angle;
    QTest::newRow("rotation, blank inside") << QList<QByteArray>{"--rotation", "3 0"} << angle;
    QTest::newRow("rotation, two signs") << QList<QByteArray>{"--rotation", "+-3"} << angle;
    // Read in base 10 this would stop after the 0, and with the base taken from the prefix it
    // would be 16. Neither is wanted.
    QTest::newRow("rotation, hexadecimal") << QList<QByteArray>{"--rotation", "0x10"} << angle;
    // The option does have a value here, one of no length, which must not count as 0.
    QTest::newRow("rotation, empty") << QList<QByteArray>{"--rotation", ""} << angle;
    QTest::newRow("label, newline after") << QList<QByteArray>{"--label", "tl\n"} << "tl, tr, bl, br o none";
    // The angle and the output pattern are well formed, so the newline after the step is what the
    // run has to object to.
    QTest::newRow("sweep range, newline after")
        << QList<QByteArray>{"--sweep", "rotation", "0:90:1\n", "-o", "f%d.png"} << "DESDE:HASTA:PASO";
    QTest::newRow("sweep angle, newline after")
        << QList<QByteArray>{"--sweep", "rotation\n", "0:90:1", "-o", "f%d.png"} << "rotation, inclination o la letra";
    QTest::newRow("parameter, newline after") << QList<QByteArray>{"--param", "a=1\n"} << "LETRA=VALOR";
}

void RenderOptionsTest::valuesWithAnythingAroundThemAreRefused()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QString, message);
    Folder folder;
    // Relative names such as f%d.png are looked for in this folder after the run.
    const ProgramRun run = Render(Arguments(arguments), folder.Path());
    // A bad option value ends with 1. A formula that does not compile ends with 2, as the formula
    // rows further down show.
    QCOMPARE(run.exitCode, 1);
    const QString err = QString::fromUtf8(run.err);
    // The program's name must open the output, so nothing may be printed ahead of the message.
    QVERIFY2(err.startsWith(QStringLiteral("quelt-render: ")), qPrintable(err));
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(NamesIn(folder.Path()).empty());
}

void RenderOptionsTest::everyWayOfWritingAValueGivesOnePicture_data()
{
    QTest::addColumn<QList<QByteArray>>("variant");
    QTest::addColumn<QList<QByteArray>>("plain");
    QTest::newRow("rotation with a plus") << QList<QByteArray>{"--rotation", "+30"}
                                          << QList<QByteArray>{"--rotation", "30"};
    QTest::newRow("negative rotation inline") << QList<QByteArray>{"--rotation=-20"}
                                              << QList<QByteArray>{"--rotation", "-20"};
    // Both sides say 400, more than a full turn of 360, so the row compares the two ways of
    // passing the angle and not 400 with 40.
    QTest::newRow("rotation past a turn inline") << QList<QByteArray>{"--rotation=400"}
                                                 << QList<QByteArray>{"--rotation", "400"};
    QTest::newRow("colour with # in lower case") << QList<QByteArray>{"--background", "#ff8000"}
                                                 << QList<QByteArray>{"--background", "FF8000"};
    QTest::newRow("colour in mixed case") << QList<QByteArray>{"--line", "#aB0cDe", "--no-level"}
                                          << QList<QByteArray>{"--line", "AB0CDE", "--no-level"};
    QTest::newRow("size with a capital X") << QList<QByteArray>{"--size", "120X90"}
                                           << QList<QByteArray>{"--size", "120x90"};
}

void RenderOptionsTest::everyWayOfWritingAValueGivesOnePicture()
{
    QFETCH(QList<QByteArray>, variant);
    QFETCH(QList<QByteArray>, plain);
    Folder folder;
    std::vector<std::string> first = Arguments(variant);
    std::vector<std::string> second = Arguments(plain);
    // Going through pointers lets the loop change both lists. A row about size keeps its own,
    // while {"--rotation", "+30"} gets --size 120x90 added, so both runs of a row draw at one
    // size.
    for (auto* arguments : {&first, &second}) {
        if (std::find(arguments->begin(), arguments->end(), "--size") == arguments->end())
            arguments->insert(arguments->end(), {"--size", "120x90"});
    }
    // Two names in one folder, so that the second run does not write over the first picture.
    first.insert(first.end(), {"-o", folder.Path("variant.png")});
    second.insert(second.end(), {"-o", folder.Path("plain.png")});
    QCOMPARE(Render(first).exitCode, 0);
    QCOMPARE(Render(second).exitCode, 0);
    // Without this, two files that hold no readable picture could still compare equal below.
    QVERIFY(!PictureAt(folder.Path("plain.png")).isNull());
    // Compares the encoded files and not just their pixels, so the PNG must come out the same on
    // each run.
    QVERIFY(ReadFileBytes(folder.Path("variant.png")) == ReadFileBytes(folder.Path("plain.png")));
}

void RenderOptionsTest::formulaBytesAreReadAsUtf8_data()
{
    QTest::addColumn<QByteArray>("formula");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // the whole of standard error
    const QString strangeSign = "quelt-render: Error de Sintaxis: signos raros Ej:!@#~`\n";
    // Bytes that are not UTF-8 are the 8-bit text an equation file would hold, whose 8-bit
    // characters compiling drops.
    QTest::newRow("bytes never in UTF-8") << QByteArray("\xff\xfex*y") << 0 << QString();
    // The byte c3 opens a two-byte sequence that never comes. It is dropped and x*y is left.
    QTest::newRow("cut short at the end") << QByteArray("x*y\xc3") << 0 << QString();
    // The bytes ed a0 80 follow the three-byte pattern but stand for the surrogate U+D800, which
    // UTF-8 does not allow. What is left compiles as x+y.
    QTest::newRow("surrogate") << QByteArray("x\xed\xa0\x80+y") << 0 << QString();
    // With both bytes dropped the formula is empty, which is a syntax error and not a picture of
    // nothing.
    QTest::newRow("not UTF-8, and nothing else") << QByteArray("\xff\xfe") << 2
                                                 << QString::fromUtf8("quelt-render: Error de Sintaxis: Formula vacia; "
                                                                      "los espacios y los signos como á, ñ o € no "
                                                                      "cuentan. Ej: é\n");
    // This is valid UTF-8 for one character, U+4E2D, that has no place in an 8-bit set. It is
    // refused as a strange sign instead of being dropped.
    QTest::newRow("no 8-bit form") << QByteArray("x+\xe4\xb8\xad") << 2 << strangeSign;
    QTest::newRow("Spanish function name") << QByteArray("sen(x)+coseno(y)") << 0 << QString();
    // Counted in characters, not bytes: 90 characters in 91 bytes are not too long.
    QTest::newRow("90 characters, 91 bytes")
        << QByteArray("\xc3\xa9") + QByteArray(89, 'x') << 2
        << "quelt-render: Error de Sintaxis: Falta un signo(+,-,*,/,^) entre valores. Ej: 2x+3\n";
    // One é and 90 letters make 91 characters. The limit is checked ahead of the syntax, hence
    // exit code 1, where the row above passes the limit and fails with 2 for its missing
    // operators.
    QTest::newRow("91 characters") << QByteArray("\xc3\xa9") + QByteArray(90, 'x') << 1
                                   << QString::fromUtf8("quelt-render: la fórmula tiene más de 90 caracteres.\n");
}

void RenderOptionsTest::formulaBytesAreReadAsUtf8()
{
    QFETCH(QByteArray, formula);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    Folder folder;
    const ProgramRun run =
        Render({"--formula", formula.toStdString(), "--size", "60x40", "-o", folder.Path("f.png")});
    QCOMPARE(run.exitCode, exitCode);
    // Compares the whole text, so a run that succeeds must leave standard error empty.
    QCOMPARE(QString::fromStdString(run.err), message);
    // A picture must be there exactly when the exit code is 0.
    QCOMPARE(PictureAt(folder.Path("f.png")).isNull(), exitCode != 0);
}

QTEST_MAIN(RenderOptionsTest)
#include "RenderOptionsTest.moc"
