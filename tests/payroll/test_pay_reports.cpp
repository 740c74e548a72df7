// The payroll report writer and its list reports: the template choice, the
// paging of the six lists, their cells, the deduction blocks, the monthly
// allowance rows the list selects, and a failing template under the list's
// print protocol. Checked on a recording of the engine calls.
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_ap_kyuyo.h"
#include "payroll/TF_kyuyo.h"
#include "payroll/TF_kyuyo_sql.h"
#include "platform/Registry.h"
#include "support/WindowFixture.h"
#include "ui/MainLink.h"
#include "ui/TF_preview_vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// The keys come from the data module's own formatter, so a test can name a row by a small number
// without reading its key back. The numbers count per table: payKey(1) is at once the affiliation,
// the first allowance type and the first deduction type.
QString payKey(int n) { return TDM_db_m::formatKey(n); }
// Midnight of the day, in the date-and-time form in which the tests bind dates to the statements.
QVariant payAt(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

}

class PayReports : public WindowFixture {
protected:
    PayReports() : WindowFixture(u"payreports"_s, {.mainWindow = true}) {}

    inline static const QString A1 = payKey(1);
    // Guards start at 401 and statements at 1001, so the two groups of keys stay apart even with
    // the 58 guards of the paging test.
    static QString guard(int i) { return payKey(400 + i); }

    // The base class comes first, because the payroll data module is built on its dm. gtest skips
    // the test body when the assertion in here fails.
    void SetUp() override
    {
        WindowFixture::SetUp();
        kyuyo = std::make_unique<TDM_db_kyuyo>(*dm);
        // Closing on the 20th and paying on the 25th of the following month fits the default
        // statement below: the period 2010-12-21 to 2011-01-20, issued on 2011-02-25.
        exec(u"UPDATE T_KAISYA SET K_SHIMEBI = '20', SHIKYUBI = '25', SHIKYU_TSUKI = '翌月', K_SUMI_FLG = NULL"_s);
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'A1', '本社')"_s.arg(A1));
        guards(3);
        // One weekly paid guard among monthly ones lets the pay type condition of the list pick
        // out a single statement.
        exec(u"UPDATE T_SYAIN SET SHIKYU_KUBUN = '週払い' WHERE SYAIN_ID = :G"_s, {{u"G"_s, guard(2)}});
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('%1', 'T1', '役職手当', '月別')"_s
                 .arg(payKey(1)));
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('%1', 'T2', '通勤手当', '月別')"_s
                 .arg(payKey(2)));
        // The lookup is opened after the inserts, so it holds the affiliation and the allowance
        // types. Deduction types are added later by the tests, which then call Master_Refresh.
        ASSERT_TRUE(lookup->Master_Open());
        useProgramFolder();
    }
    // The writers take the templates of programFolder.
    void useProgramFolder()
    {
        // Sets the folder and the recorder together; each engine call a report makes is appended
        // to calls in the order made. The folder is passed at this moment, so a test that changes
        // programFolder has to call this again.
        ReportOptions::use({.programFolder = programFolder,
                            .recorder = [this](const XlsCall &c) { calls.append(c); }});
    }
    void TearDown() override
    {
        // The recorder holds a pointer to this fixture and must be gone before the fixture is, or
        // a later report would append to a destroyed list.
        ReportOptions::use({});
        // The windows go before the payroll module, whose datasets they show, and the module goes
        // before the base class takes down the database module it was built on.
        for (QMdiSubWindow *sub : main->MdiArea()->subWindowList()) delete sub;
        listWindow.reset();
        kyuyo.reset();
        WindowFixture::TearDown();
    }

    // Guards G01.. of the affiliation A1, monthly paid.
    void guards(int count, int from = 1)
    {
        for (int i = from; i < from + count; ++i)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, SHIKYU_KUBUN)"
                 " VALUES (:ID, :CD, :NAME, 'あ', :A, '月払い')"_s,
                 {{u"ID"_s, guard(i)}, {u"CD"_s, u"G%1"_s.arg(i, 2, 10, QLatin1Char('0'))}, {u"NAME"_s, u"隊員%1"_s.arg(i)},
                  {u"A"_s, A1}});
    }
    // What a test may vary in a statement. Designated initializers name only the fields that
    // matter, and the rest stay those of an ordinary statement. kojo is null by default, so the
    // deduction total is stored as null and not as zero.
    struct Statement {
        int guard = 1;
        QVariant issueDate = payAt(2011, 2, 25);
        QVariant syozoku = A1;
        double pay = 1000;
        QVariant kojo;
    };
    // Stores statement n of January 2011 and returns its key; n is also the printed number. The
    // pay is bound to both the gross and the net amount, so the net does not follow kojo. The
    // start time takes n % 1000 seconds, so 1001 to 1999 give different starts, while 2001 would
    // repeat that of 1001 for the same guard.
    QString statement(int n, const Statement &s)
    {
        exec(u"INSERT INTO T_KYUYO (KYUYO_ID, KYUYO_NO, KYUYO_Y, KYUYO_M, HAKKO_DATE, SYAIN_ID, SYOZOKU_ID, KIHON_HOU,"
             " S_DATE, E_DATE, SYUKKIN_DAY, HI_TEATE_TOTAL, SHIKYU_KEI, KOJO_KEI, SASHIHIKI_KEI, BIKOU2)"
             " VALUES (:ID, :NO, 2011, 1, :H, :G, :A, '月給', :S, :E, 20, 300, :P, :K, :P, '備考')"_s,
             {{u"ID"_s, payKey(n)}, {u"NO"_s, QString::number(n)}, {u"H"_s, s.issueDate}, {u"G"_s, guard(s.guard)},
              // The database keeps one statement per guard and period: the
              // many statements of one guard start seconds apart, the same day.
              {u"A"_s, s.syozoku}, {u"S"_s, payAt(2010, 12, 21).toDateTime().addSecs(n % 1000)},
              {u"E"_s, payAt(2011, 1, 20)}, {u"P"_s, s.pay},
              {u"K"_s, s.kojo}});
        return payKey(n);
    }
    void statements(int count)
    {
        for (int i = 1; i <= count; ++i) statement(1000 + i, {.guard = 1});
    }
    // The list dataset with the month's statements in number order.
    ds::ClientDataSet &openStatements(ds::ClientDataSet &l)
    {
        l.close();
        l.setCommandText(TF_kyuyo::baseQuery() + u"ORDER BY K.KYUYO_NO"_s);
        l.setParam(u"KYUYO_Y"_s, 2011);
        l.setParam(u"KYUYO_M"_s, 1);
        l.open();
        return l;
    }
    // Runs a report as a payroll window does; the preview is looked at and closed.
    void print(const QString &title, void (TF_ap_kyuyo::*action)(), const QString &period = u"【2011年1月】"_s)
    {
        // Emptied for each print, so that one test can print several times and read only the last
        // run. If no preview comes up, pages stays 0 and the title empty.
        calls.clear();
        pages = 0;
        previewTitle.clear();
        Msg::Script s;
        // With this variable set, each previewed report is also written as a PDF named after its
        // title, for looking at by eye. Without it nothing is written to disk.
        const QString pdfDir = qEnvironmentVariable("REPORT_PDF_DIR");
        s.dialog([this, pdfDir, title](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) {
                // Read inside the answer, while the preview still exists; after Run returns there
                // is no dialog left to ask.
                pages = p->PageCount();
                previewTitle = p->PrintName();
                if (!pdfDir.isEmpty()) p->XlsReport1.writePdf(u"%1/%2.pdf"_s.arg(pdfDir, title));
            }
            return int(QDialog::Rejected);
        });
        TF_ap_kyuyo::Run({.printName = title, .action = action, .periodText = period});
    }
    // The value written into the named cell at that page, row and column
    // offset (invalid when it was not written).
    QVariant written(const QString &name, int page, int row, int column = 0) const
    {
        QVariant v;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == name && c.page == page && c.row == row && c.column == column)
                v = c.value;
        return v;
    }
    // Counts over all pages and rows, totals lines included if the report writes that cell there.
    int writes(const QString &name) const
    {
        int n = 0;
        for (const XlsCall &c : calls) n += c.kind == XlsCall::CellValue && c.name == name;
        return n;
    }
    // Each page appears once, in the order of its first write, so the size of the list is the
    // number of pages that carry the cell.
    QList<int> pagesWith(const QString &name) const
    {
        QList<int> out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == name && !out.contains(c.page)) out << c.page;
        return out;
    }
    // The row offset of the totals caption in a cell, with its page.
    QPair<int, int> totalsAt(const QString &name, const QString &caption) const
    {
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == name && c.value.toString() == caption) return {c.page, c.row};
        return {0, -1};
    }
    // Shows the statement list for January 2011 as a user would, by answering its condition
    // dialog. Statements must be stored before the call, since the list loads them on opening. The
    // assertion at the end leaves only this helper: the calling test carries on even if it fails.
    void openList()
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *c = qobject_cast<TF_kyuyo_sql *>(d);
            // A dialog other than the condition one is turned away, so that a stray one cannot
            // hold up the test.
            if (!c) return int(QDialog::Rejected);
            c->E_Y->setValue(2011);
            c->E_M->setValue(1);
            c->A_COMMIT->trigger();
            return c->result();
        });
        listWindow = std::make_unique<TF_kyuyo>();
        showActive(listWindow.get());
        // The dialog may come up only after the window is shown, through the event loop, so wait
        // up to three seconds until the script has recorded it.
        ASSERT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 3000));
    }

    QString programFolder = QStringLiteral(PROGRAM_FOLDER);
    std::unique_ptr<TDM_db_kyuyo> kyuyo;
    std::unique_ptr<TF_kyuyo> listWindow;
    QList<XlsCall> calls;
    // Page count of the last preview; 0 means that no preview was seen.
    int pages = 0;
    QString previewTitle;
};

namespace {

// One full-width space between the characters. The monthly allowance check uses three, so its
// caption is spelled out in its own tests.
const QString Total = u"合　計"_s;

}

// LayoutFor works from its four arguments alone, so this test needs neither fixture nor database.
// The table shows what each argument decides: the flag selects the "_syain_cd" workbook only when
// it is exactly "1" ("0" and "x" count as off), and the old layout changes just the preview title,
// and only for 手当明細書.
TEST(PayReportLayout, TitlesAndCompanySettingsChooseTemplateAndPageValues)
{
    struct Case {
        const char *title, *format, *flag;
        bool old;
        const char *file;
        // A row step of 0 marks the cases in which only the template is chosen and the page values
        // are left alone; the check of l.set relies on this.
        int rowMax, rowStep;
        const char *preview;
    } cases[] = {
        {"給与一覧表", "", "", false, "/print/kyuyo.xlsx", 36, 1, "給与一覧表"},
        {"給与検索", "", "", false, "/print/kyuyo_search.xlsx", 36, 1, "給与検索"},
        {"前払金一覧表", "", "", false, "/print/maebarai.xlsx", 37, 1, "前払金一覧表"},
        {"前払金残高一覧表", "", "", false, "/print/maebarai_zandaka.xlsx", 56, 1, "前払金残高一覧表"},
        {"控除一覧表", "", "", false, "/print/kojo.xlsx", 37, 1, "控除一覧表"},
        {"月別手当確認表", "", "", false, "/print/tsuki_t_kakunin.xlsx", 37, 1, "月別手当確認表"},
        {"勤務実績明細書", "A4横", "", false, "/print/kyuyo_meisai.xlsx", 31, 1, "勤務実績明細書"},
        {"勤務実績明細書", "A4横・休憩有", "0", false, "/print/kyuyo_meisai.xlsx", 31, 1, "勤務実績明細書・休憩有"},
        {"勤務実績明細書", "A4横・労働時間有", "", false, "/print/kyuyo_meisai_kinmujikan.xlsx", 31, 1, "勤務実績明細書・労働時間有"},
        {"勤務実績明細書", "A4横・労働時間休憩有", "1", false, "/print/kyuyo_meisai_kinmujikan_syain_cd.xlsx", 31, 1,
         "勤務実績明細書・労働時間休憩有"},
        {"勤務実績明細書", "A4横・労働時間休憩深夜有", "", false, "/print/kyuyo_meisai_kinmujikan.xlsx", 31, 1,
         "勤務実績明細書・労働時間休憩深夜有"},
        {"勤務実績明細書", "A4縦", "1", false, "/print/kyuyo_meisai_syain_cd.xlsx", 21, 2, "勤務実績明細書・縦"},
        {"勤務実績明細書", "A4縦・休憩有", "", false, "/print/kyuyo_meisai.xlsx", 21, 2, "勤務実績明細書・縦・休憩有"},
        {"勤務実績明細書", "A4縦・手当別", "x", false, "/print/kyuyo_meisai.xlsx", 21, 2, "勤務実績明細書・縦・手当別"},
        {"手当明細書", "A4横", "", false, "/print/kyuyo_meisai.xlsx", 34, 1, "手当明細書2"},
        {"手当明細書", "A4横", "", true, "/print/kyuyo_meisai.xlsx", 34, 1, "手当明細書"},
        {"手当明細書", "A4縦", "", false, "/print/kyuyo_meisai.xlsx", 51, 1, "手当明細書2・縦"},
        {"手当明細書", "A4縦・手当別", "1", true, "/print/kyuyo_meisai_syain_cd.xlsx", 51, 1, "手当明細書・縦"},
        // Outside the eight formats (or empty): the plain workbook, nothing else set.
        {"勤務実績明細書", "", "", false, "/print/kyuyo_meisai.xlsx", 0, 0, ""},
        {"手当明細書", "B5", "1", true, "/print/kyuyo_meisai_syain_cd.xlsx", 0, 0, ""},
        {"その他", "A4横", "", false, "", 0, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.format);
        const auto l = TF_ap_kyuyo::LayoutFor(QString::fromUtf8(c.title), QString::fromUtf8(c.format),
                                              QString::fromUtf8(c.flag), c.old);
        EXPECT_EQ(l.templateFile, QString::fromUtf8(c.file));
        EXPECT_EQ(l.set, c.rowStep != 0);
        EXPECT_EQ(l.rowMax, c.rowMax);
        EXPECT_EQ(l.rowStep, c.rowStep);
        EXPECT_EQ(l.previewTitle, QString::fromUtf8(c.preview));
    }
}

// The comparison is case-sensitive: "true" and "TRUE" leave the new layouts in place, as does a
// missing value.
TEST_F(PayReports, OnlyTheExactTextTrueSelectsTheOldAllowanceLayouts)
{
    Registry reg(MainLink::settingsKey(u"Kankyo"_s));
    {
        TF_ap_kyuyo w;
        EXPECT_FALSE(w.UseOldTeateMeisai());
    }
    const std::pair<const char *, bool> values[] = {{"True", true}, {"true", false}, {"TRUE", false}, {"1", false}};
    for (const auto &[text, old] : values) {
        reg.WriteString(u"USE_OLD_TEATE_MEISAI_FLG"_s, QString::fromUtf8(text));
        // A new window for each value, created after the value is written, so the check holds
        // whether the setting is read on construction or at the call.
        TF_ap_kyuyo w;
        EXPECT_EQ(w.UseOldTeateMeisai(), old) << text;
    }
}

// The row limit is the last row offset of a page, not a number of lines: with 36, a page holds the
// offsets 0 to 36. So 36 statements fill 0 to 35 and the totals go to offset 36 of the same page,
// while 37 fill the page and the totals open page 2 at offset 0. The same holds for 38 advances
// with the limit 37 and for 57 balance lines with the limit 56.
TEST_F(PayReports, ListsPageTheirLinesAndPutTheTotalsAfterTheLast)
{
    struct Case {
        const char *title;
        void (TF_ap_kyuyo::*action)();
        int rows, pages, totalsPage, totalsRow;
    } cases[] = {
        {"給与一覧表", &TF_ap_kyuyo::A_KYUYOExecute, 0, 1, 1, 0},
        {"給与一覧表", &TF_ap_kyuyo::A_KYUYOExecute, 36, 1, 1, 36},
        {"給与一覧表", &TF_ap_kyuyo::A_KYUYOExecute, 37, 2, 2, 0},
        {"給与検索", &TF_ap_kyuyo::A_KYUYO_SEARCHExecute, 37, 2, 2, 0},
        {"前払金一覧表", &TF_ap_kyuyo::A_MAEBARAIExecute, 38, 2, 2, 0},
        {"前払金残高一覧表", &TF_ap_kyuyo::A_MAEBARAI_ZANDAKAExecute, 57, 2, 2, 0},
        {"前払金残高一覧表", &TF_ap_kyuyo::A_MAEBARAI_ZANDAKAExecute, 56, 1, 1, 56},
    };
    // The balance list has one line per guard and its longest case needs 57 guards; with the three
    // of SetUp there are now 58.
    guards(55, 4);
    // The number of statements now in the table. Cases share them: going from 36 to 37 adds one,
    // and only a case with fewer rows than the one before deletes them and starts again.
    int made = 0;
    for (const Case &c : cases) {
        const QString title = QString::fromUtf8(c.title);
        SCOPED_TRACE(c.title + std::to_string(c.rows));
        ds::ClientDataSet *list = nullptr;
        if (title == u"前払金一覧表"_s || title == u"前払金残高一覧表"_s) {
            exec(u"DELETE FROM T_KARIBARAI"_s);
            // Balances need each advance on a guard of its own to give c.rows lines after
            // grouping; the plain advance list can put them all on guard 1.
            const bool perGuard = title == u"前払金残高一覧表"_s;
            for (int i = 1; i <= c.rows; ++i)
                exec(u"INSERT INTO T_KARIBARAI (KARI_ID, KARI_DATE, SYAIN_ID, SYOZOKU_ID, KINGAKU) VALUES (:I, :D, :G, :A, 100)"_s,
                     {{u"I"_s, payKey(i)}, {u"D"_s, payAt(2011, 1, 5)}, {u"G"_s, guard(perGuard ? i : 1)}, {u"A"_s, A1}});
            list = perGuard ? &kyuyo->CDS_KARIBARAI_ZANDAKA : &kyuyo->CDS_Q_KARIBARAI;
            list->close();
            // The report prints whatever its dataset holds, so the test supplies a short select
            // with the columns it needs in place of the one of the advance windows.
            list->setCommandText(perGuard ? u"SELECT K.SYAIN_ID, MAX(S.SYAIN_CD) AS SYAIN_CD, MAX(S.SYAIN_NAME) AS SYAIN_NAME,"
                                              " COUNT(K.KARI_ID) AS KARI_SU, SUM(K.KINGAKU) AS KINGAKU FROM T_KARIBARAI K"
                                              " JOIN T_SYAIN S ON S.SYAIN_ID = K.SYAIN_ID GROUP BY K.SYAIN_ID"_s
                                          : u"SELECT K.*, S.SYAIN_CD, S.SYAIN_NAME FROM T_KARIBARAI K"
                                              " JOIN T_SYAIN S ON S.SYAIN_ID = K.SYAIN_ID ORDER BY K.KARI_ID"_s);
            list->open();
        } else {
            while (made < c.rows) statement(1000 + ++made, {});
            if (made > c.rows) {
                exec(u"DELETE FROM T_KYUYO"_s);
                made = 0;
                while (made < c.rows) statement(1000 + ++made, {});
            }
            list = &openStatements(title == u"給与検索"_s ? kyuyo->CDS_KYUYO_SEARCH : kyuyo->CDS_Q_KYUYO);
        }
        // The expected pages mean nothing if the dataset has another number of rows, so the test
        // stops here in that case.
        ASSERT_EQ(list->recordCount(), c.rows);
        print(title, c.action);
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(previewTitle, title);
        int added = 0;
        for (const XlsCall &call : calls)
            if (call.kind == XlsCall::PageAdd) {
                // Each page is added under the title of the report, and the number of added pages
                // must agree with the number the preview shows.
                ++added;
                EXPECT_EQ(call.name, title);
            }
        EXPECT_EQ(added, c.pages);
        EXPECT_EQ(totalsAt(u"**SYOZOKU"_s, Total), qMakePair(c.totalsPage, c.totalsRow));
        if (title == u"給与一覧表"_s) {
            EXPECT_EQ(pagesWith(u"**DATE"_s).size(), c.pages);
            EXPECT_EQ(written(u"**DATE"_s, 1, 0).toString(), u"【2011年1月】"_s);
            // The sums over no rows are empty.
            EXPECT_EQ(written(u"**SHIKYU"_s, c.totalsPage, c.totalsRow).isNull(), c.rows == 0);
            if (c.rows) EXPECT_EQ(written(u"**SHIKYU"_s, c.totalsPage, c.totalsRow).toDouble(), 1000.0 * c.rows);
        }
        // A page holds its lines and no more.
        for (const XlsCall &call : calls)
            if (call.kind == XlsCall::CellValue) EXPECT_LE(call.row, title == u"前払金残高一覧表"_s ? 56 : title.startsWith(u"前払金"_s) ? 37 : 36);
    }
}

// The first statement has a full set of values and a fraction in its pay; the second lacks the
// issue date and has a pay of 0. The same statements are then printed as the search report and the
// two recordings compared call by call.
TEST_F(PayReports, StatementLinesWriteTheirCellsAndTheSearchDiffersOnlyByItsTemplate)
{
    statement(1001, {.guard = 2, .pay = 1234.5});
    statement(1002, {.guard = 3, .issueDate = QVariant(), .pay = 0});
    openStatements(kyuyo->CDS_Q_KYUYO);
    print(u"給与一覧表"_s, &TF_ap_kyuyo::A_KYUYOExecute);
    EXPECT_EQ(written(u"**HAKKO"_s, 1, 0).toDate(), QDate(2011, 2, 25));
    EXPECT_EQ(written(u"**NO"_s, 1, 0).toString(), u"1001"_s);
    EXPECT_EQ(written(u"**SYAIN_CD"_s, 1, 0).toString(), u"G02"_s);
    EXPECT_EQ(written(u"**SYAIN"_s, 1, 0).toString(), u"隊員2"_s);
    EXPECT_EQ(written(u"**SYOZOKU"_s, 1, 0).toString(), u"本社"_s);
    EXPECT_EQ(written(u"**KIHON_HOU"_s, 1, 0).toString(), u"月給"_s);
    EXPECT_EQ(written(u"**S_DATE"_s, 1, 0).toDate(), QDate(2010, 12, 21));
    EXPECT_EQ(written(u"**E_DATE"_s, 1, 0).toDate(), QDate(2011, 1, 20));
    EXPECT_EQ(written(u"**SU"_s, 1, 0).toDouble(), 20.0);
    EXPECT_EQ(written(u"**SHIKYU"_s, 1, 0).toDouble(), 1234.5);
    EXPECT_EQ(written(u"**BIKOU"_s, 1, 0).toString(), u"備考"_s);
    // A null amount passes as null, a numeric one as a number.
    int kojo = 0;
    // A null amount and a cell that was not written both read as null through written(), so the
    // writes are counted here: there must be exactly one, and its value null.
    for (const XlsCall &c : calls)
        if (c.kind == XlsCall::CellValue && c.name == u"**KOJO"_s && c.page == 1 && c.row == 0) {
            ++kojo;
            EXPECT_TRUE(c.value.isNull());
        }
    EXPECT_EQ(kojo, 1);
    // The amount was bound as the integer 300; the report must still pass it on as a
    // floating-point number.
    EXPECT_EQ(written(u"**HI_TEATE"_s, 1, 0).typeId(), QMetaType::Double);
    // Without an issue date its cell is not written; the rest is.
    EXPECT_FALSE(written(u"**HAKKO"_s, 1, 1).isValid());
    EXPECT_EQ(written(u"**NO"_s, 1, 1).toString(), u"1002"_s);
    // Row 2 is the totals line below the two statements: 1234.5 + 0.
    EXPECT_EQ(written(u"**SHIKYU"_s, 1, 2).toDouble(), 1234.5);
    // Copied now, because the next print empties calls.
    const QList<XlsCall> listCalls = calls;

    openStatements(kyuyo->CDS_KYUYO_SEARCH);
    print(u"給与検索"_s, &TF_ap_kyuyo::A_KYUYO_SEARCHExecute);
    EXPECT_EQ(writes(u"**DATE"_s), 0);
    // What the search should produce: the calls of the list in the same order, less the period
    // cell, which the search does not write.
    QList<XlsCall> expected;
    for (const XlsCall &c : listCalls)
        if (!(c.kind == XlsCall::CellValue && c.name == u"**DATE"_s)) expected << c;
    // Stops on a difference in length, since the loop below reads both lists by the same index.
    ASSERT_EQ(calls.size(), expected.size());
    for (int i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls.at(i).kind, expected.at(i).kind);
        // Two kinds of call may differ in name: the start, which names the template, and the page,
        // which carries the report title. For pages only the kind is compared, for all others the
        // name, row and value too.
        if (calls.at(i).kind == XlsCall::Start) {
            EXPECT_TRUE(calls.at(i).name.endsWith(u"/print/kyuyo_search.xlsx"_s));
            EXPECT_TRUE(expected.at(i).name.endsWith(u"/print/kyuyo.xlsx"_s));
        } else if (calls.at(i).kind != XlsCall::PageAdd) {
            EXPECT_EQ(calls.at(i).name, expected.at(i).name);
            EXPECT_EQ(calls.at(i).row, expected.at(i).row);
            EXPECT_EQ(calls.at(i).value, expected.at(i).value);
        }
    }
}

// The pay month text depends on the year alone: with a year but no month it is still written, as
// "2011年月", and without a year the cell is left out. A null month pointer in the table stands for
// that last case.
TEST_F(PayReports, AdvanceLinesShowThePayMonthOnlyWhenSettled)
{
    struct Row {
        QVariant y, m, no, hakko, seisan;
        const char *month;
    } rows[] = {
        {2011, 1, u"88"_s, payAt(2011, 2, 25), u"済"_s, "2011年1月"},
        {2011, QVariant(), QVariant(), QVariant(), QVariant(), "2011年月"},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), nullptr},
    };
    int i = 0;
    for (const Row &r : rows)
        exec(u"INSERT INTO T_KARIBARAI (KARI_ID, KARI_DATE, SYAIN_ID, SYOZOKU_ID, KINGAKU, MEIMOKU, SEISAN_FLG, KYUYO_Y,"
             " KYUYO_M, KYUYO_NO, HAKKO_DATE) VALUES (:I, :D, :G, :A, 5000, '生活費', :S, :Y, :M, :NO, :H)"_s,
             {{u"I"_s, payKey(++i)}, {u"D"_s, payAt(2011, 1, 5)}, {u"G"_s, guard(1)}, {u"A"_s, A1}, {u"S"_s, r.seisan},
              {u"Y"_s, r.y}, {u"M"_s, r.m}, {u"NO"_s, r.no}, {u"H"_s, r.hakko}});
    ds::ClientDataSet &l = kyuyo->CDS_Q_KARIBARAI;
    l.setCommandText(u"SELECT K.*, S.SYAIN_CD, S.SYAIN_NAME, SY.SYOZOKU_NAME FROM T_KARIBARAI K JOIN T_SYAIN S"
                       " ON S.SYAIN_ID = K.SYAIN_ID JOIN T_SYOZOKU SY ON SY.SYOZOKU_ID = K.SYOZOKU_ID ORDER BY K.KARI_ID"_s);
    l.open();
    print(u"前払金一覧表"_s, &TF_ap_kyuyo::A_MAEBARAIExecute);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const QVariant month = written(u"**KYUYO_Y"_s, 1, row);
        EXPECT_EQ(month.isValid(), rows[row].month != nullptr);
        if (rows[row].month) EXPECT_EQ(month.toString(), QString::fromUtf8(rows[row].month));
        EXPECT_EQ(written(u"**K_DATE"_s, 1, row).toDate(), QDate(2011, 1, 5));
        EXPECT_EQ(written(u"**MEIMOKU"_s, 1, row).toString(), u"生活費"_s);
        EXPECT_EQ(written(u"**SYAIN"_s, 1, row).toString(), u"隊員1"_s);
    }
    EXPECT_EQ(written(u"**SEISAN"_s, 1, 0).toString(), u"済"_s);
    EXPECT_EQ(written(u"**KYUYO_NO"_s, 1, 0).toString(), u"88"_s);
    EXPECT_EQ(written(u"**HAKKO_DATE"_s, 1, 0).toDate(), QDate(2011, 2, 25));
    // Unsettled: empty mark and number, no pay day.
    EXPECT_EQ(written(u"**SEISAN"_s, 1, 2).toString(), QString());
    EXPECT_EQ(written(u"**KYUYO_NO"_s, 1, 2).toString(), QString());
    EXPECT_FALSE(written(u"**HAKKO_DATE"_s, 1, 2).isValid());
    // The line after the three advances: 3 × 5000 = 15000.
    EXPECT_EQ(written(u"**SYOZOKU"_s, 1, 3).toString(), Total);
    EXPECT_EQ(written(u"**KINGAKU"_s, 1, 3).toDouble(), 15000.0);
}

// Thirteen types need two blocks, each printed over all statements on its own pages, block 1
// first. A page holds 38 lines: with 40 statements, two go to page 2 and the totals follow at
// offset 2, and block 2 repeats this on pages 3 and 4. With 38 the totals alone open page 2.
// Without statements each block is one page with its totals at offset 0. The sum over all types,
// "**KEI", stands only in the last block.
TEST_F(PayReports, DeductionListPrintsBlocksOfTwelveTypes)
{
    // 13 types; statement i has 100 × i of type 1 and 7 of type 13, type 2 nothing.
    for (int t = 1; t <= 13; ++t)
        exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES (:I, :C, :N)"_s,
             {{u"I"_s, payKey(t)}, {u"C"_s, u"K%1"_s.arg(t)}, {u"N"_s, u"控除%1"_s.arg(t)}});
    // The types were inserted after SetUp opened the lookup, so it has to read them again.
    lookup->Master_Refresh();
    struct Case {
        int statements, pages;
        QList<int> kei;   // pages with "**KEI"
        QPair<int, int> block1Totals;
    } cases[] = {
        {40, 4, {3, 4}, {2, 2}},
        {38, 4, {3, 4}, {2, 0}},
        {0, 2, {2}, {1, 0}},
    };
    // Runs on through all cases, so each deduction row gets a key of its own.
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statements);
        exec(u"DELETE FROM T_KYUYO_KOJO"_s);
        exec(u"DELETE FROM T_KYUYO"_s);
        for (int i = 1; i <= c.statements; ++i) {
            // The stored total agrees with the three rows added below: 60 × i + 40 × i of type 1
            // and 7 of type 13, which is 107 for the first statement.
            statement(1000 + i, {.kojo = 100 * i + 7});
            exec(u"INSERT INTO T_KYUYO_KOJO (KYUYO_ID, K_KOJO_ID, KOJO_ID, KINGAKU) VALUES (:S, :I, :K, :A)"_s,
                 {{u"S"_s, payKey(1000 + i)}, {u"I"_s, payKey(++k)}, {u"K"_s, payKey(1)}, {u"A"_s, 60 * i}});
            exec(u"INSERT INTO T_KYUYO_KOJO (KYUYO_ID, K_KOJO_ID, KOJO_ID, KINGAKU) VALUES (:S, :I, :K, :A)"_s,
                 {{u"S"_s, payKey(1000 + i)}, {u"I"_s, payKey(++k)}, {u"K"_s, payKey(1)}, {u"A"_s, 40 * i}});
            exec(u"INSERT INTO T_KYUYO_KOJO (KYUYO_ID, K_KOJO_ID, KOJO_ID, KINGAKU) VALUES (:S, :I, :K, 7)"_s,
                 {{u"S"_s, payKey(1000 + i)}, {u"I"_s, payKey(++k)}, {u"K"_s, payKey(13)}});
        }
        openStatements(kyuyo->CDS_Q_KYUYO);
        print(u"控除一覧表"_s, &TF_ap_kyuyo::A_KOJOExecute);
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(pagesWith(u"**KEI"_s), c.kei);
        EXPECT_EQ(totalsAt(u"**SYAIN"_s, Total), c.block1Totals);
        EXPECT_EQ(pagesWith(u"**DATE"_s).size(), c.pages);
        // Titles: twelve in block 1, the thirteenth and empty ones in block 2.
        EXPECT_EQ(written(u"**TITLE"_s, 1, 0, 0).toString(), u"控除1"_s);
        EXPECT_EQ(written(u"**TITLE"_s, 1, 0, 11).toString(), u"控除12"_s);
        // The first page of block 2 follows the pages of block 1: one page of them when there are
        // no statements, otherwise two.
        const int block2 = c.pages == 2 ? 2 : 3;
        EXPECT_EQ(written(u"**TITLE"_s, block2, 0, 0).toString(), u"控除13"_s);
        EXPECT_EQ(written(u"**TITLE"_s, block2, 0, 1).toString(), QString());
        // Totals lines take the look 22 before their caption.
        int looks = 0;
        for (const XlsCall &call : calls) looks += call.kind == XlsCall::Attr && call.code == 614 && call.value == 22;
        // One totals line for each of the two blocks, however many pages a block takes.
        EXPECT_EQ(looks, 2);
        if (c.statements == 0) {
            EXPECT_EQ(writes(u"**KOJO"_s), 0);
            // That the cell was written at all is shown by the check of its pages above; here its
            // value must be null, the sum over no rows.
            EXPECT_TRUE(written(u"**KEI"_s, 2, 0).isNull());
            continue;
        }
        // Two rows of a type add up; a type without rows stays blank.
        EXPECT_EQ(written(u"**KOJO"_s, 1, 0, 0).toDouble(), 100.0);
        EXPECT_FALSE(written(u"**KOJO"_s, 1, 0, 1).isValid());
        EXPECT_EQ(written(u"**KOJO"_s, 3, 0, 0).toDouble(), 7.0);
        EXPECT_EQ(written(u"**KEI"_s, 3, 0).toDouble(), 107.0);
        EXPECT_FALSE(written(u"**KEI"_s, 1, 0).isValid());
        const int n = c.statements;
        const QPair<int, int> end = c.block1Totals;
        // The sum of 100 × i for i from 1 to n: 82000 for 40 statements and 74100 for 38. The
        // totals of block 2 stand at the same offset two pages later, since each block takes two
        // pages here; there type 13 gives 7 × n, and "**KEI" gives both together, 82280 for 40
        // statements.
        EXPECT_EQ(written(u"**KOJO"_s, end.first, end.second, 0).toDouble(), 100.0 * n * (n + 1) / 2);
        EXPECT_EQ(written(u"**KOJO"_s, end.first + 2, end.second, 0).toDouble(), 7.0 * n);
        EXPECT_EQ(written(u"**KEI"_s, end.first + 2, end.second).toDouble(), 100.0 * n * (n + 1) / 2 + 7.0 * n);
    }
}

// The deduction list's totals are what the list shows: a total of lines
// within the range is its number past ten digits too, "###" only for a line
// stored past the range by an older version among them.
TEST_F(PayReports, DeductionTotalsArePrintedAsTheListShowsThem)
{
    exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES (:I, 'K1', '寮費')"_s, {{u"I"_s, payKey(1)}});
    lookup->Master_Refresh();
    struct Case {
        // With 0 there are two statements of 9999999999 each, which add up to 19999999998, one
        // digit longer than its parts. Otherwise a third statement carries this amount, and both
        // the type's total and the sum over all types turn to "###".
        double older;   // a third statement's deduction stored past the range; 0: none
        QVariant total, kei;
    } cases[] = {
        {0, 19999999998.0, 19999999998.0},
        {100000000000.0, u"###"_s, u"###"_s},
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.total.toString().toStdString());
        exec(u"DELETE FROM T_KYUYO_KOJO"_s);
        exec(u"DELETE FROM T_KYUYO"_s);
        const int statements = c.older != 0 ? 3 : 2;
        for (int i = 1; i <= statements; ++i) {
            const double amount = i == 3 ? c.older : 9999999999.0;
            // The third statement is first stored without a total; the oversized one is set
            // afterwards through execAsOlderVersion, like its deduction row.
            statement(1000 + i, {.kojo = i == 3 ? QVariant() : QVariant(amount)});
            execAsOlderVersion(u"INSERT INTO T_KYUYO_KOJO (KYUYO_ID, K_KOJO_ID, KOJO_ID, KINGAKU) VALUES (:S, :I, :K, :A)"_s,
                               {{u"S"_s, payKey(1000 + i)}, {u"I"_s, payKey(++k)}, {u"K"_s, payKey(1)}, {u"A"_s, amount}});
        }
        if (c.older != 0)
            execAsOlderVersion(u"UPDATE T_KYUYO SET KOJO_KEI = :A WHERE KYUYO_ID = :S"_s,
                               {{u"A"_s, c.older}, {u"S"_s, payKey(1003)}});
        openStatements(kyuyo->CDS_Q_KYUYO);
        print(u"控除一覧表"_s, &TF_ap_kyuyo::A_KOJOExecute);
        const QPair<int, int> end = totalsAt(u"**SYAIN"_s, Total);
        EXPECT_EQ(written(u"**KOJO"_s, end.first, end.second, 0), c.total);
        EXPECT_EQ(written(u"**KEI"_s, end.first, end.second), c.kei);
    }
}

TEST_F(PayReports, DeductionTypeAddedElsewhereAfterTheLookupGetsItsColumn)
{
    exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES (:I, 'K1', '寮費')"_s, {{u"I"_s, payKey(1)}});
    lookup->Master_Refresh();
    // Confirms the starting point: the lookup knows one type. It is deliberately not refreshed
    // after the second is added, so the column can come only from the report's own work.
    ASSERT_EQ(lookup->CDS_T_KOJO.recordCount(), 1);
    statement(1001, {.kojo = 500});
    // Another workstation adds a type and a deduction of it.
    exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES (:I, 'K2', '制服代')"_s, {{u"I"_s, payKey(2)}});
    // The statement's key also serves as the key of its single deduction row.
    exec(u"INSERT INTO T_KYUYO_KOJO (KYUYO_ID, K_KOJO_ID, KOJO_ID, KINGAKU) VALUES (:S, :S, :K, 500)"_s,
         {{u"S"_s, payKey(1001)}, {u"K"_s, payKey(2)}});
    openStatements(kyuyo->CDS_Q_KYUYO);
    print(u"控除一覧表"_s, &TF_ap_kyuyo::A_KOJOExecute);
    EXPECT_EQ(pages, 1);
    // Column offset 1 is the second type. Both types fit into one block, hence the single page,
    // and row 1 further down is the totals line.
    EXPECT_EQ(written(u"**TITLE"_s, 1, 0, 1).toString(), u"制服代"_s);
    EXPECT_EQ(written(u"**KOJO"_s, 1, 0, 1).toDouble(), 500.0);
    EXPECT_EQ(written(u"**KOJO"_s, 1, 1, 1).toDouble(), 500.0);
}

TEST_F(PayReports, MonthlyAllowanceCheckListsTheAllowancesOfTheListedStatements)
{
    // Guard 1 with two statements of the month (the later one listed first
    // by number), guard 2 weekly paid, guard 3's statement without affiliation.
    statement(1001, {.guard = 1, .issueDate = payAt(2011, 2, 25)});
    statement(1002, {.guard = 1, .issueDate = payAt(2011, 1, 25)});
    statement(1003, {.guard = 2});
    statement(1004, {.guard = 3, .syozoku = QVariant()});
    int k = 0;
    // Statement, allowance type and amount. The last row must not be printed or summed, because
    // its statement has no affiliation.
    for (const auto &[s, t, amount] : std::initializer_list<std::tuple<int, int, double>>{
             {1001, 1, 10000}, {1002, 2, 2500.5}, {1003, 1, 3000}, {1004, 1, 4000}})
        exec(u"INSERT INTO T_KYUYO_TEATE (KYUYO_ID, K_TEATE_ID, TEATE_ID, KINGAKU) VALUES (:S, :I, :T, :A)"_s,
             {{u"S"_s, payKey(s)}, {u"I"_s, payKey(++k)}, {u"T"_s, payKey(t)}, {u"A"_s, amount}});
    // Opened after the allowances are stored, so that the list and its print work on the complete
    // data.
    openList();
    TF_kyuyo &w = *listWindow;
    ASSERT_TRUE(w.A_P_TSUKI_TEATE->isEnabled());
    // Prints through the list's own action, so the select, its parameters and the period text are
    // those of the window and not of the test. Used once for the whole month and once for the
    // narrowed list.
    const auto run = [this, &w] {
        calls.clear();
        pages = 0;
        Msg::Script s;
        s.dialog([this](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) pages = p->PageCount();
            return int(QDialog::Rejected);
        });
        w.A_P_TSUKI_TEATE->trigger();
        // The list opens this dataset only for the print and must leave it closed with its display
        // on, or the next use would find it in the wrong state.
        EXPECT_FALSE(kyuyo->CDS_TMP.isActive());
        EXPECT_FALSE(kyuyo->CDS_TMP.controlsDisabled());
    };
    run();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(written(u"**DATE"_s, 1, 0).toString(), u"【2011年1月】"_s);
    QStringList lines;
    for (int row = 0; row < 3; ++row)
        lines << written(u"**NO"_s, 1, row).toString() + u" "_s + written(u"**TEATE"_s, 1, row).toString();
    // Guard 1 comes before guard 2, and within guard 1 the statement issued on 25 January comes
    // before that of 25 February, though its number is higher.
    EXPECT_EQ(lines, (QStringList{u"1002 通勤手当"_s, u"1001 役職手当"_s, u"1003 役職手当"_s}));
    EXPECT_EQ(written(u"**HAKKO"_s, 1, 0).toDate(), QDate(2011, 1, 25));
    EXPECT_EQ(written(u"**SYOZOKU"_s, 1, 0).toString(), u"本社"_s);
    EXPECT_EQ(written(u"**TEATE"_s, 1, 3).toString(), u"合　　　計"_s);
    // 10000 + 2500.5 + 3000; the 4000 of the statement without affiliation is left out.
    EXPECT_EQ(written(u"**KINGAKU"_s, 1, 3).toDouble(), 15500.5);

    // With the pay type condition, exactly the listed statements' allowances.
    Msg::Script s;
    s.dialog([](QDialog *d) {
        // Only the pay type is set here; year and month stay as the dialog offers them.
        auto *c = qobject_cast<TF_kyuyo_sql *>(d);
        c->row(TF_kyuyo_sql::ShikyuKubunRow).use->setChecked(true);
        c->row(TF_kyuyo_sql::ShikyuKubunRow).choice->setCurrentText(u"週払い"_s);
        c->A_COMMIT->trigger();
        return c->result();
    });
    w.A_SQLExecute();
    // Only the weekly paid guard's statement is left, so the print below must take its rows from
    // the narrowed condition and not from the whole month.
    ASSERT_EQ(kyuyo->CDS_Q_KYUYO.recordCount(), 1);
    run();
    EXPECT_EQ(written(u"**NO"_s, 1, 0).toString(), u"1003"_s);
    EXPECT_EQ(written(u"**TEATE"_s, 1, 1).toString(), u"合　　　計"_s);
    EXPECT_EQ(written(u"**KINGAKU"_s, 1, 1).toDouble(), 3000.0);
}

// The statement exists but has no allowance, so the select yields nothing. The page, its period
// text and the totals line must still be printed, with the totals at offset 0.
TEST_F(PayReports, MonthlyAllowanceCheckWithoutRowsPrintsTheTotalLine)
{
    statement(1001, {});
    openStatements(kyuyo->CDS_Q_KYUYO);
    ds::ClientDataSet &tmp = kyuyo->CDS_TMP;
    tmp.setCommandText(TF_kyuyo::monthlyAllowanceSelect());
    tmp.setParam(u"KYUYO_Y"_s, 2011);
    tmp.setParam(u"KYUYO_M"_s, 1);
    // Here the test does what the list window otherwise does: the report reads this dataset as it
    // finds it, so it is opened before the print and closed after it.
    tmp.open();
    print(u"月別手当確認表"_s, &TF_ap_kyuyo::A_TSUKI_TEATEExecute);
    tmp.close();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(written(u"**DATE"_s, 1, 0).toString(), u"【2011年1月】"_s);
    EXPECT_EQ(written(u"**TEATE"_s, 1, 0).toString(), u"合　　　計"_s);
    EXPECT_EQ(written(u"**KINGAKU"_s, 1, 0).toDouble(), 0.0);
}

TEST_F(PayReports, ListPrintsOfTheStatementListAndAMissingCell)
{
    for (int i = 1; i <= 5; ++i) statement(1000 + i, {});
    openList();
    TF_kyuyo &w = *listWindow;
    ds::ClientDataSet &l = kyuyo->CDS_Q_KYUYO;
    // No deduction type: its print is off.
    EXPECT_TRUE(w.A_P_ICHIRAN->isEnabled());
    // Having statements is not enough for the deduction print: without a deduction type it would
    // have no columns.
    EXPECT_FALSE(w.A_P_KOJO->isEnabled());
    // Printing walks through the dataset the list shows. Starting on the third of five rows
    // reveals whether the report puts the list back where the user left it; the first or last row
    // could be right by chance.
    l.locate(u"KYUYO_ID"_s, payKey(1003));
    {
        Msg::Script s;
        s.dialog([this](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) pages = p->PageCount();
            return int(QDialog::Rejected);
        });
        w.A_P_ICHIRAN->trigger();
        EXPECT_EQ(pages, 1);
        EXPECT_EQ(written(u"**DATE"_s, 1, 0).toString(), w.L_KIKAN->text());
        // One number for each statement; the totals line writes none.
        EXPECT_EQ(writes(u"**NO"_s), 5);
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    EXPECT_EQ(l.fieldByName(u"KYUYO_ID"_s).asString(), payKey(1003));

    // A template without "**SU": the error box, no preview, the list back on
    // its row and its display on.
    programFolder = QStringLiteral(BAD_PROGRAM_FOLDER);
    // The report options still hold the earlier folder, so they have to be set again before the
    // bad template is used.
    useProgramFolder();
    calls.clear();
    Msg::Script s;
    w.A_P_ICHIRAN->trigger();
    // A single record means that the error box was the only thing shown, with no preview before or
    // after it.
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records.at(0).kind, Msg::Record::Message);
    EXPECT_TRUE(s.records.at(0).text.contains(u"**SU"_s)) << s.records.at(0).text.toStdString();
    // Both form pointers must be empty again after the failure, so that the next print starts with
    // new windows.
    EXPECT_FALSE(F_preview_vb);
    EXPECT_FALSE(F_ap_kyuyo);
    EXPECT_EQ(l.fieldByName(u"KYUYO_ID"_s).asString(), payKey(1003));
    EXPECT_FALSE(l.controlsDisabled());

    // A deduction type enables its print.
    exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES (:I, 'K1', '寮費')"_s, {{u"I"_s, payKey(1)}});
    lookup->Master_Refresh();
    // Refreshing the lookup is followed by RecordCountCheck, which decides again which prints the
    // list offers.
    w.RecordCountCheck();
    EXPECT_TRUE(w.A_P_KOJO->isEnabled());
}
