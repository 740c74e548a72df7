/*
 * Configures the client list window: its query, columns, search, editing, deleting and printing
 * are all given in one declaration, which KanaSearchListWindow receives on construction. Printing
 * goes through TF_ap_m for the list and AddressLabels for labels.
 */
#include "TF_custmor.h"
#include "TF_custmor_sql.h"
#include "TF_custmor_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "reports/TF_ap_m.h"
#include "ui/AddressLabels.h"

using namespace Qt::StringLiterals;

QPointer<QWidget> F_custmor;

namespace {

// Titles are Japanese and must be decoded as UTF-8; the field names are plain ASCII, for which
// Latin-1 is enough.
GridColumn column(const char *field, const char *title, int width, Qt::Alignment align)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width, .alignment = align};
}

// Requires DM_db_m, whose data sets are addressed directly, while DM_db_lookup may be null. The
// outer join keeps clients without a category, with SYOZOKU_NAME empty, whereas the join in
// TF_cust_list leaves them out. The search starts with a condition that holds for every row having
// a key, so further ones can follow with AND.
KanaSearchListDeclaration custmorDeclaration()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        .list = {.formName = u"F_custmor"_s,
                 .word = u"契約先"_s,
                 .list = &DM_db_m->CDS_Q_CUSTMOR,
                 .select = u"SELECT  T_CUSTMOR. *,  T_C_SYOZOKU. SYOZOKU_CD,  T_C_SYOZOKU. SYOZOKU_NAME FROM  T_CUSTMOR"
                             " LEFT OUTER JOIN T_C_SYOZOKU ON  T_CUSTMOR. SYOZOKU_ID = T_C_SYOZOKU. SYOZOKU_ID "_s,
                 .orderByKey = u"ORDER BY CUST_ID"_s,
                 .orderByCode = u"ORDER BY CUST_CD"_s,
                 .keyField = u"CUST_ID"_s,
                 .codeField = u"CUST_CD"_s,
                 .nameField = u"CUST_NAME"_s,
                 .columns = {column("CUST_CD", "コードNo", 80, Qt::AlignCenter),
                             column("CUST_NAME", "契約先名", 160, left),
                             column("SYOZOKU_NAME", "契約先区分", 120, Qt::AlignCenter),
                             column("TEL", "TEL", 90, Qt::AlignCenter), column("FAX", "FAX", 90, Qt::AlignCenter),
                             column("ADDRESS", "住所", 300, left), column("BIKOU", "備考", 300, left)},
                 .editDialog = [](QWidget *p) -> EditDialog * { return new TF_custmor_sub(p); },
                 .deleteCheck = [](const QString &key) { return !DM_db_delete || DM_db_delete->CHK_CUST_DELETE(key); },
                 .oneRow = &DM_db_m->CDS_CUSTMOR,
                 .titleSort = {{u"CUST_NAME"_s, u"CUST_NAME_KANA"_s}},
                 .fitField = u"BIKOU"_s,
                 .lookup = DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr,
                 .codeTable = u"T_CUSTMOR"_s},
        .searchStart = u"WHERE  CUST_ID IS NOT NULL "_s,
        .kanaField = u"CUST_NAME_KANA"_s,
        .allHint = u"登録されているすべての顧客を表示します。"_s,
        .searchHint = u"表示する契約先を絞り込みます。"_s,
        .conditions = [](QWidget *p) -> ConditionDialog * { return new TF_custmor_sql(p); },
        .printList = [] { TF_ap_m::Run({.printName = u"契約先一覧表"_s, .action = &TF_ap_m::A_CUSTMORExecute}); },
        .printLabels = [](ds::ClientDataSet &labels, bool all) { AddressLabels::print(u"顧客一覧"_s, labels, all); },
    };
}

}

TF_custmor::TF_custmor(QWidget *parent) : KanaSearchListWindow(custmorDeclaration(), parent)
{
    // A second window does not replace the first in F_custmor; the pointer is free again once that
    // window is destroyed.
    if (!F_custmor) F_custmor = this;
}

#include "moc_TF_custmor.cpp"
