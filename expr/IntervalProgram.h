#pragma once
// The compiled formula evaluated over a box of x and y instead of at a point: an interval that holds
// every value EvaluateAt gives inside the box, each operation by its interval rule with its bounds
// rounded outwards (Tupper, "Reliable two-dimensional graphing methods for mathematical formulae with
// two free variables", SIGGRAPH 2001). Besides the bounds it says whether some point of the box may
// have no number and whether the formula may jump inside it, as Tupper's flags do. It is asked only
// whether a stretch between two samples holds a pole or a jump, so it is sound before it is tight: a
// bound may be wide, never too narrow.

#include <vector>

#include "expr/FunctionTable.h"
#include "expr/OperatorTable.h"

class CEvaluator;

struct ValueInterval
{
    // low > high: no point of the box has a number.
    double low;
    double high;
    // Some point may have no number (a logarithm reaching 0, a root of a negative).
    bool maybeNaN;
    // The formula may be discontinuous in the box: a division by values on both sides of 0, a tangent
    // across an odd multiple of pi/2, a sine of values without bound.
    bool jumps;
    // A divisor may be 0 or no number somewhere in the box, where the division rule makes the whole
    // value 0.
    bool divisorMayBeBad;

    bool Unbounded() const;
    // Unbounded, partly undefined or possibly discontinuous: the box may hold a pole or a jump.
    bool Suspect() const { return Unbounded() || maybeNaN || jumps; }
};

class IntervalProgram
{
public:
    // The formula compiled last in evaluator, as GridProgram takes it: slot by slot, each slot's
    // operators in the operator table's passes.
    explicit IntervalProgram(const CEvaluator& evaluator);

    // Every value of the formula for x in [xLow, xHigh] and y in [yLow, yHigh].
    ValueInterval Evaluate(double xLow, double xHigh, double yLow, double yHigh);

    struct Interval
    {
        double low;
        double high;
        bool maybeNaN;
        bool jumps;
    };

private:
    struct Step
    {
        bool isFunction;
        Operation operation;
        FunctionCode function;
        int left, right, result;  // value numbers; right is -1 for a function
    };

    int NewValue(Interval value);
    int Constant(double value);
    int Emit(Operation operation, int left, int right);
    int EmitFunction(FunctionCode function, int argument);
    int SlotProgram(const CEvaluator& evaluator, int i, const int* slotValue);

    std::vector<Interval> m_start;   // by value number: the constants, as the point evaluation has them
    std::vector<bool> m_isConstant;
    std::vector<double> m_constant;  // a constant's value, number or not
    std::vector<Step> m_steps;
    std::vector<Interval> m_values;  // scratch for one box
    int m_x = 0, m_y = 0, m_result = 0;
    bool m_alwaysZero = false;       // a constant divisor of zero or not a number
};
