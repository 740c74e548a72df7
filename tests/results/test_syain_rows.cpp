// Row operations, pickers, bulk input and bulk clear of the result entry.
#include "SyainFixture.h"

#include "results/JissekiGrid.h"
#include "results/PatternPicker.h"
#include "results/TF_jisseki_genba_clear.h"
#include "results/TF_jisseki_sub_kyukei_tenki.h"
#include "results/TF_jisseki_syain_ikkatsu.h"
#include "results/TF_jisseki_syain_sub.h"
#include "results/TF_jisseki_syain_teate.h"
#include "masters/TF_teate_list.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_progress.h"
#include "support/PlacementCycle.h"

#include "core/dataset/ClientDataSet.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The entry window and the tests work on the same datasets of the jisseki module. Moving the
// cursor through go() therefore also moves the window, and what an action changes can be read back
// at once through v(). Rows and options are prepared in the database and the settings before
// open().
class SyainRows : public SyainFixture {
protected:
    void SetUp() override
    {
        SyainFixture::SetUp();
        // Pay codes 2 (day break 1) and 3 (day 1, night 0.5) for the break split.
        for (const char *p : {"2", "3"})
            exec(u"INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN,"
                   " KYUKEI_JIKAN_D, KYUKEI_JIKAN_N, CAL_KUBUN_NIKKYU) VALUES (:G, :I, :C, '日勤', '平日', 8, 1, :N,"
                   " '隊員の日給')"_s,
                 {{"G", Site}, {"I", id(QString::fromLatin1(p).toInt())}, {"C", QString::fromLatin1(p)},
                  {"N", QString::fromLatin1(p) == QLatin1String("3") ? QVariant(0.5) : QVariant()}});
        // KIKAN_KUBUN decides where an allowance belongs: 日別 ones are kept per guard and day in
        // T_KANSEI_TEATE_HI, 業務別 ones per placement row in T_KANSEI_TEATE. The tests use id(1) for
        // the first kind and id(2) for the second.
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('%1', '01', '夜勤手当', '日別')"_s
                 .arg(id(1)));
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('%1', '02', '交通手当', '業務別')"_s
                 .arg(id(2)));
        // Comes after the inserts so that the master datasets hold the new allowances. A test that
        // adds further masters has to call it again.
        lookup->Master_Open();
    }
    // Shows the window for one guard and January 2011. Showing it can already raise a question, as
    // with TeateRead, so options, row changes and the message script for it must be in place
    // before this call.
    std::unique_ptr<TF_jisseki_syain_sub> open(int g = 1)
    {
        auto d = std::make_unique<TF_jisseki_syain_sub>();
        d->SetSyainId(guard(g));
        d->SetStartDate(day(1, 1));
        d->SetEndDate(day(1, 31));
        showActive(d.get());
        return d;
    }
    // Writes all five flags, so one that a test leaves out is stored with its default and nothing
    // remains from an earlier case. Call it before open(), since the flags reach the window by way
    // of the settings.
    void options(const JissekiSyainOptions &o)
    {
        Registry r(MainLink::settingsKey(u"F_jisseki_syain_sub"_s));
        auto flag = [](bool on) { return on ? u"True"_s : u"False"_s; };
        r.WriteString(u"EnterKeyCopy"_s, flag(o.EnterKeyCopy));
        r.WriteString(u"TeateRead"_s, flag(o.TeateRead));
        r.WriteString(u"SeikyuCopy"_s, flag(o.SeikyuCopy));
        r.WriteString(u"KyukeiCopy"_s, flag(o.KyukeiCopy));
        r.WriteString(u"TeatePanel"_s, flag(o.TeatePanel));
    }
    ds::ClientDataSet &rows() { return jisseki->CDS_KANSEI_MEISAI; }
    // The assertion sits in a void helper, so a missing row ends go() and marks the test as
    // failed, but the test itself runs on with the cursor where it was.
    void go(const QString &meisaiId) { ASSERT_TRUE(rows().locate(u"MEISAI_ID"_s, meisaiId)); }
    QVariant v(const char *field) { return rows().fieldByName(QString::fromLatin1(field)).value(); }
    // Changes the stored row and not the open dataset, so it belongs before open(). The set text
    // goes into the statement as it stands and must be valid SQL, quotes included.
    void rowSql(const QString &meisaiId, const QString &set)
    {
        exec(u"UPDATE T_KANSEI_MEISAI SET %1 WHERE MEISAI_ID = '%2'"_s.arg(set, meisaiId));
    }
    // The row is the zero-based row of the grid, and the column is found by field name, so the
    // tests do not depend on the column order. The grid gets the focus first because the row
    // actions work on the focused grid.
    static void place(JissekiGrid *g, int row, const char *field)
    {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(row, g->ColumnOf(QString::fromLatin1(field))));
    }
    // For tests that end with unsaved changes: with the close check switched off, hiding the
    // window does not have to deal with them.
    static void closeQuietly(TF_jisseki_syain_sub &d)
    {
        d.SetCloseChkFlg(false);
        d.hide();
    }
    // Sets the billing and pay flags of the company. A row still needs its own flag to be locked:
    // in LockRefusals the billing side of row 2 can be recalculated although the company flag for
    // billing is set.
    void lockCompany() 
    {
        exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = '1', K_SUMI_FLG = '1'"_s);
        // The company dataset was opened in SetUp(), so it has to be read again to see the update.
        lookup->CDS_T_KAISYA.refresh();
    }
};

TEST_F(SyainRows, CopyFromTheRowAbove)
{
    // Two different times, so the copy shows: row 4 is the first line of the grid with 9:00, row 2
    // the second with 10:00.
    rowSql(row(4), u"K_JOBAN = '2011-01-05 09:00'"_s);
    rowSql(row(2), u"K_JOBAN = '2011-01-05 10:00'"_s);
    auto d = open();
    // A widget on a hidden page cannot take the focus, so the page of RxDBGrid3 has to be in front
    // before place() is called.
    d->PageControl1->setCurrentIndex(2);
    // The first row: its own value.
    place(d->RxDBGrid3, 0, "K_JOBAN");
    d->A_COPY->trigger();
    go(row(4));
    EXPECT_EQ(v("K_JOBAN").toDateTime().time(), QTime(9, 0));
    place(d->RxDBGrid3, 1, "K_JOBAN");
    d->A_COPY->trigger();
    go(row(2));
    EXPECT_EQ(v("K_JOBAN").toDateTime().time(), QTime(9, 0));
    closeQuietly(*d);
}

TEST_F(SyainRows, CopyDoesNothingOnALockedCell)
{
    lockCompany();
    rowSql(row(4), u"K_JOBAN = '2011-01-05 09:00'"_s);
    // Locks the pay side of the target row alone. The row above still offers 9:00, so without the
    // lock the cell would be filled.
    rowSql(row(2), u"K_SUMI_FLG = '1'"_s);
    auto d = open();
    d->PageControl1->setCurrentIndex(2);
    place(d->RxDBGrid3, 1, "K_JOBAN");
    d->A_COPY->trigger();
    go(row(2));
    EXPECT_TRUE(v("K_JOBAN").isNull());
    closeQuietly(*d);
}

TEST_F(SyainRows, BillingToPayCopyAsATableOfCases)
{
    // The breaks and the pay code describe the row after the copy. An invalid QVariant stands for
    // a null break, and an empty payCode means that the code is not checked.
    struct Case {
        const char *what;
        JissekiSyainOptions options;
        QString rowSet;                 // the row M2 before opening
        QList<Msg::Answer> answers;     // questions
        int split;                      // the break dialog: 0 not shown, 1 OK (1 / 0.5), -1 cancelled
        bool copied;
        QVariant dayBreak, nightBreak;
        QString payCode;
    };
    const QString times = u"S_JOBAN = '2011-01-05 08:00', S_GEBAN = '2011-01-05 17:00'"_s;
    // The break follows the pay code. Code 2 has a day break only, so a billing break of 1 goes to
    // the day without a question, and one of 0 leaves both null. Code 3 has 1 by day and 0.5 by
    // night, so 1.5 has to be split in the dialog, and cancelling that stops the whole copy, times
    // included.
    const Case cases[] = {
        {"pay side empty", {}, times, {}, 0, true, {}, {}, {}},
        {"pay side set, No", {}, times + u", K_JOBAN = '2011-01-05 07:00'"_s, {Msg::No}, 0, false, {}, {}, {}},
        {"pay side set, Yes", {}, times + u", K_JOBAN = '2011-01-05 07:00'"_s, {Msg::Yes}, 0, true, {}, {}, {}},
        {"day break of the code", {.SeikyuCopy = true, .KyukeiCopy = true},
         times + u", S_PATTERN_CD = '2', S_KYUKEI_JIKAN = 1"_s, {}, 0, true, 1.0, {}, u"2"_s},
        {"no billing break", {.SeikyuCopy = true, .KyukeiCopy = true},
         times + u", S_PATTERN_CD = '2', S_KYUKEI_JIKAN = 0"_s, {}, 0, true, {}, {}, u"2"_s},
        {"break to split", {.SeikyuCopy = true, .KyukeiCopy = true},
         times + u", S_PATTERN_CD = '3', S_KYUKEI_JIKAN = 1.5"_s, {}, 1, true, 1.0, 0.5, u"3"_s},
        {"split cancelled", {.SeikyuCopy = true, .KyukeiCopy = true},
         times + u", S_PATTERN_CD = '3', S_KYUKEI_JIKAN = 1.5"_s, {}, -1, false, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share row M2, so the values an earlier rowSet stored are cleared first. The
        // results of the copy itself do not get this far, because no case commits.
        exec(u"UPDATE T_KANSEI_MEISAI SET S_JOBAN = NULL, S_GEBAN = NULL, S_PATTERN_CD = NULL, S_KYUKEI_JIKAN = NULL,"
               " K_JOBAN = NULL, K_GEBAN = NULL, K_PATTERN_CD = NULL, K_PATTERN_ID = NULL WHERE MEISAI_ID = '%1'"_s
                 .arg(row(2)));
        rowSql(row(2), c.rowSet);
        options(c.options);
        auto d = open();
        go(row(2));
        Msg::Script s;
        // The answers are queued before the action is triggered, since the questions come up while
        // trigger() is still running. The same goes for the dialog handler below.
        for (Msg::Answer a : c.answers) s.answer(a);
        bool splitShown = false;
        if (c.split != 0)
            s.dialog([&](QDialog *dlg) {
                // Plays the user in the split dialog. Any other dialog is rejected and leaves
                // splitShown false, which the check after the copy reports.
                auto *k = qobject_cast<TF_jisseki_sub_kyukei_tenki *>(dlg);
                if (!k) return int(QDialog::Rejected);
                splitShown = true;
                EXPECT_EQ(k->E_S_KYUKEI_JIKAN->text(), u"1.5"_s);
                // OkFlg and the returned result are kept in step, as they would be after a real OK
                // or cancel. The two parts, 1.0 and 0.5, add up to the 1.5 on offer.
                k->OkFlg = c.split > 0;
                k->K_KYUKEI_JIKAN_D = 1.0;
                k->K_KYUKEI_JIKAN_N = 0.5;
                return c.split > 0 ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
        d->A_S_COPY->trigger();
        EXPECT_EQ(splitShown, c.split != 0);
        if (!c.answers.isEmpty()) EXPECT_EQ(texts(s).value(0), u"給与データを上書きしますか？"_s);
        else EXPECT_TRUE(texts(s).isEmpty() || splitShown);
        if (c.copied) {
            EXPECT_EQ(v("K_JOBAN").toDateTime().time(), QTime(8, 0));
            EXPECT_EQ(v("K_GEBAN").toDateTime().time(), QTime(17, 0));
        } else {
            // After a refusal the start is the old 7:00 or null. A null value gives an invalid
            // time, which differs from 8:00 as well.
            EXPECT_NE(v("K_JOBAN").toDateTime().time(), QTime(8, 0));
        }
        // Breaks are compared only where their copying was switched on and the copy went through;
        // the other cases say nothing about them.
        if (c.options.KyukeiCopy && c.copied) {
            EXPECT_EQ(v("K_KYUKEI_JIKAN_D"), c.dayBreak);
            EXPECT_EQ(v("K_KYUKEI_JIKAN_N"), c.nightBreak);
        }
        if (!c.payCode.isEmpty()) EXPECT_EQ(v("K_PATTERN_CD").toString(), c.payCode);
        closeQuietly(*d);
    }
}

TEST_F(SyainRows, LockRefusals)
{
    lockCompany();
    // One row is locked on the pay side and the other on the billing side, so each action can be
    // tried against both kinds of lock.
    rowSql(row(2), u"K_SUMI_FLG = '1'"_s);
    rowSql(row(3), u"S_SUMI_FLG = '1'"_s);
    auto d = open();
    const QString locked = u"このデータはロックされています。"_s;
    struct Step { QString meisai; QAction *action; bool refused; const char *what; };
    // A_RECALC covers both sides, so either lock refuses it. A_RECALC_S on the pay-locked row is
    // the one step that must pass without a message.
    const Step steps[] = {{row(2), d->A_S_COPY, true, "copy, pay-locked"},
                          {row(2), d->A_RECALC, true, "both, pay-locked"},
                          {row(2), d->A_RECALC_K, true, "pay, pay-locked"},
                          {row(2), d->A_RECALC_S, false, "billing, pay-locked"},
                          {row(3), d->A_RECALC_S, true, "billing, billing-locked"},
                          {row(3), d->A_RECALC, true, "both, billing-locked"}};
    for (const Step &st : steps) {
        go(st.meisai);
        // A new script for each step, so that texts(s) holds the messages of this step alone.
        Msg::Script s;
        st.action->trigger();
        EXPECT_EQ(texts(s), st.refused ? QStringList{locked} : QStringList{}) << st.what;
    }
    // Deleting a locked row.
    go(row(2));
    // A_DEL_LINE deletes in the grid that has the focus: a placement row here, an allowance when
    // RxDBGrid5 has it, as in DeletingAnAllowanceAsks.
    d->RxDBGrid1->setFocus();
    // recNo() counts from 1 and the model rows from 0, hence the minus one.
    d->RxDBGrid1->setCurrentIndex(d->RxDBGrid1->model()->index(rows().recNo() - 1, 4));
    Msg::Script s;
    d->A_DEL_LINE->trigger();
    EXPECT_EQ(texts(s), QStringList{u"このデータはロックされています。\nロックを解除しないと削除できません。"_s});
    closeQuietly(*d);
}

TEST_F(SyainRows, OvertimeMovesIntoTheOver60Bucket)
{
    // The two other buckets are added to the one already there: 0.5 + 2 + 1 gives the 3.5 expected
    // below, and both sources end up null rather than 0.
    rowSql(row(2), u"K_HAYADE_JIKAN = 0.5, K_ZANGYO_JIKAN = 2, K_ZANGYO60_JIKAN = 1"_s);
    auto d = open();
    go(row(3));
    d->A_TO_ZANGYO60->trigger();
    // With no overtime to move, the action must not even mark the row as changed, or an untouched
    // row would be written at the next commit.
    EXPECT_EQ(rows().changeCount(), 0);
    go(row(2));
    d->A_TO_ZANGYO60->trigger();
    go(row(2));
    EXPECT_DOUBLE_EQ(v("K_ZANGYO60_JIKAN").toDouble(), 3.5);
    EXPECT_TRUE(v("K_HAYADE_JIKAN").isNull());
    EXPECT_TRUE(v("K_ZANGYO_JIKAN").isNull());
    closeQuietly(*d);
}

TEST_F(SyainRows, DeletingARowWithItsAllowances)
{
    // Per-job allowances of M2 and M1; per-day allowances of guard 1 on 1/5 and 1/6.
    exec(u"INSERT INTO T_KANSEI_TEATE (KANSEI_ID, TEATE1_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, TEATE_ID,"
           " KINGAKU) VALUES (:K, '0000000901', :M, :D, :S, :G, :T, 500)"_s,
         {{"K", record(1)}, {"M", row(2)}, {"D", day(1, 5)}, {"S", guard(1)}, {"G", Site}, {"T", id(2)}});
    // Guard 1 gets one allowance on each day. On 5 January he has two placement rows, 4 and 2, and
    // on 6 January one, row 1, which decides what happens to the allowances when rows are deleted.
    for (const auto &[key, d] : {std::pair{"0000000911", 5}, std::pair{"0000000912", 6}})
        exec(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, TEATE_ID, KINGAKU)"
               " VALUES (:I, :D, :S, :T, 3000)"_s,
             {{"I", QString::fromLatin1(key)}, {"D", day(1, d)}, {"S", guard(1)}, {"T", id(1)}});
    auto w = open();
    // The noun in the question is taken from the caption of A_GENBA_INFO without its last four
    // characters, so the expected text follows that caption.
    const QString question = u"この"_s + w->A_GENBA_INFO->text().chopped(4) + u"とその手当を削除してよろしいですか？"_s;
    for (const QString &meisai : {row(2), row(1)}) {
        go(meisai);
        w->RxDBGrid1->setFocus();
        w->RxDBGrid1->setCurrentIndex(w->RxDBGrid1->model()->index(rows().recNo() - 1, 4));
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DEL_LINE->trigger();
        EXPECT_EQ(texts(s), QStringList{question});
    }
    // The rows are gone from the dataset, but the database is checked only after A_COMMIT below,
    // which writes the deletions.
    EXPECT_EQ(keys(rows(), "MEISAI_ID"), (QStringList{row(4), row(3)}));
    Msg::Script s;
    w->A_COMMIT->trigger();
    EXPECT_TRUE(w->CommitFlg()) << texts(s).join(u"|"_s).toStdString();
    // The one per-job allowance belonged to M2 and has to go together with its row.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_TEATE"_s).toInt(), 0);
    // The day another row of his remains keeps its allowance.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_TEATE_HI WHERE MEISAI_DATE = '2011-01-05'"_s).toInt(), 1);
    // Row 1 was his last placement on this day, so nothing is left for the daily allowance to
    // belong to.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_TEATE_HI WHERE MEISAI_DATE = '2011-01-06'"_s).toInt(), 0);
    // The records count what is left of them.
    EXPECT_EQ(committed(u"SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(record(1))).toInt(), 2);
    EXPECT_EQ(committed(u"SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(record(2))).toInt(), 3);
}

TEST_F(SyainRows, DeletingAnAllowanceAsks)
{
    exec(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, TEATE_ID, KINGAKU)"
           " VALUES ('0000000911', :D, :S, :T, 3000)"_s,
         {{"D", day(1, 5)}, {"S", guard(1)}, {"T", id(1)}});
    // The allowance grid RxDBGrid5 is part of the panel, so the option is set before the window
    // opens.
    options({.TeatePanel = true});
    auto w = open();
    go(row(4));
    w->RxDBGrid5->setFocus();
    Msg::Script s;
    // The answers are used in order: the first delete is declined and must leave the row, the
    // second is confirmed and removes it.
    s.answer(Msg::No).answer(Msg::Yes);
    w->A_DEL_LINE->trigger();
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE_HI.recordCount(), 1);
    w->A_DEL_LINE->trigger();
    EXPECT_EQ(texts(s).value(0), u"日別手当：　夜勤手当　を削除してよろしいですか？"_s);
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE_HI.recordCount(), 0);
    closeQuietly(*w);
}

TEST(BasicPayKinds, FifteenForMonthlyPayElseFourteen)
{
    // basicPayKinds() is static and needs neither a window nor data, so this test does without the
    // fixture.
    EXPECT_EQ(TF_jisseki_syain_sub::basicPayKinds(true).size(), 15);
    EXPECT_EQ(TF_jisseki_syain_sub::basicPayKinds(true).first(), QString::fromUtf8("隊員の月給"));
    EXPECT_EQ(TF_jisseki_syain_sub::basicPayKinds(false).size(), 14);
    EXPECT_EQ(TF_jisseki_syain_sub::basicPayKinds(false).last(), QString::fromUtf8("時間額F"));
}

TEST_F(SyainRows, PatternPickers)
{
    // A second site with a pay pattern but no billing pattern. Its code 9 must stay out of the pay
    // list of the first site, and its billing list is the empty one used at the end.
    exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME) VALUES ('0000000302', 'G2', '別現場')"_s);
    exec(u"INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN) VALUES ('0000000302', '%1', '9', '夜勤')"_s
             .arg(id(9)));
    QPoint closedAt;
    {
        TF_k_pattern_list p;
        p.SetGenbaId(Site);
        Msg::Script s;
        showActive(&p);
        EXPECT_EQ(keys(p.list(), "PATTERN_CD"), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        // Equal work kinds keep their key order.
        p.RxDBGrid1->TitleBtnClick(p.RxDBGrid1->ColumnOf(u"WORK_KUBUN"_s), u"WORK_KUBUN"_s);
        EXPECT_EQ(keys(p.list(), "PATTERN_CD"), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        // Leaving with Escape counts as no choice, which callers see from OkFlg.
        QTest::keyClick(&p, Qt::Key_Escape);
        EXPECT_FALSE(p.OkFlg);
    }
    {
        // This picker is neither shown nor closed. Going out of scope has to be enough to store
        // its place, and the next block builds a new one that reads it.
        TF_k_pattern_list p;
        p.move(140, 90);
        p.resize(700, 320);
        closedAt = p.pos();
    }
    {
        // Reopens where it was closed.
        TF_k_pattern_list p;
        EXPECT_EQ(p.pos(), closedAt);
        EXPECT_EQ(p.size(), QSize(700, 320));
    }
    {
        // An empty list still chooses.
        TF_s_pattern_list p;
        p.SetGenbaId(u"0000000302"_s);
        showActive(&p);
        EXPECT_TRUE(p.list().isEmpty());
        // OkFlg is true although there is no row, so OkFlg alone does not promise a code: a caller
        // has to expect an empty one.
        QTest::keyClick(p.RxDBGrid1, Qt::Key_Return);
        EXPECT_TRUE(p.OkFlg);
        EXPECT_EQ(p.chosenCode(), QString());
    }
}

// The windows of this folder that keep their place in the settings.
TEST_F(SyainRows, WindowsOpenWhereTheirFrameWasStored)
{
    // Static, so that the factory below can name it without a capture.
    static bool direction = false;
    // Each entry pairs a settings key with a factory that builds a fresh window. The pickers also
    // need their site, and are handed over as QWidget pointers so that all the factories give the
    // same type.
    const PlacementCycle::Window windows[] = {
        {"TF_k_pattern_list", MainLink::settingsKey(u"F_k_pattern_list"_s), [] {
             auto p = std::make_unique<TF_k_pattern_list>();
             p->SetGenbaId(Site);
             return std::unique_ptr<QWidget>(std::move(p));
         }},
        {"TF_s_pattern_list", MainLink::settingsKey(u"F_s_pattern_list"_s), [] {
             auto p = std::make_unique<TF_s_pattern_list>();
             p->SetGenbaId(Site);
             return std::unique_ptr<QWidget>(std::move(p));
         }},
        {"TF_jisseki_syain_teate", MainLink::settingsKey(u"F_jisseki_syain_teate"_s),
         [] { return std::make_unique<TF_jisseki_syain_teate>(direction); }},
    };
    for (const auto &w : windows) PlacementCycle::check(w);
}

TEST_F(SyainRows, UpOnThePatternPickersFirstRowLeavesTheGrid)
{
    exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME) VALUES ('0000000302', 'G2', '別現場')"_s);
    struct Case { const char *site; bool pay; int row; bool leaves; };
    // An empty site stands for the fixture's own. From the second row Up only moves to the first;
    // on the first row it leaves the grid. The last case has no billing patterns, so Up must also
    // leave a grid without rows.
    const Case cases[] = {{"", true, 0, true}, {"", true, 1, false}, {"", false, 0, true}, {"0000000302", false, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pay ? "pay" : "billing") + " row " + std::to_string(c.row) + " " + c.site);
        std::unique_ptr<PatternPicker> p;
        if (c.pay) p = std::make_unique<TF_k_pattern_list>();
        else p = std::make_unique<TF_s_pattern_list>();
        p->SetGenbaId(*c.site ? QString::fromUtf8(c.site) : Site);
        // The grid is the picker's only control: a field before it shows where Up goes.
        auto *before = new QLineEdit;
        static_cast<QBoxLayout *>(p->layout())->insertWidget(0, before);
        // Puts the field directly before the grid in the focus chain, so that leaving the grid
        // upwards ends on it.
        QWidget::setTabOrder(before, p->RxDBGrid1);
        Msg::Script s;
        showActive(p.get());
        p->RxDBGrid1->setFocus();
        // Activating a window and giving it the focus goes through the event loop, so the keys are
        // sent only once the grid really has it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return p->RxDBGrid1->hasFocus(); }));
        if (c.row > 0) QTest::keyClick(p->RxDBGrid1, Qt::Key_Down);
        QTest::keyClick(p->RxDBGrid1, Qt::Key_Up);
        EXPECT_EQ(before->hasFocus(), c.leaves);
        EXPECT_EQ(p->RxDBGrid1->hasFocus(), !c.leaves);
        // Up from the second row has to arrive on record 1, not merely keep the focus in the grid.
        if (!c.leaves) EXPECT_EQ(p->list().recNo(), 1);
        p->reject();
    }
}

TEST(BulkClear, ChoicesAndRefusal)
{
    TF_jisseki_genba_clear d;
    d.show();
    for (QCheckBox *b : {d.CB_JOBAN, d.CB_SEIKYU, d.CB_KYUYO, d.CB_TEATE_G, d.CB_TEATE_HI, d.CB_BETTO})
        EXPECT_TRUE(b->isChecked());
    // With all six cleared there is nothing to do, and the commit has to be refused with a message
    // while the dialog stays open.
    for (QCheckBox *b : {d.CB_JOBAN, d.CB_SEIKYU, d.CB_KYUYO, d.CB_TEATE_G, d.CB_TEATE_HI, d.CB_BETTO})
        b->setChecked(false);
    {
        Msg::Script s;
        d.A_COMMIT->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records.at(0).text, QString::fromUtf8("クリアするデータを選択してください。"));
        EXPECT_FALSE(d.OkFlg);
        EXPECT_TRUE(d.isVisible());
    }
    // One tick is enough for the commit, and the boxes can still be read afterwards, which is how
    // a caller learns what to clear.
    d.CB_TEATE_HI->setChecked(true);
    d.A_COMMIT->trigger();
    EXPECT_TRUE(d.OkFlg);
    EXPECT_TRUE(d.CB_TEATE_HI->isChecked());
    EXPECT_FALSE(d.CB_TEATE_G->isChecked());
    // A new dialog starts with all six ticked again.
    TF_jisseki_genba_clear e;
    EXPECT_TRUE(e.CB_JOBAN->isChecked() && e.CB_BETTO->isChecked());
}

TEST_F(SyainRows, BulkInputFromTheGuardsTimes)
{
    auto w = open();
    // The first two flags ask for the times and the third for the allowances, as the call in
    // BulkAllowancesOnceAndOnFirstActivation shows. Each side of a row is judged by itself:
    // cancelled rows are skipped, and a side whose pattern is already set is left alone.
    w->IKKATSU_EXEC(true, true, false);
    go(row(2));   // nothing entered: both sides
    EXPECT_EQ(v("S_JOBAN").toDateTime().time(), QTime(8, 0));
    EXPECT_EQ(v("K_GEBAN").toDateTime().time(), QTime(17, 0));
    go(row(4));   // cancelled
    EXPECT_TRUE(v("S_JOBAN").isNull());
    EXPECT_TRUE(v("K_JOBAN").isNull());
    go(row(1));   // both patterns set: left alone
    EXPECT_TRUE(v("S_JOBAN").isNull());
    EXPECT_TRUE(v("K_JOBAN").isNull());
    go(row(3));   // billing pattern set: only the pay side
    EXPECT_TRUE(v("S_JOBAN").isNull());
    EXPECT_EQ(v("K_JOBAN").toDateTime().time(), QTime(8, 0));
    // The flag has to be off again after the run, here and after a cancelled one.
    EXPECT_FALSE(jisseki->IKKATSU_FLG);
    closeQuietly(*w);
}

TEST_F(SyainRows, BulkInputWithTypedTimesAndItsRefusal)
{
    auto w = open();
    Msg::Script s;
    // The handler works on the dialog in place of the user: first a time that is refused, then a
    // good one, all within one opening of the dialog.
    s.dialog([](QDialog *dlg) {
        auto *c = qobject_cast<TF_jisseki_syain_ikkatsu *>(dlg);
        if (!c) return int(QDialog::Rejected);
        c->show();
        // Typed times are chosen for the billing side only. The pay side stays on the guard's own
        // times, hence the 8:00 at the end.
        c->RB_S_TIME->setChecked(true);
        c->E_S_JOBAN->setText(QStringLiteral("9:00"));
        // 25:99 has the shape of a time but lies out of range for hours and minutes.
        c->E_S_GEBAN->setText(QStringLiteral("25:99"));
        {
            // A nested script catches the refusal, so it can be checked here and stays apart from
            // the messages of the outer one.
            Msg::Script inner;
            c->A_COMMITExecute();
            EXPECT_EQ(inner.records.size(), 1);
            EXPECT_EQ(inner.records.value(0).text, QString::fromUtf8("時間として認識できません。"));
            EXPECT_FALSE(c->OkFlg);
        }
        c->E_S_GEBAN->setText(QStringLiteral("18:00"));
        c->A_COMMITExecute();
        // Hands back the result the dialog reached through its own commit, so the caller goes on
        // only if the second attempt was accepted.
        return c->result();
    });
    w->A_IKKATSU->trigger();
    go(row(2));
    EXPECT_EQ(v("S_JOBAN").toDateTime().time(), QTime(9, 0));
    EXPECT_EQ(v("S_GEBAN").toDateTime().time(), QTime(18, 0));
    EXPECT_EQ(v("K_JOBAN").toDateTime().time(), QTime(8, 0));   // the guard's own
    closeQuietly(*w);
}

TEST_F(SyainRows, BulkInputCancelKeepsTheRowsDone)
{
    auto w = open();
    int done = 0;
    // Called after each row, skipped ones included. The rows run 4, 2, 3, 1, so the second call
    // comes after row 2 and the cancel takes effect before row 3.
    w->afterBulkRow = [&done] {
        if (++done == 2 && F_progress) F_progress->SetCancelFlg(true);
    };
    w->IKKATSU_EXEC(true, true, false);
    go(row(2));
    EXPECT_EQ(v("S_JOBAN").toDateTime().time(), QTime(8, 0));
    go(row(3));
    // A full run would have put 8:00 here, as in BulkInputFromTheGuardsTimes. The null shows that
    // the run stopped, while row 2 keeps its times.
    EXPECT_TRUE(v("K_JOBAN").isNull());
    EXPECT_FALSE(jisseki->IKKATSU_FLG);
    closeQuietly(*w);
}

TEST_F(SyainRows, BulkAllowancesOnceAndOnFirstActivation)
{
    // A per-job allowance for everybody with no pay pattern attached, so it applies to each row
    // that is open for it.
    exec(u"INSERT INTO T_G_K_TEATE (K_T_ID, GENBA_ID, TEATE_ID, KIN, OUT_KUBUN) VALUES ('0000000001', :G, :T, 500,"
           " '全員')"_s,
         {{"G", Site}, {"T", id(2)}});
    // Tied to pay pattern 9, which matches none of the rows, so id(1) must not turn up in the
    // result.
    exec(u"INSERT INTO T_G_K_TEATE (K_T_ID, GENBA_ID, TEATE_ID, KIN, OUT_KUBUN, K_PATTERN_ID) VALUES ('0000000002',"
           " :G, :T, 700, '全員', '0000000009')"_s,
         {{"G", Site}, {"T", id(1)}});
    options({.TeateRead = true});
    // The question is raised by the first activation and not by a call in this test, so the script
    // with its answer has to exist before open().
    Msg::Script s;
    s.answer(Msg::Yes);
    auto w = open();
    // The question may come after open() has returned, through the event loop, so up to three
    // seconds are allowed for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.records.isEmpty(); }, 3000));
    EXPECT_EQ(texts(s), QStringList{u"設定されている手当を一括計上しますか？"_s});
    // Every row that is neither cancelled nor locked: M2, M3, M1.
    jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
    EXPECT_EQ(keys(jisseki->CDS_KANSEI_TEATE, "MEISAI_ID").size(), 3);
    EXPECT_EQ(keys(jisseki->CDS_KANSEI_TEATE, "TEATE_ID"), (QStringList{id(2), id(2), id(2)}));
    // A second run adds nothing.
    w->IKKATSU_EXEC(false, false, true);
    jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), 3);
    closeQuietly(*w);
}

TEST_F(SyainRows, AllowanceWindow)
{
    {
        // One placement row: no stepping.
        auto w = open(2);
        w->A_TEATE->trigger();
        ASSERT_TRUE(w->TeateWindow->isVisible());
        for (QAction *a : {w->TeateWindow->A_FIRST, w->TeateWindow->A_PRI, w->TeateWindow->A_NEXT,
                           w->TeateWindow->A_LAST})
            EXPECT_FALSE(a->isEnabled());
        closeQuietly(*w);
    }
    lockCompany();
    // Row 1 gets the pay lock that is checked towards the end. Rows 2 and 3 stay open for editing.
    rowSql(row(1), u"K_SUMI_FLG = '1'"_s);
    exec(u"INSERT INTO T_KANSEI_TEATE (KANSEI_ID, TEATE1_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, TEATE_ID,"
           " KINGAKU) VALUES (:K, '0000000901', :M, :D, :S, :G, :T, 500)"_s,
         {{"K", record(1)}, {"M", row(2)}, {"D", day(1, 5)}, {"S", guard(1)}, {"G", Site}, {"T", id(2)}});
    auto w = open(1);
    go(row(2));
    w->A_TEATE->trigger();
    TF_jisseki_syain_teate *t = w->TeateWindow;
    ds::ClientDataSet &perJob = jisseki->CDS_KANSEI_TEATE;
    ASSERT_EQ(perJob.recordCount(), 1);
    // Row 2 has row 4 before it and row 3 after it, so both directions are open.
    EXPECT_TRUE(t->A_NEXT->isEnabled());
    EXPECT_TRUE(t->A_PRI->isEnabled());
    // An amount being edited is posted before the step; the next row has none.
    perJob.edit();
    perJob.fieldByName(u"KINGAKU"_s).setValue(800);
    t->A_NEXT->trigger();
    EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), row(3));
    // Zero because of the filter on row 3. Lifting it below brings back the allowance of row 2
    // with its new amount.
    EXPECT_EQ(perJob.recordCount(), 0);
    jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
    ASSERT_EQ(perJob.recordCount(), 1);
    EXPECT_DOUBLE_EQ(perJob.fieldByName(u"KINGAKU"_s).value().toDouble(), 800.0);
    // The entry window moves to the pay-locked row: nothing to edit there.
    go(row(1));
    EXPECT_FALSE(t->A_DEL_LINE->isEnabled());
    EXPECT_FALSE(t->A_READ->isEnabled());
    // The lock has to close the cells as well as the buttons, since a cell could otherwise be
    // edited directly.
    EXPECT_EQ(t->RxDBGrid2->editTriggers(), QAbstractItemView::NoEditTriggers);
    go(row(3));
    EXPECT_TRUE(t->A_DEL_LINE->isEnabled());
    closeQuietly(*w);
}

TEST_F(SyainRows, AllowancePickerByTheTypedCode)
{
    // With these two there are three per-day allowances, 01, 03 and 11. Code 02 is per job and
    // must not appear in the picker.
    exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('%1', '03', '早朝手当', '日別')"_s
             .arg(id(3)));
    exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('%1', '11', '休日手当', '日別')"_s
             .arg(id(4)));
    lookup->Master_Open();
    exec(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, TEATE_ID, KINGAKU)"
           " VALUES ('0000000911', :D, :S, :T, 3000)"_s,
         {{"D", day(1, 5)}, {"S", guard(1)}, {"T", id(1)}});
    options({.TeatePanel = true});
    auto w = open();
    go(row(4));
    JissekiGrid *g = w->RxDBGrid5;
    g->setFocus();
    // The picker takes its starting code from the current cell, so the cursor is placed on the
    // allowance column first.
    g->setCurrentIndex(g->model()->index(0, g->ColumnOf(u"TEATE_ID"_s)));
    struct Seen { QStringList codes; QString current; };
    // Makes a handler that notes what the picker offers and then takes the last entry. It writes
    // through a reference, so the Seen object must outlive the script, which is why it is declared
    // first in both blocks.
    auto look = [](Seen &seen) {
        return [&seen](QDialog *dlg) {
            auto *p = qobject_cast<TF_teate_list *>(dlg);
            if (!p) return int(QDialog::Rejected);
            seen.codes = keys(p->list(), "TEATE_CD");
            seen.current = p->list().fieldByName(u"TEATE_CD"_s).asString();
            p->list().last();
            p->Choose();
            return p->result();
        };
    };
    {
        // The code of the cell matches exactly: every per-day allowance, on it.
        Seen seen;
        Msg::Script s;
        s.dialog(look(seen));
        w->A_LIST_TEATE_HI->trigger();
        EXPECT_EQ(seen.codes, (QStringList{u"01"_s, u"03"_s, u"11"_s}));
        EXPECT_EQ(seen.current, u"01"_s);
        // The last of 01, 03 and 11 was chosen, so the cell now holds id(4).
        EXPECT_EQ(jisseki->CDS_KANSEI_TEATE_HI.fieldByName(u"TEATE_ID"_s).value().toString(), id(4));
    }
    {
        // A partial code typed in the cell: the list starting with it.
        Seen seen;
        Msg::Script s;
        s.dialog(look(seen));
        // Opens the editor of the cell, so that the typed text is still in the editor and not yet
        // in the dataset when the picker is called.
        g->edit(g->currentIndex());
        auto *e = qobject_cast<QLineEdit *>(g->indexWidget(g->currentIndex()));
        ASSERT_NE(e, nullptr);
        // The cell itself holds code 11 by now, but the typed 0 is what counts: it leaves 01 and
        // 03, and the last of them is id(3).
        e->setText(u"0"_s);
        w->A_LIST_TEATE_HI->trigger();
        EXPECT_EQ(seen.codes, (QStringList{u"01"_s, u"03"_s}));
        EXPECT_EQ(jisseki->CDS_KANSEI_TEATE_HI.fieldByName(u"TEATE_ID"_s).value().toString(), id(3));
    }
    closeQuietly(*w);
}

}

// An amount typed in the allowance window and left without Enter, then a
// click on another row of the entry grid: the amount is stored on its own
// allowance row (the guard and day of the row it was typed on), no message.
TEST_F(SyainRows, AnAmountLeftInItsCellIsStoredOnItsRowWhenTheEntryGridMoves)
{
    auto w = open(1);
    // The amount is typed on row 2 of 5 January and the click goes to row 1 of 6 January. The date
    // passed is that of the first, so an amount stored under the newly selected row would be
    // noticed.
    expectAnAmountLeftInItsCellKept(*w, row(2), row(1), guard(1), QDate(2011, 1, 5));
    closeQuietly(*w);
}
