/*
 * Shows the contact history in a searchable list window, built from two declarations: one for the
 * grid and its entry dialog, one for the SQL and printing. Conditions chosen in TF_taio_rireki_sql
 * narrow the statement from baseQuery, and orderBy sorts the result. The window adds one action of
 * its own, which opens the client of the current entry and, after a save there, refreshes the
 * client lookup and then the list.
 */
#include "TF_taio_rireki.h"
#include "TF_custmor_sub.h"
#include "TF_taio_rireki_sql.h"
#include "TF_taio_rireki_sub.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "reports/TF_ap_m.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_taio_rireki;

namespace {

// The list reads the joined rows of CDS_Q_TAIO_RIREKI, while oneRow names the separate data set
// for a single entry. Column names must match fields selected in baseQuery; CUST_NAME and
// R_KUBUN_NAME come from its joined tables. The titleSort pair ties the client column to
// CUST_NAME_KANA, so that field must stay in the select too.
ListWindowDeclaration taioRirekiList()
{
    return {
        .formName = u"F_taio_rireki"_s,
        .word = u"対応履歴"_s,
        .list = &DM_db_m->CDS_Q_TAIO_RIREKI,
        .keyField = u"RIREKI_ID"_s,
        .nameField = u"NAIYO"_s,
        .columns = {{.fieldName = u"RIREKI_DATE"_s, .title = u"日付"_s, .width = 92, .alignment = Qt::AlignCenter},
                    {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 160},
                    {.fieldName = u"R_KUBUN_NAME"_s, .title = u"対応区分"_s, .width = 100},
                    {.fieldName = u"NAIYO"_s, .title = u"内容"_s, .width = 375},
                    {.fieldName = u"KINGAKU"_s, .title = u"数量・金額"_s, .width = 70},
                    {.fieldName = u"BIKOU"_s, .title = u"備考"_s, .width = 210}},
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .editDialog = [](QWidget *parent) -> EditDialog * { return new TF_taio_rireki_sub(parent); },
        .oneRow = &DM_db_m->CDS_TAIO_RIREKI,
        .deleteQuestion = [](ds::ClientDataSet &) { return u"選択している履歴を削除してよろしいですか？"_s; },
        .titleSort = {{u"CUST_NAME"_s, u"CUST_NAME_KANA"_s}},
        .fitField = u"BIKOU"_s,
    };
}

SearchListDeclaration taioRirekiSearch()
{
    return {
        .select = TF_taio_rireki::baseQuery(),
        .orderBy = TF_taio_rireki::orderBy(),
        .sqlHint = u"表示する対応履歴を絞り込みます。"_s,
        .printCaption = u"一覧 ［F10］"_s,
        .printHint = u"一覧表を印刷します。"_s,
        .print = [] { TF_ap_m::Run({.printName = u"対応履歴一覧表"_s, .action = &TF_ap_m::A_TAIO_RIREKIExecute}); },
    };
}

}

// The inner joins leave out an entry whose client or category row is not found. The WHERE clause
// is always present and ends in a blank, so further conditions can follow directly.
QString TF_taio_rireki::baseQuery()
{
    return u"SELECT R.*, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, RK.R_KUBUN_CD, RK.R_KUBUN_NAME"
             " FROM T_TAIO_RIREKI R INNER JOIN T_CUSTMOR C ON R.CUST_ID = C.CUST_ID"
             " INNER JOIN T_R_KUBUN RK ON R.R_KUBUN_ID = RK.R_KUBUN_ID WHERE R.RIREKI_ID IS NOT NULL "_s;
}

// RIREKI_ID settles the order of entries with the same date.
QString TF_taio_rireki::orderBy() { return u"ORDER BY R.RIREKI_DATE, R.RIREKI_ID"_s; }

TF_taio_rireki::TF_taio_rireki(QWidget *parent)
    : SearchListWindow(taioRirekiList(), taioRirekiSearch(), new TF_taio_rireki_sql, parent)
{
    A_CUST_LOAD = addListAction(u"契約先(&C)"_s, u"選択している履歴の契約先を表示します。"_s);
    // Stays disabled until RecordCountCheck finds a row to work on.
    A_CUST_LOAD->setEnabled(false);
    connect(A_CUST_LOAD, &QAction::triggered, this, &TF_taio_rireki::A_CUST_LOADExecute);
    addToolButton(A_CUST_LOAD, u"契約先(&C)"_s, style()->standardIcon(QStyle::SP_DirHomeIcon), A_SQL);
    // The menu, the tool button and the grid share one QAction, so enabling or disabling it
    // reaches them together. Here it goes in front of A_SQL.
    M_LIST->insertAction(A_SQL, A_CUST_LOAD);
    RxDBGrid1->addAction(A_CUST_LOAD);
}

void TF_taio_rireki::RecordCountCheck()
{
    // The base check runs first, because the client action then copies the state of A_LOAD.
    SearchListWindow::RecordCountCheck();
    A_CUST_LOAD->setEnabled(A_LOAD->isEnabled());
}

void TF_taio_rireki::A_CUST_LOADExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    if (!MainLink::mayOpen(u"A_M_CUSTMOR"_s)) {
        Msg::Warning(PickerDialog::noRightText(), this);
        return;
    }
    // The key is copied out now because it is needed again after the list has been refreshed.
    const QString custId = l.fieldByName(u"CUST_ID"_s).asString();
    // Declared outside the block so that the result outlives the dialog, which is destroyed before
    // the repaint and the refreshes.
    bool saved;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TF_custmor_sub d(MainLink::window());
        d.SetCustId(custId);
        d.SetCustCd(l.fieldByName(u"CUST_CD"_s).asString());
        d.SetMode(EditDialog::Mode::Edit);
        // The wait cursor covers only building the dialog; it must be restored before the modal
        // run, or the user would edit under it.
        QApplication::restoreOverrideCursor();
        Msg::Exec(&d);
        saved = d.CommitFlg();
    }
    repaint();
    if (!saved) return;
    // The lookup module may not exist, hence the test.
    if (DM_db_lookup) DM_db_lookup->CDS_T_CUSTMOR.refresh();
    l.refresh();
    l.locate(u"CUST_ID"_s, custId);
}

#include "moc_TF_taio_rireki.cpp"
