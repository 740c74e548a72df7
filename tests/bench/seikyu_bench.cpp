// Posting one man-day line of an invoice of 300 lines under 30 headings: the
// line's heading is re-summed and the invoice re-totalled. Then the
// aggregation of one destination with 30 sites and 3,000 placement rows
// (300 lines) against its bare queries run alone, and that invoice written as
// summary and detail (preview, PDF, workbook). Prints the times; with CI
// set in the environment it posts fewer times.
#include "BenchFloor.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_ap_seikyu.h"
#include "billing/TF_xls_seikyu.h"
#include "ui/TF_preview_vb.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// One invoice, 30 sites each with a heading and 10 man-day lines.
void seed(fb::Connection &c)
{
    c.executeImmediate(u"UPDATE T_KAISYA SET TAX_RITSU = 10, GENBA_NAME = '現場'"_s);
    c.executeImmediate(u"INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, CUST_ID, BASYO_ID, HASU_SYORI, TAX_KUBUN, TAX_OUT, TAX_RITSU)"
        " VALUES ('0000000001', '000001', '0000000001', '0000000001', '四捨五入', '税抜き', '税抜き合計', 10)"_s);
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE H INTEGER = 1; DECLARE L INTEGER; BEGIN"
        " WHILE (H <= 30) DO BEGIN"
        "  INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, BASYO_ID)"
        "  VALUES (LPAD(:H, 10, '0'), 'S' || :H, '現場' || :H, '0000000001');"
        "  INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, S_LINK_ID, GENBA_ID, BASYO_ID, SU, NINKU_KIN, KIN_TOTAL)"
        "  VALUES ('0000000001', LPAD(:H, 10, '0'), LPAD(:H, 10, '0'), LPAD(:H, 10, '0'), '0000000001', 20,"
        "   120000, 120000);"
        "  L = 1;"
        "  WHILE (L <= 10) DO BEGIN"
        "   INSERT INTO T_S_NINKU (SEIKYU_ID, S_NINKU_ID, S_LINK_ID, MEISAI_DATE, SU, KIHON_KIN)"
        "   VALUES ('0000000001', LPAD(:H * 100 + :L, 10, '0'), LPAD(:H, 10, '0'), DATEADD(:L DAY TO DATE '2011-01-01'),"
        "    2, 12000);"
        "   L = L + 1;"
        "  END"
        "  H = H + 1;"
        " END END"_s);
    // Destination 2: 30 sites, 10 days, 10 identical billed rows a site and day.
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE G INTEGER = 1; DECLARE D INTEGER; DECLARE R INTEGER; BEGIN"
        " WHILE (G <= 30) DO BEGIN"
        "  INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, BASYO_ID, S_TSUKI_TANKA)"
        "  VALUES (LPAD(100 + :G, 10, '0'), 'T' || :G, '工区' || :G, '0000000002', 10000);"
        "  D = 1;"
        "  WHILE (D <= 10) DO BEGIN"
        "   INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, GENBA_ID, CUST_ID, BASYO_ID, BIKOU)"
        "   VALUES (LPAD(:G * 100 + :D, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'), LPAD(100 + :G, 10, '0'),"
        "    '0000000001', '0000000002', '備考');"
        "   R = 1;"
        "   WHILE (R <= 10) DO BEGIN"
        "    INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, GENBA_ID, CUST_ID, BASYO_ID, S_PATTERN_ID,"
        "     S_JOBAN, S_GEBAN, S_TANKA, S_CAL_KUBUN, S_KIHON_JIKAN, S_KIHON_KIN)"
        "    VALUES (LPAD(:G * 100 + :D, 10, '0'), LPAD((:G * 100 + :D) * 100 + :R, 10, '0'),"
        "     DATEADD(:D DAY TO DATE '2011-01-01'), LPAD(100 + :G, 10, '0'), '0000000001', '0000000002',"
        "     '0000000001', DATEADD(:D DAY TO TIMESTAMP '2011-01-01 08:00'),"
        "     DATEADD(:D DAY TO TIMESTAMP '2011-01-01 17:00'), 12000, '円/日', 8, 12000);"
        "    R = R + 1;"
        "   END"
        "   D = D + 1;"
        "  END"
        "  G = G + 1;"
        " END END"_s);
}

// The aggregation's own queries run alone, as it runs them (in one transaction).
double bareQueries(fb::Connection &db)
{
    QElapsedTimer t;
    t.start();
    fb::TransactionGuard tr(db);
    const QDateTime from(QDate(2011, 1, 1), QTime(0, 0)), to(QDate(2011, 1, 31), QTime(0, 0));
    QStringList sites;
    {
        // DISTINCT covers C_SYOZOKU_ID too, so a site whose rows carried two values would be
        // listed, and then queried, twice. The seed does not set that column, so its 30 sites come
        // back once each. Column 2 is GENBA_ID.
        fb::Query q(db, u"SELECT DISTINCT M.CUST_ID, M.BASYO_ID, M.GENBA_ID, G.GENBA_CD, M.C_SYOZOKU_ID"
                          " FROM T_KANSEI_MEISAI M JOIN T_GENBA G ON G.GENBA_ID = M.GENBA_ID"
                          " WHERE M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE AND M.CUST_ID = :CUST_ID"
                          " AND M.BASYO_ID = :BASYO_ID ORDER BY M.BASYO_ID, G.GENBA_CD"_s);
        q.bind(u"S_DATE"_s, from);
        q.bind(u"E_DATE"_s, to);
        q.bind(u"CUST_ID"_s, u"0000000001"_s);
        q.bind(u"BASYO_ID"_s, u"0000000002"_s);
        q.exec();
        while (q.next()) sites << q.value(2).toString();
    }
    // The ten identical rows of a site and day fall into one group with a count of 10, and their
    // S_KIHON_KIN adds up to 10 * 12000 = 120000. The 100 rows of a site become 10 groups, the
    // 3,000 of the destination 300.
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
    // The seed puts nothing into T_KANSEI_BETTO, so for its sites this measures the cost of asking
    // and finding no row.
    const char *const items =
        "SELECT KANSEI_DATE, CUST_ID, BASYO_ID, GENBA_ID, BETTO_ID, SU, TANKA, KINGAKU, G_TANKA, G_KINGAKU, BIKOU"
        " FROM T_KANSEI_BETTO WHERE KANSEI_DATE >= :S_DATE AND KANSEI_DATE <= :E_DATE AND CUST_ID = :CUST_ID"
        " AND BASYO_ID = :BASYO_ID AND GENBA_ID = :GENBA_ID ORDER BY CUST_ID, BASYO_ID, GENBA_ID, KANSEI_DATE";
    // Four statements a site, two over the period and two by site alone, so with the site list 30
    // * 4 + 1 = 121 executions.
    for (const QString &site : sites) {
        for (const char *sql : {groups, items}) {
            fb::Query q(db, QString::fromUtf8(sql));
            q.bind(u"S_DATE"_s, from);
            q.bind(u"E_DATE"_s, to);
            q.bind(u"CUST_ID"_s, u"0000000001"_s);
            q.bind(u"BASYO_ID"_s, u"0000000002"_s);
            q.bind(u"GENBA_ID"_s, site);
            q.exec();
            // The rows are fetched to the end without reading a value, so the time includes the
            // fetching but no value() call.
            while (q.next()) {}
        }
        for (const char *sql : {"SELECT S_TSUKI_TANKA FROM T_GENBA WHERE GENBA_ID = :GENBA_ID",
                                "SELECT BETTO_ID, SU, TANKA, KIN, G_TANKA, G_KIN FROM T_G_S_BETTO_TSUKI"
                                " WHERE GENBA_ID = :GENBA_ID ORDER BY S_B_TSUKI_ID"}) {
            fb::Query q(db, QString::fromUtf8(sql));
            q.bind(u"GENBA_ID"_s, site);
            q.exec();
            while (q.next()) {}
        }
    }
    return double(t.nsecsElapsed()) / 1e6;
}

}

int main(int argc, char **argv)
{
    // Has to happen before QApplication is constructed, as that is when Qt picks its platform
    // plugin; a choice made in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Any non-empty value of CI selects the short run, even 0.
    const int posts = qEnvironmentVariableIsEmpty("CI") ? 2000 : 200;

    const QString path = TestDatabase::createFresh(QStringLiteral("seikyu-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        // The block closes the seeding transaction before anything is measured; the later reads
        // depend on the commit.
        fb::TransactionGuard tr(dm.SQLC_DB);
        seed(dm.SQLC_DB);
        tr.commit();
    }
    TDM_db_lookup lookup;
    if (!lookup.Master_Open()) return 1;
    TDM_db_seikyu seikyu(dm);
    QElapsedTimer t;
    t.start();
    seikyu.SEIKYU_OPEN(u"0000000001"_s, u"編集"_s);
    const double openMs = double(t.nsecsElapsed()) / 1e6;
    // Taken while the four data sets still hold the invoice as opened; the posts below change them
    // and the aggregation reuses them for another invoice.
    const bench::Floor openFloor = bench::floorOf(
        {&seikyu.CDS_SEIKYU, &seikyu.CDS_S_MIDASHI, &seikyu.CDS_S_NINKU, &seikyu.CDS_S_BETTO});

    ds::ClientDataSet &lines = seikyu.CDS_S_NINKU;
    // The positions fit the seed, 30 headings with 10 lines under each. They are set once, as the
    // timed loop does not move either data set itself.
    seikyu.CDS_S_MIDASHI.moveTo(15);
    lines.moveTo(5);
    // Looked up once, so that the loop does not time a search by name. The reference is used
    // across all the edits and posts.
    ds::Field &basic = lines.fieldByName(u"KIHON_KIN"_s);
    t.restart();
    for (int i = 0; i < posts; ++i) {
        lines.edit();
        // The amount cycles through 12000 to 12006, so from the second post on each differs from
        // the one before and is a real change. The last amount depends on the number of posts:
        // 1999 % 7 = 4 leaves 12004, and with CI 199 % 7 = 3 leaves 12003.
        basic.setValue(12000 + i % 7);
        lines.post();
    }
    const double postMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("invoice of %d headings and 300 lines: open %.1f ms; %d line posts %.0f ms (%.1f us a post)\n",
                seikyu.CDS_S_MIDASHI.recordCount(), openMs, posts, postMs, postMs * 1000.0 / posts);
    // These totals follow the last amount posted, so compare them only between runs with the same
    // number of posts.
    std::printf("S_SYOKEI %s, S_TAX %s, S_GOKEI %s\n",
                qPrintable(seikyu.CDS_SEIKYU.fieldByName(u"S_SYOKEI"_s).asString()),
                qPrintable(seikyu.CDS_SEIKYU.fieldByName(u"S_TAX"_s).asString()),
                qPrintable(seikyu.CDS_SEIKYU.fieldByName(u"S_GOKEI"_s).asString()));
    bench::printBeside("invoice open", openMs, openFloor);

    // The invoice written as summary and detail into the preview's report and drawn as PDF,
    // then as a workbook.
    {
        ds::ClientDataSet &inv = seikyu.CDS_SEIKYU;
        // Both formats are set before either writer is created, so preview and workbook start from
        // the same settings.
        inv.fieldByName(u"SEIKYU_FORMAT"_s).setValue(u"A4縦"_s);
        inv.fieldByName(u"SEIKYU_MEISAI_FORMAT"_s).setValue(u"A4縦"_s);
        // Deletes the folder and both written files when the block ends, so it has to outlive the
        // PDF and workbook steps.
        QTemporaryDir dir;
        t.restart();
        // The time for filling includes constructing f. Name, preparation and page number come
        // before the sheets, summary first, and the workbook below keeps the same order.
        TF_ap_seikyu f;
        f.SetPrintName(u"請求書"_s);
        f.A_PRE_SYORIExecute();
        f.SetPageNo(1);
        f.SEIKYUSYO_GOKEI_PRINT();
        f.SEIKYUSYO_MEISAI_PRINT();
        const double filled = double(t.nsecsElapsed()) / 1e6;
        // Read before DiscardPreview below, while the report still holds its pages, and between
        // two timings, so it counts in neither.
        const int pages = F_preview_vb->XlsReport1.page().count();
        t.restart();
        F_preview_vb->XlsReport1.writePdf(dir.filePath(u"invoice.pdf"_s));
        const double pdf = double(t.nsecsElapsed()) / 1e6;
        TF_ap_seikyu::DiscardPreview();
        t.restart();
        TF_xls_seikyu x;
        x.SetPrintName(u"請求書"_s);
        x.SetFileName(dir.filePath(u"invoice.xlsx"_s));
        x.A_PRE_SYORIExecute();
        x.SetPageNo(1);
        x.SEIKYUSYO_GOKEI_PRINT();
        x.SEIKYUSYO_MEISAI_PRINT();
        // The preview has no such closing step. It stays inside the timing because the printed
        // figure covers the workbook built and written.
        x.A_AFTER_SYORIExecute();
        const double book = double(t.nsecsElapsed()) / 1e6;
        std::printf("invoice sheets, summary and detail (%d pages): filled %.0f ms, PDF %.0f ms;"
                    " workbook built and written %.0f ms\n",
                    pages, filled, pdf, book);
    }

    // The aggregation (warm: each statement run once before) against its bare queries.
    bareQueries(dm.SQLC_DB);
    const double bare = bareQueries(dm.SQLC_DB);
    // Reuses the data sets of the invoice edited above, so whatever is printed about that one has
    // to come earlier. Opening and INS_INI stay outside the aggregation's time.
    seikyu.SEIKYU_OPEN(QString(), u"新規"_s);
    seikyu.INS_INI(u"0000000001"_s, u"0000000002"_s, QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
    t.restart();
    // Customer, destination and month repeat those bound in bareQueries; a change here must be
    // made there too, or the ratio compares different work.
    seikyu.S_KANSEI_SYUKEI(u"0000000001"_s, u"0000000002"_s, QString(), QDate(2011, 1, 1), QDate(2011, 1, 31), true,
                           true);
    const double built = double(t.nsecsElapsed()) / 1e6;
    // The seed should give 30 headings and 300 lines, one for each site and day. The 3,000 is
    // fixed text, 30 sites * 10 days * 10 rows.
    std::printf("aggregation of %d headings, %d man-day lines from 3,000 rows: %.0f ms; its bare queries %.0f ms"
                " (%.1f times)\n",
                seikyu.CDS_S_MIDASHI.recordCount(), int(seikyu.CDS_S_NINKU.rows().size()), built, bare, built / bare);
    // The floor here is one SELECT over all the destination's rows, not the 121 statements, so it
    // stands for raw reading only. BETWEEN includes both ends, like the >= and <= in bareQueries.
    bench::printBeside("aggregation", built,
                       bench::floor(dm.SQLC_DB, u"SELECT * FROM T_KANSEI_MEISAI WHERE BASYO_ID = :B AND MEISAI_DATE"
                                                  " BETWEEN :S AND :E"_s,
                                    {{u"B"_s, u"0000000002"_s}, {u"S"_s, QDateTime(QDate(2011, 1, 1), QTime(0, 0))},
                                     {u"E"_s, QDateTime(QDate(2011, 1, 31), QTime(0, 0))}}));
    return 0;
}
