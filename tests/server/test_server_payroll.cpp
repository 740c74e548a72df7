// Pay statements of one month made by several workstations at once on the
// server: the database keeps one statement per guard and period, the losing
// save is refused with the bulk run's conflict message and leaves nothing
// behind; and a company database that already holds such pairs is upgraded,
// the pairs listed for the clerk.
#include "ServerDatabase.h"
#include "support/StatementWatch.h"
#include "support/TestMainLink.h"

#include "core/Messages.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo_ikkatsu.h"
#include "payroll/TF_kyuyo_sub.h"
#include "platform/Registry.h"
#include "ui/Messages.h"
#include "ui/SaveTexts.h"

#include <QAction>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGuards = 12;

QString key(int n) { return TDM_db_m::formatKey(n); }
QString guard(int i) { return key(400 + i); }
QString guardName(int i) { return u"隊員%1"_s.arg(i, 2, 10, QLatin1Char('0')); }
QDateTime at(int m, int d) { return QDateTime(QDate(2011, m, d), QTime(0, 0)); }

// Another workstation running the bulk creation of January (tests/server/bulk).
class BulkWorker {
public:
    explicit BulkWorker(const QString &database, bool reaggregate = false)
    {
        m_process.setProgram(QStringLiteral(PAYROLL_BULK_WORKER));
        m_process.setArguments(reaggregate ? QStringList{database, u"reaggregate"_s} : QStringList{database});
        m_process.start();
    }
    ~BulkWorker()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // True once it has chosen its guards.
    bool ready() { return waitFor(u"READY"_s, 60000); }
    void go()
    {
        m_process.write("go\n");
        m_process.waitForBytesWritten(5000);
    }
    // Its lines once it has run every guard.
    QStringList finish()
    {
        waitFor(u"DONE"_s, 120000);
        m_process.waitForFinished(10000);
        return m_lines;
    }

private:
    bool waitFor(const QString &prefix, int ms)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms) {
            while (m_process.canReadLine()) {
                m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
                if (m_lines.last().startsWith(prefix) || m_lines.last().startsWith(u"ERROR"_s)) return m_lines.last().startsWith(prefix);
            }
            if (m_process.state() == QProcess::NotRunning && !m_process.canReadLine()) return false;
            m_process.waitForReadyRead(200);
        }
        return false;
    }
    QProcess m_process;
    QStringList m_lines;
};

// The guard lines of a worker: key -> outcome and message.
struct Outcome {
    QString word, message;
};
std::map<QString, Outcome> outcomes(const QStringList &lines)
{
    std::map<QString, Outcome> out;
    for (const QString &line : lines) {
        const QStringList parts = line.split(u' ');
        if (parts.size() < 2 || parts[0].size() != 10) continue;
        out[parts[0]] = {parts[1], parts.mid(2).join(u' ')};
    }
    return out;
}

// Two runs waited for to the end: their lines, and an outcome for every guard of each.
struct BothRuns {
    QStringList linesA, linesB;
    std::map<QString, Outcome> ra, rb;
};
void finishBoth(BulkWorker &a, BulkWorker &b, BothRuns &out)
{
    out.linesA = a.finish();
    out.linesB = b.finish();
    ASSERT_EQ(out.linesA.last(), u"DONE"_s) << out.linesA.join(u'\n').toStdString();
    ASSERT_EQ(out.linesB.last(), u"DONE"_s) << out.linesB.join(u'\n').toStdString();
    out.ra = outcomes(out.linesA);
    out.rb = outcomes(out.linesB);
    ASSERT_EQ(int(out.ra.size()), kGuards);
    ASSERT_EQ(int(out.rb.size()), kGuards);
}

class ServerPayroll : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ServerDatabase::available()) GTEST_SKIP() << "no Firebird server for tests";
        conn = ServerDatabase::createFresh();
        seed();
    }

    // Twelve guards paid monthly, each with a paid placement row on 01/05;
    // the first also with an advance of 01/10 to be settled.
    void seed()
    {
        sql(u"UPDATE T_KAISYA SET GENBA_NAME = '現場', K_SHIMEBI = '末日', SHIKYUBI = '25', SHIKYU_TSUKI = '翌月',"
            " K_SUMI_FLG = NULL, K_HASU_TANKA = '四捨五入', K_HASU_KIN_TOTAL = '四捨五入',"
            " K_GENGAKU_TEATE_FLG = '含める', K_KARI_SHIMEBI = '給与締日'"_s);
        sql(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'A1', '本社')"_s.arg(key(1)));
        sql(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C1', '東和建設')"_s.arg(key(101)));
        sql(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B1', '本社', '%2')"_s
                .arg(key(201), key(101)));
        sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID) VALUES ('%1', 'S01', '駅前', '%2', '%3')"_s
                .arg(key(301), key(101), key(201)));
        sql(u"INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, NISSU_KUBUN, NISSU, NISSU_TANI) VALUES ('%1', '%2', '日勤', 1, '日')"_s
                .arg(key(301), key(501)));
        for (int i = 1; i <= kGuards; ++i) {
            sql(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, SHIKYU_KUBUN,"
                " KIHON_HOU, SYOTEI_JIKAN_HI, SYOTEI_JIKAN_TSUKI, NIKKYU, JIKYU)"
                " VALUES (:ID, :CD, :NAME, 'あ', :A, '月払い', '日給', 8, 160, 9000, 1125)"_s,
                {{u"ID"_s, guard(i)}, {u"CD"_s, u"G%1"_s.arg(i, 2, 10, QLatin1Char('0'))}, {u"NAME"_s, guardName(i)},
                 {u"A"_s, key(1)}});
            sql(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, CUST_ID, BASYO_ID, GENBA_ID,"
                " K_PATTERN_ID, K_CAL_KUBUN, K_KYUJITSU_KUBUN, K_KIHON_JIKAN, K_TANKA_HI, K_TANKA_JIKAN, K_KIHON_RITSU)"
                " VALUES (:K, :K, :D, :S, :C, :B, :G, :P, '隊員の日給', '平日', 8, 9000, 1125, 1)"_s,
                {{u"K"_s, u"M%1"_s.arg(i, 2, 10, QLatin1Char('0'))}, {u"D"_s, at(1, 5)}, {u"S"_s, guard(i)},
                 {u"C"_s, key(101)}, {u"B"_s, key(201)}, {u"G"_s, key(301)}, {u"P"_s, key(501)}});
        }
        sql(u"INSERT INTO T_KARIBARAI (KARI_ID, KARI_DATE, SYAIN_ID, KINGAKU, MEIMOKU) VALUES ('A1', :D, :S, 20000, '生活費')"_s,
            {{u"D"_s, at(1, 10)}, {u"S"_s, guard(1)}});
    }

    void sql(const QString &text, const QVariantMap &params = {}) const
    {
        auto c = ServerDatabase::connect(conn);
        fb::TransactionGuard tr(*c);
        fb::Query q(*c, text);
        for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
        q.exec();
        q.close();
        tr.commit();
    }
    qint64 count(const QString &text) const
    {
        auto c = ServerDatabase::connect(conn);
        fb::Query q(*c, text);
        q.exec();
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // Every guard has one January statement, and nothing hangs on a
    // statement that is not there: lines, allowances, date sums,
    // deductions, settled advances, log rows (one per save).
    void expectOneWholeStatementPerGuard(int saves = kGuards) const
    {
        for (int i = 1; i <= kGuards; ++i)
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO WHERE SYAIN_ID = '%1' AND S_DATE = '2011-01-01'"
                            " AND E_DATE = '2011-01-31'"_s.arg(guard(i))),
                      1)
                << guardName(i).toStdString();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO"_s), kGuards);
        for (const char *table : {"T_KYUYO_MEISAI", "T_KYUYO_TEATE", "T_KYUYO_TEATE2", "T_KYUYO_TEATE_HI", "T_KYUYO_KOJO",
                                  "T_KYUYO_KARIBARAI"})
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1 D WHERE NOT EXISTS (SELECT 1 FROM T_KYUYO K WHERE K.KYUYO_ID = D.KYUYO_ID)"_s
                                .arg(QLatin1String(table))),
                      0)
                << table;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO K WHERE (SELECT COUNT(*) FROM T_KYUYO_TEATE_HI H"
                        " WHERE H.KYUYO_ID = K.KYUYO_ID) <> 31"_s),
                  0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO K WHERE (SELECT COUNT(*) FROM T_KYUYO_MEISAI M"
                        " WHERE M.KYUYO_ID = K.KYUYO_ID) <> 1"_s),
                  0);
        // One log row per statement, none for a statement not stored.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '給与'"_s), saves);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LOG L WHERE L.TABLE_NAME = '給与' AND NOT EXISTS"
                        " (SELECT 1 FROM T_KYUYO K WHERE K.KYUYO_ID = L.P_KEI1)"_s),
                  0);
        // The advance settled once, by the statement that lists it.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KARIBARAI A JOIN T_KYUYO_KARIBARAI S ON S.KARI_ID = A.KARI_ID"
                        " AND S.KYUYO_ID = A.KYUYO_ID WHERE A.KARI_ID = 'A1' AND A.SEISAN_FLG = '清算済'"_s),
                  1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO_KARIBARAI"_s), 1);
    }

    QString conn;
};

}

// Two workstations run the bulk creation of the same month over the same
// guards at once. A third holds the first guard's statement uncommitted
// until both runs wait on it, so the two saves of that guard meet; the
// others race as they come.
TEST_F(ServerPayroll, TwoBulkRunsAtOnceGiveEveryGuardOneStatement)
{
    auto third = ServerDatabase::connect(conn);
    third->startTransaction();
    {
        fb::Query q(*third, u"INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE) VALUES ('9999999999', :S, :F, :T)"_s);
        q.bind(u"S"_s, guard(1));
        q.bind(u"F"_s, at(1, 1));
        q.bind(u"T"_s, at(1, 31));
        q.exec();
    }
    BulkWorker a(conn), b(conn);
    ASSERT_TRUE(a.ready());
    ASSERT_TRUE(b.ready());
    a.go();
    b.go();
    auto watch = ServerDatabase::connect(conn);
    const bool bothWaiting = waitForActiveStatement(*watch, u"INTO \"T_KYUYO\" "_s, 90000, 2);
    QStringList active;
    if (!bothWaiting) {
        fb::TransactionGuard snapshot(*watch);
        fb::Query q(*watch, u"SELECT MON$STATE, MON$SQL_TEXT FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"
                            " AND MON$STATE <> 0"_s);
        q.exec();
        while (q.next()) active << q.value(0).toString() + u' ' + q.value(1).toString().left(80);
    }
    third->rollback();
    EXPECT_TRUE(bothWaiting) << active.join(u'\n').toStdString();
    BothRuns runs;
    ASSERT_NO_FATAL_FAILURE(finishBoth(a, b, runs));
    ASSERT_EQ(runs.linesA.value(0), u"READY %1"_s.arg(kGuards));
    const auto &ra = runs.ra, &rb = runs.rb;
    int saved = 0, refused = 0;
    for (int i = 1; i <= kGuards; ++i) {
        SCOPED_TRACE(guardName(i).toStdString());
        const Outcome &x = ra.at(guard(i)), &y = rb.at(guard(i));
        // Saved by one; the other found it stored (skipped) or was refused.
        EXPECT_EQ(int(x.word == u"saved"_s) + int(y.word == u"saved"_s), 1) << x.word.toStdString() << " " << y.word.toStdString();
        for (const Outcome *o : {&x, &y}) {
            if (o->word == u"saved"_s) ++saved;
            if (o->word != u"not-saved"_s) continue;
            ++refused;
            EXPECT_EQ(o->message, QString(kyuyo_ikkatsu::failedText() + guardName(i)).replace(u"\r\n"_s, u"|"_s));
        }
        if (i == 1) EXPECT_TRUE(x.word == u"not-saved"_s || y.word == u"not-saved"_s);
        EXPECT_NE(x.word, u"not-aggregated"_s);
        EXPECT_NE(y.word, u"not-aggregated"_s);
    }
    EXPECT_EQ(saved, kGuards);
    EXPECT_GE(refused, 1);
    expectOneWholeStatementPerGuard();
}

// Two workstations aggregate the month's unissued statements again at once.
// A third holds the second guard's results row (which the save marks last)
// until one run waits for it and the other for the statement lines the first
// is rewriting; the second then finds those lines erased. Every refusal is
// told as a conflict with the guard's name, never as an error of the
// database, and each guard keeps one whole statement.
TEST_F(ServerPayroll, TwoReaggregatingBulkRunsTellOnlyConflicts)
{
    {
        BulkWorker first(conn);
        ASSERT_TRUE(first.ready());
        first.go();
        const QStringList lines = first.finish();
        ASSERT_EQ(lines.last(), u"DONE"_s) << lines.join(u'\n').toStdString();
    }
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO"_s), kGuards);
    // A mark for the save to take off, and the row held.
    sql(u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = '1' WHERE SYAIN_ID = :S"_s, {{u"S"_s, guard(2)}});
    auto third = ServerDatabase::connect(conn);
    third->startTransaction();
    {
        fb::Query q(*third, u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = K_SUMI_FLG WHERE SYAIN_ID = :S"_s);
        q.bind(u"S"_s, guard(2));
        q.exec();
    }
    BulkWorker a(conn, true), b(conn, true);
    ASSERT_TRUE(a.ready());
    ASSERT_TRUE(b.ready());
    a.go();
    b.go();
    auto watch = ServerDatabase::connect(conn);
    // Any statement of theirs (the one waiting for the results row, the other
    // for a line), still both under way a second later: waiting, not running.
    bool bothWaiting = false;
    QElapsedTimer waited;
    waited.start();
    while (!bothWaiting && waited.elapsed() < 90000) {
        if (!waitForActiveStatement(*watch, u"T_"_s, 90000, 2)) break;
        QThread::msleep(1000);
        bothWaiting = waitForActiveStatement(*watch, u"T_"_s, 200, 2);
    }
    third->rollback();
    EXPECT_TRUE(bothWaiting);
    BothRuns runs;
    ASSERT_NO_FATAL_FAILURE(finishBoth(a, b, runs));
    const auto &ra = runs.ra, &rb = runs.rb;
    int saved = 0, refused = 0;
    for (int i = 1; i <= kGuards; ++i) {
        SCOPED_TRACE(guardName(i).toStdString());
        const Outcome &x = ra.at(guard(i)), &y = rb.at(guard(i));
        EXPECT_TRUE(x.word == u"saved"_s || y.word == u"saved"_s) << x.word.toStdString() << " " << y.word.toStdString();
        for (const Outcome *o : {&x, &y}) {
            EXPECT_TRUE(o->word == u"saved"_s || o->word == u"not-saved"_s) << o->word.toStdString();
            if (o->word == u"saved"_s) ++saved;
            if (o->word != u"not-saved"_s) continue;
            ++refused;
            EXPECT_EQ(o->message, QString(kyuyo_ikkatsu::failedText() + guardName(i)).replace(u"\r\n"_s, u"|"_s));
        }
        if (i == 2) EXPECT_TRUE(x.word == u"not-saved"_s || y.word == u"not-saved"_s);
    }
    EXPECT_GE(refused, 1);
    for (const QStringList *lines : {&runs.linesA, &runs.linesB})
        EXPECT_FALSE(lines->join(u'\n').contains(u"登録エラー"_s)) << lines->join(u'\n').toStdString();
    // The first run's saves and every save of the two.
    expectOneWholeStatementPerGuard(kGuards + saved);
}

// A new statement opened in the edit window before a bulk run on another
// workstation took the same guard: its save is refused with the window's
// conflict text, the window stays open with its edits, and nothing of it is
// stored.
TEST_F(ServerPayroll, EditWindowsSaveAfterABulkRunTookTheGuardIsRefused)
{
    ServerDatabase::application();
    QTemporaryDir dir;
    Registry::setStorePath(dir.filePath(u"r.ini"_s));
    std::unique_ptr<TDM_db_m> ownDm;
    if (!DM_db_m) ownDm = std::make_unique<TDM_db_m>();
    TDM_db_m &dm = *DM_db_m;
    dm.SQLC_DB.close();
    ServerDatabase::configure(dm.SQLC_DB, conn);
    dm.SQLC_DB.open();
    std::unique_ptr<TDM_db_lookup> ownLookup;
    if (!DM_db_lookup) ownLookup = std::make_unique<TDM_db_lookup>();
    ASSERT_TRUE(DM_db_lookup->Master_Open());
    TestMainLink main;
    TDM_db_kyuyo kyuyo(dm);
    ASSERT_EQ(DM_db_kyuyo, &kyuyo);
    const auto previous = messages::setHandler([](messages::Kind, const QString &text) { Msg::Error(text); });

    kyuyo.SetHakkoDate(at(2, 25));
    kyuyo.KYUYO_OPEN(QString(), u"新規"_s, guard(3), QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
    ASSERT_TRUE(kyuyo.K_KANSEI_SYUKEI(true, true, true, true, true, true));
    {
        TF_kyuyo_sub w;
        w.SetMode(EditDialog::Mode::New);
        w.show();
        ds::ClientDataSet &header = kyuyo.CDS_KYUYO;
        header.edit();
        header.fieldByName(u"BIKOU2"_s).setValue(u"窓口で作成"_s);
        header.post();

        BulkWorker other(conn);
        ASSERT_TRUE(other.ready());
        other.go();
        const QStringList lines = other.finish();
        ASSERT_EQ(lines.last(), u"DONE"_s) << lines.join(u'\n').toStdString();
        EXPECT_EQ(outcomes(lines).at(guard(3)).word, u"saved"_s);

        Msg::Script s;
        w.A_COMMIT->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, QString(SaveTexts::conflict()).replace(u"\r\n"_s, u"\n"_s));
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(header.fieldByName(u"BIKOU2"_s).asString(), u"窓口で作成"_s);
        EXPECT_EQ(kyuyo.CDS_KYUYO_MEISAI.visibleRowCount(), 1);
        EXPECT_EQ(kyuyo.CDS_K_TEATE_HI.visibleRowCount(), 31);
        w.CANCEL_SUB();
    }
    messages::setHandler(previous);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO WHERE BIKOU2 = '窓口で作成'"_s), 0);
    expectOneWholeStatementPerGuard();
    dm.SQLC_DB.close();
}
