/*
 * Builds what a schedule grid shows and the query that fills it: texts for day cells, totals and
 * titles, the shade of a cell, and the site selection for a period. The functions keep no state
 * between calls and work only on their arguments. dayCell gathers sums and text from the records
 * and rows of a day, and its sums and results mark are of the kind that totalsText and shadeOf
 * take. siteQuery and periodParams belong together, because the parameter names in the text must
 * match the keys of the map.
 */
#include "KanseihyoCells.h"

#include "ui/ConditionSql.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace kanseihyo {

namespace {
const QString CrLf = QStringLiteral("\r\n");

// Accepts a plain date as well as a date with time, since the variant may hold either.
QString dateText(const QVariant &v)
{
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}
}

// Hours have no leading zero but minutes have two digits, so five past eight gives 8:05. A null
// time gives an empty text.
QString clock(const QVariant &time)
{
    if (time.isNull() || !time.isValid()) return {};
    const QTime t = time.typeId() == QMetaType::QTime ? time.toTime() : time.toDateTime().time();
    return QString::number(t.hour()) + QLatin1Char(':') + QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
}

Cell dayCell(const QList<Record> &records, const QList<Row> &rows, const CellOptions &o)
{
    Cell cell;
    int lines = 1;
    // Line limit for records and guards together. With guardLines 3 the limit is 4: one record
    // with five guards shows its own line and three guards, and the other two are counted for the
    // closing line. When record lines are switched off, four guards fit.
    const int max = o.guardLines + 1;
    int moreRecords = 0, moreGuards = 0;
    for (const Record &k : records) {
        // A cancelled record adds nothing to the sums but is still listed, together with its
        // guards.
        if (k.TYUSHI_FLG != u"中止"_s) {
            cell.planned += k.YOTEI_SU;
            cell.placed += k.HAICHI_SU;
            cell.shortage += k.FUSOKU_SU;
            cell.hours += k.JIKAN;
        }
        if (lines <= max) {
            if (o.records) {
                cell.text += clock(k.JOBAN) + QLatin1Char('-') + clock(k.GEBAN) + QLatin1Char(' ')
                             + QString::number(k.YOTEI_SU) + u"人"_s;
                if (k.guidance > 0) cell.text += u" 【指導】"_s;
                if (!k.TYUSHI_FLG.isEmpty()) cell.text += u" 中止"_s;
                if (!k.K_KAKUTEI_FLG.isEmpty()) cell.text += u" 確定"_s;
                if (!k.BIKOU.isEmpty()) cell.text += u" ["_s + k.BIKOU + QLatin1Char(']');
                cell.text += CrLf;
                ++lines;
            }
        } else {
            // Past the limit the loop goes on, because the sums, the results mark and the number
            // of omitted entries need all records.
            ++moreRecords;
        }
        bool any = false, complete = true;
        for (const Row &m : rows) {
            // The rows of all records come in one list, so each record picks out its own and keeps
            // their order.
            if (m.KANSEI_ID != k.KANSEI_ID) continue;
            any = true;
            // One row without patterns is enough to make the record incomplete.
            if (!m.patterns) complete = false;
            if (lines <= max) {
                cell.text += m.SYAIN_NAME + m.MINARAI_FLG + QLatin1Char(' ');
                if (m.TYUSHI_FLG == u"中止"_s) {
                    cell.text += u"中止"_s;
                } else {
                    if (o.times) {
                        // A missing side is filled with blanks and a colon, so a half-open time
                        // still reads as a span. With neither time only the name stands there.
                        const bool on = !m.JOBAN.isNull(), off = !m.GEBAN.isNull();
                        if (on && off) cell.text += clock(m.JOBAN) + QLatin1Char('-') + clock(m.GEBAN);
                        else if (on) cell.text += clock(m.JOBAN) + QStringLiteral("-  :  ");
                        else if (off) cell.text += QStringLiteral("  :  -") + clock(m.GEBAN);
                    }
                    if (o.remarks && !m.BIKOU.isEmpty()) cell.text += u" ["_s + m.BIKOU + QLatin1Char(']');
                }
                cell.text += CrLf;
                ++lines;
            } else {
                ++moreGuards;
            }
        }
        // The last record with rows decides the results mark.
        if (any) cell.results = complete;
    }
    // This closing line comes on top of the limit and names only the kinds that were cut off.
    if (moreRecords > 0 && moreGuards > 0)
        cell.text += u"他 "_s + o.siteWord + u"："_s + QString::number(moreRecords) + u"件 隊員："_s
                     + QString::number(moreGuards) + u"人"_s;
    else if (moreRecords > 0)
        cell.text += u"他 "_s + o.siteWord + u"："_s + QString::number(moreRecords) + u"件"_s;
    else if (moreGuards > 0)
        cell.text += u"他 隊員："_s + QString::number(moreGuards) + u"人"_s;
    return cell;
}

// 7.50 becomes 7.5 and 8.00 becomes 8. The loop stops once the point is gone, so 10.00 ends as 10
// and does not lose its own zero.
QString totalsText(double hours, int planned, int placed, int shortage)
{
    // "0.##": at most two decimals, no trailing zeros.
    QString h = QString::number(hours, 'f', 2);
    while (h.contains(QLatin1Char('.')) && (h.endsWith(QLatin1Char('0')) || h.endsWith(QLatin1Char('.')))) h.chop(1);
    return u" 時間：　"_s + h + QLatin1Char('H') + CrLf + u" 予定：　"_s + QString::number(planned) + u"人"_s + CrLf
           + u" 配置：　"_s + QString::number(placed) + u"人"_s + CrLf + u" 不足：　"_s + QString::number(shortage)
           + u"人"_s;
}

QString clientTitle(const QString &CUST_CD, const QString &CUST_NAME)
{
    return CUST_CD + u"　"_s + CrLf + CUST_NAME;
}

QString siteTitle(const Site &s)
{
    QString t = s.GENBA_CD + u"　"_s + CrLf + s.GENBA_NAME + CrLf;
    // Either end may be open; the wave mark then stands with one date only, and without both dates
    // the period is left out.
    const bool from = !s.START_DATE.isNull(), to = !s.END_DATE.isNull();
    if (from && to) t += QStringLiteral("  ") + dateText(s.START_DATE) + u" ～ "_s + dateText(s.END_DATE);
    else if (from) t += QStringLiteral("  ") + dateText(s.START_DATE) + u" ～"_s;
    else if (to) t += QStringLiteral("  ") + u"～ "_s + dateText(s.END_DATE);
    const bool on = !s.START_TIME.isNull(), off = !s.END_TIME.isNull();
    if (on && off) t += CrLf + QStringLiteral("  ") + clock(s.START_TIME) + QLatin1Char('-') + clock(s.END_TIME);
    else if (on) t += CrLf + QStringLiteral("  ") + clock(s.START_TIME) + QLatin1Char('-');
    else if (off) t += CrLf + QStringLiteral("  ") + QLatin1Char('-') + clock(s.END_TIME);
    // A null HITSUYO_SU converts to 0 and is shown as such.
    t += u"　"_s + QString::number(s.HITSUYO_SU.toInt()) + u"人"_s;
    if (!s.TOKUTEI_FLG.isEmpty()) t += u"　【"_s + s.TOKUTEI_FLG + u"】"_s;
    return t;
}

// Qt counts Monday as 1 and Sunday as 7, hence the list from Monday and the minus one. The day
// must be valid, since an invalid date has weekday 0 and no word here.
QString weekdayWord(const QDate &day)
{
    static const char *const words[] = {"月", "火", "水", "木", "金", "土", "日"};
    return QString::fromUtf8(words[day.dayOfWeek() - 1]);
}

// True when the weekday is crossed out or the day lies outside the contract period. The first and
// last day of the period still belong to it, and a null date leaves that side open.
bool dayOff(const QStringList &marks, const QVariant &START_DATE, const QVariant &END_DATE, const QDate &day)
{
    // The marks start with Sunday: Sunday is 7 in Qt and becomes 0, Monday stays 1. A list that is
    // too short counts as not crossed out.
    const int sundayFirst = day.dayOfWeek() % 7;
    if (sundayFirst < marks.size() && marks.at(sundayFirst) == u"×"_s) return true;
    const auto dayOf = [](const QVariant &v) { return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date(); };
    if (!START_DATE.isNull() && dayOf(START_DATE) > day) return true;
    if (!END_DATE.isNull() && dayOf(END_DATE) < day) return true;
    return false;
}

// From Sunday to Saturday around the given day. A Wednesday has weekday 4 here, so the range runs
// from three days before to three days after.
QPair<QDate, QDate> thisWeek(const QDate &today)
{
    const int weekday = today.dayOfWeek() % 7 + 1;   // 1 = Sunday
    return {today.addDays(-(weekday - 1)), today.addDays(7 - weekday)};
}

QString siteQuery(const SqlConditions &conditions, bool outsideContract, bool byKey)
{
    QString q = QStringLiteral(
        "SELECT G.CUST_ID, C.CUST_CD, C.CUST_NAME, G.SYOZOKU_ID, CS.SYOZOKU_NAME AS C_SYOZOKU_NAME, G.BASYO_ID,"
        " B.BASYO_NAME, G.GENBA_ID, G.GENBA_CD, G.GENBA_NAME, G.GENBA_WORK, G.G_SYOZOKU_ID,"
        " GS.SYOZOKU_NAME AS G_SYOZOKU_NAME, G.KANSEIKAN, G.START_DATE, G.END_DATE, G.START_TIME, G.END_TIME,"
        " G.HITSUYO_SU, G.SUN, G.MON, G.TUE, G.WED, G.THU, G.FRI, G.SAT, G.TOKUTEI_FLG"
        " FROM T_GENBA G LEFT OUTER JOIN T_CUSTMOR C ON G.CUST_ID = C.CUST_ID"
        " LEFT OUTER JOIN T_BASYO B ON G.BASYO_ID = B.BASYO_ID"
        " LEFT OUTER JOIN T_C_SYOZOKU CS ON G.SYOZOKU_ID = CS.SYOZOKU_ID"
        " LEFT OUTER JOIN T_G_SYOZOKU GS ON G.G_SYOZOKU_ID = GS.SYOZOKU_ID"
        " WHERE G.GENBA_ID IS NOT NULL ");
    // The terms follow directly on the WHERE condition above, which is there so that each of them
    // can begin with AND.
    q += conditions.andTerms();
    // Keeps sites whose contract touches the period: open on both sides or on one, starting in it,
    // ending in it, or spanning it. The EXISTS adds sites that have a record in the period
    // although their contract lies outside. With outsideContract set, the text contains none of
    // the period parameters.
    if (!outsideContract)
        q += QStringLiteral(
            "AND ((G.START_DATE IS NULL AND G.END_DATE IS NULL)"
            " OR (G.START_DATE <= :E_DATE AND G.END_DATE IS NULL)"
            " OR (G.START_DATE IS NULL AND G.END_DATE >= :S_DATE2)"
            " OR (G.START_DATE >= :S_DATE3 AND G.START_DATE <= :E_DATE2)"
            " OR (G.END_DATE >= :S_DATE4 AND G.END_DATE <= :E_DATE3)"
            " OR (G.START_DATE < :S_DATE5 AND G.END_DATE > :E_DATE4)"
            " OR EXISTS (SELECT 1 FROM T_KANSEI K WHERE K.GENBA_ID = G.GENBA_ID"
            " AND K.KANSEI_DATE >= :S_DATE6 AND K.KANSEI_DATE <= :E_DATE5)) ");
    q += byKey ? QStringLiteral("ORDER BY G.CUST_ID, G.GENBA_ID") : QStringLiteral("ORDER BY C.CUST_CD, G.GENBA_CD");
    return q;
}

// Each place in the query has its own numbered name, so the same day is entered five times for the
// start and five for the end. A new date condition in siteQuery needs its name added here.
QVariantMap periodParams(const QDate &start, const QDate &end)
{
    QVariantMap m;
    const QDateTime s(start, QTime(0, 0)), e(end, QTime(0, 0));
    for (const char *n : {"S_DATE2", "S_DATE3", "S_DATE4", "S_DATE5", "S_DATE6"}) m.insert(QString::fromLatin1(n), s);
    for (const char *n : {"E_DATE", "E_DATE2", "E_DATE3", "E_DATE4", "E_DATE5"}) m.insert(QString::fromLatin1(n), e);
    return m;
}

// The order of the tests is the priority: selection covers results, and results cover a shortage.
// A shortage of 0 or below, which means enough guards or more, leaves the cell plain, or in grid
// colour for totals and days off.
Shade shadeOf(bool selectedWithFocus, bool results, int shortage, bool totals, bool dayOffMark)
{
    if (selectedWithFocus) return Shade::Selected;
    if (results) return Shade::Results;
    if (shortage < 1) return totals || dayOffMark ? Shade::Grid : Shade::Plain;
    return Shade::Mark;
}

}
