#include "core/fb/FbQuery.h"
#include "core/fb/SqlScript.h"
#include "core/fb/StatementReuse.h"
#include "support/StatementWatch.h"
#include "support/TestDatabase.h"

#include <QFile>

#include <firebird/Interface.h>
#include <gtest/gtest.h>

#include <ctime>
#include <thread>

using fb::Query;

namespace {

class FbLayer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto c = TestDatabase::shared().connect();
        fb::SqlScript::run(*c, QStringLiteral(
            "CREATE TABLE T_FB_PROBE (K VARCHAR(5) CHARACTER SET SJIS_0208 NOT NULL PRIMARY KEY,"
            " NAME VARCHAR(10) CHARACTER SET SJIS_0208, N DOUBLE PRECISION, D TIMESTAMP,"
            " B BLOB SUB_TYPE 0, T BLOB SUB_TYPE 1);"));
    }
    void SetUp() override { conn = TestDatabase::shared().connect(); }
    void TearDown() override { conn->executeImmediate(QStringLiteral("DELETE FROM T_FB_PROBE")); }
    std::unique_ptr<fb::Connection> conn;
};

}

TEST(FbParams, NamedParametersOutsideQuotesAndComments)
{
    QStringList pos;
    const QString sql = Query::parseParams(
        QStringLiteral("SELECT ':X' FROM T -- :Y\n WHERE A = :A AND B = :b /* :C */ OR A = :A"), pos);
    EXPECT_EQ(pos, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_TRUE(sql.contains(QStringLiteral("':X'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("A = ? AND B = ?")));
}

TEST(FbScript, SplitsOnTerminatorChanges)
{
    const QStringList parts = fb::SqlScript::split(QStringLiteral(
        "CREATE TABLE A (X INTEGER);\n-- comment; here\nSET TERM ^ ;\n"
        "CREATE PROCEDURE P RETURNS (R INTEGER) AS BEGIN R = 1; SUSPEND; END^\nSET TERM ; ^\n"
        "INSERT INTO A VALUES (';');"));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_TRUE(parts[1].endsWith(QStringLiteral("END")));
    EXPECT_EQ(parts[2], QStringLiteral("INSERT INTO A VALUES (';')"));
}

TEST_F(FbLayer, TenDigitKeyFitsFiveCharacterSjisColumn)
{
    Query ins(*conn, QStringLiteral("INSERT INTO T_FB_PROBE (K, NAME) VALUES (:K, :NAME)"));
    ins.bind(QStringLiteral("K"), QStringLiteral("0000000123"));
    ins.bind(QStringLiteral("NAME"), QStringLiteral("佐藤　太郎髙橋①㈱黑"));  // exactly 20 bytes
    ins.exec();
    EXPECT_EQ(ins.rowsAffected(), 1);

    Query sel(*conn, QStringLiteral("SELECT K, NAME FROM T_FB_PROBE WHERE K = :K"));
    sel.bind(QStringLiteral("K"), QStringLiteral("0000000123"));
    sel.exec();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.value(0).toString(), QStringLiteral("0000000123"));
    EXPECT_EQ(sel.value(QStringLiteral("NAME")).toString(), QStringLiteral("佐藤　太郎髙橋①㈱黑"));
    EXPECT_EQ(sel.columns()[0].size, 10);
    EXPECT_FALSE(sel.next());
}

TEST_F(FbLayer, RefusesTooLongAndUnencodableText)
{
    Query ins(*conn, QStringLiteral("INSERT INTO T_FB_PROBE (K, NAME) VALUES (:K, :NAME)"));
    ins.bind(QStringLiteral("K"), QStringLiteral("0000000001"));
    ins.bind(QStringLiteral("NAME"), QStringLiteral("佐藤　太郎髙橋①㈱黑a"));  // 21 bytes
    EXPECT_THROW(ins.exec(), fb::FbError);
    ins.bind(QStringLiteral("NAME"), QStringLiteral("絵文字😀"));
    try {
        ins.exec();
        FAIL() << "emoji stored";
    } catch (const fb::FbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("扱えない文字")));
    }
    Query cnt(*conn, QStringLiteral("SELECT COUNT(*) FROM T_FB_PROBE"));
    cnt.exec();
    ASSERT_TRUE(cnt.next());
    EXPECT_EQ(cnt.value(0).toLongLong(), 0);
}

// A search text longer than the column it is compared with is refused in
// words before the server sees it (its own answer is an English error).
TEST_F(FbLayer, OverLongSearchTextsAreRefusedInJapanese)
{
    const QString tooLong = QStringLiteral("あいうえおかきくけこさ");   // 22 bytes, the column holds 20
    for (const char *sql : {"SELECT COUNT(*) FROM T_FB_PROBE WHERE NAME = :V",
                            "SELECT COUNT(*) FROM T_FB_PROBE WHERE NAME LIKE :V"}) {
        SCOPED_TRACE(sql);
        Query q(*conn, QString::fromLatin1(sql));
        q.bind(QStringLiteral("V"), tooLong);
        try {
            q.exec();
            FAIL() << "taken";
        } catch (const fb::FbError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("入力された文字が長すぎます。"))) << e.message().toStdString();
        }
        q.bind(QStringLiteral("V"), tooLong.left(10));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), 0);
    }
}

TEST_F(FbLayer, TypedValuesAndBlobsRoundTrip)
{
    QByteArray bytes(100000, '\0');
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
    const QDateTime when(QDate(2011, 1, 31), QTime(23, 59, 58, 120));
    Query ins(*conn, QStringLiteral("INSERT INTO T_FB_PROBE (K, N, D, B, T) VALUES (:K, :N, :D, :B, :T)"));
    ins.bind(QStringLiteral("K"), QStringLiteral("1"));
    ins.bind(QStringLiteral("N"), 1234.5);
    ins.bind(QStringLiteral("D"), when);
    ins.bind(QStringLiteral("B"), bytes);
    ins.bind(QStringLiteral("T"), QStringLiteral("長い備考"));
    ins.exec();

    Query sel(*conn, QStringLiteral("SELECT N, D, B, T, NAME FROM T_FB_PROBE"));
    sel.exec();
    ASSERT_TRUE(sel.next());
    EXPECT_DOUBLE_EQ(sel.value(0).toDouble(), 1234.5);
    EXPECT_EQ(sel.value(1).toDateTime(), when);
    EXPECT_EQ(sel.value(2).toByteArray(), bytes);
    EXPECT_EQ(sel.value(3).toString(), QStringLiteral("長い備考"));
    EXPECT_TRUE(sel.value(4).isNull());
}

namespace {
// Sets TZ for one scope (empty: unset) and puts the former value back.
class ZoneScope {
public:
    explicit ZoneScope(const QByteArray &tz) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        if (tz.isEmpty()) qunsetenv("TZ"); else qputenv("TZ", tz);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_had) qputenv("TZ", m_old); else qunsetenv("TZ");
        tzset();
    }
private:
    bool m_had;
    QByteArray m_old;
};
}

// Stored time stamps are wall times: whichever zone writes or reads them,
// the stored text and the value read back stay the same.
TEST_F(FbLayer, TimestampsKeepTheirWallTimeAcrossZones)
{
    struct Case {
        QByteArray writeZone, readZone;
    };
    // Tokyo has no daylight saving; an unset TZ means the system default (UTC here).
    const QByteArray systemDefault = QFile::exists(QStringLiteral("/etc/localtime")) ? ":/etc/localtime" : "";
    const Case cases[] = {{"Asia/Tokyo", "Asia/Tokyo"}, {systemDefault, systemDefault}, {"Asia/Tokyo", systemDefault},
                          {systemDefault, "Asia/Tokyo"}, {"UTC", "Asia/Tokyo"}};
    const QDateTime stamps[] = {QDateTime(QDate(2011, 1, 31), QTime(23, 59, 58, 120)),
                                QDateTime(QDate(1899, 12, 30), QTime(22, 0)),
                                QDateTime(QDate(2011, 3, 13), QTime(2, 30)),
                                QDateTime(QDate(2038, 7, 1), QTime(0, 0, 1))};
    const char *const texts[] = {"2011-01-31 23:59:58.1200", "1899-12-30 22:00:00.0000", "2011-03-13 02:30:00.0000",
                                 "2038-07-01 00:00:01.0000"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.writeZone.toStdString() + " -> " + c.readZone.toStdString());
        {
            const ZoneScope zone(c.writeZone);
            Query ins(*conn, QStringLiteral("INSERT INTO T_FB_PROBE (K, D) VALUES (:K, :D)"));
            for (int i = 0; i < 4; ++i) {
                ins.bind(QStringLiteral("K"), QString::number(i));
                ins.bind(QStringLiteral("D"), stamps[i]);
                ins.exec();
            }
        }
        {
            const ZoneScope zone(c.readZone);
            Query sel(*conn, QStringLiteral("SELECT K, D, CAST(D AS VARCHAR(30)) FROM T_FB_PROBE ORDER BY K"));
            sel.exec();
            QDateTime back[4];
            for (int i = 0; i < 4; ++i) {
                ASSERT_TRUE(sel.next());
                EXPECT_EQ(sel.value(2).toString(), QLatin1String(texts[i]));
                back[i] = sel.value(1).toDateTime();
                EXPECT_EQ(back[i].date(), stamps[i].date());
                EXPECT_EQ(back[i].time(), stamps[i].time());
            }
            // Written back unchanged in the reading zone.
            sel.close();
            Query upd(*conn, QStringLiteral("UPDATE T_FB_PROBE SET D = :D WHERE K = :K"));
            for (int i = 0; i < 4; ++i) {
                upd.bind(QStringLiteral("K"), QString::number(i));
                upd.bind(QStringLiteral("D"), back[i]);
                upd.exec();
            }
            Query again(*conn, QStringLiteral("SELECT CAST(D AS VARCHAR(30)) FROM T_FB_PROBE ORDER BY K"));
            again.exec();
            for (int i = 0; i < 4; ++i) {
                ASSERT_TRUE(again.next());
                EXPECT_EQ(again.value(0).toString(), QLatin1String(texts[i]));
            }
        }
        conn->executeImmediate(QStringLiteral("DELETE FROM T_FB_PROBE"));
    }
}

// A reuse scope prepares a statement once for every query of its text, in
// and out of transactions; closing the connection or ending the scope frees them.
TEST_F(FbLayer, ReuseScopeKeepsStatementsPrepared)
{
    conn->executeImmediate(QStringLiteral("INSERT INTO T_FB_PROBE (K, NAME) VALUES ('1', '一')"));
    conn->executeImmediate(QStringLiteral("INSERT INTO T_FB_PROBE (K, NAME) VALUES ('2', '二')"));
    const QString text = QStringLiteral("SELECT NAME FROM T_FB_PROBE WHERE K = :K");
    const auto prepared = [this] {
        Query q(*conn, QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"
                                      " AND CAST(MON$SQL_TEXT AS VARCHAR(100)) = 'SELECT NAME FROM T_FB_PROBE WHERE K = ?'"));
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    };
    const auto name = [&](const char *key) {
        Query q(*conn, text);
        q.bind(QStringLiteral("K"), QString::fromLatin1(key));
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    };
    {
        const fb::StatementReuse reuse(*conn);
        EXPECT_EQ(name("1"), QStringLiteral("一"));
        EXPECT_EQ(name("2"), QStringLiteral("二"));
        EXPECT_EQ(prepared(), 1);
        {
            fb::TransactionGuard tr(*conn);
            conn->executeImmediate(QStringLiteral("UPDATE T_FB_PROBE SET NAME = '三' WHERE K = '2'"));
            EXPECT_EQ(name("2"), QStringLiteral("三"));
            {
                // Two at once: the second prepares its own.
                Query first(*conn, text);
                first.bind(QStringLiteral("K"), QStringLiteral("1"));
                first.exec();
                EXPECT_EQ(name("1"), QStringLiteral("一"));
                ASSERT_TRUE(first.next());
            }
            tr.commit();
        }
        EXPECT_EQ(prepared(), 2);
        conn->close();
        conn->open();
        EXPECT_EQ(prepared(), 0);
        EXPECT_EQ(name("2"), QStringLiteral("三"));
        EXPECT_EQ(name("1"), QStringLiteral("一"));
        EXPECT_EQ(prepared(), 1);
    }
    EXPECT_EQ(prepared(), 0);
    EXPECT_EQ(name("1"), QStringLiteral("一"));
    EXPECT_EQ(prepared(), 0);
}

TEST_F(FbLayer, ErrorInsideTransactionEndsIt)
{
    conn->startTransaction();
    Query ins(*conn, QStringLiteral("INSERT INTO T_FB_PROBE (K) VALUES (:K)"));
    ins.bind(QStringLiteral("K"), QStringLiteral("A"));
    ins.exec();
    EXPECT_THROW(ins.exec(), fb::FbError);  // duplicate key
    EXPECT_FALSE(conn->inTransaction());
    Query cnt(*conn, QStringLiteral("SELECT COUNT(*) FROM T_FB_PROBE"));
    cnt.exec();
    ASSERT_TRUE(cnt.next());
    EXPECT_EQ(cnt.value(0).toLongLong(), 0);  // the first insert was rolled back too
}

TEST_F(FbLayer, OneTransactionAtATime)
{
    conn->startTransaction();
    EXPECT_TRUE(conn->inTransaction());
    EXPECT_THROW(conn->startTransaction(), fb::FbError);
    conn->rollback();
    EXPECT_FALSE(conn->inTransaction());
}

// A statement still held keeps its table in use, so dropping the table shows
// whether the failure paths gave back their statements, cursors and blobs.
TEST_F(FbLayer, FailuresReleaseStatementsCursorsAndBlobs)
{
    conn->executeImmediate(QStringLiteral("CREATE TABLE T_FB_OWNED (ID INTEGER NOT NULL PRIMARY KEY,"
                                          " B BLOB SUB_TYPE 1 CHARACTER SET SJIS_0208)"));
    conn->executeImmediate(QStringLiteral("INSERT INTO T_FB_OWNED VALUES (1, '一')"));
    conn->executeImmediate(QStringLiteral("INSERT INTO T_FB_OWNED VALUES (2, '二')"));
    const auto drop = [this] {
        conn->executeImmediate(QStringLiteral("DROP TABLE T_FB_OWNED"));
    };
    {
        Query held(*conn, QStringLiteral("SELECT ID FROM T_FB_OWNED"));
        EXPECT_THROW(drop(), fb::FbError);  // the probe sees a live statement
    }

    // Fails on the second row, after a blob of the first was read.
    EXPECT_THROW({
        Query q(*conn, QStringLiteral("SELECT B, 1 / (ID - 2) FROM T_FB_OWNED ORDER BY ID"));
        q.exec();
        while (q.next()) {}
    }, fb::FbError);
    // The blob parameter is written before the duplicate key refuses the row.
    EXPECT_THROW({
        Query q(*conn, QStringLiteral("INSERT INTO T_FB_OWNED (ID, B) VALUES (:ID, :B)"));
        q.bind(QStringLiteral("ID"), 1);
        q.bind(QStringLiteral("B"), QStringLiteral("長い備考"));
        q.exec();
    }, fb::FbError);
    // Text the code page cannot hold fails while the input is built.
    EXPECT_THROW({
        Query q(*conn, QStringLiteral("INSERT INTO T_FB_OWNED (ID, B) VALUES (:ID, :B)"));
        q.bind(QStringLiteral("ID"), 3);
        q.bind(QStringLiteral("B"), QStringLiteral("\U0001F600"));
        q.exec();
    }, fb::FbError);
    EXPECT_THROW(Query(*conn, QStringLiteral("SELECT NOPE FROM T_FB_OWNED")), fb::FbError);
    // A cursor closed before its end.
    {
        Query q(*conn, QStringLiteral("SELECT B FROM T_FB_OWNED"));
        q.exec();
        ASSERT_TRUE(q.next());
    }
    EXPECT_NO_THROW(drop());
}

// Closing a connection under queries still open (a cursor not read to its
// end, a statement prepared and never run) detaches it for good: nobody else
// is attached afterwards, and the queries end without touching the gone
// attachment (they used to hang inside the client library).
TEST(FbConnectionClose, QueriesStillOpenAreEndedAndTheAttachmentGoes)
{
    const QString path = TestDatabase::createFresh(QStringLiteral("fb_close_open.fdb"));
    fb::Connection c;
    c.setDatabase(path);
    c.open();
    Query open(c, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"));
    open.exec();
    ASSERT_TRUE(open.next());
    Query prepared(c, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    c.close();
    EXPECT_FALSE(c.isOpen());
    EXPECT_FALSE(open.next());
    EXPECT_THROW(prepared.exec(), fb::FbError);

    fb::Connection other;
    other.setDatabase(path);
    other.open();
    Query attached(other, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                         "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
    attached.exec();
    ASSERT_TRUE(attached.next());
    EXPECT_EQ(attached.value(0).toInt(), 0);
    attached.close();
    // Opened again, the connection runs new queries.
    c.open();
    Query again(c, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    again.exec();
    ASSERT_TRUE(again.next());
}

// How an error of the database is told: a row another user holds, changed or
// deleted is a conflict; a connection gone is a lost connection; anything
// else is neither.
TEST(FbErrorKinds, ConflictsAndLostConnectionsAreToldApart)
{
    struct Case {
        const char *what;
        const char *message;
        QList<long> codes;
        bool conflict, lost;
    } cases[] = {
        {"update conflict", "deadlock\nupdate conflicts with concurrent update", {isc_deadlock, isc_update_conflict}, true, false},
        {"lock conflict", "lock conflict on no wait transaction", {isc_lock_conflict}, true, false},
        {"row erased meanwhile", "cannot update erased record", {isc_random}, true, false},
        {"another engine text", "record disappeared", {isc_random}, false, false},
        {"erased text of a user's exception", "cannot update erased record", {isc_except}, false, false},
        {"duplicate key", "violation of PRIMARY or UNIQUE KEY constraint", {isc_unique_key_violation}, false, false},
        {"overflow", "arithmetic exception, numeric overflow", {isc_arith_except}, false, false},
        {"network", "Error writing data to the connection.", {isc_network_error}, false, true},
        {"shutdown", "connection shutdown", {isc_att_shutdown}, false, true},
        {"no codes", "データベースに接続されていません。", {}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const fb::FbError e(QString::fromUtf8(c.message), c.codes);
        EXPECT_EQ(e.isUpdateConflict(), c.conflict);
        EXPECT_EQ(e.isConnectionLost(), c.lost);
    }
}

// Another workstation deletes (and may write again) the row this one is about
// to change or delete; this one waits for it, and once the other commits its
// statement fails as a conflict, whatever words the engine gives it.
TEST_F(FbLayer, ARowChangedOrErasedByAnotherTransactionIsAConflict)
{
    conn->executeImmediate(QStringLiteral("CREATE TABLE T_FB_GONE (K INTEGER NOT NULL PRIMARY KEY, N INTEGER)"));
    struct Case {
        const char *other, *mine;
    } cases[] = {
        {"DELETE FROM T_FB_GONE WHERE K = 1", "UPDATE T_FB_GONE SET N = 2 WHERE K = 1"},
        {"DELETE FROM T_FB_GONE WHERE K = 1", "DELETE FROM T_FB_GONE WHERE K = 1"},
        {"DELETE FROM T_FB_GONE WHERE K = 1;INSERT INTO T_FB_GONE VALUES (1, 20)", "UPDATE T_FB_GONE SET N = 2 WHERE K = 1"},
        {"DELETE FROM T_FB_GONE WHERE K = 1;INSERT INTO T_FB_GONE VALUES (1, 20)", "DELETE FROM T_FB_GONE WHERE K = 1"},
        {"UPDATE T_FB_GONE SET N = 3 WHERE K = 1", "DELETE FROM T_FB_GONE WHERE K = 1"},
    };
    auto watch = TestDatabase::shared().connect();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.other) + " / " + c.mine);
        conn->executeImmediate(QStringLiteral("DELETE FROM T_FB_GONE"));
        conn->executeImmediate(QStringLiteral("INSERT INTO T_FB_GONE VALUES (1, 10)"));
        auto other = TestDatabase::shared().connect();
        conn->startTransaction();
        {
            Query read(*conn, QStringLiteral("SELECT N FROM T_FB_GONE WHERE K = 1"));
            read.exec();
            ASSERT_TRUE(read.next());
        }
        other->startTransaction();
        for (const QString &sql : QString::fromLatin1(c.other).split(u';')) {
            Query q(*other, sql);
            q.exec();
        }
        // The other commits once this one's statement waits for the row.
        bool waited = false;
        std::thread commitLater([&] {
            waited = waitForActiveStatement(*watch, QStringLiteral("T_FB_GONE"));
            other->commit();
        });
        std::optional<fb::FbError> failed;
        try {
            Query q(*conn, QString::fromLatin1(c.mine));
            q.exec();
        } catch (const fb::FbError &e) {
            failed = e;
        }
        commitLater.join();
        if (conn->inTransaction()) conn->rollback();
        EXPECT_TRUE(waited);
        ASSERT_TRUE(failed.has_value());
        EXPECT_TRUE(failed->isUpdateConflict()) << failed->message().toStdString();
        EXPECT_FALSE(failed->isConnectionLost());
    }
    conn->executeImmediate(QStringLiteral("DROP TABLE T_FB_GONE"));
}
