/*
 * Sets up the shared list window for guidance plans by handing GuidanceListWindow a declaration
 * and a new TF_shido_k_sql for the conditions. Adding, editing and copying go through the
 * TF_shido_k_sub made by the editor callback, and deleting through SHIDO_K_DELETE. Unlike the
 * guidance record list it sets withPeriod and leaves newDatedToday unset. DM_db_kyoiku has to
 * exist first, since the declaration points into it.
 */
#include "TF_shido_k.h"
#include "TF_ap_kyoiku.h"

#include "TDM_db_kyoiku.h"
#include "TF_shido_k_sql.h"
#include "TF_shido_k_sub.h"

#include "control/TF_d_kansei.h"

using namespace Qt::StringLiterals;

QPointer<QWidget> F_shido_k;

// Repeats the literal given as .printName in the declaration below; change both together.
QString TF_shido_k::printName() { return u"警備員指導計画書"_s; }

TF_shido_k::TF_shido_k(QWidget *parent)
    : GuidanceListWindow(
          {.formName = u"F_shido_k"_s,
           .word = u"指導計画"_s,
           .list = &DM_db_kyoiku->CDS_Q_SHIDO_K,
           .keyField = u"SHIDO_K_ID"_s,
           .table = u"T_SHIDO_K"_s,
           .scrollingColumns = {{.fieldName = u"TANTO_GYOMU"_s, .title = u"担当業務"_s, .width = 180},
                                {.fieldName = u"G_SYOZOKU_NAME"_s, .title = u"業務区分"_s, .width = 90,
                                 .alignment = Qt::AlignCenter},
                                {.fieldName = u"SHIDO_JIKOU"_s, .title = u"指導事項"_s, .width = 180},
                                {.fieldName = u"S_SYAIN_NAME"_s, .title = u"指導担当者"_s, .width = 90,
                                 .alignment = Qt::AlignCenter}},
           .sqlHint = u"表示する指導計画書を絞り込みます。"_s,
           .printHint = u"指導計画書を印刷します。"_s,
           .printName = u"警備員指導計画書"_s,
           .printAction = &TF_ap_kyoiku::A_SHIDO_K_IKKATSU,
           .withPeriod = true,
           .dailyFlag = &TF_d_kansei::ShidoKFlg,
           .editor = [](QWidget *parent) -> GuidanceEditor * { return new TF_shido_k_sub(parent); },
           .record = &DM_db_kyoiku->CDS_SHIDO_K,
           .remove = [](const QString &key) { return DM_db_kyoiku->SHIDO_K_DELETE(key); }},
          new TF_shido_k_sql, parent)
{
    // A later window does not displace the one already registered.
    if (!F_shido_k) F_shido_k = this;
}

TF_shido_k::~TF_shido_k()
{
    // The pointer goes null here, before the base class is torn down.
    if (F_shido_k == this) F_shido_k = nullptr;
}

#include "moc_TF_shido_k.cpp"
