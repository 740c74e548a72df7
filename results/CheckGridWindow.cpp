#include "CheckGridWindow.h"

#include "control/CalendarGrid.h"
#include "control/Openers.h"
#include "core/dataset/DisplayFormat.h"
#include "platform/WinColor.h"
#include "ui/ActionButton.h"
#include "ui/CaptionPanel.h"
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

using namespace Qt::StringLiterals;

namespace {
}

QColor CheckGridWindow::setting(int MainSettings::*member) { return MainLink::settings().Color(member); }

CheckGridWindow::CheckGridWindow(const QString &formName, const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    M_MAIN = new QMenu(caption + u"(&A)"_s, this);
    M_MAIN->setObjectName(QStringLiteral("M_MAIN"));

    auto *header = new QWidget;
    L_TITLE = new QLabel(u"【"_s + caption + u"】"_s);
    L_TITLE->setObjectName(QStringLiteral("L_TITLE"));
    CaptionPanel::styleWindowTitle(L_TITLE);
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

CheckGridWindow::~CheckGridWindow() { m_mdi.detach(); }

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
    ToolBar1->addWidget(actionTextButton(action, caption, QStringLiteral("TB_") + action->objectName()));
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
    return ds::formatDateTime(u"yyyy/mm/dd(ddd)"_s, QDateTime(from, QTime(0, 0))) + u"～"_s
           + ds::formatDateTime(u"yyyy/mm/dd(ddd)"_s, QDateTime(to, QTime(0, 0)));
}

void CheckGridWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (e->spontaneous() || m_shown) return;
    m_shown = true;
    m_mdi.attach({.menu = M_MAIN, .layout = m_layout, .onFront = [this] {
        Hints::setShowHint(this, MainLink::settings().ShowHints());
        FormActivate();
    }});
    if (MainLink::settings().ChildCountFlg && m_mdi.sub()) m_mdi.sub()->showMaximized();
    FormShow();
}

