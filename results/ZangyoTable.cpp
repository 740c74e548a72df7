/*
 * Lays out and fills an overtime grid in memory, with cell texts, marks and holiday flags held in
 * parallel row-by-row arrays that share one index. reset() must come first, since it fixes the
 * columns from the dates and sizes these arrays. The day values and the carry-in go in next, and
 * markCheck() then reads the day cells back to write the weekly and running totals, so it has to
 * follow them. Hours are integers of 1/10000 hour, which keeps sums and limit comparisons exact.
 */
#include "ZangyoTable.h"

#include "core/dataset/DisplayFormat.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace zangyo {

namespace {

constexpr Hours DayLimit = 8 * 10000;
constexpr Hours WeekLimit = 40 * 10000;
constexpr Hours ExtraLimit = 60 * 10000;

}

Hours DayValues::row(int i) const
{
    switch (i) {
    case Basic: return hours(KIHON_JIKAN);
    case Extra: return hours(HAYADE_JIKAN) + hours(ZANGYO_JIKAN);
    case Beyond60: return hours(ZANGYO60_JIKAN);
    // The parts are rounded before they are added, so this row equals the sum of the three rows
    // above it exactly; rounding the sum of the doubles could differ in the last place.
    default: return hours(KIHON_JIKAN) + hours(HAYADE_JIKAN) + hours(ZANGYO_JIKAN) + hours(ZANGYO60_JIKAN);
    }
}

// Qt counts Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7.
int weekday(const QDate &d) { return d.dayOfWeek() % 7 + 1; }

int weeklyDay(const QDate &start, int syukeibiIndex)
{
    // Index 0 ends the week on the seventh day counted with the start: a start on Wednesday (4)
    // gives Tuesday (3). The other indexes equal the weekday numbers.
    if (syukeibiIndex <= 0) return weekday(start.addDays(6));
    return qBound(1, syukeibiIndex, 7);
}

QStringList syukeibiItems()
{
    return {u"7日後"_s, u"日"_s, u"月"_s, u"火"_s, u"水"_s, u"木"_s, u"金"_s, u"土"_s};
}

QStringList formatItems() { return {QStringLiteral("0.00"), QStringLiteral("0.##")}; }

Hours monthlyCap(int days)
{
    // 40 hours a week over the days, cut to one decimal: 30 days give 40 * 30 / 7, about 171.43,
    // held as 171.4 hours. Lengths other than 28 to 30 days take the value for 31.
    switch (days) {
    case 28: return 1600000;
    case 29: return 1657000;
    case 30: return 1714000;
    default: return 1771000;
    }
}

void Table::reset(const QDate &start, const QDate &end, int weeklyWeekday, const QList<Guard> &guards,
                  const QString &format)
{
    static const QStringList dayNames = {u"日"_s, u"月"_s, u"火"_s, u"水"_s, u"木"_s, u"金"_s, u"土"_s};
    m_start = start;
    m_end = end;
    m_format = format;
    m_guards = guards;
    // Both ends count; an invalid or reversed period has 0 days and keeps just the two label
    // columns and the total.
    m_days = start.isValid() && end.isValid() && start <= end ? int(start.daysTo(end)) + 1 : 0;
    m_kinds = {ColumnKind::Label, ColumnKind::Label};
    m_dates = {QDate(), QDate()};
    for (int i = 0; i < m_days; ++i) {
        const QDate d = start.addDays(i);
        m_kinds << ColumnKind::Day;
        m_dates << d;
        // The two total columns follow the closing day, so 31 days with five closing days make 2 +
        // 31 + 10 + 1 = 44 columns.
        if (weekday(d) == weeklyWeekday) {
            m_kinds << ColumnKind::Week << ColumnKind::Running;
            m_dates << QDate() << QDate();
        }
    }
    m_kinds << ColumnKind::Total;
    m_dates << QDate();
    m_cols = int(m_kinds.size());
    // Without guards one blank block stays below the two heading rows.
    m_rows = guards.isEmpty() ? 6 : RowsPerGuard * int(guards.size()) + 2;
    m_cells = QStringList(m_cols * m_rows);
    m_marks = QStringList(m_cols * m_rows);
    m_holiday = QVector<bool>(m_cols * m_rows, false);
    m_carry = QVector<Hours>(m_rows, 0);

    for (int c = 2; c < m_cols; ++c) {
        switch (m_kinds.at(c)) {
        case ColumnKind::Day: {
            const QDate d = m_dates.at(c);
            setCell(c, 0, d == start || d.day() == 1 ? QStringLiteral("%1/%2").arg(d.month()).arg(d.day())
                                                     : QString::number(d.day()));
            setCell(c, 1, dayNames.at(weekday(d) - 1));
            break;
        }
        case ColumnKind::Week: setCell(c, 1, u"週計"_s); break;
        case ColumnKind::Running: setCell(c, 1, u"累計"_s); break;
        default: setCell(c, 1, u"合計"_s); break;
        }
    }
    static const QStringList labels = {u"時間内"_s, u"時間外"_s, u"60H超"_s, u"計"_s};
    for (int g = 0; g < guards.size(); ++g) {
        const Guard &x = guards.at(g);
        const int r = firstRow(g);
        setCell(0, r, x.SYAIN_CD + QLatin1Char('.'));
        setCell(0, r + 1, x.SYAIN_NAME);
        setCell(0, r + 2, u"【"_s + x.SYOZOKU_NAME + u"】"_s);
        setCell(0, r + 3, x.HENKEI_JIKAN_FLG.isEmpty() ? QString() : u"変形労働時間制"_s);
        for (int i = 0; i < RowsPerGuard; ++i) setCell(1, r + i, labels.at(i));
    }
}

void Table::resetShown(const QDate &start, const QDate &end, int weeklyWeekday)
{
    reset(start, end, weeklyWeekday, {}, m_format);
    // Copied before m_cols changes, because rows() and index() slice the cells by it.
    const QList<QStringList> old = rows();
    const QVector<ColumnKind> kinds = m_kinds;
    const QVector<QDate> dates = m_dates;
    m_cols = 42;
    m_rows = 50;
    m_cells = QStringList(m_cols * m_rows);
    m_marks = QStringList(m_cols * m_rows);
    m_holiday = QVector<bool>(m_cols * m_rows, false);
    m_carry = QVector<Hours>(m_rows, 0);
    m_kinds = QVector<ColumnKind>(m_cols, ColumnKind::Label);
    m_dates = QVector<QDate>(m_cols);
    for (int c = 0; c < qMin(m_cols, int(kinds.size())); ++c) {
        m_kinds[c] = kinds.at(c);
        m_dates[c] = dates.at(c);
        for (int r = 0; r < 2; ++r) setCell(c, r, old.at(r).at(c));
    }
}

QString Table::cell(int c, int r) const
{
    return c >= 0 && c < m_cols && r >= 0 && r < m_rows ? m_cells.at(index(c, r)) : QString();
}

void Table::setCell(int c, int r, const QString &text)
{
    if (c >= 0 && c < m_cols && r >= 0 && r < m_rows) m_cells[index(c, r)] = text;
}

ColumnKind Table::kind(int c) const { return c >= 0 && c < m_kinds.size() ? m_kinds.at(c) : ColumnKind::Label; }
QDate Table::columnDate(int c) const { return c >= 0 && c < m_dates.size() ? m_dates.at(c) : QDate(); }

int Table::dayColumn(const QDate &d) const
{
    // An invalid date matches the first label column, whose date is invalid too, and so gives -1.
    const int i = int(m_dates.indexOf(d));
    return i >= 2 ? i : -1;
}

QString Table::rowSyainId(int r) const
{
    const int g = guardOfRow(r);
    return g >= 0 && g < m_guards.size() ? m_guards.at(g).SYAIN_ID : QString();
}

bool Table::rowHenkei(int r) const
{
    const int g = guardOfRow(r);
    return g >= 0 && g < m_guards.size() && !m_guards.at(g).HENKEI_JIKAN_FLG.isEmpty();
}

bool Table::holiday(int c, int r) const
{
    return c >= 0 && c < m_cols && r >= 0 && r < m_rows && m_holiday.at(index(c, r));
}

QString Table::mark(int c, int r) const
{
    return c >= 0 && c < m_cols && r >= 0 && r < m_rows ? m_marks.at(index(c, r)) : QString();
}

QString Table::text(Hours h) const { return ds::formatFloat(m_format, double(h) / 10000.0); }

Hours Table::parse(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    t.remove(QLatin1Char(','));
    // Text that is no number converts to 0.
    return hours(QLocale::c().toDouble(t));
}

void Table::addCarryIn(int guard, const DayValues &v)
{
    if (guard < 0 || guard >= m_guards.size() || v.KYUJITSU_JIKAN != 0) return;
    const int r = firstRow(guard);
    for (int i = 0; i < RowsPerGuard; ++i) m_carry[r + i] += v.row(i);
}

void Table::fillDay(int col, int guard, const DayValues &v)
{
    if (col < 2 || col >= m_cols || guard < 0 || guard >= m_guards.size()) return;
    const int r = firstRow(guard);
    for (int i = 0; i < RowsPerGuard; ++i) {
        const Hours h = v.row(i);
        if (h != 0) setCell(col, r + i, text(h));
        // Flagged even where the value is 0, so the whole block counts as holiday.
        if (v.KYUJITSU_JIKAN != 0) m_holiday[index(col, r + i)] = true;
    }
}

void Table::fillTotal(int guard, const DayValues &v)
{
    if (guard < 0 || guard >= m_guards.size()) return;
    const int r = firstRow(guard);
    for (int i = 0; i < RowsPerGuard; ++i) {
        const Hours h = v.row(i);
        if (h != 0) setCell(totalColumn(), r + i, text(h));
    }
}

void Table::markCheck()
{
    const Hours cap = monthlyCap(m_days);
    for (int r = 2; r < m_rows; ++r) {
        if (guardOfRow(r) >= m_guards.size()) break;
        const int place = blockRow(r);
        const bool henkei = rowHenkei(r);
        // The carry-in belongs to the first week alone and stays out of the running total.
        Hours week = carryIn(r), running = 0;
        for (int c = 2; c < totalColumn(); ++c) {
            switch (kind(c)) {
            case ColumnKind::Week:
                if (week != 0) setCell(c, r, text(week));
                week = 0;
                continue;
            case ColumnKind::Running:
                if (running != 0) setCell(c, r, text(running));
                continue;
            case ColumnKind::Day: break;
            default: continue;
            }
            const QString t = cell(c, r);
            if (t.isEmpty()) continue;
            // Totals add the hours as shown: with "0.00", three days of 7.333 hours total 21.99,
            // not 22.00.
            const Hours v = parse(t);
            if (!holiday(c, r)) {
                week += v;
                running += v;
            }
            QString m;
            // A variable-hours guard is checked against the monthly cap alone. For others the day
            // limit comes before the week: five days of 8.00 reach 40.00 unmarked, and 4.00 on a
            // sixth gives "週".
            if (place == Basic) {
                if (henkei) m = running > cap ? u"月"_s : QString();
                else if (v > DayLimit) m = u"日"_s;
                else if (week > WeekLimit) m = u"週"_s;
            } else if (place == Extra && running > ExtraLimit) {
                m = u"外"_s;
            }
            m_marks[index(c, r)] = m;
        }
        // Replaces what fillTotal() wrote, if that ran earlier, with the sum without holidays;
        // where the running sum is 0 that value stays.
        if (running != 0) setCell(totalColumn(), r, text(running));
    }
}

QList<QStringList> Table::rows() const
{
    QList<QStringList> out;
    for (int r = 0; r < m_rows; ++r) out << m_cells.mid(r * m_cols, m_cols);
    return out;
}

}
