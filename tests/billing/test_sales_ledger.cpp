// The sales ledger calculation: the carried-forward line, the two orders and
// the running balance.
#include "billing/TDM_db_seikyu.h"
#include "support/WindowFixture.h"

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }
QString key(int n) { return TDM_db_m::formatKey(n); }
QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Client C1 with an opening balance of 10,000 and destination B1; C2 without one.
class SalesLedger : public WindowFixture {
protected:
    SalesLedger() : WindowFixture(QStringLiteral("ledger")) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        exec(S("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, KAISHI_ZANDAKA) VALUES ('%1', 'C1', '東和建設', 10000)")
                 .arg(key(101)));
        exec(S("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C2', '北星')").arg(key(102)));
        exec(S("INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B1', '本社', '%2')")
                 .arg(key(201), key(101)));
    }
    void TearDown() override
    {
        seikyu.reset();
        WindowFixture::TearDown();
    }
    int next = 1;
    void invoice(int client, const QVariant &issued, int y, int m, double total, bool isIssued = true)
    {
        const int n = next++;
        exec(S("INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, SEIKYU_Y, SEIKYU_M, HAKKO_DATE, CUST_ID, BASYO_ID, S_GOKEI,"
               " SUMI_FLG) VALUES (:ID, :NO, :Y, :M, :H, :C, :B, :T, :I)"),
             {{L("ID"), key(n)}, {L("NO"), QString::number(n)}, {L("Y"), y}, {L("M"), m}, {L("H"), issued},
              {L("C"), key(100 + client)}, {L("B"), key(201)}, {L("T"), total},
              {L("I"), isIssued ? QVariant(S("発行")) : QVariant()}});
    }
    void payment(int client, const QDateTime &paid, int y, int m, const char *kind, double amount, int slip = 0)
    {
        const int n = next++;
        exec(S("INSERT INTO T_NYUKIN (NYUKIN_ID, N_GROUP_ID, NYUKIN_DATE, CUST_ID, BASYO_ID, SEIKYU_Y, SEIKYU_M,"
               " NYUKIN_KUBUN, NYUKIN_TOTAL) VALUES (:ID, :G, :D, :C, :B, :Y, :M, :K, :T)"),
             {{L("ID"), key(n)}, {L("G"), QString::number(slip ? slip : n)}, {L("D"), paid},
              {L("C"), key(100 + client)}, {L("B"), key(201)}, {L("Y"), y}, {L("M"), m}, {L("K"), S(kind)},
              {L("T"), amount}});
    }
    // "kind:amount:balance" per line in the ledger's order.
    QStringList ledger(const QString &client, const char *order, const QDate &from, const QDate &to)
    {
        seikyu->URIAGETYO_CALC(client, S(order), from, to);
        ds::ClientDataSet &u = seikyu->CDS_URIAGETYO;
        EXPECT_EQ(u.recNo(), u.recordCount());
        QStringList out;
        for (u.first(); !u.eof(); u.next()) {
            const int kind = u.fieldByName(L("SORT_ID")).value().toInt();
            const QString what = kind == 0 ? S("請求") : u.fieldByName(L("NYUKIN_KUBUN")).asString();
            const QVariant amount = kind == 0 ? u.fieldByName(L("SEIKYU")).value() : u.fieldByName(L("NYUKIN")).value();
            out << what + u':' + (amount.isNull() ? QString() : QString::number(amount.toDouble())) + u':'
                       + QString::number(u.fieldByName(L("ZANDAKA")).value().toDouble());
        }
        return out;
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
};

TEST_F(SalesLedger, CarriedForwardAndRunningBalanceInBothOrders)
{
    // Before the period: issued 50,000, payments 30,000; neither the unissued
    // invoice nor the issued one without issue date counts anywhere.
    invoice(1, day(2024, 3, 10), 2024, 3, 50000);
    invoice(1, day(2024, 3, 12), 2024, 3, 7777, false);
    invoice(1, QVariant(), 2024, 4, 8888);
    payment(1, day(2024, 3, 25), 2024, 3, "振込", 29000);
    payment(1, day(2024, 3, 25), 2024, 3, "手数料", 1000);
    // The period.
    invoice(1, day(2024, 4, 1), 2024, 4, 20000);
    payment(1, day(2024, 4, 5), 2024, 3, "振込", 15000);
    payment(1, day(2024, 4, 20), 2024, 4, "値引", 1000);
    invoice(1, day(2024, 4, 21), 2024, 4, 6666, false);
    invoice(1, day(2024, 5, 1), 2024, 5, 99999);   // after the period

    const QDate from(2024, 4, 1), to(2024, 4, 30);
    EXPECT_EQ(ledger(key(101), "日付順", from, to),
              (QStringList{S("繰越残高::30000"), S("請求:20000:50000"), S("振込:15000:35000"), S("値引:1000:34000")}));
    // By billing month the payment booked to March comes first.
    EXPECT_EQ(ledger(key(101), "請求月順", from, to),
              (QStringList{S("繰越残高::30000"), S("振込:15000:15000"), S("請求:20000:35000"), S("値引:1000:34000")}));
    ds::ClientDataSet &u = seikyu->CDS_URIAGETYO;
    u.first();
    EXPECT_EQ(u.fieldByName(L("SEIKYU_ID")).asString(), S("0000000000"));
    EXPECT_EQ(u.fieldByName(L("SORT_ID")).value().toInt(), -9999);
    EXPECT_TRUE(u.fieldByName(L("HAKKO_DATE")).value().isNull());
    u.next();
    u.next();
    EXPECT_EQ(u.fieldByName(L("MEISAI_ID")).asString(), S("0000000000"));
    EXPECT_EQ(u.fieldByName(L("BASYO_NAME")).asString(), S("本社"));
    EXPECT_EQ(u.fieldByName(L("CUST_NAME")).asString(), S("東和建設"));
}

TEST_F(SalesLedger, SameDayInvoiceFirstAndClientsWithoutBalance)
{
    payment(2, day(2024, 4, 10), 2024, 4, "現金", 300, 70);
    payment(2, day(2024, 4, 10), 2024, 4, "相殺", 200, 70);
    invoice(2, day(2024, 4, 10), 2024, 4, 1000);
    // An invoice and a payment on one day: the invoice first; a slip's lines keep their order.
    EXPECT_EQ(ledger(key(102), "日付順", QDate(2024, 4, 10), QDate(2024, 4, 10)),
              (QStringList{S("繰越残高::0"), S("請求:1000:1000"), S("現金:300:700"), S("相殺:200:500")}));
    // A client code that matches nothing: the carried-forward line alone, 0.
    EXPECT_EQ(ledger(QString(), "日付順", QDate(2024, 4, 1), QDate(2024, 4, 30)), QStringList{S("繰越残高::0")});
    // A start after the end: no lines, the balance carried to the start.
    EXPECT_EQ(ledger(key(102), "日付順", QDate(2024, 4, 11), QDate(2024, 4, 1)), QStringList{S("繰越残高::500")});
}

}
