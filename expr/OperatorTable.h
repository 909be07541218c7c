#pragma once
// The operators a formula may use: the symbol typed, the operation it stands for, the pass that folds
// it and whether its right-hand operand is tested as a divisor. The evaluator, point by point, and the
// grid program read the order of operations and the division rule only here, and fold a slot with
// FoldSlot, the one walk of the passes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

// In the order of the table's rows.
enum class Operation : std::uint8_t { Power, Divide, Multiply, Add, Subtract };

struct OperatorEntry
{
    char symbol;
    Operation operation;
    int pass;           // the passes run from 0 up
    bool testsDivisor;  // a bad divisor (IsBadDivisor) on its right makes the whole evaluation 0.0
};

// Within one slot every "^" is folded first, then every "/", then every "*", and last "+" and "-"
// together, each pass from left to right. So «2^3^2» is 64, «2*3/4» is 2 times 0.75 (every division
// of a slot before its multiplications), and a leading minus, which the compiler wrote as "0-", ranks
// below "^": «-2^2» is -4. The order of the passes is the order of every rounding, so it is part of
// every value drawn.
inline constexpr OperatorEntry kOperators[] = {
    {'^', Operation::Power, 0, false},
    {'/', Operation::Divide, 1, true},
    {'*', Operation::Multiply, 2, false},
    {'+', Operation::Add, 3, false},
    {'-', Operation::Subtract, 3, false},
};
inline constexpr int kOperatorCount = static_cast<int>(sizeof kOperators / sizeof kOperators[0]);

// A divisor of zero, of either sign, or not a number.
inline bool IsBadDivisor(double divisor) { return !(std::fabs(divisor) > 0.0); }

inline double Apply(Operation operation, double left, double right)
{
    switch (operation) {
    case Operation::Power: return std::pow(left, right);
    case Operation::Divide: return left / right;
    case Operation::Multiply: return left * right;
    case Operation::Add: return left + right;
    case Operation::Subtract: break;
    }
    return left - right;
}

namespace OperatorTableDetail {

// The row of each character that is an operator's symbol, -1 for every other character.
struct SymbolRows
{
    std::int8_t row[256];
};

constexpr int PassCount()
{
    int count = 0;
    for (const OperatorEntry& entry : kOperators)
        count = entry.pass + 1 > count ? entry.pass + 1 : count;
    return count;
}

constexpr SymbolRows MakeSymbolRows()
{
    SymbolRows rows{};
    for (std::int8_t& row : rows.row)
        row = -1;
    for (int i = 0; i < kOperatorCount; ++i)
        rows.row[static_cast<unsigned char>(kOperators[i].symbol)] = static_cast<std::int8_t>(i);
    return rows;
}

inline constexpr SymbolRows kSymbolRows = MakeSymbolRows();

// Each row's operation is its own, each pass from 0 to the last has an operator, and no symbol is
// taken twice.
constexpr bool TableIsSound()
{
    for (int i = 0; i < kOperatorCount; ++i) {
        if (static_cast<int>(kOperators[i].operation) != i || kOperators[i].pass < 0)
            return false;
        for (int j = 0; j < i; ++j)
            if (kOperators[j].symbol == kOperators[i].symbol)
                return false;
    }
    for (int pass = 0; pass < PassCount(); ++pass) {
        bool used = false;
        for (const OperatorEntry& entry : kOperators)
            used = used || entry.pass == pass;
        if (!used)
            return false;
    }
    return true;
}

} // namespace OperatorTableDetail

static_assert(OperatorTableDetail::TableIsSound(), "the operator table must be consistent");

inline constexpr int kPassCount = OperatorTableDetail::PassCount();

constexpr bool IsOperator(char c)
{
    return OperatorTableDetail::kSymbolRows.row[static_cast<unsigned char>(c)] >= 0;
}

// The row of an operator's symbol; symbol must be one.
constexpr const OperatorEntry& OperatorOf(char symbol)
{
    return kOperators[OperatorTableDetail::kSymbolRows.row[static_cast<unsigned char>(symbol)]];
}

constexpr const OperatorEntry& OperatorOf(Operation operation) { return kOperators[static_cast<int>(operation)]; }

namespace OperatorTableDetail {

// Folds op[k] with the operands beside it when it is the symbol of a row of Pass; each row is a
// constant here, so that each pass compiles to the tests and operations of its own symbols.
template <int Pass, typename Value, typename Operate, std::size_t... Row>
bool FoldIfInPass(char symbol, Value& left, Value right, Operate& operate, bool& ok, std::index_sequence<Row...>)
{
    return ((kOperators[Row].pass == Pass && symbol == kOperators[Row].symbol &&
             ((ok = operate(kOperators[Row], left, right)), true)) ||
            ...);
}

template <int Pass, typename Value, typename Operate>
bool FoldPass(Value* value, char* op, int& n, Operate& operate)
{
    constexpr auto rows = std::make_index_sequence<kOperatorCount>();
    bool ok = true;
    if constexpr (Pass == kPassCount - 1) {
        // Nothing reads the lists after the last pass: its operators fold into one running value.
        Value result = value[0];
        for (int k = 0; k < n && ok; ++k)
            FoldIfInPass<Pass>(op[k], result, value[k + 1], operate, ok, rows);
        value[0] = result;
    } else {
        int w = 0;
        for (int k = 0; k < n && ok; ++k) {
            if (!FoldIfInPass<Pass>(op[k], value[w], value[k + 1], operate, ok, rows)) {
                op[w] = op[k];
                value[++w] = value[k + 1];
            }
        }
        n = w;
    }
    return ok;
}

template <typename Value, typename Operate, int... Pass>
bool FoldPasses(Value* value, char* op, int n, Operate& operate, std::integer_sequence<int, Pass...>)
{
    return (FoldPass<Pass>(value, op, n, operate) && ...);
}

} // namespace OperatorTableDetail

// Folds one slot: value[0] to value[n] are its operands and op[0] to op[n - 1] its operators. Pass by
// pass, each operator of the pass folds the value on its right into the value on its left, and the
// lists close up, so that value[0] is the slot's value at the end. operate(entry, left, right) makes left
// the value of left entry right, or returns false to stop the fold, and FoldSlot then returns false.
template <typename Value, typename Operate>
bool FoldSlot(Value* value, char* op, int n, Operate&& operate)
{
    return OperatorTableDetail::FoldPasses(value, op, n, operate, std::make_integer_sequence<int, kPassCount>());
}
