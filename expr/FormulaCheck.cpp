#include "expr/FormulaCheck.h"

#include <cstring>

#include "expr/CEvaluator.h"
#include "settings/PlotLimits.h"

static_assert(kMaxFormulaChars <= CEvaluator::kMaxFormulaLength, "every formula a window holds fits the engine");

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

int CheckSyntax(std::string_view formula)
{
    // The engine reads up to a NUL; a formula ends at its first one.
    formula = formula.substr(0, formula.find('\0'));
    if (formula.size() > static_cast<std::size_t>(kMaxFormulaChars))
        return SyntaxCode::kTooLong;
    char text[kFormulaCapacity] = {};
    std::memcpy(text, formula.data(), formula.size());
    return CEvaluator().CheckSyntax(text);
}

int CheckFormula(std::string_view formula)
{
    formula = formula.substr(0, formula.find('\0'));
    return IsBlank(formula) ? kFormulaNotChecked : CheckSyntax(formula);
}
