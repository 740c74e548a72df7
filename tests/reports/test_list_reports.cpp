// The master-area report writer: its frame (template table, paging, batch,
// error paths) and the list reports of clients, billing destinations, sites
// and squads, checked on a recording of the engine calls.
#include "ReportFixture.h"
#include "reports/TF_ap_m.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"
#include "ui/ListPrint.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"
#include "ui/TF_progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Keys are numbers padded to ten digits: key(39) is "0000000039". Lists sorted by key therefore
// come out in numeric order.
QString key(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }

// Parameters are bound by name without the colon, and one entry serves each place where its name
// appears in the statement.
void exec(fb::Connection &db, const QString &sql, const QVariantMap &params)
{
    fb::Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// 39 rows of each list. Row 1 is the odd one: a client without postal code, an
// addressee of two lines, a site without contract start, a squad without site
// and members. Row 2 has a lone CR and LF in its addressee and two members.
void fillDatabase(fb::Connection &db)
{
    fb::TransactionGuard tr(db);
    exec(db, QStringLiteral("INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, '1', :N)"),
         {{"I", key(1)}, {"N", u"官公庁"_s}});
    exec(db, QStringLiteral("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, '1', :N)"),
         {{"I", key(1)}, {"N", u"本社"_s}});
    // One row more than the 38 lines of a page, so the last row alone decides whether a second
    // page is started. Row n has the same key number in each table, which links client n,
    // destination n, site n and squad n.
    for (int i = 1; i <= 39; ++i) {
        // Padded to three digits so that sorting the codes as text keeps row n in place n: 002
        // comes before 010.
        const QString cd = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        exec(db, QStringLiteral(
                 "INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, YUBIN, ADDRESS1, ADDRESS2, ADDRESS3, TEL, FAX,"
                 " SHIMEBI, NYUKIN_TSUKI, NYUKINBI, SYOZOKU_ID, SENPO_NAME, TANTO) VALUES (:ID, :CD, :NAME, :YUBIN,"
                 " :A1, :A2, :A3, :TEL, :FAX, '20', :TSUKI, :BI, :SYOZOKU, :SENPO, :TANTO)"),
             {{"ID", key(i)}, {"CD", cd}, {"NAME", u"契約先%1"_s.arg(i)},
              {"YUBIN", i == 1 ? QVariant() : QVariant(QStringLiteral("100-%1").arg(i, 4, 10, QLatin1Char('0')))},
              {"A1", u"東京都"_s}, {"A2", u"千代田区"_s}, {"A3", u"%1番地"_s.arg(i)},
              {"TEL", QStringLiteral("03-0000-%1").arg(i, 4, 10, QLatin1Char('0'))}, {"FAX", QStringLiteral("03-1111-0000")},
              {"TSUKI", u"翌月"_s}, {"BI", u"末日"_s}, {"SYOZOKU", key(1)}, {"SENPO", u"代表%1"_s.arg(i)},
              {"TANTO", u"担当%1"_s.arg(i)}});
        const QString addressee = i == 1 ? u"A\r\nB"_s : i == 2 ? u"C\rD\nE"_s : u"請求先%1御中"_s.arg(i);
        exec(db, QStringLiteral(
                 "INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SYOZOKU_ID, SEIKYUSAKI, TEL, FAX,"
                 " SHIMEBI, NYUKIN_TSUKI, NYUKINBI, TANTO) VALUES (:ID, :CD, :NAME, :CUST, :SYOZOKU, :SAKI, '03-2222-0000',"
                 " '03-3333-0000', '15', :TSUKI, '10', :TANTO)"),
             {{"ID", key(i)}, {"CD", cd}, {"NAME", u"請求先%1"_s.arg(i)}, {"CUST", key(i)}, {"SYOZOKU", key(1)},
              {"SAKI", addressee}, {"TSUKI", u"当月"_s}, {"TANTO", u"経理%1"_s.arg(i)}});
        // Row 1 has an end date and no start date, the other rows the opposite, so both null cases
        // can be checked with two rows. The department keys go round 2, 3, 4, 1 by i % 4.
        exec(db, QStringLiteral(
                 "INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, G_SYOZOKU_ID, YUBIN, ADDRESS1,"
                 " ADDRESS2, START_DATE, END_DATE, END_FLG) VALUES (:ID, :CD, :NAME, :CUST, :G, '200-0000', :A1, :A2,"
                 " :S, :E, :FLG)"),
             {{"ID", key(i)}, {"CD", cd}, {"NAME", u"現場%1"_s.arg(i)}, {"CUST", key(i)}, {"G", key(1 + i % 4)},
              {"A1", u"神奈川県"_s}, {"A2", u"横浜市%1"_s.arg(i)},
              {"S", i == 1 ? QVariant() : QVariant(day(2010, 4, 1))},
              {"E", i == 1 ? QVariant(day(2011, 3, 31)) : QVariant()},
              {"FLG", i == 1 ? QVariant(u"終了"_s) : QVariant()}});
        exec(db, QStringLiteral(
                 "INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME, SYOZOKU_ID, GENBA_ID) VALUES (:ID, :CD, :NAME, :S, :G)"),
             {{"ID", key(i)}, {"CD", cd}, {"NAME", u"警備隊%1"_s.arg(i)}, {"S", key(1)},
              {"G", i == 1 ? QVariant() : QVariant(key(i))}});
    }
    // Just squad 2 gets members. For the others the counting subquery has no row, and the outer
    // join hands the report a null count.
    for (int s = 1; s <= 2; ++s)
        exec(db, QStringLiteral("INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES (:T, :S)"), {{"T", key(2)}, {"S", key(s)}});
    // Contacts and complaints: row 1 has two lines and no amount, row 2 a
    // lone CR and LF.
    exec(db, QStringLiteral("INSERT INTO T_R_KUBUN (R_KUBUN_ID, R_KUBUN_CD, R_KUBUN_NAME) VALUES (:I, '01', :N)"),
         {{"I", key(1)}, {"N", u"訪問"_s}});
    for (int i = 1; i <= 39; ++i) {
        const QString text = i == 1 ? u"一行目\r\n二行目"_s : i == 2 ? u"C\rD\nE"_s : u"内容%1"_s.arg(i);
        // The day is 1 + i % 28 and so stays within 1 to 28: row 2 is dated January 3, row 28
        // January 1. The amount is i times 100.5, which gives 201.0 on row 2 and nothing on row 1.
        exec(db, QStringLiteral("INSERT INTO T_TAIO_RIREKI (RIREKI_ID, CUST_ID, RIREKI_DATE, R_KUBUN_ID, NAIYO, KINGAKU,"
                                " BIKOU) VALUES (:ID, :CUST, :D, :K, :N, :AMOUNT, :B)"),
             {{"ID", key(i)}, {"CUST", key(i)}, {"D", day(2011, 1, 1 + i % 28)}, {"K", key(1)}, {"N", text},
              {"AMOUNT", i == 1 ? QVariant() : QVariant(i * 100.5)}, {"B", u"備考%1"_s.arg(i)}});
        // One text goes into the four long fields, as :N is used four times. The time is stored as
        // a timestamp on a fixed day in 1899, of which the complaint form is expected to print
        // 09:30 alone.
        exec(db, QStringLiteral("INSERT INTO T_KUJYO (KUJYO_ID, U_DATE, U_TIME, CUST_ID, GENBA_ID, SHINKOKUSYA_NAME, TEL,"
                                " NAIYO, GENIN, BENMEI, KAIZEN, K_SYAIN) VALUES (:ID, :D, :T, :CUST, :G, :P, '000-0000',"
                                " :N, :N, :N, :N, :K)"),
             {{"ID", key(i)}, {"D", day(2011, 1, 1 + i % 28)},
              {"T", QDateTime(QDate(1899, 12, 31), QTime(9, 30))}, {"CUST", key(i)}, {"G", key(i)},
              {"P", u"申告者%1"_s.arg(i)}, {"N", text}, {"K", u"担当%1"_s.arg(i)}});
    }
    tr.commit();
}

// One list report: its title, action, dataset, the list query (taking its
// first %1 rows) and the cells written once a page.
struct ListCase {
    const char *title;
    const char *file;
    void (TF_ap_m::*action)();
    // A pointer to a member, not to a dataset: the table of cases is static, while the module is
    // created anew for each test, so the dataset is looked up in the current module.
    ds::ClientDataSet TDM_db_m::*list;
    const char *keyField;
    const char *sql;
    QStringList pageCells;
    // A cell of every line and its value on line 39.
    const char *lineCell = "**NO";
    const char *line39 = "039";
};

// Tests pick single reports by position: 0 clients, 1 billing destinations, 2 sites, 3 squads, 4
// complaints, 5 contacts. A new report goes at the end, or those tests would print another list.
const QList<ListCase> &listCases()
{
    static const QList<ListCase> cases{
        {"契約先一覧表", "custmor.xlsx", &TF_ap_m::A_CUSTMORExecute, &TDM_db_m::CDS_Q_CUSTMOR, "CUST_ID",
         "SELECT FIRST %1 C.*, S.SYOZOKU_NAME FROM T_CUSTMOR C LEFT OUTER JOIN T_C_SYOZOKU S"
         " ON C.SYOZOKU_ID = S.SYOZOKU_ID ORDER BY C.CUST_CD", {}},
        {"請求先一覧表", "basyo.xlsx", &TF_ap_m::A_BASYOExecute, &TDM_db_m::CDS_Q_BASYO, "BASYO_ID",
         "SELECT FIRST %1 B.*, C.CUST_NAME, S.SYOZOKU_NAME FROM T_BASYO B LEFT OUTER JOIN T_CUSTMOR C"
         " ON B.CUST_ID = C.CUST_ID LEFT OUTER JOIN T_C_SYOZOKU S ON B.SYOZOKU_ID = S.SYOZOKU_ID ORDER BY B.BASYO_CD", {}},
        {"業務一覧表", "genba.xlsx", &TF_ap_m::A_GENBAExecute, &TDM_db_m::CDS_Q_GENBA, "GENBA_ID",
         "SELECT FIRST %1 G.*, C.CUST_NAME, GS.SYOZOKU_NAME AS G_SYOZOKU_NAME FROM T_GENBA G LEFT OUTER JOIN"
         " T_CUSTMOR C ON G.CUST_ID = C.CUST_ID LEFT OUTER JOIN T_G_SYOZOKU GS ON G.G_SYOZOKU_ID = GS.SYOZOKU_ID"
         " ORDER BY G.GENBA_CD", {QStringLiteral("**TITLE"), QStringLiteral("**GENBA_NAME")}},
        {"警備隊一覧表", "tai.xlsx", &TF_ap_m::A_TAIExecute, &TDM_db_m::CDS_Q_TAI, "TAI_ID",
         "SELECT FIRST %1 T.TAI_ID, T.TAI_CD, T.TAI_NAME, S.SYOZOKU_NAME, G.GENBA_NAME, G.START_DATE, G.END_DATE,"
         " G.END_FLG, M.SU FROM T_TAI T LEFT OUTER JOIN T_SYOZOKU S ON T.SYOZOKU_ID = S.SYOZOKU_ID"
         " LEFT OUTER JOIN T_GENBA G ON T.GENBA_ID = G.GENBA_ID LEFT OUTER JOIN (SELECT TAI_ID, COUNT(*) AS SU"
         " FROM T_TAI_SYAIN GROUP BY TAI_ID) M ON T.TAI_ID = M.TAI_ID ORDER BY T.TAI_CD",
         {QStringLiteral("**GENBA_NAME")}},
        {"苦情処理簿一覧表", "kujyo.xlsx", &TF_ap_m::A_KUJYOExecute, &TDM_db_m::CDS_Q_KUJYO, "KUJYO_ID",
         "SELECT FIRST %1 K.*, C.CUST_NAME, G.GENBA_NAME FROM T_KUJYO K LEFT OUTER JOIN T_CUSTMOR C"
         " ON K.CUST_ID = C.CUST_ID LEFT OUTER JOIN T_GENBA G ON K.GENBA_ID = G.GENBA_ID ORDER BY K.KUJYO_ID",
         {QStringLiteral("**GENBA_NAME")}, "**SHINKOKUSYA", "申告者39"},
        {"対応履歴一覧表", "taio_rireki.xlsx", &TF_ap_m::A_TAIO_RIREKIExecute, &TDM_db_m::CDS_Q_TAIO_RIREKI, "RIREKI_ID",
         "SELECT FIRST %1 R.*, C.CUST_NAME, RK.R_KUBUN_NAME FROM T_TAIO_RIREKI R INNER JOIN T_CUSTMOR C"
         " ON R.CUST_ID = C.CUST_ID INNER JOIN T_R_KUBUN RK ON R.R_KUBUN_ID = RK.R_KUBUN_ID ORDER BY R.RIREKI_ID",
         {}, "**CUST_NAME", "契約先39"},
    };
    return cases;
}

// What the modal preview held when it was shown.
struct Shown {
    int times = 0;
    int pageCount = 0;
    QString title, paper;
};

class Reports : public ReportFixture {
protected:
    void SetUp() override
    {
        // Shared by the tests of this class and of those derived from it, so the rows are inserted
        // once per program into the shared database.
        static bool filled = false;
        openReports(fillDatabase, filled);
    }

    // A limit of 0 opens the list without rows but with its columns, which the test of the empty
    // list relies on.
    ds::ClientDataSet &openList(const ListCase &c, int rows)
    {
        // The smart pointer is dereferenced first, because it has no operator for pointers to
        // members.
        ds::ClientDataSet &list = (*dm).*(c.list);
        list.close();
        list.setCommandText(QString::fromUtf8(c.sql).arg(rows));
        list.open();
        return list;
    }

    // Queues the preview's answer: it is looked at and closed.
    void expectPreview()
    {
        // Must be queued before the action that opens the preview. The count goes up for a dialog
        // of any type, while the other values stay empty if it is not the preview, so a wrong
        // dialog shows up as a page count of 0.
        script.dialog([this](QDialog *d) {
            auto *p = qobject_cast<TF_preview_vb *>(d);
            ++shown.times;
            if (p) {
                shown.pageCount = p->PageCount();
                shown.title = p->PrintName();
                shown.paper = p->PaperName();
            }
            return int(QDialog::Rejected);
        });
    }

    // Runs the report of c over its first rows as the list window would.
    void print(const ListCase &c, int rows)
    {
        // The list is opened before the preview is queued and the title set, and RunListPrint then
        // calls the action with the list in place. The key field is what it is given to identify
        // the caller's row.
        ds::ClientDataSet &list = openList(c, rows);
        expectPreview();
        F_ap_m->SetPrintName(QString::fromUtf8(c.title));
        RunListPrint(nullptr, list, QString::fromLatin1(c.keyField), [&] { (F_ap_m->*c.action)(); });
    }

    // Asks the database directly and not a dataset, so it does not see edits that are still held
    // in memory. No row and a null value both come back as an empty string.
    QString scalarText(const QString &sql) const
    {
        fb::Query q(dm->SQLC_DB, sql);
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    }
    // The script also records dialogs such as the preview, so the kind is tested as well as the
    // icon.
    QList<Msg::Record> errors() const
    {
        QList<Msg::Record> out;
        for (const Msg::Record &r : script.records)
            if (r.kind == Msg::Record::Message && r.icon == Msg::IconError) out << r;
        return out;
    }

    Shown shown;
};

// Runs each report twice, once with a full page and once with one line more. Besides the page
// break it checks what the frame has to do around the lines: one start, a sheet added and ended
// per page, options after the pages, and a preview that is gone at the end.
TEST_F(Reports, PageHoldsThirtyEightLinesAndTheThirtyNinthStartsPageTwo)
{
    for (const ListCase &c : listCases()) {
        for (const int rows : {38, 39}) {
            SCOPED_TRACE(std::string(c.title) + " " + std::to_string(rows));
            // Recording and preview data are emptied for each run, since the exact counts below
            // must cover one report.
            calls.clear();
            shown = {};
            print(c, rows);
            const int pages = rows == 38 ? 1 : 2;
            EXPECT_TRUE(errors().isEmpty());
            ASSERT_EQ(shown.times, 1);
            EXPECT_EQ(shown.pageCount, pages);
            EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
            EXPECT_EQ(shown.paper, u"A4 210 x 297 mm"_s);
            const QList<XlsCall> started = callsOf(XlsCall::Start);
            ASSERT_EQ(started.size(), 1);
            // Compares the end of the path, as the folder before it depends on where the tests
            // run.
            EXPECT_TRUE(started[0].name.endsWith(QStringLiteral("/print/") + QString::fromLatin1(c.file)));
            const QList<XlsCall> added = callsOf(XlsCall::PageAdd);
            ASSERT_EQ(added.size(), pages);
            for (const XlsCall &a : added) EXPECT_EQ(a.name, QString::fromUtf8(c.title));
            EXPECT_EQ(callsOf(XlsCall::PageEnd).size(), pages);
            // One line a row, 38 on page 1, at offsets 0 to 37.
            const QList<XlsCall> numbers = callsOf(XlsCall::CellValue, QString::fromLatin1(c.lineCell));
            // The entries are indexed below, so a wrong number of lines ends the test here.
            ASSERT_EQ(numbers.size(), rows);
            // Index 37 is the 38th line. With 39 rows, index 38 is the one that moves to page 2
            // and starts again at row 0.
            EXPECT_EQ(numbers[37].page, 1);
            EXPECT_EQ(numbers[37].row, 37);
            if (rows == 39) {
                EXPECT_EQ(numbers[38].page, 2);
                EXPECT_EQ(numbers[38].row, 0);
                EXPECT_EQ(numbers[38].value.toString(), QString::fromUtf8(c.line39));
            }
            // The page cells on every page.
            for (const QString &cell : c.pageCells)
                for (int p = 1; p <= pages; ++p) EXPECT_TRUE(written(cell, p, 0).isValid()) << cell.toStdString();
            // The preview's options, in order, after the last page.
            QList<int> options;
            for (const XlsCall &o : callsOf(XlsCall::Option)) options << o.code;
            // Comparing whole lists fixes the order and the number of the options as well as their
            // codes.
            EXPECT_EQ(options, (QList<int>{300, 304, 305, 306, 307, 301, 308, 302}));
            EXPECT_TRUE(F_preview_vb.isNull());
        }
    }
}

// With no rows, a report still adds one page and opens the preview. The number of written cells
// must equal the number of page cells, so neither a leftover line nor an extra heading goes
// unnoticed.
TEST_F(Reports, EmptyListGivesOnePageOfFixedContent)
{
    for (const ListCase &c : listCases()) {
        SCOPED_TRACE(c.title);
        calls.clear();
        shown = {};
        print(c, 0);
        ASSERT_EQ(shown.times, 1);
        EXPECT_EQ(shown.pageCount, 1);
        EXPECT_EQ(callsOf(XlsCall::PageAdd).size(), 1);
        EXPECT_TRUE(callsOf(XlsCall::CellValue, QString::fromLatin1(c.lineCell)).isEmpty());
        // Only the page cells are written.
        EXPECT_EQ(callsOf(XlsCall::CellValue).size(), c.pageCells.size());
        // Three kinds of heading use this cell; without a word of the company's own in this
        // fixture they print 業務.
        if (c.pageCells.contains(QStringLiteral("**GENBA_NAME")))
            EXPECT_EQ(written(QStringLiteral("**GENBA_NAME"), 1, 0).toString(), u"業務"_s);
    }
}

// Changes the word for a site and prints two lists over two pages. The word must reach the title
// and column headings of both pages, while the names that select the sheet and label the preview
// stay as they were.
TEST_F(Reports, SiteListsCarryTheCompanysWordForASite)
{
    // The change is posted to the open dataset and not applied to the database here. The lookup
    // module is built again for each test, so the next one starts from the stored word.
    DM_db_lookup->CDS_T_KAISYA.edit();
    DM_db_lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("GENBA_NAME")).setValue(u"現場"_s);
    DM_db_lookup->CDS_T_KAISYA.post();

    print(listCases()[2], 39);
    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(written(QStringLiteral("**TITLE"), page, 0).toString(), u"現場一覧表"_s);
        EXPECT_EQ(written(QStringLiteral("**GENBA_NAME"), page, 0).toString(), u"現場"_s);
    }
    // The template, its sheet and the preview title stay those of the title.
    EXPECT_EQ(shown.title, u"業務一覧表"_s);
    for (const XlsCall &a : callsOf(XlsCall::PageAdd)) EXPECT_EQ(a.name, u"業務一覧表"_s);

    // Both lists write **GENBA_NAME on the same pages and rows, so without this the values of the
    // site list could satisfy the checks of the squad list.
    calls.clear();
    print(listCases()[3], 39);
    for (int page = 1; page <= 2; ++page)
        EXPECT_EQ(written(QStringLiteral("**GENBA_NAME"), page, 0).toString(), u"現場"_s);
    EXPECT_EQ(shown.title, u"警備隊一覧表"_s);
}

// Prints the first two rows of four lists and compares the values line by line. Row 1, the odd
// one, is on row 0 and shows how missing values print; row 2 on row 1 shows the ordinary case. The
// recording is emptied before each further list, because cell names such as **NYUKINBI and
// **S_DATE return.
TEST_F(Reports, LineValues)
{
    // Clients: the address composition, also without postal code.
    print(listCases()[0], 2);
    // The blank between postal code and address is written even when the code is missing, so the
    // text begins with it.
    EXPECT_EQ(written(QStringLiteral("**ADDRESS"), 1, 0).toString(), u" 東京都千代田区1番地"_s);
    EXPECT_EQ(written(QStringLiteral("**ADDRESS"), 1, 1).toString(), u"100-0002 東京都千代田区2番地"_s);
    // Month and day of payment are joined into one cell without a blank: 翌月 and 末日 give 翌月末日.
    EXPECT_EQ(written(QStringLiteral("**NYUKINBI"), 1, 0).toString(), u"翌月末日"_s);
    EXPECT_EQ(written(QStringLiteral("**SYOZOKU"), 1, 0).toString(), u"官公庁"_s);
    EXPECT_EQ(written(QStringLiteral("**DAIHYO"), 1, 1).toString(), u"代表2"_s);

    // Billing destinations: CR LF pairs go, a lone CR or LF stays.
    calls.clear();
    print(listCases()[1], 2);
    EXPECT_EQ(written(QStringLiteral("**SEIKYUSAKI"), 1, 0).toString(), QStringLiteral("AB"));
    EXPECT_EQ(written(QStringLiteral("**SEIKYUSAKI"), 1, 1).toString(), QStringLiteral("C\rD\nE"));
    EXPECT_EQ(written(QStringLiteral("**NYUKINBI"), 1, 0).toString(), u"当月10"_s);
    EXPECT_EQ(written(QStringLiteral("**CUST"), 1, 1).toString(), u"契約先2"_s);

    // Sites: dates as date values, a null one left unwritten.
    calls.clear();
    print(listCases()[2], 2);
    EXPECT_FALSE(written(QStringLiteral("**S_DATE"), 1, 0).isValid());
    // Compared as a date value and not as text, so a report that wrote formatted text would fail
    // here.
    EXPECT_EQ(written(QStringLiteral("**E_DATE"), 1, 0), QVariant(day(2011, 3, 31)));
    EXPECT_EQ(written(QStringLiteral("**S_DATE"), 1, 1), QVariant(day(2010, 4, 1)));
    EXPECT_FALSE(written(QStringLiteral("**E_DATE"), 1, 1).isValid());
    EXPECT_EQ(written(QStringLiteral("**ADDRESS"), 1, 0).toString(), u"200-0000 神奈川県横浜市1"_s);
    EXPECT_EQ(written(QStringLiteral("**END_FLG"), 1, 0).toString(), u"終了"_s);
    EXPECT_EQ(written(QStringLiteral("**END_FLG"), 1, 1).toString(), QString());

    // Squads: a null count prints 0; no site leaves the dates unwritten.
    calls.clear();
    print(listCases()[3], 2);
    // Squad 1 has no members and its count arrives as null; squad 2 has the two that were
    // inserted.
    EXPECT_EQ(written(QStringLiteral("**SU"), 1, 0), QVariant(0));
    EXPECT_EQ(written(QStringLiteral("**SU"), 1, 1), QVariant(2));
    EXPECT_FALSE(written(QStringLiteral("**S_DATE"), 1, 0).isValid());
    EXPECT_EQ(written(QStringLiteral("**GENBA"), 1, 0).toString(), QString());
    // The dates of a squad are those of its site: squad 2 belongs to site 2, which starts on
    // 2010-04-01.
    EXPECT_EQ(written(QStringLiteral("**S_DATE"), 1, 1), QVariant(day(2010, 4, 1)));
    EXPECT_EQ(written(QStringLiteral("**GENBA"), 1, 1).toString(), u"現場2"_s);
    EXPECT_EQ(written(QStringLiteral("**SYOZOKU"), 1, 1).toString(), u"本社"_s);

    // Each sheet of the engine got what the recording says.
    EXPECT_TRUE(errors().isEmpty());
}

// Covers the two lists with long texts and then the form for a single complaint. The lists join
// lines split by CR LF, whereas the form keeps the break. The form is printed from the dataset
// during an edit, and the last check shows that printing did not save that edit.
TEST_F(Reports, ComplaintAndContactLines)
{
    // The contact list: CR LF pairs joined, a lone CR or LF kept, no amount left unwritten.
    print(listCases()[5], 2);
    EXPECT_EQ(written(QStringLiteral("**NAIYO"), 1, 0).toString(), u"一行目二行目"_s);
    EXPECT_EQ(written(QStringLiteral("**NAIYO"), 1, 1).toString(), QStringLiteral("C\rD\nE"));
    EXPECT_FALSE(written(QStringLiteral("**KINGAKU"), 1, 0).isValid());
    EXPECT_EQ(written(QStringLiteral("**KINGAKU"), 1, 1), QVariant(201.0));
    EXPECT_EQ(written(QStringLiteral("**RIREKI_DATE"), 1, 1), QVariant(day(2011, 1, 3)));
    EXPECT_EQ(written(QStringLiteral("**R_KUBUN_NAME"), 1, 0).toString(), u"訪問"_s);

    // The complaint list likewise; its site heading on every page.
    calls.clear();
    print(listCases()[4], 2);
    EXPECT_EQ(written(QStringLiteral("**NAIYO"), 1, 0).toString(), u"一行目二行目"_s);
    EXPECT_EQ(written(QStringLiteral("**TANTO"), 1, 1).toString(), u"担当2"_s);
    EXPECT_EQ(written(QStringLiteral("**GENBA"), 1, 1).toString(), u"現場2"_s);

    // The complaint form: the record as held, unsaved changes included, its
    // lines kept, the time of day alone.
    calls.clear();
    shown = {};
    // This dataset holds one record, chosen by its parameter, so the key is set between closing
    // and opening.
    ds::ClientDataSet &k = dm->CDS_KUJYO;
    k.close();
    k.setParam(QStringLiteral("KUJYO_ID"), key(1));
    k.open();
    // The record is left in edit mode without a post, since the form must print values that are
    // not yet posted.
    k.edit();
    k.fieldByName(QStringLiteral("KAIZEN")).setValue(u"保存前の改善\r\n二行目"_s);
    k.fieldByName(QStringLiteral("GENBA_NAME")).setValue(u"現場1"_s);
    expectPreview();
    F_ap_m->SetPrintName(u"苦情処理簿"_s);
    // Called directly and not through RunListPrint, as there is no list whose row would have to be
    // restored.
    F_ap_m->A_KUJYOSYORIBOExecute();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(shown.times, 1);
    EXPECT_EQ(shown.pageCount, 1);
    EXPECT_EQ(written(QStringLiteral("**KAIZEN"), 1, 0).toString(), u"保存前の改善\r\n二行目"_s);
    EXPECT_EQ(written(QStringLiteral("**NAIYO"), 1, 0).toString(), u"一行目\r\n二行目"_s);
    // The date part of the stored timestamp is dropped, and a plain time is expected.
    EXPECT_EQ(written(QStringLiteral("**U_TIME"), 1, 0), QVariant(QTime(9, 30)));
    EXPECT_EQ(written(QStringLiteral("**U_DATE"), 1, 0), QVariant(day(2011, 1, 2)));
    EXPECT_EQ(written(QStringLiteral("**GENBA_NAME"), 1, 0).toString(), u"現場1"_s);
    EXPECT_EQ(written(QStringLiteral("**SHINKOKUSYA_NAME"), 1, 0).toString(), u"申告者1"_s);
    EXPECT_TRUE(written(QStringLiteral("**KAISYA_NAME"), 1, 0).isValid());
    // Cancels the edit before closing, so the changed texts end with this test.
    k.cancel();
    k.close();
    // Reads the stored text past the dataset: it is still the one inserted at the start, so the
    // action wrote nothing back.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT KAIZEN FROM T_KUJYO WHERE KUJYO_ID = '0000000001'")), u"一行目\r\n二行目"_s);
}

TEST_F(Reports, MissingTemplateShowsTheErrorAndNoPreview)
{
    QTemporaryDir elsewhere;
    // An empty folder takes the place of the program folder, so the template cannot be found there
    // while the report's other inputs are in order.
    F_ap_m->ProgramFolder = elsewhere.path();
    const ListCase &c = listCases()[0];
    ds::ClientDataSet &list = openList(c, 10);
    // Starts from row 5 and not from the first one, so the row check at the end shows a real
    // return to the caller's position.
    list.moveTo(5);
    F_ap_m->SetPrintName(QString::fromUtf8(c.title));
    RunListPrint(nullptr, list, QStringLiteral("CUST_ID"), [&] { F_ap_m->A_CUSTMORExecute(); });

    // Exactly one record means that the error message was the sole thing shown; no preview was
    // queued or opened.
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].icon, Msg::IconError);
    EXPECT_EQ(script.records[0].text, u"テンプレートファイルがありません: "_s + elsewhere.path()
                                          + QStringLiteral("/print/custmor.xlsx"));
    EXPECT_TRUE(F_preview_vb.isNull());
    EXPECT_EQ(list.recNo(), 5);
    // A failing action must leave the list usable: back on its row, and with its controls enabled
    // again.
    EXPECT_FALSE(list.controlsDisabled());
}

TEST_F(Reports, FailureWhileFillingShowsItsMessageAndTheCallerIsBackOnItsRow)
{
    // A list without the telephone column.
    ds::ClientDataSet &list = dm->CDS_Q_CUSTMOR;
    list.close();
    // The query is valid and opens, so the failure does not come up until the report asks for the
    // missing column while it fills a line, after the preview has been created.
    list.setCommandText(QStringLiteral("SELECT CUST_ID, CUST_CD, CUST_NAME, YUBIN, ADDRESS1, ADDRESS2, ADDRESS3,"
                                       " ADDRESS4, ADDRESS5 FROM T_CUSTMOR ORDER BY CUST_CD"));
    list.open();
    list.moveTo(7);
    QString expected;
    // Provokes the same error on purpose to get its text. The test then compares with what the
    // dataset says itself and need not repeat the wording.
    try {
        list.fieldByName(QStringLiteral("TEL"));
    } catch (const ds::DataSetError &e) {
        expected = e.message();
    }
    ASSERT_FALSE(expected.isEmpty());

    F_ap_m->SetPrintName(u"契約先一覧表"_s);
    RunListPrint(nullptr, list, QStringLiteral("CUST_ID"), [&] { F_ap_m->A_CUSTMORExecute(); });

    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].kind, Msg::Record::Message);
    EXPECT_EQ(script.records[0].icon, Msg::IconError);
    EXPECT_EQ(script.records[0].text, expected);
    EXPECT_TRUE(F_preview_vb.isNull());
    EXPECT_EQ(list.recNo(), 7);
    // The row number alone could match on another record, so the key is compared too.
    EXPECT_EQ(list.fieldByName(QStringLiteral("CUST_ID")).asString(), key(7));
    EXPECT_FALSE(list.controlsDisabled());
}

// The exception is thrown from within the showing of the dialog. The action is called without
// RunListPrint around it, so the message and the freeing of the preview are the work of the report
// writer itself.
TEST_F(Reports, PreviewIsFreedWhenShowingItFails)
{
    openList(listCases()[0], 3);
    script.dialog([](QDialog *) -> int { throw std::runtime_error("preview failed"); });
    F_ap_m->SetPrintName(u"契約先一覧表"_s);
    F_ap_m->A_CUSTMORExecute();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0].text, QStringLiteral("preview failed"));
    EXPECT_TRUE(F_preview_vb.isNull());
}

// Runs just the preparing step for several titles and looks at what it chose. The three register
// titles share one template and one preview title and have no line paging. The two guard lists
// share a template but keep their own titles.
TEST_F(Reports, TitlesChooseTemplatePreviewTitleAndPaging)
{
    // A program folder whose print/ holds the workbooks these titles open.
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("print"));
    // One existing workbook is copied under both names, because this test compares names and
    // paging and never prints a line.
    const QString source = QCoreApplication::applicationDirPath() + QStringLiteral("/print/custmor.xlsx");
    for (const char *file : {"keibiinmeibo.xlsx", "syain.xlsx"})
        ASSERT_TRUE(QFile::copy(source, folder.path() + QStringLiteral("/print/") + QString::fromLatin1(file)));
    struct Case {
        const char *title, *file, *preview;
        int pageRows;
    };
    const Case cases[] = {
        {"警備員名簿", "keibiinmeibo.xlsx", "警備員名簿", 0},
        {"教育実施状況・新任教育", "keibiinmeibo.xlsx", "警備員名簿", 0},
        {"教育実施状況・現任教育", "keibiinmeibo.xlsx", "警備員名簿", 0},
        {"隊員一覧表", "syain.xlsx", "隊員一覧表", 36},
        {"隊員住所録", "syain.xlsx", "隊員住所録", 36},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // A writer of its own for each title: the changed program folder stays off the shared
        // writer, and no setting is carried from one title to the next.
        TF_ap_m writer;
        writer.ProgramFolder = folder.path();
        writer.SetPrintName(QString::fromUtf8(c.title));
        writer.A_PRE_SYORIExecute();
        ASSERT_FALSE(F_preview_vb.isNull());
        EXPECT_EQ(writer.TemplateName(), folder.path() + QStringLiteral("/print/") + QString::fromLatin1(c.file));
        EXPECT_EQ(F_preview_vb->PrintName(), QString::fromUtf8(c.preview));
        EXPECT_EQ(F_preview_vb->PaperName(), u"A4 210 x 297 mm"_s);
        EXPECT_EQ(F_preview_vb->PageCount(), 1);
        // 0 goes with a line step of 0, meaning no lines to advance. The guard lists give 36 and a
        // step of 1; they print 37 lines a page, at offsets 0 to 36.
        EXPECT_EQ(writer.PageRows(), c.pageRows);
        EXPECT_EQ(writer.LineStep(), c.pageRows > 0 ? 1 : 0);
        // The preparing step leaves its preview open for the report that would follow. Here none
        // does, so it is dropped before the next title creates its own.
        TF_ap_m::DiscardPreview();
    }
}

// A batch over three clients, one page each.
class Batches : public Reports {
protected:
    int built = 0;
    QString caption;
    TF_ap_m::Batch batch(ds::ClientDataSet &list, std::function<void()> extra = {})
    {
        // The list is held by reference and must stay open while the batch runs; the hook is
        // copied, so a temporary lambda may be passed.
        return {.driving = &list,
                .buildRecord = [this, &list, extra] {
                    // The progress window exists just while the batch runs, so its caption is kept
                    // here for the check afterwards.
                    if (F_progress) caption = F_progress->windowTitle();
                    XlsReport &rep = F_preview_vb->XlsReport1;
                    rep.page().add(u"契約先一覧表"_s);
                    rep.cell(QStringLiteral("**NO")).setValue(list.fieldByName(QStringLiteral("CUST_CD")).asString());
                    rep.page().end();
                    // Counted before the hook is called, so the hook sees the current record
                    // included: 1 during the first. The page is already ended at that point, and a
                    // hook that throws leaves a complete page behind.
                    ++built;
                    if (extra) extra();
                }};
    }
};

// Runs the same three clients with and without a click on cancel. Cancelling is not an error: the
// pages finished so far are still shown, one page in place of three.
TEST_F(Batches, CancelAfterTheFirstRecordShowsItsPages)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        built = 0;
        shown = {};
        ds::ClientDataSet &list = openList(listCases()[0], 3);
        expectPreview();
        F_ap_m->SetPrintName(u"契約先一覧表"_s);
        F_ap_m->RunBatch(batch(list, [&] {
            // The click comes from within the first record, as the user's would between two
            // records. That record is complete, and the second is not started.
            if (cancel && built == 1) F_progress->BB_CANCEL->click();
        }));
        EXPECT_EQ(caption, u"プレビュー作成中"_s);
        EXPECT_EQ(built, cancel ? 1 : 3);
        ASSERT_EQ(shown.times, 1);
        EXPECT_EQ(shown.pageCount, cancel ? 1 : 3);
        // Both windows must be gone after either ending, since the next batch creates them again.
        EXPECT_TRUE(F_progress.isNull());
        EXPECT_TRUE(F_preview_vb.isNull());
    }
}

// Fails during the second of three records, once with the batch catching the failure and once
// passing it on. Either way the datasets are closed, both windows are freed and the third record
// is never built; the two differ in what the user sees.
TEST_F(Batches, FailureOfARecord)
{
    for (const bool caught : {true, false}) {
        SCOPED_TRACE(caught);
        built = 0;
        shown = {};
        script.records.clear();
        bool closed = false;
        ds::ClientDataSet &list = openList(listCases()[0], 3);
        // A preview is expected only when the failure is passed on. In the caught case no dialog
        // may appear, so no answer is queued for one.
        if (!caught) expectPreview();
        F_ap_m->SetPrintName(u"契約先一覧表"_s);
        TF_ap_m::Batch b = batch(list, [&] {
            // By now the page of the second record has been ended, which is why the preview of the
            // passed-on case counts two pages.
            if (built == 2) throw std::runtime_error("record failed");
        });
        b.catchRecordFailure = caught;
        b.closeDatasets = [&] { closed = true; };
        bool passedOn = false;
        try {
            F_ap_m->RunBatch(b);
        } catch (const std::runtime_error &) {
            passedOn = true;
        }
        EXPECT_TRUE(closed);
        EXPECT_TRUE(F_progress.isNull());
        EXPECT_TRUE(F_preview_vb.isNull());
        EXPECT_EQ(built, 2);
        if (caught) {
            // Message, preview discarded.
            EXPECT_FALSE(passedOn);
            EXPECT_EQ(shown.times, 0);
            ASSERT_EQ(errors().size(), 1);
            EXPECT_EQ(errors()[0].text, QStringLiteral("record failed"));
        } else {
            // The pages built are shown, then the error reaches the caller.
            EXPECT_TRUE(passedOn);
            EXPECT_EQ(shown.times, 1);
            EXPECT_EQ(shown.pageCount, 2);
        }
    }
}

}

// ----------------------------------------------------------------- equipment

namespace {

// Items of the equipment reports (keys from 100 on) and a guard to lend to.
void addItem(fb::Connection &db, int id, const QVariant &flag, const QVariant &su, const QString &remark,
             const QString &name = QStringLiteral("警戒棒"))
{
    // The code is the id in four digits, so sorting by code follows the ids: 100 becomes 0100.
    // Type and unit are the same for every item, which is why the expected names end in 60cm and
    // the amounts in 本.
    exec(db, QStringLiteral("INSERT INTO T_BIHIN (BIHIN_ID, BIHIN_CD, HINMEI, SYUBETSU, TANI, SU, TODOKEDE_FLG, BIKOU)"
                            " VALUES (:I, :C, :N, '60cm', :T, :S, :F, :B)"),
         {{"I", key(id)}, {"C", QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0'))}, {"N", name},
          {"T", u"本"_s}, {"S", su}, {"F", flag}, {"B", remark}});
}

// Plain ASCII letters, one byte each, so the number of characters is also the number of bytes.
QString bytes(int n) { return QString(n, QLatin1Char('a')); }

}

// A row of the remark takes 50 bytes, and each line of the text is wrapped by itself. A full-width
// character counts as two: 25 of them fill one row and 26 need a second. With 120 bytes, a line
// break and 10 more, the rows are 3 and 1, together 4.
TEST(EquipmentReports, RemarkRowsOfAProtectiveGearItem)
{
    const struct {
        QString remark;
        int rows;
    } cases[] = {
        {QString(), 0},
        {bytes(50), 1},
        {bytes(51), 2},
        {u"あ"_s.repeated(25), 1},   // 50 bytes of full-width characters
        {u"あ"_s.repeated(26), 2},
        {bytes(10) + QStringLiteral("\r\n") + bytes(10), 2},
        {bytes(10) + QStringLiteral("\n"), 1},   // a final line break adds no line
        {bytes(120) + QStringLiteral("\r\n") + bytes(10), 4},
    };
    for (const auto &c : cases) EXPECT_EQ(TF_ap_m::GoshinRows(c.remark), c.rows) << qPrintable(c.remark);
}

// Prints two reports from one dataset. The equipment list takes every item and breaks by lines.
// The protective-gear list leaves out items without the report mark, and an item that needs more
// rows than are left on the page moves on as a whole.
TEST_F(Reports, EquipmentListAndProtectiveGearList)
{
    {
        fb::TransactionGuard tr(dm->SQLC_DB);
        // Both reports run over the whole table, so items left by another test would move each
        // line and page break checked below.
        exec(dm->SQLC_DB, QStringLiteral("DELETE FROM T_BIHIN"), {});
        addItem(dm->SQLC_DB, 100, u"●"_s, QVariant(), QString());                  // no total
        addItem(dm->SQLC_DB, 101, QVariant(), 5, QString());                      // not reported: not listed
        // 48 one-row items take lines 1 to 48; an item of 4 rows at line 49 moves on.
        for (int i = 0; i < 48; ++i) addItem(dm->SQLC_DB, 102 + i, u"●"_s, 1, bytes(50));
        addItem(dm->SQLC_DB, 150, u"●"_s, 2, bytes(120) + QStringLiteral("\r\n") + bytes(10), u"刺股"_s);
        addItem(dm->SQLC_DB, 151, u"●"_s, 3, bytes(10) + QStringLiteral("\r\n") + bytes(10), u"盾"_s);
        tr.commit();
    }
    ds::ClientDataSet &list = dm->CDS_Q_BIHIN;
    list.close();
    // OUT_SU and IN_SU are supplied as null, so nothing reduces the stock: item 101 with a total
    // of 5 also prints 5 in stock.
    list.setCommandText(QStringLiteral("SELECT B.*, CAST(NULL AS INTEGER) AS OUT_SU, CAST(NULL AS INTEGER) AS IN_SU"
                                       " FROM T_BIHIN B ORDER BY B.BIHIN_CD"));
    list.open();

    // The equipment list: every item; a null total printed 0.
    expectPreview();
    F_ap_m->SetPrintName(u"被服・装備品一覧表"_s);
    RunListPrint(nullptr, list, QStringLiteral("BIHIN_ID"), [&] { F_ap_m->A_BIHINExecute(); });
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(shown.pageCount, 2);   // 52 items, 38 a page
    EXPECT_EQ(written(QStringLiteral("**SU"), 1, 0), QVariant(0.0));
    // Row 1 is item 101, the second by code. It has no report mark and so appears in this list but
    // not in the next.
    EXPECT_EQ(written(QStringLiteral("**ZAIKO_SU"), 1, 1), QVariant(5.0));
    EXPECT_EQ(written(QStringLiteral("**TODOKEDE_FLG"), 1, 0).toString(), u"●"_s);

    // The protective-gear list.
    calls.clear();
    // Reset because both reports come to two pages; old data would hide a preview that did not
    // open.
    shown = {};
    expectPreview();
    F_ap_m->SetPrintName(u"護身用具一覧表"_s);
    RunListPrint(nullptr, list, QStringLiteral("BIHIN_ID"), [&] { F_ap_m->A_GOSHIN_ICHIRANExecute(); });
    EXPECT_TRUE(errors().isEmpty());
    ASSERT_EQ(shown.pageCount, 2);
    for (int page = 1; page <= 2; ++page) {
        EXPECT_TRUE(written(QStringLiteral("**DATE"), page, 0).toString().endsWith(u"現在"_s));
        EXPECT_TRUE(written(QStringLiteral("**KAISYA_NAME"), page, 0).isValid());
    }
    // Line 0: the item without a total shows only its unit; the unreported one is left out.
    EXPECT_EQ(written(QStringLiteral("**HINMEI"), 1, 0).toString(), u"警戒棒　60cm"_s);
    // With a null total the unit stands alone, where an item with a total of 1 prints 1本.
    EXPECT_EQ(written(QStringLiteral("**SU"), 1, 0).toString(), u"本"_s);
    EXPECT_EQ(written(QStringLiteral("**SU"), 1, 1).toString(), u"1本"_s);
    EXPECT_FALSE(written(QStringLiteral("**HINMEI"), 1, 49).isValid());
    // The item of 4 rows starts page 2 at line 0 (sheet rows 7 to 10), its columns merged.
    QList<XlsCall> merges;
    // Keeps the merges of page 2, where both items of several rows are. They are recorded item by
    // item, columns 0 to 2 within each.
    for (const XlsCall &c : callsOf(XlsCall::Attr))
        if (c.code == 619 && c.page == 2) merges << c;
    ASSERT_EQ(merges.size(), 6);   // 3 columns of the 4-row item, 3 of the 2-row item
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(merges[c].column, c);
        // The first item takes sheet rows 7 to 10, four of them, so the second begins at row 11.
        EXPECT_EQ(merges[c].row, 7);
        EXPECT_EQ(merges[c + 3].row, 11);   // two lines of 10 bytes: rows 11 and 12
    }
    QStringList ranges;
    // Cells written by column and row have no name in the recording, which tells them from the
    // single-row lines written by cell name.
    for (const XlsCall &c : callsOf(XlsCall::CellValue))
        if (c.name.isEmpty() && c.page == 2) ranges << QStringLiteral("%1,%2=%3").arg(c.column).arg(c.row).arg(c.value.toString());
    EXPECT_EQ(ranges.mid(0, 2), (QStringList{u"0,7=刺股　60cm"_s, u"1,7=2本"_s}));

    // Leaves the table empty for later tests on the shared database.
    exec(dm->SQLC_DB, QStringLiteral("DELETE FROM T_BIHIN"), {});
}

// Follows the stock of one item through a purchase, a return and a lending, then pages a second
// item with 45 purchases. The stock is carried from line to line and over the page break.
TEST_F(Reports, LedgerOfAnItem)
{
    {
        fb::TransactionGuard tr(dm->SQLC_DB);
        exec(dm->SQLC_DB, QStringLiteral("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID)"
                                         " VALUES (:I, '9001', :N, :S)"),
             {{"I", key(9001)}, {"N", u"貸出　一郎"_s}, {"S", key(1)}});
        addItem(dm->SQLC_DB, 200, QVariant(), 10, QString(), u"制服"_s);
        exec(dm->SQLC_DB, QStringLiteral("INSERT INTO T_BIHIN_SUB (BIHIN_ID, BIHIN_SUB_ID, SHIIRE_DATE, SHIIRESAKI, SU, TANKA)"
                                         " VALUES (:B, :I, :D, :S, 10, 1500)"),
             {{"B", key(200)}, {"I", key(200)}, {"D", day(2011, 1, 5)}, {"S", u"見本商事"_s}});
        // A lending of 3 and a return of 1 on one later date.
        exec(dm->SQLC_DB, QStringLiteral("INSERT INTO T_TAIYOBO (TAIYO_ID, SYAIN_ID, BIHIN_ID, OUT_SU, OUT_DATE, IN_SU, IN_DATE)"
                                         " VALUES (:I, :G, :B, 3, :D, 1, :D)"),
             {{"I", key(200)}, {"G", key(9001)}, {"B", key(200)}, {"D", day(2011, 1, 20)}});
        // 45 purchases of another item.
        addItem(dm->SQLC_DB, 201, QVariant(), 45, QString(), u"帽子"_s);
        // One piece a day from February 1 on, so the date order is the order of insertion and the
        // stock after line n is n. The sub keys start at 300 to keep clear of key 200 used above.
        for (int i = 0; i < 45; ++i)
            exec(dm->SQLC_DB, QStringLiteral("INSERT INTO T_BIHIN_SUB (BIHIN_ID, BIHIN_SUB_ID, SHIIRE_DATE, SU)"
                                             " VALUES (:B, :I, :D, 1)"),
                 {{"B", key(201)}, {"I", key(300 + i)}, {"D", day(2011, 2, 1).addDays(i)}});
        tr.commit();
    }
    // The guard was inserted after SetUp had opened the lookup tables, so they are opened again
    // before the ledger prints his name.
    ASSERT_TRUE(lookup->Master_Open());
    auto openItem = [this](int id) {
        // The three datasets describe the same item and must be moved together; each takes its key
        // while closed.
        for (ds::ClientDataSet *d : {&dm->CDS_BIHIN, &dm->CDS_BIHIN_SUB, &dm->CDS_BIHIN_TAIYO}) {
            d->close();
            d->setParam(QStringLiteral("BIHIN_ID"), key(id));
            d->open();
        }
    };
    openItem(200);
    expectPreview();
    F_ap_m->SetPrintName(u"受払帳"_s);
    F_ap_m->A_UKEBARAITYOExecute();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(shown.title, u"受払帳"_s);
    EXPECT_EQ(written(QStringLiteral("**HINMEI"), 1, 0).toString(), u"0200　制服　60cm"_s);
    // Purchase, then on one date the return before the lending.
    const struct { int line; int stock; const char *party; QVariant in, out; } lines[] = {
        {0, 10, "見本商事", 10.0, QVariant()}, {1, 11, "貸出　一郎", 1.0, QVariant()}, {2, 8, "貸出　一郎", QVariant(), 3.0}};
    // The stock runs 10, then 10 + 1 = 11 for the return, then 11 - 3 = 8 for the lending. Were
    // the lending first, the middle line would show 7.
    for (const auto &l : lines) {
        SCOPED_TRACE(l.line);
        EXPECT_EQ(written(QStringLiteral("**ZAN_SU"), 1, l.line).toLongLong(), l.stock);
        EXPECT_EQ(written(QStringLiteral("**SHIIRESAKI"), 1, l.line).toString(), QString::fromUtf8(l.party));
        // An invalid value is expected on the side that does not apply, so a line fills either the
        // incoming or the outgoing cell.
        EXPECT_EQ(written(QStringLiteral("**IN_SU"), 1, l.line), l.in);
        EXPECT_EQ(written(QStringLiteral("**OUT_SU"), 1, l.line), l.out);
    }
    EXPECT_FALSE(written(QStringLiteral("**ZAN_SU"), 1, 3).isValid());

    // 44 movements a page; the 45th on page 2 under the item heading.
    calls.clear();
    shown = {};
    openItem(201);
    expectPreview();
    // The print name set for the first item still holds and is not set again.
    F_ap_m->A_UKEBARAITYOExecute();
    EXPECT_EQ(shown.pageCount, 2);
    // Row 43 is the 44th line of page 1 and shows a stock of 44. The next line opens page 2 with
    // 45, so the running stock does not start again there.
    EXPECT_EQ(written(QStringLiteral("**ZAN_SU"), 1, 43).toLongLong(), 44);
    EXPECT_EQ(written(QStringLiteral("**ZAN_SU"), 2, 0).toLongLong(), 45);
    EXPECT_EQ(written(QStringLiteral("**HINMEI"), 2, 0).toString(), u"0201　帽子　60cm"_s);
    for (ds::ClientDataSet *d : {&dm->CDS_BIHIN, &dm->CDS_BIHIN_SUB, &dm->CDS_BIHIN_TAIYO}) d->close();
}

// Prints the lendings of one guard over two pages, with and without the option for his name. It
// also checks that the register is taken from the open dataset, where an edited row has not yet
// been applied to the database.
TEST_F(Reports, LendingRegisterOfAGuard)
{
    {
        fb::TransactionGuard tr(dm->SQLC_DB);
        exec(dm->SQLC_DB, QStringLiteral("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID, TAIYOBO_BIKOU)"
                                         " VALUES (:I, '9002', :N, :S, :B)"),
             {{"I", key(9002)}, {"N", u"貸与　次郎"_s}, {"S", key(1)}, {"B", u"制服一式"_s}});
        addItem(dm->SQLC_DB, 400, QVariant(), 40, QString(), u"制帽"_s);
        // 31 lendings run over onto a second page, which is needed to see what is repeated there
        // and what is not.
        for (int i = 0; i < 31; ++i)
            exec(dm->SQLC_DB, QStringLiteral("INSERT INTO T_TAIYOBO (TAIYO_ID, SYAIN_ID, BIHIN_ID, OUT_SU, OUT_DATE)"
                                             " VALUES (:I, :G, :B, 1, :D)"),
                 {{"I", key(400 + i)}, {"G", key(9002)}, {"B", key(400)}, {"D", day(2011, 3, 1)}});
        tr.commit();
    }
    // Opened again because the guard and the item were added after SetUp had loaded the lookup
    // tables.
    ASSERT_TRUE(lookup->Master_Open());
    for (ds::ClientDataSet *d : {&dm->CDS_SYAIN, &dm->CDS_TAIYOBO}) {
        d->close();
        d->setParam(QStringLiteral("SYAIN_ID"), key(9002));
        d->open();
    }
    // A row edited in the dialog and not saved prints as edited.
    ds::ClientDataSet &rows = dm->CDS_TAIYOBO;
    rows.first();
    rows.edit();
    rows.fieldByName(QStringLiteral("BIKOU")).setValue(u"未保存"_s);
    // The post puts the edit into the dataset's own rows; nothing applies it to the database, and
    // cancelUpdates() takes it back at the end.
    rows.post();
    // The settings store was pointed at a file in this test's temporary folder when the reports
    // were opened, so the option written here does not outlive the test.
    Registry reg(MainLink::settingsKey(QStringLiteral("F_syain_sub")));
    for (const bool withName : {false, true}) {
        SCOPED_TRACE(withName);
        // The option is stored as the text True or False, and is written before the action so that
        // each run prints under its own setting.
        reg.WriteString(QStringLiteral("TaiyoboNamePrint"), withName ? QStringLiteral("True") : QStringLiteral("False"));
        calls.clear();
        shown = {};
        expectPreview();
        F_ap_m->SetPrintName(u"貸与簿"_s);
        F_ap_m->A_TAIYOBOExecute();
        EXPECT_EQ(shown.pageCount, 2);
        EXPECT_EQ(written(QStringLiteral("**BIKOU"), 1, 0).toString(), u"未保存"_s);
        EXPECT_EQ(written(QStringLiteral("**HINMEI"), 2, 0).toString(), u"制帽"_s);
        EXPECT_FALSE(written(QStringLiteral("**IN_DATE"), 1, 0).isValid());
        for (int page = 1; page <= 2; ++page) {
            EXPECT_TRUE(written(QStringLiteral("**TITLE"), page, 0).toString().endsWith(u"貸与簿"_s));
            EXPECT_EQ(written(QStringLiteral("**TAIYOBO_BIKOU"), page, 0).toString(), u"制服一式"_s);
        }
        // The name depends on the option and belongs to page 1 alone, unlike the title and the
        // remark, which are repeated on both pages.
        EXPECT_EQ(written(QStringLiteral("**SYAIN_NAME"), 1, 0).isValid(), withName);
        EXPECT_FALSE(written(QStringLiteral("**SYAIN_NAME"), 2, 0).isValid());
    }
    rows.cancelUpdates();
    for (ds::ClientDataSet *d : {&dm->CDS_SYAIN, &dm->CDS_TAIYOBO}) d->close();
}
