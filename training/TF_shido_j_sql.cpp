/*
 * Passes the texts and query settings of the guidance record conditions to GuidanceConditions,
 * adds no behaviour, and keeps the first living instance reachable through F_shido_j_sql until
 * that instance is destroyed.
 */
#include "TF_shido_j_sql.h"

using namespace Qt::StringLiterals;

QPointer<TF_shido_j_sql> F_shido_j_sql;

TF_shido_j_sql::TF_shido_j_sql(QWidget *parent)
    : GuidanceConditions({.formName = u"F_shido_j_sql"_s,
                          .caption = u"指導実施抽出条件"_s,
                          .prompt = u"指導実施簿を一覧表示する条件を指定してください。"_s,
                          .prefix = u"K."_s,
                          .unknownKey = u"0"_s},
                         parent)
{
    if (!F_shido_j_sql) F_shido_j_sql = this;
}

TF_shido_j_sql::~TF_shido_j_sql()
{
    if (F_shido_j_sql == this) F_shido_j_sql = nullptr;
}

#include "moc_TF_shido_j_sql.cpp"
