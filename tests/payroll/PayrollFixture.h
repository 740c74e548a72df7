#pragma once
#include "core/ClientFixture.h"

#include "payroll/TDM_db_kyuyo.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

// The payroll module over the main and lookup modules on a fresh database:
// the company ("現場" as its word for a site, lines and totals "四捨五入",
// reductions "含める"), a guard paid "日給" (9,000 a day, 1,125 an hour, 8
// hours a day, 173.33 a month), a site S01 of a client and destination,
// the allowance types T1 ("日別", "対象", "課税"), T2 ("日別", "対象外",
// "非課税"), T3 ("月別", "対象", "課税"), T4 ("月別", "対象外", "非課税"),
// T5 ("業務別", "対象", "課税") and the deduction type K1.
class PayrollFixture : public ClientFixture {
protected:
    static QDateTime day(int d, int month = 1) { return QDateTime(QDate(2011, month, d), QTime(0, 0)); }

    inline static const QString Guard = QStringLiteral("0000000401");
    inline static const QString Site = QStringLiteral("0000000301");
    inline static const QString Client = QStringLiteral("0000000101");
    inline static const QString Destination = QStringLiteral("0000000201");
    inline static const QString DayTaxed = QStringLiteral("0000000001");
    inline static const QString DayFree = QStringLiteral("0000000002");
    inline static const QString MonthTaxed = QStringLiteral("0000000003");
    inline static const QString MonthFree = QStringLiteral("0000000004");
    inline static const QString JobTaxed = QStringLiteral("0000000005");
    inline static const QString Deduction = QStringLiteral("0000000001");

    void SetUp() override
    {
        ClientFixture::SetUp();
        kyuyo = std::make_unique<TDM_db_kyuyo>(*dm);
        dm->secondTruncation = [this] { return secondsDropped; };
        seed();
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        kyuyo.reset();
        ClientFixture::TearDown();
    }

    void seed()
    {
        sql(u"UPDATE T_KAISYA SET GENBA_NAME = '現場', K_HASU_TANKA = '四捨五入', K_HASU_KIN_TOTAL = '四捨五入',"
              " K_GENGAKU_TEATE_FLG = '含める', K_HASU_KIRIAGE_FLG = NULL, KYUYO_BIKOU = 'いつもご苦労様です。'"_s);
        sql(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', 'A1', '本社')"_s);
        sql(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID, KIHON_HOU, SYOTEI_JIKAN_HI,"
              " SYOTEI_JIKAN_TSUKI, NIKKYU, JIKYU) VALUES ('%1', 'S1', '鈴木　次郎', '0000000001', '日給', 8, 173.33,"
              " 9000, 1125)"_s.arg(Guard));
        sql(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C1', '東和建設')"_s.arg(Client));
        sql(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B1', '東和建設　本社', '%2')"_s
                .arg(Destination, Client));
        // A site the site picker lists: a running contract of the seeded office.
        sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_WORK, CUST_ID, BASYO_ID, END_FLG, G_SYOZOKU_ID)"
              " VALUES ('%1', 'S01', '駅前工事', '交通誘導', '%2', '%3', '契約期間中', '0000000001')"_s
                .arg(Site, Client, Destination));
        const char *types[][5] = {{"T1", "日当", "日別", "対象", "課税"},     {"T2", "交通費", "日別", "対象外", "非課税"},
                                  {"T3", "役職手当", "月別", "対象", "課税"}, {"T4", "通勤手当", "月別", "対象外", "非課税"},
                                  {"T5", "現場手当", "業務別", "対象", "課税"}};
        int i = 0;
        for (const auto &t : types)
            sql(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN, CHINGIN_KUBUN, KAZEI_KUBUN)"
                  " VALUES (:I, :C, :N, :K, :W, :T)"_s,
                {{"I", QStringLiteral("000000000%1").arg(++i)}, {"C", QString::fromUtf8(t[0])}, {"N", QString::fromUtf8(t[1])}, {"K", QString::fromUtf8(t[2])},
                 {"W", QString::fromUtf8(t[3])}, {"T", QString::fromUtf8(t[4])}});
        sql(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES ('%1', 'K1', '寮費')"_s.arg(Deduction));
    }
    void sql(const QString &text, const QVariantMap &params = {}) { asOtherUser(text, params); }

    // The company's pay words, as the module reads them.
    void company(const QString &column, const QVariant &value)
    {
        sql(u"UPDATE T_KAISYA SET %1 = :V"_s.arg(column), {{"V", value}});
        lookup->CDS_T_KAISYA.refresh();
    }

    QList<ds::ClientDataSet *> statementSets()
    {
        return {&kyuyo->CDS_KYUYO, &kyuyo->CDS_KYUYO_KOJO, &kyuyo->CDS_TSUKI_TEATE, &kyuyo->CDS_TEATE_MEISAI,
                &kyuyo->CDS_K_TEATE_HI, &kyuyo->CDS_KYUYO_MEISAI, &kyuyo->CDS_KYUYO_KARIBARAI};
    }
    // Every dataset of a statement, in the opening order.
    void openStatement(const QString &key)
    {
        // The monthly rate before the day lines compute.
        for (ds::ClientDataSet *d : statementSets()) {
            open({d}, "KYUYO_ID", key);
            if (d == &kyuyo->CDS_TSUKI_TEATE) kyuyo->TEATE_TANKA_TSUKI_CALC();
        }
    }
    // A new statement of the guard for January 2011.
    void newStatement()
    {
        openStatement(QString());
        header().append();
        set(header(), "SYAIN_ID", Guard);
        set(header(), "S_DATE", day(1));
        set(header(), "E_DATE", day(31));
    }

    ds::ClientDataSet &header() { return kyuyo->CDS_KYUYO; }
    ds::ClientDataSet &lines() { return kyuyo->CDS_KYUYO_MEISAI; }
    ds::ClientDataSet &perDay() { return kyuyo->CDS_TEATE_MEISAI; }
    ds::ClientDataSet &monthly() { return kyuyo->CDS_TSUKI_TEATE; }
    ds::ClientDataSet &deductions() { return kyuyo->CDS_KYUYO_KOJO; }
    ds::ClientDataSet &advances() { return kyuyo->CDS_KYUYO_KARIBARAI; }
    ds::ClientDataSet &dateSums() { return kyuyo->CDS_K_TEATE_HI; }

    static QVariant get(const ds::ClientDataSet &d, const char *field) { return d.fieldByName(QLatin1String(field)).value(); }
    // A number of the current row, NaN for null.
    static double num(const ds::ClientDataSet &d, const char *field)
    {
        const QVariant v = get(d, field);
        return v.isNull() ? std::nan("") : v.toDouble();
    }

    void addAllowance(ds::ClientDataSet &d, const QString &type, double amount, const QDateTime &on = {})
    {
        d.append();
        set(d, "TEATE_ID", type);
        set(d, "KINGAKU", amount);
        if (on.isValid()) set(d, "MEISAI_DATE", on);
        d.post();
    }
    // A day line at the site of the kind, posted after fill sets its inputs.
    void addLine(const QDateTime &on, const char *kind, const std::function<void(ds::ClientDataSet &)> &fill)
    {
        lines().append();
        set(lines(), "MEISAI_DATE", on);
        set(lines(), "GENBA_ID", Site);
        set(lines(), "CAL_KUBUN", QString::fromUtf8(kind));
        fill(lines());
        lines().post();
    }

    bool secondsDropped = false;
    std::unique_ptr<TDM_db_kyuyo> kyuyo;
};
