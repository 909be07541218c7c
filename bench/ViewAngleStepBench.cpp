// One angle step of a 3840x2160 plot window, offscreen: the arrow key that turns the surface by a
// degree, then the event loop's paint, which plots the new angles into the client image and puts it
// in the window's backing store. Each step is timed on its own (StepTimes.h). The rotation runs to
// 90 and back to 0. At the default mesh plainly and with hidden lines; at a mesh of 1000 x 1000 with
// hidden lines and filled with lines over the fill, that fill with level curves on the surface and
// the base or with light, and hidden lines cut by a z range that leaves out a third of the surface
// (the default formula's heights beyond ±0.018), side by side.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "StepTimes.h"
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

// The z range of the cut step.
constexpr PlotZRange kThirdCut{ZRangeChoice::Given, -0.018, 0.018};

void AngleStep(benchmark::State& state, bool hidden, bool fill, int points,
               ContourPlacement contours, bool shade, bool cut)
{
    if (QApplication::instance() == nullptr) {
        state.SkipWithError("no application: the program's main makes one");
        return;
    }
    QTemporaryDir dir;
    PlotSettings settings;
    settings.hidden = hidden ? 1 : 0;
    settings.fill = fill;
    settings.rotation = 0;
    settings.contours = contours;
    settings.shade = shade;
    if (points > 0)
        settings.domain = PlotDomain{-10, 10, -10, 10, points, points};
    if (cut)
        settings.zRange = kThirdCut;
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

    StepTimes times;
    int direction = 1;
    for (auto _ : state) {
        const int rotation = view.Settings().rotation;
        if (rotation + direction > 90 || rotation + direction < 0)
            direction = -direction;
        const Qt::Key key = direction > 0 ? Qt::Key_Right : Qt::Key_Left;
        const int paintsBefore = counter.paints;

        times.Start();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
        QCoreApplication::processEvents();
        const double seconds = times.Stop();

        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &release);
        if (counter.paints != paintsBefore + 1 || view.Settings().rotation != rotation + direction) {
            state.SkipWithError("a step did not paint exactly once");
            return;
        }
        state.SetIterationTime(seconds);
    }
    times.Report(state);
}

const bool g_registered = [] {
    for (bool hidden : {false, true})
        benchmark::RegisterBenchmark(hidden ? "ViewAngleStep/3840x2160/hidden" : "ViewAngleStep/3840x2160/plain",
                                     AngleStep, hidden, false, 0,
                                     ContourPlacement::None, false, false)
            ->UseManualTime()
            ->Iterations(1000)
            ->Unit(benchmark::kMillisecond);
    for (bool fill : {false, true})
        benchmark::RegisterBenchmark(fill ? "ViewAngleStep/3840x2160/window/mesh1000/fill"
                                          : "ViewAngleStep/3840x2160/window/mesh1000/hidden",
                                     AngleStep, true, fill, 1000,
                                     ContourPlacement::None, false, false)
            ->UseManualTime()
            ->Iterations(180)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ViewAngleStep/3840x2160/window/mesh1000/fill/curves", AngleStep, true, true, 1000,
                                 ContourPlacement::Both, false, false)
        ->UseManualTime()
        ->Iterations(180)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ViewAngleStep/3840x2160/window/mesh1000/fill/shade", AngleStep, true, true, 1000,
                                 ContourPlacement::None, true, false)
        ->UseManualTime()
        ->Iterations(180)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ViewAngleStep/3840x2160/window/mesh1000/hidden/zrange", AngleStep, true, false,
                                 1000, ContourPlacement::None, false, true)
        ->UseManualTime()
        ->Iterations(180)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
