#pragma once
// The check a formula passes before it is drawn: the syntax check's public face.

#include <string_view>

// The verdict on an empty formula, or one of blanks only, which is never checked: it is drawn as
// it is, and the plot dialog keeps the verdict it had before.
constexpr int kFormulaNotChecked = -1;

// 0 when formula may be compiled, otherwise the SyntaxCode of its first fault. A text longer than
// a window's formula (kMaxFormulaChars) is refused as too long. The text is only read.
int CheckSyntax(std::string_view formula);

// CheckSyntax, or kFormulaNotChecked for a formula of blanks only.
int CheckFormula(std::string_view formula);
