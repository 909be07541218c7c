#pragma once
// How slots are named inside the compiled table: slot k is the character 'A' + k, and a slot whose text
// begins with "A" to "K" is a function slot holding only its function's code.

inline char SlotLetter(int k) { return static_cast<char>('A' + k); }
inline int SlotIndex(char letter) { return letter - 'A'; }
inline bool IsFunctionCode(char c) { return c >= 'A' && c <= 'K'; }
inline bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsSmallLetter(char c) { return c >= 'a' && c <= 'z'; }

constexpr char kOperatorEnd = 'F';
