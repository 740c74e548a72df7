#pragma once
#include "ZangyoTable.h"

#include "ui/ConditionSql.h"

#include <functional>

class TDM_db_jisseki;

// The queries of the overtime check table: the guard list in
// CDS_KINMU_MIDASHI and the grouped sums by guard in CDS_KINMU_JISSEKI, one
// day at a time.
namespace zangyo {

struct Query {
    QDate start, end;
    // Terms on M (T_KANSEI_MEISAI) and S (T_SYAIN), bound after S_DATE and E_DATE.
    SqlConditions terms;
    int syukeibiIndex = 7;   // "土"
    QString format = QStringLiteral("0.00");
    bool byKey = false;      // guards in key order ("登録順")
};

QString guardStatement(const QString &andTerms, bool byKey);
QString dayStatement(const QString &andTerms);

// Fills the table from the database. progress(done) is called before each
// day (done days so far) and returns false to stop: the period total is then
// skipped and the totals and marks cover the days filled. False when stopped.
bool build(Table &table, TDM_db_jisseki &dm, const Query &query,
           const std::function<bool(int done)> &progress = {});

}
