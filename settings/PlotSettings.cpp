#include "settings/PlotSettings.h"

#include <cstring>

FormulaText ToFormula(const char* text)
{
    FormulaText formula{};
    std::memcpy(formula.data(), text, strnlen(text, kFormulaCapacity - 1));
    return formula;
}

void SetFormula(PlotSettings& settings, const char* text)
{
    const FormulaText formula = ToFormula(text);
    std::memcpy(settings.formula, formula.data(), sizeof settings.formula);
}
