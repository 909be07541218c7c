#pragma once
// The values that define one picture of a surface.

#include <cstdint>

#include "settings/COLORREF.h"

constexpr int kFormulaCapacity = 91; // at most 90 characters and the terminator
constexpr const char* kDefaultFormula = "(sin(x)+cos(y))/60";

struct PlotSettings
{
    char formula[kFormulaCapacity] = "(sin(x)+cos(y))/60";
    std::int32_t inclination = 45;
    std::int32_t rotation = 45;
    std::uint8_t hidden = 0;      // 1: hidden lines removed
    std::uint8_t levelColour = 1; // 1: lines coloured by height level
    COLORREF background = RGB(0, 0, 0);
    COLORREF lineColour = RGB(255, 255, 255);
};

// Copies text into a formula buffer, cut at 90 characters and always terminated.
void SetFormula(PlotSettings& settings, const char* text);
