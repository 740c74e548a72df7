#include "TF_kyoiku_syain_list.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_syain_sub.h"
#include "ui/PickerFilterRow.h"

#include <QComboBox>

QPointer<TF_kyoiku_syain_list> F_kyoiku_syain_list;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

PickerDeclaration implementerList()
{
    return {
        .formName = L("F_kyoiku_syain_list"),
        .caption = S("実施者リスト"),
        .clientSize = QSize(355, 500),
        .minimumSize = QSize(339, 380),
        .list = &DM_db_list->CDS_KYOIKU_SYAIN_LIST,
        .table = L("T_SYAIN"),
        .keyField = L("SYAIN_ID"),
        .codeField = L("SYAIN_CD"),
        .nameField = L("SYAIN_NAME"),
        .searchColumns = {{S("コードNo"), L("SYAIN_CD")}, {S("氏名"), L("SYAIN_NAME")},
                          {S("ふりがな"), L("SYAIN_NAME_KANA")}},
        .focusSearchWhenEmpty = true,
        .baseQuery = L("SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.SYOZOKU_ID, S.TEL1, S.TEL2,"
                       " Z.SYOZOKU_CD, Z.SYOZOKU_NAME FROM T_SYAIN S"
                       " LEFT OUTER JOIN T_SYOZOKU Z ON S.SYOZOKU_ID = Z.SYOZOKU_ID WHERE 1 = 1"),
        .columnPrefix = L("S."),
        .leadingOrder = {L("S.SYOZOKU_ID"), L("Z.SYOZOKU_CD")},
        .kanaField = L("SYAIN_NAME_KANA"),
        .titleSort = {{L("SYAIN_NAME"), L("SYAIN_NAME_KANA")}},
        .columns = {{.fieldName = L("SYAIN_CD"), .title = S("コードNo"), .width = 80, .alignment = Qt::AlignCenter},
                    {.fieldName = L("SYAIN_NAME"), .title = S("氏名"), .width = 130,
                     .alignment = Qt::AlignLeft | Qt::AlignVCenter},
                    {.fieldName = L("SYOZOKU_NAME"), .title = S("所属"), .width = 100, .alignment = Qt::AlignCenter}},
        .hintNoun = S("隊員"),
        .rightAction = L("A_M_SYAIN"),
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
    if (!copy.isActive()) copy.open();
    else copy.refresh();
    QStringList out;
    const ds::Field &f = copy.fieldByName(L(field));
    for (int r = 0; r < copy.recordCount(); ++r) out << copy.textAt(r, f, false);
    return out;
}

// The key of a name ("" when there is none).
QString keyOf(const char *sql, const QString &name)
{
    fb::Query q(DM_db_m->SQLC_DB, L(sql));
    q.bind(L("NAME"), name);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

}

QString TF_kyoiku_syain_list::allText() { return S("<すべて>"); }
QString TF_kyoiku_syain_list::anyText() { return S("<指定なし>"); }

TF_kyoiku_syain_list::TF_kyoiku_syain_list(QWidget *parent)
    : PickerDialog(implementerList(), parent)
{
    setObjectName(L("F_kyoiku_syain_list"));
    if (!F_kyoiku_syain_list) F_kyoiku_syain_list = this;
    const auto row = [this](const char *caption, const char *category, const char *op) {
        auto *r = new PickerFilterRow(S(caption), L(category), L(op));
        addFilterRow(r);
        connect(r, &PickerFilterRow::changed, this, &PickerDialog::E_IDChange);
        return r;
    };
    m_affiliation = row("所属", "CB_SYOZOKU", "CB1");
    m_kind = row("雇用区分", "CB_KOYO_KUBUN", "CB2");
    m_qualification = row("資格", "CB_SHIKAKU", "CB3");
    CB_SYOZOKU = m_affiliation->category;
    CB1 = m_affiliation->op;
    CB_KOYO_KUBUN = m_kind->category;
    CB2 = m_kind->op;
    CB_SHIKAKU = m_qualification->category;
    CB3 = m_qualification->op;
    m_kind->fill(allText(), {S("正社員"), S("契約社員"), S("パート"), S("アルバイト"), S("外注先"), S("その他")});
    m_affiliation->fill(allText(), DM_db_lookup ? columnOf(DM_db_lookup->CDS_T_SYOZOKU, "SYOZOKU_NAME") : QStringList());
    m_qualification->fill(anyText(), DM_db_lookup ? columnOf(DM_db_lookup->CDS_T_SYUBETSU, "SYUBETSU") : QStringList());
}

void TF_kyoiku_syain_list::addConditions(QStringList &where, QVariantMap &params)
{
    if (m_affiliation->active()) {
        where << (m_affiliation->negated() ? L("S.SYOZOKU_ID IS DISTINCT FROM :SYOZOKU_ID")
                                           : L("S.SYOZOKU_ID = :SYOZOKU_ID"));
        params.insert(L("SYOZOKU_ID"),
                      keyOf("SELECT FIRST 1 SYOZOKU_ID FROM T_SYOZOKU WHERE SYOZOKU_NAME = :NAME", CB_SYOZOKU->currentText()));
    }
    if (m_kind->active()) {
        where << (m_kind->negated() ? L("S.KOYO_KUBUN IS DISTINCT FROM :KOYO_KUBUN") : L("S.KOYO_KUBUN = :KOYO_KUBUN"));
        params.insert(L("KOYO_KUBUN"), CB_KOYO_KUBUN->currentText());
    }
    if (m_qualification->active()) {
        where << (m_qualification->negated() ? L("NOT ") : QString())
                     + L("EXISTS (SELECT 1 FROM T_SHIKAKU X WHERE X.SYAIN_ID = S.SYAIN_ID AND X.SYUBETSU_ID = :SYUBETSU_ID)");
        params.insert(L("SYUBETSU_ID"),
                      keyOf("SELECT FIRST 1 SYUBETSU_ID FROM T_SYUBETSU WHERE SYUBETSU = :NAME", CB_SHIKAKU->currentText()));
    }
}

void TF_kyoiku_syain_list::Choose()
{
    if (!list().isActive() || list().isEmpty()) return;
    PickerDialog::Choose();
}
