// Two billing windows on loaded data:
// - the print run of the invoice list's pick list over 100 marked invoices of
//   30 lines each (three site headings of ten man-day lines, summary and
//   detail sheets): from the run's start to its preview with every page;
// - the payments list over 20,000 payment lines of January 2011 (8,000
//   slips): its statement run and drawn, against the statement read raw, then
//   two title clicks (descending, then ascending).
// Each is measured twice or three times and the best is printed.
#include "BenchFloor.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_ap_seikyu.h"
#include "billing/TF_nyukin.h"
#include "billing/TF_nyukin_sql.h"
#include "billing/TF_seikyu.h"
#include "billing/TF_seikyu_print.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }
// Has to give the same text as LPAD(n, 10, '0') in the seed blocks, since the invoices refer to
// masters inserted there.
QString key(int n) { return TDM_db_m::formatKey(n); }

// The master rows follow from these: one destination per invoice and one site per heading, so 100
// destinations and 300 sites.
constexpr int kInvoices = 100, kHeadings = 3, kLines = 10, kPaymentLines = 20000;

// Clients, destinations and sites are tied by arithmetic that seedInvoices repeats, so the two
// must change together. Site 94 belongs to destination (94 - 1) / 3 + 1 = 32, and both of them to
// client MOD(31, 30) + 1 = 2. The integer division of SQL dialect 3 is what groups the sites by
// three.
void seedMasters(fb::Connection &c)
{
    c.executeImmediate(u"UPDATE T_KAISYA SET TAX_RITSU = 10, TAX_KUBUN = '税抜き', GENBA_NAME = '現場',"
                         " KAISYA_NAME = '東和警備保障株式会社'"_s);
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"
        " INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '民間');"
        " WHILE (I <= 30) DO BEGIN"
        "  INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID)"
        "  VALUES (LPAD(:I, 10, '0'), 'C' || LPAD(:I, 3, '0'), '契約先株式会社' || :I, '0000000001');"
        "  I = I + 1; END"
        " I = 1; WHILE (I <= %1) DO BEGIN"
        "  INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, HASU_SYORI, TAX_OUT, SHIMEBI, YUBIN, ADDRESS1,"
        "   ADDRESS2, ADDRESS3)"
        "  VALUES (LPAD(:I, 10, '0'), 'B' || LPAD(:I, 3, '0'), '請求先' || :I || '経理部', LPAD(MOD(:I - 1, 30) + 1, 10, '0'),"
        "   '四捨五入', '税抜き合計', '末日', '100-0001', '東京都', '千代田区', '丸の内1-1-' || :I);"
        "  I = I + 1; END"
        " I = 1; WHILE (I <= %1 * %2) DO BEGIN"
        "  INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, END_FLG)"
        "  VALUES (LPAD(:I, 10, '0'), 'G' || LPAD(:I, 4, '0'), '駅前工事現場' || :I,"
        "   LPAD(MOD((:I - 1) / %2, 30) + 1, 10, '0'), LPAD((:I - 1) / %2 + 1, 10, '0'), '契約期間中');"
        "  I = I + 1; END"
        " END"_s.arg(kInvoices).arg(kHeadings));
}

// The invoices through the billing module, as the editor saves them.
bool seedInvoices(TDM_db_seikyu &seikyu)
{
    // Invoice n goes to destination n and that destination's client: n = 32 gives client 31 % 30 +
    // 1 = 2, as in seedMasters.
    for (int n = 1; n <= kInvoices; ++n) {
        ds::ClientDataSet &inv = seikyu.CDS_SEIKYU;
        seikyu.SEIKYU_OPEN(QString(), u"新規"_s);
        seikyu.INS_INI(key((n - 1) % 30 + 1), key(n), QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
        for (int h = 1; h <= kHeadings; ++h) {
            seikyu.CDS_S_MIDASHI.append();
            // Sites run on across invoices: invoice 32 takes 31 * 3 + 1 = 94 to 96, the ones
            // seeded for destination 32.
            seikyu.CDS_S_MIDASHI.fieldByName(u"GENBA_ID"_s).setValue(key((n - 1) * kHeadings + h));
            seikyu.CDS_S_MIDASHI.post();
            for (int l = 1; l <= kLines; ++l) {
                ds::ClientDataSet &line = seikyu.CDS_S_NINKU;
                line.append();
                // Headings take turns over the days, so no two lines of an invoice share a date:
                // heading 1 has the 3rd, 6th to 30th, heading 2 the 2nd to 29th, heading 3 the 1st
                // to 28th. More than ten lines would run past the end of January.
                line.fieldByName(u"MEISAI_DATE"_s).setValue(QDateTime(QDate(2011, 1, l * 3 - h + 1), QTime(0, 0)));
                line.fieldByName(u"SU"_s).setValue(1 + l % 3);
                line.fieldByName(u"KIHON_KIN"_s).setValue(12000 + 500 * h);
                line.post();
            }
        }
        // The header may still be in insert or edit at this point; edit() is called only when it
        // has gone back to Browse, so that the fields below can be set in either case.
        if (inv.state() == ds::DataSetState::Browse) inv.edit();
        inv.fieldByName(u"SEIKYU_FORMAT"_s).setValue(u"A4縦"_s);
        inv.fieldByName(u"SEIKYU_MEISAI_FORMAT"_s).setValue(u"A4縦"_s);
        inv.fieldByName(u"P_OPTION1"_s).setValue(u"RB2"_s);
        inv.post();
        // The first failed save ends the seeding, and main then stops with exit code 1.
        if (!seikyu.SEIKYU_COMMIT()) return false;
    }
    // Details are closed before the header they belong to.
    for (ds::ClientDataSet *d : {&seikyu.CDS_S_BETTO, &seikyu.CDS_S_NINKU, &seikyu.CDS_S_MIDASHI, &seikyu.CDS_SEIKYU})
        d->close();
    return true;
}

// 8,000 slips of January: 2 or 3 lines each (20,000 lines), several kinds.
void seedPayments(fb::Connection &c)
{
    // Odd slips get two lines and even ones three, so every two slips make five lines and 20,000
    // lines take 8,000 slips. The inner test on N as well keeps the total exact should the limit
    // fall within a slip. MOD(G, 31) days from 1 January stays within the month, on the 31st at
    // the latest. The first line is a positive amount, 107,919 for slip 1, which wraps round at
    // 900,000 so that amounts do not simply follow the slip order; the second is -440 and the
    // third zero or below.
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE G INTEGER = 1; DECLARE J INTEGER; DECLARE N INTEGER = 0; DECLARE K INTEGER; BEGIN"
        " WHILE (N < %1) DO BEGIN"
        "  K = IIF(MOD(G, 2) = 0, 3, 2);"
        "  J = 0; WHILE (J < K AND N < %1) DO BEGIN"
        "   N = N + 1;"
        "   INSERT INTO T_NYUKIN (NYUKIN_ID, N_GROUP_ID, NYUKIN_DATE, CUST_ID, BASYO_ID, C_SYOZOKU_ID, SEIKYU_Y, SEIKYU_M,"
        "    NYUKIN_KUBUN, NYUKIN_TOTAL, BIKOU2)"
        "   VALUES (LPAD(:N, 10, '0'), :G, DATEADD(MOD(:G, 31) DAY TO TIMESTAMP '2011-01-01 00:00'),"
        "    LPAD(MOD(:G, 30) + 1, 10, '0'), LPAD(MOD(:G, %2) + 1, 10, '0'), '0000000001', 2010, 12,"
        "    DECODE(:J, 0, '振込', 1, '手数料', '相殺'),"
        "    DECODE(:J, 0, 100000 + MOD(:G * 7919, 900000), 1, -440, -MOD(:G, 5000)), IIF(MOD(:G, 9) = 0, '12月分', NULL));"
        "   J = J + 1; END"
        "  G = G + 1; END"
        " END"_s.arg(kPaymentLines).arg(kInvoices));
}

// Handed to the pick list as its way to load invoices. Year and month come from the billing
// module, so main sets them before the pick list is made.
void prepare(ds::ClientDataSet &d)
{
    d.setCommandText(TF_seikyu::baseQuery() + TF_seikyu::orderBy(false));
    d.setParam(u"SEIKYU_Y"_s, DM_db_seikyu->SeikyuY);
    d.setParam(u"SEIKYU_M"_s, DM_db_seikyu->SeikyuM);
}

}

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform plugin when constructed. A value
    // set from outside is kept, so the windows can be watched on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Settings go to a file in the temporary directory, which is deleted when dir goes out of
    // scope at the end of main.
    Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("billing-lists-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        // Masters and payments are committed together, before the modules below are opened on
        // them.
        fb::TransactionGuard tr(dm.SQLC_DB);
        seedMasters(dm.SQLC_DB);
        seedPayments(dm.SQLC_DB);
        tr.commit();
    }
    TDM_db_lookup lookup;
    TDM_db_list list;
    TDM_db_delete del(dm);
    if (!lookup.Master_Open()) return 1;
    TDM_db_seikyu seikyu(dm);
    QElapsedTimer seedTimer;
    seedTimer.start();
    if (!seedInvoices(seikyu)) {
        std::printf("the invoices could not be saved\n");
        return 1;
    }
    // Each heading is counted as a line here: 3 * (10 + 1) = 33 per invoice.
    std::printf("%d invoices of %d lines saved through the billing module in %.0f ms\n", kInvoices,
                kHeadings * (kLines + 1), ms(seedTimer));
    // The month the invoices were seeded for; prepare reads it back as the pick list's parameters.
    seikyu.SetSeikyuY(2011);
    seikyu.SetSeikyuM(1);
    // Nothing modal is shown: the previews are answered here.
    Msg::Script script;
    bool ok = true;

    // The print run over the marked invoices.
    {
        TF_seikyu_print pick(&prepare);
        pick.show();
        pick.AllOn();
        double best = 1e9;
        int pages = 0, pagesOfFirst = 0;
        for (int i = 0; i < 2; ++i) {
            QElapsedTimer t;
            // Stays 0 if no dialog comes up, and the pass is then left out of best.
            double built = 0;
            script.dialog([&](QDialog *d) {
                // Taken as the dialog is answered, so the time ends with the finished preview and
                // leaves out its closing. The handler holds references to this pass's t and built,
                // hence a new one for each pass.
                built = ms(t);
                if (auto *p = qobject_cast<TF_preview_vb *>(d)) pages = p->XlsReport1.pageCount();
                return int(QDialog::Rejected);
            });
            t.start();
            TF_ap_seikyu::Run({.printName = u"請求書"_s,
                               .action = &TF_ap_seikyu::A_SEIKYUSYO_IKKATSUExecute,
                               .dataset = &seikyu.CDS_SEIKYU_PRINT,
                               .keyFields = {u"SEIKYU_ID"_s}});
            if (built > 0) best = std::min(best, built);
        }
        // One invoice alone, for the pages each one takes.
        pick.AllOff();
        // Only the first invoice is marked. All of them are seeded with the same number of
        // headings and lines, so its page count stands for each.
        pick.List().first();
        pick.Toggle();
        script.dialog([&](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) pagesOfFirst = p->XlsReport1.pageCount();
            return int(QDialog::Rejected);
        });
        TF_ap_seikyu::Run({.printName = u"請求書"_s,
                           .action = &TF_ap_seikyu::A_SEIKYUSYO_IKKATSUExecute,
                           .dataset = &seikyu.CDS_SEIKYU_PRINT,
                           .keyFields = {u"SEIKYU_ID"_s}});
        std::printf("print run over %d marked invoices (%d / %.0f listed): preview of %d pages built in %.0f ms"
                    " (%d pages for one invoice)\n",
                    kInvoices, int(pick.SelCount), pick.AllCount, pages, best, pagesOfFirst);
        bench::printBeside("print run preview", best, bench::floorOf(seikyu.CDS_SEIKYU_PRINT));
        // With 2 pages for one invoice the full run must show 200. The test above 0 is needed
        // because two missing previews would give 0 == 100 * 0 and pass.
        ok = ok && pages == kInvoices * pagesOfFirst && pagesOfFirst > 0;
    }

    // The payments list over January.
    {
        const QString sql = TF_nyukin::baseQuery()
                            + u"AND N.NYUKIN_DATE >= :S_DATE AND N.NYUKIN_DATE <= :E_DATE"
                                " ORDER BY N.NYUKIN_DATE, N.N_GROUP_ID, N.NYUKIN_ID"_s;
        // The end bound is midnight of the 31st, which still takes in that day's payments because
        // seedPayments stores every date at midnight.
        const bench::Floor floor = bench::floor(dm.SQLC_DB, sql,
                                                {{u"S_DATE"_s, QDateTime(QDate(2011, 1, 1), QTime(0, 0))},
                                                 {u"E_DATE"_s, QDateTime(QDate(2011, 1, 31), QTime(0, 0))}});
        const int raw = floor.rows;
        TF_nyukin w;
        w.resize(1400, 900);
        // The same range as the floor's parameters, so that both read the same lines.
        w.Sql()->E_S_DATE->setText(u"2011/01/01"_s);
        w.Sql()->E_E_DATE->setText(u"2011/01/31"_s);
        w.show();
        double best = 1e9, down = 1e9, up = 1e9;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            w.A_EXECSQLExecute();
            // repaint() draws at once instead of queueing a paint event; with update() the drawing
            // would fall outside the measured time.
            w.repaint();
            best = std::min(best, ms(t));
            t.restart();
            // The first click on this title is timed as the descending sort and the second as the
            // ascending one, so their order matters.
            w.TitleBtnClick(u"NYUKIN_TOTAL"_s);
            w.repaint();
            down = std::min(down, ms(t));
            t.restart();
            w.TitleBtnClick(u"NYUKIN_TOTAL"_s);
            w.repaint();
            up = std::min(up, ms(t));
        }
        const int rows = w.list().recordCount();
        std::printf("payments list, %d lines (at the floor %d), total %s: title sort descending %.0f ms, ascending %.0f ms\n",
                    rows, raw, qPrintable(w.E_SUM_NYUKIN_TOTAL->text()), down, up);
        bench::printBeside("payments list opened and drawn", best, floor);
        // Window and floor must both reach exactly 20,000 lines; a difference would mean the two
        // times are not for the same work.
        ok = ok && rows == kPaymentLines && raw == kPaymentLines;
    }
    // Only the page and line counts decide the exit code; a slow run still returns 0.
    return ok ? 0 : 1;
}
