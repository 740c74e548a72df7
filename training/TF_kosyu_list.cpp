#include "TF_kosyu_list.h"

#include "TF_kosyu_sub.h"
#include "TF_shido_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "TDM_db_kyoiku.h"

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

GridColumn column(const char *field, const char *title, int width, bool centred = false)
{
    return {.fieldName = L(field), .title = S(title), .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment()};
}

void workCategoryCondition(const QString &id, QStringList &where, QVariantMap &params)
{
    if (id.isEmpty()) return;
    where << L("G_SYOZOKU_ID = :G_SYOZOKU_ID");
    params.insert(L("G_SYOZOKU_ID"), id);
}

}

TF_kosyu_list::TF_kosyu_list(QWidget *parent)
    : MasterPicker({.formName = L("F_kosyu_list"),
                    .caption = S("教育内容リスト"),
                    .clientSize = QSize(560, 400),
                    .minimumSize = QSize(332, 100),
                    .list = &DM_db_list->CDS_KOSYU_LIST,
                    .table = L("T_KOSYU"),
                    .keyField = L("KOSYU_ID"),
                    .codeField = L("KOSYU_CD"),
                    .nameField = L("KOSYU_NAME"),
                    .searchColumns = {{S("コードNo"), L("KOSYU_CD")}, {S("名称"), L("KOSYU_NAME")}},
                    .titleSort = {{L("KUBUN_NAME"), L("KUBUN_ID")}, {L("G_SYOZOKU_NAME"), L("G_SYOZOKU_ID")}},
                    .columns = {column("KOSYU_CD", "コードNo", 80, true), column("KUBUN_NAME", "区分", 80, true),
                                column("G_SYOZOKU_NAME", "業務区分", 100, true), column("KOSYU_NAME", "教育事項", 250),
                                column("JIKAN1", "一般", 40), column("JIKAN2", "特例", 40), column("JIKAN3", "現任", 40)},
                    .hintNoun = S("教育内容"),
                    .rightAction = L("A_M_KOSYU"),
                    .newEditor = [](QWidget *p) -> EditDialog * { return new TF_kosyu_sub(p); },
                    .oneRow = &DM_db_kyoiku->CDS_KOSYU,
                    .lookupCopy = &DM_db_lookup->CDS_T_KOSYU,
                    .deleteCheck = [](const QString &key) { return DM_db_delete->CHK_KOSYU_DELETE(key); }},
                   parent)
{
    setObjectName(L("F_kosyu_list"));
}

void TF_kosyu_list::addConditions(QStringList &where, QVariantMap &params)
{
    if (!KubunId.isEmpty()) {
        where << L("KUBUN_ID = :KUBUN_ID");
        params.insert(L("KUBUN_ID"), KubunId.toInt());
    }
    workCategoryCondition(GSyozokuId, where, params);
}

TF_shido_list::TF_shido_list(QWidget *parent)
    : MasterPicker({.formName = L("F_shido_list"),
                    .caption = S("指導内容リスト"),
                    .clientSize = QSize(560, 400),
                    .minimumSize = QSize(332, 100),
                    .list = &DM_db_list->CDS_SHIDO_LIST,
                    .table = L("T_SHIDO"),
                    .keyField = L("SHIDO_ID"),
                    .codeField = L("SHIDO_CD"),
                    .nameField = L("SHIDO_JIKOU"),
                    // Its text always filters the code.
                    .searchColumns = {{S("コードNo"), L("SHIDO_CD")}, {S("名称"), L("SHIDO_CD")}},
                    .titleSort = {{L("G_SYOZOKU_NAME"), L("G_SYOZOKU_ID")}},
                    .columns = {column("SHIDO_CD", "コードNo", 80, true), column("G_SYOZOKU_NAME", "業務区分", 100, true),
                                column("TANTO_GYOMU", "担当業務", 180), column("SHIDO_JIKOU", "指導事項", 180)},
                    .hintNoun = S("指導内容"),
                    .rightAction = L("A_M_SHIDO"),
                    .newEditor = [](QWidget *p) -> EditDialog * { return new TF_shido_sub(p); },
                    .oneRow = &DM_db_kyoiku->CDS_SHIDO,
                    .lookupCopy = &DM_db_lookup->CDS_T_SHIDO},
                   parent)
{
    setObjectName(L("F_shido_list"));
}

void TF_shido_list::addConditions(QStringList &where, QVariantMap &params)
{
    workCategoryCondition(GSyozokuId, where, params);
}
