/*
 * Describes the billing-destination picker to PickerDialog and adds an optional restriction to one
 * client. The client's id sits in m_custId and is read in two places: addConditions narrows the
 * query by it, and the newEditor callback hands it to the edit dialog. SetCustId therefore has to
 * be called before the list is loaded for the restriction to show in it.
 */
#include "TF_basyo_list.h"
#include "TF_basyo_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

using namespace Qt::StringLiterals;

QPointer<TF_basyo_list> F_basyo_list;

namespace {

// Runs before the PickerDialog base is constructed, so it can use the static baseQuery but no
// member of the picker. DM_db_list must already exist, since the address of its data set is taken
// without a test.
PickerDeclaration basyoListDeclaration()
{
    // CUST_NAME is searched as C.CUST_NAME because it belongs to the joined client table, while
    // columnPrefix names B, the destinations.
    return {
        .formName = QStringLiteral("F_basyo_list"),
        .caption = u"請求先リスト"_s,
        .clientSize = QSize(436, 420),
        .minimumSize = QSize(429, 100),
        .list = &DM_db_list->CDS_BASYO_LIST,
        .table = QStringLiteral("T_BASYO"),
        .keyField = QStringLiteral("BASYO_ID"),
        .codeField = QStringLiteral("BASYO_CD"),
        .nameField = QStringLiteral("BASYO_NAME"),
        .searchColumns = {{u"コードNo"_s, QStringLiteral("BASYO_CD")},
                          {u"契約先"_s, QStringLiteral("C.CUST_NAME")},
                          {u"請求先"_s, QStringLiteral("BASYO_NAME")},
                          {u"ふりがな"_s, QStringLiteral("BASYO_NAME_KANA")}},
        .baseQuery = TF_basyo_list::baseQuery(),
        .columnPrefix = QStringLiteral("B. "),
        .leadingOrder = {QStringLiteral("B. CUST_ID"), QStringLiteral("C. CUST_CD")},
        .kanaField = QStringLiteral("BASYO_NAME_KANA"),
        .titleSort = {{QStringLiteral("CUST_NAME"), QStringLiteral("CUST_NAME_KANA")},
                      {QStringLiteral("BASYO_NAME"), QStringLiteral("BASYO_NAME_KANA")}},
        .columns = {{.fieldName = QStringLiteral("BASYO_CD"), .title = u"コードNo"_s, .width = 80,
                     .alignment = Qt::AlignCenter},
                    {.fieldName = QStringLiteral("CUST_NAME"), .title = u"契約先"_s, .width = 160,
                     .alignment = Qt::AlignLeft | Qt::AlignVCenter},
                    {.fieldName = QStringLiteral("BASYO_NAME"), .title = u"請求先"_s, .width = 160,
                     .alignment = Qt::AlignLeft | Qt::AlignVCenter}},
        .hintNoun = u"請求先"_s,
        .rightAction = QStringLiteral("A_M_BASYO"),
        .actions = PickerDeclaration::Actions::BothFromOne,
        // A new destination starts with the picker's client.
        .newEditor = [](QWidget *p) -> EditDialog * {
            auto *d = new TF_basyo_sub(p);
            // The client is preset only if the parent is this picker; under another parent the
            // cast gives null and the editor opens without one.
            if (auto *picker = qobject_cast<TF_basyo_list *>(p)) d->SetCustId(picker->CustId());
            return d;
        },
        .oneRow = DM_db_m ? &DM_db_m->CDS_BASYO : nullptr,
        .lookupCopy = DM_db_lookup ? &DM_db_lookup->CDS_T_BASYO : nullptr,
        .deleteCheck = [](const QString &key) { return !DM_db_delete || DM_db_delete->CHK_BASYO_DELETE(key); },
        .deleteRow = [](const QString &key) { return DM_db_m && DM_db_m->BASYO_DELETE(key); },
        .addKeepsSearch = true,
    };
}

}

QString TF_basyo_list::baseQuery()
{
    // The join condition drops destinations whose CUST_ID is null or matches no client. CUST_ID
    // exists in both tables, so a condition on it needs the B. or C. in front.
    return QStringLiteral("SELECT  B. BASYO_ID,  B. BASYO_CD,  B. BASYO_NAME,  B. BASYO_NAME_KANA,  B. CUST_ID,"
                          "  C. CUST_CD,  C. CUST_NAME,  C. CUST_NAME_KANA FROM  T_BASYO B, T_CUSTMOR C"
                          " WHERE  B. CUST_ID = C. CUST_ID ");
}

TF_basyo_list::TF_basyo_list(QWidget *parent) : PickerDialog(basyoListDeclaration(), parent)
{
    // Set by the first living picker; the QPointer clears itself when that one is destroyed.
    if (!F_basyo_list) F_basyo_list = this;
}

void TF_basyo_list::addConditions(QStringList &where, QVariantMap &params)
{
    // An empty id means all clients, so no condition is added.
    if (m_custId.isEmpty()) return;
    where << QStringLiteral("B.CUST_ID = :CUST_ID");
    // Bound under the placeholder's name: with id "7" the query gains B.CUST_ID = :CUST_ID and the
    // value "7".
    params.insert(QStringLiteral("CUST_ID"), m_custId);
}

#include "moc_TF_basyo_list.cpp"
