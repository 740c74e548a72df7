// Company record, pattern masters and code tables of the base schema.
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <optional>

using fb::Query;

namespace {

struct KeyedTable {
    const char *table;
    QStringList key;  // primary-key columns in order
};

// The site copies of the pattern tables put GENBA_ID before PATTERN_ID, because the same pattern
// may exist once per site.
const KeyedTable kKeyedTables[] = {
    {"T_S_PATTERN_M", {"PATTERN_ID"}},
    {"T_S_PATTERN", {"GENBA_ID", "PATTERN_ID"}},
    {"T_K_PATTERN_M", {"PATTERN_ID"}},
    {"T_K_PATTERN", {"GENBA_ID", "PATTERN_ID"}},
    {"T_SYOZOKU", {"SYOZOKU_ID"}},
    {"T_G_SYOZOKU", {"SYOZOKU_ID"}},
    {"T_C_SYOZOKU", {"SYOZOKU_ID"}},
    {"T_TEATE", {"TEATE_ID"}},
    {"T_KOJO", {"KOJO_ID"}},
    {"T_SYUBETSU", {"SYUBETSU_ID"}},
    {"T_BETTO", {"BETTO_ID"}},
    {"T_SYARYO", {"SYARYO_ID"}},
    {"T_TANTO", {"TANTO_ID"}},
    {"T_KANSEIKAN", {"KANSEIKAN_ID"}},
    {"T_K_BIKOU", {"K_BIKOU_ID"}},
    {"T_KM_BIKOU", {"KM_BIKOU_ID"}},
    {"T_KOSYU_KUBUN", {"KUBUN_ID"}},
    {"T_KOSYU", {"KOSYU_ID"}},
    {"T_SHIDO", {"SHIDO_ID"}},
};

// Tables whose STR_GET_<X>_ID returns MAXID, with their key and (NOT NULL) code.
struct MaxIdTable {
    const char *table;
    const char *procedure;
    const char *key;
    const char *code;
};

// Three tables share the key name SYOZOKU_ID, so the procedure name cannot be derived from the key
// and is listed for each table.
const MaxIdTable kMaxIdTables[] = {
    {"T_SYOZOKU", "STR_GET_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD"},
    {"T_G_SYOZOKU", "STR_GET_G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD"},
    {"T_C_SYOZOKU", "STR_GET_C_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD"},
    {"T_TEATE", "STR_GET_TEATE_ID", "TEATE_ID", "TEATE_CD"},
    {"T_KOJO", "STR_GET_KOJO_ID", "KOJO_ID", "KOJO_CD"},
    {"T_SYUBETSU", "STR_GET_SYUBETSU_ID", "SYUBETSU_ID", "SYUBETSU_CD"},
    {"T_BETTO", "STR_GET_BETTO_ID", "BETTO_ID", "BETTO_CD"},
    {"T_KOSYU", "STR_GET_KOSYU_ID", "KOSYU_ID", "KOSYU_CD"},
    {"T_SHIDO", "STR_GET_SHIDO_ID", "SHIDO_ID", "SHIDO_CD"},
};

// Unlike the MAXID procedures above, these must give a new number on every call, even when no row
// is inserted in between.
const char *const kNewIdProcedures[] = {
    "STR_GET_SYARYO_ID", "STR_GET_TANTO_ID", "STR_GET_KANSEIKAN_ID",
    "STR_GET_K_BIKOU_ID", "STR_GET_KM_BIKOU_ID",
};

// Gives each test its own connection and small helpers that run a statement and return a value or
// a column.
class SchemaCompany : public ::testing::Test {
protected:
    void SetUp() override { conn = TestDatabase::shared().connect(); }

    // Returns the first column of the first row. A missing row is recorded as a non-fatal failure,
    // since gtest's fatal checks cannot be used in a function that returns a value.
    QVariant single(const QString &sql)
    {
        Query q(*conn, sql);
        q.exec();
        EXPECT_TRUE(q.next()) << sql.toStdString();
        return q.columnCount() ? q.value(0) : QVariant();
    }
    // Reads the first column of every row. The values are trimmed because Firebird pads the
    // fixed-length names in its system tables with blanks, which would break the comparisons.
    QStringList column(const QString &sql)
    {
        Query q(*conn, sql);
        q.exec();
        QStringList out;
        while (q.next()) out << q.value(0).toString().trimmed();
        return out;
    }
    // Lists a table's columns in their defined order, which the position checks depend on.
    QStringList fields(const QString &table)
    {
        return column(QStringLiteral(
            "SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1'"
            " ORDER BY RDB$FIELD_POSITION").arg(table));
    }

    std::unique_ptr<fb::Connection> conn;
};

}

TEST_F(SchemaCompany, TablesHaveTheirPrimaryKeys)
{
    for (const KeyedTable &t : kKeyedTables) {
        SCOPED_TRACE(t.table);
        // Firebird backs a primary key with an index, so the key's columns are read from that
        // index's segments, in key order.
        const QStringList key = column(QStringLiteral(
            "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C"
            " JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME"
            " WHERE C.RDB$RELATION_NAME = '%1' AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
            " ORDER BY S.RDB$FIELD_POSITION").arg(QLatin1String(t.table)));
        // The lists are compared whole, so a missing, extra or reordered column fails.
        EXPECT_EQ(key, t.key);
    }
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS"
                                    " WHERE RDB$RELATION_NAME = 'T_KAISYA'"
                                    " AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")).toInt(), 0)
        << "the company table has no key";
}

// Columns the upgrade moves to fixed places, and the column counts the site
// copies depend on.
TEST_F(SchemaCompany, ColumnOrderIsTheUpgradedOne)
{
    const QStringList kaisya = fields(QStringLiteral("T_KAISYA"));
    // Fatal, so first() and last() below are not called on an empty list.
    ASSERT_EQ(kaisya.size(), 83);
    // indexOf counts from 0 and gives -1 for a missing name, so adding 1 yields the position
    // counted from 1, or 0 when the column does not exist.
    EXPECT_EQ(kaisya.indexOf(QStringLiteral("ZANGYO60_RITSU")) + 1, 27);
    EXPECT_EQ(kaisya.indexOf(QStringLiteral("ZANGYO60_RITSU_F")) + 1, 54);
    EXPECT_EQ(kaisya.first(), QStringLiteral("KAISYA_NAME"));
    EXPECT_EQ(kaisya.last(), QStringLiteral("KYOYO_HIKADO_OUT_FLG"));

    const QStringList payMaster = fields(QStringLiteral("T_K_PATTERN_M"));
    ASSERT_EQ(payMaster.size(), 29);
    EXPECT_EQ(payMaster.indexOf(QStringLiteral("KYUKEI_JIKAN_D")) + 1, 6);
    EXPECT_EQ(payMaster.indexOf(QStringLiteral("KYUKEI_JIKAN_N")) + 1, 7);

    const QStringList paySite = fields(QStringLiteral("T_K_PATTERN"));
    // Without its leading GENBA_ID the site table must match the master name for name and in
    // order: 1 + 29 columns here.
    EXPECT_EQ(paySite.mid(1), payMaster);
    EXPECT_EQ(paySite.first(), QStringLiteral("GENBA_ID"));
    EXPECT_EQ(fields(QStringLiteral("T_S_PATTERN")).mid(1), fields(QStringLiteral("T_S_PATTERN_M")));
}

// Every column probe of the upgrade on these tables must pass on a new database.
TEST_F(SchemaCompany, UpgradeColumnProbesPass)
{
    // The probes with PATTERN_ID IS NULL match no row, as it belongs to the primary key; they test
    // only that the columns exist.
    const char *const probes[] = {
        "SELECT K_KARI_SHIMEBI FROM T_KAISYA",
        "SELECT K_HASU_PRINT_FLG FROM T_KAISYA",
        "SELECT K_HASU_KIRIAGE_FLG FROM T_KAISYA",
        "SELECT S_JIGYOSYA_NO, P_OPTION9 FROM T_KAISYA",
        "SELECT KYUKEI_JIKAN_D, KYUKEI_JIKAN_N FROM T_K_PATTERN_M WHERE PATTERN_ID IS NULL",
        "SELECT KYUKEI_JIKAN_D, KYUKEI_JIKAN_N FROM T_K_PATTERN WHERE PATTERN_ID IS NULL",
        "SELECT ZANGYO60_RITSU, ZANGYO60_RITSU_F FROM T_KAISYA",
        "SELECT HENKEI_JIKAN_FLG FROM T_KAISYA",
        "SELECT KYUYO_SYAIN_CD_OUT_FLG FROM T_KAISYA",
        "SELECT KYOYO_HIKADO_OUT_FLG FROM T_KAISYA",
    };
    for (const char *sql : probes) {
        Query q(*conn, QString::fromLatin1(sql));
        // Firebird rejects a statement that names an unknown column, and that error would surface
        // here as an exception.
        EXPECT_NO_THROW(q.exec()) << sql;
    }
}

TEST_F(SchemaCompany, MaxIdProceduresReturnTheLargestKey)
{
    for (const MaxIdTable &t : kMaxIdTables) {
        SCOPED_TRACE(t.table);
        const QString table = QLatin1String(t.table);
        const QString call = QStringLiteral("EXECUTE PROCEDURE %1").arg(QLatin1String(t.procedure));
        // Opened before the DELETE and scoped to one pass, so the seeded rows are back before the
        // next table is tried.
        fb::TransactionGuard tx(*conn);
        conn->executeImmediate(QStringLiteral("DELETE FROM ") + table);
        // On an empty table the procedure gives null rather than 0, so a caller has to handle that
        // first number itself.
        EXPECT_TRUE(single(call).isNull()) << "empty table";

        const QStringList cols{QLatin1String(t.key), QLatin1String(t.code)};
        QStringList marks;
        // Builds a named parameter for each column, giving for example INSERT INTO T_TEATE
        // (TEATE_ID,TEATE_CD) VALUES (:TEATE_ID,:TEATE_CD).
        for (const QString &c : cols) marks << u':' + c;
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, cols.join(u','), marks.join(u','));
        // The largest key goes in second, so neither the first nor the last row inserted gives the
        // right answer. Zero padding makes text order agree with numeric order.
        for (const char *key : {"0000000009", "0000000012", "0000000010"}) {
            Query ins(*conn, insert);
            // The code column takes the key's text too, just to satisfy its NOT NULL rule.
            for (const QString &c : cols) ins.bind(c, QString::fromLatin1(key));
            ins.exec();
        }
        EXPECT_EQ(single(call).toInt(), 12);  // the largest key, not the last one inserted
        // tx rolls back
    }
}

TEST_F(SchemaCompany, NewIdProceduresAdvance)
{
    for (const char *proc : kNewIdProcedures) {
        SCOPED_TRACE(proc);
        const QString call = QStringLiteral("EXECUTE PROCEDURE ") + QLatin1String(proc);
        const QVariant first = single(call);
        ASSERT_FALSE(first.isNull());
        // Only the step of one is checked, because the starting number depends on what the
        // database has handed out already.
        EXPECT_EQ(single(call).toLongLong(), first.toLongLong() + 1);
    }
}

TEST_F(SchemaCompany, CompanyRowIsSeeded)
{
    // The company table has no key to enforce a single row, so the count is checked before the row
    // is read.
    ASSERT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM T_KAISYA")).toInt(), 1);
    Query q(*conn, QStringLiteral("SELECT * FROM T_KAISYA"));
    q.exec();
    ASSERT_TRUE(q.next());
    // The flag is stored as text, so it is compared with the word and not with a boolean.
    EXPECT_EQ(q.value(QStringLiteral("PASSWORD_FLG")).toString(), QStringLiteral("False"));
    EXPECT_TRUE(q.value(QStringLiteral("PASS_WORD")).isNull());
    EXPECT_TRUE(q.value(QStringLiteral("SAMPLE_FLG")).isNull());
    // what the upgrade gives an existing row
    EXPECT_EQ(q.value(QStringLiteral("K_KARI_SHIMEBI")).toString(), QStringLiteral("給与締日"));
    EXPECT_EQ(q.value(QStringLiteral("P_OPTION9")).toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("ZANGYO60_RITSU")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("ZANGYO60_RITSU_F")).toDouble(), 1.0);
    // what the company editor insists on
    EXPECT_FALSE(q.value(QStringLiteral("GENBA_NAME")).toString().trimmed().isEmpty());
    EXPECT_FALSE(q.value(QStringLiteral("NINKU_NAME")).toString().trimmed().isEmpty());
    // Both times carry the same date, so the end at 5:00 compares as earlier than the start at
    // 22:00, although the span runs over midnight.
    EXPECT_EQ(q.value(QStringLiteral("SHINYA_S_TIME")).toDateTime(),
              QDateTime(QDate(1899, 12, 31), QTime(22, 0)));
    EXPECT_EQ(q.value(QStringLiteral("SHINYA_E_TIME")).toDateTime(),
              QDateTime(QDate(1899, 12, 31), QTime(5, 0)));
    // the fiscal period ends one day before a year on
    const QDate kisyu = q.value(QStringLiteral("KISYU")).toDate();
    // A start of 2024-04-01, for example, requires an end of 2025-03-31.
    EXPECT_EQ(q.value(QStringLiteral("KIMATSU")).toDate(), kisyu.addYears(1).addDays(-1));
}

TEST_F(SchemaCompany, CodeAndPatternRowsAreSeeded)
{
    EXPECT_EQ(column(QStringLiteral("SELECT SYOZOKU_ID FROM T_G_SYOZOKU ORDER BY SYOZOKU_ID")),
              (QStringList{"0000000001", "0000000002", "0000000003", "0000000004"}));
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM T_G_SYOZOKU WHERE SYOZOKU_CD IS NULL"
                                    " OR SYOZOKU_NAME IS NULL")).toInt(), 0);

    // The windows take the position of a name in name order as KUBUN_ID.
    EXPECT_EQ(column(QStringLiteral("SELECT KUBUN_NAME FROM T_KOSYU_KUBUN ORDER BY 1")),
              (QStringList{"基本教育", "業務別教育"}));
    // 基本教育 sorts first and so must have ID 0, and 業務別教育 ID 1; a further name sorting between them
    // would break that match.
    EXPECT_EQ(column(QStringLiteral("SELECT KUBUN_ID FROM T_KOSYU_KUBUN ORDER BY KUBUN_NAME")),
              (QStringList{"0", "1"}));

    for (const char *table : {"T_S_PATTERN_M", "T_K_PATTERN_M"}) {
        SCOPED_TRACE(table);
        const QString t = QLatin1String(table);
        // An empty table would pass the zero counts below without proving anything.
        EXPECT_GT(single(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), 0);
        EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KYUJITSU_KUBUN NOT IN"
                                        " ('平日', '休日')").arg(t)).toInt(), 0);
        // COUNT(DISTINCT) skips nulls and repeats while COUNT(*) does not, so 0 means that every
        // row has a code of its own; codes 1, 1, 2 would give 2 - 3 = -1.
        EXPECT_EQ(single(QStringLiteral("SELECT COUNT(DISTINCT PATTERN_CD) - COUNT(*) FROM ") + t)
                      .toInt(), 0);
    }
    // the break total of the pay masters is the sum of its parts, null when 0
    EXPECT_EQ(single(QStringLiteral(
        "SELECT COUNT(*) FROM T_K_PATTERN_M WHERE KYUKEI_JIKAN IS DISTINCT FROM"
        " NULLIF(COALESCE(KYUKEI_JIKAN_D, 0) + COALESCE(KYUKEI_JIKAN_N, 0), 0)")).toInt(), 0);
    // A 欠勤 row may name only one of these eight words, the same number that basePayWords offers
    // for that work kind.
    EXPECT_EQ(single(QStringLiteral(
        "SELECT COUNT(*) FROM T_K_PATTERN_M WHERE WORK_KUBUN = '欠勤' AND"
        " CAL_KUBUN_GEKKYU NOT IN ('隊員の日給', '隊員の時給', '日額A', '日額B', '日額C',"
        " '日額D', '日額E', '日額F')")).toInt(), 0);
}
