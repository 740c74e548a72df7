// The core tables of a new business database: keys, key procedures, indexes,
// the columns the upgrade probes for, and the rows the database starts with.
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

using fb::Query;

namespace {

// Compares a new database with literal tables of what it must hold: keys, key procedures, indexes,
// column places and seeded rows. Each test gets its own connection to the shared test database
// from SetUp, reads Firebird's RDB$ system tables or the seeded rows through strings() or a Query,
// and checks each entry in a loop under a SCOPED_TRACE that names it. The database is shared, so a
// test that inserts rows does so inside a transaction that it rolls back, and the index test
// switches its indexes on again.
class SchemaCore : public ::testing::Test {
protected:
    void SetUp() override { conn = TestDatabase::shared().connect(); }
    // A failed ASSERT leaves the test body at once and skips its own rollback. Rolling back here
    // keeps half-finished inserts out of the database that the other tests use.
    void TearDown() override
    {
        if (conn->inTransaction()) conn->rollback();
    }

    // Runs one statement and returns the first column of every row as text, or an empty list when
    // there is no row. The trimming is needed because Firebird hands back system names padded with
    // blanks, which would break every comparison with a literal.
    QStringList strings(const QString &sql, const QString &param = {})
    {
        Query q(*conn, sql);
        // The default argument is a null string, which means the statement has no :P to bind. An
        // empty string that is not null is still bound.
        if (!param.isNull()) q.bind(QStringLiteral("P"), param);
        q.exec();
        QStringList out;
        while (q.next()) out << q.value(0).toString().trimmed();
        return out;
    }

    std::unique_ptr<fb::Connection> conn;
};

// The 66 names which, together with the two lock names added in ActionRowsCoverEveryRightOnce,
// make up the 68 expected rows of T_ACTION. A new right must be added here, and the count in that
// test raised with it.
const char *const kGoverned[] = {
    "A_M_ACCOUNT", "A_M_KAISYA", "A_M_SYARYO", "A_M_SYOZOKU", "A_M_C_SYOZOKU", "A_M_G_SYOZOKU",
    "A_M_BETTO", "A_M_SYUBETSU", "A_M_TEATE", "A_M_KOJO", "A_M_BIHIN", "A_M_SYAIN",
    "A_SHIKAKUSYA", "A_SYAIN_TEATE", "A_SYAIN_KOJO", "A_M_CUSTMOR", "A_M_BASYO", "A_TAIO_RIREKI",
    "A_M_GENBA", "A_M_TAI", "A_KUJYO", "A_KINMU_YOTEI", "A_D_KANSEI", "A_M_KANSEI",
    "A_KANSEIHYO", "A_KINMUWARI", "A_KINMUWARI2", "A_NINZUHYO", "A_HAISYA", "A_SHIFT",
    "A_KADO_KAKUNIN", "A_HAISYA_ICHIRAN", "A_JISSEKI_GENBA", "A_JISSEKI_SYAIN",
    "A_TEATE_KAKUNIN", "A_KINMU_JISSEKI", "A_ZANGYO_KAKUNIN", "A_M_KOSYU", "A_KYOIKU_K",
    "A_KYOIKU_J", "A_M_KYOIKU_J", "A_KYOIKU_J_SYUKEI", "A_M_SHIDO", "A_SHIDO_K", "A_SHIDO_J",
    "A_SEIKYU", "A_NYUKIN", "A_NYUKIN_YOTEI", "A_URIAGETYO", "A_MISYU", "A_SEIKYU_SEARCH",
    "A_KARIBARAI", "A_KARIBARAI_ZANDAKA", "A_KYUYO", "A_KYUYO_SEARCH", "A_TANTO_SYUKEI",
    "A_GENBA_SYUKEI", "A_GENBA_DAITYO", "A_KANKYO", "A_BACKUP", "A_RESTORE", "A_YUBIN_UTIL",
    "A_M_REFRESH", "A_DELETE", "A_SETSUZOKU_COUNT", "A_LOG",
};

}

// Reads each table's primary key back from the system tables as one comma-joined string and
// compares it with the literal. For T_TAI_SYAIN the result must be "TAI_ID,SYAIN_ID", so the same
// two columns in the other order fail.
TEST_F(SchemaCore, TablesHaveTheirKeys)
{
    // Key columns in key order; "" for the tables that have no key of their own.
    const struct { const char *table, *key; } cases[] = {
        {"T_ACCOUNT", "ACCOUNT_ID"}, {"T_ACC_ACTION", "ACCOUNT_ID,ACTION_ID"},
        {"T_ACTION", "ACTION_ID"}, {"T_LOG", "LOG_ID"}, {"T_LOGON_LOG", "LOGON_TIME,HOST_NAME"},
        {"T_LABEL", "LABEL_ID"},
        {"T_SYAIN", "SYAIN_ID"}, {"T_SHIKAKU", "SHIKAKU_ID"}, {"T_SYAIN_TEATE", "SYAIN_TEATE_ID"},
        {"T_SYAIN_KOJO", "SYAIN_KOJO_ID"}, {"T_SYAIN_G_SYOZOKU", ""}, {"T_TAIYOBO", "TAIYO_ID"},
        {"T_TAI", "TAI_ID"}, {"T_TAI_SYAIN", "TAI_ID,SYAIN_ID"}, {"T_BIHIN", "BIHIN_ID"},
        {"T_BIHIN_SUB", "BIHIN_ID,BIHIN_SUB_ID"},
        {"T_CUSTMOR", "CUST_ID"}, {"T_BASYO", "BASYO_ID"}, {"T_TAIO_RIREKI", "RIREKI_ID"},
        {"T_R_KUBUN", "R_KUBUN_ID"}, {"T_KUJYO", "KUJYO_ID"}, {"T_GENBA", "GENBA_ID"},
        {"T_G_S_BETTO", "S_B_ID"}, {"T_G_S_BETTO_TSUKI", "S_B_TSUKI_ID"}, {"T_G_K_TEATE", "K_T_ID"},
        {"T_GENBA_RIREKI", "G_RIREKI_ID"}, {"T_KADO_KAKUNIN", ""},
        {"T_KANSEI", "KANSEI_ID"}, {"T_KANSEI_MEISAI", "KANSEI_ID,MEISAI_ID"},
        {"T_KANSEI_HAISYA", "KANSEI_ID,HAISYA_ID"}, {"T_YOTEI", "SYAIN_ID,YOTEI_DATE"},
        {"T_G_HAICHI", "G_HAICHI_ID"}, {"T_G_HAICHI_SUB", "G_HAICHI_SUB_ID"},
        {"T_KANSEI_BETTO", "BETTO1_ID"}, {"T_KANSEI_TEATE", "TEATE1_ID"},
        {"T_KANSEI_TEATE_HI", "TEATE2_ID"},
        {"T_SEIKYU", "SEIKYU_ID"}, {"T_S_MIDASHI", "SEIKYU_ID,S_MIDASHI_ID"},
        {"T_S_NINKU", "SEIKYU_ID,S_NINKU_ID"}, {"T_S_BETTO", "SEIKYU_ID,S_BETTO_ID"},
        {"T_NYUKIN", "NYUKIN_ID"},
        {"T_KYUYO", "KYUYO_ID"}, {"T_KYUYO_MEISAI", "K_MEISAI_ID"}, {"T_KYUYO_TEATE", "K_TEATE_ID"},
        {"T_KYUYO_TEATE2", "K_TEATE_ID2"}, {"T_KYUYO_TEATE_HI", "K_TEATE_HI_ID"},
        {"T_KYUYO_KOJO", "K_KOJO_ID"}, {"T_KYUYO_KARIBARAI", "K_KARI_ID"},
        {"T_KYUYO_NAME_LIST", "NAME_ID"}, {"T_KYUYO_CSV_LIST", "CSV_ID"}, {"T_KARIBARAI", "KARI_ID"},
        {"T_KYOIKU_K", "KEIKAKU_ID"}, {"T_KYOIKU_K_SUB", "KEIKAKU_ID,KEIKAKU_SUB_ID"},
        {"T_KYOIKU_J", "JISSHI_ID"}, {"T_KYOIKU_J_SUB", "JISSHI_ID,JISSHI_SUB_ID"},
        {"T_KYOIKU_J_SYAIN", "JISSHI_ID,SYAIN_ID"}, {"T_SHIDO_K", "SHIDO_K_ID"}, {"T_SHIDO_J", "SHIDO_J_ID"},
        {"T_SHIDO_K_SYAIN", "SHIDO_K_ID,SYAIN_ID"}, {"T_SHIDO_J_SYAIN", "SHIDO_J_ID,SYAIN_ID"},
    };
    for (const auto &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        SCOPED_TRACE(c.table);
        // The table is looked up separately because a missing table and a table without a key both
        // give an empty key list. Without this check T_KADO_KAKUNIN, whose expected key is "",
        // would pass even if it did not exist.
        EXPECT_EQ(strings(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :P"),
                          table).size(), 1);
        // Firebird keeps the columns of a primary key as segments of the index behind the
        // constraint, so the constraint leads to the index and the index to the columns. Sorting
        // by segment position gives the key order rather than the column order of the table.
        const QStringList key = strings(QStringLiteral(
            "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C"
            " JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME"
            " WHERE C.RDB$RELATION_NAME = :P AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
            " ORDER BY S.RDB$FIELD_POSITION"), table);
        EXPECT_EQ(key.join(u','), QString::fromLatin1(c.key));
    }
}

// Calls every procedure twice and expects the second number to be one above the first, for example
// 8 after 7. The start value is left open apart from being positive, so the test also holds on a
// database where numbers were drawn before. It relies on nobody else drawing between the two
// calls.
TEST_F(SchemaCore, KeyProceduresDrawConsecutiveNumbers)
{
    const char *const procs[] = {
        "STR_GET_ACCOUNT_ID", "STR_GET_LOG_ID", "STR_GET_SYAIN_ID", "STR_GET_SHIKAKU_ID",
        "STR_GET_SYAIN_TEATE_ID", "STR_GET_SYAIN_KOJO_ID", "STR_GET_TAIYO_ID", "STR_GET_TAI_ID",
        "STR_GET_BIHIN_ID", "STR_GET_BIHIN_SUB_ID", "STR_GET_CUST_ID", "STR_GET_BASYO_ID",
        "STR_GET_RIREKI_ID", "STR_GET_GENBA_ID", "STR_GET_S_B_ID", "STR_GET_S_B_TSUKI_ID",
        "STR_GET_K_T_ID", "STR_GET_G_RIREKI_ID",
    };
    for (const char *p : procs) {
        SCOPED_TRACE(p);
        Query q(*conn, QStringLiteral("EXECUTE PROCEDURE %1").arg(QLatin1String(p)));
        q.exec();
        ASSERT_TRUE(q.next());
        // The name of the output column is checked as well as its value, so a procedure whose
        // output is renamed fails here even when its numbers are right.
        EXPECT_EQ(q.columns()[0].name, QStringLiteral("NEW_ID"));
        const qint64 first = q.value(0).toLongLong();
        // The first result is closed before the same query runs again. The number has already been
        // copied into first, so the comparison below does not depend on the closed result.
        q.close();
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_GT(first, 0);
        EXPECT_EQ(q.value(0).toLongLong(), first + 1);
    }
}

// Unlike the procedures in the previous test, these two hand out no new number: they report the
// largest key stored, and null while the table is empty. The result is therefore a key already in
// use, not a free one.
TEST_F(SchemaCore, CodedTableProceduresReturnLargestKeyInUse)
{
    const struct { const char *proc, *insert; } cases[] = {
        {"STR_GET_R_KUBUN_ID", "INSERT INTO T_R_KUBUN (R_KUBUN_ID, R_KUBUN_CD) VALUES (:K, :K)"},
        {"STR_GET_KUJYO_ID", "INSERT INTO T_KUJYO (KUJYO_ID) VALUES (:K)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.proc);
        // One transaction spans the inserts and both calls, so the second call sees the
        // uncommitted rows. The rollback at the end leaves the table empty again, which the null
        // check needs on the next run.
        conn->startTransaction();
        Query proc(*conn, QStringLiteral("EXECUTE PROCEDURE %1").arg(QLatin1String(c.proc)));
        proc.exec();
        ASSERT_TRUE(proc.next());
        EXPECT_EQ(proc.columns()[0].name, QStringLiteral("MAXID"));
        EXPECT_TRUE(proc.value(0).isNull());  // empty table
        proc.close();
        // The smaller key goes in last, so a procedure that returned the most recently inserted
        // key would give 7 and fail.
        for (const char *key : {"0000000012", "0000000007"}) {
            // One bind of K serves both places where the first statement uses :K, so R_KUBUN_ID
            // and R_KUBUN_CD get the same value.
            Query ins(*conn, QString::fromLatin1(c.insert));
            ins.bind(QStringLiteral("K"), QString::fromLatin1(key));
            ins.exec();
        }
        proc.exec();
        ASSERT_TRUE(proc.next());
        EXPECT_EQ(proc.value(0).toInt(), 12);  // numeric maximum, not the text order
        proc.close();
        conn->rollback();
    }
}

// Every probe of the schema upgrade on the tables of this schema passes on a
// new database, so that a new database needs no upgrade step.
TEST_F(SchemaCore, UpgradeProbesPassOnNewDatabase)
{
    // These probes pass only when they yield a row. They ask for seeded rows, for the single row
    // of T_KADO_KAKUNIN, and for an index by its name in RDB$INDICES.
    const char *const rowProbes[] = {
        "SELECT * FROM T_ACTION WHERE ACTION_ID = '16'",
        "SELECT * FROM T_ACTION WHERE ACTION_ID = '64'",
        "SELECT * FROM T_ACTION WHERE ACTION_ID = '65'",
        "SELECT * FROM T_ACTION WHERE ACTION_ID = '66'",
        "SELECT * FROM T_ACTION WHERE ACTION_ID = '67'",
        "SELECT * FROM T_ACTION WHERE ACTION_ID = '68'",
        "SELECT * FROM T_ACTION WHERE ACTION_ID = '69'",
        "SELECT * FROM T_KYUYO_NAME_LIST WHERE FIELD_NAME = 'NI_KIHON_JIKAN'",
        "SELECT Y_SYUTSUDO_MIN FROM T_KADO_KAKUNIN",
        "SELECT * FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'KY_SYAIN_PERIOD'",
    };
    for (const char *sql : rowProbes) {
        SCOPED_TRACE(sql);
        Query q(*conn, QString::fromLatin1(sql));
        q.exec();
        EXPECT_TRUE(q.next());
    }
    // These probes pass when the statement runs at all, whatever it returns. Firebird rejects a
    // statement that names an unknown column, so a condition such as SYAIN_ID IS NULL on a key
    // column, which matches no row, still proves that the selected column exists.
    const char *const columnProbes[] = {
        "SELECT K_R_NAME FROM T_SYAIN WHERE SYAIN_ID IS NULL",
        "SELECT BETTO_ID FROM T_G_S_BETTO_TSUKI WHERE GENBA_ID IS NULL",
        "SELECT * FROM T_KADO_KAKUNIN",
        "SELECT KADO_KAKUNIN_FLG FROM T_GENBA",
        "SELECT TYUSHI_VISIBLE_FLG FROM T_KADO_KAKUNIN",
        "SELECT MIDASHI_VISIBLE_FLG FROM T_KADO_KAKUNIN",
        "SELECT TYUSHI_JOBAN_VISIBLE_FLG FROM T_KADO_KAKUNIN",
        "SELECT TYUSHI_COUNT_FLG FROM T_KADO_KAKUNIN",
        "SELECT D_TYUSHI_COUNT_FLG FROM T_KADO_KAKUNIN",
        "SELECT Y_SYUTSUDO_MIN FROM T_GENBA",
        "SELECT Y_SYUTSUDO_MIN FROM T_KANSEI WHERE KANSEI_ID IS NULL",
        "SELECT S_SYOKEI_HIKAZEI FROM T_SEIKYU",
        "SELECT BETTO_KIN_HIKAZEI FROM T_S_MIDASHI",
        "SELECT KAZEI_KUBUN FROM T_S_BETTO",
        "SELECT PHOTO_DATE FROM T_SYAIN",
        "SELECT BIKOU FROM T_KANSEI_BETTO",
        "SELECT S_TIME, E_TIME FROM T_KYOIKU_J_SUB",
        "SELECT P_OPTION9 FROM T_SEIKYU",
        "SELECT K_KYUKEI_JIKAN_D, K_KYUKEI_JIKAN_N FROM T_KANSEI_MEISAI WHERE KANSEI_ID IS NULL",
        "SELECT KYUKEI_JIKAN_D, KYUKEI_JIKAN_N FROM T_KYUYO_MEISAI WHERE KYUYO_ID IS NULL",
        "SELECT K_ZANGYO60_RITSU, K_ZANGYO60_RITSU_F FROM T_GENBA WHERE GENBA_ID IS NULL",
        "SELECT HENKEI_JIKAN_FLG FROM T_SYAIN WHERE SYAIN_ID IS NULL",
        "SELECT K_ZANGYO60_JIKAN, K_ZANGYO60_KIN FROM T_KANSEI_MEISAI WHERE KANSEI_ID IS NULL",
        "SELECT ZANGYO60_JIKAN, ZANGYO60_RITSU, ZANGYO60_KIN FROM T_KYUYO_MEISAI WHERE KYUYO_ID IS NULL",
        "SELECT PICTURE1 FROM T_BASYO WHERE BASYO_ID IS NULL",
        // statements the upgrade runs on these tables besides its probes
        "SELECT MAX(G_RIREKI_ID) AS G_RIREKI_ID FROM T_GENBA_RIREKI",
        "SELECT K.KANSEI_ID, K.GENBA_ID, G.Y_SYUTSUDO_MIN FROM T_KANSEI K, T_GENBA G"
        " WHERE K.GENBA_ID = G.GENBA_ID AND K.KANSEI_DATE >= '2024/01/01'",
        "SELECT TAX_MANUAL_FLG FROM T_SEIKYU",
        "SELECT K_KYUKEI_JIKAN FROM T_KANSEI_MEISAI",
        "SELECT KYUKEI_JIKAN FROM T_KYUYO_MEISAI",
    };
    for (const char *sql : columnProbes) {
        SCOPED_TRACE(sql);
        // A probe that throws is recorded and the loop goes on, so one run lists every missing
        // column instead of only the first.
        EXPECT_NO_THROW({
            Query q(*conn, QString::fromLatin1(sql));
            q.exec();
        });
    }
}

// Columns that later versions appended or moved stand where the upgrade puts
// them, so a new database and an upgraded old one agree.
TEST_F(SchemaCore, ColumnsOfLaterVersionsKeepTheirPlaces)
{
    // last: the column ends the table
    const struct { const char *table, *column; int position; bool last; } cases[] = {
        {"T_GENBA", "K_ZANGYO60_RITSU", 31, false}, {"T_GENBA", "K_ZANGYO60_RITSU_F", 43, false},
        {"T_GENBA", "KADO_KAKUNIN_FLG", 60, false}, {"T_GENBA", "Y_SYUTSUDO_MIN", 61, true},
        {"T_SYAIN", "MINARAI_FLG", 67, false}, {"T_SYAIN", "K_R_NAME", 68, false},
        {"T_SYAIN", "PHOTO_DATE", 71, false}, {"T_SYAIN", "HENKEI_JIKAN_FLG", 72, true},
        {"T_KADO_KAKUNIN", "GEBAN_CAUTION_COLOR", 13, false},
        {"T_KADO_KAKUNIN", "D_TYUSHI_COUNT_FLG", 18, true},
        {"T_BASYO", "PICTURE1", 41, true},
    };
    for (const auto &c : cases) {
        // The trace reads like T_GENBA.K_ZANGYO60_RITSU, because a table appears in several cases
        // and its name alone would not tell which one failed.
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(QLatin1String(c.table), QLatin1String(c.column)).toStdString());
        // The subquery counts all columns of the same table, so a single row carries both the
        // place of the column and the width of the table needed for the last-column check.
        Query q(*conn, QStringLiteral(
            "SELECT F.RDB$FIELD_POSITION,"
            " (SELECT COUNT(*) FROM RDB$RELATION_FIELDS A WHERE A.RDB$RELATION_NAME = F.RDB$RELATION_NAME)"
            " FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = :T AND F.RDB$FIELD_NAME = :C"));
        q.bind(QStringLiteral("T"), QString::fromLatin1(c.table));
        q.bind(QStringLiteral("C"), QString::fromLatin1(c.column));
        q.exec();
        ASSERT_TRUE(q.next());
        // Firebird counts column positions from 0 while the table above counts from 1.
        // Y_SYUTSUDO_MIN of T_GENBA is stored at position 60 and is expected as 61.
        EXPECT_EQ(q.value(0).toInt() + 1, c.position);
        // A column is the last one when its place equals the number of columns, as 61 of 61 for
        // T_GENBA. Appending a column to such a table in the base schema fails here until the case
        // is changed.
        if (c.last) EXPECT_EQ(q.value(1).toInt(), c.position) << "not the last column";
    }
}

// Looks each index up by name and requires that it is on the stated table, covers exactly the one
// stated column and is not unique.
TEST_F(SchemaCore, SecondaryIndexesCoverTheirColumns)
{
    const struct { const char *index, *table, *column; } cases[] = {
        {"K_C_SYOZOKU_ID", "T_KANSEI", "C_SYOZOKU_ID"}, {"K_G_SYOZOKU_ID", "T_KANSEI", "G_SYOZOKU_ID"},
        {"K_KANSEI_DATE", "T_KANSEI", "KANSEI_DATE"}, {"K_CUST_ID", "T_KANSEI", "CUST_ID"},
        {"K_BASYO_ID", "T_KANSEI", "BASYO_ID"}, {"K_GENBA_ID", "T_KANSEI", "GENBA_ID"},
        {"KB_GENBA_ID", "T_KANSEI_BETTO", "GENBA_ID"}, {"KB_KANSEI_DATE", "T_KANSEI_BETTO", "KANSEI_DATE"},
        {"KM_MEISAI_DATE", "T_KANSEI_MEISAI", "MEISAI_DATE"}, {"KM_SYAIN_ID", "T_KANSEI_MEISAI", "SYAIN_ID"},
        {"KME_GENBA_ID", "T_KANSEI_MEISAI", "GENBA_ID"},
        {"KT_MEISAI_DATE", "T_KANSEI_TEATE", "MEISAI_DATE"}, {"KT_SYAIN_ID", "T_KANSEI_TEATE", "SYAIN_ID"},
        {"KT_TEATE_ID", "T_KANSEI_TEATE", "TEATE_ID"},
        {"KTH_MEISAI_DATE", "T_KANSEI_TEATE_HI", "MEISAI_DATE"},
        {"KTH_SYAIN_ID", "T_KANSEI_TEATE_HI", "SYAIN_ID"}, {"KTH_TEATE_ID", "T_KANSEI_TEATE_HI", "TEATE_ID"},
        {"GR_GENBA_ID", "T_GENBA_RIREKI", "GENBA_ID"}, {"GR_SYAIN_ID", "T_GENBA_RIREKI", "SYAIN_ID"},
        {"NY_CUST_ID", "T_NYUKIN", "CUST_ID"}, {"NY_NYUKIN_DATE", "T_NYUKIN", "NYUKIN_DATE"},
        {"SE_SYUKEI_DATE", "T_SEIKYU", "SYUKEI_DATE"}, {"S_SEIKYU_M", "T_SEIKYU", "SEIKYU_M"},
        {"S_SEIKYU_Y", "T_SEIKYU", "SEIKYU_Y"}, {"SM_GENBA_ID", "T_S_MIDASHI", "GENBA_ID"},
        {"KA_KARI_DATE", "T_KARIBARAI", "KARI_DATE"}, {"KA_SYAIN_ID", "T_KARIBARAI", "SYAIN_ID"},
        {"KY_SYUKEI_DATE", "T_KYUYO", "SYUKEI_DATE"}, {"K_KYUYO_M", "T_KYUYO", "KYUYO_M"},
        {"K_KYUYO_Y", "T_KYUYO", "KYUYO_Y"}, {"KM_GENBA_ID", "T_KYUYO_MEISAI", "GENBA_ID"},
        {"KY_TE2_GENBA_ID", "T_KYUYO_TEATE2", "GENBA_ID"}, {"KJ_JISSHI_DATE", "T_KYOIKU_J", "JISSHI_DATE"},
        {"KJ_KUBUN_ID", "T_KYOIKU_J", "KUBUN_ID"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        // The join gives one row per indexed column, and only the first row is read. The counting
        // subquery closes that gap: a count of 1 means the row read is the whole index. COALESCE
        // is there because the unique flag may be null for an ordinary index.
        Query q(*conn, QStringLiteral(
            "SELECT I.RDB$RELATION_NAME, S.RDB$FIELD_NAME, COALESCE(I.RDB$UNIQUE_FLAG, 0),"
            " (SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS X WHERE X.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"
            " FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME"
            " WHERE I.RDB$INDEX_NAME = :I"));
        q.bind(QStringLiteral("I"), QString::fromLatin1(c.index));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed(), QString::fromLatin1(c.table));
        EXPECT_EQ(q.value(1).toString().trimmed(), QString::fromLatin1(c.column));
        EXPECT_EQ(q.value(2).toInt(), 0);
        EXPECT_EQ(q.value(3).toInt(), 1);
        // ALTER INDEX ... INACTIVE / ACTIVE is what the period deletion runs on them.
        EXPECT_NO_THROW(conn->executeImmediate(QStringLiteral("ALTER INDEX %1 INACTIVE").arg(QLatin1String(c.index))));
        // Activating the index again builds it anew and leaves the shared database as the other
        // tests expect it.
        EXPECT_NO_THROW(conn->executeImmediate(QStringLiteral("ALTER INDEX %1 ACTIVE").arg(QLatin1String(c.index))));
    }
}

// The number of rows and the set of names are checked together, because neither is enough alone. A
// name stored twice in place of another still gives 68 rows but the wrong set, while an extra
// duplicate gives the right set but 69 rows.
TEST_F(SchemaCore, ActionRowsCoverEveryRightOnce)
{
    QSet<QString> expected{QStringLiteral("S_LOCK_OFF"), QStringLiteral("K_LOCK_OFF")};
    for (const char *a : kGoverned) expected.insert(QString::fromLatin1(a));
    // Guards the expectation itself: 66 names from kGoverned plus the two lock names. A name
    // entered twice in kGoverned would vanish in the set and leave 67, which stops the test here.
    ASSERT_EQ(expected.size(), 68);
    const QStringList names = strings(QStringLiteral("SELECT ACTION_NAME FROM T_ACTION"));
    EXPECT_EQ(names.size(), 68);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), expected);
    // Selecting the ids of incomplete rows, rather than counting them, makes a failure print which
    // actions lack a sort number or a text.
    EXPECT_EQ(strings(QStringLiteral("SELECT ACTION_ID FROM T_ACTION WHERE SORT_ID IS NULL OR KUBUN IS NULL"
                                     " OR KINOU IS NULL OR BIKOU IS NULL")),
              QStringList());

    // The actions the upgrade adds carry its ids and texts, so its probes find them.
    const struct { const char *id, *name; int sort; const char *kubun, *kinou, *bikou; } upgrade[] = {
        {"16", "A_M_BASYO", 601, "契約先", "請求先", "請求先を登録します。"},
        {"64", "A_SHIFT", 100, "管制", "シフト表", "シフト表を表示します。"},
        {"65", "A_KADO_KAKUNIN", 104, "管制", "上番確認", "隊員の上下番時刻を入力します。"},
        {"66", "A_HAISYA_ICHIRAN", 103, "管制", "配車一覧表", "配車一覧表を表示します。"},
        {"67", "A_ZANGYO_KAKUNIN", 206, "実績", "時間外労働確認表", "時間外労働確認表を表示します。"},
        {"68", "A_SEIKYU_SEARCH", 304, "請求", "請求書検索", "請求書を検索します。"},
        {"69", "A_KYUYO_SEARCH", 402, "給与", "給与検索", "給与を検索します。"},
    };
    // The sort number is independent of the id: action 65 sorts at 104, behind action 66 at 103.
    // Both must match, since the id is what the probes look for and the sort number is a value of
    // its own.
    for (const auto &u : upgrade) {
        SCOPED_TRACE(u.name);
        Query q(*conn, QStringLiteral(
            "SELECT ACTION_NAME, SORT_ID, KUBUN, KINOU, BIKOU FROM T_ACTION WHERE ACTION_ID = :ID"));
        q.bind(QStringLiteral("ID"), QString::fromLatin1(u.id));
        q.exec();
        ASSERT_TRUE(q.next());
        // The texts are compared without trimming, unlike in strings(), so trailing blanks in a
        // stored value count as a difference.
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(u.name));
        EXPECT_EQ(q.value(1).toInt(), u.sort);
        EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(u.kubun));
        EXPECT_EQ(q.value(3).toString(), QString::fromUtf8(u.kinou));
        EXPECT_EQ(q.value(4).toString(), QString::fromUtf8(u.bikou));
    }
}

// Checks that the one seeded label layout fits its sheet, with 210 by 297 millimetres as the size
// of A4.
TEST_F(SchemaCore, LabelSheetRowFitsA4)
{
    Query q(*conn, QStringLiteral(
        "SELECT LABEL_SIZE, LABEL_COL, LABEL_ROW, LABEL_WIDTH, LABEL_HEIGHT, TOP_MARGIN, LEFT_MARGIN,"
        " WRITE_LEFT, WRITE_TOP, FONT_SIZE FROM T_LABEL"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("A4"));
    const double width = q.value(3).toDouble(), height = q.value(4).toDouble();
    // the checks the label dialog makes before printing
    EXPECT_GE(210.0 - q.value(6).toDouble() - q.value(1).toInt() * width, 0.0);
    // The labels start below the top margin and may use up the sheet but not pass it. With a
    // margin of 10, ten rows of 28 leave 297 - 10 - 280 = 7 and pass, while ten rows of 29 give -3
    // and fail.
    EXPECT_GE(297.0 - q.value(5).toDouble() - q.value(2).toInt() * height, 0.0);
    // The writing position is an offset inside one label, so it runs from 0 up to the label's own
    // width, and in the next line up to its height.
    EXPECT_TRUE(q.value(7).toInt() >= 0 && q.value(7).toInt() <= width);
    EXPECT_TRUE(q.value(8).toInt() >= 0 && q.value(8).toInt() <= height);
    EXPECT_GT(q.value(9).toInt(), 0);
    // The values above come from the first row only, so a second row would go unchecked. Exactly
    // one is allowed.
    EXPECT_FALSE(q.next());
}

TEST_F(SchemaCore, BoardSettingsRowHoldsItsDefaults)
{
    Query q(*conn, QStringLiteral("SELECT * FROM T_KADO_KAKUNIN"));
    q.exec();
    ASSERT_TRUE(q.next());
    // One value per column in table order, with an empty QVariant for a column that must be null.
    // Inserting a column into the middle of T_KADO_KAKUNIN shifts everything behind it, so this
    // list has to follow.
    const QVariantList expected{12, QVariant(), 60, 60, 255, 30, 33023, 60, 65535, QVariant(), 60,
                                QStringLiteral("1"), 65535, QStringLiteral("1"), QStringLiteral("1"),
                                QVariant(), QStringLiteral("1"), QStringLiteral("1")};
    // The loop below indexes both lists by the same i, so a differing number of columns must stop
    // the test before it reads past the end.
    ASSERT_EQ(q.columnCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(q.columns()[i].name.toStdString());
        // Null is compared on its own, because a null value turns into an empty text and could
        // otherwise pass for a stored empty string.
        EXPECT_EQ(q.value(i).isNull(), expected[i].isNull());
        // Comparing as text lets the literal 60 match a stored 60 whatever number type the query
        // returns it in.
        if (!expected[i].isNull()) EXPECT_EQ(q.value(i).toString(), expected[i].toString());
    }
    EXPECT_FALSE(q.next());
}

TEST_F(SchemaCore, PayExportCatalogueHoldsTheEightyDayKindItems)
{
    // NAME_ID is compared and sorted as text, which agrees with number order here because the ids
    // from 2701 to 2780 all have four digits. There is no upper limit in the condition, so a stray
    // id such as 2781 is found too.
    const QStringList ids = strings(QStringLiteral("SELECT NAME_ID FROM T_KYUYO_NAME_LIST WHERE NAME_ID >= '2701' ORDER BY NAME_ID"));
    QStringList expected;
    for (int n = 2701; n <= 2780; ++n) expected << QString::number(n);
    EXPECT_EQ(ids, expected);
    // Below them, the statement items, each a statement column of its group.
    const QStringList items = strings(QStringLiteral(
        "SELECT FIELD_NAME FROM T_KYUYO_NAME_LIST WHERE NAME_ID < '2701' AND KUBUN = '給与データ' ORDER BY NAME_ID"));
    // Both counts cover the ids below 2701, one limited to the group and one not. They are equal
    // only when every one of those rows belongs to that group.
    EXPECT_EQ(items.size(), strings(QStringLiteral("SELECT NAME_ID FROM T_KYUYO_NAME_LIST WHERE NAME_ID < '2701'")).size());
    // value(0) returns an empty string for an empty list, so a catalogue without these rows fails
    // the check instead of stopping the program.
    EXPECT_EQ(items.value(0), QStringLiteral("KYUYO_ID"));
    EXPECT_TRUE(items.contains(QStringLiteral("CHIKOKU_SOTAI_JIKAN")));
    EXPECT_FALSE(items.contains(QStringLiteral("CHOICE")));

    // Samples from the eighty rows, including the first and the last, so that names shifted
    // against their ids show up although the id check above passes.
    const struct { const char *id, *field, *disp; } rows[] = {
        {"2701", "NI_KIHON_JIKAN", "【日勤】 時間内時間"},
        {"2704", "NI_FUTSU_ZANGYO_JIKAN", "【日勤】 時間外時間（早出＋残業）"},
        {"2719", "YA_CHIKOKU_SOTAI_JIKAN", "【夜勤】 遅刻早退時間（遅刻＋早退）"},
        {"2761", "KU_KIHON_JIKAN", "【空白】 時間内時間"},
        {"2780", "GA_JITSUDO_JIKAN", "【研修以外】 実働時間（時間内＋時間外）"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.id);
        Query q(*conn, QStringLiteral("SELECT FIELD_NAME, DISP_NAME FROM T_KYUYO_NAME_LIST WHERE NAME_ID = :ID"));
        q.bind(QStringLiteral("ID"), QString::fromLatin1(r.id));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(r.field));
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(r.disp));
    }
}
