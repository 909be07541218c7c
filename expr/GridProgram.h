#pragma once
// A compiled formula evaluated over a whole grid at once, with the values CEvaluator::EvaluateAt gives
// point by point, bit for bit.
//
// Each slot's operator passes are fixed once its operators are known, so they resolve into a list of
// single operations on values that are whole columns of points: the slot table becomes a small program
// of steps, each one tight loop. A value that depends on x alone is worked out once for the grid, one
// that depends on y alone once for each row, and a constant once for all. Every value is computed by
// the same double operation on the same operands as EvaluateAt computes it, so only the place of the
// work changes, never a rounding.
//
// A parameter is one value for the whole grid, but not a constant: what depends on parameters alone
// is worked out once a grid, so that a new value needs no new program.

#include <cstdint>
#include <vector>

#include "expr/FunctionTable.h"
#include "expr/OperatorTable.h"
#include "settings/PlotParameters.h"

class CEvaluator;

class GridProgram
{
public:
    // The formula compiled last in evaluator (by CEvaluator::Evaluate). The program keeps what it needs:
    // compiling another formula in evaluator later leaves it as it is.
    explicit GridProgram(const CEvaluator& evaluator);

    // out[r * nx + c] becomes the value at (xs[c], ys[r]): the value EvaluateAt(xs[c], ys[r]) returns, and
    // 0.0 where a division of that evaluation meets a divisor of zero or not a number.
    void EvaluateGrid(const double* xs, int nx, const double* ys, int ny, double* out);

    // out[c] becomes the value at (xs[c], y).
    void EvaluateRow(double y, const double* xs, int n, double* out) { EvaluateGrid(xs, n, &y, 1, out); }

    // A new value for the parameter declared i-th when the formula was compiled, read by the grids
    // evaluated from now on. The program starts with the evaluator's values; an index outside the
    // parameters is ignored.
    void SetParameterValue(int i, double value);

private:
    // What a value varies with; an operation varies with everything its operands vary with.
    enum class Shape : std::uint8_t { Constant, AlongX, AlongY, Both };

    // One operation of the program: result = left operation right, or result = function(left).
    using Kernel = void (*)(const double* left, const double* right, double* result, std::uint8_t* badDivisor,
                            int count);
    struct Step
    {
        bool isFunction;
        Operation operation;
        FunctionCode function;
        int left, right, result;  // value numbers; right is -1 for a function
        Kernel kernel;            // for steps over columns
    };

    // Points of a row taken together in the steps that vary with both x and y: short enough for the
    // columns of a formula to stay in the first-level cache.
    static constexpr int kChunk = 256;

    int NewValue(Shape shape);
    int Constant(double value);
    int Emit(Operation operation, int left, int right);
    int EmitFunction(FunctionCode function, int argument);
    int EmitStep(Step step);
    int SlotProgram(const CEvaluator& evaluator, int i, const int* slotValue);
    void AssignBuffers();
    static double ApplyScalar(const Step& step, double left, double right);
    static Kernel ChooseKernel(const Step& step, bool leftColumn, bool rightColumn, bool checkDivisor);
    void RunRow(int nx, double y, double* out);

    std::vector<Shape> m_shape;   // by value number
    std::vector<std::uint8_t> m_known;  // a constant whose value is known when compiling
    std::vector<double> m_scalar; // constants and, during a row, the values along y
    std::vector<int> m_column;    // a value along x: its column; along both: its buffer
    std::vector<Step> m_gridSteps, m_xSteps, m_ySteps, m_bothSteps;  // m_gridSteps: on parameters alone
    std::vector<int> m_gridDivisors, m_xDivisors, m_yDivisors;  // divisors tested once a grid, once a row
    int m_parameter[kMaxParameters] = {};                        // each parameter's value number
    double m_parameterValue[kMaxParameters] = {};
    int m_parameterCount = 0;
    bool m_anyDivisorInChunk = false;           // a divisor along both, tested point by point
    bool m_alwaysZero = false;                  // a constant divisor of zero or not a number
    int m_x = 0, m_y = 0, m_result = 0;
    int m_xColumnCount = 0, m_bufferCount = 0;

    // Scratch for one grid.
    std::vector<double> m_xColumns;
    std::vector<const double*> m_xColumnStart;  // by value number
    std::vector<std::uint8_t> m_xBad;
    std::vector<double> m_buffers;
    std::vector<std::uint8_t> m_chunkBad;
};
