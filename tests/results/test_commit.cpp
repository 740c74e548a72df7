// The results save: the apply of every dataset in one transaction, the
// operation-log rows of its providers, conflicts and the refresh flags.
#include "AllowanceFixture.h"

#include "control/TDM_db_kansei.h"

namespace {

class Commit : public AllowanceFixture {
protected:
    // "TABLE_NAME|LOG_STATE|P_KEI1|P_KEI2|P_KEI3|BIKOU" of every log row.
    QStringList log()
    {
        QStringList out;
        for (const QVariantMap &r : ClientFixture::rows(
                 S("SELECT TABLE_NAME, LOG_STATE, P_KEI1, P_KEI2, P_KEI3, BIKOU FROM T_LOG ORDER BY LOG_ID")))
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
    int pending()
    {
        int n = 0;
        for (ds::ClientDataSet *d : all()) n += d->changeCount();
        return n;
    }
    qint64 tableRows()
    {
        return count(S("SELECT (SELECT COUNT(*) FROM T_KANSEI_TEATE) + (SELECT COUNT(*) FROM T_KANSEI_TEATE_HI)"
                       " + (SELECT COUNT(*) FROM T_KANSEI_BETTO) + (SELECT COUNT(*) FROM T_LOG) FROM RDB$DATABASE"));
    }
};

const QString Day = QStringLiteral("2024/04/01(月)　");

TEST_F(Commit, LogRowsOfEachKindOfChange)
{
    sql(S("INSERT INTO T_KANSEI_TEATE (TEATE1_ID, KANSEI_ID, MEISAI_ID, SYAIN_ID, GENBA_ID, MEISAI_DATE, TEATE_ID,"
          " KINGAKU) VALUES ('0000000050', '%1', '%2', '%3', '%4', '2024-04-01', '%5', 800)")
            .arg(Record, MonthlyRow, MonthlyGuard, Site, teate(1)));
    sql(S("UPDATE T_KANSEI_MEISAI SET TEATE_KIN = 800 WHERE MEISAI_ID = '%1'").arg(MonthlyRow));
    sql(S("SET GENERATOR GEN_TEATE1_ID TO 122"));
    sql(S("SET GENERATOR GEN_TEATE2_ID TO 40"));
    sql(S("SET GENERATOR GEN_BETTO1_ID TO 7"));
    const QString daily = S("|") + Day + S("駅前工事　鈴木　次郎");
    struct Case {
        const char *what;
        std::function<void()> change;
        QStringList logged;
    };
    const Case cases[] = {
        {"per-job allowance", [&] { onRow(DailyRow); addAllowance(perJob(), teate(1), 1000); },
         {S("実績入力（業務別手当）|新規|%1|%2|0000000123|").arg(Record, DailyRow) + Day + S("駅前工事　鈴木　次郎　現場手当"),
          S("実績入力（人工）|編集|%1|%2|").arg(Record, DailyRow) + daily}},
        {"per-day allowance (its refresh writes no placement row)",
         [&] { onRow(DailyRow); addAllowance(perDay(), teate(3), 300); },
         {S("実績入力（日別手当）|新規|0000000041|||") + Day + S("鈴木　次郎　通勤手当")}},
        {"extra item",
         [&] {
             onRow(DailyRow);
             items().append();
             items().fieldByName(S("KANSEI_DATE")).setValue(at(1, 0, 0));
             items().fieldByName(S("BETTO_ID")).setValue(Item);
             items().fieldByName(S("SU")).setValue(2);
             items().post();
         },
         {S("実績入力（資器材）|新規|%1|0000000008||").arg(Record) + Day + S("駅前工事　カラーコーン")}},
        {"times of a placement row",
         [&] {
             editRow(DailyRow);
             set("K_JOBAN", at(1, 8, 0));
             set("K_GEBAN", at(1, 17, 0));
             rows().post();
         },
         {S("実績入力（人工）|編集|%1|%2|").arg(Record, DailyRow) + daily}},
        {"deleted allowance",
         [&] {
             onRow(MonthlyRow);
             perJob().deleteRecord();
         },
         {S("実績入力（業務別手当）|削除|%1|%2|0000000050|").arg(Record, MonthlyRow) + Day + S("駅前工事　佐藤　太郎　現場手当"),
          S("実績入力（人工）|編集|%1|%2||").arg(Record, MonthlyRow) + Day + S("駅前工事　佐藤　太郎")}},
        {"control record",
         [&] {
             jisseki->CDS_KANSEI.edit();
             jisseki->CDS_KANSEI.fieldByName(S("BIKOU")).setValue(S("雨天"));
             jisseki->CDS_KANSEI.post();
         },
         {}},
        {"a guard the database does not know: his name is left out",
         [&] {
             sql(S("UPDATE T_KANSEI_MEISAI SET SYAIN_ID = '0000009999' WHERE MEISAI_ID = '%1'").arg(HourlyRow));
             openAll();
             editRow(HourlyRow);
             set("BIKOU", S("応援"));
             rows().post();
         },
         {S("実績入力（人工）|編集|%1|%2||").arg(Record, HourlyRow) + Day + S("駅前工事")}},
    };
    for (const Case &c : cases) {
        sql(S("DELETE FROM T_LOG"));
        openAll();
        c.change();
        ASSERT_TRUE(jisseki->JISSEKI_COMMIT()) << c.what;
        EXPECT_EQ(log(), c.logged) << c.what;
        EXPECT_EQ(pending(), 0) << c.what;
    }
    // What the saves wrote.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM T_KANSEI_TEATE WHERE TEATE1_ID = '0000000123' AND KINGAKU = 1000")), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM T_KANSEI_TEATE WHERE TEATE1_ID = '0000000050'")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_ID = :M AND TEATE_KIN = 1000"), {{"M", DailyRow}}), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_ID = :M AND TEATE_KIN IS NULL"), {{"M", MonthlyRow}}), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM T_KANSEI_BETTO WHERE KINGAKU = 2469 AND G_KINGAKU = 2000")), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM T_KANSEI WHERE BIKOU = '雨天'")), 1);
    // The log rows carry the workstation's logon.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM T_LOG WHERE MODIFY_TIME IS NULL")), 0);
}

TEST_F(Commit, FailedSaveKeepsEveryChangeAndWritesNothing)
{
    openAll();
    onRow(DailyRow);
    addAllowance(perJob(), teate(1), 1000);   // applied before the placement rows
    addAllowance(perDay(), teate(3), 300);
    rows().edit();
    set("BIKOU", S("確認済"));
    rows().post();
    const int before = pending();
    ASSERT_GT(before, 0);

    // A save while another one holds the transaction.
    dm->SQLC_DB.startTransaction();
    EXPECT_FALSE(jisseki->JISSEKI_COMMIT());
    EXPECT_TRUE(dm->SQLC_DB.inTransaction());
    dm->SQLC_DB.rollback();
    EXPECT_EQ(pending(), before);

    // Another user changes the row after it was read.
    sql(S("UPDATE T_KANSEI_MEISAI SET BIKOU = '他' WHERE MEISAI_ID = '%1'").arg(DailyRow));
    EXPECT_FALSE(jisseki->JISSEKI_COMMIT());
    EXPECT_FALSE(dm->SQLC_DB.inTransaction());
    EXPECT_EQ(tableRows(), 0);
    EXPECT_EQ(pending(), before);
    EXPECT_EQ(dm->CDS_LOG.changeCount(), 0);
    ASSERT_TRUE(rows().locate(S("MEISAI_ID"), DailyRow));
    EXPECT_EQ(get("BIKOU").toString(), S("確認済"));
    EXPECT_EQ(listed(perJob()), QStringList{"1:1000"});

    // The user gives up his row and saves the rest: no log row of the failed save.
    rows().cancelUpdates();
    ASSERT_TRUE(jisseki->JISSEKI_COMMIT());
    EXPECT_EQ(log(), (QStringList{S("実績入力（業務別手当）|新規|%1|%2|").arg(Record, DailyRow) + perJob().fieldByName(S("TEATE1_ID")).asString()
                                      + S("|") + Day + S("駅前工事　鈴木　次郎　現場手当"),
                                  S("実績入力（日別手当）|新規|") + perDay().fieldByName(S("TEATE2_ID")).asString() + S("|||")
                                      + Day + S("鈴木　次郎　通勤手当")}));
}

TEST_F(Commit, SuccessRaisesTheRefreshFlagsOfTheViews)
{
    TDM_db_kansei kansei(*dm);
    ASSERT_EQ(DM_db_kansei, &kansei);
    openAll();
    EXPECT_FALSE(kansei.KINMUWARI_FLG);
    editRow(DailyRow);
    set("BIKOU", S("確認済"));
    rows().post();
    sql(S("UPDATE T_KANSEI_MEISAI SET BIKOU = '他' WHERE MEISAI_ID = '%1'").arg(DailyRow));
    EXPECT_FALSE(jisseki->JISSEKI_COMMIT());
    EXPECT_FALSE(kansei.KINMUWARI_FLG);
    openAll();
    editRow(DailyRow);
    set("BIKOU", S("確認済"));
    rows().post();
    ASSERT_TRUE(jisseki->JISSEKI_COMMIT());
    for (bool flag : {kansei.KANSEIHYO_FLG, kansei.KINMUWARI_FLG, kansei.KINMUWARI2_FLG, kansei.NINZUHYO_FLG,
                      kansei.KINMU_JISSEKI_FLG, kansei.HAISYA_FLG, kansei.SHIFT_FLG, kansei.ZANGYO_KAKUNIN_FLG})
        EXPECT_TRUE(flag);
}

}
