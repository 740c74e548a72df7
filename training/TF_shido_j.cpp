/*
 * Sets up the shared list window for guidance records. The constructor gives GuidanceListWindow
 * one declaration with the data set, columns, print action, editor factory and delete callback,
 * plus a new TF_shido_j_sql holding the conditions. The class itself adds just the registration in
 * F_shido_j. The declaration takes addresses inside DM_db_kyoiku, so that data module has to exist
 * before the window is built.
 */
#include "TF_shido_j.h"
#include "TF_ap_kyoiku.h"

#include "TDM_db_kyoiku.h"
#include "TF_shido_j_sql.h"
#include "TF_shido_j_sub.h"

#include "control/TF_d_kansei.h"

using namespace Qt::StringLiterals;

QPointer<QWidget> F_shido_j;

TF_shido_j::TF_shido_j(QWidget *parent)
    : GuidanceListWindow(
          {.formName = u"F_shido_j"_s,
           .word = u"指導実施"_s,
           .list = &DM_db_kyoiku->CDS_Q_SHIDO_J,
           .keyField = u"SHIDO_J_ID"_s,
           .table = u"T_SHIDO_J"_s,
           .scrollingColumns = {{.fieldName = u"S_TIME"_s, .title = u"開始"_s, .width = 50, .alignment = Qt::AlignCenter},
                                {.fieldName = u"E_TIME"_s, .title = u"終了"_s, .width = 50, .alignment = Qt::AlignCenter},
                                {.fieldName = u"G_SYOZOKU_NAME"_s, .title = u"業務区分"_s, .width = 90,
                                 .alignment = Qt::AlignCenter},
                                {.fieldName = u"SHIDO_JIKOU"_s, .title = u"指導事項"_s, .width = 180},
                                {.fieldName = u"S_SYAIN_NAME"_s, .title = u"指導担当者"_s, .width = 90,
                                 .alignment = Qt::AlignCenter}},
           .sqlHint = u"表示する指導実施簿を絞り込みます。"_s,
           .printHint = u"印刷プレビューを表示します。"_s,
           .printName = u"警備員指導実施簿"_s,
           .printAction = &TF_ap_kyoiku::A_SHIDO_J_IKKATSU,
           .dailyFlag = &TF_d_kansei::ShidoJFlg,
           .editor = [](QWidget *parent) -> GuidanceEditor * { return new TF_shido_j_sub(parent); },
           .record = &DM_db_kyoiku->CDS_SHIDO_J,
           .newDatedToday = true,
           .remove = [](const QString &key) { return DM_db_kyoiku->SHIDO_J_DELETE(key); }},
          new TF_shido_j_sql, parent)
{
    // The first living instance takes the global pointer; a second window leaves it alone.
    if (!F_shido_j) F_shido_j = this;
}

TF_shido_j::~TF_shido_j()
{
    // Cleared only by its holder, so closing a second window does not unregister the first.
    if (F_shido_j == this) F_shido_j = nullptr;
}

#include "moc_TF_shido_j.cpp"
