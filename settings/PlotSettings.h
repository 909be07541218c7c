#pragma once
// The values that define one picture of a surface.

#include <array>
#include <cstdint>

#include "settings/COLORREF.h"

constexpr int kMaxFormulaChars = 90;
constexpr int kFormulaCapacity = kMaxFormulaChars + 1; // and the terminator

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

// A formula as a value, always terminated.
using FormulaText = std::array<char, kFormulaCapacity>;

// The first 90 characters of text; reads no further.
FormulaText ToFormula(const char* text);
void SetFormula(PlotSettings& settings, const char* text);
