// Nanoseconds per grid point of the compiled formula against the same formula written in C++.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "expr/CEvaluator.h"

namespace {

// Times a formula compiled by CEvaluator against the same formula in C++, point by point over one
// small fixed grid. Both runners walk the same 35 x 33 = 1155 points and report through the same
// counters, so their figures compare directly.
constexpr int kColumns = 35;
constexpr int kRows = 33;

// Centred on column 17: columns 0 to 34 give -10.625 to 10.625.
double GridX(int c) { return (c - 17) * 0.625; }
// The step is rounded to float before the double product, so row 32 gives 16 times the rounded
// step, about 9.41176.
double GridY(int r) { return (r - 16) * static_cast<float>(20.0 / 34); }

void RunEvaluateAt(benchmark::State& state, const char* formula)
{
    // Compiled once before the timed loop, so the loop measures EvaluateAt alone.
    CEvaluator evaluator;
    // Holds a formula of at most 127 characters, as strcpy checks no length.
    char text[128];
    std::strcpy(text, formula);
    evaluator.Evaluate(text, 0.0, 0.0);
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                benchmark::DoNotOptimize(evaluator.EvaluateAt(GridX(c), GridY(r)));
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    // The rate is points per second; kInvert makes it time per point.
    state.counters["ns_per_point"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kRows * kColumns,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename Formula>
void RunNative(benchmark::State& state, Formula formula)
{
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                double x = GridX(c);
                double y = GridY(r);
                // Keeps the compiler from computing the formula ahead from known coordinates.
                benchmark::DoNotOptimize(x);
                benchmark::DoNotOptimize(y);
                benchmark::DoNotOptimize(formula(x, y));
            }
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    state.counters["ns_per_point"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kRows * kColumns,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void EvaluateAtDefault(benchmark::State& state) { RunEvaluateAt(state, "(sin(x)+cos(y))/60"); }
void EvaluateAtPolynomial(benchmark::State& state) { RunEvaluateAt(state, "-x^2+3*y/2"); }
void NativeDefault(benchmark::State& state)
{
    RunNative(state, [](double x, double y) { return (std::sin(x) + std::cos(y)) / 60; });
}
void NativePolynomial(benchmark::State& state)
{
    // The minus applies to the square: x = 2, y = 4 gives -4 + 6 = 2.
    RunNative(state, [](double x, double y) { return -std::pow(x, 2) + 3 * y / 2; });
}

} // namespace

BENCHMARK(EvaluateAtDefault)->Name("EvaluateAt/default");
BENCHMARK(EvaluateAtPolynomial)->Name("EvaluateAt/polynomial");
BENCHMARK(NativeDefault)->Name("Native/default");
BENCHMARK(NativePolynomial)->Name("Native/polynomial");
