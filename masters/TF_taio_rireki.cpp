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

QPointer<QWidget> F_taio_rireki;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

ListWindowDeclaration taioRirekiList()
{
    return {
        .formName = L("F_taio_rireki"),
        .word = S("対応履歴"),
        .list = &DM_db_m->CDS_Q_TAIO_RIREKI,
        .keyField = L("RIREKI_ID"),
        .nameField = L("NAIYO"),
        .columns = {{.fieldName = L("RIREKI_DATE"), .title = S("日付"), .width = 92, .alignment = Qt::AlignCenter},
                    {.fieldName = L("CUST_NAME"), .title = S("契約先"), .width = 160},
                    {.fieldName = L("R_KUBUN_NAME"), .title = S("対応区分"), .width = 100},
                    {.fieldName = L("NAIYO"), .title = S("内容"), .width = 375},
                    {.fieldName = L("KINGAKU"), .title = S("数量・金額"), .width = 70},
                    {.fieldName = L("BIKOU"), .title = S("備考"), .width = 210}},
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .editDialog = [](QWidget *parent) -> EditDialog * { return new TF_taio_rireki_sub(parent); },
        .oneRow = &DM_db_m->CDS_TAIO_RIREKI,
        .deleteQuestion = [](ds::ClientDataSet &) { return S("選択している履歴を削除してよろしいですか？"); },
        .titleSort = {{L("CUST_NAME"), L("CUST_NAME_KANA")}},
        .fitField = L("BIKOU"),
    };
}

SearchListDeclaration taioRirekiSearch()
{
    return {
        .select = TF_taio_rireki::baseQuery(),
        .orderBy = TF_taio_rireki::orderBy(),
        .sqlHint = S("表示する対応履歴を絞り込みます。"),
        .printCaption = S("一覧 ［F10］"),
        .printHint = S("一覧表を印刷します。"),
        .print = [] { TF_ap_m::Run(S("対応履歴一覧表"), &TF_ap_m::A_TAIO_RIREKIExecute); },
    };
}

}

QString TF_taio_rireki::baseQuery()
{
    return L("SELECT R.*, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, RK.R_KUBUN_CD, RK.R_KUBUN_NAME"
             " FROM T_TAIO_RIREKI R INNER JOIN T_CUSTMOR C ON R.CUST_ID = C.CUST_ID"
             " INNER JOIN T_R_KUBUN RK ON R.R_KUBUN_ID = RK.R_KUBUN_ID WHERE R.RIREKI_ID IS NOT NULL ");
}

QString TF_taio_rireki::orderBy() { return L("ORDER BY R.RIREKI_DATE, R.RIREKI_ID"); }

TF_taio_rireki::TF_taio_rireki(QWidget *parent)
    : SearchListWindow(taioRirekiList(), taioRirekiSearch(), new TF_taio_rireki_sql, parent)
{
    A_CUST_LOAD = addListAction(S("契約先(&C)"), S("選択している履歴の契約先を表示します。"));
    A_CUST_LOAD->setEnabled(false);
    connect(A_CUST_LOAD, &QAction::triggered, this, &TF_taio_rireki::A_CUST_LOADExecute);
    addToolButton(A_CUST_LOAD, S("契約先(&C)"), style()->standardIcon(QStyle::SP_DirHomeIcon), A_SQL);
    M_LIST->insertAction(A_SQL, A_CUST_LOAD);
    RxDBGrid1->addAction(A_CUST_LOAD);
}

void TF_taio_rireki::RecordCountCheck()
{
    SearchListWindow::RecordCountCheck();
    A_CUST_LOAD->setEnabled(A_LOAD->isEnabled());
}

void TF_taio_rireki::A_CUST_LOADExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    if (!MainLink::mayOpen(L("A_M_CUSTMOR"))) {
        Msg::Warning(PickerDialog::noRightText(), this);
        return;
    }
    const QString custId = l.fieldByName(L("CUST_ID")).asString();
    bool saved;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TF_custmor_sub d(MainLink::window());
        d.SetCustId(custId);
        d.SetCustCd(l.fieldByName(L("CUST_CD")).asString());
        d.SetMode(EditDialog::Mode::Edit);
        QApplication::restoreOverrideCursor();
        Msg::Exec(&d);
        saved = d.CommitFlg();
    }
    repaint();
    if (!saved) return;
    if (DM_db_lookup) DM_db_lookup->CDS_T_CUSTMOR.refresh();
    l.refresh();
    l.locate(L("CUST_ID"), custId);
}
