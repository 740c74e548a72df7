// The batch invoice creation over 500 destinations closing at month end,
// two sites each with a placement row on 20 days of January 2011 (20,000
// rows): the run (existing invoices read, one new invoice aggregated and
// saved per destination) against the same aggregation queries run alone
// through fb::Query, and the floor: those statements through the OO API,
// nothing converted. Prints the times and their ratios.
#include "BenchFloor.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_seikyu_ikkatsu.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "core/fb/StatementReuse.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// Processor time of this thread in ms: the embedded engine runs the
// statements in the caller's thread, so this is the run's own work, less
// sensitive than the wall clock to other load on a shared machine.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Brings seconds and nanoseconds to one unit: 1 s and 250,000,000 ns give 1250. Callers use
    // the difference of two readings.
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Goes into the printed text only. The seed has its own 500 in the SQL, so the two must be changed
// together.
constexpr int Destinations = 500;

void seed(fb::Connection &c)
{
    c.executeImmediate(u"UPDATE T_KAISYA SET TAX_RITSU = 10, TAX_KUBUN = '税抜き', GENBA_NAME = '現場'"_s);
    c.executeImmediate(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('0000000001', 'C1', '契約先')"_s);
    // K runs on through all three loops and serves as both KANSEI_ID and MEISAI_ID, so each seeded
    // T_KANSEI record has exactly one detail row. Site keys are B * 10 + G: destination 12, site 2
    // gives 0000000122, unique as G stays below 10. Days are added to 1 January, so D = 1 to 20
    // gives 2 to 21 January, inside the billed month.
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE B INTEGER = 1; DECLARE G INTEGER; DECLARE D INTEGER; DECLARE K INTEGER = 0; BEGIN"
        " WHILE (B <= 500) DO BEGIN"
        "  INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SHIMEBI, HASU_SYORI, TAX_OUT)"
        "  VALUES (LPAD(:B, 10, '0'), 'B' || :B, '請求先' || :B, '0000000001', '末日', '四捨五入', '税抜き合計');"
        "  G = 1;"
        "  WHILE (G <= 2) DO BEGIN"
        "   INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID)"
        "   VALUES (LPAD(:B * 10 + :G, 10, '0'), 'G' || (:B * 10 + :G), '現場', '0000000001', LPAD(:B, 10, '0'));"
        "   D = 1;"
        "   WHILE (D <= 20) DO BEGIN"
        "    K = K + 1;"
        "    INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, GENBA_ID, CUST_ID, BASYO_ID)"
        "    VALUES (LPAD(:K, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'), LPAD(:B * 10 + :G, 10, '0'),"
        "     '0000000001', LPAD(:B, 10, '0'));"
        "    INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, GENBA_ID, CUST_ID, BASYO_ID, S_PATTERN_ID,"
        "     S_JOBAN, S_GEBAN, S_TANKA, S_CAL_KUBUN, S_KIHON_JIKAN, S_KIHON_KIN)"
        "    VALUES (LPAD(:K, 10, '0'), LPAD(:K, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'),"
        "     LPAD(:B * 10 + :G, 10, '0'), '0000000001', LPAD(:B, 10, '0'), '0000000001',"
        "     DATEADD(:D DAY TO TIMESTAMP '2011-01-01 08:00'), DATEADD(:D DAY TO TIMESTAMP '2011-01-01 17:00'),"
        "     12000, '円/日', 8, 12000);"
        "    D = D + 1;"
        "   END"
        "   G = G + 1;"
        "  END"
        "  B = B + 1;"
        " END END"_s);
}

// The run's reads for every destination, as the batch issues them, through
// fb::Query; `statements` collects them with their values.
double bareQueries(fb::Connection &db, double *cpu = nullptr, QList<QPair<QString, QVariantMap>> *statements = nullptr)
{
    const double cpu0 = threadMs();
    QElapsedTimer t;
    t.start();
    fb::TransactionGuard tr(db);
    // Both bounds are midnight and inclusive. The seeded MEISAI_DATE values carry no time of day,
    // so a row on the 31st would still match.
    const QDateTime from(QDate(2011, 1, 1), QTime(0, 0)), to(QDate(2011, 1, 31), QTime(0, 0));
    // Each call builds, binds and runs a new fb::Query and fetches it to the end. With the default
    // column of -1 the rows are still fetched, but no value is read and the returned list is
    // empty.
    const auto read = [&](const QString &sql, const QVariantMap &values, int column = -1) {
        if (statements) statements->append({sql, values});
        fb::Query q(db, sql);
        for (auto it = values.begin(); it != values.end(); ++it) q.bind(it.key(), it.value());
        q.exec();
        QStringList out;
        while (q.next())
            if (column >= 0) out << q.value(column).toString();
        return out;
    };
    // Column 1 is BASYO_ID. The seed adds no T_KANSEI_BETTO rows, so the seeded destinations
    // qualify through the first EXISTS. The closing day in the text must match the SHIMEBI the
    // seed writes.
    const QStringList places = read(
        u"SELECT B.CUST_ID, B.BASYO_ID FROM T_BASYO B WHERE B.SHIMEBI = '末日'"
          " AND (EXISTS (SELECT 1 FROM T_KANSEI_MEISAI M WHERE M.BASYO_ID = B.BASYO_ID"
          " AND M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE)"
          " OR EXISTS (SELECT 1 FROM T_KANSEI_BETTO K WHERE K.BASYO_ID = B.BASYO_ID"
          " AND K.KANSEI_DATE >= :S_DATE2 AND K.KANSEI_DATE <= :E_DATE2)) ORDER BY B.CUST_ID, B.BASYO_ID"_s,
        {{u"S_DATE"_s, from}, {u"E_DATE"_s, to}, {u"S_DATE2"_s, from}, {u"E_DATE2"_s, to}}, 1);
    // A seeded record has a single detail row, so grouping by KANSEI_ID merges nothing here: a
    // site returns 20 groups with a count of 1. The seed fills S_PATTERN_ID because rows without
    // it are filtered out.
    const char *const groups =
        "SELECT M.KANSEI_ID, M.MEISAI_DATE, M.TYUSHI_FLG, M.CUST_ID, M.BASYO_ID, M.GENBA_ID, M.S_JOBAN, M.S_GEBAN,"
        " M.S_KYUJITSU_KUBUN, M.S_WORK_KUBUN, M.S_TANKA, M.S_CAL_KUBUN, M.S_KYUKEI_JIKAN, M.S_KIHON_JIKAN,"
        " M.S_HAYADE_JIKAN, M.S_ZANGYO_JIKAN, SUM(M.S_KIHON_KIN), SUM(M.S_HAYADE_KIN), SUM(M.S_ZANGYO_KIN),"
        " COUNT(M.MEISAI_ID), MAX(K.BIKOU) FROM T_KANSEI_MEISAI M JOIN T_KANSEI K ON K.KANSEI_ID = M.KANSEI_ID"
        " WHERE M.S_PATTERN_ID IS NOT NULL AND M.S_PATTERN_ID <> '' AND M.MEISAI_DATE >= :S_DATE"
        " AND M.MEISAI_DATE <= :E_DATE AND M.CUST_ID = :CUST_ID AND M.BASYO_ID = :BASYO_ID AND M.GENBA_ID = :GENBA_ID"
        " GROUP BY M.KANSEI_ID, M.MEISAI_DATE, M.TYUSHI_FLG, M.CUST_ID, M.BASYO_ID, M.GENBA_ID, M.S_JOBAN,"
        " M.S_GEBAN, M.S_KYUJITSU_KUBUN, M.S_WORK_KUBUN, M.S_TANKA, M.S_CAL_KUBUN, M.S_KYUKEI_JIKAN,"
        " M.S_KIHON_JIKAN, M.S_HAYADE_JIKAN, M.S_ZANGYO_JIKAN ORDER BY M.MEISAI_DATE, M.BASYO_ID, M.GENBA_ID, M.S_JOBAN";
    // Four statements a destination: its invoices, its sites and one aggregation for each of the
    // two sites. With the destination list that makes 500 * 4 + 1 = 2,001 executions.
    for (const QString &place : places) {
        // Finds invoices that overlap the period in three ways: starting in it, ending in it or
        // enclosing it. One from 15 December to 10 January matches by its end, one from 1 December
        // to 28 February by the third condition.
        read(u"SELECT SEIKYU_ID, SUMI_FLG, LOCK_FLG, S_DATE, E_DATE, GENBA_ID FROM T_SEIKYU"
               " WHERE BASYO_ID = :BASYO_ID AND ((S_DATE >= :S1 AND S_DATE <= :E1)"
               " OR (E_DATE >= :S2 AND E_DATE <= :E2) OR (S_DATE < :S3 AND E_DATE > :E3))"_s,
             {{u"BASYO_ID"_s, place}, {u"S1"_s, from}, {u"S2"_s, from}, {u"S3"_s, from}, {u"E1"_s, to}, {u"E2"_s, to},
              {u"E3"_s, to}});
        const QStringList sites =
            read(u"SELECT DISTINCT M.GENBA_ID FROM T_KANSEI_MEISAI M WHERE M.MEISAI_DATE >= :S_DATE"
                   " AND M.MEISAI_DATE <= :E_DATE AND M.CUST_ID = :CUST_ID AND M.BASYO_ID = :BASYO_ID"_s,
                 {{u"S_DATE"_s, from}, {u"E_DATE"_s, to}, {u"CUST_ID"_s, u"0000000001"_s}, {u"BASYO_ID"_s, place}}, 0);
        for (const QString &site : sites)
            read(QString::fromUtf8(groups), {{u"S_DATE"_s, from}, {u"E_DATE"_s, to}, {u"CUST_ID"_s, u"0000000001"_s},
                                             {u"BASYO_ID"_s, place}, {u"GENBA_ID"_s, site}});
    }
    if (cpu) *cpu = threadMs() - cpu0;
    // Both times are taken before tr is destroyed, so ending the transaction is not counted.
    return double(t.nsecsElapsed()) / 1e6;
}

}

int main(int argc, char **argv)
{
    // Must come before QApplication, which loads the platform plugin in its constructor. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = TestDatabase::createFresh(QStringLiteral("seikyu-batch-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        fb::TransactionGuard tr(dm.SQLC_DB);
        seed(dm.SQLC_DB);
        tr.commit();
    }
    TDM_db_lookup lookup;
    if (!lookup.Master_Open()) return 1;
    TDM_db_seikyu seikyu(dm);

    QList<QPair<QString, QVariantMap>> statements;
    // The first pass warms up the database and collects the statements. Its time is dropped, so
    // the recording does not burden the timed pass.
    bareQueries(dm.SQLC_DB, nullptr, &statements);
    double bareCpu = 0;
    const double bare = bareQueries(dm.SQLC_DB, &bareCpu);
    const bench::Floor floor = bench::floor(dm.SQLC_DB, statements);
    seikyu_ikkatsu::Options o;
    // Closing day and period repeat those in bareQueries and the seed; the ratios mean something
    // only while both sides cover the same destinations.
    o.closingDay = u"末日"_s;
    o.from = QDate(2011, 1, 1);
    o.to = QDate(2011, 1, 31);
    o.y = 2011;
    o.m = 1;
    o.ninku = o.betto = true;
    // Where the time of one destination goes: opening the new invoice, its
    // aggregation, its save (one transaction, committed), over the first 50.
    QElapsedTimer t;
    double opening = 0, building = 0, saving = 0;
    // Read before the timer restarts for the batch, so the batch time leaves out the destination
    // list, whereas the bare time includes its statement for it.
    const auto places = seikyu_ikkatsu::destinations(o);
    for (int i = 0; i < 50 && i < places.size(); ++i) {
        const auto &[cust, place] = places.at(i);
        t.restart();
        seikyu.SEIKYU_OPEN(QString(), u"新規"_s);
        seikyu.INS_INI(cust, place, o.from, o.to, o.y, o.m);
        opening += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        seikyu.S_KANSEI_SYUKEI(cust, place, QString(), o.from, o.to, true, true);
        building += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        seikyu.SEIKYU_COMMIT();
        saving += double(t.nsecsElapsed()) / 1e6;
    }
    std::printf("50 destinations by phase: open %.0f ms, aggregation %.0f ms, save %.0f ms\n", opening, building, saving);
    t.restart();
    const double cpu0 = threadMs();
    int saved = 0;
    // A named object, so it lives to the end of main and covers every call in the loop; a
    // temporary would be gone before the first one. The bare passes ran before it existed.
    const fb::StatementReuse reuse(dm.SQLC_DB);   // as the run keeps its statements
    for (const auto &[cust, place] : places)
        saved += seikyu_ikkatsu::runDestination(o, cust, place, [](const QString &) {});
    const double run = double(t.nsecsElapsed()) / 1e6;
    const double runCpu = threadMs() - cpu0;
    // The 20,000 is fixed text, 500 destinations * 2 sites * 20 days, and has to follow the seed.
    std::printf("batch over %d destinations (20,000 rows): %d invoices saved in %.0f ms; the aggregation queries"
                " alone %.0f ms (%.1f times)\n",
                Destinations, saved, run, bare, run / bare);
    std::printf("processor time of the run %.0f ms, of the queries alone %.0f ms (%.1f times)\n", runCpu, bareCpu,
                runCpu / bareCpu);
    // Both figures stand beside the same floor, made from the statements bareQueries collected, so
    // the batch figure also carries work the floor has no counterpart for, such as saving.
    bench::printBeside("batch run", run, floor);
    bench::printBeside("its queries through fb::Query", bare, floor);
    return 0;
}
