#include "TF_teate_list.h"
#include "TF_teate_sub.h"

#include "core/CodeTables.h"
#include "core/TDM_db_list.h"

TF_teate_list::TF_teate_list(QWidget *parent)
    : CodeTablePicker({QStringLiteral("F_teate_list"), QStringLiteral("手当リスト"), QStringLiteral("T_TEATE"),
                       QStringLiteral("手当名"), QStringLiteral("手当"), {{QStringLiteral("KIKAN_KUBUN"), QStringLiteral("区分"), 60, true, Qt::AlignLeft, Qt::AlignCenter}},
                       QStringLiteral("手当"), QStringLiteral("A_M_TEATE"), QSize(319, 100), QSize(303, 343),
                       PickerDeclaration::Actions::BothFromOne,
                       [](QWidget *p) -> EditDialog * { return new TF_teate_sub(p); },
                       &DM_db_list->CDS_TEATE_LIST},
                      parent)
{
}

void TF_teate_list::addConditions(QStringList &where, QVariantMap &params)
{
    if (KikanKubun.isEmpty()) return;
    if (KikanKubun == QStringLiteral("日別・業務別")) {
        where << QStringLiteral("KIKAN_KUBUN IN (:KIKAN_1, :KIKAN_2)");
        params.insert(QStringLiteral("KIKAN_1"), codes::words::PerDay);
        params.insert(QStringLiteral("KIKAN_2"), codes::words::PerJob);
        return;
    }
    where << QStringLiteral("KIKAN_KUBUN = :KIKAN_KUBUN");
    params.insert(QStringLiteral("KIKAN_KUBUN"), KikanKubun);
}
