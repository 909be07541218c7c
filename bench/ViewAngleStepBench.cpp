// One angle step of a 3840x2160 plot window, offscreen: the arrow key that turns the surface by a
// degree, then the event loop's paint, which plots the new angles into the client image and puts it
// in the window's backing store. Each step is timed on its own; the median and the 99th percentile
// of the steps are reported as counters, in milliseconds. The rotation runs to 90 and back to 0.
// The same figures in the thread's processor time (cpu_*) leave out the time that other programs
// on a busy machine take the processor away.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "docview/CMyQueltDoc.h"
#include "docview/CMyQueltView.h"
#include "docview/EquationFileIO.h"
#include "platform/UiHooks.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void AngleStep(benchmark::State& state, bool hidden)
{
    if (QApplication::instance() == nullptr) {
        state.SkipWithError("no application: the program's main makes one");
        return;
    }
    QTemporaryDir dir;
    PlotSettings settings;
    settings.hidden = hidden ? 1 : 0;
    settings.rotation = 0;
    QString error;
    const QString path = dir.filePath("bench.ecu");
    if (!dir.isValid() || !WriteEquationFile(path, settings, error)) {
        state.SkipWithError("cannot write the equation file");
        return;
    }

    QtUiHooks hooks; // no dialog opens: the file is plotted in the redraw form
    CMyQueltDoc doc;
    doc.OnNewDocument();
    CMyQueltView view(&doc, hooks);
    view.resize(kWidth, kHeight);
    view.show();
    view.OpenDocumentFile(path);
    PaintCounter counter;
    view.installEventFilter(&counter);
    for (int i = 0; i < 100 && counter.paints == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (counter.paints == 0 || view.ClientImage().size() != QSize(kWidth, kHeight)) {
        state.SkipWithError("the window was not painted at its size");
        return;
    }

    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;
    int direction = 1;
    for (auto _ : state) {
        const int rotation = view.Settings().rotation;
        if (rotation + direction > 90 || rotation + direction < 0)
            direction = -direction;
        const Qt::Key key = direction > 0 ? Qt::Key_Right : Qt::Key_Left;
        const int paintsBefore = counter.paints;

        const double cpuStart = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
        QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        const double cpuEnd = ThreadSeconds();

        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &release);
        if (counter.paints != paintsBefore + 1 || view.Settings().rotation != rotation + direction) {
            state.SkipWithError("a step did not paint exactly once");
            return;
        }
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        milliseconds.push_back(seconds * 1e3);
        cpuMilliseconds.push_back((cpuEnd - cpuStart) * 1e3);
    }
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
    state.counters["max_ms"] = Percentile(milliseconds, 1.0);
    state.counters["cpu_median_ms"] = Percentile(cpuMilliseconds, 0.5);
    state.counters["cpu_p99_ms"] = Percentile(cpuMilliseconds, 0.99);
}

const bool g_registered = [] {
    for (bool hidden : {false, true})
        benchmark::RegisterBenchmark(hidden ? "ViewAngleStep/3840x2160/hidden" : "ViewAngleStep/3840x2160/plain",
                                     AngleStep, hidden)
            ->UseManualTime()
            ->Iterations(1000)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
