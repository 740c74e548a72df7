#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

struct SqlConditions;

// The texts and tallies of the control sheet's cells, without a screen.
namespace kanseihyo {

// A control record of a day cell, as the sheet reads it.
struct Record {
    QString KANSEI_ID;
    int YOTEI_SU = 0, HAICHI_SU = 0, FUSOKU_SU = 0;
    double JIKAN = 0;
    QString TYUSHI_FLG, K_KAKUTEI_FLG, BIKOU;
    QVariant JOBAN, GEBAN;
    int guidance = 0;   // guidance plans of the site on the day
};

// A placement row of a day cell.
struct Row {
    QString KANSEI_ID, SYAIN_NAME, MINARAI_FLG, TYUSHI_FLG, BIKOU;
    QVariant JOBAN, GEBAN;
    bool patterns = false;   // both S_PATTERN_ID and K_PATTERN_ID set
};

// What the condition dialog chose for the cells.
struct CellOptions {
    bool records = true;    // "勤務情報(&B)"
    bool times = true;      // "上番・下番時刻(&C)"
    bool remarks = true;    // "備考(&D)"
    int guardLines = 1000;  // 2, 4, 6 or 1000 ("全員")
    QString siteWord;
};

struct Cell {
    QString text;
    int planned = 0, placed = 0, shortage = 0;
    double hours = 0;
    bool results = false;   // the results mark
};

// One day cell from the day's records (in KANSEI_ID order) and rows (in
// SORT_ID order).
Cell dayCell(const QList<Record> &records, const QList<Row> &rows, const CellOptions &options);

// The text of a totals cell.
QString totalsText(double hours, int planned, int placed, int shortage);

// "h:nn" of a time (nothing for null).
QString clock(const QVariant &time);

// Column 0 of a client's first site row.
QString clientTitle(const QString &CUST_CD, const QString &CUST_NAME);

struct Site {
    QString GENBA_CD, GENBA_NAME, TOKUTEI_FLG;
    QVariant START_DATE, END_DATE, START_TIME, END_TIME, HITSUYO_SU;
};
// Column 1 of a site row.
QString siteTitle(const Site &site);

// The weekday word of a day ("日" .. "土").
QString weekdayWord(const QDate &day);
// The day-off mark: the site does not work on the weekday ("×" in its mark
// of that weekday, SUN..SAT from Sunday), or the day lies outside its contract.
bool dayOff(const QStringList &weekMarksSunFirst, const QVariant &START_DATE, const QVariant &END_DATE,
            const QDate &day);

// Sunday to Saturday of the week holding the day.
QPair<QDate, QDate> thisWeek(const QDate &today);

// The site query: the ticked conditions, the period condition unless lifted,
// the order by key or by code. The caller binds S_DATE and E_DATE when the
// period applies (periodParams).
QString siteQuery(const SqlConditions &conditions, bool outsideContract, bool byKey);
// The period parameters of the site query.
QVariantMap periodParams(const QDate &start, const QDate &end);

// Background of a day cell, first rule that applies.
enum class Shade { Selected, Results, Plain, Grid, Mark };
Shade shadeOf(bool selectedWithFocus, bool results, int shortage, bool totals, bool dayOffMark);

}
