/*
 * Turns the conditions confirmed in a dialog into the statement of the list and reads it.
 * A_SQLExecute runs the dialog, then A_EXECSQLExecute inside Search, while Load builds the
 * statement and binds its values. m_searched ties the steps together: it is set before the reading
 * starts, put back when the search is refused, and decides in RecordCountCheck whether new rows
 * may be entered.
 */
#include "SearchListWindow.h"

#include "Attempt.h"
#include "ConditionDialog.h"
#include "FieldBehaviour.h"
#include "Later.h"
#include "MainLink.h"
#include "Messages.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QShowEvent>
#include <QStyle>

SearchListWindow::SearchListWindow(ListWindowDeclaration list, SearchListDeclaration search,
                                   ConditionDialog *conditions, QWidget *parent)
    : ListWindow(std::move(list), parent), m_search(std::move(search)), m_conditions(conditions)
{
    // Passing the flags along keeps the dialog a window of its own; setParent without them would
    // turn it into an embedded child.
    m_conditions->setParent(this, m_conditions->windowFlags());
    A_SQL = addListAction(QStringLiteral("抽出"), m_search.sqlHint, Qt::Key_F5);
    A_PRINT = addListAction(QStringLiteral("印刷"), m_search.printHint, Qt::Key_F10);
    connect(A_SQL, &QAction::triggered, this, &SearchListWindow::A_SQLExecute);
    connect(A_PRINT, &QAction::triggered, this, [this] { printCommand(); });
    A_PRINT->setEnabled(false);
    A_EXCEL->setEnabled(false);
    A_ALL->setVisible(false);
    A_CD_FORMAT->setVisible(false);

    QStyle *st = style();
    addToolButton(A_SQL, QStringLiteral("抽出 ［F5］"), st->standardIcon(QStyle::SP_FileDialogContentsView), A_EXCEL);
    addToolButton(A_PRINT, m_search.printCaption, st->standardIcon(QStyle::SP_DialogSaveButton), A_CLOSE);
    M_LIST->insertAction(A_CSV_OUT, A_SQL);
    M_LIST->insertSeparator(A_CSV_OUT);
    M_LIST->insertAction(A_CSV_OUT, A_PRINT);
}

SearchListWindow::~SearchListWindow() = default;

void SearchListWindow::showEvent(QShowEvent *e)
{
    ListWindow::showEvent(e);
    // Spontaneous shows, such as a restore from the task bar, do not count as the first showing.
    if (e->spontaneous() || m_offered) return;
    m_offered = true;
    Later::run(this, kConditionsDelayMs, [this] {
        // Asked after the pause, since the window may have been hidden or the offer cancelled in
        // the meantime.
        if (isVisible() && offerConditions()) A_SQLExecute();
    });
}

void SearchListWindow::FormActivate()
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    if (!list().isActive() || !MainLink::settings().RefreshAutomatically()) return;
    attempt([this] { list().refresh(); }, this);
    Record_Count();
    RecordCountCheck();
}

void SearchListWindow::A_SQLExecute()
{
    const bool ok = m_conditions->Execute();
    repaint();
    if (!ok) return;
    // Kept because A_EXECSQLExecute sets m_searched before it loads: a refused first search
    // returns to false, a refused later one stays true.
    const bool searched = m_searched;
    if (!Search([this] { A_EXECSQLExecute(); })) {
        // Refused: the list as it was, new as before.
        m_searched = searched;
        RecordCountCheck();
        return;
    }
    A_PRINT->setEnabled(true);
    A_EXCEL->setEnabled(true);
}

void SearchListWindow::A_EXECSQLExecute()
{
    m_searched = true;
    A_ALLExecute();
}

void SearchListWindow::Load()
{
    const SqlConditions c = m_conditions->Conditions();
    list().setCommandText(m_search.select + c.andTerms() + m_search.orderBy);
    c.bindTo(list());
    list().open();
}

void SearchListWindow::RecordCountCheck()
{
    ListWindow::RecordCountCheck();
    // Set after the base's check, so this rule has the last word on A_INSERT.
    A_INSERT->setEnabled(m_searched && list().isActive());
}

void SearchListWindow::A_PRINTExecute()
{
    if (!A_PRINT->isEnabled() || !list().isActive() || !m_search.print) return;
    PrintList(m_search.print);
    if (m_search.afterPrint) m_search.afterPrint();
}

#include "moc_SearchListWindow.cpp"
