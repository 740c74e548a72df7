// The reports of the two check tables on the shipped templates.
#include "results/TF_ap_jisseki.h"
#include "results/ZangyoTable.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include "core/dataset/ClientDataSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the allowance and overtime reports without showing their preview and checks the cell
// writes, page adds and attribute marks they issue. A test builds its input in memory, either a
// client dataset or an overtime table, and hands it to a page method inside ReportCalls::run. The
// form's Recorder appends each engine call to one list, which the lookup helpers search by page,
// cell name and offset after the run. That list only grows, so the tests make a fresh ReportCalls
// for each run.
QString U(const char *s) { return QString::fromUtf8(s); }

// The engine calls of one report run, the preview answered unseen.
struct ReportCalls {
    QList<XlsCall> calls;
    int pageCount = 0;
    Msg::Script script;

    // The handler captures this, so the object must stay where it was built while script may call
    // it. The cast is unchecked: a run may open no dialog other than the preview.
    ReportCalls()
    {
        script.dialog([this](QDialog *d) {
            pageCount = static_cast<TF_preview_vb *>(d)->PageCount();
            return int(QDialog::Rejected);
        });
    }
    void run(const QString &title, const std::function<void(TF_ap_jisseki &)> &body)
    {
        TF_ap_jisseki f;
        f.ProgramFolder = QStringLiteral(PROGRAM_FOLDER);
        f.Recorder = [this](const XlsCall &c) { calls << c; };
        f.SetPrintName(title);
        body(f);
    }
    int pages() const
    {
        int n = 0;
        for (const XlsCall &c : calls) n += c.kind == XlsCall::PageAdd;
        return n;
    }
    // The value written into a cell at an offset of a page ("<none>": not written).
    QVariant at(const char *cell, int page, int col, int row) const
    {
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == U(cell) && c.page == page && c.column == col && c.row == row)
                return c.value;
        // A text rather than a null value, so a test can tell a cell that was not written from one
        // written empty.
        return QStringLiteral("<none>");
    }
    // Rows of a page whose cell got the underline mark.
    QList<int> marked(const char *cell, int page, int col = 0) const
    {
        QList<int> out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::Attr && c.code == 607 && c.name == U(cell) && c.page == page && c.column == col) {
                EXPECT_EQ(c.value.toInt(), 16777216);
                // A row is listed once however often it is marked, and the sort below makes
                // comparisons independent of the order of the calls.
                if (!out.contains(c.row)) out << c.row;
            }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Allowances in memory: n rows, two a day from 2011/01/01.
std::unique_ptr<ds::ClientDataSet> allowances(int n)
{
    auto d = std::make_unique<ds::ClientDataSet>();
    d->addField(ds::dateTime(QStringLiteral("MEISAI_DATE")));
    for (const char *f : {"SYAIN_NAME", "SYOZOKU_NAME", "CUST_NAME", "GENBA_NAME", "TEATE_NAME", "KUBUN"})
        d->addField(ds::text(QString::fromLatin1(f), 40));
    d->addField(ds::number(QStringLiteral("KINGAKU")));
    d->addField(ds::aggregate(QStringLiteral("SUM_KINGAKU"), ds::AggregateKind::Sum, QStringLiteral("KINGAKU")));
    d->createDataSet();
    for (int i = 0; i < n; ++i) {
        d->append();
        // Integer division pairs the rows: i = 36 and i = 37 both give day 19. More than 62 rows
        // would ask for January 32, which is no valid date.
        d->fieldByName(QStringLiteral("MEISAI_DATE")).setValue(QDateTime(QDate(2011, 1, 1 + i / 2), QTime(0, 0)));
        d->fieldByName(QStringLiteral("SYAIN_NAME")).setValue(U("隊員") + QString::number(i));
        d->fieldByName(QStringLiteral("KUBUN")).setValue(U("日別"));
        d->fieldByName(QStringLiteral("KINGAKU")).setValue(100.0);
        d->post();
    }
    d->first();
    return d;
}

}

TEST(CheckReports, AllowanceTotalLineAndPaging)
{
    // A page takes 37 lines, offsets 0 to 36, and the total skips one line after the data: 35 rows
    // fill 0 to 34, and the total stands at 36. With 36 rows it moves to the top of page 2. With
    // 37 rows the page is full and no line is skipped, so the total is at offset 0 again.
    struct Case {
        int rows;
        int totalPage, totalLine;
        QVariant total;
    };
    const QList<Case> cases = {
        {35, 1, 36, 3500.0},
        {36, 2, 0, 3600.0},
        {37, 2, 0, 3700.0},
        {0, 1, 1, QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        auto rows = allowances(c.rows);
        ReportCalls r;
        r.run(U("手当確認表"), [&](TF_ap_jisseki &f) { f.TeateKakuninPages(*rows, U("2011/01/01(土)～"), U("現場")); });
        EXPECT_EQ(r.pages(), c.totalPage);
        EXPECT_EQ(r.at("**KUBUN", c.totalPage, 0, c.totalLine), U("合　計"));
        EXPECT_EQ(r.at("**KINGAKU", c.totalPage, 0, c.totalLine).toDouble(), c.total.toDouble());
        EXPECT_EQ(r.at("**KINGAKU", c.totalPage, 0, c.totalLine).isNull(), c.total.isNull());
        // Header cells on every page.
        for (int p = 1; p <= c.totalPage; ++p) {
            EXPECT_EQ(r.at("**KIKAN", p, 0, 0), U("2011/01/01(土)～"));
            EXPECT_EQ(r.at("**GENBA_NAME", p, 0, 0), U("現場"));
        }
    }
}

// The printed total of allowances is what the screen shows: a total of
// lines within the range its number past ten digits too, "###" only for a
// held line in it.
TEST(CheckReports, AllowanceTotalIsPrintedAsTheScreenShowsIt)
{
    struct Case {
        std::vector<double> lines;
        QVariant printed;
    };
    const Case cases[] = {
        {{5000000000, 5000000000}, 10000000000.0},
        {{9999999999, 9999999999}, 19999999998.0},
        {{100000000000, 100}, U("###")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printed.toString().toStdString());
        auto rows = allowances(int(c.lines.size()));
        for (double v : c.lines) {
            rows->edit();
            rows->fieldByName(QStringLiteral("KINGAKU")).setValue(v);
            rows->post();
            rows->next();
        }
        rows->first();
        ReportCalls r;
        r.run(U("手当確認表"), [&](TF_ap_jisseki &f) { f.TeateKakuninPages(*rows, QString(), QString()); });
        const QVariant total = r.at("**KINGAKU", 1, 0, int(c.lines.size()) + 1);
        EXPECT_EQ(total, c.printed);
        const QString screen = rows->fieldByName(QStringLiteral("SUM_KINGAKU")).displayText();
        // Format 'f' without decimals gives 10000000000 in full, where the default format would
        // give 1e+10.
        EXPECT_EQ(screen, c.printed.typeId() == QMetaType::QString ? c.printed.toString() : QString::number(c.printed.toDouble(), 'f', 0));
    }
}

TEST(CheckReports, AllowanceDatesOnTheFirstLineOfADateAndOfAPage)
{
    auto rows = allowances(40);   // two a day
    ReportCalls r;
    r.run(U("手当確認表"), [&](TF_ap_jisseki &f) { f.TeateKakuninPages(*rows, QString(), QString()); });
    QList<int> page1, page2;
    for (const XlsCall &c : r.calls)
        if (c.kind == XlsCall::CellValue && c.name == U("**DAY")) (c.page == 1 ? page1 : page2) << c.row;
    QList<int> even;
    // Offsets on page 1 equal row numbers, and the even ones begin a date: 1/1 at 0 up to 1/19 at
    // 36.
    for (int i = 0; i <= 36; i += 2) even << i;
    EXPECT_EQ(page1, even);
    // Line 37 (the second of 1/19) opens page 2 and repeats its date.
    EXPECT_EQ(page2, (QList<int>{0, 1}));
    EXPECT_EQ(r.at("**DAY", 2, 0, 0).toDate(), QDate(2011, 1, 19));
    EXPECT_EQ(r.at("**YOBI", 2, 0, 0), U("(水)"));
}

TEST(CheckReports, OvertimePagesAcrossAndDown)
{
    // January 2011 with Saturday weekly totals: 44 columns; 14 guards: 58 rows.
    QList<zangyo::Guard> guards;
    for (int i = 0; i < 14; ++i) guards << zangyo::Guard{QString::number(i), QStringLiteral("S%1").arg(i), U("隊員"), U("本社"), {}};
    zangyo::Table t;
    t.reset(QDate(2011, 1, 1), QDate(2011, 1, 31), 7, guards, QStringLiteral("0.00"));
    ASSERT_EQ(t.colCount(), 44);
    ASSERT_EQ(t.rowCount(), 58);
    // Each figure becomes its own address, such as "24:54", so a printed cell tells which table
    // cell it came from. The names, kinds and headings stay for the comparisons below.
    for (int c = 2; c < 44; ++c)
        for (int row = 2; row < 58; ++row) t.setCell(c, row, QStringLiteral("%1:%2").arg(c).arg(row));
    ReportCalls r;
    r.run(U("時間外労働確認表"), [&](TF_ap_jisseki &f) { f.ZangyoKakuninPages(t.rows()); });
    ASSERT_EQ(r.pages(), 4);
    struct Page { int page, firstCol, firstRow, lastRow; };
    // A page takes 22 data columns and 52 rows, which is 13 whole guards. The 42 data columns make
    // two groups, 2 to 23 and 24 to 43, and the 56 data rows split into 52 and 4. Pages run down
    // first: page 2 continues the rows of page 1, and page 3 starts the next columns.
    for (const Page &p : {Page{1, 2, 2, 53}, Page{2, 2, 54, 57}, Page{3, 24, 2, 53}, Page{4, 24, 54, 57}}) {
        SCOPED_TRACE(p.page);
        EXPECT_EQ(r.at("**DATA", p.page, 0, 0), QStringLiteral("%1:%2").arg(p.firstCol).arg(p.firstRow));
        EXPECT_EQ(r.at("**DATA", p.page, 0, p.lastRow - p.firstRow),
                  QStringLiteral("%1:%2").arg(p.firstCol).arg(p.lastRow));
        // Rows past the table are written empty.
        if (p.lastRow == 57) EXPECT_EQ(r.at("**DATA", p.page, 0, 4), QString());
        EXPECT_EQ(r.at("**SYAIN_NAME", p.page, 0, 0), t.cell(0, p.firstRow));
        EXPECT_EQ(r.at("**DAY", p.page, 0, 1), t.cell(p.firstCol, 1));
        // "計" rows and no other are marked, on all three cells.
        QList<int> sums;
        for (int row = p.firstRow; row <= p.lastRow; ++row)
            if (t.cell(1, row) == U("計")) sums << row - p.firstRow;
        EXPECT_EQ(r.marked("**SYAIN_NAME", p.page), sums);
        EXPECT_EQ(r.marked("**KUBUN", p.page), sums);
        EXPECT_EQ(r.marked("**DATA", p.page, 5), sums);
    }
    // The second group: columns past 43 empty, "合計" at column 43 (offset 19).
    EXPECT_EQ(r.at("**DAY", 3, 19, 1), U("合計"));
    EXPECT_EQ(r.at("**DAY", 3, 20, 1), QString());
    EXPECT_EQ(r.at("**DATA", 3, 21, 0), QString());
    EXPECT_EQ(r.pageCount, 4);
}
