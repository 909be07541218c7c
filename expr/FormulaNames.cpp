#include "expr/FormulaNames.h"

#include <cstring>

#include "expr/FunctionTable.h"

int CallHeadLength(const char* text)
{
    for (const FunctionEntry& function : kFunctions) {
        const std::size_t n = std::strlen(function.name);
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
    const int declared = parameters.count < 0 || parameters.count > kMaxParameters ? 0 : parameters.count;
    for (int i = 0; i < declared; ++i)
        if (parameters.entries[i].letter == text[0] && ParameterLetterAllowed(text[0]))
            return {NameKind::Parameter, 1, i};
    return {NameKind::Unknown, 1, -1};
}
