/*
 * Seeds a small set of pay and billing data and gives tests short helpers to fill in a placement
 * row and read it back. SetUp creates the module, seeds, opens the lookups and then sets the
 * rounding. A test calls editRow first, since set, type, get and payTimes all act on the current
 * row of CDS_KANSEI_MEISAI. Rows written through sql bypass the lookup copies, so changes to
 * master tables after SetUp need a refresh.
 */
#pragma once
#include "core/ClientFixture.h"

#include "results/TDM_db_jisseki.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

// The results module over the main and lookup modules on a fresh database
// holding one site (night window 22:00-5:00, pay and billing codes), three
// guards paid "月給", "日給" and "時給", one control record on 2024/04/01 and
// a placement row for each guard.
class ResultsFixture : public ClientFixture {
protected:
    // The day is explicit, so a shift past midnight ends on the next one: 22:00 to 5:00 is at(1,
    // 22, 0) to at(2, 5, 0).
    static QDateTime at(int d, int h, int min, int s = 0) { return QDateTime(QDate(2024, 4, d), QTime(h, min, s)); }
    // Uses the base date of the site's times in seed, so a bare time compares equal with them.
    static QDateTime clock(int h, int min) { return QDateTime(QDate(1899, 12, 30), QTime(h, min)); }

    inline static const QString Site = QStringLiteral("0000000301");
    inline static const QString Record = QStringLiteral("0000000601");
    // Placement rows of the guards paid monthly, daily and hourly.
    inline static const QString MonthlyRow = QStringLiteral("0000000701");
    // The row keys repeat the last column of guards in seed; change both together.
    inline static const QString DailyRow = QStringLiteral("0000000702");
    inline static const QString HourlyRow = QStringLiteral("0000000703");

    void SetUp() override
    {
        ClientFixture::SetUp();
        // The module is built on *dm, so the base SetUp has to run before it.
        jisseki = std::make_unique<TDM_db_jisseki>(*dm);
        seed();
        ASSERT_TRUE(lookup->Master_Open());
        // Comes after Master_Open because it refreshes a lookup dataset.
        rounding(u"四捨五入"_s, false);
    }
    void TearDown() override
    {
        // The module refers to dm, so it is released before the base tears down.
        jisseki.reset();
        ClientFixture::TearDown();
    }

    void seed()
    {
        // The night window ends at a smaller clock time than it starts, so it crosses midnight. Of
        // the eight hours from START_TIME 22:00 to END_TIME 6:00, seven lie inside the window and
        // the last, from 5:00, lies outside.
        sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, SHINYA_S_TIME, SHINYA_E_TIME, K_KYUKEI_CAL_FLG,"
              " S_KYUKEI_CAL_FLG, HASU_SYORI, K_ZANGYO_RITSU, K_ZANGYO_RITSU_F, K_CHIKOKU_RITSU, K_CHIKOKU_RITSU_F,"
              " K_SHINYA_RITSU, K_SHINYA_RITSU_F, K_KYUJITSU_RITSU, K_KYUJITSU_RITSU_F, START_TIME, END_TIME)"
              " VALUES ('%1', 'G1', '駅前工事', '1899-12-30 22:00', '1899-12-30 05:00', 0, 0, '四捨五入',"
              " 1.25, 1.25, 1, 1, 0.25, 0.25, 1.35, 1.35, '1899-12-30 22:00', '1899-12-30 06:00')"_s.arg(Site));
        // Pay codes: 1 weekday, 2 holiday, 3 absence, 4 daily price A.
        const char *pay[][4] = {{"0000000001", "1", "日勤", "平日"}, {"0000000002", "2", "日勤", "休日"},
                                {"0000000003", "3", "欠勤", "平日"}, {"0000000004", "4", "日勤", "平日"}};
        // The codes' own prices, 9000 and 1101, differ from the guards' 10000 and 1001, so a
        // result shows which source it came from.
        for (const auto &p : pay)
            sql(u"INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN,"
                  " CAL_KUBUN_GEKKYU, CAL_KUBUN_NIKKYU, CAL_KUBUN_JIKYU, HI_TANKA1, JIKAN_TANKA2)"
                  " VALUES ('%1', '%2', '%3', '%4', '%5', 8, '隊員の月給', '隊員の日給', '時間額B', 9000, 1101)"_s
                    .arg(Site, QString::fromUtf8(p[0]), QString::fromUtf8(p[1]), QString::fromUtf8(p[2]), QString::fromUtf8(p[3])));
        // Must follow the inserts it changes. Codes 1 and 2 keep '隊員の日給' for CAL_KUBUN_NIKKYU,
        // while 3 and 4 switch to '日額A' with a rate of 1.
        sql(u"UPDATE T_K_PATTERN SET CAL_KUBUN_NIKKYU = '日額A', NIKKYU_RITSU = 1 WHERE PATTERN_CD IN ('3', '4')"_s);
        // Billing codes: 1 per hour, 2 per day.
        sql(u"INSERT INTO T_S_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, CAL_KUBUN, TANKA,"
              " KIHON_JIKAN, HAYADE_TANKA, ZANGYO_TANKA) VALUES ('%1', '0000000001', '1', '日勤', '平日', '円/時間',"
              " 1333, 8, 1400, 1500)"_s.arg(Site));
        // HAYADE_TANKA is null here but 1400 on code 1, which gives tests one code with that price
        // and one without.
        sql(u"INSERT INTO T_S_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, CAL_KUBUN, TANKA,"
              " KIHON_JIKAN, HAYADE_TANKA, ZANGYO_TANKA) VALUES ('%1', '0000000002', '2', '日勤', '平日', '円/日',"
              " 12000, 8, NULL, 1500)"_s.arg(Site));
        // Columns are guard key, code, name, pay kind and placement row key.
        const char *guards[][5] = {{"0000000401", "S1", "佐藤　太郎", "月給", "0000000701"},
                                   {"0000000402", "S2", "鈴木　次郎", "日給", "0000000702"},
                                   {"0000000403", "S3", "高橋　三郎", "時給", "0000000703"}};
        sql(u"INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, GENBA_ID, HAICHI_SU) VALUES ('%1', '2024-04-01', '%2', 3)"_s
                .arg(Record, Site));
        int sort = 0;
        // Every guard gets the same NIKKYU and JIKYU, so the pay kind is what sets their pay data
        // apart. SORT_ID runs 1, 2, 3 in the order of the table, which is the order editRow loads.
        for (const auto &g : guards) {
            sql(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, KIHON_HOU, NIKKYU, JIKYU)"
                  " VALUES ('%1', '%2', '%3', '%4', 10000, 1001)"_s.arg(QString::fromUtf8(g[0]), QString::fromUtf8(g[1]), QString::fromUtf8(g[2]), QString::fromUtf8(g[3])));
            // The four strings fill %1 to %4 in one pass, leaving %5 for the sort number.
            sql(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, SORT_ID)"
                  " VALUES ('%1', '%2', '2024-04-01', '%3', '%4', %5)"_s.arg(Record, QString::fromUtf8(g[4]), QString::fromUtf8(g[0]), Site).arg(++sort));
        }
    }

    // The company's wage rounding, as the module reads it.
    void rounding(const QString &mode, bool dailyRoundUp)
    {
        // There is no WHERE, so every row of T_KAISYA changes. A false dailyRoundUp binds a null
        // string, not "0".
        sql(u"UPDATE T_KAISYA SET K_HASU_TANKA = :M, K_HASU_KIRIAGE_FLG = :F"_s,
            {{"M", mode}, {"F", dailyRoundUp ? u"1"_s : QString()}});
        // The update went straight to the database, so the open copy is read again before the
        // module uses it.
        lookup->CDS_T_KAISYA.refresh();
    }
    void sql(const QString &text, const QVariantMap &params = {}) { asOtherUser(text, params); }

    ds::ClientDataSet &rows() { return jisseki->CDS_KANSEI_MEISAI; }
    // The placement rows of the record, the cursor on row, in edit.
    void editRow(const QString &row)
    {
        ds::ClientDataSet &m = rows();
        // Only the first call loads the rows; later calls keep the loaded data and just move the
        // cursor. A dataset opened earlier with another command keeps that command's rows.
        if (!m.isActive()) {
            m.setCommandText(u"SELECT * FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :KANSEI_ID ORDER BY SORT_ID"_s);
            m.setParam(u"KANSEI_ID"_s, Record);
            m.open();
        }
        ASSERT_TRUE(m.locate(u"MEISAI_ID"_s, row));
        m.edit();
    }
    void set(const char *field, const QVariant &value) { rows().fieldByName(QLatin1String(field)).setValue(value); }
    // Passes text through setText, leaving the conversion to the field, where set hands over a
    // ready value.
    void type(const char *field, const QString &text) { rows().fieldByName(QLatin1String(field)).setText(text); }
    QVariant get(const char *field) const
    {
        // Names the dataset directly because rows() is not const.
        return jisseki->CDS_KANSEI_MEISAI.fieldByName(QLatin1String(field)).value();
    }
    // Pay or billing times of the current row (typed as date-times of the row's day).
    void payTimes(const QDateTime &on, const QDateTime &off)
    {
        set("K_JOBAN", on);
        set("K_GEBAN", off);
    }

    std::unique_ptr<TDM_db_jisseki> jisseki;
};
