// Printing several invoices: the pick list, the print run into one preview,
// and the print settings of one invoice.
#include "billing/SeikyuPickers.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_ap_seikyu.h"
#include "billing/TF_seikyu.h"
#include "billing/TF_seikyu_p_option.h"
#include "billing/TF_seikyu_print.h"
#include "support/WindowFixture.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"
#include "ui/TF_progress.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Keys are text as TDM_db_m::formatKey writes them, so rows inserted by plain SQL match the values
// handed to the module's fields. The tests keep one number range per table: client 101,
// destinations from 201, sites from 301, extra item 401.
QString key(int n) { return TDM_db_m::formatKey(n); }

// Five saved invoices of January 2011, one per destination B1..B5, each with
// one site heading and one man-day line; the third carries a tax-exempt item.
class SeikyuPrint : public WindowFixture {
protected:
    SeikyuPrint() : WindowFixture(QStringLiteral("seikyuprint"), {.mainWindow = true}) {}

    // The base class goes first because dm and lookup are used from here on. The master rows are
    // in place before Master_Open, and the masters are open before an invoice is built on them.
    // The recorder is installed last, so building the invoices leaves nothing in calls.
    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return u"現場"_s; };
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        billing::installPickers(*seikyu);
        exec(u"UPDATE T_KAISYA SET TAX_RITSU = 10, TAX_KUBUN = '税抜き', GENBA_NAME = '現場', KAISYA_NAME = '警備'"_s);
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C1', '東和建設')"_s.arg(key(101)));
        exec(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, KAZEI_KUBUN, TANKA)"
               " VALUES ('%1', 'I1', '立替交通費', '非課税', 3000)"_s.arg(key(401)));
        for (int i = 1; i <= 5; ++i) {
            // Each single arg() fills every occurrence of the lowest number still open, so the
            // plain i serves both the code and the name: for i = 2 the row reads 'B2' and '請求先2'.
            // The order of the arg() calls therefore has to follow the place numbers.
            exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, HASU_SYORI, TAX_OUT) VALUES"
                   " ('%1', 'B%2', '請求先%2', '%3', '四捨五入', '税抜き合計')"_s.arg(key(200 + i)).arg(i).arg(key(101)));
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, END_FLG)"
                   " VALUES ('%1', 'S%2', '現場%2', '%3', '%4', '契約期間中')"_s.arg(key(300 + i)).arg(i).arg(key(101), key(200 + i)));
        }
        ASSERT_TRUE(lookup->Master_Open());
        // The array counts from 0 and the invoices from 1, hence options[i - 1]. Invoices 1 and 3
        // take RB1, 2 and 5 take RB3, and 4 takes RB2. The expected page kinds of the print tests
        // depend on this order and on i == 3 being the exempt one.
        const char *options[] = {"RB1", "RB3", "RB1", "RB2", "RB3"};
        for (int i = 1; i <= 5; ++i) invoices << makeInvoice(i, QString::fromLatin1(options[i - 1]), i == 3);
        // The last makeInvoice leaves its invoice open. The sets are closed, lines before the
        // invoice, so that each test starts without a current invoice and can check what a print
        // run leaves open.
        for (ds::ClientDataSet *d : {&seikyu->CDS_S_BETTO, &seikyu->CDS_S_NINKU, &seikyu->CDS_S_MIDASHI, &seikyu->CDS_SEIKYU})
            d->close();
        seikyu->SetSeikyuY(2011);
        seikyu->SetSeikyuM(1);

        // The recorder logs each call, samples the progress bar when a page is added, and only
        // then runs onCall, so a hook that cancels the run cannot disturb the sample of the same
        // call. F_progress is tested because it is null outside a run.
        ReportOptions::use({.printFolder = QStringLiteral(PRINT_FOLDER), .recorder = [this](const XlsCall &c) {
                                calls << c;
                                if (c.kind == XlsCall::PageAdd && F_progress)
                                    progress << QPair<int, int>(F_progress->PB_NOW->maximum(), F_progress->PB_NOW->value());
                                if (onCall) onCall(c);
                            }});
    }
    void TearDown() override
    {
        // The recorder captures this, so it is withdrawn before the fixture goes. The module was
        // built on dm and is destroyed before the base class tears down.
        ReportOptions::use({});
        seikyu.reset();
        WindowFixture::TearDown();
    }

    // Builds the invoice through the module as an edit would: open as new, fill in the defaults,
    // add heading and lines, commit. The heading is posted before its lines are appended. The
    // amounts differ by n, 20000 for the first and 60000 for the third, and the key is read after
    // the commit.
    QString makeInvoice(int n, const QString &option, bool exempt)
    {
        ds::ClientDataSet &inv = seikyu->CDS_SEIKYU;
        seikyu->SEIKYU_OPEN(QString(), u"新規"_s);
        seikyu->INS_INI(key(101), key(200 + n), QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
        seikyu->CDS_S_MIDASHI.append();
        seikyu->CDS_S_MIDASHI.fieldByName(u"GENBA_ID"_s).setValue(key(300 + n));
        seikyu->CDS_S_MIDASHI.post();
        seikyu->CDS_S_NINKU.append();
        seikyu->CDS_S_NINKU.fieldByName(u"MEISAI_DATE"_s).setValue(QDateTime(QDate(2011, 1, 10), QTime(0, 0)));
        seikyu->CDS_S_NINKU.fieldByName(u"SU"_s).setValue(1);
        seikyu->CDS_S_NINKU.fieldByName(u"KIHON_KIN"_s).setValue(20000 * n);
        seikyu->CDS_S_NINKU.post();
        if (exempt) {
            seikyu->CDS_S_BETTO.append();
            seikyu->CDS_S_BETTO.fieldByName(u"BETTO_ID"_s).setValue(key(401));
            seikyu->CDS_S_BETTO.fieldByName(u"SU"_s).setValue(1);
            seikyu->CDS_S_BETTO.post();
        }
        // The set may already be in edit or insert state at this point, so edit() is called only
        // from Browse.
        if (inv.state() == ds::DataSetState::Browse) inv.edit();
        inv.fieldByName(u"SEIKYU_FORMAT"_s).setValue(u"A4縦"_s);
        inv.fieldByName(u"SEIKYU_MEISAI_FORMAT"_s).setValue(u"A4縦"_s);
        inv.fieldByName(u"P_OPTION1"_s).setValue(option);
        inv.post();
        EXPECT_TRUE(seikyu->SEIKYU_COMMIT());
        // Guards the fixture itself: the third invoice prints on the exempt template only if its
        // 3,000 yen item has reached the exempt subtotal.
        if (exempt) EXPECT_NE(inv.fieldByName(u"S_SYOKEI_HIKAZEI"_s).asFloat(), 0);
        return inv.fieldByName(u"SEIKYU_ID"_s).asString();
    }

    // The invoice list's statement over the data module's month.
    static void prepare(ds::ClientDataSet &d)
    {
        // Year and month are read from the module when the form calls this function, so a test
        // that wants another month sets it before it creates the pick list.
        d.setCommandText(TF_seikyu::baseQuery() + TF_seikyu::orderBy(false));
        d.setParam(u"SEIKYU_Y"_s, DM_db_seikyu->SeikyuY);
        d.setParam(u"SEIKYU_M"_s, DM_db_seikyu->SeikyuM);
    }
    // Marks the rows (from 1) of the open pick list.
    static void mark(TF_seikyu_print &pick, std::initializer_list<int> rows)
    {
        // Each row is counted from the top again, so the numbers may come in any order. Toggle
        // flips the mark, so a row named twice would end up unmarked.
        for (int r : rows) {
            pick.List().first();
            for (int i = 1; i < r; ++i) pick.List().next();
            pick.Toggle();
        }
    }

    // One page of the preview: "S" summary or "D" detail, "h" when it came
    // from the tax-exempt template, then its page number.
    struct Page {
        QString kind;
        int pageNo = 0;
    };
    // Runs the print of the marked rows; the preview's pages.
    QList<Page> run(Msg::Script &script)
    {
        QList<Page> pages;
        // The pages are read inside the handler because the preview is gone once the run returns.
        // Any other dialog is closed with 0 and adds no page, which the callers then see as
        // missing pages.
        script.dialog([&](QDialog *d) {
            auto *preview = qobject_cast<TF_preview_vb *>(d);
            if (!preview) return 0;
            const XlsReport &rep = preview->XlsReport1;
            for (int p = 1; p <= rep.pageCount(); ++p) {
                Page page;
                // A sheet name starting with 明細 makes a "D" page, any other an "S" page. The "h"
                // is added once for each cell reading 非課税計, so "Sh" also says that the page has
                // exactly one such cell.
                page.kind = rep.pageSheetName(p).startsWith(u"明細"_s) ? u"D"_s : u"S"_s;
                for (const auto &[pos, cell] : rep.pageData(p).cells)
                    if (cell.value.toString() == u"非課税計"_s) page.kind += u'h';
                pages << page;
            }
            return 0;
        });
        // Records of an earlier run in the same test are dropped, since the page numbers below are
        // matched by counting from the first recorded call.
        calls.clear();
        progress.clear();
        TF_ap_seikyu::Run({.printName = u"請求書"_s,
                           .action = &TF_ap_seikyu::A_SEIKYUSYO_IKKATSUExecute,
                           .dataset = &seikyu->CDS_SEIKYU_PRINT,
                           .keyFields = {u"SEIKYU_ID"_s}});
        // The preview's pages and the recorded calls are joined by order alone: the first
        // **PAGE_NO value belongs to the first page, the second to the second. This holds as long
        // as each page writes its number once; a page without a write keeps 0.
        int i = 0;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == u"**PAGE_NO"_s && i < pages.size()) pages[i++].pageNo = c.value.toInt();
        return pages;
    }
    static QStringList kinds(const QList<Page> &pages)
    {
        QStringList out;
        for (const Page &p : pages) out << p.kind + QString::number(p.pageNo);
        return out;
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    QStringList invoices;
    QList<XlsCall> calls;
    QList<QPair<int, int>> progress;   // bar maximum and position at each page
    // Empty unless a test sets it. A hook that captures a test's locals must be cleared before
    // they go out of scope.
    std::function<void(const XlsCall &)> onCall;
};

TEST_F(SeikyuPrint, PickListMarksAndCounts)
{
    TF_seikyu_print pick(&SeikyuPrint::prepare);
    Msg::Script script;
    // The checks run inside the handler, while Exec holds the dialog open, because the buttons and
    // the warning have to be tried on a live dialog.
    script.dialog([&](QDialog *d) {
        d->show();
        EXPECT_EQ(pick.L_SU->text(), u"0 / 5"_s);
        pick.A_ALL_ON->trigger();
        EXPECT_EQ(pick.L_SU->text(), u"5 / 5"_s);
        pick.List().first();
        pick.List().next();
        // Unmarking the second row has to leave the cursor on it and set CHOICE back to null
        // rather than to a zero, so the key is noted before the toggle and compared after it.
        const QString second = pick.List().fieldByName(u"SEIKYU_ID"_s).asString();
        pick.Toggle();
        EXPECT_EQ(pick.L_SU->text(), u"4 / 5"_s);
        EXPECT_EQ(pick.List().fieldByName(u"SEIKYU_ID"_s).asString(), second);
        EXPECT_TRUE(pick.List().fieldByName(u"CHOICE"_s).isNull());
        pick.BB_ALL_OFF->click();
        EXPECT_EQ(pick.L_SU->text(), u"0 / 5"_s);
        // OK with nothing marked: the warning, the list stays whole and open.
        pick.BB_OK->click();
        EXPECT_FALSE(pick.OkFlg);
        EXPECT_EQ(pick.List().recordCount(), 5);
        // Enter on a grid row marks it; OK then closes.
        pick.RxDBGrid1->setFocus();
        QTest::keyClick(pick.RxDBGrid1, Qt::Key_Return);
        EXPECT_EQ(pick.L_SU->text(), u"1 / 5"_s);
        pick.BB_OK->click();
        EXPECT_TRUE(pick.OkFlg);
        return int(QDialog::Accepted);
    });
    // The answer to the warning has to be scripted before Exec, which returns only after the
    // dialog has closed. The first record is the pick list itself and the second the warning.
    script.answer(Msg::Ok);
    Msg::Exec(&pick);
    ASSERT_EQ(script.records.size(), 2);
    EXPECT_EQ(script.records[1].text, TF_seikyu_print::nothingMarkedText());
    EXPECT_EQ(script.records[1].icon, Msg::IconWarning);
    // In the list's order: destination codes B1..B5.
    QStringList order;
    // Only one row was marked when OK closed the list, yet all five are still there: OK does not
    // reduce the list to the marked rows. The print run therefore has to look at the marks itself.
    for (pick.List().first(); !pick.List().eof(); pick.List().next())
        order << pick.List().fieldByName(u"SEIKYU_ID"_s).asString();
    EXPECT_EQ(order, invoices);
}

TEST_F(SeikyuPrint, AnEmptyPickListTogglesNothing)
{
    // No invoice exists for February. With no current row, Toggle and AllOn must neither raise nor
    // count anything, and the caption still has to read "0 / 0".
    seikyu->SetSeikyuM(2);
    TF_seikyu_print pick(&SeikyuPrint::prepare);
    pick.show();
    pick.Toggle();
    pick.AllOn();
    EXPECT_EQ(pick.L_SU->text(), u"0 / 0"_s);
    EXPECT_EQ(pick.SelCount, 0);
}

TEST_F(SeikyuPrint, RunPrintsTheMarkedInvoicesEachOnItsOwnTemplateFromPageOne)
{
    TF_seikyu_print pick(&SeikyuPrint::prepare);
    pick.show();
    // Rows 1, 3 and 5 leave gaps at 2 and 4. A page is added when the bar stands at the number of
    // rows already passed, so the third row shows 2 and the fifth 4. Each invoice starts again at
    // page 1.
    mark(pick, {1, 3, 5});
    Msg::Script script;
    const QList<Page> pages = run(script);
    // RB1 plain, RB1 with the exempt part on its template, RB3.
    EXPECT_EQ(kinds(pages), (QStringList{u"S1"_s, u"Sh1"_s, u"D1"_s}));
    // The bar counts all five rows and moves on unmarked ones too.
    EXPECT_EQ(progress, (QList<QPair<int, int>>{{5, 0}, {5, 2}, {5, 4}}));
    // The preview is the only dialog the run may show; any further message would count as
    // unexpected.
    EXPECT_EQ(script.unexpectedCount(), 0);
    EXPECT_FALSE(F_progress);
    EXPECT_FALSE(F_preview_vb);
    // The run ends with the invoice closed, and nothing saved or marked issued.
    EXPECT_FALSE(seikyu->CDS_SEIKYU.isActive());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_SEIKYU WHERE SUMI_FLG IS NOT NULL"_s).toInt(), 0);
}

TEST_F(SeikyuPrint, CancelAndErrorsStillShowThePagesWritten)
{
    TF_seikyu_print pick(&SeikyuPrint::prepare);
    pick.show();
    pick.AllOn();
    {
        SCOPED_TRACE("cancel after the third invoice");
        int ended = 0;
        onCall = [&](const XlsCall &c) {
            // Only page ends are counted, and each of the first three invoices gives one page. The
            // flag set at the third end has to stop the run before invoice 4, while the three
            // finished pages still reach the preview.
            if (c.kind == XlsCall::PageEnd && ++ended == 3 && F_progress) F_progress->SetCancelFlg(true);
        };
        Msg::Script script;
        const QList<Page> pages = run(script);
        EXPECT_EQ(kinds(pages), (QStringList{u"S1"_s, u"D1"_s, u"Sh1"_s}));
        EXPECT_EQ(script.unexpectedCount(), 0);
        // The last invoice opened stays open.
        EXPECT_EQ(seikyu->CDS_SEIKYU.fieldByName(u"SEIKYU_ID"_s).asString(), invoices[2]);
        // The hook refers to ended, which goes out of scope with this block, and the next run
        // would call it again.
        onCall = {};
    }
    {
        SCOPED_TRACE("the second invoice raises");
        // The second invoice prints as a detail page, so an unusable detail format stops the run
        // there. The marks from AllOn are still set, so the first invoice has been written by then
        // and must appear in the preview; the error message is the second record.
        exec(u"UPDATE T_SEIKYU SET SEIKYU_MEISAI_FORMAT = 'XX' WHERE SEIKYU_ID = '%1'"_s.arg(invoices[1]));
        Msg::Script script;
        script.answer(Msg::Ok);
        const QList<Page> pages = run(script);
        EXPECT_EQ(kinds(pages).first(), u"S1"_s);
        ASSERT_EQ(script.records.size(), 2);
        EXPECT_EQ(script.records[1].icon, Msg::IconError);
        EXPECT_FALSE(F_progress);
    }
}

// Print settings: what the invoice stores after OK without changes.
TEST_F(SeikyuPrint, SettingsLoadAndStoreTheInvoicesOptions)
{
    // The stored values go onto cleared fields, and the expected ones are what an untouched dialog
    // writes back. A null expectation accepts null or empty text. The single flag "1" comes back
    // padded as "100", "111" in P_OPTION6 loses its first character to "011", and the layout "B5",
    // which is not among the choices, is stored as empty.
    struct Case {
        const char *name;
        QVariantMap stored;
        QVariantMap expected;
    } cases[] = {
        {"nothing stored",
         {{"SEIKYU_FORMAT", u"A4縦"_s}},
         {{"P_OPTION1", u"RB2"_s}, {"P_OPTION3", u"RB7"_s}, {"P_OPTION5", u"000"_s}, {"P_OPTION6", u"000"_s},
          {"P_OPTION7", u"0000"_s}, {"P_OPTION8", QVariant()}, {"P_OPTION9", QVariant()}, {"P_OPTION2", QVariant()},
          {"SEIKYU_FORMAT", u"A4縦"_s}, {"P_OPTION4", u"keep"_s}}},
        {"one flag", {{"P_OPTION5", u"1"_s}}, {{"P_OPTION5", u"100"_s}}},
        {"remarks", {{"P_OPTION7", u"1010"_s}}, {{"P_OPTION7", u"1010"_s}}},
        {"first character of P_OPTION6", {{"P_OPTION6", u"111"_s}}, {{"P_OPTION6", u"011"_s}}},
        {"unknown layout", {{"SEIKYU_FORMAT", u"B5"_s}, {"SEIKYU_MEISAI_FORMAT", u"A4縦　時間2段"_s}},
         {{"SEIKYU_FORMAT", u""_s}, {"SEIKYU_MEISAI_FORMAT", u"A4縦　時間2段"_s}}},
        {"ones", {{"P_OPTION8", u"1"_s}, {"P_OPTION9", u"1"_s}, {"P_OPTION2", u"1"_s}, {"P_OPTION1", u"RB3"_s}, {"P_OPTION3", u"RB8"_s}},
         {{"P_OPTION8", u"1"_s}, {"P_OPTION9", u"1"_s}, {"P_OPTION2", u"1"_s}, {"P_OPTION1", u"RB3"_s}, {"P_OPTION3", u"RB8"_s}}},
    };
    ds::ClientDataSet &inv = seikyu->CDS_SEIKYU;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seikyu->SEIKYU_OPEN(invoices[0], u"編集"_s);
        if (inv.state() == ds::DataSetState::Browse) inv.edit();
        // The saved invoice already has formats and a print option, which would hide the dialog's
        // defaults. P_OPTION4 is not cleared but set to a marker, to show that StoreTo leaves it
        // alone.
        for (const char *f : {"SEIKYU_FORMAT", "SEIKYU_MEISAI_FORMAT", "P_OPTION1", "P_OPTION2", "P_OPTION3",
                              "P_OPTION5", "P_OPTION6", "P_OPTION7", "P_OPTION8", "P_OPTION9"})
            inv.fieldByName(QString::fromLatin1(f)).clear();
        inv.fieldByName(u"P_OPTION4"_s).setValue(u"keep"_s);
        for (auto it = c.stored.begin(); it != c.stored.end(); ++it) inv.fieldByName(it.key()).setValue(it.value());
        TF_seikyu_p_option dialog;
        dialog.LoadFrom(inv);
        dialog.StoreTo(inv);
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const ds::Field &f = inv.fieldByName(it.key());
            if (it.value().isNull()) EXPECT_TRUE(f.isNull() || f.asString().isEmpty());
            else EXPECT_EQ(f.asString(), it.value().toString());
        }
    }
    // The boxes behind the flags, and all four remarks ticked.
    inv.fieldByName(u"P_OPTION7"_s).setValue(u"1010"_s);
    inv.fieldByName(u"P_OPTION6"_s).setValue(u"111"_s);
    TF_seikyu_p_option dialog;
    dialog.LoadFrom(inv);
    EXPECT_TRUE(dialog.CB7_1->isChecked() && !dialog.CB7_2->isChecked() && dialog.CB7_3->isChecked() && !dialog.CB7_4->isChecked());
    EXPECT_TRUE(dialog.CB6_2->isChecked() && dialog.CB6_3->isChecked());
    // With all four boxes ticked, P_OPTION7 becomes "1111", one character per box. P_OPTION8 still
    // holds "1" from the last case, so unticking CB_ADDRESS has to empty it; off is stored as
    // nothing, not as "0".
    for (QCheckBox *b : {dialog.CB7_1, dialog.CB7_2, dialog.CB7_3, dialog.CB7_4}) b->setChecked(true);
    dialog.CB_ADDRESS->setChecked(false);
    dialog.StoreTo(inv);
    EXPECT_EQ(inv.fieldByName(u"P_OPTION7"_s).asString(), u"1111"_s);
    EXPECT_TRUE(inv.fieldByName(u"P_OPTION8"_s).isNull() || inv.fieldByName(u"P_OPTION8"_s).asString().isEmpty());
    // The captions take the company's word for a site.
    dialog.show();
    EXPECT_EQ(dialog.RB7->text(), u"現場名ごと(&P)"_s);
    EXPECT_EQ(dialog.CB6_2->text(), u"現場名(&S)"_s);
    // Nothing was written to the database.
    EXPECT_TRUE(scalar(u"SELECT P_OPTION7 FROM T_SEIKYU WHERE SEIKYU_ID = '%1'"_s.arg(invoices[0])).isNull());
}

}
