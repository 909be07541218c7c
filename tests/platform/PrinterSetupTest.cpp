// Configurar impresora through the real Qt hooks: the chooser's controls, its "Aceptar", and the
// printer that the next print uses.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "platform/PrintPicture.h"
#include "platform/PrinterHooks.h"

namespace {

// What the chooser showed, read while it was open.
struct Seen
{
    QString title;
    QStringList buttons;
    QString defaultButton;
    QStringList printers;
    bool hasPaperA5 = false;
    bool hasLandscape = false;
    // Centre of the chooser's frame minus centre of the owner's, so a perfectly centred chooser
    // gives (0, 0).
    QPoint centreOffset;
};

// Runs the printer-setup chooser; while it is open, reads it, lets work choose, then presses the
// button with the text given (or closes the chooser when there is none).
bool RunSetup(QPrinter& printer, QWidget* owner, Seen& seen, const QString& press,
              const std::function<void(QDialog&)>& work = {})
{
    // Armed before the call below, because that call returns only once the chooser is closed. The
    // zero timeout fires from the event loop running meanwhile, so the references captured here
    // still point at live locals of this function.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.title = dialog->windowTitle();
        seen.centreOffset = dialog->frameGeometry().center() - owner->frameGeometry().center();
        // Only remembered in the loop and clicked at the end, since the click closes the chooser
        // and work must act on it first. The text must match in full, mnemonic ampersand included.
        QPushButton* toPress = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            seen.buttons << button->text();
            if (button->isDefault())
                seen.defaultButton = button->text();
            if (button->text() == press)
                toPress = button;
        }
        // The boxes are told apart by content: one listing A5 counts as the paper box, and the
        // items of the others are taken as printers.
        for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
            if (box->findText(QStringLiteral("A5")) >= 0)
                seen.hasPaperA5 = true;
            else
                for (int i = 0; i < box->count(); ++i)
                    seen.printers << box->itemText(i);
        }
        for (QRadioButton* radio : dialog->findChildren<QRadioButton*>())
            seen.hasLandscape |= radio->text() == QStringLiteral("&Horizontal");
        if (work)
            work(*dialog);
        // A text that matches no button falls back to reject, so the chooser closes and the test
        // does not hang in its event loop.
        if (toPress)
            toPress->click();
        else
            dialog->reject();
    });
    QtPrinterHooks hooks;
    return hooks.PrintSetupDialog(printer, owner);
}

void ChooseA5Landscape(QDialog& dialog)
{
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
        if (box->findText(QStringLiteral("A5")) >= 0)
            box->setCurrentIndex(box->findText(QStringLiteral("A5")));
    // click() acts as a user's press and emits clicked(), which setChecked() would not.
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
        if (radio->text() == QStringLiteral("&Horizontal"))
            radio->click();
}

// The page size in points that a PDF file declares.
QSizeF PdfMediaBox(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    // Latin-1 turns each byte into one character, so binary streams in the file cannot spoil the
    // decoding. An unreadable file or a missing box yields an invalid size of -1 by -1, which
    // fails the caller's range check.
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

} // namespace

class PrinterSetupTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QWidget m_owner;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_owner.setGeometry(300, 150, 700, 500);
        m_owner.show();
        // The chooser's offset is measured against this window's frame, so the window has to be on
        // screen before a test opens the chooser.
        QVERIFY(QTest::qWaitForWindowExposed(&m_owner));
    }

    void chooserOffersPrinterPaperAndOrientation()
    {
        QPrinter printer(QPrinter::HighResolution);
        Seen seen;
        RunSetup(printer, &m_owner, seen, QStringLiteral("Cancelar"));
        QCOMPARE(seen.title, QStringLiteral("Configurar impresora"));
        QCOMPARE(seen.defaultButton, QStringLiteral("Aceptar"));
        QVERIFY2(!seen.buttons.contains(QStringLiteral("Imprimir")) && !seen.buttons.contains(QStringLiteral("Im&primir")),
                 qPrintable(seen.buttons.join(", ")));
        QVERIFY(seen.buttons.contains(QStringLiteral("Cancelar")));
        QCOMPARE(seen.printers.value(seen.printers.size() - 1), QStringLiteral("Imprimir a archivo (PDF)"));
        QVERIFY(seen.hasPaperA5);
        QVERIFY(seen.hasLandscape);
        // The sum of the horizontal and vertical offsets: (2, -2) still passes, (3, 2) does not.
        QVERIFY2(seen.centreOffset.manhattanLength() <= 4, "centred over the main window");
    }

    void acceptedChoicesReachTheNextPrint()
    {
        QPrinter printer(QPrinter::HighResolution);
        // Start values that differ from A5 landscape, so the checks below can hold only if the
        // chooser's choices reached the printer.
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        Seen seen;
        QVERIFY(RunSetup(printer, &m_owner, seen, QStringLiteral("Aceptar"), ChooseA5Landscape));
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A5);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);

        // The print that follows puts its picture on an A5 page lying on its side.
        const QString pdf = m_dir.filePath("a5.pdf");
        printer.setOutputFileName(pdf);
        VectorPicture picture;
        picture.size = CSize{400, 300};
        picture.elements.emplace_back(VectorFill{CRect{0, 0, 400, 300}, RGB(0, 0, 0)});
        QVERIFY(PrintPicture(printer, picture));
        const QSizeF page = PdfMediaBox(pdf);
        // A5 is 148 by 210 mm; on its side that is 210 / 25.4 * 72 = 595.3 points wide and 148 /
        // 25.4 * 72 = 419.5 high. The tolerance admits sizes rounded to whole points.
        QVERIFY2(qAbs(page.width() - 595.3) < 1.5 && qAbs(page.height() - 419.5) < 1.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
    }

    void cancelLeavesThePrinterAsItWas()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Portrait);
        Seen seen;
        // The choices are made in the open chooser before it is cancelled, so this would catch a
        // chooser that writes to the printer at each change.
        QVERIFY(!RunSetup(printer, &m_owner, seen, QStringLiteral("Cancelar"), ChooseA5Landscape));
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    }
};

QTEST_MAIN(PrinterSetupTest)
#include "PrinterSetupTest.moc"
