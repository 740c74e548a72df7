/*
 * Fills a table of summed time values per guard and day for a period. build first queries which
 * guards have details in the period, and that list fixes both the table rows and the hash from
 * SYAIN_ID to row index. One grouped day query is then rerun with changing dates: for the days
 * leading into the first week, for each day of the period, and for the whole span as totals. Both
 * statements take the same extra conditions and date parameters, so bindPeriod serves them alike.
 */
#include "ZangyoKakunin.h"

#include "TDM_db_jisseki.h"
#include "core/dataset/ControlsFrozen.h"

#include <QDateTime>
#include <QHash>

using namespace Qt::StringLiterals;

namespace zangyo {

namespace {

QString text(ds::ClientDataSet &d, const char *field) { return d.fieldByName(QString::fromLatin1(field)).value().toString(); }
double number(ds::ClientDataSet &d, const char *field) { return d.fieldByName(QString::fromLatin1(field)).value().toDouble(); }

void bindPeriod(ds::ClientDataSet &d, const QDate &from, const QDate &to, const SqlConditions &terms)
{
    // Both bounds are midnight and the SQL includes both, so passing the same date twice selects
    // that single day.
    d.setParam(u"S_DATE"_s, QDateTime(from, QTime(0, 0)));
    d.setParam(u"E_DATE"_s, QDateTime(to, QTime(0, 0)));
    terms.bindTo(d);
}

// Runs the day query over a span; f(guard index, values) for each listed guard.
template <class F>
void eachSum(ds::ClientDataSet &q, const QHash<QString, int> &guards, const QDate &from, const QDate &to,
             const SqlConditions &terms, F f)
{
    q.close();
    bindPeriod(q, from, to, terms);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const auto it = guards.constFind(text(q, "SYAIN_ID"));
        // The day query is not limited to listed guards: someone with details only in the lead-in
        // days has no row and is skipped here.
        if (it == guards.cend()) continue;
        DayValues v;
        v.KIHON_JIKAN = number(q, "KIHON_JIKAN");
        v.HAYADE_JIKAN = number(q, "HAYADE_JIKAN");
        v.ZANGYO_JIKAN = number(q, "ZANGYO_JIKAN");
        v.ZANGYO60_JIKAN = number(q, "ZANGYO60_JIKAN");
        v.KYUJITSU_JIKAN = number(q, "KYUJITSU_JIKAN");
        f(it.value(), v);
    }
}

}

// EXISTS gives one row per guard however many details match. The sort order chosen by byKey
// becomes the row order of the table.
QString guardStatement(const QString &andTerms, bool byKey)
{
    return u"SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.HASU_SYORI, S.HENKEI_JIKAN_FLG,"
             " S.SYOZOKU_ID, Z.SYOZOKU_NAME"
             " FROM T_SYAIN S INNER JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = S.SYOZOKU_ID"
             " WHERE EXISTS (SELECT 1 FROM T_KANSEI_MEISAI M WHERE M.SYAIN_ID = S.SYAIN_ID"
             " AND M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE "_s
           + andTerms + u") "_s + (byKey ? u"ORDER BY S.SYAIN_ID"_s : u"ORDER BY S.SYAIN_CD"_s);
}

// Non-empty andTerms must start with AND and end with a space, because GROUP BY follows directly.
// It may use only the aliases M and S, since Z is absent here.
QString dayStatement(const QString &andTerms)
{
    return u"SELECT M.SYAIN_ID, MAX(S.SYAIN_NAME_KANA) AS SYAIN_NAME_KANA,"
             " SUM(M.K_KIHON_JIKAN) AS KIHON_JIKAN, SUM(M.K_HAYADE_JIKAN) AS HAYADE_JIKAN,"
             " SUM(M.K_ZANGYO_JIKAN) AS ZANGYO_JIKAN, SUM(M.K_ZANGYO60_JIKAN) AS ZANGYO60_JIKAN,"
             " SUM(M.K_KYUJITSU_JIKAN) AS KYUJITSU_JIKAN"
             " FROM T_KANSEI_MEISAI M INNER JOIN T_SYAIN S ON S.SYAIN_ID = M.SYAIN_ID"
             " WHERE M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE "_s
           + andTerms + u"GROUP BY M.SYAIN_ID ORDER BY M.SYAIN_ID"_s;
}

bool build(Table &table, TDM_db_jisseki &dm, const Query &query, const std::function<bool(int)> &progress)
{
    const QDate s = query.start, e = query.end;
    const int w = weeklyDay(s, query.syukeibiIndex);
    const QString terms = query.terms.andTerms();

    ds::ClientDataSet &midashi = dm.CDS_KINMU_MIDASHI;
    midashi.close();
    midashi.setCommandText(guardStatement(terms, query.byKey));
    bindPeriod(midashi, s, e, query.terms);
    midashi.open();
    QList<Guard> guards;
    QHash<QString, int> index;
    for (midashi.first(); !midashi.eof(); midashi.next()) {
        // The size is read before the append, so the first guard gets index 0, matching its place
        // in the list.
        index.insert(text(midashi, "SYAIN_ID"), int(guards.size()));
        guards << Guard{text(midashi, "SYAIN_ID"), text(midashi, "SYAIN_CD"), text(midashi, "SYAIN_NAME"),
                        text(midashi, "SYOZOKU_NAME"), text(midashi, "HENKEI_JIKAN_FLG")};
    }
    table.reset(s, e, w, guards, query.format);
    if (guards.isEmpty()) return true;

    ds::ClientDataSet &q = dm.CDS_KINMU_JISSEKI;
    q.close();
    q.setCommandText(dayStatement(terms));
    const ds::ControlsFrozen resumeMidashi(midashi);
    const ds::ControlsFrozen resumeQ(q);

    // The days of the first week before the start.
    int k = 0;
    while (k < 6 && weekday(s.addDays(k)) != w) ++k;
    // The week closes on weekday w, k days after the start, so 6 - k of its days lie before the
    // period. With a Wednesday start and a Saturday close, k is 3 and Sunday to Tuesday are
    // carried in. At k = 6 the week begins on the start date itself.
    if (k < 6)
        for (QDate d = s.addDays(-(6 - k)); d < s; d = d.addDays(1))
            eachSum(q, index, d, d, query.terms, [&](int g, const DayValues &v) { table.addCarryIn(g, v); });

    bool finished = true;
    int done = 0;
    for (QDate d = s; d <= e; d = d.addDays(1), ++done) {
        // Called before each day's query with the number of days already done; an empty function
        // means no cancelling.
        if (progress && !progress(done)) {
            finished = false;
            break;
        }
        const int col = table.dayColumn(d);
        eachSum(q, index, d, d, query.terms, [&](int g, const DayValues &v) { table.fillDay(col, g, v); });
    }
    // After a cancel the totals stay unfilled, but markCheck still runs on the days loaded so far.
    if (finished)
        eachSum(q, index, s, e, query.terms, [&](int g, const DayValues &v) { table.fillTotal(g, v); });
    table.markCheck();
    return finished;
}

}
