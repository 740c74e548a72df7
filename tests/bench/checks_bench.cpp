// The check tables of the results on a month of placement rows: the
// overtime table of 500 guards (15,500 rows), the allowance list of 10,000
// allowances, the work record table by site in amounts for 300 sites
// (9,300 rows with their items) and the report of a by-guard work record
// table of about 200 pages. Prints the times.
#include "BenchFloor.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "results/KinmuJisseki.h"
#include "results/TDM_db_jisseki.h"
#include "results/TF_ap_jisseki.h"
#include "results/TF_teate_kakunin.h"
#include "results/TF_teate_kakunin_sql.h"
#include "results/ZangyoKakunin.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Expects a fresh database, since the keys are fixed and start at 1. The sites must be in place
// before the guards, whose placement rows refer to them, and sites must be at least 1 because it
// is the divisor that spreads guards over sites.
void seed(fb::Connection &c, int guards, int sites, int days)
{
    c.executeImmediate(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '01', '本社')"_s);
    c.executeImmediate(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('0000000001', 'C1', '東西建設')"_s);
    c.executeImmediate(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME) VALUES ('0000000001', 'B1', '本社')"_s);
    c.executeImmediate(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('0000000001', '01', '夜勤手当', '日別')"_s);
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"
        " WHILE (I <= %1) DO BEGIN"
        "  INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID)"
        "  VALUES (LPAD(:I, 10, '0'), :I, '現場' || :I, '0000000001', '0000000001');"
        "  I = I + 1;"
        " END END"_s.arg(sites));
    // Row keys are I * 100 + D, so days must stay at 100 or below: guard 1 has 100 to 130, guard
    // 500 has 50000 to 50030. Guards wrap round the sites; with 300 sites, guard 301 is back at
    // site 1. An allowance is added where I + D divides by 3, which gives 5,166 for 500 guards
    // over 31 days. The block after this one adds the other 4,834 under keys from 905166, clear of
    // the ones used here.
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D INTEGER; BEGIN"
        " WHILE (I <= %1) DO BEGIN"
        "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID)"
        "  VALUES (LPAD(:I, 10, '0'), LPAD(:I, 5, '0'), '隊員' || :I, '0000000001');"
        "  D = 0;"
        "  WHILE (D < %2) DO BEGIN"
        "   INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, SYOZOKU_ID,"
        "    K_KIHON_JIKAN, K_ZANGYO_JIKAN, K_KIHON_KIN, K_ZANGYO_KIN, S_KIHON_JIKAN, S_KIHON_KIN)"
        "   VALUES (LPAD(:D + 1, 10, '0'), LPAD(:I * 100 + :D, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'),"
        "    LPAD(:I, 10, '0'), LPAD(MOD(:I - 1, %3) + 1, 10, '0'), '0000000001', 8, 1.5, 8000, 1875, 8, 12000);"
        "   IF (MOD(:I + :D, 3) = 0) THEN"
        "    INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, SYOZOKU_ID, TEATE_ID, KINGAKU)"
        "    VALUES (LPAD(:I * 100 + :D, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'), LPAD(:I, 10, '0'),"
        "     '0000000001', '0000000001', 500);"
        "   D = D + 1;"
        "  END"
        "  I = I + 1;"
        " END END"_s.arg(guards).arg(days).arg(sites));
    // 10,000 allowances in all.
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN"
        " SELECT COUNT(*) FROM T_KANSEI_TEATE_HI INTO :N;"
        " WHILE (N < 10000) DO BEGIN"
        "  INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, SYOZOKU_ID, TEATE_ID, KINGAKU)"
        "  VALUES (LPAD(900000 + :N, 10, '0'), DATE '2011-01-15', '0000000001', '0000000001', '0000000001', 300);"
        "  N = N + 1;"
        " END END"_s);
}

// Milliseconds since the timer was last started or restarted. The timer keeps running, so each
// measurement below restarts it first.
double since(QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

}

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform plugin when it is constructed. A
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-empty CI shrinks the data to 100 guards and 60 sites, that is 3,100 placement rows.
    // The allowances are still filled up to 10,000.
    const bool ci = !qEnvironmentVariableIsEmpty("CI");
    const int guards = ci ? 100 : 500, sites = ci ? 60 : 300, days = 31;

    const QString path = TestDatabase::createFresh(QStringLiteral("checks-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        // All the seeding goes into one transaction, committed before the lookups and queries
        // below read the tables.
        fb::TransactionGuard tr(dm.SQLC_DB);
        seed(dm.SQLC_DB, guards, sites, days);
        tr.commit();
    }
    TDM_db_lookup lookup;
    // The one exit with a failure code. The sizes and times further down are printed for the
    // reader and are not checked.
    if (!lookup.Master_Open()) return 1;
    TDM_db_list list;
    TDM_db_jisseki jisseki(dm);
    QElapsedTimer t;

    // The range matches the seeded days: D runs from 0 to 30, the 1st to the 31st of January.
    zangyo::Query zq;
    zq.start = QDate(2011, 1, 1);
    zq.end = QDate(2011, 1, 31);
    zangyo::Table zt;
    t.start();
    zangyo::build(zt, jisseki, zq);
    const double overtimeMs = since(t);
    std::printf("overtime table: %d guards, %d x %d cells\n", int(zt.guards().size()), zt.colCount(), zt.rowCount());

    {
        TF_teate_kakunin w;
        w.Conditions()->E_S_DATE->setText(u"2011/01/01"_s);
        w.Conditions()->E_E_DATE->setText(u"2011/01/31"_s);
        // Restarted after the window is built and its dates are filled in, so only the extraction
        // is timed. The window is not shown, so no drawing is included.
        t.restart();
        w.A_EXECSQLExecute();
        const double listMs = since(t);
        std::printf("allowance list: %d allowances\n", jisseki.CDS_TEATE_KAKUNIN.recordCount());
        bench::printBeside("allowance list", listMs, bench::floorOf(jisseki.CDS_TEATE_KAKUNIN));
    }

    kinmu::Query kq;
    kq.start = QDate(2011, 1, 1);
    kq.end = QDate(2011, 1, 31);
    kq.bySite = true;
    kq.amounts = true;
    kinmu::Table kt;
    t.restart();
    // The headings come first and the cells are filled only if they could be read. Both steps are
    // in the measured time.
    if (kinmu::readHeadings(kt, jisseki, kq)) kinmu::fill(kt, jisseki, kq);
    const double tableMs = since(t);
    std::printf("work record table by site in amounts: %d x %d cells\n", kt.colCount(), kt.rowCount());

    // Reuses the query with the same dates and still in amounts, now by guard. Building this table
    // is preparation for the report and is not timed.
    kq.bySite = false;
    kinmu::Table kg;
    if (kinmu::readHeadings(kg, jisseki, kq)) kinmu::fill(kg, jisseki, kq);
    Msg::Script script;
    int pages = 0;
    // Answers a dialog raised during the report with Rejected, so the run does not wait for a
    // user.
    script.dialog([&](QDialog *) { return int(QDialog::Rejected); });
    TF_ap_jisseki f;
    f.ProgramFolder = QStringLiteral(PROGRAM_FOLDER);
    // Counts the pages as the report emits them: the comparison adds 1 for a PageAdd call and 0
    // for any other. It must be set before KinmuJissekiPages runs, or the count stays at 0.
    f.Recorder = [&](const XlsCall &c) { pages += c.kind == XlsCall::PageAdd; };
    f.SetPrintName(u"勤務実績表・金額"_s);
    t.restart();
    f.KinmuJissekiPages(kg.rows());
    const double reportMs = since(t);
    std::printf("work record report by guard: %d pages\n", pages);
    // Anchor: the month's placement rows at the floor.
    const bench::Floor floor = bench::floor(
        jisseki.connection(), u"SELECT * FROM T_KANSEI_MEISAI WHERE MEISAI_DATE BETWEEN :S AND :E"_s,
        {{u"S"_s, QDateTime(QDate(2011, 1, 1), QTime(0, 0))}, {u"E"_s, QDateTime(QDate(2011, 1, 31), QTime(0, 0))}});
    // These three figures share one floor, as all of them work on the same month of placement
    // rows. The range ends at midnight on the 31st and still takes in that day, because the rows
    // are seeded with plain dates.
    bench::printBeside("overtime table", overtimeMs, floor);
    bench::printBeside("work record table by site", tableMs, floor);
    bench::printBeside("work record report by guard", reportMs, floor);
    return 0;
}
