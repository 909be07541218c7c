#pragma once
// The functions a formula may call: each name the user types, the code its call compiles to, and what
// the code computes. Everything else about functions (the compiler's name search, the syntax check's
// call heads, the evaluator's dispatch) is read from this one table.

#include <cmath>
#include <cstddef>

#include "expr/SlotCode.h"

// A function slot's text is its code alone, one capital letter. The codes share their letters with the
// slot letters and with the operator lists' end mark (SlotCode.h); only the position tells them apart.
enum class FunctionCode : char {
    ArcSine = 'A',
    ArcCosine = 'B',
    ArcTangent = 'C',
    Cosine = 'D',
    Sine = 'E',
    Tangent = 'F',
    Exponential = 'G',
    Absolute = 'H',
    HyperbolicSine = 'I',
    HyperbolicCosine = 'J',
    HyperbolicTangent = 'K',
};

constexpr FunctionCode kFirstFunctionCode = FunctionCode::ArcSine;
constexpr FunctionCode kLastFunctionCode = FunctionCode::HyperbolicTangent;
constexpr int kFunctionCodeCount = static_cast<char>(kLastFunctionCode) - static_cast<char>(kFirstFunctionCode) + 1;

constexpr bool IsFunctionCode(char c)
{
    return c >= static_cast<char>(kFirstFunctionCode) && c <= static_cast<char>(kLastFunctionCode);
}
constexpr int FunctionCodeIndex(FunctionCode code)
{
    return static_cast<char>(code) - static_cast<char>(kFirstFunctionCode);
}

using FunctionOfDouble = double (*)(double);

// The standard library's functions, each under one address so that the table can name them (the
// library's own are overloaded). All angles are in radians.
namespace FormulaFunctions {
inline double ArcSine(double v) { return std::asin(v); }
inline double ArcCosine(double v) { return std::acos(v); }
inline double ArcTangent(double v) { return std::atan(v); }
inline double Cosine(double v) { return std::cos(v); }
inline double Sine(double v) { return std::sin(v); }
inline double Tangent(double v) { return std::tan(v); }
inline double Exponential(double v) { return std::exp(v); }
inline double Absolute(double v) { return std::fabs(v); }
inline double HyperbolicSine(double v) { return std::sinh(v); }
inline double HyperbolicCosine(double v) { return std::cosh(v); }
inline double HyperbolicTangent(double v) { return std::tanh(v); }
} // namespace FormulaFunctions

struct FunctionEntry
{
    const char* name;  // as typed before the "("
    FunctionCode code;
    FunctionOfDouble apply;
};

// Searched from the top, and the first name found wins: every name that contains another name stands
// before it ("arcoseno" before "coseno" and "seno", "arcotangente" before "tangente"). The order is
// also the order of the compiler's and the check's name search, which decides how a formula reads.
inline constexpr FunctionEntry kFunctions[] = {
    {"asn", FunctionCode::ArcSine, FormulaFunctions::ArcSine},
    {"arcoseno", FunctionCode::ArcSine, FormulaFunctions::ArcSine},
    {"acs", FunctionCode::ArcCosine, FormulaFunctions::ArcCosine},
    {"arcocoseno", FunctionCode::ArcCosine, FormulaFunctions::ArcCosine},
    {"atn", FunctionCode::ArcTangent, FormulaFunctions::ArcTangent},
    {"arcotangente", FunctionCode::ArcTangent, FormulaFunctions::ArcTangent},
    {"cos", FunctionCode::Cosine, FormulaFunctions::Cosine},
    {"coseno", FunctionCode::Cosine, FormulaFunctions::Cosine},
    {"sin", FunctionCode::Sine, FormulaFunctions::Sine},
    {"sen", FunctionCode::Sine, FormulaFunctions::Sine},
    {"seno", FunctionCode::Sine, FormulaFunctions::Sine},
    {"tan", FunctionCode::Tangent, FormulaFunctions::Tangent},
    {"tangente", FunctionCode::Tangent, FormulaFunctions::Tangent},
    {"exp", FunctionCode::Exponential, FormulaFunctions::Exponential},
    {"exponencial", FunctionCode::Exponential, FormulaFunctions::Exponential},
    {"abs", FunctionCode::Absolute, FormulaFunctions::Absolute},
    {"sinh", FunctionCode::HyperbolicSine, FormulaFunctions::HyperbolicSine},
    {"cosh", FunctionCode::HyperbolicCosine, FormulaFunctions::HyperbolicCosine},
    {"tanh", FunctionCode::HyperbolicTangent, FormulaFunctions::HyperbolicTangent},
};
inline constexpr int kFunctionEntryCount = static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]);

namespace FunctionTableDetail {

// What follows a name where it is searched for: the reference to its argument's slot in the
// compiler's text, "(" in the syntax check's.
constexpr char kCallEnds[] = {kSlotReference, '('};

// Whether text followed by end contains part followed by end: a name with the character that follows
// it in the text searched, the slot reference in the compiler and "(" in the check.
constexpr bool ContainsCall(const char* text, const char* part, char end)
{
    auto at = [end](const char* s, int i, int length) { return i < length ? s[i] : end; };
    int textLength = 0, partLength = 0;
    while (text[textLength] != '\0')
        ++textLength;
    while (part[partLength] != '\0')
        ++partLength;
    for (int start = 0; start + partLength + 1 <= textLength + 1; ++start) {
        int k = 0;
        while (k <= partLength && at(text, start + k, textLength) == at(part, k, partLength))
            ++k;
        if (k > partLength)
            return true;
    }
    return false;
}

// Names of one code share one function. Checked by a test, not at compile time: under gcc's
// sanitizers a function's address is no constant expression.
constexpr bool CodesShareFunctions()
{
    for (const FunctionEntry& e : kFunctions)
        for (const FunctionEntry& f : kFunctions)
            if ((e.code == f.code) != (e.apply == f.apply))
                return false;
    return true;
}

// Every code has a name, and no name is hidden behind an earlier one that it contains.
constexpr bool TableIsSound()
{
    bool named[kFunctionCodeCount] = {};
    for (int i = 0; i < kFunctionEntryCount; ++i) {
        const FunctionEntry& e = kFunctions[i];
        if (!IsFunctionCode(static_cast<char>(e.code)))
            return false;
        named[FunctionCodeIndex(e.code)] = true;
        for (int j = 0; j < kFunctionEntryCount; ++j) {
            const FunctionEntry& f = kFunctions[j];
            if (j < i && (ContainsCall(e.name, f.name, kCallEnds[0]) || ContainsCall(e.name, f.name, kCallEnds[1])))
                return false;
        }
    }
    for (bool n : named)
        if (!n)
            return false;
    return true;
}

struct FunctionsByCode
{
    FunctionOfDouble apply[kFunctionCodeCount];
};

constexpr FunctionsByCode MakeFunctionsByCode()
{
    FunctionsByCode byCode{};
    for (const FunctionEntry& e : kFunctions)
        byCode.apply[FunctionCodeIndex(e.code)] = e.apply;
    return byCode;
}

} // namespace FunctionTableDetail

static_assert(FunctionTableDetail::TableIsSound(), "the function table must be consistent");

constexpr int LongestFunctionName()
{
    int longest = 0;
    for (const FunctionEntry& e : kFunctions) {
        int length = 0;
        while (e.name[length] != '\0')
            ++length;
        longest = length > longest ? length : longest;
    }
    return longest;
}

// What a function slot computes, looked up by its code.
inline constexpr FunctionTableDetail::FunctionsByCode kFunctionOfCode = FunctionTableDetail::MakeFunctionsByCode();

inline FunctionOfDouble FunctionOf(FunctionCode code) { return kFunctionOfCode.apply[FunctionCodeIndex(code)]; }
