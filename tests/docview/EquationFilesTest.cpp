// Equation files through the view: the record on disk, round trips, damaged files, failed saves.

#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "docview/CMyQueltDoc.h"
#include "docview/CMyQueltView.h"
#include "expr/FormulaCheck.h"
#include "tests/support/DialogScript.h"
#include "tests/support/LabelFinder.h"
#include "tests/support/PendingPaints.h"
#include "tests/support/QtDiskFiles.h"

using namespace DocviewTest;

namespace {

// Passes the syntax check and is exactly 90 characters long.
const QByteArray kLongestFormula =
    "sin(x+y)/2+cos(x-y)/3+(x*y)/400+(x+1)/50+(y+2)/60+tanh(x/4)+abs(y/9)-seno(y)*coseno(x)/200";

// Larger in both directions than the 200x200 an unshown view draws at. The one test that shows its
// window uses it.
const QSize kClientSize(320, 240);

// QUELT_TEST_DATA must expand to a string literal, because it is joined to "/ecu/" at compile
// time.
QString DataFile(const char* name)
{
    return QStringLiteral(QUELT_TEST_DATA "/ecu/") + QLatin1String(name);
}

// Until it is shown, the view draws at its default client size, 200x200.
struct Window
{
    // The document is declared before the view so that it is built first and destroyed last. The
    // view is given its address.
    CMyQueltDoc doc;
    CMyQueltView view;

    // The hooks must outlive the window, so each test declares them first. A test may go on adding
    // answers after this constructor has run.
    explicit Window(UiHooks& hooks)
        : view(&doc, hooks)
    {
        doc.OnNewDocument();
        view.OnInitialUpdate();
        view.OnPlot(); // what the first paint runs: no dialog, and the redraw flag is cleared
    }
};

// The formulas are wrapped in QByteArray so that their contents are compared. The other fields are
// compared as they stand, with no tolerance.
bool SameSettings(const PlotSettings& a, const PlotSettings& b)
{
    return QByteArray(a.formula) == QByteArray(b.formula) && a.inclination == b.inclination
        && a.rotation == b.rotation && a.background == b.background && a.lineColour == b.lineColour
        && a.hidden == b.hidden && a.levelColour == b.levelColour;
}

// Gives the view settings through the dialog, as a user would.
void EnterSettings(ScriptedUiHooks& hooks, CMyQueltView& view)
{
    // The colour answers are used up in the order of the clicks below: background first, giving
    // bytes 1, 2, 3 in the record, then line colour, giving 250, 128, 7.
    hooks.colourAnswers = {RGB(1, 2, 3), RGB(250, 128, 7)};
    // The step is queued before OnPlot, since it has to be waiting when the dialog opens inside
    // that call.
    hooks.dialogSteps.push_back([](QDialog& dialog) {
        Edit(dialog, CPlotParamsDialog::IDC_FORMULA)->setText(QString::fromLatin1(kLongestFormula));
        // The two angles differ, so a save or load that swapped inclination and rotation would
        // show up.
        Edit(dialog, CPlotParamsDialog::IDC_INCLINATION)->setText("30");
        Edit(dialog, CPlotParamsDialog::IDC_ROTATION)->setText("75");
        // A click flips the box instead of setting it, so the result depends on what a new
        // document starts with. The record test expects hidden lines to end up on and colour by
        // level off.
        Click(dialog, CPlotParamsDialog::IDC_HIDDEN_LINES);
        Click(dialog, CPlotParamsDialog::IDC_COLOUR_BY_LEVEL);
        Click(dialog, CPlotParamsDialog::IDC_BACKGROUND_COLOUR);
        Click(dialog, CPlotParamsDialog::IDC_LINE_COLOUR);
        Click(dialog, CPlotParamsDialog::IDOK);
    });
    view.OnPlot();
}

} // namespace

// Qt Test runs initTestCase first, then each test, once per row where a function of the same name
// ending in _data supplies rows. Tests build their own hooks and windows and share just the folder
// below, so a new test that writes there needs file names of its own.
class EquationFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saveWritesRecordByteForByte();
    void saveCommandAsksForFileName();
    void saveCommandAddsTheExtension_data();
    void saveCommandAddsTheExtension();
    void openCommandShowsDialogWithFileSettings();
    void roundTripThroughFrameworkOpen();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void flagBytesOtherThanZeroAndOneCountAsOn();
    void anglesOutsideRangeGoToDialog();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void saveNeverReplacesWhatIsNotAFile_data();
    void saveNeverReplacesWhatIsNotAFile();
    void saveIntoFifoReachesItsReader();
    void unusualPaths_data();
    void unusualPaths();

private:
    QTemporaryDir m_folder;
};

// A failure here stops the whole run, so the other tests can rely on the folder and on a
// 90-character formula that passes the check.
void EquationFilesTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QCOMPARE(kLongestFormula.size(), 90);
    QCOMPARE(CheckSyntax(kLongestFormula.toStdString()), 0);
}

void EquationFilesTest::saveWritesRecordByteForByte()
{
    ScriptedUiHooks hooks;
    Window window(hooks);
    EnterSettings(hooks, window.view);
    // Checked before saving, so that a formula cut short by the dialog is not mistaken for a fault
    // in the record.
    QCOMPARE(QByteArray(window.view.Settings().formula), kLongestFormula);

    const QString path = m_folder.filePath("record.ecu");
    QVERIFY(window.view.SaveToPath(path));

    // The expected record is put together by hand, so any change of layout shows up here. The
    // formula takes 90 bytes and two zeros, 92 in all; the tail adds four 4-byte numbers, two
    // flags and two reserved bytes, 20 in all, which makes 112.
    QByteArray expected = kLongestFormula + QByteArray(2, '\0');
    // Numbers are stored lowest byte first. RGB(250, 128, 7) is 0x000780FA, so its bytes in the
    // file are 250, 128, 7, 0.
    const unsigned char tail[] = {
        30, 0, 0, 0,       // inclination
        75, 0, 0, 0,       // rotation
        1, 2, 3, 0,        // background 0x00030201
        250, 128, 7, 0,    // line colour
        1, 0,              // hidden lines on, colour by level off
        0, 0,              // reserved
    };
    // The length is passed explicitly because the tail contains zeros. Without it, append would
    // stop at the first one and add just the byte 30.
    expected.append(reinterpret_cast<const char*>(tail), sizeof tail);
    QCOMPARE(expected.size(), 112);
    QCOMPARE(ReadFileBytes(path), expected);
    QVERIFY(hooks.messages.isEmpty());
}

void EquationFilesTest::saveCommandAsksForFileName()
{
    ScriptedUiHooks hooks;
    Window window(hooks);
    const QString path = m_folder.filePath("chosen.ecu");
    QFile::remove(path);

    hooks.fileAnswers = {QString()}; // cancelled: nothing written
    window.view.OnFileSave();
    QVERIFY(!QFile::exists(path));

    hooks.fileAnswers = {path};
    window.view.OnFileSave();
    // This window keeps its new-document settings. The record is 112 bytes here too, as it is for
    // the 90-character formula.
    QCOMPARE(ReadFileBytes(path).size(), 112);

    // Answers are replaced for each command but requests pile up, so the cancelled chooser counts
    // as well.
    QCOMPARE(hooks.fileRequests.size(), 2);
    const FileChooserRequest& request = hooks.fileRequests.constFirst();
    QVERIFY(request.save);
    QCOMPARE(request.title, QString("Guardar como"));
    QCOMPARE(request.filter, QString("Archivos Ecuacion (*.ecu) | *.ecu||"));
    QCOMPARE(request.defaultExtension, QString(".ecu"));
    // The filter has a description and a pattern separated by a bar. Qt needs just the
    // description, which already carries the pattern in brackets.
    QCOMPARE(QtFileFilter(request.filter), QString("Archivos Ecuacion (*.ecu)"));
    QVERIFY(hooks.messages.isEmpty());
}

// The rows fix the rule: .ecu is added when the file name itself has no extension. Dots in folder
// names and a leading dot do not count as one, and an extension already typed is kept, whatever
// its case.
void EquationFilesTest::saveCommandAddsTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "comosave" << "comosave.ecu";
    QTest::newRow("dot in the folder only") << "with.dot/plain" << "with.dot/plain.ecu";
    QTest::newRow("hidden name") << ".hidden" << ".hidden.ecu";
    QTest::newRow("equation extension") << "already.ecu" << "already.ecu";
    QTest::newRow("capital extension") << "LOUD.ECU" << "LOUD.ECU";
    QTest::newRow("another extension") << "other.dat" << "other.dat";
}

void EquationFilesTest::saveCommandAddsTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // A new folder for each row, so a file left by another row cannot satisfy the checks.
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath("with.dot"));
    ScriptedUiHooks hooks;
    Window window(hooks);

    hooks.fileAnswers = {folder.filePath(typed)};
    window.view.OnFileSave();

    QVERIFY(hooks.messages.isEmpty());
    QCOMPARE(ReadFileBytes(folder.filePath(written)).size(), 112);
    // Where the name was extended, nothing may be left under the name as typed.
    if (typed != written)
        QVERIFY(!QFileInfo::exists(folder.filePath(typed)));
}

void EquationFilesTest::openCommandShowsDialogWithFileSettings()
{
    ScriptedUiHooks hooks;
    Window saved(hooks);
    EnterSettings(hooks, saved.view);
    const QString path = m_folder.filePath("open.ecu");
    QVERIFY(saved.view.SaveToPath(path));

    Window window(hooks);
    window.view.resize(kClientSize);
    window.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.view));
    // The dialog step only records what it sees, and the checks come after the command. A failing
    // QCOMPARE returns from the function it is in, so inside the step it would skip the click on
    // Cancel and leave the dialog open.
    QString shownFormula, shownInclination;
    bool topLeft = false;
    hooks.fileAnswers = {path};
    hooks.dialogSteps.push_back([&](QDialog& dialog) {
        shownFormula = Edit(dialog, CPlotParamsDialog::IDC_FORMULA)->text();
        shownInclination = Edit(dialog, CPlotParamsDialog::IDC_INCLINATION)->text();
        topLeft = Button(dialog, CPlotParamsDialog::IDC_TOP_LEFT)->isChecked();
        Click(dialog, CPlotParamsDialog::IDCANCEL);
    });
    window.view.OnFileOpen();

    QCOMPARE(hooks.fileRequests.constLast().filter, QString("Ecuation Files (*.ecu) | *.ecu||"));
    QVERIFY(!hooks.fileRequests.constLast().save);
    QCOMPARE(shownFormula, QString::fromLatin1(kLongestFormula));
    QCOMPARE(shownInclination, QString("30"));
    QVERIFY(topLeft);
    // Cancelling the dialog does not undo the opening: the window keeps the settings read from the
    // file.
    QVERIFY(SameSettings(window.view.Settings(), saved.view.Settings()));
    QCOMPARE(FindLabelCorner(window.view.ClientImage(), kLongestFormula), 0);

    QVERIFY(DeliverPendingPaints(window.view)); // the paint that shows the command's picture, without re-plotting
    QCOMPARE(FindLabelCorner(window.view.ClientImage(), kLongestFormula), 0);
    // A direct repaint plots again and moves the label from corner 0, top left, to corner 3,
    // bottom right.
    window.view.repaint();
    QCOMPARE(FindLabelCorner(window.view.ClientImage(), kLongestFormula), 3);
    // The open command leaves the document without a path name.
    QCOMPARE(window.doc.GetPathName(), QString());
}

void EquationFilesTest::roundTripThroughFrameworkOpen()
{
    ScriptedUiHooks hooks;
    Window saved(hooks);
    EnterSettings(hooks, saved.view);
    const QString path = m_folder.filePath("framework.ecu");
    QVERIFY(saved.view.SaveToPath(path));

    Window opened(hooks);
    QVERIFY(opened.view.OpenDocumentFile(path));
    QVERIFY(SameSettings(opened.view.Settings(), saved.view.Settings()));
    // The window was never shown, so its picture has the default 200x200 size and must match a
    // fresh drawing of that size.
    QCOMPARE(opened.view.ClientImage(), opened.view.RenderImage(200, 200));
    // EnterSettings' step was used up by the first window, so a dialog opened by OpenDocumentFile
    // would have no script and be counted here.
    QCOMPARE(hooks.unscriptedDialogs, 0);
    QVERIFY(hooks.messages.isEmpty());

    // Saving what was opened gives the same bytes back.
    const QString again = m_folder.filePath("framework-again.ecu");
    QVERIFY(opened.view.SaveToPath(again));
    QCOMPARE(ReadFileBytes(again), ReadFileBytes(path));
}

void EquationFilesTest::damagedFilesAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    const auto file = [](const char* name) { return DataFile(name); };
    const QString tooShort = QString::fromUtf8("El archivo %1 no es un archivo de ecuación válido: es demasiado corto.");
    QTest::newRow("empty, as save-as used to write") << file("empty.ecu") << tooShort.arg(file("empty.ecu"));
    // One byte less than a full record of 112.
    QTest::newRow("111 bytes") << file("short.ecu") << tooShort.arg(file("short.ecu"));
    QTest::newRow("no terminator")
        << file("no_terminator.ecu")
        << QString::fromUtf8("El archivo %1 no es un archivo de ecuación válido: la fórmula está dañada.")
               .arg(file("no_terminator.ecu"));
    QTest::newRow("formula failing the check")
        << file("syntax_error.ecu")
        << QString::fromUtf8("El archivo %1 no es un archivo de ecuación válido: "
                             "Error de Sintaxis: Dobles Operandos. Ej: 5*/3")
               .arg(file("syntax_error.ecu"));
    // The system's reason is not known here, so "%2" is filled in with itself and stays at the end
    // of the text. The test takes that ending as a sign to compare just the part before it.
    QTest::newRow("missing") << file("missing.ecu")
                             << QStringLiteral("No se puede abrir el archivo %1: %2").arg(file("missing.ecu"), "%2");
}

void EquationFilesTest::damagedFilesAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, message);

    ScriptedUiHooks hooks;
    Window window(hooks);
    // A good file is loaded first, so the window has settings and a picture of its own to lose
    // when the damaged file is refused.
    window.view.OpenDocumentFile(DataFile("flags_not_01.ecu"));
    const PlotSettings before = window.view.Settings();
    const QImage picture = window.view.ClientImage();

    QVERIFY(!window.view.OpenDocumentFile(path));
    hooks.fileAnswers = {path};
    window.view.OnFileOpen();

    // The file is opened directly and then through the command, and each way must give one
    // message. The count comes first because the loop would pass on an empty list.
    QCOMPARE(hooks.messages.size(), 2);
    for (const QString& shown : hooks.messages) {
        if (message.endsWith("%2"))
            QVERIFY2(shown.startsWith(message.chopped(2)), qPrintable(shown));
        else
            QCOMPARE(shown, message);
    }
    QCOMPARE(hooks.unscriptedDialogs, 0);
    QVERIFY(SameSettings(window.view.Settings(), before));
    QCOMPARE(window.view.ClientImage(), picture);
}

void EquationFilesTest::flagBytesOtherThanZeroAndOneCountAsOn()
{
    ScriptedUiHooks hooks;
    Window window(hooks);
    QVERIFY(window.view.OpenDocumentFile(DataFile("flags_not_01.ecu")));
    QCOMPARE(window.view.Settings().hidden, 1);
    QCOMPARE(window.view.Settings().levelColour, 1);
    // A COLORREF holds red in its lowest byte, so 0x00102030 is red 0x30, green 0x20, blue 0x10.
    // The colours sit just before the flags in the record, so a shifted read would show here too.
    QCOMPARE(window.view.Settings().background, COLORREF(0x00102030));
    QCOMPARE(window.view.Settings().lineColour, COLORREF(0x00405060));
}

void EquationFilesTest::anglesOutsideRangeGoToDialog()
{
    ScriptedUiHooks hooks;
    Window window(hooks);
    hooks.fileAnswers = {DataFile("angles_outside.ecu")};
    // Starts at -1 so that a dialog that never opened differs from one that opened before the
    // message, which would give 0.
    int messagesWhenOpened = -1;
    hooks.dialogSteps.push_back([&](QDialog& dialog) {
        messagesWhenOpened = hooks.messages.size();
        Click(dialog, CPlotParamsDialog::IDCANCEL);
    });
    window.view.OnFileOpen();

    QCOMPARE(messagesWhenOpened, 1);
    QCOMPARE(hooks.messages, QStringList{QString::fromUtf8("Introduzca un número entero entre 0 y 90.")});
    // The file's angles are kept as read, not clamped, after the message and the cancelled dialog,
    // and the window still has a picture.
    QCOMPARE(window.view.Settings().inclination, 120);
    QCOMPARE(window.view.Settings().rotation, -5);
    QVERIFY(!window.view.ClientImage().isNull());
}

void EquationFilesTest::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<bool>("readOnlyFolder"); // otherwise the disk is full
    QTest::newRow("read-only folder") << true;
    QTest::newRow("full disk") << false;
}

void EquationFilesTest::failedSaveKeepsOldFile()
{
    QFETCH(bool, readOnlyFolder);
    if (readOnlyFolder && geteuid() == 0)
        QSKIP("permissions do not bind the superuser");

    ScriptedUiHooks hooks;
    QTemporaryDir folder;
    const QString path = folder.filePath("old.ecu");
    QVERIFY(QFile::copy(DataFile("flags_not_01.ecu"), path));
    const QByteArray old = ReadFileBytes(path);

    Window window(hooks);
    bool saved = true;
    if (readOnlyFolder) {
        // Without write permission on the folder, no entry in it can be created, renamed or
        // removed. Execute permission stays so that the old file can still be reached.
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        saved = window.view.SaveToPath(path);
        // Restored before any check, since a failing check returns at once and QTemporaryDir could
        // not then delete the folder's contents.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        // A file-size limit below one record makes every write fail as on a full disk.
        const FileSizeLimit tiny(16);
        saved = window.view.SaveToPath(path);
    }

    QVERIFY(!saved);
    // Going over a file-size limit gives EFBIG, not the ENOSPC of a disk that is really full. The
    // text comes from strerror, so it follows the system's own wording.
    const QString reason = QString::fromUtf8(std::strerror(readOnlyFolder ? EACCES : EFBIG));
    QCOMPARE(hooks.messages, QStringList{QStringLiteral("No se puede guardar el archivo %1: %2").arg(path, reason)});
    QCOMPARE(ReadFileBytes(path), old);
    // The old file must be alone in the folder: a failed save leaves no partial or temporary file
    // behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"old.ecu"});
}

void EquationFilesTest::saveNeverReplacesWhatIsNotAFile_data()
{
    QTest::addColumn<bool>("fifo"); // otherwise a folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO nobody reads") << true
                                       << QString::fromUtf8(
                                              "es una tubería con nombre (FIFO) que ningún programa está leyendo");
    QTest::newRow("folder") << false << QStringLiteral("es una carpeta, no un archivo normal");
}

void EquationFilesTest::saveNeverReplacesWhatIsNotAFile()
{
    QFETCH(bool, fifo);
    QFETCH(QString, reason);
    ScriptedUiHooks hooks;
    QTemporaryDir folder;
    const QString path = folder.filePath("destino.ecu");
    const QByteArray name = QFile::encodeName(path);
    QCOMPARE(fifo ? mkfifo(name.constData(), 0600) : mkdir(name.constData(), 0700), 0);

    Window window(hooks);
    QVERIFY(!window.view.SaveToPath(path));
    QCOMPARE(hooks.messages, QStringList{QStringLiteral("No se puede guardar el archivo %1: %2").arg(path, reason)});
    struct stat status = {};
    // lstat does not follow links, so a symbolic link put in place of the target would be noticed.
    QCOMPARE(lstat(name.constData(), &status), 0);
    QVERIFY(fifo ? S_ISFIFO(status.st_mode) : S_ISDIR(status.st_mode));
    // Qt lists a FIFO only when System is given, and Hidden brings in leftovers whose names start
    // with a dot.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"destino.ecu"});
}

void EquationFilesTest::saveIntoFifoReachesItsReader()
{
    ScriptedUiHooks hooks;
    QTemporaryDir folder;
    const QString path = folder.filePath("tuberia.ecu");
    const QByteArray name = QFile::encodeName(path);
    QCOMPARE(mkfifo(name.constData(), 0600), 0);
    // One record fits in the pipe, so the reader can take it after the save returns.
    const int reader = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The reading end is open before the save, which is what sets this case apart from the FIFO
    // nobody reads. O_NONBLOCK lets the open return although no writer exists yet.
    QVERIFY(reader >= 0);

    Window window(hooks);
    EnterSettings(hooks, window.view);
    const bool saved = window.view.SaveToPath(path);
    // Much larger than one record, so extra bytes written to the pipe would be read too and fail
    // the comparison.
    QByteArray received(1024, '\0');
    const ssize_t got = read(reader, received.data(), received.size());
    // Closed before the checks, because a failing one returns and would leave the descriptor open.
    close(reader);
    QVERIFY(saved);
    QVERIFY(hooks.messages.isEmpty());
    // A failed read gives -1, which becomes an empty array and then differs from the copy.
    received.truncate(got < 0 ? 0 : int(got));

    const QString copy = folder.filePath("copia.ecu");
    QVERIFY(window.view.SaveToPath(copy));
    QCOMPARE(received, ReadFileBytes(copy));
    struct stat status = {};
    QCOMPARE(lstat(name.constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
}

void EquationFilesTest::unusualPaths_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("non-ASCII") << QString::fromUtf8("superficies ñandú/ecuación €ß 曲面.ecu");
    // Ten folder names of 38 characters and two of 39, each with its slash, make 470 characters
    // before "z.ecu". The path is thus past 260 whatever the temporary folder is called, while
    // each single name stays well under the usual limit of 255 bytes.
    QString deep;
    for (int i = 0; i < 12; ++i)
        deep += QString("carpeta-con-un-nombre-bastante-largo-%1/").arg(i);
    QTest::newRow("longer than 260 characters") << deep + "z.ecu";
}

void EquationFilesTest::unusualPaths()
{
    QFETCH(QString, relativePath);
    ScriptedUiHooks hooks;
    const QString path = m_folder.filePath(relativePath);
    // The folders are made here, so the test is about opening and saving under such names and not
    // about creating folders.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));

    Window saved(hooks);
    EnterSettings(hooks, saved.view);
    QVERIFY(saved.view.SaveToPath(path));
    Window opened(hooks);
    QVERIFY(opened.view.OpenDocumentFile(path));
    QVERIFY(SameSettings(opened.view.Settings(), saved.view.Settings()));
    QVERIFY(hooks.messages.isEmpty());
}

// The moc output is included after this line because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(EquationFilesTest)
#include "EquationFilesTest.moc"
