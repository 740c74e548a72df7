/*
 * Shows the complaint list by combining two declarations, one for the grid and one for the search,
 * with a TF_kujyo_sql dialog that supplies the conditions. The query text comes from baseQuery and
 * orderBy, and the column names in kujyoList must match what that query selects. Deleting goes
 * through DM_db_m.
 */
#include "TF_kujyo.h"
#include "TF_kujyo_sql.h"
#include "TF_kujyo_sub.h"

#include "core/TDM_db_m.h"
#include "reports/TF_ap_m.h"

using namespace Qt::StringLiterals;

QPointer<QWidget> F_kujyo;

namespace {

ListWindowDeclaration kujyoList()
{
    // Read while the window is being built, so DM_db_m must exist by then, and the site column
    // keeps the word valid at that moment.
    const QString word = DM_db_m->siteWord();
    // Sorting by client or site title uses the kana columns, which baseQuery therefore has to
    // select.
    return {
        .formName = u"F_kujyo"_s,
        .word = u"苦情処理簿"_s,
        .list = &DM_db_m->CDS_Q_KUJYO,
        .keyField = u"KUJYO_ID"_s,
        .nameField = u"SHINKOKUSYA_NAME"_s,
        .columns = {{.fieldName = u"U_DATE"_s, .title = u"受付日"_s, .width = 92, .titleAlignment = Qt::AlignCenter,
                     .alignment = Qt::AlignCenter},
                    {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 160, .titleAlignment = Qt::AlignCenter},
                    {.fieldName = u"GENBA_NAME"_s, .title = word, .width = 250, .titleAlignment = Qt::AlignCenter},
                    {.fieldName = u"SHINKOKUSYA_NAME"_s, .title = u"申告者"_s, .width = 120,
                     .titleAlignment = Qt::AlignCenter},
                    {.fieldName = u"NAIYO"_s, .title = u"内容"_s, .width = 285, .titleAlignment = Qt::AlignCenter},
                    {.fieldName = u"K_SYAIN"_s, .title = u"処理担当者"_s, .width = 100, .titleAlignment = Qt::AlignCenter,
                     .alignment = Qt::AlignCenter}},
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .editDialog = [](QWidget *parent) -> EditDialog * { return new TF_kujyo_sub(parent); },
        .deleteQuestion = [](ds::ClientDataSet &) { return u"選択している苦情処理簿を削除してよろしいですか？"_s; },
        .titleSort = {{u"CUST_NAME"_s, u"CUST_NAME_KANA"_s}, {u"GENBA_NAME"_s, u"GENBA_NAME_KANA"_s}},
        .fitField = u"NAIYO"_s,
    };
}

SearchListDeclaration kujyoSearch()
{
    return {
        .select = TF_kujyo::baseQuery(),
        .orderBy = TF_kujyo::orderBy(),
        .sqlHint = u"表示する苦情処理簿を絞り込みます。"_s,
        .printCaption = u"一覧 ［F10］"_s,
        .printHint = u"一覧表を印刷します。"_s,
        .print = [] { TF_ap_m::Run({.printName = u"苦情処理簿一覧表"_s, .action = &TF_ap_m::A_KUJYOExecute}); },
    };
}

}

QString TF_kujyo::baseQuery()
{
    // The outer joins keep complaints that have no matching site or client. The WHERE on the key
    // excludes nothing of substance but lets further conditions follow with AND, and the trailing
    // space separates them.
    return u"SELECT K.*, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, G.GENBA_CD, G.GENBA_NAME, G.GENBA_NAME_KANA"
             " FROM T_KUJYO K LEFT OUTER JOIN T_GENBA G ON K.GENBA_ID = G.GENBA_ID"
             " LEFT OUTER JOIN T_CUSTMOR C ON K.CUST_ID = C.CUST_ID WHERE K.KUJYO_ID IS NOT NULL "_s;
}

// The key settles the order of complaints received on the same date.
QString TF_kujyo::orderBy() { return u"ORDER BY K.U_DATE, K.KUJYO_ID"_s; }

TF_kujyo::TF_kujyo(QWidget *parent) : SearchListWindow(kujyoList(), kujyoSearch(), new TF_kujyo_sql, parent)
{
    // Set after the base constructor has run, so this text is the one that stays.
    A_PRINT->setText(u"一覧表"_s);
}

// Without the data module nothing is deleted and the result is false.
bool TF_kujyo::DeleteRow(const QString &key) { return DM_db_m && DM_db_m->KUJYO_DELETE(key); }

#include "moc_TF_kujyo.cpp"
