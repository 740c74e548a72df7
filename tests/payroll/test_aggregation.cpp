// Opening a new statement and filling it from the results, standing items,
// advances and day marks.
#include "StatementFixture.h"

using namespace Qt::StringLiterals;

namespace {

class Aggregation : public StatementFixture {};

// Opening fills the datasets alone: the header stays in Insert state with its key already
// assigned, and each date of the period has its per-date row before any aggregation runs.
TEST_F(Aggregation, OpeningANewStatementPreparesItWithoutWriting)
{
    struct Case {
        QString guard;
        QDate first, last;
        int perDateRows;
        QString method;
        QVariant monthlyBase;
    };
    const Case cases[] = {
        {Guard, QDate(2011, 1, 1), QDate(2011, 1, 31), 31, u"日給"_s, QVariant()},
        {Guard, QDate(2011, 1, 15), QDate(2011, 1, 15), 1, u"日給"_s, QVariant()},
        {Monthly, QDate(2011, 1, 1), QDate(2011, 1, 31), 31, u"月給"_s, 250000.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.guard.toStdString() + " " + c.first.toString(u"MM/dd"_s).toStdString());
        openNew(c.guard, c.first, c.last);
        EXPECT_EQ(header().state(), ds::DataSetState::Insert);
        // The 31st is expected for the one-day period of the 15th as well, so this date does not
        // follow the last day of the period.
        EXPECT_EQ(get(header(), "SYUKEI_DATE").toDateTime(), day(31));
        EXPECT_EQ(get(header(), "HAKKO_DATE").toDateTime(), QDateTime(QDate(2011, 2, 25), QTime(0, 0)));
        EXPECT_EQ(get(header(), "S_DATE").toDateTime().date(), c.first);
        EXPECT_EQ(get(header(), "E_DATE").toDateTime().date(), c.last);
        EXPECT_EQ(get(header(), "KYUYO_Y").toInt(), 2011);
        EXPECT_EQ(get(header(), "KYUYO_M").toInt(), 1);
        EXPECT_EQ(get(header(), "SYOZOKU_ID").toString(), u"0000000001"_s);
        EXPECT_EQ(get(header(), "KIHON_HOU").toString(), c.method);
        EXPECT_DOUBLE_EQ(num(header(), "SYOTEI_JIKAN_HI"), 8);
        // Compared as a variant, because the guard paid by the day must have null here and a 0
        // would have to fail.
        EXPECT_EQ(get(header(), "KIHON_KIN_TSUKI"), c.monthlyBase);
        EXPECT_EQ(dateSums().recordCount(), c.perDateRows);
        EXPECT_FALSE(dateSums().controlsDisabled());
        QStringList expected;
        for (QDate d = c.first; d <= c.last; d = d.addDays(1)) expected << d.toString(u"MM/dd"_s);
        EXPECT_EQ(days(dateSums()), expected);
        // The per-date rows carry the key of a header that is not stored yet, so the key must
        // exist before these rows are made.
        EXPECT_EQ(column(dateSums(), "KYUYO_ID").constFirst().toString(), key());
        for (ds::ClientDataSet *d : {&lines(), &perDay(), &monthly(), &deductions(), &advances()})
            EXPECT_TRUE(d->isActive() && d->isEmpty());
    }
    for (const char *table : {"T_KYUYO", "T_KYUYO_TEATE_HI", "T_LOG"})
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1"_s.arg(QLatin1String(table))), 0) << table;
}

// The fixture gives the 20th the key M01 and the 1st the key M20. Reading in key order would
// therefore turn the list round, and the expected order can only come from the dates.
TEST_F(Aggregation, DayLinesComeFromPatternedRowsInDateOrder)
{
    openNew();
    ASSERT_TRUE(aggregateAll());
    ASSERT_EQ(lines().recordCount(), 20);
    QStringList expected;
    for (int d = 1; d <= 20; ++d) expected << QDate(2011, 1, d).toString(u"MM/dd"_s);
    EXPECT_EQ(days(lines()), expected);   // the row without pattern on the 5th gives no line
    for (lines().first(); !lines().eof(); lines().next()) {
        const int d = get(lines(), "MEISAI_DATE").toDateTime().date().day();
        SCOPED_TRACE(d);
        EXPECT_EQ(get(lines(), "GENBA_NAME").toString(), u"駅前工事"_s);
        EXPECT_EQ(get(lines(), "JOBAN").toDateTime(), QDateTime(QDate(2011, 1, d), QTime(8, 0)));
        EXPECT_DOUBLE_EQ(num(lines(), "NIKKYU"), 9000);
        EXPECT_DOUBLE_EQ(num(lines(), "JIKYU"), 1125);
        EXPECT_DOUBLE_EQ(num(lines(), "KYUKEI_JIKAN"), 1);
        // The absence multiplier is a copy of the row's base multiplier: 1.2 on the 8th and 9th,
        // 1.0 on the other days.
        EXPECT_DOUBLE_EQ(num(lines(), "KEKKIN_RITSU"), num(lines(), "KIHON_RITSU"));
        EXPECT_GT(num(lines(), "KIN_TOTAL"), 0);   // priced, the cancelled one too
        // A cancelled day keeps its price but counts as no working day, so the three day-count
        // fields the pattern would supply stay null.
        if (d == 7) {
            EXPECT_EQ(get(lines(), "TYUSHI_FLG").toString(), u"中止"_s);
            for (const char *f : {"NISSU_KUBUN", "NISSU", "NISSU_TANI"}) EXPECT_TRUE(get(lines(), f).isNull()) << f;
        } else {
            EXPECT_EQ(get(lines(), "NISSU_KUBUN").toString(), u"日勤"_s);
            EXPECT_DOUBLE_EQ(num(lines(), "NISSU"), 1);
            EXPECT_EQ(get(lines(), "NISSU_TANI").toString(), u"日"_s);
        }
    }
    // Guard-price kinds take the site's K_*_RITSU, the others K_*_RITSU_F.
    const char *premiums[] = {"HAYADE_RITSU", "ZANGYO_RITSU", "ZANGYO60_RITSU", "SHINYA_RITSU",
                              "KYUJITSU_RITSU", "CHIKOKU_RITSU", "SOTAI_RITSU"};
    struct Case {
        int day;
        QString kind;
        double firstPremium, baseRate;
    };
    for (const Case &c : {Case{8, u"隊員の時給"_s, 1.1, 1.2}, Case{9, u"日額A"_s, 2.1, 1.2}, Case{10, u"隊員の日給"_s, 1.1, 1.0}}) {
        SCOPED_TRACE(c.day);
        // The reads below take the current row, so a failed search must end the test instead of
        // checking whichever line was current before.
        ASSERT_TRUE(lines().locate(u"MEISAI_DATE"_s, day(c.day)));
        EXPECT_EQ(get(lines(), "CAL_KUBUN").toString(), c.kind);
        // The site's multipliers rise by 0.1 in the order of the array: for i = 6 the guard price
        // gives 1.1 + 0.6 = 1.7 and the fixed price 2.1 + 0.6 = 2.7. The tolerance absorbs the
        // binary error of 0.1 * i.
        for (int i = 0; i < 7; ++i) EXPECT_NEAR(num(lines(), premiums[i]), c.firstPremium + 0.1 * i, 1e-9) << premiums[i];
        EXPECT_DOUBLE_EQ(num(lines(), "KIHON_RITSU"), c.baseRate);
        EXPECT_DOUBLE_EQ(num(lines(), "KEKKIN_RITSU"), c.baseRate);
    }
}

TEST_F(Aggregation, DaysWithoutWorkGetBlankLinesAfterTheRows)
{
    // The fixture leaves this setting null, which gives the worked days only. With "1" the 11
    // dates from the 21st to the 31st are added to the 20 lines; the 5th has a line already and
    // gets no second one.
    company(u"KYOYO_HIKADO_OUT_FLG"_s, u"1"_s);
    openNew();
    ASSERT_TRUE(aggregateAll());
    ASSERT_EQ(lines().recordCount(), 31);
    const QStringList all = days(lines());
    QStringList blanks;
    for (int d = 21; d <= 31; ++d) blanks << QDate(2011, 1, d).toString(u"MM/dd"_s);
    EXPECT_EQ(all.mid(20), blanks);
    // Lands among the blank lines, which carry a date but neither site, hours nor price.
    lines().moveTo(25);
    for (const char *f : {"GENBA_ID", "CAL_KUBUN", "JOBAN", "KIHON_JIKAN", "NIKKYU", "KIN_TOTAL", "NISSU_KUBUN"})
        EXPECT_TRUE(get(lines(), f).isNull()) << f;
}

TEST_F(Aggregation, AllowancesStandingItemsAndPaidLeave)
{
    openNew();
    ASSERT_TRUE(aggregateAll());
    QStringList allowances;
    // The record number counts from 1 and the list from 0, hence the - 1. A per-day allowance has
    // no site, which leaves two spaces in a row in its text.
    for (perDay().first(); !perDay().eof(); perDay().next())
        allowances << days(perDay()).at(perDay().recNo() - 1) + u" "_s + get(perDay(), "KUBUN").toString() + u" "_s
                          + get(perDay(), "GENBA_ID").toString() + u" "_s + get(perDay(), "KINGAKU").toString();
    // The per-job lines first.
    EXPECT_EQ(allowances, (QStringList{u"01/03 業務別 %1 800"_s.arg(Site), u"01/05 業務別 %1 400"_s.arg(Site),
                                       u"01/04 日別  1000"_s}));
    // Of the two standing allowances only the "月別" one arrives here. The "日別" one of 3,000 is
    // absent from this list and from the per-day rows above.
    EXPECT_EQ(column(monthly(), "TEATE_ID"), QVariantList{MonthTaxed});
    EXPECT_EQ(column(monthly(), "KINGAKU"), QVariantList{10000.0});
    EXPECT_EQ(column(deductions(), "KOJO_ID"), QVariantList{Deduction});
    // Three half days and one full day: 3 * 0.5 + 1 = 2.5. The "公休" of the 15th does not count,
    // nor does the leave on February 1, after the period.
    EXPECT_DOUBLE_EQ(num(header(), "YUKYU_DAY"), 2.5);
    // The per-date sums carry the per-day allowance of the 4th.
    ASSERT_TRUE(dateSums().locate(u"MEISAI_DATE"_s, day(4)));
    EXPECT_DOUBLE_EQ(num(dateSums(), "IN_KIN"), 1000);
    EXPECT_GT(num(header(), "SHIKYU_KEI"), 0);

    // A guard without marks: null.
    openNew(Monthly);
    ASSERT_TRUE(aggregateAll());
    EXPECT_TRUE(get(header(), "YUKYU_DAY").isNull());
    EXPECT_DOUBLE_EQ(num(header(), "KIHON_KIN_TSUKI"), 250000);
    EXPECT_EQ(script.unexpectedCount(), 0);
}

TEST_F(Aggregation, AdvancesAreTakenUpToTheCutOff)
{
    // With "給与締日" the cut-off is January 31, that day included, so A2 is taken and A3 of 02/10 is
    // not. With "給与支給日" it is the pay day, 02/25, which lets A3 in; without a pay day nothing is
    // taken. The lists are in date order, A4 of the 15th before A2 of the 31st.
    struct Case {
        QString cutOff;
        QDateTime payDay;
        QStringList taken;
    };
    const QDateTime payDay(QDate(2011, 2, 25), QTime(0, 0));
    const Case cases[] = {
        {u"給与締日"_s, payDay, {u"A1"_s, u"A4"_s, u"A2"_s}},
        {u"給与支給日"_s, payDay, {u"A1"_s, u"A4"_s, u"A2"_s, u"A3"_s}},
        {u"給与支給日"_s, QDateTime(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cutOff.toStdString() + " " + c.payDay.toString().toStdString());
        company(u"K_KARI_SHIMEBI"_s, c.cutOff);
        kyuyo->SetHakkoDate(c.payDay);
        openNew();
        // Needs the key of the statement just opened, so it has to run after openNew and before
        // the aggregation. An advance settled by this very statement is taken again, while A5,
        // settled by another one, stays out.
        settleA4ByOpenStatement();
        ASSERT_TRUE(aggregateAll());
        QStringList taken;
        for (const QVariant &v : column(advances(), "KARI_ID")) taken << v.toString();
        EXPECT_EQ(taken, c.taken);
        for (advances().first(); !advances().eof(); advances().next()) {
            EXPECT_EQ(get(advances(), "KYUYO_ID").toString(), key());
            // The row gets a ten-character key of its own; the source's short key, such as "A1",
            // is kept in KARI_ID.
            EXPECT_EQ(get(advances(), "K_KARI_ID").toString().size(), 10);
            EXPECT_EQ(get(advances(), "MEIMOKU").toString(), u"生活費"_s);
        }
    }
}

// The switches go by position: the first rebuilds the day lines from the results, the third the
// paid leave, the fourth and fifth the allowances. The totals are recomputed even when only one
// part is chosen.
TEST_F(Aggregation, OnlyTheChosenPartsAreRebuilt)
{
    openNew();
    ASSERT_TRUE(aggregateAll());
    const QVariantList amounts = column(lines(), "KIN_TOTAL");
    const double gross = num(header(), "SHIKYU_KEI");

    // Sources change; only paid leave (and the totals) follow.
    sql(u"INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES ('3', '%1', '%2', 500)"_s
            .arg(Guard, MonthFree));
    mark(Guard, QDate(2011, 1, 20), u"午後有休"_s);
    set(header(), "SHIKYU_KEI", 1);
    ASSERT_TRUE(kyuyo->K_KANSEI_SYUKEI(false, false, true, false, false, false));
    EXPECT_DOUBLE_EQ(num(header(), "YUKYU_DAY"), 3);
    EXPECT_DOUBLE_EQ(num(header(), "SHIKYU_KEI"), gross);
    EXPECT_EQ(monthly().recordCount(), 1);
    EXPECT_EQ(column(lines(), "KIN_TOTAL"), amounts);

    // A wage-base allowance on a worked day: the allowance switches alone
    // leave the day-line amounts as they were; the results switch reprices.
    dayAllowance(u"D2"_s, Guard, QDate(2011, 1, 10), DayTaxed, 800);
    ASSERT_TRUE(kyuyo->K_KANSEI_SYUKEI(false, false, false, true, true, false));
    EXPECT_EQ(perDay().recordCount(), 4);
    EXPECT_EQ(monthly().recordCount(), 2);
    EXPECT_EQ(column(lines(), "KIN_TOTAL"), amounts);
    ASSERT_TRUE(kyuyo->K_KANSEI_SYUKEI(true, false, false, false, false, false));
    // The 800 adds 800 / 8 = 100 to the hourly rate of the 10th, so that day's hour of overtime
    // costs more once the line is priced again.
    EXPECT_NE(column(lines(), "KIN_TOTAL"), amounts);
    EXPECT_FALSE(kyuyo->CalcStop);
}

TEST_F(Aggregation, AFailedRunWarnsRestoresAndReportsFailure)
{
    // A per-job allowance with a null site makes the run fail in the allowance step.
    jobAllowance(u"J9"_s, Guard, QDate(2011, 1, 6), JobTaxed, 700, QVariant());
    openNew();
    messagesShown().clear();
    EXPECT_FALSE(aggregateAll());
    ASSERT_EQ(messagesShown().size(), 1);
    EXPECT_EQ(messagesShown().at(0).first, messages::Kind::Warning);
    EXPECT_EQ(messagesShown().at(0).second, u"業務別手当は現場を選択してください。"_s);
    // A failed run must still end the suspension of calculations and switch the controls of every
    // dataset back on; otherwise later edits would no longer recompute.
    EXPECT_FALSE(kyuyo->CalcStop);
    for (ds::ClientDataSet *d : statementSets()) EXPECT_FALSE(d->controlsDisabled());
    EXPECT_EQ(script.unexpectedCount(), 0);
    // The day lines that come after the allowances were not built.
    EXPECT_TRUE(lines().isEmpty());
}


TEST_F(Aggregation, AFailingReadShowsItsErrorPlainlyAndReportsFailure)
{
    openNew();
    messagesShown().clear();
    // The closed connection makes the first read fail. The result is kept in a variable so that
    // the connection is open again before an assertion can leave the test.
    DM_db_m->SQLC_DB.close();
    const bool ok = aggregateAll();
    DM_db_m->SQLC_DB.open();
    EXPECT_FALSE(ok);
    // A database error arrives as a script record without an icon, and messagesShown(), where the
    // warning of a refused allowance appears, stays empty.
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records.at(0).icon, Msg::IconNone);
    EXPECT_FALSE(script.records.at(0).text.isEmpty());
    EXPECT_TRUE(messagesShown().isEmpty());
    EXPECT_FALSE(kyuyo->CalcStop);
    for (ds::ClientDataSet *d : statementSets()) EXPECT_FALSE(d->controlsDisabled());
}

TEST_F(Aggregation, ThePerDateSumsAreRebuiltOutOfSight)
{
    openNew();
    // Connected after openNew, so the counters see the signals of the aggregation alone and not
    // those of filling the 31 rows at opening.
    int rowSignals = 0, resets = 0;
    QObject::connect(&dateSums(), &ds::ClientDataSet::rowChanged, [&] { ++rowSignals; });
    QObject::connect(&dateSums(), &ds::ClientDataSet::reset, [&] { ++resets; });
    ASSERT_TRUE(aggregateAll());
    // 31 dates were written one by one while nothing attached to them redrew.
    EXPECT_EQ(rowSignals, 0);
    // Once the controls are enabled again, a reset tells attached views to reload everything, in
    // place of one signal per row.
    EXPECT_GE(resets, 1);
    EXPECT_FALSE(dateSums().controlsDisabled());
    EXPECT_EQ(dateSums().recordCount(), 31);
}

}
