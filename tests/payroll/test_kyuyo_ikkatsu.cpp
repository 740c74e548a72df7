// The bulk pay statement creation: its dialog's defaults and checks, the
// guards it selects, what it does with existing statements, its failures,
// the cancel and the re-list of the statement list.
#include "BulkFixture.h"

#include "core/AmountCheck.h"
#include "payroll/PayPeriods.h"
#include "payroll/TF_kyuyo_ikkatsu.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"
#include "ui/TF_progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>

namespace {

using BulkOptions = kyuyo_ikkatsu::Options;
using kyuyo_ikkatsu::Outcome;
using kyuyo_ikkatsu::Target;

class KyuyoIkkatsu : public BulkFixture {
protected:
    KyuyoIkkatsu() : BulkFixture(u"kyuyoikkatsu"_s) {}

    // The common starting point: monthly pay for the whole of January 2011. Tests change single
    // fields of the returned copy.
    static BulkOptions january(Target target = Target::WithResultsOrAllowances)
    {
        BulkOptions o;
        o.payType = u"月払い"_s;
        o.from = QDate(2011, 1, 1);
        o.to = QDate(2011, 1, 31);
        o.y = 2011;
        o.m = 1;
        o.target = target;
        return o;
    }
    QStringList selected(const BulkOptions &o)
    {
        // The selection is left in CDS_TMP. It is read there, cut to the last two digits of each
        // guard key, and closed again so the next call starts from a closed dataset.
        kyuyo_ikkatsu::selectGuards(o);
        QStringList out;
        for (const QString &id : column(kyuyo->CDS_TMP, "SYAIN_ID")) out << id.right(2);
        kyuyo->CDS_TMP.close();
        return out;
    }
    // The run from the list's "一括作成" with the dialog as set() leaves it.
    void run(Msg::Script &s, TF_kyuyo &w, const std::function<void(TF_kyuyo_ikkatsu &)> &set = {})
    {
        // The answer is queued before the action is triggered. The whole run takes place inside
        // trigger(), so messages and statements can be checked as soon as this method returns.
        s.dialog([set](QDialog *d) {
            auto *b = qobject_cast<TF_kyuyo_ikkatsu *>(d);
            // If some other dialog appears, it is rejected instead of being treated as the bulk
            // dialog.
            if (!b) return int(QDialog::Rejected);
            if (set) set(*b);
            b->A_COMMIT->trigger();
            return b->result();
        });
        w.A_IKKATSU->trigger();
    }
    QVariant stored(const QString &column, int i) const
    {
        // The column name is put into the SQL text as it is, so it has to be a literal from the
        // test.
        return committed(u"SELECT %1 FROM T_KYUYO WHERE SYAIN_ID = '%2'"_s.arg(column, guard(i)));
    }
    int lines(int i) const
    {
        // Counts through the join, so 0 can mean a statement without lines as well as no statement
        // at all.
        return committed(u"SELECT COUNT(*) FROM T_KYUYO_MEISAI L JOIN T_KYUYO K ON K.KYUYO_ID = L.KYUYO_ID"
                         " WHERE K.SYAIN_ID = '%1'"_s.arg(guard(i))).toInt();
    }
};

TEST_F(KyuyoIkkatsu, SelectsGuardsByPayTypeTargetAndConditions)
{
    // The first three cases show what the targets tell apart: 04 appears only under everyone, 02
    // comes in through allowances and not results, and 03 has results but is missing from everyone
    // because it has left before the 31st.
    struct Case {
        const char *name;
        std::function<void(BulkOptions &)> set;
        QStringList expected;
    } cases[] = {
        {"everyone", [](BulkOptions &o) { o.target = Target::Everyone; }, {"01", "02", "04", "08", "09", "10"}},
        {"with results", [](BulkOptions &o) { o.target = Target::WithResults; }, {"01", "03", "08", "09", "10"}},
        {"results or allowances", [](BulkOptions &) {}, {"01", "02", "03", "08", "09", "10"}},
        {"weekly", [](BulkOptions &o) { o.payType = u"週払い"_s; }, {"06"}},
        {"daily, February", [](BulkOptions &o) {
             o.payType = u"日払い"_s;
             o.from = QDate(2011, 2, 1);
             o.to = QDate(2011, 2, 28);
         }, {}},
        // Retiring on the period's last day is still in it.
        {"everyone to the 20th", [](BulkOptions &o) {
             o.target = Target::Everyone;
             // Guard 03 is back in the list with this end date, while the full month leaves it
             // out.
             o.to = QDate(2011, 1, 20);
         }, {"01", "02", "03", "04", "08", "09", "10"}},
        {"affiliation A2", [](BulkOptions &o) {
             o.syozokuOp = u"である"_s;
             o.syozokuCode = u"A2"_s;
         }, {"09"}},
        {"unknown affiliation", [](BulkOptions &o) {
             o.syozokuOp = u"である"_s;
             o.syozokuCode = u"ZZ"_s;
         }, {}},
        {"not an unknown affiliation", [](BulkOptions &o) {
             o.target = Target::Everyone;
             o.syozokuOp = u"でない"_s;
             // An unknown code excludes nobody by itself, yet 04 is missing compared with plain
             // everyone: a guard without an affiliation does not count as being in another one.
             o.syozokuCode = u"ZZ"_s;
         }, {"01", "02", "08", "09", "10"}},
        {"no affiliation", [](BulkOptions &o) {
             // The operator without a code asks for guards that have no affiliation. The target
             // must be everyone, since 04 has neither results nor allowances and would drop out
             // otherwise.
             o.target = Target::Everyone;
             o.syozokuOp = u"である"_s;
         }, {"04"}},
        {"employment", [](BulkOptions &o) {
             o.koyoKubunOp = u"でない"_s;
             o.koyoKubun = u"パート"_s;
         }, {"02", "03", "08", "09", "10"}},
        {"base pay", [](BulkOptions &o) {
             // An empty result here means that each guard selected by the default options is on
             // 日給.
             o.kihonHouOp = u"でない"_s;
             o.kihonHou = u"日給"_s;
         }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from fresh options, so the cases are independent and can be reordered.
        BulkOptions o = january();
        c.set(o);
        EXPECT_EQ(selected(o), c.expected);
    }
}

TEST_F(KyuyoIkkatsu, ExistingStatementsDecideByTheChoiceAndTheLock)
{
    // Set before the first run, because a new statement takes its pay day from here. Guard 1 is
    // checked for this date further down.
    kyuyo->SetHakkoDate(QDateTime(QDate(2011, 2, 25), QTime(0, 0)));
    BulkOptions o = january();
    // The cases share one database and their order matters: the statements saved by the later ones
    // are inspected after the loop. Without re-aggregation all three existing statements are
    // skipped; with it, the lock holds back 9 and 10 but not 8, and 10 goes through once the lock
    // is off.
    struct Case {
        bool reaggregate, lockOn;
        int guard;
        Outcome outcome;
    } cases[] = {
        {false, false, 8, Outcome::Skipped}, {false, false, 9, Outcome::Skipped}, {false, false, 10, Outcome::Skipped},
        {true, true, 9, Outcome::Skipped},   {true, true, 10, Outcome::Skipped},  {true, true, 8, Outcome::Saved},
        {true, false, 10, Outcome::Saved},   {true, false, 1, Outcome::Saved},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.guard) + (c.reaggregate ? " again" : " keep") + (c.lockOn ? " lock" : ""));
        companyLock(c.lockOn);
        o.reaggregate = c.reaggregate;
        EXPECT_EQ(kyuyo_ikkatsu::runGuard(o, guard(c.guard)), c.outcome);
    }
    // Re-aggregated over its own period, with its own pay day.
    EXPECT_EQ(stored(u"E_DATE"_s, 8), at(2011, 1, 25));
    EXPECT_EQ(stored(u"HAKKO_DATE"_s, 8), at(2011, 2, 10));
    EXPECT_EQ(lines(8), 1);
    EXPECT_EQ(lines(10), 1);
    // Guard 9 was skipped each time it was tried, so its statement still has no lines, while 8 and
    // 10 received theirs.
    EXPECT_EQ(lines(9), 0);
    // A new statement: the run's period and month, the dialog's pay day.
    EXPECT_EQ(stored(u"S_DATE"_s, 1), at(2011, 1, 1));
    EXPECT_EQ(stored(u"E_DATE"_s, 1), at(2011, 1, 31));
    EXPECT_EQ(stored(u"HAKKO_DATE"_s, 1), at(2011, 2, 25));
    EXPECT_EQ(stored(u"KYUYO_M"_s, 1).toInt(), 1);
    EXPECT_EQ(lines(1), 2);
}

TEST_F(KyuyoIkkatsu, DialogCopiesTheSearchAndChecksItsInputs)
{
    TF_kyuyo_sql sql(QDate(2011, 1, 20));
    sql.SetUsed(TF_kyuyo_sql::SyozokuRow, true);
    sql.row(TF_kyuyo_sql::SyozokuRow).edit->setText(u"A2"_s);
    sql.row(TF_kyuyo_sql::SyozokuRow).op->setCurrentText(u"でない"_s);
    // The pay type is taken unticked; the base pay is not.
    sql.row(TF_kyuyo_sql::ShikyuKubunRow).choice->setCurrentText(u"週払い"_s);
    // Chosen but not ticked, so the dialog's base pay box is expected to stay empty. The pay type
    // just above is unticked as well and is copied all the same.
    sql.row(TF_kyuyo_sql::KihonHouRow).choice->setCurrentText(u"月給"_s);
    sql.SetUsed(TF_kyuyo_sql::PeriodRow, true);
    sql.row(TF_kyuyo_sql::PeriodRow).edit->setText(u"2011/01/11"_s);
    sql.row(TF_kyuyo_sql::PeriodRow).edit2->setText(u"2011/01/20"_s);
    // Copies the conditions on construction; the affiliation code A2 arrives as its name 支社,
    // together with the operator.
    TF_kyuyo_ikkatsu d(2011, 1, sql);
    const auto dates = [&d] { return QStringList{d.E_S_DATE->text(), d.E_E_DATE->text(), d.E_SHIKYUBI->text()}; };
    EXPECT_EQ((QStringList{d.E_Y->text(), d.E_M->text(), d.E_SYOZOKU_NAME->text(), d.E1->text(), d.E_KIHON_HOU->text(),
                           d.E2->text(), d.E_KOYO_KUBUN->text(), d.CB_SHIKYU_KUBUN->currentText()}),
              (QStringList{u"2011"_s, u"1"_s, u"支社"_s, u"でない"_s, QString(), QString(), QString(), u"週払い"_s}));
    // The period comes from the search but the pay day from the weekly rule, which depends on the
    // current day. Using the dialog's own Today makes the expected value follow the same date.
    const kyuyo::PayPeriod week = kyuyo::weeklyPeriod(kyuyo::companyPaySettings(), d.Today);
    EXPECT_EQ(dates(), (QStringList{u"2011/01/11"_s, u"2011/01/20"_s, DateText::format(week.payDay)}));
    EXPECT_TRUE(d.RB_NOT_CALC->isChecked() && d.RB_JISSEKI_TEATE->isChecked() && d.CB_RE_SQL->isChecked());
    // Every change of the pay type: its rule.
    d.CB_SHIKYU_KUBUN->setCurrentText(u"月払い"_s);
    // Changing the pay type replaces the period copied from the search: 01/11 to 01/20 becomes the
    // full month.
    EXPECT_EQ(dates(), (QStringList{u"2011/01/01"_s, u"2011/01/31"_s, u"2011/02/25"_s}));

    d.show();
    QApplication::setActiveWindow(&d);
    // The boxes can gain and lose focus properly only in an active window, and the checks below
    // depend on that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Leaving a date box keeps its text.
    d.E_S_DATE->setFocus();
    d.E_S_DATE->setText(u"2011/1/2"_s);
    d.E_E_DATE->setFocus();
    EXPECT_EQ(d.E_S_DATE->text(), u"2011/1/2"_s);

    // Fills all three dates before each press, so no attempt inherits a bad value from the one
    // before. It returns the first message, or an empty string if none was shown.
    const auto commit = [&d](const char *from, const char *to, const char *pay) {
        d.E_S_DATE->setText(QString::fromUtf8(from));
        d.E_E_DATE->setText(QString::fromUtf8(to));
        d.E_SHIKYUBI->setText(QString::fromUtf8(pay));
        Msg::Script s;
        d.A_COMMIT->trigger();
        return messages(s).value(0);
    };
    const QString noDate = u"日付として認識できません。"_s;
    // The checks run in the order start, end, period, pay day, and the focus goes to the box at
    // fault. For a reversed period that is the start date.
    EXPECT_EQ(commit("x", "2011/01/31", "2011/02/25"), noDate);
    EXPECT_EQ(d.focusWidget(), d.E_S_DATE);
    EXPECT_EQ(commit("2011/01/01", "2011/02/30", "2011/02/25"), noDate);
    EXPECT_EQ(d.focusWidget(), d.E_E_DATE);
    EXPECT_EQ(commit("2011/01/02", "2011/01/01", "2011/02/25"), u"期間として正しくありません。"_s);
    EXPECT_EQ(d.focusWidget(), d.E_S_DATE);
    EXPECT_EQ(commit("2011/01/01", "2011/01/31", ""), noDate);
    EXPECT_EQ(d.focusWidget(), d.E_SHIKYUBI);
    // With nothing left to aggregate the dialog refuses even though all the dates are good.
    // Ticking a single one of the six boxes again is enough.
    for (QCheckBox *c : {d.CB_KANSEI, d.CB_HI_TEATE, d.CB_KARI, d.CB_YUKYU, d.CB_TSUKI_TEATE, d.CB_KOJO}) c->setChecked(false);
    EXPECT_EQ(commit("2011/01/01", "2011/01/31", "2011/2/26"), TF_kyuyo_ikkatsu::noDataText());
    EXPECT_FALSE(d.CommitFlg);
    d.CB_KOJO->setChecked(true);
    EXPECT_EQ(commit("2011/01/01", "2011/01/31", "2011/2/26"), QString());
    EXPECT_TRUE(d.CommitFlg);
    // Accepting the dialog hands its pay day to the data module, also when typed without leading
    // zeros.
    EXPECT_EQ(kyuyo->HakkoDate, QDateTime(QDate(2011, 2, 26), QTime(0, 0)));
}

TEST_F(KyuyoIkkatsu, RunCreatesTheMissingStatementsAndRelistsTheList)
{
    // The employment condition is ticked in the list's search.
    TF_kyuyo &w = openList(2011, 1, [](TF_kyuyo_sql &d) {
        d.SetUsed(TF_kyuyo_sql::KoyoKubunRow, true);
        d.row(TF_kyuyo_sql::KoyoKubunRow).choice->setCurrentText(u"正社員"_s);
    });
    // Moves off the first kana tab, so the return to tab 0 after the run can be seen.
    w.TC_KANA->setCurrentIndex(1);
    Msg::Script s;
    run(s, w, [](TF_kyuyo_ikkatsu &d) {
        EXPECT_EQ(d.E_KOYO_KUBUN->text(), u"正社員"_s);
        EXPECT_EQ(d.E_SHIKYUBI->text(), u"2011/02/25"_s);
    });
    // Guards 2 and 3. The others with a statement afterwards, 8, 9 and 10, had one before and are
    // not counted.
    EXPECT_EQ(messages(s), QStringList{u"2 件 集計しました。"_s});
    // The part-time G01 and the guards with statements are left out.
    EXPECT_EQ(guardsWithStatements(), (QStringList{guard(2), guard(3), guard(8), guard(9), guard(10)}));
    EXPECT_TRUE(main->isEnabled() && w.isEnabled());
    EXPECT_FALSE(F_progress);
    // The list: the run's pay type, period and pay day with the conditions already ticked, all kana.
    TF_kyuyo_sql &sql = *w.Sql();
    for (int row : {TF_kyuyo_sql::ShikyuKubunRow, TF_kyuyo_sql::PeriodRow, TF_kyuyo_sql::PayDayRow, TF_kyuyo_sql::KoyoKubunRow})
        EXPECT_TRUE(sql.isUsed(row)) << row;
    EXPECT_EQ(w.TC_KANA->currentIndex(), 0);
    QStringList listed;
    for (const QString &g : column(kyuyo->CDS_Q_KYUYO, "SYAIN_ID")) listed << g;
    std::sort(listed.begin(), listed.end());
    // Guard 8 has a statement but is not listed: its period ends on 01/25 and its pay day is
    // 02/10, while the list now asks for the run's own dates.
    EXPECT_EQ(listed, (QStringList{guard(2), guard(3), guard(9), guard(10)}));
    EXPECT_EQ(w.SB_COUNT->text(), u"4 件"_s);
}

TEST_F(KyuyoIkkatsu, FailuresAreReportedOrSkippedAndTheRunGoesOn)
{
    // The exception has to exist before the trigger that raises it can be created. Guard 3's
    // statement is then refused by the database itself.
    exec(u"CREATE EXCEPTION E_TEST_REFUSED 'refused'"_s);
    exec(u"CREATE TRIGGER T_TEST_REFUSED FOR T_KYUYO BEFORE INSERT AS BEGIN"
         " IF (NEW.SYAIN_ID = '%1') THEN EXCEPTION E_TEST_REFUSED; END"_s.arg(guard(3)));
    // A per-job allowance without a site: G02's aggregation refuses it.
    exec(u"INSERT INTO T_KANSEI_TEATE (TEATE1_ID, MEISAI_DATE, SYAIN_ID, TEATE_ID, KINGAKU) VALUES ('1', :D, :S, :T, 500)"_s,
         {{u"D"_s, at(2011, 1, 12)}, {u"S"_s, guard(2)}, {u"T"_s, key(5)}});
    TF_kyuyo &w = openList(2011, 1);
    Msg::Script s;
    run(s, w, [](TF_kyuyo_ikkatsu &d) { d.CB_RE_SQL->setChecked(false); });
    const QStringList shown = messages(s);
    // An ASSERT, because the lines below index the list. The messages come in guard order, 02
    // before 03, with the count at the end.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], u"業務別手当は現場を選択してください。"_s);
    // The database's refusal is no conflict: its own text follows the name.
    EXPECT_TRUE(shown[1].startsWith(u"登録エラーが発生しました。\nこのデータは集計されません。\n\n隊員：　隊員03\n\n"_s))
        << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains(u"refused"_s)) << shown[1].toStdString();
    EXPECT_EQ(shown[2], u"1 件 集計しました。"_s);
    for (const Msg::Record &r : s.records)
        if (r.text.startsWith(u"登録エラー"_s)) EXPECT_EQ(r.icon, Msg::IconError);
    // Guard 1 was saved although 2 and 3 failed, and neither of those left a statement behind.
    EXPECT_EQ(guardsWithStatements(), (QStringList{guard(1), guard(8), guard(9), guard(10)}));
    // Without the re-list the list keeps its conditions.
    EXPECT_FALSE(w.Sql()->isUsed(TF_kyuyo_sql::ShikyuKubunRow));
    // Three statements existed before the run, so the count of four already includes guard 1's new
    // one: the rows are refreshed even when the conditions stay.
    EXPECT_EQ(w.SB_COUNT->text(), u"4 件"_s);

    // Nobody to aggregate.
    Msg::Script none;
    run(none, w, [](TF_kyuyo_ikkatsu &d) {
        // The pay type comes first because changing it rewrites the dates; set afterwards, it
        // would overwrite the year 2012 entered below.
        d.CB_SHIKYU_KUBUN->setCurrentText(u"日払い"_s);
        d.RB_JISSEKI_NOT->setChecked(true);
        d.E_S_DATE->setText(u"2012/01/01"_s);
        d.E_E_DATE->setText(u"2012/01/31"_s);
    });
    EXPECT_EQ(messages(none), QStringList{kyuyo_ikkatsu::noGuardText()});
    EXPECT_TRUE(main->isEnabled() && w.isEnabled());
}

// A guard whose statement comes past the amount range is named above the
// progress window and left out of the count; the others are saved.
TEST_F(KyuyoIkkatsu, AGuardPastTheAmountRangeIsNamedAboveTheProgressAndNotCounted)
{
    // A second per-day allowance of G02 on 01/10 takes the day's line past the range.
    exec(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, TEATE_ID, KINGAKU)"
         " VALUES ('2', :D, :S, :T, 9999999999)"_s,
         {{u"D"_s, at(2011, 1, 10)}, {u"S"_s, guard(2)}, {u"T"_s, key(1)}});
    TF_kyuyo &w = openList(2011, 1);
    Msg::Script s;
    run(s, w, [](TF_kyuyo_ikkatsu &d) { d.CB_RE_SQL->setChecked(false); });
    // Whole records are kept here, not just the texts, because the window a message belongs to is
    // checked too.
    QList<Msg::Record> shown;
    for (const Msg::Record &r : s.records)
        if (r.kind == Msg::Record::Message) shown << r;
    ASSERT_EQ(shown.size(), 2) << messages(s).join(u"|"_s).toStdString();
    // The refusal names the statement's line, the run the guard.
    EXPECT_EQ(shown[0].text, amounts::tooLargeText(u"日別手当の金額"_s, u"2011/01/10　日当"_s)
                                 + u"\nこのデータは集計されません。\n\n隊員：　隊員02"_s);
    EXPECT_EQ(shown[0].parentClass, u"TF_progress"_s);
    // Guards 1 and 3. Guard 2 was refused, and it has no statement in the list below.
    EXPECT_EQ(shown[1].text, u"2 件 集計しました。"_s);
    EXPECT_EQ(guardsWithStatements(), (QStringList{guard(1), guard(3), guard(8), guard(9), guard(10)}));
    EXPECT_TRUE(main->isEnabled() && w.isEnabled());
}

TEST_F(KyuyoIkkatsu, CancelAfterTheThirdGuardKeepsWhatWasSaved)
{
    // Makes every guard monthly and none retired, so the run covers ten guards and can be stopped
    // with plenty left.
    exec(u"UPDATE T_SYAIN SET SHIKYU_KUBUN = '月払い', TAISYA = NULL"_s);
    // "中止" pressed once the bar shows the third guard done.
    struct Canceller : QObject {
        bool eventFilter(QObject *o, QEvent *e) override
        {
            // The progress window is created inside the run, where the test cannot reach it, so an
            // application-wide filter waits for its Show event.
            auto *p = qobject_cast<TF_progress *>(o);
            if (p && e->type() == QEvent::Show) {
                EXPECT_EQ(p->windowTitle(), u"給与集計中"_s);
                // The progress window is also the context of the connection, which therefore ends
                // with it. The click happens while the run is updating the bar, just as the third
                // guard is done.
                QObject::connect(p->PB_NOW, &QProgressBar::valueChanged, p, [p](int v) {
                    if (v != 3) return;
                    EXPECT_EQ(p->PB_NOW->maximum(), 10);
                    QTest::mouseClick(p->BB_CANCEL, Qt::LeftButton);
                });
            }
            // Lets every event continue to its receiver; the filter only watches.
            return false;
        }
    } canceller;
    qApp->installEventFilter(&canceller);
    TF_kyuyo &w = openList(2011, 1);
    Msg::Script s;
    run(s, w, [](TF_kyuyo_ikkatsu &d) { d.RB_JISSEKI->setChecked(true); });
    // Taken off as soon as the run is over, while the canceller still exists.
    qApp->removeEventFilter(&canceller);
    EXPECT_EQ(messages(s), QStringList{u"3 件 集計しました。"_s});
    EXPECT_EQ(guardsWithStatements(), (QStringList{guard(1), guard(2), guard(3), guard(8), guard(9), guard(10)}));
    // The re-list box is ticked by default and was left so, yet a cancelled run does not touch the
    // list's conditions.
    EXPECT_FALSE(w.Sql()->isUsed(TF_kyuyo_sql::ShikyuKubunRow));
    EXPECT_TRUE(main->isEnabled() && w.isEnabled());
    EXPECT_FALSE(F_progress);
    // The run's working datasets must be closed after a cancel as well, or the next run would
    // start with them open.
    EXPECT_FALSE(kyuyo->CDS_TMP.isActive() || kyuyo->CDS_KYUYO.isActive());
}

}
