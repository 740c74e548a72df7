/*
 * Passes the texts and query settings of the guidance plan conditions to GuidanceConditions, with
 * the date condition ticked from the start, and registers the first living instance in
 * F_shido_k_sql.
 */
#include "TF_shido_k_sql.h"

using namespace Qt::StringLiterals;

QPointer<TF_shido_k_sql> F_shido_k_sql;

TF_shido_k_sql::TF_shido_k_sql(QWidget *parent)
    : GuidanceConditions({.formName = u"F_shido_k_sql"_s,
                          .caption = u"指導計画抽出条件"_s,
                          .prompt = u"指導計画書を一覧表示する条件を指定してください。"_s,
                          .prefix = u"K."_s,
                          .dateChecked = true},
                         parent)
{
    if (!F_shido_k_sql) F_shido_k_sql = this;
}

TF_shido_k_sql::~TF_shido_k_sql()
{
    if (F_shido_k_sql == this) F_shido_k_sql = nullptr;
}

#include "moc_TF_shido_k_sql.cpp"
