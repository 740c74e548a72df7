// Allowances and extra items of the results: checks and copies before a
// post, standing allowances, per-job and per-day sums, item amounts and the
// direct delete of an allowance.
#include "AllowanceFixture.h"

#include "core/AmountCheck.h"
#include "core/TDM_db_list.h"
#include "masters/TF_teate_list.h"
#include "ui/Messages.h"

#include <QDialog>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

class Allowances : public AllowanceFixture {};

using Kind = messages::Kind;

TEST_F(Allowances, PostsAreRefusedUntilTheRowIsComplete)
{
    openAll();
    onRow(DailyRow);
    struct Case {
        const char *what;
        std::function<void()> enter;
        ds::ClientDataSet *list;
        const char *message;
    };
    const Case cases[] = {
        {"per-job allowance without a type", [&] { perJob().append(); perJob().fieldByName(u"KINGAKU"_s).setValue(100); },
         &perJob(), "手当を選択してください。"},
        {"per-day allowance without a type", [&] { perDay().append(); }, &perDay(), "手当を選択してください。"},
        {"unfiltered per-day allowance without a day",
         [&] {
             jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
             perDay().append();
             perDay().fieldByName(u"TEATE_ID"_s).setValue(teate(3));
         },
         &perDay(), "日付を入力してください。"},
        {"item on a day without placement rows",
         [&] {
             items().append();
             items().fieldByName(u"KANSEI_DATE"_s).setValue(at(2, 0, 0));
         },
         &items(), "資機材：　日付が正しくありません。"},
        {"item on a billing-locked day",
         [&] {
             // The day's first row decides.
             sql(u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s);
             lookup->CDS_T_KAISYA.refresh();
             ASSERT_TRUE(rows().locate(u"MEISAI_ID"_s, MonthlyRow));
             rows().edit();
             set("S_SUMI_FLG", u"1"_s);
             rows().post();
             onRow(DailyRow);
             items().append();
             items().fieldByName(u"KANSEI_DATE"_s).setValue(at(1, 0, 0));
         },
         &items(), "資機材：　その日のデータはロックされています。"},
    };
    for (const Case &c : cases) {
        messagesShown().clear();
        c.enter();
        EXPECT_THROW(c.list->post(), ds::Abort) << c.what;
        EXPECT_EQ(c.list->state(), ds::DataSetState::Insert) << c.what;
        EXPECT_EQ(messagesShown(), (QList<QPair<Kind, QString>>{{Kind::Warning, QString::fromUtf8(c.message)}})) << c.what;
        c.list->cancel();
    }
    // The row's own lock mark alone does not lock the day.
    sql(u"UPDATE T_KAISYA SET S_SUMI_FLG = NULL"_s);
    lookup->CDS_T_KAISYA.refresh();
    items().append();
    items().fieldByName(u"KANSEI_DATE"_s).setValue(at(1, 0, 0));
    items().fieldByName(u"BETTO_ID"_s).setValue(Item);
    items().post();
    EXPECT_EQ(items().fieldByName(u"KANSEI_ID"_s).asString(), Record);
}

TEST_F(Allowances, CodeFieldsShowTheCodeAndOfferOnlyTheirKindOfAllowance)
{
    TDM_db_list list(dm->SQLC_DB, *lookup);
    openAll();
    onRow(DailyRow);
    Msg::Script script;
    // The codes a picker lists, then its choice of code (none: cancelled).
    const auto picker = [&](QStringList &codes, const QString &choice) {
        script.dialog([&codes, choice](QDialog *d) {
            auto *p = qobject_cast<TF_teate_list *>(d);
            EXPECT_TRUE(p);
            if (!p) return int(QDialog::Rejected);
            for (p->list().first(); !p->list().eof(); p->list().next())
                codes << p->list().fieldByName(QStringLiteral("TEATE_CD")).asString();
            if (choice.isEmpty()) return int(QDialog::Rejected);
            p->list().locate(QStringLiteral("TEATE_CD"), choice);
            p->Choose();
            return p->result();
        });
    };

    perJob().append();
    ds::Field &job = perJob().fieldByName(u"TEATE_ID"_s);
    job.setText(u"01"_s);   // an exact code: no picker
    EXPECT_EQ(job.asString(), teate(1));
    EXPECT_EQ(job.displayText(), u"01"_s);
    QStringList offered;
    picker(offered, QString());
    job.setText(u"03"_s);   // a per-day type: the per-job picker has nothing, cancelled
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(job.asString(), teate(1));   // the line keeps its allowance
    perJob().cancel();

    perDay().append();
    ds::Field &day = perDay().fieldByName(u"TEATE_ID"_s);
    offered.clear();
    picker(offered, u"04"_s);
    day.setText(u"0"_s);
    EXPECT_EQ(offered, (QStringList{"03", "04"}));
    EXPECT_EQ(day.asString(), teate(4));
    perDay().cancel();

    items().append();
    items().fieldByName(u"BETTO_ID"_s).setText(u"B1"_s);
    EXPECT_EQ(of(items(), "BETTO_ID").toString(), Item);
    EXPECT_DOUBLE_EQ(of(items(), "TANKA").toDouble(), 1234.5);
    EXPECT_EQ(script.unexpectedCount(), 0);
    EXPECT_TRUE(script.allUsed());
}

TEST_F(Allowances, NewRowsTakeTheirKeysAndThePlacementRowsCopies)
{
    sql(u"UPDATE T_KANSEI_MEISAI SET CUST_ID = '0000000011', BASYO_ID = '0000000012', C_SYOZOKU_ID = '0000000013',"
          " SYOZOKU_ID = '0000000014', G_SYOZOKU_ID = '0000000015'"_s);
    sql(u"SET GENERATOR GEN_TEATE1_ID TO 122"_s);
    sql(u"SET GENERATOR GEN_TEATE2_ID TO 40"_s);
    sql(u"SET GENERATOR GEN_BETTO1_ID TO 7"_s);
    openAll();
    onRow(DailyRow);

    addAllowance(perJob(), teate(1), 100);
    const QVariantMap job{{"TEATE1_ID", u"0000000123"_s}, {"KANSEI_ID", Record}, {"MEISAI_ID", DailyRow},
                          {"SYAIN_ID", DailyGuard}, {"MEISAI_DATE", at(1, 0, 0)}, {"GENBA_ID", Site},
                          {"CUST_ID", u"0000000011"_s}, {"BASYO_ID", u"0000000012"_s},
                          {"C_SYOZOKU_ID", u"0000000013"_s}, {"SYOZOKU_ID", u"0000000014"_s},
                          {"G_SYOZOKU_ID", u"0000000015"_s}};
    for (auto it = job.begin(); it != job.end(); ++it)
        EXPECT_EQ(of(perJob(), it.key()), it.value()) << it.key().toStdString();

    // A filtered per-day list takes the placement row's day whatever was typed.
    perDay().append();
    perDay().fieldByName(u"TEATE_ID"_s).setValue(teate(3));
    perDay().fieldByName(u"MEISAI_DATE"_s).setValue(at(9, 0, 0));
    perDay().post();
    EXPECT_EQ(of(perDay(), "TEATE2_ID").toString(), u"0000000041"_s);
    EXPECT_EQ(of(perDay(), "MEISAI_DATE").toDateTime(), at(1, 0, 0));
    EXPECT_EQ(of(perDay(), "SYAIN_ID").toString(), DailyGuard);
    EXPECT_EQ(of(perDay(), "SYOZOKU_ID").toString(), u"0000000014"_s);

    items().append();
    items().fieldByName(u"KANSEI_DATE"_s).setValue(at(1, 0, 0));
    items().fieldByName(u"BETTO_ID"_s).setValue(Item);
    items().post();
    EXPECT_EQ(of(items(), "BETTO1_ID").toString(), u"0000000008"_s);
    EXPECT_EQ(of(items(), "CUST_SYOZOKU_ID").toString(), u"0000000013"_s);
    EXPECT_EQ(of(items(), "CUST_ID").toString(), u"0000000011"_s);
    EXPECT_EQ(of(items(), "GENBA_ID").toString(), Site);
}

TEST_F(Allowances, StandingAllowancesOfTheGuardAndTheSite)
{
    // Pay codes 2 and 3 on the rows of the guards paid monthly and hourly.
    sql(u"UPDATE T_KANSEI_MEISAI SET K_PATTERN_ID = '0000000002' WHERE MEISAI_ID = '%1'"_s.arg(MonthlyRow));
    sql(u"UPDATE T_KANSEI_MEISAI SET K_PATTERN_ID = '0000000003' WHERE MEISAI_ID = '%1'"_s.arg(HourlyRow));
    openAll();
    struct Case {
        QString row;
        QStringList jobs, days;
    };
    const Case cases[] = {
        // Has 02 himself (700 over the site's 500) and 03 per day; no pay code.
        {DailyRow, {"1:1000", "2:700"}, {"3:300"}},
        // Without allowances of his own; pay code 2 is not the site's bound 3.
        {MonthlyRow, {"1:1000"}, {}},
        // Pay code 3: the site's per-day type still comes as a per-job row.
        {HourlyRow, {"1:1000", "4:200"}, {}},
    };
    for (const Case &c : cases) {
        for (int reading = 1; reading <= 2; ++reading) {   // the second adds nothing
            onRow(c.row);
            jisseki->JISSEKI_SUB_TEATE_READ();
            EXPECT_EQ(listed(perJob()), c.jobs) << c.row.toStdString() << " reading " << reading;
            EXPECT_EQ(listed(perDay()), c.days) << c.row.toStdString() << " reading " << reading;
        }
    }
    // The per-day list holds only what the guard paid daily got.
    jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
    EXPECT_EQ(perDay().recordCount(), 1);
    EXPECT_EQ(perJob().recordCount(), 5);

    // A pay code typed on a row posts its allowances, and the row stays in edit.
    onRow(DailyRow);
    ASSERT_TRUE(perJob().locate(u"MEISAI_ID;TEATE_ID"_s, QVariantList{DailyRow, teate(2)}));
    perJob().deleteRecord();
    rows().edit();
    type("K_PATTERN_CD", u"1"_s);
    EXPECT_EQ(rows().state(), ds::DataSetState::Edit);
    EXPECT_EQ(listed(perJob()), (QStringList{"1:1000", "2:700"}));
    EXPECT_DOUBLE_EQ(get("TEATE_KIN").toDouble(), 1700);
}

// An allowance line follows one rule wherever it is stored: its allowance is
// required (one text at the post and at the save), its amount is not. A
// standing allowance the register stored without an amount, copied into the
// results by a pay code typed on the guard's row, does not stop the save.
TEST_F(Allowances, AStandingAllowanceWithoutItsAmountIsSavedWithTheRow)
{
    sql(u"UPDATE T_SYAIN_TEATE SET KIN = NULL WHERE SYAIN_TEATE_ID = '0000000002'"_s);   // 03 per day
    openAll();
    onRow(DailyRow);
    rows().edit();
    type("K_PATTERN_CD", u"1"_s);
    set("BIKOU", u"応援"_s);
    rows().post();
    EXPECT_EQ(listed(perDay()), QStringList{u"3:0"_s});
    messagesShown().clear();
    ASSERT_TRUE(jisseki->JISSEKI_COMMIT()) << dm->LastSaveFailure.detail.toStdString();
    EXPECT_TRUE(messagesShown().isEmpty());
    EXPECT_EQ(committed(u"SELECT BIKOU || '|' || K_PATTERN_ID FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(DailyRow)).toString(),
              u"応援|0000000001"_s);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_TEATE_HI WHERE SYAIN_ID = '%1' AND TEATE_ID = '%2' AND KINGAKU IS NULL"_s
                         .arg(DailyGuard, teate(3)))
                  .toInt(),
              1);

    // A line without its allowance that passed the post is refused at the
    // save in the post's words, with its line.
    {
        const ds::ClientDataSet::Handler kept = std::exchange(perDay().beforePost, nullptr);
        perDay().append();
        perDay().fieldByName(u"TEATE2_ID"_s).setValue(u"0000009999"_s);
        perDay().fieldByName(u"SYAIN_ID"_s).setValue(DailyGuard);
        perDay().fieldByName(u"MEISAI_DATE"_s).setValue(at(1, 0, 0));
        perDay().fieldByName(u"KINGAKU"_s).setValue(100);
        perDay().post();
        perDay().beforePost = kept;
    }
    messagesShown().clear();
    EXPECT_FALSE(jisseki->JISSEKI_COMMIT());
    ASSERT_EQ(messagesShown().size(), 1);
    EXPECT_TRUE(messagesShown()[0].second.startsWith(TDM_db_jisseki::noAllowanceText() + u"\n\n該当の行："_s))
        << messagesShown()[0].second.toStdString();
}

TEST_F(Allowances, PerJobSumFollowsAddsAndDeletes)
{
    // Another row's allowance in the database.
    sql(u"INSERT INTO T_KANSEI_TEATE (TEATE1_ID, KANSEI_ID, MEISAI_ID, SYAIN_ID, MEISAI_DATE, TEATE_ID, KINGAKU)"
          " VALUES ('0000000090', '%1', '%2', '%3', '2024-04-01', '%4', 800)"_s.arg(Record, MonthlyRow, MonthlyGuard, teate(1)));
    sql(u"UPDATE T_KANSEI_MEISAI SET TEATE_KIN = 800 WHERE MEISAI_ID = '%1'"_s.arg(MonthlyRow));
    openAll();
    onRow(DailyRow);
    addAllowance(perJob(), teate(1), 1000);
    EXPECT_DOUBLE_EQ(get("TEATE_KIN").toDouble(), 1000);
    addAllowance(perJob(), teate(2), 250.5);
    EXPECT_DOUBLE_EQ(get("TEATE_KIN").toDouble(), 1250.5);
    perJob().first();
    perJob().deleteRecord();
    EXPECT_DOUBLE_EQ(get("TEATE_KIN").toDouble(), 250.5);
    perJob().deleteRecord();
    EXPECT_TRUE(get("TEATE_KIN").isNull());

    // With the lists unfiltered the sum is still the row's own.
    jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
    addAllowance(perJob(), teate(2), 100);
    EXPECT_DOUBLE_EQ(get("TEATE_KIN").toDouble(), 100);
    // Deleting another row's allowance from the unfiltered list sets that row's sum.
    ASSERT_TRUE(perJob().locate(u"TEATE1_ID"_s, u"0000000090"_s));
    perJob().deleteRecord();
    EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), DailyRow);
    ASSERT_TRUE(rows().locate(u"MEISAI_ID"_s, MonthlyRow));
    EXPECT_TRUE(get("TEATE_KIN").isNull());
}

TEST_F(Allowances, PerDaySumsAndTheColumnOfThePlacementRows)
{
    sql(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, SYAIN_ID, MEISAI_DATE, TEATE_ID, KINGAKU)"
          " VALUES ('0000000091', '%1', '2024-04-01', '%2', 70)"_s.arg(MonthlyGuard, teate(3)));
    openAll();
    const auto shown = [&](const QString &row) {
        EXPECT_TRUE(rows().locate(u"MEISAI_ID"_s, row));
        return get("TEATE_HI_KIN");
    };
    EXPECT_DOUBLE_EQ(shown(MonthlyRow).toDouble(), 70);
    EXPECT_TRUE(shown(DailyRow).isNull());

    onRow(DailyRow);
    addAllowance(perDay(), teate(3), 300);
    addAllowance(perDay(), teate(4), 150);
    EXPECT_DOUBLE_EQ(shown(DailyRow).toDouble(), 450);
    EXPECT_EQ(rows().fieldByName(u"TEATE_HI_KIN"_s).displayText(), u"450"_s);
    // The lists keep their line while they follow the same row: the first is deleted.
    onRow(DailyRow);
    perDay().first();
    perDay().deleteRecord();
    EXPECT_DOUBLE_EQ(shown(DailyRow).toDouble(), 150);
    onRow(DailyRow);
    perDay().first();
    perDay().deleteRecord();
    EXPECT_TRUE(shown(DailyRow).isNull());
    EXPECT_FALSE(jisseki->CDS_TEATE_HI_TMP.locate(u"SYAIN_ID"_s, DailyGuard));
    EXPECT_DOUBLE_EQ(shown(MonthlyRow).toDouble(), 70);
}

TEST_F(Allowances, BulkFlagsHoldBackTheirSums)
{
    struct Case {
        const char *flag;
        bool input, clear;
        bool perJobSum, perDaySum;
    };
    const Case cases[] = {
        {"none", false, false, true, true},
        {"IKKATSU_FLG", true, false, true, false},
        {"IKKATSU_CLEAR_FLG", false, true, false, false},
    };
    for (const Case &c : cases) {
        openAll();
        onRow(DailyRow);
        jisseki->SetIkkatsuFlg(c.input);
        jisseki->SetIkkatsuClearFlg(c.clear);
        addAllowance(perJob(), teate(1), 1000);
        addAllowance(perDay(), teate(3), 300);
        EXPECT_EQ(!get("TEATE_KIN").isNull(), c.perJobSum) << c.flag;
        EXPECT_EQ(!get("TEATE_HI_KIN").isNull(), c.perDaySum) << c.flag;
        jisseki->SetIkkatsuFlg(false);
        jisseki->SetIkkatsuClearFlg(false);
        // Bulk work rebuilds the per-day sums afterwards.
        jisseki->MAKE_CDS_TEATE_HI_TMP();
        EXPECT_DOUBLE_EQ(get("TEATE_HI_KIN").toDouble(), 300) << c.flag;
        for (ds::ClientDataSet *d : {&perJob(), &perDay(), &rows()}) d->cancelUpdates();
    }
}

TEST_F(Allowances, ItemPricesAndAmountsBySiteRounding)
{
    openAll();
    onRow(DailyRow);
    items().append();
    items().fieldByName(u"BETTO_ID"_s).setValue(Item);
    EXPECT_DOUBLE_EQ(of(items(), "TANKA").toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(of(items(), "G_TANKA").toDouble(), 1000);
    struct Case {
        const char *rounding;
        double price, cost;
    };
    const Case cases[] = {{"四捨五入", 3704, 3000}, {"切捨て", 3703, 3000}, {"切上げ", 3704, 3000}};
    for (const Case &c : cases) {
        sql(u"UPDATE T_GENBA SET HASU_SYORI = :H"_s, {{"H", QString::fromUtf8(c.rounding)}});
        items().fieldByName(u"SU"_s).setValue(3);
        EXPECT_DOUBLE_EQ(of(items(), "KINGAKU").toDouble(), c.price) << c.rounding;
        EXPECT_DOUBLE_EQ(of(items(), "G_KINGAKU").toDouble(), c.cost) << c.rounding;
    }
    // Half a yen of cost: 2.5 × 1000.1 = 2500.25.
    sql(u"UPDATE T_GENBA SET HASU_SYORI = '切上げ'"_s);
    items().fieldByName(u"G_TANKA"_s).setValue(1000.1);
    items().fieldByName(u"SU"_s).setValue(2.5);
    EXPECT_DOUBLE_EQ(of(items(), "G_KINGAKU").toDouble(), 2501);
    EXPECT_DOUBLE_EQ(of(items(), "KINGAKU").toDouble(), 3087);   // 3086.25 up
    // No item: no prices.
    items().fieldByName(u"BETTO_ID"_s).clear();
    EXPECT_TRUE(of(items(), "TANKA").isNull());
    EXPECT_TRUE(of(items(), "G_TANKA").isNull());
}

TEST_F(Allowances, DirectDeleteOfOneAllowance)
{
    for (const auto &[id, kin] : {std::pair{"0000000081", 300}, std::pair{"0000000082", 200}})
        sql(u"INSERT INTO T_KANSEI_TEATE (TEATE1_ID, KANSEI_ID, MEISAI_ID, TEATE_ID, KINGAKU)"
              " VALUES ('%1', '%2', '%3', '%4', %5)"_s.arg(QString::fromUtf8(id), Record, DailyRow, teate(1)).arg(kin));
    sql(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, SYAIN_ID, MEISAI_DATE, TEATE_ID, KINGAKU)"
          " VALUES ('0000000083', '%1', '2024-04-01', '%2', 70)"_s.arg(DailyGuard, teate(3)));
    sql(u"UPDATE T_KANSEI_MEISAI SET TEATE_KIN = 500 WHERE MEISAI_ID = '%1'"_s.arg(DailyRow));
    const QString perJobKind = u"業務別"_s;
    const auto kin = [&] {
        return committed(u"SELECT TEATE_KIN FROM T_KANSEI_MEISAI WHERE MEISAI_ID = :M"_s, {{"M", DailyRow}});
    };

    // Refused at once while another save holds the transaction.
    dm->SQLC_DB.startTransaction();
    EXPECT_FALSE(jisseki->TEATE_DELETE(Record, DailyRow, u"0000000081"_s, perJobKind, QString()));
    EXPECT_TRUE(dm->SQLC_DB.inTransaction());
    dm->SQLC_DB.rollback();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_TEATE"_s), 2);

    EXPECT_TRUE(jisseki->TEATE_DELETE(Record, DailyRow, u"0000000081"_s, perJobKind, u"一"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_TEATE"_s), 1);
    EXPECT_DOUBLE_EQ(kin().toDouble(), 200);
    EXPECT_TRUE(jisseki->TEATE_DELETE(Record, DailyRow, u"0000000082"_s, perJobKind, u"二"_s));
    EXPECT_TRUE(kin().isNull());
    EXPECT_TRUE(jisseki->TEATE_DELETE(QString(), QString(), u"0000000083"_s, u"日別"_s, u"三"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_TEATE_HI"_s), 0);
    // Each delete logged as the results save logs its allowances.
    QStringList logged;
    for (const QVariantMap &r : ClientFixture::rows(
             u"SELECT TABLE_NAME, LOG_STATE, P_KEI1, P_KEI2, P_KEI3, BIKOU FROM T_LOG ORDER BY LOG_ID"_s))
        logged << QStringList{r.value("TABLE_NAME").toString(), r.value("LOG_STATE").toString(), r.value("P_KEI1").toString(),
                              r.value("P_KEI2").toString(), r.value("P_KEI3").toString(), r.value("BIKOU").toString()}
                      .join(QLatin1Char('|'));
    EXPECT_EQ(logged, (QStringList{u"実績入力（業務別手当）|削除|%1|%2|0000000081|一"_s.arg(Record, DailyRow),
                                   u"実績入力（業務別手当）|削除|%1|%2|0000000082|二"_s.arg(Record, DailyRow),
                                   u"実績入力（日別手当）|削除|0000000083|||三"_s}));
    EXPECT_FALSE(dm->SQLC_DB.inTransaction());
}

// The sum of the allowances left by a delete may be past the range although
// every line is within it: the delete is refused, naming the amount and the
// line, and nothing is deleted or logged; a delete that leaves it within is
// made.
TEST_F(Allowances, DirectDeleteLeavingASumPastTheRangeIsRefused)
{
    constexpr double L = 9999999999.0;
    const std::pair<const char *, double> lines[] = {{"0000000081", L}, {"0000000082", -L}, {"0000000083", L}};
    for (const auto &[id, kin] : lines)
        sql(u"INSERT INTO T_KANSEI_TEATE (TEATE1_ID, KANSEI_ID, MEISAI_ID, TEATE_ID, KINGAKU) VALUES (:I, :K, :M, :T, :A)"_s,
            {{"I", QString::fromUtf8(id)}, {"K", Record}, {"M", DailyRow}, {"T", teate(1)}, {"A", kin}});
    sql(u"UPDATE T_KANSEI_MEISAI SET TEATE_KIN = :L WHERE MEISAI_ID = '%1'"_s.arg(DailyRow), {{"L", L}});
    const QString line = u"2024/04/01(月)　駅前工事　鈴木　次郎　現場手当"_s;
    const auto state = [&] {
        return QStringList{QString::number(count(u"SELECT COUNT(*) FROM T_KANSEI_TEATE"_s)),
                           committed(u"SELECT TEATE_KIN FROM T_KANSEI_MEISAI WHERE MEISAI_ID = :M"_s, {{"M", DailyRow}})
                               .toString(),
                           QString::number(count(u"SELECT COUNT(*) FROM T_LOG"_s))};
    };

    messagesShown().clear();
    EXPECT_FALSE(jisseki->TEATE_DELETE(Record, DailyRow, u"0000000082"_s, u"業務別"_s, line));
    EXPECT_EQ(messagesShown(), (QList<QPair<Kind, QString>>{{Kind::Warning, amounts::tooLargeText(u"業務別手当"_s, line)}}));
    EXPECT_EQ(dm->LastSaveFailure.kind, SaveFailure::Shown);
    EXPECT_EQ(state(), (QStringList{u"3"_s, u"9999999999"_s, u"0"_s}));
    EXPECT_FALSE(dm->SQLC_DB.inTransaction());

    messagesShown().clear();
    EXPECT_TRUE(jisseki->TEATE_DELETE(Record, DailyRow, u"0000000083"_s, u"業務別"_s, line));
    EXPECT_TRUE(messagesShown().isEmpty());
    EXPECT_EQ(state(), (QStringList{u"2"_s, QString(), u"1"_s}));
}

}

namespace {

// The allowance totals of a placement row: {L, L, −L} gives L in every order,
// per job and per day, and the row's totals shown as numbers; a held line
// (one stored past the range by an older version) with −L stays held, "###".
TEST_F(Allowances, AllowanceTotalsAreExactInEveryOrderAndHeldByAHeldLine)
{
    constexpr double L = 9999999999;
    struct Lines {
        const char *what;
        std::array<double, 3> values;
        bool held;
    };
    const Lines cases[] = {{"L, L, -L", {L, L, -L}, false}, {"held, -L", {2 * L, -L, 0}, true}};
    for (const bool perDayList : {false, true})
        for (const Lines &c : cases) {
            std::array<double, 3> order = c.values;
            std::sort(order.begin(), order.end());
            do {
                SCOPED_TRACE(std::string(perDayList ? "per day " : "per job ") + c.what + ": "
                             + std::to_string(order[0]) + ", " + std::to_string(order[1]) + ", " + std::to_string(order[2]));
                openAll();
                onRow(DailyRow);
                for (int i = 0; i < 3; ++i) addAllowance(perDayList ? perDay() : perJob(), teate(perDayList ? 3 + i % 2 : 1 + i % 2), order[i]);
                ASSERT_TRUE(rows().locate(u"MEISAI_ID"_s, DailyRow));
                const ds::Field &total = rows().fieldByName(perDayList ? u"TEATE_HI_KIN"_s : u"TEATE_KIN"_s);
                EXPECT_EQ(total.displayText(), c.held ? u"###"_s : u"9,999,999,999"_s);
                if (!c.held) EXPECT_EQ(total.value().toDouble(), L);
            } while (std::next_permutation(order.begin(), order.end()));
        }
}

}
