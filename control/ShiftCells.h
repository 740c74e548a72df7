#pragma once
#include "ui/GridWindow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct SqlConditions;

// The texts, counters and enabling of the shift table's cells, without a screen.
namespace shift {

// The day-off mark commands A_NON, A_KYUJITSU, A_KYUJITSU_FUKA, A_YUKYU, A_AM,
// A_PM ("なし", "休日", "希望休", "有休", "午前有休", "午後有休") of a window's
// declaration, each giving mark its mark ("" for none).
QList<GridWindowDeclaration::Action> markActions(const QList<QAction **> &members,
                                                 const std::function<void(const QString &)> &mark);


// One placement row of a guard's day, with its control record's times and marks.
struct Placement {
    QString GENBA_CD, GENBA_NAME, CUST_NAME, MINARAI_FLG, BIKOU;
    QVariant JOBAN, GEBAN;
    bool cancelled = false;   // the record's TYUSHI_FLG
    bool confirmed = false;   // the record's K_KAKUTEI_FLG
    bool results = false;     // S_PATTERN_ID or K_PATTERN_ID set
};

// The display boxes of the condition dialog.
struct CellOptions {
    bool site = false;    // CB_GENBA
    bool client = false;  // CB_CUST
    bool times = false;   // CB_JIKAN
    bool other = false;   // CB_OTHER
};

struct Cell {
    QString text;
    int count = 0;
    bool results = false, cancelled = false, confirmed = false;
};

// One day cell: a line per placement (in the given order), then the day-off mark on its own line.
Cell dayCell(const QList<Placement> &placements, const QString &mark, const CellOptions &options);

// The guard query: the ticked conditions (parameters bound by the caller
// with S_DATE, the period start), ordered by key or by code.
QString guardQuery(const SqlConditions &conditions, bool byKey);

// What the current cell allows.
enum class Spot { NoGuards, TotalsRow, TotalsColumn, DayWithText, EmptyDay };
// The enabled actions of the enabling rule among A_INSERT, A_EDIT, A_DELETE,
// A_SYAIN_INFO, A_M_KANSEI, A_D_KANSEI, the day-off actions ("A_NON" ..
// "A_PM"), A_KINMU_YOTEI, A_SERCH and A_EXCEL.
QStringList enabledActions(Spot spot);

}
