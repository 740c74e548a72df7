/*
 * Provides two picker dialogs, for courses and for guidance contents, which differ from their
 * common base in a declaration and in the filters they add. The caller sets the filter ids and
 * then opens the list; addConditions turns the ids that are not empty into SQL terms with named
 * parameters. The data sets are addressed in the constructors, so the modules DM_db_list,
 * DM_db_kyoiku and DM_db_lookup must exist first.
 */
#include "TF_kosyu_list.h"

#include "TF_kosyu_sub.h"
#include "TF_shido_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "TDM_db_kyoiku.h"

using namespace Qt::StringLiterals;

namespace {


// Without centred the alignment stays empty, so no flag is set for the cells; code and category
// columns ask for centring explicitly.
GridColumn column(const char *field, const char *title, int width, bool centred = false)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment()};
}

// Shared by both pickers. For id "3" it adds the term G_SYOZOKU_ID = :G_SYOZOKU_ID and the value
// "3"; for an empty id it adds nothing, so the work category does not narrow the list.
void workCategoryCondition(const QString &id, QStringList &where, QVariantMap &params)
{
    if (id.isEmpty()) return;
    where << u"G_SYOZOKU_ID = :G_SYOZOKU_ID"_s;
    // The key must match the placeholder name in the term above, without its colon. Change both
    // together.
    params.insert(u"G_SYOZOKU_ID"_s, id);
}

}

TF_kosyu_list::TF_kosyu_list(QWidget *parent)
    : MasterPicker({.formName = u"F_kosyu_list"_s,
                    .caption = u"教育内容リスト"_s,
                    .clientSize = QSize(560, 400),
                    .minimumSize = QSize(332, 100),
                    .list = &DM_db_list->CDS_KOSYU_LIST,
                    .table = u"T_KOSYU"_s,
                    .keyField = u"KOSYU_ID"_s,
                    .codeField = u"KOSYU_CD"_s,
                    .nameField = u"KOSYU_NAME"_s,
                    .searchColumns = {{u"コードNo"_s, u"KOSYU_CD"_s}, {u"名称"_s, u"KOSYU_NAME"_s}},
                    .titleSort = {{u"KUBUN_NAME"_s, u"KUBUN_ID"_s}, {u"G_SYOZOKU_NAME"_s, u"G_SYOZOKU_ID"_s}},
                    .columns = {column("KOSYU_CD", "コードNo", 80, true), column("KUBUN_NAME", "区分", 80, true),
                                column("G_SYOZOKU_NAME", "業務区分", 100, true), column("KOSYU_NAME", "教育事項", 250),
                                column("JIKAN1", "一般", 40), column("JIKAN2", "特例", 40), column("JIKAN3", "現任", 40)},
                    .hintNoun = u"教育内容"_s,
                    .rightAction = u"A_M_KOSYU"_s,
                    .newEditor = [](QWidget *p) -> EditDialog * { return new TF_kosyu_sub(p); },
                    .oneRow = &DM_db_kyoiku->CDS_KOSYU,
                    .lookupCopy = &DM_db_lookup->CDS_T_KOSYU,
                    .deleteCheck = [](const QString &key) { return DM_db_delete->CHK_KOSYU_DELETE(key); }},
                   parent)
{
    setObjectName(u"F_kosyu_list"_s);
}

// The terms are appended to what the caller already holds. With KubunId "1" and an empty
// GSyozokuId only the category term is added; with both empty neither list changes.
void TF_kosyu_list::addConditions(QStringList &where, QVariantMap &params)
{
    if (!KubunId.isEmpty()) {
        where << u"KUBUN_ID = :KUBUN_ID"_s;
        // Bound as a number, unlike the work category, which is bound as text: "1" becomes 1, and
        // text that is no number becomes 0.
        params.insert(u"KUBUN_ID"_s, KubunId.toInt());
    }
    workCategoryCondition(GSyozokuId, where, params);
}

// Unlike the course picker this declaration gives no deleteCheck, and its one caller-set filter is
// the work category.
TF_shido_list::TF_shido_list(QWidget *parent)
    : MasterPicker({.formName = u"F_shido_list"_s,
                    .caption = u"指導内容リスト"_s,
                    .clientSize = QSize(560, 400),
                    .minimumSize = QSize(332, 100),
                    .list = &DM_db_list->CDS_SHIDO_LIST,
                    .table = u"T_SHIDO"_s,
                    .keyField = u"SHIDO_ID"_s,
                    .codeField = u"SHIDO_CD"_s,
                    .nameField = u"SHIDO_JIKOU"_s,
                    // Its text always filters the code.
                    .searchColumns = {{u"コードNo"_s, u"SHIDO_CD"_s}, {u"名称"_s, u"SHIDO_CD"_s}},
                    .titleSort = {{u"G_SYOZOKU_NAME"_s, u"G_SYOZOKU_ID"_s}},
                    .columns = {column("SHIDO_CD", "コードNo", 80, true), column("G_SYOZOKU_NAME", "業務区分", 100, true),
                                column("TANTO_GYOMU", "担当業務", 180), column("SHIDO_JIKOU", "指導事項", 180)},
                    .hintNoun = u"指導内容"_s,
                    .rightAction = u"A_M_SHIDO"_s,
                    .newEditor = [](QWidget *p) -> EditDialog * { return new TF_shido_sub(p); },
                    .oneRow = &DM_db_kyoiku->CDS_SHIDO,
                    .lookupCopy = &DM_db_lookup->CDS_T_SHIDO},
                   parent)
{
    setObjectName(u"F_shido_list"_s);
}

void TF_shido_list::addConditions(QStringList &where, QVariantMap &params)
{
    workCategoryCondition(GSyozokuId, where, params);
}

#include "moc_TF_kosyu_list.cpp"
