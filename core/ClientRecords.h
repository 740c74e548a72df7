#pragma once
#include <QDate>
#include <QList>
#include <QString>

class TDM_db_m;
namespace ds { class ClientDataSet; }
namespace fb { class Connection; }

// Clients, billing destinations, contact history, complaints and sites: the
// rules behind their datasets of TDM_db_m (defaults, follow rules, computed
// values, checks).
namespace clients {

// Wires the datasets of the section, patterns included. Lookup fields are
// attached at each dataset's first open, against the lookup module of that
// moment.
void setUpClientRecords(TDM_db_m &dm);

// Address of a list row: postal code, one blank, then the parts run together.
QString listAddress(const QString &yubin, const QString &address1, const QString &address2,
                    const QString &address3, const QString &address4, const QString &address5);

// Payment day of a list row: month then day ("翌月" and "末日" give "翌月末日").
QString paymentDay(const QString &month, const QString &day);

// One guard who worked at a site: his first and last day there and the days worked.
struct WorkedGuard {
    QString syainId, syainCd, syainName;
    QString syozokuId, syozokuCd, syozokuName;
    QDate start, end;
    int days = 0;
};
// The guards of the placement rows (one each) merged with the site's work
// history: a guard already listed takes the earlier first day, the later last
// day and the sum of the days; any other history row is added after them.
QList<WorkedGuard> mergeWorkedGuards(const QList<WorkedGuard> &placements, const QList<WorkedGuard> &history);
// Re-creates out (fields SYAIN_ID, SYOZOKU_ID, S_DATE, E_DATE, NISSU,
// SYAIN_CD, SYAIN_NAME, SYOZOKU_CD, SYOZOKU_NAME) with the guards who worked
// at the site: the placements newest last day first or by guard key, then
// the guards found only in the history; codes and names as the lookup
// module lists them now.
enum class WorkedGuardOrder { LastDayFirst, ByGuard };
void fillWorkedGuards(fb::Connection &db, const QString &GENBA_ID, ds::ClientDataSet &out, WorkedGuardOrder order);

// Words of the allowance booking column OUT_KUBUN.
inline const QString BookAll = QStringLiteral("全員");
inline const QString BookConcerned = QStringLiteral("該当する隊員");

}
