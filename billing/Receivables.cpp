/*
 * Builds the receivables list by setting invoiced sums against received sums for each client and
 * destination. monthBounds turns the typed period into month ranges, readGroups runs one grouped
 * query for invoices and one for payments, and fill merges both results into CDS_MISYU. The two
 * temporary datasets of the billing module carry the groups between these steps, so readGroups has
 * to come before groupCount and fill, and nothing else may reuse them in between.
 */
#include "Receivables.h"

#include "TDM_db_seikyu.h"

#include "core/Periods.h"
#include "core/dataset/ClientDataSet.h"

#include <QHash>

#include <cmath>

using namespace Qt::StringLiterals;

namespace receivables {

namespace {

// Blanks around the number are accepted, but empty text or "5a" gives no value.
std::optional<int> whole(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// The statement of one kind of group over T_SEIKYU or T_NYUKIN (alias X).
QString groupQuery(const QString &table, const QString &key, const QString &amount, const QString &issued,
                   const SqlConditions &filters, bool byKey)
{
    // Only client and destination are grouped, so the other columns need MAX to be allowed in the
    // select. The left joins keep groups without a destination. Sort positions 5 and 7 are CUST_CD
    // and BASYO_CD, so moving a column changes the order. A single arg call fills all places in
    // one pass, leaving a percent sign inside the filter terms alone.
    return u"SELECT MAX(X.%2) AS GROUP_ID, X.CUST_ID, X.BASYO_ID, MAX(X.C_SYOZOKU_ID) AS C_SYOZOKU_ID,"
             " MAX(C.CUST_CD) AS CUST_CD, MAX(C.CUST_NAME) AS CUST_NAME, MAX(B.BASYO_CD) AS BASYO_CD,"
             " MAX(B.BASYO_NAME) AS BASYO_NAME, MAX(CS.SYOZOKU_CD) AS C_SYOZOKU_CD,"
             " MAX(CS.SYOZOKU_NAME) AS C_SYOZOKU_NAME, COUNT(*) AS SU, SUM(X.%3) AS GOKEI"
             " FROM %1 X LEFT OUTER JOIN T_BASYO B ON B.BASYO_ID = X.BASYO_ID"
             " LEFT OUTER JOIN T_CUSTMOR C ON C.CUST_ID = X.CUST_ID"
             " LEFT OUTER JOIN T_C_SYOZOKU CS ON CS.SYOZOKU_ID = X.C_SYOZOKU_ID"
             " WHERE ((X.SEIKYU_Y = :S_Y1 AND X.SEIKYU_M >= :M1 AND X.SEIKYU_M <= :M2)"
             " OR (X.SEIKYU_Y = :E_Y1 AND X.SEIKYU_M >= :M3 AND X.SEIKYU_M <= :M4)"
             " OR (X.SEIKYU_Y > :S_Y2 AND X.SEIKYU_Y < :E_Y2)) %4%5"
             " GROUP BY X.CUST_ID, X.BASYO_ID ORDER BY %6"_s
        .arg(table, key, amount, issued, filters.andTerms(), byKey ? u"X.CUST_ID, X.BASYO_ID"_s : u"5, 7"_s);
}

void bind(ds::ClientDataSet &d, const MonthBounds &b, const SqlConditions &filters)
{
    // Each year is bound twice because the query uses it under two names, once for its own month
    // range and once for the full years between.
    const struct {
        const char *name;
        int value;
    } params[] = {{"S_Y1", b.sy}, {"M1", b.m1}, {"M2", b.m2}, {"E_Y1", b.ey},
                  {"M3", b.m3}, {"M4", b.m4}, {"S_Y2", b.sy}, {"E_Y2", b.ey}};
    for (const auto &p : params) d.setParam(QString::fromLatin1(p.name), p.value);
    filters.bindTo(d);
}

// Client and destination; a null destination is a group of its own.
QString groupKey(const QVariant &cust, const QVariant &basyo)
{
    // The mark keeps null apart from an empty string: client 12 gives "12|-" for null, "12|=" for
    // empty and "12|=7" for destination 7.
    return cust.toString() + QLatin1Char('|') + (basyo.isNull() ? u"-"_s : u"="_s + basyo.toString());
}

qint64 money4(const QVariant &v) { return v.isNull() ? 0 : qint64(std::llround(v.toDouble() * 10000.0)); }

}

QString noDestinationText() { return QStringLiteral("【指定なし】"); }

// From 2022/11 to 2024/2 the ranges are months 11 to 12 of 2022 and 1 to 2 of 2024, and the
// query's third condition takes in 2023. Within a single year both ranges are the same, which
// counts no row twice as they are joined by OR. One unreadable part gives no bounds.
std::optional<MonthBounds> monthBounds(const QString &startYear, const QString &startMonth, const QString &endYear,
                                       const QString &endMonth)
{
    const auto sy = whole(startYear), sm = whole(startMonth), ey = whole(endYear), em = whole(endMonth);
    if (!sy || !sm || !ey || !em) return std::nullopt;
    if (*sy == *ey) return MonthBounds{*sy, *sm, *em, *ey, *sm, *em};
    return MonthBounds{*sy, *sm, 12, *ey, 1, *em};
}

void readGroups(TDM_db_seikyu &dm, const MonthBounds &b, const SqlConditions &filters, bool byKey)
{
    SqlConditions invoiced = filters;
    // Only the invoice query contains :SUMI_FLG, so the value goes into a copy and the payment
    // query is bound with the caller's filters.
    invoiced.params.insert(u"SUMI_FLG"_s, QStringLiteral("発行"));
    ds::ClientDataSet &s = dm.CDS_TMP;
    s.close();
    s.setCommandText(groupQuery(u"T_SEIKYU"_s, u"SEIKYU_ID"_s, u"S_GOKEI"_s, u"AND X.SUMI_FLG = :SUMI_FLG "_s,
                                filters, byKey));
    bind(s, b, invoiced);
    s.open();
    ds::ClientDataSet &n = dm.CDS_TMP2;
    n.close();
    n.setCommandText(groupQuery(u"T_NYUKIN"_s, u"NYUKIN_ID"_s, u"NYUKIN_TOTAL"_s, QString(), filters, byKey));
    bind(n, b, filters);
    n.open();
}

// Equals the number of times fill calls step when it is not stopped: 3 invoice groups and 2
// payment groups give 5. A closed dataset counts as 0.
int groupCount(const TDM_db_seikyu &dm)
{
    const auto count = [](const ds::ClientDataSet &d) { return d.isActive() ? d.recordCount() : 0; };
    return count(dm.CDS_TMP) + count(dm.CDS_TMP2);
}

// step runs before each group; when it returns false, filling stops and the rows made so far stay
// in CDS_MISYU.
bool fill(TDM_db_seikyu &dm, const std::function<bool()> &step)
{
    ds::ClientDataSet &r = dm.CDS_MISYU;
    // Closing also drops a sort left on the set, so rows are appended in reading order and the
    // record numbers kept below stay right.
    r.close();
    r.open();
    QHash<QString, int> rows;   // group -> record number
    const auto set = [&r](const char *field, const QVariant &v) { r.fieldByName(QString::fromLatin1(field)).setValue(v); };
    const auto appendGroup = [&](ds::ClientDataSet &g, const char *count, const char *sum) {
        const auto get = [&g](const char *field) { return g.fieldByName(QString::fromLatin1(field)).value(); };
        r.append();
        set("SEIKYU_ID", get("GROUP_ID"));
        for (const char *f : {"CUST_ID", "CUST_CD", "CUST_NAME", "BASYO_ID", "BASYO_CD", "C_SYOZOKU_ID",
                              "C_SYOZOKU_CD", "C_SYOZOKU_NAME"})
            set(f, get(f));
        set("BASYO_NAME", get("BASYO_ID").isNull() ? QVariant(noDestinationText()) : get("BASYO_NAME"));
        set(count, get("SU").toInt());
        set(sum, get("GOKEI").isNull() ? QVariant() : QVariant(get("GOKEI").toDouble()));
        r.post();
        // Read after the post, once the row has its place in the set.
        rows.insert(groupKey(get("CUST_ID"), get("BASYO_ID")), r.recNo());
    };

    ds::ClientDataSet &s = dm.CDS_TMP;
    for (s.first(); !s.eof(); s.next()) {
        if (!step()) return false;
        appendGroup(s, "S_SU", "S_GOKEI");
    }
    ds::ClientDataSet &n = dm.CDS_TMP2;
    for (n.first(); !n.eof(); n.next()) {
        if (!step()) return false;
        const auto found = rows.constFind(groupKey(n.fieldByName(u"CUST_ID"_s).value(), n.fieldByName(u"BASYO_ID"_s).value()));
        // Payments without an invoice in the period get a row of their own, with the invoiced
        // count and sum left null.
        if (found == rows.constEnd()) {
            appendGroup(n, "N_SU", "N_GOKEI");
            continue;
        }
        r.moveTo(*found);
        r.edit();
        const int lines = r.fieldByName(u"N_SU"_s).value().toInt() + n.fieldByName(u"SU"_s).value().toInt();
        // What was received so far, to whole yen, then this group's sum.
        const qint64 before = Roundoff(static_cast<long double>(money4(r.fieldByName(u"N_GOKEI"_s).value())) / 10000.0L);
        // Only the earlier amount is rounded, not the one added. On a row with no payment yet,
        // 5400.5 gives 0 + 54005000, stored as 5400.5.
        const qint64 total = before * 10000 + money4(n.fieldByName(u"GOKEI"_s).value());
        set("N_SU", lines);
        set("N_GOKEI", double(total) / 10000.0);
        r.post();
    }
    return true;
}

}
