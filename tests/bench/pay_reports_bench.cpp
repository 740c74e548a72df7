// The payroll reports at size: "給与一覧表" of 1,000 statements (28 pages),
// "控除一覧表" of the same statements with 24 deduction types, and the bulk
// "勤務実績明細書" of 100 statements of 31 day lines with their allowance
// statements (300 pages), each built on the shipped templates and written as
// PDF. Prints the times; fails when a report has not its pages.
#include "BenchFloor.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_ap_kyuyo.h"
#include "payroll/TF_kyuyo.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Also fixes the page counts tested at the end of main, so those must be worked out again if it
// changes.
constexpr int Statements = 1000;
// Used as the number of deduction types and as the divisor that deals them out to the statements.
constexpr int Types = 24;

// 1,000 guards with a January 2011 statement each; 24 deduction types, two
// deductions of each statement.
void seed(fb::Connection &c)
{
    // The chained arg() calls fill the lowest marker first, so %1 becomes Statements and then each
    // %2 becomes Types. The two deductions of 1000 and 2000 make up the 3000 of KOJO_KEI, and the
    // net pay is 200000 + G - 3000. Their types never coincide, as they lie 7 apart in a cycle of
    // 24: statement 1 gets types 2 and 9. The second deduction's ID is moved up by 100000 to keep
    // it clear of the first.
    c.executeImmediate(
        u"EXECUTE BLOCK AS DECLARE G INTEGER = 1; BEGIN"
        " INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', 'A1', '本社');"
        " WHILE (G <= %2) DO BEGIN"
        "  INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES (LPAD(:G, 10, '0'), 'K' || :G, '控除' || :G);"
        "  G = G + 1;"
        " END"
        " G = 1;"
        " WHILE (G <= %1) DO BEGIN"
        "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SHIKYU_KUBUN, SYOZOKU_ID)"
        "  VALUES (LPAD(:G, 10, '0'), LPAD(:G, 5, '0'), '隊員' || :G, '月払い', '0000000001');"
        "  INSERT INTO T_KYUYO (KYUYO_ID, KYUYO_NO, HAKKO_DATE, KYUYO_Y, KYUYO_M, S_DATE, E_DATE, SYAIN_ID, SYOZOKU_ID,"
        "   SYUKKIN_DAY, SHIKYU_KEI, KOJO_KEI, SASHIHIKI_KEI, KARI_KEI, HIKAZEI_KEI, HI_TEATE_TOTAL, KIHON_HOU)"
        "  VALUES (LPAD(:G, 10, '0'), LPAD(:G, 6, '0'), DATE '2011-02-25', 2011, 1, DATE '2011-01-01', DATE '2011-01-31',"
        "   LPAD(:G, 10, '0'), '0000000001', 20, 200000 + :G, 3000, 197000 + :G, 0, 10000, 3000, '月給');"
        "  INSERT INTO T_KYUYO_KOJO (KYUYO_ID, K_KOJO_ID, KOJO_ID, KINGAKU)"
        "  VALUES (LPAD(:G, 10, '0'), LPAD(:G, 10, '0'), LPAD(MOD(:G, %2) + 1, 10, '0'), 1000);"
        "  INSERT INTO T_KYUYO_KOJO (KYUYO_ID, K_KOJO_ID, KOJO_ID, KINGAKU)"
        "  VALUES (LPAD(:G, 10, '0'), LPAD(:G + 100000, 10, '0'), LPAD(MOD(:G + 7, %2) + 1, 10, '0'), 2000);"
        "  G = G + 1;"
        " END END"_s.arg(Statements).arg(Types));
}

// The first 100 statements with 31 day lines at a site and a per-day allowance a day.
void seedLines(fb::Connection &c)
{
    // K runs on over all the statements without a reset, so the 100 * 31 = 3,100 lines each get an
    // ID of their own. D starts at 1 and is lowered by one in the date, which puts the first line
    // on January 1. The amounts agree with each other: 8 + 1 = 9 hours and 9000 + 1406 = 10406.
    c.executeImmediate(
        u"EXECUTE BLOCK AS DECLARE G INTEGER = 1; DECLARE D INTEGER; DECLARE K INTEGER = 1; BEGIN"
        " INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('0000000001', 'C1', '東和建設');"
        " INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('0000000001', 'B1', '本社', '0000000001');"
        " INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_WORK, CUST_ID, BASYO_ID)"
        "  VALUES ('0000000001', 'S01', '駅前工事', '交通誘導', '0000000001', '0000000001');"
        " INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN, CHINGIN_KUBUN)"
        "  VALUES ('0000000001', 'T1', '日当', '日別', '対象');"
        " WHILE (G <= 100) DO BEGIN"
        "  D = 1;"
        "  WHILE (D <= 31) DO BEGIN"
        "   INSERT INTO T_KYUYO_MEISAI (KYUYO_ID, K_MEISAI_ID, MEISAI_DATE, JOBAN, GEBAN, CUST_ID, BASYO_ID, GENBA_ID,"
        "    CAL_KUBUN, WORK_KUBUN, KIHON_JIKAN, JITSUDO_JIKAN, KIHON_KIN, ZANGYO_JIKAN, ZANGYO_KIN, KIN_TOTAL)"
        "   VALUES (LPAD(:G, 10, '0'), LPAD(:K, 10, '0'), DATEADD(:D - 1 DAY TO DATE '2011-01-01'),"
        "    DATEADD(:D - 1 DAY TO TIMESTAMP '2011-01-01 08:00'), DATEADD(:D - 1 DAY TO TIMESTAMP '2011-01-01 18:00'),"
        "    '0000000001', '0000000001', '0000000001', '隊員の日給', '日勤', 8, 9, 9000, 1, 1406, 10406);"
        "   INSERT INTO T_KYUYO_TEATE2 (KYUYO_ID, K_TEATE_ID2, MEISAI_DATE, TEATE_ID, KINGAKU, KUBUN)"
        "   VALUES (LPAD(:G, 10, '0'), LPAD(:K, 10, '0'), DATEADD(:D - 1 DAY TO DATE '2011-01-01'), '0000000001', 500, '日別');"
        "   D = D + 1;"
        "   K = K + 1;"
        "  END"
        "  G = G + 1;"
        " END END"_s);
}

double elapsed(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// Starts at zero and is filled only when the preview appears. A report that never gets that far
// keeps 0 pages and so fails the page test in main.
struct Timing {
    double build = 0, pdf = 0;
    int pages = 0;
};

// The report run as the list prints it; the preview writes its PDF and closes.
Timing run(const QString &title, void (TF_ap_kyuyo::*action)(), const QString &pdf)
{
    Timing t;
    QElapsedTimer clock;
    Msg::Script s;
    // The handler is set up before the report starts and is called from inside it, when a dialog
    // opens. It writes to t and clock by reference, so both are declared ahead of it.
    s.dialog([&](QDialog *d) {
        auto *p = qobject_cast<TF_preview_vb *>(d);
        // Any other dialog is turned down without touching the timing.
        if (!p) return int(QDialog::Rejected);
        // Read first, so that neither the page count nor the PDF is charged to the build.
        t.build = elapsed(clock);
        t.pages = p->PageCount();
        QElapsedTimer w;
        w.start();
        // Written while the preview is still open, since the report belongs to it.
        p->XlsReport1.writePdf(pdf);
        t.pdf = elapsed(w);
        // Closes the preview, which lets the Run call below return.
        return int(QDialog::Rejected);
    });
    // Started last, so the build time spans all that Run does until the preview opens.
    clock.start();
    // The member pointer decides which report is built; the title is handed over only as the print
    // name.
    TF_ap_kyuyo::Run({.printName = title, .action = action, .periodText = u"【2011年1月】"_s});
    return t;
}

}

int main(int argc, char **argv)
{
    // Lets the bench run without a display unless the caller names a platform; QApplication reads
    // this when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = TestDatabase::createFresh(QStringLiteral("pay-reports-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        fb::TransactionGuard tr(dm.SQLC_DB);
        // The statements come first, as seedLines adds its day lines and allowances to the first
        // 100 of them. Both are committed together.
        seed(dm.SQLC_DB);
        seedLines(dm.SQLC_DB);
        tr.commit();
    }
    TDM_db_lookup lookup;
    if (!lookup.Master_Open()) return 1;
    TDM_db_kyuyo kyuyo(dm);
    ds::ClientDataSet &list = kyuyo.CDS_Q_KYUYO;
    list.setCommandText(TF_kyuyo::baseQuery() + TF_kyuyo::orderBy(false));
    list.setParam(u"KYUYO_Y"_s, 2011);
    list.setParam(u"KYUYO_M"_s, 1);
    // The list has to be open on January 2011 before the two list reports run, because run()
    // passes them no rows.
    list.open();
    // Points the reports at the folder given by the build, and must be set before the first one is
    // built.
    ReportOptions::use({.programFolder = QStringLiteral(PROGRAM_FOLDER)});
    // The PDFs are written here and vanish with the folder when main ends.
    QTemporaryDir dir;
    const Timing ichiran = run(u"給与一覧表"_s, &TF_ap_kyuyo::A_KYUYOExecute, dir.filePath(u"kyuyo.pdf"_s));
    const Timing kojo = run(u"控除一覧表"_s, &TF_ap_kyuyo::A_KOJOExecute, dir.filePath(u"kojo.pdf"_s));
    std::printf("給与一覧表 of %d statements: %d pages, built in %.0f ms, PDF in %.0f ms\n", Statements, ichiran.pages,
                ichiran.build, ichiran.pdf);
    std::printf("控除一覧表 of %d statements, %d types: %d pages, built in %.0f ms, PDF in %.0f ms\n", Statements, Types,
                kojo.pages, kojo.build, kojo.pdf);
    // The bulk statements: 22 day lines a portrait page, then the allowances.
    Timing bulk;
    {
        QList<TF_ap_kyuyo::StatementKey> keys;
        // Both parts of a key are the same text, since the seed gives statement G and guard G the
        // same ID: g = 7 yields 0000000007 twice.
        for (int g = 1; g <= 100; ++g) keys.append({u"%1"_s.arg(g, 10, 10, QLatin1Char('0')), u"%1"_s.arg(g, 10, 10, QLatin1Char('0'))});
        QElapsedTimer clock;
        Msg::Script s;
        // Does the same as the handler in run(), which cannot serve here because this report takes
        // a list of keys and not a plain action.
        s.dialog([&](QDialog *d) {
            auto *p = qobject_cast<TF_preview_vb *>(d);
            if (!p) return int(QDialog::Rejected);
            bulk.build = elapsed(clock);
            bulk.pages = p->PageCount();
            QElapsedTimer w;
            w.start();
            p->XlsReport1.writePdf(dir.filePath(u"meisai.pdf"_s));
            bulk.pdf = elapsed(w);
            return int(QDialog::Rejected);
        });
        TF_ap_kyuyo w;
        // This form is created directly and not through Run, so its folder and print name are set
        // by hand before the report starts.
        w.ProgramFolder = QStringLiteral(PROGRAM_FOLDER);
        w.SetPrintName(u"勤務実績明細書"_s);
        // The form already exists at this point, so making it is not part of the build time.
        clock.start();
        w.KyuyoMeisaiIkkatsu(keys, true);
    }
    // A statement's 31 lines need two pages at 22 a page; with one page of allowances that makes
    // 3, or 300 for the 100 statements.
    std::printf("勤務実績明細書 of 100 statements of 31 day lines with their allowance statements: %d pages, built in"
                " %.0f ms, PDF in %.0f ms\n",
                bulk.pages, bulk.build, bulk.pdf);
    // 1,000 lines and the totals at 37 a page; two blocks of 27 pages.
    if (ichiran.pages != 28 || kojo.pages != 54 || bulk.pages != 300) {
        // For the first report, 27 pages of 37 lines hold 999 of the 1,001, so the last two fall
        // on page 28. A different count means that rows or the layout changed, and then the times
        // cannot be compared with earlier ones.
        std::fprintf(stderr, "unexpected page counts %d, %d and %d\n", ichiran.pages, kojo.pages, bulk.pages);
        return 1;
    }
    return 0;
}
