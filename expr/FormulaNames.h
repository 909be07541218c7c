#pragma once
// What the letters of a normalised formula stand for: the one reading of names that the syntax check
// and the compiler share. A name is a call head (a function's name and "("), x or y, a constant, a
// declared parameter, or unknown.

#include <string>
#include <string_view>

#include "settings/PlotParameters.h"

enum class NameKind { Variable, Constant, Parameter, Unknown };

struct FormulaName
{
    NameKind kind;
    int length;     // characters of the name
    int parameter;  // for a parameter, its index among the declared ones; else -1
};

// The length of the call head text begins with, a function's name followed by "(", or 0.
int CallHeadLength(const char* text);

// The name that begins at text, whose first character is a small letter, with parameters declared.
// A constant is read before a parameter: with p declared, «pi» is still pi.
FormulaName NameAt(const char* text, const PlotParameters& parameters);

// The letters, in the order first met, that would make formula pass the check if they were declared
// as parameters after the declared ones: when every unknown name in it is a single letter that may
// name a parameter, at most kMaxParameters in all, and the formula is sound with them. Empty
// otherwise, and for a formula that passes already.
std::string LettersToDeclare(std::string_view formula, const PlotParameters& parameters);
