// Where the program's dialogs open: through Qt's own hooks, each modal window is owned by the main
// window (the colour chooser by the plot dialog that opened it) and centred over its owner, offers
// nothing to minimise or maximise, and stays on the screen, with the main window, when a window
// manager minimises it all the same.

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/CMainFrame.h"
#include "app/CMyQueltApp.h"
#include "docview/CPlotParamsDialog.h"
#include "platform/PrinterHooks.h"
#include "platform/UiHooks.h"
#include "res/Resource.h"
#include "tests/support/AppSession.h"

namespace {

using AppSession::NoPrinterHooks;

// Centred to the eye: Qt rounds the halves of odd sizes and frames.
constexpr int kCentred = 8;

// One modal window as it was seen while open.
struct Seen
{
    QString kind;
    QWidget* owner = nullptr; // only compared: the owner may be gone by the time it is read
    QString ownerKind;
    QPoint centreOffset; // from its owner's centre
};

// Answers the modal windows that open, one step each, in order; records each before its step runs.
// A window that opens after the steps have run out is closed at once, so nothing waits for a person.
class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget& modal)>;

    explicit ModalScript(QList<Step> steps) : m_steps(std::move(steps)) { qApp->installEventFilter(this); }
    ~ModalScript() override { qApp->removeEventFilter(this); }

    QList<Seen> seen;
    int unscripted = 0;
    bool Done() const { return m_steps.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow())
            return false;
        if (event->type() == QEvent::Show && dialog->isModal()) {
            Schedule(dialog);
        } else if (event->type() == QEvent::Hide) {
            // The modal window underneath may stay open (a validation message over the plot dialog).
            QTimer::singleShot(0, this, [this] {
                auto* under = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (under && under->isVisible())
                    Schedule(under);
            });
        }
        return false;
    }

private:
    // Answers the dialog once the event that showed or uncovered it is over; a dialog scheduled
    // twice over is answered once, and one hidden and shown again while its step runs (minimised
    // and brought back) is not answered again.
    void Schedule(QDialog* dialog)
    {
        m_pending = dialog;
        QTimer::singleShot(0, this, [this] {
            const QPointer<QDialog> modal = m_pending;
            m_pending = nullptr;
            if (modal && modal->isVisible() && modal != m_answering)
                Answer(*modal);
        });
    }

    void Answer(QDialog& modal)
    {
        if (m_steps.isEmpty()) {
            ++unscripted;
            modal.reject();
            return;
        }
        Seen one;
        one.kind = QString::fromLatin1(modal.metaObject()->className());
        one.owner = modal.parentWidget();
        if (one.owner)
            one.ownerKind = QString::fromLatin1(one.owner->metaObject()->className());
        if (one.owner)
            one.centreOffset = modal.frameGeometry().center() - one.owner->window()->frameGeometry().center();
        seen << one;
        const Step step = m_steps.takeFirst();
        const QPointer<QDialog> outer = m_answering;
        m_answering = &modal;
        step(modal);
        m_answering = outer;
    }

    QList<Step> m_steps;
    QPointer<QDialog> m_pending;
    QPointer<QDialog> m_answering;
};

void PressMessageOk(QWidget& modal)
{
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (box)
        box->button(QMessageBox::Ok)->click();
    else
        static_cast<QDialog&>(modal).reject();
}

void Click(QWidget& dialog, int id)
{
    if (auto* plot = qobject_cast<CPlotParamsDialog*>(&dialog))
        static_cast<QAbstractButton*>(plot->GetDlgItem(id))->click();
    else
        static_cast<QDialog&>(dialog).reject();
}

void Type(QWidget& dialog, int id, const QString& text)
{
    if (auto* plot = qobject_cast<CPlotParamsDialog*>(&dialog))
        static_cast<QLineEdit*>(plot->GetDlgItem(id))->setText(text);
}

} // namespace

class DialogPlacementTest : public QObject
{
    Q_OBJECT

private:
    AppSession::TemporaryProfile m_profile;
    QtUiHooks m_ui;
    NoPrinterHooks m_printer;
    std::unique_ptr<CMyQueltApp> m_app;

    CMainFrame& Frame() { return *m_app->GetMainWnd(); }

    void VerifyOwnedByFrame(const QList<Seen>& seen, int count)
    {
        QCOMPARE(seen.size(), count);
        for (const Seen& one : seen) {
            if (one.kind == QLatin1String("QColorDialog"))
                continue;
            QVERIFY2(one.owner == &Frame(), qPrintable(one.kind + " is not owned by the main window"));
            QVERIFY2(one.centreOffset.manhattanLength() <= kCentred,
                     qPrintable(QStringLiteral("%1 is %2,%3 off the main window's centre")
                                    .arg(one.kind)
                                    .arg(one.centreOffset.x())
                                    .arg(one.centreOffset.y())));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_profile.Use());
        m_app = std::make_unique<CMyQueltApp>(m_ui, m_printer);
        QVERIFY(m_app->InitInstance(QStringList()));
        // Small and off the screen's centre, where a dialog centred on the screen would not be, with
        // room above and below for the plot dialog, which is taller than the window.
        Frame().setGeometry(20, 80, 560, 440);
        QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    }

    void cleanupTestCase() { m_app.reset(); }

    void plotDialogAndItsMessages()
    {
        ModalScript script({
            [](QWidget& dialog) {
                Type(dialog, CPlotParamsDialog::IDC_FORMULA, "5*/3");
                Click(dialog, CPlotParamsDialog::IDOK);
            },
            PressMessageOk, // the syntax message
            [](QWidget& dialog) {
                Type(dialog, CPlotParamsDialog::IDC_FORMULA, "x*y");
                Type(dialog, CPlotParamsDialog::IDC_INCLINATION, "91");
                Click(dialog, CPlotParamsDialog::IDOK);
            },
            PressMessageOk, // the angle's validation message
            [](QWidget& dialog) { Click(dialog, CPlotParamsDialog::IDC_BACKGROUND_COLOUR); },
            [](QWidget& chooser) { static_cast<QDialog&>(chooser).reject(); },
            [](QWidget& dialog) { Click(dialog, CPlotParamsDialog::IDCANCEL); },
        });
        QVERIFY(Frame().OnCmdMsg(ID_PLOT));
        QVERIFY(script.Done());
        QCOMPARE(script.unscripted, 0);
        VerifyOwnedByFrame(script.seen, 7);
        QCOMPARE(script.seen[5].kind, QStringLiteral("QColorDialog"));
        QCOMPARE(script.seen[5].ownerKind, QStringLiteral("CPlotParamsDialog"));
        QVERIFY(script.seen[5].centreOffset.manhattanLength() <= kCentred);
    }

    void fileChoosersAndTheirMessages()
    {
        const QString damaged = QStringLiteral(QUELT_TEST_DATA "/ecu/syntax_error.ecu");
        ModalScript script({
            [damaged](QWidget& chooser) {
                auto* files = qobject_cast<QFileDialog*>(&chooser);
                if (!files)
                    return static_cast<QDialog&>(chooser).reject();
                files->selectFile(damaged);
                QMetaObject::invokeMethod(files, "accept");
            },
            PressMessageOk, // the damaged file's message
            [](QWidget& chooser) { static_cast<QDialog&>(chooser).reject(); }, // Guardar
            [](QWidget& chooser) { static_cast<QDialog&>(chooser).reject(); }, // Guardar como
        });
        QVERIFY(Frame().OnCmdMsg(ID_FILE_OPEN));
        QVERIFY(Frame().OnCmdMsg(ID_FILE_SAVE));
        QVERIFY(Frame().OnCmdMsg(ID_FILE_SAVE_AS));
        QVERIFY(script.Done());
        QCOMPARE(script.unscripted, 0);
        VerifyOwnedByFrame(script.seen, 4);
        QCOMPARE(script.seen[0].kind, QStringLiteral("QFileDialog"));
        QCOMPARE(script.seen[1].kind, QStringLiteral("QMessageBox"));
    }
    void modalWindowsStayOnTheScreen()
    {
        QStringList faults;
        // As some window managers do: the dialog is minimised, and the main window with it.
        const auto minimiseThen = [this, &faults](const ModalScript::Step& close) {
            return [this, &faults, close](QWidget& modal) {
                const QString kind = QString::fromLatin1(modal.metaObject()->className());
                const Qt::WindowFlags flags = modal.windowFlags();
                if (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
                    faults << kind + " offers to minimise or maximise";
                if (!(flags & Qt::WindowCloseButtonHint))
                    faults << kind + " has no close button";
                Frame().setWindowState(Frame().windowState() | Qt::WindowMinimized);
                modal.setWindowState(modal.windowState() | Qt::WindowMinimized);
                if (!QTest::qWaitFor([&] { return !modal.isMinimized() && !Frame().isMinimized(); }, 2000))
                    faults << kind + " and the main window stay minimised";
                Frame().setWindowState(Frame().windowState() & ~Qt::WindowMinimized);
                close(modal);
            };
        };
        const ModalScript::Step reject = [](QWidget& modal) { static_cast<QDialog&>(modal).reject(); };
        ModalScript script({
            minimiseThen(reject), // About
            minimiseThen([](QWidget& dialog) {
                Type(dialog, CPlotParamsDialog::IDC_FORMULA, "5*/3");
                Click(dialog, CPlotParamsDialog::IDOK);
            }),
            minimiseThen(PressMessageOk), // the syntax message
            [](QWidget& dialog) { Click(dialog, CPlotParamsDialog::IDCANCEL); },
            minimiseThen(reject), // Abrir
        });
        QVERIFY(Frame().OnCmdMsg(ID_APP_ABOUT));
        QVERIFY(Frame().OnCmdMsg(ID_PLOT));
        QVERIFY(Frame().OnCmdMsg(ID_FILE_OPEN));
        QStringList kinds;
        for (const Seen& one : script.seen)
            kinds << one.kind;
        QVERIFY(script.Done());
        QCOMPARE(script.unscripted, 0);
        QCOMPARE(kinds, QStringList({"CAboutDialog", "CPlotParamsDialog", "QMessageBox", "CPlotParamsDialog",
                                     "QFileDialog"}));
        QCOMPARE(faults, QStringList());
    }
};

QTEST_MAIN(DialogPlacementTest)
#include "DialogPlacementTest.moc"
