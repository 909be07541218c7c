#pragma once
// The main frame: the MDI window with its two menus, accelerators, two toolbars and status bar.
// Every command is handled where one table (kCommandTable, in CMainFrame.cpp) says: the active view,
// its document, the main frame or the application. A command nobody there answers is greyed, and the
// menu bar is menu 129 while a plot window is active and menu 128 otherwise. One slot keeps all of it
// current.

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "platform/LockKeys.h"

class CChildFrame;
class CMyQueltApp;
class CMyQueltDoc;
class CMyQueltView;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainFrame(CMyQueltApp& app);
    ~CMainFrame() override;

    // Caption, icon, menus, accelerators and bars of the resource id; false when a bar fails.
    bool LoadFrame(int resourceId);

    QMdiArea* MdiArea() const { return m_mdiArea; }
    CChildFrame* MDIGetActive() const;
    CMyQueltView* GetActiveView() const;
    CMyQueltDoc* GetActiveDocument() const;

    // The entries of the recent-file list in both "&Archivo" menus, from the application's list.
    void UpdateRecentFileMenu();

    // Sends a command to the first of its rows whose target is there; false when nobody answers it.
    bool OnCmdMsg(int command);
    bool IsCommandEnabled(int command) const;
    QAction* CommandAction(int command) const { return m_actions.value(command); }

    int MenuResourceShown() const { return m_menuShown; }
    QToolBar* MainToolBar() const { return m_mainToolBar; }
    QToolBar* PlotToolBar() const { return m_plotToolBar; }
    // Pane 0 is the message pane, 1 to 3 the lock-key panes, 4 the point under the pointer.
    QString StatusPaneText(int pane) const;

    void SetLockKeyProbe(std::function<LockKeyState()> probe);

public slots:
    // Menus, enabled and checked states, the window list and the captions, from the active window.
    void OnUpdateFrame();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Who answers a command, and so whether it is enabled.
    enum class Target {
        Nobody,      // no one: the command stays greyed
        View,        // the active plot window's view
        Document,    // the active view's document
        Window,      // the main frame, while a plot window is active
        MainFrame,   // the main frame, always
        Application, // the application, always
        RecentFile,  // the application, while the recent-file list has the command's entry
    };
    struct CommandRow
    {
        int command;
        Target target;
        void (*handler)(CMainFrame& frame, int command); // null for Target::Nobody
    };
    // Every command a menu, a toolbar or an accelerator reaches. A command with several rows goes to
    // the first whose target is there.
    static const CommandRow kCommandTable[];

    bool HasTarget(Target target, int command) const;
    const CommandRow* Route(int command) const; // null when nobody answers the command
    static void OnOpenRecentFile(CMainFrame& frame, int command);

    int OnCreate();
    void CreateActions();
    void CreateMenus();
    bool CreateToolBars();
    bool CreateStatusBar();
    QToolBar* LoadToolBar(int resourceId, const QString& caption, const QString& objectName);
    void ShowMenu(int resourceId);
    void UpdateWindowMenu();
    // The open plot windows in the order they were opened.
    QList<QMdiSubWindow*> ListedWindows() const;
    void OnMoreWindows();
    void UpdateIndicators();
    void SetMessageText(const QString& text);
    void OnBarCheck(int command);
    void OnWindowCascade();
    void OnWindowArrange();
    void OnWindowChosen(QMdiSubWindow* window);
    void OnChildActivated(QMdiSubWindow* window);
    // The readout pane follows the active window's view.
    void FollowReadout();
    void ScrollIntoView(QMdiSubWindow* window);

    CMyQueltApp& m_app;
    QMdiArea* m_mdiArea;
    // The MDI area forgets its active window while another program has the focus; this one is
    // still the user's. Held through its view, which goes first: a frame being destroyed is already
    // no frame, and must not be asked for as one.
    QPointer<QWidget> m_lastActivatedView;
    QHash<int, QAction*> m_actions;
    QHash<int, QList<QMenu*>> m_menus; // popups of menu 128 and of menu 129
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowListActions;
    QList<QAction*> m_recentFileActions;    // entries 1 to 4, shown in both "&Archivo" menus
    QList<QAction*> m_recentFileSeparators; // after the entries, one in each menu
    int m_menuShown = 0;
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_plotToolBar = nullptr;
    QLabel* m_messagePane = nullptr;
    QLabel* m_indicatorPanes[3] = {};
    // A pane of its own, so that prompts and tool tips in the message pane leave it alone.
    QLabel* m_readoutPane = nullptr;
    QPointer<CMyQueltView> m_readoutView;
    QMetaObject::Connection m_readoutConnection;
    std::function<LockKeyState()> m_lockKeyProbe;
};
