/*
 * Checks the arithmetic and the editing rules of billing and pay patterns at two levels. The plain
 * tests call functions of the patterns namespace directly with numbers, nulls and times. The
 * PatternData tests work through live datasets: seedSite stores one site with a row of each
 * pattern kind, then opens the masters and the site, and typed text drives the rules that derive
 * hourly amounts, total the breaks, clear unlisted words and refuse posts or new rows. Datasets
 * ending in _M hold the masters, their namesakes the rows of the open site. Rows have to be stored
 * before the datasets open.
 */
#include "ClientFixture.h"

#include "core/PatternRules.h"

namespace {

using patterns::PayKind;

const QString G1 = QStringLiteral("0000000001");
// Also the ID of a master pattern that the tests expect in the database already, since seedSite
// inserts site rows only.
const QString P1 = QStringLiteral("0000000001");

TEST(PatternRules, FixedPointArithmetic)
{
    EXPECT_DOUBLE_EQ(patterns::fixedProduct(2.5, 1234.5678).toDouble(), 3086.4195);
    EXPECT_DOUBLE_EQ(patterns::fixedProduct(2, 1500).toDouble(), 3000.0);
    // Operands are taken to four decimals, the product rounded to four.
    EXPECT_DOUBLE_EQ(patterns::fixedProduct(1.00005, 1).toDouble(), 1.0001);
    // The exact product is 0.11108889, which rounds to 0.1111 at four decimals.
    EXPECT_DOUBLE_EQ(patterns::fixedProduct(0.3333, 0.3333).toDouble(), 0.1111);
    EXPECT_DOUBLE_EQ(patterns::fixedProduct(-2.5, 1234.5678).toDouble(), -3086.4195);
    // A null operand on either side gives a null product, not zero.
    EXPECT_TRUE(patterns::fixedProduct(QVariant(), 100).isNull());
    EXPECT_TRUE(patterns::fixedProduct(2, QVariant()).isNull());

    EXPECT_DOUBLE_EQ(patterns::breakTotal(0.5, 0.5).toDouble(), 1.0);
    // One missing part counts as zero, but two missing parts give null. A sum of exactly zero,
    // such as 0.5 and -0.5, is null as well.
    EXPECT_DOUBLE_EQ(patterns::breakTotal(0.75, QVariant()).toDouble(), 0.75);
    EXPECT_TRUE(patterns::breakTotal(QVariant(), QVariant()).isNull());
    EXPECT_TRUE(patterns::breakTotal(0.5, -0.5).isNull());
}

TEST(PatternRules, HourlyAmounts)
{
    // The result is optional, so it is dereferenced here; a missing amount or missing hours gives
    // an empty one.
    EXPECT_DOUBLE_EQ(*patterns::masterHourlyAmount(12000, 8), 1500.0);
    EXPECT_FALSE(patterns::masterHourlyAmount(12000, QVariant()));
    EXPECT_FALSE(patterns::masterHourlyAmount(QVariant(), 8));

    // Unpaid breaks are taken off the hours before dividing: 12000 / (8 - 1). Paid breaks stay in,
    // so the same row gives 12000 / 8 = 1500. A null break counts as zero, and hours of zero or
    // less give no amount.
    struct Case { QVariant daily, kihon, kyukei; bool paid; std::optional<double> hourly; } cases[] = {
        {12000, 8, 1, false, 12000.0 / 7},
        {12000, 8, 1, true, 1500.0},
        {10000, 8, 1, false, 10000.0 / 7},
        {10000, 8, 1, true, 1250.0},
        {12000, 8, QVariant(), false, 1500.0},
        {12000, 8, 8, false, std::nullopt},            // no hours left
        {12000, QVariant(), 1, false, std::nullopt},   // negative hours leave it unchanged
        {12000, QVariant(), 1, true, std::nullopt},
        {QVariant(), 8, 1, false, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto h = patterns::siteHourlyAmount(c.daily, c.kihon, c.kyukei, c.paid);
        // Fatal on a mismatch, so the dereference of the expected value below is reached only when
        // both sides hold one.
        ASSERT_EQ(h.has_value(), c.hourly.has_value()) << c.kihon.toString().toStdString();
        if (h) EXPECT_DOUBLE_EQ(*h, *c.hourly);
    }
}

TEST(PatternRules, WorkingHoursOfASite)
{
    // All times share one date, so only the time of day can tell the start from the end.
    auto at = [](int h, int m) { return QVariant(QDateTime(QDate(1899, 12, 31), QTime(h, m))); };
    EXPECT_DOUBLE_EQ(patterns::workingHours(at(8, 0), at(17, 0)).toDouble(), 9.0);
    // An end earlier than the start falls on the next day: 22:00 to 6:00 is 2 + 6 = 8 hours.
    EXPECT_DOUBLE_EQ(patterns::workingHours(at(22, 0), at(6, 0)).toDouble(), 8.0);
    // Equal times mean a full day, not zero hours.
    EXPECT_DOUBLE_EQ(patterns::workingHours(at(9, 0), at(9, 0)).toDouble(), 24.0);
    EXPECT_DOUBLE_EQ(patterns::workingHours(at(8, 30), at(17, 15)).toDouble(), 8.75);
    EXPECT_TRUE(patterns::workingHours(at(8, 0), QVariant()).isNull());
    EXPECT_TRUE(patterns::workingHours(QVariant(), at(8, 0)).isNull());
}

TEST(PatternRules, BasePayWordsFollowTheWorkKind)
{
    // The monthly list has one word more than the daily and hourly ones, 隊員の月給, hence 15 against
    // 14.
    const QStringList monthly = patterns::basePayWords(PayKind::Monthly, QStringLiteral("日勤"));
    EXPECT_EQ(monthly.size(), 15);
    EXPECT_TRUE(monthly.contains(QStringLiteral("隊員の月給")));
    EXPECT_TRUE(monthly.contains(QStringLiteral("時間額F")));
    for (PayKind k : {PayKind::Daily, PayKind::Hourly}) {
        const QStringList w = patterns::basePayWords(k, QStringLiteral("日勤"));
        EXPECT_EQ(w.size(), 14);
        EXPECT_FALSE(w.contains(QStringLiteral("隊員の月給")));
    }
    // For 欠勤 the pay kind makes no difference to the size: each list shrinks to 8 words, without
    // the monthly word and 時間額A but with the daily amounts.
    for (PayKind k : {PayKind::Monthly, PayKind::Daily, PayKind::Hourly}) {
        const QStringList w = patterns::basePayWords(k, QStringLiteral("欠勤"));
        EXPECT_EQ(w.size(), 8);
        EXPECT_FALSE(w.contains(QStringLiteral("隊員の月給")));
        EXPECT_FALSE(w.contains(QStringLiteral("時間額A")));
        EXPECT_TRUE(w.contains(QStringLiteral("日額F")));
    }
}

// A site with one billing and one pay pattern (8 hours, a 1-hour break).
class PatternData : public ClientFixture {
protected:
    // Stores the site and its two pattern rows first and opens the datasets afterwards, so that
    // opening reads them. breaksPaid goes into K_KYUKEI_CAL_FLG, which decides whether the site's
    // hourly amounts leave the break out of the hours. The fatal check on Master_Open ends only
    // this helper, not the test that called it.
    void seedSite(int breaksPaid)
    {
        sql(QStringLiteral("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, K_KYUKEI_CAL_FLG) VALUES ('%1', '1', '本社ビル', %2)")
                .arg(G1).arg(breaksPaid));
        sql(QStringLiteral("INSERT INTO T_S_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN, KYUKEI_JIKAN)"
                           " VALUES ('%1', '%2', '1', '日勤', '平日', 8, 1)").arg(G1, P1));
        sql(QStringLiteral("INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN, KYUKEI_JIKAN_D, KYUKEI_JIKAN)"
                           " VALUES ('%1', '%2', '1', '日勤', '平日', 8, 1, 1)").arg(G1, P1));
        ASSERT_TRUE(lookup->Master_Open());
        openSite(G1);
        dm->CDS_S_PATTERN_M.open();
        dm->CDS_K_PATTERN_M.open();
    }
    // Enters the amounts through setText, as a user's typing would, because the hourly amounts are
    // expected to follow typed input. The row has to be in edit state already.
    static void typeAllDaily(ds::ClientDataSet &d, const QString &text)
    {
        for (int n = 1; n <= 6; ++n) d.fieldByName(QStringLiteral("HI_TANKA%1").arg(n)).setText(text);
    }
    // Streams the index n on failure, so a report tells which of the six amounts is off.
    static void expectAllHourly(ds::ClientDataSet &d, double expected)
    {
        for (int n = 1; n <= 6; ++n)
            EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("JIKAN_TANKA%1").arg(n)).asFloat(), expected) << n;
    }
};

// Walks through one master edit and one site edit in which every step builds on the values the
// step before left, so the order of the typed changes matters. The master divides by KIHON_JIKAN
// alone, while the site also looks at the break and at the site's flag.
TEST_F(PatternData, HourlyAmountsFollowTheDailyAmounts)
{
    seedSite(0);
    // Master: 8 hours within the standard time; the break does not count.
    ds::ClientDataSet &master = dm->CDS_K_PATTERN_M;
    ASSERT_TRUE(master.locate(QStringLiteral("PATTERN_ID"), P1));
    ASSERT_DOUBLE_EQ(get(master, "KYUKEI_JIKAN").toDouble(), 1.0);
    master.edit();
    typeAllDaily(master, QStringLiteral("12000"));
    expectAllHourly(master, 1500.0);
    // A change of hours recomputes from the daily amounts already there: 12000 / 10 = 1200.
    type(master, "KIHON_JIKAN", QStringLiteral("10"));   // all six again
    expectAllHourly(master, 1200.0);
    type(master, "KYUKEI_JIKAN_D", QStringLiteral("2"));   // the break does not recompute
    expectAllHourly(master, 1200.0);
    type(master, "KIHON_JIKAN", QString());
    type(master, "HI_TANKA1", QStringLiteral("9000"));   // no hours: unchanged
    EXPECT_DOUBLE_EQ(get(master, "JIKAN_TANKA1").toDouble(), 1200.0);
    type(master, "HI_TANKA2", QString());                // a cleared daily amount keeps its hourly
    EXPECT_DOUBLE_EQ(get(master, "JIKAN_TANKA2").toDouble(), 1200.0);
    // Drops the master edit, so none of these amounts is stored.
    master.cancel();

    // Site not paying breaks: 12,000 / 7; paying them: 12,000 / 8.
    ds::ClientDataSet &site = dm->CDS_K_PATTERN;
    site.edit();
    typeAllDaily(site, QStringLiteral("12000"));
    expectAllHourly(site, 12000.0 / 7);
    // The field keeps the unrounded 1714.2857... and only its display text is cut to two decimals.
    EXPECT_EQ(site.fieldByName(QStringLiteral("JIKAN_TANKA1")).displayText(), QStringLiteral("1,714.29"));
    // The flag is changed on the site record while the pattern row is still being edited, so both
    // datasets are in use at once.
    dm->CDS_GENBA.edit();
    set(dm->CDS_GENBA, "K_KYUKEI_CAL_FLG", 1);
    dm->CDS_GENBA.post();
    expectAllHourly(site, 12000.0 / 7);   // the flag itself recomputes nothing
    // Typing the same 12000 again still triggers the calculation, which now finds the flag set and
    // divides by the full 8 hours.
    typeAllDaily(site, QStringLiteral("12000"));
    expectAllHourly(site, 1500.0);

    // Break change recomputes; hours of zero or less leave the amounts.
    dm->CDS_GENBA.edit();
    set(dm->CDS_GENBA, "K_KYUKEI_CAL_FLG", 0);
    dm->CDS_GENBA.post();
    // Six hours remain after the break, so 12000 / 6 = 2000. The total KYUKEI_JIKAN is updated by
    // the same change.
    type(site, "KYUKEI_JIKAN_D", QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(get(site, "KYUKEI_JIKAN").toDouble(), 2.0);
    expectAllHourly(site, 2000.0);
    // 8 - 8 leaves no hours, so the earlier 2000 stays instead of being cleared or divided by
    // zero.
    type(site, "KYUKEI_JIKAN_D", QStringLiteral("8"));
    expectAllHourly(site, 2000.0);
    type(site, "KIHON_JIKAN", QString());
    type(site, "KYUKEI_JIKAN_D", QStringLiteral("1"));   // hours -1: unchanged
    expectAllHourly(site, 2000.0);
    // A typed hourly amount stays until its sources change again.
    type(site, "KYUKEI_JIKAN_D", QStringLiteral("2"));
    // Restoring 8 hours against the 2-hour break gives 6 hours again, the basis for the 2000
    // expected below.
    type(site, "KIHON_JIKAN", QStringLiteral("8"));
    type(site, "JIKAN_TANKA3", QStringLiteral("1800"));
    EXPECT_DOUBLE_EQ(get(site, "JIKAN_TANKA3").toDouble(), 1800.0);
    // Retyping the daily amount overwrites the 1800 typed by hand.
    type(site, "HI_TANKA3", QStringLiteral("12000"));
    EXPECT_DOUBLE_EQ(get(site, "JIKAN_TANKA3").toDouble(), 2000.0);
}

TEST_F(PatternData, BreakTotalOfBothPayDatasets)
{
    seedSite(0);
    // The master and site pay datasets must total the breaks alike, so both go through the same
    // steps: 0.5 + 0.5 = 1, then 0.5 + 0.25 = 0.75, then null once both parts are cleared.
    for (ds::ClientDataSet *d : {&dm->CDS_K_PATTERN_M, &dm->CDS_K_PATTERN}) {
        d->first();
        d->edit();
        type(*d, "KYUKEI_JIKAN_D", QStringLiteral("0.5"));
        type(*d, "KYUKEI_JIKAN_N", QStringLiteral("0.5"));
        EXPECT_DOUBLE_EQ(get(*d, "KYUKEI_JIKAN").toDouble(), 1.0);
        type(*d, "KYUKEI_JIKAN_N", QStringLiteral("0.25"));
        EXPECT_DOUBLE_EQ(get(*d, "KYUKEI_JIKAN").toDouble(), 0.75);
        type(*d, "KYUKEI_JIKAN_D", QString());
        type(*d, "KYUKEI_JIKAN_N", QString());
        EXPECT_TRUE(get(*d, "KYUKEI_JIKAN").isNull());
        d->cancel();
    }
}

TEST_F(PatternData, TypedWordsOutsideTheListAreCleared)
{
    seedSite(0);
    // workKubun is null where the word list does not depend on the work kind; kept tells whether
    // the typed text should survive.
    struct Case { ds::ClientDataSet *d; const char *field; const char *workKubun; const char *text; bool kept; };
    const QList<Case> cases{
        {&dm->CDS_S_PATTERN_M, "KYUJITSU_KUBUN", nullptr, "休日", true},
        {&dm->CDS_S_PATTERN, "KYUJITSU_KUBUN", nullptr, "休", false},
        {&dm->CDS_K_PATTERN, "KYUJITSU_KUBUN", nullptr, "", false},
        {&dm->CDS_S_PATTERN, "CAL_KUBUN", nullptr, "円/サイクル", true},
        {&dm->CDS_S_PATTERN_M, "CAL_KUBUN", nullptr, "円/月", false},
        {&dm->CDS_K_PATTERN_M, "CAL_KUBUN_GEKKYU", "日勤", "隊員の月給", true},
        {&dm->CDS_K_PATTERN, "CAL_KUBUN_NIKKYU", "日勤", "隊員の月給", false},
        {&dm->CDS_K_PATTERN, "CAL_KUBUN_JIKYU", "日勤", "時間額C", true},
        {&dm->CDS_K_PATTERN, "CAL_KUBUN_GEKKYU", "欠勤", "隊員の月給", false},
        {&dm->CDS_K_PATTERN_M, "CAL_KUBUN_NIKKYU", "欠勤", "時間額A", false},
        {&dm->CDS_K_PATTERN_M, "CAL_KUBUN_JIKYU", "欠勤", "日額A", true},
        {&dm->CDS_K_PATTERN, "NISSU_KUBUN", nullptr, "巡回", true},
        {&dm->CDS_K_PATTERN_M, "NISSU_KUBUN", nullptr, "日中", false},
        {&dm->CDS_K_PATTERN, "NISSU_TANI", nullptr, "回", true},
        {&dm->CDS_K_PATTERN_M, "NISSU_TANI", nullptr, "時間", false},
    };
    for (const Case &c : cases) {
        ds::ClientDataSet &d = *c.d;
        d.first();
        d.edit();
        // The work kind comes before the typed word, because it selects the list the word is
        // checked against: 隊員の月給 is kept for 日勤 but cleared for 欠勤.
        if (c.workKubun) set(d, "WORK_KUBUN", QString::fromUtf8(c.workKubun));
        set(d, c.field, QStringLiteral("平日"));   // assigned by code: not checked
        type(d, c.field, QString::fromUtf8(c.text));
        // A rejected word leaves the field null; the 平日 assigned before it does not come back.
        if (c.kept) EXPECT_EQ(get(d, c.field).toString(), QString::fromUtf8(c.text)) << c.field << " " << c.text;
        else EXPECT_TRUE(get(d, c.field).isNull()) << c.field << " " << c.text;
        // Undoes the edit, so the next case on the same dataset starts from the stored row.
        d.cancel();
    }
    // Unlisted words are cleared silently; a warning comes only when a row is posted.
    EXPECT_TRUE(messagesShown().isEmpty());
}

TEST_F(PatternData, APatternRowNeedsItsWorkDayKindAndNoRowCanBeAdded)
{
    seedSite(0);
    for (ds::ClientDataSet *d : {&dm->CDS_S_PATTERN_M, &dm->CDS_K_PATTERN_M, &dm->CDS_S_PATTERN, &dm->CDS_K_PATTERN}) {
        // Emptied on each pass, since exactly one message is expected per dataset.
        messagesShown().clear();
        d->first();
        d->edit();
        // Not a listed word, so it is cleared to null, and that null is what makes the post below
        // abort.
        type(*d, "KYUJITSU_KUBUN", QStringLiteral("平"));
        EXPECT_THROW(d->post(), ds::Abort);
        ASSERT_EQ(messagesShown().size(), 1);
        EXPECT_EQ(messagesShown().first().first, messages::Kind::Warning);
        EXPECT_EQ(messagesShown().first().second, QStringLiteral("就労区分を選択してください。"));
        // The refused post leaves the row in edit state, so the value can be corrected and posted
        // at once.
        EXPECT_EQ(d->state(), ds::DataSetState::Edit);
        type(*d, "KYUJITSU_KUBUN", QStringLiteral("休日"));
        d->post();

        const int rows = d->recordCount();
        // Both ways of adding a row abort before anything changes: the count stays and the dataset
        // is back in browse state.
        EXPECT_THROW(d->append(), ds::Abort);
        EXPECT_THROW(d->insert(), ds::Abort);
        EXPECT_EQ(d->recordCount(), rows);
        EXPECT_EQ(d->state(), ds::DataSetState::Browse);
        // Opening clears a flag left set.
        dm->SetPatternAppendFlg(true);
        d->close();
        d->open();
        EXPECT_THROW(d->append(), ds::Abort);
    }
}

TEST_F(PatternData, NewSiteIsSeededWithTheMastersAsStored)
{
    // The masters are changed in the database before Master_Open, so that the lookup datasets load
    // these values.
    sql(QStringLiteral("UPDATE T_K_PATTERN_M SET HI_TANKA1 = 12000, JIKAN_TANKA1 = 1600, CAL_KUBUN_GEKKYU = '時間額A' WHERE PATTERN_ID = '%1'").arg(P1));
    sql(QStringLiteral("UPDATE T_S_PATTERN_M SET TANKA = 15000.5, HAYADE_TANKA = 2000 WHERE PATTERN_ID = '%1'").arg(P1));
    ASSERT_TRUE(lookup->Master_Open());
    openSite(QString());
    dm->CDS_GENBA.append();
    const QString site = get(dm->CDS_GENBA, "GENBA_ID").toString();
    // Needs the appended site record, whose GENBA_ID every copied row must carry.
    dm->SeedSitePatterns();

    // The flag is down again after copying, so the refusal of new rows is back in force, as the
    // last append below shows.
    EXPECT_FALSE(dm->PatternAppendFlg);
    EXPECT_EQ(dm->CDS_S_PATTERN.recordCount(), lookup->CDS_T_S_PATTERN_M.recordCount());
    EXPECT_EQ(dm->CDS_K_PATTERN.recordCount(), lookup->CDS_T_K_PATTERN_M.recordCount());
    EXPECT_GT(dm->CDS_K_PATTERN.recordCount(), 0);
    EXPECT_EQ(dm->CDS_K_PATTERN.recNo(), 1);
    for (ds::ClientDataSet *d : {&dm->CDS_S_PATTERN, &dm->CDS_K_PATTERN}) {
        ASSERT_TRUE(d->locate(QStringLiteral("PATTERN_ID"), P1));
        EXPECT_EQ(get(*d, "GENBA_ID").toString(), site);
        EXPECT_EQ(get(*d, "PATTERN_CD").toString(), QStringLiteral("1"));
        EXPECT_EQ(get(*d, "KYUJITSU_KUBUN").toString(), QStringLiteral("平日"));
    }
    // The master's hourly amount, not the one derived while copying.
    EXPECT_DOUBLE_EQ(get(dm->CDS_K_PATTERN, "JIKAN_TANKA1").toDouble(), 1600.0);
    // 12000 over the master's 8 hours would be 1500, so the 1600 above shows that the stored
    // amount won over the derived one.
    EXPECT_DOUBLE_EQ(get(dm->CDS_K_PATTERN, "HI_TANKA1").toDouble(), 12000.0);
    EXPECT_DOUBLE_EQ(get(dm->CDS_K_PATTERN, "KYUKEI_JIKAN").toDouble(), 1.0);
    EXPECT_EQ(get(dm->CDS_K_PATTERN, "CAL_KUBUN_GEKKYU").toString(), QStringLiteral("時間額A"));
    EXPECT_DOUBLE_EQ(get(dm->CDS_S_PATTERN, "TANKA").toDouble(), 15000.5);
    EXPECT_EQ(get(dm->CDS_S_PATTERN, "CAL_KUBUN").toString(), QStringLiteral("円/日"));
    EXPECT_THROW(dm->CDS_S_PATTERN.append(), ds::Abort);
}

}
