// The results report front end, its paging, the detail cells and the check
// lists, on the shipped templates.
#include "GenbaFixture.h"

#include "results/JissekiReportCells.h"
#include "results/TF_ap_jisseki.h"
#include "results/TF_jisseki_genba.h"
#include "results/TF_jisseki_genba_sql.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include "core/dataset/ClientDataSet.h"

#include "support/PageInk.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The tables below hold Japanese titles and cell texts as UTF-8 char literals. QLatin1String, used
// for the ASCII field and file names, would turn each of their bytes into a character of its own.
QString U(const char *s) { return QString::fromUtf8(s); }

// Every engine call of the reports run meanwhile, and the preview's state
// when it is shown.
struct Recording {
    // Kept in the order the engine made the calls; the helpers below keep that order, so a count
    // or a first match reflects the run itself.
    QList<XlsCall> calls;
    int previews = 0, writers = 0;
    QString title, paper;
    // Both zoom and shownPage start at 0, which is neither of the values expected later (-2 and
    // 1), so a preview that was not shown cannot pass for one that was.
    int pageCount = 0, zoom = 0, shownPage = 0;
    // Answers the dialogs for as long as the recording lives. Tests may queue answers of their own
    // on it before the preview's; answers are used in the order they were queued.
    Msg::Script script;

    Recording()
    {
        // The hooks capture this object, so a Recording must stay where it was built and be alive
        // while a report runs. The recorder collects engine calls, the created hook counts
        // writers.
        ReportOptions::use({.programFolder = QStringLiteral(PROGRAM_FOLDER),
                            .recorder = [this](const XlsCall &c) { calls << c; },
                            .created = [this](ReportWriter &) { ++writers; }});
    }
    // Puts empty options back, so that no later report calls into hooks whose object is gone.
    ~Recording() { ReportOptions::use({}); }
    // Answers the next preview.
    void expectPreview()
    {
        // The cast is unchecked: the next dialog shown after the earlier answers must be the
        // preview. Everything is copied out here because the preview no longer exists when the
        // tests compare.
        script.dialog([this](QDialog *d) {
            auto *p = static_cast<TF_preview_vb *>(d);
            ++previews;
            title = p->PrintName();
            paper = p->PaperName();
            pageCount = p->PageCount();
            zoom = p->XlsReport1.option().get(301).toInt();
            shownPage = p->XlsReport1.option().get(302).toInt();
            return int(QDialog::Rejected);
        });
    }
    QList<XlsCall> of(XlsCall::Kind kind) const
    {
        QList<XlsCall> out;
        for (const XlsCall &c : calls)
            if (c.kind == kind) out << c;
        return out;
    }
    // Cell writes of a name: page and row offset.
    QList<QPair<int, int>> places(const QString &cell) const
    {
        QList<QPair<int, int>> out;
        for (const XlsCall &c : of(XlsCall::CellValue))
            if (c.name == cell) out << qMakePair(c.page, c.row);
        return out;
    }
    QVariant valueOf(const QString &cell, int page = 1, int row = 0) const
    {
        for (const XlsCall &c : of(XlsCall::CellValue))
            if (c.name == cell && c.page == page && c.row == row) return c.value;
        return QStringLiteral("<none>");
    }
    bool written(const QString &cell, int row = 0) const { return valueOf(cell, 1, row) != QVariant(QStringLiteral("<none>")); }
};

// A dataset of n rows in memory with one text field.
std::unique_ptr<ds::ClientDataSet> rowsOf(int n)
{
    // The NO texts run from "1" to n. With n = 0 the set is open but empty, which is the case of a
    // report without records. The caller owns the set and must keep it while a report reads it
    // through a plain pointer.
    auto d = std::make_unique<ds::ClientDataSet>();
    d->addField(ds::text(QStringLiteral("NO"), 10));
    d->createDataSet();
    for (int i = 0; i < n; ++i) {
        d->append();
        d->fieldByName(QStringLiteral("NO")).setValue(QString::number(i + 1));
        d->post();
    }
    return d;
}

TEST(ResultsReportFront, EachTitleChoosesItsTemplatePaperAndPaging)
{
    // maxRow is the 0-based index of the last record line on a page, counted in records and not in
    // sheet rows; rowStep is how many sheet rows a record takes. With 23 and 2 a page holds 24
    // records, the last at offset 46. The sheets with 0 and 0 have no such row paging values.
    struct Case { const char *title, *file, *paper; int maxRow, rowStep; };
    const Case cases[] = {
        {"実績入力チェックリスト", "jisseki_genba", "A4 210 x 297 mm", 36, 1},
        {"実績入力明細表", "jisseki_genba_meisai", "B4 257 x 364 mm", 23, 2},
        {"隊員別実績入力チェックリスト", "jisseki_syain", "A4 210 x 297 mm", 56, 1},
        {"隊員別実績入力明細表", "jisseki_syain_meisai", "B4 257 x 364 mm", 23, 2},
        {"手当確認表", "t_kakunin", "A4 210 x 297 mm", 36, 1},
        {"勤務実績表・時間", "kinmutime", "B4 257 x 364 mm", 0, 0},
        {"勤務実績表・金額", "kinmutime", "B4 257 x 364 mm", 0, 0},
        {"時間外労働確認表", "zangyo_kakunin", "B4 257 x 364 mm", 0, 0},
    };
    for (const Case &c : cases) {
        // A new front for each title, so that a value left by the title before cannot satisfy the
        // checks.
        TF_ap_jisseki f;
        f.ProgramFolder = QStringLiteral("/program");
        f.SetPrintName(U(c.title));
        // No template lies there: the engine's error ends the preparation.
        EXPECT_THROW(f.A_PRE_SYORIExecute(), std::exception) << c.title;
        // The error comes before a preview exists, yet the template path, MaxRow and RowStep are
        // already set by then, which is why they can be checked after the exception.
        EXPECT_FALSE(F_preview_vb) << c.title;
        EXPECT_EQ(f.TemplateFile(), QStringLiteral("/program/print/") + QLatin1String(c.file) + QStringLiteral(".xlsx"));
        EXPECT_EQ(f.MaxRow(), c.maxRow) << c.title;
        EXPECT_EQ(f.RowStep(), c.rowStep) << c.title;
        // The paper is read from the table itself, since no preview is there to ask for it.
        const auto &table = TF_ap_jisseki::ReportTable();
        const auto row = std::find_if(table.begin(), table.end(), [&](const auto &r) { return r.printName == U(c.title); });
        // The row is dereferenced next, so a missing title has to end the test here.
        ASSERT_NE(row, table.end());
        EXPECT_EQ(row->paper, U(c.paper));
    }
    // A title outside the table sets nothing.
    TF_ap_jisseki f;
    f.SetPrintName(U("請求書"));
    // Preparation fails for this title too; what sets it apart from the listed ones is that no
    // path and no paging were chosen.
    EXPECT_THROW(f.A_PRE_SYORIExecute(), std::exception);
    EXPECT_TRUE(f.TemplateFile().isEmpty());
    EXPECT_EQ(f.MaxRow(), 0);
}

// Every heading of the two detail sheets prints readable: one line, not cut
// by its cell and no smear of ink ("残業60H超" beside "残業" included).
TEST(ResultsReportFront, DetailSheetHeadingsAreReadable)
{
    for (const char *title : {"実績入力明細表", "隊員別実績入力明細表"}) {
        SCOPED_TRACE(title);
        const char *file = U(title) == U("実績入力明細表") ? "jisseki_genba_meisai" : "jisseki_syain_meisai";
        // The engine is driven directly, without the front. Nothing is written between adding and
        // ending the page, so the picture shows the template's own headings and no data.
        XlsReport rep;
        rep.setFileName(QStringLiteral(PROGRAM_FOLDER "/print/") + QLatin1String(file) + QStringLiteral(".xlsx"));
        rep.report().start();
        rep.page().add(U(title), QStringLiteral("1"));
        rep.page().end();
        const xls::Sheet &sheet = rep.pageData(1);
        const QImage page = pageink::page(rep.workbook(), sheet);
        // Setting REPORT_PDF_DIR to a folder keeps a PNG of each sheet for a look by eye. Unset or
        // empty, nothing is saved, and the checks are the same either way.
        if (const QByteArray dir = qgetenv("REPORT_PDF_DIR"); !dir.isEmpty())
            page.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(file) + QStringLiteral(".png"));
        for (int row : {2, 3})
            for (int col = 0; col <= 27; ++col) {
                const auto at = sheet.cells.find({row, col});
                // A position without a cell or without text holds no heading. It has to be
                // skipped, because an empty cut has no line of ink and the check for exactly one
                // line would fail.
                if (at == sheet.cells.end() || at->second.value.toString().isEmpty()) continue;
                SCOPED_TRACE(at->second.value.toString().toStdString());
                const QImage heading = pageink::cut(page, sheet, row, col);
                // A heading that wraps counts two lines; one that is cut off leaves ink at the
                // border of its cell; one squeezed until its characters overlap covers too much of
                // the area. The three checks tell these apart.
                EXPECT_EQ(pageink::lines(heading), 1);
                EXPECT_FALSE(pageink::atEdges(heading));
                EXPECT_LT(pageink::coverage(heading), 0.25);
            }
    }
}

TEST(ResultsReportFront, RowPagingStartsANewPageWithItsHeaderWhenARecordPassesMaxRow)
{
    // closing says whether a totals line follows the records, pages how many pages must come out,
    // and lastOffset where the last line lands on the last page. -1 stands for a report that
    // writes no line at all.
    struct Case { const char *title; int rows; bool closing; int pages; int lastOffset; };
    // The closing line counts like one more record. With MaxRow 36, 36 records fill indexes 0 to
    // 35 and the totals take 36; with 37 records the totals would be index 37 and open page 2 at
    // offset 0. On the detail sheet the 24th record has index 23 and offset 23 * 2 = 46, and the
    // 25th starts page 2. Even 0 records give one page with its header.
    const Case cases[] = {
        {"実績入力チェックリスト", 0, true, 1, 0},     // totals alone on line 0
        {"実績入力チェックリスト", 36, true, 1, 36},   // totals on the last line
        {"実績入力チェックリスト", 37, true, 2, 0},    // totals open page 2
        {"隊員別実績入力チェックリスト", 57, false, 1, 56},
        {"隊員別実績入力チェックリスト", 58, false, 2, 0},
        {"実績入力明細表", 24, false, 1, 46},
        {"実績入力明細表", 25, false, 2, 0},
        {"実績入力明細表", 0, false, 1, -1},
    };
    for (const Case &c : cases) {
        Recording rec;
        // Queued before the report runs, because the preview is shown in the course of it and
        // needs its answer ready.
        rec.expectPreview();
        auto rows = rowsOf(c.rows);
        int headers = 0;
        QList<QPair<int, int>> lines;   // page, offset of each record and the closing line
        // The test calls RunRowReport itself instead of going through Run, so it has to fill the
        // global front and delete it by hand for each case.
        F_ap_jisseki = new TF_ap_jisseki;
        F_ap_jisseki->ProgramFolder = QStringLiteral(PROGRAM_FOLDER);
        F_ap_jisseki->Recorder = [&](const XlsCall &call) { rec.calls << call; };
        F_ap_jisseki->SetPrintName(U(c.title));
        // The header callback sets this from the number of pages added so far, and the lines that
        // follow are noted under it. This relies on a page being added before its header is
        // written and on the header coming before the page's lines.
        int page = 1;
        F_ap_jisseki->RunRowReport({
            .rows = rows.get(),
            .header = [&](XlsReport &) { ++headers; page = rec.of(XlsCall::PageAdd).size(); },
            .record = [&](XlsReport &, ds::ClientDataSet &, int offset) { lines << qMakePair(page, offset); },
            .closing = c.closing ? std::function<void(XlsReport &, int)>([&](XlsReport &, int offset) {
                // Noted in the same list as the records, so lines.last() is the totals line
                // wherever there is one.
                lines << qMakePair(page, offset);
            })
                                 : nullptr,
        });
        delete F_ap_jisseki;
        // Adds and ends are counted apart, so a page that is opened but not ended, the last one
        // included, shows up as a difference.
        EXPECT_EQ(rec.of(XlsCall::PageAdd).size(), c.pages) << c.title << " " << c.rows;
        EXPECT_EQ(rec.of(XlsCall::PageEnd).size(), c.pages) << c.title << " " << c.rows;
        EXPECT_EQ(headers, c.pages) << c.title << " " << c.rows;
        EXPECT_EQ(rec.pageCount, c.pages) << c.title << " " << c.rows;
        // last() must not be called on an empty list, so the line is looked at only where one is
        // expected, and only after the list is known to hold something.
        if (c.lastOffset >= 0) {
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.last(), qMakePair(c.pages, c.lastOffset)) << c.title << " " << c.rows;
        } else {
            EXPECT_TRUE(lines.isEmpty());
        }
        EXPECT_FALSE(F_preview_vb);
    }
}

TEST(ResultsReportFront, EveryPrintMakesANewWriterAndPreviewOpenAtPageWidthOnPageOne)
{
    Recording rec;
    // Two rounds, so that a writer or preview kept from the first print would show as a count of 1
    // below. Each round needs its own queued answer.
    for (int i = 0; i < 2; ++i) {
        rec.expectPreview();
        // Run makes the front and hands it to the action. The action does the two steps in the
        // order a print needs: the preparation builds the preview, the completion shows it and
        // lets it go.
        TF_ap_jisseki::Run({.printName = U("実績入力明細表"), .action = [](TF_ap_jisseki &w) {
                                w.A_PRE_SYORIExecute();
                                // The preparation alone leaves its preview for the completion.
                                ASSERT_TRUE(F_preview_vb);
                                // The ASSERT above returns from this lambda only, so without a
                                // preview the completion is skipped and the test goes on to the
                                // counts.
                                w.A_AFTER_SYORIExecute();
                            }});
    }
    EXPECT_EQ(rec.writers, 2);
    EXPECT_EQ(rec.previews, 2);
    EXPECT_EQ(rec.title, U("実績入力明細表"));
    EXPECT_EQ(rec.paper, U("B4 257 x 364 mm"));
    EXPECT_EQ(rec.zoom, -2);
    EXPECT_EQ(rec.shownPage, 1);
    // Run leaves neither global behind, so the caller has nothing to delete.
    EXPECT_FALSE(F_preview_vb);
    EXPECT_FALSE(F_ap_jisseki);
}

// ---------------------------------------------------------------- detail cells

class DetailCells : public ::testing::Test {
protected:
    // Builds one row with the columns the detail writer works on, then opens a page of the real
    // template for it to write to. Fields that are not set stay null, GEBAN for one, and the tests
    // use that to check cells that are left out.
    void SetUp() override
    {
        QList<ds::FieldDef> defs;
        for (const char *f : {"SYAIN_NAME", "GENBA_NAME", "TYUSHI_FLG", "MINARAI_FLG", "S_WORK_KUBUN", "K_WORK_KUBUN",
                              "S_KYUJITSU_KUBUN", "K_KYUJITSU_KUBUN", "K_CAL_KUBUN", "BIKOU", "S_PATTERN_ID",
                              "K_PATTERN_ID"})
            defs << ds::text(QLatin1String(f), 100);
        for (const char *f : {"MEISAI_DATE", "JOBAN", "GEBAN", "S_JOBAN", "S_GEBAN", "K_JOBAN", "K_GEBAN"})
            defs << ds::dateTime(QLatin1String(f));
        for (const char *f : {"S_KYUKEI_JIKAN", "S_KIHON_JIKAN", "S_HAYADE_JIKAN", "S_ZANGYO_JIKAN", "S_JIKAN_CALC",
                              "S_KIHON_KIN", "S_HAYADE_KIN", "S_ZANGYO_KIN", "S_GOKEI_KIN", "K_KYUKEI_JIKAN",
                              "K_KIHON_JIKAN", "K_HAYADE_JIKAN", "K_ZANGYO_JIKAN", "K_ZANGYO60_JIKAN", "K_SHINYA_JIKAN",
                              "K_KYUJITSU_JIKAN", "K_CHIKOKU_JIKAN", "K_SOTAI_JIKAN", "K_JIKAN_CALC", "K_KIHON_KIN",
                              "K_HAYADE_KIN", "K_ZANGYO_KIN", "K_ZANGYO60_KIN", "K_SHINYA_KIN", "K_KYUJITSU_KIN",
                              "K_CHIKOKU_KIN", "K_SOTAI_KIN", "K_KIN_TOTAL", "TEATE_KIN", "TEATE_HI_KIN",
                              "S_TSUKI_TANKA"})
            defs << ds::number(QLatin1String(f));
        for (const ds::FieldDef &d : defs) row.addField(d);
        row.createDataSet();
        // The row stays in insert state through the set() calls that follow, since set() starts an
        // edit only in Browse. post() then stores them together.
        row.append();
        set("MEISAI_DATE", QDateTime(QDate(2011, 1, 5), QTime(0, 0)));
        set("S_PATTERN_ID", QStringLiteral("0000000001"));
        set("K_PATTERN_ID", QStringLiteral("0000000001"));
        set("S_KYUJITSU_KUBUN", U("平日"));
        set("K_KYUJITSU_KUBUN", U("休日"));
        set("S_KIHON_KIN", 0.0);
        set("S_GOKEI_KIN", 0.0);
        set("S_ZANGYO_KIN", 0.0);
        set("K_ZANGYO_KIN", 0.0);
        set("JOBAN", QDateTime(QDate(2011, 1, 5), QTime(8, 30)));
        row.post();
        rep.setFileName(QStringLiteral(PROGRAM_FOLDER "/print/jisseki_genba_meisai.xlsx"));
        // Attached before the start, so the list already holds calls from opening the page.
        // write() empties it before each row for that reason.
        rep.setRecorder([this](const XlsCall &c) { calls << c; });
        rep.report().start();
        rep.page().add(U("実績入力明細表"), QStringLiteral("1"));
    }
    // Leaves the row in edit state, so several calls make up one edit that write() posts.
    void set(const char *field, const QVariant &v)
    {
        if (row.state() == ds::DataSetState::Browse) row.edit();
        row.fieldByName(QLatin1String(field)).setValue(v);
    }
    // Posts what set() left open and forgets the earlier calls, since cell() and format() take the
    // first match and would otherwise report the row's previous state. A null monthly price means
    // the site has none.
    void write(const QVariant &monthly = {}, bool fractions = false)
    {
        if (row.state() != ds::DataSetState::Browse) row.post();
        calls.clear();
        JissekiReportCells::writeDetail(
            {.rep = rep, .row = row, .offset = 2, .monthlyPrice = monthly, .payFractions = fractions});
    }
    QVariant cell(const char *name) const
    {
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == QLatin1String(name)) return c.value;
        return QStringLiteral("<none>");
    }
    // Reads the number format set on a cell through attribute 600. An empty result means that the
    // writer left the template's own format alone.
    QString format(const char *name) const
    {
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::Attr && c.code == 600 && c.name == QLatin1String(name)) return c.value.toString();
        return QString();
    }

    // GoogleTest builds a new fixture object for each test, so changes to this row do not reach
    // the next one.
    ds::ClientDataSet row;
    XlsReport rep;
    QList<XlsCall> calls;
};

TEST_F(DetailCells, MonthlyPriceMarksABilledRowWithoutBasicAmount)
{
    // The row has a billing code and a basic amount of 0, so the word takes the place of both the
    // basic and the total amount.
    write(300000.0);
    EXPECT_EQ(cell("**S_KIHON_KIN").toString(), U("月極"));
    EXPECT_EQ(cell("**S_GOKEI_KIN").toString(), U("月極"));
    set("S_KIHON_KIN", 5000.0);
    // Once the row has a basic amount of its own, that number is printed although the site still
    // has a monthly price.
    write(300000.0);
    EXPECT_EQ(cell("**S_KIHON_KIN").toDouble(), 5000.0);
    // Without a billing code: the stored 0, and no mark before the day kind.
    set("S_PATTERN_ID", QVariant());
    set("S_KIHON_KIN", 0.0);
    write(300000.0);
    EXPECT_EQ(cell("**S_KIHON_KIN").toDouble(), 0.0);
    EXPECT_EQ(cell("**S_KYUJITSU_KUBUN").toString(), U("平日"));
}

TEST_F(DetailCells, SalariedGuardsPrintTheirWordUnderBasicPayAndUnderTheTotalOnlyWhenZero)
{
    set("K_CAL_KUBUN", U("隊員の月給"));
    set("K_KIHON_KIN", 8000.0);
    // The word hides the stored 8,000 under basic pay. The total field is still null here and is
    // treated like 0, so it gets the word too.
    write();
    EXPECT_EQ(cell("**K_KIHON_KIN").toString(), U("月給"));
    // The cell K_GOKEI_KIN is fed from the field K_KIN_TOTAL; the two names differ only here, on
    // the pay side's total.
    EXPECT_EQ(cell("**K_GOKEI_KIN").toString(), U("月給"));
    set("K_KIN_TOTAL", 12000.0);
    write();
    EXPECT_EQ(cell("**K_KIHON_KIN").toString(), U("月給"));
    EXPECT_EQ(cell("**K_GOKEI_KIN").toDouble(), 12000.0);
}

TEST_F(DetailCells, DayKindsZerosTimesAndTheSiteOffset)
{
    write();
    EXPECT_EQ(cell("**S_KYUJITSU_KUBUN").toString(), U("○平日"));
    EXPECT_EQ(cell("**K_KYUJITSU_KUBUN").toString(), U("●休日"));
    // A pay amount of 0 is left out, a billing amount of 0 is written.
    EXPECT_EQ(cell("**K_ZANGYO_KIN").toString(), QStringLiteral("<none>"));
    EXPECT_EQ(cell("**S_ZANGYO_KIN").toDouble(), 0.0);
    // Times of day without their date; no off-duty time, no cell.
    EXPECT_EQ(cell("**JOBAN").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(8, 30)));
    EXPECT_EQ(cell("**GEBAN").toString(), QStringLiteral("<none>"));
    EXPECT_EQ(cell("**DAY").toDateTime(), QDateTime(QDate(2011, 1, 5), QTime(0, 0)));
    // The offset handed to write() has to reach each call, attributes included. A call without it
    // would land on another record's line.
    for (const XlsCall &c : calls) EXPECT_EQ(c.row, 2) << c.name.toStdString();
}

TEST_F(DetailCells, PayAmountsWithAFractionTakeTwoDecimalsOnlyWhileTheCompanyAsks)
{
    const QString twoDecimals = U("#,##0.00;-#,##0.00");
    struct Case { double amount; bool flag; QString expected; };
    // Two decimals need both a fraction and the flag: 1,234.5 with the flag gets the format, 1,234
    // with it and 1,234.5 without it do not.
    const Case cases[] = {{1234.5, true, twoDecimals}, {1234.0, true, QString()}, {1234.5, false, QString()}};
    for (const Case &c : cases) {
        set("K_ZANGYO_KIN", c.amount);
        write({}, c.flag);
        EXPECT_EQ(format("**K_ZANGYO_KIN"), c.expected) << c.amount << " " << c.flag;
        // Only the format depends on the flag. The value goes to the cell unrounded in all three
        // cases, and the billing amount's format is left alone.
        EXPECT_EQ(cell("**K_ZANGYO_KIN").toDouble(), c.amount);
        EXPECT_TRUE(format("**S_ZANGYO_KIN").isEmpty());
    }
}

// A held amount (a product past the range, as 単価 9,999,999,999 円/時間
// makes) prints "###" in every amount cell of the detail list, never as a
// number; the largest amount prints as it is.
TEST_F(DetailCells, HeldAmountsPrintAsNotFitting)
{
    for (const char *f : {"S_KIHON_KIN", "S_GOKEI_KIN", "K_ZANGYO_KIN", "K_KIN_TOTAL", "TEATE_KIN", "TEATE_HI_KIN"}) {
        // Run with and without fractions, because the two settings choose the cell's format
        // differently and the mark must win in both.
        for (const bool fractions : {false, true}) {
            SCOPED_TRACE(std::string(f) + (fractions ? " with fractions" : ""));
            set(f, 10000000000.0);
            write({}, fractions);
            // The pay total is the one field here whose cell has another name.
            const QString mark = QStringLiteral("**") + QLatin1String(f == std::string("K_KIN_TOTAL") ? "K_GOKEI_KIN" : f);
            // The temporary byte array lives until the end of the full expression, long enough for
            // cell() to compare the name.
            EXPECT_EQ(cell(mark.toLatin1().constData()).toString(), QStringLiteral("###"));
            set(f, 9999999999.0);
            write({}, fractions);
            EXPECT_EQ(cell(mark.toLatin1().constData()).toDouble(), 9999999999.0);
        }
    }
}

// ---------------------------------------------------------------- check lists

class CheckLists : public GenbaFixture {};

TEST_F(CheckLists, TheSiteCheckListWritesEachSiteAndTheTotals)
{
    TF_jisseki_genba w;
    w.Conditions()->E_S_DATE->setText(QStringLiteral("2011/01/01"));
    w.Conditions()->E_E_DATE->setText(QStringLiteral("2011/01/31"));
    // Fills the site list for January. The report reads the rows this query leaves in the data
    // module, and its period text comes from this window, so the window has to stay open while the
    // report runs.
    w.A_EXECSQLExecute();
    Recording rec;
    rec.expectPreview();
    TF_ap_jisseki::Run({.printName = U("実績入力チェックリスト"), .action = &TF_ap_jisseki::A_JISSEKI_GENBAExecute});
    EXPECT_EQ(rec.previews, 1);
    EXPECT_EQ(rec.valueOf(QStringLiteral("**GENBA_NAME")).toString(), U("業務"));
    EXPECT_EQ(rec.valueOf(QStringLiteral("**KIKAN")).toString(), w.L_KIKAN->text());
    // G1, G3, G4 on lines 0 to 2, the totals on line 3.
    EXPECT_EQ(rec.valueOf(QStringLiteral("**NO"), 1, 0).toString(), QStringLiteral("G1"));
    EXPECT_EQ(rec.valueOf(QStringLiteral("**MI_S"), 1, 0).toInt(), 2);
    EXPECT_TRUE(rec.valueOf(QStringLiteral("**MI_K"), 1, 0).isNull());
    EXPECT_TRUE(rec.valueOf(QStringLiteral("**S_GOKEI_KIN"), 1, 1).isNull());   // 0: empty
    EXPECT_EQ(rec.valueOf(QStringLiteral("**GENBA"), 1, 3).toString(), U("合　　　計"));
    EXPECT_EQ(rec.valueOf(QStringLiteral("**S_GOKEI_KIN"), 1, 3).toDouble(), 435000.0);
    EXPECT_EQ(rec.valueOf(QStringLiteral("**K_GOKEI_KIN"), 1, 3).toDouble(), 93000.0);
    // A total of 0 is not written.
    EXPECT_EQ(rec.valueOf(QStringLiteral("**S_HAYADE_KIN"), 1, 3).toString(), QStringLiteral("<none>"));
    // The totals label may receive several attributes, so all of them are searched for the one
    // with code 614 and value 22.
    bool look = false;
    for (const XlsCall &c : rec.of(XlsCall::Attr))
        if (c.name == QLatin1String("**GENBA") && c.row == 3 && c.code == 614 && c.value.toInt() == 22) look = true;
    EXPECT_TRUE(look);
}

// The totals line is held only by a held site line, whatever the sum: a held
// line with a negative one prints "###", lines within the range past ten
// digits print their sum.
TEST_F(CheckLists, TheTotalsAreHeldOnlyByAHeldLine)
{
    struct Case {
        const char *what;
        double g1, g3;   // K_KIN_TOTAL of the first rows of G1 and G3
        bool g1Older;    // G1's stored past the range by an older version
        QVariant total;
    };
    // In the first case the plain sum is 10,000,000,000 - 5,000,000,000 = 5,000,000,000, which
    // would fit in ten digits, yet the held line decides. In the second both lines are within the
    // range, and their sum of eleven digits is printed.
    const Case cases[] = {
        {"held and negative", 10000000000.0, -5000000000.0, true, u"###"_s},
        {"past ten digits", 6000000000.0, 6000000000.0, false, 12000000000.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Only an amount past the range takes this way in. Each case sets both rows again, so the
        // second does not depend on what the first one stored.
        if (c.g1Older)
            execAsOlderVersion(u"UPDATE T_KANSEI_MEISAI SET K_KIN_TOTAL = :A WHERE MEISAI_ID = :M"_s,
                               {{u"A"_s, c.g1}, {u"M"_s, id(701)}});
        else exec(u"UPDATE T_KANSEI_MEISAI SET K_KIN_TOTAL = :A WHERE MEISAI_ID = :M"_s, {{u"A"_s, c.g1}, {u"M"_s, id(701)}});
        exec(u"UPDATE T_KANSEI_MEISAI SET K_KIN_TOTAL = :A WHERE MEISAI_ID = :M"_s, {{u"A"_s, c.g3}, {u"M"_s, id(712)}});
        // Opened after the updates, so that its query reads the changed amounts.
        TF_jisseki_genba w;
        w.Conditions()->E_S_DATE->setText(QStringLiteral("2011/01/01"));
        w.Conditions()->E_E_DATE->setText(QStringLiteral("2011/01/31"));
        w.A_EXECSQLExecute();
        Recording rec;
        rec.expectPreview();
        TF_ap_jisseki::Run({.printName = U("実績入力チェックリスト"), .action = &TF_ap_jisseki::A_JISSEKI_GENBAExecute});
        ASSERT_EQ(rec.valueOf(QStringLiteral("**GENBA"), 1, 3).toString(), U("合　　　計"));
        EXPECT_EQ(rec.valueOf(QStringLiteral("**K_KIN_TOTAL"), 1, 3), c.total);
    }
}

TEST_F(CheckLists, ThePrintCommandLeavesTheSameRowCurrent)
{
    auto w = std::make_unique<TF_jisseki_genba>();
    w->Conditions()->E_S_DATE->setText(QStringLiteral("2011/01/01"));
    w->Conditions()->E_E_DATE->setText(QStringLiteral("2011/01/31"));
    Recording rec;
    // The first dialog is the condition dialog, not the preview, so this answer must be queued
    // before expectPreview(). It commits the conditions as they stand.
    rec.script.dialog([](QDialog *d) {
        static_cast<ConditionDialog *>(d)->A_COMMITExecute();
        return int(QDialog::Accepted);
    });
    w->A_SQLExecute();
    // A row other than the first is chosen on purpose: a print that walks the rows and ends on the
    // first one would otherwise go unnoticed.
    ASSERT_TRUE(jisseki->CDS_Q_JISSEKI_GENBA.locate(QStringLiteral("GENBA_CD"), QStringLiteral("G3")));
    rec.expectPreview();
    // Goes through the window's own action, so the handling of the current row around the print is
    // part of what is tested.
    w->A_PRINT->trigger();
    EXPECT_EQ(rec.previews, 1);
    EXPECT_EQ(rec.title, U("実績入力チェックリスト"));
    EXPECT_EQ(jisseki->CDS_Q_JISSEKI_GENBA.fieldByName(QStringLiteral("GENBA_CD")).asString(), QStringLiteral("G3"));
}

}
