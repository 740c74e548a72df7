// The list reports of the billing front end: lines and page breaks of
// "請求一覧表", "請求書検索" and "請求入金一覧表", their totals and cells.
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_ap_seikyu.h"
#include "support/WindowFixture.h"
#include "ui/TF_preview_vb.h"

#include <QDialog>

using namespace Qt::StringLiterals;

namespace {

// Ids are handled as the text formatKey gives, so seeding, parameters and expectations can be
// compared as strings.
QString key(int n) { return TDM_db_m::formatKey(n); }

// 39 invoices of one client, numbered 1 to 39, 1,000 yen each.
class ListReports : public WindowFixture {
protected:
    ListReports() : WindowFixture(QStringLiteral("listreports"), {.mainWindow = true}) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C1', '東和建設')"_s.arg(key(101)));
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B1', '本社', '%2')"_s
                 .arg(key(201), key(101)));
        // Invoice 2 gets a null issue date, and the destination and remark texts contain a CRLF;
        // the search report test depends on both. Numbers are zero-padded to six digits (7 becomes
        // 000007), so their text order is also their number order.
        for (int n = 1; n <= 39; ++n)
            exec(u"INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, SEIKYU_Y, SEIKYU_M, HAKKO_DATE, CUST_ID, BASYO_ID,"
                   " S_DATE, E_DATE, S_GOKEI, SEIKYUSAKI, BIKOU2) VALUES (:ID, :NO, 2011, 1, :H, :C, :B, :S, :E, 1000, :A, :M)"_s,
                 {{u"ID"_s, key(n)}, {u"NO"_s, QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'))},
                  {u"H"_s, n == 2 ? QVariant() : QVariant(QDateTime(QDate(2011, 1, 31), QTime(0, 0)))},
                  {u"C"_s, key(101)}, {u"B"_s, key(201)}, {u"S"_s, QDateTime(QDate(2011, 1, 1), QTime(0, 0))},
                  {u"E"_s, QDateTime(QDate(2011, 1, 31), QTime(0, 0))}, {u"A"_s, u"東和建設\r\n総務部 御中"_s},
                  {u"M"_s, u"一行目\r\n二行目"_s}});
        ASSERT_TRUE(lookup->Master_Open());
        // The recorder captures this and appends to calls, so it has to be taken out before the
        // fixture goes. The entries keep the order of the report's calls, which the
        // look-before-text check relies on.
        ReportOptions::use({.printFolder = QStringLiteral(PRINT_FOLDER),
                            .recorder = [this](const XlsCall &c) { calls << c; }});
    }
    void TearDown() override
    {
        ReportOptions::use({});
        // The module was built on the base fixture's dm, so it is destroyed before the base's own
        // TearDown runs.
        seikyu.reset();
        WindowFixture::TearDown();
    }
    // The first invoices of a list set, up to number n.
    void openInvoices(ds::ClientDataSet &d, int n)
    {
        d.close();
        d.setCommandText(u"SELECT S.*, C.CUST_NAME, B.BASYO_NAME FROM T_SEIKYU S LEFT JOIN T_CUSTMOR C ON C.CUST_ID ="
                           " S.CUST_ID LEFT JOIN T_BASYO B ON B.BASYO_ID = S.BASYO_ID WHERE S.SEIKYU_ID <= :N"
                           " ORDER BY S.SEIKYU_ID"_s);
        // The parameter belongs to the command text, so it is set after the text and before
        // opening. With n = 0 no id qualifies and the set opens empty.
        d.setParam(u"N"_s, key(n));
        d.open();
    }
    // Runs a report; the preview's page count.
    int run(const char *printName, void (TF_ap_seikyu::*action)(), ds::ClientDataSet &d, const QString &period = {})
    {
        calls.clear();
        Msg::Script script;
        int pages = 0;
        // The page count is taken while the scripted handler has the preview at hand; pages stays
        // 0 if no preview comes up.
        script.dialog([&](QDialog *dlg) {
            if (auto *p = qobject_cast<TF_preview_vb *>(dlg)) pages = p->PageCount();
            return 0;
        });
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and run
        // returns int.
        EXPECT_TRUE(TF_ap_seikyu::Run({.printName = QString::fromUtf8(printName), .action = action, .dataset = &d,
                                       .keyFields = {u"SEIKYU_ID"_s}, .periodText = period}));
        return pages;
    }
    // The cell writes of a name.
    QList<XlsCall> writes(const char *name) const
    {
        QList<XlsCall> out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == QString::fromLatin1(name)) out << c;
        return out;
    }
    // The write of a text into a cell (null when none).
    const XlsCall *written(const char *name, const QString &text) const
    {
        // Returns the address of an element of calls, which becomes invalid when the next run
        // clears the list.
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == QString::fromLatin1(name) && c.value.toString() == text) return &c;
        return nullptr;
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    QList<XlsCall> calls;
};

TEST_F(ListReports, InvoiceListBreaksPagesBeforeRowsAndOnceBeforeTheTotal)
{
    const struct {
        int rows, pages, totalPage, totalLine;
    } cases[] = {{0, 1, 1, 1}, {36, 1, 1, 37}, {37, 2, 2, 0}, {38, 2, 2, 0}, {39, 2, 2, 2}};
    ds::ClientDataSet &q = DM_db_seikyu->CDS_Q_SEIKYU;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.rows);
        openInvoices(q, k.rows);
        EXPECT_EQ(run("請求一覧表", &TF_ap_seikyu::A_SEIKYUExecute, q, u"【2011年1月】"_s), k.pages);
        const XlsCall *total = written("**SAKI", u"合　　　計"_s);
        ASSERT_TRUE(total);
        EXPECT_EQ(total->page, k.totalPage);
        EXPECT_EQ(total->row, k.totalLine);
        // The caption takes the look 22 before its text; the amount the aggregate.
        bool looked = false;
        // Stops at the total's own write, found by address, so a look set after the text does not
        // count.
        for (const XlsCall &c : calls) {
            if (&c == total) break;
            if (c.kind == XlsCall::Attr && c.name == u"**SAKI"_s && c.code == 614 && c.value.toInt() == 22
                && c.row == total->row && c.page == total->page)
                looked = true;
        }
        EXPECT_TRUE(looked);
        const QList<XlsCall> amounts = writes("**SEIKYU");
        ASSERT_FALSE(amounts.isEmpty());
        const XlsCall &sum = amounts.last();
        EXPECT_EQ(sum.row, k.totalLine);
        // With no rows the amount cell is still written, but with a null; 39 rows give 39000.
        EXPECT_EQ(sum.value, k.rows == 0 ? QVariant() : QVariant(1000.0 * k.rows));
        // The period on every page.
        const QList<XlsCall> dates = writes("**DATE");
        EXPECT_EQ(dates.size(), k.pages);
        for (const XlsCall &c : dates) EXPECT_EQ(c.value.toString(), u"【2011年1月】"_s);
        // Page 1 holds lines 0 to 37 at most; the 39th row starts page 2.
        const QList<XlsCall> numbers = writes("**NO");
        ASSERT_EQ(numbers.size(), k.rows);
        if (k.rows >= 38) {
            EXPECT_EQ(numbers[37].page, 1);
            EXPECT_EQ(numbers[37].row, 37);
        }
        if (k.rows == 39) {
            EXPECT_EQ(numbers[38].page, 2);
            EXPECT_EQ(numbers[38].row, 0);
        }
    }
}

TEST_F(ListReports, InvoiceLinesJoinLineBreaksAndSkipNullDates)
{
    ds::ClientDataSet &q = DM_db_seikyu->CDS_SEIKYU_SEARCH;
    openInvoices(q, 3);
    // A title order is printed as listed; the current row is kept.
    q.setIndexFieldNames(u"SEIKYU_NO"_s, u"SEIKYU_NO"_s);
    // Invoice 2 is the middle of three rows, so a report that left the cursor at either end would
    // fail the check after the run.
    q.locate(u"SEIKYU_ID"_s, key(2));
    EXPECT_EQ(run("請求書検索", &TF_ap_seikyu::A_SEIKYU_SEARCHExecute, q), 1);
    EXPECT_EQ(q.fieldByName(u"SEIKYU_ID"_s).asString(), key(2));
    // Naming the field in the second argument as well sorts it descending, hence 3, 2, 1.
    QStringList order;
    for (const XlsCall &c : writes("**NO")) order << c.value.toString();
    EXPECT_EQ(order, (QStringList{u"000003"_s, u"000002"_s, u"000001"_s}));
    ASSERT_TRUE(written("**SAKI", u"東和建設 総務部 御中"_s));
    ASSERT_TRUE(written("**BIKOU", u"一行目 二行目"_s));
    // No header; invoice 2 has no issue date: its cell is left alone.
    EXPECT_TRUE(writes("**DATE").isEmpty());
    const QList<XlsCall> issued = writes("**HAKKO");
    ASSERT_EQ(issued.size(), 2);
    EXPECT_EQ(issued[0].value.toDate(), QDate(2011, 1, 31));
    for (const XlsCall &c : issued) EXPECT_NE(c.row, 1);
    const XlsCall *total = written("**SAKI", u"合　　　計"_s);
    ASSERT_TRUE(total);
    EXPECT_EQ(total->row, 4);
}

TEST_F(ListReports, ReceivablesTotalsFollowTheLastRow)
{
    ds::ClientDataSet &r = DM_db_seikyu->CDS_MISYU;
    for (const int rows : {0, 37, 38}) {
        SCOPED_TRACE(rows);
        // Reopening empties the set again, as the rows appended below are posted to the dataset
        // but not saved.
        r.close();
        r.open();
        for (int i = 0; i < rows; ++i) {
            r.append();
            r.fieldByName(u"SEIKYU_ID"_s).setValue(key(i + 1));
            r.fieldByName(u"CUST_NAME"_s).setValue(u"契約先"_s);
            r.fieldByName(u"S_SU"_s).setValue(1);
            r.fieldByName(u"S_GOKEI"_s).setValue(1000.0);
            // The first row is paid in full and the others leave 1000 - 400 = 600 open, so 38 rows
            // total 600 * 37 = 22200.
            r.fieldByName(u"N_GOKEI"_s).setValue(i == 0 ? 1000.0 : 400.0);
            r.post();
        }
        const int pages = run("請求入金一覧表", &TF_ap_seikyu::A_SEIKYU_NYUKINExecute, r, u"【2011年1月～2011年3月分】"_s);
        EXPECT_EQ(pages, rows == 38 ? 2 : 1);
        const XlsCall *total = written("**BASYO", u"合　　　　計"_s);
        ASSERT_TRUE(total);
        EXPECT_EQ(total->page, pages);
        EXPECT_EQ(total->row, rows == 37 ? 37 : 0);
        EXPECT_EQ(writes("**DATE").size(), pages);
        const QList<XlsCall> rest = writes("**MISYU");
        ASSERT_EQ(rest.size(), rows + 1);
        if (rows > 0) {
            EXPECT_TRUE(rest.first().value.isNull());   // paid in full: empty
            EXPECT_EQ(rest.last().value.toDouble(), 600.0 * (rows - 1));
        }
    }
}

}
