// The receivables list: the month range, the invoiced and received groups
// merged per client and destination, and its window.
#include "billing/Receivables.h"
#include "billing/SeikyuPickers.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_ap_seikyu.h"
#include "billing/TF_misyu.h"
#include "billing/TF_misyu_sql.h"
#include "support/WindowFixture.h"
#include "ui/TF_preview_vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

QString key(int n) { return TDM_db_m::formatKey(n); }

// Client C1 with destination B1, client C2 with B2; the company's fiscal
// period 2024/04 to 2025/03.
class Receivables : public WindowFixture {
protected:
    Receivables() : WindowFixture(QStringLiteral("receivables"), {.mainWindow = true}) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        billing::installPickers(*seikyu);
        // The window takes its default range from this period, which is why its dialog starts with
        // 2024/4 to 2025/3.
        exec(u"UPDATE T_KAISYA SET KISYU = '2024-04-01', KIMATSU = '2025-03-31'"_s);
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'K1', '官公庁')"_s.arg(key(1)));
        for (int i : {1, 2}) {
            exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C%2', '契約先%2')"_s.arg(key(100 + i)).arg(i));
            exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B%2', '請求先%2', '%3')"_s
                     .arg(key(200 + i)).arg(i).arg(key(100 + i)));
        }
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        // The print test installs a recorder that refers to a list local to that test, so the
        // options are cleared before anything else is taken down.
        ReportOptions::use({});
        // The window goes first, while the module whose dataset it fills still exists; the module
        // goes before the base TearDown, since it was built on dm.
        window.reset();
        seikyu.reset();
        WindowFixture::TearDown();
    }
    // Shared by invoices and payments, so a key number is not used twice within a test.
    int next = 1;
    // A null SUMI_FLG is what makes an invoice unissued, and the list leaves such invoices out.
    void invoice(int client, int y, int m, double total, bool issued, const QVariant &category = QVariant())
    {
        const int n = next++;
        exec(u"INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, SEIKYU_Y, SEIKYU_M, CUST_ID, BASYO_ID, C_SYOZOKU_ID, S_GOKEI,"
               " SUMI_FLG) VALUES (:ID, :NO, :Y, :M, :C, :B, :K, :T, :I)"_s,
             {{u"ID"_s, key(n)}, {u"NO"_s, QString::number(n)}, {u"Y"_s, y}, {u"M"_s, m}, {u"C"_s, key(100 + client)},
              {u"B"_s, key(200 + client)}, {u"K"_s, category}, {u"T"_s, total},
              {u"I"_s, issued ? QVariant(u"発行"_s) : QVariant()}});
    }
    // A payment line booked to a billing month; destination 0: none.
    void payment(int client, int destination, int y, int m, const char *kind, double amount)
    {
        // Each payment is a slip of its own, dated 2024/5/20 whatever its month, so a match on the
        // payment date instead of SEIKYU_Y and SEIKYU_M would show up.
        const int n = next++;
        exec(u"INSERT INTO T_NYUKIN (NYUKIN_ID, N_GROUP_ID, NYUKIN_DATE, CUST_ID, BASYO_ID, SEIKYU_Y, SEIKYU_M,"
               " NYUKIN_KUBUN, NYUKIN_TOTAL) VALUES (:ID, :G, :D, :C, :B, :Y, :M, :K, :T)"_s,
             {{u"ID"_s, key(n)}, {u"G"_s, QString::number(n)}, {u"D"_s, QDateTime(QDate(2024, 5, 20), QTime(0, 0))},
              {u"C"_s, key(100 + client)}, {u"B"_s, destination ? QVariant(key(200 + destination)) : QVariant()},
              {u"Y"_s, y}, {u"M"_s, m}, {u"K"_s, QString::fromUtf8(kind)}, {u"T"_s, amount}});
    }
    // The list built over a range: "destination:S_SU/N_SU/S_GOKEI/N_GOKEI/MISYU" per row.
    QStringList build(const QString &sy, const QString &sm, const QString &ey, const QString &em,
                      const SqlConditions &filters = {})
    {
        const auto b = receivables::monthBounds(sy, sm, ey, em);
        EXPECT_TRUE(b.has_value());
        // A failed EXPECT does not stop the function, so an empty optional must not reach the
        // dereference below.
        if (!b) return {};
        receivables::readGroups(*seikyu, *b, filters, false);
        EXPECT_TRUE(receivables::fill(*seikyu, [] { return true; }));
        return rows();
    }
    QStringList rows() const
    {
        QStringList out;
        ds::ClientDataSet &r = seikyu->CDS_MISYU;
        for (r.first(); !r.eof(); r.next()) {
            QStringList v;
            for (const char *f : {"S_SU", "N_SU", "S_GOKEI", "N_GOKEI", "MISYU"}) {
                const QVariant x = r.fieldByName(QString::fromLatin1(f)).value();
                // Null becomes an empty part while zero would read 0, so a missing group and a
                // settled balance stay visible in the text.
                v << (x.isNull() ? QString() : QString::number(x.toDouble()));
            }
            out << r.fieldByName(u"BASYO_NAME"_s).asString() + u':' + v.join(u'/');
        }
        return out;
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    std::unique_ptr<TF_misyu> window;
};

TEST_F(Receivables, MonthBoundsAndTheMonthsTheyCover)
{
    // One issued invoice of 1 yen a month from 2024/01 to 2025/12.
    for (int y : {2024, 2025})
        for (int m = 1; m <= 12; ++m) invoice(1, y, m, 1, true);
    using B = receivables::MonthBounds;
    // Bounds hold a year with its first and last month, for the start and for the end. 2024/11 to
    // 2025/2 gives 11-12 and 1-2, so 2 + 2 = 4 months; within one year both halves are the same
    // and count once, 3 to 5 giving 3; the reversed range gives 10 + 10 = 20.
    const struct {
        const char *sy, *sm, *ey, *em;
        B bounds;
        int months;
    } cases[] = {
        {"2024", "11", "2025", "2", {2024, 11, 12, 2025, 1, 2}, 4},
        {"2024", "3", "2024", "5", {2024, 3, 5, 2024, 3, 5}, 3},
        // Reversed: 2025/03 to 2025/12 and 2024/01 to 2024/10, as the bounds come.
        {"2025", "3", "2024", "10", {2025, 3, 12, 2024, 1, 10}, 20},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.sy + std::string("/") + k.sm);
        const auto b = receivables::monthBounds(QString::fromLatin1(k.sy), QString::fromLatin1(k.sm), QString::fromLatin1(k.ey), QString::fromLatin1(k.em));
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(*b, k.bounds);
        // One yen an invoice makes count, total and balance all equal the number of months; the
        // two empty parts are the payments.
        EXPECT_EQ(build(QString::fromLatin1(k.sy), QString::fromLatin1(k.sm), QString::fromLatin1(k.ey), QString::fromLatin1(k.em)), QStringList{u"請求先1:%1//%1//%1"_s.arg(k.months)});
    }
    EXPECT_FALSE(receivables::monthBounds(u"20x4"_s, u"1"_s, u"2024"_s, u"2"_s).has_value());
    EXPECT_FALSE(receivables::monthBounds(u"2024"_s, u"1"_s, u""_s, u"2"_s).has_value());
}

TEST_F(Receivables, InvoicedAndReceivedMeetPerClientAndDestination)
{
    invoice(1, 2024, 5, 100000, true);
    payment(1, 1, 2024, 5, "振込", 60000);
    payment(1, 1, 2024, 5, "手数料", 2000);
    payment(1, 1, 2024, 4, "振込", 7000);   // booked to April: not in May
    invoice(2, 2024, 5, 50000, false);      // unissued: not counted
    payment(2, 2, 2024, 5, "現金", 50000);
    payment(2, 0, 2024, 5, "相殺", 300);    // no destination: a row of its own
    invoice(2, 2024, 6, 8000, true);
    payment(2, 2, 2024, 6, "現金", 8000);   // paid in full: empty balance
    // 100000 - (60000 + 2000) leaves 38000 for client 1. Client 2's unissued invoice counts for
    // nothing, so its payments stand alone as negative balances.
    EXPECT_EQ(build(u"2024"_s, u"5"_s, u"2024"_s, u"5"_s),
              (QStringList{u"請求先1:1/2/100000/62000/38000"_s, u"【指定なし】:/1//300/-300"_s, u"請求先2:/1//50000/-50000"_s}));
    EXPECT_EQ(seikyu->CDS_MISYU.fieldByName(u"SUM_MISYU"_s).value().toDouble(), 38000 - 50000 - 300);
    EXPECT_EQ(build(u"2024"_s, u"6"_s, u"2024"_s, u"6"_s), QStringList{u"請求先2:1/1/8000/8000/"_s});

    // A client filter compares the rows' own column; an empty code with "でない" keeps rows with a client.
    SqlConditions c2;
    c2.terms << u"X.CUST_ID = :CUST_ID"_s;
    c2.params.insert(u"CUST_ID"_s, key(102));
    EXPECT_EQ(build(u"2024"_s, u"5"_s, u"2024"_s, u"5"_s, c2).size(), 2);

    // A stop keeps the rows built so far.
    const auto b = receivables::monthBounds(u"2024"_s, u"5"_s, u"2024"_s, u"5"_s);
    receivables::readGroups(*seikyu, *b, {}, true);
    // One invoiced group and three received ones; the two of client 1 merge, which is how four
    // groups become three rows.
    EXPECT_EQ(receivables::groupCount(*seikyu), 4);
    int steps = 0;
    // The third call returns false and ends the run: fill reports the stop, and one of the three
    // rows is there.
    EXPECT_FALSE(receivables::fill(*seikyu, [&steps] { return ++steps < 3; }));
    EXPECT_EQ(seikyu->CDS_MISYU.recordCount(), 1);
}

TEST_F(Receivables, WindowChecksTheRangeBuildsAndPrints)
{
    invoice(1, 2024, 5, 100000, true);
    payment(1, 1, 2024, 5, "振込", 60000);
    window = std::make_unique<TF_misyu>();
    TF_misyu_sql &c = *window->Sql();
    EXPECT_EQ(c.E_S_Y->text() + u'/' + c.E_S_M->text() + u'-' + c.E_E_Y->text() + u'/' + c.E_E_M->text(),
              u"2024/4-2025/3"_s);
    // A start that is no month is refused in the dialog.
    {
        Msg::Script s;
        s.dialog([&c](QDialog *) {
            c.E_S_M->setText(u"13"_s);
            // The inner script answers the message box that the commit raises while the outer one
            // is still playing the dialog.
            Msg::Script inner;
            inner.answer(Msg::Ok);
            c.A_COMMIT->trigger();
            EXPECT_EQ(texts(inner), QStringList{u"集計期間が不正です。"_s});
            EXPECT_FALSE(c.OkFlg);
            c.E_S_M->setText(u"4"_s);
            c.A_COMMIT->trigger();
            // Hands back the result left by the second commit, so the window goes on as after an
            // accepted dialog.
            return c.result();
        });
        window->A_SQLExecute();
    }
    EXPECT_EQ(window->L_KIKAN->text(), u"【2024年4月～2025年3月分】"_s);
    EXPECT_EQ(rows(), QStringList{u"請求先1:1/1/100000/60000/40000"_s});
    EXPECT_EQ(window->SB_COUNT->text(), u"1 件"_s);
    EXPECT_EQ(window->E_SUM_MISYU->text(), u"40,000"_s);
    EXPECT_TRUE(window->A_PRINT->isEnabled());

    // A year that is no number: the label shows it, the rows stay.
    c.E_S_Y->setText(u"x"_s);
    {
        Msg::Script s;
        s.answer(Msg::Ok);
        window->A_ALLExecute();
        EXPECT_EQ(texts(s), QStringList{u"集計期間が正しくありません。"_s});
    }
    EXPECT_EQ(window->L_KIKAN->text(), u"【x年4月～2025年3月分】"_s);
    EXPECT_EQ(seikyu->CDS_MISYU.recordCount(), 1);
    c.E_S_Y->setText(u"2024"_s);
    window->A_ALLExecute();
    EXPECT_EQ(window->L_KIKAN->text(), u"【2024年4月～2025年3月分】"_s);

    // The report carries the range label; printing ends the refresh on activation.
    QList<XlsCall> calls;
    ReportOptions::use({.printFolder = QStringLiteral(PRINT_FOLDER),
                        .recorder = [&calls](const XlsCall &x) { calls << x; }});
    QList<Msg::Record> s_records;
    {
        Msg::Script s;
        // Printing opens a dialog, which this closes at once with result 0.
        s.dialog([](QDialog *) { return 0; });
        window->A_PRINT->trigger();
        s_records = s.records;
    }
    EXPECT_TRUE(window->Printed());
    // Starts false, so a report without a **DATE cell fails; with several such cells, the last one
    // written decides.
    bool period = false;
    for (const XlsCall &x : calls)
        if (x.kind == XlsCall::CellValue && x.name == u"**DATE"_s) period = x.value.toString() == u"【2024年4月～2025年3月分】"_s;
    EXPECT_TRUE(period);
}

}
