// The invoice list, the new-invoice dialog and the batch creation: closing
// periods, the dialog's checks and overlap probe, uncovered day ranges, the
// batch rules, and the list's search, locks, delete and issue mark.
#include "billing/SeikyuPickers.h"
#include "core/AmountCheck.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_seikyu.h"
#include "billing/TF_seikyu_ikkatsu.h"
#include "billing/TF_seikyu_insert.h"
#include "billing/TF_seikyu_sql.h"
#include "support/WindowFixture.h"
#include "ui/DateBox.h"
#include "ui/MainLink.h"
#include "ui/TF_progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Keys are built from small numbers by the module's own formatter. Each table keeps its own number
// range: 11 for the category, 101 for the client, 201 to 203 for destinations, 301 to 303 for
// sites, 600 and 700 plus n for placements.
QString key(int n) { return TDM_db_m::formatKey(n); }
QDate D(int y, int m, int d) { return QDate(y, m, d); }

// Destinations D1 (closing "末日", category K1), D2 (closing "20", category
// K1) and D3 (closing "末日", no category), one client, one site each.
class SeikyuList : public WindowFixture {
protected:
    SeikyuList() : WindowFixture(QStringLiteral("seikyulist"), {.mainWindow = true}) {}

    inline static const QString Client = key(101), K1 = key(11);
    static QString place(int i) { return key(200 + i); }
    static QString site(int i) { return key(300 + i); }

    void SetUp() override
    {
        // The base must be set up first, because dm, exec and lookup are used from here on. The
        // masters are opened last, after the rows they are to find are stored.
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return u"現場"_s; };
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        billing::installPickers(*seikyu);
        // The company row is updated, not inserted, so it has to exist already. S_SUMI_FLG starts
        // as NULL, so each test begins with the company switch off and turns it on through
        // companySwitch.
        exec(u"UPDATE T_KAISYA SET TAX_RITSU = 10, TAX_KUBUN = '税抜き', S_SUMI_FLG = NULL"_s);
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'K1', '官公庁')"_s.arg(K1));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', 'C1', '東和建設', '%2')"_s
                 .arg(Client, K1));
        // The empty variant of the third destination is bound as NULL, which makes it the one
        // without a category.
        const std::tuple<int, const char *, QVariant> places[] = {{1, "末日", K1}, {2, "20", K1}, {3, "末日", QVariant()}};
        for (const auto &[i, closing, category] : places) {
            exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SHIMEBI, SYOZOKU_ID, HASU_SYORI)"
                   " VALUES (:ID, :CD, :NAME, :C, :SHIMEBI, :K, '四捨五入')"_s,
                 {{u"ID"_s, place(i)}, {u"CD"_s, QStringLiteral("D%1").arg(i)}, {u"NAME"_s, u"請求先%1"_s.arg(i)},
                  {u"C"_s, Client}, {u"SHIMEBI"_s, QString::fromUtf8(closing)}, {u"K"_s, category}});
            // Each arg call fills the lowest marker still left. The number i therefore goes into
            // both places of %2, and the last call fills %3 and %4 together.
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID) VALUES ('%1', 'G%2', '現場%2', '%3', '%4')"_s
                     .arg(site(i)).arg(i).arg(Client, place(i)));
        }
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        // The window goes before the module whose datasets it shows, and both go before the base
        // takes down what they were built on. Leaving this to the destructors would be too late,
        // since those run after the base's TearDown.
        listWindow.reset();
        seikyu.reset();
        WindowFixture::TearDown();
    }
    void companySwitch(bool on)
    {
        // The flag is stored first and then read again by the lookups; without the refresh the
        // program would go on with the old value. The actions of a list already open are not
        // updated by this.
        exec(on ? u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s : u"UPDATE T_KAISYA SET S_SUMI_FLG = NULL"_s);
        lookup->Master_Refresh();
    }
    // A stored invoice of a destination; its key.
    QString invoice(int n, int i, const QDate &from, const QDate &to, int y, int m, const QVariant &issued = QVariant(),
                    const QVariant &lock = QVariant())
    {
        // The row is written directly, with a total of 1000 and no detail lines, so a line found
        // later under its key can only come from an aggregation. By default it is neither issued
        // nor locked. The issue date is the last day of the period.
        exec(u"INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, SEIKYU_Y, SEIKYU_M, HAKKO_DATE, CUST_ID, BASYO_ID, C_SYOZOKU_ID,"
               " S_DATE, E_DATE, S_GOKEI, SUMI_FLG, LOCK_FLG) VALUES (:ID, :NO, :Y, :M, :H, :C, :B, :K, :S, :E, 1000, :I, :L)"_s,
             {{u"ID"_s, key(n)}, {u"NO"_s, QString::number(n)}, {u"Y"_s, y}, {u"M"_s, m}, {u"H"_s, QDateTime(to, QTime(0, 0))},
              {u"C"_s, Client}, {u"B"_s, place(i)}, {u"K"_s, i == 3 ? QVariant() : QVariant(K1)},
              {u"S"_s, QDateTime(from, QTime(0, 0))}, {u"E"_s, QDateTime(to, QTime(0, 0))}, {u"I"_s, issued}, {u"L"_s, lock}});
        return key(n);
    }
    // A billed placement row of a destination's site on a day.
    void placement(int n, int i, const QDate &d)
    {
        // Header and detail carry the same day and site, at 10000 per day. Both keys come from n,
        // so n must differ between the placements of one test.
        exec(u"INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, GENBA_ID, CUST_ID, BASYO_ID) VALUES ('%1', :D, '%2', '%3', '%4')"_s
                 .arg(key(600 + n), site(i), Client, place(i)),
             {{u"D"_s, QDateTime(d, QTime(0, 0))}});
        exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, GENBA_ID, CUST_ID, BASYO_ID, S_PATTERN_ID,"
               " S_TANKA, S_CAL_KUBUN, S_KIHON_KIN) VALUES ('%1', '%2', :D, '%3', '%4', '%5', '%6', 10000, '円/日', 10000)"_s
                 .arg(key(600 + n), key(700 + n), site(i), Client, place(i), key(1)),
             {{u"D"_s, QDateTime(d, QTime(0, 0))}});
    }
    // The list shown and searched for a month (category row as set()).
    TF_seikyu &openList(int y, int m, const std::function<void(TF_seikyu_sql &)> &set = {})
    {
        // The answer to the search dialog has to be in place before the window is shown, because
        // the list asks for its month by itself. The script ends with this function, so later
        // dialogs need a script of their own.
        Msg::Script s;
        s.dialog([y, m, set](QDialog *d) {
            auto *c = qobject_cast<TF_seikyu_sql *>(d);
            // Any other dialog is turned away instead of being read as the search dialog.
            if (!c) return int(QDialog::Rejected);
            c->E_Y->setValue(y);
            c->E_M->setValue(m);
            c->SetUsed(TF_seikyu_sql::CategoryRow, false);
            // The caller's settings come after the defaults and can therefore override them.
            if (set) set(*c);
            c->A_COMMIT->trigger();
            return c->result();
        });
        listWindow = std::make_unique<TF_seikyu>();
        showActive(listWindow.get());
        // The search dialog comes up from the event loop, so the test waits up to three seconds
        // for the first record before it hands out the list.
        EXPECT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 3000));
        return *listWindow;
    }
    // The bulk run of the list's month over 人工 lines, answered by s.
    static void runLaborBatch(TF_seikyu &w, Msg::Script &s)
    {
        // The script belongs to the caller, who reads the messages from it once the run is over.
        // The handler must be registered before the action opens the dialog.
        s.dialog([](QDialog *d) {
            auto *b = qobject_cast<TF_seikyu_ikkatsu *>(d);
            b->CB_NINKU->setChecked(true);
            b->A_COMMITExecute();
            return b->result();
        });
        w.A_IKKATSUExecute();
    }
    QStringList listed(const char *field = "SEIKYU_ID")
    {
        QStringList out;
        ds::ClientDataSet &l = seikyu->CDS_Q_SEIKYU;
        // A dataset that is not open gives an empty list, the same as a search without hits.
        if (!l.isActive()) return out;
        for (int pos = 0; pos < l.visibleRowCount(); ++pos) out << l.valueAt(pos, l.fieldByName(QString::fromLatin1(field))).toString();
        return out;
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    // Declared after the module, so it is also destroyed before it when members are released in
    // reverse order.
    std::unique_ptr<TF_seikyu> listWindow;
};

TEST_F(SeikyuList, ClosingPeriods)
{
    // A period ends on the closing day, or on the last day of a shorter month, and starts the day
    // after the previous month's closing. With "30", February 2024 runs from 31 January, as
    // January closed on the 30th, to the 29th; March then starts on the 1st. The first and last
    // cases cross a year boundary.
    struct Case {
        const char *closing;
        int y, m;
        QDate from, to;
    } cases[] = {{"20", 2024, 1, D(2023, 12, 21), D(2024, 1, 20)}, {"末日", 2024, 1, D(2024, 1, 1), D(2024, 1, 31)},
                 {"30", 2024, 2, D(2024, 1, 31), D(2024, 2, 29)}, {"30", 2024, 3, D(2024, 3, 1), D(2024, 3, 30)},
                 {"29", 2023, 2, D(2023, 1, 30), D(2023, 2, 28)}, {"20", 2011, 1, D(2010, 12, 21), D(2011, 1, 20)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.closing);
        EXPECT_EQ(dm->CALC_START_DATE(quint16(c.y), quint16(c.m), QString::fromUtf8(c.closing)), c.from);
        EXPECT_EQ(dm->CALC_END_DATE(quint16(c.y), quint16(c.m), QString::fromUtf8(c.closing)), c.to);
    }
}

TEST_F(SeikyuList, UncoveredRangesOfAPeriod)
{
    using seikyu_ikkatsu::Range;
    const QDate from = D(2024, 1, 1), to = D(2024, 1, 31);
    // Both ends of a range are included, so a gap starts the day after one invoice and ends the
    // day before the next: 5 to 10 January leaves 1 to 4 and 11 to 31. Invoices reaching beyond
    // the period are cut to it, full coverage leaves nothing, and no invoice leaves the whole
    // period.
    struct Case {
        QList<Range> existing, expected;
    } cases[] = {
        {{{D(2024, 1, 1), D(2024, 1, 10)}}, {{D(2024, 1, 11), D(2024, 1, 31)}}},
        {{{D(2024, 1, 1), D(2024, 1, 10)}, {D(2024, 1, 21), D(2024, 1, 31)}}, {{D(2024, 1, 11), D(2024, 1, 20)}}},
        {{{D(2024, 1, 5), D(2024, 1, 10)}}, {{D(2024, 1, 1), D(2024, 1, 4)}, {D(2024, 1, 11), D(2024, 1, 31)}}},
        {{{D(2023, 12, 21), D(2024, 1, 5)}}, {{D(2024, 1, 6), D(2024, 1, 31)}}},
        {{{D(2023, 12, 1), D(2024, 2, 29)}}, {}},
        {{}, {{from, to}}},
    };
    for (const Case &c : cases) EXPECT_EQ(seikyu_ikkatsu::uncoveredRanges(from, to, c.existing), c.expected);
}

TEST_F(SeikyuList, NewInvoiceDialogFollowsTheClosingDayAndChecksInOrder)
{
    // The dialog takes its year and month from the module, so they are set before it is
    // constructed. Without a destination the period starts on the first of the month.
    seikyu->SetSeikyuY(2024);
    seikyu->SetSeikyuM(1);
    TF_seikyu_insert d;
    showActive(&d);
    EXPECT_EQ(d.E_S_DATE->text(), u"2024/01/01"_s);
    d.E_BASYO_CD->setText(u"D2"_s);
    EXPECT_EQ(d.E_SHIMEBI->text(), u"20"_s);
    EXPECT_EQ(d.E_BASYO_NAME->text(), u"請求先2"_s);
    // Start and end are compared as one joined text: 2023/12/21 followed by 2024/01/20, the
    // January period for closing day 20.
    EXPECT_EQ(d.E_S_DATE->text() + d.E_E_DATE->text(), u"2023/12/212024/01/20"_s);
    d.E_M->setText(u"2"_s);
    EXPECT_EQ(d.E_S_DATE->text() + d.E_E_DATE->text(), u"2024/01/212024/02/20"_s);
    d.E_M->setText(QString());   // being typed: the period stays
    EXPECT_EQ(d.E_S_DATE->text(), u"2024/01/21"_s);

    // Each attempt gets a new script, so the result holds just the messages of that one commit. An
    // empty list means the dialog raised no objection.
    auto refusal = [&d] {
        Msg::Script s;
        d.A_COMMIT->trigger();
        return texts(s);
    };
    d.E_BASYO_CD->clear();
    EXPECT_EQ(refusal(), QStringList{u"請求先を選択してください。"_s});
    d.E_BASYO_CD->setText(u"ZZ"_s);   // no such destination
    EXPECT_EQ(refusal(), QStringList{u"請求先を選択してください。"_s});
    d.E_BASYO_CD->setText(u"D3"_s);
    EXPECT_EQ(d.E_SHIMEBI->text(), u"末日"_s);
    d.E_Y->clear();
    // Year and month are both empty here, the month since the step above. Only the year is
    // reported, which shows that it is checked first; once it is filled in, the month is the next
    // refusal.
    EXPECT_EQ(refusal(), QStringList{u"請求年を選択してください。"_s});
    d.E_Y->setText(u"2024"_s);
    EXPECT_EQ(refusal(), QStringList{u"請求月を選択してください。"_s});
    d.E_M->setText(u"1"_s);
    // Month 13 has the shape of a date but is none, so it must fail as a date before the order of
    // start and end is looked at.
    d.E_S_DATE->setText(u"2024/13/01"_s);
    EXPECT_EQ(refusal(), QStringList{u"日付として認識できません。"_s});
    EXPECT_TRUE(d.E_S_DATE->hasFocus());
    d.E_S_DATE->setText(u"2024/01/20"_s);
    d.E_E_DATE->setText(u"2024/01/15"_s);
    EXPECT_EQ(refusal(), QStringList{u"期間として正しくありません。"_s});
    EXPECT_TRUE(d.E_S_DATE->hasFocus());
    // None of the refused attempts may leave a trace: the dialog is not committed and the module
    // keeps its month.
    EXPECT_FALSE(d.CommitFlg);
    EXPECT_EQ(seikyu->SeikyuM, 1);
    d.E_E_DATE->setText(u"2024/01/20"_s);   // one day
    // The month comes before the dates because changing it rewrites the period from the closing
    // day. Dates typed earlier would be lost.
    d.E_M->setText(u"3"_s);
    d.E_S_DATE->setText(u"2024/03/05"_s);
    d.E_E_DATE->setText(u"2024/03/05"_s);
    EXPECT_TRUE(refusal().isEmpty());
    EXPECT_TRUE(d.CommitFlg);
    EXPECT_EQ(seikyu->SeikyuM, 3);
}

TEST_F(SeikyuList, NewInvoiceDialogRefusesOverlapsOnlyUnderTheCompanySwitch)
{
    // The stored invoice covers 10 January to 9 February, so it overlaps the January period at its
    // end and the February period at its start, while December lies wholly before it. It is issued
    // and locked in both rounds; only the switch changes.
    invoice(901, 1, D(2024, 1, 10), D(2024, 2, 9), 2024, 1, u"発行"_s, u"1"_s);
    seikyu->SetSeikyuY(2024);
    seikyu->SetSeikyuM(1);
    struct Case {
        QDate from, to;
        bool refusedUnderSwitch;
    } cases[] = {{D(2024, 1, 1), D(2024, 1, 31), true}, {D(2024, 2, 1), D(2024, 2, 29), true},
                 {D(2023, 12, 1), D(2023, 12, 31), false}};
    for (bool on : {true, false}) {
        companySwitch(on);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.from.toString().toStdString());
            // A new dialog for each case, so no commit flag or typed date carries over. The
            // destination is entered first because it fills in the period, which the two dates
            // then replace.
            TF_seikyu_insert d;
            d.E_BASYO_CD->setText(u"D1"_s);
            d.E_S_DATE->setText(c.from.toString(u"yyyy/MM/dd"_s));
            d.E_E_DATE->setText(c.to.toString(u"yyyy/MM/dd"_s));
            Msg::Script s;
            d.A_COMMIT->trigger();
            const bool refused = on && c.refusedUnderSwitch;
            EXPECT_EQ(texts(s), refused ? QStringList{u"すでに指定期間で集計済みです。"_s} : QStringList{});
            EXPECT_EQ(d.CommitFlg, !refused);
        }
    }
    // Cancel leaves the module's month alone.
    seikyu->SetSeikyuM(1);
    TF_seikyu_insert d;
    d.E_M->setText(u"5"_s);
    // The month typed into the dialog reaches the module only through a commit, so May is dropped
    // here.
    d.reject();
    EXPECT_EQ(seikyu->SeikyuM, 1);
}

TEST_F(SeikyuList, ListSearchesTheMonthAndTheCategory)
{
    // The month of an invoice is its stored year and month, not its dates: the second one starts
    // in December 2010 and is still listed for January 2011. The fourth belongs to December and
    // stays out, which leaves three invoices of 1000 each.
    const QString a = invoice(901, 1, D(2011, 1, 1), D(2011, 1, 31), 2011, 1);
    const QString b = invoice(902, 2, D(2010, 12, 21), D(2011, 1, 20), 2011, 1, u"発行"_s);
    const QString c = invoice(903, 3, D(2011, 1, 1), D(2011, 1, 31), 2011, 1, u"発行"_s);
    invoice(904, 1, D(2010, 12, 1), D(2010, 12, 31), 2010, 12);
    TF_seikyu &w = openList(2011, 1);
    EXPECT_EQ(w.L_KIKAN->text(), u"【2011年1月】"_s);
    EXPECT_EQ(listed().size(), 3);
    EXPECT_EQ(w.SB_COUNT->text(), u"3 件"_s);
    EXPECT_EQ(seikyu->SeikyuY, 2011);
    EXPECT_EQ(w.E_SUM_S_GOKEI->text(), u"3,000"_s);

    // The category row.
    struct Case {
        const char *code, *op;
        QStringList expected;
    } cases[] = {{"ZZ", "である", {}}, {"", "である", {c}}, {"", "でない", {b, a}}, {"K1", "である", {a, b}}};
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.code) + k.op);
        Msg::Script s;
        s.dialog([&k](QDialog *d) {
            auto *sql = qobject_cast<TF_seikyu_sql *>(d);
            sql->SetUsed(TF_seikyu_sql::CategoryRow, true);
            sql->row(TF_seikyu_sql::CategoryRow).edit->setText(QString::fromLatin1(k.code));
            sql->row(TF_seikyu_sql::CategoryRow).op->setCurrentText(QString::fromUtf8(k.op));
            sql->A_COMMIT->trigger();
            return sql->result();
        });
        w.A_SQLExecute();
        QStringList got = listed();
        QStringList want = k.expected;
        // Both sides are sorted, since only the set of invoices matters here and not the order of
        // the list.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
    // A year and month that are no month.
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *sql = qobject_cast<TF_seikyu_sql *>(d);
            // A spin box clamps its value to its range, so the range is widened first to let year
            // 0 in. The result is read before the range is put back.
            sql->E_Y->setRange(0, 3000);
            sql->E_Y->setValue(0);
            sql->A_COMMIT->trigger();
            const int r = sql->result();
            sql->E_Y->setRange(1900, 2100);
            return r;
        });
        w.A_SQLExecute();
        EXPECT_TRUE(texts(s).contains(u"請求年月が不正です。"_s));
    }
}

TEST_F(SeikyuList, LocksDeleteAndTheIssueMark)
{
    const QString a = invoice(901, 1, D(2011, 1, 1), D(2011, 1, 31), 2011, 1);
    const QString b = invoice(902, 2, D(2010, 12, 21), D(2011, 1, 20), 2011, 1, QVariant(), u"1"_s);
    invoice(903, 3, D(2011, 1, 1), D(2011, 1, 31), 2011, 1);
    // The switch is turned on before the list opens, so that the window sets up its lock actions
    // with it in effect.
    companySwitch(true);
    TF_seikyu &w = openList(2011, 1);
    EXPECT_TRUE(w.A_LOCK->isEnabled() && w.A_LOCK_ON->isEnabled());
    // Unlocking also depends on a setting of the installation, so the test compares with that
    // setting instead of a fixed value.
    EXPECT_EQ(w.A_LOCK_OFF->isEnabled(), MainLink::settings().S_LOCK_OFF);
    ds::ClientDataSet &l = seikyu->CDS_Q_SEIKYU;
    // "ロックする" on a locked invoice does nothing.
    ASSERT_TRUE(l.locate(u"SEIKYU_ID"_s, b));
    {
        Msg::Script s;
        w.A_LOCK_ONExecute();
        EXPECT_TRUE(s.records.isEmpty());
    }
    // The locked one is refused; the lock is read again from the table.
    {
        Msg::Script s;
        w.A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{u"この請求書はロックされています。\nロックを解除しないと削除できません。"_s});
    }
    ASSERT_TRUE(l.locate(u"SEIKYU_ID"_s, a));
    // The lock is set behind the list's back, and the loaded row still shows the invoice as
    // unlocked. A refusal therefore proves that the table is asked.
    exec(u"UPDATE T_SEIKYU SET LOCK_FLG = '1' WHERE SEIKYU_ID = '%1'"_s.arg(a));
    {
        Msg::Script s;
        w.A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{u"この請求書はロックされています。\nロックを解除しないと削除できません。"_s});
    }
    exec(u"UPDATE T_SEIKYU SET LOCK_FLG = NULL WHERE SEIKYU_ID = '%1'"_s.arg(a));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{u"この請求書を削除します。よろしいですか？"_s});
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU WHERE SEIKYU_ID = '%1'"_s.arg(a)).toInt(), 0);
    EXPECT_EQ(listed().size(), 2);

    // Without the switch: no lock actions, a locked invoice goes after the question alone.
    companySwitch(false);
    // The open window does not notice the switch by itself; this call makes it work out again
    // which actions are enabled.
    w.RecordCountCheck();
    EXPECT_FALSE(w.A_LOCK->isEnabled() || w.A_LOCK_ON->isEnabled() || w.A_LOCK_OFF->isEnabled());
    ASSERT_TRUE(l.locate(u"SEIKYU_ID"_s, b));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{u"この請求書を削除します。よろしいですか？"_s});
    }
    EXPECT_EQ(listed().size(), 1);

    // Every listed invoice issued.
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_SUMI_FLG_ALL->trigger();
        EXPECT_EQ(texts(s), QStringList{u"表示している請求書をすべて発行済みにします。よろしいですか？"_s});
    }
    EXPECT_EQ(listed("SUMI_FLG"), QStringList{u"発行"_s});
}

// 発行済 marks every listed invoice in one transaction: an invoice the
// database refuses (a total stored past the range by an older version) is
// named with its field and nothing is marked; an invoice another user
// deleted meanwhile is a conflict, nothing marked either; then all are marked.
TEST_F(SeikyuList, IssuingAllIsOneTransactionNamingTheRefusedInvoice)
{
    invoice(906, 1, D(2011, 1, 1), D(2011, 1, 31), 2011, 1);
    const QString held = invoice(910, 2, D(2011, 1, 1), D(2011, 1, 31), 2011, 1);
    // The total has 12 digits where ten are allowed. Marking does not change this field, yet the
    // database refuses the whole row as soon as it is updated.
    execAsOlderVersion(u"UPDATE T_SEIKYU SET S_TOTAL = 100000000000 WHERE SEIKYU_ID = :K"_s, {{u"K"_s, held}});
    const QString gone = invoice(912, 3, D(2011, 1, 1), D(2011, 1, 31), 2011, 1);
    TF_seikyu &w = openList(2011, 1);
    ASSERT_EQ(listed().size(), 3);
    const auto issued = [this] { return committed(u"SELECT COUNT(*) FROM T_SEIKYU WHERE SUMI_FLG = '発行'"_s).toInt(); };
    // The first record is the question, answered with yes. A second one appears only when the
    // marking fails, so two records mean a refusal and one means success.
    const auto issueAll = [&w] {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_SUMI_FLG_ALL->trigger();
        return s.records;
    };
    // The log is counted beforehand to show that a failed run takes its log entries back together
    // with the marks.
    const int logRows = committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt();

    QList<Msg::Record> said = issueAll();
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1].text, u"「今回請求額」の値が大きすぎます。（10桁まで）\n\n該当の行：　東和建設　910"_s);
    EXPECT_EQ(said[1].icon, Msg::IconError);
    EXPECT_EQ(issued(), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt(), logRows);

    // One obstacle is replaced by another: the oversized total is corrected, while the third
    // invoice disappears from the table but stays in the loaded list.
    exec(u"UPDATE T_SEIKYU SET S_TOTAL = 1000 WHERE SEIKYU_ID = :K"_s, {{u"K"_s, held}});
    exec(u"DELETE FROM T_SEIKYU WHERE SEIKYU_ID = :K"_s, {{u"K"_s, gone}});
    said = issueAll();
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1].text, u"登録が競合しました。"_s);
    EXPECT_EQ(issued(), 0);

    // Reading the list again drops the deleted invoice, so the two that remain can be marked
    // without a conflict.
    seikyu->CDS_Q_SEIKYU.refresh();
    said = issueAll();
    EXPECT_EQ(said.size(), 1);
    EXPECT_EQ(issued(), 2);
    EXPECT_EQ(listed("SUMI_FLG"), (QStringList{u"発行"_s, u"発行"_s}));
}

// ロック of an invoice the database refuses (a total stored past the range by
// an older version) names the invoice and its field as 発行済 does, and
// nothing is locked.
TEST_F(SeikyuList, ALockTheDatabaseRefusesNamesTheInvoiceAndItsField)
{
    companySwitch(true);
    invoice(906, 1, D(2011, 1, 1), D(2011, 1, 31), 2011, 1);
    const QString held = invoice(910, 2, D(2011, 1, 1), D(2011, 1, 31), 2011, 1);
    execAsOlderVersion(u"UPDATE T_SEIKYU SET S_TOTAL = 100000000000 WHERE SEIKYU_ID = :K"_s, {{u"K"_s, held}});
    TF_seikyu &w = openList(2011, 1);
    // The lock applies to the current record, so the list has to stand on the oversized invoice.
    // The lock actions are enabled only under the company switch.
    ASSERT_TRUE(seikyu->CDS_Q_SEIKYU.locate(u"SEIKYU_ID"_s, held));
    ASSERT_TRUE(w.A_LOCK_ON->isEnabled());
    Msg::Script s;
    s.answer(Msg::Yes);
    w.A_LOCK_ON->trigger();
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].text, u"「今回請求額」の値が大きすぎます。（10桁まで）\n\n該当の行：　東和建設　910"_s);
    EXPECT_EQ(s.records[1].icon, Msg::IconError);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU WHERE LOCK_FLG IS NOT NULL"_s).toInt(), 0);
}

TEST_F(SeikyuList, BatchCreatesWhatNoInvoiceCovers)
{
    companySwitch(true);
    // The placements fall on 10, 20 and 30 January. The issued invoice covers the first and the
    // locked one the last, so only the 20th lies in the gap from 11 to 24 January.
    for (int day = 1; day <= 3; ++day) placement(day, 1, D(2024, 1, 10 * day));
    placement(4, 3, D(2023, 12, 15));   // D3 only outside the period
    const QString issued = invoice(901, 1, D(2024, 1, 1), D(2024, 1, 10), 2024, 1, u"発行"_s);
    const QString locked = invoice(902, 1, D(2024, 1, 25), D(2024, 1, 31), 2024, 1, QVariant(), u"1"_s);
    seikyu_ikkatsu::Options o;
    o.closingDay = u"末日"_s;
    o.from = D(2024, 1, 1);
    o.to = D(2024, 1, 31);
    o.y = 2024;
    o.m = 1;
    o.ninku = o.betto = true;
    o.reaggregate = true;
    // Only destinations with results in the period.
    EXPECT_EQ(seikyu_ikkatsu::destinations(o), (QList<QPair<QString, QString>>{{Client, place(1)}}));
    // Without the condition on results, both destinations closing at "末日" qualify; the one closing
    // on the 20th still does not.
    o.onlyWithResults = false;
    EXPECT_EQ(seikyu_ikkatsu::destinations(o).size(), 2);

    QStringList failures;
    const int saved = seikyu_ikkatsu::runDestination(o, Client, place(1), [&failures](const QString &n) { failures << n; });
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(saved, 1);   // the locked one is skipped, the issued one kept
    const auto rows = committed(u"SELECT COUNT(*) FROM T_SEIKYU WHERE BASYO_ID = '%1' AND S_DATE = '2024-01-11'"
                                  " AND E_DATE = '2024-01-24' AND SEIKYU_Y = 2024 AND SEIKYU_M = 1"_s.arg(place(1)));
    EXPECT_EQ(rows.toInt(), 1);
    // Exactly one line, for the 20th: the days of the neighbouring invoices must not be billed a
    // second time.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_S_NINKU N JOIN T_SEIKYU S ON S.SEIKYU_ID = N.SEIKYU_ID"
                          " WHERE S.S_DATE = '2024-01-11'"_s).toInt(), 1);
    // Both stored invoices began without lines, so any line here would mean that one of them had
    // been built again.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_S_NINKU WHERE SEIKYU_ID IN ('%1', '%2')"_s.arg(issued, locked)).toInt(), 0);

    // Covered now: with "集計しない(&M)" nothing happens; without the switch the
    // locked, unissued invoice is built again.
    o.reaggregate = false;
    EXPECT_EQ(seikyu_ikkatsu::runDestination(o, Client, place(1), [](const QString &) {}), 0);
    companySwitch(false);
    o.reaggregate = true;
    // January is now covered by three invoices. The new one and the locked one are built again,
    // which gives 2, and the issued one is kept even without the switch. The locked one gains its
    // line for the 30th.
    EXPECT_EQ(seikyu_ikkatsu::runDestination(o, Client, place(1), [](const QString &) {}), 2);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_S_NINKU WHERE SEIKYU_ID = '%1'"_s.arg(locked)).toInt(), 1);
}

TEST_F(SeikyuList, BatchDialogRefusalsAndNoDestination)
{
    TF_seikyu &w = openList(2024, 1);
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *b = qobject_cast<TF_seikyu_ikkatsu *>(d);
            // This commit is refused and the dialog stays open, so the same dialog can go on. No
            // destination closes on the 15th, which makes the second commit end without anything
            // to aggregate.
            b->A_COMMITExecute();   // no data kind
            b->CB_SHIMEBI->setCurrentText(u"20"_s);
            EXPECT_EQ(b->E_S_DATE->text(), u"2023/12/21"_s);
            b->CB_SHIMEBI->setCurrentText(u"15"_s);
            b->CB_NINKU->setChecked(true);
            b->A_COMMITExecute();
            return b->result();
        });
        w.A_IKKATSUExecute();
        // Only texts with a Japanese full stop are compared, which leaves out recorded texts that
        // are not sentences.
        EXPECT_EQ(texts(s).filter(u"。"_s), (QStringList{u"集計するデータを選択してください。"_s,
                                                        u"集計対象となる請求先はありませんでした。"_s}));
    }
    // The month of the list, not the one the new-invoice dialog left.
    seikyu->SetSeikyuY(2030);
    seikyu->SetSeikyuM(7);
    placement(1, 1, D(2024, 1, 5));
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *b = qobject_cast<TF_seikyu_ikkatsu *>(d);
            EXPECT_EQ(b->E_Y->text() + b->E_M->text(), u"20241"_s);
            b->CB_NINKU->setChecked(true);
            b->A_COMMITExecute();
            return b->result();
        });
        w.A_IKKATSUExecute();
        EXPECT_TRUE(texts(s).contains(u"1 件 集計しました。"_s));
    }
    // Year and month are read as one number: 2024 * 100 + 1 gives 202401.
    EXPECT_EQ(committed(u"SELECT SEIKYU_Y * 100 + SEIKYU_M FROM T_SEIKYU WHERE BASYO_ID = '%1'"_s.arg(place(1))).toInt(),
              202401);
    // The list shows the new invoice without another search, so the batch action reloads it.
    EXPECT_EQ(listed().size(), 1);
}

TEST_F(SeikyuList, StoppingTheBatchFinishesTheCurrentDestination)
{
    placement(1, 1, D(2024, 1, 5));
    placement(2, 3, D(2024, 1, 6));
    TF_seikyu &w = openList(2024, 1);
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *b = qobject_cast<TF_seikyu_ikkatsu *>(d);
        b->CB_NINKU->setChecked(true);
        b->A_COMMITExecute();
        // "中止" as soon as the progress window lets messages through.
        QTimer::singleShot(0, [] {
            if (F_progress) F_progress->SetCancelFlg(true);
        });
        return b->result();
    });
    w.A_IKKATSUExecute();
    // Two destinations were due. The one in progress is completed and saved, the other is never
    // started, and the list window accepts input again.
    EXPECT_TRUE(texts(s).contains(u"1 件 集計しました。"_s));
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU"_s).toInt(), 1);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(listed().size(), 1);
}

TEST_F(SeikyuList, EachBatchInvoiceIsSavedWholeOrNotAtAll)
{
    exec(u"UPDATE T_BASYO SET SHIMEBI = '末日'"_s);
    for (int i = 1; i <= 3; ++i) placement(i, i, D(2024, 1, 4 + i));
    // Another user's invoice already holds the key the second destination's invoice will draw.
    const int next = committed(u"SELECT GEN_ID(GEN_SEIKYU_ID, 0) FROM RDB$DATABASE"_s).toInt();
    invoice(next + 2, 2, D(2020, 1, 1), D(2020, 1, 31), 2020, 1);
    TF_seikyu &w = openList(2024, 1);
    Msg::Script s;
    runLaborBatch(w, s);
    // A key taken is no conflict: the database's refusal is told, then the name.
    const QStringList shown = texts(s).filter(u"。"_s);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], u"同じデータがすでに登録されています。\nこのデータは集計されません。\n\n請求先：　請求先2"_s);
    EXPECT_EQ(shown[1], u"2 件 集計しました。"_s);
    // Invoices, lines, headings and log entries must all come to 2. A higher count in one of them
    // would be a remnant of the refused destination.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU WHERE SEIKYU_Y = 2024"_s).toInt(), 2);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU WHERE SEIKYU_Y = 2024 AND BASYO_ID = '%1'"_s.arg(place(2))).toInt(), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_S_NINKU N JOIN T_SEIKYU S ON S.SEIKYU_ID = N.SEIKYU_ID"
                          " WHERE S.SEIKYU_Y = 2024"_s).toInt(), 2);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_S_MIDASHI H JOIN T_SEIKYU S ON S.SEIKYU_ID = H.SEIKYU_ID"
                          " WHERE S.SEIKYU_Y = 2024"_s).toInt(), 2);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '請求書'"_s).toInt(), 2);
}


// A destination whose invoice comes past the amount range is named above the
// progress window and left out of the count; the others are saved.
TEST_F(SeikyuList, ADestinationPastTheAmountRangeIsNamedAboveTheProgressAndNotCounted)
{
    exec(u"UPDATE T_BASYO SET SHIMEBI = '末日'"_s);
    for (int i = 1; i <= 3; ++i) placement(i, i, D(2024, 1, 4 + i));
    // Two days of 6,000,000,000 each on the second destination.
    placement(4, 2, D(2024, 1, 20));
    exec(u"UPDATE T_KANSEI_MEISAI SET S_TANKA = 6000000000, S_KIHON_KIN = 6000000000 WHERE BASYO_ID = '%1'"_s.arg(place(2)));
    TF_seikyu &w = openList(2024, 1);
    Msg::Script s;
    runLaborBatch(w, s);
    QList<Msg::Record> shown;
    // Dialogs are recorded in the same script, so only messages that contain a full sentence are
    // kept.
    for (const Msg::Record &r : s.records)
        if (r.kind == Msg::Record::Message && r.text.contains(u"。"_s)) shown << r;
    ASSERT_EQ(shown.size(), 2) << texts(s).join(u"|"_s).toStdString();
    EXPECT_EQ(shown[0].text, amounts::tooLargeText(u"人工"_s, u"見出し 1（現場2）"_s) + u"\nこのデータは集計されません。\n\n請求先：　請求先2"_s);
    // The refusal has to belong to the progress window, which is open during the run; otherwise it
    // could end up behind it.
    EXPECT_EQ(shown[0].parentClass, u"TF_progress"_s);
    EXPECT_EQ(shown[1].text, u"2 件 集計しました。"_s);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU WHERE SEIKYU_Y = 2024"_s).toInt(), 2);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU WHERE BASYO_ID = '%1'"_s.arg(place(2))).toInt(), 0);
    EXPECT_TRUE(w.isEnabled());
}

}
