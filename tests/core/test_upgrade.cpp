// Schema upgrade: the isql script, a current database, an old database
// brought up through isql-fb, and the failures of the script runner.
#include "core/CompanyDatabase.h"
#include "core/IsqlRunner.h"
#include "core/Messages.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"
#include "support/QuickStart.h"
#include "support/SelfProcess.h"
#include "support/UpgradeChild.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using fb::Query;
using messages::Kind;

namespace {

// Tests the schema upgrade from the text of its isql script up to a whole run of DB_UPDATE.
// Helpers read Firebird's system tables; makeOld and addRows turn a fresh database into an older
// one with rows to fill in, and the Upgrade fixture then opens the data modules on that file.
// Messages the program would show go through record into this list, which SetUp clears, so a test
// can demand silence or an exact order of errors. Other tests cover the amount range, two upgrades
// at once and unusual folder names.
std::vector<std::pair<Kind, QString>> g_shown;
// Takes the place of the real message handler while an Upgrade test runs. It appends in the order
// shown, so tests can tell the runner's error in g_shown[0] from the step's error in g_shown[1].
void record(Kind kind, const QString &text) { g_shown.emplace_back(kind, text); }

// For literals with Japanese text, which are UTF-8. The fromLatin1 used for plain names would turn
// each of their bytes into a character of its own.
QString str(const char *utf8) { return QString::fromUtf8(utf8); }

// Returns the columns in their stored order, so two results can be compared for position as well
// as content. A table that does not exist gives an empty list, which
// CurrentSchemaHoldsWhatTheUpgradeAdds uses to recognise a missing table.
QStringList columnsOf(fb::Connection &c, const QString &table)
{
    Query q(c, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS"
                              " WHERE RDB$RELATION_NAME = :T ORDER BY RDB$FIELD_POSITION"));
    q.bind(QStringLiteral("T"), table);
    q.exec();
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    return names;
}

// The statement must contain the parameter :N. The name is compared as stored, and Firebird stores
// unquoted names in upper case, so it has to be passed that way.
bool exists(fb::Connection &c, const char *sql, const QString &name)
{
    Query q(c, QString::fromLatin1(sql));
    q.bind(QStringLiteral("N"), name);
    q.exec();
    return q.next();
}
bool tableExists(fb::Connection &c, const QString &t)
{
    return exists(c, "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N", t);
}
bool generatorExists(fb::Connection &c, const QString &g)
{
    return exists(c, "SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :N", g);
}
bool procedureExists(fb::Connection &c, const QString &p)
{
    return exists(c, "SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :N", p);
}

// Returns the first column of the first row, or an invalid QVariant when there is no row. A stored
// null also reports isNull, so the two cases look alike to the caller. Passing EXECUTE PROCEDURE
// works too, but then each call draws a number.
QVariant scalar(fb::Connection &c, const QString &sql)
{
    Query q(c, sql);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

// No row and a null both come out as 0, because an empty QVariant converts to 0.
qint64 count(fb::Connection &c, const QString &sql) { return scalar(c, sql).toLongLong(); }

// The keys of params are the parameter names without the colon, as in {"ID", ...} for :ID.
void exec(fb::Connection &c, const QString &sql, const QVariantMap &params = {})
{
    Query q(c, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

// What the upgrade adds: all of it must be in the current schema.
struct Added {
    const char *table;
    QStringList columns;
};
// Checked twice: against the base schema and against an upgraded database. It is wider than
// kOldTables, since it also names columns an older database already has, such as KYUKEI_JIKAN,
// from which the day and night breaks are filled.
const Added kAddedColumns[] = {
    {"T_SYAIN", {"K_R_NAME", "K_R_TSUZUKIGARA", "K_R_TEL", "PHOTO_DATE", "HENKEI_JIKAN_FLG"}},
    {"T_G_S_BETTO_TSUKI", {"S_B_TSUKI_ID", "GENBA_ID", "BETTO_ID", "SU", "TANKA", "G_TANKA", "KIN", "G_KIN", "TANI"}},
    {"T_KAISYA", {"K_KARI_SHIMEBI", "K_HASU_PRINT_FLG", "K_HASU_KIRIAGE_FLG", "S_JIGYOSYA_NO", "P_OPTION9",
                  "ZANGYO60_RITSU", "ZANGYO60_RITSU_F", "HENKEI_JIKAN_FLG", "KYUYO_SYAIN_CD_OUT_FLG",
                  "KYOYO_HIKADO_OUT_FLG"}},
    {"T_KYUYO_NAME_LIST", {"NAME_ID", "FIELD_NAME", "DISP_NAME"}},
    {"T_KADO_KAKUNIN", {"DISP_HOUR", "PAST_DAY_VISIBLE_FLG", "SYUTSUDO_LIST_MIN", "JOBAN_LIST_MIN",
                        "OVERTIME_COLOR", "ALERT_MIN", "ALERT_COLOR", "CAUTION_MIN", "CAUTION_COLOR",
                        "YOTEI_DAKOKU_FLG", "Y_SYUTSUDO_MIN", "JOBAN_SUMI_VISIBLE_FLG", "GEBAN_CAUTION_COLOR",
                        "TYUSHI_VISIBLE_FLG", "MIDASHI_VISIBLE_FLG", "TYUSHI_JOBAN_VISIBLE_FLG",
                        "TYUSHI_COUNT_FLG", "D_TYUSHI_COUNT_FLG"}},
    {"T_GENBA", {"KADO_KAKUNIN_FLG", "Y_SYUTSUDO_MIN", "K_ZANGYO60_RITSU", "K_ZANGYO60_RITSU_F"}},
    {"T_KANSEI", {"KANSEI_ID", "KANSEI_DATE", "GENBA_ID", "Y_SYUTSUDO_MIN"}},
    {"T_SEIKYU", {"S_SYOKEI_HIKAZEI", "TAX_MANUAL_FLG", "P_OPTION9"}},
    {"T_S_MIDASHI", {"BETTO_KIN_HIKAZEI"}},
    {"T_S_BETTO", {"KAZEI_KUBUN"}},
    {"T_KANSEI_BETTO", {"BIKOU"}},
    {"T_KYOIKU_J_SUB", {"S_TIME", "E_TIME"}},
    {"T_K_PATTERN_M", {"PATTERN_ID", "WORK_KUBUN", "KYUKEI_JIKAN", "KYUKEI_JIKAN_D", "KYUKEI_JIKAN_N"}},
    {"T_K_PATTERN", {"PATTERN_ID", "WORK_KUBUN", "KYUKEI_JIKAN", "KYUKEI_JIKAN_D", "KYUKEI_JIKAN_N"}},
    {"T_KANSEI_MEISAI", {"KANSEI_ID", "K_KYUKEI_JIKAN", "K_KYUKEI_JIKAN_D", "K_KYUKEI_JIKAN_N",
                         "K_ZANGYO60_JIKAN", "K_ZANGYO60_KIN"}},
    {"T_KYUYO_MEISAI", {"KYUYO_ID", "KYUKEI_JIKAN", "KYUKEI_JIKAN_D", "KYUKEI_JIKAN_N", "ZANGYO60_JIKAN",
                        "ZANGYO60_RITSU", "ZANGYO60_KIN"}},
    {"T_GENBA_RIREKI", {"G_RIREKI_ID"}},
    {"T_ACTION", {"ACTION_ID", "ACTION_NAME", "SORT_ID", "KUBUN", "KINOU", "BIKOU"}},
    {"T_ACC_ACTION", {"ACCOUNT_ID", "ACTION_ID", "KYOKA"}},
    {"T_ACCOUNT", {"ACCOUNT_ID"}},
    {"T_BASYO", {"PICTURE1"}},
};

const char *const kNewActions[] = {"16", "64", "65", "66", "67", "68", "69"};

// The columns of the tables whose whole column list is final, after the upgrade.
const char *const kPositionedTables[] = {"T_KAISYA", "T_GENBA", "T_K_PATTERN", "T_K_PATTERN_M", "T_KANSEI_MEISAI",
                                         "T_SEIKYU", "T_S_MIDASHI", "T_S_BETTO", "T_KYUYO_MEISAI",
                                         "T_KYOIKU_K_SUB", "T_KYOIKU_J_SUB", "T_BASYO"};

// An older database: the current schema without what the upgrade adds.
struct OldTable {
    const char *table;
    QStringList drop;
};
// What makeOld removes column by column. T_G_S_BETTO_TSUKI and T_KADO_KAKUNIN are absent here
// because makeOld drops those tables whole. A column the upgrade newly adds belongs both here and
// in kAddedColumns, or the old database would already have it and its step would go untested.
const OldTable kOldTables[] = {
    {"T_SYAIN", {"K_R_NAME", "K_R_TSUZUKIGARA", "K_R_TEL", "PHOTO_DATE", "HENKEI_JIKAN_FLG"}},
    {"T_KAISYA", {"K_KARI_SHIMEBI", "K_HASU_PRINT_FLG", "K_HASU_KIRIAGE_FLG", "S_JIGYOSYA_NO", "P_OPTION9",
                  "ZANGYO60_RITSU", "ZANGYO60_RITSU_F", "HENKEI_JIKAN_FLG", "KYUYO_SYAIN_CD_OUT_FLG",
                  "KYOYO_HIKADO_OUT_FLG"}},
    {"T_GENBA", {"KADO_KAKUNIN_FLG", "Y_SYUTSUDO_MIN", "K_ZANGYO60_RITSU", "K_ZANGYO60_RITSU_F"}},
    {"T_KANSEI", {"Y_SYUTSUDO_MIN"}},
    {"T_SEIKYU", {"S_SYOKEI_HIKAZEI", "TAX_MANUAL_FLG", "P_OPTION9"}},
    {"T_S_MIDASHI", {"BETTO_KIN_HIKAZEI"}},
    {"T_S_BETTO", {"KAZEI_KUBUN"}},
    {"T_KANSEI_BETTO", {"BIKOU"}},
    {"T_KYOIKU_J_SUB", {"S_TIME", "E_TIME"}},
    {"T_K_PATTERN_M", {"KYUKEI_JIKAN_D", "KYUKEI_JIKAN_N"}},
    {"T_K_PATTERN", {"KYUKEI_JIKAN_D", "KYUKEI_JIKAN_N"}},
    {"T_KANSEI_MEISAI", {"K_KYUKEI_JIKAN_D", "K_KYUKEI_JIKAN_N", "K_ZANGYO60_JIKAN", "K_ZANGYO60_KIN"}},
    {"T_KYUYO_MEISAI", {"KYUKEI_JIKAN_D", "KYUKEI_JIKAN_N", "ZANGYO60_JIKAN", "ZANGYO60_RITSU", "ZANGYO60_KIN"}},
    {"T_BASYO", {"PICTURE1"}},
};

// The stored numbers: every DOUBLE PRECISION column of the tables, by table,
// as the schema holds them.
std::map<QString, QStringList> numberColumns(fb::Connection &c)
{
    // A column's type is kept in RDB$FIELDS under the name in RDB$FIELD_SOURCE, hence the second
    // join. System tables and views are left out. A table without such a column does not appear in
    // the result at all.
    Query q(c, QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF"
                              " JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME"
                              " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                              " WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"
                              " AND F.RDB$FIELD_TYPE = 27 ORDER BY 1, RF.RDB$FIELD_POSITION"));
    q.exec();
    std::map<QString, QStringList> out;
    while (q.next()) out[q.value(0).toString()] << q.value(1).toString();
    return out;
}

// The numbers not of the amount domain, as "TABLE.COLUMN".
QStringList numbersOutsideTheDomain(fb::Connection &c)
{
    // A column declared with a plain type gets a source named by Firebird itself, while one
    // declared with a domain carries the domain's name. Comparing the source with D_AMOUNT
    // therefore finds the numbers without the range, and an empty result means that all of them
    // have it.
    Query q(c, QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME)"
                              " FROM RDB$RELATION_FIELDS RF JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME"
                              " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                              " WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"
                              " AND F.RDB$FIELD_TYPE = 27 AND RF.RDB$FIELD_SOURCE <> 'D_AMOUNT'"));
    q.exec();
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

// A database of a version before the range was kept by the database: every
// number a plain DOUBLE PRECISION, no amount domain.
void withoutAmountDomain(fb::Connection &c)
{
    for (const auto &[table, columns] : numberColumns(c)) {
        QStringList alters;
        // Giving a column the plain type detaches it from the domain. All changes of a table go
        // into one ALTER TABLE.
        for (const QString &col : columns) alters << QStringLiteral("ALTER COLUMN %1 TYPE DOUBLE PRECISION").arg(col);
        c.executeImmediate(QStringLiteral("ALTER TABLE %1 %2").arg(table, alters.join(QStringLiteral(", "))));
    }
    // This has to come last, because Firebird refuses to drop a domain while a column still uses
    // it.
    c.executeImmediate(QStringLiteral("DROP DOMAIN D_AMOUNT"));
}

// Takes a fresh database back to an older state by removing what DB_UPDATE is expected to add, so
// the upgrade has to do real work on it. Objects that depend on others go before the ones they
// depend on.
void makeOld(fb::Connection &c)
{
    for (const OldTable &t : kOldTables) {
        const QString table = QString::fromLatin1(t.table);
        // Only columns that are present are dropped. A single unknown name would make Firebird
        // refuse the whole ALTER TABLE, and the other columns would stay.
        const QStringList have = columnsOf(c, table);
        QStringList drops;
        for (const QString &col : t.drop)
            if (have.contains(col)) drops << QStringLiteral("DROP ") + col;
        if (!drops.isEmpty())
            c.executeImmediate(QStringLiteral("ALTER TABLE %1 %2").arg(table, drops.join(u',')));
    }
    // Step 3's table with its generator and procedure, step 26's generator and
    // procedure, step 9's board table.
    for (const char *p : {"STR_GET_S_B_TSUKI_ID", "STR_GET_G_RIREKI_ID"})
        if (procedureExists(c, QString::fromLatin1(p)))
            c.executeImmediate(QStringLiteral("DROP PROCEDURE ") + QString::fromLatin1(p));
    // The generators follow the procedures dropped above, because Firebird refuses to drop a
    // generator that a procedure still uses.
    for (const char *g : {"GEN_S_B_TSUKI_ID", "GEN_G_RIREKI_ID"})
        if (generatorExists(c, QString::fromLatin1(g)))
            c.executeImmediate(QStringLiteral("DROP GENERATOR ") + QString::fromLatin1(g));
    // The rows go with the tables, so the board row checked after the upgrade can only have come
    // from the upgrade.
    for (const char *t : {"T_G_S_BETTO_TSUKI", "T_KADO_KAKUNIN"})
        if (tableExists(c, QString::fromLatin1(t)))
            c.executeImmediate(QStringLiteral("DROP TABLE ") + QString::fromLatin1(t));
    // Rows seeded by the upgrade.
    c.executeImmediate(QStringLiteral("DELETE FROM T_KYUYO_NAME_LIST WHERE NAME_ID BETWEEN '2701' AND '2780'"));
    // The same seven ids as in kNewActions. Both lists must change together, or the test would
    // look for rows that were never removed.
    const QString ids = QStringLiteral("('16', '64', '65', '66', '67', '68', '69')");
    // The rights rows name the actions by id, so they are deleted before the actions themselves.
    c.executeImmediate(QStringLiteral("DELETE FROM T_ACC_ACTION WHERE ACTION_ID IN ") + ids);
    c.executeImmediate(QStringLiteral("DELETE FROM T_ACTION WHERE ACTION_ID IN ") + ids);
    // Indexes the period deletion names: two missing, one under an earlier name.
    c.executeImmediate(QStringLiteral("DROP INDEX NY_CUST_ID"));
    c.executeImmediate(QStringLiteral("DROP INDEX KA_KARI_DATE"));
    // The index covers the same column as KA_KARI_DATE. After the upgrade the test expects
    // KA_KARI_DATE back and this one gone, so adding the right index beside the old one is not
    // enough.
    c.executeImmediate(QStringLiteral("CREATE INDEX IX_T_KARIBARAI_DATE ON T_KARIBARAI (KARI_DATE)"));
    // Nothing yet refused a second statement of a guard and period.
    c.executeImmediate(QStringLiteral("DROP INDEX KY_SYAIN_PERIOD"));
    // Runs after the drops, so it changes only the number columns that the older tables still
    // have.
    withoutAmountDomain(c);
}

bool indexExists(fb::Connection &c, const char *name)
{
    return exists(c, "SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N", QString::fromLatin1(name));
}

// Keys of the two T_KANSEI rows that addRows dates today and yesterday. They are ids, not dates.
// The pair shows where the backfill of Y_SYUTSUDO_MIN stops: today's row gets 60 and yesterday's
// stays null.
const QString kToday = QStringLiteral("0000000001");
const QString kYesterday = QStringLiteral("0000000002");

// Rows the backfills work on.
void addRows(fb::Connection &c)
{
    // Rights and accounts are emptied first so that exactly three accounts exist. Seven new
    // actions for three accounts then give the 21 rights rows that the test counts.
    c.executeImmediate(QStringLiteral("DELETE FROM T_ACC_ACTION"));
    c.executeImmediate(QStringLiteral("DELETE FROM T_ACCOUNT"));
    // Nine zeros and one digit make the ten-character key, so this pattern holds for at most nine
    // rows.
    for (int i = 1; i <= 3; ++i)
        exec(c, QStringLiteral("INSERT INTO T_ACCOUNT (ACCOUNT_ID, ACCOUNT_CD) VALUES (:ID, :CD)"),
             {{"ID", QStringLiteral("000000000%1").arg(i)}, {"CD", QString::number(i)}});
    for (int i = 1; i <= 2; ++i)
        exec(c, QStringLiteral("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD) VALUES (:ID, :CD)"),
             {{"ID", QStringLiteral("000000000%1").arg(i)}, {"CD", QString::number(i)}});
    exec(c, QStringLiteral("INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, GENBA_ID) VALUES (:ID, :D, '0000000001')"),
         {{"ID", kToday}, {"D", QDate::currentDate()}});
    exec(c, QStringLiteral("INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, GENBA_ID) VALUES (:ID, :D, '0000000001')"),
         {{"ID", kYesterday}, {"D", QDate::currentDate().addDays(-1)}});
    // One pattern for each outcome of the break backfill: night work, day work and no category.
    // The hours run 1, 2, 3 in this order, so a break that lands in the wrong row or column shows
    // by its value.
    const std::pair<const char *, QVariant> patterns[] = {
        {"0000000901", str("夜勤")}, {"0000000902", str("日勤")}, {"0000000903", QVariant()}};
    double hours = 1;
    for (const auto &[id, kubun] : patterns) {
        exec(c, QStringLiteral("INSERT INTO T_K_PATTERN_M (PATTERN_ID, WORK_KUBUN, KYUKEI_JIKAN) VALUES (:ID, :K, :H)"),
             {{"ID", QString::fromLatin1(id)}, {"K", kubun}, {"H", hours}});
        exec(c, QStringLiteral("INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, WORK_KUBUN, KYUKEI_JIKAN)"
                               " VALUES ('0000000001', :ID, :K, :H)"),
             {{"ID", QString::fromLatin1(id)}, {"K", kubun}, {"H", hours}});
        hours += 1;
    }
    // This row and the next carry no work category, and their breaks of 1.5 and 0.75 hours are
    // expected in the night columns. The two values differ so that one table cannot pass with the
    // other's figure.
    exec(c, QStringLiteral("INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, K_KYUKEI_JIKAN)"
                           " VALUES ('0000000001', '0000000001', 1.5)"));
    exec(c, QStringLiteral("INSERT INTO T_KYUYO_MEISAI (KYUYO_ID, K_MEISAI_ID, KYUKEI_JIKAN)"
                           " VALUES ('0000000001', '0000000001', 0.75)"));
    c.executeImmediate(QStringLiteral("DELETE FROM T_GENBA_RIREKI"));
    // The table was just emptied, so 42 is its largest id. The upgrade must set the generator to
    // 42, and the next number drawn is then 43.
    exec(c, QStringLiteral("INSERT INTO T_GENBA_RIREKI (G_RIREKI_ID) VALUES ('0000000042')"));
}

// Holds the data modules, a temporary folder for the scripts and the message recorder for one
// test. A test prepares its database on a connection of its own, lets that close, and then calls
// open() on the file; dm and lookup are null until then.
class Upgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_shown.clear();
        // setHandler returns the handler it replaces. TearDown puts that one back, so tests
        // outside this fixture are not left with record.
        m_previous = messages::setHandler(record);
        ASSERT_TRUE(m_scratch.isValid());
    }
    void TearDown() override
    {
        // The modules are released in the reverse order of open(), while the scratch folder they
        // were given paths into still exists.
        lookup.reset();
        dm.reset();
        messages::setHandler(m_previous);
    }

    // The data modules on the database at path. isql is not found unless real.
    void open(const QString &path, bool realIsql)
    {
        // TDM_db_lookup is given no connection when it is built, so the data module comes first
        // and its database is already open by then.
        dm = std::make_unique<TDM_db_m>();
        dm->SQLC_DB.setDatabase(path);
        dm->SQLC_DB.open();
        lookup = std::make_unique<TDM_db_lookup>();
        // Scripts go into the temporary folder instead of the documents of whoever runs the tests,
        // and disappear with it.
        lookup->isqlRunner().setScriptFolder(scriptFolder());
        if (realIsql)
            lookup->isqlRunner().setProgram(quickStartTool(lookup->isqlRunner().program(), m_scratch.path()));
        else
            withoutIsql();
    }
    // Points the runner at a path inside the scratch folder that does not exist. A step that needs
    // a script must then fail, so a DB_UPDATE that succeeds in this state has run none.
    void withoutIsql() { lookup->isqlRunner().setProgram(m_scratch.path() + QStringLiteral("/no/isql-fb")); }
    QString scriptFolder() const { return m_scratch.path() + QStringLiteral("/Documents/Ravomenda5"); }
    // Dereferences dm, so it may be called only after open().
    fb::Connection &db() { return dm->SQLC_DB; }

    std::unique_ptr<TDM_db_m> dm;
    std::unique_ptr<TDM_db_lookup> lookup;

private:
    QTemporaryDir m_scratch;
    messages::Handler m_previous = nullptr;
};

}

TEST(IsqlScript, HeaderTrailerCp932AndCrLfWithoutPassword)
{
    QStringList lines{QStringLiteral("UPDATE T_KAISYA SET K_KARI_SHIMEBI = '給与締日';")};
    // completeScript changes the list in place: two lines go in front and two behind, so one
    // statement becomes five lines.
    ASSERT_TRUE(IsqlRunner::completeScript(lines, QStringLiteral("server:/data/DATA.FDB"),
                                           QStringLiteral("SYSDBA")));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("SET NAMES SJIS;"),
                                  QStringLiteral("CONNECT \"server:/data/DATA.FDB\" USER \"SYSDBA\";"),
                                  QStringLiteral("UPDATE T_KAISYA SET K_KARI_SHIMEBI = '給与締日';"),
                                  QStringLiteral("COMMIT;"), QStringLiteral("EXIT;")}));
    const QByteArray bytes = IsqlRunner::encodeScript(lines);
    EXPECT_EQ(bytes.count("\r\n"), 5);
    // Both counts are 5, so every line feed belongs to a CR LF pair and no line ends with a bare
    // one.
    EXPECT_EQ(bytes.count('\n'), 5);
    EXPECT_TRUE(bytes.contains(cp932::encode(QStringLiteral("'給与締日'"))));
    // The bytes are put in upper case first, so the word is found however it is written.
    EXPECT_FALSE(bytes.toUpper().contains("PASSWORD"));
}

TEST(IsqlScript, LocalDatabasesAreTheEmbeddedEnginesFiles)
{
    const std::pair<const char *, bool> cases[] = {
        {"/home/user/data/DATA.FDB", true}, {"data/DATA.FDB", true}, {"C:\\data\\DATA.FDB", true},
        {"server:/data/DATA.FDB", false}, {"127.0.0.1:C:\\data\\DATA.FDB", false},
        {"server/3051:/data/DATA.FDB", false}, {"\\\\server\\data\\DATA.FDB", false},
        {"inet://server/data/DATA.FDB", false}};
    for (const auto &[database, local] : cases)
        EXPECT_EQ(IsqlRunner::isLocalDatabase(QString::fromLatin1(database)), local) << database;
}

TEST(IsqlScript, RefusesQuotesAndLineBreaksInTheConnectLine)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/data/DA\"TA.FDB", "SYSDBA"}, {"/data/DATA.FDB\nDROP TABLE T", "SYSDBA"},
        {"/data/DATA.FDB", "SYS\"DBA"}, {"/data/DATA.FDB", "SYSDBA\r"}};
    // The database and the user stand between double quotes in the CONNECT line. A quote in either
    // would end the name early, and a line break would make the rest a statement of its own, as
    // DROP TABLE T in the second case.
    for (const auto &[database, user] : cases) {
        QStringList lines{QStringLiteral("COMMIT;")};
        QString error;
        EXPECT_FALSE(IsqlRunner::completeScript(lines, QString::fromLatin1(database),
                                                QString::fromLatin1(user), &error))
            << database << " / " << user;
        EXPECT_FALSE(error.isEmpty());
        // A refusal must leave the list as it was. A header already inserted would show as more
        // than one line.
        EXPECT_EQ(lines.size(), 1);
    }
}

// The connect line names the database as the system names its files; the
// statements stay in code page 932.
TEST(IsqlScript, TheConnectLineNamesTheDatabaseInTheSystemsFileNameEncoding)
{
    const QString database = QStringLiteral("/home/事務/データ フォルダ/DATA.FDB");
    QStringList lines{QStringLiteral("UPDATE T_KAISYA SET K_KARI_SHIMEBI = '給与締日';")};
    ASSERT_TRUE(IsqlRunner::completeScript(lines, database, QStringLiteral("SYSDBA")));
    const QByteArray bytes = IsqlRunner::encodeScript(lines);
    // The script holds two encodings in one byte array, because encodeScript treats the connect
    // line differently from the statements after it. The finished bytes therefore cannot be
    // decoded as a whole with either one.
    EXPECT_TRUE(bytes.contains("CONNECT \"" + QFile::encodeName(database) + "\" USER \"SYSDBA\";\r\n"));
    EXPECT_FALSE(bytes.contains(cp932::encode(database)));
    EXPECT_TRUE(bytes.contains(cp932::encode(QStringLiteral("'給与締日'"))));
}

// Everything the upgrade adds is part of the base schema, so that a new
// database passes every probe.
TEST(UpgradeContract, CurrentSchemaHoldsWhatTheUpgradeAdds)
{
    auto c = TestDatabase::shared().connect();
    // Everything missing is collected and reported in one failure, so a gap in the base schema can
    // be closed in one go.
    QStringList missing;
    for (const Added &a : kAddedColumns) {
        const QString table = QString::fromLatin1(a.table);
        const QStringList have = columnsOf(*c, table);
        // A missing table is reported once, and the loop moves on instead of listing each of its
        // columns.
        if (have.isEmpty()) {
            missing << QStringLiteral("table ") + table;
            continue;
        }
        for (const QString &col : a.columns)
            if (!have.contains(col)) missing << table + u'.' + col;
    }
    for (const char *g : {"GEN_S_B_TSUKI_ID", "GEN_G_RIREKI_ID"})
        if (!generatorExists(*c, QString::fromLatin1(g))) missing << QStringLiteral("generator ") + g;
    for (const char *p : {"STR_GET_S_B_TSUKI_ID", "STR_GET_G_RIREKI_ID"})
        if (!procedureExists(*c, QString::fromLatin1(p))) missing << QStringLiteral("procedure ") + p;
    // Counting rows in a table that does not exist would throw and lose the list gathered so far.
    // The table itself has been reported by the loop above, so the count is simply skipped.
    if (tableExists(*c, QStringLiteral("T_ACTION")))
        for (const char *id : kNewActions)
            if (!count(*c, QStringLiteral("SELECT COUNT(*) FROM T_ACTION WHERE ACTION_ID = '%1'").arg(id)))
                missing << QStringLiteral("T_ACTION row ") + id;
    if (tableExists(*c, QStringLiteral("T_KYUYO_NAME_LIST"))
        && count(*c, QStringLiteral("SELECT COUNT(*) FROM T_KYUYO_NAME_LIST WHERE NAME_ID BETWEEN '2701' AND '2780'")) != 80)
        missing << QStringLiteral("T_KYUYO_NAME_LIST rows 2701-2780");
    if (tableExists(*c, QStringLiteral("T_KADO_KAKUNIN"))
        && count(*c, QStringLiteral("SELECT COUNT(*) FROM T_KADO_KAKUNIN")) != 1)
        missing << QStringLiteral("T_KADO_KAKUNIN row");
    EXPECT_TRUE(missing.isEmpty()) << "missing from the base schema: "
                                   << missing.join(QStringLiteral(", ")).toStdString();
}

TEST_F(Upgrade, CurrentDatabaseRunsNoScriptAndResetsTheHistoryGenerator)
{
    open(TestDatabase::createFresh(QStringLiteral("CURRENT.FDB")), false);
    // The larger id is inserted first, so setting the generator to the most recent row would give
    // 9 instead of the expected 57.
    exec(db(), QStringLiteral("INSERT INTO T_GENBA_RIREKI (G_RIREKI_ID) VALUES ('0000000057')"));
    exec(db(), QStringLiteral("INSERT INTO T_GENBA_RIREKI (G_RIREKI_ID) VALUES ('0000000009')"));

    // isql cannot be found in this test, so a true result means that no step asked for a script.
    // The missing script folder below confirms it.
    EXPECT_TRUE(lookup->DB_UPDATE());
    // The text after the check is evaluated only when the check fails, and then g_shown has an
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(g_shown.empty()) << g_shown.front().second.toStdString();
    EXPECT_FALSE(QDir(scriptFolder()).exists());
    // GEN_ID with a step of 0 reads the generator without advancing it, so looking does not change
    // what is tested.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT GEN_ID(GEN_G_RIREKI_ID, 0) FROM RDB$DATABASE")).toLongLong(), 57);

    // With no history rows left, the generator must go back from 57 to 0. It is thus set on every
    // run of DB_UPDATE, also on a database that needs no upgrade, and it can go down as well as
    // up.
    db().executeImmediate(QStringLiteral("DELETE FROM T_GENBA_RIREKI"));
    EXPECT_TRUE(lookup->DB_UPDATE());
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT GEN_ID(GEN_G_RIREKI_ID, 0) FROM RDB$DATABASE")).toLongLong(), 0);
    EXPECT_TRUE(g_shown.empty());
}

TEST_F(Upgrade, SqlExecCommitsAloneAndRefusesInsideATransaction)
{
    open(TestDatabase::shared().path(), false);
    EXPECT_TRUE(lookup->DB_SQL_EXEC(QStringLiteral("SET GENERATOR GEN_G_RIREKI_ID TO 5")));
    // The generator already exists, so Firebird refuses the statement. DB_SQL_EXEC reports that as
    // false instead of throwing, and the next check makes sure that it leaves no transaction open.
    EXPECT_FALSE(lookup->DB_SQL_EXEC(QStringLiteral("CREATE GENERATOR GEN_G_RIREKI_ID")));
    EXPECT_FALSE(db().inTransaction());
    db().startTransaction();
    EXPECT_FALSE(lookup->DB_SQL_EXEC(QStringLiteral("SET GENERATOR GEN_G_RIREKI_ID TO 7")));
    db().rollback();
    // The 5 set at the start still stands, so neither the refused CREATE nor the call inside the
    // transaction, which asked for 7, has changed the generator.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT GEN_ID(GEN_G_RIREKI_ID, 0) FROM RDB$DATABASE")).toLongLong(), 5);
    EXPECT_TRUE(g_shown.empty());
}

TEST_F(Upgrade, OldDatabaseIsBroughtToTheCurrentSchemaOnce)
{
    // The expected column order is read from a second fresh database instead of being written out
    // here, so it follows the base schema by itself.
    const QString current = TestDatabase::createFresh(QStringLiteral("REFERENCE.FDB"));
    std::map<QString, QStringList> expectedColumns;
    {
        fb::Connection ref;
        ref.setDatabase(current);
        ref.open();
        for (const char *t : kPositionedTables)
            expectedColumns[QString::fromLatin1(t)] = columnsOf(ref, QString::fromLatin1(t));
    }
    const QString path = TestDatabase::createFresh(QStringLiteral("OLD.FDB"));
    {
        // The block ends this connection, with the ageing and the rows stored, before open() takes
        // the same file.
        fb::Connection old;
        old.setDatabase(path);
        old.open();
        makeOld(old);
        addRows(old);
    }
    open(path, true);
    ASSERT_FALSE(lookup->isqlRunner().program().isEmpty()) << "isql-fb is not installed";
    // Makes sure that makeOld really removed something. On a database that is already current, the
    // checks below would pass without any upgrade.
    ASSERT_TRUE(columnsOf(db(), QStringLiteral("T_KAISYA")).size() < expectedColumns["T_KAISYA"].size());

    ASSERT_TRUE(lookup->DB_UPDATE()) << (g_shown.empty() ? std::string() : g_shown.back().second.toStdString());
    // A message shown on the way counts as a failure even when DB_UPDATE returns true, and its
    // text becomes the failure text.
    for (const auto &[kind, text] : g_shown) ADD_FAILURE() << text.toStdString();
    EXPECT_TRUE(QDir(scriptFolder()).exists());
    // The folder stays, but each script file must be deleted once it has run.
    EXPECT_EQ(QDir(scriptFolder()).entryList({QStringLiteral("*.SQL")}, QDir::Files), QStringList());

    // Columns in the current order.
    for (const auto &[table, columns] : expectedColumns)
        EXPECT_EQ(columnsOf(db(), table), columns) << table.toStdString();
    for (const Added &a : kAddedColumns) {
        const QStringList have = columnsOf(db(), QString::fromLatin1(a.table));
        for (const QString &col : a.columns)
            EXPECT_TRUE(have.contains(col)) << a.table << '.' << col.toStdString();
    }
    EXPECT_TRUE(generatorExists(db(), QStringLiteral("GEN_S_B_TSUKI_ID")));
    // A new generator starts at 0, so the first number drawn is 1. The call advances it, so it can
    // be asserted only once.
    EXPECT_EQ(scalar(db(), QStringLiteral("EXECUTE PROCEDURE STR_GET_S_B_TSUKI_ID")).toLongLong(), 1);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT GEN_ID(GEN_G_RIREKI_ID, 0) FROM RDB$DATABASE")).toLongLong(), 42);
    EXPECT_EQ(scalar(db(), QStringLiteral("EXECUTE PROCEDURE STR_GET_G_RIREKI_ID")).toLongLong(), 43);
    EXPECT_TRUE(indexExists(db(), "NY_CUST_ID"));
    EXPECT_TRUE(indexExists(db(), "KA_KARI_DATE"));
    EXPECT_FALSE(indexExists(db(), "IX_T_KARIBARAI_DATE"));
    EXPECT_TRUE(indexExists(db(), "KY_SYAIN_PERIOD"));
    EXPECT_EQ(numbersOutsideTheDomain(db()), QStringList());

    // Rights rows: each new function forbidden for each of the three accounts.
    {
        Query q(db(), QStringLiteral("SELECT ACTION_NAME, SORT_ID, KUBUN, KINOU, BIKOU FROM T_ACTION WHERE ACTION_ID = '65'"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("A_KADO_KAKUNIN"));
        EXPECT_EQ(q.value(1).toInt(), 104);
        EXPECT_EQ(q.value(2).toString(), str("管制"));
        EXPECT_EQ(q.value(3).toString(), str("上番確認"));
        EXPECT_EQ(q.value(4).toString(), str("隊員の上下番時刻を入力します。"));
    }
    for (const char *id : kNewActions) {
        EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM T_ACTION WHERE ACTION_ID = '%1'").arg(id)), 1) << id;
        EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM T_ACC_ACTION WHERE ACTION_ID = '%1'"
                                             " AND KYOKA = '不許可'").arg(id)), 3) << id;
    }
    // Seven new actions times three accounts. addRows had emptied the table, so a higher total
    // would mean rights rows for some other action.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM T_ACC_ACTION")), 21);

    // Pay-export field names.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM T_KYUYO_NAME_LIST WHERE NAME_ID BETWEEN '2701' AND '2780'")), 80);
    const std::tuple<const char *, const char *, const char *> names[] = {
        {"2704", "NI_FUTSU_ZANGYO_JIKAN", "【日勤】 時間外時間（早出＋残業）"},
        {"2759", "SO_CHIKOKU_SOTAI_JIKAN", "【その他】 遅刻早退時間（遅刻＋早退）"},
        {"2780", "GA_JITSUDO_JIKAN", "【研修以外】 実働時間（時間内＋時間外）"}};
    for (const auto &[id, field, disp] : names) {
        Query q(db(), QStringLiteral("SELECT FIELD_NAME, DISP_NAME FROM T_KYUYO_NAME_LIST WHERE NAME_ID = :ID"));
        q.bind(QStringLiteral("ID"), QString::fromLatin1(id));
        q.exec();
        ASSERT_TRUE(q.next()) << id;
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(field));
        EXPECT_EQ(q.value(1).toString(), str(disp));
    }

    // The board's row.
    {
        Query q(db(), QStringLiteral("SELECT * FROM T_KADO_KAKUNIN"));
        q.exec();
        ASSERT_TRUE(q.next());
        const std::pair<const char *, QVariant> expected[] = {
            {"DISP_HOUR", 12}, {"PAST_DAY_VISIBLE_FLG", QVariant()}, {"SYUTSUDO_LIST_MIN", 60},
            {"JOBAN_LIST_MIN", 60}, {"OVERTIME_COLOR", 255}, {"ALERT_MIN", 30}, {"ALERT_COLOR", 33023},
            {"CAUTION_MIN", 60}, {"CAUTION_COLOR", 65535}, {"YOTEI_DAKOKU_FLG", QVariant()},
            {"Y_SYUTSUDO_MIN", 60}, {"JOBAN_SUMI_VISIBLE_FLG", "1"}, {"GEBAN_CAUTION_COLOR", 65535},
            {"TYUSHI_VISIBLE_FLG", "1"}, {"MIDASHI_VISIBLE_FLG", "1"}, {"TYUSHI_JOBAN_VISIBLE_FLG", QVariant()},
            {"TYUSHI_COUNT_FLG", "1"}, {"D_TYUSHI_COUNT_FLG", "1"}};
        // Read by column name, not by position, so this part checks the values and leaves the
        // column order to the places test of the base schema. Null is checked apart, because as
        // text it would equal an empty string.
        for (const auto &[col, value] : expected) {
            const QVariant got = q.value(QString::fromLatin1(col));
            if (value.isNull()) EXPECT_TRUE(got.isNull()) << col;
            else EXPECT_EQ(got.toString(), value.toString()) << col;
        }
        EXPECT_FALSE(q.next());
    }

    // Backfills.
    {
        Query q(db(), QStringLiteral("SELECT K_KARI_SHIMEBI, P_OPTION9, ZANGYO60_RITSU, ZANGYO60_RITSU_F FROM T_KAISYA"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), str("給与締日"));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 1.5);
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1.0);
    }
    // Both rows of addRows must satisfy all four conditions at once to reach 2. Testing the rates
    // with an equals sign works because 1.5 and 1 are exact in binary.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM T_GENBA WHERE KADO_KAKUNIN_FLG = '1'"
                                         " AND Y_SYUTSUDO_MIN = 60 AND K_ZANGYO60_RITSU = 1.5"
                                         " AND K_ZANGYO60_RITSU_F = 1")), 2);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT Y_SYUTSUDO_MIN FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(kToday)).toInt(), 60);
    EXPECT_TRUE(scalar(db(), QStringLiteral("SELECT Y_SYUTSUDO_MIN FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(kYesterday)).isNull());
    for (const char *table : {"T_K_PATTERN_M", "T_K_PATTERN"}) {
        // The condition keeps to the three rows from addRows, and the sorting makes the three
        // next() calls below meet 901, 902 and 903 in that order.
        Query q(db(), QStringLiteral("SELECT PATTERN_ID, KYUKEI_JIKAN_D, KYUKEI_JIKAN_N FROM %1"
                                     " WHERE PATTERN_ID IN ('0000000901', '0000000902', '0000000903')"
                                     " ORDER BY PATTERN_ID").arg(QString::fromLatin1(table)));
        q.exec();
        ASSERT_TRUE(q.next());  // night work: 1 hour of break at night
        EXPECT_TRUE(q.value(1).isNull()) << table;
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 1.0) << table;
        ASSERT_TRUE(q.next());  // day work
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 2.0) << table;
        EXPECT_TRUE(q.value(2).isNull()) << table;
        ASSERT_TRUE(q.next());  // no work category: neither
        EXPECT_TRUE(q.value(1).isNull()) << table;
        EXPECT_TRUE(q.value(2).isNull()) << table;
    }
    EXPECT_DOUBLE_EQ(scalar(db(), QStringLiteral("SELECT K_KYUKEI_JIKAN_N FROM T_KANSEI_MEISAI")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(scalar(db(), QStringLiteral("SELECT KYUKEI_JIKAN_N FROM T_KYUYO_MEISAI")).toDouble(), 0.75);

    // A second run finds nothing to do: no script (isql is gone), same rows.
    const auto snapshot = [this] {
        QStringList s;
        for (const char *t : {"T_ACTION", "T_ACC_ACTION", "T_KYUYO_NAME_LIST", "T_KADO_KAKUNIN", "T_GENBA"})
            s << QString::number(count(db(), QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)));
        // Row counts alone would miss a step that adds or moves a column again, so the snapshot
        // also holds the column lists.
        for (const auto &t : kPositionedTables) s << columnsOf(db(), QString::fromLatin1(t)).join(u',');
        return s;
    };
    const QStringList before = snapshot();
    withoutIsql();
    EXPECT_TRUE(lookup->DB_UPDATE());
    EXPECT_TRUE(g_shown.empty());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Upgrade, MissingIsqlStopsAtTheFirstDueStep)
{
    const QString path = TestDatabase::createFresh(QStringLiteral("NOISQL.FDB"));
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // Two steps are due in this database, one for T_SYAIN and one for T_KAISYA. Only the
        // T_SYAIN error may appear, which shows that the run ends at the first step that fails.
        c.executeImmediate(QStringLiteral("ALTER TABLE T_SYAIN DROP K_R_NAME, DROP K_R_TSUZUKIGARA, DROP K_R_TEL"));
        c.executeImmediate(QStringLiteral("ALTER TABLE T_KAISYA DROP K_KARI_SHIMEBI"));
    }
    open(path, false);
    EXPECT_FALSE(lookup->DB_UPDATE());
    // A failure gives two messages: the runner first says why, then the step says which version
    // and table it was working on.
    ASSERT_EQ(g_shown.size(), 2u);
    EXPECT_EQ(g_shown[0], std::make_pair(Kind::Error, str("isql.exeが見つかりません。")));
    EXPECT_EQ(g_shown[1], std::make_pair(Kind::Error, str("ver.1.2.0 T_SYAIN 更新エラー")));
    // No script folder is left behind, so a run that cannot find isql gives up before it writes
    // anything.
    EXPECT_FALSE(QDir(scriptFolder()).exists());
}

TEST_F(Upgrade, StatementRejectedByIsqlFailsItsStep)
{
    const QString path = TestDatabase::createFresh(QStringLiteral("REJECT.FDB"));
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // K_R_TSUZUKIGARA stays, so the step's ALTER TABLE is refused.
        c.executeImmediate(QStringLiteral("ALTER TABLE T_SYAIN DROP K_R_NAME"));
    }
    open(path, true);
    EXPECT_FALSE(lookup->DB_UPDATE());
    ASSERT_EQ(g_shown.size(), 2u);
    EXPECT_EQ(g_shown[0].first, Kind::Error);
    // Only the beginning is compared, because isql's own text follows it. The next check looks in
    // that text for the column that caused the refusal.
    EXPECT_TRUE(g_shown[0].second.startsWith(str("データベースの更新に失敗しました。")));
    EXPECT_TRUE(g_shown[0].second.contains(QStringLiteral("K_R_TSUZUKIGARA"))) << g_shown[0].second.toStdString();
    EXPECT_EQ(g_shown[1], std::make_pair(Kind::Error, str("ver.1.2.0 T_SYAIN 更新エラー")));
    // The refused ALTER TABLE has added nothing, not even the column that was really missing, so
    // the probe still reports the step as due.
    EXPECT_FALSE(lookup->DB_FIELD_CHK(QStringLiteral("SELECT K_R_NAME FROM T_SYAIN WHERE SYAIN_ID IS NULL")));
    // The script file is deleted after a failed run as well as after a good one.
    EXPECT_EQ(QDir(scriptFolder()).entryList({QStringLiteral("*.SQL")}, QDir::Files), QStringList());
}

namespace {

// A value for a column that must not be null: its type's plainest.
QVariant plainValue(int fieldType)
{
    // The codes are those Firebird stores in RDB$FIELD_TYPE: whole numbers, floating numbers,
    // dates and times. Anything else is given the text "1", which fits even a column one character
    // wide.
    switch (fieldType) {
    case 7: case 8: case 16: return qint64(1);
    case 10: case 27: return 0.0;
    case 12: case 35: return QDateTime(QDate(2011, 1, 1), QTime(0, 0));
    case 13: return QTime(0, 0);
    default: return QStringLiteral("1");
    }
}

// The columns of a table that must not be null, with a value for each.
QVariantMap requiredValues(fb::Connection &c, const QString &table)
{
    // A column can be barred from null by itself or through its domain, and Firebird keeps a flag
    // in each place, so both are asked.
    Query q(c, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF"
                              " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                              " WHERE RF.RDB$RELATION_NAME = :T AND (RF.RDB$NULL_FLAG = 1 OR F.RDB$NULL_FLAG = 1)"));
    q.bind(QStringLiteral("T"), table);
    q.exec();
    QVariantMap out;
    while (q.next()) out.insert(q.value(0).toString(), plainValue(q.value(1).toInt()));
    return out;
}

// The refused column of a statement the database refused; "" when it ran,
// the engine's text when it was refused otherwise.
QString refusedBy(fb::Connection &c, const QString &sql, const QVariantMap &params)
{
    // Gives the caller one string to compare: empty when the statement ran, "TABLE.COLUMN" when a
    // column refused its value, and otherwise the engine's own text, which matches neither and
    // shows up in the failure.
    try {
        exec(c, sql, params);
        return QString();
    } catch (const fb::FbError &e) {
        if (e.refusedColumn().isEmpty()) return e.message();
        // Checked inside the helper, so every refusal in the tests that use it is also held to the
        // common wording.
        EXPECT_EQ(e.message(), fb::tooLargeText(e.refusedColumn().column));
        return e.refusedColumn().table + u'.' + e.refusedColumn().column;
    }
}

}

// Every number column of the schema refuses an amount past the range in an
// INSERT and an UPDATE, naming its column, and takes null and the largest
// amounts either side of zero.
TEST(AmountRange, EveryNumberColumnOfTheSchemaRefusesAnAmountPastTheRange)
{
    // Works on a database of its own, because the loop below empties each table that has a number
    // column.
    fb::Connection c;
    c.setDatabase(TestDatabase::createFresh(QStringLiteral("RANGE.FDB")));
    c.open();
    const std::map<QString, QStringList> numbers = numberColumns(c);
    qsizetype columns = 0;
    for (const auto &[table, cols] : numbers) columns += cols.size();
    // Without this floor the test would pass with nothing checked if the catalogue query found no
    // columns.
    ASSERT_GT(columns, 250);   // every money, hours, rate and count column of the base schema
    EXPECT_EQ(numbersOutsideTheDomain(c), QStringList());

    // 9999999999.5 lies between the largest allowed amount and the next whole number. It shows
    // that the limit is 9999999999 itself and not merely ten digits before the point.
    const double past[] = {10000000000.0, -10000000000.0, 9999999999.5};
    const QVariant within[] = {9999999999.0, -9999999999.0, QVariant()};
    for (const auto &[table, cols] : numbers) {
        c.executeImmediate(QStringLiteral("DELETE FROM ") + table);
        const QVariantMap required = requiredValues(c, table);
        // Builds an INSERT from the required columns plus the one under test, and returns what
        // refusedBy says. An empty column name gives a row with the required values alone.
        const auto insert = [&](const QString &column, const QVariant &value) {
            QVariantMap params = required;
            if (!column.isEmpty()) params.insert(column, value);
            QStringList marks;
            // The names and the marks both come from params.keys(), which is sorted, so each value
            // meets its own column.
            for (const QString &name : params.keys()) marks << u':' + name;
            // A table without required columns would otherwise get empty brackets, which is not
            // valid SQL.
            const QString sql = params.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                                 : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                       .arg(table, params.keys().join(QStringLiteral(", ")),
                                                            marks.join(QStringLiteral(", ")));
            return refusedBy(c, sql, params).toStdString();
        };
        for (const QString &col : cols)
            for (double v : past)
                EXPECT_EQ(insert(col, v), (table + u'.' + col).toStdString()) << "INSERT " << v;
        // Stores the one row that the updates below work on. Without a row an UPDATE changes
        // nothing and is not refused, so the test stops here if this fails. It can reuse the same
        // key values because the refused inserts above stored nothing.
        ASSERT_EQ(insert(QString(), QVariant()), "") << table.toStdString();
        for (const QString &col : cols) {
            const QString update = QStringLiteral("UPDATE %1 SET %2 = :V").arg(table, col);
            for (double v : past)
                EXPECT_EQ(refusedBy(c, update, {{"V", v}}).toStdString(), (table + u'.' + col).toStdString())
                    << "UPDATE " << v;
            for (const QVariant &v : within)
                EXPECT_EQ(refusedBy(c, update, {{"V", v}}).toStdString(), "")
                    << table.toStdString() << '.' << col.toStdString() << ' ' << v.toString().toStdString();
        }
    }
}

// A row an older version stored past the range survives the upgrade: it is
// shown as not fitting, its save is refused by the field's name with nothing
// stored, also through a direct statement, until the value is corrected.
TEST_F(Upgrade, ARowStoredPastTheRangeIsKeptShownAndRefusedUntilCorrected)
{
    const QString path = TestDatabase::createFresh(QStringLiteral("PAST.FDB"));
    {
        fb::Connection old;
        old.setDatabase(path);
        old.open();
        // The domain must go before the INSERT, because 119999999988 has twelve digits and a
        // database with the range would refuse it.
        withoutAmountDomain(old);
        exec(old, QStringLiteral("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, NIKKYU)"
                                 " VALUES ('0000000001', '0001', :N, 119999999988)"),
             {{"N", str("松本　隆")}});
    }
    open(path, true);
    ASSERT_TRUE(lookup->DB_UPDATE()) << (g_shown.empty() ? std::string() : g_shown.back().second.toStdString());
    EXPECT_TRUE(g_shown.empty());
    // The upgrade must give every number column its range although one stored value breaks it, and
    // the next check shows that this value was neither cut nor cleared.
    EXPECT_EQ(numbersOutsideTheDomain(db()), QStringList());
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT NIKKYU FROM T_SYAIN")).toDouble(), 119999999988.0);

    ds::Provider provider(db(), QStringLiteral("T_SYAIN"));
    ds::ClientDataSet guard(QStringLiteral("SELECT SYAIN_ID, SYAIN_NAME, NIKKYU FROM T_SYAIN"), &provider);
    // The label given to NIKKYU is the name used in the refusal checked below, in place of the
    // column name.
    guard.define({ds::text(QStringLiteral("SYAIN_ID"), 10).key(), ds::number(QStringLiteral("NIKKYU")).label(str("日給"))});
    guard.open();
    EXPECT_EQ(guard.fieldByName(QStringLiteral("NIKKYU")).displayText(), QStringLiteral("###"));

    // Taken before the save, so that the later comparison shows whether the refused save left a
    // row in T_LOG.
    const qint64 logRows = count(db(), QStringLiteral("SELECT COUNT(*) FROM T_LOG"));
    guard.edit();
    // Only the name is edited, yet the save is refused because of NIKKYU: the untouched value in
    // the same row blocks any change to that row.
    guard.fieldByName(QStringLiteral("SYAIN_NAME")).setValue(str("松本　隆二"));
    guard.post();
    EXPECT_FALSE(dm->COMMIT_ALL({&guard}));
    EXPECT_EQ(dm->LastSaveFailure.kind, SaveFailure::Refused);
    EXPECT_EQ(dm->LastSaveFailure.detail, str("「日給」の値が大きすぎます。（10桁まで）"));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT SYAIN_NAME FROM T_SYAIN")).toString(), str("松本　隆"));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM T_LOG")), logRows);
    EXPECT_EQ(guard.changeCount(), 1);   // the edit is kept for the clerk to correct

    // A direct statement is refused in the same words, by the column.
    EXPECT_EQ(refusedBy(db(), QStringLiteral("UPDATE T_SYAIN SET SYAIN_CD = '0002'"), {}), QStringLiteral("T_SYAIN.NIKKYU"));

    // The correction joins the name change still waiting from the refused save, so one COMMIT_ALL
    // stores both: the new name and 12000.
    guard.edit();
    guard.fieldByName(QStringLiteral("NIKKYU")).setValue(12000.0);
    guard.post();
    EXPECT_TRUE(dm->COMMIT_ALL({&guard}));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT SYAIN_NAME FROM T_SYAIN")).toString(), str("松本　隆二"));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT NIKKYU FROM T_SYAIN")).toDouble(), 12000.0);
}

namespace {

// An older database: the columns the last steps add, dropped.
void makeSlightlyOld(const QString &path)
{
    // The connection is local to the function, so the file is closed when it returns and can be
    // opened by another program or moved.
    fb::Connection c;
    c.setDatabase(path);
    c.open();
    c.executeImmediate(QStringLiteral("ALTER TABLE T_KAISYA DROP HENKEI_JIKAN_FLG, DROP KYUYO_SYAIN_CD_OUT_FLG,"
                                      " DROP KYOYO_HIKADO_OUT_FLG"));
    c.executeImmediate(QStringLiteral("ALTER TABLE T_BASYO DROP PICTURE1"));
    // These columns belong to an early step, the one that MissingIsqlStopsAtTheFirstDueStep meets
    // first. Together with the drops above, the run has work at both ends.
    c.executeImmediate(QStringLiteral("ALTER TABLE T_SYAIN DROP K_R_NAME, DROP K_R_TSUZUKIGARA, DROP K_R_TEL"));
}

}

// The upgrade of the database UPGRADE_DB, as a program of its own with
// the documents folder of the user.
TEST(UpgradeProgram, DISABLED_UpgradesItsDatabase)
{
    // The DISABLED_ prefix keeps this out of an ordinary test run. The next test starts it by name
    // as a process of its own, passes the database in UPGRADE_DB and reads its exit code.
    upgradeAndExit([](fb::Connection &c) { c.setDatabase(qEnvironmentVariable("UPGRADE_DB")); });
}

// Two programs of one user upgrade at once (two databases sharing the
// script folder, as two tests or a restore's check and a start do): each
// runs its own script and both end upgraded. And a database in a folder
// with Japanese characters and spaces, the scripts there too, upgrades and
// is judged whole.
TEST_F(Upgrade, TwoProgramsAtOnceAndAnyFolderUpgradeWithoutMeetingEachOther)
{
    const QString isql = IsqlRunner::locate();
    ASSERT_FALSE(isql.isEmpty()) << "isql-fb is not installed";
    {
        SCOPED_TRACE("two programs at once");
        QStringList paths;
        for (const char *name : {"AT-ONCE-1.FDB", "AT-ONCE-2.FDB"}) {
            paths << TestDatabase::createFresh(QString::fromLatin1(name));
            makeSlightlyOld(paths.back());
        }
        // All programs are started before the first one is waited for, so their upgrades can
        // overlap. Starting and waiting in the same loop would run them one after the other.
        std::vector<std::unique_ptr<QProcess>> runs;
        for (const QString &path : paths)
            runs.push_back(startSelf(QStringLiteral("UpgradeProgram.DISABLED_UpgradesItsDatabase"),
                                     {{QStringLiteral("UPGRADE_DB"), path}}));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // The wait is limited to 300000 milliseconds, five minutes for each program, so that
            // two upgrades blocking each other fail the test instead of hanging it.
            ASSERT_TRUE(runs[i]->waitForFinished(300000));
            EXPECT_EQ(runs[i]->exitCode(), 0) << runs[i]->readAllStandardError().toStdString();
            fb::Connection c;
            c.setDatabase(paths[int(i)]);
            c.open();
            // The layout is read anew from the file after the program has ended, so the result
            // does not rest on the exit code alone.
            EXPECT_EQ(CompanyDatabase::MissingLayout(c), QStringList());
        }
    }
    {
        SCOPED_TRACE("a folder with Japanese characters and spaces");
        const QString fresh = TestDatabase::createFresh(QStringLiteral("ANY-FOLDER.FDB"));
        makeSlightlyOld(fresh);
        const QString folder = QFileInfo(fresh).absolutePath() + QStringLiteral("/データ フォルダ");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/DATA.FDB");
        // QFile::rename does not replace an existing file, so a database left by an earlier run
        // has to go first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::rename(fresh, path));
        open(path, true);
        // Replaces the folder that open() has just set, so that the scripts too are written and
        // run under a path with Japanese characters and a space.
        lookup->isqlRunner().setScriptFolder(folder + QStringLiteral("/書類 Ravomenda5"));
        // Judge takes the upgrade as a function, and its result includes any layout still missing.
        // The connection handed to the function is not used, because lookup already works on the
        // database that open() opened.
        const CompanyDatabase::Judged judged = CompanyDatabase::Judge(db(), [this](fb::Connection &) {
            return CompanyDatabase::UpgradeRun{.ok = lookup->DB_UPDATE()};
        });
        EXPECT_TRUE(judged.ok()) << judged.missing.join(u',').toStdString();
        for (const auto &[kind, text] : g_shown) ADD_FAILURE() << text.toStdString();
        EXPECT_TRUE(lookup->DB_FIELD_CHK(QStringLiteral("SELECT PICTURE1 FROM T_BASYO WHERE BASYO_ID IS NULL")));
    }
}
