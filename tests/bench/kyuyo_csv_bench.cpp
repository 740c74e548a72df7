// The payroll CSV of 1,000 statements with 30 chosen columns (15 statement
// items, 10 day-kind hour items, 5 allowance and deduction sums) against the
// summation queries alone, run once per statement as the writer runs them.
// Prints both times and the aim (the file at most twice the queries); fails
// when the file is not whole.
#include "BenchFloor.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo.h"
#include "payroll/TF_kyuyo_csv.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Shared by the seed, the queries run alone and the check of the line count, so these three cannot
// drift apart.
constexpr int Statements = 1000;

// 1,000 guards with one January statement each: 20 day lines of five kinds,
// two per-day allowances, a monthly allowance and two deductions.
void seed(fb::Connection &c)
{
    // Each guard's statement has the same key as the guard. The 20 day lines fall on 1 to 20
    // January, and MOD(D, 5) gives each kind four of them; remainder 4 has no entry in DECODE and
    // stays NULL. With 8 hours a line, each kind sums to 32 basic hours. Day-line keys are G * 100
    // + D, unique while D stays below 100. The pay totals contain G, so they differ from guard to
    // guard, and the 300.5 allowance brings in a fraction.
    c.executeImmediate(
        u"EXECUTE BLOCK AS DECLARE G INTEGER = 1; DECLARE D INTEGER; BEGIN"
        " INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('0000000001', '01', '夜勤手当', '日別');"
        " INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('0000000002', '02', '現場手当', '業務別');"
        " INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('0000000003', '03', '資格手当', '月別');"
        " INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES ('0000000001', '01', '寮費');"
        " INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES ('0000000002', '02', '制服貸与料');"
        " WHILE (G <= %1) DO BEGIN"
        "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SHIKYU_KUBUN) VALUES (LPAD(:G, 10, '0'), LPAD(:G, 5, '0'), '隊員' || :G, '月払い');"
        "  INSERT INTO T_KYUYO (KYUYO_ID, KYUYO_NO, HAKKO_DATE, KYUYO_Y, KYUYO_M, S_DATE, E_DATE, SYAIN_ID,"
        "   SHIKYU_KEI, KOJO_KEI, SASHIHIKI_KEI, KARI_KEI, KAZEI_KEI, CHIKOKU_KIN, BIKOU2)"
        "  VALUES (LPAD(:G, 10, '0'), LPAD(:G, 6, '0'), DATE '2011-02-25', 2011, 1, DATE '2011-01-01', DATE '2011-01-31',"
        "   LPAD(:G, 10, '0'), 200000 + :G, 20000, 180000 + :G, 5000, 190000, -1500, '覚書');"
        "  D = 1;"
        "  WHILE (D <= 20) DO BEGIN"
        "   INSERT INTO T_KYUYO_MEISAI (K_MEISAI_ID, KYUYO_ID, MEISAI_DATE, NISSU_KUBUN, KIHON_JIKAN, HAYADE_JIKAN, ZANGYO_JIKAN,"
        "    ZANGYO60_JIKAN, SHINYA_JIKAN, JITSUDO_JIKAN)"
        "   VALUES (LPAD(:G * 100 + :D, 10, '0'), LPAD(:G, 10, '0'), DATEADD(:D DAY TO DATE '2010-12-31'),"
        "    DECODE(MOD(:D, 5), 0, '日勤', 1, '夜勤', 2, '研修', 3, '巡回', NULL), 8, 0.5, 1.5, 0.25, 2, 10);"
        "   D = D + 1;"
        "  END"
        "  INSERT INTO T_KYUYO_TEATE2 (K_TEATE_ID2, KYUYO_ID, TEATE_ID, KINGAKU) VALUES (LPAD(:G * 10, 10, '0'), LPAD(:G, 10, '0'), '0000000001', 800);"
        "  INSERT INTO T_KYUYO_TEATE2 (K_TEATE_ID2, KYUYO_ID, TEATE_ID, KINGAKU) VALUES (LPAD(:G * 10 + 1, 10, '0'), LPAD(:G, 10, '0'), '0000000002', 300.5);"
        "  INSERT INTO T_KYUYO_TEATE (K_TEATE_ID, KYUYO_ID, TEATE_ID, KINGAKU) VALUES (LPAD(:G, 10, '0'), LPAD(:G, 10, '0'), '0000000003', 5000);"
        "  INSERT INTO T_KYUYO_KOJO (K_KOJO_ID, KYUYO_ID, KOJO_ID, KINGAKU) VALUES (LPAD(:G * 2, 10, '0'), LPAD(:G, 10, '0'), '0000000001', 20000);"
        "  INSERT INTO T_KYUYO_KOJO (K_KOJO_ID, KYUYO_ID, KOJO_ID, KINGAKU) VALUES (LPAD(:G * 2 + 1, 10, '0'), LPAD(:G, 10, '0'), '0000000002', 1000);"
        "  G = G + 1;"
        " END END"_s.arg(Statements));
    // The chosen columns.
    const char *items[] = {"KYUYO_NO", "HAKKO_DATE", "SYAIN_CD", "SYAIN_NAME", "KYUYO_CODE", "SHIKYU_KEI", "KOJO_KEI",
                           "SASHIHIKI_KEI", "KARI_KEI", "KAZEI_KEI", "CHIKOKU_KIN", "BIKOU2", "S_DATE", "E_DATE",
                           "FUTSU_ZANGYO_JIKAN", "NI_KIHON_JIKAN", "NI_ZANGYO_JIKAN", "YA_KIHON_JIKAN",
                           "YA_FUTSU_ZANGYO_JIKAN", "KE_KIHON_JIKAN", "JU_SHINYA_JIKAN", "KU_KIHON_JIKAN",
                           "GA_KIHON_JIKAN", "GA_JITSUDO_JIKAN", "GA_CHIKOKU_SOTAI_JIKAN"};
    // One counter runs through both loops: the 25 named items take keys 1 to 25 and the five sums
    // 26 to 30, so no CSV_ID comes up twice.
    int id = 0;
    for (const char *f : items) {
        // :F stands in the statement twice but is bound once, so the column's display name equals
        // its field name.
        fb::Query q(c, u"INSERT INTO T_KYUYO_CSV_LIST (CSV_ID, FIELD_NAME, DISP_NAME, KUBUN) VALUES (:K, :F, :F, '給与データ')"_s);
        q.bind(u"K"_s, TDM_db_m::formatKey(++id));
        q.bind(u"F"_s, QString::fromLatin1(f));
        q.exec();
    }
    // The keys alone are ambiguous, as 0000000001 is both an allowance and a deduction. The group,
    // stored in KUBUN, tells them apart.
    const std::pair<const char *, const char *> sums[] = {{"0000000001", "日別手当データ"}, {"0000000002", "日別手当データ"},
                                                          {"0000000003", "月別手当データ"}, {"0000000001", "控除データ"},
                                                          {"0000000002", "控除データ"}};
    for (const auto &[key, group] : sums) {
        // These columns have no FIELD_NAME; TEATE_ID together with KUBUN says which sum is meant.
        fb::Query q(c, u"INSERT INTO T_KYUYO_CSV_LIST (CSV_ID, DISP_NAME, TEATE_ID, KUBUN) VALUES (:K, :G, :T, :G)"_s);
        q.bind(u"K"_s, TDM_db_m::formatKey(++id));
        // The group is Japanese text and needs fromUtf8, whereas the keys and field names are
        // plain ASCII, for which fromLatin1 is enough.
        q.bind(u"G"_s, QString::fromUtf8(group));
        q.bind(u"T"_s, QString::fromLatin1(key));
        q.exec();
    }
}

double elapsed(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// The five queries of every statement alone.
double queriesAlone(TDM_db_kyuyo &kyuyo)
{
    // Started before the queries are constructed, so that cost is included, though only once per
    // call and not once per statement.
    QElapsedTimer t;
    t.start();
    fb::Connection &db = kyuyo.connection();
    // The text runs on to the WHERE clause, so a query can only add a further AND or a GROUP BY.
    // SUM gives NULL when no line has a value, and NULL plus a number is NULL; COALESCE keeps one
    // kind of overtime when the other is absent. Four seeded lines give 6 + 1 = 7 hours.
    const QString hours = u"SUM(HAYADE_JIKAN), SUM(KIHON_JIKAN), COALESCE(SUM(ZANGYO_JIKAN), 0) + COALESCE(SUM(ZANGYO60_JIKAN), 0),"
                          " SUM(SHINYA_JIKAN), SUM(KYUJITSU_JIKAN), SUM(CHIKOKU_JIKAN), SUM(SOTAI_JIKAN), SUM(JITSUDO_JIKAN)"
                          " FROM T_KYUYO_MEISAI WHERE KYUYO_ID = :KYUYO_ID"_s;
    // Returns five rows for a seeded statement, because GROUP BY puts the lines with a NULL kind
    // in a group of their own.
    fb::Query byKind(db, u"SELECT NISSU_KUBUN, "_s + hours + u" GROUP BY NISSU_KUBUN"_s);
    fb::Query notTraining(db, u"SELECT "_s + hours + u" AND (NISSU_KUBUN IS NULL OR NISSU_KUBUN <> '研修')"_s);
    fb::Query a(db, TDM_db_kyuyo::SQLQ_TEATE_HI_CSV), b(db, TDM_db_kyuyo::SQLQ_TEATE_TSUKI_CSV), c(db, TDM_db_kyuyo::SQLQ_KOJO_CSV);
    for (int g = 1; g <= Statements; ++g)
        for (fb::Query *q : {&byKind, &notTraining, &a, &b, &c}) {
            // The key has to come out as the same text as LPAD(:G, 10, '0') in the seed, or the
            // queries would find no rows and look too fast.
            q->bind(u"KYUYO_ID"_s, TDM_db_m::formatKey(g));
            q->exec();
            // The rows are fetched and dropped, since fetching is part of what the writer also
            // pays for.
            while (q->next()) {
            }
            // Each query is closed before the next statement's key is bound to it.
            q->close();
        }
    return elapsed(t);
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = TestDatabase::createFresh(QStringLiteral("kyuyo-csv-bench.fdb"));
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
    TDM_db_kyuyo kyuyo(dm);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"kyuyo.csv"_s);

    ds::ClientDataSet &p = kyuyo.CDS_KYUYO_PRINT;
    // The year and month have to match the seeded KYUYO_Y 2011 and KYUYO_M 1, or the list would be
    // empty.
    p.setCommandText(TF_kyuyo::baseQuery() + TF_kyuyo::orderBy(false));
    p.setParam(u"KYUYO_Y"_s, 2011);
    p.setParam(u"KYUYO_M"_s, 1);
    p.open();
    // WriteCsv is given no list of statements. The mark set in CHOICE on each loaded row is how
    // the statements are chosen.
    for (p.first(); !p.eof(); p.next()) {
        p.edit();
        p.fieldByName(u"CHOICE"_s).setValue(u"●"_s);
        p.post();
    }
    // The 30 seeded columns are loaded before the timed runs, so this reading is not part of the
    // file's time.
    kyuyo.CDS_KYUYO_CSV_LIST.open();

    double best = 0, alone = 0;
    bool ok = true;
    // The file and the bare queries take turns in each run, so a slow spell of the machine is
    // likely to hit both. Each keeps its own fastest time.
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        QString error;
        // The call stands before && ok so that it runs even after an earlier failure, while a
        // single failure keeps ok false to the end.
        ok = TF_kyuyo_csv::WriteCsv(file, true, false, &error) && ok;
        const double ms = elapsed(t);
        best = run == 0 ? ms : std::min(best, ms);
        const double q = queriesAlone(kyuyo);
        alone = run == 0 ? q : std::min(alone, q);
    }
    // The three runs write to the same path, so the count is right only if each run replaces the
    // file. A whole file has 1,001 lines, one above the statements; this holds while no value
    // contains a line break.
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    int lines = 0;
    while (!f.atEnd()) {
        f.readLine();
        ++lines;
    }
    std::printf("Payroll CSV of %d statements, 30 columns (aim: at most twice the summation queries)\n", Statements);
    std::printf("  file written            %8.1f ms\n", best);
    std::printf("  summation queries alone %8.1f ms (ratio %.2f)\n", alone, best / alone);
    // Only a failed write or a wrong number of lines gives exit code 1. The aim of twice the
    // queries is printed as a ratio and not enforced.
    if (!ok || lines != Statements + 1) {
        std::printf("  the file is not whole: %d lines (expected %d)\n", lines, Statements + 1);
        return 1;
    }
    return 0;
}
