// "Exportar para impresión 3D": the size asked first, then the chooser, the name written and the
// window's surface as an STL solid. Bad sizes and failures are shown and write nothing.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "docview/CSolidSizeDialog.h"
#include "docview/SolidExport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/QtDiskFiles.h"
#include "tests/support/ShownView.h"
#include "tests/support/StlFileReader.h"

using namespace DocviewTest;

namespace {

const QSize kClientSize(300, 200);

QLineEdit* SizeField(QDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("IDC_SOLID_SIZE")); }

void PressSolid(QDialog& dialog, const char* button)
{
    dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// Types each text in turn into the size field and presses Aceptar; records what the field showed.
ScriptedUiHooks::DialogStep TypeSizes(QStringList typed, QString* shown = nullptr)
{
    return [typed, shown](QDialog& dialog) {
        if (shown)
            *shown = SizeField(dialog)->text();
        for (const QString& text : typed) {
            SizeField(dialog)->setText(text);
            PressSolid(dialog, "IDOK");
        }
    };
}

float Widest(const std::vector<ReadTriangle>& triangles)
{
    float widest = 0;
    for (const ReadTriangle& t : triangles)
        for (const SolidPoint& p : {t.corners.a, t.corners.b, t.corners.c})
            widest = std::max(widest, p.x);
    return widest;
}

} // namespace

class SolidExportTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void nameOfTheChoice_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("path");
        QTest::newRow("no extension") << "/d/silla" << "/d/silla.stl";
        QTest::newRow("stl in capitals") << "/d/silla.STL" << "/d/silla.STL";
        QTest::newRow("ends in a dot") << "/d/punto." << "/d/punto.stl";
        QTest::newRow("another extension is part of the name") << "/d/foto.png" << "/d/foto.png.stl";
        QTest::newRow("only .stl") << "/d/.stl" << "/d/.stl";
        QTest::newRow("dot in the folder only") << "/d/con.punto/silla" << "/d/con.punto/silla.stl";
    }

    void nameOfTheChoice()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, path);
        QCOMPARE(SolidChooserRequest().target(chosen, 0), path);
    }

    // The dialog offers 100 mm; the chooser saves STL files and asks before replacing one; the file is
    // the window's surface at the size given, and the next export offers that size.
    void commandAsksTheSizeThenTheFile()
    {
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        QString offered;
        QString caption;
        QString label;
        hooks.dialogSteps.push_back([&](QDialog& dialog) {
            caption = dialog.windowTitle();
            for (const QLabel* named : dialog.findChildren<QLabel*>())
                if (named->buddy() == SizeField(dialog))
                    label = named->text();
            TypeSizes({"150"}, &offered)(dialog);
        });
        const QString folder = m_dir.filePath("pedida");
        QVERIFY(QDir().mkpath(folder));
        hooks.fileAnswers.push_back(folder + "/silla");
        shown.view.OnFileExportSolid();

        QCOMPARE(caption, QStringLiteral("Exportar para impresión 3D"));
        QCOMPARE(label, QStringLiteral("Tamaño (mm)"));
        QCOMPARE(offered, QStringLiteral("100"));
        QCOMPARE(hooks.fileRequests.size(), 1);
        const FileChooserRequest& request = hooks.fileRequests.constFirst();
        QVERIFY(request.save);
        QVERIFY(request.confirmReplace);
        QCOMPARE(request.title, QStringLiteral("Exportar para impresión 3D"));
        QCOMPARE(QtFileFilter(request.filter), QStringLiteral("Modelos para impresión 3D STL (*.stl)"));
        QVERIFY(hooks.messages.isEmpty());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"silla.stl"}));

        // The window's default surface over the fixed grid: 2 · 33 · 31 + 6 · 31 + 6 · 33 triangles.
        const QByteArray bytes = ReadFileBytes(folder + "/silla.stl");
        QVERIFY(bytes.startsWith("Quelt, mm, Z=(sin(x)+cos(y))/60"));
        const std::vector<ReadTriangle> triangles = ReadStl(bytes.toStdString());
        QCOMPARE(triangles.size(), std::size_t(2430));
        QCOMPARE(Widest(triangles), 150.0f);

        hooks.dialogSteps.push_back(TypeSizes({}, &offered));
        shown.view.OnFileExportSolid();
        QCOMPARE(offered, QStringLiteral("150"));
        QCOMPARE(hooks.fileRequests.size(), 1);
    }

    // A size that is no number, or beyond the limits, gets the framework's message and the dialog
    // stays open; the locale's comma is a decimal point.
    void badSizesAreRefusedInTheDialog()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        hooks.dialogSteps.push_back(TypeSizes({"cien", "0.5", "10001", "  ", "75,5"}));
        const QString folder = m_dir.filePath("mal");
        QVERIFY(QDir().mkpath(folder));
        hooks.fileAnswers.push_back(folder + "/s.stl");
        shown.view.OnFileExportSolid();
        QLocale::setDefault(before);

        QCOMPARE(hooks.messages, QStringList({"Introduzca un número.", "Introduzca un número entre 1 y 10000.",
                                              "Introduzca un número entre 1 y 10000.", "Introduzca un número."}));
        QCOMPARE(hooks.unfinishedDialogs, 0);
        QCOMPARE(Widest(ReadStl(ReadFileBytes(folder + "/s.stl").toStdString())), 75.5f);
    }

    void cancellingWritesNothing()
    {
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        const QString folder = m_dir.filePath("nada");
        QVERIFY(QDir().mkpath(folder));
        // Cancelar in the dialog asks for no file.
        hooks.dialogSteps.push_back([](QDialog& dialog) {
            SizeField(dialog)->setText("120");
            PressSolid(dialog, "IDCANCEL");
        });
        hooks.fileAnswers.push_back(folder + "/s.stl");
        shown.view.OnFileExportSolid();
        QVERIFY(hooks.fileRequests.isEmpty());
        // A cancelled chooser writes nothing, and the size cancelled before is not offered.
        QString offered;
        hooks.fileAnswers.clear();
        hooks.dialogSteps.push_back(TypeSizes({"90"}, &offered));
        shown.view.OnFileExportSolid();
        QCOMPARE(offered, QStringLiteral("100"));
        QCOMPARE(hooks.fileRequests.size(), 1);
        QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(hooks.messages.isEmpty());
    }

    // A name that cannot be written is reported with why, and what was there stays.
    void failuresAreShownAndLeaveWhatWasThere()
    {
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        const QString folder = m_dir.filePath("carpeta.stl");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!shown.view.ExportSolid(folder, SolidSize{}));
        QCOMPARE(hooks.messages, QStringList({"No se puede guardar el archivo " + folder
                                              + ": es una carpeta, no un archivo normal"}));
        QVERIFY(QFileInfo(folder).isDir());
        const QString missing = m_dir.filePath("no/existe/s.stl");
        QVERIFY(!shown.view.ExportSolid(missing, SolidSize{}));
        QCOMPARE(hooks.messages.size(), 2);
        QVERIFY(hooks.messages.at(1).startsWith("No se puede guardar el archivo " + missing + ": "));
        QVERIFY(!QFile::exists(missing));
    }

    // The surface written is the one the window shows, after a plot.
    void theWindowsSurfaceIsWritten()
    {
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        hooks.dialogSteps.push_back(Enter({"x*y/20", "55", "35"}));
        shown.view.OnPlot();
        const QString path = m_dir.filePath("silla.stl");
        QVERIFY(shown.view.ExportSolid(path, SolidSize{}));
        const QByteArray bytes = ReadFileBytes(path);
        QVERIFY(bytes.startsWith("Quelt, mm, Z=x*y/20"));
        QCOMPARE(ReadStl(bytes.toStdString()).size(), std::size_t(2430));
    }
};

QTEST_MAIN(SolidExportTest)
#include "SolidExportTest.moc"
