// The level curves and the light over a dense mesh, 1000 x 1000 points of the default formula over
// -10..10, at the levels of a z axis's ticks: noting the points' bands once for the mesh (Find, on
// one and two threads), and then what a drawing's walk of every cell pays for them: the curves'
// segments of each cell found as it is visited, beside the same segments read back from a store
// made beforehand, beside a walk that only loads each cell's corners; and each cell's colour on the
// scale alone, lit from its corners, and lit from normals kept from an earlier view.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PoolThreads.h"
#include "plot/CSurfacePlot.h"
#include "plot/CellLight.h"
#include "plot/CurveLevels.h"
#include "plot/HeightColours.h"
#include "plot/LevelCurves.h"
#include "settings/PlotSettings.h"

namespace {

constexpr int kPoints = 1000;

// The sampled mesh and its levels, made once for all the benchmarks here.
struct DenseMesh
{
    DenseMesh() : plot(std::make_unique<CSurfacePlot>())
    {
        PlotSettings settings;
        char formula[sizeof settings.formula];
        std::memcpy(formula, settings.formula, sizeof formula);
        plot->Sample(formula, PlotDomain{-10, 10, -10, 10, kPoints, kPoints});
        const MeshShape shape = plot->Shape();
        // A z axis of a 3840 x 2160 picture: about a thousand pixels, numbers 40 apart.
        for (const double level : TickLevels(shape.valueMin, shape.valueMax, 1000, 40))
            levels.push_back(level * shape.heightPerUnit);
    }
    const float* Heights() const { return plot->Surface().Heights()[1] + 1; }
    std::ptrdiff_t Stride() const { return plot->Surface().Heights()[1] - plot->Surface().Heights()[0]; }

    std::unique_ptr<CSurfacePlot> plot;
    std::vector<double> levels;
};

const DenseMesh& Mesh()
{
    static const DenseMesh mesh;
    return mesh;
}

void Find(benchmark::State& state, int threads)
{
    const PoolThreads pool(threads);
    const DenseMesh& mesh = Mesh();
    LevelCurves curves;
    for (auto _ : state) {
        curves.Find(mesh.Heights(), mesh.Stride(), kPoints, kPoints, mesh.levels);
        benchmark::ClobberMemory();
    }
    state.counters["levels"] = static_cast<double>(curves.Levels().size());
}

// Every cell in the mesh's order, as a drawing walks them.
template <typename Cell>
void WalkCells(benchmark::State& state, const Cell& cell)
{
    for (auto _ : state) {
        double sum = 0;
        long long segments = 0;
        for (int r = 0; r + 1 < kPoints; ++r)
            for (int c = 0; c + 1 < kPoints; ++c)
                cell(r, c, sum, segments);
        benchmark::DoNotOptimize(sum);
        state.counters["segments"] = static_cast<double>(segments);
    }
    state.SetItemsProcessed(state.iterations() * (kPoints - 1) * (kPoints - 1));
}

void CurvesFoundInEachCell(benchmark::State& state)
{
    const DenseMesh& mesh = Mesh();
    LevelCurves curves;
    curves.Find(mesh.Heights(), mesh.Stride(), kPoints, kPoints, mesh.levels);
    WalkCells(state, [&](int r, int c, double& sum, long long& segments) {
        curves.ForEachInCell(r, c, [&](const LevelSegment& s) {
            sum += s.fromAlong + s.toAlong;
            ++segments;
        });
    });
}

// The other way to give a cell's segments: all of them found beforehand and stored, each cell's run
// read back by its offset.
void CurvesStoredBeforehand(benchmark::State& state)
{
    const DenseMesh& mesh = Mesh();
    LevelCurves curves;
    curves.Find(mesh.Heights(), mesh.Stride(), kPoints, kPoints, mesh.levels);
    std::vector<std::uint32_t> first;
    std::vector<LevelSegment> stored;
    for (int r = 0; r + 1 < kPoints; ++r)
        for (int c = 0; c + 1 < kPoints; ++c) {
            first.push_back(static_cast<std::uint32_t>(stored.size()));
            curves.ForEachInCell(r, c, [&](const LevelSegment& s) { stored.push_back(s); });
        }
    first.push_back(static_cast<std::uint32_t>(stored.size()));
    WalkCells(state, [&](int r, int c, double& sum, long long& segments) {
        const std::size_t k = static_cast<std::size_t>(r) * (kPoints - 1) + c;
        for (std::uint32_t i = first[k]; i < first[k + 1]; ++i) {
            sum += stored[i].fromAlong + stored[i].toAlong;
            ++segments;
        }
    });
}

void CornersAlone(benchmark::State& state)
{
    const DenseMesh& mesh = Mesh();
    const float* heights = mesh.Heights();
    const std::ptrdiff_t stride = mesh.Stride();
    WalkCells(state, [&](int r, int c, double& sum, long long&) {
        const float* corner = heights + r * stride + c;
        sum += corner[0] + corner[1] + corner[stride] + corner[stride + 1];
    });
}

// Each cell's colour on the scale from the mean of its corners, as the fill takes it: alone, lit
// from its corners, or lit from its normal kept from an earlier view.
enum class Light
{
    None,
    FromCorners,
    FromKeptNormals,
};

void CellColours(benchmark::State& state, Light light)
{
    const DenseMesh& mesh = Mesh();
    const CSurfacePlot& plot = *mesh.plot;
    const MeshShape shape = plot.Shape();
    const CellLight lit = CellLight::ForProjection(SurfaceProjection::Fit(shape, 0, 0, 3840, 2160, 45, 45));
    std::vector<double> xs(kPoints + 1), ys(kPoints + 1);
    for (int i = 1; i <= kPoints; ++i) {
        xs[i] = BoxPointOf(shape, 1, i, 0).x;
        ys[i] = BoxPointOf(shape, i, 1, 0).y;
    }
    auto drawn = [&](double sampled) { return (sampled - shape.heightBase) * shape.heightScale + shape.heightOffset; };
    auto cornersOf = [&](int r, int c) {
        return std::array<BoxPoint, 4>{BoxPoint{xs[c], ys[r], drawn(plot.Surface().Height(r, c))},
                                       BoxPoint{xs[c + 1], ys[r], drawn(plot.Surface().Height(r, c + 1))},
                                       BoxPoint{xs[c + 1], ys[r + 1], drawn(plot.Surface().Height(r + 1, c + 1))},
                                       BoxPoint{xs[c], ys[r + 1], drawn(plot.Surface().Height(r + 1, c))}};
    };
    struct Normal
    {
        float x, y, z;
    };
    std::vector<Normal> normals;
    if (light == Light::FromKeptNormals)
        for (int r = 1; r < kPoints; ++r)
            for (int c = 1; c < kPoints; ++c) {
                const std::array<BoxPoint, 4> corners = cornersOf(r, c);
                BoxPoint n{0, 0, 1};
                CellLight::UpperNormal({corners[0], corners[1], corners[2], corners[3]}, n);
                normals.push_back({static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)});
            }
    const double least = plot.Surface().Least();
    const double range = static_cast<double>(plot.Surface().Greatest()) - plot.Surface().Least();
    for (auto _ : state) {
        std::uint32_t all = 0;
        const Normal* normal = normals.data();
        for (int r = 1; r < kPoints; ++r)
            for (int c = 1; c < kPoints; ++c) {
                const double z0 = plot.Surface().Height(r, c), z1 = plot.Surface().Height(r, c + 1);
                const double z2 = plot.Surface().Height(r + 1, c + 1), z3 = plot.Surface().Height(r + 1, c);
                COLORREF colour = HeightColour(ColourScale::Viridis, ((z0 + z1 + z2 + z3) / 4 - least) / range);
                if (light == Light::FromCorners) {
                    const std::array<BoxPoint, 4> corners = cornersOf(r, c);
                    colour = lit.Lit(colour, {corners[0], corners[1], corners[2], corners[3]});
                } else if (light == Light::FromKeptNormals) {
                    colour = lit.LitFacing(colour, BoxPoint{normal->x, normal->y, normal->z});
                    ++normal;
                }
                all ^= colour;
            }
        benchmark::DoNotOptimize(all);
    }
    state.SetItemsProcessed(state.iterations() * (kPoints - 1) * (kPoints - 1));
}

const bool g_registered = [] {
    const std::string mesh = "/mesh" + std::to_string(kPoints);
    for (const int threads : {1, 2})
        benchmark::RegisterBenchmark(("LevelCurves/Find" + mesh + "/threads:" + std::to_string(threads)).c_str(), Find,
                                     threads)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("LevelCurves/WalkFoundInEachCell" + mesh).c_str(), CurvesFoundInEachCell)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("LevelCurves/WalkStoredBeforehand" + mesh).c_str(), CurvesStoredBeforehand)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("LevelCurves/WalkCornersAlone" + mesh).c_str(), CornersAlone)
        ->Unit(benchmark::kMillisecond);
    const struct
    {
        const char* name;
        Light light;
    } lights[] = {{"ScaleColours", Light::None}, {"LitFromCorners", Light::FromCorners},
                  {"LitFromKeptNormals", Light::FromKeptNormals}};
    for (const auto& light : lights)
        benchmark::RegisterBenchmark(("CellLight/" + std::string(light.name) + mesh).c_str(), CellColours, light.light)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
