#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class TDM_db_m;

// Guards, squads and equipment: the rules behind the datasets of TDM_db_m
// (fields, defaults, checks, computed values), as plain functions.
namespace guards {

// Wires the guard, squad and equipment datasets of the main module. Lookup
// fields are attached at each dataset's first open, against the lookup module
// of that moment (it is created after the main module).
void setUpGuardRecords(TDM_db_m &dm);

// Whole years from birth to today; none without a birth date.
std::optional<int> age(const QDate &birth, const QDate &today);

// Length of service in years and months: from hired to left, or to today while
// left is null. The day counts only when the months are equal.
struct Service {
    int years = 0;
    int months = 0;
    QString text() const;   // "3年5ヶ月"
};
std::optional<Service> lengthOfService(const QDate &hired, const QDate &left, const QDate &today);

// One row of the sites a guard worked at: a site with its category, billing
// destination and client, over a span of days.
struct SitePeriod {
    QString genbaId, genbaCd, genbaName;
    QString gSyozokuId, gSyozokuCd, gSyozokuName;
    QString basyoId, basyoCd, basyoName;
    QString genbaWork;
    QString custId, custCd, custName;
    QDate start, end;
    int days = 0;
};
// Groups the days of the placements (one entry per site and day, ordered by
// site and day; start is the day) into runs of consecutive days per site, or
// into one row per site when perSite, then merges the history rows (ordered by
// site, start, end), taken from the last to the first. Rows in creation order.
QList<SitePeriod> groupSitesWorked(const QList<SitePeriod> &placementDays,
                                   const QList<SitePeriod> &history, bool perSite);

// Stock figures of an item. A null sum counts as 0, except that the quantity
// acquired stays null while there is no purchase.
struct Stock {
    QVariant su;          // sum of the purchases
    qint64 kashiSu = 0;   // lent out: lent minus returned
    qint64 zaikoSu = 0;   // in stock
};
Stock stockFigures(const QVariant &sumPurchased, const QVariant &sumLent, const QVariant &sumReturned);

// The receipts-and-issues book of an item.
struct Purchase {
    QDate date;
    QString supplier;
    QVariant su, tanka;
    QString bikou;
};
struct Lending {
    QString guardName;
    QVariant outSu;
    QDate outDate;
    QVariant inSu;
    QDate inDate;
    QString bikou;
};
struct BookLine {
    QDate date;
    QString party;         // supplier or guard
    QVariant inSu, outSu, tanka;
    QString bikou;
    int sortId = 0;        // 1 purchase, 2 return, 3 lending
};
// Purchases, then each lending with its return, ordered by date and, on one
// date, purchases, returns, lendings.
QList<BookLine> receiptsAndIssues(const QList<Purchase> &purchases, const QList<Lending> &lendings);

}
