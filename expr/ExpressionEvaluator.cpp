// The evaluator: the hot path of every plot, run once per grid point over the compiled table.

#include "expr/CEvaluator.h"
#include "expr/FunctionTable.h"
#include "expr/OperatorTable.h"
#include "expr/SlotCode.h"

double CEvaluator::EvaluateAt(double x, double y)
{
    // A function slot's argument is the slot just before it, which the compiler guarantees exists.
    for (int i = 0; i <= m_lastSlot; ++i) {
        const char code = m_slotText[i][0];
        m_value[i] = IsFunctionCode(code) ? FunctionOf(static_cast<FunctionCode>(code))(m_value[i - 1])
                                          : EvaluateSlot(i, x, y);
    }
    if (m_mathError) {
        m_mathError = false;
        return 0.0;
    }
    return m_value[m_lastSlot];
}

double CEvaluator::OperandValue(int i, int k, double x, double y) const
{
    // OperandKindOf, split around the tests of x and y so that the common operands cost what they
    // always did: a constant's name is the only small letter left after them, and a parameter's mark
    // reads as a slot letter does, its value kept past the slots'.
    const char first = m_operand[i][k][0];
    if (StartsNumber(first))
        return m_operandNumber[i][k];
    if (first == 'x')
        return x;
    if (first == 'y')
        return y;
    if (IsSmallLetter(first))
        return m_operandNumber[i][k];
    return m_value[SlotIndex(first)];
}

// left becomes left entry right (left ^ right, left / right, ...); false instead, with left as it was,
// for a bad divisor, which spoils the evaluation.
inline bool CEvaluator::Operate(const OperatorEntry& entry, double& left, double right)
{
    if (entry.testsDivisor && IsBadDivisor(right)) {
        m_mathError = true;
        return false;
    }
    left = Apply(entry.operation, left, right);
    return true;
}

// Most slots of a real formula hold one operand or one operator. These are worked out here, with the
// value the passes would give, so that the common case needs no lists and stays cheap. While an
// earlier slot's division spoils the evaluation, no slot's value counts: each gives 0.0.
double CEvaluator::EvaluateSlot(int i, double x, double y)
{
    if (m_mathError)
        return 0.0;
    const char* op = m_operator[i];
    if (op[0] == kOperatorEnd)
        return OperandValue(i, 0, x, y);
    if (op[1] != kOperatorEnd)
        return EvaluateSlotPasses(i, x, y);
    double value = OperandValue(i, 0, x, y);
    return Operate(OperatorOf(op[0]), value, OperandValue(i, 1, x, y)) ? value : 0.0;
}

// Kept out of line so that the short slots above need no lists on the stack.
__attribute__((noinline)) double CEvaluator::EvaluateSlotPasses(int i, double x, double y)
{
    double value[kOperandsPerSlot];
    char op[kOperandsPerSlot];

    int n = 0;
    for (;; ++n) {
        value[n] = OperandValue(i, n, x, y);
        op[n] = m_operator[i][n];
        if (op[n] == kOperatorEnd || n == kOperandsPerSlot - 1)
            break;
    }
    const bool folded = FoldSlot(value, op, n, [this](const OperatorEntry& entry, double& left, double right) {
        return Operate(entry, left, right);
    });
    return folded ? value[0] : 0.0;
}
