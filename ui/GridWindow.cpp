/*
 * Turns a declaration into a finished window and then runs its showing, activation and reloading.
 * build() stores the declaration and makes the actions first, because menus, tool buttons and
 * drop-downs later find them by name, then stacks header, tool bar, body and status bar in one
 * layout. The first showEvent() hands menu and layout to the MDI tracking, whose front callback
 * leads to FormActivate(), which either refreshes at once or goes through the delayed
 * reloadSoon(). build() has to run before the window is shown, and the stored declaration stays in
 * use because its callbacks are read at each of these steps.
 */
#include "GridWindow.h"

#include "platform/FontMap.h"
#include "ui/ActionButton.h"
#include "ui/CaptionPanel.h"
#include "ui/FieldBehaviour.h"
#include "ui/FocusReturn.h"
#include "ui/Later.h"
#include "ui/MainLink.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Alt and the letter after "&" in a caption ("前日(&Y)" -> Alt+Y).
QKeySequence gridWindowMnemonic(const QString &caption)
{
    const qsizetype at = caption.indexOf(u'&');
    // No "&", or one that ends the caption, gives an empty sequence, which addGridAction() leaves
    // out of the shortcuts.
    if (at < 0 || at + 1 >= caption.size()) return {};
    return QKeySequence(u"Alt+"_s + caption.at(at + 1).toUpper());
}

}

GridWindow::GridWindow(QWidget *parent) : QWidget(parent)
{
    setFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));
    // Made here and not in build(), so the bar exists for a derived class before the frame does;
    // build() gives it its parent by laying it out.
    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(u"ToolBar1"_s);
}

// Detached in the destructor's body, before the QWidget base deletes the menu and the layout that
// attach() was given.
GridWindow::~GridWindow() { m_mdi.detach(); }

void GridWindow::build(GridWindowDeclaration decl, QWidget *body)
{
    // Stored before anything is made: addGridAction() and addTextButton() read mnemonicShortcuts
    // from the member, not from the parameter.
    m_gridDecl = std::move(decl);
    const GridWindowDeclaration &d = m_gridDecl;
    setObjectName(d.formName);
    setWindowTitle(d.word);
    if (d.deleteOnClose) setAttribute(Qt::WA_DeleteOnClose);
    if (d.clientSize.isValid()) resize(d.clientSize);

    for (const GridWindowDeclaration::Action &a : d.actions) {
        QAction *action = addGridAction(a.name, a.caption, a.hint, a.key);
        if (a.slot) *a.slot = action;
        if (a.handler) connect(action, &QAction::triggered, this, a.handler);
    }
    // Registered like the declared actions and before the bars and menus are filled, so their
    // lists can place it as "A_CLOSE". An action declared under that same name would lose its
    // entry in m_actions to this one.
    A_CLOSE = addGridAction(u"A_CLOSE"_s, u"閉じる"_s, u"この画面を閉じます。"_s, Qt::Key_F12);
    connect(A_CLOSE, &QAction::triggered, this, &GridWindow::A_CLOSEExecute);

    // Sub-menus first: the menus and buttons below may hold them.
    for (const GridWindowDeclaration::SubMenu &s : d.subMenus) {
        auto *m = new QMenu(s.title, this);
        m->setObjectName(s.name);
        m_subMenus.insert(s.name, m);
        if (s.slot) *s.slot = m;
    }
    // A second pass, once all the sub-menus exist, so one may hold another whatever their order in
    // the declaration.
    for (const GridWindowDeclaration::SubMenu &s : d.subMenus) fillMenu(m_subMenus.value(s.name), s.items);

    const auto fillBar = [this](QToolBar *bar, const QList<GridWindowDeclaration::Tool> &tools) {
        for (const GridWindowDeclaration::Tool &t : tools) {
            // An empty name is a separator; a name that no action has adds nothing.
            if (t.action.isEmpty()) bar->addSeparator();
            else if (QAction *a = action(t.action)) addTextButton(bar, a, t.caption);
        }
    };
    fillBar(ToolBar1, d.toolBar);
    for (const GridWindowDeclaration::Bar &b : d.moreToolBars) fillBar(b.bar, b.tools);

    WindowMenu = new QMenu(d.word + u"(&A)"_s, this);
    WindowMenu->setObjectName(d.menuName);
    fillMenu(WindowMenu, d.menu);
    if (!d.gridMenu.isEmpty()) {
        GridMenu = new QMenu(this);
        GridMenu->setObjectName(d.gridMenuName);
        fillMenu(GridMenu, d.gridMenu);
    }

    auto *header = new QFrame;
    header->setObjectName(u"P_HEADER"_s);
    header->setFixedHeight(29);
    L_TITLE = new QLabel(u"【"_s + d.word + u"】"_s);
    L_TITLE->setObjectName(d.titleName);
    CaptionPanel::styleWindowTitle(L_TITLE);
    HeaderLayout = new QHBoxLayout(header);
    HeaderLayout->setContentsMargins(4, 3, 4, 3);
    HeaderLayout->addWidget(L_TITLE);
    // The layout takes these controls over as children of the header. The stretch between the two
    // groups pushes headerRight to the right edge.
    for (QWidget *w : d.headerTools) HeaderLayout->addWidget(w);
    HeaderLayout->addStretch(1);
    for (QWidget *w : d.headerRight) HeaderLayout->addWidget(w);

    if (!d.statusPanels.isEmpty()) {
        StatusBar = new QStatusBar;
        StatusBar->setObjectName(d.statusBarName);
        StatusBar->setSizeGripEnabled(false);
        for (const GridWindowDeclaration::Panel &p : d.statusPanels) {
            auto *label = new QLabel(p.text);
            if (!p.name.isEmpty()) label->setObjectName(p.name);
            if (p.width > 0) label->setFixedWidth(p.width);
            // Comparing addresses finds the last panel because p refers into the same const list;
            // that one gets stretch 1 and takes the spare width.
            StatusBar->addWidget(label, &p == &d.statusPanels.constLast() ? 1 : 0);
            if (p.slot) *p.slot = label;
        }
    }

    m_body = body;
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(header);
    m_layout->addWidget(ToolBar1);
    // Stretch 1 gives the body all the spare height. With a null body the frame is complete
    // without it, and setBody() fills the gap later.
    if (body) m_layout->addWidget(body, 1);
    if (StatusBar) m_layout->addWidget(StatusBar);
}

void GridWindow::setBody(QWidget *body)
{
    m_body = body;
    // With a status bar the body takes its index and moves it down: header 0, tool bar 1, status
    // bar 2 becomes body 2, status bar 3. Without one the body goes to the end.
    m_layout->insertWidget(StatusBar ? m_layout->indexOf(StatusBar) : m_layout->count(), body, 1);
}

void GridWindow::addAboveBody(QWidget *strip)
{
    const int at = m_body ? m_layout->indexOf(m_body) : m_layout->count();
    // The strip takes the body's index, so a later strip stands below the earlier ones and
    // directly above the body.
    m_layout->insertWidget(at, strip);
}

QAction *GridWindow::addGridAction(const QString &name, const QString &caption, const QString &hint,
                                   const QKeySequence &key)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    a->setToolTip(hint.isEmpty() ? QString(caption).remove(u'&') : hint);
    a->setStatusTip(hint);
    QList<QKeySequence> keys;
    // The declared key goes first because Qt treats the first of several shortcuts as the primary
    // one, which menus show.
    if (!key.isEmpty()) keys << key;
    if (m_gridDecl.mnemonicShortcuts) {
        const QKeySequence mnemonic = gridWindowMnemonic(caption);
        if (!mnemonic.isEmpty()) keys << mnemonic;
    }
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut context counts from the widgets an action was added to; without this the keys
    // would not act in the window.
    QWidget::addAction(a);
    if (!name.isEmpty()) m_actions.insert(name, a);
    return a;
}

QToolButton *GridWindow::addTextButton(QToolBar *bar, QAction *action, const QString &caption)
{
    QToolButton *b = actionTextButton(action, caption, u"TB_"_s + action->objectName());
    // The action's own shortcuts act (within this window only), not the button's mnemonic.
    if (m_gridDecl.mnemonicShortcuts) b->setShortcut(QKeySequence());
    // The bar wraps the button in an action of its own, and that is the value kept here. A second
    // button for the same command replaces the entry, so toolButtonOf() finds the newer one.
    m_toolPlaces.insert(action, bar->addWidget(b));
    return b;
}

QToolButton *GridWindow::addToolButton(QAction *action, const QString &caption, const QIcon &icon, QAction *before)
{
    // The object name is built from the action's text here, whereas addTextButton() uses the
    // action's object name.
    QToolButton *b = actionTextButton(action, caption, u"TB_"_s + action->text());
    b->setIcon(icon);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    fitToolButton(b);
    if (!action->isVisible()) b->hide();
    // If before has a button, its place in the bar is meant; otherwise before is taken as the
    // bar's own action, such as a separator. Null appends at the end.
    QAction *place = before ? m_toolPlaces.value(before, before) : nullptr;
    m_toolPlaces.insert(action, ToolBar1->insertWidget(place, b));
    return b;
}

QToolButton *GridWindow::toolButtonOf(QAction *action) const
{
    QAction *place = m_toolPlaces.value(action);
    if (!place) return nullptr;
    // The place does not tell which bar holds it, so each tool bar inside the window is asked; a
    // bar not yet placed in the window is not found.
    for (QToolBar *bar : findChildren<QToolBar *>())
        if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(place))) return b;
    return nullptr;
}

QToolButton *GridWindow::dropDown(const QString &actionName, QMenu *menu)
{
    QToolButton *b = toolButton(actionName);
    if (!b) return nullptr;
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    // Only the click is cut off from the action. Its shortcuts and menu entries still trigger it.
    disconnect(b, &QToolButton::clicked, action(actionName), &QAction::trigger);
    return b;
}

QToolButton *GridWindow::toolButton(const QString &actionName) const
{
    QAction *a = action(actionName);
    return a ? toolButtonOf(a) : nullptr;
}

QLabel *GridWindow::periodLabel()
{
    auto *label = new QLabel;
    label->setObjectName(u"L_KIKAN"_s);
    label->setStyleSheet(u"QLabel { color: navy; font-weight: bold; padding-left: 12px; }"_s);
    return label;
}

void GridWindow::fillMenu(QMenu *menu, const QStringList &items)
{
    for (const QString &item : items) {
        // A sub-menu is looked up before an action, so it wins when both have the name; an unknown
        // name is skipped.
        if (item == u"-"_s) menu->addSeparator();
        else if (QMenu *sub = m_subMenus.value(item)) menu->addMenu(sub);
        else if (QAction *a = action(item)) menu->addAction(a);
    }
}

void GridWindow::useGridMenu(QWidget *grid, QMenu *menu)
{
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid, menu](const QPoint &p) {
        // Chosen at the click, not at the call, so the default works even if this was called
        // before build() made GridMenu.
        QMenu *m = menu ? menu : GridMenu;
        if (!m) return;
        grid->setFocus();
        auto *area = qobject_cast<QAbstractScrollArea *>(grid);
        // A scroll area reports the position in its viewport's coordinates; mapping it from the
        // outer widget would shift the menu by the frame and headers.
        m->exec((area ? area->viewport() : grid)->mapToGlobal(p));
    });
}

void GridWindow::A_CLOSEExecute()
{
    if (m_mdi.sub()) m_mdi.sub()->close();
    else close();
}

void GridWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Shown once: a child that the MDI area hides and shows again while
    // switching maximised windows is not shown anew.
    if (e->spontaneous() || m_shown) return;
    m_shown = true;
    // Both flags are set before attach(), since its onFront callback reaches FormActivate(), which
    // reads m_reloadFlg.
    FirstShowFlg = true;
    m_reloadFlg = m_gridDecl.reloadAtFirst;
    m_mdi.attach({.menu = WindowMenu,
                  .layout = m_layout,
                  .onFront =
                      [this] {
                          Hints::setShowHint(this, MainLink::settings().ShowHints());
                          FormActivate();
                      },
                  .switchShortcuts = m_gridDecl.switchShortcuts,
                  .followSubWindowState = m_gridDecl.followSubWindowState});
    if (m_gridDecl.maximiseWithChildCount && MainLink::settings().ChildCountFlg && m_mdi.sub())
        m_mdi.sub()->showMaximized();
    FocusReturn::install(this, m_gridDecl.focusTarget ? m_gridDecl.focusTarget : focusProxy());
    FormShow();
    // FirstShowFlg is tested twice: here, in case FormShow() lowered it, and again after the
    // pause, in case another window did so meanwhile. It goes down before the step runs, so code
    // reached from a dialog in that step already sees it lowered.
    if (m_gridDecl.firstShow && FirstShowFlg)
        Later::run(this, kFirstShowMs, [this] {
            if (!FirstShowFlg) return;
            FirstShowFlg = false;
            m_gridDecl.firstShow();
            takeFocusBack();
        });
}

void GridWindow::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // Enabled again after a reload or a long step: the keys work at once.
    if (e->type() == QEvent::EnabledChange && isEnabled() && m_shown) takeFocusBack();
}

void GridWindow::FormActivate()
{
    // reloadWhen is not asked when the first reload is due. The flag is lowered before refresh(),
    // so reloadPending() is false during it.
    const bool reload = m_reloadFlg || (m_gridDecl.reloadWhen && m_gridDecl.reloadWhen());
    m_reloadFlg = false;
    if (reload) refresh();
    else if (m_gridDecl.refreshFlag.raised && m_gridDecl.refreshFlag.raised()
             && MainLink::settings().RefreshAutomatically())
        reloadSoon();
}

void GridWindow::lowerFlag()
{
    if (m_gridDecl.refreshFlag.lower) m_gridDecl.refreshFlag.lower();
}

void GridWindow::reloadSoon()
{
    setEnabled(false);
    lowerFlag();
    // A second call within the 200 ms lowers the flag again but starts no second timer, so both
    // calls end in one refresh().
    if (m_reloadWaiting) return;
    m_reloadWaiting = true;
    Later::run(this, kReloadMs, [this] {
        // Cleared before refresh(), so a request made during the reload can start a new one.
        m_reloadWaiting = false;
        // Runs on leaving the lambda, also by an exception, so the window cannot stay disabled.
        // The flag is lowered again because it may have gone up since the start, and enabling
        // brings the focus back through changeEvent().
        const auto done = qScopeGuard([this] {
            lowerFlag();
            setEnabled(true);
        });
        const GridWindowDeclaration::Cell &cell = m_gridDecl.currentCell;
        // Read before refresh() moves the current row. Without a getter, set receives (0, 0).
        const QPoint at = cell.get ? cell.get() : QPoint();
        refresh();
        if (cell.set) cell.set(at);
    });
}

void GridWindow::takeFocusBack() { FocusReturn::restore(this); }

#include "moc_GridWindow.cpp"
