/*
 * Describes the billing-destination list to KanaSearchListWindow, which runs it: query, columns,
 * sort fields, and callbacks for the editor, the search conditions, the delete check and printing.
 * The class itself steps in at two points. Opening the editor first asks TF_basyo_sub for
 * permission and then goes on in the base class, and deleting is handed to DM_db_m.
 */
#include "TF_basyo.h"
#include "TF_basyo_sql.h"
#include "TF_basyo_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "reports/TF_ap_m.h"
#include "ui/AddressLabels.h"

using namespace Qt::StringLiterals;

// A QPointer turns null when its window is destroyed, so a later window can take the place.
QPointer<QWidget> F_basyo;

namespace {

// Titles are Japanese and need decoding as UTF-8; for the plain ASCII field names Latin-1 is
// enough.
GridColumn column(const char *field, const char *title, int width, Qt::Alignment align)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width, .alignment = align};
}

// Takes the address of a data set in DM_db_m without a test, so DM_db_m must exist before a
// TF_basyo is constructed. DM_db_lookup may be null, and then no lookup copy is passed.
KanaSearchListDeclaration basyoDeclaration()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The outer joins keep destinations without a client or affiliation in the list, with those
    // columns null. The select carries no WHERE of its own; searchStart supplies one. titleSort
    // pairs the two name columns with their kana columns.
    return {
        .list = {.formName = u"F_basyo"_s,
                 .word = u"請求先"_s,
                 .list = &DM_db_m->CDS_Q_BASYO,
                 .select = u"SELECT  T_BASYO. *,  T_CUSTMOR. CUST_CD,  T_CUSTMOR. CUST_NAME,  T_CUSTMOR. CUST_NAME_KANA,"
                             "  T_C_SYOZOKU. SYOZOKU_CD,  T_C_SYOZOKU. SYOZOKU_NAME FROM  T_BASYO"
                             " LEFT OUTER JOIN T_CUSTMOR ON  T_BASYO. CUST_ID = T_CUSTMOR. CUST_ID"
                             " LEFT OUTER JOIN T_C_SYOZOKU ON  T_BASYO. SYOZOKU_ID = T_C_SYOZOKU. SYOZOKU_ID "_s,
                 .orderByKey = u"ORDER BY BASYO_ID"_s,
                 .orderByCode = u"ORDER BY BASYO_CD"_s,
                 .keyField = u"BASYO_ID"_s,
                 .codeField = u"BASYO_CD"_s,
                 .nameField = u"BASYO_NAME"_s,
                 .columns = {column("BASYO_CD", "コードNo", 80, Qt::AlignCenter),
                             column("BASYO_NAME", "請求先名", 160, left), column("CUST_NAME", "契約先", 160, left),
                             column("SEIKYUSAKI", "宛先", 160, left),
                             column("SHIMEBI", "締め日", 65, Qt::AlignCenter),
                             column("NYUKINBI_CAL", "入金日", 65, Qt::AlignCenter),
                             column("TEL", "TEL", 90, Qt::AlignCenter), column("FAX", "FAX", 90, Qt::AlignCenter),
                             column("ADDRESS", "住所", 300, left), column("BIKOU", "備考", 300, left)},
                 .editDialog = [](QWidget *p) -> EditDialog * { return new TF_basyo_sub(p); },
                 .deleteCheck = [](const QString &key) { return !DM_db_delete || DM_db_delete->CHK_BASYO_DELETE(key); },
                 .titleSort = {{u"BASYO_NAME"_s, u"BASYO_NAME_KANA"_s}, {u"CUST_NAME"_s, u"CUST_NAME_KANA"_s}},
                 .fitField = u"BIKOU"_s,
                 .lookup = DM_db_lookup ? &DM_db_lookup->CDS_T_BASYO : nullptr,
                 .codeTable = u"T_BASYO"_s},
        .searchStart = u"WHERE  BASYO_ID IS NOT NULL "_s,
        .kanaField = u"BASYO_NAME_KANA"_s,
        .allHint = u"登録されているすべての請求先を表示します。"_s,
        .searchHint = u"表示する請求先を絞り込みます。"_s,
        .conditions = [](QWidget *p) -> ConditionDialog * { return new TF_basyo_sql(p); },
        .printList = [] { TF_ap_m::Run({.printName = u"請求先一覧表"_s, .action = &TF_ap_m::A_BASYOExecute}); },
        .printLabels = [](ds::ClientDataSet &labels, bool all) { AddressLabels::print(u"請求先一覧"_s, labels, all); },
    };
}

}

TF_basyo::TF_basyo(QWidget *parent) : KanaSearchListWindow(basyoDeclaration(), parent)
{
    // The first living window keeps the pointer; a second one opened beside it does not replace
    // it.
    if (!F_basyo) F_basyo = this;
}

bool TF_basyo::OpenEditor(const QString &key, const QString &code, QString *savedKey)
{
    // Asked before the base class does anything, so a refusal returns false and leaves savedKey
    // untouched.
    if (!TF_basyo_sub::mayOpen(this)) return false;
    return KanaSearchListWindow::OpenEditor(key, code, savedKey);
}

bool TF_basyo::DeleteRow(const QString &key)
{
    // Without DM_db_m nothing is deleted and the result is false.
    return DM_db_m && DM_db_m->BASYO_DELETE(key);
}

#include "moc_TF_basyo.cpp"
