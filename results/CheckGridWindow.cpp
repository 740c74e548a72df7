/*
 * Builds the frame shared by the check-table windows and exports their grid. The constructor
 * creates the period label and the grid, and buildFrame() then puts both into the caller's
 * declaration and hands it to the base class, so a derived window completes its declaration first
 * and calls buildFrame() once. For an export the grid's text is copied into a temporary table
 * view, which goes to the hooks held in control::links().
 */
#include "CheckGridWindow.h"

#include "control/CalendarGrid.h"
#include "control/Links.h"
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

CheckGridWindow::CheckGridWindow(QWidget *parent) : GridWindow(parent)
{
    L_KIKAN = periodLabel();
    SG1 = new CalendarGrid;
    SG1->setObjectName(u"SG1"_s);
    // Two heading rows and two leading columns stay fixed; data starts at index 2 in both
    // directions.
    SG1->SetFixed(2, 2);
    setFocusProxy(SG1);
}

void CheckGridWindow::buildFrame(GridWindowDeclaration decl)
{
    decl.menuName = u"M_MAIN"_s;
    decl.deleteOnClose = true;
    decl.headerTools.prepend(L_KIKAN);
    decl.currentCell = SG1->keptCell();
    // The declaration is moved away here and must not be read afterwards. M_MAIN is null until
    // this call has provided WindowMenu.
    build(std::move(decl), SG1);
    M_MAIN = WindowMenu;
    if (GridMenu) useGridMenu(SG1);
}

void CheckGridWindow::ExportGrid(bool excel)
{
    QStandardItemModel model;
    // Rows may be shorter than the column count; their missing cells simply get no item. The model
    // owns the items it is given.
    const QList<QStringList> rows = SG1->Rows();
    model.setRowCount(int(rows.size()));
    model.setColumnCount(SG1->ColCount());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) model.setItem(r, c, new QStandardItem(rows.at(r).at(c)));
    QTableView view;
    view.setModel(&model);
    const control::Links &links = control::links();
    // View and model are local, so a hook has to finish with them before it returns. An unset hook
    // means no export and no message.
    if (excel && links.gridExcel) links.gridExcel(&view);
    if (!excel && links.gridCsv) links.gridCsv(windowTitle(), &view);
}

QString CheckGridWindow::periodText(const QDate &from, const QDate &to)
{
    return ds::formatDateTime(u"yyyy/mm/dd(ddd)"_s, QDateTime(from, QTime(0, 0))) + u"～"_s
           + ds::formatDateTime(u"yyyy/mm/dd(ddd)"_s, QDateTime(to, QTime(0, 0)));
}

#include "moc_CheckGridWindow.cpp"
