// A 1000 x 1000 grid of points through the compiled formula, a row at a time (SampleGrid), point by
// point (EvaluateAtGrid), and written in C++ with the same steps of double arithmetic (NativeGrid);
// and the surface workspace sampling such a grid (SurfaceSample).
// Compare them within one run: the machine's speed varies between runs. SurfaceSample/heavy/threads:N
// samples on N threads.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "expr/CEvaluator.h"
#include "expr/GridProgram.h"
#include "PoolThreads.h"
#include "plot/CSurfacePlot.h"

namespace {

constexpr int kSide = 1000;

const char* const kDefault = "(sin(x)+cos(y))/60";
const char* const kHeavy = "exponencial(-(x*x+y*y)/20)*seno(x*y)";

// The plotted range, sampled finely.
std::vector<double> Axis(double half)
{
    std::vector<double> values(kSide);
    for (int i = 0; i < kSide; ++i)
        values[i] = -half + i * (2 * half / (kSide - 1));
    return values;
}

struct Grid
{
    std::vector<double> xs = Axis(10.625);
    std::vector<double> ys = Axis(9.411765098571777);
    std::vector<double> out = std::vector<double>(static_cast<std::size_t>(kSide) * kSide);
};

void Count(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
    state.counters["ns_per_point"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSide * kSide,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The compiled formulas' steps: a leading minus is "0-", and a group's "/" comes before its "-".
const auto kNativeDefault = [](double x, double y) { return (std::sin(x) + std::cos(y)) / 60; };
const auto kNativeHeavy = [](double x, double y) { return std::exp(0 - (x * x + y * y) / 20) * std::sin(x * y); };

// What a plot does: compile, then evaluate every point. The values are first held to the native ones,
// so that both sides do the same work.
template <typename Formula>
void SampleGrid(benchmark::State& state, const char* formula, Formula native)
{
    Grid grid;
    {
        CEvaluator evaluator;
        std::string text = formula;
        evaluator.Evaluate(text.data(), 0.0, 0.0);
        GridProgram(evaluator).EvaluateGrid(grid.xs.data(), kSide, grid.ys.data(), kSide, grid.out.data());
        const double* out = grid.out.data();
        for (double y : grid.ys)
            for (double x : grid.xs)
                if (*out++ != native(x, y)) {
                    state.SkipWithError("the grid's values differ from the native formula's");
                    return;
                }
    }
    for (auto _ : state) {
        CEvaluator evaluator;
        std::string text = formula;
        evaluator.Evaluate(text.data(), 0.0, 0.0);
        GridProgram program(evaluator);
        program.EvaluateGrid(grid.xs.data(), kSide, grid.ys.data(), kSide, grid.out.data());
        benchmark::DoNotOptimize(grid.out.data());
        benchmark::ClobberMemory();
    }
    Count(state);
}

void EvaluateAtGrid(benchmark::State& state, const char* formula)
{
    Grid grid;
    for (auto _ : state) {
        CEvaluator evaluator;
        std::string text = formula;
        evaluator.Evaluate(text.data(), 0.0, 0.0);
        double* out = grid.out.data();
        for (double y : grid.ys)
            for (double x : grid.xs)
                *out++ = evaluator.EvaluateAt(x, y);
        benchmark::DoNotOptimize(grid.out.data());
        benchmark::ClobberMemory();
    }
    Count(state);
}

template <typename Formula>
void NativeGrid(benchmark::State& state, Formula formula)
{
    Grid grid;
    for (auto _ : state) {
        double* out = grid.out.data();
        for (double y : grid.ys)
            for (double x : grid.xs)
                *out++ = formula(x, y);
        benchmark::DoNotOptimize(grid.out.data());
        benchmark::ClobberMemory();
    }
    Count(state);
}

// What a window does when its formula changes: the workspace samples a 1000 x 1000 domain and takes
// the heights' range. The text alternates with a blank, so that each iteration samples again.
void SurfaceSample(benchmark::State& state, const char* formula, int threads = 0)
{
    const PoolThreads pool(threads);
    const PlotDomain domain{-10.625, 10.625, -9.411765098571777, 9.411765098571777, kSide, kSide};
    auto workspace = std::make_unique<CSurfacePlot>();
    bool blank = false;
    for (auto _ : state) {
        std::string text = formula;
        if ((blank = !blank))
            text += ' ';
        workspace->Sample(text.data(), domain);
        benchmark::DoNotOptimize(workspace->Surface().Greatest());
        benchmark::ClobberMemory();
    }
    Count(state);
}

void SampleGridDefault(benchmark::State& state) { SampleGrid(state, kDefault, kNativeDefault); }
void SampleGridHeavy(benchmark::State& state) { SampleGrid(state, kHeavy, kNativeHeavy); }
void EvaluateAtGridDefault(benchmark::State& state) { EvaluateAtGrid(state, kDefault); }
void EvaluateAtGridHeavy(benchmark::State& state) { EvaluateAtGrid(state, kHeavy); }
void NativeGridDefault(benchmark::State& state) { NativeGrid(state, kNativeDefault); }
void NativeGridHeavy(benchmark::State& state) { NativeGrid(state, kNativeHeavy); }
void SurfaceSampleDefault(benchmark::State& state) { SurfaceSample(state, kDefault); }
void SurfaceSampleHeavy(benchmark::State& state) { SurfaceSample(state, kHeavy); }
void SurfaceSampleHeavyThreads(benchmark::State& state)
{
    SurfaceSample(state, kHeavy, static_cast<int>(state.range(0)));
}

} // namespace

BENCHMARK(SampleGridDefault)->Name("SampleGrid/default")->Unit(benchmark::kMillisecond);
BENCHMARK(NativeGridDefault)->Name("NativeGrid/default")->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateAtGridDefault)->Name("EvaluateAtGrid/default")->Unit(benchmark::kMillisecond);
BENCHMARK(SampleGridHeavy)->Name("SampleGrid/heavy")->Unit(benchmark::kMillisecond);
BENCHMARK(NativeGridHeavy)->Name("NativeGrid/heavy")->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateAtGridHeavy)->Name("EvaluateAtGrid/heavy")->Unit(benchmark::kMillisecond);
BENCHMARK(SurfaceSampleDefault)->Name("SurfaceSample/default")->Unit(benchmark::kMillisecond);
BENCHMARK(SurfaceSampleHeavy)->Name("SurfaceSample/heavy")->Unit(benchmark::kMillisecond);
BENCHMARK(SurfaceSampleHeavyThreads)
    ->Name("SurfaceSample/heavy")
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
