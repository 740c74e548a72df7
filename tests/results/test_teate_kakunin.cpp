// The allowance check table: its query, deletion, editing and the opening
// from the results lists.
#include "SyainFixture.h"

#include "results/ResultsListWindow.h"
#include "results/TF_jisseki_syain.h"
#include "results/TF_jisseki_syain_sql.h"
#include "results/TF_ap_jisseki.h"
#include "results/TF_teate_kakunin.h"
#include "results/TF_teate_kakunin_sql.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include "core/dataset/ClientDataSet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Allowances of the guards' January rows:
//   J1 S1 1/5 row M2 現場手当(業務別) 1000      D1 S1 1/5 通勤手当(日別) 200
//   J2 S2 1/5 row M5 現場手当 500, paid (locked)
//   J3 S1 1/6 row M1 調整手当(月別) 300        D2 S3 1/6 通勤手当 400
class TeateKakunin : public SyainFixture {
protected:
    // The three id helpers use separate offsets, so teate(1) is id(51), job(1) is id(801) and
    // perDay(1) is id(901). The list shows both kinds of allowance in one TEATE1_ID column, so job
    // and perDay keys must not overlap or the key comparisons could not tell them apart.
    static QString teate(int n) { return id(50 + n); }
    static QString job(int n) { return id(800 + n); }
    static QString perDay(int n) { return id(900 + n); }

    // The fixture's own rows go in first, because the allowances refer to its guards, control
    // records, detail rows, site and affiliation by id.
    void seed() override
    {
        SyainFixture::seed();
        const char *types[][3] = {{"01", "現場手当", "業務別"}, {"02", "通勤手当", "日別"}, {"03", "調整手当", "月別"}};
        for (int i = 0; i < 3; ++i)
            exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES (:I, :C, :N, :K)"_s,
                 {{"I", teate(i + 1)}, {"C", QString::fromUtf8(types[i][0])}, {"N", QString::fromUtf8(types[i][1])}, {"K", QString::fromUtf8(types[i][2])}});
        // The members follow the order of the braces below: Job{2, 5, 2, 1, 5, 1, 500, true} is
        // job(2) on row(5), guard(2), record(1), January 5, type teate(1), amount 500, locked. An
        // unlocked row gets NULL in K_SUMI_FLG, not '0'.
        struct Job { int n, row, guard, record, day, type; double amount; bool locked; };
        for (const Job &j : {Job{1, 2, 1, 1, 5, 1, 1000, false}, Job{2, 5, 2, 1, 5, 1, 500, true},
                             Job{3, 1, 1, 2, 6, 3, 300, false}})
            exec(u"INSERT INTO T_KANSEI_TEATE (TEATE1_ID, KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID,"
                   " SYOZOKU_ID, TEATE_ID, KINGAKU, K_SUMI_FLG) VALUES (:I, :K, :M, :D, :S, :G, :A, :T, :KIN, :L)"_s,
                 {{"I", job(j.n)}, {"K", record(j.record)}, {"M", row(j.row)}, {"D", day(1, j.day)},
                  {"S", guard(j.guard)}, {"G", Site}, {"A", AffA}, {"T", teate(j.type)}, {"KIN", j.amount},
                  {"L", j.locked ? QVariant(u"1"_s) : QVariant()}});
        // Per-day allowances go to their own table, and no control record, detail row or site is
        // stored with them. That is why a site condition can never match them and why their entry
        // opens without a record id.
        struct Day { int n, guard, day; double amount; };
        for (const Day &d : {Day{1, 1, 5, 200}, Day{2, 3, 6, 400}})
            exec(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, SYOZOKU_ID, TEATE_ID, KINGAKU)"
                   " VALUES (:I, :D, :S, :A, :T, :KIN)"_s,
                 {{"I", perDay(d.n)}, {"D", day(1, d.day)}, {"S", guard(d.guard)}, {"A", AffA}, {"T", teate(2)},
                  {"KIN", d.amount}});
    }

    // Sets the period to January 2011, which covers all seeded rows, but runs no query. A test
    // ticks its extra lines first and then calls A_EXECSQLExecute.
    std::unique_ptr<TF_teate_kakunin> window()
    {
        auto w = std::make_unique<TF_teate_kakunin>();
        w->resize(900, 500);
        w->Conditions()->E_S_DATE->setText(u"2011/01/01"_s);
        w->Conditions()->E_E_DATE->setText(u"2011/01/31"_s);
        return w;
    }
    // The result set belongs to the shared jisseki module, not to a window. When two windows
    // exist, this shows what the latest query left there.
    ds::ClientDataSet &list() { return jisseki->CDS_TEATE_KAKUNIN; }
    // Fills whichever input the line has, an edit field or a choice box, and then the operator.
    // findText gives -1 for a text that is not in the box, which clears the selection instead of
    // failing, so values must match the items exactly.
    static void tick(TF_teate_kakunin_sql &c, int line, const QString &value, const QString &op)
    {
        c.SetUsed(line, true);
        const ConditionDialog::Row &r = c.row(line);
        if (r.edit) r.edit->setText(value);
        if (r.choice) r.choice->setCurrentIndex(r.choice->findText(value));
        r.op->setCurrentIndex(r.op->findText(op));
    }
    // Returns the count as text, so callers compare with "1" for a row still in the table and "0"
    // for a deleted one.
    QString exists(const char *table, const char *key, const QString &value)
    {
        return committed(u"SELECT COUNT(*) FROM %1 WHERE %2 = '%3'"_s.arg(QString::fromUtf8(table), QString::fromUtf8(key), value)).toString();
    }
};

TEST_F(TeateKakunin, QueryAsTableOfCases)
{
    using namespace ConditionOp;
    using R = TF_teate_kakunin_sql::RowIndex;
    struct Case {
        const char *what;
        QList<std::tuple<int, const char *, QString>> lines;   // line, value, operator
        QStringList keys;
        const char *total;
    };
    // Totals are the sums of the expected rows: 1000 + 200 + 500 + 300 + 400 gives 2,400, and a
    // site leaves 1000 + 500 + 300 = 1,800. "Not per job" leaves J3 alone, as the per-day rows
    // drop out as well. An unknown guard matches nothing with "is" but excludes nobody with "is
    // not".
    const QList<Case> cases = {
        {"no condition: both kinds by date and guard, per job first", {},
         {job(1), perDay(1), job(2), job(3), perDay(2)}, "2,400"},
        {"a site line lists per-job allowances only", {{R::Genba, "G1", Is}}, {job(1), job(2), job(3)}, "1,800"},
        {"kind is not per job", {{R::KikanKubun, "業務別", IsNot}}, {job(3)}, "300"},
        {"kind per day", {{R::KikanKubun, "日別", Is}}, {perDay(1), perDay(2)}, "600"},
        {"a guard", {{R::Syain, "S1", Is}}, {job(1), perDay(1), job(3)}, "1,500"},
        {"an unknown guard", {{R::Syain, "ZZ", Is}}, {}, ""},
        {"not an unknown guard", {{R::Syain, "ZZ", IsNot}}, {job(1), perDay(1), job(2), job(3), perDay(2)}, "2,400"},
        {"an allowance type", {{R::Teate, "02", Is}}, {perDay(1), perDay(2)}, "600"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so that lines ticked by one case do not narrow the next.
        auto w = window();
        for (const auto &[line, value, op] : c.lines) tick(*w->Conditions(), line, QString::fromUtf8(value), op);
        w->A_EXECSQLExecute();
        // Per-day rows carry their TEATE2_ID in this column, so one key list checks both kinds and
        // their order.
        EXPECT_EQ(keys(list(), "TEATE1_ID"), c.keys);
        // With no rows the total is an empty text, not "0".
        EXPECT_EQ(w->E_SUM_KINGAKU->text(), QString::fromUtf8(c.total));
        EXPECT_EQ(w->A_LOAD->isEnabled(), !c.keys.isEmpty());
        EXPECT_EQ(w->A_DELETE->isEnabled(), !c.keys.isEmpty());
    }
}

TEST_F(TeateKakunin, MonthlyKindGivesAnEmptyListAndTheLabelNamesTheLines)
{
    auto w = window();
    tick(*w->Conditions(), TF_teate_kakunin_sql::KikanKubun, u"月別"_s, ConditionOp::Is);
    w->A_EXECSQLExecute();
    // For the monthly kind the data set is not even open, so code that runs after such a query
    // cannot count on an active list.
    EXPECT_FALSE(list().isActive());
    EXPECT_EQ(w->SB_COUNT->text(), u"0 件"_s);
    EXPECT_FALSE(w->A_LOAD->isEnabled());
    // The label gives the period with weekdays and then the ticked lines, parted by full-width
    // spaces. The second window below shows that site and guard appear by name although their
    // codes were entered, in the order site, guard, kind.
    EXPECT_EQ(w->L_KIKAN->text(), u"2011/01/01(土)～2011/01/31(月)　　【月別手当】"_s);

    auto v = window();
    tick(*v->Conditions(), TF_teate_kakunin_sql::Genba, u"G1"_s, ConditionOp::Is);
    tick(*v->Conditions(), TF_teate_kakunin_sql::Syain, u"S1"_s, ConditionOp::Is);
    tick(*v->Conditions(), TF_teate_kakunin_sql::KikanKubun, u"業務別"_s, ConditionOp::Is);
    v->A_EXECSQLExecute();
    // J3's type is monthly: not a per-job kind.
    EXPECT_EQ(keys(list(), "TEATE1_ID"), (QStringList{job(1)}));
    EXPECT_EQ(v->L_KIKAN->text(), u"2011/01/01(土)～2011/01/31(月)　　駅前工事　　佐藤　太郎　　【業務別手当】"_s);
}

TEST_F(TeateKakunin, DeleteRefusesLockedAllowancesAndReReadsTheList)
{
    auto w = window();
    w->A_EXECSQLExecute();
    // Locked as listed: refused before any question.
    ASSERT_TRUE(list().locate(u"TEATE1_ID"_s, job(2)));
    {
        // No answer is queued, since the refusal should be the single message and the delete
        // question must not come up.
        Msg::Script script;
        w->A_DELETE->trigger();
        ASSERT_EQ(script.records.size(), 1);
        EXPECT_EQ(script.records.at(0).text, TF_teate_kakunin::lockedText());
    }
    // Locked by payroll after the list was read: refused too.
    exec(u"UPDATE T_KANSEI_TEATE SET K_SUMI_FLG = '1' WHERE TEATE1_ID = '%1'"_s.arg(job(1)));
    ASSERT_TRUE(list().locate(u"TEATE1_ID"_s, job(1)));
    {
        // The list was read before the update and still holds J1 as unlocked, so this refusal has
        // to come from a new look at the table at delete time.
        Msg::Script script;
        w->A_DELETE->trigger();
        ASSERT_EQ(script.records.size(), 1);
        EXPECT_EQ(script.records.at(0).text, TF_teate_kakunin::lockedText());
    }
    EXPECT_EQ(exists("T_KANSEI_TEATE", "TEATE1_ID", job(1)), u"1"_s);
    // "No" keeps it; "Yes" deletes it and the total follows.
    ASSERT_TRUE(list().locate(u"TEATE1_ID"_s, perDay(2)));
    {
        Msg::Script script;
        script.answer(Msg::No);
        w->A_DELETE->trigger();
        EXPECT_EQ(script.records.at(0).text, TF_teate_kakunin::questionText());
    }
    EXPECT_EQ(exists("T_KANSEI_TEATE_HI", "TEATE2_ID", perDay(2)), u"1"_s);
    ASSERT_TRUE(list().locate(u"TEATE1_ID"_s, job(3)));
    {
        Msg::Script script;
        script.answer(Msg::Yes);
        w->A_DELETE->trigger();
        // The question is the one message: a successful delete reports nothing more.
        EXPECT_EQ(script.records.size(), 1);
    }
    EXPECT_EQ(exists("T_KANSEI_TEATE", "TEATE1_ID", job(3)), u"0"_s);
    EXPECT_EQ(keys(list(), "TEATE1_ID"), (QStringList{job(1), perDay(1), job(2), perDay(2)}));
    // 2,400 less the 300 of J3. J1 stays in the list and in the sum although it is locked by now.
    EXPECT_EQ(w->E_SUM_KINGAKU->text(), u"2,100"_s);
    EXPECT_EQ(w->SB_COUNT->text(), u"4 件"_s);
}

TEST_F(TeateKakunin, AFailedDeleteShowsItsMessage)
{
    auto w = window();
    w->A_EXECSQLExecute();
    ASSERT_TRUE(list().locate(u"TEATE1_ID"_s, perDay(1)));
    // The list is read before this guard starts its transaction, so the delete is the step that
    // meets the busy connection. The guard lives to the end of the test.
    fb::TransactionGuard busy(dm->SQLC_DB);   // the delete needs a connection without a transaction
    Msg::Script script;
    script.answer(Msg::Yes);
    w->A_DELETE->trigger();
    // The first record is the question answered with Yes, the second the error. The list keeps all
    // five rows afterwards.
    ASSERT_EQ(script.records.size(), 2);
    EXPECT_EQ(script.records.at(1).text, u"削除エラーが発生しました。"_s);
    EXPECT_EQ(script.records.at(1).icon, Msg::IconError);
    EXPECT_EQ(keys(list(), "TEATE1_ID").size(), 5);
}

TEST_F(TeateKakunin, EditOpensTheGuardOnTheListedPeriodWhenAllowed)
{
    auto w = window();
    w->A_EXECSQLExecute();
    QList<results::GuardResults> opened;
    bool saves = false;
    // Stands in for opening the entry window: it records the request and returns whether something
    // was saved. saves is captured by reference, so setting it later changes the answer of the
    // same hook.
    w->openEntry = [&](const results::GuardResults &r) {
        opened << r;
        return saves;
    };
    ASSERT_TRUE(list().locate(u"TEATE1_ID"_s, job(1)));
    // The dialog changed afterwards (and cancelled): the listed period holds.
    w->Conditions()->E_S_DATE->setText(u"2011/02/01"_s);
    w->A_LOAD->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).syainId, guard(1));
    EXPECT_EQ(opened.at(0).kanseiId, record(1));
    EXPECT_EQ(opened.at(0).start, QDate(2011, 1, 1));
    EXPECT_EQ(opened.at(0).end, QDate(2011, 1, 31));
    // A per-day row has no control record.
    ASSERT_TRUE(list().locate(u"TEATE1_ID"_s, perDay(1)));
    w->A_LOAD->trigger();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened.at(1).kanseiId.isEmpty());
    // Without the right to the results by guard nothing opens.
    QAction *right = main->A(u"A_JISSEKI_SYAIN"_s);
    ASSERT_TRUE(right);
    // The action belongs to the main window, not to this one, so it is enabled again below before
    // the last load.
    right->setEnabled(false);
    w->A_LOAD->trigger();
    EXPECT_EQ(opened.size(), 2);
    right->setEnabled(true);
    // A save there reads the list again (with the dialog as it stands).
    w->Conditions()->E_S_DATE->setText(u"2011/01/01"_s);
    exec(u"DELETE FROM T_KANSEI_TEATE_HI WHERE TEATE2_ID = '%1'"_s.arg(perDay(2)));
    // The start date had to go back to January first, since the re-read uses the dialog and
    // February would find none of the rows. The row deleted directly in the table shows that a
    // re-read happened: 2,400 - 400 = 2,000 on four lines.
    saves = true;
    w->A_LOAD->trigger();
    EXPECT_EQ(w->SB_COUNT->text(), u"4 件"_s);
    EXPECT_EQ(w->E_SUM_KINGAKU->text(), u"2,000"_s);
}

TEST_F(TeateKakunin, OpenedFromTheResultsListKeepsAnEarlierKind)
{
    // This local hides the fixture's list(), hence this->list() for the allowance rows below.
    TF_jisseki_syain list;
    list.Conditions()->E_S_DATE->setText(u"2011/01/01"_s);
    list.Conditions()->E_E_DATE->setText(u"2011/01/31"_s);
    list.A_EXECSQLExecute();
    // The current row supplies the guard for the opening, so S1 must be selected before the action
    // is triggered.
    ASSERT_TRUE(jisseki->CDS_Q_JISSEKI_SYAIN.locate(u"SYAIN_ID"_s, guard(1)));
    Msg::Script script;
    list.A_TEATE_KAKUNIN_D->trigger();
    auto *w = qobject_cast<TF_teate_kakunin *>(F_teate_kakunin.data());
    ASSERT_TRUE(w);
    EXPECT_EQ(keys(this->list(), "TEATE1_ID"), (QStringList{perDay(1)}));
    EXPECT_TRUE(w->A_PRINT->isEnabled());
    list.A_TEATE_KAKUNIN_A->trigger();
    // The second action reuses the open window and leaves the kind at 日別, so the same single row
    // is listed again.
    EXPECT_EQ(w->Conditions()->KindItem(), u"日別"_s);
    EXPECT_EQ(keys(this->list(), "TEATE1_ID"), (QStringList{perDay(1)}));
    EXPECT_EQ(script.unexpectedCount(), 0);
    delete w;

    // From the list by site: the site line ticked with its code; a later
    // "すべて" keeps the kind, the per-day allowances drop out under a site.
    auto v = window();
    v->FromResultsList(true, u"G1"_s, QDate(2011, 1, 1), QDate(2011, 1, 31), u"業務別"_s);
    // J3 is also on this site, but its type is monthly, so the per-job kind leaves it out.
    EXPECT_EQ(keys(this->list(), "TEATE1_ID"), (QStringList{job(1), job(2)}));
    v->FromResultsList(true, u"G1"_s, QDate(2011, 1, 1), QDate(2011, 1, 31), u"すべて"_s);
    EXPECT_EQ(v->Conditions()->KindItem(), u"業務別"_s);
    EXPECT_TRUE(v->Conditions()->isUsed(TF_teate_kakunin_sql::Genba));
    EXPECT_EQ(v->L_KIKAN->text(), u"2011/01/01(土)～2011/01/31(月)　　駅前工事　　【業務別手当】"_s);
}

}

TEST_F(TeateKakunin, TheReportFollowsTheSortedList)
{
    auto w = window();
    w->A_EXECSQLExecute();
    // The first title click sorts descending by the guard's name.
    w->TitleBtnClick(u"SYAIN_NAME"_s);
    QList<XlsCall> calls;
    Msg::Script script;
    // Any dialog raised while the report runs is answered as cancelled, so the test does not wait
    // for input.
    script.dialog([](QDialog *) { return int(QDialog::Rejected); });
    TF_ap_jisseki f;
    f.ProgramFolder = QStringLiteral(PROGRAM_FOLDER);
    // The recorder collects the cell calls, and the checks read these instead of a finished sheet.
    f.Recorder = [&](const XlsCall &c) { calls << c; };
    f.SetPrintName(u"手当確認表"_s);
    f.TeateKakuninPages(list(), w->L_KIKAN->text(), u"現場"_s);
    QStringList guards;
    QList<int> dateLines;
    for (const XlsCall &c : calls) {
        if (c.kind != XlsCall::CellValue) continue;
        if (c.name == u"**SYAIN"_s) guards << c.value.toString();
        if (c.name == u"**DAY"_s) dateLines << c.row;
    }
    // The names are compared with their own copy in descending order, so the check depends on the
    // report's order and not on particular names.
    QStringList sorted = guards;
    std::sort(sorted.begin(), sorted.end(), std::greater<QString>());
    EXPECT_EQ(guards, sorted);
    // A date on every line whose date differs from the line before.
    QList<int> changes;
    QDate previous;
    int n = 0;
    for (list().first(); !list().eof(); list().next(), ++n) {
        const QDate d = list().fieldByName(u"MEISAI_DATE"_s).value().toDateTime().date();
        if (d != previous) changes << n;
        previous = d;
    }
    EXPECT_EQ(dateLines, changes);
    EXPECT_GT(changes.size(), 2);
}
