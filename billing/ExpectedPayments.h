#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class TDM_db_seikyu;

// The expected payments list (CDS_NYUKIN_YOTEI): per client, what was
// invoiced in the closing periods of a month and the two before, received
// and written off in it, the balance at its end and what falls due in it
// and the two after. One closing day serves every client.
namespace expected {

// Declares the computed fields and sums of CDS_NYUKIN_YOTEI.
void setUpRecords(TDM_db_seikyu &dm);

// (year, month) of M-2, M-1, M, M+1, M+2.
QList<QPair<int, int>> monthPairs(int y, int m);

// The category condition of the clients and of every sum.
struct Category {
    bool used = false;
    QString key;        // the typed code's key ("" when none matches)
    bool typed = false; // a code was typed
    bool isNot = false; // "でない"
    // "C = :P", "C <> :P", "C IS NULL", "C IS NOT NULL" for a column.
    QString term(const QString &column) const;
};

struct Conditions {
    int y = 0, m = 0;
    QString closingDay;   // "1" .. "31", "末日"
    Category category;
    bool hideEmpty = true;   // CB_ZAN: clients with nothing are left out
    bool byKey = false;      // SortOrder "登録順"
};

// Fills CDS_NYUKIN_YOTEI with eleven queries. step() runs after the client
// list, after each sum and per row walked; false stops (the rows so far
// stay). False when stopped.
bool compute(TDM_db_seikyu &dm, const Conditions &c, const std::function<bool()> &step);

// The titles of the amount columns and the totals labels by field name.
struct Titles {
    QList<QPair<QString, QString>> columns;   // field, "4月;売上"
    QList<QPair<QString, QString>> labels;    // label name, "4月売上"
};
Titles titles(int y, int m, const QString &closingDay);

// The ledger's range opened from a row: the start of the month's closing
// period moved back two calendar months, and its end.
QPair<QDate, QDate> ledgerRange(TDM_db_seikyu &dm, int y, int m, const QString &closingDay);

// The nine kinds: four of money received, five written off.
const QStringList &receivedKinds();
const QStringList &writtenOffKinds();

}
