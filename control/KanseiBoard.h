#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class TDM_db_kansei;
namespace ds { class ClientDataSet; }

// The rules of the on-duty confirmation board, apart from its window: the
// settings row, the statements and time bounds of its four lists, the cell
// warnings, the stamp times, the find and the font steps. The board window
// (TF_kado_kakunin) and its dialogs call these; tests drive them on a real
// database with a frozen clock (TDM_db_kansei::now).
namespace kansei::board {

// The one row of T_KADO_KAKUNIN as the board reads it (flags: "1" is on).
struct Settings {
    int DISP_HOUR = 12;
    int SYUTSUDO_LIST_MIN = 60;
    int JOBAN_LIST_MIN = 60;
    int ALERT_MIN = 30;
    int CAUTION_MIN = 60;
    int OVERTIME_COLOR = 255;
    int ALERT_COLOR = 33023;
    int CAUTION_COLOR = 65535;
    int GEBAN_CAUTION_COLOR = 65535;
    bool PAST_DAY_VISIBLE = false;
    bool YOTEI_DAKOKU = false;
    bool JOBAN_SUMI_VISIBLE = true;
    bool TYUSHI_VISIBLE = true;
    bool MIDASHI_VISIBLE = true;
    bool TYUSHI_JOBAN_VISIBLE = false;
    bool TYUSHI_COUNT = true;

    // From the settings dataset's current row (the defaults when it is closed
    // or empty; a null number reads as 0).
    static Settings read(const ds::ClientDataSet &row);
    // DM_db_lookup's copy of the row.
    static Settings current();
};

// The bounds of one reload, to the second.
struct Bounds {
    QDateTime displayLimit;   // now + DISP_HOUR (6 when not positive) hours
    QDateTime onDutyLimit;    // now + JOBAN_LIST_MIN (60 when not positive) minutes
    QDateTime today;          // now's date at 0:00
    static Bounds at(const QDateTime &now, const Settings &s);
};

// Statements of the lists (parameters :LIMIT and :TODAY).
QString mainListQuery(const Settings &s);
QString onDutyListQuery(const Settings &s);
QString setOutListQuery(const Settings &s);
QString cancelledCountQuery(const Settings &s);

// Set the statement and bounds of one list and open it (closed first).
void openCancelledCounts(TDM_db_kansei &k, const Settings &s, const Bounds &b);
void openMainList(TDM_db_kansei &k, const Settings &s, const Bounds &b);
void openOnDutyList(TDM_db_kansei &k, const Settings &s, const Bounds &b);
// Ordered by the planned set-out and kept to the rows whose minutes left
// are at most SYUTSUDO_LIST_MIN.
void openSetOutList(TDM_db_kansei &k, const Settings &s, const Bounds &b);
// Fetches a list again with its statement and bounds, the current row kept
// by its keys (else the first row).
void refetch(ds::ClientDataSet &list, const QString &keyFields);

// The warning of a planned time: overtime once now has reached it, alert
// within ALERT_MIN minutes, caution within CAUTION_MIN, tested in that order.
enum class Band { None, Overtime, Alert, Caution };
Band band(const QDateTime &now, const QVariant &planned, int alertMin, int cautionMin);

// The colour ($00BBGGRR) of a stamp cell of a placement row in the main
// list (field SYUTSUDO, JOBAN or GEBAN), or nothing for the window colour.
struct RowTimes {
    QVariant SYUTSUDO, JOBAN, GEBAN, Y_SYUTSUDO, Y_JOBAN, Y_GEBAN;
};
std::optional<int> stampCellColour(const QString &field, const RowTimes &row, const QDateTime &now,
                                   const Settings &s);

// What the three stamp actions write.
enum class Stamp { SetOut, OnDuty, OffDuty };
QString stampWord(Stamp kind);   // "出動", "上番", "下番"
// The time the dialog proposes, "hh:mm": the planned on-duty or off-duty
// time when YOTEI_DAKOKU is on, otherwise (and always for set-out) now.
QString proposedText(Stamp kind, const Settings &s, const QVariant &plannedOn, const QVariant &plannedOff,
                     const QDateTime &now);
// The stored time: the row's date with the typed time of day; an off-duty
// time before the on-duty time lies on the next day.
QDateTime stampedTime(Stamp kind, const QDateTime &rowDate, const QTime &typed, const QVariant &onDuty);

// The typed text of the time field ("hh:mm", blanks as "_" or " "): blank
// places beside digits count as zeros; no digit at all or an impossible
// time gives nothing.
std::optional<QTime> typedTime(const QString &text);
// One minute up or down from the typed time, round midnight ("hh:mm").
QString stepMinute(const QString &text, int minutes);

// The next row of the main list from fromRow (1-based record number) on
// whose guard name holds the text; 0 when none.
int findGuard(const ds::ClientDataSet &list, const QString &text, int fromRow);

// Title height of the three grids at a font size of 6 to 18, and their cell
// font size.
int titleHeight(int fontSize);
int gridFontSize(int fontSize);

}
