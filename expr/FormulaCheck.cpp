#include "expr/FormulaCheck.h"

#include "expr/CEvaluator.h"

namespace {

// A formula of nothing but what the compiler drops is an empty one.
bool IsBlank(std::string_view formula)
{
    for (const char c : formula)
        if (!CEvaluator::IsDropped(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

int CheckFormula(std::string_view formula, const PlotParameters& parameters)
{
    formula = formula.substr(0, formula.find('\0'));
    return IsBlank(formula) ? kFormulaNotChecked : CheckSyntax(formula, parameters);
}
