#include "TF_custmor.h"
#include "TF_custmor_sql.h"
#include "TF_custmor_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "reports/TF_ap_m.h"
#include "ui/AddressLabels.h"

QPointer<QWidget> F_custmor;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

GridColumn column(const char *field, const char *title, int width, Qt::Alignment align)
{
    return {.fieldName = L(field), .title = S(title), .width = width, .alignment = align};
}

KanaSearchListDeclaration custmorDeclaration()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        .list = {.formName = L("F_custmor"),
                 .word = S("契約先"),
                 .list = &DM_db_m->CDS_Q_CUSTMOR,
                 .select = L("SELECT  T_CUSTMOR. *,  T_C_SYOZOKU. SYOZOKU_CD,  T_C_SYOZOKU. SYOZOKU_NAME FROM  T_CUSTMOR"
                             " LEFT OUTER JOIN T_C_SYOZOKU ON  T_CUSTMOR. SYOZOKU_ID = T_C_SYOZOKU. SYOZOKU_ID "),
                 .orderByKey = L("ORDER BY CUST_ID"),
                 .orderByCode = L("ORDER BY CUST_CD"),
                 .keyField = L("CUST_ID"),
                 .codeField = L("CUST_CD"),
                 .nameField = L("CUST_NAME"),
                 .columns = {column("CUST_CD", "コードNo", 80, Qt::AlignCenter),
                             column("CUST_NAME", "契約先名", 160, left),
                             column("SYOZOKU_NAME", "契約先区分", 120, Qt::AlignCenter),
                             column("TEL", "TEL", 90, Qt::AlignCenter), column("FAX", "FAX", 90, Qt::AlignCenter),
                             column("ADDRESS", "住所", 300, left), column("BIKOU", "備考", 300, left)},
                 .editDialog = [](QWidget *p) -> EditDialog * { return new TF_custmor_sub(p); },
                 .deleteCheck = [](const QString &key) { return !DM_db_delete || DM_db_delete->CHK_CUST_DELETE(key); },
                 .oneRow = &DM_db_m->CDS_CUSTMOR,
                 .titleSort = {{L("CUST_NAME"), L("CUST_NAME_KANA")}},
                 .fitField = L("BIKOU"),
                 .lookup = DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr,
                 .codeTable = L("T_CUSTMOR")},
        .searchStart = L("WHERE  CUST_ID IS NOT NULL "),
        .kanaField = L("CUST_NAME_KANA"),
        .allHint = S("登録されているすべての顧客を表示します。"),
        .searchHint = S("表示する契約先を絞り込みます。"),
        .conditions = [](QWidget *p) -> ConditionDialog * { return new TF_custmor_sql(p); },
        .printList = [] {
            F_ap_m = new TF_ap_m;
            const std::unique_ptr<TF_ap_m> writer(F_ap_m);
            writer->SetPrintName(S("契約先一覧表"));
            writer->A_CUSTMORExecute();
        },
        .printLabels = [](ds::ClientDataSet &labels, bool all) { AddressLabels::print(S("顧客一覧"), labels, all); },
    };
}

}

TF_custmor::TF_custmor(QWidget *parent) : KanaSearchListWindow(custmorDeclaration(), parent)
{
    if (!F_custmor) F_custmor = this;
}
