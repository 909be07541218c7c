#pragma once
// The check a formula passes before it is drawn: the syntax check's public face.

#include <string_view>

#include "settings/PlotParameters.h"

// The verdict on a formula that is empty once normalised (blanks, control and 8-bit characters
// only), which the syntax check has nothing to look at in: refused wherever a formula is taken, by
// the plot dialog (which reopens, keeping the verdict it had before) as by an equation file or
// quelt-render's options.
constexpr int kFormulaNotChecked = -1;

// 0 when formula may be compiled, otherwise the SyntaxCode of its first fault. A text longer than
// a window's formula (kMaxFormulaChars) is refused as too long. The text is only read. The letters of
// the parameters declared are names as x and y are; any other letter is an unknown name.
int CheckSyntax(std::string_view formula, const PlotParameters& parameters = {});

// The one verdict on a formula, whichever way it came: 0 when it may be drawn, kFormulaNotChecked
// when it is empty once normalised, else CheckSyntax's code.
int CheckFormula(std::string_view formula, const PlotParameters& parameters = {});
