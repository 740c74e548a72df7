#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

struct SqlConditions;

// The month calendar of the holiday schedule without a screen: the day
// table, the cell texts, the counters, the mark cycle and the weekday read.
namespace yotei {

// The day of the month in each cell (0 outside the month): days[col][row]
// with col 0 = Sunday and row 1 the first week (row 0 is the header).
struct MonthLayout {
    int year = 0, month = 0;
    int weeks = 0;                                    // week rows used
    std::array<std::array<int, 7>, 7> days{};         // [col][row]
    int dayAt(int col, int row) const
    {
        return col >= 0 && col < 7 && row >= 0 && row < 7 ? days[col][row] : 0;
    }
    // The cell of a day (col, row); (-1, -1) when the month has no such day.
    QPair<int, int> cellOf(int day) const;
};
MonthLayout monthLayout(int year, int month);

// One month back or forward, across the year.
QPair<int, int> previousMonth(int year, int month);
QPair<int, int> nextMonth(int year, int month);

// A placement of the guard on the day, in the order of the query.
struct DayPlacement {
    QString CUST_NAME, GENBA_NAME;
    QVariant JOBAN, GEBAN;
    bool cancelled = false;
};
// The day number, "　" + the mark on the same line, then per placement the
// client, "【site】" and "h:nn-h:nn" (+ " 中止 "), each on its own line.
QString cellText(int day, const QString &mark, const QList<DayPlacement> &placements);

// The counters of a month from its marks counted per mark.
struct Counters {
    double available = 0, daysOff = 0, paidLeave = 0;
};
Counters counters(int daysInMonth, const QHash<QString, int> &marks);
// ",0.#": thousands separators, at most one decimal.
QString number(double value);
QString availableText(const Counters &c);   // "勤務可：N日"
QString daysOffText(const Counters &c);     // "休日：M日　（うち有給休暇日数：K日）"

// The five marks in the order of the cycle; the mark after `current`
// (none after "午後有休", "休" after none).
const QStringList &marks();
QString nextMark(const QString &current);
// Paid leave marks take MarkColor, "休" and "希望休" GridColor.
bool isPaidLeave(const QString &mark);

// The background of a day cell: the focused current cell, paid leave, the
// other marks, or the window colour.
enum class Background { Window, Selected, MarkColor, GridColor };
Background background(const QString &mark, bool focusedCurrent);

// The days of the month the weekday read marks "休": those on a weekday whose
// column (SUN, MON, ... SAT, by index 0 = Sunday) holds "×", without any mark yet.
QList<int> weekdayReadDays(int year, int month, const std::array<QString, 7> &weekdayMarks,
                           const QSet<int> &markedDays);

// Week rows and columns of a calendar pane (the header keeps 17).
int rowHeight(int gridHeight);
int colWidth(int gridWidth);

// The guard query: guards with an affiliation, not gone before :S_DATE,
// the conditions and the kana row, by key or code.
QString guardQuery(const SqlConditions &conditions, const QString &kanaTerm, bool byKey);

}
