// "Exportar imagen": the chooser, the name written, and the two files: the window's pixels as PNG
// and its visible lines as SVG. Failures are shown and leave what was there.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "docview/CMyQueltDoc.h"
#include "docview/CMyQueltView.h"
#include "docview/ImageExport.h"
#include "image/PngEncoder.h"
#include "platform/UiHooks.h"
#include "platform/PixelImage.h"
#include "device/RasterDC.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ShownView.h"
#include "tests/support/MeshRuns.h"
#include "tests/support/QtDiskFiles.h"
#include "tests/support/SvgPicture.h"
#include "vector/SvgDocument.h"

using namespace DocviewTest;

Q_DECLARE_METATYPE(ImageFormat)

namespace {

const QSize kClientSize(380, 260);

// A plot with hidden lines, new angles and the label at the top right, as the dialog leaves it.
void PlotSaddle(ShownView& shown, ScriptedUiHooks& hooks)
{
    hooks.dialogSteps.push_back([](QDialog& dialog) {
        Button(dialog, CPlotParamsDialog::IDC_HIDDEN_LINES)->setChecked(true);
        Enter({"x*y/20", "55", "35", 1, CPlotParamsDialog::IDOK})(dialog);
    });
    shown.view.OnPlot();
}

// Works Qt's own chooser as a person would: in folder, picks the type, types the name and presses
// the save button; each question about replacing a file gets the next answer. A chooser still open
// when the answers have run out is cancelled. Runs once the next chooser is open.
struct ChooserScript
{
    QString folder;
    int filter = 0;
    QString typed;
    QList<QMessageBox::StandardButton> answers;
    QStringList questions; // the text of each question asked

    void Arm()
    {
        QTimer::singleShot(0, [this] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            chooser->setDirectory(folder);
            chooser->selectNameFilter(chooser->nameFilters().at(filter));
            chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
            int asked = 0;
            do {
                if (asked < answers.size())
                    ArmAnswer(answers.at(asked));
                ++asked;
                QMetaObject::invokeMethod(chooser, "accept");
            } while (chooser->isVisible() && asked < answers.size());
            if (chooser->isVisible())
                chooser->reject();
        });
    }

private:
    void ArmAnswer(QMessageBox::StandardButton answer)
    {
        QTimer::singleShot(0, [this, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                questions << box->text();
                box->button(answer)->click();
            }
        });
    }
};

} // namespace

class ImageExportTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void targetOfTheChoice_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("path");
        QTest::addColumn<ImageFormat>("format");
        QTest::newRow("png, no extension") << "/d/silla" << 0 << "/d/silla.png" << ImageFormat::Png;
        QTest::newRow("svg, no extension") << "/d/silla" << 1 << "/d/silla.svg" << ImageFormat::Svg;
        QTest::newRow("png named, svg shown") << "/d/silla.PNG" << 1 << "/d/silla.PNG" << ImageFormat::Png;
        QTest::newRow("svg named, png shown") << "/d/silla.svg" << 0 << "/d/silla.svg" << ImageFormat::Svg;
        QTest::newRow("other extension is part of the name") << "/d/silla.v2" << 1 << "/d/silla.v2.svg"
                                                             << ImageFormat::Svg;
        QTest::newRow("jpg is written as png") << "/d/foto.jpg" << 0 << "/d/foto.jpg.png" << ImageFormat::Png;
        QTest::newRow("dot in the folder only") << "/d/con.punto/silla" << 1 << "/d/con.punto/silla.svg"
                                                << ImageFormat::Svg;
        QTest::newRow("png typed twice") << "/d/silla.png.png" << 0 << "/d/silla.png.png" << ImageFormat::Png;
        QTest::newRow("only .png") << "/d/.png" << 0 << "/d/.png" << ImageFormat::Png;
        QTest::newRow("only .png, svg shown") << "/d/.png" << 1 << "/d/.png" << ImageFormat::Png;
        QTest::newRow("only .svg") << "/d/.svg" << 0 << "/d/.svg" << ImageFormat::Svg;
        QTest::newRow("hidden name") << "/d/.oculto" << 0 << "/d/.oculto.png" << ImageFormat::Png;
        QTest::newRow("ends in a dot") << "/d/punto." << 0 << "/d/punto.png" << ImageFormat::Png;
        QTest::newRow("ends in a dot, svg") << "/d/punto." << 1 << "/d/punto.svg" << ImageFormat::Svg;
        QTest::newRow("quotes and spaces") << "/d/año \"raro\" #1" << 0 << "/d/año \"raro\" #1.png"
                                           << ImageFormat::Png;
    }

    void targetOfTheChoice()
    {
        QFETCH(QString, chosen);
        QFETCH(int, filter);
        QFETCH(QString, path);
        QFETCH(ImageFormat, format);
        const ExportTarget target = ExportTargetOf(chosen, filter);
        QCOMPARE(target.path, path);
        QCOMPARE(target.format, format);
    }

    // The chooser saves, is titled and offers both types in Spanish; the name gets the chosen type's
    // extension, and that type is written.
    void commandAsksAndAddsTheExtension_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::newRow("png") << 0 << "elegida.png";
        QTest::newRow("svg") << 1 << "elegida.svg";
    }

    void commandAsksAndAddsTheExtension()
    {
        QFETCH(int, filter);
        QFETCH(QString, written);
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        const QString folder = m_dir.filePath(QString::number(filter));
        QVERIFY(QDir().mkpath(folder));
        hooks.fileAnswers.push_back(folder + "/elegida");
        hooks.filterAnswers.push_back(filter);
        shown.view.OnFileExportImage();

        QCOMPARE(hooks.fileRequests.size(), 1);
        const FileChooserRequest& request = hooks.fileRequests.constFirst();
        QVERIFY(request.save);
        QCOMPARE(request.title, QStringLiteral("Exportar imagen"));
        QCOMPARE(QtFileFilter(request.filter),
                 QStringLiteral("Imágenes PNG (*.png);;Imágenes vectoriales SVG (*.svg)"));
        QVERIFY(request.chosenFilter);
        QVERIFY(hooks.messages.isEmpty());
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({written}));
        const QByteArray bytes = ReadFileBytes(folder + "/" + written);
        QCOMPARE(bytes.startsWith("\x89PNG"), filter == 0);
        QCOMPARE(bytes.startsWith("<?xml"), filter == 1);

        // Cancelling writes nothing and says nothing.
        shown.view.OnFileExportImage();
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
        QVERIFY(hooks.messages.isEmpty());
    }

    // The PNG file is the window's pixels, encoded by the renderer's own encoder.
    void pngIsTheWindowsPixels()
    {
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        PlotSaddle(shown, hooks);
        const QString path = m_dir.filePath("ventana.png");
        QVERIFY(shown.view.ExportImage(path, ImageFormat::Png));
        const QImage read(path);
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), shown.view.ClientImage());

        PixelBuffer drawn(kClientSize.width(), kClientSize.height());
        RasterDC dc(drawn);
        DrawPlotPicture(
            dc,
            PlotRequest{shown.view.Settings(),
                        PlotFrame{LabelCorner::TopRight, CSize{kClientSize.width(), kClientSize.height()}}});
        std::string expected;
        QVERIFY(EncodePng(drawn, expected));
        QCOMPARE(ReadFileBytes(path), QByteArray::fromStdString(expected));
    }

    // The SVG file holds the window's visible lines: read back, each run lies on a segment of the
    // mesh, and walked along it they give the window's pixels exactly.
    void svgIsTheWindowsLines()
    {
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        PlotSaddle(shown, hooks);
        const QString path = m_dir.filePath("ventana.svg");
        QVERIFY(shown.view.ExportImage(path, ImageFormat::Svg));
        const QByteArray bytes = ReadFileBytes(path);
        // The file holds the whole document, written once: nothing cut short, nothing appended. That
        // the document shows the window is held below.
        QCOMPARE(bytes, QByteArray::fromStdString(SvgDocument(shown.view.PictureLines())));

        VectorPicture read;
        std::string error;
        QVERIFY2(SvgPicture::Read(bytes.toStdString(), read, error), error.c_str());
        QCOMPARE(read.size.cx, kClientSize.width());
        MeshRuns::SegmentLogDC segments(kClientSize.width(), kClientSize.height());
        DrawPlotPicture(
            segments,
            PlotRequest{shown.view.Settings(),
                        PlotFrame{LabelCorner::TopRight, CSize{kClientSize.width(), kClientSize.height()}}});
        PixelBuffer painted;
        const MeshRuns::Rebuilt rebuilt = MeshRuns::PaintPicture(read, segments.segments, painted);
        QVERIFY2(rebuilt.ok, rebuilt.fault.c_str());
        QVERIFY(rebuilt.runs > 500);
        QCOMPARE(ImageTakingOver(std::move(painted)), shown.view.ClientImage());
    }

    // A name that cannot be written is reported with the system's reason or why it was refused, and
    // what was there stays.
    void failuresAreShownAndLeaveTheOldFile_data()
    {
        QTest::addColumn<ImageFormat>("format");
        QTest::newRow("png") << ImageFormat::Png;
        QTest::newRow("svg") << ImageFormat::Svg;
    }

    void failuresAreShownAndLeaveTheOldFile()
    {
        QFETCH(ImageFormat, format);
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());

        const QString folder = m_dir.filePath("carpeta.png");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!shown.view.ExportImage(folder, format));
        QCOMPARE(hooks.messages, QStringList({"No se puede guardar el archivo " + folder
                                              + ": es una carpeta, no un archivo normal"}));
        QVERIFY(QFileInfo(folder).isDir());

        const QString missing = m_dir.filePath("no/existe/imagen.svg");
        QVERIFY(!shown.view.ExportImage(missing, format));
        QCOMPARE(hooks.messages.size(), 2);
        QVERIFY(hooks.messages.at(1).startsWith("No se puede guardar el archivo " + missing + ": "));
        QVERIFY(hooks.messages.at(1).size() > QString("No se puede guardar el archivo " + missing + ": ").size());
        QVERIFY(!QFile::exists(missing));
    }

    // Qt's chooser takes the name as typed: quotes are part of it, and the chosen type's extension
    // is added as the table above says.
    void chooserTakesTheNameAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::newRow("quotes") << "año \"raro\" #1" << 0 << "año \"raro\" #1.png";
        QTest::newRow("only .png") << ".png" << 0 << ".png";
        QTest::newRow("ends in a dot") << "punto." << 1 << "punto.svg";
        QTest::newRow("jpg") << "foto.jpg" << 0 << "foto.jpg.png";
    }

    void chooserTakesTheNameAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QtUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        const QString folder = m_dir.filePath(QStringLiteral("tal-cual/") + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        ChooserScript script{folder, filter, typed, {}, {}};
        script.Arm();
        shown.view.OnFileExportImage();
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({written}));
        QVERIFY(script.questions.isEmpty());
    }

    // Exporting over an existing file asks first, about the file that would be written; "No" leaves
    // the chooser open and the file as it was, "Sí" replaces it.
    void exportAsksBeforeReplacing()
    {
        QtUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        const QString folder = m_dir.filePath(QStringLiteral("reemplazo"));
        QVERIFY(QDir().mkpath(folder));
        const QString existing = folder + QStringLiteral("/silla.png");
        QVERIFY(WriteFileBytes(existing, "lo que había"));

        ChooserScript refused{folder, 0, QStringLiteral("silla"), {QMessageBox::No}, {}};
        refused.Arm();
        shown.view.OnFileExportImage();
        QCOMPARE(refused.questions, QStringList({"El archivo silla.png ya existe.\n¿Desea reemplazarlo?"}));
        QCOMPARE(ReadFileBytes(existing), QByteArray("lo que había"));

        ChooserScript accepted{folder, 0, QStringLiteral("silla"), {QMessageBox::Yes}, {}};
        accepted.Arm();
        shown.view.OnFileExportImage();
        QCOMPARE(accepted.questions.size(), 1);
        QVERIFY(ReadFileBytes(existing).startsWith("\x89PNG"));

        // A new name asks nothing.
        ChooserScript fresh{folder, 1, QStringLiteral("nueva"), {QMessageBox::No}, {}};
        fresh.Arm();
        shown.view.OnFileExportImage();
        QVERIFY(fresh.questions.isEmpty());
        QVERIFY(QFile::exists(folder + QStringLiteral("/nueva.svg")));
    }

    // Guardar replaces an equation file without a question, as it always did.
    void saveReplacesWithoutAsking()
    {
        QtUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        const QString folder = m_dir.filePath(QStringLiteral("guardar"));
        QVERIFY(QDir().mkpath(folder));
        const QString existing = folder + QStringLiteral("/silla.ecu");
        QVERIFY(WriteFileBytes(existing, "lo que había"));
        ChooserScript script{folder, 0, QStringLiteral("silla"), {QMessageBox::No}, {}};
        script.Arm();
        shown.view.OnFileSave();
        QVERIFY(script.questions.isEmpty());
        QCOMPARE(ReadFileBytes(existing).size(), 112);
    }
};

QTEST_MAIN(ImageExportTest)
#include "ImageExportTest.moc"
