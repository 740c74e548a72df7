// The read-only datasets of the planning windows and views, the board's
// datasets with their calculated fields, and the time stamps.

#include "KanseiFixture.h"

#include "control/KanseiRules.h"

using namespace Qt::StringLiterals;

namespace {

// The datasets belong to kansei, not to the tests, and keep their SQL text, parameters and
// position from one step of a test to the next. The helpers therefore close a dataset before
// changing its parameters and open it again, so that rows and calculated fields come from the
// present data.
class Views : public KanseiFixture {
protected:
    // One map can serve many queries: a name the dataset does not declare is skipped, and a
    // declared parameter missing from the map is left as it was. Closing comes first so that open
    // runs the query again with the new values.
    static void reopen(ds::ClientDataSet &d, const QVariantMap &params = {})
    {
        d.close();
        for (auto it = params.begin(); it != params.end(); ++it)
            if (d.paramNames().contains(it.key())) d.setParam(it.key(), it.value());
        d.open();
    }
    QString secondSite()
    {
        // The id ends in 2 and that of Site in 1. The test of the largest counts prints only this
        // last digit to tell the two sites apart, so another id must keep a different ending.
        const QString id = u"0000000302"_s;
        sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, G_SYOZOKU_ID, HITSUYO_SU)"
              " VALUES ('%1', 'G2', '倉庫', '%2', '%3', '%4', 1)"_s.arg(id, Client, Destination, WorkCategory));
        return id;
    }
    // Board queries over the records of the day: a heading row per record,
    // then its placement rows.
    void openBoard(const QDateTime &d)
    {
        // Counts the cancelled rows per record. The WHERE clause drops the others before grouping,
        // so a record without a cancelled row has no line here at all rather than a line with 0.
        kansei->CDS_TYUSHI_COUNT.setCommandText(u"SELECT KANSEI_ID, COUNT(*) AS SU FROM T_KANSEI_MEISAI WHERE TYUSHI_FLG = '中止' AND MEISAI_DATE = :D"
            " GROUP BY KANSEI_ID"_s);
        reopen(kansei->CDS_TYUSHI_COUNT, {{u"D"_s, d}});
        // The heading half has no placement row, so MEISAI_ID and SYUTSUDO are nulls cast to the
        // types of the second half. ORDER BY 1, 13 means KANSEI_ID, then SORT_ID: headings carry 0
        // and the tests number their guards from 1, which puts each heading directly above its
        // rows. A column added before SORT_ID would shift that 13.
        kansei->CDS_KADO_KAKUNIN.setCommandText(u"SELECT K.KANSEI_ID, CAST(NULL AS VARCHAR(5) CHARACTER SET SJIS_0208) AS MEISAI_ID, K.JOBAN AS Y_JOBAN,"
            " K.GEBAN AS Y_GEBAN, CAST(NULL AS TIMESTAMP) AS SYUTSUDO, K.JOBAN, K.GEBAN, K.TYUSHI_FLG,"
            " K.YOTEI_SU, K.HAICHI_SU, K.YOTEI_SU - K.HAICHI_SU AS FUSOKU_SU, K.Y_SYUTSUDO_MIN, 0 AS SORT_ID"
            " FROM T_KANSEI K WHERE K.KANSEI_DATE = :D"
            " UNION ALL SELECT M.KANSEI_ID, M.MEISAI_ID, K.JOBAN, K.GEBAN, M.SYUTSUDO, M.JOBAN, M.GEBAN, M.TYUSHI_FLG,"
            " NULL, NULL, NULL, K.Y_SYUTSUDO_MIN, M.SORT_ID FROM T_KANSEI_MEISAI M JOIN T_KANSEI K"
            " ON M.KANSEI_ID = K.KANSEI_ID WHERE M.MEISAI_DATE = :D2 ORDER BY 1, 13"_s);
        // Each half of the union filters on its own date column, so the same day is bound twice,
        // as D for the headings and D2 for the rows.
        reopen(kansei->CDS_KADO_KAKUNIN, {{u"D"_s, d}, {u"D2"_s, d}});
        const QString rows = u"SELECT M.MEISAI_ID, M.TYUSHI_FLG, K.JOBAN AS Y_JOBAN, K.Y_SYUTSUDO_MIN FROM T_KANSEI_MEISAI M"
            " JOIN T_KANSEI K ON M.KANSEI_ID = K.KANSEI_ID WHERE M.MEISAI_DATE = :D ORDER BY M.MEISAI_ID %1"_s;
        kansei->CDS_JOBAN_KAKUNIN.setCommandText(rows.arg(QString()));
        reopen(kansei->CDS_JOBAN_KAKUNIN, {{u"D"_s, d}});
        // The same rows as in CDS_JOBAN_KAKUNIN but in descending order. Equal positions in the
        // two sets thus mean different rows, and grids that follow one another have to match on
        // MEISAI_ID.
        kansei->CDS_SYUTSUDO_KAKUNIN.setCommandText(rows.arg(u"DESC"_s));
        reopen(kansei->CDS_SYUTSUDO_KAKUNIN, {{u"D"_s, d}});
    }
};

TEST_F(Views, FixedQueriesOpen)
{
    const QDateTime d = day(2011, 1, 20);
    const QString record = addRecord(d);
    addGuard(record, Guard1, d, 1);
    // Holds the parameters of all the queries below in one place; reopen picks out the ones each
    // query declares.
    const QVariantMap params{{u"KANSEI_ID"_s, record}, {u"GENBA_ID"_s, Site}, {u"GENBA_ID2"_s, Site},
                             {u"SYAIN_ID"_s, Guard1}, {u"S_DATE"_s, day(2011, 1, 1)}, {u"E_DATE"_s, day(2011, 1, 31)},
                             {u"KANSEI_DATE"_s, d}, {u"MEISAI_DATE"_s, d}, {u"YOTEI_DATE"_s, d},
                             {u"KOYO_KUBUN"_s, u"正社員"_s}};
    struct Case {
        ds::ClientDataSet *set;
        int rows;
    };
    // The numbers follow from the data above: one record with one guard on 20 January. A query
    // that finds the record or its row gives 1, and one that looks for plans, guidance or anything
    // else not added gives 0.
    const Case cases[] = {
        {&kansei->SQLQ_YOTEI, 0}, {&kansei->SQLQ_YOTEI_COUNT, 0}, {&kansei->SQLQ_YOTEI_GENBA, 1},
        {&kansei->SQLQ_KANSEI_KYUJITSU_CHK, 1}, {&kansei->SQLQ_KANSEI_C_CHK, 1}, {&kansei->SQLQ_KANSEI_ZENKAI, 0},
        {&kansei->CDS_KANSEI_MEISAI_IKKATSU, 0}, {&kansei->CDS_KANSEI_SHIDO_K, 0}, {&kansei->CDS_KANSEI_SHIDO_J, 0},
        {&kansei->CDS_KANSEI_KYOIKU_J, 0}, {&kansei->CDS_K_KANSEI, 1}, {&kansei->CDS_K_KANSEI_MEISAI, 1},
        {&kansei->CDS_M_KANSEI, 1}, {&kansei->CDS_M_KANSEI_MEISAI, 1}, {&kansei->CDS_KANSEI_SELECT, 1},
        {&kansei->CDS_YOTEI_SYAIN, 0}, {&kansei->CDS_YOTEI, 0}, {&kansei->CDS_NINZU, 1},
        {&kansei->SQLQ_HAISYA_SYAIN, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set->commandText().toStdString());
        // An assertion, because after a failed open the row count would say nothing. The trace
        // above prints the SQL text, which identifies the query that failed.
        ASSERT_NO_THROW(reopen(*c.set, params));
        EXPECT_EQ(c.set->recordCount(), c.rows);
        c.set->close();
    }
    // The double-booking query: the record of the day holding the guard.
    kansei->CDS_COPY_CHK.setCommandText(TDM_db_kansei::guardPlacementsQuery());
    reopen(kansei->CDS_COPY_CHK, params);
    ASSERT_EQ(kansei->CDS_COPY_CHK.recordCount(), 1);
    EXPECT_EQ(get(kansei->CDS_COPY_CHK, "GENBA_NAME").toString(), u"駅前工事"_s);
}

TEST_F(Views, ShortageAndHoursOfTheSheetAndTheMonth)
{
    const QString cancelled = addRecord(day(2011, 1, 3), 2);
    const QString over = addRecord(day(2011, 1, 4), 2);
    const QString night = addRecord(day(2011, 1, 5), 2);
    // With 2 guards planned, the plain difference for this record would be 2 - 0 = 2. A cancelled
    // record needs nobody, so 0 is expected below.
    sql(u"UPDATE T_KANSEI SET TYUSHI_FLG = '中止', HAICHI_SU = 0 WHERE KANSEI_ID = '%1'"_s.arg(cancelled));
    sql(u"UPDATE T_KANSEI SET HAICHI_SU = 3 WHERE KANSEI_ID = '%1'"_s.arg(over));
    sql(u"UPDATE T_KANSEI SET HAICHI_SU = 1, JOBAN = '2011-01-05 22:00', GEBAN = '2011-01-06 06:00'"
          " WHERE KANSEI_ID = '%1'"_s.arg(night));
    // All three records lie inside this period, so both datasets can look them up by key without
    // being reopened for each day.
    const QVariantMap period{{u"GENBA_ID"_s, Site}, {u"S_DATE"_s, day(2011, 1, 1)}, {u"E_DATE"_s, day(2011, 1, 31)}};
    for (ds::ClientDataSet *d : {&kansei->CDS_K_KANSEI, &kansei->CDS_M_KANSEI}) {
        reopen(*d, period);
        const auto shortageOf = [d](const QString &id) {
            return d->lookup(QStringLiteral("KANSEI_ID"), id, QStringLiteral("FUSOKU_SU"));
        };
        EXPECT_EQ(shortageOf(cancelled).toLongLong(), 0);
        // More guards than planned give a negative shortage, 2 - 3 = -1; it is not cut off at 0.
        EXPECT_EQ(shortageOf(over).toLongLong(), -1);
        EXPECT_EQ(shortageOf(night).toLongLong(), 1);
        d->close();
    }
    reopen(kansei->CDS_K_KANSEI, period);
    // The shift runs past midnight, from 22:00 to 06:00 of the next day. The hours come from the
    // full time stamps, so the result is 8 and not -16.
    EXPECT_DOUBLE_EQ(kansei->CDS_K_KANSEI.lookup(u"KANSEI_ID"_s, night, u"JIKAN"_s).toDouble(), 8.0);
    // A record without on-duty and off-duty times has no hours at all, which is different from 0
    // hours.
    EXPECT_TRUE(kansei->CDS_K_KANSEI.lookup(u"KANSEI_ID"_s, over, u"JIKAN"_s).isNull());
    ASSERT_TRUE(kansei->CDS_K_KANSEI.locate(u"KANSEI_ID"_s, night));
    // The stored value carries its date, but the sheet shows only the time of day.
    EXPECT_EQ(kansei->CDS_K_KANSEI.fieldByName(u"JOBAN"_s).displayText(), u"22:00"_s);
}

TEST_F(Views, LargestCountPerGroupFollowsTheOpenPeriod)
{
    const QString other = secondSite();
    const QString few = addRecord(day(2011, 1, 3)), many = addRecord(day(2011, 1, 4));
    // The same guard is entered repeatedly on purpose: the query counts rows, not different
    // guards.
    for (int i = 0; i < 2; ++i) addGuard(few, Guard1, day(2011, 1, 3), i + 1);
    for (int i = 0; i < 5; ++i) addGuard(many, Guard2, day(2011, 1, 4), i + 1);
    sql(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID)"
          " VALUES ('9', '9', '2011-01-04', '%1', '%2')"_s.arg(Guard3, other));
    ds::ClientDataSet &counts = kansei->CDS_K_GENBA_TMP;
    // The query sorts by day descending, the opposite of what the test expects to read. The order
    // seen while the dataset is open therefore has to come from its own index.
    counts.setCommandText(u"SELECT GENBA_ID, MEISAI_DATE, COUNT(*) AS SU FROM T_KANSEI_MEISAI"
                            " WHERE MEISAI_DATE BETWEEN :S_DATE AND :E_DATE GROUP BY GENBA_ID, MEISAI_DATE"
                            " ORDER BY MEISAI_DATE DESC"_s);
    // Writes each row as site digit, count and largest count, so 1:2/5 is a day with 2 rows at
    // site 1, whose busiest day in the period has 5.
    const auto maxima = [&counts]() {
        QStringList out;
        for (counts.first(); !counts.eof(); counts.next())
            out << get(counts, "GENBA_ID").toString().right(1) + QLatin1Char(':') + get(counts, "SU").toString()
                       + QLatin1Char('/') + get(counts, "MAX_SU").toString();
        return out.join(QLatin1Char(' '));
    };
    reopen(counts, {{u"S_DATE"_s, day(2011, 1, 1)}, {u"E_DATE"_s, day(2011, 1, 31)}});
    // Ordered by site, day and count while open.
    EXPECT_EQ(maxima(), u"1:2/5 1:5/5 2:1/1"_s);
    // Without 4 January the largest count of site 1 falls from 5 to 2, so a maximum kept from the
    // previous opening would show up here as 1:2/5.
    reopen(counts, {{u"S_DATE"_s, day(2011, 1, 3)}, {u"E_DATE"_s, day(2011, 1, 3)}});
    EXPECT_EQ(maxima(), u"1:2/2"_s);
    counts.close();
    // The index is in force only while the dataset is open; closing has to take it away again.
    EXPECT_TRUE(counts.indexFieldNames().isEmpty());
}

TEST_F(Views, BoardRules)
{
    struct Case {
        const char *name;
        QDateTime now;
        QVariant target;
        QVariant minutes;
    };
    const QDateTime nine = at(2011, 1, 20, 9, 0);
    // Whole minutes are cut towards zero on both sides of the target. At 8:55:30 there are 270
    // seconds left, which gives 4, and 30 seconds after nine still gives 0; only a full minute
    // past gives -1.
    const Case cases[] = {
        {"half a minute ahead of four", at(2011, 1, 20, 8, 55, 30), nine, qint64(4)},
        {"due now", nine, nine, qint64(0)},
        {"inside the first minute after", at(2011, 1, 20, 9, 0, 30), nine, qint64(0)},
        {"a minute past", at(2011, 1, 20, 9, 1), nine, qint64(-1)},
        {"a bare time is today's", at(2011, 1, 20, 8, 0), typed(9, 0), qint64(60)},
        {"no target", nine, QVariant(), QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the variants themselves keeps a missing target apart from 0 minutes, which
        // would mean due now.
        EXPECT_EQ(kansei::minutesLeft(c.now, c.target), c.minutes);
    }
    // The lead time is taken off the on-duty time: 7:00 less 30 minutes is 6:30. Without a lead
    // time the on-duty time itself is the dispatch time, as the next check shows.
    EXPECT_EQ(kansei::dispatchTime(at(2011, 1, 20, 7, 0), 30), QVariant(at(2011, 1, 20, 6, 30)));
    EXPECT_EQ(kansei::dispatchTime(at(2011, 1, 20, 7, 0), QVariant()), QVariant(at(2011, 1, 20, 7, 0)));
}

TEST_F(Views, BoardDataSets)
{
    const QDateTime d = day(2011, 1, 20);
    const QString record = addRecord(d, 3);
    sql(u"UPDATE T_KANSEI SET JOBAN = '2011-01-20 07:00', GEBAN = '2011-01-20 16:00', Y_SYUTSUDO_MIN = 30"
          " WHERE KANSEI_ID = '%1'"_s.arg(record));
    QStringList rows;
    for (const QString &g : {Guard1, Guard2, Guard3}) rows << addGuard(record, g, d, rows.size() + 1);
    sql(u"UPDATE T_KANSEI_MEISAI SET TYUSHI_FLG = '中止' WHERE MEISAI_ID = '%1'"_s.arg(rows[2]));
    // Fixes the clock so that the remaining minutes can be foretold: from 6:25:30 there are 34.5
    // minutes to 7:00 and 4.5 to the dispatch at 6:30, which are cut to 34 and 4.
    kansei->now = [] { return QDateTime(QDate(2011, 1, 20), QTime(6, 25, 30)); };

    struct Case {
        const char *flag;
        qint64 placed, missing;
    };
    // Three rows stand on the record and one is cancelled. With the flag at null the cancelled row
    // is left out, giving 2 placed and 1 missing of 3 planned; with 1 it counts, giving 3 and 0.
    for (const Case &c : {Case{nullptr, 2, 1}, Case{"1", 3, 0}}) {
        SCOPED_TRACE(c.flag ? c.flag : "null");
        sql(c.flag ? u"UPDATE T_KADO_KAKUNIN SET TYUSHI_COUNT_FLG = '%1'"_s.arg(QString::fromUtf8(c.flag))
                   : u"UPDATE T_KADO_KAKUNIN SET TYUSHI_COUNT_FLG = NULL"_s);
        // The setting is read through this dataset, which still holds the old row after the SQL
        // update, so it is reopened before the board.
        lookup->CDS_T_KADO_KAKUNIN.close();
        lookup->CDS_T_KADO_KAKUNIN.open();
        openBoard(d);
        ds::ClientDataSet &b = kansei->CDS_KADO_KAKUNIN;
        ASSERT_EQ(b.recordCount(), 4);
        b.first();
        EXPECT_TRUE(get(b, "MEISAI_ID").isNull());
        // SYUTSUDO is null in the query for a heading. The text shown is the planned dispatch
        // time, worked out from 7:00 and the 30 minutes.
        EXPECT_EQ(b.fieldByName(u"SYUTSUDO"_s).displayText(), u"6:30"_s);
        EXPECT_EQ(get(b, "CAL_HAICHI_SU").toLongLong(), c.placed);
        EXPECT_EQ(get(b, "CAL_FUSOKU_SU").toLongLong(), c.missing);
        for (b.next(); !b.eof(); b.next()) {
            EXPECT_EQ(b.fieldByName(u"Y_SYUTSUDO"_s).displayText(), u"6:30"_s);
            // The counts belong to the record, so they stay empty on placement rows instead of
            // repeating.
            EXPECT_TRUE(get(b, "CAL_HAICHI_SU").isNull());
            EXPECT_EQ(b.fieldByName(u"TYUSHI_FLG"_s).displayText(),
                      get(b, "MEISAI_ID").toString() == rows[2] ? u"×"_s : QString());
        }
    }
    // Minutes left to the on-duty time and to the dispatch.
    EXPECT_EQ(get(kansei->CDS_JOBAN_KAKUNIN, "ZAN").toLongLong(), 34);
    // The field keeps a plain number, and the unit is added only in the text shown.
    EXPECT_EQ(kansei->CDS_JOBAN_KAKUNIN.fieldByName(u"ZAN"_s).displayText(), u"34分"_s);
    EXPECT_EQ(get(kansei->CDS_SYUTSUDO_KAKUNIN, "ZAN").toLongLong(), 4);
    EXPECT_EQ(kansei->CDS_SYUTSUDO_KAKUNIN.fieldByName(u"Y_SYUTSUDO"_s).displayText(), u"6:30"_s);
}

TEST_F(Views, BoardGridsFollowTheFocusedOne)
{
    const QDateTime d = day(2011, 1, 20);
    const QString record = addRecord(d, 3);
    QStringList rows;
    for (const QString &g : {Guard1, Guard2, Guard3}) rows << addGuard(record, g, d, rows.size() + 1);
    openBoard(d);
    ds::ClientDataSet &main = kansei->CDS_KADO_KAKUNIN, &onDuty = kansei->CDS_JOBAN_KAKUNIN,
                      &dispatch = kansei->CDS_SYUTSUDO_KAKUNIN;
    // Hides the fixture's time helper of the same name within this test; here it gives the key of
    // the current row.
    const auto at = [](ds::ClientDataSet &s) { return get(s, "MEISAI_ID").toString(); };
    int scrolls = 0;
    const ds::ClientDataSet::Handler follow = onDuty.afterScroll;
    // Wraps the handler already installed instead of replacing it, so the following still works
    // while the calls are counted.
    onDuty.afterScroll = [&](ds::ClientDataSet &s) { ++scrolls; follow(s); };

    kansei->SetKADO_KAKUNIN_GRID(u"RxDBGrid2"_s);
    // With this grid focused, CDS_JOBAN_KAKUNIN leads and the other two sets go to the same
    // MEISAI_ID. Their own scroll events must not lead back, or the count below would exceed 1.
    ASSERT_TRUE(onDuty.locate(u"MEISAI_ID"_s, rows[1]));
    EXPECT_EQ(at(main), rows[1]);
    EXPECT_EQ(at(dispatch), rows[1]);
    EXPECT_EQ(scrolls, 1);   // the moves it caused did not come back

    // A move in a grid that is not the focused one moves nothing else.
    ASSERT_TRUE(main.locate(u"MEISAI_ID"_s, rows[2]));
    EXPECT_EQ(at(onDuty), rows[1]);
    EXPECT_EQ(at(dispatch), rows[1]);

    // From the main grid: a heading row leaves the others where they are.
    kansei->SetKADO_KAKUNIN_GRID(u"RxDBGrid1"_s);
    // The heading has no MEISAI_ID to look for, so the other sets stay on rows[1].
    main.first();
    EXPECT_EQ(at(onDuty), rows[1]);
    main.last();
    EXPECT_EQ(at(onDuty), rows[2]);
    EXPECT_EQ(at(dispatch), rows[2]);
    // Nothing while another board set is closed.
    dispatch.close();
    // Takes the main set off rows[2]. CDS_JOBAN_KAKUNIN is still open and could follow, but one
    // closed set is enough to stop the whole step.
    main.moveTo(2);
    EXPECT_EQ(at(onDuty), rows[2]);
}

TEST_F(Views, TimeStamps)
{
    const QDateTime d = day(2011, 1, 20);
    const QString record = addRecord(d);
    const QString row = addGuard(record, Guard1, d, 1);
    const auto stamped = [&](const char *column) {
        return committed(u"SELECT %1 FROM T_KANSEI_MEISAI WHERE MEISAI_ID = :M"_s.arg(QString::fromUtf8(column)), {{"M", row}});
    };
    // Lowered by hand so that the check after the first stamp proves that the stamp raised it.
    kansei->KANSEIHYO_FLG = false;
    // The time is given with 250 milliseconds, and the column is expected to hold the whole
    // second.
    ASSERT_TRUE(kansei->DAKOKU_SYUTSUDO(row, QDateTime(QDate(2011, 1, 20), QTime(6, 31, 15, 250))));
    EXPECT_EQ(stamped("SYUTSUDO").toDateTime(), at(2011, 1, 20, 6, 31, 15));
    EXPECT_TRUE(kansei->KANSEIHYO_FLG);
    ASSERT_TRUE(kansei->DAKOKU_JOBAN(row, at(2011, 1, 20, 6, 58, 2)));
    EXPECT_EQ(stamped("JOBAN").toDateTime(), at(2011, 1, 20, 6, 58, 2));
    ASSERT_TRUE(kansei->DAKOKU_GEBAN(row, at(2011, 1, 20, 16, 0, 5)));
    // A second stamp replaces the first, so the later time is what remains.
    ASSERT_TRUE(kansei->DAKOKU_GEBAN(row, at(2011, 1, 20, 16, 3, 41)));
    EXPECT_EQ(stamped("GEBAN").toDateTime(), at(2011, 1, 20, 16, 3, 41));
    // A row that is gone: nothing written, no failure.
    EXPECT_TRUE(kansei->DAKOKU_GEBAN(u"9999999999"_s, at(2011, 1, 20, 16, 5)));
    dm->SQLC_DB.startTransaction();
    // A stamp needs a transaction of its own and returns false while another is open on the
    // connection. The value read after the rollback is still that of the last successful stamp.
    EXPECT_FALSE(kansei->DAKOKU_GEBAN(row, at(2011, 1, 20, 17, 0)));
    dm->SQLC_DB.rollback();
    EXPECT_EQ(stamped("GEBAN").toDateTime(), at(2011, 1, 20, 16, 3, 41));
}

}
