// The datasets of the daily control: headcounts, the loading of the
// placement rows behind the record cursor, the other day's rows.

#include "KanseiFixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Opens the daily records of one date and compares their headcounts, the placement rows and the
// rows of another day with what the test stored. Tests write through the fixture's helpers or
// plain SQL first and open afterwards, so the datasets show the finished state. The placement
// datasets follow the cursor of days(), after a pause kept by a timer or at once, which makes
// cursor moves part of the checks.
class Daily : public KanseiFixture {
protected:
    ds::ClientDataSet &days() { return kansei->CDS_D_KANSEI; }

    void openDay(const QDateTime &d)
    {
        open({&kansei->CDS_D_TYUSHI_COUNT, &kansei->CDS_D_KANSEI}, "KANSEI_DATE", d);
    }
    // Walks from the first record to the end and so moves the cursor. A closed dataset gives the
    // same empty list as an open one without rows, so a test that must tell them apart asks
    // isActive().
    QStringList keysOf(ds::ClientDataSet &d, const char *field)
    {
        QStringList out;
        if (!d.isActive()) return out;
        for (d.first(); !d.eof(); d.next()) out << get(d, field).toString();
        return out;
    }
};

TEST_F(Daily, Headcounts)
{
    struct Case {
        const char *name;
        bool cancelled;
        int planned, placed, rowsCancelled;
        const char *countFlag;   // D_TYUSHI_COUNT_FLG, nullptr = null
        // An empty QVariant expects a field without a value; toInt() would turn such a field into
        // 0, so these three compare as variants.
        QVariant fusoku, calHaichi, calFusoku;
    };
    // With 3 planned and 4 placed the shortage is 3 - 4 = -1. One of 3 rows cancelled leaves
    // CAL_HAICHI_SU at 2 and CAL_FUSOKU_SU at 3 - 2 = 1, while FUSOKU_SU still takes all 3 rows
    // and stays 0. Flag "1" counts the cancelled row again: 3 and 0.
    const Case cases[] = {
        {"more placed than planned", false, 3, 4, 0, nullptr, qint64(-1), qint64(4), qint64(-1)},
        {"cancelled record", true, 3, 1, 0, nullptr, qint64(0), QVariant(), QVariant()},
        {"one row cancelled", false, 3, 3, 1, nullptr, qint64(0), qint64(2), qint64(1)},
        {"one row cancelled, counted as placed", false, 3, 3, 1, "1", qint64(0), qint64(3), qint64(0)},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A day of its own for each case keeps the records of earlier cases out of the opened day,
        // where exactly one is expected.
        const QDateTime d = day(2024, 3, 1).addDays(n++);
        const QString record = addRecord(d, c.planned);
        QStringList rows;
        for (int i = 0; i < c.placed; ++i) rows << addGuard(record, Guard1, d, i + 1);
        if (c.cancelled) ASSERT_TRUE(kansei->KANSEI_GENBA_TYUSHI(record, false));
        for (int i = 0; i < c.rowsCancelled; ++i)
            sql(u"UPDATE T_KANSEI_MEISAI SET TYUSHI_FLG = '中止' WHERE MEISAI_ID = '%1'"_s.arg(rows.at(i)));
        // The UPDATE has no WHERE and its value stays in the database, so the null cases write
        // NULL too and don't depend on the case before them.
        sql(c.countFlag ? u"UPDATE T_KADO_KAKUNIN SET D_TYUSHI_COUNT_FLG = '%1'"_s.arg(QString::fromUtf8(c.countFlag))
                        : u"UPDATE T_KADO_KAKUNIN SET D_TYUSHI_COUNT_FLG = NULL"_s);
        lookup->Master_Refresh();
        openDay(d);
        ASSERT_EQ(days().recordCount(), 1);
        EXPECT_EQ(get(days(), "HAICHI_SU").toInt(), c.placed);
        EXPECT_EQ(get(days(), "FUSOKU_SU"), c.fusoku);
        EXPECT_EQ(get(days(), "CAL_HAICHI_SU"), c.calHaichi);
        EXPECT_EQ(get(days(), "CAL_FUSOKU_SU"), c.calFusoku);
    }
}

// Planned are 3 + 2 = 5. Three guards are placed, but one row is cancelled and the flag is null,
// so 2 count and the shortage is 5 - 2 = 3.
TEST_F(Daily, SumsOverTheDay)
{
    const QDateTime d = day(2024, 3, 1);
    const QString a = addRecord(d, 3), b = addRecord(d, 2);
    addGuard(a, Guard1, d, 1);
    const QString cancelledRow = addGuard(a, Guard2, d, 2);
    addGuard(b, Guard3, d, 1);
    sql(u"UPDATE T_KANSEI_MEISAI SET TYUSHI_FLG = '中止' WHERE MEISAI_ID = '%1'"_s.arg(cancelledRow));
    sql(u"UPDATE T_KADO_KAKUNIN SET D_TYUSHI_COUNT_FLG = NULL"_s);
    lookup->Master_Refresh();
    openDay(d);
    EXPECT_EQ(get(days(), "SUM_YOTEI_SU").toInt(), 5);
    EXPECT_EQ(get(days(), "SUM_HAICHI_SU").toInt(), 2);
    EXPECT_EQ(get(days(), "SUM_FUSOKU_SU").toInt(), 3);
    ASSERT_TRUE(days().locate(u"KANSEI_ID"_s, a));
    EXPECT_EQ(get(days(), "TYUSHI_SU").toInt(), 1);
    EXPECT_EQ(get(days(), "GENBA_CD").toString(), u"G1"_s);
    EXPECT_EQ(get(days(), "CUST_NAME").toString(), u"東京商事"_s);
}

TEST_F(Daily, PlacementRowsFollowTheRestingCursor)
{
    const QDateTime d = day(2024, 3, 1);
    QStringList records;
    for (int i = 0; i < 10; ++i) {
        records << addRecord(d);
        addGuard(records.last(), i % 2 ? Guard1 : Guard2, d, 1);
    }
    int loads = 0;
    kansei->CDS_D_KANSEI_MEISAI.afterOpen = [&loads](ds::ClientDataSet &) { ++loads; };

    kansei->SetD_KANSEI_TIMER_FLG(true);
    openDay(d);
    loads = 0;
    // Nine steps reach the tenth record and prior() rests on the ninth, whose KANSEI_ID the load
    // must carry. The count is checked before qWaitFor lets the timer run out.
    for (int i = 0; i < 9; ++i) days().next();
    days().prior();   // the tenth move
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(kansei->T_HAICHI_OPEN.isActive());   // one pause, restarted by each move
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads > 0; }, 2000));
    // The pause ended and none is left to load again.
    EXPECT_FALSE(kansei->T_HAICHI_OPEN.isActive());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(kansei->CDS_D_KANSEI_MEISAI.paramByName(u"KANSEI_ID"_s).value.toString(),
              get(days(), "KANSEI_ID").toString());
    EXPECT_EQ(kansei->CDS_D_KANSEI_MEISAI.recordCount(), 1);
    EXPECT_FALSE(kansei->T_HAICHI_OPEN.isActive());

    // Without the pause the rows load at once.
    kansei->SetD_KANSEI_TIMER_FLG(false);
    loads = 0;
    days().first();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(kansei->CDS_D_KANSEI_MEISAI.paramByName(u"KANSEI_ID"_s).value.toString(), records.first());
    EXPECT_TRUE(kansei->CDS_HAICHI_ZENKAI.isActive());

    // A day without records leaves no rows of the former day.
    openDay(day(2024, 3, 2));
    EXPECT_TRUE(days().isEmpty());
    EXPECT_FALSE(kansei->CDS_D_KANSEI_MEISAI.isActive());
    EXPECT_FALSE(kansei->CDS_HAICHI_ZENKAI.isActive());

    // Closing clears the sort.
    openDay(d);
    days().setIndexFieldNames(u"HAICHI_SU"_s);
    days().close();
    EXPECT_TRUE(days().indexFieldNames().isEmpty());
}

TEST_F(Daily, RowsOfAnotherDayOfTheSite)
{
    const QString first = addRecord(day(2024, 3, 1)), last = addRecord(day(2024, 3, 5));
    const QString a = addGuard(first, Guard1, day(2024, 3, 1), 1);
    const QString b = addGuard(first, Guard2, day(2024, 3, 1), 2);
    const QString c = addGuard(last, Guard3, day(2024, 3, 5), 1);
    struct Case {
        const char *direction;
        QDateTime from;
        QStringList rows;
    };
    // The hour on the 5th doesn't count: if midnight of the 5th were taken as earlier than 13:00,
    // c would come back instead of a and b. With no day in the direction asked, the starting day's
    // own rows are expected.
    const Case cases[] = {
        {"過去", at(2024, 3, 5, 13, 0), {a, b}},
        {"過去", day(2024, 3, 1), {a, b}},          // the first day: its own rows
        {"過去", day(2024, 3, 3), {a, b}},
        {"未来", day(2024, 3, 1), {c}},
        {"未来", day(2024, 3, 6), {}},              // after the last day: that day's own (none)
        {"未来", day(2024, 3, 5), {c}},
    };
    for (const Case &k : cases) {
        kansei->KANSEI_ZENKAI_OPEN(Site, QString::fromUtf8(k.direction), k.from);
        EXPECT_EQ(keysOf(kansei->CDS_HAICHI_ZENKAI, "MEISAI_ID"), k.rows)
            << k.direction << " " << k.from.toString().toStdString();
    }
    // The last case left the rows of the 5th loaded, which the checks on c and the skip test below
    // rely on.
    ASSERT_TRUE(kansei->CDS_HAICHI_ZENKAI.locate(u"MEISAI_ID"_s, c));
    EXPECT_EQ(get(kansei->CDS_HAICHI_ZENKAI, "SYAIN_CD").toString(), u"S3"_s);
    EXPECT_EQ(kansei->CDS_HAICHI_ZENKAI.fieldByName(u"MEISAI_DATE"_s).displayText(), u"2024/03/05(火)"_s);

    // Skipped while printing.
    kansei->SetZENKAI_SKIP_FLG(true);
    // A real load from the 5th would give a and b; c staying shows that the call left the dataset
    // alone.
    kansei->KANSEI_ZENKAI_OPEN(Site, u"過去"_s, day(2024, 3, 5));
    EXPECT_EQ(keysOf(kansei->CDS_HAICHI_ZENKAI, "MEISAI_ID"), QStringList{c});
    kansei->SetZENKAI_SKIP_FLG(false);

    // The daily control's load: the record's rows, then the day before's.
    kansei->SetD_KANSEI_TIMER_FLG(false);
    open({&kansei->CDS_D_TYUSHI_COUNT, &kansei->CDS_D_KANSEI}, "KANSEI_DATE", day(2024, 3, 5));
    // The earlier rows come from the 1st, the nearest earlier day with rows, not from the 4th.
    kansei->KANSEI_HAICHI_OPEN(last);
    EXPECT_EQ(keysOf(kansei->CDS_D_KANSEI_MEISAI, "MEISAI_ID"), QStringList{c});
    EXPECT_EQ(keysOf(kansei->CDS_HAICHI_ZENKAI, "MEISAI_ID"), (QStringList{a, b}));
}

}
