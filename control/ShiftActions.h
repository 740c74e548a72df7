#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

class TDM_db_kansei;
namespace fb { class Connection; }
namespace ds { class ClientDataSet; }

// The database side of the shift table's cell actions: the placement rows of
// a guard's day, the refusals of a delete and the placement of a guard at a
// site. Nothing here shows a message; the window does.
namespace shift {

// CDS_SHIFT_MEISAI: the placement rows of :SYAIN_ID from :S_DATE to :E_DATE
// with the record's times and marks, the client and the site.
QString placementQuery();
// Opens CDS_SHIFT_MEISAI for one guard and one day.
void openDay(ds::ClientDataSet &rows, const QString &SYAIN_ID, const QDate &day);
// The day-off mark of a guard on a day ("" when none).
QString markOf(fb::Connection &db, const QString &SYAIN_ID, const QDate &day);

// Why the current row of CDS_SHIFT_MEISAI may not be deleted (empty text: it may).
struct Refusal {
    QString text;
    bool error = false;   // error icon, else warning
    bool refused() const { return !text.isEmpty(); }
};
Refusal deleteRefusal(fb::Connection &db, const ds::ClientDataSet &row);
QString deleteQuestion();   // "選択している配置を削除してよろしいですか？…"

// The record of a site on a day a new guard joins: the one with the lowest
// key; `found` false when the site has none.
struct SiteRecord {
    bool found = false;
    QString KANSEI_ID;
    QVariant JOBAN, GEBAN;
    bool confirmed = false;
    int HAICHI_SU = 0;
    int SORT_ID = 0;   // the largest sort number of its rows
};
SiteRecord siteRecordOfDay(fb::Connection &db, const QString &GENBA_ID, const QDate &day);

// The guard placed and the site he goes to.
struct Placing {
    QString SYAIN_ID, SYOZOKU_ID, MINARAI_FLG;
    QString GENBA_ID;
    QDate day;
    bool timeCopy = false;   // the row takes the record's times
};
enum class PlaceResult { Placed, RecordFailed, GuardFailed, NoSite };
// Adds the guard to the record, or first creates the site's record of the
// day from its defaults. Two separate writes: a failed guard insert leaves
// the new record without guards.
PlaceResult placeGuard(TDM_db_kansei &k, const Placing &p, const SiteRecord &record);

// "TimeCopy" of the control edit window's settings.
bool timeCopySetting();

// Messages of the placement and the refusals.
QString confirmedQuestion();   // "配置が確定いています。隊員を追加しますか？"
QString recordErrorText();     // "管制登録エラーが発生しました。"
QString guardErrorText();      // "隊員登録エラーが発生しました。"
QString payLockedText();       // "給与ロックした隊員です。配置できません。"
QString billingLockedText();   // "このデータはロックされています。\r\nロックを解除しないと配置できません。"

}
