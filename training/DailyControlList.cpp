/*
 * Lets a searched list copy its current row and open already filtered from the daily control
 * window. showEvent() notes that the control's flag is up before the window appears; the
 * activation that follows uses the note, presets the conditions and runs the query in place of the
 * usual activation. Copying and normal editing both end in the subclass's openRecord(), which
 * reports the saved key.
 */
#include "DailyControlList.h"

#include "control/TF_d_kansei.h"
#include "core/TDM_db_lookup.h"
#include "ui/DateText.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStyle>

#include <utility>

using namespace Qt::StringLiterals;

DailyControlList::DailyControlList(ListWindowDeclaration list, SearchListDeclaration search,
                                   ConditionDialog *conditions, bool TF_d_kansei::*dailyFlag, QWidget *parent)
    : SearchListWindow(std::move(list), std::move(search), conditions, parent), m_dailyFlag(dailyFlag)
{
    A_INS_COPY = addListAction(u"複写"_s, u"選択しているデータを複写して新規登録します。"_s, Qt::Key_F4);
    connect(A_INS_COPY, &QAction::triggered, this, &DailyControlList::A_INS_COPYExecute);
    addToolButton(A_INS_COPY, u"複写 ［F4］"_s, style()->standardIcon(QStyle::SP_FileDialogNewFolder), A_SQL);
    M_LIST->insertAction(A_SQL, A_INS_COPY);
    for (TMultiTitleRxDBGrid *grid : {RxDBGrid1, RxDBGrid2}) {
        if (!grid) continue;
        grid->setToolTip(u"ダブルクリックで選択しているデータを表示します。"_s);
        grid->addAction(A_INS_COPY);
    }
}

void DailyControlList::RecordCountCheck()
{
    SearchListWindow::RecordCountCheck();
    A_INS_COPY->setEnabled(list().isActive() && !list().isEmpty());
}

bool DailyControlList::OpenEditor(const QString &key, const QString &, QString *savedKey)
{
    return openRecord(key, false, savedKey);
}

void DailyControlList::A_INS_COPYExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    QString saved;
    bool committed;
    {
        // The inner block ends the hourglass before the list is repainted and refreshed.
        Hourglass wait;
        committed = openRecord(QString(), true, &saved);
    }
    repaint();
    if (committed) refreshAfterChange(saved);
    Record_Count();
    RecordCountCheck();
}

// Null when the window is gone, is of another class, or this list was built without a flag, so
// callers may read m_dailyFlag through a non-null result without a further check.
TF_d_kansei *DailyControlList::dailyControl() const
{
    auto *daily = qobject_cast<TF_d_kansei *>(F_d_kansei.data());
    return daily && m_dailyFlag ? daily : nullptr;
}

void DailyControlList::FormActivate()
{
    setEnabled(false);
    // The guard enables the window again on both returns and when an exception leaves the method.
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    if (arriveFromDailyControl()) return;
    SearchListWindow::FormActivate();
}

void DailyControlList::showEvent(QShowEvent *e)
{
    TF_d_kansei *daily = dailyControl();
    if (daily && daily->*m_dailyFlag) {
        m_arrivePending = true;
        CancelConditionsOffer();
    }
    SearchListWindow::showEvent(e);
}

bool DailyControlList::arriveFromDailyControl()
{
    TF_d_kansei *daily = dailyControl();
    // The note is cleared even when the method then returns false, so it serves one activation;
    // the flag itself still counts for as long as it is up.
    const bool pending = std::exchange(m_arrivePending, false);
    if (!daily || !(daily->*m_dailyFlag || pending)) return false;
    CancelConditionsOffer();
    const QString category = daily->CB_G_SYOZOKU->currentText();
    std::optional<QString> code;
    if (!category.isEmpty() && category != u"<すべて>"_s && DM_db_lookup)
        code = DM_db_lookup->CDS_T_G_SYOZOKU.lookup(u"SYOZOKU_NAME"_s, category, u"SYOZOKU_CD"_s).toString();
    presetFromDailyControl(DateText::parse(daily->E_DATE->text()), code);
    Hourglass wait;
    try {
        A_EXECSQLExecute();
    } catch (...) {
        list().close();
        Record_Count();
        RecordCountCheck();
        NormalCursorWhileModal plain;
        showCaughtError(this);
    }
    return true;
}

#include "moc_DailyControlList.cpp"
