/*
 * Builds the help text on writing formulas from the function and constant tables, so a new row
 * appears in it without a change here.
 */
#include "expr/FormulaVocabulary.h"

#include "expr/FunctionTable.h"
#include "res/FormulaTexts.h"

std::string FormulaVocabulary(std::string_view indent)
{
    const std::string line(indent);
    const std::string entry = line + "  ";
    std::string text = line + FormulaTexts::kOperators + "\n" + line + FormulaTexts::kFunctionsHeading + "\n";

    // A function's names in the table's order, its codes in theirs.
    for (int code = 0; code < kFunctionCodeCount; ++code) {
        std::string names;
        const char* meaning = "";
        // The whole table is scanned for each code, so rows of one code need not be neighbours:
        // code 4 gathers sin, sen and seno on one line.
        for (const FunctionEntry& function : kFunctions) {
            if (FunctionCodeIndex(function.code) != code)
                continue;
            names += (names.empty() ? "" : FormulaTexts::kNameSeparator) + std::string(function.name);
            // Each match overwrites the last, which is harmless because TableIsSound holds the
            // rows of a code to one meaning.
            meaning = function.meaning;
        }
        text += entry + names + FormulaTexts::kMeaningSeparator + meaning + "\n";
    }

    text += line + FormulaTexts::kConstantsHeading + "\n";
    for (const ConstantEntry& constant : kConstants)
        text += entry + constant.name + FormulaTexts::kMeaningSeparator + constant.meaning + "\n";
    return text + line + FormulaTexts::kWritingNote + "\n";
}
