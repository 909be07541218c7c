#include "expr/GridProgram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "expr/CEvaluator.h"
#include "expr/SlotCode.h"

namespace {

// The test the evaluator's "/" pass makes: zero of either sign, or not a number.
inline bool IsBadDivisor(double divisor) { return !(std::fabs(divisor) > 0.0); }

struct PowerOf { static double Apply(double a, double b) { return std::pow(a, b); } };
struct DivideBy { static double Apply(double a, double b) { return a / b; } };
struct Times { static double Apply(double a, double b) { return a * b; } };
struct Plus { static double Apply(double a, double b) { return a + b; } };
struct Minus { static double Apply(double a, double b) { return a - b; } };

// result[i] = left op right, each operand a column or one value for all points. A full chunk runs with
// its length known to the compiler, so that the simple operations can use vector instructions.
template <typename Op, bool LeftColumn, bool RightColumn, int Chunk>
void Binary(const double* __restrict left, const double* __restrict right, double* __restrict result,
            std::uint8_t* __restrict, int count)
{
    auto run = [&](int n) {
        if constexpr (!LeftColumn) {
            const double a = *left;
            for (int i = 0; i < n; ++i)
                result[i] = Op::Apply(a, right[i]);
        } else if constexpr (!RightColumn) {
            const double b = *right;
            for (int i = 0; i < n; ++i)
                result[i] = Op::Apply(left[i], b);
        } else {
            for (int i = 0; i < n; ++i)
                result[i] = Op::Apply(left[i], right[i]);
        }
    };
    if (count == Chunk)
        run(Chunk);
    else
        run(count);
}

// A division by a column that varies from point to point, marking the points whose divisor is bad.
template <bool LeftColumn, int Chunk>
void CheckedDivide(const double* __restrict left, const double* __restrict right, double* __restrict result,
                   std::uint8_t* __restrict badDivisor, int count)
{
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const double a = LeftColumn ? left[i] : *left;
            result[i] = a / right[i];
            badDivisor[i] |= static_cast<std::uint8_t>(IsBadDivisor(right[i]));
        }
    };
    if (count == Chunk)
        run(Chunk);
    else
        run(count);
}

template <FunctionOfDouble Function>
void Unary(const double* __restrict argument, const double*, double* __restrict result, std::uint8_t*, int count)
{
    for (int i = 0; i < count; ++i)
        result[i] = Function(argument[i]);
}

template <std::size_t... Code>
constexpr auto MakeUnaryKernels(std::index_sequence<Code...>)
{
    using Kernel = void (*)(const double*, const double*, double*, std::uint8_t*, int);
    return std::array<Kernel, sizeof...(Code)>{&Unary<kFunctionOfCode.apply[Code]>...};
}

} // namespace

GridProgram::GridProgram(const CEvaluator& evaluator)
{
    // x is the caller's own column: it takes no column of the program's.
    m_x = NewValue(Shape::AlongX);
    m_column[m_x] = -1;
    m_xColumnCount = 0;
    m_y = NewValue(Shape::AlongY);

    // The slots in the evaluator's order: a slot refers only to slots before it.
    int slotValue[CEvaluator::kSlotCount] = {};
    for (int i = 0; i <= evaluator.m_lastSlot; ++i) {
        const char code = evaluator.m_slotText[i][0];
        // A function slot applies its function to the slot just before it, which the compiler
        // guarantees exists.
        slotValue[i] = IsFunctionCode(code) && i > 0
                           ? Emit(Operation::Function, slotValue[i - 1], -1, static_cast<FunctionCode>(code))
                           : SlotProgram(evaluator, i, slotValue);
    }
    m_result = slotValue[evaluator.m_lastSlot];
    AssignBuffers();
}

int GridProgram::NewValue(Shape shape)
{
    m_shape.push_back(shape);
    m_scalar.push_back(0.0);
    m_column.push_back(-1);
    if (shape == Shape::AlongX)
        m_column.back() = m_xColumnCount++;
    return static_cast<int>(m_shape.size()) - 1;
}

int GridProgram::Constant(double value)
{
    const int v = NewValue(Shape::Constant);
    m_scalar[v] = value;
    return v;
}

// The slot's operator passes as EvaluateSlotPasses runs them, on value numbers instead of values: every
// "^" from the left, then every "/", then every "*", then "+" and "-" in one running sum.
int GridProgram::SlotProgram(const CEvaluator& evaluator, int i, const int* slotValue)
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
        else if (SlotIndex(first) >= 0 && SlotIndex(first) < i)
            value[n] = slotValue[SlotIndex(first)];
        else
            value[n] = Constant(0.0);  // the compiler writes no such operand
        op[n] = evaluator.m_operator[i][n];
        if (op[n] == kOperatorEnd || n == CEvaluator::kOperandsPerSlot - 1)
            break;
    }

    const std::pair<char, Operation> passes[] = {
        {'^', Operation::Power}, {'/', Operation::Divide}, {'*', Operation::Multiply}};
    for (const auto& [symbol, operation] : passes) {
        int w = 0;
        for (int k = 0; k < n; ++k) {
            if (op[k] == symbol) {
                value[w] = Emit(operation, value[w], value[k + 1]);
            } else {
                op[w] = op[k];
                value[++w] = value[k + 1];
            }
        }
        n = w;
    }

    int sum = value[0];
    for (int k = 0; k < n; ++k)
        sum = Emit(op[k] == '+' ? Operation::Add : Operation::Subtract, sum, value[k + 1]);
    return sum;
}

int GridProgram::Emit(Operation operation, int left, int right, FunctionCode function)
{
    const Shape a = m_shape[left];
    const Shape b = right >= 0 ? m_shape[right] : Shape::Constant;
    Shape shape = a == Shape::Constant ? b : a;
    if (b != Shape::Constant && b != shape)
        shape = Shape::Both;

    Step step{operation, function, left, right, -1, nullptr};
    if (operation == Operation::Divide) {
        switch (m_shape[right]) {
        case Shape::Constant: m_alwaysZero = m_alwaysZero || IsBadDivisor(m_scalar[right]); break;
        case Shape::AlongX: m_xDivisors.push_back(right); break;
        case Shape::AlongY: m_yDivisors.push_back(right); break;
        case Shape::Both: m_anyDivisorInChunk = true; break;
        }
    }

    if (shape == Shape::Constant) {
        const double value = ApplyScalar(step, m_scalar[left], right >= 0 ? m_scalar[right] : 0.0);
        return Constant(value);
    }
    step.result = NewValue(shape);
    if (shape == Shape::AlongY) {
        m_ySteps.push_back(step);
    } else {
        const bool leftColumn = a != Shape::Constant && a != Shape::AlongY;
        const bool rightColumn = b != Shape::Constant && b != Shape::AlongY;
        step.kernel = ChooseKernel(step, leftColumn, rightColumn,
                                   operation == Operation::Divide && b == Shape::Both);
        (shape == Shape::AlongX ? m_xSteps : m_bothSteps).push_back(step);
    }
    return step.result;
}

double GridProgram::ApplyScalar(const Step& step, double left, double right)
{
    switch (step.operation) {
    case Operation::Power: return PowerOf::Apply(left, right);
    case Operation::Divide: return DivideBy::Apply(left, right);
    case Operation::Multiply: return Times::Apply(left, right);
    case Operation::Add: return Plus::Apply(left, right);
    case Operation::Subtract: return Minus::Apply(left, right);
    case Operation::Function: break;
    }
    return FunctionOf(step.function)(left);
}

GridProgram::Kernel GridProgram::ChooseKernel(const Step& step, bool leftColumn, bool rightColumn,
                                              bool checkDivisor)
{
    if (step.operation == Operation::Function) {
        static constexpr auto kUnary = MakeUnaryKernels(std::make_index_sequence<kFunctionCodeCount>());
        return kUnary[FunctionCodeIndex(step.function)];
    }
    if (checkDivisor)
        return leftColumn ? &CheckedDivide<true, kChunk> : &CheckedDivide<false, kChunk>;

    auto pick = [&](auto op) -> Kernel {
        using Op = decltype(op);
        if (!leftColumn)
            return &Binary<Op, false, true, kChunk>;
        if (!rightColumn)
            return &Binary<Op, true, false, kChunk>;
        return &Binary<Op, true, true, kChunk>;
    };
    switch (step.operation) {
    case Operation::Power: return pick(PowerOf());
    case Operation::Divide: return pick(DivideBy());
    case Operation::Multiply: return pick(Times());
    case Operation::Add: return pick(Plus());
    default: return pick(Minus());
    }
}

// Gives each value along both x and y a chunk buffer to hold it, sharing buffers between values whose
// uses are over. A step's result never shares a buffer with its own operands.
void GridProgram::AssignBuffers()
{
    std::vector<int> lastUse(m_shape.size(), -1);
    for (int s = 0; s < static_cast<int>(m_bothSteps.size()); ++s) {
        lastUse[m_bothSteps[s].left] = s;
        if (m_bothSteps[s].right >= 0)
            lastUse[m_bothSteps[s].right] = s;
    }
    lastUse[m_result] = static_cast<int>(m_bothSteps.size());

    std::vector<int> free;
    for (int s = 0; s < static_cast<int>(m_bothSteps.size()); ++s) {
        const Step& step = m_bothSteps[s];
        if (free.empty()) {
            m_column[step.result] = m_bufferCount++;
        } else {
            m_column[step.result] = free.back();
            free.pop_back();
        }
        auto release = [&](int operand) {
            if (operand >= 0 && m_shape[operand] == Shape::Both && lastUse[operand] == s)
                free.push_back(m_column[operand]);
        };
        release(step.left);
        if (step.right != step.left)
            release(step.right);
        // A value that nothing reads, which only a formula the check refuses can leave.
        if (lastUse[step.result] < 0)
            free.push_back(m_column[step.result]);
    }
}

void GridProgram::EvaluateGrid(const double* xs, int nx, const double* ys, int ny, double* out)
{
    if (nx <= 0 || ny <= 0)
        return;
    if (m_alwaysZero) {
        std::fill(out, out + static_cast<std::size_t>(nx) * ny, 0.0);
        return;
    }

    // The values along x, for the whole grid.
    m_xColumns.resize(static_cast<std::size_t>(m_xColumnCount) * nx);
    m_xColumnStart.assign(m_shape.size(), nullptr);
    m_xColumnStart[m_x] = xs;
    for (const Step& step : m_xSteps) {
        double* result = &m_xColumns[static_cast<std::size_t>(m_column[step.result]) * nx];
        m_xColumnStart[step.result] = result;
        const double* left = m_shape[step.left] == Shape::AlongX ? m_xColumnStart[step.left] : &m_scalar[step.left];
        const double* right = step.right < 0                              ? nullptr
                              : m_shape[step.right] == Shape::AlongX ? m_xColumnStart[step.right]
                                                                     : &m_scalar[step.right];
        step.kernel(left, right, result, nullptr, nx);
    }
    m_xBad.assign(m_xDivisors.empty() ? 0 : nx, 0);
    for (int divisor : m_xDivisors)
        for (int c = 0; c < nx; ++c)
            m_xBad[c] |= static_cast<std::uint8_t>(IsBadDivisor(m_xColumnStart[divisor][c]));

    m_buffers.resize(static_cast<std::size_t>(m_bufferCount) * kChunk);
    m_chunkBad.resize(kChunk);
    for (int r = 0; r < ny; ++r)
        RunRow(nx, ys[r], out + static_cast<std::size_t>(r) * nx);
}

void GridProgram::RunRow(int nx, double y, double* out)
{
    m_scalar[m_y] = y;
    for (const Step& step : m_ySteps)
        m_scalar[step.result] = ApplyScalar(step, m_scalar[step.left], step.right >= 0 ? m_scalar[step.right] : 0.0);
    for (int divisor : m_yDivisors) {
        if (IsBadDivisor(m_scalar[divisor])) {
            std::fill(out, out + nx, 0.0);
            return;
        }
    }

    // Where a value lies for the points from first on: a column, a chunk buffer or one value for all.
    auto at = [&](int v, int first) -> const double* {
        switch (m_shape[v]) {
        case Shape::AlongX: return m_xColumnStart[v] + first;
        case Shape::Both: return &m_buffers[static_cast<std::size_t>(m_column[v]) * kChunk];
        default: return &m_scalar[v];
        }
    };
    const bool resultIsColumn = m_shape[m_result] == Shape::AlongX || m_shape[m_result] == Shape::Both;
    const bool anyBad = m_anyDivisorInChunk || !m_xBad.empty();
    const bool resultInPlace = !anyBad && !m_bothSteps.empty() && m_bothSteps.back().result == m_result;

    for (int first = 0; first < nx; first += kChunk) {
        const int count = std::min(kChunk, nx - first);
        std::uint8_t* bad = m_chunkBad.data();
        if (m_anyDivisorInChunk)
            std::fill(bad, bad + count, 0);
        double* target = out + first;
        for (const Step& step : m_bothSteps) {
            // With no point to set to zero, the last step writes the result in place.
            double* result = resultInPlace && &step == &m_bothSteps.back()
                                 ? target
                                 : &m_buffers[static_cast<std::size_t>(m_column[step.result]) * kChunk];
            step.kernel(at(step.left, first), step.right >= 0 ? at(step.right, first) : nullptr, result, bad, count);
        }
        if (resultInPlace)
            continue;

        const double* value = at(m_result, first);
        if (!anyBad) {
            if (resultIsColumn)
                std::copy(value, value + count, target);
            else
                std::fill(target, target + count, *value);
            continue;
        }
        const std::uint8_t* xBad = m_xBad.empty() ? nullptr : m_xBad.data() + first;
        for (int i = 0; i < count; ++i) {
            const bool zero = (xBad != nullptr && xBad[i] != 0) || (m_anyDivisorInChunk && bad[i] != 0);
            target[i] = zero ? 0.0 : value[resultIsColumn ? i : 0];
        }
    }
}
