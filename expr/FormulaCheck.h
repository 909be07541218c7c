#pragma once
// The check a formula passes before it is drawn.

class CEvaluator;

// The verdict on an empty formula, or one of blanks only, which is never checked: it is drawn as
// it is, and the plot dialog keeps the verdict it had before.
constexpr int kFormulaNotChecked = -1;

// 0 when formula may be drawn, the SyntaxCode of its first fault, or kFormulaNotChecked.
int CheckFormula(const CEvaluator& evaluator, const char* formula);
