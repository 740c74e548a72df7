/*
 * Describes the client picker to PickerDialog: which columns to show and search, the query behind
 * them, and how clients are edited and deleted. The constructor builds this declaration anew for
 * each picker.
 */
#include "TF_cust_list.h"
#include "TF_custmor_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

using namespace Qt::StringLiterals;

QPointer<TF_cust_list> F_cust_list;

namespace {

// DM_db_list must already exist, since its member's address is taken unconditionally. DM_db_m and
// DM_db_lookup may be null and then give null pointers. The delete check returns true when there
// is no DM_db_delete.
PickerDeclaration custListDeclaration()
{
    return {
        .formName = QStringLiteral("F_cust_list"),
        .caption = u"契約先リスト"_s,
        .clientSize = QSize(360, 420),
        .minimumSize = QSize(368, 100),
        .list = &DM_db_list->CDS_CUST_LIST,
        .table = QStringLiteral("T_CUSTMOR"),
        .keyField = QStringLiteral("CUST_ID"),
        .codeField = QStringLiteral("CUST_CD"),
        .nameField = QStringLiteral("CUST_NAME"),
        .searchColumns = {{u"コードNo"_s, QStringLiteral("CUST_CD")},
                          {u"名称"_s, QStringLiteral("CUST_NAME")},
                          {u"ふりがな"_s, QStringLiteral("CUST_NAME_KANA")}},
        .baseQuery = TF_cust_list::baseQuery(),
        .columnPrefix = QStringLiteral("S. "),
        .kanaField = QStringLiteral("CUST_NAME_KANA"),
        .titleSort = {{QStringLiteral("CUST_NAME"), QStringLiteral("CUST_NAME_KANA")}},
        .columns = {{.fieldName = QStringLiteral("CUST_CD"), .title = u"コードNo"_s, .width = 80,
                     .alignment = Qt::AlignCenter},
                    {.fieldName = QStringLiteral("CUST_NAME"), .title = u"契約先"_s, .width = 160,
                     .alignment = Qt::AlignLeft | Qt::AlignVCenter},
                    {.fieldName = QStringLiteral("SYOZOKU_NAME"), .title = u"契約先区分"_s, .width = 100,
                     .alignment = Qt::AlignCenter}},
        .hintNoun = u"契約先"_s,
        .rightAction = QStringLiteral("A_M_CUSTMOR"),
        .actions = PickerDeclaration::Actions::BothFromOne,
        .newEditor = [](QWidget *p) -> EditDialog * { return new TF_custmor_sub(p); },
        .oneRow = DM_db_m ? &DM_db_m->CDS_CUSTMOR : nullptr,
        .lookupCopy = DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr,
        .deleteCheck = [](const QString &key) { return !DM_db_delete || DM_db_delete->CHK_CUST_DELETE(key); },
    };
}

}

// The join drops clients whose SYOZOKU_ID is null or matches no category. The alias S must agree
// with columnPrefix above, as SYOZOKU_ID exists in both tables and needs a qualifier.
QString TF_cust_list::baseQuery()
{
    return QStringLiteral("SELECT  S. CUST_ID,  S. CUST_CD,  S. CUST_NAME,  S. CUST_NAME_KANA,  S. SYOZOKU_ID,"
                          "  SZ. SYOZOKU_CD,  SZ. SYOZOKU_NAME FROM  T_CUSTMOR S, T_C_SYOZOKU SZ"
                          " WHERE  S. SYOZOKU_ID = SZ. SYOZOKU_ID ");
}

TF_cust_list::TF_cust_list(QWidget *parent) : PickerDialog(custListDeclaration(), parent)
{
    // The first living picker keeps the pointer; once it is destroyed, the next one built takes
    // over.
    if (!F_cust_list) F_cust_list = this;
}

#include "moc_TF_cust_list.cpp"
