#include "app/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <algorithm>

#include "app/Accelerators.h"
#include "app/CChildFrame.h"
#include "app/CMyQueltApp.h"
#include "app/CWindowListDialog.h"
#include "app/Icons.h"
#include "docview/CMyQueltView.h"
#include "platform/MdiPlacement.h"
#include "platform/StringResources.h"
#include "platform/UiHooks.h"
#include "res/Menus.h"
#include "res/Resource.h"
#include "res/ShellTexts.h"
#include "res/ViewTexts.h"

namespace {

constexpr int kIndicators[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

bool IsLockKey(int key)
{
    return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

constexpr int kMaxListedWindows = 9;

// A command's item text as the menus give it; empty for commands no menu carries.
QString MenuText(int command)
{
    for (int menu : {IDR_MYQUELTYPE, IDR_MAINFRAME})
        for (const PopupResource& popup : LoadMenuResource(menu))
            for (const MenuItemResource& item : popup.items)
                if (item.command == command)
                    return QString::fromStdString(item.text);
    return {};
}

bool IsRecentFileCommand(int command)
{
    return command >= ID_FILE_MRU_FILE1 && command < ID_FILE_MRU_FILE1 + kRecentFileCommands;
}

// A recent file as its entry names it: by its name, or by its whole path when another entry has a
// file of the same name. An '&' is doubled so it shows instead of marking a mnemonic.
QString RecentFileEntryName(const QStringList& files, int index)
{
    const QString name = QFileInfo(files.at(index)).fileName();
    int sameName = 0;
    for (const QString& file : files)
        if (QFileInfo(file).fileName() == name)
            ++sameName;
    QString shown = sameName > 1 ? QDir::toNativeSeparators(files.at(index)) : name;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

bool IsBarCommand(int command)
{
    return command == ID_VIEW_TOOLBAR || command == ID_VIEW_STATUS_BAR || command == ID_VIEW_PLOT_BAR;
}

} // namespace

// In the order the actions are made. Cut, paste, undo and the pane commands have a button or a key but
// nothing here answers them.
const CMainFrame::CommandRow CMainFrame::kCommandTable[] = {
    {ID_FILE_NEW, Target::Application, [](CMainFrame& f, int) { f.m_app.OnFileNew(); }},
    {ID_FILE_OPEN, Target::View, [](CMainFrame& f, int) { f.GetActiveView()->OnFileOpen(); }},
    {ID_FILE_OPEN, Target::Application, [](CMainFrame& f, int) { f.m_app.OnFileOpen(); }},
    {ID_FILE_CLOSE, Target::Document,
     [](CMainFrame& f, int) { f.m_app.GetDocTemplate().CloseDocument(f.GetActiveDocument()); }},
    {ID_FILE_SAVE, Target::View, [](CMainFrame& f, int) { f.GetActiveView()->OnFileSave(); }},
    {ID_FILE_SAVE_AS, Target::Document, [](CMainFrame& f, int) { f.m_app.SaveDocumentAs(*f.GetActiveView()); }},
    {ID_FILE_EXPORT_IMAGE, Target::View, [](CMainFrame& f, int) { f.GetActiveView()->OnFileExportImage(); }},
    {ID_FILE_EXPORT_SOLID, Target::View, [](CMainFrame& f, int) { f.GetActiveView()->OnFileExportSolid(); }},
    {ID_FILE_PRINT, Target::View, [](CMainFrame& f, int) { f.m_app.PrintView(*f.GetActiveView(), false); }},
    {ID_FILE_PRINT_PREVIEW, Target::View, [](CMainFrame& f, int) { f.m_app.PrintPreview(*f.GetActiveView()); }},
    {ID_FILE_PRINT_SETUP, Target::Application, [](CMainFrame& f, int) { f.m_app.OnFilePrintSetup(); }},
    {ID_APP_EXIT, Target::Application, [](CMainFrame& f, int) { f.close(); }},
    {ID_EDIT_UNDO, Target::Nobody, nullptr},
    {ID_EDIT_CUT, Target::Nobody, nullptr},
    {ID_EDIT_COPY, Target::View, [](CMainFrame& f, int) { f.GetActiveView()->OnEditCopy(); }},
    {ID_EDIT_PASTE, Target::Nobody, nullptr},
    {ID_VIEW_TOOLBAR, Target::MainFrame, [](CMainFrame& f, int command) { f.OnBarCheck(command); }},
    {ID_VIEW_STATUS_BAR, Target::MainFrame, [](CMainFrame& f, int command) { f.OnBarCheck(command); }},
    {ID_VIEW_PLOT_BAR, Target::MainFrame, [](CMainFrame& f, int command) { f.OnBarCheck(command); }},
    {ID_WINDOW_NEW, Target::Window,
     [](CMainFrame& f, int) { f.m_app.GetDocTemplate().CreateNewFrame(f.GetActiveDocument()); }},
    {ID_WINDOW_CASCADE, Target::Window, [](CMainFrame& f, int) { f.OnWindowCascade(); }},
    {ID_WINDOW_TILE_HORZ, Target::Window, [](CMainFrame& f, int) { f.m_mdiArea->tileSubWindows(); }},
    {ID_WINDOW_ARRANGE, Target::Window, [](CMainFrame& f, int) { f.OnWindowArrange(); }},
    {ID_NEXT_PANE, Target::Nobody, nullptr},
    {ID_PREV_PANE, Target::Nobody, nullptr},
    {ID_APP_ABOUT, Target::Application, [](CMainFrame& f, int) { f.m_app.OnAppAbout(); }},
    {ID_PLOT, Target::View, [](CMainFrame& f, int) { f.GetActiveView()->OnPlot(); }},
    // The recent-file list's entries, in both "&Archivo" menus.
    {ID_FILE_MRU_FILE1 + 0, Target::RecentFile, OnOpenRecentFile},
    {ID_FILE_MRU_FILE1 + 1, Target::RecentFile, OnOpenRecentFile},
    {ID_FILE_MRU_FILE1 + 2, Target::RecentFile, OnOpenRecentFile},
    {ID_FILE_MRU_FILE1 + 3, Target::RecentFile, OnOpenRecentFile},
};
static_assert(kRecentFileCommands == 4, "a row for each entry of the recent-file list");

CMainFrame::CMainFrame(CMyQueltApp& app)
    : m_app(app), m_mdiArea(new QMdiArea(this)), m_lockKeyProbe(QueryLockKeys)
{
    setCentralWidget(m_mdiArea);
    // A window moved or left outside a shrunken client area stays within reach.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnChildActivated);
    qApp->installEventFilter(this);
    resize(800, 600);
}

CMainFrame::~CMainFrame()
{
    // The bars and plot windows signal as they go down with the frame; none may call back into
    // a frame that is half gone.
    qApp->removeEventFilter(this);
    m_mdiArea->disconnect(this);
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        window->disconnect(this);
    for (QToolBar* bar : {m_mainToolBar, m_plotToolBar})
        if (bar)
            bar->disconnect(this);
}

bool CMainFrame::LoadFrame(int resourceId)
{
    setWindowTitle(StringTable::Field(resourceId, 0));
    setWindowIcon(Icons::MainFrameIcon());
    return OnCreate() == 0;
}

int CMainFrame::OnCreate()
{
    CreateActions();
    CreateMenus();
    if (!CreateToolBars() || !CreateStatusBar())
        return -1;
    OnUpdateFrame();
    // Lays the frame out now, so the first plot window is sized to the client area even
    // though the frame is shown only after the command line has run.
    layout()->activate();
    return 0;
}

void CMainFrame::CreateActions()
{
    for (const CommandRow& row : kCommandTable) {
        const int command = row.command;
        if (m_actions.contains(command))
            continue; // a later row of a command already made
        auto* action = new QAction(this);
        action->setData(command);
        action->setStatusTip(StringTable::StatusPrompt(command));
        connect(action, &QAction::triggered, this, [this, command] { OnCmdMsg(command); });
        if (IsRecentFileCommand(command)) {
            // Named and shown by the recent-file list.
            action->setVisible(false);
            m_recentFileActions.append(action);
            continue;
        }
        action->setText(MenuText(command));
        action->setToolTip(StringTable::ToolTip(command));
        action->setIcon(Icons::ToolBarIcon(command));
        action->setCheckable(IsBarCommand(command));
        m_actions.insert(command, action);
        // Added to the frame itself, every accelerator works whichever menu is showing.
        addAction(action);
    }
    for (const AcceleratorResource& accelerator : LoadAcceleratorResource())
        if (QAction* action = m_actions.value(accelerator.command))
            action->setShortcuts(action->shortcuts() << accelerator.keys);
}

void CMainFrame::CreateMenus()
{
    for (int resourceId : {IDR_MAINFRAME, IDR_MYQUELTYPE}) {
        for (const PopupResource& popup : LoadMenuResource(resourceId)) {
            auto* menu = new QMenu(QString::fromStdString(popup.title), this);
            bool afterRecentFiles = false;
            for (const MenuItemResource& item : popup.items) {
                if (item.command == ID_SEPARATOR) {
                    QAction* separator = menu->addSeparator();
                    if (afterRecentFiles)
                        m_recentFileSeparators.append(separator);
                } else if (item.command == ID_FILE_MRU_FILE1) {
                    menu->addActions(m_recentFileActions);
                } else {
                    menu->addAction(m_actions.value(item.command));
                }
                afterRecentFiles = item.command == ID_FILE_MRU_FILE1;
            }
            if (resourceId == IDR_MYQUELTYPE && popup.title == kWindowMenuTitle)
                m_windowMenu = menu;
            m_menus[resourceId].append(menu);
        }
    }
}

QToolBar* CMainFrame::LoadToolBar(int resourceId, const QString& caption, const QString& objectName)
{
    const std::vector<int> buttons = LoadToolBarResource(resourceId);
    if (buttons.empty())
        return nullptr;
    auto* bar = new QToolBar(caption, this);
    bar->setObjectName(objectName);
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    bar->setIconSize(QSize(16, 15));
    for (int command : buttons) {
        if (command == ID_SEPARATOR)
            bar->addSeparator();
        else
            bar->addAction(m_actions.value(command));
    }
    connect(bar, &QToolBar::visibilityChanged, this, &CMainFrame::OnUpdateFrame);
    return bar;
}

bool CMainFrame::CreateToolBars()
{
    m_mainToolBar = LoadToolBar(IDR_MAINFRAME, QString(), QStringLiteral("mainToolBar"));
    m_plotToolBar =
        LoadToolBar(IDR_MYQUELTYPE, QString::fromUtf8(kPlotToolBarCaption), QStringLiteral("plotToolBar"));
    if (!m_mainToolBar || !m_plotToolBar)
        return false;
    // The plot toolbar in the upper row, the main toolbar in a row of its own below it.
    addToolBar(Qt::TopToolBarArea, m_plotToolBar);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_mainToolBar);
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    m_messagePane = new QLabel(StringTable::Load(AFX_IDS_IDLEMESSAGE), bar);
    bar->addWidget(m_messagePane, 1);
    m_readoutPane = new QLabel(bar);
    m_readoutPane->setFrameShape(QFrame::Panel);
    m_readoutPane->setFrameShadow(QFrame::Sunken);
    // Wide enough for most readouts, so the bar does not jump as the pointer moves.
    m_readoutPane->setMinimumWidth(m_readoutPane->fontMetrics().horizontalAdvance(
        QString::fromUtf8(ViewTexts::kSurfaceReadout).arg("-10.62", "-9.412", "-0.3612")) + 12);
    bar->addPermanentWidget(m_readoutPane);
    for (int i = 0; i < 3; ++i) {
        auto* pane = new QLabel(bar);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        const int textWidth = pane->fontMetrics().horizontalAdvance(StringTable::Load(kIndicators[i]));
        pane->setFixedWidth(textWidth + 2 * pane->frameWidth() + 6);
        bar->addPermanentWidget(pane);
        m_indicatorPanes[i] = pane;
    }
    UpdateIndicators();
    return true;
}

void CMainFrame::ShowMenu(int resourceId)
{
    if (m_menuShown == resourceId)
        return;
    menuBar()->clear();
    for (QMenu* menu : m_menus.value(resourceId))
        menuBar()->addMenu(menu);
    m_menuShown = resourceId;
}

CChildFrame* CMainFrame::MDIGetActive() const
{
    // The current window stays current while a dialog or another program has the focus: the MDI
    // area reports none as the program loses the focus, before it counts itself inactive.
    QMdiSubWindow* current = m_mdiArea->currentSubWindow();
    if (!current && m_lastActivatedView) {
        auto* frame = qobject_cast<QMdiSubWindow*>(m_lastActivatedView->parentWidget());
        if (frame && !frame->isHidden() && m_mdiArea->subWindowList().contains(frame))
            current = frame;
    }
    return qobject_cast<CChildFrame*>(current);
}

void CMainFrame::OnChildActivated(QMdiSubWindow* window)
{
    if (window)
        m_lastActivatedView = window->widget();
    OnUpdateFrame();
    FollowReadout();
}

void CMainFrame::FollowReadout()
{
    CMyQueltView* view = GetActiveView();
    if (view != m_readoutView) {
        QObject::disconnect(m_readoutConnection);
        m_readoutView = view;
        if (view)
            m_readoutConnection = connect(view, &CMyQueltView::ReadoutChanged, m_readoutPane, &QLabel::setText);
    }
    m_readoutPane->setText(view ? view->ReadoutText() : QString());
}

CMyQueltView* CMainFrame::GetActiveView() const
{
    CChildFrame* frame = MDIGetActive();
    return frame ? frame->GetActiveView() : nullptr;
}

CMyQueltDoc* CMainFrame::GetActiveDocument() const
{
    CMyQueltView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

bool CMainFrame::HasTarget(Target target, int command) const
{
    switch (target) {
    case Target::Nobody: return false;
    case Target::View: return GetActiveView() != nullptr;
    case Target::Document: return GetActiveDocument() != nullptr;
    case Target::Window: return MDIGetActive() != nullptr;
    case Target::MainFrame:
    case Target::Application: return true;
    case Target::RecentFile:
        return command - ID_FILE_MRU_FILE1 < m_app.GetProfile().RecentFiles().Files().size();
    }
    return false;
}

const CMainFrame::CommandRow* CMainFrame::Route(int command) const
{
    for (const CommandRow& row : kCommandTable)
        if (row.command == command && HasTarget(row.target, command))
            return &row;
    return nullptr;
}

bool CMainFrame::IsCommandEnabled(int command) const { return Route(command) != nullptr; }

bool CMainFrame::OnCmdMsg(int command)
{
    const CommandRow* row = Route(command);
    if (!row)
        return false;
    row->handler(*this, command);
    return true;
}

void CMainFrame::OnOpenRecentFile(CMainFrame& frame, int command)
{
    frame.m_app.OnOpenRecentFile(command - ID_FILE_MRU_FILE1);
}

void CMainFrame::OnBarCheck(int command)
{
    QWidget* bar = command == ID_VIEW_TOOLBAR    ? static_cast<QWidget*>(m_mainToolBar)
                   : command == ID_VIEW_PLOT_BAR ? static_cast<QWidget*>(m_plotToolBar)
                                                 : statusBar();
    bar->setVisible(bar->isHidden());
    OnUpdateFrame();
}

// Every window that is neither minimised nor hidden takes the size and place a new window would
// take, in stacking order: the active window ends on top, below and right of all the others, and
// every title bar shows. (Qt's own cascade sizes the windows to their views' size hints, which a
// plot view does not have, and leaves bare title bars.)
void CMainFrame::OnWindowCascade()
{
    QMdiSubWindow* active = MDIGetActive();
    // The places are counted from the client area's top left corner, not from a scrolled-away one.
    m_mdiArea->horizontalScrollBar()->setValue(0);
    m_mdiArea->verticalScrollBar()->setValue(0);
    int index = 0;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (window->isHidden() || window->isMinimized())
            continue;
        if (window->isMaximized())
            window->showNormal();
        window->setGeometry(DefaultChildGeometry(*m_mdiArea, index++));
        window->raise();
    }
    if (active)
        m_mdiArea->setActiveSubWindow(active);
}

// A window chosen from the window list is restored if it was minimised, made active and
// scrolled into sight, so that the commands that act on it act on a window the user can see.
void CMainFrame::OnWindowChosen(QMdiSubWindow* window)
{
    if (window->isMinimized())
        window->showNormal();
    m_mdiArea->setActiveSubWindow(window);
    ScrollIntoView(window);
}

// Scrolls the client area so that as much of the window as fits shows, its top left corner
// (the title bar with its buttons) first.
void CMainFrame::ScrollIntoView(QMdiSubWindow* window)
{
    const QRect area = m_mdiArea->viewport()->rect();
    const QRect frame = window->geometry();
    int dx = std::max(frame.right() - area.right(), 0);
    if (frame.left() - dx < area.left())
        dx = frame.left() - area.left();
    int dy = std::max(frame.bottom() - area.bottom(), 0);
    if (frame.top() - dy < area.top())
        dy = frame.top() - area.top();
    QScrollBar* horizontal = m_mdiArea->horizontalScrollBar();
    QScrollBar* vertical = m_mdiArea->verticalScrollBar();
    horizontal->setValue(horizontal->value() + dx);
    vertical->setValue(vertical->value() + dy);
}

// Lines the minimised windows up along the bottom of the client area.
void CMainFrame::OnWindowArrange()
{
    int left = 0;
    const int bottom = m_mdiArea->viewport()->height();
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized() || window->isHidden())
            continue;
        window->move(left, bottom - window->height());
        left += window->width();
    }
}

void CMainFrame::OnUpdateFrame()
{
    if (!m_mainToolBar)
        return; // not loaded yet
    CChildFrame* active = MDIGetActive();
    ShowMenu(active ? IDR_MYQUELTYPE : IDR_MAINFRAME);
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        it.value()->setEnabled(IsCommandEnabled(it.key()));
    m_actions.value(ID_VIEW_TOOLBAR)->setChecked(!m_mainToolBar->isHidden());
    m_actions.value(ID_VIEW_PLOT_BAR)->setChecked(!m_plotToolBar->isHidden());
    m_actions.value(ID_VIEW_STATUS_BAR)->setChecked(!statusBar()->isHidden());
    UpdateWindowMenu();
    UpdateRecentFileMenu();
    // A maximised window's title is added by the MDI area itself, as " - [title]".
    const QString caption = StringTable::Field(IDR_MAINFRAME, 0);
    if (active)
        connect(active, &QMdiSubWindow::windowStateChanged, this, &CMainFrame::OnUpdateFrame, Qt::UniqueConnection);
    setWindowTitle(active && !active->isMaximized() ? caption + QStringLiteral(" - ") + active->windowTitle()
                                                    : caption);
}

void CMainFrame::UpdateWindowMenu()
{
    for (QAction* action : m_windowListActions) {
        m_windowMenu->removeAction(action);
        delete action;
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = ListedWindows();
    if (windows.isEmpty())
        return;
    QMdiSubWindow* active = MDIGetActive();
    m_windowListActions.append(m_windowMenu->addSeparator());
    // The first nine windows by number; an active window beyond them takes the ninth place, so it is
    // always one keystroke away and marked.
    QList<QMdiSubWindow*> listed = windows.mid(0, kMaxListedWindows);
    if (active && !listed.contains(active))
        listed.last() = active;
    for (int i = 0; i < listed.size(); ++i) {
        QMdiSubWindow* window = listed.at(i);
        QAction* action = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
        // Only the active window carries a mark; a checkable item would show an empty box.
        action->setCheckable(window == active);
        action->setChecked(window == active);
        connect(action, &QAction::triggered, this, [this, window] { OnWindowChosen(window); });
        m_windowListActions.append(action);
    }
    if (windows.size() > kMaxListedWindows) {
        QAction* more = m_windowMenu->addAction(QString::fromUtf8(ShellTexts::kMoreWindows));
        connect(more, &QAction::triggered, this, &CMainFrame::OnMoreWindows);
        m_windowListActions.append(more);
    }
}

QList<QMdiSubWindow*> CMainFrame::ListedWindows() const
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (!window->isHidden()) // a closed window waits hidden until it is deleted
            windows.append(window);
    return windows;
}

void CMainFrame::OnMoreWindows()
{
    const QList<QMdiSubWindow*> windows = ListedWindows();
    QStringList titles;
    for (QMdiSubWindow* window : windows)
        titles << window->windowTitle();
    CWindowListDialog dialog(titles, static_cast<int>(windows.indexOf(MDIGetActive())), this);
    if (m_app.GetUiHooks().ExecDialog(dialog) != QDialog::Accepted)
        return;
    const int chosen = dialog.GetSelection();
    // A window closed while the list was open is no longer there to choose.
    if (chosen >= 0 && ListedWindows().contains(windows.at(chosen)))
        OnWindowChosen(windows.at(chosen));
}

void CMainFrame::UpdateRecentFileMenu()
{
    const QStringList& files = m_app.GetProfile().RecentFiles().Files();
    for (int i = 0; i < m_recentFileActions.size(); ++i) {
        QAction* action = m_recentFileActions.at(i);
        action->setVisible(i < files.size());
        action->setText(i < files.size() ? QStringLiteral("&%1 %2").arg(i + 1).arg(RecentFileEntryName(files, i))
                                         : QString());
    }
    for (QAction* separator : m_recentFileSeparators)
        separator->setVisible(!files.isEmpty());
}

QString CMainFrame::StatusPaneText(int pane) const
{
    if (pane == 0)
        return m_messagePane->text();
    if (pane == 4)
        return m_readoutPane->text();
    return pane >= 1 && pane <= 3 ? m_indicatorPanes[pane - 1]->text() : QString();
}

void CMainFrame::SetLockKeyProbe(std::function<LockKeyState()> probe)
{
    m_lockKeyProbe = std::move(probe);
    UpdateIndicators();
}

void CMainFrame::UpdateIndicators()
{
    const LockKeyState state = m_lockKeyProbe ? m_lockKeyProbe() : LockKeyState();
    const bool on[3] = {state.caps, state.num, state.scroll};
    for (int i = 0; i < 3; ++i)
        m_indicatorPanes[i]->setText(on[i] ? StringTable::Load(kIndicators[i]) : QString());
}

void CMainFrame::SetMessageText(const QString& text) { m_messagePane->setText(text); }

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (!tip.isEmpty()) {
            SetMessageText(tip);
        } else {
            // An item without a prompt leaves the pane empty; leaving the items shows the idle text.
            const auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            const QAction* item = popup ? popup->activeAction() : nullptr;
            const bool onItem = item && !item->isSeparator() && !item->menu();
            SetMessageText(onItem ? QString() : StringTable::Load(AFX_IDS_IDLEMESSAGE));
        }
        return true;
    }
    return QMainWindow::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Asking for the lock keys' state costs a round trip to the display server: only a lock key, or
    // coming back to the program after they may have changed elsewhere, asks for it.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (IsLockKey(static_cast<const QKeyEvent*>(event)->key()))
            UpdateIndicators();
        break;
    case QEvent::ApplicationActivate:
        UpdateIndicators();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // No document is ever modified, so every plot window closes without a question.
    m_mdiArea->closeAllSubWindows();
    event->accept();
}
