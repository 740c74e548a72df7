/*
 * Checks what the prints write by recording the calls to the report layer and asking that record
 * afterwards. SetUp installs the recorder, a test fills or opens the engine's datasets, queues an
 * answer for the preview and runs a print action. sheets, written, wasWritten and lastRow then
 * search the recorded calls by kind, cell name, page and row offset. The record grows over all
 * prints of a test, so it has to be cleared between prints that are checked separately.
 */
#include "LedgerFixture.h"

#include "ledgers/TF_ap_daityo.h"
#include "ledgers/TF_genba_daityo.h"
#include "ledgers/TF_genba_syukei.h"
#include "ledgers/TF_genba_syukei_sql.h"
#include "ledgers/TF_tanto_syukei.h"
#include "ledgers/TF_tanto_syukei_sql.h"
#include "ui/Later.h"
#include "ui/TF_preview_vb.h"

#include <QLabel>
#include <QRadioButton>

// The ledger prints on the profit engine's datasets, the engine calls
// recorded and the preview closed as it shows.
class LedgerPrints : public LedgerFixture {
protected:
    LedgerPrints() : LedgerFixture(u"prints"_s) {}
    void SetUp() override
    {
        LedgerFixture::SetUp();
        // The call is recorded before the failure is thrown, so the record also holds the cell
        // that failed. While failOn is empty no named cell matches it.
        ReportOptions::use({.recorder = [this](const XlsCall &c) {
            calls.append(c);
            if (failOn == c.name && c.kind == XlsCall::CellValue) throw std::runtime_error("no cell " + failOn.toStdString());
        }});
    }
    // The preview of the next print is noted and closed.
    void queuePreview()
    {
        // Has to be queued before the print that opens the preview. The name and page count are
        // noted only when the dialog is the preview; the answer is Rejected either way.
        script.dialog([this](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) {
                previews << p->PrintName();
                pagesShown = p->PageCount();
            }
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // The recorder captures this, so it is taken out before the fixture goes away; a later
        // print would otherwise call into a destroyed object.
        ReportOptions::use({});
        // Tests leave their list windows to be deleted here, ahead of the engine whose datasets
        // they use. Where no window was opened the pointer is null and the delete does nothing.
        delete F_genba_syukei.data();
        delete F_tanto_syukei.data();
        LedgerFixture::TearDown();
    }
    void setCompany(const QString &column, const QString &value)
    {
        // A column name cannot be bound as a parameter, so it is joined into the statement while
        // the value is bound. The masters are opened again afterwards so that the new value is
        // read.
        exec(u"UPDATE T_KAISYA SET "_s + column + u" = :V"_s, {{u"V"_s, value}});
        ASSERT_TRUE(lookup->Master_Open());
    }

    // The sheets of the pages in order.
    QStringList sheets() const
    {
        // Keeps the order in which pages were added, so a sheet used for two pages appears twice.
        QStringList out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::PageAdd) out << c.name;
        return out;
    }
    // The value written into the named cell at that page and row offset
    // (invalid when it was not written).
    QVariant written(const QString &name, int page, int row = 0) const
    {
        // The loop runs to the end, so the last write to a cell wins. A null value that was
        // written looks the same as no write here; wasWritten tells the two apart.
        QVariant v;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == name && c.page == page && c.row == row) v = c.value;
        return v;
    }
    bool wasWritten(const QString &name, int page, int row = 0) const
    {
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == name && c.page == page && c.row == row) return true;
        return false;
    }
    // The last row offset written into the named cell, and on which page.
    std::pair<int, int> lastRow(const QString &name) const
    {
        // Pages count from 1 and offsets from 0, so {0, -1} means the cell was not written at all.
        // The result is the last write in call order, not the largest offset.
        std::pair<int, int> at{0, -1};
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == name) at = {c.page, c.row};
        return at;
    }
    void ledger(int months)
    {
        // Opening S01 first loads the card and the guards from the seed; only the month rows are
        // then replaced by made-up ones. Row 3, for example, has key 0000000003, month M3 and
        // sales of 3,000. A failed assertion leaves this helper, not the test that called it.
        ASSERT_TRUE(syukei->GENBA_DAITYO_OPEN(u"S01"_s, true));
        ds::ClientDataSet &d = syukei->CDS_DAITYO_TMP;
        d.emptyDataSet();
        for (int i = 1; i <= months; ++i) {
            d.append();
            d[u"SEIKYU_ID"_s].setValue(key(i));
            d[u"TSUKI"_s].setValue(u"M%1"_s.arg(i));
            d[u"SEIKYU"_s].setValue(1000.0 * i);
            d.post();
        }
    }
    void printLedger()
    {
        queuePreview();
        TF_ap_daityo w;
        // The name is built from the current site word, so a test that changes the word gets the
        // matching title without passing it in.
        w.SetPrintName(dm->siteWord() + u"台帳"_s);
        w.A_GENBA_DAITYOExecute();
    }
    // Site totals rows "code" with the rate given (null: none).
    void siteTotals(const QList<QVariant> &rates)
    {
        // Builds the rows without a query. Each is consistent in itself: 1,000 sales less 100
        // discount and 500 pay leave 400. An empty list leaves an open dataset with no rows, the
        // case of nothing selected.
        ds::ClientDataSet &d = syukei->CDS_GENBA_SYUKEI;
        d.close();
        d.createDataSet();
        int i = 0;
        for (const QVariant &r : rates) {
            d.append();
            d[u"GENBA_ID"_s].setValue(key(++i));
            d[u"GENBA_CD"_s].setValue(u"G%1"_s.arg(i));
            d[u"SEIKYU"_s].setValue(1000.0);
            d[u"SEIKYU_NEBIKI"_s].setValue(-100.0);
            d[u"KYUYO"_s].setValue(500.0);
            d[u"RIEKI"_s].setValue(400.0);
            d[u"RIEKI_RITSU"_s].setValue(r);
            d.post();
        }
    }

    QList<XlsCall> calls;
    // Name of the cell whose value is to fail.
    QString failOn;
    // Grows over the whole test and is not cleared with calls, so a second print's name is at
    // index 1.
    QStringList previews;
    int pagesShown = 0;
    Msg::Script script;
};

TEST_F(LedgerPrints, PagesHoldThePageRowsPlusOneLines)
{
    // A page takes 36 months: row 36 lands on offset 35 of page 1, row 37 on offset 0 of page 2.
    // Without rows one page is still printed and no month cell is written, hence {0, -1}.
    const struct {
        int rows, pages, lastPage, lastOffset;
    } cases[] = {{36, 1, 1, 35}, {37, 2, 2, 0}, {0, 1, 0, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        calls.clear();
        ledger(c.rows);
        printLedger();
        // The guards' sheet follows the month pages once, however many of those there are.
        QStringList expected(c.pages, u"業務台帳1"_s);
        expected << u"業務台帳2"_s;
        EXPECT_EQ(sheets(), expected);
        EXPECT_EQ(lastRow(u"**TSUKI"_s), (std::pair{c.lastPage, c.lastOffset}));
        for (int page = 1; page <= c.pages; ++page) {
            EXPECT_EQ(written(u"**TITLE"_s, page).toString(), dm->siteWord() + u"台帳"_s);
            EXPECT_TRUE(wasWritten(u"**NINKU_NAME"_s, page));
        }
        // The guards' part: its own page, the heading without "**NINKU_NAME".
        EXPECT_TRUE(wasWritten(u"**TITLE"_s, c.pages + 1));
        EXPECT_FALSE(wasWritten(u"**NINKU_NAME"_s, c.pages + 1));
    }
    // No guards: a second part of one page with the heading only.
    calls.clear();
    ledger(2);
    // Done after ledger, which loads the guards anew each time it opens the site.
    syukei->CDS_GENBA_SYAIN.emptyDataSet();
    printLedger();
    EXPECT_EQ(sheets(), (QStringList{u"業務台帳1"_s, u"業務台帳2"_s}));
    EXPECT_EQ(lastRow(u"**SYAIN"_s).second, -1);
    // The site code still stands on the guards' page although no guard line was written.
    EXPECT_EQ(written(u"**NO"_s, 2).toString(), u"S01"_s);

    // Persons: 56 lines a page.
    for (const auto &[rows, pages] : {std::pair{56, 1}, {57, 2}}) {
        calls.clear();
        // The persons are made up as well, with nothing but a name in each row, since page breaks
        // and the count are all that is checked.
        ds::ClientDataSet &d = syukei->CDS_TANTO_SYUKEI;
        d.close();
        d.createDataSet();
        for (int i = 0; i < rows; ++i) {
            d.append();
            d[u"KANSEIKAN"_s].setValue(u"P%1"_s.arg(i));
            d.post();
        }
        queuePreview();
        TF_ap_daityo w;
        w.SetPrintName(u"担当者別集計表"_s);
        w.SetPrintTitle(u"契約先担当者別集計表"_s);
        w.A_TANTO_SYUKEIExecute();
        EXPECT_EQ(sheets(), QStringList(pages, u"担当者別集計表"_s)) << rows;
        EXPECT_EQ(written(u"**TOTAL"_s, pages).toString(), u"合　　　計　（　%1 件　）"_s.arg(rows));
        // The total belongs on the last page. With 56 rows that is page 1 itself, so its absence
        // from page 1 is checked for the 57-row case alone.
        EXPECT_FALSE(wasWritten(u"**TOTAL"_s, 1) && pages == 2);
    }
}

TEST_F(LedgerPrints, LedgerHeadingCases)
{
    setCompany(u"NINKU_NAME"_s, u"人工"_s);
    setCompany(u"K_SHIMEBI"_s, u"末日"_s);
    ledger(1);
    ds::ClientDataSet &g = syukei->CDS_GENBA;
    // Friday joins the seeded Monday and Wednesday, which gives 月水金 in the heading.
    g.edit();
    g[u"FRI"_s].setValue(u"○"_s);
    g[u"HITSUYO_SU"_s].setValue(2);
    // A bare time of day sits on 1899/12/30, day zero of the Delphi date type. The heading shows
    // the time alone, with no leading zero on the hour.
    g[u"START_TIME"_s].setValue(QDateTime(QDate(1899, 12, 30), QTime(8, 0)));
    g[u"END_TIME"_s].setValue(QDateTime(QDate(1899, 12, 30), QTime(17, 0)));
    g[u"START_DATE"_s].setValue(day(2015, 4, 1));
    g[u"END_DATE"_s].setValue(day(2016, 3, 31));
    g.post();
    printLedger();
    EXPECT_EQ(written(u"**KADOBI"_s, 1).toString(), u"月水金"_s);
    EXPECT_EQ(written(u"**YOTEI_SU"_s, 1).toString(), u"2人/日"_s);
    EXPECT_EQ(written(u"**JIKAN"_s, 1).toString(), u"8:00～17:00"_s);
    EXPECT_EQ(written(u"**KIKAN"_s, 1).toString(), u"2015/04/01～2016/03/31"_s);
    EXPECT_EQ(written(u"**NINKU_NAME"_s, 1).toString(), u"人工売上"_s);
    EXPECT_EQ(written(u"**K_SHIMEBI"_s, 1).toString(), u"末日"_s);
    EXPECT_EQ(written(u"**S_SHIMEBI"_s, 2).toString(), u"末日"_s);
    EXPECT_EQ(written(u"**SEIKYU"_s, 1).toDouble(), 1000.0);   // a value, not text

    calls.clear();
    // The card is edited in place and ledger is not called again, because opening the site would
    // replace these edits with the seeded row. With no end date the period stays open after the
    // wave dash.
    g.edit();
    for (const char *day : {"MON", "WED", "FRI"}) g[QString::fromLatin1(day)].clear();
    g[u"END_DATE"_s].clear();
    g.post();
    printLedger();
    EXPECT_EQ(written(u"**KADOBI"_s, 1).toString(), QString());
    EXPECT_EQ(written(u"**KIKAN"_s, 1).toString(), u"2015/04/01～"_s);
}

TEST_F(LedgerPrints, SiteWordNamesTitlesButNotSheets)
{
    // Changes what siteWord returns, so the titles below follow it while the template's sheet
    // names stay the same.
    setCompany(u"GENBA_NAME"_s, u"警備先"_s);
    ledger(1);
    printLedger();
    EXPECT_EQ(previews, QStringList{u"警備先台帳"_s});
    EXPECT_EQ(written(u"**TITLE"_s, 1).toString(), u"警備先台帳"_s);
    EXPECT_EQ(sheets(), (QStringList{u"業務台帳1"_s, u"業務台帳2"_s}));
    calls.clear();
    siteTotals({});
    queuePreview();
    TF_ap_daityo w;
    w.SetPrintName(u"警備先別集計表"_s);
    w.A_GENBA_SYUKEIExecute();
    EXPECT_EQ(written(u"**TITLE"_s, 1).toString(), u"警備先別集計表"_s);
    EXPECT_EQ(previews.value(1), u"警備先別集計表"_s);
    // A title of no report: no template, no preview.
    TF_ap_daityo none;
    // This is the name of the template's sheet, but with the site word now 警備先 it is no longer the
    // title of a report. The print throws before a template is chosen, so the template name stays
    // empty and the rows per page stay 0.
    none.SetPrintName(u"業務別集計表"_s);
    Msg::Script s;
    EXPECT_ANY_THROW(none.A_GENBA_SYUKEIExecute());
    EXPECT_TRUE(none.TemplateName().isEmpty());
    EXPECT_EQ(none.PageRows(), 0);
    EXPECT_TRUE(F_preview_vb.isNull());
}

TEST_F(LedgerPrints, SiteTotalsRowsRatesAndTotals)
{
    // Twelve rows, of which only the first two have a rate; the others are null.
    QList<QVariant> rates(12, QVariant());
    rates[0] = 33.6842;
    rates[1] = -12.5;
    siteTotals(rates);
    ds::ClientDataSet &d = syukei->CDS_GENBA_SYUKEI;
    // The thirteenth row holds pay that belongs to no site. Its rate is left unset because there
    // are no sales to divide by.
    d.append();
    d[u"GENBA_ID"_s].setValue(u"9999999999"_s);
    d[u"GENBA_CD"_s].setValue(u"*"_s);
    d[u"GENBA_NAME"_s].setValue(TF_genba_syukei::unallocatedName());
    d[u"SEIKYU"_s].setValue(0.0);
    d[u"SEIKYU_NEBIKI"_s].setValue(0.0);
    d[u"KYUYO"_s].setValue(20000.0);
    d[u"RIEKI"_s].setValue(-20000.0);
    d.post();
    queuePreview();
    TF_ap_daityo w;
    w.SetPrintName(dm->siteWord() + u"別集計表"_s);
    w.A_GENBA_SYUKEIExecute();
    // The dataset holds percent and the cell takes a fraction: 33.6842 becomes 0.336842. For a
    // null rate the cell is not written at all.
    EXPECT_DOUBLE_EQ(written(u"**RITSU"_s, 1, 0).toDouble(), 0.336842);
    EXPECT_DOUBLE_EQ(written(u"**RITSU"_s, 1, 1).toDouble(), -0.125);
    EXPECT_FALSE(wasWritten(u"**RITSU"_s, 1, 2));
    EXPECT_EQ(written(u"**GENBA"_s, 1, 12).toString(), TF_genba_syukei::unallocatedName());
    EXPECT_FALSE(wasWritten(u"**RITSU"_s, 1, 12));
    EXPECT_EQ(written(u"**TOTAL"_s, 1).toString(), u"合　　　計　（　13 件　）"_s);
    // Twelve made-up rows plus the unallocated one: sales 12 × 1,000 + 0, pay 12 × 500 + 20,000 =
    // 26,000, profit 12 × 400 - 20,000 = -15,200, discount 12 × -100.
    EXPECT_DOUBLE_EQ(written(u"**SUM_SEIKYU"_s, 1).toDouble(), 12000.0);
    EXPECT_DOUBLE_EQ(written(u"**SUM_KYUYO"_s, 1).toDouble(), 26000.0);
    EXPECT_DOUBLE_EQ(written(u"**SUM_RIEKI"_s, 1).toDouble(), -15200.0);
    EXPECT_DOUBLE_EQ(written(u"**SUM_NEBIKI"_s, 1).toDouble(), -1200.0);

    // Nothing selected: one page, the heading, 0 件 and empty sums.
    calls.clear();
    siteTotals({});
    queuePreview();
    w.A_GENBA_SYUKEIExecute();
    EXPECT_EQ(sheets(), QStringList{u"業務別集計表"_s});
    EXPECT_EQ(written(u"**TOTAL"_s, 1).toString(), u"合　　　計　（　0 件　）"_s);
    EXPECT_TRUE(wasWritten(u"**SUM_SEIKYU"_s, 1));
    // The sum cell is written even without rows; its value may be null or zero, but no other
    // number.
    EXPECT_FALSE(written(u"**SUM_SEIKYU"_s, 1).isValid() && written(u"**SUM_SEIKYU"_s, 1).toDouble() != 0);
    EXPECT_EQ(written(u"**GENBA_NAME"_s, 1).toString(), dm->siteWord());
}

TEST_F(LedgerPrints, WindowsPrintTheirKindAndPeriodAndRecoverFromAFailure)
{
    // Gives the seeded destination a person in charge, the name expected in the first printed
    // line.
    exec(u"UPDATE T_BASYO SET TANTO = '高橋'"_s);
    auto *people = new TF_tanto_syukei;
    TF_tanto_syukei_sql &d = *people->F_sql;
    d.E_S_Y->setText(u"2015"_s);
    d.E_S_M->setText(u"4"_s);
    d.E_E_Y->setText(u"2016"_s);
    d.E_E_M->setText(u"3"_s);
    d.setUsed(1, true);
    // The choice of person changes the printed title to 請求先担当者別集計表, while the preview keeps the
    // plain report name.
    d.RB_B_TANTO->setChecked(true);
    // Presses the dialog's own commit action and hands back its result. The cast is unchecked, so
    // this answer may only be queued for a ConditionDialog.
    auto commit = [](QDialog *dlg) {
        static_cast<ConditionDialog *>(dlg)->A_COMMITExecute();
        return dlg->result();
    };
    script.dialog(commit);
    people->A_SQLExecute();
    ASSERT_TRUE(people->A_PRINT->isEnabled());
    queuePreview();
    people->A_PRINT->trigger();
    EXPECT_EQ(previews, QStringList{u"担当者別集計表"_s});
    EXPECT_EQ(written(u"**TITLE"_s, 1).toString(), u"請求先担当者別集計表"_s);
    EXPECT_EQ(written(u"**DATE"_s, 1).toString(), u"【2015年4月～2016年3月】"_s);
    EXPECT_EQ(written(u"**KANSEIKAN"_s, 1, 0).toString(), u"高橋"_s);
    EXPECT_TRUE(people->PrintedFlg());

    // The site totals: a template cell that fails shows its error, no preview,
    // and the list is back on its row with its display released.
    auto *sites = new TF_genba_syukei;
    sites->F_sql->setUsed(1, false);
    script.dialog(commit);
    sites->A_SQLExecute();
    ds::ClientDataSet &l = syukei->CDS_GENBA_SYUKEI;
    ASSERT_GE(l.recordCount(), 1);
    // Standing on the last row makes a list that was merely left on its first row show up whenever
    // there are several.
    l.last();
    const QString row = l[u"GENBA_ID"_s].asString();
    failOn = u"**RIEKI"_s;
    // The earlier dialogs have already left entries, so the failed print is measured against these
    // counts. No preview answer is queued because none should open.
    const int shown = int(previews.size());
    const int errors = int(script.records.size());
    sites->A_PRINT->trigger();
    EXPECT_EQ(previews.size(), shown);
    ASSERT_EQ(script.records.size(), errors + 1);
    EXPECT_EQ(script.records.constLast().icon, Msg::IconError);
    EXPECT_TRUE(F_preview_vb.isNull());
    EXPECT_EQ(l[u"GENBA_ID"_s].asString(), row);
    EXPECT_FALSE(l.controlsDisabled());
    // The flag is set even though the print failed.
    EXPECT_TRUE(sites->PrintedFlg());
    // No rebuild on reactivation after a print.
    main->AutoRefresh = u"True"_s;
    int runs = 0;
    // Counts each opening of the list. The hook refers to a local variable and the dataset belongs
    // to the fixture, so it is removed again below.
    l.afterOpen = [&runs](ds::ClientDataSet &) { ++runs; };
    sites->FormActivate();
    // Runs the postponed work now, so that a count of zero means no rebuild was scheduled rather
    // than one still waiting.
    Later::runPending();
    l.afterOpen = nullptr;
    EXPECT_EQ(runs, 0);
}
