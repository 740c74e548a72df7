// The overtime check table: its shape, totals and marks, and its build from
// the placement rows.
#include "core/ClientFixture.h"

#include "results/TDM_db_jisseki.h"
#include "results/ZangyoKakunin.h"
#include "results/ZangyoTable.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace zangyo;

namespace {

QDate jan(int d) { return QDate(2011, 1, d); }

// Makes keys 1 to n and codes S1 to Sn, all sharing one henkei; the tests pass "1" there for
// variable hours.
QList<Guard> guardsOf(int n, const QString &henkei = {})
{
    QList<Guard> out;
    for (int i = 0; i < n; ++i)
        out << Guard{QString::number(i + 1), QStringLiteral("S%1").arg(i + 1), u"隊員"_s, u"本社"_s, henkei};
    return out;
}

DayValues basic(double h, double holiday = 0)
{
    DayValues v;
    v.KIHON_JIKAN = h;
    v.KYUJITSU_JIKAN = holiday;
    return v;
}

DayValues overtime(double h)
{
    DayValues v;
    v.ZANGYO_JIKAN = h;
    return v;
}

// Columns after which "週計" and "累計" follow.
QList<QDate> weeklyAfter(const Table &t)
{
    QList<QDate> out;
    // Columns 0 and 1 hold the guard and the row labels and column 2 is the first day, so a weekly
    // column comes no earlier than 3 and c - 1 is the day it closes. The "累計" column has another
    // kind, so a week gives one date, not two.
    for (int c = 3; c < t.colCount(); ++c)
        if (t.kind(c) == ColumnKind::Week) out << t.columnDate(c - 1);
    return out;
}

}

TEST(ZangyoTableShape, ColumnsRowsAndWeeklyColumns)
{
    struct Case {
        const char *name;
        QDate from, to;
        int syukeibi;   // item of "週計日"
        int guards;
        int cols, rows;
        QList<QDate> weekly;
    };
    // Columns are 2 fixed, one per day, 2 per weekly total and 1 for the period: 2 + 31 + 5 × 2 +
    // 1 = 44. Rows are 2 headings and 4 per guard: 2 + 14 × 4 = 58. With no guards one empty block
    // remains, giving 6 rows; a reversed period has no day columns, giving 3.
    const QList<Case> cases = {
        {"Saturdays of January 2011", jan(1), jan(31), 7, 14, 44, 58, {jan(1), jan(8), jan(15), jan(22), jan(29)}},
        {"seven days after the start", jan(1), jan(31), 0, 1, 42, 6, {jan(7), jan(14), jan(21), jan(28)}},
        {"start after the end", jan(31), jan(1), 7, 0, 3, 6, {}},
        {"one day", jan(3), jan(3), 7, 2, 4, 10, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        // Item 7 closes the week on Saturday, item 0 on the seventh day counted from the start.
        // From January 1 that is the 7th, and the 29th to 31st get no weekly total.
        t.reset(c.from, c.to, weeklyDay(c.from, c.syukeibi), guardsOf(c.guards), QStringLiteral("0.00"));
        EXPECT_EQ(t.colCount(), c.cols);
        EXPECT_EQ(t.rowCount(), c.rows);
        EXPECT_EQ(weeklyAfter(t), c.weekly);
        EXPECT_EQ(t.cell(t.colCount() - 1, 1), u"合計"_s);
    }
}

TEST(ZangyoTableShape, HeadingsAndGuardColumn)
{
    Table t;
    Guard g{QStringLiteral("1"), QStringLiteral("S7"), u"佐藤　太郎"_s, u"本社"_s, u"1"_s};
    t.reset(QDate(2011, 1, 30), QDate(2011, 2, 2), 7, {g}, QStringLiteral("0.00"));
    // The month is written on the first column and again on the 1st; other days show the day
    // alone. January 30 to February 2 runs from Sunday to Wednesday, so no weekly columns come
    // between and the total follows the fourth day.
    EXPECT_EQ(t.rows().at(0).mid(2), (QStringList{u"1/30"_s, u"31"_s, u"2/1"_s, u"2"_s, QString()}));
    EXPECT_EQ(t.rows().at(1).mid(2), (QStringList{u"日"_s, u"月"_s, u"火"_s, u"水"_s, u"合計"_s}));
    QStringList guard, labels;
    for (int r = 2; r < 6; ++r) {
        guard << t.cell(0, r);
        labels << t.cell(1, r);
    }
    EXPECT_EQ(guard, (QStringList{u"S7."_s, u"佐藤　太郎"_s, u"【本社】"_s, u"変形労働時間制"_s}));
    EXPECT_EQ(labels, (QStringList{u"時間内"_s, u"時間外"_s, u"60H超"_s, u"計"_s}));
}

TEST(ZangyoTableShape, ShownWindowKeepsFortyTwoColumnsAndFiftyRows)
{
    Table t;
    // The size does not follow the period: reset gives 44 columns for the same dates, this gives
    // 42. The 50 rows are 2 headings and 12 blocks of 4.
    t.resetShown(jan(1), jan(31), 7);
    EXPECT_EQ(t.colCount(), 42);
    EXPECT_EQ(t.rowCount(), 50);
    EXPECT_EQ(t.cell(2, 0), u"1/1"_s);
    EXPECT_EQ(t.cell(3, 1), u"週計"_s);
}

// Marks and totals over filled days (Saturday weekly totals, January 2011).
TEST(ZangyoTableMarks, LimitsAreStrict)
{
    struct Day {
        int day;
        DayValues v;
    };
    struct Case {
        const char *name;
        QString henkei;
        QDate to;
        QList<Day> days;
        int row;                // block row checked
        QDate at;               // the day whose mark is checked
        const char *mark;
    };
    // A mark needs more than the limit: 8 basic hours a day, 40 a week, 60 of running overtime.
    // Monday 3 to Friday 7 at 8.00 make exactly 40 and stay bare; 0.5 more on Saturday 8 makes
    // 40.5 and gives "週". With henkei "1" the day and week limits drop out while the overtime
    // limit stays.
    const QList<Case> cases = {
        {"8.00 on a day", {}, jan(31), {{3, basic(8.0)}}, Basic, jan(3), ""},
        {"8.01 on a day", {}, jan(31), {{3, basic(8.01)}}, Basic, jan(3), "日"},
        {"five days of 8.00", {}, jan(31),
         {{3, basic(8)}, {4, basic(8)}, {5, basic(8)}, {6, basic(8)}, {7, basic(8)}}, Basic, jan(7), ""},
        {"a sixth day of 0.5", {}, jan(31),
         {{3, basic(8)}, {4, basic(8)}, {5, basic(8)}, {6, basic(8)}, {7, basic(8)}, {8, basic(0.5)}}, Basic, jan(8),
         "週"},
        {"overtime running 60.00", {}, jan(31), {{3, overtime(30)}, {4, overtime(30)}}, Extra, jan(4), ""},
        {"overtime running 60.01", {}, jan(31), {{3, overtime(30)}, {4, overtime(30.01)}}, Extra, jan(4), "外"},
        {"variable hours: no day mark", u"1"_s, jan(31), {{3, basic(12)}}, Basic, jan(3), ""},
        {"variable hours: no week mark", u"1"_s, jan(31),
         {{3, basic(8)}, {4, basic(8)}, {5, basic(8)}, {6, basic(8)}, {7, basic(8)}, {8, basic(8)}}, Basic, jan(8),
         ""},
        {"variable hours: overtime still marked", u"1"_s, jan(31), {{3, overtime(61)}}, Extra, jan(3), "外"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.reset(jan(1), c.to, 7, guardsOf(1, c.henkei), QStringLiteral("0.00"));
        // Weekly columns push the days to the right, so the column is looked up by date: January 1
        // is column 2, its totals are 3 and 4, and January 3 lands on 6.
        for (const Day &d : c.days) t.fillDay(t.dayColumn(jan(d.day)), 0, d.v);
        t.markCheck();
        // Rows 0 and 1 are headings, so the guard's block starts at 2 and c.row counts inside it.
        EXPECT_EQ(t.mark(t.dayColumn(c.at), 2 + c.row), QString::fromUtf8(c.mark));
    }
}

TEST(ZangyoTableMarks, VariableHoursCapByPeriodLength)
{
    // 12 hours a day: the first day whose running sum passes the cap.
    struct Case {
        QDate from, to;
        double cap;
    };
    // The caps equal 40 × days / 7 cut to one decimal: 28 days give 160.0, 31 days 177.1.
    const QList<Case> cases = {{QDate(2011, 2, 1), QDate(2011, 2, 28), 160.0},
                               {QDate(2012, 2, 1), QDate(2012, 2, 29), 165.7},
                               {QDate(2011, 4, 1), QDate(2011, 4, 30), 171.4},
                               {jan(1), jan(31), 177.1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cap);
        Table t;
        t.reset(c.from, c.to, 7, guardsOf(1, u"1"_s), QStringLiteral("0.00"));
        for (QDate d = c.from; d <= c.to; d = d.addDays(1)) t.fillDay(t.dayColumn(d), 0, basic(12));
        t.markCheck();
        QDate first;
        for (QDate d = c.from; d <= c.to && !first.isValid(); d = d.addDays(1))
            if (t.mark(t.dayColumn(d), 2) == u"月"_s) first = d;
        // For 160.0 the quotient is 13.33, so n = 14: 13 days make 156 and 14 make 168. For 177.1
        // it is 14.76 and n = 15, as 14 days make 168 and 15 make 180.
        const int n = int(c.cap / 12) + 1;   // days until 12 × n > cap
        EXPECT_EQ(first, c.from.addDays(n - 1));
        EXPECT_EQ(t.mark(t.dayColumn(c.from.addDays(n - 2)), 2), QString());
    }
}

TEST(ZangyoTableMarks, SumsAddTheTextsAsShown)
{
    Table t;
    t.reset(jan(2), jan(12), 7, guardsOf(1), QStringLiteral("0.##"));
    // 7.333 is shown as 7.33, and the sums are taken from the shown texts: 3 × 7.33 = 21.99, where
    // the raw values would make 21.999 and show as 22. What a reader adds up by hand therefore
    // matches the total.
    for (int d = 3; d <= 5; ++d) t.fillDay(t.dayColumn(jan(d)), 0, basic(7.333));
    t.fillDay(t.dayColumn(jan(10)), 0, basic(4));
    t.markCheck();
    EXPECT_EQ(t.cell(t.dayColumn(jan(3)), 2), u"7.33"_s);
    EXPECT_EQ(t.cell(t.dayColumn(jan(10)), 2), u"4"_s);
    // "週計" follows the Saturday and "累計" follows that. The 4 hours of January 10 come later and
    // reach just the period total, 21.99 + 4 = 25.99.
    const int week = t.dayColumn(jan(8)) + 1;
    EXPECT_EQ(t.cell(week, 2), u"21.99"_s);
    EXPECT_EQ(t.cell(week + 1, 2), u"21.99"_s);
    EXPECT_EQ(t.cell(t.totalColumn(), 2), u"25.99"_s);
    // "計" adds the four rows of the day.
    EXPECT_EQ(t.cell(t.dayColumn(jan(3)), 5), u"7.33"_s);
}

TEST(ZangyoTableMarks, HolidayDaysStayOutOfWeeklyAndRunningSums)
{
    Table t;
    t.reset(jan(2), jan(8), 7, guardsOf(1), QStringLiteral("0.00"));
    t.fillDay(t.dayColumn(jan(3)), 0, basic(8, 2));
    // The single filled day is a holiday, so markCheck has no running sum to show and the last
    // column keeps this total.
    t.fillTotal(0, basic(8, 2));
    t.markCheck();
    EXPECT_TRUE(t.holiday(t.dayColumn(jan(3)), 2));
    EXPECT_TRUE(t.holiday(t.dayColumn(jan(3)), 5));
    const int week = t.dayColumn(jan(8)) + 1;
    EXPECT_EQ(t.cell(week, 2), QString());
    EXPECT_EQ(t.cell(week + 1, 2), QString());
    // The period total from the database stays.
    EXPECT_EQ(t.cell(t.totalColumn(), 2), u"8.00"_s);
}

// ---------------------------------------------------------------------------
// The build from the database.

class ZangyoBuild : public ClientFixture {
protected:
    // The base set-up comes first, since jisseki is built on its dm. A1 is an ordinary guard, A2
    // has variable hours, and A3 is there to be left out of the list.
    void SetUp() override
    {
        ClientFixture::SetUp();
        jisseki = std::make_unique<TDM_db_jisseki>(*dm);
        sql(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '01', '本社')"_s);
        guard("0000000011", "A1", "0000000001", false);
        guard("0000000012", "A2", "0000000001", true);
        guard("0000000013", "A3", QString(), false);   // no affiliation
    }
    void TearDown() override
    {
        jisseki.reset();
        ClientFixture::TearDown();
    }
    // A missing affiliation and a cleared flag are stored as NULL, not as empty text; the IS NOT
    // NULL condition on HENKEI_JIKAN_FLG below depends on that.
    void guard(const char *id, const char *cd, const QString &syozoku, bool henkei)
    {
        asOtherUser(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID, HENKEI_JIKAN_FLG)"
                      " VALUES (:I, :C, :N, :Z, :H)"_s,
                    {{"I", QString::fromUtf8(id)}, {"C", QString::fromUtf8(cd)}, {"N", u"隊員"_s + QString::fromUtf8(cd)},
                     {"Z", syozoku.isEmpty() ? QVariant() : QVariant(syozoku)}, {"H", henkei ? QVariant(u"1"_s) : QVariant()}});
    }
    void row(const char *guardId, const QDate &d, double kihon, double zangyo = 0, double kyujitsu = 0)
    {
        // Row keys count up and are padded to ten digits, 1 becoming 0000000001, so several rows
        // on one day stay apart.
        const QString id = QStringLiteral("%1").arg(++m_rows, 10, 10, QLatin1Char('0'));
        asOtherUser(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, K_KIHON_JIKAN,"
                      " K_ZANGYO_JIKAN, K_KYUJITSU_JIKAN) VALUES ('0000000001', :M, :D, :S, :K, :Z, :H)"_s,
                    {{"M", id}, {"D", QDateTime(d, QTime(0, 0))}, {"S", QString::fromUtf8(guardId)}, {"K", kihon}, {"Z", zangyo},
                     {"H", kyujitsu}});
    }
    Query query(const QDate &from, const QDate &to, int syukeibi = 7)
    {
        Query q;
        q.start = from;
        q.end = to;
        q.syukeibiIndex = syukeibi;
        return q;
    }

    std::unique_ptr<TDM_db_jisseki> jisseki;
    int m_rows = 0;
};

TEST_F(ZangyoBuild, ListsGuardsWithAffiliationAndFillsDays)
{
    row("0000000011", jan(3), 8, 1);
    row("0000000011", jan(3), 1);    // two rows on a day are summed
    row("0000000012", jan(4), 7);
    row("0000000013", jan(4), 7);    // no affiliation: not listed
    row("0000000011", jan(5), 8, 0, 8);   // holiday hours
    Table t;
    ASSERT_TRUE(build(t, *jisseki, query(jan(1), jan(31))));
    ASSERT_EQ(t.guards().size(), 2);
    EXPECT_EQ(t.guards().at(0).SYAIN_CD, u"A1"_s);
    EXPECT_EQ(t.rowCount(), 10);
    EXPECT_EQ(t.cell(t.dayColumn(jan(3)), 2), u"9.00"_s);
    EXPECT_EQ(t.cell(t.dayColumn(jan(3)), 3), u"1.00"_s);
    EXPECT_EQ(t.cell(t.dayColumn(jan(3)), 5), u"10.00"_s);
    EXPECT_EQ(t.mark(t.dayColumn(jan(3)), 2), u"日"_s);
    EXPECT_TRUE(t.holiday(t.dayColumn(jan(5)), 2));
    // The second guard's block starts at 2 + 4 = 6 and ends with its "計" in row 9.
    EXPECT_EQ(t.cell(t.dayColumn(jan(4)), 6), u"7.00"_s);
    EXPECT_EQ(t.cell(1, 9), u"計"_s);
    // Running sums leave out the holiday day.
    EXPECT_EQ(t.cell(t.totalColumn(), 2), u"9.00"_s);
}

TEST_F(ZangyoBuild, CarryInOfTheFirstWeek)
{
    // 2011/01/05 is a Wednesday: with "土" the Sunday to Tuesday before count.
    row("0000000011", QDate(2011, 1, 1), 8);   // Saturday: before the week
    row("0000000011", jan(2), 8);
    row("0000000011", jan(3), 8);
    row("0000000011", jan(4), 8, 0, 1);      // holiday hours: not carried
    row("0000000011", jan(5), 8);
    row("0000000011", jan(6), 8);
    row("0000000011", jan(7), 8);
    row("0000000011", jan(8), 8);
    Table t;
    ASSERT_TRUE(build(t, *jisseki, query(jan(5), jan(10))));
    const int week = t.dayColumn(jan(8)) + 1;
    // The week is 16 hours carried from January 2 and 3 plus 4 × 8 from the 5th to the 8th, so
    // 48.00. "累計" counts from the start of the period and holds 32.00.
    EXPECT_EQ(t.cell(week, 2), u"48.00"_s);
    EXPECT_EQ(t.cell(week + 1, 2), u"32.00"_s);
    // 16 carried in: 40 on Friday is no mark, 48 on Saturday is.
    EXPECT_EQ(t.mark(t.dayColumn(jan(7)), 2), u""_s);
    EXPECT_EQ(t.mark(t.dayColumn(jan(8)), 2), u"週"_s);
    // "7日後" takes nothing from before the start.
    ASSERT_TRUE(build(t, *jisseki, query(jan(5), jan(11), 0)));
    // Seven days counted from the 5th close the week on the 11th, which is why this period runs
    // one day longer.
    EXPECT_EQ(t.cell(t.dayColumn(jan(11)) + 1, 2), u"32.00"_s);
}

TEST_F(ZangyoBuild, ConditionsAndReversedPeriod)
{
    row("0000000011", jan(3), 8);
    row("0000000012", jan(3), 8);
    Table t;
    ASSERT_TRUE(build(t, *jisseki, query(jan(31), jan(1))));
    EXPECT_TRUE(t.guards().isEmpty());
    EXPECT_EQ(t.rowCount(), 6);

    struct Case {
        const char *name;
        QString term;
        QVariantMap params;
        QStringList codes;
    };
    const QList<Case> cases = {
        {"guard is", u"M.SYAIN_ID = :SYAIN_ID"_s, {{"SYAIN_ID", u"0000000012"_s}}, {u"A2"_s}},
        {"guard is not", u"M.SYAIN_ID <> :SYAIN_ID"_s, {{"SYAIN_ID", u"0000000012"_s}}, {u"A1"_s}},
        {"variable hours", u"S.HENKEI_JIKAN_FLG IS NOT NULL"_s, {}, {u"A2"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Query q = query(jan(1), jan(31));
        q.terms.terms << c.term;
        q.terms.params = c.params;
        // The same table is built again for the next case, so the codes also show that a build
        // replaces the guards of the one before.
        ASSERT_TRUE(build(t, *jisseki, q));
        QStringList codes;
        for (const Guard &g : t.guards()) codes << g.SYAIN_CD;
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(ZangyoBuild, CancelKeepsFilledDaysAndSkipsThePeriodTotal)
{
    row("0000000011", jan(3), 8);
    row("0000000011", jan(4), 8, 0, 2);
    row("0000000011", jan(20), 8);
    Table t;
    // The callback gets the progress and answers whether to go on. It refuses from 4 on, after
    // January 3 is filled and before January 20 is; build then returns false but still sums what
    // it filled.
    EXPECT_FALSE(build(t, *jisseki, query(jan(1), jan(31)), [](int done) { return done < 4; }));
    EXPECT_EQ(t.cell(t.dayColumn(jan(3)), 2), u"8.00"_s);
    EXPECT_EQ(t.cell(t.dayColumn(jan(20)), 2), QString());
    // Running sum of what was filled (the holiday day left out).
    EXPECT_EQ(t.cell(t.totalColumn(), 2), u"8.00"_s);
}
