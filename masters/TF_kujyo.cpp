#include "TF_kujyo.h"
#include "TF_kujyo_sql.h"
#include "TF_kujyo_sub.h"

#include "core/TDM_db_m.h"
#include "reports/TF_ap_m.h"

QPointer<QWidget> F_kujyo;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

ListWindowDeclaration kujyoList()
{
    const QString word = DM_db_m->siteWord();
    return {
        .formName = L("F_kujyo"),
        .word = S("苦情処理簿"),
        .list = &DM_db_m->CDS_Q_KUJYO,
        .keyField = L("KUJYO_ID"),
        .nameField = L("SHINKOKUSYA_NAME"),
        .columns = {{.fieldName = L("U_DATE"), .title = S("受付日"), .width = 92, .titleAlignment = Qt::AlignCenter,
                     .alignment = Qt::AlignCenter},
                    {.fieldName = L("CUST_NAME"), .title = S("契約先"), .width = 160, .titleAlignment = Qt::AlignCenter},
                    {.fieldName = L("GENBA_NAME"), .title = word, .width = 250, .titleAlignment = Qt::AlignCenter},
                    {.fieldName = L("SHINKOKUSYA_NAME"), .title = S("申告者"), .width = 120,
                     .titleAlignment = Qt::AlignCenter},
                    {.fieldName = L("NAIYO"), .title = S("内容"), .width = 285, .titleAlignment = Qt::AlignCenter},
                    {.fieldName = L("K_SYAIN"), .title = S("処理担当者"), .width = 100, .titleAlignment = Qt::AlignCenter,
                     .alignment = Qt::AlignCenter}},
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .editDialog = [](QWidget *parent) -> EditDialog * { return new TF_kujyo_sub(parent); },
        .deleteQuestion = [](ds::ClientDataSet &) { return S("選択している苦情処理簿を削除してよろしいですか？"); },
        .titleSort = {{L("CUST_NAME"), L("CUST_NAME_KANA")}, {L("GENBA_NAME"), L("GENBA_NAME_KANA")}},
        .fitField = L("NAIYO"),
    };
}

SearchListDeclaration kujyoSearch()
{
    return {
        .select = TF_kujyo::baseQuery(),
        .orderBy = TF_kujyo::orderBy(),
        .sqlHint = S("表示する苦情処理簿を絞り込みます。"),
        .printCaption = S("一覧 ［F10］"),
        .printHint = S("一覧表を印刷します。"),
        .print = [] { TF_ap_m::Run(S("苦情処理簿一覧表"), &TF_ap_m::A_KUJYOExecute); },
    };
}

}

QString TF_kujyo::baseQuery()
{
    return L("SELECT K.*, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, G.GENBA_CD, G.GENBA_NAME, G.GENBA_NAME_KANA"
             " FROM T_KUJYO K LEFT OUTER JOIN T_GENBA G ON K.GENBA_ID = G.GENBA_ID"
             " LEFT OUTER JOIN T_CUSTMOR C ON K.CUST_ID = C.CUST_ID WHERE K.KUJYO_ID IS NOT NULL ");
}

QString TF_kujyo::orderBy() { return L("ORDER BY K.U_DATE, K.KUJYO_ID"); }

TF_kujyo::TF_kujyo(QWidget *parent) : SearchListWindow(kujyoList(), kujyoSearch(), new TF_kujyo_sql, parent)
{
    A_PRINT->setText(S("一覧表"));
}

bool TF_kujyo::DeleteRow(const QString &key) { return DM_db_m && DM_db_m->KUJYO_DELETE(key); }
