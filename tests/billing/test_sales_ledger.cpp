// The sales ledger calculation: the carried-forward line, the two orders and
// the running balance.
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_ap_seikyu.h"
#include "billing/TF_uriagetyo.h"
#include "billing/TF_uriagetyo_sql.h"
#include "support/WindowFixture.h"
#include "ui/TF_preview_vb.h"

#include <QDialog>
#include <QLabel>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace {

// The formatter of the data module is used, so ids inserted here have the form that the ledger
// query and the lookups compare with.
QString key(int n) { return TDM_db_m::formatKey(n); }
QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Client C1 with an opening balance of 10,000 and destination B1; C2 without one.
class SalesLedger : public WindowFixture {
protected:
    // The main window is asked for because the ledger window takes the payments right from one of
    // its actions, which a test switches off.
    SalesLedger() : WindowFixture(QStringLiteral("ledger"), {.mainWindow = true}) {}

    // The base has to come first, since the data module and the lookups are its work. The rows are
    // inserted before Master_Open so that the lookups contain the clients and the destination from
    // the start.
    void SetUp() override
    {
        WindowFixture::SetUp();
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, KAISHI_ZANDAKA) VALUES ('%1', 'C1', '東和建設', 10000)"_s
                 .arg(key(101)));
        // C2 has no KAISHI_ZANDAKA, so a null opening balance is covered as well: its ledger has
        // to start from 0.
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C2', '北星')"_s.arg(key(102)));
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B1', '本社', '%2')"_s
                 .arg(key(201), key(101)));
        ASSERT_TRUE(lookup->Master_Open());
    }
    // The options go first, as a test may have installed a recorder that refers to its own locals.
    // The window works on the ledger data, so it is destroyed before seikyu, and the base with its
    // data module comes last.
    void TearDown() override
    {
        ReportOptions::use({});
        window.reset();
        seikyu.reset();
        WindowFixture::TearDown();
    }
    // Invoices and payments share this counter, so an id is unique across both tables. The first
    // record of a test gets 1, which is also its invoice number.
    int next = 1;
    // The client number is short for an id: 1 stands for key 101. An invoice that is not issued
    // has a null SUMI_FLG, and the issue date may be null on its own, so the two conditions can be
    // tested apart.
    void invoice(int client, const QVariant &issued, int y, int m, double total, bool isIssued = true)
    {
        const int n = next++;
        exec(u"INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, SEIKYU_Y, SEIKYU_M, HAKKO_DATE, CUST_ID, BASYO_ID, S_GOKEI,"
               " SUMI_FLG) VALUES (:ID, :NO, :Y, :M, :H, :C, :B, :T, :I)"_s,
             {{u"ID"_s, key(n)}, {u"NO"_s, QString::number(n)}, {u"Y"_s, y}, {u"M"_s, m}, {u"H"_s, issued},
              {u"C"_s, key(100 + client)}, {u"B"_s, key(201)}, {u"T"_s, total},
              {u"I"_s, isIssued ? QVariant(u"発行"_s) : QVariant()}});
    }
    // Without a slip number the payment becomes a slip of its own, numbered like its record. Lines
    // given the same number form one slip. Such numbers must stay above the running counter, as
    // 70, 80 and 90 do here, or a single payment would join the slip.
    void payment(int client, const QDateTime &paid, int y, int m, const char *kind, double amount, int slip = 0)
    {
        const int n = next++;
        exec(u"INSERT INTO T_NYUKIN (NYUKIN_ID, N_GROUP_ID, NYUKIN_DATE, CUST_ID, BASYO_ID, SEIKYU_Y, SEIKYU_M,"
               " NYUKIN_KUBUN, NYUKIN_TOTAL) VALUES (:ID, :G, :D, :C, :B, :Y, :M, :K, :T)"_s,
             {{u"ID"_s, key(n)}, {u"G"_s, QString::number(slip ? slip : n)}, {u"D"_s, paid},
              {u"C"_s, key(100 + client)}, {u"B"_s, key(201)}, {u"Y"_s, y}, {u"M"_s, m}, {u"K"_s, QString::fromUtf8(kind)},
              {u"T"_s, amount}});
    }
    // "kind:amount:balance" per line in the ledger's order.
    QStringList ledger(const QString &client, const char *order, const QDate &from, const QDate &to)
    {
        seikyu->URIAGETYO_CALC(client, QString::fromUtf8(order), from, to);
        ds::ClientDataSet &u = seikyu->CDS_URIAGETYO;
        // The calculation must leave the data set on its last line. This is checked before the
        // loop below moves the cursor.
        EXPECT_EQ(u.recNo(), u.recordCount());
        QStringList out;
        for (u.first(); !u.eof(); u.next()) {
            // SORT_ID 0 is an invoice, with its amount in SEIKYU. Other lines take their name from
            // NYUKIN_KUBUN and their amount from NYUKIN. The carried-forward line has no amount,
            // which leaves the middle part empty, as in "繰越残高::30000".
            const int kind = u.fieldByName(u"SORT_ID"_s).value().toInt();
            const QString what = kind == 0 ? u"請求"_s : u.fieldByName(u"NYUKIN_KUBUN"_s).asString();
            const QVariant amount = kind == 0 ? u.fieldByName(u"SEIKYU"_s).value() : u.fieldByName(u"NYUKIN"_s).value();
            out << what + u':' + (amount.isNull() ? QString() : QString::number(amount.toDouble())) + u':'
                       + QString::number(u.fieldByName(u"ZANDAKA"_s).value().toDouble());
        }
        return out;
    }

    // The ledger window on a client over April 2024.
    TF_uriagetyo &open(const char *client)
    {
        // The search dialog's fields are filled in and the query is run directly, so no modal
        // dialog has to be answered.
        window = std::make_unique<TF_uriagetyo>();
        TF_uriagetyo_sql &c = *window->Sql();
        c.E_CUST_CD->setText(QString::fromLatin1(client));
        c.E_S_DATE->setText(u"2024/04/01"_s);
        c.E_E_DATE->setText(u"2024/04/30"_s);
        window->A_EXECSQLExecute();
        window->A_PRINT->setEnabled(true);   // as after A_SQL
        return *window;
    }
    // The window's commands act on the current line, so tests place the cursor with this first. It
    // stops on the first match, and an empty key accepts any line of that kind.
    void at(int sortId, const QString &key = {})
    {
        ds::ClientDataSet &u = seikyu->CDS_URIAGETYO;
        for (u.first(); !u.eof(); u.next())
            if (u.fieldByName(u"SORT_ID"_s).value().toInt() == sortId
                && (key.isEmpty() || u.fieldByName(u"SEIKYU_ID"_s).asString() == key))
                return;
        ADD_FAILURE() << "no such line";
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    std::unique_ptr<TF_uriagetyo> window;
};

TEST_F(SalesLedger, CarriedForwardAndRunningBalanceInBothOrders)
{
    // Before the period: issued 50,000, payments 30,000; neither the unissued
    // invoice nor the issued one without issue date counts anywhere.
    invoice(1, day(2024, 3, 10), 2024, 3, 50000);
    invoice(1, day(2024, 3, 12), 2024, 3, 7777, false);
    // This invoice is billed to April but has no issue date. It must stay out when ordering by
    // billing month too, where the month alone would place it in the ledger.
    invoice(1, QVariant(), 2024, 4, 8888);
    payment(1, day(2024, 3, 25), 2024, 3, "振込", 29000);
    payment(1, day(2024, 3, 25), 2024, 3, "手数料", 1000);
    // The period.
    invoice(1, day(2024, 4, 1), 2024, 4, 20000);
    // Paid in April but booked to March, this payment is the line that changes place between the
    // two orders.
    payment(1, day(2024, 4, 5), 2024, 3, "振込", 15000);
    payment(1, day(2024, 4, 20), 2024, 4, "値引", 1000);
    invoice(1, day(2024, 4, 21), 2024, 4, 6666, false);
    invoice(1, day(2024, 5, 1), 2024, 5, 99999);   // after the period

    const QDate from(2024, 4, 1), to(2024, 4, 30);
    // By date the balance runs 30,000 + 20,000 = 50,000, then 35,000, then 34,000. By billing
    // month it passes through 15,000 and 35,000 instead, and ends on the same 34,000.
    EXPECT_EQ(ledger(key(101), "日付順", from, to),
              (QStringList{u"繰越残高::30000"_s, u"請求:20000:50000"_s, u"振込:15000:35000"_s, u"値引:1000:34000"_s}));
    // By billing month the payment booked to March comes first.
    EXPECT_EQ(ledger(key(101), "請求月順", from, to),
              (QStringList{u"繰越残高::30000"_s, u"振込:15000:15000"_s, u"請求:20000:35000"_s, u"値引:1000:34000"_s}));
    // The data set still holds the second calculation, in billing month order. Its first line is
    // the carried-forward one, with a zero key, a sort value below the other kinds and no date.
    ds::ClientDataSet &u = seikyu->CDS_URIAGETYO;
    u.first();
    EXPECT_EQ(u.fieldByName(u"SEIKYU_ID"_s).asString(), u"0000000000"_s);
    EXPECT_EQ(u.fieldByName(u"SORT_ID"_s).value().toInt(), -9999);
    EXPECT_TRUE(u.fieldByName(u"HAKKO_DATE"_s).value().isNull());
    u.next();
    // Two steps reach the third line, the invoice. It has no payment line behind it, so MEISAI_ID
    // is the zero key.
    u.next();
    EXPECT_EQ(u.fieldByName(u"MEISAI_ID"_s).asString(), u"0000000000"_s);
    EXPECT_EQ(u.fieldByName(u"BASYO_NAME"_s).asString(), u"本社"_s);
    EXPECT_EQ(u.fieldByName(u"CUST_NAME"_s).asString(), u"東和建設"_s);
}

TEST_F(SalesLedger, SameDayInvoiceFirstAndClientsWithoutBalance)
{
    payment(2, day(2024, 4, 10), 2024, 4, "現金", 300, 70);
    payment(2, day(2024, 4, 10), 2024, 4, "相殺", 200, 70);
    // The invoice is entered after the payments and so has the highest id, which means its first
    // place cannot come from the order of entry. It leaves 1,000 - 300 - 200 = 500, the amount
    // carried over from the next day on.
    invoice(2, day(2024, 4, 10), 2024, 4, 1000);
    // An invoice and a payment on one day: the invoice first; a slip's lines keep their order.
    EXPECT_EQ(ledger(key(102), "日付順", QDate(2024, 4, 10), QDate(2024, 4, 10)),
              (QStringList{u"繰越残高::0"_s, u"請求:1000:1000"_s, u"現金:300:700"_s, u"相殺:200:500"_s}));
    // A client code that matches nothing: the carried-forward line alone, 0.
    EXPECT_EQ(ledger(QString(), "日付順", QDate(2024, 4, 1), QDate(2024, 4, 30)), QStringList{u"繰越残高::0"_s});
    // A start after the end: no lines, the balance carried to the start.
    EXPECT_EQ(ledger(key(102), "日付順", QDate(2024, 4, 11), QDate(2024, 4, 1)), QStringList{u"繰越残高::500"_s});
}

TEST_F(SalesLedger, WindowRightsDeletesAndTheClientCheck)
{
    invoice(1, day(2024, 4, 1), 2024, 4, 20000);
    payment(1, day(2024, 4, 5), 2024, 4, "振込", 15000, 80);
    payment(1, day(2024, 4, 5), 2024, 4, "手数料", 440, 80);
    TF_uriagetyo &w = open("C1");
    EXPECT_EQ(w.L_CUST_CD->text(), u"C1"_s);
    EXPECT_EQ(w.L_CUST_NAME->text(), u"東和建設"_s);
    EXPECT_EQ(w.L_KIKAN->text(), u"【2024/04/01～2024/04/30】"_s);
    // The count is 4 because the carried-forward line is included with the invoice and the two
    // payment lines.
    EXPECT_EQ(w.SB_COUNT->text(), u"4 件"_s);

    // The dialog wants a client.
    {
        TF_uriagetyo_sql &c = *w.Sql();
        c.E_CUST_CD->clear();
        // The script answers and records the messages shown during its block. Each step uses its
        // own, so the texts compared belong to that step alone.
        Msg::Script s;
        s.answer(Msg::Ok);
        c.A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{TF_uriagetyo_sql::noClientText()});
        EXPECT_FALSE(c.OkFlg);
        c.E_CUST_CD->setText(u"C1"_s);
    }
    // Nothing on the carried-forward line.
    int opened = 0;
    // These replace the windows that would open for an invoice or a slip. Both raise the same
    // counter, so the test sees whether anything was opened at all.
    w.editInvoice = [&](const QString &) { return ++opened, false; };
    w.editSlip = [&](const QString &) { return ++opened, false; };
    at(-9999);
    {
        Msg::Script s;
        w.A_LOADExecute();
        w.A_DELETEExecute();
        EXPECT_TRUE(s.records.isEmpty());
    }
    EXPECT_EQ(opened, 0);
    // Without the payments right: no slip opened or deleted, row commands off.
    main->A(u"A_NYUKIN"_s)->setEnabled(false);
    w.RecordCountCheck();
    EXPECT_FALSE(w.A_LOAD->isEnabled());
    EXPECT_FALSE(w.A_DELETE->isEnabled());
    at(1);
    {
        Msg::Script s;
        s.answer(Msg::Ok).answer(Msg::Ok);
        // The Execute methods are called directly. A disabled action ignores a trigger, so this is
        // the way to reach the check of the right inside the commands themselves.
        w.A_LOADExecute();
        w.A_DELETEExecute();
        EXPECT_EQ(texts(s), (QStringList{TF_uriagetyo::noRightToOpenText(), TF_uriagetyo::noRightToDeleteText()}));
    }
    main->A(u"A_NYUKIN"_s)->setEnabled(true);
    at(0);
    w.A_LOADExecute();
    EXPECT_EQ(opened, 1);

    // A failing slip delete leaves the ledger; a done one deletes every line of the slip.
    at(1);
    // The transaction left open here is what makes the delete fail: after the rollback, the same
    // delete on the same line goes through.
    dm->SQLC_DB.startTransaction();
    {
        Msg::Script s;
        s.answer(Msg::Yes).answer(Msg::Ok);
        w.A_DELETEExecute();
        // The question contains Windows line ends, while the recorded text has plain ones, so they
        // are converted before comparing.
        EXPECT_EQ(texts(s), (QStringList{TF_uriagetyo::deleteSlipQuestionText().replace(u"\r\n"_s, u"\n"_s),
                                         u"入金伝票削除に失敗しました。"_s}));
    }
    dm->SQLC_DB.rollback();
    EXPECT_EQ(seikyu->CDS_URIAGETYO.recordCount(), 4);
    at(1);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETEExecute();
    }
    // The cursor stood on one line of the slip, but both rows of slip 80 are gone. The ledger
    // drops from 4 lines to 2, which leaves the carried-forward line and the invoice.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_NYUKIN WHERE N_GROUP_ID = '80'"_s).toInt(), 0);
    EXPECT_EQ(seikyu->CDS_URIAGETYO.recordCount(), 2);

    // The invoice: its lock read again under the company's lock, else asked and deleted.
    exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s);
    // The lock is set behind the loaded ledger, which is not queried again. The company's flag
    // comes from the lookups, so those have to be refreshed.
    exec(u"UPDATE T_SEIKYU SET LOCK_FLG = '1'"_s);
    lookup->Master_Refresh();
    at(0);
    {
        Msg::Script s;
        s.answer(Msg::Ok);
        w.A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{u"この請求書はロックされています。\nロックを解除しないと削除できません。"_s});
    }
    // The invoice keeps its own lock, yet with the company's flag cleared it can be deleted after
    // the question. The invoice lock counts only together with the company's.
    exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = NULL"_s);
    lookup->Master_Refresh();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{TF_uriagetyo::deleteInvoiceQuestionText()});
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU"_s).toInt(), 0);
    EXPECT_EQ(seikyu->CDS_URIAGETYO.recordCount(), 1);
}

TEST_F(SalesLedger, ReportPrintsGroupDatesOnceAndTheHeadingOnEveryPage)
{
    invoice(1, day(2024, 4, 1), 2024, 4, 20000);
    payment(1, day(2024, 4, 2), 2024, 4, "振込", 100, 90);
    payment(1, day(2024, 4, 2), 2024, 4, "手数料", 10, 90);
    payment(1, day(2024, 4, 2), 2024, 4, "相殺", 1, 90);
    // These run over days 3 to 22 and then start again, so some share a date. They are still
    // separate slips, which matters for the dates checked below.
    for (int i = 0; i < 39; ++i) payment(1, day(2024, 4, 3 + i % 20), 2024, 4, "現金", 1);
    TF_uriagetyo &w = open("C1");
    ds::ClientDataSet &u = seikyu->CDS_URIAGETYO;
    // The lines are 1 carried forward, 1 invoice, 3 of the slip and 39 single payments. That makes
    // 44, exactly one full page.
    ASSERT_EQ(u.recordCount(), 44);
    QList<XlsCall> calls;
    ReportOptions::use({.printFolder = QStringLiteral(PRINT_FOLDER),
                        .recorder = [&calls](const XlsCall &x) { calls << x; }});
    // The command is triggered as a user would do it, which works because open() has enabled it.
    // The handler reads the page count and closes the preview; a result of 0 would mean that no
    // preview appeared.
    auto print = [&] {
        calls.clear();
        int pages = 0;
        Msg::Script s;
        s.dialog([&pages](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) pages = p->PageCount();
            return 0;
        });
        w.A_PRINT->trigger();
        return pages;
    };
    // The calls come back in the order written, so for a cell printed on each line the index
    // equals the line's position in the ledger.
    auto cells = [&](const char *name) {
        QList<XlsCall> out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == QString::fromLatin1(name)) out << c;
        return out;
    };
    EXPECT_EQ(print(), 1);
    // The carried-forward line: no date, " ", "繰越残高", its balance.
    const QList<XlsCall> places = cells("**GENBA");
    ASSERT_EQ(places.size(), 44);
    EXPECT_EQ(places[0].value.toString(), u" "_s);
    EXPECT_EQ(places[1].value.toString(), u" No.1　本社"_s);
    EXPECT_EQ(places[2].value.toString(), u" 本社"_s);
    EXPECT_EQ(cells("**SYUBETSU")[0].value.toString(), u"繰越残高"_s);
    EXPECT_EQ(cells("**ZANDAKA")[0].value.toDouble(), 10000.0);
    EXPECT_TRUE(cells("**KEI")[0].value.isNull());
    // Dates: the invoice, the slip of three once, then each single line.
    const QList<XlsCall> dates = cells("**DATE");
    // The slip's three lines take rows 2 to 4 with one date between them, so the next date is in
    // row 5. Row 0 is the carried-forward line and has none.
    EXPECT_EQ(dates.size(), 1 + 1 + 39);
    EXPECT_EQ(dates[0].row, 1);
    EXPECT_EQ(dates[1].row, 2);
    EXPECT_EQ(dates[2].row, 5);
    EXPECT_EQ(cells("**CUST_NAME").size(), 1);
    EXPECT_EQ(cells("**CUST_NAME")[0].value.toString(), u"C1 東和建設"_s);
    // Printing reads through the whole ledger; afterwards the cursor has to be on a payment line.
    EXPECT_EQ(u.fieldByName(u"SORT_ID"_s).value().toInt(), 1);

    // The 45th line starts page 2 with the heading.
    payment(1, day(2024, 4, 29), 2024, 4, "現金", 1);
    w.A_EXECSQLExecute();
    EXPECT_EQ(print(), 2);
    const QList<XlsCall> headings = cells("**CUST_NAME");
    ASSERT_EQ(headings.size(), 2);
    EXPECT_EQ(headings[1].page, 2);
    EXPECT_EQ(cells("**GENBA").last().page, 2);
    EXPECT_EQ(cells("**GENBA").last().row, 0);
}

}
