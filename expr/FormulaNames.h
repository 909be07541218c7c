#pragma once
// What the letters of a normalised formula stand for: the one reading of names that the syntax check
// and the compiler share. A name is a call head (a function's name and "("), x or y, a constant, a
// declared parameter, or unknown.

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
