// The benchmark program's own main. With the Qt layers built, the plot window's benchmarks need one
// application object; it lives on main's stack so that it is gone before Qt's own statics are, which
// a static application outlives, crashing at exit.

#include <benchmark/benchmark.h>

#ifdef QUELT_BENCH_QT
#include <QApplication>
#endif

int main(int argc, char** argv)
{
#ifdef QUELT_BENCH_QT
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets only the program's name: the options are the benchmark library's.
    int qtArgc = 1;
    char name[] = "quelt-bench";
    char* qtArgv[] = {name, nullptr};
    QApplication application(qtArgc, qtArgv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
