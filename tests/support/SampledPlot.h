#pragma once
// A surface plot sampled from a formula, on the heap: the workspace is too large for a test's stack frame.

#include <cstring>
#include <memory>

#include "plot/CSurfacePlot.h"
#include "settings/PlotLimits.h"

inline std::unique_ptr<CSurfacePlot> Sampled(const char* text)
{
    auto plot = std::make_unique<CSurfacePlot>();
    char formula[kFormulaCapacity];
    std::strncpy(formula, text, sizeof formula - 1);
    formula[sizeof formula - 1] = '\0';
    plot->Sample(formula);
    return plot;
}
