#include "CheckGridWindow.h"

#include "control/CalendarGrid.h"
#include "control/Openers.h"
#include "core/dataset/DisplayFormat.h"
#include "platform/WinColor.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
}

QColor CheckGridWindow::setting(int MainSettings::*member) { return MainLink::settings().Color(member); }

CheckGridWindow::CheckGridWindow(const QString &formName, const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    M_MAIN = new QMenu(caption + S("(&A)"), this);
    M_MAIN->setObjectName(QStringLiteral("M_MAIN"));

    auto *header = new QWidget;
    L_TITLE = new QLabel(S("【") + caption + S("】"));
    L_TITLE->setObjectName(QStringLiteral("L_TITLE"));
    QFont tf = L_TITLE->font();
    tf.setBold(true);
    L_TITLE->setFont(tf);
    L_TITLE->setStyleSheet(QStringLiteral("QLabel { color: %1; padding: 1px 8px; background: qlineargradient(x1:0,"
                                          " y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); border: 1px solid %4; }")
                               .arg(setting(&MainSettings::TitleFontColor).name(),
                                    setting(&MainSettings::TitleFromColor).name(),
                                    setting(&MainSettings::TitleColor).name(),
                                    WinColor::toQColor(MainLink::settings().CaptionPanelColor).name()));
    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(QStringLiteral("L_KIKAN"));
    L_KIKAN->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; padding-left: 12px; }"));
    HeaderLayout = new QHBoxLayout(header);
    HeaderLayout->setContentsMargins(4, 3, 4, 3);
    HeaderLayout->addWidget(L_TITLE);
    HeaderLayout->addWidget(L_KIKAN);
    HeaderLayout->addStretch(1);

    SG1 = new CalendarGrid;
    SG1->setObjectName(QStringLiteral("SG1"));
    SG1->SetFixed(2, 2);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(header);
    m_layout->addWidget(ToolBar1);
    m_layout->addWidget(SG1, 1);
    setFocusProxy(SG1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

CheckGridWindow::~CheckGridWindow() { setMenuMerged(false); }

QAction *CheckGridWindow::makeAction(const char *name, const QString &caption, const QString &hint,
                                     const QKeySequence &key)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint.isEmpty() ? caption : hint);
    a->setStatusTip(hint);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QWidget::addAction(a);
    return a;
}

void CheckGridWindow::addButton(QAction *action, const QString &caption)
{
    auto *b = new QToolButton;
    b->setObjectName(QStringLiteral("TB_") + action->objectName());
    b->setText(caption);
    b->setToolTip(action->toolTip());
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(28);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(action->isEnabled());
    connect(b, &QToolButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    ToolBar1->addWidget(b);
}

void CheckGridWindow::ExportGrid(bool excel)
{
    QStandardItemModel model;
    const QList<QStringList> rows = SG1->Rows();
    model.setRowCount(int(rows.size()));
    model.setColumnCount(SG1->ColCount());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) model.setItem(r, c, new QStandardItem(rows.at(r).at(c)));
    QTableView view;
    view.setModel(&model);
    if (excel && control::stringGridExports().excel) control::stringGridExports().excel(&view);
    if (!excel && control::stringGridExports().csv) control::stringGridExports().csv(windowTitle(), &view);
}

QString CheckGridWindow::periodText(const QDate &from, const QDate &to)
{
    return ds::formatDateTime(S("yyyy/mm/dd(ddd)"), QDateTime(from, QTime(0, 0))) + S("～")
           + ds::formatDateTime(S("yyyy/mm/dd(ddd)"), QDateTime(to, QTime(0, 0)));
}

void CheckGridWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (e->spontaneous() || m_shown) return;
    m_shown = true;
    attachToSubWindow();
    if (MainLink::settings().ChildCountFlg && m_sub) m_sub->showMaximized();
    FormShow();
    QTimer::singleShot(0, this, [this] {
        const bool active = m_sub ? (m_sub->mdiArea() && m_sub->mdiArea()->activeSubWindow() == m_sub)
                                  : isActiveWindow();
        if (active && !m_front) activated();
    });
}

void CheckGridWindow::attachToSubWindow()
{
    QWidget *p = parentWidget();
    while (p && !qobject_cast<QMdiSubWindow *>(p)) p = p->parentWidget();
    auto *sub = qobject_cast<QMdiSubWindow *>(p);
    if (sub == m_sub) return;
    m_sub = sub;
    if (sub && sub->mdiArea()) {
        connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
            if (!w) return;
            if (w == m_sub && !m_front) activated();
            else if (w != m_sub && m_front) {
                m_front = false;
                setMenuMerged(false);
                for (QAction *a : actions()) a->setShortcutContext(Qt::WidgetShortcut);
            }
        });
    } else if (!sub && !m_ownMenuBar) {
        m_ownMenuBar = new QMenuBar;
        m_ownMenuBar->addMenu(M_MAIN);
        m_layout->setMenuBar(m_ownMenuBar);
    }
}

void CheckGridWindow::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !m_sub && isVisible() && isActiveWindow() && !m_front) activated();
}

void CheckGridWindow::activated()
{
    m_front = true;
    for (QAction *a : actions()) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    setMenuMerged(true);
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    FormActivate();
}

void CheckGridWindow::setMenuMerged(bool on)
{
    if (!on) {
        if (m_mergedInto) m_mergedInto->removeAction(M_MAIN->menuAction());
        m_mergedInto = nullptr;
        return;
    }
    if (!m_sub || m_mergedInto) return;
    auto *main = qobject_cast<QMainWindow *>(window());
    if (!main) return;
    QMenuBar *bar = main->menuBar();
    const QList<QAction *> menus = bar->actions();
    bar->insertAction(menus.size() > 1 ? menus.at(1) : nullptr, M_MAIN->menuAction());
    m_mergedInto = bar;
}
