// Editing tools of the result entry by site: copies, recalculation, locks,
// deleting, the pickers and dialogs of the cells, the input settings.
#include "GenbaEntryFixture.h"

#include "results/JissekiRules.h"
#include "results/TF_jisseki_genba_sub_option.h"
#include "results/TF_jisseki_sub_kyukei_tenki.h"
#include "results/TF_k_kihon_kyu.h"
#include "masters/TF_betto_list.h"
#include "masters/TF_genba_sub.h"
#include "core/TDM_db_m.h"
#include "core/TDM_trigger.h"
#include "platform/Registry.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_calendar.h"

#include "core/dataset/Field.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Extends GenbaEntry with the pay codes for the break split and with helpers that store settings,
// change rows by SQL and put a grid on a given cell. Settings and SQL changes come before open(),
// cursor moves after it.
class GenbaTools : public GenbaEntry {
protected:
    void SetUp() override
    {
        GenbaEntry::SetUp();
        // Pay codes for the break split: code, day break, night break.
        const struct { const char *code; QVariant day, night; } codes[] = {
            {"2", 1.0, 0.0}, {"3", 1.0, 0.5}, {"4", 0.0, 0.5}, {"5", 0.5, 0.0}};
        int n = 1;
        // The counter is raised before use, so code '2' gets id(2) and code '5' gets id(5); id(1)
        // is not touched here.
        for (const auto &c : codes)
            exec(u"INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN,"
                   " KYUKEI_JIKAN_D, KYUKEI_JIKAN_N, CAL_KUBUN_NIKKYU) VALUES (:G, :I, :C, '日勤', '平日', 8, :D, :N,"
                   " '隊員の日給')"_s,
                 {{"G", Site}, {"I", id(++n)}, {"C", QString::fromLatin1(c.code)}, {"D", c.day}, {"N", c.night}});
    }
    // Writes all five flags, so an option left out of the initializer is stored with its default
    // and does not keep a value from an earlier test. It has to run before open() to take effect
    // on that window.
    void options(const JissekiSyainOptions &o)
    {
        Registry r(MainLink::settingsKey(u"F_jisseki_genba_sub"_s));
        auto flag = [](bool on) { return on ? u"True"_s : u"False"_s; };
        r.WriteString(u"EnterKeyCopy"_s, flag(o.EnterKeyCopy));
        r.WriteString(u"TeateRead"_s, flag(o.TeateRead));
        r.WriteString(u"SeikyuCopy"_s, flag(o.SeikyuCopy));
        r.WriteString(u"KyukeiCopy"_s, flag(o.KyukeiCopy));
        r.WriteString(u"TeatePanel"_s, flag(o.TeatePanel));
    }
    void rowSql(const QString &meisaiId, const QString &set)
    {
        exec(u"UPDATE T_KANSEI_MEISAI SET %1 WHERE MEISAI_ID = '%2'"_s.arg(set, meisaiId));
    }
    // Reads the current row, so callers go to the wanted row first.
    QVariant v(const char *field) { return rows().fieldByName(QString::fromLatin1(field)).value(); }
    static void place(JissekiGrid *g, int row, const char *field)
    {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(row, g->ColumnOf(QString::fromLatin1(field))));
    }
    void placeOn(JissekiGrid *g, const QString &meisaiId, const char *field)
    {
        go(meisaiId);
        // recNo() counts from 1 and the grid model from 0: record 3 is model row 2. The move by
        // go() comes first, so that the number is that of the wanted row under the present order
        // and filter.
        place(g, rows().recNo() - 1, field);
    }
    void company(const QString &set)
    {
        // Without a WHERE clause this changes every company row; the refresh then brings the new
        // flags into the lookup dataset.
        exec(u"UPDATE T_KAISYA SET %1"_s.arg(set));
        lookup->CDS_T_KAISYA.refresh();
    }
    static void closeQuietly(TF_jisseki_genba_sub &d)
    {
        d.SetCloseChkFlg(false);
        d.hide();
    }
    // The lock messages are kept in one place because the tests compare them in full.
    static QString locked() { return u"このデータはロックされています。"_s; }
    static QString lockedDelete() { return u"このデータはロックされています。\nロックを解除しないと削除できません。"_s; }
};

// Copies the billing side of M2 to its pay side under varying settings. The break is the difficult
// part: billing has one number, pay has a day break and a night break.
TEST_F(GenbaTools, BillingToPayCopyWithTheBreakSplit)
{
    const QString times = u"S_JOBAN = '2011-01-05 08:00', S_GEBAN = '2011-01-05 17:00'"_s;
    const QString payBefore = u", K_KYUKEI_JIKAN_D = 0.25, K_KYUKEI_JIKAN_N = 0.75"_s;
    // One case describes the stored row, the answers to give and the state expected on the pay
    // side. A default QVariant stands for an empty break, a default QString for an empty pay code.
    struct Case {
        const char *what;
        JissekiSyainOptions options;
        QString set;                   // M2 before opening
        QList<Msg::Answer> answers;
        int split;                     // 0 not shown, 1 confirmed with 1.0 and 0.5, -1 cancelled
        bool copied;
        QVariant dayBreak, nightBreak;
        QString payCode;               // K_PATTERN_CD afterwards
    };
    const JissekiSyainOptions both{.SeikyuCopy = true, .KyukeiCopy = true};
    // The break goes over without a dialog when it equals the single break of the pay code: 1.0
    // with code '2' goes to the day, 0.5 with code '4' to the night. Code '3' has both breaks, so
    // even 1.5, which is their sum, is asked about; code '5' has 0.5 against 1.0, and code '9'
    // does not exist. An empty or zero billing break leaves both pay breaks empty without asking.
    const Case cases[] = {
        {"1.0, code with day 1.0", both, times + u", S_PATTERN_CD = '2', S_KYUKEI_JIKAN = 1"_s, {}, 0, true, 1.0, {}, u"2"_s},
        {"0.5, code with night 0.5", both, times + u", S_PATTERN_CD = '4', S_KYUKEI_JIKAN = 0.5"_s, {}, 0, true, {}, 0.5,
         u"4"_s},
        {"no billing break", both, times + u", S_PATTERN_CD = '3', S_KYUKEI_JIKAN = 0"_s, {}, 0, true, {}, {}, u"3"_s},
        {"empty billing break", both, times + u", S_PATTERN_CD = '3'"_s, {}, 0, true, {}, {}, u"3"_s},
        {"1.5, both breaks", both, times + u", S_PATTERN_CD = '3', S_KYUKEI_JIKAN = 1.5"_s, {}, 1, true, 1.0, 0.5, u"3"_s},
        {"1.0, day 0.5", both, times + u", S_PATTERN_CD = '5', S_KYUKEI_JIKAN = 1"_s, {}, 1, true, 1.0, 0.5, u"5"_s},
        {"1.0, no such pay code", both, times + u", S_PATTERN_CD = '9', S_KYUKEI_JIKAN = 1"_s, {}, 1, true, 1.0, 0.5,
         u"9"_s},
        {"split cancelled", both, times + u", S_PATTERN_CD = '3', S_KYUKEI_JIKAN = 1.5"_s, {}, -1, false, {}, {}, {}},
        {"break copy off", {}, times + u", S_PATTERN_CD = '2', S_KYUKEI_JIKAN = 1"_s + payBefore, {}, 0, true, 0.25, 0.75,
         {}},
        {"code copy off", {}, times + u", S_PATTERN_CD = '2'"_s, {}, 0, true, {}, {}, {}},
        {"pay values, No", {}, times + u", K_JOBAN = '2011-01-05 07:00'"_s, {Msg::No}, 0, false, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share M2 and each writes its columns to the table, so the values of the case
        // before have to be emptied first.
        rowSql(row(2), u"S_JOBAN = NULL, S_GEBAN = NULL, S_PATTERN_CD = NULL, S_KYUKEI_JIKAN = NULL, K_JOBAN = NULL,"
                         " K_GEBAN = NULL, K_PATTERN_CD = NULL, K_PATTERN_ID = NULL, K_KYUKEI_JIKAN_D = NULL,"
                         " K_KYUKEI_JIKAN_N = NULL, K_KYUKEI_JIKAN = NULL"_s);
        rowSql(row(2), c.set);
        options(c.options);
        auto d = open();
        go(row(2));
        Msg::Script s;
        for (Msg::Answer a : c.answers) s.answer(a);
        bool splitShown = false;
        // The handler is registered just for the cases that expect the dialog, and splitShown
        // tells whether it really came up.
        if (c.split != 0)
            s.dialog([&](QDialog *dlg) {
                auto *k = qobject_cast<TF_jisseki_sub_kyukei_tenki *>(dlg);
                if (!k) return int(QDialog::Rejected);
                splitShown = true;
                k->OkFlg = c.split > 0;
                // The breaks are filled in for the cancelled case too, so that case also shows
                // that the values of a cancelled dialog are not taken over.
                k->K_KYUKEI_JIKAN_D = 1.0;
                k->K_KYUKEI_JIKAN_N = 0.5;
                return c.split > 0 ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
        d->A_S_COPY->trigger();
        EXPECT_EQ(splitShown, c.split != 0);
        if (!c.answers.isEmpty()) EXPECT_EQ(texts(s).value(0), u"給与データを上書きしますか？"_s);
        // Back to M2 before reading, since v() takes whatever row is current.
        go(row(2));
        // When nothing was copied, K_JOBAN is either empty or still 07:00, and neither equals
        // 08:00.
        EXPECT_EQ(v("K_JOBAN").toDateTime().time() == QTime(8, 0), c.copied);
        if (c.copied) {
            EXPECT_EQ(v("K_GEBAN").toDateTime().time(), QTime(17, 0));
            EXPECT_EQ(v("K_KYUKEI_JIKAN_D"), c.dayBreak);
            EXPECT_EQ(v("K_KYUKEI_JIKAN_N"), c.nightBreak);
        }
        // A null QString compares equal to an empty one, so this also covers the cases where no
        // pay code may appear.
        EXPECT_EQ(v("K_PATTERN_CD").toString(), c.payCode);
        closeQuietly(*d);
    }
}

// M2 is locked for pay and M5 for billing, with both company flags set. Each action is tried on
// the side it changes and on the other one, so a check of the wrong flag shows up.
TEST_F(GenbaTools, LockedSidesRefuseInTheirOrder)
{
    company(u"S_SUMI_FLG = '1', K_SUMI_FLG = '1'"_s);
    rowSql(row(2), u"K_SUMI_FLG = '1'"_s);
    rowSql(row(5), u"S_SUMI_FLG = '1'"_s);
    exec(u"UPDATE T_KANSEI_BETTO SET S_SUMI_FLG = '1'"_s);
    auto d = open();
    struct Step { QString meisai; QAction *action; bool refused; const char *what; };
    // The copy writes the pay side, so a billing lock does not stop it. A_RECALC covers both sides
    // and is refused when either is locked; A_RECALC_S and A_RECALC_K look at their own side.
    const Step steps[] = {{row(2), d->A_S_COPY, true, "copy, pay-locked"},
                          {row(5), d->A_S_COPY, false, "copy, billing-locked"},
                          {row(2), d->A_RECALC, true, "both, pay-locked"},
                          {row(5), d->A_RECALC, true, "both, billing-locked"},
                          {row(5), d->A_RECALC_S, true, "billing, billing-locked"},
                          {row(2), d->A_RECALC_S, false, "billing, pay-locked"},
                          {row(2), d->A_RECALC_K, true, "pay, pay-locked"},
                          {row(5), d->A_RECALC_K, false, "pay, billing-locked"}};
    for (const Step &st : steps) {
        go(st.meisai);
        Msg::Script s;
        // An action that is not refused may ask before it works; No keeps it from changing the row
        // for the next steps.
        s.answer(Msg::No);
        st.action->trigger();
        // value(0) gives an empty string when no message came, so an action that runs silently
        // counts as not refused.
        EXPECT_EQ(texts(s).value(0) == locked(), st.refused) << st.what;
    }
    // Deleting: the placement row, the equipment item and the row's allowances.
    d->SetOptions({.EnterKeyCopy = true, .TeatePanel = true});
    // The delete action goes by the focus. The lock must refuse it from the placement grid, the
    // guard box and the allowance grid alike.
    for (QWidget *focus : {static_cast<QWidget *>(d->RxDBGrid1), static_cast<QWidget *>(d->CB_SYAIN1),
                           static_cast<QWidget *>(d->RxDBGrid6)}) {
        d->PageControl1->setCurrentIndex(0);
        go(row(2));
        focus->setFocus();
        Msg::Script s;
        d->A_DEL_LINE->trigger();
        // The list is compared as a whole, so a confirmation question beside the refusal would
        // fail the test.
        EXPECT_EQ(texts(s), QStringList{lockedDelete()}) << focus->objectName().toStdString();
    }
    d->PageControl1->setCurrentIndex(3);
    place(d->RxDBGrid4, 0, "SU");
    {
        Msg::Script s;
        d->A_DEL_LINE->trigger();
        EXPECT_EQ(texts(s), QStringList{lockedDelete()});
    }
    // The refusals must have left all rows, the item and the allowance in place.
    EXPECT_EQ(rows().recordCount(), 8);
    EXPECT_EQ(jisseki->CDS_KANSEI_BETTO.recordCount(), 1);
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), 1);
    // Typing into the locked side is swallowed; the arrows still move.
    d->PageControl1->setCurrentIndex(1);
    placeOn(d->RxDBGrid2, row(5), "S_TANKA");
    // M5 is locked for billing, so neither the digit nor Delete may open an editor or change
    // S_TANKA.
    QTest::keyClicks(d->RxDBGrid2, u"9"_s);
    QTest::keyClick(d->RxDBGrid2, Qt::Key_Delete);
    EXPECT_TRUE(v("S_TANKA").isNull());
    EXPECT_FALSE(d->RxDBGrid2->editorOpen());
    QTest::keyClick(d->RxDBGrid2, Qt::Key_Right);
    EXPECT_EQ(d->RxDBGrid2->currentField(), u"S_CAL_KUBUN"_s);
    closeQuietly(*d);
}

TEST_F(GenbaTools, CopyFromTheRowAbove)
{
    // Shown order: M4, M2, M5, M3, M1, M6, M7, M8.
    rowSql(row(4), u"K_JOBAN = '2011-01-05 09:00', BIKOU = 'b4'"_s);
    // The three remarks differ, so the copied text tells which row it came from. M3 gets none.
    rowSql(row(2), u"BIKOU = 'b2'"_s);
    rowSql(row(5), u"BIKOU = 'b5'"_s);
    auto d = open();
    d->PageControl1->setCurrentIndex(2);
    struct Case { QString meisai; const char *field; QString guard; QVariant expected; const char *what; };
    // Filtered to S1 the shown order is M4, M2, M3, so M3 takes 'b2' from M2; unfiltered, M5 would
    // be above it and give 'b5'. The guard name and the pay total stay as they are: M5 keeps its
    // guard although M2 above has another.
    const Case cases[] = {
        {row(4), "BIKOU", {}, u"b4"_s, "first row keeps its value"},
        {row(2), "BIKOU", {}, u"b4"_s, "row above"},
        {row(3), "BIKOU", guard(1), u"b2"_s, "the row above as shown under the filter"},
        {row(5), "SYAIN_NAME", {}, u"加藤　次郎"_s, "guard column"},
        {row(5), "K_KIN_TOTAL", {}, QVariant(), "pay total"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Index 0 is the choice without a guard, and the filter is applied again for each case so
        // that none inherits the one before.
        d->CB_SYAIN1->setCurrentIndex(c.guard.isEmpty() ? 0 : d->CB_SYAIN1->findData(c.guard));
        d->A_SYAIN_FILTERExecute();
        placeOn(d->RxDBGrid3, c.meisai, c.field);
        d->A_COPY->trigger();
        // Still on the row, left in edit.
        EXPECT_EQ(current(), c.meisai);
        EXPECT_EQ(v(c.field), c.expected) << v(c.field).toString().toStdString();
        // The copy leaves the row in edit; cancelling it gives the next case the stored values
        // again.
        rows().cancel();
    }
    d->CB_SYAIN1->setCurrentIndex(0);
    d->A_SYAIN_FILTERExecute();
    // A new equipment row copies from the last row.
    d->PageControl1->setCurrentIndex(3);
    ds::ClientDataSet &b = jisseki->CDS_KANSEI_BETTO;
    b.append();
    // The appended record is not posted yet, so its place in the grid is taken from recNo() as
    // well.
    place(d->RxDBGrid4, b.recNo() - 1, "SU");
    d->A_COPY->trigger();
    EXPECT_DOUBLE_EQ(b.fieldByName(u"SU"_s).asFloat(), 2.0);
    // The copy fills the cell without posting the new row, so cancel() can still drop it.
    EXPECT_EQ(b.state(), ds::DataSetState::Insert);
    b.cancel();
    closeQuietly(*d);
}

TEST_F(GenbaTools, EnterOnAnEmptyCellCopiesByTheSetting)
{
    rowSql(row(4), u"K_JOBAN = '2011-01-05 09:00'"_s);
    for (bool copy : {true, false}) {
        SCOPED_TRACE(copy);
        // Stored before the window is opened, so each pass runs with its own setting.
        options({.EnterKeyCopy = copy});
        auto d = open();
        d->PageControl1->setCurrentIndex(2);
        placeOn(d->RxDBGrid3, row(2), "K_JOBAN");
        // An open cell editor holding the empty time mask counts as empty.
        d->RxDBGrid3->edit(d->RxDBGrid3->currentIndex());
        // The editor is optional here: if the cell has none, the pointer is null and the key below
        // goes to the widget with the focus.
        if (auto *e = qobject_cast<QLineEdit *>(d->RxDBGrid3->indexWidget(d->RxDBGrid3->currentIndex())))
            e->setText(u"  :  :  "_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        go(row(2));
        // M4 stands directly above M2 in the shown order, so its 09:00 is the value to be copied.
        // With the setting off K_JOBAN stays empty, but the cursor moves on to K_GEBAN in both
        // passes.
        EXPECT_EQ(v("K_JOBAN").toDateTime().time() == QTime(9, 0), copy);
        EXPECT_EQ(d->RxDBGrid3->currentField(), u"K_GEBAN"_s);
        rows().cancel();
        closeQuietly(*d);
    }
}

// Guard S1 works M4, M2 and M3 here on 1/5 and has two per-day allowances
// that day; M2 has a per-job allowance. Record 1 holds M4, M2, M5 (stored
// count 3), record 3 only M3 (stored count 0).
struct DeletionCase {
    const char *what;
    bool elsewhere;            // S1 has a row at another site that day
    QList<int> deleted;        // rows deleted in the window
    int perDayLeft, record1, record3;
};

// Reuses the fixture helpers and runs the same steps for every DeletionCase.
class GenbaDeletion : public GenbaTools, public ::testing::WithParamInterface<DeletionCase> {};

TEST_P(GenbaDeletion, KeepsTheDaysAllowancesWhileTheGuardWorks)
{
    const DeletionCase &c = GetParam();
    // The stored counts are set by hand to make the arithmetic visible. Deleting M2 takes record 1
    // from 3 to 2, deleting M4 and M2 to 1. Record 3 starts at 0 and must stay there when M3 goes,
    // not become -1.
    exec(u"UPDATE T_KANSEI SET HAICHI_SU = 3 WHERE KANSEI_ID = '%1'"_s.arg(record(1)));
    exec(u"UPDATE T_KANSEI SET HAICHI_SU = 0 WHERE KANSEI_ID = '%1'"_s.arg(record(3)));
    // A row of S1 at another site on the same day means he still works that day, so his two
    // per-day allowances must survive the loss of all his rows here.
    if (c.elsewhere)
        exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, GENBA_ID, SYAIN_ID, SORT_ID)"
               " VALUES ('0000000699', '0000000799', '2011-01-05', :G, :S, 1)"_s,
             {{"G", OtherSite}, {"S", guard(1)}});
    auto d = open();
    for (int n : c.deleted) {
        placeOn(d->RxDBGrid1, row(n), "BIKOU");
        // A new script for each row, so that one deletion must ask exactly one question.
        Msg::Script s;
        s.answer(Msg::Yes);
        d->A_DEL_LINE->trigger();
        EXPECT_EQ(texts(s), QStringList{u"この隊員とその手当を削除してよろしいですか？"_s});
    }
    Msg::Script s;
    d->A_COMMIT->trigger();
    ASSERT_TRUE(d->CommitFlg()) << texts(s).join(u"|"_s).toStdString();
    // The results are queried by SQL after the commit, so they show what reached the tables and
    // not what the datasets hold.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_TEATE_HI WHERE SYAIN_ID = '%1'"_s.arg(guard(1))).toInt(),
              c.perDayLeft);
    // M2 is among the deleted rows in every case, so its per-job allowance is gone each time.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_TEATE"_s).toInt(), 0);   // M2's per-job allowance
    EXPECT_EQ(committed(u"SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(record(1))).toInt(), c.record1);
    EXPECT_EQ(committed(u"SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(record(3))).toInt(), c.record3);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GenbaDeletion,
    ::testing::Values(DeletionCase{"another row here", false, {2}, 2, 2, 0},
                      DeletionCase{"his last row here", false, {4, 2, 3}, 0, 1, 0},
                      DeletionCase{"a row at another site", true, {4, 2, 3}, 2, 1, 0}),
    [](const ::testing::TestParamInfo<DeletionCase> &i) { return std::to_string(i.index); });

TEST_F(GenbaTools, DeletingAnItemAndAnAllowanceAsk)
{
    options({.EnterKeyCopy = true, .TeatePanel = true});
    auto d = open();
    go(row(2));
    d->RxDBGrid6->setFocus();
    {
        Msg::Script s;
        // The answers are used up in order: the first trigger gets No and keeps the allowance, the
        // second gets Yes and deletes it.
        s.answer(Msg::No).answer(Msg::Yes);
        d->A_DEL_LINE->trigger();
        EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), 1);
        d->A_DEL_LINE->trigger();
        EXPECT_EQ(texts(s).value(0), u"業務別手当：　交通手当　を削除してよろしいですか？"_s);
        EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), 0);
    }
    // The deleted allowance was the row's last one, so its total must become empty.
    EXPECT_TRUE(v("TEATE_KIN").isNull());
    d->PageControl1->setCurrentIndex(3);
    place(d->RxDBGrid4, 0, "SU");
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d->A_DEL_LINE->trigger();
        EXPECT_EQ(texts(s), QStringList{u"この資機材を削除してよろしいですか？"_s});
    }
    EXPECT_TRUE(jisseki->CDS_KANSEI_BETTO.isEmpty());
    // Deleting an allowance and an item must not take a placement row with it.
    EXPECT_EQ(rows().recordCount(), 8);
    closeQuietly(*d);
}

TEST(PriceWithoutTax, CutToFourDecimalsThenRounded)
{
    using jisseki::priceWithoutTax;
    // The price is divided by 1 plus the rate in percent: 1000 at 10 gives 909.0909 and so 909,
    // 100 at 8 gives 92.5925 and so 93. A rate of 0 changes nothing, and -100 would make the
    // divisor 0, so there is no result.
    const struct { double price, rate; std::optional<qint64> expected; } cases[] = {
        {11000, 10, 10000}, {1000, 10, 909}, {100, 8, 93}, {1050, 5, 1000}, {-1100, 10, -1000}, {500, 0, 500},
        {500, -100, std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(priceWithoutTax(jisseki::fixed(c.price), jisseki::fixed(c.rate)), c.expected) << c.price << " " << c.rate;
    // A missing price gives no result, as distinct from a price of 0.
    EXPECT_EQ(priceWithoutTax(std::nullopt, jisseki::fixed(10.0)), std::nullopt);
}

TEST_F(GenbaTools, TaxExclusivePriceOfAnItem)
{
    // The conversion is offered when the company works with prices without tax and the price is
    // not 0. In the other two cases no question may come and the price must stay.
    const struct { const char *kind; double price; bool asked; double after; } cases[] = {
        {"税抜き", 11000, true, 10000}, {"税抜き", 1000, true, 909}, {"税抜き", 0, false, 0}, {"税込み", 11000, false, 11000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.price);
        company(u"TAX_KUBUN = '%1', TAX_RITSU = 10"_s.arg(QString::fromUtf8(c.kind)));
        exec(u"UPDATE T_KANSEI_BETTO SET TANKA = %1"_s.arg(c.price));
        auto d = open();
        d->PageControl1->setCurrentIndex(3);
        // The grid treats the price as a key column just for the kind of company for which the
        // conversion works.
        EXPECT_EQ(d->RxDBGrid4->isKeyColumn(u"TANKA"_s), c.kind == u"税抜き"_s);
        place(d->RxDBGrid4, 0, "TANKA");
        Msg::Script s;
        s.answer(Msg::Yes);
        d->A_CALC_TANKA_NUKI->trigger();
        EXPECT_EQ(texts(s), c.asked ? QStringList{u"単価を税抜金額に変換します。よろしいですか？"_s} : QStringList{});
        ds::ClientDataSet &b = jisseki->CDS_KANSEI_BETTO;
        EXPECT_DOUBLE_EQ(b.fieldByName(u"TANKA"_s).asFloat(), c.after);
        // The item has a quantity of 2, so the amount must follow the new price: 2 x 909 = 1818.
        if (c.asked) EXPECT_DOUBLE_EQ(b.fieldByName(u"KINGAKU"_s).asFloat(), 2 * c.after);
        closeQuietly(*d);
    }
}

TEST_F(GenbaTools, BasicPayDialogBesideTheCell)
{
    rowSql(row(2), u"K_CAL_KUBUN = '日額B', K_KIHON_RITSU = 1.25"_s);
    auto d = open();
    d->PageControl1->setCurrentIndex(2);
    struct Seen { int count = 0; QString first, selected, rate; QPoint at; };
    // Builds a dialog handler that first records what the dialog shows, then chooses and confirms.
    // It writes into seen by reference, so seen must outlive the trigger.
    auto pick = [](Seen &seen, int index, const QString &rate) {
        return [&seen, index, rate](QDialog *dlg) {
            auto *k = qobject_cast<TF_k_kihon_kyu *>(dlg);
            if (!k) return int(QDialog::Rejected);
            seen = {k->CB_K_CAL_KUBUN->count(), k->CB_K_CAL_KUBUN->itemText(0), k->CB_K_CAL_KUBUN->currentText(),
                    k->E_K_KIHON_RITSU->text(), k->pos()};
            k->CB_K_CAL_KUBUN->setCurrentIndex(index);
            // A null rate leaves the dialog's own rate untouched, so it can be told apart from a
            // rate to be typed.
            if (!rate.isNull()) k->E_K_KIHON_RITSU->setText(rate);
            k->BB_OK->click();
            return k->result();
        };
    };
    {
        // Guard S2 is paid monthly: 15 kinds.
        placeOn(d->RxDBGrid3, row(5), "K_CAL_KUBUN");
        // The cell is measured before the trigger, because confirming the dialog moves the cursor
        // one column on.
        const QRect cell = d->RxDBGrid3->visualRect(d->RxDBGrid3->currentIndex());
        const QPoint below = d->RxDBGrid3->viewport()->mapToGlobal(cell.bottomLeft());
        Seen seen;
        Msg::Script s;
        s.dialog(pick(seen, 0, u"1.5"_s));
        d->A_F_KIHON_KYU->trigger();
        EXPECT_EQ(seen.count, 15);
        EXPECT_EQ(seen.first, u"隊員の月給"_s);
        // The dialog has to open at the lower left corner of the cell; 4 pixels of difference are
        // allowed.
        EXPECT_LE(qAbs(seen.at.x() - below.x()), 4);
        EXPECT_LE(qAbs(seen.at.y() - below.y()), 4);
        go(row(5));
        EXPECT_EQ(v("K_CAL_KUBUN").toString(), u"隊員の月給"_s);
        EXPECT_DOUBLE_EQ(v("K_KIHON_RITSU").toDouble(), 1.5);
        EXPECT_EQ(d->RxDBGrid3->currentField(), u"K_KYUKEI_JIKAN_D"_s);   // one column on
    }
    {
        // Guard S1: 14 kinds, the row's kind selected, its rate shown.
        placeOn(d->RxDBGrid3, row(2), "K_CAL_KUBUN");
        Seen seen;
        Msg::Script s;
        // Index -1 selects no kind, and the null rate keeps what the dialog shows, as this part
        // checks the values it opens with.
        s.dialog(pick(seen, -1, QString()));
        d->A_F_KIHON_KYU->trigger();
        EXPECT_EQ(seen.count, 14);
        EXPECT_EQ(seen.selected, u"日額B"_s);
        EXPECT_EQ(seen.rate, u"1.25"_s);
    }
    {
        // A row without a rate keeps the multiplier of the previous use.
        placeOn(d->RxDBGrid3, row(3), "K_CAL_KUBUN");
        Seen seen;
        Msg::Script s;
        s.dialog([&](QDialog *dlg) {
            auto *k = qobject_cast<TF_k_kihon_kyu *>(dlg);
            if (k) seen.rate = k->E_K_KIHON_RITSU->text();
            return int(QDialog::Rejected);
        });
        d->A_F_KIHON_KYU->trigger();
        // The 1.25 comes from the dialog use on M2 just before, so this block depends on running
        // after that one.
        EXPECT_EQ(seen.rate, u"1.25"_s);
        go(row(3));
        EXPECT_TRUE(v("K_CAL_KUBUN").isNull());
    }
    closeQuietly(*d);
}

// The same list action serves two columns of the equipment grid: the item column opens the item
// picker and the date column the calendar.
TEST_F(GenbaTools, ItemPickersAndCalendar)
{
    // Together with the existing B1 these give the order B1, B12, B2, C1, where B1 is both a full
    // code and the beginning of B12.
    for (const auto &[key, code] : {std::pair{"2", "B12"}, std::pair{"3", "B2"}, std::pair{"4", "C1"}})
        exec(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA) VALUES (:I, :C, :N, 100)"_s,
             {{"I", id(QString::fromLatin1(key).toInt())}, {"C", QString::fromUtf8(code)}, {"N", u"品"_s + QString::fromUtf8(code)}});
    // The items were inserted by SQL, so the master data is opened again before the window uses
    // it.
    lookup->Master_Open();
    auto d = open();
    d->PageControl1->setCurrentIndex(3);
    JissekiGrid *g = d->RxDBGrid4;
    place(g, 0, "BETTO_ID");
    struct Seen { QStringList codes; QString current, search; };
    auto look = [](Seen &seen, bool choose) {
        return [&seen, choose](QDialog *dlg) {
            auto *p = qobject_cast<TF_betto_list *>(dlg);
            if (!p) return int(QDialog::Rejected);
            // Recorded before anything is chosen, so it shows the list, the position and the
            // search text the picker opened with.
            seen = {keys(p->list(), "BETTO_CD"), p->list().fieldByName(u"BETTO_CD"_s).asString(), p->E_ID->text()};
            if (!choose) return int(QDialog::Rejected);
            p->list().last();
            p->Choose();
            return p->result();
        };
    };
    struct Case { QString typed; QStringList codes; QString current, search; };
    // A typed text that is a full code, in either case, opens the whole list on that item: 'b1'
    // stops at B1, not B12. 'B' is no code, so it becomes the search text and leaves the three
    // codes beginning with it.
    const Case cases[] = {{{}, {u"B1"_s, u"B12"_s, u"B2"_s, u"C1"_s}, u"B1"_s, {}},
                          {u"b2"_s, {u"B1"_s, u"B12"_s, u"B2"_s, u"C1"_s}, u"B2"_s, {}},
                          {u"b1"_s, {u"B1"_s, u"B12"_s, u"B2"_s, u"C1"_s}, u"B1"_s, {}},
                          {u"B"_s, {u"B1"_s, u"B12"_s, u"B2"_s}, u"B1"_s, u"B"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        place(g, 0, "BETTO_ID");
        if (!c.typed.isEmpty()) {
            // The text is put into an open editor and not posted, so the picker has to take it
            // from there.
            g->edit(g->currentIndex());
            auto *e = qobject_cast<QLineEdit *>(g->indexWidget(g->currentIndex()));
            ASSERT_NE(e, nullptr);
            e->setText(c.typed);
        }
        Seen seen;
        Msg::Script s;
        s.dialog(look(seen, false));
        d->A_LIST_BETTO->trigger();
        EXPECT_EQ(seen.codes, c.codes);
        EXPECT_EQ(seen.current, c.current);
        EXPECT_EQ(seen.search, c.search);
    }
    EXPECT_EQ(jisseki->CDS_KANSEI_BETTO.changeCount(), 0);   // cancelled: nothing changed
    {
        place(g, 0, "BETTO_ID");
        Seen seen;
        Msg::Script s;
        s.dialog(look(seen, true));
        d->A_LIST_BETTO->trigger();
        // The last entry of the unfiltered list is C1, which was inserted with id(4).
        EXPECT_EQ(jisseki->CDS_KANSEI_BETTO.fieldByName(u"BETTO_ID"_s).asString(), id(4));
        // On past the name to the quantity.
        EXPECT_TRUE(QTest::qWaitFor([&] { return g->currentField() == u"SU"_s; }, 1000)) << g->currentField().toStdString();
    }
    {
        // The day from the calendar "稼働日", without its time.
        place(g, 0, "KANSEI_DATE");
        QString caption;
        QDate shown;
        Msg::Script s;
        s.dialog([&](QDialog *dlg) {
            auto *c = qobject_cast<TF_calendar *>(dlg);
            if (!c) return int(QDialog::Rejected);
            caption = c->windowTitle();
            shown = c->CalendarDate();
            // The handler plays the user: it sets another day and the OK flag, and the window must
            // then take the day from the dialog.
            c->SetDate(QDate(2011, 1, 6));
            c->SetOkFlg(true);
            return int(QDialog::Accepted);
        });
        d->A_LIST_BETTO->trigger();
        EXPECT_EQ(caption, u"稼働日"_s);
        EXPECT_EQ(shown, QDate(2011, 1, 5));
        EXPECT_EQ(jisseki->CDS_KANSEI_BETTO.fieldByName(u"KANSEI_DATE"_s).value().toDateTime(), day(1, 6));
        EXPECT_EQ(g->currentField(), u"BETTO_ID"_s);
    }
    closeQuietly(*d);
}

TEST_F(GenbaTools, SiteAndGuardDialogsNeedTheirRights)
{
    auto d = open();
    // The right to open each dialog is read from the enabled state of the matching main window
    // action, so the test switches those actions.
    QAction *site = MainLink::action(u"A_M_GENBA"_s);
    QAction *guardRight = MainLink::action(u"A_M_SYAIN"_s);
    ASSERT_TRUE(site && guardRight);
    site->setEnabled(false);
    guardRight->setEnabled(false);
    {
        Msg::Script s;
        d->A_GENBA_INFO->trigger();
        d->A_SYAIN_INFO->trigger();
        // Without the rights nothing may appear, neither a dialog nor a message.
        EXPECT_TRUE(s.records.isEmpty());
    }
    site->setEnabled(true);
    guardRight->setEnabled(true);
    go(row(5));
    QStringList opened;
    Msg::Script s;
    // One handler is queued for each dialog; they are used in the order of the two triggers below,
    // which fixes the order of the names.
    s.dialog([&](QDialog *dlg) {
        opened << dlg->metaObject()->className();
        return int(QDialog::Rejected);
    });
    s.dialog([&](QDialog *dlg) {
        opened << dlg->metaObject()->className();
        return int(QDialog::Rejected);
    });
    d->A_GENBA_INFO->trigger();
    d->A_SYAIN_INFO->trigger();
    EXPECT_EQ(opened, (QStringList{u"TF_genba_sub"_s, u"TF_syain_sub"_s}));
    closeQuietly(*d);
}

TEST_F(GenbaTools, ASavedSiteRefreshesTheHeader)
{
    exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, CUST_NAME_KANA) VALUES ('0000000101', 'C1', '東和建設',"
           " 'とうわ')"_s);
    exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('0000000201', 'B1', '東和本社',"
           " '0000000101')"_s);
    exec(u"UPDATE T_GENBA SET CUST_ID = '0000000101', BASYO_ID = '0000000201' WHERE GENBA_ID = '%1'"_s.arg(Site));
    // The site was changed by SQL, so the master data is opened again before the entry window
    // reads it.
    lookup->Master_Open();
    const TDM_trigger trigger(*dm);   // the site dialog's save runs its rewrites
    auto d = open();
    Msg::Script s;
    s.dialog([](QDialog *dlg) {
        auto *g = qobject_cast<TF_genba_sub *>(dlg);
        if (!g) return int(QDialog::Rejected);
        g->show();
        ds::ClientDataSet &site = DM_db_m->CDS_GENBA;
        // edit() is called just from the browse state, so a dataset the dialog has already put
        // into edit is left as it is.
        if (site.state() == ds::DataSetState::Browse) site.edit();
        site.fieldByName(u"GENBA_NAME"_s).setValue(u"駅前工事二期"_s);
        g->A_COMMIT->trigger();
        return g->result();
    });
    d->A_GENBA_INFO->trigger();
    EXPECT_EQ(committed(u"SELECT GENBA_NAME FROM T_GENBA WHERE GENBA_ID = '%1'"_s.arg(Site)).toString(), u"駅前工事二期"_s)
        << texts(s).join(u"|"_s).toStdString();
    // The entry window must show the new name in its header without being opened again.
    EXPECT_EQ(d->DBE_GENBA_NAME->text(), u"駅前工事二期"_s);
    // Refreshing the header must not leave pending changes in the placement rows.
    EXPECT_EQ(rows().changeCount(), 0);
    closeQuietly(*d);
}

TEST_F(GenbaTools, InputSettingsDialog)
{
    options({.EnterKeyCopy = true, .SeikyuCopy = true, .KyukeiCopy = true});
    {
        auto d = open();
        // The two values expected to be false start as true, so a handler that never ran cannot
        // pass the checks.
        struct Seen { QString caption; bool copy = false, code = false, brk = false, brkEnabledAfter = true, brkAfter = true; };
        Seen seen;
        auto handler = [&seen](bool ok) {
            return [&seen, ok](QDialog *dlg) {
                auto *o = qobject_cast<TF_jisseki_genba_sub_option *>(dlg);
                if (!o) return int(QDialog::Rejected);
                seen.caption = o->windowTitle();
                seen.copy = o->CB_COPY->isChecked();
                seen.code = o->CB_S_PATTERN_CD_COPY_FLG->isChecked();
                seen.brk = o->CB_KYUKEI_JIKAN_COPY_FLG->isChecked();
                // Copying the break depends on copying the pay code: switching the code off must
                // also untick and disable the break box.
                o->CB_S_PATTERN_CD_COPY_FLG->click();
                seen.brkEnabledAfter = o->CB_KYUKEI_JIKAN_COPY_FLG->isEnabled();
                seen.brkAfter = o->CB_KYUKEI_JIKAN_COPY_FLG->isChecked();
                // Ticked before either button, so the cancelled run also shows that this change is
                // dropped.
                o->CB_TEATE_PANEL_VISIBLE_FLG->setChecked(true);
                (ok ? o->BB_OK : o->BB_CANCEL)->click();
                return o->result();
            };
        };
        {
            Msg::Script s;
            s.dialog(handler(false));
            d->A_CONFIG->trigger();
            EXPECT_EQ(seen.caption, u"入力設定"_s);
            EXPECT_TRUE(seen.copy && seen.code && seen.brk);
            EXPECT_FALSE(seen.brkEnabledAfter);
            EXPECT_FALSE(seen.brkAfter);
            // Cancelled: nothing stored.
            EXPECT_TRUE(d->SeikyuCopyFlg() && d->KyukeiCopyFlg());
            EXPECT_FALSE(d->TeatePanelFlg());
            EXPECT_TRUE(d->A_TEATE->isEnabled());
        }
        {
            Msg::Script s;
            s.dialog(handler(true));
            d->A_CONFIG->trigger();
            EXPECT_FALSE(d->SeikyuCopyFlg() || d->KyukeiCopyFlg());
            EXPECT_TRUE(d->TeatePanelFlg());
            // With the allowance panel switched on, the action for the separate allowance window
            // is disabled.
            EXPECT_FALSE(d->A_TEATE->isEnabled());
        }
        // Not in the registry before the window goes.
        Registry reg(MainLink::settingsKey(u"F_jisseki_genba_sub"_s));
        // After OK the window works with the new settings, while the registry still holds the
        // value options() wrote.
        EXPECT_EQ(reg.ReadString(u"SeikyuCopy"_s), u"True"_s);
        closeQuietly(*d);
    }
    // The first window is gone by now, so this one must start with the settings confirmed there.
    // EnterKeyCopy was not touched in the dialog and must come back as it was.
    auto d = open();
    EXPECT_FALSE(d->SeikyuCopyFlg() || d->KyukeiCopyFlg());
    EXPECT_TRUE(d->TeatePanelFlg() && d->EnterKeyCopyFlg());
    EXPECT_FALSE(d->A_TEATE->isEnabled());
    closeQuietly(*d);
}

}
