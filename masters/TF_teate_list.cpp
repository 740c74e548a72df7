/*
 * Offers the allowances of T_TEATE for picking, with TF_teate_sub as editor, and can limit them to
 * a period kind. The kind set in KikanKubun becomes a condition when addConditions is called.
 */
#include "TF_teate_list.h"
#include "TF_teate_sub.h"

#include "core/CodeTables.h"
#include "core/TDM_db_list.h"

TF_teate_list::TF_teate_list(QWidget *parent)
    : CodeTablePicker({.formName = QStringLiteral("F_teate_list"),
                       .caption = QStringLiteral("手当リスト"),
                       .table = QStringLiteral("T_TEATE"),
                       .searchName = QStringLiteral("手当名"),
                       .nameTitle = QStringLiteral("手当"),
                       .moreColumns = {{QStringLiteral("KIKAN_KUBUN"), QStringLiteral("区分"), 60, true, Qt::AlignLeft, Qt::AlignCenter}},
                       .hintNoun = QStringLiteral("手当"),
                       .rightAction = QStringLiteral("A_M_TEATE"),
                       .minimumSize = QSize(319, 100),
                       .clientSize = QSize(303, 343),
                       .actions = PickerDeclaration::Actions::BothFromOne,
                       .newEditor = [](QWidget *p) -> EditDialog * { return new TF_teate_sub(p); },
                       .list = &DM_db_list->CDS_TEATE_LIST},
                      parent)
{
}

void TF_teate_list::addConditions(QStringList &where, QVariantMap &params)
{
    // An empty kind adds no condition, so all allowances are listed.
    if (KikanKubun.isEmpty()) return;
    // This combined word stands for two stored kinds, so it becomes an IN with two parameters. A
    // single kind such as "月別" is bound unchanged to one equality test.
    if (KikanKubun == QStringLiteral("日別・業務別")) {
        where << QStringLiteral("KIKAN_KUBUN IN (:KIKAN_1, :KIKAN_2)");
        // Parameter names must match the placeholders in the condition text.
        params.insert(QStringLiteral("KIKAN_1"), codes::words::PerDay);
        params.insert(QStringLiteral("KIKAN_2"), codes::words::PerJob);
        return;
    }
    where << QStringLiteral("KIKAN_KUBUN = :KIKAN_KUBUN");
    params.insert(QStringLiteral("KIKAN_KUBUN"), KikanKubun);
}

#include "moc_TF_teate_list.cpp"
