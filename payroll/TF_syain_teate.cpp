/*
 * Builds one list window over a joined SELECT of allowance rows, each with its guard, allowance
 * type and affiliation. The constructor hands the query, type columns, two sort orders, print
 * routine and condition dialog to the base StandingListWindow. A global pointer holds the first
 * such window until it is destroyed.
 */
#include "TF_syain_teate.h"
#include "TF_syain_teate_sql.h"

#include "reports/TDM_db_syukei.h"
#include "reports/TF_ap_m.h"

using namespace Qt::StringLiterals;

QPointer<QWidget> F_syain_teate;

// Rows need a matching guard, type and affiliation, since the joins are inner; a guard with TAISYA
// set is left out. The sort orders below and the condition rows use the aliases X, S and T, so
// renaming one here breaks them.
QString TF_syain_teate::listSelect()
{
    return u"SELECT X.SYAIN_TEATE_ID, X.SYAIN_ID, X.TEATE_ID, X.KIN, T.TEATE_CD, T.TEATE_NAME, T.KIKAN_KUBUN,"
           " S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.KOYO_KUBUN, S.SYOZOKU_ID, Z.SYOZOKU_CD, Z.SYOZOKU_NAME"
           " FROM T_SYAIN_TEATE X INNER JOIN T_SYAIN S ON S.SYAIN_ID = X.SYAIN_ID"
           " INNER JOIN T_TEATE T ON T.TEATE_ID = X.TEATE_ID"
           " INNER JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = S.SYOZOKU_ID"
           " WHERE S.TAISYA IS NULL "_s;
}

TF_syain_teate::TF_syain_teate(QWidget *parent)
    : StandingListWindow({.formName = u"F_syain_teate"_s,
                          .word = u"隊員別手当一覧表"_s,
                          .list = &DM_db_syukei->CDS_SYAIN_TEATE,
                          .keyField = u"SYAIN_TEATE_ID"_s,
                          .typeField = u"TEATE_ID"_s,
                          .typeNameField = u"TEATE_NAME"_s,
                          .typeTitle = u"手当"_s,
                          .typeColumns = {{.fieldName = u"TEATE_NAME"_s, .title = u"手当"_s, .width = 180,
                                           .titleAlignment = Qt::AlignCenter},
                                          {.fieldName = u"KIKAN_KUBUN"_s, .title = u"区分"_s, .width = 60,
                                           .titleAlignment = Qt::AlignCenter, .alignment = Qt::AlignCenter}},
                          .select = listSelect(),
                          .orderByCode = u"T.KIKAN_KUBUN, T.TEATE_CD, S.SYAIN_CD"_s,
                          .orderByKey = u"T.KIKAN_KUBUN, X.TEATE_ID, X.SYAIN_ID"_s,
                          .printName = u"隊員別登録手当一覧表"_s,
                          .print = &TF_ap_m::A_T_ICHIRANExecute},
                         new TF_syain_teate_sql, parent)
{
    // A second window leaves the pointer on the first.
    if (!F_syain_teate) F_syain_teate = this;
}

TF_syain_teate::~TF_syain_teate()
{
    // The check keeps a later window's end from clearing another window's registration.
    if (F_syain_teate == this) F_syain_teate = nullptr;
}

// The unchecked cast relies on the constructor passing a TF_syain_teate_sql as the dialog.
TF_syain_teate_sql *TF_syain_teate::Sql() const { return static_cast<TF_syain_teate_sql *>(Conditions()); }

#include "moc_TF_syain_teate.cpp"
