#pragma once
#include "ui/ConditionSql.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TDM_db_kansei;

// The duty rosters without a screen: the queries, the row blocks of the
// sites (guards), the day-by-day fill and the cell texts, written into a
// table the window shows as it is.
namespace roster {

// By site: blocks of sites grouped by client, two fixed columns. By guard:
// blocks of guards, one fixed column, with their day-off marks. By vehicle
// (the dispatch table): blocks of vehicles with their dispatches. Headcount:
// one row per site, one column per day (control/HeadcountBuild).
enum class Kind { BySite, ByGuard, ByVehicle, Headcount };

// What a build reads from its condition dialog.
struct Request {
    QDate from, to;
    SqlConditions conditions;   // the ticked rows
    bool siteTimes = true;      // RB_GENBA: the record's times, else the guard's
    bool byKey = false;         // sort order "登録順"
    bool placedOnly = true;     // by guard: CB_KADO
    bool guardsInCells = false; // by vehicle: CB_SYAIN, the record's guards under the site
};

// The grid as the build leaves it: texts and, per cell, the placement shown
// (both cells of a day carry it): KANSEI_ID and MEISAI_ID, or HAISYA_ID of a
// dispatch.
struct Table {
    int cols = 0, rows = 0;
    int blocks = 0;             // sites (guards) listed
    int daysFilled = 0;
    QStringList texts;
    QStringList kanseiIds, meisaiIds;
    QList<int> blockStarts;     // first row of each block
    int selectedCol = -1;       // the day column of the base date (-1: none)

    void resize(int c, int r);
    QString text(int c, int r) const { return inside(c, r) ? texts.at(r * cols + c) : QString(); }
    void setText(int c, int r, const QString &t)
    {
        if (inside(c, r)) texts[r * cols + c] = t;
    }
    QString kanseiId(int c, int r) const { return inside(c, r) ? kanseiIds.at(r * cols + c) : QString(); }
    QString meisaiId(int c, int r) const { return inside(c, r) ? meisaiIds.at(r * cols + c) : QString(); }
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < cols && r < rows; }
};

// The first name column and the column count of a period.
int firstDayColumn(Kind kind);
int columnCount(Kind kind, const QDate &from, const QDate &to);

// "m/d" CR LF weekday.
QString dayHeading(const QDate &d);
// The time cell of a placement: "中止" when cancelled; the record's times
// ("8:00-17:00", a missing one as 0:00), or the guard's ("8:00-  :  ",
// "  :  -17:00", nothing without either).
QString timeText(bool cancelled, bool siteTimes, const QVariant &Y_JOBAN, const QVariant &Y_GEBAN,
                 const QVariant &JOBAN, const QVariant &GEBAN);
// The marks that shade a day of the roster by guard, and those drawn in red.
bool startsWithMark(const QString &text);
bool redMark(const QString &text);
// The jump actions act on the cell: not the totals row, not empty and not
// a day-off alone.
bool cellHasPlacement(const Table &t, int c, int r);

// The queries, with the condition text after the period.
QString siteListQuery(const SqlConditions &c, bool byKey);
QString siteCountQuery(const SqlConditions &c);
QString siteDayQuery(const SqlConditions &c, bool byKey);
QString guardListQuery(const SqlConditions &c, bool byKey, bool placedOnly);
QString guardCountQuery(const SqlConditions &c);
QString guardDayQuery(const SqlConditions &c, bool byKey);
QString vehicleListQuery(const SqlConditions &c, bool byKey);
QString vehicleCountQuery(const SqlConditions &c);
QString vehicleDayQuery(const SqlConditions &c, bool byKey);

// Runs the build on the module's datasets. beforeDay(i) runs before day i
// (0-based) and stops the fill when it returns false; afterDay(i) after it.
// The base date's day column is noted in selectedCol. A placement whose
// site (guard) is not listed is left out; the later ones of the day still show.
struct Progress {
    std::function<bool(int day)> beforeDay;
    std::function<void(int day)> afterDay;
};
Table build(Kind kind, const Request &request, TDM_db_kansei &k, const QDate &baseDate, const Progress &progress = {});
// The site list (guard list) alone was empty: only the heading was laid out.
inline bool listedNothing(const Table &t) { return t.blocks == 0; }

}
