// A plot window with hidden lines removed, resized through hundreds of sizes and repainted at each:
// every repaint builds its picture afresh, so nothing it takes may stay behind.
//
// Resident memory is read after the first hundred repaints, once caches and the backing store have
// grown to the largest size, and again after the last hundred. Resident memory moves by whole pages as
// the allocator reuses and releases its free lists, so a little movement means nothing; the tolerance
// of 1 MiB over the 300 repaints between the readings still shows any leak of more than about 3.5 KiB a
// repaint, such as a lost image row block, evaluator or device context. Smaller leaks are the sanitizer
// build's part: its leak checker runs at the end of this program and fails it on any leak.
//
// Nothing here is timed: the test counts repaints and pages, not seconds.

#include <QtTest>

#include <unistd.h>

#include <fstream>

#include "docview/CMyQueltDoc.h"
#include "docview/CMyQueltView.h"
#include "docview/EquationFileIO.h"
#include "tests/support/ScriptedUiHooks.h"

namespace {

constexpr int kRepaints = 400;
constexpr int kFirstReading = 100; // repaints before the first reading
constexpr long kToleranceBytes = 1024 * 1024;

// Four hundred different sizes, the largest first, so that no later one needs more room than the first
// hundred took; width and height both rise and fall, as a dragged frame's do.
QSize SizeAt(int step)
{
    return QSize(420 - (step * 37) % 301, 330 - (step * 53) % 241);
}

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long totalPages = 0;
    long residentPages = -1;
    statm >> totalPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

// An address sanitizer keeps freed blocks in quarantine instead of reusing them, so resident memory grows
// without any leak; there the leak checker stands in for the reading.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryMeansLeaks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentMemoryMeansLeaks = false;
#else
constexpr bool kResidentMemoryMeansLeaks = true;
#endif
#else
constexpr bool kResidentMemoryMeansLeaks = true;
#endif

} // namespace

class PlotViewSoakTest : public QObject
{
    Q_OBJECT

private slots:
    void repaintsAtManySizesKeepMemoryFlat();
};

void PlotViewSoakTest::repaintsAtManySizesKeepMemoryFlat()
{
    ScriptedUiHooks hooks;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    PlotSettings settings;
    SetFormula(settings, "exponencial(-(x*x+y*y)/20)*sin(x)*cos(y)");
    settings.hidden = 1;
    const QString path = folder.filePath("soak.ecu");
    QString error;
    QVERIFY2(WriteEquationFile(path, settings, error), qPrintable(error));

    CMyQueltDoc doc;
    doc.OnNewDocument();
    CMyQueltView view(&doc, hooks);
    view.OnInitialUpdate();
    view.resize(SizeAt(0));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.OpenDocumentFile(path));
    QCOMPARE(view.Settings().hidden, 1);

    long afterFirstHundred = 0;
    for (int step = 0; step < kRepaints; ++step) {
        const QSize size = SizeAt(step);
        view.resize(size);
        view.repaint();
        QCoreApplication::processEvents();
        // The client picture is made anew at each size, so its size shows that this repaint drew.
        QCOMPARE(view.ClientImage().size(), size);
        if (step == kFirstReading - 1)
            afterFirstHundred = ResidentBytes();
    }
    const long afterLastHundred = ResidentBytes();
    qInfo("resident memory: %ld bytes after the first hundred repaints, %ld after the last", afterFirstHundred,
          afterLastHundred);

    QCOMPARE(hooks.messages, QStringList());
    QCOMPARE(hooks.unscriptedDialogs, 0);
    QVERIFY(afterFirstHundred > 0);
    if (!kResidentMemoryMeansLeaks)
        return;
    const long growth = afterLastHundred - afterFirstHundred;
    QVERIFY2(growth <= kToleranceBytes,
             qPrintable(QString("resident memory grew by %1 bytes over %2 repaints")
                            .arg(growth)
                            .arg(kRepaints - kFirstReading)));
}

QTEST_MAIN(PlotViewSoakTest)
#include "PlotViewSoakTest.moc"
