// Opening, aggregating and saving the January statement of 200 guards (31
// placement rows, 10 per-job and 10 per-day allowances, 5 advances, one
// standing allowance and one deduction each) through the payroll module,
// against the same reads and writes run as bare statements. Then the bulk
// run's selection and per-guard work (overlap query, open, aggregation,
// save) on fresh tables against the bare statements with the overlap query.
// Prints the times; with CI set in the environment it runs 40 guards, with a
// number as its argument that many.
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo_ikkatsu.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "core/fb/StatementReuse.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Times three kinds of payroll work on a freshly created database and sets each beside
// hand-written statements. main seeds and commits the data, then opens, aggregates and saves one
// statement per guard through the module, and repeats that work through bare. After that it runs
// the bulk selection and per-guard run, followed by a plain selection with the overlap query and
// bare again. The passes share one connection and one set of tables, so fresh has to run between
// them. Wrong counts end the program with 1, while the times have no influence on the exit code.
QString guardKey(int g, int base) { return u"%1"_s.arg(base + g, 10, 10, QLatin1Char('0')); }

// Starts no transaction of its own; main wraps the call in a TransactionGuard and commits it. The
// guard keys start at 1001, which is why the callers build theirs with guardKey(g, 1001): guard 0
// is 0000001001 in both places.
void seed(fb::Connection &c, int guards)
{
    c.executeImmediate(u"UPDATE T_KAISYA SET GENBA_NAME = '現場', K_HASU_TANKA = '四捨五入',"
                         " K_HASU_KIN_TOTAL = '四捨五入', K_GENGAKU_TEATE_FLG = '含める', K_KARI_SHIMEBI = '給与締日'"_s);
    c.executeImmediate(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, K_ZANGYO_RITSU, K_ZANGYO_RITSU_F)"
                         " VALUES ('0000000001', 'S1', '現場', 1.25, 1.25)"_s);
    c.executeImmediate(u"INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, NISSU_KUBUN, NISSU, NISSU_TANI)"
                         " VALUES ('0000000001', '0000000001', '日勤', 1, '日')"_s);
    // The position gives the id the later inserts rely on: 0000000001 is the daily allowance,
    // 0000000002 the monthly one and 0000000003 the per-job one. Reordering the rows without
    // changing the large block below would attach the amounts to the wrong kind.
    const char *types[][3] = {{"1", "日別", "対象"}, {"2", "月別", "対象"}, {"3", "業務別", "対象"}};
    // The three-argument arg fills both uses of %1, so the first row gets the id 0000000001 and
    // the code T1.
    for (const auto &t : types)
        c.executeImmediate(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, KIKAN_KUBUN, CHINGIN_KUBUN, KAZEI_KUBUN)"
                           " VALUES ('000000000%1', 'T%1', '%2', '%3', '課税')"_s
                               .arg(QLatin1String(t[0]), QString::fromUtf8(t[1]), QString::fromUtf8(t[2])));
    c.executeImmediate(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES ('0000000001', 'K1', '寮費')"_s);
    // Runs as one server-side block, so the size of the seed costs no round trips. Row keys come
    // from G * 31 + D and stay unique because D stays below 31: guard 0 takes 0 to 30, guard 1
    // takes 31 to 61. Advances use G * 5 + D in the same way and fall on 1, 7, 13, 19 and 25
    // January. Per-job allowances cover 1 to 10 January and per-day ones 2 to 11 January, so the
    // two kinds overlap on nine days.
    c.executeImmediate(
        u"EXECUTE BLOCK AS DECLARE G INTEGER = 0; DECLARE D INTEGER; DECLARE S VARCHAR(10); BEGIN"
        " WHILE (G < %1) DO BEGIN"
        "  S = LPAD(G + 1001, 10, '0');"
        "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, KIHON_HOU, SYOTEI_JIKAN_HI, SYOTEI_JIKAN_TSUKI, NIKKYU, JIKYU,"
        "   SHIKYU_KUBUN) VALUES (:S, 'G' || :G, '隊員' || :G, '日給', 8, 173.33, 9000, 1125, '月払い');"
        "  INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES (:S, :S, '0000000002', 10000);"
        "  INSERT INTO T_SYAIN_KOJO (SYAIN_KOJO_ID, SYAIN_ID, KOJO_ID, KIN) VALUES (:S, :S, '0000000001', 3000);"
        "  D = 0;"
        "  WHILE (D < 31) DO BEGIN"
        "   INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, K_PATTERN_ID,"
        "    K_CAL_KUBUN, K_KYUJITSU_KUBUN, K_JOBAN, K_GEBAN, K_KIHON_JIKAN, K_ZANGYO_JIKAN, K_TANKA_HI,"
        "    K_TANKA_JIKAN, K_KIHON_RITSU)"
        "   VALUES (LPAD(:G * 31 + :D, 10, '0'), LPAD(:G * 31 + :D, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'), :S,"
        "    '0000000001', '0000000001', '隊員の日給', '平日', DATEADD(:D DAY TO TIMESTAMP '2011-01-01 08:00'),"
        "    DATEADD(:D DAY TO TIMESTAMP '2011-01-01 18:00'), 8, 1, 9000, 1125, 1);"
        "   IF (D < 10) THEN BEGIN"
        "    INSERT INTO T_KANSEI_TEATE (TEATE1_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, TEATE_ID, KINGAKU)"
        "    VALUES (LPAD(:G * 31 + :D, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'), :S, '0000000001', '0000000003', 500);"
        "    INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, TEATE_ID, KINGAKU)"
        "    VALUES (LPAD(:G * 31 + :D, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-02'), :S, '0000000001', 800);"
        "   END"
        "   IF (D < 5) THEN"
        "    INSERT INTO T_KARIBARAI (KARI_ID, KARI_DATE, SYAIN_ID, KINGAKU, MEIMOKU)"
        "    VALUES (LPAD(:G * 5 + :D, 10, '0'), DATEADD(:D * 6 DAY TO DATE '2011-01-01'), :S, 1000, '生活費');"
        "   D = D + 1;"
        "  END"
        "  G = G + 1;"
        " END END"_s.arg(guards));
}

// Turns a date into a timestamp at 00:00, so that period bounds are bound with a time part and can
// be used in half-open comparisons.
QVariant midnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// The module's reads and writes for one guard, as bare statements, each
// prepared once for the whole run.
using Prepared = QHash<QString, std::shared_ptr<fb::Query>>;
// Reads first and keeps the rows in memory, then writes from those rows in one transaction. The
// amounts written are partly constants that fit the seed, so this works as a yardstick for this
// data and not as a payroll calculation. The caller owns prepared and must destroy it before the
// connection; in main it is declared after dm, which ensures that.
void bare(TDM_db_m &dm, const QString &guard, Prepared &prepared)
{
    fb::Connection &db = dm.SQLC_DB;
    const QDate first(2011, 1, 1), last(2011, 1, 31);
    // The statement text is the cache key, so the first guard pays for preparing and later guards
    // just bind and run. The returned pointer stays valid after the hash grows, because the hash
    // holds shared pointers and the Query itself does not move. Two uses of one text share one
    // Query, so a result must be read before the same text runs again.
    const auto query = [&db, &prepared](const QString &text, const QVariantMap &params) {
        std::shared_ptr<fb::Query> &q = prepared[text];
        if (!q) q = std::make_shared<fb::Query>(db, text);
        for (auto it = params.begin(); it != params.end(); ++it) q->bind(it.key(), it.value());
        q->exec();
        return q.get();
    };
    // The end bound is the day after the last one, 1 February, and the statements compare with
    // less than. A row on 31 January is therefore found whatever its time of day.
    const QVariantMap period{{u"SYAIN_ID"_s, guard}, {u"S_DATE"_s, midnight(first)},
                             {u"AFTER_E_DATE"_s, midnight(last.addDays(1))}};
    // Rows are copied out here so that the write phase does not depend on open cursors. The
    // columns are later addressed by position, which ties the indexes below to the select lists.
    QList<QVector<QVariant>> lines, jobs, days, advances, monthly, deductions;
    const auto all = [](fb::Query &q, QList<QVector<QVariant>> &out) {
        while (q.next()) out << q.row();
    };
    // Declared outside the read block because the writes after it need the same key.
    QString id;
    {
        // Covers the reads up to the closing brace and ends before the writing transaction begins.
        fb::SharedReads reads(db);
        id = dm.NEW_KEY(u"STR_GET_KYUYO_ID"_s);
        query(u"SELECT * FROM T_KAISYA"_s, {})->next();
        query(u"SELECT SYOZOKU_ID, KIHON_HOU, SYOTEI_JIKAN_HI, SYOTEI_JIKAN_TSUKI FROM T_SYAIN WHERE SYAIN_ID = :S"_s,
              {{u"S"_s, guard}})->next();
        // The tables of a new statement are looked up with a null key, the same value main passes
        // to KYUYO_OPEN as the statement id. The table name is part of the text, so the seven
        // tables give seven cached queries.
        for (const char *t : {"T_KYUYO", "T_KYUYO_KOJO", "T_KYUYO_TEATE", "T_KYUYO_TEATE2", "T_KYUYO_TEATE_HI",
                              "T_KYUYO_MEISAI", "T_KYUYO_KARIBARAI"})
            query(u"SELECT * FROM %1 WHERE KYUYO_ID = :K"_s.arg(QLatin1String(t)), {{u"K"_s, QString()}})->next();
        // Draws one key per day of the month and drops the values; the day rows written further
        // down compute their own keys from id.
        for (int d = 0; d < 31; ++d) dm.NEW_KEY(u"STR_GET_K_TEATE_HI_ID"_s);
        query(u"SELECT GENBA_CD, GENBA_NAME, GENBA_WORK, CUST_ID, BASYO_ID FROM T_GENBA WHERE GENBA_ID = '0000000001'"_s,
              {})->next();
        all(*query(u"SELECT S.KOJO_ID, S.KIN FROM T_SYAIN_KOJO S JOIN T_KOJO K ON K.KOJO_ID = S.KOJO_ID"
                   " WHERE S.SYAIN_ID = :S ORDER BY K.KOJO_CD"_s, {{u"S"_s, guard}}), deductions);
        all(*query(u"SELECT S.TEATE_ID, S.KIN FROM T_SYAIN_TEATE S JOIN T_TEATE T ON T.TEATE_ID = S.TEATE_ID"
                   " WHERE S.SYAIN_ID = :S AND T.KIKAN_KUBUN = '月別' ORDER BY T.TEATE_CD"_s, {{u"S"_s, guard}}), monthly);
        // Customer and place are aggregated with MAX to stay out of the grouping, which is by day,
        // site and allowance. The select list has six columns, and the write loop recognises
        // per-job rows by that width.
        all(*query(u"SELECT A.MEISAI_DATE, MAX(A.CUST_ID), MAX(A.BASYO_ID), A.GENBA_ID, A.TEATE_ID, SUM(A.KINGAKU)"
                   " FROM T_KANSEI_TEATE A JOIN T_TEATE T ON T.TEATE_ID = A.TEATE_ID WHERE A.SYAIN_ID = :SYAIN_ID"
                   " AND A.MEISAI_DATE >= :S_DATE AND A.MEISAI_DATE < :AFTER_E_DATE"
                   " GROUP BY A.MEISAI_DATE, A.GENBA_ID, A.TEATE_ID ORDER BY 1, 4, 5"_s, period), jobs);
        // Three columns per row, with no site: day, allowance and sum. Adding columns until there
        // are six would make the write loop take these rows for per-job ones.
        all(*query(u"SELECT A.MEISAI_DATE, A.TEATE_ID, SUM(A.KINGAKU) FROM T_KANSEI_TEATE_HI A"
                   " JOIN T_TEATE T ON T.TEATE_ID = A.TEATE_ID WHERE A.SYAIN_ID = :SYAIN_ID"
                   " AND A.MEISAI_DATE >= :S_DATE AND A.MEISAI_DATE < :AFTER_E_DATE"
                   " GROUP BY A.MEISAI_DATE, A.TEATE_ID ORDER BY 1, 2"_s, period), days);
        // M.* has to stay first in the select list, because the insert reads columns 2, 6, 10 and
        // 11 of the row by position, and these depend on the column order of T_KANSEI_MEISAI. The
        // left joins keep a placement whose site or pattern row is absent.
        all(*query(u"SELECT M.*, G.*, P.NISSU_KUBUN, P.NISSU, P.NISSU_TANI FROM T_KANSEI_MEISAI M"
                   " LEFT JOIN T_GENBA G ON G.GENBA_ID = M.GENBA_ID LEFT JOIN T_K_PATTERN P ON P.GENBA_ID = M.GENBA_ID"
                   " AND P.PATTERN_ID = M.K_PATTERN_ID WHERE M.SYAIN_ID = :SYAIN_ID AND M.K_PATTERN_ID IS NOT NULL"
                   " AND M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE < :AFTER_E_DATE"
                   " ORDER BY M.MEISAI_DATE, M.K_JOBAN, M.K_GEBAN, M.CUST_ID, M.BASYO_ID, M.GENBA_ID"_s, period), lines);
        // Picks advances dated before 1 February that are unsettled or already belong to this
        // statement. Those settled by another statement stay out, which is why fresh must clear
        // the flag before a further pass.
        all(*query(u"SELECT KARI_ID, KARI_DATE, KINGAKU, MEIMOKU, BIKOU FROM T_KARIBARAI WHERE SYAIN_ID = :S"
                   " AND KARI_DATE < :C AND (SEISAN_FLG IS NULL OR KYUYO_ID = :K) ORDER BY KARI_DATE"_s,
                   {{u"S"_s, guard}, {u"C"_s, midnight(QDate(2011, 2, 1))}, {u"K"_s, id}}), advances);
        query(u"SELECT YOTEI, COUNT(*) FROM T_YOTEI WHERE SYAIN_ID = :SYAIN_ID AND YOTEI_DATE >= :S_DATE"
              " AND YOTEI_DATE < :AFTER_E_DATE GROUP BY YOTEI"_s, period)->next();
    }
    // The writes from here to the commit form one transaction per guard, so the time includes one
    // commit for each statement saved.
    fb::TransactionGuard tr(db);
    // Releases whatever this statement held before the advances are claimed again below. The seed
    // gives no advance a statement id, so for a newly drawn key this costs a run without changing
    // a row.
    query(u"UPDATE T_KARIBARAI SET SEISAN_FLG = NULL, KYUYO_ID = NULL WHERE KYUYO_ID = :K"_s, {{u"K"_s, id}});
    for (const auto &r : advances)
        query(u"INSERT INTO T_KYUYO_KARIBARAI (KYUYO_ID, K_KARI_ID, KARI_ID, KARI_DATE, KINGAKU) VALUES (:K, :I, :A, :D, :M)"_s,
              {{u"K"_s, id}, {u"I"_s, dm.NEW_KEY(u"STR_GET_K_KARI_ID"_s)}, {u"A"_s, r[0]}, {u"D"_s, r[1]}, {u"M"_s, r[2]}});
    for (const auto &r : deductions)
        query(u"INSERT INTO T_KYUYO_KOJO (KYUYO_ID, K_KOJO_ID, KOJO_ID, KINGAKU) VALUES (:K, :I, :T, :M)"_s,
              {{u"K"_s, id}, {u"I"_s, dm.NEW_KEY(u"STR_GET_K_KOJO_ID"_s)}, {u"T"_s, r[0]}, {u"M"_s, r[1]}});
    for (const auto &r : monthly)
        query(u"INSERT INTO T_KYUYO_TEATE (KYUYO_ID, K_TEATE_ID, TEATE_ID, KINGAKU) VALUES (:K, :I, :T, :M)"_s,
              {{u"K"_s, id}, {u"I"_s, dm.NEW_KEY(u"STR_GET_K_TEATE_ID"_s)}, {u"T"_s, r[0]}, {u"M"_s, r[1]}});
    // The fixed amounts follow from the seeded placement: 1 hour of overtime at 1125 times 1.25 is
    // 1406.25, written as 1406, and 9000 + 1406 gives 10406. The last value, 9, is the 8 basic
    // hours plus the 1 of overtime. Changing the rates or hours in seed means changing these too.
    for (const auto &r : lines)
        query(u"INSERT INTO T_KYUYO_MEISAI (KYUYO_ID, K_MEISAI_ID, MEISAI_DATE, GENBA_ID, CAL_KUBUN, JOBAN, GEBAN,"
              " NIKKYU, JIKYU, KIHON_JIKAN, ZANGYO_JIKAN, KIHON_RITSU, KEKKIN_RITSU, ZANGYO_RITSU, NISSU_KUBUN, NISSU,"
              " NISSU_TANI, KIHON_KIN, ZANGYO_KIN, KIN_TOTAL, JITSUDO_JIKAN)"
              " VALUES (:K, :I, :D, :G, '隊員の日給', :J, :E, 9000, 1125, 8, 1, 1, 1, 1.25, '日勤', 1, '日', 9000, 1406,"
              " 10406, 9)"_s,
              {{u"K"_s, id}, {u"I"_s, dm.NEW_KEY(u"STR_GET_K_MEISAI_ID"_s)}, {u"D"_s, r[2]}, {u"G"_s, r[6]},
               {u"J"_s, r[10]}, {u"E"_s, r[11]}});
    // Both kinds go into the same table, 10 + 10 = 20 rows per guard, which matches the count main
    // checks for the module.
    for (const auto &r : jobs + days) {
        // Six columns mean a per-job row with the site, allowance and sum at 3, 4 and 5. A per-day
        // row has three columns, with allowance and sum at 1 and 2, and its site is written as
        // null.
        const bool job = r.size() == 6;
        query(u"INSERT INTO T_KYUYO_TEATE2 (KYUYO_ID, K_TEATE_ID2, MEISAI_DATE, GENBA_ID, TEATE_ID, KINGAKU, KUBUN)"
              " VALUES (:K, :I, :D, :G, :T, :M, :U)"_s,
              {{u"K"_s, id}, {u"I"_s, dm.NEW_KEY(u"STR_GET_K_TEATE_ID2"_s)}, {u"D"_s, r[0]},
               {u"G"_s, job ? r[3] : QVariant()}, {u"T"_s, job ? r[4] : r[1]}, {u"M"_s, job ? r[5] : r[2]},
               {u"U"_s, job ? u"業務別"_s : u"日別"_s}});
    }
    // Keys are id * 40 + d. As d stays below 31, two statements cannot collide: id 1 takes 40 to
    // 70 and id 2 takes 80 to 110. This needs a key that reads as a number.
    for (int d = 0; d < 31; ++d)
        query(u"INSERT INTO T_KYUYO_TEATE_HI (KYUYO_ID, K_TEATE_HI_ID, MEISAI_DATE, IN_KIN) VALUES (:K, :I, :D, 800)"_s,
              {{u"K"_s, id}, {u"I"_s, u"%1"_s.arg(id.toLongLong() * 40 + d, 10, 10, QLatin1Char('0'))},
               {u"D"_s, midnight(first.addDays(d))}});
    // K is named twice, so the statement number equals the key. The totals are constants and are
    // not summed from the rows written above.
    query(u"INSERT INTO T_KYUYO (KYUYO_ID, KYUYO_NO, SYAIN_ID, S_DATE, E_DATE, KYUYO_Y, KYUYO_M, SHIKYU_KEI,"
          " SASHIHIKI_KEI) VALUES (:K, :K, :S, :F, :L, 2011, 1, 300000, 290000)"_s,
          {{u"K"_s, id}, {u"S"_s, guard}, {u"F"_s, midnight(first)}, {u"L"_s, midnight(last)}});
    query(u"SELECT SYAIN_NAME FROM T_SYAIN WHERE SYAIN_ID = :S"_s, {{u"S"_s, guard}})->next();
    // The test on SEISAN_FLG in the update keeps an advance that was settled in the meantime from
    // being claimed a second time.
    for (const auto &r : advances)
        query(u"UPDATE T_KARIBARAI SET SEISAN_FLG = '清算済', KYUYO_ID = :K, KYUYO_Y = 2011, KYUYO_M = 1"
              " WHERE KARI_ID = :A AND SEISAN_FLG IS NULL"_s, {{u"K"_s, id}, {u"A"_s, r[0]}});
    // The last condition limits the update to rows that carry the flag. The seed does not set it,
    // so what is measured here is mainly the search for rows of the period.
    for (const char *t : {"T_KANSEI_MEISAI", "T_KANSEI_TEATE", "T_KANSEI_TEATE_HI"})
        query(u"UPDATE %1 SET K_SUMI_FLG = NULL WHERE SYAIN_ID = :SYAIN_ID AND MEISAI_DATE >= :S_DATE"
              " AND MEISAI_DATE < :AFTER_E_DATE AND K_SUMI_FLG IS NOT NULL"_s.arg(QLatin1String(t)), period);
    query(u"INSERT INTO T_LOG (LOG_ID, TABLE_NAME, P_KEI1, LOG_STATE) VALUES (:I, '給与', :K, '新規')"_s,
          {{u"I"_s, dm.NEW_KEY(u"STR_GET_LOG_ID"_s)}, {u"K"_s, id}});
    tr.commit();
}

}

int main(int argc, char **argv)
{
    // Has to happen before the QApplication is constructed, since Qt picks its platform plugin
    // there. A value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An argument wins over CI, and a set but empty CI counts as not set.
    const int guards = argc > 1 ? QByteArray(argv[1]).toInt() : qEnvironmentVariableIsEmpty("CI") ? 200 : 40;

    const QString path = TestDatabase::createFresh(QStringLiteral("payroll-save-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        // The seed is committed before Master_Open and before the clock starts, so its cost is in
        // none of the times.
        fb::TransactionGuard tr(dm.SQLC_DB);
        seed(dm.SQLC_DB, guards);
        tr.commit();
    }
    TDM_db_lookup lookup;
    if (!lookup.Master_Open()) return 1;
    TDM_db_kyuyo kyuyo(dm);
    kyuyo.SetHakkoDate(QDateTime(QDate(2011, 2, 25), QTime(0, 0)));

    QElapsedTimer t;
    t.start();
    int saved = 0;
    // The three calls build on one another: open starts a new statement, the aggregation fills it
    // and the commit saves it. A failed aggregation ends the run at once, whereas a failed commit
    // is just not counted and shows up in the comparison after the loop.
    for (int g = 0; g < guards; ++g) {
        kyuyo.KYUYO_OPEN(QString(), u"新規"_s, guardKey(g, 1001), QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
        if (!kyuyo.K_KANSEI_SYUKEI(true, true, true, true, true, true)) return 1;
        if (kyuyo.KYUYO_COMMIT()) ++saved;
    }
    const double moduleMs = double(t.nsecsElapsed()) / 1e6;
    // The datasets still hold the last guard's statement, so the counts are those of one guard: 31
    // day lines, 10 + 10 allowances and 5 advances. This guards against timing a run that did less
    // work than intended.
    if (saved != guards || kyuyo.CDS_KYUYO_MEISAI.recordCount() != 31 || kyuyo.CDS_TEATE_MEISAI.recordCount() != 20
        || kyuyo.CDS_KYUYO_KARIBARAI.recordCount() != 5)
        return 1;

    // Empty statement tables and open advances: one statement per guard and period.
    const auto fresh = [&dm] {
        fb::TransactionGuard tr(dm.SQLC_DB);
        for (const char *t : {"T_KYUYO", "T_KYUYO_MEISAI", "T_KYUYO_TEATE", "T_KYUYO_TEATE2", "T_KYUYO_TEATE_HI",
                              "T_KYUYO_KOJO", "T_KYUYO_KARIBARAI", "T_LOG"})
            dm.SQLC_DB.executeImmediate(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        // Without this the next pass would find the advances settled, skip them and write fewer
        // rows than the pass it is compared with.
        dm.SQLC_DB.executeImmediate(u"UPDATE T_KARIBARAI SET SEISAN_FLG = NULL, KYUYO_ID = NULL"_s);
        tr.commit();
    };
    // The same again, as bare statements.
    fresh();
    // Lives to the end of main and serves both bare passes, so the second one starts with its
    // statements already prepared.
    Prepared prepared;
    t.restart();
    for (int g = 0; g < guards; ++g) bare(dm, guardKey(g, 1001), prepared);
    const double bareMs = double(t.nsecsElapsed()) / 1e6;

    std::printf("payroll save: %d guards (31 day lines, 20 allowances, 5 advances each), open, aggregation and save"
                " %.1f ms, bare statements %.1f ms (ratio %.2f)\n",
                guards, moduleMs, bareMs, bareMs > 0 ? moduleMs / bareMs : 0.0);

    // The bulk run on fresh tables, then the bare statements with the overlap query.
    fresh();
    // These options have to select exactly the seeded guards: the pay type matches SHIKYU_KUBUN in
    // seed and the dates span the seeded month. Otherwise saved would differ from guards below.
    kyuyo_ikkatsu::Options o;
    o.payType = u"月払い"_s;
    o.from = QDate(2011, 1, 1);
    o.to = QDate(2011, 1, 31);
    o.y = 2011;
    o.m = 1;
    o.target = kyuyo_ikkatsu::Target::WithResults;
    t.restart();
    saved = 0;
    {
        // Takes no module argument; its selection is read from CDS_TMP of the kyuyo object created
        // above.
        kyuyo_ikkatsu::selectGuards(o);
        const ds::ClientDataSet &tmp = kyuyo.CDS_TMP;
        // Stays in force for the whole guard loop and ends with the block, after CDS_TMP has been
        // closed.
        const fb::StatementReuse reuse(dm.SQLC_DB);
        // Reads the guard ids by position, so the loop does not need the dataset's cursor while
        // runGuard works.
        for (int pos = 0; pos < tmp.visibleRowCount(); ++pos)
            if (kyuyo_ikkatsu::runGuard(o, tmp.valueAt(pos, tmp.fieldByName(u"SYAIN_ID"_s)).toString())
                == kyuyo_ikkatsu::Outcome::Saved)
                ++saved;
        kyuyo.CDS_TMP.close();
    }
    const double bulkMs = double(t.nsecsElapsed()) / 1e6;
    if (saved != guards) return 1;
    fresh();
    t.restart();
    {
        // The plain counterpart of selectGuards: guards of the pay type with at least one
        // patterned placement in the period. EXISTS yields a guard once, however many of the 31
        // rows match.
        fb::Query select(dm.SQLC_DB, u"SELECT S.SYAIN_ID FROM T_SYAIN S WHERE S.SHIKYU_KUBUN = '月払い' AND EXISTS"
                                     " (SELECT 1 FROM T_KANSEI_MEISAI M WHERE M.SYAIN_ID = S.SYAIN_ID AND M.MEISAI_DATE"
                                     " >= :S_DATE AND M.MEISAI_DATE <= :E_DATE AND M.K_PATTERN_ID IS NOT NULL)"
                                     " ORDER BY S.SYAIN_ID"_s);
        select.bind(u"S_DATE"_s, o.from);
        select.bind(u"E_DATE"_s, o.to);
        select.exec();
        // The ids are collected first, so the selection is read to its end before the per-guard
        // writes begin.
        QStringList ids;
        while (select.next()) ids << select.value(0).toString();
        // Takes the command text from the module itself, so both sides run the same overlap check.
        // It is prepared once and bound anew for each guard.
        fb::Query overlap(dm.SQLC_DB, kyuyo.SQLQ_ALREADY.commandText());
        for (const QString &id : std::as_const(ids)) {
            overlap.bind(u"SYAIN_ID"_s, id);
            overlap.bind(u"S_DATE"_s, midnight(o.from));
            overlap.bind(u"E_DATE"_s, midnight(o.to));
            overlap.exec();
            overlap.next();
            bare(dm, id, prepared);
        }
    }
    // Includes the selection and the overlap queries, as bulkMs does, so the ratio compares like
    // with like.
    const double bareBulkMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("payroll bulk run: %d guards, selection and per guard overlap, open, aggregation and save %.1f ms,"
                " bare statements %.1f ms (ratio %.2f)\n",
                guards, bulkMs, bareBulkMs, bareBulkMs > 0 ? bulkMs / bareBulkMs : 0.0);
    return 0;
}
