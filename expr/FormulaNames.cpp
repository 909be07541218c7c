/*
 * Sorts the names in a normalised formula by reading them straight from the tables, with nothing
 * kept between calls. LettersToDeclare walks its own copy of the text, trying CallHeadLength
 * before NameAt because NameAt knows no functions, and lets CheckSyntax judge both before and
 * after the walk.
 */
#include "expr/FormulaNames.h"

#include <cstring>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "expr/FunctionTable.h"
#include "expr/SyntaxCode.h"
#include "settings/PlotLimits.h"

int CallHeadLength(const char* text)
{
    for (const FunctionEntry& function : kFunctions) {
        const std::size_t n = std::strlen(function.name);
        // The "(" must follow the name at once, so «sinh(» fails on the row sin and gives 5 from
        // the row sinh, whatever their order.
        if (std::strncmp(text, function.name, n) == 0 && text[n] == '(')
            return static_cast<int>(n + 1);
    }
    return 0;
}

FormulaName NameAt(const char* text, const PlotParameters& parameters)
{
    if (text[0] == 'x' || text[0] == 'y')
        return {NameKind::Variable, 1, -1};
    if (const ConstantEntry* constant = ConstantAt(text))
        return {NameKind::Constant, static_cast<int>(std::strlen(constant->name)), -1};
    // A count out of range is read as no parameters, not clamped.
    const int declared = parameters.count < 0 || parameters.count > kMaxParameters ? 0 : parameters.count;
    for (int i = 0; i < declared; ++i)
        if (parameters.entries[i].letter == text[0] && ParameterLetterAllowed(text[0]))
            return {NameKind::Parameter, 1, i};
    return {NameKind::Unknown, 1, -1};
}

std::string LettersToDeclare(std::string_view formula, const PlotParameters& parameters)
{
    formula = formula.substr(0, formula.find('\0'));
    // Only an unknown name can be cured by declaring letters, so any other verdict ends here.
    if (formula.size() > static_cast<std::size_t>(kMaxFormulaChars)
        || CheckSyntax(formula, parameters) != SyntaxCode::kUnknownCommand)
        return std::string();
    // The zero fill ends the text, since copy writes no terminator.
    char text[kFormulaCapacity] = {};
    formula.copy(text, formula.size());
    CEvaluator::Normalise(text);

    std::string letters;
    PlotParameters extended = parameters;
    for (const char* p = text; *p != '\0';) {
        if (!IsSmallLetter(*p)) {
            ++p;
            continue;
        }
        if (const int head = CallHeadLength(p)) {
            p += head;
            continue;
        }
        // Read against extended, a letter added earlier is now a parameter, so it enters letters
        // only once.
        const FormulaName name = NameAt(p, extended);
        if (name.kind == NameKind::Unknown) {
            if (!ParameterLetterAllowed(*p) || extended.count >= kMaxParameters)
                return std::string();
            extended.entries[extended.count++] = {*p, kParameterFirstValue, kParameterLeast, kParameterGreatest};
            letters += *p;
        }
        p += name.length;
    }
    // The first check stopped at the unknown name, so a later fault shows only now.
    return CheckSyntax(formula, extended) == SyntaxCode::kOk ? letters : std::string();
}
