#include "expr/IntervalProgram.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "expr/CEvaluator.h"
#include "expr/SlotCode.h"

namespace {

using Interval = IntervalProgram::Interval;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kPi = 3.141592653589793238462643383279502884;
// The C library's functions are within a few units in the last place of the true value; their bounds
// are widened by this many.
constexpr int kLibraryUlps = 4;
// Below this a product's or quotient's rounding error may itself underflow, and its sign be lost.
constexpr double kTiny = 1e-290;

constexpr Interval kEntire{-kInf, kInf, false, false};
// No point has a number.
constexpr Interval kNoNumber{kInf, -kInf, true, false};

bool IsEmpty(const Interval& v) { return !(v.low <= v.high); }
bool HasInfiniteBound(const Interval& v) { return v.low == -kInf || v.high == kInf; }
bool Holds(const Interval& v, double t) { return v.low <= t && t <= v.high; }

double Down(double v, int ulps = 1)
{
    for (int i = 0; i < ulps; ++i)
        v = std::nextafter(v, -kInf);
    return v;
}

double Up(double v, int ulps = 1)
{
    for (int i = 0; i < ulps; ++i)
        v = std::nextafter(v, kInf);
    return v;
}

// A rounded result r whose exact value lies on the side of r that error's sign gives. An overflow to
// infinity keeps the largest double on its inner side; a NaN stays, for Settle to mark.
double Lower(double r, double error)
{
    if (std::isinf(r))
        return r > 0 ? kMax : r;
    return error < 0 ? Down(r) : r;
}

double Upper(double r, double error)
{
    if (std::isinf(r))
        return r < 0 ? -kMax : r;
    return error > 0 ? Up(r) : r;
}

// a + b's rounding error, exactly (Knuth's two-sum).
double SumError(double a, double b, double r)
{
    const double bb = r - a;
    return (a - (r - bb)) + (b - bb);
}

double AddDown(double a, double b)
{
    const double r = a + b;
    return Lower(r, std::isfinite(r) ? SumError(a, b, r) : 0.0);
}

double AddUp(double a, double b)
{
    const double r = a + b;
    return Upper(r, std::isfinite(r) ? SumError(a, b, r) : 0.0);
}

// a * b's rounding error's sign, exactly while the product is far from underflow; -1 or 1 near it,
// so that both bounds widen.
double ProductError(double a, double b, double r, bool down)
{
    if (!std::isfinite(r))
        return 0.0;
    if (std::fabs(r) < kTiny)
        return down ? -1.0 : 1.0;
    return std::fma(a, b, -r);
}

// A bound times 0 is 0: an unbounded interval holds no infinity unless it says so (maybeNaN).
double MulDown(double a, double b)
{
    if (a == 0 || b == 0)
        return 0.0;
    const double r = a * b;
    return Lower(r, ProductError(a, b, r, true));
}

double MulUp(double a, double b)
{
    if (a == 0 || b == 0)
        return 0.0;
    const double r = a * b;
    return Upper(r, ProductError(a, b, r, false));
}

// The sign of a / b - r, from the exact remainder a - r * b.
double QuotientError(double a, double b, double r, bool down)
{
    if (!std::isfinite(r) || std::isinf(b))
        return 0.0;
    if (std::fabs(r) < kTiny)
        return down ? -1.0 : 1.0;
    const double remainder = std::fma(-r, b, a);
    return b > 0 ? remainder : -remainder;
}

double DivDown(double a, double b)
{
    if (a == 0)
        return 0.0;
    const double r = a / b;
    return Lower(r, QuotientError(a, b, r, true));
}

double DivUp(double a, double b)
{
    if (a == 0)
        return 0.0;
    const double r = a / b;
    return Upper(r, QuotientError(a, b, r, false));
}

// A NaN bound, from an infinity against an infinity, leaves the bound open and some point without a
// number.
Interval Settle(Interval v)
{
    if (std::isnan(v.low)) {
        v.low = -kInf;
        v.maybeNaN = true;
    }
    if (std::isnan(v.high)) {
        v.high = kInf;
        v.maybeNaN = true;
    }
    return v;
}

// An unbounded side may hold a point's infinity (an exponential's overflow), and infinities of
// opposite signs added give no number.
Interval Add(const Interval& a, const Interval& b)
{
    const bool nan = a.maybeNaN || b.maybeNaN || (a.low == -kInf && b.high == kInf) || (a.high == kInf && b.low == -kInf);
    return Settle({AddDown(a.low, b.low), AddUp(a.high, b.high), nan, a.jumps || b.jumps});
}

Interval Subtract(const Interval& a, const Interval& b)
{
    const bool nan = a.maybeNaN || b.maybeNaN || (a.high == kInf && b.high == kInf) || (a.low == -kInf && b.low == -kInf);
    return Settle({AddDown(a.low, -b.high), AddUp(a.high, -b.low), nan, a.jumps || b.jumps});
}

Interval Multiply(const Interval& a, const Interval& b, bool same)
{
    // Zero times an infinity a point may hold gives no number.
    const bool nan = a.maybeNaN || b.maybeNaN || (Holds(a, 0) && HasInfiniteBound(b)) ||
                     (Holds(b, 0) && HasInfiniteBound(a));
    if (same) {
        // A square is never negative, which the corners of x times x alone would not see.
        if (a.low >= 0)
            return Settle({MulDown(a.low, a.low), MulUp(a.high, a.high), nan, a.jumps});
        if (a.high <= 0)
            return Settle({MulDown(a.high, a.high), MulUp(a.low, a.low), nan, a.jumps});
        return Settle({0.0, std::max(MulUp(a.low, a.low), MulUp(a.high, a.high)), nan, a.jumps});
    }
    const double lows[4] = {MulDown(a.low, b.low), MulDown(a.low, b.high), MulDown(a.high, b.low),
                            MulDown(a.high, b.high)};
    const double highs[4] = {MulUp(a.low, b.low), MulUp(a.low, b.high), MulUp(a.high, b.low), MulUp(a.high, b.high)};
    return Settle({*std::min_element(lows, lows + 4), *std::max_element(highs, highs + 4), nan, a.jumps || b.jumps});
}

// a / b. Where the divisor is 0 or no number the division rule sets the whole value to 0, which the
// caller adds; the quotient holds the values where it is not.
Interval Divide(const Interval& a, const Interval& b, bool& divisorMayBeBad)
{
    if (b.maybeNaN || Holds(b, 0))
        divisorMayBeBad = true;
    // Every point's divisor is bad: no quotient is ever taken.
    if (IsEmpty(b) || (b.low == 0 && b.high == 0))
        return {kInf, -kInf, false, false};
    const bool nan = a.maybeNaN || (HasInfiniteBound(a) && HasInfiniteBound(b));
    const bool jumps = a.jumps || b.jumps;
    const bool aZero = a.low == 0 && a.high == 0;
    if (aZero)
        return {0.0, 0.0, nan, jumps};
    if (b.low < 0 && b.high > 0)
        return {-kInf, kInf, nan, true};
    if (b.low == 0 || b.high == 0) {
        // The divisor reaches 0 from one side: the quotient grows without bound, to one sign if the
        // dividend keeps one.
        const double edge = b.low == 0 ? b.high : b.low;
        const bool upward = (a.low >= 0) == (b.low == 0);
        if (a.low < 0 && a.high > 0)
            return {-kInf, kInf, nan, true};
        const double near = a.low >= 0 ? a.low : a.high;
        if (upward)
            return Settle({DivDown(near, edge), kInf, nan, jumps});
        return Settle({-kInf, DivUp(near, edge), nan, jumps});
    }
    const double lows[4] = {DivDown(a.low, b.low), DivDown(a.low, b.high), DivDown(a.high, b.low),
                            DivDown(a.high, b.high)};
    const double highs[4] = {DivUp(a.low, b.low), DivUp(a.low, b.high), DivUp(a.high, b.low), DivUp(a.high, b.high)};
    return Settle({*std::min_element(lows, lows + 4), *std::max_element(highs, highs + 4), nan, jumps});
}

// A value of the C library, widened to the bound it may be off by.
double LibraryDown(double v) { return std::isnan(v) ? -kInf : Down(v, kLibraryUlps); }
double LibraryUp(double v) { return std::isnan(v) ? kInf : Up(v, kLibraryUlps); }

// Whether phase + k * period, for some whole k, may lie in [low, high]; errs towards yes.
bool MayReach(double low, double high, double phase, double period)
{
    const double a = (low - phase) / period;
    const double b = (high - phase) / period;
    const double slack = 1e-9 * (1 + std::max(std::fabs(a), std::fabs(b)));
    return std::floor(b + slack) >= std::ceil(a - slack);
}

// Arguments beyond this leave too few bits for the period to be found.
constexpr double kLargestPhase = 1e15;

Interval Periodic(const Interval& v, FunctionOfDouble f, double highAt, double lowAt)
{
    Interval r{-1.0, 1.0, v.maybeNaN, v.jumps};
    if (HasInfiniteBound(v)) {
        // No limit at an infinity: the values swing however close the points come to one.
        r.jumps = true;
        r.maybeNaN = true;
        return r;
    }
    if (v.high - v.low >= 2 * kPi || std::fabs(v.low) > kLargestPhase || std::fabs(v.high) > kLargestPhase)
        return r;
    const double a = f(v.low), b = f(v.high);
    r.low = MayReach(v.low, v.high, lowAt, 2 * kPi) ? -1.0 : std::max(-1.0, LibraryDown(std::min(a, b)));
    r.high = MayReach(v.low, v.high, highAt, 2 * kPi) ? 1.0 : std::min(1.0, LibraryUp(std::max(a, b)));
    return r;
}

Interval Tangent(const Interval& v)
{
    if (HasInfiniteBound(v) || v.high - v.low >= kPi || std::fabs(v.low) > kLargestPhase ||
        std::fabs(v.high) > kLargestPhase || MayReach(v.low, v.high, kPi / 2, kPi))
        return {-kInf, kInf, v.maybeNaN || HasInfiniteBound(v), true};
    return {LibraryDown(std::tan(v.low)), LibraryUp(std::tan(v.high)), v.maybeNaN, v.jumps};
}

// A function that rises with its argument, on its whole domain [from, to]: outside it, no number.
Interval Rising(const Interval& v, FunctionOfDouble f, double from, double to, double least, double greatest)
{
    if (v.high < from || v.low > to)
        return kNoNumber;
    Interval r{0, 0, v.maybeNaN || v.low < from || v.high > to, v.jumps};
    r.low = std::max(least, LibraryDown(f(std::max(v.low, from))));
    r.high = std::min(greatest, LibraryUp(f(std::min(v.high, to))));
    return r;
}

// The logarithms: no number at 0 and below, and no bound as the argument comes down to 0.
Interval Logarithm(const Interval& v, FunctionOfDouble f)
{
    if (v.high <= 0)
        return kNoNumber;
    if (v.low <= 0)
        return {-kInf, LibraryUp(f(v.high)), true, v.jumps};
    return {LibraryDown(f(v.low)), LibraryUp(f(v.high)), v.maybeNaN, v.jumps};
}

Interval Function(FunctionCode code, const Interval& v)
{
    if (IsEmpty(v))
        return v;
    using namespace FormulaFunctions;
    switch (code) {
    case FunctionCode::ArcSine: return Rising(v, ArcSine, -1, 1, -kPi / 2 - 1e-15, kPi / 2 + 1e-15);
    case FunctionCode::ArcCosine: {
        // Falling: acos(x) is pi/2 - asin(x) in shape.
        if (v.high < -1 || v.low > 1)
            return kNoNumber;
        Interval r{0, 0, v.maybeNaN || v.low < -1 || v.high > 1, v.jumps};
        r.low = std::max(0.0, LibraryDown(ArcCosine(std::min(v.high, 1.0))));
        r.high = std::min(kPi + 1e-15, LibraryUp(ArcCosine(std::max(v.low, -1.0))));
        return r;
    }
    case FunctionCode::ArcTangent: return Rising(v, ArcTangent, -kInf, kInf, -kPi / 2 - 1e-15, kPi / 2 + 1e-15);
    case FunctionCode::Cosine: return Periodic(v, Cosine, 0.0, kPi);
    case FunctionCode::Sine: return Periodic(v, Sine, kPi / 2, -kPi / 2);
    case FunctionCode::Tangent: return Tangent(v);
    case FunctionCode::Exponential: return Rising(v, Exponential, -kInf, kInf, 0.0, kInf);
    case FunctionCode::Absolute:
        if (v.low >= 0)
            return v;
        if (v.high <= 0)
            return {-v.high, -v.low, v.maybeNaN, v.jumps};
        return {0.0, std::max(-v.low, v.high), v.maybeNaN, v.jumps};
    case FunctionCode::HyperbolicSine: return Rising(v, HyperbolicSine, -kInf, kInf, -kInf, kInf);
    case FunctionCode::HyperbolicCosine: {
        // Falling to 1 at 0, rising after.
        const double m = std::max(std::fabs(v.low), std::fabs(v.high));
        const double n = Holds(v, 0) ? 0.0 : std::min(std::fabs(v.low), std::fabs(v.high));
        return {std::max(1.0, LibraryDown(HyperbolicCosine(n))), LibraryUp(HyperbolicCosine(m)), v.maybeNaN, v.jumps};
    }
    case FunctionCode::HyperbolicTangent: return Rising(v, HyperbolicTangent, -kInf, kInf, -1.0, 1.0);
    case FunctionCode::SquareRoot: return Rising(v, SquareRoot, 0.0, kInf, 0.0, kInf);
    case FunctionCode::NaturalLogarithm: return Logarithm(v, NaturalLogarithm);
    case FunctionCode::DecimalLogarithm: return Logarithm(v, DecimalLogarithm);
    }
    return {-kInf, kInf, true, true};
}

double PowDown(double x, double n) { return LibraryDown(std::pow(x, n)); }
double PowUp(double x, double n) { return LibraryUp(std::pow(x, n)); }

// x ^ n for a whole n other than 0.
Interval WholePower(const Interval& a, double n, bool nan, bool jumps)
{
    const bool odd = std::fmod(n, 2.0) != 0;
    if (n > 0) {
        if (odd)
            return Settle({PowDown(a.low, n), PowUp(a.high, n), nan, jumps});
        if (a.low >= 0)
            return Settle({std::max(0.0, PowDown(a.low, n)), PowUp(a.high, n), nan, jumps});
        if (a.high <= 0)
            return Settle({std::max(0.0, PowDown(a.high, n)), PowUp(a.low, n), nan, jumps});
        return Settle({0.0, std::max(PowUp(a.low, n), PowUp(a.high, n)), nan, jumps});
    }
    const double far = std::max(std::fabs(a.low), std::fabs(a.high));
    if (Holds(a, 0)) {
        if (!odd)
            return Settle({std::max(0.0, PowDown(far, n)), kInf, nan, jumps});
        if (a.low < 0 && a.high > 0)
            return {-kInf, kInf, nan, true};
        if (a.low == 0)
            return Settle({PowDown(a.high, n), kInf, nan, jumps});
        return Settle({-kInf, PowUp(a.low, n), nan, jumps});
    }
    if (odd)
        return Settle({PowDown(a.high, n), PowUp(a.low, n), nan, jumps});
    const double near = std::min(std::fabs(a.low), std::fabs(a.high));
    return Settle({std::max(0.0, PowDown(far, n)), PowUp(near, n), nan, jumps});
}

Interval Power(const Interval& a, const Interval& b)
{
    // pow gives 1 for any base to the power 0, and for 1 to any power, numbers or not.
    if ((b.low == 0 && b.high == 0) || (a.low == 1 && a.high == 1))
        return {1.0, 1.0, false, a.jumps || b.jumps};
    if (IsEmpty(a) || IsEmpty(b)) {
        Interval r = kNoNumber;
        if ((IsEmpty(a) && Holds(b, 0)) || (IsEmpty(b) && Holds(a, 1)))
            r = {1.0, 1.0, true, true};
        return r;
    }
    const bool nan = a.maybeNaN || b.maybeNaN;
    const bool jumps = a.jumps || b.jumps;
    Interval r{-kInf, kInf, true, true};
    const double n = b.low;
    if (n == b.high && std::isfinite(n) && std::fabs(n) < 9007199254740992.0) {
        if (n == std::floor(n))
            r = WholePower(a, n, nan, jumps);
        else if (a.high < 0)
            return kNoNumber;
        else {
            // Not a whole power: no number below 0, rising from 0 or falling from an infinity at it.
            const double low = std::max(a.low, 0.0);
            const bool partly = nan || a.low < 0;
            r = n > 0 ? Settle({std::max(0.0, PowDown(low, n)), PowUp(a.high, n), partly, jumps})
                      : Settle({std::max(0.0, PowDown(a.high, n)), low == 0 ? kInf : PowUp(low, n), partly, jumps});
        }
    } else if (a.low >= 0) {
        // Over a base of no sign x ^ y is monotone in each of x and y, so its bounds are at the corners;
        // at x = 0 it steps from 0 to 1 to an infinity as y comes down through 0.
        const double corners[4] = {std::pow(a.low, b.low), std::pow(a.low, b.high), std::pow(a.high, b.low),
                                   std::pow(a.high, b.high)};
        r = Settle({std::max(0.0, LibraryDown(*std::min_element(corners, corners + 4))),
                    LibraryUp(*std::max_element(corners, corners + 4)), nan, jumps || (a.low == 0 && b.low <= 0)});
    }
    // pow gives 1 for a base of no number to the power 0, and for 1 to a power of no number.
    if ((a.maybeNaN && Holds(b, 0)) || (b.maybeNaN && Holds(a, 1))) {
        r.low = std::min(r.low, 1.0);
        r.high = std::max(r.high, 1.0);
    }
    return r;
}

Interval Point(double v)
{
    if (std::isnan(v))
        return kNoNumber;
    return {v, v, false, false};
}

Interval Span(double low, double high)
{
    if (std::isnan(low) || std::isnan(high))
        return {-kInf, kInf, true, false};
    return {std::min(low, high), std::max(low, high), false, false};
}

} // namespace

bool ValueInterval::Unbounded() const
{
    return low <= high && (low == -kInf || high == kInf);
}

IntervalProgram::IntervalProgram(const CEvaluator& evaluator)
{
    m_x = NewValue(kEntire);
    m_y = NewValue(kEntire);

    int slotValue[CEvaluator::kSlotCount] = {};
    for (int i = 0; i <= evaluator.m_lastSlot; ++i) {
        const char code = evaluator.m_slotText[i][0];
        slotValue[i] = IsFunctionCode(code) && i > 0 ? EmitFunction(static_cast<FunctionCode>(code), slotValue[i - 1])
                                                     : SlotProgram(evaluator, i, slotValue);
    }
    m_result = slotValue[evaluator.m_lastSlot];
    m_values = m_start;
}

int IntervalProgram::NewValue(Interval value)
{
    m_start.push_back(value);
    m_isConstant.push_back(false);
    m_constant.push_back(0.0);
    return static_cast<int>(m_start.size()) - 1;
}

int IntervalProgram::Constant(double value)
{
    const int v = NewValue(Point(value));
    m_isConstant[v] = true;
    m_constant[v] = value;
    return v;
}

// The slot's operands and operators as GridProgram reads them, folded in the operator table's passes.
int IntervalProgram::SlotProgram(const CEvaluator& evaluator, int i, const int* slotValue)
{
    int value[CEvaluator::kOperandsPerSlot];
    char op[CEvaluator::kOperandsPerSlot];

    int n = 0;
    for (;; ++n) {
        const char first = evaluator.m_operand[i][n][0];
        if (IsStoredNumber(first))
            value[n] = Constant(evaluator.m_operandNumber[i][n]);
        else if (first == 'x')
            value[n] = m_x;
        else if (first == 'y')
            value[n] = m_y;
        else if (IsParameterMark(first))
            // A parameter is one value over the whole box: the value it has as the breaks are found.
            value[n] = Constant(evaluator.m_value[SlotIndex(first)]);
        else if (SlotIndex(first) >= 0 && SlotIndex(first) < i)
            value[n] = slotValue[SlotIndex(first)];
        else
            value[n] = Constant(0.0);
        op[n] = evaluator.m_operator[i][n];
        if (op[n] == kOperatorEnd || n == CEvaluator::kOperandsPerSlot - 1)
            break;
    }

    FoldSlot(value, op, n, [this](const OperatorEntry& entry, int& left, int right) {
        left = Emit(entry.operation, left, right);
        return true;
    });
    return value[0];
}

// Constants are worked out once, by the very operation the point evaluation does, so they are its
// values exactly.
int IntervalProgram::Emit(Operation operation, int left, int right)
{
    if (m_isConstant[right] && OperatorOf(operation).testsDivisor && IsBadDivisor(m_constant[right]))
        m_alwaysZero = true;
    if (m_isConstant[left] && m_isConstant[right])
        return Constant(Apply(operation, m_constant[left], m_constant[right]));
    const int result = NewValue(kEntire);
    m_steps.push_back(Step{false, operation, FunctionCode::ArcSine, left, right, result});
    return result;
}

int IntervalProgram::EmitFunction(FunctionCode function, int argument)
{
    if (m_isConstant[argument])
        return Constant(FunctionOf(function)(m_constant[argument]));
    const int result = NewValue(kEntire);
    m_steps.push_back(Step{true, Operation::Power, function, argument, -1, result});
    return result;
}

ValueInterval IntervalProgram::Evaluate(double xLow, double xHigh, double yLow, double yHigh)
{
    if (m_alwaysZero)
        return ValueInterval{0.0, 0.0, false, false, true};
    m_values[m_x] = Span(xLow, xHigh);
    m_values[m_y] = Span(yLow, yHigh);
    bool divisorMayBeBad = false;
    for (const Step& step : m_steps) {
        const Interval& a = m_values[step.left];
        Interval& r = m_values[step.result];
        if (step.isFunction) {
            r = Function(step.function, a);
            continue;
        }
        const Interval& b = m_values[step.right];
        if ((IsEmpty(a) || IsEmpty(b)) && step.operation != Operation::Power) {
            // No number on one side gives none, but a bad divisor still counts.
            if (step.operation == Operation::Divide && (b.maybeNaN || IsEmpty(b) || Holds(b, 0)))
                divisorMayBeBad = true;
            r = {kInf, -kInf, a.maybeNaN || b.maybeNaN, false};
            continue;
        }
        switch (step.operation) {
        case Operation::Power: r = Power(a, b); break;
        case Operation::Divide: r = Divide(a, b, divisorMayBeBad); break;
        case Operation::Multiply: r = Multiply(a, b, step.left == step.right); break;
        case Operation::Add: r = Add(a, b); break;
        case Operation::Subtract: r = Subtract(a, b); break;
        }
    }
    const Interval& v = m_values[m_result];
    ValueInterval result{v.low, v.high, v.maybeNaN, v.jumps, divisorMayBeBad};
    if (divisorMayBeBad) {
        result.low = IsEmpty(v) ? 0.0 : std::min(result.low, 0.0);
        result.high = IsEmpty(v) ? 0.0 : std::max(result.high, 0.0);
    }
    return result;
}
