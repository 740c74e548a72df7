// The placement rows of the results module: typed texts, the checks before
// posting, the refused insert, loading, computed fields and the entry windows.
#include "ResultsFixture.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

class Records : public ResultsFixture {};

// Texts typed into a time field keep the day of the row and replace only the time. Whether seconds
// survive is decided by the secondTruncation callback.
TEST_F(Records, TimeTexts)
{
    struct Case {
        const char *text;
        bool truncate;
        QVariant expected;
    };
    const Case cases[] = {
        {"08:3 :  ", true, at(1, 8, 30)},        // blanks count as zeros
        {"08:30:45", true, at(1, 8, 30)},        // seconds dropped
        {"08:30:45", false, at(1, 8, 30, 45)},
        {"23:59:00", true, at(1, 23, 59)},
        {"  :  :  ", true, QVariant()},          // the empty mask clears
    };
    editRow(DailyRow);
    // K_GEBAN is put back to 18:00 before each text. No case expects 18:00, so a text that was
    // ignored would show up.
    for (const Case &c : cases) {
        // The case is captured by copy because the callback stays set after the loop variable is
        // gone.
        dm->secondTruncation = [c] { return c.truncate; };
        set("K_GEBAN", at(1, 18, 0));
        type("K_GEBAN", QString::fromUtf8(c.text));
        EXPECT_EQ(get("K_GEBAN"), c.expected) << c.text;
    }
    // A text that is no time keeps the value and says why.
    set("K_GEBAN", at(1, 18, 0));
    // Emptied first, so that the count of 1 below stands for this text alone.
    messagesShown().clear();
    EXPECT_THROW(type("K_GEBAN", u"25:00:  "_s), ds::Abort);
    EXPECT_EQ(get("K_GEBAN").toDateTime(), at(1, 18, 0));
    ASSERT_EQ(messagesShown().size(), 1);
    EXPECT_EQ(messagesShown().front(),
              qMakePair(messages::Kind::Error, u"入力した値は時刻として正しくありません。"_s));
}

// Two ways of handling an unknown text: a calculation kind that is not known clears the field,
// while an unknown pattern code throws and is not taken over.
TEST_F(Records, CodeAndKindTexts)
{
    editRow(DailyRow);
    for (const char *kind : {"隊員の日給", "隊員の時給", "隊員の月給", "時間額A", "時間額F", "日額A", "日額F"}) {
        type("K_CAL_KUBUN", QString::fromUtf8(kind));
        EXPECT_EQ(get("K_CAL_KUBUN").toString(), QString::fromUtf8(kind));
    }
    // The field holds 日額F from the loop, so null shows that the old value was cleared and not
    // kept.
    type("K_CAL_KUBUN", u"日額G"_s);
    EXPECT_TRUE(get("K_CAL_KUBUN").isNull());
    // A code the site lacks is refused.
    EXPECT_ANY_THROW(type("K_PATTERN_CD", u"77"_s));
    EXPECT_NE(get("K_PATTERN_CD").toString(), u"77"_s);
    type("K_PATTERN_CD", QString());
    EXPECT_TRUE(get("K_PATTERN_CD").isNull());
}

// What a post changes in the row: marks and units it does not know become null, and times move
// onto the row's day.
TEST_F(Records, ChecksBeforePost)
{
    struct Case {
        const char *trainee, *cancelled, *unit;
        QDateTime on, off;
        QVariant trainee2, cancelled2, unit2;
        QDateTime off2;
    };
    // The full-width ＊ stays and the half-width * is cleared; 中止 stays and 休 is cleared. An end
    // before the start goes to the next day: 22:00 to 06:00 ends on the 2nd. Equal times, 08:00
    // and 08:00, stay on the same day.
    const Case cases[] = {
        {"＊", "中止", "円/日", at(1, 22, 0), at(1, 6, 0), u"＊"_s, u"中止"_s, u"円/日"_s, at(2, 6, 0)},
        {"*", "休", "円/月", at(1, 8, 0), at(1, 8, 0), QVariant(), QVariant(), QVariant(), at(1, 8, 0)},
        {"", "", "円/サイクル", at(1, 9, 0), at(1, 17, 0), QVariant(), QVariant(), u"円/サイクル"_s, at(1, 17, 0)},
    };
    for (const Case &c : cases) {
        // The post ends editing, so the row is opened again for each case.
        editRow(DailyRow);
        set("MINARAI_FLG", QString::fromUtf8(c.trainee));
        set("TYUSHI_FLG", QString::fromUtf8(c.cancelled));
        set("S_CAL_KUBUN", QString::fromUtf8(c.unit));
        // Typed times stand on the placeholder day until the post.
        set("JOBAN", QDateTime(QDate(1899, 12, 31), c.on.time()));
        set("GEBAN", QDateTime(QDate(1899, 12, 31), c.off.time()));
        rows().post();
        EXPECT_EQ(get("MINARAI_FLG"), c.trainee2) << c.trainee;
        EXPECT_EQ(get("TYUSHI_FLG"), c.cancelled2) << c.cancelled;
        EXPECT_EQ(get("S_CAL_KUBUN"), c.unit2) << c.unit;
        EXPECT_EQ(get("JOBAN").toDateTime(), c.on);
        EXPECT_EQ(get("GEBAN").toDateTime(), c.off2);
    }
    // Only the start set: it moves onto the day.
    editRow(DailyRow);
    set("GEBAN", QVariant());
    set("JOBAN", QDateTime(QDate(1899, 12, 31), QTime(7, 0)));
    rows().post();
    EXPECT_EQ(get("JOBAN").toDateTime(), at(1, 7, 0));

    // No checks while the allowance column refreshes.
    jisseki->SetRefreshFlg(true);
    editRow(DailyRow);
    set("MINARAI_FLG", u"x"_s);
    rows().post();
    // With the checks on, the half-width * became null above. Here the unknown mark is still there
    // after the post.
    EXPECT_EQ(get("MINARAI_FLG").toString(), u"x"_s);
    jisseki->SetRefreshFlg(false);
}

// Reading a row must not change it, and rows cannot be added through this data set.
TEST_F(Records, NoInsertAndLoadingKeepsTimes)
{
    // Stored times that the normalisation would move stay as read.
    sql(u"UPDATE T_KANSEI_MEISAI SET K_JOBAN = '2024-04-01 22:00', K_GEBAN = '2024-04-01 06:00',"
          " S_JOBAN = '2024-04-01 09:00', S_GEBAN = '2024-04-01 09:00' WHERE MEISAI_ID = '%1'"_s.arg(DailyRow));
    editRow(DailyRow);
    rows().cancel();
    // A post would move this end to the 2nd, as it comes before the 22:00 start. Without one it
    // stays on the 1st.
    EXPECT_EQ(get("K_GEBAN").toDateTime(), at(1, 6, 0));
    EXPECT_EQ(get("S_GEBAN").toDateTime(), at(1, 9, 0));
    // Neither calculation is flagged as due and no change is pending, so opening and cancelling
    // alone leaves nothing to save.
    EXPECT_FALSE(jisseki->K_TIME_CALC_FLG);
    EXPECT_FALSE(jisseki->S_TIME_CALC_FLG);
    EXPECT_EQ(rows().changeCount(), 0);

    const int before = rows().recordCount();
    // Both ways of adding a row are stopped by Abort without a message. The row count and the
    // Browse state show that no half-made row is left behind.
    EXPECT_THROW(rows().append(), ds::Abort);
    EXPECT_THROW(rows().insert(), ds::Abort);
    EXPECT_EQ(rows().recordCount(), before);
    EXPECT_EQ(rows().state(), ds::DataSetState::Browse);
    EXPECT_TRUE(messagesShown().isEmpty());

    // The guard's lookups.
    ASSERT_TRUE(rows().locate(u"MEISAI_ID"_s, HourlyRow));
    EXPECT_EQ(get("SYAIN_CD").toString(), u"S3"_s);
    EXPECT_EQ(get("SYAIN_NAME").toString(), u"高橋　三郎"_s);
    EXPECT_EQ(get("KIHON_HOU").toString(), u"時給"_s);
    EXPECT_DOUBLE_EQ(get("JIKYU").toDouble(), 1001);
}

TEST_F(Records, ComputedFieldsOfTheOtherDataSets)
{
    // The site's operating hours: an end not after the start is the next day.
    ds::ClientDataSet &g = jisseki->CDS_KANSEI_GENBA;
    g.setParam(u"GENBA_ID"_s, Site);
    g.open();
    EXPECT_DOUBLE_EQ(g.fieldByName(u"KADO_JIKAN"_s).asFloat(), 8);
    EXPECT_EQ(g.fieldByName(u"KADO_JIKAN"_s).displayText(), u"8 h"_s);
    // Closed and opened again to read the changed hours. The GENBA_ID parameter set before the
    // first open still applies.
    g.close();
    sql(u"UPDATE T_GENBA SET START_TIME = '1899-12-30 09:00', END_TIME = '1899-12-30 09:00'"_s);
    g.open();
    // Equal start and end count as a full day here, unlike the equal times of a placement, which
    // stay on one day.
    EXPECT_DOUBLE_EQ(g.fieldByName(u"KADO_JIKAN"_s).asFloat(), 24);

    // The lists' missing counts and sums, null at 0.
    ds::ClientDataSet &l = jisseki->CDS_Q_JISSEKI_GENBA;
    // Constants stand in for the real list so that each result is known. MI_S_SU is 3 - 3 = 0 and
    // so null, and MI_K_SU is 3 - 1 = 2. S_GOKEI_KIN is 100 - 100 = 0 with the null amount
    // skipped, so null as well. K_GOKEI_KIN is 500 + 50 = 550.
    l.setCommandText(u"SELECT G.GENBA_CD, 3 AS HAICHI_SU, 3 AS S_SU, 1 AS K_SU, G.S_TSUKI_TANKA,"
                       " CAST(100 AS DOUBLE PRECISION) AS S_KIHON_KIN, CAST(NULL AS DOUBLE PRECISION) AS S_HAYADE_KIN,"
                       " CAST(-100 AS DOUBLE PRECISION) AS S_ZANGYO_KIN, CAST(500 AS DOUBLE PRECISION) AS K_KIN_TOTAL,"
                       " CAST(50 AS DOUBLE PRECISION) AS TEATE_KIN FROM T_GENBA G"_s);
    l.open();
    EXPECT_TRUE(l.fieldByName(u"MI_S_SU"_s).isNull());
    EXPECT_EQ(l.fieldByName(u"MI_K_SU"_s).asInteger(), 2);
    EXPECT_TRUE(l.fieldByName(u"S_GOKEI_KIN"_s).isNull());
    EXPECT_DOUBLE_EQ(l.fieldByName(u"K_GOKEI_KIN"_s).asFloat(), 550);
    ds::ClientDataSet &s = jisseki->CDS_Q_JISSEKI_SYAIN;
    // The list by guard follows the same rule: 2 - 0 = 2 is shown and 2 - 2 = 0 becomes null.
    s.setCommandText(u"SELECT SYAIN_CD, 2 AS HAICHI_SU, 0 AS S_SU, 2 AS K_SU FROM T_SYAIN ORDER BY SYAIN_CD"_s);
    s.open();
    EXPECT_EQ(s.fieldByName(u"MI_S_SU"_s).asInteger(), 2);
    EXPECT_TRUE(s.fieldByName(u"MI_K_SU"_s).isNull());
}

// An entry window as the module sees it.
struct FakeEntry : ResultEntryWindow {
    bool panel = false;
    int filters = 0;
    bool teatePanelVisible() const override { return panel; }
    bool allowancesShown() const override { return panel; }
    void A_TEATE_FILTER_ON() override { ++filters; }
    void A_SV_TOPROW() override {}
    void A_LOCATE_TOPROW() override {}
    bool postAllowanceLines() override { return true; }
};

// Moving to another row refilters the allowance lists of one window only. If both show their
// panel, the window by site is served and the one by guard is not.
TEST_F(Records, AllowanceListsFollowTheRowInTheWindowInFront)
{
    FakeEntry bySite, byGuard;
    jisseki->genbaEntry = &bySite;
    jisseki->syainEntry = &byGuard;
    editRow(DailyRow);
    rows().cancel();
    // The counters are cleared just before the step, so calls caused by positioning with first()
    // are not counted.
    const auto move = [&] {
        bySite.filters = byGuard.filters = 0;
        rows().next();
    };
    byGuard.panel = true;
    move();
    EXPECT_EQ(bySite.filters, 0);
    EXPECT_EQ(byGuard.filters, 1);
    bySite.panel = true;
    rows().first();
    move();
    EXPECT_EQ(bySite.filters, 1);
    EXPECT_EQ(byGuard.filters, 0);
    // While the refresh flag is set, a move filters neither window, although both panels are still
    // shown.
    jisseki->SetRefreshFlg(true);
    rows().first();
    move();
    EXPECT_EQ(bySite.filters + byGuard.filters, 0);
    jisseki->SetRefreshFlg(false);
    // The two windows are locals of this test, so the module must not keep pointers to them after
    // it ends.
    jisseki->genbaEntry = jisseki->syainEntry = nullptr;
}

// Follows the calculated results into the database. The test enters pattern codes and times, and
// the amounts come from the module.
TEST_F(Records, ResultsAreSavedWithTheRow)
{
    editRow(HourlyRow);
    type("K_PATTERN_CD", u"1"_s);
    payTimes(at(1, 8, 0), at(1, 18, 0));
    type("S_PATTERN_CD", u"1"_s);
    set("S_JOBAN", at(1, 8, 0));
    set("S_GEBAN", at(1, 18, 0));
    rows().post();
    // The post only changes the data set; the commit writes it to the database, where the next
    // query reads it.
    ASSERT_TRUE(dm->CDS_COMMIT(rows()));
    // Unqualified, rows() is the data set of this fixture, so the query helper of the base class
    // is called by its full name.
    const QList<QVariantMap> saved = ClientFixture::rows(
        u"SELECT K_PATTERN_ID, K_CAL_KUBUN, K_KIHON_JIKAN, K_ZANGYO_JIKAN, K_KIHON_KIN, K_ZANGYO_KIN, K_KIN_TOTAL,"
          " S_KIHON_JIKAN, S_ZANGYO_JIKAN, S_KIHON_KIN, S_ZANGYO_KIN, S_GOKEI_KIN, K_GEBAN"
          " FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(HourlyRow));
    ASSERT_EQ(saved.size(), 1);
    const QVariantMap &r = saved.front();
    EXPECT_EQ(r.value("K_CAL_KUBUN").toString(), u"時間額B"_s);
    EXPECT_DOUBLE_EQ(r.value("K_KIHON_KIN").toDouble(), 8808);
    EXPECT_DOUBLE_EQ(r.value("K_ZANGYO_KIN").toDouble(), 2752);
    // The totals must match their saved parts: 8808 + 2752 = 11560 here and 10664 + 3000 = 13664
    // below.
    EXPECT_DOUBLE_EQ(r.value("K_KIN_TOTAL").toDouble(), 11560);
    EXPECT_DOUBLE_EQ(r.value("S_KIHON_KIN").toDouble(), 10664);
    EXPECT_DOUBLE_EQ(r.value("S_ZANGYO_KIN").toDouble(), 3000);
    EXPECT_DOUBLE_EQ(r.value("S_GOKEI_KIN").toDouble(), 13664);
    EXPECT_EQ(r.value("K_GEBAN").toDateTime(), at(1, 18, 0));
}

}

int main(int argc, char **argv)
{
    // Test discovery runs the program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a QApplication, so it is made before the tests run and lives until they are
    // done.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
