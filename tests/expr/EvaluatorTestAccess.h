#pragma once
// Read-only view of an evaluator's compiled table, for the engine's tests.

#include <string>

#include "expr/CEvaluator.h"
#include "expr/SlotCode.h"

class CEvaluatorTestAccess
{
public:
    static int LastSlot(const CEvaluator& e) { return e.m_lastSlot; }
    static std::string SlotText(const CEvaluator& e, int k) { return e.m_slotText[k]; }
    static bool MathError(const CEvaluator& e) { return e.m_mathError; }

    // The operands of slot k that the evaluator reads, separated by blanks: "0 x 2".
    static std::string Operands(const CEvaluator& e, int k)
    {
        std::string joined;
        for (int b = 0; b <= TerminatorIndex(e, k); ++b)
            joined += (b > 0 ? " " : "") + std::string(e.m_operand[k][b]);
        return joined;
    }

    // The operators of slot k with their terminator: "-^F".
    static std::string Operators(const CEvaluator& e, int k)
    {
        return std::string(e.m_operator[k], TerminatorIndex(e, k) + 1);
    }

private:
    static int TerminatorIndex(const CEvaluator& e, int k)
    {
        int c = 0;
        while (c < CEvaluator::kOperandsPerSlot - 1 && e.m_operator[k][c] != kOperatorEnd)
            ++c;
        return c;
    }
};
