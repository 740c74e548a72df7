// The results list by guard and its conditions.
#include "SyainFixture.h"

#include "results/TF_jisseki_syain.h"
#include "results/TF_jisseki_syain_sql.h"
#include "ui/Messages.h"

#include "core/dataset/ClientDataSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

using namespace Qt::StringLiterals;

using namespace Qt::StringLiterals;

namespace {

// A text that no tab carries gives 0, the same as a match on the first tab, so a kana label in a
// case has to match its tab exactly.
int KanaRowsIndex(const QTabBar *tabs, const QString &text)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == text) return i;
    return 0;
}

// The list under test is a dataset of the shared jisseki module, not of the window. A window runs
// the query into it and the tests read it back through list() and value(), so a second search
// replaces the rows of the first.
class SyainList : public SyainFixture {
protected:
    // Types January 2011 straight into the fields of the condition dialog, which otherwise starts
    // on the reference month. The dialog is neither shown nor confirmed, which is why a search
    // from here leaves A_PRINT disabled.
    std::unique_ptr<TF_jisseki_syain> window()
    {
        auto w = std::make_unique<TF_jisseki_syain>();
        w->resize(900, 500);
        TF_jisseki_syain_sql *c = w->Conditions();
        c->E_S_DATE->setText(u"2011/01/01"_s);
        c->E_E_DATE->setText(u"2011/01/31"_s);
        return w;
    }
    ds::ClientDataSet &list() { return jisseki->CDS_Q_JISSEKI_SYAIN; }
    // Moves the cursor of the shared list to the guard. A guard who is not listed gives the text
    // "missing", which is not null and converts to 0, so an absent row cannot pass for a null
    // column.
    QVariant value(const QString &syainId, const char *field)
    {
        if (!list().locate(u"SYAIN_ID"_s, syainId)) return QS("missing");
        return list().fieldByName(QString::fromLatin1(field)).value();
    }
    static QVariant QS(const char *s) { return QString::fromLatin1(s); }
    // Ticks a condition row with its value and operator.
    static void tick(TF_jisseki_syain_sql &c, int row, const QString &value, const QString &op)
    {
        // A row carries a text field or a choice box, and perhaps an operator box, so each pointer
        // is tested before use. A text that findText() does not know gives -1, which leaves the
        // box without a selection.
        c.SetUsed(row, true);
        const ConditionDialog::Row &r = c.row(row);
        if (r.edit) r.edit->setText(value);
        if (r.choice) r.choice->setCurrentIndex(r.choice->findText(value));
        if (r.op) r.op->setCurrentIndex(r.op->findText(op));
    }
};

TEST_F(SyainList, OneLinePerGuardWithHisCounts)
{
    auto w = window();
    w->A_EXECSQLExecute();
    // By affiliation code, then guard code: the guard with a row of B comes last.
    EXPECT_EQ(keys(list(), "SYAIN_ID"), (QStringList{guard(2), guard(3), guard(4), guard(1)}));
    // Two affiliations: listed once, with the greatest of each column.
    EXPECT_EQ(value(guard(1), "SYOZOKU_ID").toString(), AffB);
    EXPECT_EQ(value(guard(1), "SYOZOKU_NAME").toString(), u"本社"_s);   // 本社 > 支店 as text
    EXPECT_EQ(value(guard(1), "NISSU").toInt(), 2);
    EXPECT_EQ(value(guard(1), "HAICHI_SU").toInt(), 4);   // the cancelled row too
    EXPECT_EQ(value(guard(1), "MI_S_SU").toInt(), 2);
    EXPECT_EQ(value(guard(1), "MI_K_SU").toInt(), 3);
    // Expected null, not 0. toInt() would turn both into 0, so isNull() is needed to tell them
    // apart.
    EXPECT_TRUE(value(guard(2), "MI_S_SU").isNull());
    EXPECT_TRUE(value(guard(2), "MI_K_SU").isNull());
    EXPECT_EQ(w->SB_COUNT->text(), u"4 件"_s);
    // The weekday follows each date: 1 January 2011 was a Saturday, 31 January a Monday.
    EXPECT_EQ(w->L_KIKAN->text(), u"2011/01/01(土) ～ 2011/01/31(月)"_s);
    EXPECT_TRUE(w->A_LOAD->isEnabled());
    // The allowance check acts on the listed rows; the print needs a search
    // confirmed in the dialog.
    EXPECT_FALSE(w->A_PRINT->isEnabled());
    for (QAction *a : {w->A_TEATE_KAKUNIN_A, w->A_TEATE_KAKUNIN_D, w->A_TEATE_KAKUNIN_G}) EXPECT_TRUE(a->isEnabled());
    // The period stays in the list's parameters for the allowance check.
    EXPECT_EQ(list().paramByName(u"S_DATE"_s).value.toDateTime(), day(1, 1));
    EXPECT_EQ(list().paramByName(u"E_DATE"_s).value.toDateTime(), day(1, 31));
}

TEST_F(SyainList, ConditionsAndKanaTabsAsATableOfCases)
{
    using namespace ConditionOp;
    using R = TF_jisseki_syain_sql::RowIndex;
    // An empty set function means that no condition is ticked. The numbers in listed are guard
    // numbers in the order of the list, so a case checks the sorting as well as the selection.
    struct Case {
        const char *what;
        std::function<void(TF_jisseki_syain_sql &)> set;
        const char *kana;
        QList<int> listed;
    };
    // Guard 1 has rows under both A and B. "Not A" therefore still lists him through his B row,
    // while the other three drop out. An empty or unknown affiliation matches nobody with である and
    // excludes nobody with でない.
    const Case cases[] = {
        {"nothing ticked", {}, "全", {2, 3, 4, 1}},
        // Only the rows of A: the guard of two affiliations now sorts under A.
        {"affiliation A", [](TF_jisseki_syain_sql &c) { tick(c, R::Syozoku, u"A"_s, Is); }, "全", {1, 2, 3, 4}},
        {"affiliation B", [](TF_jisseki_syain_sql &c) { tick(c, R::Syozoku, u"B"_s, Is); }, "全", {1}},
        {"not affiliation A", [](TF_jisseki_syain_sql &c) { tick(c, R::Syozoku, u"A"_s, IsNot); }, "全", {1}},
        {"empty affiliation, である", [](TF_jisseki_syain_sql &c) { tick(c, R::Syozoku, {}, Is); }, "全", {}},
        {"empty affiliation, でない", [](TF_jisseki_syain_sql &c) { tick(c, R::Syozoku, {}, IsNot); }, "全",
         {2, 3, 4, 1}},
        {"unknown affiliation binds 0", [](TF_jisseki_syain_sql &c) { tick(c, R::Syozoku, u"ZZ"_s, Is); }, "全", {}},
        {"unknown affiliation, でない", [](TF_jisseki_syain_sql &c) { tick(c, R::Syozoku, u"ZZ"_s, IsNot); }, "全",
         {2, 3, 4, 1}},
        {"monthly paid", [](TF_jisseki_syain_sql &c) { tick(c, R::KihonHou, u"月給"_s, Is); }, "全", {2}},
        {"not daily paid", [](TF_jisseki_syain_sql &c) { tick(c, R::KihonHou, u"日給"_s, IsNot); }, "全", {2, 3}},
        {"part-time", [](TF_jisseki_syain_sql &c) { tick(c, R::KoyoKubun, u"パート"_s, Is); }, "全", {3}},
        {"weekly paid", [](TF_jisseki_syain_sql &c) { tick(c, R::ShikyuKubun, u"週払い"_s, Is); }, "全", {}},
        {"kana か takes か to ご", {}, "か", {2, 3}},
        {"kana さ", {}, "さ", {1}},
        {"katakana only under 全", {}, "わ", {}},
        {"kana and condition", [](TF_jisseki_syain_sql &c) { tick(c, R::KihonHou, u"時給"_s, Is); }, "か", {3}},
    };
    for (const Case &c : cases) {
        // A new window for each case, so that no ticked condition or kana tab carries over from
        // the case before.
        auto w = window();
        if (c.set) c.set(*w->Conditions());
        Msg::Script s;
        const int tab = KanaRowsIndex(w->TC_KANA, QString::fromUtf8(c.kana));
        // Setting a tab bar to the index it already has emits no change signal, so the query would
        // not run. For the tab that is already current the search is started by hand instead.
        if (tab != w->TC_KANA->currentIndex()) w->TC_KANA->setCurrentIndex(tab);   // a tab change runs the query
        else w->A_EXECSQLExecute();
        // No message is expected in the cases with an empty result either: the "0 件" count and the
        // disabled A_LOAD are what show it.
        EXPECT_TRUE(s.records.isEmpty()) << c.what;
        QStringList expected;
        for (int g : c.listed) expected << guard(g);
        EXPECT_EQ(keys(list(), "SYAIN_ID"), expected) << c.what;
        EXPECT_EQ(w->A_LOAD->isEnabled(), !expected.isEmpty()) << c.what;
        if (expected.isEmpty()) EXPECT_EQ(w->SB_COUNT->text(), u"0 件"_s) << c.what;
    }
}

TEST_F(SyainList, DateThatIsNoDateKeepsTheDialogOpen)
{
    TF_jisseki_syain_sql c;
    c.show();
    // 30 February has the right form but is no calendar day, so a check of the pattern alone would
    // let it through. The start date keeps its default, which leaves the end date as the cause of
    // the message.
    c.E_E_DATE->setText(u"2011/02/30"_s);
    Msg::Script s;
    c.A_COMMITExecute();
    EXPECT_EQ(texts(s), QStringList{u"日付として認識できません。"_s});
    EXPECT_FALSE(c.OkFlg);
    EXPECT_TRUE(c.isVisible());
}

TEST_F(SyainList, StartsOnTheReferenceMonth)
{
    TF_jisseki_syain_sql c;
    const QDate ref = TF_jisseki_syain_sql::referenceDay();
    // The first and last day come from the month of the reference day: for a reference day of 15
    // February 2011 they would be 1 and 28 February.
    EXPECT_EQ(c.StartDate(), QDate(ref.year(), ref.month(), 1));
    EXPECT_EQ(c.EndDate(), QDate(ref.year(), ref.month(), ref.daysInMonth()));
    EXPECT_EQ(c.row(TF_jisseki_syain_sql::KihonHou).choice->currentText(), u"日給"_s);
    EXPECT_EQ(c.row(TF_jisseki_syain_sql::ShikyuKubun).choice->currentText(), u"月払い"_s);
    EXPECT_EQ(c.row(TF_jisseki_syain_sql::KoyoKubun).choice->currentText(), u"正社員"_s);
    // The dialog is never shown in this test, so isVisible() would be false for any of its boxes.
    // isVisibleTo() asks whether the box would appear with the dialog, which shows that this one
    // is hidden on its own account.
    EXPECT_FALSE(c.row(TF_jisseki_syain_sql::Period).use->isVisibleTo(&c));
}

TEST_F(SyainList, EditOpensTheListedPeriodAndReadsTheListAgain)
{
    auto w = window();
    w->A_EXECSQLExecute();
    ASSERT_TRUE(list().locate(u"SYAIN_ID"_s, guard(3)));
    QString shownGuard;
    QDate shownFrom, shownTo;
    // Takes the place of the entry window: it notes the guard and period it is given. The update
    // goes straight to the database, so the list can show it only after reading its rows again.
    w->openEntry = [&](const QString &g, const QDate &from, const QDate &to) {
        shownGuard = g;
        shownFrom = from;
        shownTo = to;
        // Meanwhile another user gives the guard his billing result.
        exec(u"UPDATE T_KANSEI_MEISAI SET S_PATTERN_ID = '0000000001' WHERE MEISAI_ID = '%1'"_s.arg(row(6)));
    };
    // The dialog changed and cancelled: the listed period still counts.
    w->Conditions()->E_S_DATE->setText(u"2011/13/01"_s);
    w->A_LOAD->trigger();
    EXPECT_EQ(shownGuard, guard(3));
    EXPECT_EQ(shownFrom, QDate(2011, 1, 1));
    EXPECT_EQ(shownTo, QDate(2011, 1, 31));
    // Reading again must bring the cursor back to the guard who was opened, not to the first row,
    // which is guard 2.
    EXPECT_EQ(list().fieldByName(u"SYAIN_ID"_s).asString(), guard(3));
    EXPECT_TRUE(list().fieldByName(u"MI_S_SU"_s).isNull());
}

TEST_F(SyainList, TitleClickSortsDescendingThenAscending)
{
    auto w = window();
    w->A_EXECSQLExecute();
    // The first click on a title sorts descending and puts the cursor on the first row of the new
    // order.
    w->TitleBtnClick(u"HAICHI_SU"_s);
    EXPECT_EQ(keys(list(), "SYAIN_ID"), (QStringList{guard(1), guard(4), guard(3), guard(2)}));
    EXPECT_EQ(list().recNo(), 1);
    w->TitleBtnClick(u"HAICHI_SU"_s);
    // This is also the order the search itself gives, so it is the descending click before it that
    // proves the sorting works.
    EXPECT_EQ(keys(list(), "SYAIN_ID"), (QStringList{guard(2), guard(3), guard(4), guard(1)}));
}

}

TEST_F(SyainList, F6DropsTheThreeAllowanceTablesDownUnderItsButton)
{
    // The window is a temporary that lives until the end of this statement, so the helper can use
    // it by reference but nothing may keep it afterwards.
    expectF6DropsTheAllowanceTables(*window());
}

TEST_F(SyainList, ASearchEndsOnTheFirstGuard)
{
    // Guard 2 comes first because the list is ordered by affiliation code and then by guard code.
    expectSearchEndsOnTheFirstRow(*window(), guard(2));
}
