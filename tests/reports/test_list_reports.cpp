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

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString key(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }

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
         {{"I", key(1)}, {"N", S("官公庁")}});
    exec(db, QStringLiteral("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, '1', :N)"),
         {{"I", key(1)}, {"N", S("本社")}});
    for (int i = 1; i <= 39; ++i) {
        const QString cd = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        exec(db, QStringLiteral(
                 "INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, YUBIN, ADDRESS1, ADDRESS2, ADDRESS3, TEL, FAX,"
                 " SHIMEBI, NYUKIN_TSUKI, NYUKINBI, SYOZOKU_ID, SENPO_NAME, TANTO) VALUES (:ID, :CD, :NAME, :YUBIN,"
                 " :A1, :A2, :A3, :TEL, :FAX, '20', :TSUKI, :BI, :SYOZOKU, :SENPO, :TANTO)"),
             {{"ID", key(i)}, {"CD", cd}, {"NAME", S("契約先%1").arg(i)},
              {"YUBIN", i == 1 ? QVariant() : QVariant(QStringLiteral("100-%1").arg(i, 4, 10, QLatin1Char('0')))},
              {"A1", S("東京都")}, {"A2", S("千代田区")}, {"A3", S("%1番地").arg(i)},
              {"TEL", QStringLiteral("03-0000-%1").arg(i, 4, 10, QLatin1Char('0'))}, {"FAX", QStringLiteral("03-1111-0000")},
              {"TSUKI", S("翌月")}, {"BI", S("末日")}, {"SYOZOKU", key(1)}, {"SENPO", S("代表%1").arg(i)},
              {"TANTO", S("担当%1").arg(i)}});
        const QString addressee = i == 1 ? S("A\r\nB") : i == 2 ? S("C\rD\nE") : S("請求先%1御中").arg(i);
        exec(db, QStringLiteral(
                 "INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SYOZOKU_ID, SEIKYUSAKI, TEL, FAX,"
                 " SHIMEBI, NYUKIN_TSUKI, NYUKINBI, TANTO) VALUES (:ID, :CD, :NAME, :CUST, :SYOZOKU, :SAKI, '03-2222-0000',"
                 " '03-3333-0000', '15', :TSUKI, '10', :TANTO)"),
             {{"ID", key(i)}, {"CD", cd}, {"NAME", S("請求先%1").arg(i)}, {"CUST", key(i)}, {"SYOZOKU", key(1)},
              {"SAKI", addressee}, {"TSUKI", S("当月")}, {"TANTO", S("経理%1").arg(i)}});
        exec(db, QStringLiteral(
                 "INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, G_SYOZOKU_ID, YUBIN, ADDRESS1,"
                 " ADDRESS2, START_DATE, END_DATE, END_FLG) VALUES (:ID, :CD, :NAME, :CUST, :G, '200-0000', :A1, :A2,"
                 " :S, :E, :FLG)"),
             {{"ID", key(i)}, {"CD", cd}, {"NAME", S("現場%1").arg(i)}, {"CUST", key(i)}, {"G", key(1 + i % 4)},
              {"A1", S("神奈川県")}, {"A2", S("横浜市%1").arg(i)},
              {"S", i == 1 ? QVariant() : QVariant(day(2010, 4, 1))},
              {"E", i == 1 ? QVariant(day(2011, 3, 31)) : QVariant()},
              {"FLG", i == 1 ? QVariant(S("終了")) : QVariant()}});
        exec(db, QStringLiteral(
                 "INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME, SYOZOKU_ID, GENBA_ID) VALUES (:ID, :CD, :NAME, :S, :G)"),
             {{"ID", key(i)}, {"CD", cd}, {"NAME", S("警備隊%1").arg(i)}, {"S", key(1)},
              {"G", i == 1 ? QVariant() : QVariant(key(i))}});
    }
    for (int s = 1; s <= 2; ++s)
        exec(db, QStringLiteral("INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES (:T, :S)"), {{"T", key(2)}, {"S", key(s)}});
    tr.commit();
}

// One list report: its title, action, dataset, the list query (taking its
// first %1 rows) and the cells written once a page.
struct ListCase {
    const char *title;
    const char *file;
    void (TF_ap_m::*action)();
    ds::ClientDataSet TDM_db_m::*list;
    const char *keyField;
    const char *sql;
    QStringList pageCells;
};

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
        static bool filled = false;
        openReports(fillDatabase, filled);
    }

    ds::ClientDataSet &openList(const ListCase &c, int rows)
    {
        ds::ClientDataSet &list = (*dm).*(c.list);
        list.close();
        list.setCommandText(QString::fromUtf8(c.sql).arg(rows));
        list.open();
        return list;
    }

    // Queues the preview's answer: it is looked at and closed.
    void expectPreview()
    {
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
        ds::ClientDataSet &list = openList(c, rows);
        expectPreview();
        F_ap_m->SetPrintName(S(c.title));
        RunListPrint(nullptr, list, QString::fromLatin1(c.keyField), [&] { (F_ap_m->*c.action)(); });
    }

    QList<Msg::Record> errors() const
    {
        QList<Msg::Record> out;
        for (const Msg::Record &r : script.records)
            if (r.kind == Msg::Record::Message && r.icon == Msg::IconError) out << r;
        return out;
    }

    Shown shown;
};

TEST_F(Reports, PageHoldsThirtyEightLinesAndTheThirtyNinthStartsPageTwo)
{
    for (const ListCase &c : listCases()) {
        for (const int rows : {38, 39}) {
            SCOPED_TRACE(std::string(c.title) + " " + std::to_string(rows));
            calls.clear();
            shown = {};
            print(c, rows);
            const int pages = rows == 38 ? 1 : 2;
            EXPECT_TRUE(errors().isEmpty());
            ASSERT_EQ(shown.times, 1);
            EXPECT_EQ(shown.pageCount, pages);
            EXPECT_EQ(shown.title, S(c.title));
            EXPECT_EQ(shown.paper, S("A4 210 x 297 mm"));
            const QList<XlsCall> started = callsOf(XlsCall::Start);
            ASSERT_EQ(started.size(), 1);
            EXPECT_TRUE(started[0].name.endsWith(QStringLiteral("/print/") + QString::fromLatin1(c.file)));
            const QList<XlsCall> added = callsOf(XlsCall::PageAdd);
            ASSERT_EQ(added.size(), pages);
            for (const XlsCall &a : added) EXPECT_EQ(a.name, S(c.title));
            EXPECT_EQ(callsOf(XlsCall::PageEnd).size(), pages);
            // One line a row, 38 on page 1, at offsets 0 to 37.
            const QList<XlsCall> numbers = callsOf(XlsCall::CellValue, QStringLiteral("**NO"));
            ASSERT_EQ(numbers.size(), rows);
            EXPECT_EQ(numbers[37].page, 1);
            EXPECT_EQ(numbers[37].row, 37);
            if (rows == 39) {
                EXPECT_EQ(numbers[38].page, 2);
                EXPECT_EQ(numbers[38].row, 0);
                EXPECT_EQ(numbers[38].value.toString(), QStringLiteral("039"));
            }
            // The page cells on every page.
            for (const QString &cell : c.pageCells)
                for (int p = 1; p <= pages; ++p) EXPECT_TRUE(written(cell, p, 0).isValid()) << cell.toStdString();
            // The preview's options, in order, after the last page.
            QList<int> options;
            for (const XlsCall &o : callsOf(XlsCall::Option)) options << o.code;
            EXPECT_EQ(options, (QList<int>{300, 304, 305, 306, 307, 301, 308, 302}));
            EXPECT_TRUE(F_preview_vb.isNull());
        }
    }
}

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
        EXPECT_TRUE(callsOf(XlsCall::CellValue, QStringLiteral("**NO")).isEmpty());
        // Only the page cells are written.
        EXPECT_EQ(callsOf(XlsCall::CellValue).size(), c.pageCells.size());
    }
    EXPECT_EQ(written(QStringLiteral("**GENBA_NAME"), 1, 0).toString(), S("業務"));
}

TEST_F(Reports, SiteListsCarryTheCompanysWordForASite)
{
    DM_db_lookup->CDS_T_KAISYA.edit();
    DM_db_lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("GENBA_NAME")).setValue(S("現場"));
    DM_db_lookup->CDS_T_KAISYA.post();

    print(listCases()[2], 39);
    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(written(QStringLiteral("**TITLE"), page, 0).toString(), S("現場一覧表"));
        EXPECT_EQ(written(QStringLiteral("**GENBA_NAME"), page, 0).toString(), S("現場"));
    }
    // The template, its sheet and the preview title stay those of the title.
    EXPECT_EQ(shown.title, S("業務一覧表"));
    for (const XlsCall &a : callsOf(XlsCall::PageAdd)) EXPECT_EQ(a.name, S("業務一覧表"));

    calls.clear();
    print(listCases()[3], 39);
    for (int page = 1; page <= 2; ++page)
        EXPECT_EQ(written(QStringLiteral("**GENBA_NAME"), page, 0).toString(), S("現場"));
    EXPECT_EQ(shown.title, S("警備隊一覧表"));
}

TEST_F(Reports, LineValues)
{
    // Clients: the address composition, also without postal code.
    print(listCases()[0], 2);
    EXPECT_EQ(written(QStringLiteral("**ADDRESS"), 1, 0).toString(), S(" 東京都千代田区1番地"));
    EXPECT_EQ(written(QStringLiteral("**ADDRESS"), 1, 1).toString(), S("100-0002 東京都千代田区2番地"));
    EXPECT_EQ(written(QStringLiteral("**NYUKINBI"), 1, 0).toString(), S("翌月末日"));
    EXPECT_EQ(written(QStringLiteral("**SYOZOKU"), 1, 0).toString(), S("官公庁"));
    EXPECT_EQ(written(QStringLiteral("**DAIHYO"), 1, 1).toString(), S("代表2"));

    // Billing destinations: CR LF pairs go, a lone CR or LF stays.
    calls.clear();
    print(listCases()[1], 2);
    EXPECT_EQ(written(QStringLiteral("**SEIKYUSAKI"), 1, 0).toString(), QStringLiteral("AB"));
    EXPECT_EQ(written(QStringLiteral("**SEIKYUSAKI"), 1, 1).toString(), QStringLiteral("C\rD\nE"));
    EXPECT_EQ(written(QStringLiteral("**NYUKINBI"), 1, 0).toString(), S("当月10"));
    EXPECT_EQ(written(QStringLiteral("**CUST"), 1, 1).toString(), S("契約先2"));

    // Sites: dates as date values, a null one left unwritten.
    calls.clear();
    print(listCases()[2], 2);
    EXPECT_FALSE(written(QStringLiteral("**S_DATE"), 1, 0).isValid());
    EXPECT_EQ(written(QStringLiteral("**E_DATE"), 1, 0), QVariant(day(2011, 3, 31)));
    EXPECT_EQ(written(QStringLiteral("**S_DATE"), 1, 1), QVariant(day(2010, 4, 1)));
    EXPECT_FALSE(written(QStringLiteral("**E_DATE"), 1, 1).isValid());
    EXPECT_EQ(written(QStringLiteral("**ADDRESS"), 1, 0).toString(), S("200-0000 神奈川県横浜市1"));
    EXPECT_EQ(written(QStringLiteral("**END_FLG"), 1, 0).toString(), S("終了"));
    EXPECT_EQ(written(QStringLiteral("**END_FLG"), 1, 1).toString(), QString());

    // Squads: a null count prints 0; no site leaves the dates unwritten.
    calls.clear();
    print(listCases()[3], 2);
    EXPECT_EQ(written(QStringLiteral("**SU"), 1, 0), QVariant(0));
    EXPECT_EQ(written(QStringLiteral("**SU"), 1, 1), QVariant(2));
    EXPECT_FALSE(written(QStringLiteral("**S_DATE"), 1, 0).isValid());
    EXPECT_EQ(written(QStringLiteral("**GENBA"), 1, 0).toString(), QString());
    EXPECT_EQ(written(QStringLiteral("**S_DATE"), 1, 1), QVariant(day(2010, 4, 1)));
    EXPECT_EQ(written(QStringLiteral("**GENBA"), 1, 1).toString(), S("現場2"));
    EXPECT_EQ(written(QStringLiteral("**SYOZOKU"), 1, 1).toString(), S("本社"));

    // Each sheet of the engine got what the recording says.
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(Reports, MissingTemplateShowsTheErrorAndNoPreview)
{
    QTemporaryDir elsewhere;
    F_ap_m->ProgramFolder = elsewhere.path();
    const ListCase &c = listCases()[0];
    ds::ClientDataSet &list = openList(c, 10);
    list.moveTo(5);
    F_ap_m->SetPrintName(S(c.title));
    RunListPrint(nullptr, list, QStringLiteral("CUST_ID"), [&] { F_ap_m->A_CUSTMORExecute(); });

    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].icon, Msg::IconError);
    EXPECT_EQ(script.records[0].text, S("テンプレートファイルがありません: ") + elsewhere.path()
                                          + QStringLiteral("/print/custmor.xlsx"));
    EXPECT_TRUE(F_preview_vb.isNull());
    EXPECT_EQ(list.recNo(), 5);
    EXPECT_FALSE(list.controlsDisabled());
}

TEST_F(Reports, FailureWhileFillingShowsItsMessageAndTheCallerIsBackOnItsRow)
{
    // A list without the telephone column.
    ds::ClientDataSet &list = dm->CDS_Q_CUSTMOR;
    list.close();
    list.setCommandText(QStringLiteral("SELECT CUST_ID, CUST_CD, CUST_NAME, YUBIN, ADDRESS1, ADDRESS2, ADDRESS3,"
                                       " ADDRESS4, ADDRESS5 FROM T_CUSTMOR ORDER BY CUST_CD"));
    list.open();
    list.moveTo(7);
    QString expected;
    try {
        list.fieldByName(QStringLiteral("TEL"));
    } catch (const ds::DataSetError &e) {
        expected = e.message();
    }
    ASSERT_FALSE(expected.isEmpty());

    F_ap_m->SetPrintName(S("契約先一覧表"));
    RunListPrint(nullptr, list, QStringLiteral("CUST_ID"), [&] { F_ap_m->A_CUSTMORExecute(); });

    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].kind, Msg::Record::Message);
    EXPECT_EQ(script.records[0].icon, Msg::IconError);
    EXPECT_EQ(script.records[0].text, expected);
    EXPECT_TRUE(F_preview_vb.isNull());
    EXPECT_EQ(list.recNo(), 7);
    EXPECT_EQ(list.fieldByName(QStringLiteral("CUST_ID")).asString(), key(7));
    EXPECT_FALSE(list.controlsDisabled());
}

TEST_F(Reports, PreviewIsFreedWhenShowingItFails)
{
    openList(listCases()[0], 3);
    script.dialog([](QDialog *) -> int { throw std::runtime_error("preview failed"); });
    F_ap_m->SetPrintName(S("契約先一覧表"));
    F_ap_m->A_CUSTMORExecute();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0].text, QStringLiteral("preview failed"));
    EXPECT_TRUE(F_preview_vb.isNull());
}

TEST_F(Reports, TitlesChooseTemplatePreviewTitleAndPaging)
{
    // A program folder whose print/ holds the workbooks these titles open.
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("print"));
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
        TF_ap_m writer;
        writer.ProgramFolder = folder.path();
        writer.SetPrintName(S(c.title));
        writer.A_PRE_SYORIExecute();
        ASSERT_FALSE(F_preview_vb.isNull());
        EXPECT_EQ(writer.TemplateName(), folder.path() + QStringLiteral("/print/") + QString::fromLatin1(c.file));
        EXPECT_EQ(F_preview_vb->PrintName(), S(c.preview));
        EXPECT_EQ(F_preview_vb->PaperName(), S("A4 210 x 297 mm"));
        EXPECT_EQ(F_preview_vb->PageCount(), 1);
        EXPECT_EQ(writer.PageRows(), c.pageRows);
        EXPECT_EQ(writer.LineStep(), c.pageRows > 0 ? 1 : 0);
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
        return {.driving = &list,
                .buildRecord = [this, &list, extra] {
                    if (F_progress) caption = F_progress->windowTitle();
                    XlsReport &rep = F_preview_vb->XlsReport1;
                    rep.page().add(S("契約先一覧表"));
                    rep.cell(QStringLiteral("**NO")).setValue(list.fieldByName(QStringLiteral("CUST_CD")).asString());
                    rep.page().end();
                    ++built;
                    if (extra) extra();
                }};
    }
};

TEST_F(Batches, CancelAfterTheFirstRecordShowsItsPages)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        built = 0;
        shown = {};
        ds::ClientDataSet &list = openList(listCases()[0], 3);
        expectPreview();
        F_ap_m->SetPrintName(S("契約先一覧表"));
        F_ap_m->RunBatch(batch(list, [&] {
            if (cancel && built == 1) F_progress->BB_CANCEL->click();
        }));
        EXPECT_EQ(caption, S("プレビュー作成中"));
        EXPECT_EQ(built, cancel ? 1 : 3);
        ASSERT_EQ(shown.times, 1);
        EXPECT_EQ(shown.pageCount, cancel ? 1 : 3);
        EXPECT_TRUE(F_progress.isNull());
        EXPECT_TRUE(F_preview_vb.isNull());
    }
}

TEST_F(Batches, FailureOfARecord)
{
    for (const bool caught : {true, false}) {
        SCOPED_TRACE(caught);
        built = 0;
        shown = {};
        script.records.clear();
        bool closed = false;
        ds::ClientDataSet &list = openList(listCases()[0], 3);
        if (!caught) expectPreview();
        F_ap_m->SetPrintName(S("契約先一覧表"));
        TF_ap_m::Batch b = batch(list, [&] {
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
