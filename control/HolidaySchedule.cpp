/*
 * Holds the rules of the monthly holiday schedule as functions that work only on their arguments.
 * monthLayout() places the days on a Sunday-first grid and cellText() writes a day's cell;
 * nextMark() steps through the day-off marks, and counters() turns their counts into the figures
 * that the caption functions show. The database is not touched: guardQuery() only returns the text
 * to run.
 */
#include "HolidaySchedule.h"

#include "KanseihyoCells.h"

#include "ui/ConditionSql.h"

#include <QDate>
#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace yotei {

namespace {
}

QPair<int, int> MonthLayout::cellOf(int day) const
{
    // Row 0 is never searched, and a day of 0 or less is never found, whatever the unused places
    // hold.
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (days[c][r] == day && day > 0) return {c, r};
    return {-1, -1};
}

MonthLayout monthLayout(int year, int month)
{
    MonthLayout m;
    m.year = year;
    m.month = month;
    const QDate first(year, month, 1);
    if (!first.isValid()) return m;
    int row = 1;
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        const int col = QDate(year, month, d).dayOfWeek() % 7;   // Sunday 0
        // A month beginning on Sunday must stay in row 1, hence d > 1. The longest case fits the
        // six rows: with the 1st on a Saturday, the 2nd opens row 2 and the 30th row 6.
        if (d > 1 && col == 0) ++row;
        m.days[col][row] = d;
    }
    m.weeks = row;
    return m;
}

QPair<int, int> previousMonth(int year, int month)
{
    return month == 1 ? qMakePair(year - 1, 12) : qMakePair(year, month - 1);
}

QPair<int, int> nextMonth(int year, int month)
{
    return month == 12 ? qMakePair(year + 1, 1) : qMakePair(year, month + 1);
}

QString cellText(int day, const QString &mark, const QList<DayPlacement> &placements)
{
    QString text = QString::number(day);
    if (!mark.isEmpty()) text += u"　"_s + mark;
    const QString br = QStringLiteral("\r\n");
    for (const DayPlacement &p : placements) {
        text += br + p.CUST_NAME + br + u"【"_s + p.GENBA_NAME + u"】"_s + br + kanseihyo::clock(p.JOBAN)
                + QLatin1Char('-') + kanseihyo::clock(p.GEBAN);
        if (p.cancelled) text += u" 中止 "_s;
    }
    return text;
}

Counters counters(int daysInMonth, const QHash<QString, int> &m)
{
    Counters c;
    // Half days count 0.5, and 2.0 keeps the division from dropping it. In a 30-day month, four 休,
    // one 有休 and one 午前有休 give 1.5 paid, 5.5 off and 24.5 available. Keys that are not paid leave
    // all count as full days off, so the map should hold day-off marks only.
    c.paidLeave = m.value(u"有休"_s) + (m.value(u"午前有休"_s) + m.value(u"午後有休"_s)) / 2.0;
    double others = 0;
    for (auto it = m.begin(); it != m.end(); ++it)
        if (!isPaidLeave(it.key())) others += it.value();
    c.daysOff = c.paidLeave + others;
    c.available = daysInMonth - c.daysOff;
    return c;
}

QString number(double value)
{
    // Rounds to one decimal, shown only when needed: 24.5 stays "24.5", 24.0 becomes "24".
    const double rounded = std::round(value * 10) / 10;
    const bool whole = std::fabs(rounded - std::round(rounded)) < 1e-9;
    return QLocale(QLocale::English).toString(rounded, 'f', whole ? 0 : 1);
}

QString availableText(const Counters &c) { return u"勤務可："_s + number(c.available) + u"日"_s; }

QString daysOffText(const Counters &c)
{
    return u"休日："_s + number(c.daysOff) + u"日　（うち有給休暇日数："_s + number(c.paidLeave) + u"日）"_s;
}

const QStringList &marks()
{
    // The order is the cycle of nextMark(): no mark leads to 休, and 午後有休 leads back to no mark.
    static const QStringList all = {u"休"_s, u"希望休"_s, u"有休"_s, u"午前有休"_s, u"午後有休"_s};
    return all;
}

QString nextMark(const QString &current)
{
    const qsizetype i = marks().indexOf(current);
    if (current.isEmpty() || i < 0) return marks().first();
    return i + 1 < marks().size() ? marks().at(i + 1) : QString();
}

bool isPaidLeave(const QString &mark) { return mark == u"有休"_s || mark == u"午前有休"_s || mark == u"午後有休"_s; }

Background background(const QString &mark, bool focusedCurrent)
{
    // The order decides: focus hides the mark's colour, and paid leave is tested before marks in
    // general.
    if (focusedCurrent) return Background::Selected;
    if (isPaidLeave(mark)) return Background::MarkColor;
    if (!mark.isEmpty()) return Background::GridColor;
    return Background::Window;
}

QList<int> weekdayReadDays(int year, int month, const std::array<QString, 7> &weekdayMarks, const QSet<int> &markedDays)
{
    QList<int> days;
    const QDate first(year, month, 1);
    if (!first.isValid()) return days;
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        const int col = QDate(year, month, d).dayOfWeek() % 7;
        // A day with a mark of its own is left out even on a closed weekday. weekdayMarks starts
        // with Sunday, while guardQuery() selects MON first and SUN last.
        if (weekdayMarks[col] == u"×"_s && !markedDays.contains(d)) days << d;
    }
    return days;
}

// Integer division leaves a remainder unused: a height of 500 gives 472 / 6 = 78.
int rowHeight(int gridHeight) { return (gridHeight - 28) / 6; }
int colWidth(int gridWidth) { return (gridWidth - 8) / 7; }

QString guardQuery(const SqlConditions &conditions, const QString &kanaTerm, bool byKey)
{
    // The brackets around the TAISYA test keep its OR apart from the AND terms that follow. A
    // kanaTerm comes without its AND, and needs brackets of its own if it contains an OR. The
    // caller has to bind S_DATE.
    return QStringLiteral("SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.SYOZOKU_ID, Z.SYOZOKU_NAME,"
                          " S.MON, S.TUE, S.WED, S.THU, S.FRI, S.SAT, S.SUN FROM T_SYAIN S JOIN T_SYOZOKU Z"
                          " ON S.SYOZOKU_ID = Z.SYOZOKU_ID WHERE (S.TAISYA >= :S_DATE OR S.TAISYA IS NULL) ")
           + conditions.andTerms() + (kanaTerm.isEmpty() ? QString() : QStringLiteral("AND ") + kanaTerm + QLatin1Char(' '))
           + (byKey ? QStringLiteral("ORDER BY S.SYAIN_ID") : QStringLiteral("ORDER BY S.SYAIN_CD"));
}

}
