#include "expr/GridProgram.h"

#include <algorithm>
#include <array>
#include <utility>

#include "expr/CEvaluator.h"
#include "expr/OperatorTable.h"
#include "expr/SlotCode.h"

namespace {

using Kernel = void (*)(const double*, const double*, double*, std::uint8_t*, int);

// result[i] = left operation right, each operand a column or one value for all points. A full chunk
// runs with its length known to the compiler, so that the simple operations can use vector instructions.
template <Operation Op, bool LeftColumn, bool RightColumn, int Chunk>
void Binary(const double* __restrict left, const double* __restrict right, double* __restrict result,
            std::uint8_t* __restrict, int count)
{
    auto run = [&](int n) {
        if constexpr (!LeftColumn) {
            const double a = *left;
            for (int i = 0; i < n; ++i)
                result[i] = Apply(Op, a, right[i]);
        } else if constexpr (!RightColumn) {
            const double b = *right;
            for (int i = 0; i < n; ++i)
                result[i] = Apply(Op, left[i], b);
        } else {
            for (int i = 0; i < n; ++i)
                result[i] = Apply(Op, left[i], right[i]);
        }
    };
    if (count == Chunk)
        run(Chunk);
    else
        run(count);
}

// An operation whose divisor is tested, by a column that varies from point to point: the points whose
// divisor is bad are marked.
template <Operation Op, bool LeftColumn, int Chunk>
void CheckedBinary(const double* __restrict left, const double* __restrict right, double* __restrict result,
                   std::uint8_t* __restrict badDivisor, int count)
{
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const double a = LeftColumn ? left[i] : *left;
            result[i] = Apply(Op, a, right[i]);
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
    return std::array<Kernel, sizeof...(Code)>{&Unary<kFunctionOfCode.apply[Code]>...};
}

// A kernel that tests its divisors, for an operation that has them; none for the others.
template <Operation Op, bool LeftColumn, int Chunk>
constexpr Kernel CheckedKernel()
{
    if constexpr (OperatorOf(Op).testsDivisor)
        return &CheckedBinary<Op, LeftColumn, Chunk>;
    else
        return nullptr;
}

// The kernels of every operation, by operation: with the left operand one value, the right one one
// value, both columns, and tested divisors by a column with the left operand one value or a column.
struct BinaryKernels
{
    std::array<Kernel, kOperatorCount> rightColumn, leftColumn, bothColumns, checkedLeftValue, checkedLeftColumn;
};

template <int Chunk, std::size_t... Row>
constexpr BinaryKernels MakeBinaryKernels(std::index_sequence<Row...>)
{
    return {{&Binary<kOperators[Row].operation, false, true, Chunk>...},
            {&Binary<kOperators[Row].operation, true, false, Chunk>...},
            {&Binary<kOperators[Row].operation, true, true, Chunk>...},
            {CheckedKernel<kOperators[Row].operation, false, Chunk>()...},
            {CheckedKernel<kOperators[Row].operation, true, Chunk>()...}};
}

} // namespace

GridProgram::GridProgram(const CEvaluator& evaluator)
{
    // x is the caller's own column: it takes no column of the program's.
    m_x = NewValue(Shape::AlongX);
    m_column[m_x] = -1;
    m_xColumnCount = 0;
    m_y = NewValue(Shape::AlongY);
    m_parameterCount = evaluator.m_parameters.count;
    for (int i = 0; i < kMaxParameters; ++i) {
        m_parameter[i] = NewValue(Shape::Constant);
        m_known[m_parameter[i]] = 0;
        m_parameterValue[i] = evaluator.m_value[SlotIndex(ParameterMark(i))];
    }

    // The slots in the evaluator's order: a slot refers only to slots before it.
    int slotValue[CEvaluator::kSlotCount] = {};
    for (int i = 0; i <= evaluator.m_lastSlot; ++i) {
        const char code = evaluator.m_slotText[i][0];
        // A function slot applies its function to the slot just before it, which the compiler
        // guarantees exists.
        slotValue[i] = IsFunctionCode(code) && i > 0 ? EmitFunction(static_cast<FunctionCode>(code), slotValue[i - 1])
                                                     : SlotProgram(evaluator, i, slotValue);
    }
    m_result = slotValue[evaluator.m_lastSlot];
    AssignBuffers();
}

void GridProgram::SetParameterValue(int i, double value)
{
    if (i >= 0 && i < m_parameterCount)
        m_parameterValue[i] = value;
}

int GridProgram::NewValue(Shape shape)
{
    m_shape.push_back(shape);
    m_known.push_back(shape == Shape::Constant);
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

// The slot's operator passes as EvaluateSlotPasses folds them, on value numbers instead of values.
int GridProgram::SlotProgram(const CEvaluator& evaluator, int i, const int* slotValue)
{
    int value[CEvaluator::kOperandsPerSlot];
    char op[CEvaluator::kOperandsPerSlot];

    int n = 0;
    for (;; ++n) {
        const char first = evaluator.m_operand[i][n][0];
        switch (OperandKindOf(first)) {
        case OperandKind::Number: value[n] = Constant(evaluator.m_operandNumber[i][n]); break;
        case OperandKind::X: value[n] = m_x; break;
        case OperandKind::Y: value[n] = m_y; break;
        case OperandKind::Parameter: value[n] = m_parameter[ParameterIndex(first)]; break;
        case OperandKind::Slot:
            // The compiler writes no other slot letter.
            value[n] = SlotIndex(first) >= 0 && SlotIndex(first) < i ? slotValue[SlotIndex(first)] : Constant(0.0);
            break;
        }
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

int GridProgram::Emit(Operation operation, int left, int right)
{
    if (OperatorOf(operation).testsDivisor) {
        switch (m_shape[right]) {
        case Shape::Constant:
            if (m_known[right])
                m_alwaysZero = m_alwaysZero || IsBadDivisor(m_scalar[right]);
            else
                m_gridDivisors.push_back(right);
            break;
        case Shape::AlongX: m_xDivisors.push_back(right); break;
        case Shape::AlongY: m_yDivisors.push_back(right); break;
        case Shape::Both: m_anyDivisorInChunk = true; break;
        }
    }
    return EmitStep(Step{false, operation, FunctionCode::ArcSine, left, right, -1, nullptr});
}

int GridProgram::EmitFunction(FunctionCode function, int argument)
{
    return EmitStep(Step{true, Operation::Power, function, argument, -1, -1, nullptr});
}

int GridProgram::EmitStep(Step step)
{
    const Shape a = m_shape[step.left];
    const Shape b = step.right >= 0 ? m_shape[step.right] : Shape::Constant;
    Shape shape = a == Shape::Constant ? b : a;
    if (b != Shape::Constant && b != shape)
        shape = Shape::Both;

    const bool known = m_known[step.left] && (step.right < 0 || m_known[step.right]);
    if (shape == Shape::Constant && known)
        return Constant(ApplyScalar(step, m_scalar[step.left], step.right >= 0 ? m_scalar[step.right] : 0.0));
    step.result = NewValue(shape);
    if (shape == Shape::Constant) {
        m_known[step.result] = 0;
        m_gridSteps.push_back(step);
    } else if (shape == Shape::AlongY) {
        m_ySteps.push_back(step);
    } else {
        const bool leftColumn = a != Shape::Constant && a != Shape::AlongY;
        const bool rightColumn = b != Shape::Constant && b != Shape::AlongY;
        const bool checkDivisor = !step.isFunction && OperatorOf(step.operation).testsDivisor && b == Shape::Both;
        step.kernel = ChooseKernel(step, leftColumn, rightColumn, checkDivisor);
        (shape == Shape::AlongX ? m_xSteps : m_bothSteps).push_back(step);
    }
    return step.result;
}

double GridProgram::ApplyScalar(const Step& step, double left, double right)
{
    return step.isFunction ? FunctionOf(step.function)(left) : Apply(step.operation, left, right);
}

GridProgram::Kernel GridProgram::ChooseKernel(const Step& step, bool leftColumn, bool rightColumn,
                                              bool checkDivisor)
{
    if (step.isFunction) {
        static constexpr auto kUnary = MakeUnaryKernels(std::make_index_sequence<kFunctionCodeCount>());
        return kUnary[FunctionCodeIndex(step.function)];
    }
    static constexpr BinaryKernels kBinary = MakeBinaryKernels<kChunk>(std::make_index_sequence<kOperatorCount>());
    const int row = static_cast<int>(step.operation);
    if (checkDivisor)
        return leftColumn ? kBinary.checkedLeftColumn[row] : kBinary.checkedLeftValue[row];
    if (!leftColumn)
        return kBinary.rightColumn[row];
    if (!rightColumn)
        return kBinary.leftColumn[row];
    return kBinary.bothColumns[row];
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
    const std::size_t points = static_cast<std::size_t>(nx) * ny;
    if (m_alwaysZero) {
        std::fill(out, out + points, 0.0);
        return;
    }

    // What depends on the parameters alone, for the whole grid.
    for (int i = 0; i < kMaxParameters; ++i)
        m_scalar[m_parameter[i]] = m_parameterValue[i];
    for (const Step& step : m_gridSteps)
        m_scalar[step.result] = ApplyScalar(step, m_scalar[step.left], step.right >= 0 ? m_scalar[step.right] : 0.0);
    for (int divisor : m_gridDivisors) {
        if (IsBadDivisor(m_scalar[divisor])) {
            std::fill(out, out + points, 0.0);
            return;
        }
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
