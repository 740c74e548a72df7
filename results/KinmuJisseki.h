#pragma once
#include "KinmuTable.h"

#include "ui/ConditionSql.h"

#include <functional>

class TDM_db_jisseki;

// The queries of the work record table: the block headings in
// CDS_KINMU_MIDASHI, the day sums in CDS_KINMU_JISSEKI, the per-day
// allowances or extra items in CDS_TMP and the per-job allowances in CDS_TMP2.
namespace kinmu {

struct Query {
    QDate start, end;
    bool bySite = true;
    bool amounts = false;
    // Terms on M (T_KANSEI_MEISAI) and S (T_SYAIN), bound after S_DATE and E_DATE.
    SqlConditions terms;
    bool byKey = false;   // "登録順"
};

QString headingStatement(bool bySite, const QString &andTerms, bool byKey);
QString kindsStatement(bool bySite, bool amounts, const QString &andTerms);

// Reads the headings; false when none was found (the table is then one
// empty block under the day headings).
bool readHeadings(Table &table, TDM_db_jisseki &dm, const Query &query);
// Fills the days and the totals of a table set up by readHeadings.
// progress(done) is called before each day and returns false to stop (the
// later days and the total column stay empty). False when stopped.
bool fill(Table &table, TDM_db_jisseki &dm, const Query &query, const std::function<bool(int done)> &progress = {});

}
