// The work results statement of the open pay statement: header, totals, the
// summary column, deductions, day counts and day lines on the statement
// workbooks, and how the blocks go on over pages.
#include "WholeStatementFixture.h"

#include "payroll/TF_ap_kyuyo.h"
#include "platform/Registry.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"
#include "ui/TF_progress.h"

#include <QDialog>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Drives the real report code and checks it through recorded workbook calls. The hooks set here
// append each `XlsCall` to `calls`, the print helpers run an action with its dialogs answered by a
// script, and the tests then look cells up by name, page and row. googletest builds a new fixture
// object for each test, so settings and recordings do not carry over from one test to the next,
// though they do between prints inside one test.
class KyuyoMeisai : public WholeStatementFixture {
protected:
    void SetUp() override
    {
        WholeStatementFixture::SetUp();
        // Settings go to a file in this test's own temporary folder, so a switch a test writes,
        // such as `USE_OLD_TEATE_MEISAI_FLG`, ends with that test.
        Registry::setStorePath(registryDir.filePath(u"settings.ini"_s));
        // `created` casts the writer to `TF_ap_kyuyo` without a check, so while these options are
        // set only that report may be created. The fixed `Today` keeps the output independent of
        // the day the tests run.
        ReportOptions::use({.programFolder = QStringLiteral(PROGRAM_FOLDER),
                            .recorder = [this](const XlsCall &c) { calls.append(c); },
                            .created = [](ReportWriter &w) { static_cast<TF_ap_kyuyo &>(w).Today = QDate(2011, 1, 20); }});
    }
    void TearDown() override
    {
        // The recorder holds `this`, so the options are emptied before the fixture object is
        // destroyed.
        ReportOptions::use({});
        WholeStatementFixture::TearDown();
    }
    void format(const QString &f) { company(u"KYUYO_FORMAT"_s, f); }
    // The statement printed as the edit window prints it; the preview closed.
    void print(const QString &pdf = {})
    {
        // Lookups must see the latest print only. `pages` returns to 0 so that a run without a
        // preview shows up as 0; `title` is not reset and would keep its earlier value.
        calls.clear();
        pages = 0;
        Msg::Script s;
        // The PDF is a by-product for looking at the sheets: it needs both the environment
        // variable and a name from the caller, and no check depends on it.
        const QString dir = qEnvironmentVariable("REPORT_PDF_DIR");
        // The page count and the title exist only while the preview is open, so they are read
        // here, inside the answer to the dialog. Any other dialog is simply rejected.
        s.dialog([this, dir, pdf](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) {
                pages = p->PageCount();
                title = p->PrintName();
                if (!dir.isEmpty() && !pdf.isEmpty()) p->XlsReport1.writePdf(u"%1/%2.pdf"_s.arg(dir, pdf));
            }
            return int(QDialog::Rejected);
        });
        TF_ap_kyuyo::Run({.printName = u"勤務実績明細書"_s, .action = &TF_ap_kyuyo::A_KYUYO_MEISAIExecute});
        // Filled from the script only after the run, and only with message boxes, so an empty list
        // means that the report put up no message.
        failures.clear();
        for (const Msg::Record &r : s.records)
            if (r.kind == Msg::Record::Message) failures << r.text;
    }
    // Goes through the whole recording, so the last write to a cell wins. An invalid result means
    // the cell got no value, which is how the tests tell a blank from a zero. The column is
    // ignored; cells repeated across columns need a lookup of their own.
    QVariant at(const char *cell, int page, int row = 0) const
    {
        QVariant v;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == QLatin1String(cell) && c.page == page && c.row == row) v = c.value;
        return v;
    }
    // An unwritten cell and an empty text both come out as an empty string here; use `at` with
    // `isValid` where the difference matters.
    QString text(const char *cell, int page, int row = 0) const { return at(cell, page, row).toString(); }
    // Counts writes over all pages and rows, not distinct cells, so a cell written twice counts
    // twice.
    int count(const char *cell) const
    {
        int n = 0;
        for (const XlsCall &c : calls) n += c.kind == XlsCall::CellValue && c.name == QLatin1String(cell);
        return n;
    }
    // The statement of the calculation with its number and pay day.
    void statement()
    {
        // The totals are worked out first; the number, pay day and month are then set on the open
        // header for the print to pick up.
        wholeStatement();
        kyuyo->CALC_KYUYO_TOTAL();
        set(header(), "KYUYO_NO", u"001234"_s);
        set(header(), "HAKKO_DATE", QDateTime(QDate(2011, 2, 25), QTime(0, 0)));
        set(header(), "KYUYO_Y", 2011);
        set(header(), "KYUYO_M", 1);
    }

    // A new statement with two taxed per-day allowance lines, its allowance
    // sheet (手当明細書) printed into calls.
    void printTwoAllowances(double first, int firstDay, double second, int secondDay)
    {
        // Each call starts a statement of its own, so a loop over cases does not add up allowances
        // from the case before.
        newStatement();
        set(header(), "KYUYO_NO", u"123"_s);
        header().post();
        addAllowance(perDay(), DayTaxed, first, day(firstDay));
        addAllowance(perDay(), DayTaxed, second, day(secondDay));
        calls.clear();
        Msg::Script s;
        // Only `calls` is filled by this helper. `failures`, `pages` and `title` keep what they
        // had, so callers must check cells.
        s.dialog([](QDialog *) { return int(QDialog::Rejected); });
        TF_ap_kyuyo::Run({.printName = u"手当明細書"_s, .action = &TF_ap_kyuyo::A_TEATE_MEISAIExecute});
    }

    QTemporaryDir registryDir;
    // Kept in the order of writing, which `at` and the page order checks rely on.
    QList<XlsCall> calls;
    QStringList failures;
    // Pages of the last preview, 0 if none was opened.
    int pages = 0;
    QString title;
};

}

TEST_F(KyuyoMeisai, TheCalculatedStatementOnThePortraitLayout)
{
    format(u"A4縦"_s);
    statement();
    print(u"kyuyo_meisai_tate"_s);
    ASSERT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(title, u"勤務実績明細書・縦"_s);
    EXPECT_EQ(text("**KYUYO_NO", 1), u"第001234号-1"_s);
    EXPECT_EQ(text("**HAKKO_DATE", 1), u"平成23年2月25日"_s);
    EXPECT_EQ(text("**K_YM", 1), u"（ 平成23年1月分 ）"_s);
    EXPECT_EQ(text("**SYAIN", 1), u"鈴木　次郎"_s);
    // The totals tie together: 28,292.5 taxed and 5,300.5 non-taxable make 33,593, and less 25,000
    // of deductions that leaves 8,593.
    const std::pair<const char *, double> totals[] = {{"**TOTAL", 33593},     {"**SHIKYU", 8593},   {"**KAZEI", 28292.5},
                                                      {"**HIKAZEI", 5300.5},  {"**K_KIN_TOTAL", 25000}, {"**JIKAN", 18.5}};
    for (const auto &[cell, v] : totals) EXPECT_EQ(at(cell, 1).toDouble(), v) << cell;
    // 遅刻・早退減額 is -591.5 before rounding, as the later print with fractions shows, and appears here
    // as -592.
    const std::pair<const char *, double> items[] = {{"基本給", 18000},       {"時間外手当", 5130},   {"深夜手当", 642},
                                                     {"休日勤務手当", 3312}, {"遅刻・早退減額", -592}, {"欠勤減額", -9000}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(text("**SUMMARY", 1, i), QString::fromUtf8(items[i].first));
        EXPECT_EQ(at("**S_KIN", 1, i).toDouble(), items[i].second);
    }
    // The allowance types after them: per-day ones with their count, the
    // monthly ones without; non-taxable marked.
    EXPECT_EQ(text("**SUMMARY", 1, 6), u"日当"_s);
    EXPECT_EQ(at("**T_SU", 1, 6).toDouble(), 1.0);
    EXPECT_EQ(text("**SUMMARY", 1, 7), u"［非］交通費"_s);
    // The summary column keeps the half yen of this allowance, while its day line further down
    // prints 301.
    EXPECT_EQ(at("**S_KIN", 1, 7).toDouble(), 300.5);
    EXPECT_EQ(text("**SUMMARY", 1, 8), u"役職手当"_s);
    // Checked with `isValid` because a zero count would also read as 0.0; the cell has to be left
    // blank.
    EXPECT_FALSE(at("**T_SU", 1, 8).isValid());
    EXPECT_EQ(text("**SUMMARY", 1, 9), u"［非］通勤手当"_s);
    EXPECT_EQ(text("**KOJO", 1, 0), u"寮費"_s);
    // The two deductions, 5,000 and 20,000, are the 25,000 expected in `**K_KIN_TOTAL` above.
    EXPECT_EQ(at("**K_KIN", 1, 0).toDouble(), 5000.0);
    EXPECT_EQ(text("**KOJO", 1, 1), u"前払金"_s);
    EXPECT_EQ(at("**K_KIN", 1, 1).toDouble(), 20000.0);

    // Expected day line texts; a null pointer means the cell must stay unwritten. The printed
    // amounts carry thousands separators and a trailing space. The first line totals 9,000 base
    // pay + 5,130 + 642 + 800 = 15,572, the second 9,000 + 3,312 - 592 + 301 = 12,021.
    struct Line {
        const char *gaiJikan, *gaiKin, *mashiJikan, *mashiKin, *kojoKin, *teateKin, *kin;
    } lines[] = {
        {"3", "5,130 ", "2", "642 ", nullptr, "800 ", "15,572 "},
        {nullptr, nullptr, "8", "3,312 ", "-592 ", "301 ", "12,021 "},
        {nullptr, nullptr, nullptr, nullptr, "-9,000 ", nullptr, "-9,000 "},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // On this portrait layout a day takes two rows, so the three days stand at rows 0, 2 and
        // 4.
        const int row = 2 * i;
        EXPECT_EQ(at("**DATE", 1, row).toDate(), QDate(2011, 1, 5 + i));
        auto expect = [&](const char *cell, const char *v) {
            if (!v) EXPECT_FALSE(at(cell, 1, row).isValid()) << cell;
            else EXPECT_EQ(at(cell, 1, row).toString(), QString::fromUtf8(v)) << cell;
        };
        expect("**GAI_JIKAN", lines[i].gaiJikan);
        expect("**GAI_KIN", lines[i].gaiKin);
        expect("**MASHI_JIKAN", lines[i].mashiJikan);
        expect("**MASHI_KIN", lines[i].mashiKin);
        expect("**KOJO_KIN", lines[i].kojoKin);
        expect("**TEATE_KIN", lines[i].teateKin);
        expect("**KIN", lines[i].kin);
    }
    // Amount texts take the look 23 first.
    int looks = 0;
    for (const XlsCall &c : calls) looks += c.kind == XlsCall::Attr && c.code == 614 && c.value == 23;
    // One for each amount text expected above: one `**GAI_KIN`, two each of `**MASHI_KIN`,
    // `**KOJO_KIN` and `**TEATE_KIN`, and three `**KIN`. The hour cells do not count.
    EXPECT_EQ(looks, 10);
    // The totals row adds up both ways: 15,572 + 12,021 - 9,000 = 18,593 down the lines, and
    // 18,000 + 5,130 + 3,954 - 9,592 + 1,101 = 18,593 across the sums. Unlike the line amounts
    // these are read as numbers.
    const std::pair<const char *, double> sums[] = {
        {"**SUM_KIHON_KIN", 18000}, {"**SUM_GAI_JIKAN", 3},  {"**SUM_GAI_KIN", 5130}, {"**SUM_MASHI_JIKAN", 10},
        {"**SUM_MASHI_KIN", 3954},  {"**SUM_KOJO_KIN", -9592}, {"**SUM_TEATE_KIN", 1101}, {"**SUM_KIN", 18593},
        {"**SUM_JIKAN", 18.5},      {"**SUM_KIHON_JIKAN", 15.5}, {"**SUM_C_S_JIKAN", 0.5}};
    for (const auto &[cell, v] : sums) EXPECT_EQ(at(cell, 1).toDouble(), v) << cell;
    // Printing suspended the recalculation only meanwhile.
    EXPECT_FALSE(kyuyo->CalcStop);

    // With this flag the fractions are printed: the amounts of 1/6, at row 2, change from -592 and
    // 301 to -591.5 and 300.5.
    company(u"K_HASU_PRINT_FLG"_s, u"1"_s);
    print();
    EXPECT_EQ(text("**KOJO_KIN", 1, 2), u"-591.5 "_s);
    EXPECT_EQ(text("**TEATE_KIN", 1, 2), u"300.5 "_s);

    // Company settings last from one print to the next within a test, so the flag is cleared
    // before the next layout is checked.
    company(u"K_HASU_PRINT_FLG"_s, QVariant());
    format(u"A4縦・手当別"_s);
    print(u"kyuyo_meisai_tate_teate"_s);
    ASSERT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    // This layout splits the allowances over two columns: the 800 of 1/5 goes to `**IN_TEATE_KIN`
    // and the 301 of 1/6 stays in `**TEATE_KIN`. Their sums, 800 and 300.5, are the parts of the
    // 1,101 in the single column above, here without rounding.
    EXPECT_EQ(text("**IN_TEATE_KIN", 1, 0), u"800 "_s);
    EXPECT_EQ(text("**TEATE_KIN", 1, 2), u"301 "_s);
    EXPECT_EQ(at("**SUM_IN_TEATE_KIN", 1).toDouble(), 800.0);
    EXPECT_EQ(at("**SUM_TEATE_KIN", 1).toDouble(), 300.5);
}

TEST_F(KyuyoMeisai, EveryLayoutPrintsOnItsSheet)
{
    statement();
    const char *formats[] = {"A4横", "A4横・休憩有", "A4横・労働時間有", "A4横・労働時間休憩有", "A4横・労働時間休憩深夜有",
                             "A4縦", "A4縦・休憩有", "A4縦・手当別"};
    // Sixteen prints: each layout without and with the employee code. A workbook lacking a cell
    // that the code writes would show up as a message in `failures`.
    for (const char *f : formats) {
        for (const char *flag : {"", "1"}) {
            SCOPED_TRACE(std::string(f) + flag);
            format(QString::fromUtf8(f));
            company(u"KYUYO_SYAIN_CD_OUT_FLG"_s, QString::fromUtf8(flag));
            // Only the pass without the code names a PDF, so one sample comes out per layout
            // instead of the second pass overwriting the first.
            print(*flag ? QString() : u"kyuyo_meisai_"_s + QString::fromUtf8(f));
            EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
            EXPECT_EQ(pages, 1);
            EXPECT_EQ(count("**SYAIN_CD"), *flag ? 1 : 0);
            EXPECT_EQ(count("**KIN"), 3);
        }
    }
    // Outside the eight: "A4横" on the plain workbook.
    format(u"B5"_s);
    company(u"KYUYO_SYAIN_CD_OUT_FLG"_s, QVariant());
    print();
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    // An unknown format is no error: the title has no "・縦" and the landscape cell
    // `**WARIMASHI_KIN` is written, for the two days that have a premium.
    EXPECT_EQ(title, u"勤務実績明細書"_s);
    EXPECT_EQ(count("**WARIMASHI_KIN"), 2);
}

TEST_F(KyuyoMeisai, HeaderDates)
{
    statement();
    format(u"A4横"_s);
    set(header(), "HAKKO_DATE", QVariant());
    // The months lie on both sides of the change of era: April 2019 is still 平成31年 (2019 - 1988),
    // May 2019 is 令和1年 (2019 - 2018).
    struct Case {
        int y, m;
        const char *ym;
    } cases[] = {{2011, 1, "（ 平成23年1月分 ）"}, {2019, 4, "（ 平成31年4月分 ）"}, {2019, 5, "（ 令和1年5月分 ）"}};
    for (const Case &c : cases) {
        set(header(), "KYUYO_Y", c.y);
        set(header(), "KYUYO_M", c.m);
        print();
        EXPECT_EQ(text("**K_YM", 1), QString::fromUtf8(c.ym));
        // Without a pay day the date prints as a blank form to be filled in. Its era name is 平成 in
        // every case, also for the month in 令和.
        EXPECT_EQ(text("**HAKKO_DATE", 1), u"平成　年　月　日"_s);
    }
}

// Deductions, day counts and day lines each run on at their own pace, so a second page may be
// needed by some blocks and not by others. The test prints an empty statement first, then one
// where two blocks overflow.
TEST_F(KyuyoMeisai, BlocksGoOnOverPages)
{
    format(u"A4縦"_s);
    newStatement();
    set(header(), "KYUYO_NO", u"001234"_s);
    set(header(), "KYUYO_Y", 2011);
    set(header(), "KYUYO_M", 1);
    header().post();
    // Nothing: one page with the header, the totals and the totals row.
    print();
    EXPECT_EQ(pages, 1);
    for (const char *cell : {"**BIKOU", "**JIKAN", "**TOTAL", "**SHIKYU", "**GOKEI_NAME", "**SUM_KIN"})
        EXPECT_EQ(count(cell), 1) << cell;

    // 13 deductions on the portrait layout: 12 and 1; four day-count kinds:
    // three and one.
    for (int i = 2; i <= 13; ++i)
        sql(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES (:I, :C, :N)"_s,
            {{"I", u"00000000%1"_s.arg(i, 2, 10, QLatin1Char('0'))}, {"C", u"K%1"_s.arg(i)}, {"N", u"控除%1"_s.arg(i)}});
    // The deduction types were inserted by SQL behind the program's back, so the lookups are
    // reloaded before the lines refer to them.
    lookup->Master_Refresh();
    // Type 1 is not among those inserted above; it has to come from the fixture's own data. The
    // padding gives ten-digit IDs, "0000000001" to "0000000013".
    for (int i = 1; i <= 13; ++i) {
        deductions().append();
        set(deductions(), "KOJO_ID", u"00000000%1"_s.arg(i, 2, 10, QLatin1Char('0')));
        set(deductions(), "KINGAKU", 100 * i);
        deductions().post();
    }
    // Day counts are grouped by kind and unit together: 日勤/日 gives 1 + 1 = 2, while 日勤/回 stays
    // apart with 0.5. The groups print in the order they first occur, so 当直 is the fourth and
    // moves to page 2.
    const char *kinds[][2] = {{"日勤", "日"}, {"日勤", "日"}, {"夜勤", "勤"}, {"日勤", "回"}, {"当直", "回"}};
    const double days[] = {1, 1, 1, 0.5, 1};
    for (int i = 0; i < 5; ++i)
        addLine(day(5 + i), "隊員の日給", [&](ds::ClientDataSet &d) {
            set(d, "NISSU_KUBUN", QString::fromUtf8(kinds[i][0]));
            set(d, "NISSU_TANI", QString::fromUtf8(kinds[i][1]));
            set(d, "NISSU", days[i]);
        });
    print();
    ASSERT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(pages, 2);
    // The suffix after the number is the page number, so the header is written again on each page.
    EXPECT_EQ(text("**KYUYO_NO", 2), u"第001234号-2"_s);
    // Row 11 is the twelfth and last deduction row of a page; the thirteenth starts again at row
    // 0.
    EXPECT_EQ(text("**KOJO", 1, 11), u"控除12"_s);
    EXPECT_EQ(text("**KOJO", 2, 0), u"控除13"_s);
    EXPECT_EQ(text("**NISSU_KUBUN", 1, 0) + at("**NISSU", 1, 0).toString() + text("**NISSU_TANI", 1, 0), u"日勤2日"_s);
    EXPECT_EQ(text("**NISSU_KUBUN", 1, 1) + text("**NISSU_TANI", 1, 1), u"夜勤勤"_s);
    EXPECT_EQ(text("**NISSU_KUBUN", 1, 2) + at("**NISSU", 1, 2).toString() + text("**NISSU_TANI", 1, 2), u"日勤0.5回"_s);
    EXPECT_EQ(text("**NISSU_KUBUN", 2, 0), u"当直"_s);
    // The day lines and their totals row end on page 1.
    EXPECT_EQ(count("**GOKEI_NAME"), 1);
    EXPECT_TRUE(at("**GOKEI_NAME", 1).isValid());
    // The first-page totals only on page 1.
    EXPECT_FALSE(at("**TOTAL", 2).isValid());
}

// Each character of the option switches parts of the site text on. The third one alone gives 駅前工事
// with its separator still behind it, since an ideographic space is not trimmed; with all four on,
// the last part ends without one.
TEST_F(KyuyoMeisai, SiteTextByTheOption)
{
    format(u"A4横"_s);
    statement();
    struct Case {
        const char *option, *site;
    } cases[] = {// Code 32 and below is trimmed, the ideographic space stays.
                 {"0000", ""}, {"1111", "東和建設　東和建設　本社　駅前工事　交通誘導"}, {"0010", "駅前工事　"}};
    for (const Case &c : cases) {
        company(u"KYUYO_P_OPTION1"_s, QString::fromUtf8(c.option));
        print();
        // For "0000" the check holds for an empty text as well as for an unwritten cell, because
        // `text` gives the same for both.
        EXPECT_EQ(text("**GENBA", 1, 0), QString::fromUtf8(c.site)) << c.option;
    }
}

// The bulk run reads saved statements by key, so three are committed first. It is then run three
// times: to the end, with a cancel, and with a workbook that makes it fail.
TEST_F(KyuyoMeisai, BulkPrintsEveryStatementWithItsAllowanceStatement)
{
    format(u"A4縦"_s);
    // Statements 1 and 3 with per-day allowances, 2 with a monthly one only.
    QList<TF_ap_kyuyo::StatementKey> keys;
    for (int i = 1; i <= 3; ++i) {
        if (i == 2) {
            newStatement();
            header().post();
            addAllowance(monthly(), MonthTaxed, 10000);
        } else {
            wholeStatement();
            advances().first();
            advances().deleteRecord();
        }
        kyuyo->CALC_KYUYO_TOTAL();
        set(header(), "KYUYO_NO", u"00000%1"_s.arg(i));
        // One statement per guard and period: each further one starts a day earlier.
        set(header(), "S_DATE", day(1).addDays(1 - i));
        // An assertion rather than an expectation: without the saved statement the key collected
        // next would lead the bulk run nowhere.
        ASSERT_TRUE(kyuyo->KYUYO_COMMIT());
        keys.append({get(header(), "KYUYO_ID").toString(), Guard});
    }
    // Taken before any printing, to be compared at the end of the test.
    const int savedRows = int(rows(u"SELECT * FROM T_KYUYO_TEATE2"_s).size());
    // `cancelAt` is the number of the first statement that must no longer be printed, 0 for no
    // cancel; `folder` chooses the workbooks. The window is created directly because both the
    // folder and the recorder differ from run to run.
    auto bulk = [&](int cancelAt, const QString &folder) {
        calls.clear();
        pages = 0;
        Msg::Script s;
        s.dialog([this](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) pages = p->PageCount();
            return int(QDialog::Rejected);
        });
        TF_ap_kyuyo w;
        w.ProgramFolder = folder;
        // Pressing cancel from inside the recorder fixes the moment exactly. With `cancelAt` 3 it
        // happens when "第000002号" is written, so statement 2 is already under way and still
        // completes.
        w.Recorder = [this, cancelAt](const XlsCall &c) {
            calls.append(c);
            // The cancel pressed while the statement before cancelAt is written.
            if (cancelAt && c.kind == XlsCall::CellValue && c.name == u"**KYUYO_NO"_s
                && c.value.toString().startsWith(u"第00000%1号"_s.arg(cancelAt - 1)) && F_progress)
                F_progress->SetCancelFlg(true);
        };
        w.SetPrintName(u"勤務実績明細書"_s);
        failures.clear();
        // The bulk method is called without `Run` around it, so its error arrives here as an
        // exception and is kept as a failure text.
        try {
            w.KyuyoMeisaiIkkatsu(keys, true);
        } catch (const std::exception &e) {
            failures << QString::fromUtf8(e.what());
        }
    };
    // Names of the sheets in the order their pages were added, which shows both the sequence of
    // statements and which of them got an allowance sheet.
    auto sheets = [this] {
        QStringList out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::PageAdd) out << c.name;
        return out;
    };
    const QString work = u"勤務実績明細書・縦"_s, teate = u"手当明細書2・縦"_s;
    bulk(0, QStringLiteral(PROGRAM_FOLDER));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    // Statement 2 has only a monthly allowance, so no allowance sheet follows it: 2 + 1 + 2 = 5
    // pages.
    EXPECT_EQ(sheets(), (QStringList{work, teate, work, work, teate}));
    EXPECT_EQ(pages, 5);
    EXPECT_FALSE(kyuyo->CalcStop);
    // The run leaves the header data set closed and the recalculation switched on again.
    EXPECT_FALSE(header().isActive());

    // A cancel while the second is written: the first two are shown.
    bulk(3, QStringLiteral(PROGRAM_FOLDER));
    EXPECT_EQ(sheets(), (QStringList{work, teate, work}));
    EXPECT_EQ(pages, 3);

    // A workbook without "**KOJO": the pages so far, then the error.
    bulk(0, QStringLiteral(BAD_PROGRAM_FOLDER));
    // Must stop the test on a mismatch, since the next line reads the first entry.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.at(0).contains(u"**KOJO"_s)) << failures.at(0).toStdString();
    // The page added before the error is still previewed, so the user sees what was done up to
    // there.
    EXPECT_EQ(pages, 1);
    // Printing saved nothing.
    EXPECT_EQ(int(rows(u"SELECT * FROM T_KYUYO_TEATE2"_s).size()), savedRows);
    // The recalculation is switched back on after the failed run too.
    EXPECT_FALSE(kyuyo->CalcStop);
}

TEST_F(KyuyoMeisai, CurrentAllowanceStatementPagesAcrossTypes)
{
    format(u"A4横"_s);
    newStatement();
    set(header(), "KYUYO_NO", u"123"_s);
    header().post();
    // The counterpart of `print` for the allowance sheet: same reset, same way of reading the
    // preview and the messages.
    const auto teate = [this] {
        calls.clear();
        pages = 0;
        Msg::Script s;
        s.dialog([this](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) {
                pages = p->PageCount();
                title = p->PrintName();
            }
            return int(QDialog::Rejected);
        });
        TF_ap_kyuyo::Run({.printName = u"手当明細書"_s, .action = &TF_ap_kyuyo::A_TEATE_MEISAIExecute});
        failures.clear();
        for (const Msg::Record &r : s.records)
            if (r.kind == Msg::Record::Message) failures << r.text;
    };
    // The cross table writes the same cell name once per type, moved sideways, so the column is
    // needed besides page and row. As in `at`, the last write wins.
    auto atColumn = [this](const char *cell, int page, int column, int row) {
        QVariant v;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == QLatin1String(cell) && c.page == page && c.column == column
                && c.row == row)
                v = c.value;
        return v;
    };
    // No allowance rows: one page, "計" as the only column and row.
    teate();
    ASSERT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(title, u"手当明細書2"_s);
    EXPECT_EQ(atColumn("**T_NAME", 1, 0, 0).toString(), u"計"_s);
    EXPECT_EQ(atColumn("**DATE", 1, 0, 0).toString(), u"計"_s);

    // 13 types: twelve and "計" on page 2; two rows of one type on the 3rd.
    for (int i = 6; i <= 18; ++i)
        sql(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES (:I, :C, :N, '日別')"_s,
            {{"I", u"00000000%1"_s.arg(i, 2, 10, QLatin1Char('0'))}, {"C", u"X%1"_s.arg(i)}, {"N", u"手当%1"_s.arg(i)}});
    lookup->Master_Refresh();
    // Type 6 gets 100 on 1/3 and the twelve others 100 on 1/4. With the two extra lines below,
    // type 6 comes to 150 and type 7 to 0 on its day.
    for (int i = 6; i <= 18; ++i)
        addAllowance(perDay(), u"00000000%1"_s.arg(i, 2, 10, QLatin1Char('0')), 100, day(i == 6 ? 3 : 4));
    addAllowance(perDay(), u"0000000006"_s, 50, day(3));
    addAllowance(perDay(), u"0000000007"_s, -100, day(4));
    teate();
    ASSERT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(text("**KYUYO_NO", 1), u"第123号-1"_s);
    EXPECT_EQ(text("**KYUYO_NO", 2), u"第123号-2"_s);
    EXPECT_EQ(atColumn("**T_NAME", 1, 0, 0).toString(), u"手当6"_s);
    // Columns are counted in sheet cells, 15 per type: 165 = 11 × 15 is the twelfth and last type
    // of a page.
    EXPECT_EQ(atColumn("**T_NAME", 1, 165, 0).toString(), u"手当17"_s);
    EXPECT_EQ(atColumn("**T_NAME", 2, 0, 0).toString(), u"手当18"_s);
    EXPECT_EQ(atColumn("**T_NAME", 2, 15, 0).toString(), u"計"_s);
    EXPECT_EQ(atColumn("**DATE", 1, 0, 0).toDate(), QDate(2011, 1, 3));
    // Row 2 because two dates come before it, 1/3 and 1/4.
    EXPECT_EQ(atColumn("**DATE", 1, 0, 2).toString(), u"計"_s);
    EXPECT_EQ(atColumn("**TEATE", 1, 0, 0).toDouble(), 150.0);
    // An amount that cancels out is blank.
    EXPECT_FALSE(atColumn("**TEATE", 1, 15, 1).isValid());
    // The grand total covers both pages: 150 for type 6 and 100 for each of the eleven types 8 to
    // 18, 1,250 in all; type 7 adds nothing.
    EXPECT_EQ(atColumn("**TEATE", 2, 15, 2).toDouble(), 150.0 + 11 * 100);
    EXPECT_FALSE(kyuyo->CalcStop);

    // A format outside the eight writes no allowance page.
    format(QString());
    teate();
    int added = 0;
    for (const XlsCall &c : calls) added += c.kind == XlsCall::PageAdd;
    EXPECT_EQ(added, 0);
}

TEST_F(KyuyoMeisai, OlderAllowanceLayoutsPrintLinesByDateOrDateSiteAndKind)
{
    // Switches the allowance sheet to the older layouts. The flag lives in the registry store, not
    // in the company settings.
    Registry(MainLink::settingsKey(u"Kankyo"_s)).WriteString(u"USE_OLD_TEATE_MEISAI_FLG"_s, u"True"_s);
    sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_WORK, CUST_ID, BASYO_ID)"
          " VALUES ('0000000302', 'S02', '本社ビル', '施設警備', '%1', '%2')"_s.arg(Client, Destination));
    // Makes the second site, just inserted by SQL, known to the lookups.
    lookup->Master_Refresh();
    newStatement();
    set(header(), "KYUYO_NO", u"123"_s);
    header().post();
    // On 01/03: job allowances at S01, S02, S01 again; a day allowance.
    const auto job = [this](const QString &site, double amount) {
        perDay().append();
        set(perDay(), "TEATE_ID", JobTaxed);
        set(perDay(), "KINGAKU", amount);
        set(perDay(), "MEISAI_DATE", day(3));
        set(perDay(), "GENBA_ID", site);
        perDay().post();
    };
    // S01 is entered again after S02 on purpose: the portrait layout must merge the two, the
    // landscape one must keep them apart.
    job(Site, 500);
    job(u"0000000302"_s, 300);
    job(Site, 200);
    addAllowance(perDay(), DayTaxed, 1000, day(3));
    const auto run = [this] {
        calls.clear();
        Msg::Script s;
        s.dialog([](QDialog *) { return int(QDialog::Rejected); });
        TF_ap_kyuyo::Run({.printName = u"手当明細書"_s, .action = &TF_ap_kyuyo::A_TEATE_MEISAIExecute});
        failures.clear();
        for (const Msg::Record &r : s.records)
            if (r.kind == Msg::Record::Message) failures << r.text;
    };
    // Portrait: one line for the date, each type summed over the sites.
    format(u"A4縦"_s);
    run();
    ASSERT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(text("**T_NAME0", 1), u"日当"_s);
    EXPECT_EQ(text("**T_NAME1", 1), u"現場手当"_s);
    // 500 + 300 + 200 over both sites. The day allowance happens to be 1,000 as well, so it is the
    // two name checks above that tell the columns apart.
    EXPECT_EQ(at("**TEATE1", 1, 0).toDouble(), 1000.0);
    EXPECT_EQ(at("**TEATE0", 1, 0).toDouble(), 1000.0);
    EXPECT_EQ(at("**SUM_TEATE1", 1).toDouble(), 1000.0);
    EXPECT_EQ(count("**DATE"), 4);
    // Landscape: a line for each change of site or kind, never regrouped.
    format(u"A4横"_s);
    company(u"KYUYO_P_OPTION1"_s, u"0011"_s);
    run();
    ASSERT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    QStringList lines;
    // Each line is joined as site, job allowance and day allowance. Nothing behind the last colon
    // means that the day allowance is not on that line.
    for (int row = 0; row < 4; ++row)
        lines << text("**GENBA", 1, row) + u":"_s + at("**TEATE1", 1, row).toString() + u":"_s + at("**TEATE0", 1, row).toString();
    EXPECT_EQ(lines.at(0), u"駅前工事 交通誘導:500:"_s);
    EXPECT_EQ(lines.at(1), u"本社ビル 施設警備:300:"_s);
    // The 200 stays a line of its own although S01 already has one, because S02 comes between
    // them.
    EXPECT_EQ(lines.at(2), u"駅前工事 交通誘導:200:"_s);
}

TEST_F(KyuyoMeisai, LandscapeSummaryAndDayLinesGoOnToPageTwo)
{
    format(u"A4横"_s);
    newStatement();
    set(header(), "KYUYO_NO", u"7"_s);
    header().post();
    // 36 day lines, twelve monthly allowance types.
    for (int i = 0; i < 36; ++i)
        addLine(day(1 + i % 28, 1 + i / 28), "隊員の日給", [](ds::ClientDataSet &d) { set(d, "NIKKYU", 9000); });
    for (int i = 6; i <= 12; ++i)
        sql(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES (:I, :C, :N, '月別')"_s,
            {{"I", u"00000000%1"_s.arg(i, 2, 10, QLatin1Char('0'))}, {"C", u"M%1"_s.arg(i, 2, 10, QLatin1Char('0'))},
             {"N", u"手当%1"_s.arg(i)}});
    lookup->Master_Refresh();
    // Types 1 to 5 come from the fixture, 6 to 12 from the insert above. With the six pay items
    // that makes 18 summary entries, one more than the 17 rows of a page.
    for (int i = 1; i <= 12; ++i) addAllowance(monthly(), u"00000000%1"_s.arg(i, 2, 10, QLatin1Char('0')), 100 * i);
    // Six pay items as the totals left them.
    kyuyo->SetCalcStop(true);
    // The header is put into edit only if it is merely browsing. Recalculation is held off
    // meanwhile so that it cannot replace the six amounts set here.
    if (header().state() == ds::DataSetState::Browse) header().edit();
    for (const char *f : {"KIHON_KIN", "ZANGYO_KIN", "SHINYA_KIN", "KYUJITSU_KIN", "CHIKOKU_KIN", "KEKKIN_KIN"})
        set(header(), f, 10);
    kyuyo->SetCalcStop(false);
    print(u"kyuyo_meisai_long"_s);
    ASSERT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(text("**SUMMARY", 1, 5), u"欠勤減額"_s);
    // Row 16 is the last summary row of the page; the eighteenth entry goes to row 0 of page 2 and
    // nothing follows it.
    EXPECT_TRUE(at("**SUMMARY", 1, 16).isValid());
    EXPECT_FALSE(at("**SUMMARY", 2, 1).isValid());
    EXPECT_TRUE(at("**SUMMARY", 2, 0).isValid());
    // Lines 0 to 34 on page 1, the 36th at line 0 of page 2 with the totals row.
    EXPECT_EQ(at("**DATE", 1, 34).toDate(), QDate(2011, 2, 7));
    EXPECT_EQ(at("**DATE", 2, 0).toDate(), QDate(2011, 2, 8));
    EXPECT_FALSE(at("**GOKEI_NAME", 1).isValid());
    EXPECT_TRUE(at("**GOKEI_NAME", 2).isValid());
    EXPECT_EQ(text("**KYUYO_NO", 2), u"第7号-2"_s);
}

// The allowance cross table's cells and totals are held only by a held
// line: lines within the range past ten digits print their sum, a held line
// with a negative one prints "###".
TEST_F(KyuyoMeisai, TheCrossTableTotalsAreHeldOnlyByAHeldLine)
{
    format(u"A4横"_s);
    struct Case {
        const char *what;
        double first, second;
        QVariant total;
    };
    // The second case is the telling one: its sum, 5,000,000,000, would fit into ten digits, but
    // the line of 10,000,000,000 does not, and that holds the total.
    const Case cases[] = {
        {"past ten digits", 6000000000.0, 6000000000.0, 12000000000.0},
        {"held and negative", 10000000000.0, -5000000000.0, u"###"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        printTwoAllowances(c.first, 3, c.second, 4);
        // One type and two dates: the type's total is column 1 of the row "計" (row 2).
        QVariant total;
        for (const XlsCall &call : calls)
            if (call.kind == XlsCall::CellValue && call.name == u"**TEATE"_s && call.column == 15 && call.row == 2)
                total = call.value;
        // Compares the variants themselves, so a number and the text "###" cannot pass for each
        // other.
        EXPECT_EQ(total, c.total);
    }
}

// The statement's own sums (a day's 金額 and allowance cells, an allowance
// type's sum in the summary column, the totals row) are held only by a held
// line: lines within the range whose sums pass ten digits print their
// numbers, a held line prints "###" in every sum it is in and nowhere else.
// One day line of 9,000 on 1/17 with 日当 (wage base) `first` and 交通費
// 9,999,999,999 on that day; 日当 9,999,999,999 on 1/18 and 交通費
// -9,999,999,999 on 1/19 and 1/20 print as lines of their own, so the
// statement's per-day allowance total stays `first`.
TEST_F(KyuyoMeisai, TheStatementSumsAreHeldOnlyByAHeldLine)
{
    // The largest amount of ten digits and the next one up, the first that is held.
    constexpr double big = 9999999999.0, heldLine = 10000000000.0;
    // Day line cells hold formatted text with a trailing space, the totals row plain numbers,
    // hence a variant. The row is the layout's own: the second day is at row 2 in portrait and row
    // 1 in landscape.
    struct Cell {
        const char *name;
        int row;
        QVariant value;
    };
    struct Case {
        const char *what, *format;
        double first;
        QList<Cell> cells;
        QVariant dayAllowanceSum;   // 日当 in the summary column
    };
    const QString held = u"###"_s, heldText = u"### "_s;
    // On 1/17 the line is 9,000 + 9,999,999,999 + 9,999,999,999 = 20,000,008,998. Over the
    // statement 交通費 comes to -9,999,999,999 and 日当 to 19,999,999,998, so `**SUM_KIN` is 9,000 +
    // 9,999,999,999 = 10,000,008,999. In the held cases the cells of 1/18 and the separate 交通費
    // cell keep their numbers.
    const Case cases[] = {
        {"within the range, allowances apart", "A4縦・手当別", big,
         {{"**KIN", 0, u"20,000,008,998 "_s},
          {"**IN_TEATE_KIN", 0, u"9,999,999,999 "_s},
          {"**TEATE_KIN", 0, u"9,999,999,999 "_s},
          {"**KIN", 2, u"9,999,999,999 "_s},
          {"**SUM_IN_TEATE_KIN", 0, 19999999998.0},
          {"**SUM_KIN", 0, 10000008999.0}},
         19999999998.0},
        {"within the range, allowances together", "A4横", big,
         {{"**KIN", 0, u"20,000,008,998 "_s},
          {"**TEATE_KIN", 0, u"19,999,999,998 "_s},
          {"**KIN", 1, u"9,999,999,999 "_s},
          {"**SUM_TEATE_KIN", 0, big},
          {"**SUM_KIN", 0, 10000008999.0}},
         19999999998.0},
        {"a held line, allowances apart", "A4縦・手当別", heldLine,
         {{"**KIN", 0, heldText},
          {"**IN_TEATE_KIN", 0, heldText},
          {"**TEATE_KIN", 0, u"9,999,999,999 "_s},
          {"**KIN", 2, u"9,999,999,999 "_s},
          {"**SUM_IN_TEATE_KIN", 0, held},
          {"**SUM_KIN", 0, held}},
         held},
        {"a held line, allowances together", "A4横", heldLine,
         {{"**KIN", 0, heldText},
          {"**TEATE_KIN", 0, heldText},
          {"**KIN", 1, u"9,999,999,999 "_s},
          {"**SUM_TEATE_KIN", 0, held},
          {"**SUM_KIN", 0, held}},
         held},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        format(QString::fromUtf8(c.format));
        newStatement();
        set(header(), "KYUYO_NO", u"31"_s);
        header().post();
        // Eight hours at 1,125 make the same 9,000 as the daily wage.
        addLine(day(17), "隊員の日給", [](ds::ClientDataSet &d) {
            set(d, "NIKKYU", 9000);
            set(d, "JIKYU", 1125);
            set(d, "KIHON_RITSU", 1);
            set(d, "KEKKIN_RITSU", 1);
            set(d, "KYUJITSU_KUBUN", u"平日"_s);
            set(d, "KIHON_JIKAN", 8);
        });
        addAllowance(perDay(), DayTaxed, c.first, day(17));
        addAllowance(perDay(), DayFree, big, day(17));
        addAllowance(perDay(), DayTaxed, big, day(18));
        addAllowance(perDay(), DayFree, -big, day(19));
        addAllowance(perDay(), DayFree, -big, day(20));
        // Run after the last allowance is in, so the totals that the print uses include them all.
        kyuyo->CALC_KYUYO_TOTAL();
        print();
        ASSERT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
        for (const Cell &cell : c.cells)
            EXPECT_EQ(at(cell.name, 1, cell.row), cell.value)
                << cell.name << " " << cell.row << ": " << at(cell.name, 1, cell.row).toString().toStdString();
        QVariant dayAllowance;
        // 日当 is found by its name, since its row depends on how many entries stand before it. If
        // it is missing the value stays invalid and the check below fails.
        for (int row = 0; row < 17; ++row)
            if (text("**SUMMARY", 1, row) == u"日当"_s) dayAllowance = at("**S_KIN", 1, row);
        EXPECT_EQ(dayAllowance, c.dayAllowanceSum) << dayAllowance.toString().toStdString();
    }
}

// The older allowance layout's line and type sums: past ten digits by lines
// within the range they print their number, with a held line "###".
TEST_F(KyuyoMeisai, TheOlderAllowanceLayoutSumsAreHeldOnlyByAHeldLine)
{
    Registry(MainLink::settingsKey(u"Kankyo"_s)).WriteString(u"USE_OLD_TEATE_MEISAI_FLG"_s, u"True"_s);
    format(u"A4縦"_s);
    struct Case {
        const char *what;
        double first, second;
        QVariant sum;
    };
    // Both lines fall on one date here, so they meet in a single line sum as well as in the type's
    // total: 19,999,999,998 in the first case. The second would come to 5,000,000,000 and is still
    // held.
    const Case cases[] = {
        {"past ten digits", 9999999999.0, 9999999999.0, 19999999998.0},
        {"held and negative", 10000000000.0, -5000000000.0, u"###"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        printTwoAllowances(c.first, 3, c.second, 3);
        // One date, one type: its line and its total.
        for (const auto &[cell, row] : {std::pair{"**TEATE0", 0}, std::pair{"**SUM_TEATE0", 0}})
            EXPECT_EQ(at(cell, 1, row), c.sum) << cell << ": " << at(cell, 1, row).toString().toStdString();
    }
}
