#pragma once
#include "ui/MdiFront.h"

#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// What a grid window declares: its names, its commands and where they
// stand, its status panels and header tools, and when it reloads.
struct GridWindowDeclaration {
    QString formName;                       // the window's object name ("F_shift")
    QString word;                           // window title, header "【word】", menu "word(&A)"
    QString titleName = QStringLiteral("L_TITLE");   // the header label's object name
    QString menuName = QStringLiteral("M_MAIN");     // the window menu's object name
    QSize clientSize;                       // empty: the default size
    bool deleteOnClose = false;

    // A command: the member that receives it, its object name (the tool
    // button is "TB_" + name), caption, hint (tool tip and status tip; the
    // tool tip falls back to the caption without "&"), key and handler.
    struct Action {
        QAction **slot = nullptr;
        QString name, caption, hint;
        QKeySequence key;
        std::function<void()> handler;
    };
    QList<Action> actions;
    // Alt and the letter after "&" of a caption as a further shortcut (the
    // tool buttons then keep no mnemonic of their own).
    bool mnemonicShortcuts = false;
    // The shortcuts are suspended while another MDI child is in front.
    bool switchShortcuts = true;

    // ToolBar1, left to right: an action's name and its button caption; an
    // empty name is a separator.
    struct Tool {
        QString action, caption;
    };
    QList<Tool> toolBar;
    // Further tool bars that the window places in its body, with their buttons.
    struct Bar {
        QToolBar *bar = nullptr;
        QList<Tool> tools;
    };
    QList<Bar> moreToolBars;
    // The window menu and the grid's context menu PM_GRID (none when empty):
    // action names, "-" for a separator, or the name of a declared menu
    // (a sub-menu, a tool button's menu or a further context menu).
    QStringList menu, gridMenu;
    QString gridMenuName = QStringLiteral("PM_GRID");
    struct SubMenu {
        QMenu **slot = nullptr;
        QString name, title;
        QStringList items;
    };
    QList<SubMenu> subMenus;

    // Status bar panels, left to right, the last one stretched; width 0: not
    // fixed. None: no status bar.
    struct Panel {
        QLabel **slot = nullptr;
        QString name;
        int width = 0;
        QString text;
    };
    QString statusBarName = QStringLiteral("SB_SHITA");
    QList<Panel> statusPanels;

    // Header controls right of the title, and at the right end (the grid's
    // size and font bars of the window's settings).
    QList<QWidget *> headerTools, headerRight;

    // Activation: the first one after showing reloads when reloadAtFirst;
    // every later one when reloadWhen says so (a change elsewhere, the
    // setting AutoRefresh). Reloading is refresh().
    bool reloadAtFirst = false;
    std::function<bool()> reloadWhen;
    // A data module's flag that a write elsewhere raises. An activation that
    // finds it up while AutoRefresh is on reloads the window: disabled, the
    // flag lowered, a short pause, refresh(), the current cell put back
    // (currentCell), enabled again.
    struct Flag {
        std::function<bool()> raised;
        std::function<void()> lower;
    };
    Flag refreshFlag;
    // The grid's current cell (column, row), kept across that reload.
    struct Cell {
        std::function<QPoint()> get;
        std::function<void(const QPoint &)> set;
    };
    Cell currentCell;
    // The first showing's step (the condition dialog), run a moment after the
    // window is shown unless FirstShowFlg was lowered meanwhile (the window
    // was opened with its data by another window).
    std::function<void()> firstShow;
    // The control that takes the keyboard back after a step that took it
    // away (a dialog, a message, a reload); null: the window's focus proxy.
    QWidget *focusTarget = nullptr;
    // Maximised at the first showing when the setting ChildCountFlg is on.
    bool maximiseWithChildCount = true;
    // The front state follows the sub-window's active state (MdiFront).
    bool followSubWindowState = false;
};

// An MDI child of the areas built around a grid: header strip with the
// bold "【word】" title in the settings' title colours, tool bar, the
// window's body, status bar, and the window menu "word(&A)" that joins the
// main menu bar while the window is in front. Its shortcuts act only while
// it is in front (MdiFront); F12 (A_CLOSE) closes it.
//
// A member builds its body, then declares the rest:
//     GridWindowDeclaration d;
//     d.formName = u"F_shift"_s; d.word = u"シフト表"_s;
//     d.actions = {{&A_SQL, u"A_SQL"_s, u"抽出"_s, u"…"_s, Qt::Key_F5, [this] { A_SQLExecute(); }}, …};
//     d.toolBar = {{u"A_SQL"_s, u"抽出 ［F5］"_s}, {}, {u"A_CLOSE"_s, u"閉じる ［F12］"_s}};
//     build(std::move(d), body);
class GridWindow : public QWidget {
    Q_OBJECT
public:
    explicit GridWindow(QWidget *parent = nullptr);
    ~GridWindow() override;

    const GridWindowDeclaration &gridDeclaration() const { return m_gridDecl; }

    QLabel *L_TITLE = nullptr;         // "【word】"
    QHBoxLayout *HeaderLayout = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QStatusBar *StatusBar = nullptr;   // null without panels
    QMenu *WindowMenu = nullptr;       // "word(&A)"
    QMenu *GridMenu = nullptr;         // PM_GRID, null when not declared
    QAction *A_CLOSE = nullptr;        // "閉じる" (F12)

    // A declared action or sub-menu by name (null when not declared).
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QMenu *subMenu(const QString &name) const { return m_subMenus.value(name); }
    QToolButton *toolButton(const QString &actionName) const;

    void A_CLOSEExecute();
    // The window is the MDI area's front child (or the active top-level window).
    bool inFront() const { return m_mdi.inFront(); }

    // Up from the first showing until its declared step ran (a window
    // without one lowers it itself when the first showing is over).
    bool FirstShowFlg = false;
    // The pauses of the first showing and of the flag's reload.
    static constexpr int kFirstShowMs = 250;
    static constexpr int kReloadMs = 200;

    // Each time the window comes to the front (after the hint setting is
    // applied): the reload rule, then the declared flag's reload.
    virtual void FormActivate();
    // The window disabled and its flag lowered now, refresh() after the
    // pause with the current cell kept, then enabled (one reload at a time).
    void reloadSoon();
    // A reload of reloadSoon() waits for its pause.
    bool reloadWaiting() const { return m_reloadWaiting; }
    // The keyboard back into the window when it is in front and the focus is
    // not inside it (the declared focus target, else the control that last
    // had it), so that its function keys work without a click.
    void takeFocusBack();
    // The enabled state of the commands.
    virtual void updateActions() {}
    // Reads the window's data anew.
    virtual void refresh() {}

    // An action of the frame: object name, caption, hint, key, scoped to the window.
    QAction *addGridAction(const QString &name, const QString &caption, const QString &hint,
                           const QKeySequence &key = {});
    // A text button for an action ("TB_" + its name) at the end of bar.
    QToolButton *addTextButton(QToolBar *bar, QAction *action, const QString &caption);
    // A big tool-bar button with an icon and the caption under it, at the
    // end or before another action's button.
    QToolButton *addToolButton(QAction *action, const QString &caption, const QIcon &icon, QAction *before = nullptr);
    QToolButton *toolButtonOf(QAction *action) const;
    // The tool-bar place of an action's button (hide it to hide the button).
    QAction *toolPlaceOf(QAction *action) const { return m_toolPlaces.value(action); }
    // The button of a declared action drops menu down at once (the action
    // itself does not run on a click); returns the button.
    QToolButton *dropDown(const QString &actionName, QMenu *menu);
    // The bold navy period label "L_KIKAN" of a header.
    static QLabel *periodLabel();
    // A menu of declared items (action names, "-", sub-menu names).
    void fillMenu(QMenu *menu, const QStringList &items);
    // A right click in grid focuses it and opens menu (default PM_GRID).
    void useGridMenu(QWidget *grid, QMenu *menu = nullptr);

protected:
    // Builds the frame around body from the declaration (a null body: set later).
    void build(GridWindowDeclaration decl, QWidget *body);
    // The first showing's step of a member whose declaration a base builds
    // (a list window's condition dialog).
    void declareFirstShow(std::function<void()> step) { m_gridDecl.firstShow = std::move(step); }
    // The body between the tool bar and the status bar, once.
    void setBody(QWidget *body);
    // A strip between the tool bar and the body.
    void addAboveBody(QWidget *strip);
    // The first showing, after the window found its MDI place (before its first activation).
    virtual void FormShow() {}
    // A reload is due at the next activation (the first one after showing).
    bool reloadPending() const { return m_reloadFlg; }
    // The first showing has happened.
    bool shown() const { return m_shown; }
    MdiFront &mdiFront() { return m_mdi; }

    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void lowerFlag();

    GridWindowDeclaration m_gridDecl;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_subMenus;
    QHash<QAction *, QAction *> m_toolPlaces;   // action -> its button's place in ToolBar1
    MdiFront m_mdi{this};
    bool m_shown = false;
    bool m_reloadFlg = false;
    bool m_reloadWaiting = false;
};
