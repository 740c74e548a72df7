/*
 * Lets the user pick one employee of T_SYAIN, narrowed by affiliation, employment kind and
 * qualification. A declaration gives the shared picker its query, columns, editor and delete
 * calls. The constructor adds three filter rows, whose changes reach the base through E_IDChange,
 * and addConditions turns the active rows into WHERE fragments with bound parameters. Affiliation
 * and qualification are chosen by name and translated to keys at that moment, while the employment
 * kind is compared as text.
 */
#include "TF_kyoiku_syain_list.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_syain_sub.h"
#include "ui/PickerFilterRow.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

// Empties itself when the dialog it points to is destroyed, so the next one constructed can take
// its place.
QPointer<TF_kyoiku_syain_list> F_kyoiku_syain_list;

namespace {


PickerDeclaration implementerList()
{
    // "WHERE 1 = 1" gives the query a WHERE clause even without filters, so conditions can simply
    // be added with AND. The fragments in addConditions name the alias S, which must therefore
    // stay. The outer join keeps employees whose affiliation has no row in T_SYOZOKU.
    return {
        .formName = u"F_kyoiku_syain_list"_s,
        .caption = u"実施者リスト"_s,
        .clientSize = QSize(355, 500),
        .minimumSize = QSize(339, 380),
        .list = &DM_db_list->CDS_KYOIKU_SYAIN_LIST,
        .table = u"T_SYAIN"_s,
        .keyField = u"SYAIN_ID"_s,
        .codeField = u"SYAIN_CD"_s,
        .nameField = u"SYAIN_NAME"_s,
        .searchColumns = {{u"コードNo"_s, u"SYAIN_CD"_s}, {u"氏名"_s, u"SYAIN_NAME"_s},
                          {u"ふりがな"_s, u"SYAIN_NAME_KANA"_s}},
        .focusSearchWhenEmpty = true,
        .baseQuery = u"SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.SYOZOKU_ID, S.TEL1, S.TEL2,"
                       " Z.SYOZOKU_CD, Z.SYOZOKU_NAME FROM T_SYAIN S"
                       " LEFT OUTER JOIN T_SYOZOKU Z ON S.SYOZOKU_ID = Z.SYOZOKU_ID WHERE 1 = 1"_s,
        .columnPrefix = u"S."_s,
        .leadingOrder = {u"S.SYOZOKU_ID"_s, u"Z.SYOZOKU_CD"_s},
        .kanaField = u"SYAIN_NAME_KANA"_s,
        .titleSort = {{u"SYAIN_NAME"_s, u"SYAIN_NAME_KANA"_s}},
        .columns = {{.fieldName = u"SYAIN_CD"_s, .title = u"コードNo"_s, .width = 80, .alignment = Qt::AlignCenter},
                    {.fieldName = u"SYAIN_NAME"_s, .title = u"氏名"_s, .width = 130,
                     .alignment = Qt::AlignLeft | Qt::AlignVCenter},
                    {.fieldName = u"SYOZOKU_NAME"_s, .title = u"所属"_s, .width = 100, .alignment = Qt::AlignCenter}},
        .hintNoun = u"隊員"_s,
        .rightAction = u"A_M_SYAIN"_s,
        .actions = PickerDeclaration::Actions::BothFromOne,
        .newEditor = [](QWidget *p) -> EditDialog * { return new TF_syain_sub(p); },
        .oneRow = &DM_db_m->CDS_SYAIN,
        .lookupCopy = &DM_db_lookup->CDS_T_SYAIN,
        .deleteCheck = [](const QString &key) { return DM_db_delete->CHK_SYAIN_DELETE(key); },
        .deleteRow = [](const QString &key) { return DM_db_m->SYAIN_DELETE(key); },
    };
}

QStringList columnOf(ds::ClientDataSet &copy, const char *field)
{
    // An open copy is refreshed so that rows changed since its last use appear in the box.
    if (!copy.isActive()) copy.open();
    else copy.refresh();
    QStringList out;
    const ds::Field &f = copy.fieldByName(QString::fromLatin1(field));
    for (int r = 0; r < copy.recordCount(); ++r) out << copy.textAt(r, f, false);
    return out;
}

// The key of a name ("" when there is none).
QString keyOf(const char *sql, const QString &name)
{
    fb::Query q(DM_db_m->SQLC_DB, QString::fromLatin1(sql));
    // Binding the name keeps quotes and other special characters in it out of the SQL text.
    q.bind(u"NAME"_s, name);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

}

QString TF_kyoiku_syain_list::allText() { return u"<すべて>"_s; }
QString TF_kyoiku_syain_list::anyText() { return u"<指定なし>"_s; }

TF_kyoiku_syain_list::TF_kyoiku_syain_list(QWidget *parent)
    : PickerDialog(implementerList(), parent)
{
    setObjectName(u"F_kyoiku_syain_list"_s);
    // The first live instance keeps the global pointer; a second one opened meanwhile does not
    // replace it.
    if (!F_kyoiku_syain_list) F_kyoiku_syain_list = this;
    const auto row = [this](const char *caption, const char *category, const char *op) {
        auto *r = new PickerFilterRow(QString::fromUtf8(caption), QString::fromLatin1(category), QString::fromLatin1(op));
        addFilterRow(r);
        connect(r, &PickerFilterRow::changed, this, &PickerDialog::E_IDChange);
        return r;
    };
    m_affiliation = row("所属", "CB_SYOZOKU", "CB1");
    m_kind = row("雇用区分", "CB_KOYO_KUBUN", "CB2");
    m_qualification = row("資格", "CB_SHIKAKU", "CB3");
    // These public pointers are the rows' own boxes, not copies, so addConditions reads the
    // current choice through them.
    CB_SYOZOKU = m_affiliation->category;
    CB1 = m_affiliation->op;
    CB_KOYO_KUBUN = m_kind->category;
    CB2 = m_kind->op;
    CB_SHIKAKU = m_qualification->category;
    CB3 = m_qualification->op;
    // The chosen text itself is compared with S.KOYO_KUBUN, so these words must match the stored
    // ones exactly.
    m_kind->fill(allText(), {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s});
    m_affiliation->fill(allText(), DM_db_lookup ? columnOf(DM_db_lookup->CDS_T_SYOZOKU, "SYOZOKU_NAME") : QStringList());
    m_qualification->fill(anyText(), DM_db_lookup ? columnOf(DM_db_lookup->CDS_T_SYUBETSU, "SYUBETSU") : QStringList());
}

void TF_kyoiku_syain_list::addConditions(QStringList &where, QVariantMap &params)
{
    // IS DISTINCT FROM counts NULL as different, so "でない" also lists employees without an
    // affiliation; a plain <> would drop them.
    if (m_affiliation->active()) {
        where << (m_affiliation->negated() ? u"S.SYOZOKU_ID IS DISTINCT FROM :SYOZOKU_ID"_s
                                           : u"S.SYOZOKU_ID = :SYOZOKU_ID"_s);
        params.insert(u"SYOZOKU_ID"_s,
                      keyOf("SELECT FIRST 1 SYOZOKU_ID FROM T_SYOZOKU WHERE SYOZOKU_NAME = :NAME", CB_SYOZOKU->currentText()));
    }
    if (m_kind->active()) {
        where << (m_kind->negated() ? u"S.KOYO_KUBUN IS DISTINCT FROM :KOYO_KUBUN"_s : u"S.KOYO_KUBUN = :KOYO_KUBUN"_s);
        params.insert(u"KOYO_KUBUN"_s, CB_KOYO_KUBUN->currentText());
    }
    // EXISTS rather than a join keeps an employee with, say, two T_SHIKAKU rows from being listed
    // twice. Negated, it keeps those who have no row of the chosen kind.
    if (m_qualification->active()) {
        where << (m_qualification->negated() ? u"NOT "_s : QString())
                     + u"EXISTS (SELECT 1 FROM T_SHIKAKU X WHERE X.SYAIN_ID = S.SYAIN_ID AND X.SYUBETSU_ID = :SYUBETSU_ID)"_s;
        params.insert(u"SYUBETSU_ID"_s,
                      keyOf("SELECT FIRST 1 SYUBETSU_ID FROM T_SYUBETSU WHERE SYUBETSU = :NAME", CB_SHIKAKU->currentText()));
    }
}

void TF_kyoiku_syain_list::Choose()
{
    if (!list().isActive() || list().isEmpty()) return;
    PickerDialog::Choose();
}

#include "moc_TF_kyoiku_syain_list.cpp"
