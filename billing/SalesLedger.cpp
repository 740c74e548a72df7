// The sales ledger of one client: issued invoices and payment lines of a
// period after the balance carried forward, with the running balance.
#include "SalesLedger.h"

#include "TDM_db_seikyu.h"

#include "core/dataset/ControlsFrozen.h"
#include "core/fb/FbQuery.h"

#include <QHash>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString Money = QStringLiteral(",0");
// The same ten zeros that the query gives each invoice row as its MEISAI_ID, here used for both
// ids of the carried-forward row.
const QString Zero = QStringLiteral("0000000000");

// Four decimals, as the currency type keeps them; null counts as 0.
qint64 money4(const QVariant &v) { return v.isNull() ? 0 : qint64(std::llround(v.toDouble() * 10000.0)); }

// Midnight at the start of the day, so a period can be tested as "from this day, before the next".
QDateTime dayStart(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// Invoices first: their NULL columns are typed for the union.
const QString LedgerQuery = QStringLiteral(
    "SELECT S.SEIKYU_ID, CAST('0000000000' AS VARCHAR(10) CHARACTER SET SJIS_0208) AS MEISAI_ID, S.SEIKYU_NO,"
    " S.HAKKO_DATE, S.SEIKYU_Y, S.SEIKYU_M, S.CUST_ID, C.CUST_NAME, S.BASYO_ID, B.BASYO_NAME, S.SEIKYUSAKI,"
    " CAST(NULL AS VARCHAR(30) CHARACTER SET SJIS_0208) AS NYUKIN_KUBUN, S.S_GOKEI AS SEIKYU,"
    " CAST(NULL AS DOUBLE PRECISION) AS NYUKIN, S.BIKOU2 AS BIKOU, 0 AS SORT_ID"
    " FROM T_SEIKYU S LEFT OUTER JOIN T_CUSTMOR C ON C.CUST_ID = S.CUST_ID"
    " LEFT OUTER JOIN T_BASYO B ON B.BASYO_ID = S.BASYO_ID"
    " WHERE S.CUST_ID = :CUST_ID AND S.HAKKO_DATE >= :S_DATE AND S.HAKKO_DATE < :E_NEXT AND S.SUMI_FLG = :SUMI_FLG"
    " UNION ALL"
    " SELECT N.N_GROUP_ID, N.NYUKIN_ID, NULL, N.NYUKIN_DATE, N.SEIKYU_Y, N.SEIKYU_M, N.CUST_ID, C.CUST_NAME,"
    " N.BASYO_ID, B.BASYO_NAME, NULL, N.NYUKIN_KUBUN, NULL, N.NYUKIN_TOTAL, N.BIKOU2, 1"
    " FROM T_NYUKIN N LEFT OUTER JOIN T_CUSTMOR C ON C.CUST_ID = N.CUST_ID"
    " LEFT OUTER JOIN T_BASYO B ON B.BASYO_ID = N.BASYO_ID"
    " WHERE N.CUST_ID = :CUST_ID AND N.NYUKIN_DATE >= :S_DATE AND N.NYUKIN_DATE < :E_NEXT"
    " ORDER BY 4, 16, 1, 2");

}

namespace ledger {

void setUpRecords(TDM_db_seikyu &dm)
{
    ds::ClientDataSet &u = dm.CDS_URIAGETYO;
    // ZANDAKA is declared internal because the query does not return it; URIAGETYO_CALC fills it
    // in row by row.
    u.define({
        ds::dateTime(u"HAKKO_DATE"_s).format(QStringLiteral("yyyy/mm/dd")),
        ds::number(u"SEIKYU"_s).format(Money),
        ds::number(u"NYUKIN"_s).format(Money),
        ds::internal(u"ZANDAKA"_s, ds::FieldType::Float).format(Money),
    });
    u.afterClose = [](ds::ClientDataSet &set) { set.setIndexFieldNames(QString()); };
}

}

QString TDM_db_seikyu::carriedForwardText() { return QStringLiteral("繰越残高"); }

// Loads the period's rows, works out the balance before StartDate, adds it as a row of its own,
// then runs through the rows twice: once in the chosen order to compute balances, once without an
// order to store them.
void TDM_db_seikyu::URIAGETYO_CALC(const QString &CustId, const QString &SortKind, const QDate &StartDate,
                                   const QDate &EndDate)
{
    ds::ClientDataSet &u = CDS_URIAGETYO;
    u.close();
    u.setIndexFieldNames(QString());
    u.setCommandText(LedgerQuery);
    u.setParam(u"CUST_ID"_s, CustId);
    u.setParam(u"S_DATE"_s, dayStart(StartDate));
    // The end is exclusive: for an EndDate of 31 January this binds 1 February 00:00, so rows with
    // a time of day on the 31st still count.
    u.setParam(u"E_NEXT"_s, dayStart(EndDate.addDays(1)));
    u.setParam(u"SUMI_FLG"_s, QStringLiteral("発行"));
    u.open();
    // SORT_ID follows the date in both orders, so on one day invoices (0) come before payments
    // (1). The second order groups by billing month first.
    const QString order = SortKind == QStringLiteral("日付順") ? u"HAKKO_DATE;SORT_ID;SEIKYU_ID;MEISAI_ID"_s
                                                              : u"SEIKYU_Y;SEIKYU_M;HAKKO_DATE;SORT_ID;SEIKYU_ID;MEISAI_ID"_s;

    // Carried forward: opening balance + issued invoices - every payment before the start.
    const auto single = [&](const QString &sql) {
        fb::Query q(connection(), sql);
        q.bind(u"CUST_ID"_s, CustId);
        if (sql.contains(QStringLiteral(":S_DATE"))) q.bind(u"S_DATE"_s, dayStart(StartDate));
        if (sql.contains(QStringLiteral(":SUMI_FLG"))) q.bind(u"SUMI_FLG"_s, QStringLiteral("発行"));
        q.exec();
        // A missing client row and the null SUM over no rows both give 0.
        return q.next() ? money4(q.value(0)) : 0;
    };
    // Kept as whole ten-thousandths so that repeated additions stay exact. For example, opening
    // 325,500 plus invoices 100,000 less payments 25,500 carries forward 400,000.
    qint64 balance = single(u"SELECT KAISHI_ZANDAKA FROM T_CUSTMOR WHERE CUST_ID = :CUST_ID"_s);
    balance += single(u"SELECT SUM(S_GOKEI) FROM T_SEIKYU WHERE CUST_ID = :CUST_ID AND HAKKO_DATE < :S_DATE"
                        " AND SUMI_FLG = :SUMI_FLG"_s);
    balance -= single(u"SELECT SUM(NYUKIN_TOTAL) FROM T_NYUKIN WHERE CUST_ID = :CUST_ID AND NYUKIN_DATE < :S_DATE"_s);

    const ds::ControlsFrozen enable(u);
    u.append();
    u.fieldByName(u"SEIKYU_ID"_s).setValue(Zero);
    u.fieldByName(u"MEISAI_ID"_s).setValue(Zero);
    u.fieldByName(u"SORT_ID"_s).setValue(CarriedForwardSortId);
    u.fieldByName(u"NYUKIN_KUBUN"_s).setValue(carriedForwardText());
    u.fieldByName(u"ZANDAKA"_s).setValue(double(balance) / 10000.0);
    u.post();

    // The balances in the chosen order, written with no order in force (a
    // post under an order sorts the whole set again), then the order.
    const ds::Field &kind = u.fieldByName(u"SORT_ID"_s), &group = u.fieldByName(u"SEIKYU_ID"_s),
                    &line = u.fieldByName(u"MEISAI_ID"_s), &billed = u.fieldByName(u"SEIKYU"_s),
                    &paid = u.fieldByName(u"NYUKIN"_s);
    // Identifies a row independently of its position, which changes with the order. SORT_ID is
    // part of the key because SEIKYU_ID holds N_GROUP_ID in payment rows and could equal an
    // invoice's id.
    const auto lineKey = [&](int pos) {
        return u.valueAt(pos, kind).toString() + QLatin1Char('|') + u.valueAt(pos, group).toString()
               + QLatin1Char('|') + u.valueAt(pos, line).toString();
    };
    u.setIndexFieldNames(order);
    QHash<QString, qint64> balances;
    for (int pos = 0; pos < u.visibleRowCount(); ++pos) {
        // This row's amount is already the starting value of balance.
        if (u.valueAt(pos, kind).toInt() == CarriedForwardSortId) continue;
        // The column a row does not use is null and counts as 0, so an invoice raises the balance
        // and a payment lowers it: 400,000, then 50,000 billed and 30,000 paid, gives 450,000 and
        // 420,000.
        balance += money4(u.valueAt(pos, billed)) - money4(u.valueAt(pos, paid));
        balances.insert(lineKey(pos), balance);
    }
    u.setIndexFieldNames(QString());
    for (u.first(); !u.eof(); u.next()) {
        // recNo() counts from 1, valueAt() from 0.
        const auto it = balances.constFind(lineKey(u.recNo() - 1));
        // The carried-forward row has no entry and keeps the balance it was posted with.
        if (it == balances.constEnd()) continue;
        u.edit();
        u.fieldByName(u"ZANDAKA"_s).setValue(double(*it) / 10000.0);
        u.post();
    }
    u.setIndexFieldNames(order);
    u.last();
}
