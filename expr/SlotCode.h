#pragma once
// The rewriting alphabet: every character the compiler writes into the formula's text as it rewrites it
// into slots, and what each stands for. A normalised formula holds only small letters, digits, ".", the
// operators (OperatorTable.h) and parentheses (its capital letters were lowered), so a capital letter or
// one of the marks below in a rewritten text is always the compiler's own.
//
//   "@"        kWorkPrefix. Position 0 of the work text, so that the formula starts at position 1, as
//              the compiler's positions count. Dropped from the last slot's text when compiling ends.
//   "<"        kTakenOpen. A "(" already taken. It stays only where no ")" followed it, which only an
//              unchecked formula has; the next search for "(" then looks further left.
//   ">"        kTakenClose. The ")" that closed a taken group, cut out with the group at once.
//   "a" + "C"  kSlotReference and a slot letter: the value of that slot, standing where its group or
//              call stood. A small "a" before a capital is never the formula's own: the formula has no
//              capitals. The function names' table (FunctionTable.h) is searched in texts of this kind,
//              so a call reads as its name followed by "a", the reference to its argument's slot.
//   "A".."["   A slot letter: slot k is "A" + k, as an operand or after "a". There are at most 27 slots
//              because the letters after "[" are "\", "]" and then "^", an operator.
//   "A".."N"   Alone as the whole text of a slot: a function slot, the FunctionCode of the function
//              applied to the slot just before it.
//   "0"        kLeadingZero. Put before a "-" that opens a slot's text, so that «-x» reads «0-x».
//   "F"        kOperatorEnd. Ends each slot's operator list. Operator lists hold only operators and this
//              mark, and function codes stand only in slot texts, so it never reads as the tangent.
//
// A slot's operands, once split from its text, are number texts (a digit or "." first), "x", "y", a
// constant's name (small letters other than "x" and "y", FunctionTable.h), or a slot letter.

#include "expr/OperatorTable.h"

constexpr char kWorkPrefix = '@';
constexpr char kTakenOpen = '<';
constexpr char kTakenClose = '>';
constexpr char kSlotReference = 'a';
constexpr char kFirstSlotLetter = 'A';
constexpr char kLeadingZero = '0';
constexpr char kOperatorEnd = 'F';

static_assert(!IsOperator(kWorkPrefix) && !IsOperator(kTakenOpen) && !IsOperator(kTakenClose) &&
                  !IsOperator(kSlotReference) && !IsOperator(kLeadingZero) && !IsOperator(kOperatorEnd),
              "no mark of the compiler's reads as an operator");

constexpr char SlotLetter(int k) { return static_cast<char>(kFirstSlotLetter + k); }
constexpr int SlotIndex(char letter) { return letter - kFirstSlotLetter; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsSmallLetter(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool StartsNumber(char c) { return IsDigit(c) || c == '.'; }
// An operand whose value the compiler wrote once: a number text or a constant's name.
constexpr bool IsStoredNumber(char first)
{
    return StartsNumber(first) || (IsSmallLetter(first) && first != 'x' && first != 'y');
}
