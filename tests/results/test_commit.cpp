// The results save: the apply of every dataset in one transaction, the
// operation-log rows of its providers, conflicts and the refresh flags.
#include "AllowanceFixture.h"

#include "control/TDM_db_kansei.h"
#include "core/AmountCheck.h"

using namespace Qt::StringLiterals;

namespace {

// Runs JISSEKI_COMMIT on the fixture's database and compares three things with what was entered:
// the stored rows, the T_LOG rows and the changes still waiting in the client datasets. A test
// opens the datasets, edits them through the fixture's helpers, saves, then reads the tables back
// with SQL. A good save must leave no pending change, while a refused one must leave the pending
// count as it was and the tables untouched. The cases of a test share one database, so leftovers
// are cleared between them.
class Commit : public AllowanceFixture {
protected:
    // "TABLE_NAME|LOG_STATE|P_KEI1|P_KEI2|P_KEI3|BIKOU" of every log row.
    QStringList log()
    {
        QStringList out;
        // A null column reads as empty text, so a per-day row with just its first key comes out as
        // "...|0000000041|||text". Sorting by LOG_ID makes the expected lists fix the order of the
        // rows as well as their content.
        for (const QVariantMap &r : ClientFixture::rows(
                 u"SELECT TABLE_NAME, LOG_STATE, P_KEI1, P_KEI2, P_KEI3, BIKOU FROM T_LOG ORDER BY LOG_ID"_s))
            out << QStringList{r.value("TABLE_NAME").toString(), r.value("LOG_STATE").toString(),
                               r.value("P_KEI1").toString(), r.value("P_KEI2").toString(),
                               r.value("P_KEI3").toString(), r.value("BIKOU").toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
    QList<ds::ClientDataSet *> all()
    {
        return {&items(), &perJob(), &perDay(), &rows(), &jisseki->CDS_KANSEI};
    }
    // Sums the unsaved changes over the datasets of all(). A save that merges four datasets and
    // forgets the fifth therefore still shows up as a number above zero.
    int pending()
    {
        int n = 0;
        for (ds::ClientDataSet *d : all()) n += d->changeCount();
        return n;
    }
    // RDB$DATABASE is Firebird's one-row system table, so the four counts come back as a single
    // sum. T_KANSEI_MEISAI is left out because the fixture already has placement rows there, and
    // the sum could then not be compared with 0.
    qint64 tableRows()
    {
        return count(u"SELECT (SELECT COUNT(*) FROM T_KANSEI_TEATE) + (SELECT COUNT(*) FROM T_KANSEI_TEATE_HI)"
                       " + (SELECT COUNT(*) FROM T_KANSEI_BETTO) + (SELECT COUNT(*) FROM T_LOG) FROM RDB$DATABASE"_s);
    }
};

// Ends in a full-width space, the separator between the parts of a log text, so a site or guard
// name can be appended directly.
const QString Day = QStringLiteral("2024/04/01(月)　");

TEST_F(Commit, LogRowsOfEachKindOfChange)
{
    // The stored line that the "deleted allowance" case removes. The row's TEATE_KIN is set to the
    // same 800 below, so row and line agree before the delete.
    sql(u"INSERT INTO T_KANSEI_TEATE (TEATE1_ID, KANSEI_ID, MEISAI_ID, SYAIN_ID, GENBA_ID, MEISAI_DATE, TEATE_ID,"
          " KINGAKU) VALUES ('0000000050', '%1', '%2', '%3', '%4', '2024-04-01', '%5', 800)"_s
            .arg(Record, MonthlyRow, MonthlyGuard, Site, teate(1)));
    sql(u"UPDATE T_KANSEI_MEISAI SET TEATE_KIN = 800 WHERE MEISAI_ID = '%1'"_s.arg(MonthlyRow));
    // Fixes the keys the log rows must show: the generators step by one, so 122 gives 0000000123,
    // 40 gives 0000000041 and 7 gives 0000000008.
    sql(u"SET GENERATOR GEN_TEATE1_ID TO 122"_s);
    sql(u"SET GENERATOR GEN_TEATE2_ID TO 40"_s);
    sql(u"SET GENERATOR GEN_BETTO1_ID TO 7"_s);
    // Starts with the bar that closes an empty P_KEI3: a placement row is logged with two keys, a
    // per-job allowance with three.
    const QString daily = u"|"_s + Day + u"駅前工事　鈴木　次郎"_s;
    struct Case {
        const char *what;
        std::function<void()> change;
        QStringList logged;
    };
    // The cases run in this order on the same database and their saves stay, so the checks after
    // the loop see the sum of them. A changed per-job allowance is logged first, followed by the
    // placement row whose total it alters.
    const Case cases[] = {
        {"per-job allowance", [&] { onRow(DailyRow); addAllowance(perJob(), teate(1), 1000); },
         {u"実績入力（業務別手当）|新規|%1|%2|0000000123|"_s.arg(Record, DailyRow) + Day + u"駅前工事　鈴木　次郎　現場手当"_s,
          u"実績入力（人工）|編集|%1|%2|"_s.arg(Record, DailyRow) + daily}},
        {"per-day allowance (its refresh writes no placement row)",
         [&] { onRow(DailyRow); addAllowance(perDay(), teate(3), 300); },
         {u"実績入力（日別手当）|新規|0000000041|||"_s + Day + u"鈴木　次郎　通勤手当"_s}},
        {"extra item",
         [&] {
             // Sets just day, item and quantity. Both amounts checked after the loop, 2469 and
             // 2000 for a quantity of 2, have to be worked out by the code under test.
             onRow(DailyRow);
             items().append();
             items().fieldByName(u"KANSEI_DATE"_s).setValue(at(1, 0, 0));
             items().fieldByName(u"BETTO_ID"_s).setValue(Item);
             items().fieldByName(u"SU"_s).setValue(2);
             items().post();
         },
         {u"実績入力（資器材）|新規|%1|0000000008||"_s.arg(Record) + Day + u"駅前工事　カラーコーン"_s}},
        {"times of a placement row",
         [&] {
             editRow(DailyRow);
             set("K_JOBAN", at(1, 8, 0));
             set("K_GEBAN", at(1, 17, 0));
             rows().post();
         },
         {u"実績入力（人工）|編集|%1|%2|"_s.arg(Record, DailyRow) + daily}},
        {"deleted allowance",
         [&] {
             onRow(MonthlyRow);
             perJob().deleteRecord();
         },
         {u"実績入力（業務別手当）|削除|%1|%2|0000000050|"_s.arg(Record, MonthlyRow) + Day + u"駅前工事　佐藤　太郎　現場手当"_s,
          u"実績入力（人工）|編集|%1|%2||"_s.arg(Record, MonthlyRow) + Day + u"駅前工事　佐藤　太郎"_s}},
        {"control record",
         [&] {
             // The control record is saved but leaves no log row, hence the empty expected list.
             // Its remark is looked up after the loop.
             jisseki->CDS_KANSEI.edit();
             jisseki->CDS_KANSEI.fieldByName(u"BIKOU"_s).setValue(u"雨天"_s);
             jisseki->CDS_KANSEI.post();
         },
         {}},
        {"a guard the database does not know: his name is left out",
         [&] {
             // The loop has already read the row with its old guard, so the datasets are opened
             // again after this update. Otherwise the save would meet a row changed behind its
             // back.
             sql(u"UPDATE T_KANSEI_MEISAI SET SYAIN_ID = '0000009999' WHERE MEISAI_ID = '%1'"_s.arg(HourlyRow));
             openAll();
             editRow(HourlyRow);
             set("BIKOU", u"応援"_s);
             rows().post();
         },
         {u"実績入力（人工）|編集|%1|%2||"_s.arg(Record, HourlyRow) + Day + u"駅前工事"_s}},
    };
    for (const Case &c : cases) {
        // Empties the log so that the comparison covers the rows of this case alone.
        sql(u"DELETE FROM T_LOG"_s);
        openAll();
        c.change();
        // Stops the test on failure, because the later cases and the final counts build on this
        // save.
        ASSERT_TRUE(jisseki->JISSEKI_COMMIT()) << c.what;
        EXPECT_EQ(log(), c.logged) << c.what;
        EXPECT_EQ(pending(), 0) << c.what;
    }
    // What the saves wrote.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_TEATE WHERE TEATE1_ID = '0000000123' AND KINGAKU = 1000"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_TEATE WHERE TEATE1_ID = '0000000050'"_s), 0);
    // The total stays at 1000 although the same row also got a per-day allowance of 300: per-day
    // lines do not count towards TEATE_KIN.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_ID = :M AND TEATE_KIN = 1000"_s, {{"M", DailyRow}}), 1);
    // With its last per-job line deleted the row's total becomes NULL, not 0.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_ID = :M AND TEATE_KIN IS NULL"_s, {{"M", MonthlyRow}}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_BETTO WHERE KINGAKU = 2469 AND G_KINGAKU = 2000"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI WHERE BIKOU = '雨天'"_s), 1);
    // The log rows carry the workstation's logon.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LOG WHERE MODIFY_TIME IS NULL"_s), 0);
}

// Tries the same pending changes three times: inside a foreign transaction, against a row changed
// meanwhile, and after the conflicting row is given up. The first two must fail without losing an
// entry, so that the third can still save the allowances.
TEST_F(Commit, FailedSaveKeepsEveryChangeAndWritesNothing)
{
    openAll();
    onRow(DailyRow);
    addAllowance(perJob(), teate(1), 1000);   // applied before the placement rows
    addAllowance(perDay(), teate(3), 300);
    rows().edit();
    set("BIKOU", u"確認済"_s);
    rows().post();
    // Must be above zero, or the later comparisons with it would pass without proving anything.
    const int before = pending();
    ASSERT_GT(before, 0);

    // A save while another one holds the transaction.
    dm->SQLC_DB.startTransaction();
    // The save must refuse and also leave the open transaction alone, since it did not start it. A
    // rollback here would throw away the other holder's work.
    EXPECT_FALSE(jisseki->JISSEKI_COMMIT());
    EXPECT_TRUE(dm->SQLC_DB.inTransaction());
    dm->SQLC_DB.rollback();
    EXPECT_EQ(pending(), before);

    // Another user changes the row after it was read.
    sql(u"UPDATE T_KANSEI_MEISAI SET BIKOU = '他' WHERE MEISAI_ID = '%1'"_s.arg(DailyRow));
    // The conflict arises at the placement row, after the per-job allowance has gone to the
    // database. That tableRows() is still 0 shows the allowance was rolled back with it.
    EXPECT_FALSE(jisseki->JISSEKI_COMMIT());
    EXPECT_FALSE(dm->SQLC_DB.inTransaction());
    EXPECT_EQ(tableRows(), 0);
    EXPECT_EQ(pending(), before);
    // Log rows prepared for the failed save must be dropped, or the next good save would write
    // them too.
    EXPECT_EQ(dm->CDS_LOG.changeCount(), 0);
    ASSERT_TRUE(rows().locate(u"MEISAI_ID"_s, DailyRow));
    EXPECT_EQ(get("BIKOU").toString(), u"確認済"_s);
    EXPECT_EQ(listed(perJob()), QStringList{"1:1000"});

    // The user gives up his row and saves the rest: no log row of the failed save.
    rows().cancelUpdates();
    ASSERT_TRUE(jisseki->JISSEKI_COMMIT());
    // The allowance keys are read from the datasets because this test does not set the generators.
    // No placement row is logged, since cancelUpdates() also took back the change to its total.
    EXPECT_EQ(log(), (QStringList{u"実績入力（業務別手当）|新規|%1|%2|"_s.arg(Record, DailyRow) + perJob().fieldByName(u"TEATE1_ID"_s).asString()
                                      + u"|"_s + Day + u"駅前工事　鈴木　次郎　現場手当"_s,
                                  u"実績入力（日別手当）|新規|"_s + perDay().fieldByName(u"TEATE2_ID"_s).asString() + u"|||"_s
                                      + Day + u"鈴木　次郎　通勤手当"_s}));
}

TEST_F(Commit, SuccessRaisesTheRefreshFlagsOfTheViews)
{
    // Constructing it sets the global DM_db_kansei, which the next line makes sure of.
    TDM_db_kansei kansei(*dm);
    ASSERT_EQ(DM_db_kansei, &kansei);
    openAll();
    EXPECT_FALSE(kansei.KINMUWARI_FLG);
    editRow(DailyRow);
    set("BIKOU", u"確認済"_s);
    rows().post();
    // Changes the row behind the open dataset, so the first save fails and the flag must stay
    // down.
    sql(u"UPDATE T_KANSEI_MEISAI SET BIKOU = '他' WHERE MEISAI_ID = '%1'"_s.arg(DailyRow));
    EXPECT_FALSE(jisseki->JISSEKI_COMMIT());
    EXPECT_FALSE(kansei.KINMUWARI_FLG);
    // Reading again drops the refused edit and picks up the other user's remark, so the second
    // save finds the row as it was read.
    openAll();
    editRow(DailyRow);
    set("BIKOU", u"確認済"_s);
    rows().post();
    ASSERT_TRUE(jisseki->JISSEKI_COMMIT());
    for (bool flag : {kansei.KANSEIHYO_FLG, kansei.KINMUWARI_FLG, kansei.KINMUWARI2_FLG, kansei.NINZUHYO_FLG,
                      kansei.KINMU_JISSEKI_FLG, kansei.HAISYA_FLG, kansei.SHIFT_FLG, kansei.ZANGYO_KAKUNIN_FLG})
        EXPECT_TRUE(flag);
}


// A placement row's amounts at the top of the amount range, pay under every
// rounding of the company and billing under every rounding of the site: a
// product past the range is refused by the caption of the entry window and
// nothing is written, never brought back into it by the rounding; the
// largest product within it is stored exactly.
TEST_F(Commit, ComputedAmountsPastTheRangeAreRefusedByCaptionTheLargestStoredExactly)
{
    // The guards' own hour wage prices the hourly guard's code.
    sql(u"UPDATE T_K_PATTERN SET CAL_KUBUN_JIKYU = '隊員の時給'"_s);
    // A case is one price on one row with the result it must give. The column named in amount is
    // both read back and cleared afterwards.
    struct Case {
        const char *what;
        const QString *row;
        double price;        // the guard's hour wage, or the billing price
        int until;           // the times run from 8:00 to this hour
        const char *amount;  // the column it makes
        const char *caption; // empty: saved
        double stored;
        const char *savedUnder = ""; // a rounding that brings it within the range, stored as stored
    };
    // From 8:00 to 16:00 is 8 hours: 1,250,000,000 x 8 = 10,000,000,000 is one past the limit, and
    // 1,249,999,999.875 x 8 = 9,999,999,999 meets it. The fraction .875 is exact in binary, so the
    // product carries no error. The overtime case reaches 10,000,000,000 as 2.5 times its wage.
    const Case pay[] = {
        {"the largest wage for 8 hours", &HourlyRow, 9999999999, 16, "K_KIHON_KIN", "給与の時間内の金額"},
        {"one yen past", &HourlyRow, 1250000000, 16, "K_KIHON_KIN", "給与の時間内の金額"},
        {"overtime one yen past", &MonthlyRow, 4000000000, 18, "K_ZANGYO_KIN", "給与の残業の金額"},
        {"the largest", &HourlyRow, 1249999999.875, 16, "K_KIHON_KIN", "", 9999999999},
    };
    // 1,249,999,999.99 x 8 = 9,999,999,999.92. Cut off under 切捨て it is 9,999,999,999 and is saved;
    // the other two roundings lead to 10,000,000,000, which is refused.
    const Case billing[] = {
        {"one yen past", &DailyRow, 1250000000, 16, "S_KIHON_KIN", "請求の時間内の金額"},
        {"eight hundredths past", &DailyRow, 1249999999.99, 16, "S_KIHON_KIN", "請求の時間内の金額", 9999999999, "切捨て"},
        {"the largest", &DailyRow, 1249999999.875, 16, "S_KIHON_KIN", "", 9999999999},
    };
    // Posts the row, saves and compares, then resets the row. The caption comes as its own
    // argument because the rounding in force can turn a refused case into a saved one; an empty
    // caption means the save must succeed.
    const auto check = [&](const Case &c, const char *caption) {
        rows().post();
        messagesShown().clear();
        const bool saved = jisseki->JISSEKI_COMMIT();
        QStringList said;
        for (const auto &[kind, text] : messagesShown()) said << text;
        const QVariant stored = committed(u"SELECT %1 FROM T_KANSEI_MEISAI WHERE MEISAI_ID = :M"_s.arg(QLatin1String(c.amount)),
                                          {{"M", *c.row}});
        if (*caption) {
            EXPECT_FALSE(saved);
            // The row named by its day and guard.
            const QString guard = *c.row == HourlyRow ? u"高橋　三郎"_s : *c.row == DailyRow ? u"鈴木　次郎"_s : u"佐藤　太郎"_s;
            // Comparing the whole list also rules out a second message for the same row.
            EXPECT_EQ(said, QStringList{amounts::tooLargeText(QString::fromUtf8(caption), u"2024/04/01　"_s + guard)});
            EXPECT_TRUE(stored.isNull()) << stored.toString().toStdString();
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LOG"_s), 0);
        } else {
            EXPECT_TRUE(saved) << said.join(u","_s).toStdString();
            EXPECT_EQ(stored.toDouble(), c.stored);
        }
        // Back to a row without results for the next case.
        sql(u"UPDATE T_KANSEI_MEISAI SET %1 = NULL, K_KIN_TOTAL = NULL, S_GOKEI_KIN = NULL"_s.arg(QLatin1String(c.amount)));
        // A refused case expects an empty log, so the row a good save wrote must not reach the
        // next one.
        sql(u"DELETE FROM T_LOG"_s);
    };
    for (const auto &[mode, daily] : {std::pair{"四捨五入", false}, {"切上げ", false}, {"四捨五入", true}, {"端数処理しない", false}}) {
        rounding(QString::fromUtf8(mode), daily);
        for (const Case &c : pay) {
            SCOPED_TRACE(std::string(mode) + (daily ? " daily " : " ") + c.what);
            // Sets the wage of every guard. The lookup has to be refreshed and the datasets opened
            // again before the row is edited, so that the calculation sees the new wage.
            sql(u"UPDATE T_SYAIN SET JIKYU = :J"_s, {{"J", c.price}});
            lookup->CDS_T_SYAIN.refresh();
            openAll();
            editRow(*c.row);
            type("K_PATTERN_CD", u"1"_s);
            payTimes(at(1, 8, 0), at(1, c.until, 0));
            check(c, c.caption);
        }
    }
    for (const char *mode : {"四捨五入", "切捨て", "切上げ"}) {
        sql(u"UPDATE T_GENBA SET HASU_SYORI = :H"_s, {{"H", QString::fromUtf8(mode)}});
        for (const Case &c : billing) {
            SCOPED_TRACE(std::string(mode) + " " + c.what);
            openAll();
            editRow(*c.row);
            set("S_JOBAN", at(1, 8, 0));
            set("S_GEBAN", at(1, c.until, 0));
            type("S_PATTERN_CD", u"1"_s);
            set("S_TANKA", c.price);
            // An unset savedUnder is empty and equals no mode, so those cases keep their own
            // caption under all three roundings.
            check(c, qstrcmp(mode, c.savedUnder) == 0 ? "" : c.caption);
        }
    }
}

}
