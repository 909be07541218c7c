#include "expr/FormulaCheck.h"

#include "expr/CEvaluator.h"

int CheckFormula(const CEvaluator& evaluator, const char* formula)
{
    return formula[0] == '\0' ? kFormulaNotChecked : evaluator.CheckSyntax(formula);
}
