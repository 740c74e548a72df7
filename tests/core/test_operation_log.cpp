/*
 * Tests the operation log that the data module writes to T_LOG when master data is saved. Hooks on
 * the providers turn each inserted, edited or deleted record into a log row with the table's
 * display name, up to two keys, the kind of change and a short summary. The tests save through
 * CDS_COMMIT and read T_LOG back. They also check that a failed save leaves no log row behind,
 * neither at once nor with the next save.
 */
#include "core/OperationLog.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// The fields follow the column order of the query in logRows, which fills them by position.
struct LogRow { QString table, k1, k2, state, bikou; };

class OperationLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = TestDatabase::createFresh(QStringLiteral("oplog-%1.fdb").arg(++counter));
        dm = std::make_unique<TDM_db_m>();
        dm->SQLC_DB.setDatabase(path);
        dm->SQLC_DB.open();
        // These names are what the expected summaries are made of. Statements run through exec
        // bypass the providers, so they add no log rows.
        exec(QStringLiteral("INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('0000000001', '1', '施設警備２級')"));
        exec(QStringLiteral("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('0000000001', '1', '警備　太郎')"));
        exec(QStringLiteral("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME) VALUES ('0000000001', '1', '中央ビル')"));
    }
    void exec(const QString &sql) { dm->SQLC_DB.executeImmediate(sql); }
    QList<LogRow> logRows()
    {
        QList<LogRow> out;
        // Sorting by LOG_ID lets the tests address rows by the order in which they were logged.
        fb::Query q(dm->SQLC_DB, QStringLiteral(
            "SELECT TABLE_NAME, P_KEI1, P_KEI2, LOG_STATE, BIKOU FROM T_LOG ORDER BY LOG_ID"));
        q.exec();
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString()});
        return out;
    }

    static inline int counter = 0;
    QString path;
    std::unique_ptr<TDM_db_m> dm;
};

// The narrow literals hold Japanese text and are decoded as UTF-8. An empty QString matches a NULL
// column as well as an empty one, since QString treats both as equal.
void expectRow(const LogRow &r, const char *table, const QString &k1, const QString &k2,
               const char *state, const QString &bikou)
{
    EXPECT_EQ(r.table, QString::fromUtf8(table));
    EXPECT_EQ(r.k1, k1);
    EXPECT_EQ(r.k2, k2);
    EXPECT_EQ(r.state, QString::fromUtf8(state));
    EXPECT_EQ(r.bikou, bikou);
}

}

TEST_F(OperationLogTest, EveryMasterProviderHasItsHook)
{
    // A new rule has to raise this number too, so one that is added or lost by mistake is noticed.
    EXPECT_EQ(OperationLog::rules().size(), 41);
    // A rule refers to its provider as a member pointer, which is resolved here against this
    // test's module.
    for (const OperationLog::Rule &s : OperationLog::rules())
        EXPECT_TRUE(bool((dm.get()->*(s.provider)).beforeUpdateRecord));
}

TEST_F(OperationLogTest, QualificationRowsNameTheGuardAndTheType)
{
    // The guard is opened before the save because the summary names him, while the qualification
    // row is given just his ID.
    dm->CDS_SYAIN.setParam(QStringLiteral("SYAIN_ID"), QStringLiteral("0000000001"));
    dm->CDS_SYAIN.open();
    ds::ClientDataSet shikaku(QStringLiteral("SELECT * FROM T_SHIKAKU WHERE SYAIN_ID = :SYAIN_ID"), &dm->DSP_SHIKAKU);
    // Draws the key when the record is appended, so the test does not set SHIKAKU_ID itself.
    dm->setKeyOnNewRecord(shikaku, QStringLiteral("SHIKAKU_ID"), QStringLiteral("STR_GET_SHIKAKU_ID"));
    shikaku.setParam(QStringLiteral("SYAIN_ID"), QStringLiteral("0000000001"));
    shikaku.open();

    shikaku.append();
    shikaku.fieldByName(QStringLiteral("SYAIN_ID")).setValue(QStringLiteral("0000000001"));
    shikaku.fieldByName(QStringLiteral("SYUBETSU_ID")).setValue(QStringLiteral("0000000001"));
    shikaku.post();
    // Read now because the record is gone from the dataset after the delete, and both log rows
    // must carry this key.
    const QString key = shikaku.fieldByName(QStringLiteral("SHIKAKU_ID")).asString();
    ASSERT_TRUE(dm->CDS_COMMIT(shikaku));
    shikaku.deleteRecord();
    ASSERT_TRUE(dm->CDS_COMMIT(shikaku));

    const QList<LogRow> rows = logRows();
    // An assertion, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(rows.size(), 2);
    const QString summary = QStringLiteral("警備　太郎　施設警備２級");
    expectRow(rows[0], "隊員（資格）", key, QString(), "新規", summary);
    expectRow(rows[1], "隊員（資格）", key, QString(), "削除", summary);
}

TEST_F(OperationLogTest, GuardRenameLogsTheOldName)
{
    dm->CDS_SYAIN.setParam(QStringLiteral("SYAIN_ID"), QStringLiteral("0000000001"));
    dm->CDS_SYAIN.open();
    dm->CDS_SYAIN.edit();
    dm->CDS_SYAIN.fieldByName(QStringLiteral("SYAIN_NAME")).setValue(QStringLiteral("警備　次郎"));
    dm->CDS_SYAIN.post();
    ASSERT_TRUE(dm->CDS_COMMIT(dm->CDS_SYAIN));
    const QList<LogRow> rows = logRows();
    ASSERT_EQ(rows.size(), 1);
    // The summary takes the name as it was before the edit, so the log can be matched with what
    // users knew until then.
    expectRow(rows[0], "隊員", QStringLiteral("0000000001"), QString(), "編集", QStringLiteral("警備　太郎"));
}

TEST_F(OperationLogTest, CompanyRowAndSitePatternsUseTheCompanysWords)
{
    // Changed before the dataset reads the row, so the later save finds the stored row as it was
    // read. The new word must then show up in the log's table name.
    exec(QStringLiteral("UPDATE T_KAISYA SET GENBA_NAME = '現場'"));
    ds::ClientDataSet kaisya(QStringLiteral("SELECT * FROM T_KAISYA"), &dm->DSP_KAISYA);
    kaisya.open();
    kaisya.edit();
    kaisya.fieldByName(QStringLiteral("BIHIN_NAME")).setValue(QStringLiteral("備品"));
    kaisya.post();
    ASSERT_TRUE(dm->CDS_COMMIT(kaisya));

    dm->CDS_GENBA.setParam(QStringLiteral("GENBA_ID"), QStringLiteral("0000000001"));
    dm->CDS_GENBA.open();
    ds::ClientDataSet pattern(QStringLiteral("SELECT * FROM T_S_PATTERN WHERE GENBA_ID = :GENBA_ID"), &dm->DSP_S_PATTERN);
    pattern.setParam(QStringLiteral("GENBA_ID"), QStringLiteral("0000000001"));
    pattern.open();
    // The first pass makes pattern 0000000001 for weekdays, the second makes 0000000002 with a
    // null day kind. Both are saved by one commit.
    for (const QVariant kyujitsu : {QVariant(QStringLiteral("平日")), QVariant()}) {
        pattern.append();
        pattern.fieldByName(QStringLiteral("GENBA_ID")).setValue(QStringLiteral("0000000001"));
        pattern.fieldByName(QStringLiteral("PATTERN_ID")).setValue(
            kyujitsu.isNull() ? QStringLiteral("0000000002") : QStringLiteral("0000000001"));
        pattern.fieldByName(QStringLiteral("WORK_KUBUN")).setValue(QStringLiteral("日勤"));
        pattern.fieldByName(QStringLiteral("KYUJITSU_KUBUN")).setValue(kyujitsu);
        pattern.post();
    }
    ASSERT_TRUE(dm->CDS_COMMIT(pattern));

    const QList<LogRow> rows = logRows();
    ASSERT_EQ(rows.size(), 3);
    // The company's row is logged without keys or summary.
    expectRow(rows[0], "自社情報", QString(), QString(), "編集", QString());
    // The first key is the site and the second the pattern. They are equal in this row; the next
    // one, with pattern 0000000002, tells them apart.
    expectRow(rows[1], "現場（請求設定）", QStringLiteral("0000000001"), QStringLiteral("0000000001"), "新規",
              QStringLiteral("中央ビル　日勤　平日"));
    // A null part leaves the rest of the summary.
    expectRow(rows[2], "現場（請求設定）", QStringLiteral("0000000001"), QStringLiteral("0000000002"), "新規",
              QStringLiteral("中央ビル　日勤　"));
}

TEST_F(OperationLogTest, FailedSaveWritesNoLogRowThenOrLater)
{
    ds::ClientDataSet tanto(QStringLiteral("SELECT * FROM T_TANTO"), &dm->DSP_TANTO);
    dm->setKeyOnNewRecord(tanto, QStringLiteral("TANTO_ID"), QStringLiteral("STR_GET_TANTO_ID"));
    tanto.open();
    tanto.append();
    tanto.fieldByName(QStringLiteral("TANTO")).setValue(QStringLiteral("田中"));
    tanto.post();
    // A row with the same key already exists: the insert fails.
    exec(QStringLiteral("INSERT INTO T_TANTO (TANTO_ID, TANTO) VALUES ('%1', 'x')")
             .arg(tanto.fieldByName(QStringLiteral("TANTO_ID")).asString()));
    // The key was drawn at append, so the row inserted directly in the meantime collides with it.
    EXPECT_FALSE(dm->CDS_COMMIT(tanto));
    EXPECT_TRUE(logRows().isEmpty());

    ds::ClientDataSet teate(QStringLiteral("SELECT * FROM T_TEATE"), &dm->DSP_TEATE);
    teate.open();
    teate.append();
    // No key generator is attached to this dataset, so the key is set by hand.
    teate.fieldByName(QStringLiteral("TEATE_ID")).setValue(QStringLiteral("0000000001"));
    teate.fieldByName(QStringLiteral("TEATE_CD")).setValue(QStringLiteral("1"));
    teate.fieldByName(QStringLiteral("TEATE_NAME")).setValue(QStringLiteral("夜勤手当"));
    teate.post();
    ASSERT_TRUE(dm->CDS_COMMIT(teate));
    const QList<LogRow> rows = logRows();
    // A log row left over from the failed save would be written along with this one and make it
    // two.
    ASSERT_EQ(rows.size(), 1);
    expectRow(rows[0], "手当", QStringLiteral("0000000001"), QString(), "新規", QStringLiteral("夜勤手当"));
}
