// The site totals over a year of 300 sites, each with twelve issued invoices
// and sixty issued pay statements, with the period row used. Prints the
// time; run through ctest's bench label.
#include "LedgerFixture.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ledgers/TF_genba_syukei.h"
#include "ledgers/TF_genba_syukei_sql.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

// Seeds the data with one server-side block, then runs the totals window's search through its
// condition dialog and times that single call. The seed is committed and the lookups are opened
// before the window is made, and the conditions are set on the window's own F_sql object before
// the search starts. The window is deleted ahead of the fixture's clean-up; if the test stops
// before making it, the pointer is still null and the delete does nothing. The time is printed but
// not judged.
class TotalsBench : public LedgerFixture {
protected:
    TotalsBench() : LedgerFixture(u"totals-bench"_s) {}
    void TearDown() override
    {
        delete w;
        LedgerFixture::TearDown();
    }
    TF_genba_syukei *w = nullptr;
};

TEST_F(TotalsBench, ThreeHundredSitesOverAYear)
{
    // Sites 1001-1300, invoices and statements of April 2015 to March 2016
    // (the block's own variables: no parameters of the fixture's exec).
    fb::TransactionGuard tr(dm->SQLC_DB);
    // D is the last day of a month: M = 0 gives 30 April 2015 and M = 11 gives 31 March 2016.
    // Document keys stay unique because M is below 12 and K below 5: site 1 in April gets invoice
    // 100012 and statements 1000060 to 1000064. DOC is reused for the statements, so both invoice
    // inserts must come before the inner loop.
    dm->SQLC_DB.executeImmediate(u"EXECUTE BLOCK AS DECLARE S INTEGER = 1; DECLARE M INTEGER; DECLARE K INTEGER; DECLARE G VARCHAR(10);"
         " DECLARE D TIMESTAMP; DECLARE DOC VARCHAR(10); BEGIN"
         " WHILE (S <= 300) DO BEGIN"
         "  G = LPAD(1000 + S, 10, '0');"
         "  INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, SYOZOKU_ID, KANSEIKAN, END_FLG)"
         "  VALUES (:G, 'B' || :S, '現場' || :S, '0000000101', '0000000201', '0000000091', '山田', '契約期間中');"
         "  M = 0;"
         "  WHILE (M < 12) DO BEGIN"
         "   D = DATEADD(-1 DAY TO DATEADD(M + 1 MONTH TO TIMESTAMP '2015-04-01 00:00:00'));"
         "   DOC = LPAD(100000 + S * 12 + M, 10, '0');"
         "   INSERT INTO T_SEIKYU (SEIKYU_ID, SYUKEI_DATE, TAX_KUBUN, TAX_RITSU, S_BE_NEBIKI, S_AF_NEBIKI, S_SYOKEI,"
         "    S_GOKEI, SUMI_FLG) VALUES (:DOC, :D, '税抜き', 8, 0, 0, 100000, 100000, '発行');"
         "   INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, GENBA_ID, KIN_TOTAL, NINKU_KIN, BETTO_KIN, G_BETTO_KIN)"
         "   VALUES (:DOC, '0000000001', :G, 100000, 100000, 0, 1000);"
         "   K = 0;"
         "   WHILE (K < 5) DO BEGIN"
         "    DOC = LPAD(1000000 + (S * 12 + M) * 5 + K, 10, '0');"
         "    INSERT INTO T_KYUYO (KYUYO_ID, SYUKEI_DATE, SYAIN_ID, SYOZOKU_ID, SHIKYU_KEI, KIHON_KIN_TSUKI, KIHON_JIKAN,"
         "     JITSUDO_JIKAN, SUMI_FLG) VALUES (:DOC, :D, '0000000401', '0000000001', 12000, 12000, 8, 8, '発行');"
         "    INSERT INTO T_KYUYO_MEISAI (KYUYO_ID, K_MEISAI_ID, GENBA_ID, KIN_TOTAL, KIHON_JIKAN, JITSUDO_JIKAN)"
         "    VALUES (:DOC, :DOC, :G, 12000, 8, 8);"
         "    K = K + 1;"
         "   END"
         "   M = M + 1;"
         "  END"
         "  S = S + 1;"
         " END END"_s);
    tr.commit();
    ASSERT_TRUE(lookup->Master_Open());
    w = new TF_genba_syukei;
    TF_genba_syukei_sql &d = *w->F_sql;
    // Conditions left on would narrow the result, so the existing rows are switched off before row
    // 1, the period, is switched on.
    for (int n = 1; n <= 9; ++n)
        if (n == 1 || d.hasRow(n)) d.setUsed(n, false);
    d.setUsed(1, true);
    d.E_S_Y->setText(u"2015"_s);
    d.E_S_M->setText(u"4"_s);
    d.E_E_Y->setText(u"2016"_s);
    d.E_E_M->setText(u"3"_s);

    Msg::Script s;
    // The cast is unchecked, so the dialog opened by the search has to be a ConditionDialog.
    s.dialog([](QDialog *dialog) {
        static_cast<ConditionDialog *>(dialog)->A_COMMITExecute();
        return dialog->result();
    });
    QElapsedTimer t;
    t.start();
    w->A_SQLExecute();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    ds::ClientDataSet &rows = syukei->CDS_GENBA_SYUKEI;
    ASSERT_TRUE(rows.isActive());
    // A lower bound: one row per seeded site is required, and further rows are accepted.
    EXPECT_GE(rows.recordCount(), 300);
    std::printf("site totals: %d sites over a year (3,600 invoices, 18,000 statements) in %.0f ms\n",
                rows.recordCount(), ms);
}
