/*
 * Builds the headcount table in two stages. build() first lists the sites of the period and gives
 * each a row, remembered by site key; it then reruns one grouped count query for each day column
 * and once more over the whole period for the totals column. The site key is what joins the two
 * results, and both queries take the same conditions and date parameters. The two datasets of the
 * TDM_db_kansei are closed and refilled on the way, so their earlier contents are lost.
 */
#include "HeadcountBuild.h"

#include "KanseihyoCells.h"
#include "TDM_db_kansei.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace headcount {

namespace {

// Both period bounds are inclusive midnights, so a single day is asked for with the same value
// twice.
QDateTime midnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
QString str(const ds::ClientDataSet &d, const char *field) { return d.fieldByName(QString::fromLatin1(field)).asString(); }

}

// EXISTS lists a site once however many records it has. ORDER BY counts select columns: 6, 1 are
// the client and site keys, 7, 2 their codes, so a column inserted before them changes the order.
// The client has to come first, because build() writes its name only where the client changes.
QString siteQuery(const SqlConditions &c, bool byKey)
{
    // A site without a billing destination is listed as well (left join).
    return u"SELECT T_GENBA.GENBA_ID, T_GENBA.GENBA_CD, T_GENBA.GENBA_NAME, T_GENBA.GENBA_NAME_KANA,"
             " T_GENBA.HASU_SYORI, T_GENBA.CUST_ID, T_CUSTMOR.CUST_CD, T_CUSTMOR.CUST_NAME, T_GENBA.BASYO_ID,"
             " T_BASYO.BASYO_CD, T_BASYO.BASYO_NAME FROM T_GENBA JOIN T_CUSTMOR ON T_GENBA.CUST_ID = T_CUSTMOR.CUST_ID"
             " LEFT OUTER JOIN T_BASYO ON T_GENBA.BASYO_ID = T_BASYO.BASYO_ID"
             " WHERE EXISTS (SELECT * FROM T_KANSEI WHERE T_KANSEI.GENBA_ID = T_GENBA.GENBA_ID"
             " AND T_KANSEI.TYUSHI_FLG IS NULL AND T_KANSEI.KANSEI_DATE >= :S_DATE AND T_KANSEI.KANSEI_DATE <= :E_DATE "_s
           + c.andTerms() + u") ORDER BY "_s + (byKey ? u"6, 1"_s : u"7, 2"_s);
}

QString countQuery(const SqlConditions &c, bool byKey)
{
    // Grouping by site alone is why the other columns need MAX. Condition terms, when there are
    // any, must end in a space, since GROUP BY follows directly.
    return u"SELECT T_KANSEI.GENBA_ID AS GENBA_ID, MAX(T_GENBA.GENBA_CD) AS GENBA_CD, MAX(T_CUSTMOR.CUST_ID) AS CUST_ID,"
             " MAX(T_CUSTMOR.CUST_CD) AS CUST_CD, MAX(T_GENBA.BASYO_ID) AS BASYO_ID,"
             " CAST(SUM(T_KANSEI.YOTEI_SU) AS INTEGER) AS YOTEI_SU, CAST(SUM(T_KANSEI.HAICHI_SU) AS INTEGER) AS HAICHI_SU"
             " FROM T_KANSEI JOIN T_GENBA ON T_KANSEI.GENBA_ID = T_GENBA.GENBA_ID"
             " JOIN T_CUSTMOR ON T_KANSEI.CUST_ID = T_CUSTMOR.CUST_ID"
             " WHERE T_KANSEI.TYUSHI_FLG IS NULL AND T_KANSEI.KANSEI_DATE >= :S_DATE AND T_KANSEI.KANSEI_DATE <= :E_DATE "_s
           + c.andTerms() + u"GROUP BY T_KANSEI.GENBA_ID ORDER BY "_s + (byKey ? u"3, 1"_s : u"4, 2"_s);
}

QString grouped(qint64 n)
{
    // 1234567 gets its commas at index 4, then at 1. The sign is added last, so -123 does not
    // become "-,123". Zero gives "0"; build() itself leaves zero cells of sites empty.
    QString digits = QString::number(n < 0 ? -n : n);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString dayText(const QDate &d, bool first)
{
    if (first || d.day() == 1) return QString::number(d.month()) + QLatin1Char('/') + QString::number(d.day());
    return QString::number(d.day());
}

void headings(roster::Table &t, const QDate &from, const QDate &to)
{
    int c = 2;
    // The column test keeps day headings out of the totals column when the period is longer than
    // the table.
    for (QDate d = from; d.isValid() && d <= to && c < t.cols - 1; d = d.addDays(1), ++c) {
        t.setText(c, 0, dayText(d, d == from));
        t.setText(c, 1, kanseihyo::weekdayWord(d));
    }
    t.setText(t.cols - 1, 0, u"合計"_s);
}

roster::Table build(const roster::Request &rq, bool placed, TDM_db_kansei &k, const roster::Progress &progress)
{
    const SqlConditions &c = rq.conditions;
    // Both ends count: 1 to 31 January is 30 + 1 = 31 days and so 34 columns. A reversed period
    // counts as 0.
    const int days = rq.from <= rq.to ? int(rq.from.daysTo(rq.to) + 1) : 0;
    ds::ClientDataSet &sites = k.CDS_NINZUHYO;
    sites.close();
    sites.setCommandText(siteQuery(c, rq.byKey));
    sites.setParam(u"S_DATE"_s, midnight(rq.from));
    sites.setParam(u"E_DATE"_s, midnight(rq.to));
    c.bindTo(sites);
    sites.open();

    roster::Table t;
    t.selectedCol = 2;
    if (sites.isEmpty()) {
        t.resize(days + 3, 3);
        headings(t, rq.from, rq.to);
        return t;
    }
    t.resize(days + 3, sites.recordCount() + 3);
    headings(t, rq.from, rq.to);
    QHash<QString, int> rowOf;
    QString previous;
    int r = 2;
    for (sites.first(); !sites.eof(); sites.next(), ++r) {
        const QString client = str(sites, "CUST_ID");
        // The r == 2 test matters because `previous` starts empty and would equal a client key
        // that reads as empty.
        if (r == 2 || client != previous) t.setText(0, r, str(sites, "CUST_CD") + u"　"_s + str(sites, "CUST_NAME"));
        previous = client;
        t.setText(1, r, str(sites, "GENBA_CD") + u"　"_s + str(sites, "GENBA_NAME"));
        rowOf.insert(str(sites, "GENBA_ID"), r);
        t.blockStarts << r;
    }
    t.blocks = int(t.blockStarts.size());
    t.setText(1, r, u"合　　計"_s);

    ds::ClientDataSet &counts = k.CDS_NINZU;
    counts.close();
    counts.setCommandText(countQuery(c, rq.byKey));
    c.bindTo(counts);
    const char *field = placed ? "HAICHI_SU" : "YOTEI_SU";
    const auto fill = [&](int col, const QDate &from, const QDate &to) {
        counts.close();
        counts.setParam(u"S_DATE"_s, midnight(from));
        counts.setParam(u"E_DATE"_s, midnight(to));
        counts.open();
        bool any = false;
        qint64 sum = 0;
        for (counts.first(); !counts.eof(); counts.next()) {
            const QVariant v = counts.fieldByName(QString::fromLatin1(field)).value();
            if (!v.isNull()) {
                any = true;
                sum += v.toLongLong();
            }
            const int row = rowOf.value(str(counts, "GENBA_ID"), -1);
            if (row >= 0 && v.toLongLong() != 0) t.setText(col, row, grouped(v.toLongLong()));
        }
        counts.close();
        t.setText(col, t.rows - 1, any ? grouped(sum) : u"0"_s);
    };
    int i = 0;
    for (QDate d = rq.from; d <= rq.to; d = d.addDays(1), ++i) {
        if (progress.beforeDay && !progress.beforeDay(i)) return t;
        fill(2 + i, d, d);
        ++t.daysFilled;
        if (progress.afterDay) progress.afterDay(i);
    }
    // Site totals and the grand total come from a query over the whole period, not from adding up
    // the day columns. A stop by beforeDay returns before this point.
    fill(t.cols - 1, rq.from, rq.to);
    return t;
}

}
