// The pay statement list, its search conditions and the new-statement
// dialog: the periods the dialog fills, its checks and overlap refusal, the
// search rows, and the list's loads, locks, delete, issue mark and colours.
#include "payroll/StatementEditing.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo.h"
#include "payroll/TF_kyuyo_insert.h"
#include "payroll/TF_kyuyo_sql.h"
#include "support/WindowFixture.h"
#include "ui/DateBox.h"
#include "ui/MainLink.h"
#include "ui/NumberFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {

// Turns a small number into a stored key. The fixtures keep to separate ranges: 1 is the
// affiliation, 401 to 404 are the guards and the statements start at 901.
QString key(int n) { return TDM_db_m::formatKey(n); }
QDate D(int y, int m, int d) { return QDate(y, m, d); }
// Binds a date as midnight of that day, the same form the dialog leaves in HakkoDate, so stored
// and computed dates compare equal.
QVariant at(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// The company (closing "20", pay day "25" of the next month, weekly "金",
// "月", "翌週", pay data lock off), the affiliation A1 and four guards:
// G1 monthly (正社員), G2 weekly, G3 daily, G4 without a pay type (パート).
class KyuyoList : public WindowFixture {
protected:
    KyuyoList() : WindowFixture(u"kyuyolist"_s, {.mainWindow = true}) {}

    inline static const QString A1 = key(1);
    static QString guard(int i) { return key(400 + i); }

    void SetUp() override
    {
        // The base set-up runs first because the module and the exec calls below need dm and the
        // database it prepares.
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return u"現場"_s; };
        kyuyo = std::make_unique<TDM_db_kyuyo>(*dm);
        exec(u"UPDATE T_KAISYA SET K_SHIMEBI = '20', SHIKYUBI = '25', SHIKYU_TSUKI = '翌月', K_SHIMEBI_SYU = '金',"
             " SHIKYUBI_SYU = '月', SHIKYU_SYU = '翌週', K_SUMI_FLG = NULL"_s);
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'A1', '本社')"_s.arg(A1));
        // The pay type is a QVariant so that G4 can store NULL; an empty text would be a different
        // case for the "でない" searches.
        const std::tuple<int, const char *, const char *, QVariant, const char *> guards[] = {
            {1, "G1", "あべ", u"月払い"_s, "正社員"}, {2, "G2", "さとう", u"週払い"_s, "正社員"},
            {3, "G3", "たなか", u"日払い"_s, "正社員"}, {4, "G4", "かとう", QVariant(), "パート"}};
        for (const auto &[i, code, kana, type, kind] : guards)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, SHIKYU_KUBUN, KOYO_KUBUN)"
                 " VALUES (:ID, :CD, :NAME, :KANA, :A, :T, :K)"_s,
                 {{u"ID"_s, guard(i)}, {u"CD"_s, QString::fromUtf8(code)}, {u"NAME"_s, u"隊員%1"_s.arg(i)},
                  {u"KANA"_s, QString::fromUtf8(kana)}, {u"A"_s, A1}, {u"T"_s, type}, {u"K"_s, QString::fromUtf8(kind)}});
        // Comes last, so the masters opened here already hold the company settings, the
        // affiliation and the guards written above.
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        // A test may install an editor whose lambda holds references to its own locals; it is
        // taken out here so that nothing can call it after the test has ended.
        payroll::setStatementEditor({});
        // Windows the main window opened go before the module they list.
        for (QMdiSubWindow *sub : main->MdiArea()->subWindowList()) delete sub;
        // The window goes before the module whose data sets it shows, and both go before the base
        // class takes down what the module was built on.
        listWindow.reset();
        kyuyo.reset();
        WindowFixture::TearDown();
    }
    void companyLock(bool on)
    {
        // The flag is NULL when off and '1' when on. The masters are refreshed after the write so
        // that the new state counts at once, also for a list that is already open.
        exec(on ? u"UPDATE T_KAISYA SET K_SUMI_FLG = '1'"_s : u"UPDATE T_KAISYA SET K_SUMI_FLG = NULL"_s);
        lookup->Master_Refresh();
    }
    // The defaults describe January 2011 for guard 1. Period, month and issue date are
    // independent: setting only y and m to March 2025 leaves the period in January 2011, which the
    // search test relies on. Designated initialisers must follow the order of these fields.
    struct Statement {
        int guard = 1;
        QDate from = D(2011, 1, 1), to = D(2011, 1, 31);
        int y = 2011, m = 1;
        QDate issueDate = D(2011, 2, 25);
        QVariant syozoku = A1;
        QVariant issued, lock;
        QString kihonHou = u"日給"_s;
        double pay = 1000;
    };
    // A stored statement; its key.
    QString statement(int n, const Statement &s)
    {
        // One value :P fills both the gross and the net total, so the two always agree in a fresh
        // statement. The statement number is n as text, which is why a refusal of key 902 ends in
        // "902".
        exec(u"INSERT INTO T_KYUYO (KYUYO_ID, KYUYO_NO, KYUYO_Y, KYUYO_M, HAKKO_DATE, SYAIN_ID, SYOZOKU_ID, KIHON_HOU,"
             " S_DATE, E_DATE, SHIKYU_KEI, SASHIHIKI_KEI, SUMI_FLG, LOCK_FLG)"
             " VALUES (:ID, :NO, :Y, :M, :H, :G, :A, :KH, :S, :E, :P, :P, :I, :L)"_s,
             {{u"ID"_s, key(n)}, {u"NO"_s, QString::number(n)}, {u"Y"_s, s.y}, {u"M"_s, s.m}, {u"H"_s, at(s.issueDate)},
              {u"G"_s, guard(s.guard)}, {u"A"_s, s.syozoku}, {u"KH"_s, s.kihonHou}, {u"S"_s, at(s.from)},
              {u"E"_s, at(s.to)}, {u"P"_s, s.pay}, {u"I"_s, s.issued}, {u"L"_s, s.lock}});
        return key(n);
    }
    // The list shown and searched for a month (the conditions as set()).
    TF_kyuyo &openList(int y, int m, const std::function<void(TF_kyuyo_sql &)> &set = {})
    {
        // The answer to the search dialog is scripted before the window exists, because the window
        // brings the dialog up by itself after it is shown.
        Msg::Script s;
        s.dialog([y, m, set](QDialog *d) {
            auto *c = qobject_cast<TF_kyuyo_sql *>(d);
            // If some other dialog comes up it is turned away instead of being used through a null
            // pointer.
            if (!c) return int(QDialog::Rejected);
            c->E_Y->setValue(y);
            c->E_M->setValue(m);
            // Runs after the month is set and before the commit, so a caller can override the
            // month as well as tick rows.
            if (set) set(*c);
            c->A_COMMIT->trigger();
            return c->result();
        });
        listWindow = std::make_unique<TF_kyuyo>();
        showActive(listWindow.get());
        // The dialog does not come up within the show call, so this waits up to three seconds for
        // the script to record it. It is an EXPECT because an ASSERT cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 3000));
        return *listWindow;
    }
    // A search with the conditions as set().
    void search(const std::function<void(TF_kyuyo_sql &)> &set, bool confirm = true)
    {
        // Needs a list window that is already open. With confirm false the changes are still made
        // in the dialog before it is rejected, which lets a test see what a cancelled showing
        // leaves behind.
        Msg::Script s;
        s.dialog([set, confirm](QDialog *d) {
            auto *c = qobject_cast<TF_kyuyo_sql *>(d);
            set(*c);
            if (!confirm) return int(QDialog::Rejected);
            c->A_COMMIT->trigger();
            return c->result();
        });
        listWindow->A_SQLExecute();
    }
    // Reads one field of the rows in the order shown, so sorting and the kana tabs affect the
    // result. A data set that is not open gives an empty list, just as a search without hits does;
    // a test that cares must check isActive itself.
    QStringList listed(const char *field = "KYUYO_ID")
    {
        QStringList out;
        ds::ClientDataSet &l = kyuyo->CDS_Q_KYUYO;
        if (!l.isActive()) return out;
        for (int pos = 0; pos < l.visibleRowCount(); ++pos) out << l.valueAt(pos, l.fieldByName(QLatin1String(field))).toString();
        return out;
    }
    // Lets the search tests compare which statements were found without fixing their order.
    static QStringList sorted(QStringList l)
    {
        std::sort(l.begin(), l.end());
        return l;
    }
    // Keeps questions and notices and drops the records of dialogs, in the order they appeared. An
    // empty list therefore means that nothing was said to the user.
    static QStringList messages(const Msg::Script &s)
    {
        QStringList out;
        for (const Msg::Record &r : s.records)
            if (r.kind == Msg::Record::Message) out << r.text;
        return out;
    }
    // Start, end and pay day as one text, so that a single comparison covers the whole filled
    // period.
    static QString dates(const TF_kyuyo_insert &d)
    {
        return d.E_S_DATE->text() + u" "_s + d.E_E_DATE->text() + u" "_s + d.E_SHIKYUBI->text();
    }

    // The module is declared before the window so that the reverse order of destruction also lets
    // the window go first.
    std::unique_ptr<TDM_db_kyuyo> kyuyo;
    std::unique_ptr<TF_kyuyo> listWindow;
};

TEST_F(KyuyoList, NewStatementDialogFillsThePeriodByThePayType)
{
    // With closing day 20 and pay day 25 of the next month, March 2025 runs from 21 February to 20
    // March and is paid on 25 April.
    TF_kyuyo_insert d(2025, 3);
    // Fixes the day that the weekly and daily periods count from. 11 June 2025 is a Wednesday: the
    // last closing Friday is 6 June, its week began on Saturday 31 May, and the Monday of the
    // following week is 9 June. A daily guard gets the day itself three times.
    d.Today = D(2025, 6, 11);
    EXPECT_EQ(dates(d), u"2025/02/21 2025/03/20 2025/04/25"_s);
    struct Case {
        const char *code, *name, *dates;
    } cases[] = {
        {"G2", "隊員2", "2025/05/31 2025/06/06 2025/06/09"},
        {"G3", "隊員3", "2025/06/11 2025/06/11 2025/06/11"},
        {"G4", "隊員4", "2025/02/21 2025/03/20 2025/04/25"},
        {"G2", "隊員2", "2025/05/31 2025/06/06 2025/06/09"},
        {"ZZ", "", "2025/02/21 2025/03/20 2025/04/25"},
        // The name look-up trims the typed code.
        {"G2 ", "隊員2", "2025/05/31 2025/06/06 2025/06/09"},
    };
    // One dialog serves all the cases, so each also shows that the period of the guard before is
    // replaced. G2 comes again after G4 to cover the way back from monthly to weekly, and an
    // unknown code falls back to the monthly period.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        d.E_SYAIN_CD->setText(QString::fromUtf8(c.code));
        EXPECT_EQ(d.E_SYAIN_NAME->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(dates(d), QString::fromUtf8(c.dates));
    }
    // A change of the month brings back the monthly period, whatever the guard.
    d.E_M->setValue(2);
    EXPECT_EQ(dates(d), u"2025/01/21 2025/02/20 2025/03/25"_s);
    // The pay type still belongs to the last code typed, "G2 ", although the dates are now
    // monthly: changing the month refills the dates without touching the guard.
    EXPECT_EQ(d.ShikyuKubun(), u"週払い"_s);
}

TEST_F(KyuyoList, NewStatementDialogChecksInOrderAndRefusesOverlapsUnderTheLock)
{
    // The stored period that the overlap cases below are measured against: the whole of March 2025
    // for guard 1.
    statement(901, {.guard = 1, .from = D(2025, 3, 1), .to = D(2025, 3, 31), .y = 2025, .m = 3});
    TF_kyuyo_insert d(2025, 4);
    d.show();
    // Fills the dialog, commits and returns the first message, or an empty text when there was
    // none. The code must be set before the dates, since typing a guard refills all three of them.
    // CommitFlg is cleared each time because the same dialog is committed again and again.
    const auto commit = [&d](const char *code, const char *from, const char *to, const char *pay) {
        d.E_SYAIN_CD->setText(QString::fromUtf8(code));
        d.E_S_DATE->setText(QString::fromUtf8(from));
        d.E_E_DATE->setText(QString::fromUtf8(to));
        d.E_SHIKYUBI->setText(QString::fromUtf8(pay));
        d.CommitFlg = false;
        Msg::Script s;
        d.A_COMMIT->trigger();
        return messages(s).value(0);
    };
    const QString noGuard = u"隊員を選択してください。"_s, noDate = u"日付として認識できません。"_s;
    // Each of the calls up to the overlap cases has one wrong value only, so the message and the
    // focused box point to a single check.
    EXPECT_EQ(commit("", "2025/04/01", "2025/04/30", "2025/05/25"), noGuard);
    EXPECT_EQ(commit("ZZ", "2025/04/01", "2025/04/30", "2025/05/25"), noGuard);
    // A name shows for "G1 ", but the guard is looked up as typed.
    EXPECT_EQ(commit("G1 ", "2025/04/01", "2025/04/30", "2025/05/25"), noGuard);
    EXPECT_EQ(commit("G1", "x", "2025/04/30", "2025/05/25"), noDate);
    EXPECT_EQ(d.focusWidget(), d.E_S_DATE);
    // Month 13 has the shape of a date but is none, and the focus goes to the end date, not to the
    // start.
    EXPECT_EQ(commit("G1", "2025/04/01", "2025/13/01", "2025/05/25"), noDate);
    EXPECT_EQ(d.focusWidget(), d.E_E_DATE);
    // The start lies one day after the end. Equal dates are a valid period of one day, as the case
    // of 1 April to 1 April below shows.
    EXPECT_EQ(commit("G1", "2025/04/02", "2025/04/01", "2025/05/25"), u"期間として正しくありません。"_s);
    EXPECT_EQ(d.focusWidget(), d.E_S_DATE);
    // An empty pay day counts as an unreadable date; it is not optional.
    EXPECT_EQ(commit("G1", "2025/04/01", "2025/04/30", ""), noDate);
    EXPECT_EQ(d.focusWidget(), d.E_SHIKYUBI);
    EXPECT_FALSE(d.CommitFlg);

    // Overlaps: refused only under the company's pay data lock; the very
    // same period always (the database holds one statement of it).
    struct Case {
        // Against 1 to 31 March the cases lie inside it, enclose it, share only 31 March, begin
        // the day after it (twice) and match it exactly. Both ends belong to a period, so one
        // shared day is an overlap while 1 April is free.
        const char *from, *to;
        bool refused, same = false;
    } cases[] = {{"2025/03/10", "2025/03/20", true}, {"2025/02/01", "2025/04/30", true},
                 {"2025/03/31", "2025/04/30", true}, {"2025/04/01", "2025/04/30", false},
                 {"2025/04/01", "2025/04/01", false}, {"2025/03/01", "2025/03/31", true, true}};
    // Accepted commits store no statement: 1 April to 1 April passes right after 1 to 30 April
    // did. That is why the same cases can run again with the lock off.
    for (bool lockOn : {true, false}) {
        companyLock(lockOn);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.from) + c.to + (lockOn ? " on" : " off"));
            const QString shown = commit("G1", c.from, c.to, "2025/05/25");
            // With the lock off the first three cases pass and only the identical period is still
            // refused.
            const bool refused = lockOn ? c.refused : c.same;
            EXPECT_EQ(shown, refused ? u"すでに指定期間と重複する期間で集計済みです。"_s : QString());
            EXPECT_EQ(d.CommitFlg, !refused);
        }
    }
    // An accepted commit hands its pay day to the module, as midnight of that day.
    EXPECT_EQ(kyuyo->HakkoDate, QDateTime(D(2025, 5, 25), QTime(0, 0)));
}

TEST_F(KyuyoList, SearchConditions)
{
    // The three March statements differ in what they lack: b has no affiliation, and guard 4 of c
    // has no pay type. Only a has a period in March 2025; b and c keep the default one of January
    // 2011. The fourth belongs to February and must not show up in March.
    const QString a = statement(901, {.guard = 1, .from = D(2025, 3, 1), .to = D(2025, 3, 31), .y = 2025, .m = 3});
    const QString b = statement(902, {.guard = 2, .y = 2025, .m = 3, .syozoku = QVariant(), .kihonHou = u"月給"_s});
    const QString c = statement(903, {.guard = 4, .y = 2025, .m = 3, .issueDate = D(2025, 4, 25)});
    statement(904, {.guard = 1, .y = 2025, .m = 2});
    openList(2025, 3);
    EXPECT_EQ(sorted(listed()), sorted({a, b, c}));

    TF_kyuyo_sql *sql = listWindow->Sql();
    // Rows with no value do not match "でない": b is left out of "not ZZ", and c out of "not weekly".
    // An empty affiliation with "である" finds exactly those without one. The period row wants the
    // whole statement inside it, so an end of 30 March misses a, which ends on the 31st.
    struct Case {
        int row;
        const char *value, *value2, *op;
        QStringList expected;
    } cases[] = {
        {TF_kyuyo_sql::SyozokuRow, "ZZ", "", "である", {}},
        {TF_kyuyo_sql::SyozokuRow, "ZZ", "", "でない", {a, c}},
        {TF_kyuyo_sql::SyozokuRow, "", "", "である", {b}},
        {TF_kyuyo_sql::SyozokuRow, "", "", "でない", {a, c}},
        {TF_kyuyo_sql::SyozokuRow, "A1", "", "である", {a, c}},
        {TF_kyuyo_sql::KihonHouRow, "月給", "", "である", {b}},
        {TF_kyuyo_sql::ShikyuKubunRow, "月払い", "", "である", {a}},
        {TF_kyuyo_sql::ShikyuKubunRow, "週払い", "", "でない", {a}},
        {TF_kyuyo_sql::KoyoKubunRow, "パート", "", "である", {c}},
        {TF_kyuyo_sql::PeriodRow, "2025/03/01", "2025/03/30", "", {}},
        {TF_kyuyo_sql::PeriodRow, "2025/03/01", "2025/03/31", "", {a}},
        {TF_kyuyo_sql::PayDayRow, "2025/04/25", "", "", {c}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::to_string(k.row) + k.value + k.op);
        search([&k](TF_kyuyo_sql &d) {
            // The dialog keeps its ticks from one showing to the next, so every row is set here
            // and not just the one under test.
            for (int i = 0; i < d.rowCount(); ++i) d.SetUsed(i, i == k.row);
            const ConditionDialog::Row &r = d.row(k.row);
            // A row has either edit boxes or a choice, and the period row has a second box; the
            // pointers that are null show which parts are absent.
            if (r.edit) r.edit->setText(QString::fromUtf8(k.value));
            if (r.edit2) r.edit2->setText(QString::fromUtf8(k.value2));
            if (r.choice) r.choice->setCurrentText(QString::fromUtf8(k.value));
            // The period and pay day cases carry no operator, so the row's own is left alone.
            if (*k.op) r.op->setCurrentText(QString::fromUtf8(k.op));
        });
        EXPECT_EQ(sorted(listed()), sorted(k.expected));
    }
    // Year 2025, month 2 passes.
    search([](TF_kyuyo_sql &d) {
        for (int i = 0; i < d.rowCount(); ++i) d.SetUsed(i, false);
        d.E_M->setValue(2);
    });
    EXPECT_EQ(listed().size(), 1);
    EXPECT_EQ(listWindow->L_KIKAN->text(), u"【2025年2月】"_s);

    // A row ticked in a cancelled showing stays ticked and applies at the
    // next load; the month of the cancelled showing does not.
    search([](TF_kyuyo_sql &d) {
        d.E_M->setValue(3);
        d.SetUsed(TF_kyuyo_sql::KihonHouRow, true);
        d.row(TF_kyuyo_sql::KihonHouRow).choice->setCurrentText(u"日給"_s);
    }, false);
    // Still the one February statement: the cancelled month 3 was not loaded.
    EXPECT_EQ(listed().size(), 1);
    EXPECT_TRUE(sql->isUsed(TF_kyuyo_sql::KihonHouRow));
    // Each change of the kana tab loads the list again; going there and back gives a load without
    // opening the dialog.
    listWindow->TC_KANA->setCurrentIndex(1);   // "あ"
    listWindow->TC_KANA->setCurrentIndex(0);
    EXPECT_EQ(listWindow->KyuyoM, 2);
    // The ticked "日給" row now applies, and the February statement passes it because that is its
    // default basic pay kind.
    EXPECT_EQ(listed().size(), 1);
    search([](TF_kyuyo_sql &d) { d.E_M->setValue(3); });
    // Only the month was changed here, yet b is missing: it is "月給", so the tick left by the
    // cancelled showing is still in force.
    EXPECT_EQ(sorted(listed()), sorted({a, c}));
}

TEST_F(KyuyoList, DefaultsFollowTheWorkingDateAndTheMonthlyRule)
{
    // The working date is the closing day itself and still falls in January's period, 21 December
    // to 20 January, paid on 25 February.
    TF_kyuyo_sql d(D(2011, 1, 20));
    EXPECT_EQ(d.E_Y->value(), 2011);
    EXPECT_EQ(d.E_M->value(), 1);
    EXPECT_EQ(d.row(TF_kyuyo_sql::PeriodRow).edit->text(), u"2010/12/21"_s);
    EXPECT_EQ(d.row(TF_kyuyo_sql::PeriodRow).edit2->text(), u"2011/01/20"_s);
    EXPECT_EQ(d.row(TF_kyuyo_sql::PayDayRow).edit->text(), u"2011/02/25"_s);
    EXPECT_EQ(d.row(TF_kyuyo_sql::KihonHouRow).choice->currentText(), u"日給"_s);
    // The rows come filled with useful values but unticked, so a search confirmed as it stands is
    // narrowed by the month alone.
    for (int i = 0; i < d.rowCount(); ++i) EXPECT_FALSE(d.isUsed(i));
}

TEST_F(KyuyoList, OpensEmptyOffersTheSearchAndLists)
{
    // The issue dates rise from a1 to b, so sorting by them newest first gives the exact reverse
    // of the opening order.
    const QString a1 = statement(901, {.guard = 1, .from = D(2011, 1, 1), .to = D(2011, 1, 15), .issueDate = D(2011, 1, 20)});
    const QString a2 = statement(902, {.guard = 1, .from = D(2011, 1, 16), .to = D(2011, 1, 31), .issueDate = D(2011, 2, 5)});
    const QString b = statement(903, {.guard = 2, .issueDate = D(2011, 2, 25), .issued = u"発行"_s});
    // Cancelled: nothing listed, new and bulk off.
    {
        // No answer is scripted, so the dialog that comes up by itself ends without a commit.
        Msg::Script s;
        listWindow = std::make_unique<TF_kyuyo>();
        showActive(listWindow.get());
        ASSERT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 3000));
        EXPECT_EQ(s.records.at(0).kind, Msg::Record::Dialog);
        // The data set is not even open, which is different from a search that found nothing.
        EXPECT_FALSE(kyuyo->CDS_Q_KYUYO.isActive());
        EXPECT_FALSE(listWindow->A_INSERT->isEnabled());
        EXPECT_FALSE(listWindow->A_IKKATSU->isEnabled());
        EXPECT_FALSE(listWindow->A_EXCEL->isEnabled());
        EXPECT_FALSE(listWindow->A_PRINT->isEnabled());
        EXPECT_TRUE(listWindow->L_KIKAN->text().isEmpty());
    }
    search([](TF_kyuyo_sql &d) {
        d.E_Y->setValue(2011);
        d.E_M->setValue(1);
    });
    TF_kyuyo &w = *listWindow;
    EXPECT_EQ(w.L_KIKAN->text(), u"【2011年1月】"_s);
    EXPECT_EQ(w.SB_COUNT->text(), u"3 件"_s);
    EXPECT_EQ(listed(), (QStringList{a1, a2, b}));
    EXPECT_TRUE(w.A_INSERT->isEnabled() && w.A_IKKATSU->isEnabled() && w.A_EXCEL->isEnabled());
    // Rows are listed, but the company lock is off, and that alone keeps all three lock actions
    // disabled.
    EXPECT_FALSE(w.A_LOCK->isEnabled() || w.A_LOCK_ON->isEnabled() || w.A_LOCK_OFF->isEnabled());
    // The CSV export and the labels need listed statements.
    EXPECT_TRUE(w.A_CSV_WIZARD->isEnabled() && w.A_P_LABEL->isEnabled());
    // Three statements at the default pay of 1,000 each.
    EXPECT_EQ(w.E_SUMS.at(3)->text(), u"3,000"_s);

    // "発行日" sorts newest first; a second click on "隊員" by name ascending.
    w.TitleBtnClick(u"HAKKO_DATE"_s);
    EXPECT_EQ(listed(), (QStringList{b, a2, a1}));
    w.TitleBtnClick(u"SYAIN_NAME"_s);
    // The names are compared and not the keys, because a1 and a2 belong to the same guard and
    // their order within it is not part of this check.
    EXPECT_EQ(listed("SYAIN_NAME"), (QStringList{u"隊員1"_s, u"隊員1"_s, u"隊員2"_s}));
    // The kana tab "あ": the guards read from the あ row.
    w.TC_KANA->setCurrentIndex(1);
    // Guard 1 reads あべ and stays; guard 2 reads さとう and drops out.
    EXPECT_EQ(listed(), (QStringList{a1, a2}));
    w.TC_KANA->setCurrentIndex(0);
    EXPECT_EQ(listed(), (QStringList{a1, a2, b}));

    // Unissued rows are drawn red; the lock colour only under the company lock.
    exec(u"UPDATE T_KYUYO SET LOCK_FLG = '1' WHERE KYUYO_ID = '%1'"_s.arg(b));
    // The flag was written straight to the database, so the list has to be read again before its
    // rows know about it.
    w.RefreshList();
    // Starts from unset colours on each call, so an invalid colour afterwards means that the
    // list's rules set nothing for that cell.
    const auto colours = [&w](int row) {
        GridCellColors c;
        w.declaration().cellColors(w.list(), row, u"SYAIN_NAME"_s, false, c);
        return c;
    };
    EXPECT_EQ(colours(0).text, QColor(0xFF, 0, 0));
    // Row 2 is b, issued and locked: no red, and no lock colour while the company lock is off.
    EXPECT_FALSE(colours(2).text.isValid());
    EXPECT_FALSE(colours(2).background.isValid());
    companyLock(true);
    // The rows were not read again after the lock was switched on, so the colour is decided from
    // the company setting at the time of drawing.
    EXPECT_EQ(colours(2).background, MainLink::settings().Color(&MainSettings::LockColor));
    EXPECT_FALSE(colours(0).background.isValid());
}

TEST_F(KyuyoList, LocksDeleteAndTheIssueMark)
{
    // Only b starts locked and only d starts issued. Guard, key and row thus stand for one state
    // each in the steps below.
    const QString a = statement(901, {.guard = 1});
    const QString b = statement(902, {.guard = 2, .lock = u"1"_s});
    const QString c = statement(903, {.guard = 3});
    const QString d = statement(904, {.guard = 4, .issued = u"発行"_s});
    companyLock(true);
    TF_kyuyo &w = openList(2011, 1);
    EXPECT_TRUE(w.A_LOCK->isEnabled() && w.A_LOCK_ON->isEnabled());
    // Unlocking also depends on a setting of the main window, so the action is compared with that
    // setting instead of a fixed value.
    EXPECT_EQ(w.A_LOCK_OFF->isEnabled(), MainLink::settings().K_LOCK_OFF);
    ds::ClientDataSet &l = kyuyo->CDS_Q_KYUYO;

    // A locked statement under the company lock is not deleted.
    ASSERT_TRUE(l.locate(u"KYUYO_ID"_s, b));
    {
        Msg::Script s;
        w.A_DELETE->trigger();
        // The refusal is the only message; the delete question is not asked at all.
        EXPECT_EQ(messages(s), QStringList{u"この給与はロックされています。\nロックを解除しないと削除できません。"_s});
    }
    // Unlock, lock again, with their questions.
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_LOCK_OFF->trigger();
        EXPECT_EQ(messages(s), QStringList{u"この給与のロックを解除します。よろしいですか？"_s});
    }
    // Unlocking writes NULL back, the same value as a statement that was never locked.
    EXPECT_TRUE(committed(u"SELECT LOCK_FLG FROM T_KYUYO WHERE KYUYO_ID = '%1'"_s.arg(b)).isNull());
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_LOCK_ON->trigger();
        EXPECT_EQ(messages(s), QStringList{u"この給与をロックします。よろしいですか？"_s});
    }
    EXPECT_EQ(committed(u"SELECT LOCK_FLG FROM T_KYUYO WHERE KYUYO_ID = '%1'"_s.arg(b)).toString(), u"1"_s);

    // Writes refused by the database show their messages.
    exec(u"CREATE EXCEPTION E_TEST_REFUSED 'refused'"_s);
    // The trigger refuses updates and deletes of c alone, so the other statements can still be
    // written and a refusal can be pinned to one row.
    exec(u"CREATE TRIGGER T_TEST_REFUSED FOR T_KYUYO BEFORE UPDATE OR DELETE AS BEGIN"
         " IF (OLD.KYUYO_ID = '%1') THEN EXCEPTION E_TEST_REFUSED; END"_s.arg(c));
    ASSERT_TRUE(l.locate(u"KYUYO_ID"_s, c));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETE->trigger();
        EXPECT_EQ(messages(s), (QStringList{u"この給与を削除します。よろしいですか？"_s, u"削除エラーが発生しました。"_s}));
        EXPECT_EQ(s.records.value(1).icon, Msg::IconError);
    }
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_LOCK_ON->trigger();
        EXPECT_EQ(messages(s), (QStringList{u"この給与をロックします。よろしいですか？"_s, u"エラーが発生しました。"_s}));
    }
    // Every listed statement issued in one go: one refused by the database
    // leaves them all as they were, unissued ones red, the error told.
    QStringList unissued;
    // Collected before the attempt and compared with the red rows after it. It holds a, b and c,
    // since d was already issued.
    for (int row = 0; row < l.visibleRowCount(); ++row)
        if (l.valueAt(row, l.fieldByName(u"SUMI_FLG"_s)).toString() != u"発行"_s)
            unissued << l.valueAt(row, l.fieldByName(u"KYUYO_ID"_s)).toString();
    ASSERT_TRUE(unissued.contains(c));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_SUMI_FLG_ALL->trigger();
        ASSERT_EQ(messages(s).size(), 2);
        EXPECT_EQ(messages(s)[0], u"表示している給与をすべて発行済みにします。よろしいですか？"_s);
        // Only the beginning is compared, as the rest of the message may carry the database's own
        // text.
        EXPECT_TRUE(messages(s)[1].startsWith(u"登録エラーが発生しました。"_s)) << messages(s)[1].toStdString();
    }
    // Uses the colours as evidence that the rows in the list, and not just the database, went back
    // to unissued after the failed write.
    QStringList red;
    for (int row = 0; row < l.visibleRowCount(); ++row) {
        GridCellColors colours;
        w.declaration().cellColors(l, row, u"KYUYO_NO"_s, false, colours);
        if (colours.text == QColor(0xFF, 0, 0)) red << l.valueAt(row, l.fieldByName(u"KYUYO_ID"_s)).toString();
    }
    EXPECT_EQ(red, unissued);

    // Without the company lock a locked statement is deleted after the question alone.
    companyLock(false);
    // Works out the enabled actions again for the changed company lock without loading the list.
    w.RecordCountCheck();
    EXPECT_FALSE(w.A_LOCK->isEnabled() || w.A_LOCK_ON->isEnabled() || w.A_LOCK_OFF->isEnabled());
    ASSERT_TRUE(l.locate(u"KYUYO_ID"_s, b));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETE->trigger();
        EXPECT_EQ(messages(s), QStringList{u"この給与を削除します。よろしいですか？"_s});
    }
    // Only b is gone; c is still there because its delete was refused above.
    EXPECT_EQ(sorted(listed()), sorted({a, c, d}));
}

// 発行済 marks every listed statement in one transaction: a statement the
// database refuses (a total stored past the range by an older version) is
// named with its field and nothing is marked; a statement another user
// deleted meanwhile is a conflict, nothing marked either; then all are marked.
TEST_F(KyuyoList, IssuingAllIsOneTransactionNamingTheRefusedStatement)
{
    // A statement with nothing wrong in it, listed beside the two that will fail; it shows that a
    // valid row is not marked on its own.
    statement(901, {.guard = 1});
    const QString held = statement(902, {.guard = 2}), gone = statement(903, {.guard = 3});
    // Twelve digits, past the ten the total may have.
    execAsOlderVersion(u"UPDATE T_KYUYO SET SHIKYU_KEI = 100000000000 WHERE KYUYO_ID = :K"_s, {{u"K"_s, held}});
    TF_kyuyo &w = openList(2011, 1);
    ds::ClientDataSet &l = w.list();
    ASSERT_EQ(listed().size(), 3);
    const auto issued = [this] { return committed(u"SELECT COUNT(*) FROM T_KYUYO WHERE SUMI_FLG = '発行'"_s).toInt(); };
    // Answers the one question with yes and returns all that was said: one record means success,
    // two mean that the question was followed by an error.
    const auto issueAll = [&w] {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_SUMI_FLG_ALL->trigger();
        return s.records;
    };
    const QString question = u"表示している給与をすべて発行済みにします。よろしいですか？"_s;
    // The log is counted before the attempt, so that a refused run can be shown to leave no entry
    // behind either.
    const int logRows = committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt();

    QList<Msg::Record> said = issueAll();
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[0].text, question);
    EXPECT_EQ(said[1].text, u"「総支給額」の値が大きすぎます。（10桁まで）\n\n該当の行：　隊員2　902"_s);
    EXPECT_EQ(said[1].icon, Msg::IconError);
    EXPECT_EQ(issued(), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt(), logRows);

    // Brings the refused total back into range and deletes the other statement behind the list's
    // back; the list still holds the deleted row when it issues again.
    exec(u"UPDATE T_KYUYO SET SHIKYU_KEI = 1000 WHERE KYUYO_ID = :K"_s, {{u"K"_s, held}});
    exec(u"DELETE FROM T_KYUYO WHERE KYUYO_ID = :K"_s, {{u"K"_s, gone}});
    said = issueAll();
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1].text, u"登録が競合しました。"_s);
    EXPECT_EQ(issued(), 0);

    // Drops the deleted statement from the list, which removes the conflict: the next run asks its
    // question and marks the remaining two.
    l.refresh();
    said = issueAll();
    EXPECT_EQ(said.size(), 1);
    EXPECT_EQ(issued(), 2);
    EXPECT_EQ(listed("SUMI_FLG"), (QStringList{u"発行"_s, u"発行"_s}));
}

// ロック of a statement the database refuses (a total stored past the range
// by an older version) names the statement and its field as 発行済 does, and
// nothing is locked.
TEST_F(KyuyoList, ALockTheDatabaseRefusesNamesTheStatementAndItsField)
{
    // Switched on before the list opens, since the lock actions are enabled only under the company
    // lock.
    companyLock(true);
    statement(901, {.guard = 1});
    const QString held = statement(902, {.guard = 2});
    execAsOlderVersion(u"UPDATE T_KYUYO SET SHIKYU_KEI = 100000000000 WHERE KYUYO_ID = :K"_s, {{u"K"_s, held}});
    TF_kyuyo &w = openList(2011, 1);
    ASSERT_TRUE(w.list().locate(u"KYUYO_ID"_s, held));
    ASSERT_TRUE(w.A_LOCK_ON->isEnabled());
    Msg::Script s;
    s.answer(Msg::Yes);
    w.A_LOCK_ON->trigger();
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].text, u"「総支給額」の値が大きすぎます。（10桁まで）\n\n該当の行：　隊員2　902"_s);
    EXPECT_EQ(s.records[1].icon, Msg::IconError);
    // Counts over the whole table, so neither the refused statement nor the other one may have
    // been locked.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYUYO WHERE LOCK_FLG IS NOT NULL"_s).toInt(), 0);
}

TEST_F(KyuyoList, NewStatementOpensTheEditWindowAndRefreshes)
{
    statement(901, {.guard = 2});
    TF_kyuyo &w = openList(2011, 1);
    QStringList seen;
    // Stands in for the edit window. It records what the new statement in CDS_KYUYO already holds
    // when the editor is called, then saves a statement of its own so that a reread of the list
    // can be noticed.
    payroll::setStatementEditor([this, &seen](bool isNew, QWidget *) {
        ds::ClientDataSet &k = kyuyo->CDS_KYUYO;
        seen << (isNew ? u"新規"_s : u"修正"_s) << k.fieldByName(u"SYAIN_ID"_s).asString()
             << k.fieldByName(u"HAKKO_DATE"_s).asDateTime().date().toString(Qt::ISODate)
             << k.fieldByName(u"S_DATE"_s).asDateTime().date().toString(Qt::ISODate);
        // The edit window saves a statement of its own.
        exec(u"INSERT INTO T_KYUYO (KYUYO_ID, KYUYO_NO, KYUYO_Y, KYUYO_M, SYAIN_ID) VALUES ('%1', '5', 2011, 1, '%2')"_s
                 .arg(key(905), guard(1)));
    });
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *n = qobject_cast<TF_kyuyo_insert *>(d);
            // The dialog starts from the month the list is showing.
            EXPECT_EQ(n->E_Y->value(), 2011);
            EXPECT_EQ(n->E_M->value(), 1);
            // Guard 1 is monthly, so typing the code alone fills valid dates and the commit needs
            // nothing more.
            n->E_SYAIN_CD->setText(u"G1"_s);
            n->A_COMMIT->trigger();
            return n->result();
        });
        w.A_INSERT->trigger();
        EXPECT_TRUE(messages(s).isEmpty());
    }
    // January 2011 under the monthly rule: the period starts on 21 December 2010 and is paid on 25
    // February 2011.
    EXPECT_EQ(seen, (QStringList{u"新規"_s, guard(1), u"2011-02-25"_s, u"2010-12-21"_s}));
    // One statement from the set-up and one saved by the editor: the list was read again after the
    // editor returned.
    EXPECT_EQ(w.SB_COUNT->text(), u"2 件"_s);
    // A cancelled dialog opens nothing.
    seen.clear();
    {
        Msg::Script s;
        s.dialog([](QDialog *) { return int(QDialog::Rejected); });
        w.A_INSERT->trigger();
    }
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(KyuyoList, LaterReadersUseTheLastLoadsStatementAndValues)
{
    statement(901, {.guard = 1});
    statement(902, {.guard = 2});
    statement(903, {.guard = 4});
    // Of the three guards only the first is paid monthly; the second is weekly and the third has
    // no pay type, so one statement is listed.
    TF_kyuyo &w = openList(2011, 1, [](TF_kyuyo_sql &d) {
        d.SetUsed(TF_kyuyo_sql::ShikyuKubunRow, true);
        d.row(TF_kyuyo_sql::ShikyuKubunRow).choice->setCurrentText(u"月払い"_s);
    });
    const QStringList shown = listed();
    EXPECT_EQ(shown.size(), 1);
    // A cancelled showing unticks the pay type and changes the month.
    search([](TF_kyuyo_sql &d) {
        d.SetUsed(TF_kyuyo_sql::ShikyuKubunRow, false);
        d.E_M->setValue(5);
    }, false);
    // A second data set on the same provider, prepared from the list's query the way a later
    // reader would do it.
    ds::ClientDataSet pick(QString(), &kyuyo->DSP_VIEW);
    w.PrepareListQuery(pick);
    pick.open();
    QStringList picked;
    for (int pos = 0; pos < pick.visibleRowCount(); ++pos) picked << pick.valueAt(pos, pick.fieldByName(u"KYUYO_ID"_s)).toString();
    // Had the query followed the dialog as it now stands, it would have asked for month 5, where
    // nothing is stored.
    EXPECT_EQ(picked, shown);
}

TEST_F(KyuyoList, ThePayActionOpensTheListWithItsConditions)
{
    statement(901, {.guard = 1});
    // Must live until the wait below is over, because the list brings up its dialog some time
    // after the action was triggered.
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *c = qobject_cast<TF_kyuyo_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->E_Y->setValue(2011);
        c->E_M->setValue(1);
        c->A_COMMIT->trigger();
        return d->result();
    });
    showActive(main.get());
    main->A(u"A_KYUYO"_s)->trigger();
    auto *w = qobject_cast<TF_kyuyo *>(F_kyuyo.data());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Conditions()->parent(), w);
    // The rows are read through the fixture's own module, which the window opened from the menu
    // fills as well.
    ASSERT_TRUE(QTest::qWaitFor([this] { return listed().size() == 1; }, 3000));
    // A second trigger brings the same window forward.
    main->A(u"A_KYUYO"_s)->trigger();
    EXPECT_EQ(F_kyuyo.data(), w);
    EXPECT_TRUE(main->A(u"A_KYUYO"_s)->isEnabled());
}

TEST_F(KyuyoList, ActivationRereadsWhileAutoRefreshIsOn)
{
    statement(901, {.guard = 1});
    TF_kyuyo &w = openList(2011, 1);
    EXPECT_EQ(listed().size(), 1);
    statement(902, {.guard = 2});
    // sendEvent delivers at once and does not take ownership, so one event on the stack can be
    // sent twice.
    QEvent activation(QEvent::ActivationChange);
    // The setting is held as text, "True" or "False", not as a bool.
    main->AutoRefresh = u"False"_s;
    QApplication::sendEvent(&w, &activation);
    // The second statement is already stored, but with the setting off the activation leaves the
    // list as it was.
    EXPECT_EQ(listed().size(), 1);
    main->AutoRefresh = u"True"_s;
    QApplication::sendEvent(&w, &activation);
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(w.SB_COUNT->text(), u"2 件"_s);
}

}

// A large negative net in the totals row: its sign and every digit, the box
// as wide as they need, also after it was made narrower; never a number cut
// on the left, never "###" for a figure that is not held.
TEST_F(KyuyoList, TheTotalsRowShowsALargeNegativeNetWhole)
{
    // Ten digits, the largest amount that fits the range, with a minus sign on top.
    statement(901, {.pay = -9999999999.0});
    TF_kyuyo &w = openList(2011, 1);
    QLineEdit *net = w.E_SUMS.at(6);
    // Checks by name that position 6 is the net box, so a change in the order of the boxes stops
    // the test here and not with a puzzling figure.
    ASSERT_EQ(net->objectName(), u"E_SUM_SASHIHIKI_KEI"_s);
    const QString whole = u"-9,999,999,999"_s;
    EXPECT_EQ(net->text(), whole);
    EXPECT_LE(NumberFit::widthFor(net, whole), net->width());
    // Far too narrow for the figure; the box must widen itself again without a new load.
    net->setFixedWidth(40);
    EXPECT_EQ(net->text(), whole);
    EXPECT_LE(NumberFit::widthFor(net, whole), net->width());
}

// The totals row shows every total whole, each box widened to it (a net of
// 1,035,477,518, a pay of two statements of -5,000,000,000); "###" is only a
// held line's, one stored past the range by an older version.
TEST_F(KyuyoList, TheTotalsRowShowsEveryTotalWholeAndHeldOnlyForAHeldLine)
{
    struct Case {
        double first, second;
        // Marks a first value that has to be stored past the range, which an ordinary insert is
        // not used for.
        bool olderFirst;
        const char *total;
    };
    const Case cases[] = {
        {1035477518.0, 0.0, false, "1,035,477,518"},
        {-5000000000.0, -5000000000.0, false, "-10,000,000,000"},
        {100000000000.0, 500.0, true, "###"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.total);
        exec(u"DELETE FROM T_KYUYO"_s);
        // For the held case the statement is first stored with 0 and then raised by the older
        // version's write. In the second case both values are within range while their sum has
        // eleven digits, and a sum that long is still shown whole.
        statement(901, {.guard = 1, .pay = c.olderFirst ? 0.0 : c.first});
        statement(902, {.guard = 2, .pay = c.second});
        if (c.olderFirst)
            execAsOlderVersion(u"UPDATE T_KYUYO SET SHIKYU_KEI = :P, SASHIHIKI_KEI = :P WHERE KYUYO_ID = :K"_s,
                               {{u"P"_s, c.first}, {u"K"_s, key(901)}});
        TF_kyuyo &w = openList(2011, 1);
        const QString total = QString::fromUtf8(c.total);
        // Gross and net are stored with the same value, so both boxes must show the same total.
        for (QLineEdit *box : {w.E_SUMS.at(3), w.E_SUMS.at(6)}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_EQ(box->text(), total);
            EXPECT_LE(NumberFit::widthFor(box, total), box->width());
        }
        // Closed before the next pass, because openList builds the new window before it lets go of
        // the old one.
        listWindow.reset();
    }
}
