// The training hours summary and its condition dialog.
#include "TrainingFixture.h"

#include "training/TF_kyoiku_j_syukei.h"
#include "training/TF_kyoiku_j_syukei_sql.h"
#include "ui/EditDialog.h"
#include "ui/Later.h"
#include "ui/TF_progress.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Guards A to E (B leaves on the first day, D the day before, E has no
// training); A, B and C work in W1 (key 1), B also in W2 (key 2).
class HoursSummary : public TrainingFixture {
protected:
    HoursSummary() : TrainingFixture(u"training-hours-summary"_s) {}
    // The base fixture runs first because addGuard, exec and main depend on what it prepares. The
    // rest goes in from guards to their work categories to the training records, and the main
    // window is activated last, so a test starts with complete data.
    void SetUp() override
    {
        TrainingFixture::SetUp();
        addGuard(1, u"0001"_s, u"隊員　Ａ"_s, u"えー"_s);
        addGuard(2, u"0002"_s, u"隊員　Ｂ"_s, u"びー"_s, K(1), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        addGuard(3, u"0003"_s, u"隊員　Ｃ"_s, u"しー"_s);
        addGuard(4, u"0004"_s, u"隊員　Ｄ"_s, u"でぃー"_s, K(1), QDateTime(QDate(2024, 4, 30), QTime(0, 0)));
        addGuard(5, u"0005"_s, u"隊員　Ｅ"_s, u"いー"_s);
        for (const auto &[guard, work] : {std::pair{1, 1}, {2, 1}, {3, 1}, {2, 2}})
            exec(u"INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES (:S, :G)"_s,
                 {{u"S"_s, K(guard)}, {u"G"_s, K(work)}});
        const QString current = u"現任教育"_s, special = u"新任教育（特例）"_s, general = u"新任教育（一般）"_s;
        // The dates probe the period's edges: record 3 falls on May 1 and record 4 on May 31, so
        // both must count, while record 7 on June 1 must not. Record 6 has zero hours, which is a
        // value and not an empty one: guard C's incumbent basic column has to read "0".
        addRecord(1, {2024, 5, 10}, current, 0, {}, 3, {1, 2});
        addRecord(2, {2024, 5, 11}, special, 1, K(1), 2, {1});
        addRecord(3, {2024, 5, 1}, general, 0, {}, 4, {2, 3});
        addRecord(4, {2024, 5, 31}, general, 1, K(2), 1.5, {2});
        addRecord(5, {2024, 5, 20}, current, 1, K(1), 2.5, {3});
        addRecord(6, {2024, 5, 21}, current, 0, {}, 0, {3});
        addRecord(7, {2024, 6, 1}, current, 0, {}, 6, {1});
        showActive(main.get());
    }
    void TearDown() override
    {
        // Inside the main window the summary sits in a parent frame, and deleting the frame takes
        // the summary with it; without a parent the window itself is deleted. Both must go before
        // the base fixture dismantles what they use.
        if (QWidget *w = F_kyoiku_j_syukei.data()) delete (w->parentWidget() ? w->parentWidget() : w);
        // Objects released with deleteLater() wait for an event loop, and none runs here, so their
        // deletion is forced now and not during a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TrainingFixture::TearDown();
    }
    // Writes one training record and a line for each attendee. kubun 0 is basic and 1
    // duty-specific training, and an empty work variant is stored as no work category. The hours
    // belong to the record, so each attendee is credited with all of them: record 1 gives 3 hours
    // to A and 3 to B.
    void addRecord(int id, QDate day, const QString &kind, int kubun, const QVariant &work, double hours,
                   const QList<int> &attendees)
    {
        exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID, G_SYOZOKU_ID, JIKAN)"
               " VALUES (:I, :N, :D, :S, :K, :G, :J)"_s,
             {{u"I"_s, K(id)}, {u"N"_s, u"R%1"_s.arg(id)}, {u"D"_s, QDateTime(day, QTime(0, 0))}, {u"S"_s, kind},
              {u"K"_s, kubun}, {u"G"_s, work}, {u"J"_s, hours}});
        for (int guard : attendees)
            exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES (:I, :S)"_s,
                 {{u"I"_s, K(id)}, {u"S"_s, K(guard)}});
    }
    // The period of May 2024 and what set adds, confirmed.
    static std::function<int(QDialog *)> answer(const std::function<void(TF_kyoiku_j_syukei_sql *)> &set = {},
                                                const QString &from = u"2024/05/01"_s,
                                                const QString &to = u"2024/05/31"_s)
    {
        // The copies are needed because the returned function is called later, when the dialog
        // comes up, and the arguments of answer() are gone by then.
        return [set, from, to](QDialog *d) {
            if (auto *c = qobject_cast<TF_kyoiku_j_syukei_sql *>(d)) {
                c->E_S_DATE->setText(from);
                c->E_E_DATE->setText(to);
                // Runs after the dates are filled in and before the commit, so a test can add
                // conditions or replace the dates and still have them in the same run.
                if (set) set(c);
                c->A_COMMIT->trigger();
            }
            // A dialog of another type is left untouched and its present result handed back.
            return d->result();
        };
    }
    // Opens the summary through the main window's action and answers its condition dialog. It
    // returns null when no summary window came up, so callers have to check the pointer before
    // using it.
    TF_kyoiku_j_syukei *open(const std::function<int(QDialog *)> &dialog = answer())
    {
        // The script must be in place before the trigger, because the dialog is answered while the
        // action is still executing.
        Msg::Script s;
        s.dialog(dialog);
        main->A(u"A_KYOIKU_J_SYUKEI"_s)->trigger();
        auto *w = qobject_cast<TF_kyoiku_j_syukei *>(F_kyoiku_j_syukei.data());
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        // The window can exist before its figures do. Waiting for a finished search keeps the
        // tests from reading a half-filled list.
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->Searched() && !w->Running(); }, 3000));
        return w;
    }
    // Runs the summary again in the window that is already open. Unlike open() it does not wait
    // afterwards; the tests that read the rows straight away rely on A_SQLExecute() having
    // completed the run.
    static void search(TF_kyoiku_j_syukei *w, const std::function<int(QDialog *)> &dialog)
    {
        Msg::Script s;
        s.dialog(dialog);
        w->A_SQLExecute();
    }
    // Each listed guard's code with his hours (new-hire basic and duty-specific,
    // incumbent basic and duty-specific, total), "-" for an empty one.
    QMap<QString, QStringList> rows()
    {
        // The map orders the guards by code whatever the order of the data set, so it cannot be
        // used to check sorting. Filling it also moves the data set's cursor to the end.
        QMap<QString, QStringList> out;
        ds::ClientDataSet &d = kyoiku->CDS_KYOIKU_J_SYUKEI;
        if (!d.isActive()) return out;
        for (d.first(); !d.eof(); d.next()) {
            QStringList hours;
            for (const char *f : {"SHINNIN1", "SHINNIN2", "GENNIN1", "GENNIN2", "SUM_JIKAN"}) {
                const ds::Field &field = d.fieldByName(QString::fromLatin1(f));
                // Null and zero are kept apart: "-" means that no hours were found, "0" that the
                // hours add up to zero.
                hours << (field.isNull() ? u"-"_s : QString::number(field.asFloat()));
            }
            out.insert(d.fieldByName(u"SYAIN_CD"_s).asString(), hours);
        }
        return out;
    }
    static QStringList totals(TF_kyoiku_j_syukei *w)
    {
        QStringList out;
        for (QLineEdit *e : {w->E_SUM_SHINNIN1, w->E_SUM_SHINNIN2, w->E_SUM_GENNIN1, w->E_SUM_GENNIN2, w->E_SUM_SUM_JIKAN})
            out << QString::number(e->text().remove(u',').toDouble());
        return out;
    }
};

TEST_F(HoursSummary, EveryGuardStillEmployedWithHisHoursPerKind)
{
    TF_kyoiku_j_syukei *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Sql()->windowTitle(), u"教育時間集計条件"_s);
    // B is still listed because he leaves on the first day of the period, and D is absent because
    // he left the day before. B's row adds record 3 (4), record 4 (1.5) and record 1 (3) to 8.5. E
    // has no training but keeps his row, with a total that is empty and not 0.
    const QMap<QString, QStringList> expected{
        {u"0001"_s, {u"-"_s, u"2"_s, u"3"_s, u"-"_s, u"5"_s}},
        {u"0002"_s, {u"4"_s, u"1.5"_s, u"3"_s, u"-"_s, u"8.5"_s}},
        {u"0003"_s, {u"4"_s, u"-"_s, u"0"_s, u"2.5"_s, u"6.5"_s}},
        {u"0005"_s, {u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s}},
    };
    EXPECT_EQ(rows(), expected);
    // Column sums over the four listed guards: 4 + 4 = 8, 2 + 1.5 = 3.5, 3 + 3 + 0 = 6, 2.5, and 5
    // + 8.5 + 6.5 = 20 for the totals.
    EXPECT_EQ(totals(w), (QStringList{u"8"_s, u"3.5"_s, u"6"_s, u"2.5"_s, u"20"_s}));
    EXPECT_EQ(w->L_KIKAN->text(), u"【2024/05/01～2024/05/31】"_s);
    EXPECT_EQ(w->L_G_SYOZOKU->text(), u"【すべての業務別教育】"_s);
    EXPECT_EQ(w->SB_COUNT->text(), u"4 件"_s);
    EXPECT_TRUE(w->A_EXCEL->isEnabled());
    EXPECT_TRUE(w->A_PRINT->isEnabled());
    EXPECT_TRUE(w->A_LOAD->isEnabled());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(main->isEnabled());

    // W1: its guards only; duty-specific hours of W1's records only.
    search(w, answer([](TF_kyoiku_j_syukei_sql *c) {
        c->SetUsed(TF_kyoiku_j_syukei_sql::RowGSyozoku, true);
        c->E_G_SYOZOKU_CD->setText(u"1"_s);
    }));
    // Record 4 belongs to W2, so B loses its 1.5 hours and falls from 8.5 to 7. The basic records
    // carry no work category and go on counting. E works in no category and drops out of the list.
    const QMap<QString, QStringList> w1{
        {u"0001"_s, {u"-"_s, u"2"_s, u"3"_s, u"-"_s, u"5"_s}},
        {u"0002"_s, {u"4"_s, u"-"_s, u"3"_s, u"-"_s, u"7"_s}},
        {u"0003"_s, {u"4"_s, u"-"_s, u"0"_s, u"2.5"_s, u"6.5"_s}},
    };
    EXPECT_EQ(rows(), w1);
    EXPECT_EQ(w->L_G_SYOZOKU->text(), u"【施設警備業務】"_s);
}

// A title click sorts descending first; a new run is in code order again.
TEST_F(HoursSummary, TitleSortUntilTheNextRun)
{
    TF_kyoiku_j_syukei *w = open();
    ASSERT_TRUE(w);
    ds::ClientDataSet &d = kyoiku->CDS_KYOIKU_J_SYUKEI;
    // Reads the codes in the data set's own order, which rows() would hide by sorting them.
    const auto codes = [&d] {
        QStringList out;
        for (d.first(); !d.eof(); d.next()) out << d.fieldByName(u"SYAIN_CD"_s).asString();
        return out;
    };
    w->TitleBtnClick(u"SUM_JIKAN"_s);
    // The totals are 8.5, 6.5, 5 and empty, so E comes last when descending and first when
    // ascending: an empty total sorts below any number.
    EXPECT_EQ(codes(), (QStringList{u"0002"_s, u"0003"_s, u"0001"_s, u"0005"_s}));
    w->TitleBtnClick(u"SUM_JIKAN"_s);
    EXPECT_EQ(codes(), (QStringList{u"0005"_s, u"0001"_s, u"0003"_s, u"0002"_s}));
    search(w, answer());
    EXPECT_EQ(codes(), (QStringList{u"0001"_s, u"0002"_s, u"0003"_s, u"0005"_s}));
}

// Each case: the conditions, the guards listed.
TEST_F(HoursSummary, GuardConditions)
{
    TF_kyoiku_j_syukei *w = open();
    ASSERT_TRUE(w);
    using C = TF_kyoiku_j_syukei_sql;
    struct Case {
        const char *name;
        std::function<void(C *)> set;
        QStringList listed;
    };
    // "Is" without a code means that the guard has no work category row, which fits E alone. "Is
    // not W2" rejects a guard who has any W2 row, so B is left out although he also works in W1.
    // An unknown code lists nobody instead of dropping the condition.
    const QList<Case> cases{
        {"affiliation is, without a code", [](C *c) { c->SetUsed(C::RowSyozoku, true); c->E_SYOZOKU_CD->clear(); }, {}},
        {"affiliation is not, without a code",
         [](C *c) {
             c->SetUsed(C::RowSyozoku, true);
             c->row(C::RowSyozoku).op->setCurrentText(ConditionOp::IsNot);
         },
         {u"0001"_s, u"0002"_s, u"0003"_s, u"0005"_s}},
        {"work category is, without a code: no row at all",
         [](C *c) { c->SetUsed(C::RowGSyozoku, true); c->E_G_SYOZOKU_CD->clear(); }, {u"0005"_s}},
        {"work category is not W2",
         [](C *c) {
             c->SetUsed(C::RowGSyozoku, true);
             c->E_G_SYOZOKU_CD->setText(u"2"_s);
             c->row(C::RowGSyozoku).op->setCurrentText(ConditionOp::IsNot);
         },
         {u"0001"_s, u"0003"_s, u"0005"_s}},
        {"work category of an unknown code", [](C *c) { c->SetUsed(C::RowGSyozoku, true); c->E_G_SYOZOKU_CD->setText(u"ZZ"_s); },
         {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        search(w, answer([&k](C *c) {
            // Both rows go back to unused with their first operator before the case applies its
            // own settings, so no case inherits them from the one before. The code boxes are not
            // reset here.
            for (int i : {C::RowGSyozoku, C::RowSyozoku}) {
                c->SetUsed(i, false);
                c->row(i).op->setCurrentIndex(0);
            }
            k.set(c);
        }));
        // The keys come out of the map in ascending order, so the expected codes must be written
        // in that order too.
        EXPECT_EQ(rows().keys(), k.listed);
    }
}

TEST_F(HoursSummary, RecordHoursCountNotTheirLinesNorEmptyHours)
{
    addRecord(8, {2024, 7, 2}, u"現任教育"_s, 0, {}, 5, {1});
    exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, JIKAN) VALUES (:I, :S, 'x', 3.5)"_s,
         {{u"I"_s, K(8)}, {u"S"_s, K(1)}});
    // A record without hours leaves its column empty.
    addRecord(10, {2024, 7, 3}, u"新任教育（一般）"_s, 0, {}, 0, {1});
    // addRecord() takes the hours as a double and cannot store null, so the value is emptied
    // afterwards.
    exec(u"UPDATE T_KYOIKU_J SET JIKAN = NULL WHERE JISSHI_ID = :I"_s, {{u"I"_s, K(10)}});
    // July keeps the May and June records of SetUp() out, which leaves records 8 and 10.
    TF_kyoiku_j_syukei *w = open(answer({}, u"2024/07/01"_s, u"2024/07/31"_s));
    ASSERT_TRUE(w);
    EXPECT_EQ(rows().value(u"0001"_s), (QStringList{u"-"_s, u"-"_s, u"5"_s, u"-"_s, u"5"_s}));
    // A period that is no date is refused in the dialog.
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *c = qobject_cast<TF_kyoiku_j_syukei_sql *>(d);
        c->E_E_DATE->setText(u"2024/13/01"_s);
        c->A_COMMIT->trigger();
        EXPECT_FALSE(c->OkFlg);
        // The refused commit leaves the dialog unconfirmed, so the script has to end it by
        // rejecting.
        return int(QDialog::Rejected);
    });
    s.answer(Msg::Ok);
    w->A_SQLExecute();
    EXPECT_TRUE(texts(s).contains(u"日付として認識できません。"_s));
}

TEST_F(HoursSummary, CancelAfterTheFirstColumnLeavesTheOthersEmpty)
{
    TF_kyoiku_j_syukei *w = open();
    ASSERT_TRUE(w);
    // The cancel button pressed while the first column is being filled.
    search(w, [](QDialog *d) {
        // The progress window does not exist while the condition dialog is still being answered.
        // The timer puts the cancel off until the run next processes events, and the pointer is
        // checked in case no run is going on.
        QTimer::singleShot(0, [] {
            if (F_progress) F_progress->SetCancelFlg(true);
        });
        return answer()(d);
    });
    // The total adds up what was filled before the cancel: B shows 4 and not 8.5. The other
    // columns stay empty instead of showing 0, and the guards without hours in the first column
    // keep their rows.
    const QMap<QString, QStringList> expected{
        {u"0001"_s, {u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s}},
        {u"0002"_s, {u"4"_s, u"-"_s, u"-"_s, u"-"_s, u"4"_s}},
        {u"0003"_s, {u"4"_s, u"-"_s, u"-"_s, u"-"_s, u"4"_s}},
        {u"0005"_s, {u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s}},
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(F_progress);
}

// The connection lost after the first column: the error shown, both windows
// usable, the first column kept.
TEST_F(HoursSummary, DatabaseErrorDuringAColumnKeepsTheFilledOnes)
{
    TF_kyoiku_j_syukei *w = open();
    ASSERT_TRUE(w);
    Msg::Script s;
    s.dialog([](QDialog *d) {
        // Closing the connection at once would stop the run before it began. Deferred by the
        // timer, it hits the run after the first column, as the rows expected below show.
        QTimer::singleShot(0, [] { DM_db_kyoiku->connection().close(); });
        return answer()(d);
    });
    s.answer(Msg::Ok);
    w->A_SQLExecute();
    // Opened again before the checks, so that the rest of the test and TearDown() have a working
    // connection.
    DM_db_kyoiku->connection().open();
    // One record is the condition dialog and the other the error, so the failure is reported once
    // and not again for each remaining column.
    EXPECT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records.value(1).icon, Msg::IconError);
    EXPECT_EQ(rows().value(u"0002"_s), (QStringList{u"4"_s, u"-"_s, u"-"_s, u"-"_s, u"4"_s}));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(F_progress);
}

TEST_F(HoursSummary, GuardDialogNeedsItsRight)
{
    TF_kyoiku_j_syukei *w = open();
    ASSERT_TRUE(w);
    // The summary goes by the main window's guard action: with that disabled, the message is the
    // only thing to appear and no guard dialog opens.
    main->A(u"A_M_SYAIN"_s)->setEnabled(false);
    Msg::Script s;
    s.answer(Msg::Ok);
    w->A_LOAD->trigger();
    EXPECT_EQ(texts(s), QStringList{u"実行する権限がありません。"_s});
}

// With AutoRefresh an activation runs the summary again once, 200 ms later.
TEST_F(HoursSummary, ActivationRerunsOnAutoRefresh)
{
    TF_kyoiku_j_syukei *w = open();
    ASSERT_TRUE(w);
    // Added after the first run, so E's new hour can show up only through another run. That tells
    // a real rerun from a list that was merely left standing.
    addRecord(9, {2024, 5, 15}, u"現任教育"_s, 0, {}, 1, {5});
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        main->AutoRefresh = automatic ? u"True"_s : u"False"_s;
        // The emptied period label serves as a marker: a run writes it again, and without a run it
        // stays empty.
        w->L_KIKAN->clear();
        // Counting the difference keeps the check independent of delayed calls that other objects
        // may have waiting.
        const int before = Later::pending();
        w->FormActivate();
        EXPECT_EQ(Later::pending() - before, automatic ? 1 : 0);
        Later::runPending();   // the pause ends now
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->Running(); }, 3000));
        EXPECT_EQ(!w->L_KIKAN->text().isEmpty(), automatic);
        EXPECT_EQ(rows().value(u"0005"_s).value(2), automatic ? u"1"_s : u"-"_s);
    }
    // No further run follows by itself.
    w->L_KIKAN->clear();
    Later::runPending();
    EXPECT_TRUE(w->L_KIKAN->text().isEmpty());
}

}

// Each run ends on the first guard: F2 right after it opens him.
TEST_F(HoursSummary, F2AfterARunOpensTheFirstGuard)
{
    TF_kyoiku_j_syukei *w = open();
    ASSERT_TRUE(w);
    // Presses F2 in the grid and returns the key of the guard whose dialog opens, or an empty
    // string if none does. The dialog is rejected, so the data stays as it was and the helper can
    // be used twice.
    const auto openedByF2 = [&] {
        QString opened;
        Msg::Script s;
        s.dialog([&](QDialog *d) {
            if (auto *e = qobject_cast<EditDialog *>(d)) opened = e->Id();
            return int(QDialog::Rejected);
        });
        showActive(main.get());   // the run's progress window took the activation
        w->RxDBGrid1->setFocus();
        QTest::keyClick(w->RxDBGrid1, Qt::Key_F2);
        return opened;
    };
    EXPECT_EQ(openedByF2(), K(1));
    search(w, answer());
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->Running(); }, 3000));
    // Read without moving the cursor, since its position is what is being tested. A call to rows()
    // before this point would leave it at the end.
    EXPECT_EQ(kyoiku->CDS_KYOIKU_J_SYUKEI.fieldByName(u"SYAIN_CD"_s).asString(), u"0001"_s);
    EXPECT_EQ(openedByF2(), K(1));
}
