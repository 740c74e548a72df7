#pragma once
#include "PayrollFixture.h"

#include "ui/Messages.h"

// PayrollFixture with January 2011 work behind the "日給" guard: the site's
// multipliers (guard-price 1.1 ... 1.7, fixed-price 2.1 ... 2.7) and pay
// pattern P1 ("日勤", 1, "日"); 20 placement rows with P1 on January 1 to 20
// (the 7th "中止", the 8th "隊員の時給", the 9th "日額A", both with the base
// multiplier 1.2) stored in reverse key order, and one row without a pattern
// on the 5th; per-job allowances of T5 on the 3rd (500 and 300) and on the
// 5th (400), a per-day allowance of T1 on the 4th (1,000); standing items
// T3 "月別" 10,000, T1 "日別" 3,000 and K1 2,000; advances A1 01/10, A2
// 01/31, A3 02/10 open, A4 01/15 settled by a statement named later, A5
// 2010/12/20 settled by another; three "午前有休" and one "有休" in January.
// Outside the period (12/31, 02/01) and on another guard there are rows with
// the mark "X". A second guard is paid "月給" (250,000).
class StatementFixture : public PayrollFixture {
protected:
    inline static const QString Monthly = QStringLiteral("0000000402");
    inline static const QString Other = QStringLiteral("0000000403");
    inline static const QString Pattern = QStringLiteral("0000000501");

    void SetUp() override
    {
        PayrollFixture::SetUp();
        work();
        ASSERT_TRUE(lookup->Master_Open());
        kyuyo->SetHakkoDate(QDateTime(QDate(2011, 2, 25), QTime(0, 0)));
    }

    void work()
    {
        sql(u"UPDATE T_KAISYA SET K_KARI_SHIMEBI = '給与締日', KYOYO_HIKADO_OUT_FLG = NULL, K_SUMI_FLG = NULL"_s);
        sql(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID, KIHON_HOU, SYOTEI_JIKAN_HI,"
              " SYOTEI_JIKAN_TSUKI, GEKKYU) VALUES ('%1', 'S2', '山田　花子', '0000000001', '月給', 8, 160, 250000)"_s
                .arg(Monthly));
        sql(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('%1', 'S3', '佐藤　三郎')"_s.arg(Other));
        sql(u"UPDATE T_GENBA SET K_HAYADE_RITSU = 1.1, K_ZANGYO_RITSU = 1.2, K_ZANGYO60_RITSU = 1.3,"
              " K_SHINYA_RITSU = 1.4, K_KYUJITSU_RITSU = 1.5, K_CHIKOKU_RITSU = 1.6, K_SOTAI_RITSU = 1.7,"
              " K_HAYADE_RITSU_F = 2.1, K_ZANGYO_RITSU_F = 2.2, K_ZANGYO60_RITSU_F = 2.3, K_SHINYA_RITSU_F = 2.4,"
              " K_KYUJITSU_RITSU_F = 2.5, K_CHIKOKU_RITSU_F = 2.6, K_SOTAI_RITSU_F = 2.7"_s);
        sql(u"INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, NISSU_KUBUN, NISSU, NISSU_TANI)"
              " VALUES ('%1', '%2', '日勤', 1, '日')"_s.arg(Site, Pattern));
        for (int d = 20; d >= 1; --d) {
            const QString kind = d == 8 ? u"隊員の時給"_s : d == 9 ? u"日額A"_s : u"隊員の日給"_s;
            placement(u"M%1"_s.arg(21 - d, 2, 10, QLatin1Char('0')), Guard, QDate(2011, 1, d), Pattern, kind,
                      d == 7 ? u"中止"_s : QString(), d == 8 || d == 9 ? 1.2 : 1.0);
        }
        placement(u"M90"_s, Guard, QDate(2011, 1, 5), QString(), u"隊員の日給"_s, {}, 1);
        jobAllowance(u"J1"_s, Guard, QDate(2011, 1, 3), JobTaxed, 500);
        jobAllowance(u"J2"_s, Guard, QDate(2011, 1, 3), JobTaxed, 300);
        jobAllowance(u"J3"_s, Guard, QDate(2011, 1, 5), JobTaxed, 400);
        dayAllowance(u"D1"_s, Guard, QDate(2011, 1, 4), DayTaxed, 1000);
        // Outside the guard's period or of another guard.
        for (const auto &[id, guard, on] : {std::tuple{u"X1"_s, Guard, QDate(2010, 12, 31)},
                                            std::tuple{u"X2"_s, Guard, QDate(2011, 2, 1)},
                                            std::tuple{u"X3"_s, Other, QDate(2011, 1, 10)}}) {
            placement(id, guard, on, Pattern, u"隊員の日給"_s, {}, 1);
            jobAllowance(id, guard, on, JobTaxed, 100);
            dayAllowance(id, guard, on, DayTaxed, 100);
        }
        sql(u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = 'X' WHERE MEISAI_ID LIKE 'X%'"_s);
        sql(u"UPDATE T_KANSEI_TEATE SET K_SUMI_FLG = 'X' WHERE TEATE1_ID LIKE 'X%'"_s);
        sql(u"UPDATE T_KANSEI_TEATE_HI SET K_SUMI_FLG = 'X' WHERE TEATE2_ID LIKE 'X%'"_s);
        sql(u"INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES ('1', '%1', '%2', 10000)"_s
                .arg(Guard, MonthTaxed));
        sql(u"INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES ('2', '%1', '%2', 3000)"_s
                .arg(Guard, DayTaxed));
        sql(u"INSERT INTO T_SYAIN_KOJO (SYAIN_KOJO_ID, SYAIN_ID, KOJO_ID, KIN) VALUES ('1', '%1', '%2', 2000)"_s
                .arg(Guard, Deduction));
        advance(u"A1"_s, QDate(2011, 1, 10), 1000);
        advance(u"A2"_s, QDate(2011, 1, 31), 2000);
        advance(u"A3"_s, QDate(2011, 2, 10), 3000);
        advance(u"A4"_s, QDate(2011, 1, 15), 4000);
        advance(u"A5"_s, QDate(2010, 12, 20), 5000);
        sql(u"UPDATE T_KARIBARAI SET SEISAN_FLG = '清算済', KYUYO_ID = '0000009999' WHERE KARI_ID = 'A5'"_s);
        for (int d : {11, 12, 13}) mark(Guard, QDate(2011, 1, d), u"午前有休"_s);
        mark(Guard, QDate(2011, 1, 14), u"有休"_s);
        mark(Guard, QDate(2011, 2, 1), u"有休"_s);
        mark(Guard, QDate(2011, 1, 15), u"公休"_s);
    }

    void placement(const QString &id, const QString &guard, const QDate &on, const QString &pattern,
                   const QString &kind, const QString &cancelled, double baseRate)
    {
        const QDateTime joban(on, QTime(8, 0)), geban(on, QTime(18, 0));
        sql(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, CUST_ID, BASYO_ID, GENBA_ID,"
              " TYUSHI_FLG, K_PATTERN_ID, K_CAL_KUBUN, K_KYUJITSU_KUBUN, K_JOBAN, K_GEBAN, K_KYUKEI_JIKAN_D,"
              " K_KYUKEI_JIKAN, K_KIHON_JIKAN, K_ZANGYO_JIKAN, K_TANKA_HI, K_TANKA_JIKAN, K_KIHON_RITSU)"
              " VALUES (:K, :K, :D, :S, :C, :B, :G, :T, :P, :KIND, '平日', :J, :E, 1, 1, 8, 1, 9000, 1125, :R)"_s,
            {{"K", id}, {"D", QDateTime(on, QTime(0, 0))}, {"S", guard}, {"C", Client}, {"B", Destination},
             {"G", Site}, {"T", cancelled.isEmpty() ? QVariant() : QVariant(cancelled)},
             {"P", pattern.isEmpty() ? QVariant() : QVariant(pattern)}, {"KIND", kind}, {"J", joban}, {"E", geban},
             {"R", baseRate}});
    }
    void jobAllowance(const QString &id, const QString &guard, const QDate &on, const QString &type, double amount,
                      const QVariant &site = Site)
    {
        sql(u"INSERT INTO T_KANSEI_TEATE (TEATE1_ID, MEISAI_DATE, SYAIN_ID, CUST_ID, BASYO_ID, GENBA_ID, TEATE_ID,"
              " KINGAKU) VALUES (:K, :D, :S, :C, :B, :G, :T, :A)"_s,
            {{"K", id}, {"D", QDateTime(on, QTime(0, 0))}, {"S", guard}, {"C", Client}, {"B", Destination},
             {"G", site}, {"T", type}, {"A", amount}});
    }
    void dayAllowance(const QString &id, const QString &guard, const QDate &on, const QString &type, double amount)
    {
        sql(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, TEATE_ID, KINGAKU)"
              " VALUES (:K, :D, :S, :T, :A)"_s,
            {{"K", id}, {"D", QDateTime(on, QTime(0, 0))}, {"S", guard}, {"T", type}, {"A", amount}});
    }
    void advance(const QString &id, const QDate &on, double amount)
    {
        sql(u"INSERT INTO T_KARIBARAI (KARI_ID, KARI_DATE, SYAIN_ID, KINGAKU, MEIMOKU) VALUES (:K, :D, :S, :A, '生活費')"_s,
            {{"K", id}, {"D", QDateTime(on, QTime(0, 0))}, {"S", Guard}, {"A", amount}});
    }
    void mark(const QString &guard, const QDate &on, const QString &mark)
    {
        sql(u"INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES (:S, :D, :Y)"_s,
            {{"S", guard}, {"D", QDateTime(on, QTime(0, 0))}, {"Y", mark}});
    }

    // A new January 2011 statement of the guard.
    void openNew(const QString &guard = Guard, const QDate &first = QDate(2011, 1, 1),
                 const QDate &last = QDate(2011, 1, 31))
    {
        kyuyo->KYUYO_OPEN(QString(), u"新規"_s, guard, first, last, 2011, 1);
    }
    QString key() { return get(header(), "KYUYO_ID").toString(); }
    bool aggregateAll() { return kyuyo->K_KANSEI_SYUKEI(true, true, true, true, true, true); }
    // A4 settled by the open statement.
    void settleA4ByOpenStatement()
    {
        sql(u"UPDATE T_KARIBARAI SET SEISAN_FLG = '清算済', KYUYO_ID = :K WHERE KARI_ID = 'A4'"_s, {{"K", key()}});
    }

    // A column of every row of a dataset, in its order.
    static QVariantList column(ds::ClientDataSet &d, const char *field)
    {
        QVariantList out;
        const ds::Field &f = d.fieldByName(QLatin1String(field));
        for (int pos = 0; pos < d.visibleRowCount(); ++pos) out << d.valueAt(pos, f);
        return out;
    }
    static QStringList days(ds::ClientDataSet &d)
    {
        QStringList out;
        for (const QVariant &v : column(d, "MEISAI_DATE")) out << v.toDateTime().toString(u"MM/dd"_s);
        return out;
    }

    Msg::Script script;
};
