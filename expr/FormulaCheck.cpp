#include "expr/FormulaCheck.h"

#include "expr/CEvaluator.h"

namespace {

// A formula of nothing but what the compiler drops is an empty one.
bool IsBlank(const char* formula)
{
    for (; *formula != '\0'; ++formula)
        if (!CEvaluator::IsDropped(static_cast<unsigned char>(*formula)))
            return false;
    return true;
}

} // namespace

int CheckFormula(const CEvaluator& evaluator, const char* formula)
{
    return IsBlank(formula) ? kFormulaNotChecked : evaluator.CheckSyntax(formula);
}
