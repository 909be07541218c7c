#pragma once
// Verdicts of CheckSyntax (FormulaCheck.h). Codes 1 to 7 are the classic ones and keep their order of testing;
// the later codes refuse formulas that would otherwise compile to nonsense or overrun the engine's tables.

namespace SyntaxCode {

constexpr int kOk = 0;
constexpr int kDoubleOperator = 1;      // «5*/3»
constexpr int kUnbalanced = 2;          // «4*(3+2», «)x(»
constexpr int kDigitBeforeOpen = 3;     // «x+3(y+2)»
constexpr int kOperatorBeforeClose = 4; // «3-(4*)+2»
constexpr int kUnknownCommand = 5;      // «flow(3*4)»
constexpr int kStrangeCharacter = 6;    // «x!2»
constexpr int kOpenBeforeOperator = 7;  // «4+(*3+y)»
constexpr int kLeadingOperator = 8;     // «*3+x»
constexpr int kTrailingOperator = 9;    // «3*x+»
constexpr int kPowerBeforeClose = 10;   // «(x^)+2»
constexpr int kEmptyParentheses = 11;   // «sen()+3»
constexpr int kMissingOperator = 12;    // «2x+3»
constexpr int kTooLong = 13;            // longer than a window's formula, kMaxFormulaChars
constexpr int kTooManyGroups = 14;      // more than 26 slots for groups and calls
constexpr int kTooManyOperands = 15;    // more than 20 operands in one group
constexpr int kNumberTooLong = 16;      // a number of more than 9 characters
constexpr int kLast = kNumberTooLong;

} // namespace SyntaxCode
