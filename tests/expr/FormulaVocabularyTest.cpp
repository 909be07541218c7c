#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "expr/FormulaVocabulary.h"
#include "expr/FunctionTable.h"
#include "tests/support/SourceText.h"

namespace {

TEST(FormulaVocabulary, ListsTheOperatorsEveryFunctionWithItsNamesAndTheConstants)
{
    EXPECT_EQ(FormulaVocabulary(""),
              "Operadores: + - * / ^ y paréntesis; números con punto decimal, como 2.5; las variables x e y.\n"
              "Funciones, con el argumento entre paréntesis, como sqrt(x*x+y*y), y los ángulos en radianes:\n"
              "  asn, arcoseno: arcoseno\n"
              "  acs, arcocoseno: arcocoseno\n"
              "  atn, arcotangente: arcotangente\n"
              "  cos, coseno: coseno\n"
              "  sin, sen, seno: seno\n"
              "  tan, tangente: tangente\n"
              "  exp, exponencial: exponencial, e elevado al argumento\n"
              "  abs: valor absoluto\n"
              "  sinh: seno hiperbólico\n"
              "  cosh: coseno hiperbólico\n"
              "  tanh: tangente hiperbólica\n"
              "  sqrt, raiz: raíz cuadrada\n"
              "  ln, log: logaritmo natural, en base e\n"
              "  log10: logaritmo en base 10\n"
              "Constantes:\n"
              "  pi: el número π, 3.14159...\n"
              "  e: el número e, 2.71828...\n"
              "Mayúsculas y minúsculas dan igual, y los espacios no cuentan.\n");
}

TEST(FormulaVocabulary, EveryLineTakesTheIndent)
{
    std::istringstream plain(FormulaVocabulary(""));
    std::istringstream indented(FormulaVocabulary("    "));
    std::string a, b;
    int lines = 0;
    while (std::getline(plain, a)) {
        ASSERT_TRUE(std::getline(indented, b));
        EXPECT_EQ(b, "    " + a);
        ++lines;
    }
    EXPECT_FALSE(std::getline(indented, b));
    EXPECT_EQ(lines, 20);
}

// The manual pages are written by hand; the entries of their FÓRMULAS section must be those of the
// table, in its order, so that a function or a constant added to the table fails here until both pages
// list it. The expected entries are printed on failure, ready to be pasted.
std::string ManualEntries(const char* const* names, int count, const char* meaning)
{
    std::string entry = ".TP\n";
    entry += count == 1 ? ".B " : ".BR ";
    for (int i = 0; i < count; ++i)
        entry += (i > 0 ? " \", \" " : "") + std::string(names[i]);
    return entry + "\n" + meaning + "\n";
}

std::string ExpectedFunctionEntries()
{
    std::string entries;
    for (int code = 0; code < kFunctionCodeCount; ++code) {
        const char* names[kFunctionEntryCount];
        const char* meaning = "";
        int count = 0;
        for (const FunctionEntry& function : kFunctions) {
            if (FunctionCodeIndex(function.code) == code) {
                names[count++] = function.name;
                meaning = function.meaning;
            }
        }
        entries += ManualEntries(names, count, meaning);
    }
    return entries;
}

std::string ExpectedConstantEntries()
{
    std::string entries;
    for (const ConstantEntry& constant : kConstants)
        entries += ManualEntries(&constant.name, 1, constant.meaning);
    return entries;
}

TEST(FormulaVocabulary, BothManualPagesListTheTablesFunctionsAndConstants)
{
    for (const char* page : {"res/man/quelt.1", "res/man/quelt-render.1"}) {
        const std::string text = ReadSourceText(page);
        ASSERT_FALSE(text.empty()) << page;
        const std::string section = ManualSection(text, "FÓRMULAS");
        ASSERT_FALSE(section.empty()) << page << " has no section FÓRMULAS";
        EXPECT_NE(section.find("\n" + ExpectedFunctionEntries()), std::string::npos)
            << page << ": the functions of FÓRMULAS should read\n" << ExpectedFunctionEntries();
        EXPECT_NE(section.find("\n" + ExpectedConstantEntries()), std::string::npos)
            << page << ": the constants of FÓRMULAS should read\n" << ExpectedConstantEntries();
        // No entry besides them: one per code and one per constant.
        std::size_t entries = 0;
        for (std::size_t at = section.find("\n.TP\n"); at != std::string::npos; at = section.find("\n.TP\n", at + 1))
            ++entries;
        EXPECT_EQ(entries, static_cast<std::size_t>(kFunctionCodeCount + kConstantCount)) << page;
    }
}

// The README's list of what a formula is written with is user documentation, written by hand: the names
// in backticks in its item on formulas are those of the tables, with x and y, no more and no fewer.
TEST(FormulaVocabulary, ReadmeNamesTheTablesFunctionsAndConstants)
{
    const std::string readme = ReadSourceText("README.md");
    const std::size_t start = readme.find("\n- Formulas use ");
    ASSERT_NE(start, std::string::npos) << "README.md has no item on formulas";
    const std::string item = readme.substr(start, readme.find("\n- ", start + 1) - start);

    std::set<std::string> named;
    for (std::size_t open = item.find('`'); open != std::string::npos; open = item.find('`', open + 1)) {
        const std::size_t close = item.find('`', open + 1);
        ASSERT_NE(close, std::string::npos);
        const std::string word = item.substr(open + 1, close - open - 1);
        if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos)
            named.insert(word);
        open = close;
    }
    std::set<std::string> expected = {"x", "y"};
    for (const FunctionEntry& function : kFunctions)
        expected.insert(function.name);
    for (const ConstantEntry& constant : kConstants)
        expected.insert(constant.name);
    EXPECT_EQ(named, expected);
}

} // namespace
