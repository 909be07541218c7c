#pragma once
// The functions a formula may call and the constants it may name: each name the user types, the code a
// call compiles to, what the code computes and what the list of what can be written calls it. Everything
// else about names (the compiler's name search, the syntax check's call heads and constants, the
// evaluator's dispatch, the list of what can be written, the size of the evaluator's name table) is read
// from these tables.

#include <cmath>
#include <cstddef>
#include <limits>

#include "expr/SlotCode.h"
#include "res/FormulaTexts.h"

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
    SquareRoot = 'L',
    NaturalLogarithm = 'M',
    DecimalLogarithm = 'N',
};

constexpr FunctionCode kFirstFunctionCode = FunctionCode::ArcSine;
constexpr FunctionCode kLastFunctionCode = FunctionCode::DecimalLogarithm;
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
inline double SquareRoot(double v) { return std::sqrt(v); }
// At 0 the library gives -infinity, its pole; as a height an infinity makes the whole range infinite
// and nothing of the surface is left, so 0 is outside the domain like a negative argument: not a number.
inline double NaturalLogarithm(double v)
{
    return v == 0.0 ? std::numeric_limits<double>::quiet_NaN() : std::log(v);
}
inline double DecimalLogarithm(double v)
{
    return v == 0.0 ? std::numeric_limits<double>::quiet_NaN() : std::log10(v);
}
} // namespace FormulaFunctions

struct FunctionEntry
{
    const char* name;  // as typed before the "("
    FunctionCode code;
    FunctionOfDouble apply;
    const char* meaning;  // what the list of what can be written says the function computes
};

// The compiler and the check search the names from the top, and the first name found in a formula is
// read first, wherever it stands. So a name whose call holds another name's call stands before it:
// «arcoseno(» holds «coseno(» and «seno(», «arcocoseno(» holds «coseno(», «arcotangente(» holds
// «tangente(» (and so with the reference mark after the name in place of "(", as the compiler reads
// calls). A name that only begins with another, «coseno» with «cos», «sinh» with «sin» or «log10» with
// «log», may stand before or after it, since «cos(» is no part of «coseno(». TableIsSound holds the table
// to this rule; beyond it the order decides nothing of how a formula reads, only the order in which the
// list of what can be written gives a function's names. The rows of one code share its function and its
// meaning.
inline constexpr FunctionEntry kFunctions[] = {
    {"asn", FunctionCode::ArcSine, FormulaFunctions::ArcSine, FormulaTexts::kArcSine},
    {"arcoseno", FunctionCode::ArcSine, FormulaFunctions::ArcSine, FormulaTexts::kArcSine},
    {"acs", FunctionCode::ArcCosine, FormulaFunctions::ArcCosine, FormulaTexts::kArcCosine},
    {"arcocoseno", FunctionCode::ArcCosine, FormulaFunctions::ArcCosine, FormulaTexts::kArcCosine},
    {"atn", FunctionCode::ArcTangent, FormulaFunctions::ArcTangent, FormulaTexts::kArcTangent},
    {"arcotangente", FunctionCode::ArcTangent, FormulaFunctions::ArcTangent, FormulaTexts::kArcTangent},
    {"cos", FunctionCode::Cosine, FormulaFunctions::Cosine, FormulaTexts::kCosine},
    {"coseno", FunctionCode::Cosine, FormulaFunctions::Cosine, FormulaTexts::kCosine},
    {"sin", FunctionCode::Sine, FormulaFunctions::Sine, FormulaTexts::kSine},
    {"sen", FunctionCode::Sine, FormulaFunctions::Sine, FormulaTexts::kSine},
    {"seno", FunctionCode::Sine, FormulaFunctions::Sine, FormulaTexts::kSine},
    {"tan", FunctionCode::Tangent, FormulaFunctions::Tangent, FormulaTexts::kTangent},
    {"tangente", FunctionCode::Tangent, FormulaFunctions::Tangent, FormulaTexts::kTangent},
    {"exp", FunctionCode::Exponential, FormulaFunctions::Exponential, FormulaTexts::kExponential},
    {"exponencial", FunctionCode::Exponential, FormulaFunctions::Exponential, FormulaTexts::kExponential},
    {"abs", FunctionCode::Absolute, FormulaFunctions::Absolute, FormulaTexts::kAbsolute},
    {"sinh", FunctionCode::HyperbolicSine, FormulaFunctions::HyperbolicSine, FormulaTexts::kHyperbolicSine},
    {"cosh", FunctionCode::HyperbolicCosine, FormulaFunctions::HyperbolicCosine, FormulaTexts::kHyperbolicCosine},
    {"tanh", FunctionCode::HyperbolicTangent, FormulaFunctions::HyperbolicTangent, FormulaTexts::kHyperbolicTangent},
    {"sqrt", FunctionCode::SquareRoot, FormulaFunctions::SquareRoot, FormulaTexts::kSquareRoot},
    {"raiz", FunctionCode::SquareRoot, FormulaFunctions::SquareRoot, FormulaTexts::kSquareRoot},
    {"ln", FunctionCode::NaturalLogarithm, FormulaFunctions::NaturalLogarithm, FormulaTexts::kNaturalLogarithm},
    {"log", FunctionCode::NaturalLogarithm, FormulaFunctions::NaturalLogarithm, FormulaTexts::kNaturalLogarithm},
    {"log10", FunctionCode::DecimalLogarithm, FormulaFunctions::DecimalLogarithm, FormulaTexts::kDecimalLogarithm},
};
inline constexpr int kFunctionEntryCount = static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]);

// A constant is a name that stands for a number. It is one only where no letter follows it, as a
// function's name is one only where "(" follows it: «pix» and «ex» are unknown names, not pi times x.
struct ConstantEntry
{
    const char* name;
    double value;
    const char* meaning;
};

// The doubles nearest to pi and e.
inline constexpr ConstantEntry kConstants[] = {
    {"pi", 3.141592653589793238462643383279502884, FormulaTexts::kPi},
    {"e", 2.718281828459045235360287471352662498, FormulaTexts::kE},
};
inline constexpr int kConstantCount = static_cast<int>(sizeof kConstants / sizeof kConstants[0]);

// The constant whose name text begins with, followed by no letter; nullptr when there is none.
constexpr const ConstantEntry* ConstantAt(const char* text)
{
    for (const ConstantEntry& constant : kConstants) {
        int k = 0;
        while (constant.name[k] != '\0' && text[k] == constant.name[k])
            ++k;
        if (constant.name[k] == '\0' && !IsSmallLetter(text[k]))
            return &constant;
    }
    return nullptr;
}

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

constexpr bool SameText(const char* a, const char* b)
{
    int k = 0;
    while (a[k] != '\0' && a[k] == b[k])
        ++k;
    return a[k] == b[k];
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

// A constant's name is small letters, and never "x", "y" or the slot reference's "a", which the split of
// a slot reads as operands of their own; it is no function's name and no other constant's.
constexpr bool ConstantsAreSound()
{
    for (int i = 0; i < kConstantCount; ++i) {
        const char* name = kConstants[i].name;
        if (name[0] == '\0')
            return false;
        for (int k = 0; name[k] != '\0'; ++k)
            if (!IsSmallLetter(name[k]) || name[k] == 'x' || name[k] == 'y' || name[k] == kSlotReference)
                return false;
        for (const FunctionEntry& f : kFunctions)
            if (SameText(name, f.name))
                return false;
        for (int j = 0; j < i; ++j)
            if (SameText(name, kConstants[j].name))
                return false;
    }
    return true;
}

// Whether no row's name holds the call of a name above it: a table searched from the top reads every
// call as the name it was written with.
constexpr bool NoCallHidesBehindAnEarlierOne(const FunctionEntry* table, int count)
{
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < i; ++j)
            for (char end : kCallEnds)
                if (ContainsCall(table[i].name, table[j].name, end))
                    return false;
    return true;
}

// Every code has a name, the rows of a code one meaning, and no call hides behind an earlier one.
constexpr bool TableIsSound()
{
    bool named[kFunctionCodeCount] = {};
    for (int i = 0; i < kFunctionEntryCount; ++i) {
        const FunctionEntry& e = kFunctions[i];
        if (!IsFunctionCode(static_cast<char>(e.code)))
            return false;
        // A small letter first, then small letters and digits: what the check reads as part of a name.
        if (!IsSmallLetter(e.name[0]))
            return false;
        for (int k = 0; e.name[k] != '\0'; ++k)
            if (!IsSmallLetter(e.name[k]) && !IsDigit(e.name[k]))
                return false;
        named[FunctionCodeIndex(e.code)] = true;
        if (e.meaning == nullptr || e.meaning[0] == '\0')
            return false;
        for (int j = 0; j < i; ++j)
            if (kFunctions[j].code == e.code && !SameText(kFunctions[j].meaning, e.meaning))
                return false;
    }
    for (bool n : named)
        if (!n)
            return false;
    return NoCallHidesBehindAnEarlierOne(kFunctions, kFunctionEntryCount);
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
static_assert(FunctionTableDetail::ConstantsAreSound(), "the constants must read apart from every other name");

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
