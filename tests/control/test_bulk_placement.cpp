// The bulk placement run on a real database: which days get a record, which
// guards are placed, the numbering and times of the rows, the locks, the
// cancel and a failed day.

#include "KanseiFixture.h"

#include "control/BulkPlacement.h"

using namespace Qt::StringLiterals;

namespace {

class BulkRun : public KanseiFixture {
protected:
    // April 2024: the 1st is a Monday. The site works Monday to Friday.
    void SetUp() override
    {
        KanseiFixture::SetUp();
        sql(u"UPDATE T_GENBA SET MON = '○', TUE = '○', WED = '○', THU = '○', FRI = '○', SAT = '×', SUN = '×'"_s);
    }

    static bulk::Guard guard(const QString &id, bool weekdaysOnly = true)
    {
        bulk::Guard g{.SYAIN_ID = id};
        for (int i = 0; i < 7; ++i) g.days[i] = !weekdaysOnly || (i >= 1 && i <= 5);
        return g;
    }
    bulk::Input input(const QDate &first, const QDate &last, QList<bulk::Guard> guards = {})
    {
        if (guards.isEmpty()) guards = {guard(Guard1), guard(Guard2)};
        return {.GENBA_ID = Site, .first = first, .last = last, .JOBAN = QTime(9, 0), .GEBAN = QTime(17, 0),
                .YOTEI_SU = 2, .Y_SYUTSUDO_MIN = 30, .BIKOU = u"一括"_s, .guards = guards};
    }
    bulk::Outcome run(const bulk::Input &in, std::function<bool(int)> afterDay = {})
    {
        return bulk::run(*kansei, in, afterDay);
    }
    qint64 records(const QDate &d)
    {
        return count(u"SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_DATE = :D"_s, {{"D", day(d.year(), d.month(), d.day())}});
    }
    qint64 rowsOf(const QString &guardId, const QDate &d)
    {
        return count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE SYAIN_ID = :G AND MEISAI_DATE = :D"_s,
                     {{"G", guardId}, {"D", day(d.year(), d.month(), d.day())}});
    }
    void switches(const char *billing, const char *pay)
    {
        asOtherUser(u"UPDATE T_KAISYA SET S_SUMI_FLG = :S, K_SUMI_FLG = :K"_s,
                    {{"S", billing ? QVariant(QString::fromUtf8(billing)) : QVariant()}, {"K", pay ? QVariant(QString::fromUtf8(pay)) : QVariant()}});
        lookup->Master_Refresh();
    }
};

TEST_F(BulkRun, DaysRecordsAndTimes)
{
    // One day: one call of the progress, a record with the input's values and both guards.
    int calls = 0;
    EXPECT_EQ(run(input(QDate(2024, 4, 1), QDate(2024, 4, 1)), [&calls](int) { return ++calls > 0; }),
              bulk::Outcome::Completed);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(records(QDate(2024, 4, 1)), 1);
    const QString id = committed(u"SELECT KANSEI_ID FROM T_KANSEI"_s).toString();
    EXPECT_EQ(committed(u"SELECT YOTEI_SU || '/' || HAICHI_SU || '/' || Y_SYUTSUDO_MIN || '/' || BIKOU || '/' || GENBA_ID"
                          " FROM T_KANSEI"_s).toString(),
              u"2/2/30/一括/"_s + Site);
    EXPECT_EQ(committed(u"SELECT JOBAN FROM T_KANSEI"_s).toDateTime(), at(2024, 4, 1, 9, 0));
    EXPECT_EQ(committed(u"SELECT LIST(SORT_ID, ',') FROM (SELECT SORT_ID FROM T_KANSEI_MEISAI ORDER BY SORT_ID)"_s)
                  .toString(), u"0,1"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :K AND SYOZOKU_ID IS NOT NULL"
                      " AND GENBA_ID = :G"_s, {{"K", id}, {"G", Site}}), 2);

    struct Case {
        const char *name;
        QTime on, off;
        QDateTime joban, geban;
    };
    const Case cases[] = {
        {"overnight", QTime(22, 0), QTime(6, 0), at(2024, 4, 2, 22, 0), at(2024, 4, 3, 6, 0)},
        {"same time", QTime(8, 0), QTime(8, 0), at(2024, 4, 3, 8, 0), at(2024, 4, 3, 8, 0)},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a day of its own: a guard placed once is placed elsewhere the next time.
        const QDate d(2024, 4, 2 + n++);
        bulk::Input in = input(d, d);
        in.JOBAN = c.on;
        in.GEBAN = c.off;
        ASSERT_EQ(run(in), bulk::Outcome::Completed);
        const QVariantMap p{{"J", c.joban}, {"E", c.geban}};
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI WHERE JOBAN = :J AND GEBAN = :E"_s, p), 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE JOBAN IS NULL AND KANSEI_ID ="
                          " (SELECT KANSEI_ID FROM T_KANSEI WHERE JOBAN = :J AND GEBAN = :E)"_s, p), 2);
    }

    // A week: no record on the weekend, where nobody on the list works.
    ASSERT_EQ(run(input(QDate(2024, 4, 6), QDate(2024, 4, 8))), bulk::Outcome::Completed);
    EXPECT_EQ(records(QDate(2024, 4, 6)), 0);
    EXPECT_EQ(records(QDate(2024, 4, 7)), 0);
    EXPECT_EQ(records(QDate(2024, 4, 8)), 1);

    // A guard's own times, the off-duty time on the next day when earlier; a row without times.
    bulk::Guard own = guard(Guard3);
    own.JOBAN = at(1899, 12, 30, 20, 0);
    own.GEBAN = at(1899, 12, 30, 5, 0);
    ASSERT_EQ(run(input(QDate(2024, 4, 9), QDate(2024, 4, 9), {own, guard(Guard1)})), bulk::Outcome::Completed);
    EXPECT_EQ(committed(u"SELECT GEBAN FROM T_KANSEI_MEISAI WHERE SYAIN_ID = :G AND MEISAI_DATE = :D"_s,
                        {{"G", Guard3}, {"D", day(2024, 4, 9)}}).toDateTime(), at(2024, 4, 10, 5, 0));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE SYAIN_ID = :G AND MEISAI_DATE = :D AND JOBAN IS NULL"
                      " AND GEBAN IS NULL"_s, {{"G", Guard1}, {"D", day(2024, 4, 9)}}), 1);
}

TEST_F(BulkRun, ExistingRecordsOfTheDay)
{
    const auto record = [this](const QDate &d, int h1, int h2) {
        EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(day(d.year(), d.month(), d.day()), Client, Category, WorkCategory, Site,
                                                Destination, 2, 0, at(d.year(), d.month(), d.day(), h1, 0),
                                                at(d.year(), d.month(), d.day(), h2, 0), QVariant()));
        return kansei->NEW_KANSEI_ID;
    };
    // Same times, rows up to SORT_ID 4: the guards join it after them.
    const QString same = record(QDate(2024, 4, 1), 9, 17);
    addGuard(same, Guard3, day(2024, 4, 1), 4);
    // Other times: a new record beside it.
    const QString other = record(QDate(2024, 4, 2), 8, 17);
    // Confirmed with the same times: the day is left alone.
    const QString confirmed = record(QDate(2024, 4, 3), 9, 17);
    ASSERT_TRUE(kansei->KANSEI_KAKUTEI(confirmed, false));
    // In the next month, with the same times: it receives the guards too.
    const QString nextMonth = record(QDate(2024, 5, 1), 9, 17);

    ASSERT_EQ(run(input(QDate(2024, 4, 1), QDate(2024, 5, 1), {guard(Guard1)})), bulk::Outcome::Completed);
    EXPECT_EQ(records(QDate(2024, 4, 1)), 1);
    EXPECT_EQ(committed(u"SELECT SORT_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :K AND SYAIN_ID = :G"_s,
                        {{"K", same}, {"G", Guard1}}).toInt(), 5);
    EXPECT_EQ(committed(u"SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = :K"_s, {{"K", same}}).toInt(), 2);
    EXPECT_EQ(records(QDate(2024, 4, 2)), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :K"_s, {{"K", other}}), 0);
    EXPECT_EQ(committed(u"SELECT SORT_ID FROM T_KANSEI_MEISAI WHERE MEISAI_DATE = :D"_s, {{"D", day(2024, 4, 2)}}).toInt(), 0);
    EXPECT_EQ(records(QDate(2024, 4, 3)), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :K"_s, {{"K", confirmed}}), 0);
    EXPECT_EQ(records(QDate(2024, 5, 1)), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :K"_s, {{"K", nextMonth}}), 1);
    // Run again: nobody is placed twice.
    ASSERT_EQ(run(input(QDate(2024, 4, 1), QDate(2024, 4, 1), {guard(Guard1)})), bulk::Outcome::Completed);
    EXPECT_EQ(rowsOf(Guard1, QDate(2024, 4, 1)), 1);
}

TEST_F(BulkRun, GuardsSkippedAndLocks)
{
    // Another site where Guard2 works on the 2nd.
    sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, G_SYOZOKU_ID) VALUES"
          " ('0000000302', 'G2', '倉庫', '%1', '%2', '%3')"_s.arg(Client, Destination, WorkCategory));
    ASSERT_TRUE(kansei->KANSEI_GENBA_INSERT(day(2024, 4, 2), Client, Category, WorkCategory, QStringLiteral("0000000302"),
                                            Destination, 1, 0, QVariant(), QVariant(), QVariant()));
    ASSERT_TRUE(kansei->KANSEI_SYAIN_INSERT(kansei->NEW_KANSEI_ID, Guard2, day(2024, 4, 2), QStringLiteral("0000000001"),
                                            Client, Category, WorkCategory, QStringLiteral("0000000302"), Destination,
                                            QString(), QVariant(), QVariant(), 0, 0, false));
    // Guard1 has a morning's paid leave on the 1st; Guard3 leaves on the 4th.
    ASSERT_TRUE(kansei->YOTEI_INSERT(Guard1, u"午前有休"_s, day(2024, 4, 1)));
    sql(u"UPDATE T_SYAIN SET TAISYA = '2024-04-04' WHERE SYAIN_ID = '%1'"_s.arg(Guard3));
    // A locked pay statement of Guard3 over the 2nd; a locked invoice of the site over the 3rd.
    sql(u"INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE, LOCK_FLG) VALUES"
          " ('0000000001', '%1', '2024-04-02', '2024-04-02', '1')"_s.arg(Guard3));
    sql(u"INSERT INTO T_SEIKYU (SEIKYU_ID, S_DATE, E_DATE, LOCK_FLG) VALUES ('0000000001', '2024-04-03', '2024-04-03', '1')"_s);
    sql(u"INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, GENBA_ID) VALUES ('0000000001', '0000000001', '%1')"_s.arg(Site));

    struct Case {
        const char *name;
        bool evenOnDayOff, evenIfPlaced;
        const char *billing, *pay;
        // Placed or not: Guard1 on the 1st, Guard2 on the 2nd, Guard3 on the 2nd, the 3rd, the 4th.
        bool g1d1, g2d2, g3d2, g3d3, g3d4;
        qint64 recordsOn3rd;
    };
    const Case cases[] = {
        {"locks in use", false, false, "1", "1", false, false, false, false, false, 0},
        {"locks off", false, false, "0", "0", false, false, true, true, false, 1},
        {"options ticked", true, true, "1", "1", true, true, false, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sql(u"DELETE FROM T_KANSEI_MEISAI WHERE GENBA_ID = '%1'"_s.arg(Site));
        sql(u"DELETE FROM T_KANSEI WHERE GENBA_ID = '%1'"_s.arg(Site));
        switches(c.billing, c.pay);
        bulk::Input in = input(QDate(2024, 4, 1), QDate(2024, 4, 4), {guard(Guard1), guard(Guard2), guard(Guard3)});
        in.evenOnDayOff = c.evenOnDayOff;
        in.evenIfPlaced = c.evenIfPlaced;
        ASSERT_EQ(run(in), bulk::Outcome::Completed);
        EXPECT_EQ(rowsOf(Guard1, QDate(2024, 4, 1)), c.g1d1 ? 1 : 0);
        EXPECT_EQ(rowsOf(Guard2, QDate(2024, 4, 2)), c.g2d2 ? 2 : 1);
        EXPECT_EQ(rowsOf(Guard3, QDate(2024, 4, 2)), c.g3d2 ? 1 : 0);
        EXPECT_EQ(rowsOf(Guard3, QDate(2024, 4, 3)), c.g3d3 ? 1 : 0);
        EXPECT_EQ(rowsOf(Guard3, QDate(2024, 4, 4)), c.g3d4 ? 1 : 0);
        EXPECT_EQ(records(QDate(2024, 4, 3)), c.recordsOn3rd);
    }
    // A record of the site carrying the billing mark is left alone while the lock is in use.
    sql(u"DELETE FROM T_KANSEI_MEISAI WHERE GENBA_ID = '%1'"_s.arg(Site));
    sql(u"DELETE FROM T_KANSEI WHERE GENBA_ID = '%1'"_s.arg(Site));
    switches("1", "0");
    ASSERT_TRUE(kansei->KANSEI_GENBA_INSERT(day(2024, 4, 5), Client, Category, WorkCategory, Site, Destination, 2, 0,
                                            at(2024, 4, 5, 9, 0), at(2024, 4, 5, 17, 0), QVariant()));
    sql(u"UPDATE T_KANSEI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'"_s.arg(kansei->NEW_KANSEI_ID));
    ASSERT_EQ(run(input(QDate(2024, 4, 5), QDate(2024, 4, 5))), bulk::Outcome::Completed);
    EXPECT_EQ(records(QDate(2024, 4, 5)), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_DATE = :D"_s, {{"D", day(2024, 4, 5)}}), 0);
}

TEST_F(BulkRun, CancelAndFailedDay)
{
    // Cancelled after the third day: three days written.
    EXPECT_EQ(run(input(QDate(2024, 4, 1), QDate(2024, 4, 5)), [](int done) { return done < 3; }),
              bulk::Outcome::Cancelled);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI"_s), 3);

    // A day whose save fails ends the run; the days before stay.
    sql(u"DELETE FROM T_KANSEI_MEISAI"_s);
    sql(u"DELETE FROM T_KANSEI"_s);
    sql(u"CREATE EXCEPTION E_TEST_FAIL 'refused'"_s);
    sql(u"CREATE TRIGGER T_TEST_FAIL FOR T_KANSEI ACTIVE BEFORE INSERT POSITION 0 AS BEGIN"
          " IF (NEW.KANSEI_DATE = '2024-04-03') THEN EXCEPTION E_TEST_FAIL; END"_s);
    int calls = 0;
    EXPECT_EQ(run(input(QDate(2024, 4, 1), QDate(2024, 4, 5)), [&calls](int) { return ++calls > 0; }),
              bulk::Outcome::Failed);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI"_s), 4);
    // The chain is left closed and clean for the next user.
    EXPECT_FALSE(kansei->CDS_KANSEI.isActive());
}

}
