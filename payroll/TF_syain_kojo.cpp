/*
 * Configures the shared list window for standing deductions: the dataset, the select, the columns,
 * two sort orders and the print action go to the base as one declaration, together with the
 * condition dialog. The sort orders use the aliases of listSelect, so the two change together. A
 * global pointer tracks one open window.
 */
#include "TF_syain_kojo.h"
#include "TF_syain_kojo_sql.h"

#include "reports/TDM_db_syukei.h"
#include "reports/TF_ap_m.h"

using namespace Qt::StringLiterals;

QPointer<QWidget> F_syain_kojo;

QString TF_syain_kojo::listSelect()
{
    // The inner joins drop a row whose guard, deduction type or affiliation is missing. The text
    // ends inside its WHERE clause with a space, so more can be appended directly.
    return u"SELECT X.SYAIN_KOJO_ID, X.SYAIN_ID, X.KOJO_ID, X.KIN, K.KOJO_CD, K.KOJO_NAME, K.SYOTOKU_KOJO,"
           " S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.KOYO_KUBUN, S.SYOZOKU_ID, Z.SYOZOKU_CD, Z.SYOZOKU_NAME"
           " FROM T_SYAIN_KOJO X INNER JOIN T_SYAIN S ON S.SYAIN_ID = X.SYAIN_ID"
           " INNER JOIN T_KOJO K ON K.KOJO_ID = X.KOJO_ID"
           " INNER JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = S.SYOZOKU_ID"
           " WHERE S.TAISYA IS NULL "_s;
}

TF_syain_kojo::TF_syain_kojo(QWidget *parent)
    : StandingListWindow({.formName = u"F_syain_kojo"_s,
                          .word = u"隊員別控除一覧表"_s,
                          .list = &DM_db_syukei->CDS_SYAIN_KOJO,
                          .keyField = u"SYAIN_KOJO_ID"_s,
                          .typeField = u"KOJO_ID"_s,
                          .typeNameField = u"KOJO_NAME"_s,
                          .typeTitle = u"控除"_s,
                          .typeColumns = {{.fieldName = u"KOJO_NAME"_s, .title = u"控除"_s, .width = 180,
                                           .titleAlignment = Qt::AlignCenter}},
                          .select = listSelect(),
                          .orderByCode = u"K.SYOTOKU_KOJO, K.KOJO_CD, S.SYAIN_CD"_s,
                          .orderByKey = u"K.SYOTOKU_KOJO, X.KOJO_ID, X.SYAIN_ID"_s,
                          .printName = u"隊員別登録控除一覧表"_s,
                          .print = &TF_ap_m::A_K_ICHIRANExecute},
                         new TF_syain_kojo_sql, parent)
{
    // The first window takes the pointer and a further one leaves it alone, so the destructor
    // clears it only for its owner.
    if (!F_syain_kojo) F_syain_kojo = this;
}

TF_syain_kojo::~TF_syain_kojo()
{
    if (F_syain_kojo == this) F_syain_kojo = nullptr;
}

// The cast holds because the constructor passes a TF_syain_kojo_sql to the base.
TF_syain_kojo_sql *TF_syain_kojo::Sql() const { return static_cast<TF_syain_kojo_sql *>(Conditions()); }

#include "moc_TF_syain_kojo.cpp"
