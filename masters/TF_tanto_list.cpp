/*
 * Sets up the picker for T_TANTO by passing SmallMasterPicker its captions, its data set
 * CDS_TANTO_LIST and a function that creates TF_tanto_sub, under the parent it is given, as the
 * editor for entries.
 */
#include "TF_tanto_list.h"
#include "TF_tanto_sub.h"

#include "core/TDM_db_list.h"

QPointer<TF_tanto_list> F_tanto_list;

TF_tanto_list::TF_tanto_list(QWidget *parent)
    : SmallMasterPicker({.formName = QStringLiteral("F_tanto_list"),
                         .caption = QStringLiteral("自社担当者リスト"),
                         .table = QStringLiteral("T_TANTO"),
                         .noun = QStringLiteral("自社担当者"),
                         .clientHeight = 304,
                         .newEditor = [](QWidget *p) -> EditDialog * { return new TF_tanto_sub(p); },
                         .list = &DM_db_list->CDS_TANTO_LIST},
                        parent)
{
}

#include "moc_TF_tanto_list.cpp"
