// The guard register's list reports: the guard list, the address book and
// the qualification holders, checked on a recording of the engine calls.
#include "ReportFixture.h"
#include "reports/TDM_db_syukei.h"
#include "reports/TF_ap_m.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"
#include "ui/ListPrint.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Keys of their own in the shared database.
QString key(int n) { return QStringLiteral("%1").arg(7000 + n, 10, 10, QLatin1Char('0')); }
// Time parts default to zero, so at(2010, 3, 31) is midnight, the form in which a plain date is
// stored here.
QDateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return {QDate(y, m, d), QTime(h, mi, s)}; }

// Binds by the name without its colon, so {"I", ...} fills :I, also where the statement uses it
// more than once.
void exec(fb::Connection &db, const QString &sql, const QVariantMap &params = {})
{
    fb::Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

// 39 guards "G01".."G39" and one qualification each. Guard 1 has nothing
// optional; guard 2 everything, his joining date with a time of day.
void fillGuards(fb::Connection &db)
{
    // The inserts share one transaction, which is committed after the last of them.
    fb::TransactionGuard tr(db);
    exec(db, u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, 'G1', '警備本部')"_s,
         {{"I", key(1)}});
    exec(db, u"INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES (:I, 'G1', '施設警備業務検定2級')"_s,
         {{"I", key(1)}});
    exec(db, u"INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, 'G1', '施設警備')"_s,
         {{"I", key(1)}});
    // 39 is one more than the largest page tested here, 38 lines, so each report can be filled
    // exactly and then overfilled by one row.
    for (int i = 1; i <= 39; ++i) {
        const QString cd = QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0'));
        const bool full = i == 2;
        exec(db, u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID, SEX, KIHON_HOU, KOYO_KUBUN,"
                   " BIRTH, NYUSYA, TAISYA, SHINDAN_DATE, KETSUATSU_MAX, KETSUATSU_MIN, YUBIN, ADDRESS1, ADDRESS2,"
                   " ADDRESS3, ADDRESS4, ADDRESS5, TEL1) VALUES (:ID, :CD, :NAME, :SZ, '男', '日給', '正社員', :BIRTH,"
                   " :NYUSYA, :TAISYA, :SHINDAN, :MAX, :MIN, :YUBIN, :A1, :A2, :A3, :A4, :A5, '090-0000-0000')"_s,
             {{"ID", key(i)}, {"CD", cd}, {"NAME", u"隊員%1"_s.arg(i)}, {"SZ", key(1)},
              {"BIRTH", full ? QVariant(at(1970, 1, 1)) : QVariant()},
              {"NYUSYA", full ? QVariant(at(2005, 4, 1, 9, 30)) : QVariant()},
              {"TAISYA", full ? QVariant(at(2010, 3, 31)) : QVariant()},
              {"SHINDAN", full ? QVariant(at(2010, 6, 1)) : QVariant()},
              {"MAX", full ? QVariant(120) : QVariant()}, {"MIN", full ? QVariant(80) : QVariant()},
              {"YUBIN", u"100-0001"_s}, {"A1", u"東京都"_s}, {"A2", u"千代田区"_s}, {"A3", u"丸の内"_s},
              {"A4", full ? QVariant(u"1-1"_s) : QVariant()}, {"A5", full ? QVariant(u"ビル5F"_s) : QVariant()}});
        // Gives the three forms of an issue date that the qualification list prints differently:
        // none for guard 1, a day at midnight for guard 2, and a day with a time for the rest.
        const QVariant issued = i == 1 ? QVariant() : i == 2 ? QVariant(at(2010, 4, 1)) : QVariant(at(2010, 4, 1, 10, 20, 30));
        exec(db, u"INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID, IINKAI, KOFU_DATE, KOFU_NO, G_SYOZOKU_ID)"
                   " VALUES (:ID, :SYAIN, :SYUBETSU, '東京都', :KOFU, :NO, :G)"_s,
             {{"ID", key(i)}, {"SYAIN", key(i)}, {"SYUBETSU", key(1)}, {"KOFU", issued},
              {"NO", QStringLiteral("%1").arg(i)}, {"G", key(1)}});
    }
    tr.commit();
}

// Adds to the report fixture the module that owns the qualification dataset, and a print() that
// keeps what the preview showed.
class GuardReports : public ReportFixture {
protected:
    void SetUp() override
    {
        // Static, so that the rows are inserted by the first test of this class and found by the
        // later ones. The database is shared, and inserting the same keys again would collide.
        static bool filled = false;
        openReports(fillGuards, filled);
        syukei = std::make_unique<TDM_db_syukei>();
    }
    void TearDown() override
    {
        // Released before the base deletes the main module, in the reverse order of SetUp.
        syukei.reset();
        ReportFixture::TearDown();
    }

    // The first rows of the guards in code order.
    ds::ClientDataSet &guards(int rows)
    {
        // The prefix filter keeps guards that other tests put into the shared database out of the
        // list. Codes are padded to two digits, so sorting them as text gives G01, G02 and so on
        // up to G39, and row n is guard n.
        ds::ClientDataSet &l = dm->CDS_Q_SYAIN;
        l.close();
        l.setCommandText(u"SELECT FIRST %1 S.*, Z.SYOZOKU_NAME FROM T_SYAIN S LEFT OUTER JOIN T_SYOZOKU Z"
                           " ON S.SYOZOKU_ID = Z.SYOZOKU_ID WHERE S.SYAIN_CD STARTING WITH 'G' ORDER BY S.SYAIN_CD"_s
                             .arg(rows));
        l.open();
        return l;
    }
    // One qualification was written per guard, so the row count equals the number of guards and
    // row n belongs to guard n. The outer joins keep a row whose type or issuing department has no
    // master. SYOZOKU_ID comes along as a key without its name, which the report finds by itself.
    ds::ClientDataSet &qualifications(int rows)
    {
        ds::ClientDataSet &l = syukei->CDS_SHIKAKUSYA;
        l.close();
        l.setCommandText(u"SELECT FIRST %1 SK.*, S.SYOZOKU_ID, S.SYAIN_CD, S.SYAIN_NAME, S.KOYO_KUBUN, T.SYUBETSU,"
                           " G.SYOZOKU_NAME AS G_SYOZOKU_NAME FROM T_SHIKAKU SK JOIN T_SYAIN S ON SK.SYAIN_ID = S.SYAIN_ID"
                           " LEFT OUTER JOIN T_SYUBETSU T ON SK.SYUBETSU_ID = T.SYUBETSU_ID LEFT OUTER JOIN T_G_SYOZOKU G"
                           " ON SK.G_SYOZOKU_ID = G.SYOZOKU_ID WHERE S.SYAIN_CD STARTING WITH 'G' ORDER BY S.SYAIN_CD"_s
                             .arg(rows));
        l.open();
        return l;
    }
    void print(const char *printName, void (TF_ap_m::*action)(), ds::ClientDataSet &list, const char *keyField)
    {
        // The preview is looked at and closed.
        // With REPORT_PDF_DIR set, the pages are also written there to be looked at.
        const QString pdfDir = qEnvironmentVariable("REPORT_PDF_DIR");
        // The row count becomes part of the file name, as in 隊員一覧表-38.pdf, so the runs of one
        // report with different lengths do not overwrite each other.
        const QString pdf = QStringLiteral("%1/%2-%3.pdf").arg(pdfDir, QString::fromUtf8(printName)).arg(list.recordCount());
        // The answer is queued before the report runs, because the preview opens inside the
        // action. Its page count and title are copied here, while the dialog still exists. For a
        // dialog of another type nothing is copied, and the page count stays at what it was
        // before.
        script.dialog([this, pdfDir, pdf](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) {
                pages = p->PageCount();
                title = p->PrintName();
                if (!pdfDir.isEmpty()) p->XlsReport1.writePdf(pdf);
            }
            return int(QDialog::Rejected);
        });
        // Set before the action runs, since the print name decides on the template and on the
        // title of the preview.
        F_ap_m->SetPrintName(QString::fromUtf8(printName));
        // Runs the action inside RunListPrint, as a list window does; that call puts the list back
        // on its row afterwards, which the tests check.
        RunListPrint(nullptr, list, QString::fromLatin1(keyField), [&] { (F_ap_m->*action)(); });
    }
    std::unique_ptr<TDM_db_syukei> syukei;
    int pages = 0;
    QString title;
};

}

// Lines a page: 37 for the guard lists, 38 for the qualifications; the next
// row starts page 2 on its first line, on the sheet named like the title.
TEST_F(GuardReports, PagesBreakAfterTheirLines)
{
    struct Case {
        const char *title;
        void (TF_ap_m::*action)();
        bool qualifications;
        int perPage;
    };
    const Case cases[] = {
        {"隊員一覧表", &TF_ap_m::A_SYAINExecute, false, 37},
        {"隊員住所録", &TF_ap_m::A_SYAIN_ADDRESSExecute, false, 37},
        {"隊員別資格一覧表", &TF_ap_m::A_SHIKAKUSYAExecute, true, 38},
    };
    for (const Case &c : cases) {
        // The first length fills a page exactly and the second runs over by one: 37 rows give one
        // page, 38 give two.
        for (const int rows : {c.perPage, c.perPage + 1}) {
            SCOPED_TRACE(std::string(c.title) + " " + std::to_string(rows));
            // The recording grows over the whole test, so it is emptied for each run; otherwise
            // the counts of starts and lines below would include earlier reports.
            calls.clear();
            pages = 0;
            // Both branches return a reference, so the list here is the module's own dataset and
            // its row position after printing can be checked.
            ds::ClientDataSet &list = c.qualifications ? qualifications(rows) : guards(rows);
            print(c.title, c.action, list, c.qualifications ? "SHIKAKU_ID" : "SYAIN_ID");
            const int expected = rows > c.perPage ? 2 : 1;
            EXPECT_EQ(pages, expected);
            EXPECT_EQ(title, QString::fromUtf8(c.title));
            const QList<XlsCall> started = callsOf(XlsCall::Start);
            ASSERT_EQ(started.size(), 1);
            EXPECT_TRUE(started[0].name.endsWith(c.qualifications ? u"/print/shikakusya.xlsx"_s : u"/print/syain.xlsx"_s));
            for (const XlsCall &a : callsOf(XlsCall::PageAdd)) EXPECT_EQ(a.name, QString::fromUtf8(c.title));
            const QList<XlsCall> numbers = callsOf(XlsCall::CellValue, QStringLiteral("**NO"));
            // Stops the test here when lines are missing, because the next checks index into the
            // list.
            ASSERT_EQ(numbers.size(), rows);
            // Rows count from 0 and pages from 1: with 37 lines a page, entry 36 is the last line
            // of page 1, at row 36.
            EXPECT_EQ(numbers[c.perPage - 1].page, 1);
            EXPECT_EQ(numbers[c.perPage - 1].row, c.perPage - 1);
            if (rows > c.perPage) {
                EXPECT_EQ(numbers.last().page, 2);
                EXPECT_EQ(numbers.last().row, 0);
            }
            // The caller is back on its row, the first one.
            EXPECT_EQ(list.recNo(), 1);
        }
    }
}

// Prints the same two guards in both reports. Guard 1, with his optional fields empty, is on row
// 0, and guard 2, with them filled, is on row 1.
TEST_F(GuardReports, GuardListAndAddressBookLines)
{
    ds::ClientDataSet &list = guards(2);
    print("隊員一覧表", &TF_ap_m::A_SYAINExecute, list, "SYAIN_ID");
    // Guard 1: no birth date prints age 0; no joining date an empty service;
    // no health check or pressures leaves those cells alone.
    EXPECT_EQ(written("**AGE", 1, 0), QVariant(0));
    EXPECT_EQ(written("**KINZOKU", 1, 0).toString(), QString());
    // An invalid value means that the cell was never written, which is different from a cell
    // written with empty text.
    EXPECT_FALSE(written("**SHINDAN_DATE", 1, 0).isValid());
    EXPECT_FALSE(written("**KETSUATSU_MAX", 1, 0).isValid());
    EXPECT_FALSE(written("**KETSUATSU_MIN", 1, 0).isValid());
    EXPECT_EQ(written("**SYOZOKU", 1, 0).toString(), u"警備本部"_s);
    // Guard 2: the values as numbers and dates; service up to his leaving.
    EXPECT_GT(written("**AGE", 1, 1).toInt(), 40);
    // Just the ending of the text is compared, not the length of service itself.
    EXPECT_TRUE(written("**KINZOKU", 1, 1).toString().endsWith(u"ヶ月"_s));
    EXPECT_EQ(written("**SHINDAN_DATE", 1, 1), QVariant(at(2010, 6, 1)));
    EXPECT_EQ(written("**KETSUATSU_MAX", 1, 1), QVariant(120));
    EXPECT_EQ(written("**KETSUATSU_MIN", 1, 1), QVariant(80));
    EXPECT_EQ(written("**KIHON_HOU", 1, 1).toString(), u"日給"_s);

    // written() returns the last value recorded for a cell, and both reports use the same rows of
    // page 1, so values of the first report must go before the second is checked.
    calls.clear();
    print("隊員住所録", &TF_ap_m::A_SYAIN_ADDRESSExecute, list, "SYAIN_ID");
    for (const XlsCall &a : callsOf(XlsCall::PageAdd)) EXPECT_EQ(a.name, u"隊員住所録"_s);
    // In service: no leaving date written; the joining date without its time.
    EXPECT_FALSE(written("**TAISYA", 1, 0).isValid());
    EXPECT_FALSE(written("**NYUSYA", 1, 0).isValid());
    // The date was stored with 09:30; the expected value is the same day at midnight.
    EXPECT_EQ(written("**NYUSYA", 1, 1), QVariant(at(2005, 4, 1)));
    EXPECT_EQ(written("**TAISYA", 1, 1), QVariant(at(2010, 3, 31)));
    // Address parts are joined without a separator, and the null fourth and fifth parts add
    // nothing.
    EXPECT_EQ(written("**ADDRESS", 1, 0).toString(), u"東京都千代田区丸の内"_s);
    EXPECT_EQ(written("**ADDRESS", 1, 1).toString(), u"東京都千代田区丸の内1-1ビル5F"_s);
    EXPECT_EQ(written("**YUBIN", 1, 1).toString(), u"100-0001"_s);
}

// Three rows are enough to meet each form of the issue date: null gives empty text, midnight gives
// the day alone, and another time is printed with its seconds.
TEST_F(GuardReports, QualificationLines)
{
    ds::ClientDataSet &list = qualifications(3);
    print("隊員別資格一覧表", &TF_ap_m::A_SHIKAKUSYAExecute, list, "SHIKAKU_ID");
    EXPECT_EQ(written("**KOFU_DATE", 1, 0).toString(), QString());
    EXPECT_EQ(written("**KOFU_DATE", 1, 1).toString(), u"2010/04/01"_s);
    EXPECT_EQ(written("**KOFU_DATE", 1, 2).toString(), u"2010/04/01 10:20:30"_s);
    EXPECT_EQ(written("**SYOZOKU", 1, 0).toString(), u"警備本部"_s);   // by lookup
    EXPECT_EQ(written("**SYUBETSU", 1, 0).toString(), u"施設警備業務検定2級"_s);
    EXPECT_EQ(written("**G_KUBUN", 1, 0).toString(), u"施設警備"_s);
    EXPECT_EQ(written("**KOYO_KUBUN", 1, 0).toString(), u"正社員"_s);
    EXPECT_EQ(written("**KOFU_NO", 1, 2).toString(), u"3"_s);
    EXPECT_EQ(written("**IINKAI", 1, 2).toString(), u"東京都"_s);
}
