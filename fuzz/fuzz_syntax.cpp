// The syntax check on any bytes; every formula it accepts is compiled and evaluated at the grid's
// corners and a few other points, and the values are held to a direct reading of the formula. The check
// is the compiler's only guard, so whatever length or shape it lets through, the compiler and the
// evaluator must handle.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ReferenceFormula.h"

namespace {

// The four corners of the sampled grid, the origin at which a compile evaluates, and two points inside.
constexpr double kPoints[][2] = {
    {-10.625, -9.411765098571777}, {10.625, -9.411765098571777}, {-10.625, 9.411765098571777},
    {10.625, 9.411765098571777},   {0.0, 0.0},                   {0.625, -0.5882353186607361},
    {-3.75, 2.941176593303680},
};
constexpr int kPointCount = sizeof kPoints / sizeof kPoints[0];

bool SameValue(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// A buffer exactly as long as the text, so that any write past its terminator is caught.
std::unique_ptr<char[]> TightCopy(const char* text, std::size_t length)
{
    std::unique_ptr<char[]> copy(new char[length + 1]);
    std::memcpy(copy.get(), text, length + 1);
    return copy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    const std::size_t length = std::strlen(text.get());
    const std::unique_ptr<char[]> before = TightCopy(text.get(), length);

    const int code = CheckSyntax(text.get());
    Require(code >= SyntaxCode::kOk && code <= SyntaxCode::kLast, "the check returns one of its codes");
    Require(std::memcmp(text.get(), before.get(), length + 1) == 0, "the check leaves the text unchanged");
    if (code != SyntaxCode::kOk)
        return 0;

    CEvaluator evaluator;
    const std::unique_ptr<char[]> formula = TightCopy(text.get(), length);
    const double atOrigin = evaluator.Evaluate(formula.get(), 0.0, 0.0);
    const std::size_t normalisedLength = std::strlen(formula.get());
    Require(normalisedLength <= length, "normalising only shortens the text");
    Require(CheckSyntax(formula.get()) == SyntaxCode::kOk, "the normalised text passes the check");

    Require(ReferenceFormula::Parses(formula.get()), "what the check accepts is a formula of the language");
    double value[kPointCount];
    for (int i = 0; i < kPointCount; ++i) {
        value[i] = evaluator.EvaluateAt(kPoints[i][0], kPoints[i][1]);
        Require(SameValue(value[i], ReferenceFormula::ValueAt(formula.get(), kPoints[i][0], kPoints[i][1])),
                "the compiled formula has the value of the formula read directly");
    }
    // Backwards now: a value must not depend on the point evaluated before it.
    for (int i = kPointCount - 1; i >= 0; --i)
        Require(SameValue(evaluator.EvaluateAt(kPoints[i][0], kPoints[i][1]), value[i]),
                "each point stands alone");
    Require(SameValue(evaluator.EvaluateAt(0.0, 0.0), atOrigin), "compiling evaluates as EvaluateAt does");

    // The normalised text compiles to the same formula, also in an evaluator whose tables hold a larger
    // formula from before.
    CEvaluator reused;
    char larger[] = "exponencial(-(x*x+y*y)/20)*(sin(x)+cos(y))/(abs(x)+1)-tanh(y^2)";
    reused.Evaluate(larger, 1.0, 2.0);
    const std::unique_ptr<char[]> again = TightCopy(formula.get(), normalisedLength);
    for (int i = 0; i < kPointCount; ++i)
        Require(SameValue(reused.Evaluate(again.get(), kPoints[i][0], kPoints[i][1]), value[i]),
                "compiling the normalised text gives the same values");
    return 0;
}
