// The training lists and report batches: the plan list of 2,000 plans and
// the guidance record list of 5,000 records of a month opened from the main
// window (from the confirmed conditions to the listed rows), the batch of 100
// record books of 5 lines and 20 attendees and the record-sheet batch of 300
// guidance records of 10 guards, the batch of 100 plan books of 6 lines.
#include "BenchSeed.h"
#include "GuidanceFixture.h"

#include "training/TF_ap_kyoiku.h"
#include "training/TF_kyoiku_j.h"
#include "training/TF_kyoiku_k.h"
#include "training/TF_kyoiku_k_sql.h"
#include "training/TF_shido_j.h"
#include "training/TF_shido_j_sql.h"
#include "ui/TF_preview_vb.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

// Measures two kinds of work on freshly seeded data: opening a list window through its condition
// dialog, and printing a batch up to its preview. The list tests go through openList, which
// answers the dialog and waits for the rows. The batch tests first fill the list dataset with
// listFrom and check its count, then call printBatch, which closes the preview after reading its
// page count. Both helpers return the time together with a count, so that a fast but incomplete
// run fails. TearDown deletes the list windows and flushes deferred deletions before the fixture
// goes.
class TrainingReports : public GuidanceFixture {
protected:
    TrainingReports() : GuidanceFixture(u"training-reports-bench"_s) {}
    void TearDown() override
    {
        delete F_kyoiku_k.data();
        delete F_shido_j.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GuidanceFixture::TearDown();
    }
    // Milliseconds from the confirmed conditions of the list the action
    // opens to its rows listed; the list's row count.
    template <class List, class Conditions>
    std::pair<double, int> openList(const QString &action, QPointer<QWidget> &global, const std::function<void(Conditions *)> &set)
    {
        showActive(main.get());
        QElapsedTimer t;
        Msg::Script s;
        s.dialog([&](QDialog *d) {
            if (auto *c = qobject_cast<Conditions *>(d)) {
                set(c);
                // Started inside the dialog's handler, after the conditions are set, so the time
                // to open the dialog is left out and the clock begins with the confirmation.
                t.start();
                c->A_COMMIT->trigger();
            }
            return d->result();
        });
        main->A(action)->trigger();
        auto *w = qobject_cast<List *>(global.data());
        // EXPECT is used because a fatal assertion cannot return from a function with a result.
        // The next line leaves by hand, and the zero row count then fails the caller's check too.
        EXPECT_TRUE(w);
        if (!w) return {0, 0};
        // The window may still be searching when the action returns, so events are processed until
        // the search is done and the list is active, for at most ten seconds.
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->Searched() && w->list().isActive(); }, 10000));
        return {double(t.nsecsElapsed()) / 1e6, w->list().recordCount()};
    }
    // Milliseconds of a print batch up to its preview; the preview's page count.
    std::pair<double, int> printBatch(const QString &name, QAction *TF_ap_kyoiku::*action)
    {
        // Stays at -1 when no preview appears, which fails the page checks of the batch tests.
        int pages = -1;
        Msg::Script s;
        s.dialog([&pages](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) pages = p->PageCount();
            // Every dialog is rejected, the preview included, so the batch ends without anything
            // being confirmed.
            return int(QDialog::Rejected);
        });
        QElapsedTimer t;
        t.start();
        TF_ap_kyoiku::Run(name, action);
        return {double(t.nsecsElapsed()) / 1e6, pages};
    }
    static void listFrom(ds::ClientDataSet &list, const QString &select)
    {
        list.close();
        list.setCommandText(select);
        list.open();
    }
};

TEST_F(TrainingReports, TwoThousandPlansOpen)
{
    // Keys run from 101 to 2100. The dates cycle through 300 days, from 1 April 2010 to 25 January
    // 2011, so several plans share a date.
    bench::seed(dm->SQLC_DB,
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN"
        " INSERT INTO T_KYOIKU_K (KEIKAKU_ID, KEIKAKU_DATE, KEIKAKU_NAME, SHINNIN, KUBUN_ID, G_SYOZOKU_ID, NENDO, HANKI,"
        " JIKI, SYOZOKU_ID) VALUES (LPAD(100 + :I, 10, '0'), DATEADD(MOD(:I, 300) DAY TO DATE '2010-04-01'),"
        " '計画' || :I, '現任教育', MOD(:I, 2), IIF(MOD(:I, 2) = 1, '0000000001', NULL), 2010, MOD(:I, 2) + 1,"
        " '4月～9月', '0000000001'); I = I + 1; END END"_s);
    // Fixes the current day near the seeded dates before the window opens, so that the result does
    // not depend on the day the bench is run.
    kyoiku->today = [] { return QDate(2011, 1, 20); };
    // The empty function leaves the conditions as the dialog presents them, and these must let all
    // 2,000 plans through.
    const auto [ms, rows] = openList<TF_kyoiku_k, TF_kyoiku_k_sql>(u"A_KYOIKU_K"_s, F_kyoiku_k, [](TF_kyoiku_k_sql *) {});
    EXPECT_EQ(rows, 2000);
    std::printf("training plan list of 2,000 plans (aim < 500 ms): search and list %.0f ms\n", ms);
}

TEST_F(TrainingReports, FiveThousandRecordsOpen)
{
    // MOD(I, 28) keeps every date within 1 to 28 January 2011: record 28 falls on the 1st and
    // record 5000 on the 17th. Sites, customers and guards cycle through small key ranges, so many
    // records share the same ones.
    bench::seed(dm->SQLC_DB,
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 5000) DO BEGIN"
        " INSERT INTO T_SHIDO_J (SHIDO_J_ID, SHIDO_DATE, S_TIME, E_TIME, GENBA_ID, CUST_ID, G_SYOZOKU_ID, S_SYAIN_ID,"
        " SHIDO_BASYO, SHIDO_JIKOU) VALUES (LPAD(:I, 10, '0'), DATEADD(MOD(:I, 28) DAY TO DATE '2011-01-01'),"
        " TIMESTAMP '2011-01-01 09:00', TIMESTAMP '2011-01-01 10:00', LPAD(MOD(:I, 3) + 1, 10, '0'),"
        " LPAD(MOD(:I, 2) + 1, 10, '0'), LPAD(MOD(:I, 3) + 1, 10, '0'), LPAD(MOD(:I, 20) + 1, 10, '0'),"
        " '場所' || :I, '指導事項' || :I);"
        " I = I + 1; END END"_s);
    const auto [ms, rows] = openList<TF_shido_j, TF_shido_j_sql>(u"A_SHIDO_J"_s, F_shido_j, [](TF_shido_j_sql *c) {
        // Switches the date row on without setting its dates, so the values already in the dialog
        // have to cover the seeded month for the count to be 5,000.
        c->SetUsed(GuidanceConditions::RowDate, true);
    });
    EXPECT_EQ(rows, 5000);
    std::printf("guidance record list of 5,000 records (aim < 1000 ms): search and list %.0f ms\n", ms);
}

TEST_F(TrainingReports, HundredBooksInABatch)
{
    // Books get keys 2001 to 2100 and attendees 1001 to 1020. Line keys are 10000 + I * 10 + J,
    // unique while J stays below 10: book 1 has 10011 to 10015, book 2 starts at 10021. The
    // content holds a line break, so the print has to lay out text of two lines.
    bench::seed(dm->SQLC_DB,
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN"
        " WHILE (I <= 20) DO BEGIN INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES (LPAD(1000 + :I, 10, '0'),"
        " 'X' || :I, '受講者' || :I); I = I + 1; END I = 1;"
        " WHILE (I <= 100) DO BEGIN INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID,"
        " JIKAN, NINZU) VALUES (LPAD(2000 + :I, 10, '0'), '実施' || :I, DATE '2024-05-01', '現任教育', 0, 5, 20);"
        " J = 1; WHILE (J <= 5) DO BEGIN INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, NAIYO, JIKAN)"
        " VALUES (LPAD(2000 + :I, 10, '0'), LPAD(10000 + :I * 10 + :J, 10, '0'), '講習' || :J, '内容' || ASCII_CHAR(13)"
        " || ASCII_CHAR(10) || '続き', 1); J = J + 1; END"
        " J = 1; WHILE (J <= 20) DO BEGIN INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES"
        " (LPAD(2000 + :I, 10, '0'), LPAD(1000 + :J, 10, '0')); J = J + 1; END I = I + 1; END END"_s);
    // Keys are zero-padded to ten digits, so comparing them as text orders them as numbers, and
    // this condition keeps just the books from 2001 up. The added AND relies on selectText ending
    // inside a WHERE clause.
    listFrom(kyoiku->CDS_Q_KYOIKU_J,
             TF_kyoiku_j::selectText() + u" AND J.JISSHI_ID > '0000002000' "_s + TF_kyoiku_j::orderText());
    // Fatal on purpose: a batch over a different number of books would give a time that cannot be
    // compared.
    ASSERT_EQ(kyoiku->CDS_Q_KYOIKU_J.recordCount(), 100);
    const auto [ms, pages] = printBatch(u"教育実施簿"_s, &TF_ap_kyoiku::A_KYOIKU_J_IKKATSU);
    // Each book has to fit on one page; a layout that spills over changes this count.
    EXPECT_EQ(pages, 100);
    std::printf("batch of 100 record books, 5 lines and 20 attendees each (aim < 5000 ms): %.0f ms\n", ms);
}

TEST_F(TrainingReports, ThreeHundredRecordSheets)
{
    bench::seed(dm->SQLC_DB,
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN WHILE (I <= 300) DO BEGIN"
        " INSERT INTO T_SHIDO_J (SHIDO_J_ID, SHIDO_DATE, S_TIME, E_TIME, SHIDO_BASYO, SHIDO_JIKOU, S_SYAIN_ID) VALUES"
        " (LPAD(:I, 10, '0'), DATE '2024-05-10', TIMESTAMP '2024-05-10 09:00', TIMESTAMP '2024-05-10 10:00', '場所',"
        " '指導事項' || :I, LPAD(1, 10, '0'));"
        " J = 1; WHILE (J <= 10) DO BEGIN INSERT INTO T_SHIDO_J_SYAIN (SHIDO_J_ID, SYAIN_ID) VALUES (LPAD(:I, 10, '0'),"
        " LPAD(:J, 10, '0')); J = J + 1; END I = I + 1; END END"_s);
    // The statement is written out here and supplies S_SYAIN_NAME through a left join, so a record
    // whose guard is not found stays in the list with an empty name.
    listFrom(kyoiku->CDS_Q_SHIDO_J, u"SELECT J.*, Y.SYAIN_NAME AS S_SYAIN_NAME FROM T_SHIDO_J J LEFT JOIN T_SYAIN Y ON"
                                    " Y.SYAIN_ID = J.S_SYAIN_ID ORDER BY J.SHIDO_J_ID"_s);
    ASSERT_EQ(kyoiku->CDS_Q_SHIDO_J.recordCount(), 300);
    const auto [ms, pages] = printBatch(u"警備員指導実施簿"_s, &TF_ap_kyoiku::A_SHIDO_J_IKKATSU);
    // Just a positive count is required, so this test does not tie the number of pages to the
    // number of records.
    EXPECT_GT(pages, 0);
    std::printf("record-sheet batch of 300 guidance records, 10 guards each (aim < 5000 ms): %.0f ms\n", ms);
}


TEST_F(TrainingReports, HundredPlanBooksInABatch)
{
    bench::seed(dm->SQLC_DB,
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN"
        " WHILE (I <= 100) DO BEGIN INSERT INTO T_KYOIKU_K (KEIKAKU_ID, KEIKAKU_NAME, KEIKAKU_DATE, SHINNIN, KUBUN_ID,"
        " NENDO, HANKI) VALUES (LPAD(2000 + :I, 10, '0'), '計画' || :I, DATE '2024-04-01', '現任教育', 0, 2024, 1);"
        " J = 1; WHILE (J <= 6) DO BEGIN INSERT INTO T_KYOIKU_K_SUB (KEIKAKU_ID, KEIKAKU_SUB_ID, KOSYU_NAME, NAIYO,"
        " JIKAN1, JIKAN2, JIKAN3) VALUES (LPAD(2000 + :I, 10, '0'), LPAD(10000 + :I * 10 + :J, 10, '0'), '講習' || :J,"
        " '内容' || ASCII_CHAR(13) || ASCII_CHAR(10) || '続き', 1, 1, 1); J = J + 1; END I = I + 1; END END"_s);
    // The seeded plans share one date, fiscal year and half, so the key is added to the order to
    // make the sequence of books definite.
    listFrom(kyoiku->CDS_Q_KYOIKU_K, TF_kyoiku_k::selectText() + u" AND K.KEIKAKU_ID > '0000002000' "_s
                                         + TF_kyoiku_k::orderText() + u", K.KEIKAKU_ID"_s);
    ASSERT_EQ(kyoiku->CDS_Q_KYOIKU_K.recordCount(), 100);
    const auto [ms, pages] = printBatch(u"警備員教育計画書"_s, &TF_ap_kyoiku::A_KYOIKU_K_IKKATSU);
    // With six lines, each of two-line content, a plan book must still take a single page.
    EXPECT_EQ(pages, 100);
    std::printf("batch of 100 plan books, 6 lines each (aim < 5000 ms): %.0f ms\n", ms);
}

}
