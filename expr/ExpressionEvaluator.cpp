// The evaluator: the hot path of every plot, run once per grid point over the compiled table.

#include <cmath>

#include "expr/CEvaluator.h"
#include "expr/FunctionTable.h"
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
    // IsStoredNumber, split around the tests of x and y so that the common operands cost what they
    // always did: a constant's name is the only small letter left after them.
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

// Most slots of a real formula hold one operand or one operator. These are worked out here, with the
// value the passes would give, so that the common case needs no lists and stays cheap.
double CEvaluator::EvaluateSlot(int i, double x, double y)
{
    const char* op = m_operator[i];
    if (op[0] == kOperatorEnd)
        return m_mathError ? 0.0 : OperandValue(i, 0, x, y);
    if (op[1] != kOperatorEnd)
        return EvaluateSlotPasses(i, x, y);

    const double left = OperandValue(i, 0, x, y);
    const double right = OperandValue(i, 1, x, y);
    switch (op[0]) {
    case '^': {
        const double power = std::pow(left, right);
        return m_mathError ? 0.0 : power;
    }
    case '/':
        if (m_mathError)
            return 0.0;
        if (right == 0.0 || std::isnan(right)) {
            m_mathError = true;
            return 0.0;
        }
        return left / right;
    case '*': return m_mathError ? 0.0 : left * right;
    case '+': return m_mathError ? 0.0 : left + right;
    default: return m_mathError ? 0.0 : left - right;
    }
}

// Each pass folds its operator into the value on its left and closes the lists up, left to right, so a
// chain of "^" groups to the left and all of a slot's divisions come before its multiplications.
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

    int w = 0;
    for (int k = 0; k < n; ++k) {
        if (op[k] == '^') {
            value[w] = std::pow(value[w], value[k + 1]);
        } else {
            op[w] = op[k];
            value[++w] = value[k + 1];
        }
    }
    n = w;

    if (m_mathError)
        return 0.0;

    w = 0;
    for (int k = 0; k < n; ++k) {
        if (op[k] == '/') {
            const double divisor = value[k + 1];
            if (divisor == 0.0 || std::isnan(divisor)) {
                m_mathError = true;
                return 0.0;
            }
            value[w] = value[w] / divisor;
        } else {
            op[w] = op[k];
            value[++w] = value[k + 1];
        }
    }
    n = w;

    w = 0;
    for (int k = 0; k < n; ++k) {
        if (op[k] == '*') {
            value[w] = value[w] * value[k + 1];
        } else {
            op[w] = op[k];
            value[++w] = value[k + 1];
        }
    }
    n = w;

    double sum = value[0];
    for (int k = 0; k < n; ++k) {
        if (op[k] == '+')
            sum += value[k + 1];
        else
            sum -= value[k + 1];
    }
    return sum;
}
