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
//   "{".."~"   A parameter mark: the declared parameter i is "{" + i, written over its letter before the
//              groups are taken, so that a parameter "a" never reads as kSlotReference. An operand of
//              its own, whose value the evaluator keeps where a slot's would be (CEvaluator.h).
//   "F"        kOperatorEnd. Ends each slot's operator list. Operator lists hold only operators and this
//              mark, and function codes stand only in slot texts, so it never reads as the tangent.
//
// A slot's operands, once split from its text, are number texts (a digit or "." first), "x", "y", a
// constant's name (small letters other than "x" and "y", FunctionTable.h), a parameter mark, or a slot
// letter: OperandKindOf tells which from the first character.

#include "expr/OperatorTable.h"
#include "settings/PlotParameters.h"

constexpr char kWorkPrefix = '@';
constexpr char kTakenOpen = '<';
constexpr char kTakenClose = '>';
constexpr char kSlotReference = 'a';
constexpr char kFirstSlotLetter = 'A';
constexpr char kLeadingZero = '0';
constexpr char kOperatorEnd = 'F';
constexpr char kFirstParameterMark = '{';

static_assert(!IsOperator(kWorkPrefix) && !IsOperator(kTakenOpen) && !IsOperator(kTakenClose) &&
                  !IsOperator(kSlotReference) && !IsOperator(kLeadingZero) && !IsOperator(kOperatorEnd) &&
                  !IsOperator(kFirstParameterMark) && !IsOperator('~'),
              "no mark of the compiler's reads as an operator");

constexpr char SlotLetter(int k) { return static_cast<char>(kFirstSlotLetter + k); }
constexpr int SlotIndex(char letter) { return letter - kFirstSlotLetter; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsSmallLetter(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool StartsNumber(char c) { return IsDigit(c) || c == '.'; }
constexpr char ParameterMark(int i) { return static_cast<char>(kFirstParameterMark + i); }
constexpr bool IsParameterMark(char c) { return c >= kFirstParameterMark && c <= '~'; }
constexpr int ParameterIndex(char mark) { return mark - kFirstParameterMark; }
static_assert(ParameterMark(kMaxParameters - 1) == '~', "one mark for each parameter, none past the last");

enum class OperandKind { Number, X, Y, Parameter, Slot };

// What an operand stands for, by its first character. A constant's name is a number: its value was
// read once, when it was split.
constexpr OperandKind OperandKindOf(char first)
{
    if (first == 'x')
        return OperandKind::X;
    if (first == 'y')
        return OperandKind::Y;
    if (StartsNumber(first) || IsSmallLetter(first))
        return OperandKind::Number;
    if (IsParameterMark(first))
        return OperandKind::Parameter;
    return OperandKind::Slot;
}

// An operand whose value the compiler wrote once: a number text or a constant's name.
constexpr bool IsStoredNumber(char first) { return OperandKindOf(first) == OperandKind::Number; }
