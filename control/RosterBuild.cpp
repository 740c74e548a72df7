/*
 * Lays out a roster as a table of texts and fills it day by day. build() opens the list of sites,
 * guards or vehicles, finds the busiest day of each, gives each a block of rows, then runs one
 * query per day whose records go to the next unused row of their block. A day takes two columns,
 * name and time, and both carry the record's ids. Row 0 holds the headings, the last row the
 * totals. The query functions only compose SQL; build() runs it on the shared datasets of
 * TDM_db_kansei and replaces their command texts, so callers must not count on what those held
 * before.
 */
#include "RosterBuild.h"

#include "KanseihyoCells.h"
#include "TDM_db_kansei.h"

#include "core/fb/FbQuery.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace roster {

namespace {

const QString Space = QStringLiteral("　");
const QString CrLf = QStringLiteral("\r\n");
QString totalWord() { return u"合　　計"_s; }

// The queries compare with = and <= against the start of a day, so they count on date columns
// stored without a time of day.
QDateTime midnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// "h:nn", a missing time as 0:00.
QString clockOrZero(const QVariant &v)
{
    const QString t = kanseihyo::clock(v);
    return t.isEmpty() ? u"0:00"_s : t;
}

// Reopens a dataset with a new query. The callback sets the parameters the query text itself
// names, such as S_DATE; the conditions then bind those of their own terms. Both must be done
// before the open, which runs the query.
void openWith(ds::ClientDataSet &d, const QString &sql, const SqlConditions &c,
              const std::function<void(ds::ClientDataSet &)> &bind)
{
    d.close();
    d.setCommandText(sql);
    bind(d);
    c.bindTo(d);
    d.open();
}

QString str(const ds::ClientDataSet &d, const char *field) { return d.fieldByName(QString::fromLatin1(field)).asString(); }
QVariant val(const ds::ClientDataSet &d, const char *field) { return d.fieldByName(QString::fromLatin1(field)).value(); }

// One listed site, guard or vehicle and its rows: su rows from row start, the first block starting
// at row 1 below the headings. custId and label1 are filled for sites only.
struct Block {
    QString id, custId, label0, label1;
    int su = 0, start = 0;
};

}

// Empties all cells, so texts must be written after it. The three lists share one index, r * cols
// + c, and must keep the same size. The block fields and selectedCol are left as they are.
void Table::resize(int c, int r)
{
    cols = c;
    rows = r;
    texts = QStringList(c * r);
    kanseiIds = QStringList(c * r);
    meisaiIds = QStringList(c * r);
}

int firstDayColumn(Kind kind) { return kind == Kind::BySite || kind == Kind::Headcount ? 2 : 1; }

// Takes no period, so vehicles without a dispatch are listed too. The conditions form the whole
// WHERE clause here, hence joined() and the test for none. SU is a constant 1, the least number of
// rows build() gives a vehicle. ORDER BY goes by position: 1 is SYARYO_ID, 2 is SYARYO_CD.
QString vehicleListQuery(const SqlConditions &c, bool byKey)
{
    return u"SELECT T_SYARYO.SYARYO_ID, T_SYARYO.SYARYO_CD, T_SYARYO.SYARYO_NAME, T_SYARYO.SYARYO_NO,"
             " T_SYARYO.SYOZOKU_ID, T_SYOZOKU.SYOZOKU_NAME, CAST(1 AS INTEGER) AS SU FROM T_SYARYO"
             " LEFT OUTER JOIN T_SYOZOKU ON T_SYARYO.SYOZOKU_ID = T_SYOZOKU.SYOZOKU_ID "_s
           + (c.isEmpty() ? QString() : u"WHERE "_s + c.joined() + QLatin1Char(' ')) + u"ORDER BY "_s
           + (byKey ? u"1"_s : u"2"_s);
}

// One row per vehicle and day with its number of dispatches. build() keeps the highest count per
// vehicle, so the row order does not matter to it.
QString vehicleCountQuery(const SqlConditions &c)
{
    return u"SELECT T_KANSEI_HAISYA.SYARYO_ID, T_KANSEI_HAISYA.HAISYA_DATE, MAX(T_SYARYO.SYARYO_NAME) AS SYARYO_NAME,"
             " COUNT(T_KANSEI_HAISYA.HAISYA_ID) AS SU FROM T_KANSEI_HAISYA"
             " JOIN T_SYARYO ON T_KANSEI_HAISYA.SYARYO_ID = T_SYARYO.SYARYO_ID"
             " WHERE T_KANSEI_HAISYA.HAISYA_DATE >= :S_DATE AND T_KANSEI_HAISYA.HAISYA_DATE <= :E_DATE "_s
           + c.andTerms() + u"GROUP BY T_KANSEI_HAISYA.HAISYA_DATE, T_KANSEI_HAISYA.SYARYO_ID ORDER BY 1"_s;
}

// The sort numbers are positions in the select list: 6 is SYARYO_ID, 16 SYARYO_CD and 8 S_TIME. A
// column added in front shifts them. Sorting by S_TIME within a vehicle puts its dispatches into
// the block in order of start time.
QString vehicleDayQuery(const SqlConditions &c, bool byKey)
{
    // A record whose billing destination is gone still shows (left join).
    return u"SELECT T_KANSEI_HAISYA.KANSEI_ID, T_KANSEI_HAISYA.HAISYA_ID, T_KANSEI.CUST_ID, T_KANSEI.BASYO_ID,"
             " T_KANSEI.GENBA_ID, T_KANSEI_HAISYA.SYARYO_ID, T_KANSEI.TYUSHI_FLG, T_KANSEI_HAISYA.S_TIME,"
             " T_KANSEI_HAISYA.E_TIME, T_CUSTMOR.CUST_CD, T_CUSTMOR.CUST_NAME, T_BASYO.BASYO_CD, T_BASYO.BASYO_NAME,"
             " T_GENBA.GENBA_CD, T_GENBA.GENBA_NAME, T_SYARYO.SYARYO_CD, T_SYARYO.SYARYO_NAME"
             " FROM T_KANSEI_HAISYA JOIN T_KANSEI ON T_KANSEI_HAISYA.KANSEI_ID = T_KANSEI.KANSEI_ID"
             " JOIN T_CUSTMOR ON T_KANSEI.CUST_ID = T_CUSTMOR.CUST_ID"
             " LEFT OUTER JOIN T_BASYO ON T_KANSEI.BASYO_ID = T_BASYO.BASYO_ID"
             " JOIN T_GENBA ON T_KANSEI.GENBA_ID = T_GENBA.GENBA_ID"
             " JOIN T_SYARYO ON T_KANSEI_HAISYA.SYARYO_ID = T_SYARYO.SYARYO_ID"
             " WHERE T_KANSEI_HAISYA.HAISYA_DATE = :HAISYA_DATE "_s
           + c.andTerms() + u"ORDER BY "_s + (byKey ? u"6, 8"_s : u"16, 8"_s);
}

// Two columns per day after the fixed ones: 1 to 3 May by site gives 2 + 2 * 3 = 8, by guard 7.
// Headcount has one column per day and three others, so 6. A reversed period still gets one empty
// day pair, or just the three columns for Headcount.
int columnCount(Kind kind, const QDate &from, const QDate &to)
{
    const int fixed = firstDayColumn(kind);
    if (kind == Kind::Headcount) return (from > to ? 0 : int(from.daysTo(to) + 1)) + 3;
    if (from > to) return fixed + 2;
    return fixed + 2 * int(from.daysTo(to) + 1);
}

QString dayHeading(const QDate &d)
{
    return QString::number(d.month()) + QLatin1Char('/') + QString::number(d.day()) + CrLf + kanseihyo::weekdayWord(d);
}

// Cancellation wins over any times. With siteTimes two missing times still show as "0:00-0:00",
// while the guard's own times leave the cell empty when both are missing.
QString timeText(bool cancelled, bool siteTimes, const QVariant &Y_JOBAN, const QVariant &Y_GEBAN,
                 const QVariant &JOBAN, const QVariant &GEBAN)
{
    if (cancelled) return u"中止"_s;
    if (siteTimes) return clockOrZero(Y_JOBAN) + QLatin1Char('-') + clockOrZero(Y_GEBAN);
    const QString on = kanseihyo::clock(JOBAN), off = kanseihyo::clock(GEBAN);
    if (on.isEmpty() && off.isEmpty()) return {};
    return (on.isEmpty() ? u"  :  "_s : on) + QLatin1Char('-') + (off.isEmpty() ? u"  :  "_s : off);
}

bool startsWithMark(const QString &text)
{
    // These must match the YOTEI texts that build() puts in brackets at the front of a guard's
    // cells; a mark with another text is not recognised.
    for (const char *m : {"【休】", "【希望休】", "【有休】", "【午前有休】", "【午後有休】"})
        if (text.startsWith(QString::fromUtf8(m))) return true;
    return false;
}

bool redMark(const QString &text) { return startsWithMark(text) && !text.startsWith(u"【希望休】"_s); }

// build() puts a mark and a line break in front of whatever the cell holds, so 【休】 on a day
// without a placement leaves exactly the text compared here. With a placement, its text follows
// and the cell counts.
bool cellHasPlacement(const Table &t, int c, int r)
{
    if (!t.inside(c, r) || r == t.rows - 1) return false;
    const QString text = t.text(c, r);
    return !text.isEmpty() && text != u"【休】"_s + CrLf;
}

// ---------------------------------------------------------------------------
// Queries. The dialog's terms name T_KANSEI_MEISAI, T_SYAIN and T_CUSTMOR
// (by site) or the guard as S (by guard).

QString siteListQuery(const SqlConditions &c, bool byKey)
{
    // A site without a billing destination is listed as well (left join).
    return u"SELECT T_KANSEI.GENBA_ID, MAX(T_KANSEI.CUST_ID) AS CUST_ID, MAX(T_KANSEI.BASYO_ID) AS BASYO_ID,"
             " MAX(T_GENBA.GENBA_CD) AS GENBA_CD, MAX(T_GENBA.GENBA_NAME) AS GENBA_NAME,"
             " MAX(T_CUSTMOR.CUST_CD) AS CUST_CD, MAX(T_CUSTMOR.CUST_NAME) AS CUST_NAME,"
             " MAX(T_BASYO.BASYO_CD) AS BASYO_CD, MAX(T_BASYO.BASYO_NAME) AS BASYO_NAME,"
             " MAX(T_KANSEI.HAICHI_SU) AS SU, MAX(T_KANSEI.JOBAN) AS JOBAN, MAX(T_KANSEI.GEBAN) AS GEBAN"
             " FROM T_KANSEI JOIN T_KANSEI_MEISAI ON T_KANSEI.KANSEI_ID = T_KANSEI_MEISAI.KANSEI_ID"
             " JOIN T_CUSTMOR ON T_KANSEI.CUST_ID = T_CUSTMOR.CUST_ID"
             " LEFT OUTER JOIN T_BASYO ON T_KANSEI.BASYO_ID = T_BASYO.BASYO_ID"
             " JOIN T_GENBA ON T_KANSEI.GENBA_ID = T_GENBA.GENBA_ID"
             " JOIN T_SYAIN ON T_KANSEI_MEISAI.SYAIN_ID = T_SYAIN.SYAIN_ID"
             " WHERE T_KANSEI_MEISAI.MEISAI_DATE >= :S_DATE AND T_KANSEI_MEISAI.MEISAI_DATE <= :E_DATE "_s
           + c.andTerms() + u"GROUP BY T_KANSEI.GENBA_ID ORDER BY "_s + (byKey ? u"2, 1"_s : u"6, 4"_s);
}

// Counts placements per site and day under the same period and conditions as the site list, so
// that the blocks are measured on the records the day query will deliver.
QString siteCountQuery(const SqlConditions &c)
{
    return u"SELECT T_KANSEI_MEISAI.GENBA_ID, T_KANSEI_MEISAI.MEISAI_DATE, COUNT(T_KANSEI_MEISAI.MEISAI_ID) AS SU"
             " FROM T_KANSEI_MEISAI JOIN T_CUSTMOR ON T_KANSEI_MEISAI.CUST_ID = T_CUSTMOR.CUST_ID"
             " JOIN T_SYAIN ON T_KANSEI_MEISAI.SYAIN_ID = T_SYAIN.SYAIN_ID"
             " WHERE T_KANSEI_MEISAI.MEISAI_DATE >= :S_DATE AND T_KANSEI_MEISAI.MEISAI_DATE <= :E_DATE "_s
           + c.andTerms() + u"GROUP BY T_KANSEI_MEISAI.MEISAI_DATE, T_KANSEI_MEISAI.GENBA_ID ORDER BY 1"_s;
}

// Sort positions: 4 is CUST_ID, 6 GENBA_ID, 14 CUST_CD and 15 GENBA_CD; 1 and 3 are KANSEI_ID and
// SORT_ID. The last two decide which guard stands in which row of a site's block, so keep the
// select list and these numbers in step.
QString siteDayQuery(const SqlConditions &c, bool byKey)
{
    return u"SELECT T_KANSEI_MEISAI.KANSEI_ID, T_KANSEI_MEISAI.MEISAI_ID, T_KANSEI_MEISAI.SORT_ID,"
             " T_KANSEI_MEISAI.CUST_ID, T_KANSEI_MEISAI.BASYO_ID, T_KANSEI_MEISAI.GENBA_ID, T_KANSEI_MEISAI.SYAIN_ID,"
             " T_KANSEI_MEISAI.TYUSHI_FLG, T_KANSEI_MEISAI.JOBAN, T_KANSEI_MEISAI.GEBAN, T_KANSEI_MEISAI.MINARAI_FLG,"
             " T_KANSEI.JOBAN AS Y_JOBAN, T_KANSEI.GEBAN AS Y_GEBAN, T_CUSTMOR.CUST_CD, T_GENBA.GENBA_CD,"
             " T_SYAIN.SYAIN_NAME"
             " FROM T_KANSEI_MEISAI JOIN T_KANSEI ON T_KANSEI_MEISAI.KANSEI_ID = T_KANSEI.KANSEI_ID"
             " JOIN T_CUSTMOR ON T_KANSEI_MEISAI.CUST_ID = T_CUSTMOR.CUST_ID"
             " JOIN T_GENBA ON T_KANSEI_MEISAI.GENBA_ID = T_GENBA.GENBA_ID"
             " JOIN T_SYAIN ON T_KANSEI_MEISAI.SYAIN_ID = T_SYAIN.SYAIN_ID"
             " WHERE T_KANSEI_MEISAI.MEISAI_DATE = :MEISAI_DATE "_s
           + c.andTerms() + u"ORDER BY "_s + (byKey ? u"4, 6, 1, 3"_s : u"14, 15, 1, 3"_s);
}

// With placedOnly, only guards with a placement in the period are listed, grouped to one row each;
// otherwise every guard who meets the conditions, placed or not. Both forms drop guards whose
// leaving date lies before the first day. The first form needs S_DATE, E_DATE and S_DATE2, the
// second S_DATE alone, and build() sets them accordingly.
QString guardListQuery(const SqlConditions &c, bool byKey, bool placedOnly)
{
    const QString order = u"ORDER BY "_s + (byKey ? u"1"_s : u"2"_s);
    if (placedOnly)
        return u"SELECT KM.SYAIN_ID, MAX(S.SYAIN_CD) AS SYAIN_CD, MAX(S.SYAIN_NAME) AS SYAIN_NAME,"
                 " MAX(S.SYAIN_NAME_KANA) AS SYAIN_NAME_KANA, MAX(KM.SYOZOKU_ID) AS SYOZOKU_ID,"
                 " MAX(SY.SYOZOKU_NAME) AS SYOZOKU_NAME, CAST(1 AS INTEGER) AS SU"
                 " FROM T_KANSEI_MEISAI KM JOIN T_SYAIN S ON KM.SYAIN_ID = S.SYAIN_ID"
                 " JOIN T_SYOZOKU SY ON KM.SYOZOKU_ID = SY.SYOZOKU_ID"
                 " WHERE KM.MEISAI_DATE >= :S_DATE AND KM.MEISAI_DATE <= :E_DATE"
                 " AND (S.TAISYA >= :S_DATE2 OR S.TAISYA IS NULL) "_s
               + c.andTerms() + u"GROUP BY KM.SYAIN_ID "_s + order;
    return u"SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.SYOZOKU_ID, SY.SYOZOKU_NAME,"
             " CAST(1 AS INTEGER) AS SU FROM T_SYAIN S JOIN T_SYOZOKU SY ON S.SYOZOKU_ID = SY.SYOZOKU_ID"
             " WHERE (S.TAISYA >= :S_DATE OR S.TAISYA IS NULL) "_s
           + c.andTerms() + order;
}

// The guard is called S here as in the guard list and the day query, so the same condition terms
// fit all three.
QString guardCountQuery(const SqlConditions &c)
{
    return u"SELECT KM.SYAIN_ID, KM.MEISAI_DATE, MAX(S.SYAIN_NAME_KANA) AS SYAIN_NAME_KANA,"
             " COUNT(KM.MEISAI_ID) AS SU FROM T_KANSEI_MEISAI KM JOIN T_SYAIN S ON KM.SYAIN_ID = S.SYAIN_ID"
             " WHERE KM.MEISAI_DATE >= :S_DATE AND KM.MEISAI_DATE <= :E_DATE "_s
           + c.andTerms() + u"GROUP BY KM.MEISAI_DATE, KM.SYAIN_ID ORDER BY 1"_s;
}

// Sort position 6 is SYAIN_ID and 19 is SYAIN_CD. KM's times are the guard's own and K's the
// record's, renamed Y_JOBAN and Y_GEBAN so that timeText() can be given both pairs.
QString guardDayQuery(const SqlConditions &c, bool byKey)
{
    // A placement whose billing destination is gone still shows (left join).
    return u"SELECT KM.KANSEI_ID, KM.MEISAI_ID, KM.CUST_ID, KM.BASYO_ID, KM.GENBA_ID, KM.SYAIN_ID, KM.TYUSHI_FLG,"
             " K.JOBAN AS Y_JOBAN, K.GEBAN AS Y_GEBAN, KM.JOBAN, KM.GEBAN, KM.MINARAI_FLG, C.CUST_CD, C.CUST_NAME,"
             " B.BASYO_CD, B.BASYO_NAME, G.GENBA_CD, G.GENBA_NAME, S.SYAIN_CD, S.SYAIN_NAME_KANA"
             " FROM T_KANSEI_MEISAI KM JOIN T_KANSEI K ON KM.KANSEI_ID = K.KANSEI_ID"
             " JOIN T_CUSTMOR C ON KM.CUST_ID = C.CUST_ID LEFT OUTER JOIN T_BASYO B ON KM.BASYO_ID = B.BASYO_ID"
             " JOIN T_GENBA G ON KM.GENBA_ID = G.GENBA_ID JOIN T_SYAIN S ON KM.SYAIN_ID = S.SYAIN_ID"
             " WHERE KM.MEISAI_DATE = :MEISAI_DATE "_s
           + c.andTerms() + u"ORDER BY "_s + (byKey ? u"6"_s : u"19"_s);
}

// ---------------------------------------------------------------------------

Table build(Kind kind, const Request &rq, TDM_db_kansei &k, const QDate &baseDate, const Progress &progress)
{
    const bool byGuard = kind == Kind::ByGuard, byVehicle = kind == Kind::ByVehicle;
    const int first = firstDayColumn(kind);
    const SqlConditions &c = rq.conditions;
    const auto period = [&rq](ds::ClientDataSet &d) {
        d.setParam(u"S_DATE"_s, midnight(rq.from));
        d.setParam(u"E_DATE"_s, midnight(rq.to));
    };

    ds::ClientDataSet &list = byVehicle ? k.CDS_HAISYA_SYARYO : byGuard ? k.CDS_KINMUWARI_SYAIN : k.CDS_KINMUWARI_GENBA;
    if (byVehicle)
        openWith(list, vehicleListQuery(c, rq.byKey), c, [](ds::ClientDataSet &) {});
    else if (byGuard)
        openWith(list, guardListQuery(c, rq.byKey, rq.placedOnly), c, [&](ds::ClientDataSet &d) {
            d.setParam(u"S_DATE"_s, midnight(rq.from));
            if (rq.placedOnly) {
                d.setParam(u"E_DATE"_s, midnight(rq.to));
                // The first day is passed again under a second name, since the query compares it
                // with the leaving date as well.
                d.setParam(u"S_DATE2"_s, midnight(rq.from));
            }
        });
    else
        openWith(list, siteListQuery(c, rq.byKey), c, period);

    Table t;
    const int cols = columnCount(kind, rq.from, rq.to);
    // Must run after resize(), which empties the cells; setText() also ignores cells outside the
    // table. If the base date is not in the period, the first day column stays selected.
    const auto headings = [&] {
        t.selectedCol = first;
        int col = first;
        for (QDate d = rq.from; d <= rq.to; d = d.addDays(1), col += 2) {
            t.setText(col, 0, dayHeading(d));
            if (d == baseDate) t.selectedCol = col;
        }
    };
    // Nothing listed: a heading row and one blank row, with blocks left at 0, which is what
    // listedNothing() tests.
    if (list.isEmpty()) {
        t.resize(cols, 2);
        headings();
        return t;
    }

    // Rows per block: the larger of the listed count and the busiest day.
    ds::ClientDataSet &counts = byVehicle ? k.CDS_HAISYA_TMP : byGuard ? k.CDS_K_SYAIN_TMP : k.CDS_K_GENBA_TMP;
    openWith(counts, byVehicle ? vehicleCountQuery(c) : byGuard ? guardCountQuery(c) : siteCountQuery(c), c, period);
    const char *idField = byVehicle ? "SYARYO_ID" : byGuard ? "SYAIN_ID" : "GENBA_ID";
    QHash<QString, int> busiest;
    for (counts.first(); !counts.eof(); counts.next()) {
        // A new key starts at 0, so a site with 2, 4 and 3 placements on three days ends at 4.
        int &m = busiest[str(counts, idField)];
        m = std::max(m, val(counts, "SU").toInt());
    }
    counts.close();

    QList<Block> blocks;
    QHash<QString, int> blockOf;
    int sum = 0;
    for (list.first(); !list.eof(); list.next()) {
        Block b;
        b.id = str(list, idField);
        // Listed with 3 and at most 4 on one day gives 4 rows. The 1 keeps a row for the label
        // when both counts are 0.
        b.su = std::max({val(list, "SU").toInt(), busiest.value(b.id), 1});
        if (byVehicle) {
            b.label0 = str(list, "SYARYO_CD") + Space + CrLf + str(list, "SYARYO_NAME") + CrLf + str(list, "SYARYO_NO");
        } else if (byGuard) {
            b.label0 = str(list, "SYAIN_CD") + Space + CrLf + str(list, "SYAIN_NAME") + CrLf + u"【"_s
                       + str(list, "SYOZOKU_NAME") + u"】"_s;
        } else {
            b.custId = str(list, "CUST_ID");
            b.label0 = str(list, "CUST_CD") + Space + str(list, "CUST_NAME");
            b.label1 = str(list, "GENBA_CD") + Space + str(list, "GENBA_NAME");
        }
        // Blocks follow each other without gaps: with 2 and 3 rows they start at rows 1 and 3, and
        // sum ends at 5.
        b.start = sum + 1;
        sum += b.su;
        // Should an id be listed twice, its records go to the first of its blocks.
        if (!blockOf.contains(b.id)) blockOf.insert(b.id, int(blocks.size()));
        blocks << b;
    }
    // Two more than the blocks need, for headings and totals: sum 5 gives 7 rows, blocks in rows 1
    // to 5 and totals in row 6.
    t.resize(cols, sum > 0 ? sum + 2 : 1);
    t.blocks = int(blocks.size());
    headings();
    QString previousClient;
    for (int i = 0; i < blocks.size(); ++i) {
        const Block &b = blocks.at(i);
        t.blockStarts << b.start;
        if (byGuard || byVehicle) {
            t.setText(0, b.start, b.label0);
        } else {
            // The client is written only at the first of its consecutive sites, which works
            // because the site list is sorted by client first. The test for i == 0 is needed
            // because an empty first custId would equal the still empty previousClient.
            if (i == 0 || b.custId != previousClient) t.setText(0, b.start, b.label0);
            t.setText(1, b.start, b.label1);
            previousClient = b.custId;
        }
    }

    // One query per day, merged into the blocks.
    const int last = t.rows - 1;
    ds::ClientDataSet &day = byVehicle ? k.CDS_HAISYA : byGuard ? k.CDS_KINMUWARI2 : k.CDS_KINMUWARI;
    day.close();
    day.setCommandText(byVehicle ? vehicleDayQuery(c, rq.byKey)
                                 : byGuard ? guardDayQuery(c, rq.byKey) : siteDayQuery(c, rq.byKey));
    // The guards of the period's dispatched records, in placement-row order, read at once.
    QHash<QString, QString> guardsOf;
    // The dialog's conditions do not narrow this query: all guards of a dispatched record are
    // shown. Each name is stored with a line break before it, so the result can be appended
    // straight to the cell text.
    if (byVehicle && rq.guardsInCells && rq.from <= rq.to) {
        fb::Query g(k.connection(),
                    u"SELECT M.KANSEI_ID, S.SYAIN_NAME FROM T_KANSEI_MEISAI M"
                      " LEFT OUTER JOIN T_SYAIN S ON M.SYAIN_ID = S.SYAIN_ID WHERE M.KANSEI_ID IN"
                      " (SELECT KANSEI_ID FROM T_KANSEI_HAISYA WHERE HAISYA_DATE >= :S_DATE AND HAISYA_DATE <= :E_DATE)"
                      " ORDER BY M.KANSEI_ID, M.MEISAI_ID"_s);
        g.bind(u"S_DATE"_s, midnight(rq.from));
        g.bind(u"E_DATE"_s, midnight(rq.to));
        g.exec();
        while (g.next()) guardsOf[g.value(0).toString()] += CrLf + g.value(1).toString();
    }
    const auto guardLines = [&guardsOf](const QString &kanseiId) { return guardsOf.value(kanseiId); };
    // The condition values are bound once; inside the loop only the date parameter changes between
    // openings.
    c.bindTo(day);
    ds::ClientDataSet &marks = k.CDS_YOTEI;
    int i = 0;
    for (QDate d = rq.from; d <= rq.to; d = d.addDays(1), ++i) {
        // A stop leaves the remaining day columns with their headings only, while the days already
        // filled stay in the table.
        if (progress.beforeDay && !progress.beforeDay(i)) break;
        const int col = first + 2 * i;
        day.close();
        day.setParam(byVehicle ? u"HAISYA_DATE"_s : u"MEISAI_DATE"_s, midnight(d));
        day.open();
        // Rows taken so far in each block, counted anew for every day.
        QList<int> used(blocks.size(), 0);
        for (day.first(); !day.eof(); day.next()) {
            const int b = blockOf.value(str(day, idField), -1);
            // Skips a record whose id is not listed, and one that would run past its block into
            // the next. The loop goes on, so later records still find their place.
            if (b < 0 || used[b] >= blocks.at(b).su) continue;
            const int r = blocks.at(b).start + used[b]++;
            const bool cancelled = str(day, "TYUSHI_FLG") == u"中止"_s;
            if (byVehicle) {
                QString name = str(day, "GENBA_CD") + QLatin1Char('.') + CrLf + str(day, "CUST_NAME") + CrLf
                               + str(day, "GENBA_NAME");
                if (rq.guardsInCells) name += guardLines(str(day, "KANSEI_ID"));
                t.setText(col, r, name);
                // A dispatch has its own times, so they take the place of the record's times
                // whatever rq.siteTimes says.
                t.setText(col + 1, r, timeText(cancelled, true, val(day, "S_TIME"), val(day, "E_TIME"), {}, {}));
            } else {
                const QString minarai = str(day, "MINARAI_FLG");
                t.setText(col, r, byGuard ? str(day, "GENBA_CD") + CrLf + str(day, "CUST_NAME") + CrLf
                                                + str(day, "GENBA_NAME") + minarai
                                          : str(day, "SYAIN_NAME") + minarai);
                t.setText(col + 1, r, timeText(cancelled, rq.siteTimes, val(day, "Y_JOBAN"), val(day, "Y_GEBAN"),
                                               val(day, "JOBAN"), val(day, "GEBAN")));
            }
            // Written without a range check: used[] keeps r inside the block, and columnCount()
            // reserved both columns for the day.
            for (int cc : {col, col + 1}) {
                t.kanseiIds[r * t.cols + cc] = str(day, "KANSEI_ID");
                t.meisaiIds[r * t.cols + cc] = str(day, byVehicle ? "HAISYA_ID" : "MEISAI_ID");
            }
        }
        // Counts every record the day query returned, including those skipped above, and is read
        // before the dataset is closed.
        const int placed = day.recordCount();
        day.close();
        if (byVehicle) {
            t.setText(0, last, totalWord());
            t.setText(col, last, u"配置：　"_s + QString::number(placed) + u" 回"_s);
        } else if (byGuard) {
            t.setText(0, last, totalWord());
            QString total = u"配置：　"_s + QString::number(placed) + u" 人"_s;
            // This dataset's command text is not set in build(); only its date parameter is.
            marks.close();
            marks.setParam(u"YOTEI_DATE"_s, midnight(d));
            marks.open();
            QHash<QString, QString> markOf;
            // If a guard has several marks on a day, the last one read wins.
            for (marks.first(); !marks.eof(); marks.next()) markOf.insert(str(marks, "SYAIN_ID"), str(marks, "YOTEI"));
            for (const Block &b : blocks) {
                const auto m = markOf.constFind(b.id);
                if (m == markOf.cend()) continue;
                // The mark goes in front of every row of the guard's block, used or not. This must
                // follow the placement fill, which overwrites the cell text and would wipe the
                // mark out.
                for (int r = b.start; r < b.start + b.su; ++r)
                    t.setText(col, r, u"【"_s + *m + u"】"_s + CrLf + t.text(col, r));
            }
            // Counts the day's mark records, also those of guards not listed.
            total += CrLf + u"休日：　"_s + QString::number(marks.recordCount()) + u" 人"_s;
            marks.close();
            t.setText(col, last, total);
        } else {
            // By site the word stands in the second column, under the site names. It is written
            // along with each filled day, so a build stopped before the first day has no totals
            // label.
            t.setText(1, last, totalWord());
            t.setText(col, last, QString::number(placed) + u" 人"_s);
        }
        // Raised only once a day is complete, so after a stop it is lower than the number of days
        // asked for.
        ++t.daysFilled;
        if (progress.afterDay) progress.afterDay(i);
    }
    return t;
}

}
