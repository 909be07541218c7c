#include "expr/FormulaCheck.h"

#include "expr/CEvaluator.h"

namespace {

// The compiler drops blanks and control characters: a formula of nothing else is an empty one.
bool IsBlank(const char* formula)
{
    for (; *formula != '\0'; ++formula)
        if (static_cast<unsigned char>(*formula) > ' ')
            return false;
    return true;
}

} // namespace

int CheckFormula(const CEvaluator& evaluator, const char* formula)
{
    return IsBlank(formula) ? kFormulaNotChecked : evaluator.CheckSyntax(formula);
}
