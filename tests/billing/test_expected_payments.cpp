// The expected payments computation: month pairs and closing periods, the
// grouped sums merged per client, the balance, the hidden empty clients and
// the column titles.
#include "billing/ExpectedPayments.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_ap_seikyu.h"
#include "billing/TF_nyukin_yotei.h"
#include "billing/TF_nyukin_yotei_sql.h"
#include "billing/TF_uriagetyo.h"
#include "billing/TF_uriagetyo_sql.h"
#include "support/WindowFixture.h"
#include "ui/Later.h"
#include "ui/TF_preview_vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// Formats a number as the tables store their keys, so that inserted rows and lookups agree.
QString key(int n) { return TDM_db_m::formatKey(n); }
QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// C1 (category K1), C2 with an opening balance of 300, C3 with nothing.
class ExpectedPayments : public WindowFixture {
protected:
    ExpectedPayments() : WindowFixture(QStringLiteral("expected"), {.mainWindow = true}) {}

    void SetUp() override
    {
        // The base class comes first: the module below is built on its dm, and the inserts go
        // through its database.
        WindowFixture::SetUp();
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'K1', '官公庁')"_s.arg(key(1)));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID, NYUKIN_TSUKI, NYUKINBI)"
               " VALUES ('%1', 'C1', '東和建設', '%2', '翌月', '10')"_s.arg(key(101), key(1)));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, KAISHI_ZANDAKA) VALUES ('%1', 'C2', '北星', 300)"_s
                 .arg(key(102)));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C3', '南光')"_s.arg(key(103)));
    }
    void TearDown() override
    {
        // The recorder installed by the print test refers to a list local to that test. Resetting
        // the options keeps a later report from writing into a destroyed list.
        ReportOptions::use({});
        // The ledger and the window work on the datasets of the billing module, so both go before
        // it. Deleting a null pointer is harmless when no ledger was opened.
        delete F_uriagetyo.data();
        window.reset();
        seikyu.reset();
        WindowFixture::TearDown();
    }
    // Shared by invoices and payments, so a number is not used twice within a test.
    int next = 1;
    // The client is given as 1 to 3 and becomes key 101 to 103. A null due date or category is
    // stored as NULL, and the issued mark is either "発行" or NULL.
    void invoice(int client, const QDateTime &issued, const QVariant &due, double total, bool isIssued = true,
                 const QVariant &category = QVariant())
    {
        const int n = next++;
        exec(u"INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, HAKKO_DATE, NYUKIN_YOTEI, CUST_ID, C_SYOZOKU_ID, S_GOKEI,"
               " SUMI_FLG) VALUES (:ID, :NO, :H, :Y, :C, :K, :T, :I)"_s,
             {{u"ID"_s, key(n)}, {u"NO"_s, QString::number(n)}, {u"H"_s, issued}, {u"Y"_s, due},
              {u"C"_s, key(100 + client)}, {u"K"_s, category}, {u"T"_s, total},
              {u"I"_s, isIssued ? QVariant(u"発行"_s) : QVariant()}});
    }
    void payment(int client, const QDateTime &paid, const char *kind, double amount, const QVariant &category = QVariant())
    {
        // The number also serves as the payment group, so each payment forms a group of its own.
        const int n = next++;
        exec(u"INSERT INTO T_NYUKIN (NYUKIN_ID, N_GROUP_ID, NYUKIN_DATE, CUST_ID, C_SYOZOKU_ID, NYUKIN_KUBUN,"
               " NYUKIN_TOTAL) VALUES (:ID, :G, :D, :C, :K, :N, :T)"_s,
             {{u"ID"_s, key(n)}, {u"G"_s, QString::number(n)}, {u"D"_s, paid}, {u"C"_s, key(100 + client)},
              {u"K"_s, category}, {u"N"_s, QString::fromUtf8(kind)}, {u"T"_s, amount}});
    }
    // "code:SEIKYU_2/SEIKYU_1/SEIKYU/YOTEI/NYUKIN/NEBIKI/ZAN/YOTEI1/YOTEI2" per row.
    QStringList rows(const expected::Conditions &c)
    {
        // The callback is asked during the computation whether to go on; returning true throughout
        // lets it finish.
        EXPECT_TRUE(expected::compute(*seikyu, c, [] { return true; }));
        QStringList out;
        ds::ClientDataSet &d = seikyu->CDS_NYUKIN_YOTEI;
        for (d.first(); !d.eof(); d.next()) {
            QStringList v;
            for (const char *f : {"SEIKYU_2", "SEIKYU_1", "SEIKYU", "YOTEI", "NYUKIN", "NEBIKI", "ZAN", "YOTEI1", "YOTEI2"}) {
                const QVariant x = d.fieldByName(QString::fromLatin1(f)).value();
                v << (x.isNull() ? QString() : QString::number(x.toDouble()));
            }
            out << d.fieldByName(u"CUST_CD"_s).asString() + u':' + v.join(u'/');
        }
        return out;
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    std::unique_ptr<TF_nyukin_yotei> window;
};

TEST_F(ExpectedPayments, MonthPairsPeriodsTitlesAndTheLedgerRange)
{
    using P = QList<QPair<int, int>>;
    // The list runs from two months before the chosen month to two after it, so the first and last
    // two months of a year cross into another year.
    EXPECT_EQ(expected::monthPairs(2024, 1), (P{{2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}, {2024, 3}}));
    EXPECT_EQ(expected::monthPairs(2024, 2), (P{{2023, 12}, {2024, 1}, {2024, 2}, {2024, 3}, {2024, 4}}));
    EXPECT_EQ(expected::monthPairs(2024, 11), (P{{2024, 9}, {2024, 10}, {2024, 11}, {2024, 12}, {2025, 1}}));
    EXPECT_EQ(expected::monthPairs(2024, 12), (P{{2024, 10}, {2024, 11}, {2024, 12}, {2025, 1}, {2025, 2}}));

    const expected::Titles t = expected::titles(2024, 4, u"20"_s);
    QStringList columns;
    // A semicolon separates the two lines of a column title. The label of the total has the same
    // words without it.
    for (const auto &[field, title] : t.columns) columns << title;
    EXPECT_EQ(columns, (QStringList{u"2月;売上"_s, u"3月;売上"_s, u"4月;売上"_s, u"4月;入金予定"_s, u"4月;入金"_s,
                                    u"4月20日;残高"_s, u"5月;入金予定"_s, u"6月;入金予定"_s}));
    EXPECT_TRUE(t.labels.contains(qMakePair(u"L_ZAN"_s, u"4月20日残高"_s)));
    // Index 5 is the balance column. The closing "末日" is put in as a word, not turned into the
    // 30th.
    EXPECT_EQ(expected::titles(2024, 4, u"末日"_s).columns[5].second, u"4月末日;残高"_s);

    // The ledger covers the month's closing period and the two before it. Closing day 20 in April
    // starts on the day after 1/20 and ends on 4/20; closing at month end starts on 2/1.
    const struct {
        int y, m;
        const char *closing;
        QDate from, to;
    } ranges[] = {{2024, 4, "20", {2024, 1, 21}, {2024, 4, 20}},
                  {2024, 5, "29", {2024, 2, 29}, {2024, 5, 29}},
                  {2024, 4, "末日", {2024, 2, 1}, {2024, 4, 30}}};
    for (const auto &r : ranges) {
        SCOPED_TRACE(r.closing);
        EXPECT_EQ(expected::ledgerRange(*seikyu, r.y, r.m, QString::fromUtf8(r.closing)), qMakePair(r.from, r.to));
    }
}

TEST_F(ExpectedPayments, SumsBalanceAndEmptyClients)
{
    // Closing day 20, April 2024: periods 1/21-2/20, 2/21-3/20, 3/21-4/20, 4/21-5/20, 5/21-6/20.
    invoice(1, day(2024, 2, 10), day(2024, 4, 10), 2000);
    // Without a due date the invoice counts as sales of its period and in the balance, but in none
    // of the expected payment columns.
    invoice(1, day(2024, 3, 1), QVariant(), 4000);
    // Sales and expected payment are placed separately: issued on 3/25 it belongs to April's
    // sales, due on 5/10 to the payments expected in May.
    invoice(1, day(2024, 3, 25), day(2024, 5, 10), 1000);
    // Issued one day too late for April's sales and balance, yet its due date still puts 8,000
    // into the last expected column.
    invoice(1, day(2024, 4, 21), day(2024, 6, 1), 8000);         // after the month's period
    invoice(1, day(2024, 4, 1), day(2024, 4, 15), 9999, false);  // unissued: nowhere
    payment(1, day(2024, 4, 10), "振込", 500);
    // A fee goes into the discount column instead of the payments, but lowers the balance all the
    // same.
    payment(1, day(2024, 4, 11), "手数料", 50);
    payment(1, day(2024, 4, 12), "雑収入", 7);                    // lowers the balance only
    payment(1, day(2024, 3, 30), "現金", 0);
    expected::Conditions c{.y = 2024, .m = 4, .closingDay = u"20"_s};
    // The balance of C1 is 2,000 + 4,000 + 1,000 less 500, 50 and 7, which is 6,443. C2 has no
    // movement but stays in the list because of its opening balance.
    EXPECT_EQ(rows(c), (QStringList{u"C1:2000/4000/1000/2000/500/50/6443/1000/8000"_s, u"C2://////300//"_s}));
    c.hideEmpty = false;
    EXPECT_EQ(rows(c).last(), u"C3://////0//"_s);
    // The total runs over the listed clients: 6,443 + 300 + 0.
    EXPECT_EQ(seikyu->CDS_NYUKIN_YOTEI.fieldByName(u"SUM_ZAN"_s).value().toDouble(), 6743.0);
    // rows() leaves the cursor behind the last row, so it must return to C1 before a field is
    // read.
    seikyu->CDS_NYUKIN_YOTEI.first();
    EXPECT_EQ(seikyu->CDS_NYUKIN_YOTEI.fieldByName(u"NYUKINBI_CAL"_s).asString(), u"翌月10"_s);

    // Category "である" with no code: clients without category, amounts without one.
    c.category = {.used = true};
    // C1 drops out because it has a category. C3 is listed since empty clients are still being
    // shown.
    EXPECT_EQ(rows(c), (QStringList{u"C2://////300//"_s, u"C3://////0//"_s}));
    // "である" K1: C1 alone, and only its amounts recorded under K1 (none here).
    c.category = {.used = true, .key = key(1), .typed = true};
    EXPECT_EQ(rows(c), QStringList{u"C1://////0//"_s});
    // A stop keeps the clients read so far.
    int steps = 0;
    // These conditions are new, so hiding empty clients is on again. The third call of the
    // callback stops the run, and the empty C3 is still there because the stop comes before the
    // hiding.
    EXPECT_FALSE(expected::compute(*seikyu, {.y = 2024, .m = 4, .closingDay = u"20"_s}, [&steps] { return ++steps < 3; }));
    EXPECT_EQ(seikyu->CDS_NYUKIN_YOTEI.recordCount(), 3);
}

TEST_F(ExpectedPayments, WindowTitlesReportAndTheLedger)
{
    ASSERT_TRUE(lookup->Master_Open());
    // Adds 44 clients to the three of the fixture. Their opening balance of 1 gives each a balance
    // to show.
    for (int i = 4; i <= 47; ++i)
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, KAISHI_ZANDAKA) VALUES ('%1', 'D%2', '得意先%2', 1)"_s
                 .arg(key(100 + i)).arg(i, 2, 10, QLatin1Char('0')));
    invoice(1, day(2024, 4, 1), day(2024, 4, 10), 1000);
    window = std::make_unique<TF_nyukin_yotei>();
    TF_nyukin_yotei_sql &c = *window->Sql();
    c.E_Y->setValue(2024);
    c.E_M->setValue(4);
    c.CB_SHIMEBI->setCurrentText(u"20"_s);
    // Lists the empty C3 as well, which makes the 47 rows the page test needs.
    c.CB_ZAN->setChecked(false);
    window->A_EXECSQLExecute();
    EXPECT_EQ(window->SB_COUNT->text(), u"47 件"_s);
    EXPECT_EQ(window->RxDBGrid2->Columns()[6].title, u"4月20日;残高"_s);
    EXPECT_EQ(window->TotalLabels.value(u"ZAN"_s)->text(), u"4月20日残高"_s);
    EXPECT_EQ(window->Totals.value(u"SEIKYU"_s)->text(), u"1,000"_s);

    QList<XlsCall> calls;
    ReportOptions::use({.printFolder = QStringLiteral(PRINT_FOLDER),
                        .recorder = [&calls](const XlsCall &x) { calls << x; }});
    // Prints through the window's action and returns the page count seen in the preview, or 0 if
    // no preview came up.
    auto print = [&] {
        // Keeps the calls of one print apart from the next. It also ends the life of the pointers
        // handed out by written(), so look cells up again after printing.
        calls.clear();
        int pages = 0;
        Msg::Script s;
        s.dialog([&pages](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) pages = p->PageCount();
            return 0;
        });
        // Triggering a disabled action does nothing in Qt, so it is enabled first.
        window->A_PRINT->setEnabled(true);
        window->A_PRINT->trigger();
        return pages;
    };
    // Finds the first cell written under the name with exactly this text, or null. The result
    // points into the recorded calls.
    auto written = [&](const char *name, const QString &text) -> const XlsCall * {
        for (const XlsCall &x : calls)
            if (x.kind == XlsCall::CellValue && x.name == QString::fromLatin1(name) && x.value.toString() == text) return &x;
        return nullptr;
    };
    // 47 rows: the totals on line 47 of page 1; a column moved to the front titles "**TITLE1".
    QList<GridColumn> cols = window->RxDBGrid2->Columns();
    cols.move(6, 0);
    window->RxDBGrid2->SetColumns(cols);
    EXPECT_EQ(print(), 1);
    const XlsCall *total = written("**SYOZOKU", u"合　計"_s);
    ASSERT_TRUE(total);
    // Lines count from 0: the 47 clients take 0 to 46, and the totals fit on the last line of the
    // page.
    EXPECT_EQ(total->row, 47);
    ASSERT_TRUE(written("**TITLE1", u"4月20日残高"_s));
    EXPECT_TRUE(window->Printed());
    bool sum = false;
    // C1's own row also shows 1,000 in this column, so the line number is needed to pick out the
    // total.
    for (const XlsCall &x : calls)
        if (x.kind == XlsCall::CellValue && x.name == u"**SEIKYU"_s && x.row == 47) sum = x.value.toDouble() == 1000.0;
    EXPECT_TRUE(sum);
    // 48 rows: the totals alone on page 2, with the titles.
    exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, KAISHI_ZANDAKA) VALUES ('%1', 'D48', '得意先48', 1)"_s.arg(key(148)));
    // The new client appears only after computing again; printing takes the list as it stands.
    window->A_EXECSQLExecute();
    EXPECT_EQ(print(), 2);
    total = written("**SYOZOKU", u"合　計"_s);
    ASSERT_TRUE(total);
    EXPECT_EQ(total->page, 2);
    EXPECT_EQ(total->row, 0);
    int titlePages = 0;
    for (const XlsCall &x : calls)
        if (x.kind == XlsCall::CellValue && x.name == u"**TITLE9"_s) ++titlePages;
    EXPECT_EQ(titlePages, 2);

    // Printed once: an activation no longer recomputes; A_SQL still does.
    main->AutoRefresh = u"True"_s;
    exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, KAISHI_ZANDAKA) VALUES ('%1', 'D49', '得意先49', 1)"_s.arg(key(149)));
    window->CancelConditionsOffer();
    showActive(window.get());
    // Work the activation has put off must run now, or the unchanged count below would prove
    // nothing.
    Later::runPending();
    // The table already has 49 clients, so 48 shows that the list was not read again.
    EXPECT_EQ(window->list().recordCount(), 48);
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *sql = qobject_cast<TF_nyukin_yotei_sql *>(d);
            sql->A_COMMIT->trigger();
            return sql->result();
        });
        window->A_SQLExecute();
    }
    EXPECT_EQ(window->list().recordCount(), 49);
    window->hide();

    // The ledger of the current client over the month's three periods.
    window->list().locate(u"CUST_CD"_s, u"C1"_s);
    window->A_LOADExecute();
    auto *ledger = qobject_cast<TF_uriagetyo *>(F_uriagetyo.data());
    ASSERT_TRUE(ledger);
    EXPECT_EQ(ledger->L_CUST_CD->text(), u"C1"_s);
    // Closing day 20 is taken over from the window's conditions, and the range is the same as
    // ledgerRange() gives for April.
    EXPECT_EQ(ledger->L_KIKAN->text(), u"【2024/01/21～2024/04/20】"_s);
    EXPECT_EQ(seikyu->CDS_URIAGETYO.recordCount(), 2);
}

}
