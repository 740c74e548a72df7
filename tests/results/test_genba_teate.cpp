// The allowance window of the result entry by site.
#include "GenbaEntryFixture.h"

#include "results/TF_jisseki_genba_clear.h"
#include "results/TF_jisseki_genba_teate.h"
#include "platform/Registry.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Adds to GenbaEntry the SQL helpers for the allowance window tests. Tests that need changed rows
// or company flags write them before open(), so that the entry window loads the prepared state.
class GenbaTeate : public GenbaEntry {
protected:
    static void closeQuietly(TF_jisseki_genba_sub &d)
    {
        d.SetCloseChkFlg(false);
        d.hide();
    }
    void rowSql(const QString &meisaiId, const QString &set)
    {
        // The two-argument arg() replaces both markers in one pass, so a percent sign inside the
        // assignments is not expanded again. The assignments go in as they are and must bring
        // their own quotes.
        exec(u"UPDATE T_KANSEI_MEISAI SET %1 WHERE MEISAI_ID = '%2'"_s.arg(set, meisaiId));
    }
    void company(const QString &set)
    {
        exec(u"UPDATE T_KAISYA SET %1"_s.arg(set));
        // The UPDATE bypasses the dataset, so the refresh is needed for code that reads the flags
        // from CDS_T_KAISYA.
        lookup->CDS_T_KAISYA.refresh();
    }
};

TEST_F(GenbaTeate, ShownForTheCurrentRowAndSteppingThroughTheRows)
{
    auto d = open();
    auto *t = qobject_cast<TF_jisseki_genba_teate *>(d->TeateWindow);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isVisible());
    // Not from the equipment page.
    d->PageControl1->setCurrentIndex(3);
    d->A_TEATE->trigger();
    EXPECT_FALSE(t->isVisible());
    d->PageControl1->setCurrentIndex(0);
    // The cursor is placed before the window opens, because the name and the allowance counts
    // checked below belong to M2.
    go(row(2));
    d->A_TEATE->trigger();
    ASSERT_TRUE(t->isVisible());
    EXPECT_EQ(t->L_WHO->text(), u"佐藤　太郎"_s);
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), 1);
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE_HI.recordCount(), 2);   // the guard's day, wherever entered
    // While it is active the entry grids paint the row in the selection colour.
    QApplication::setActiveWindow(t);
    // Activation arrives through the event loop; without the wait the highlight could be checked
    // before the grids have heard of it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    EXPECT_TRUE(d->RxDBGrid1->rowHighlighted());
    // Stepping: the first row, a middle row, the last row.
    const struct { int where; bool back, forward; } steps[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    for (const auto &st : steps) {
        t->Step(st.where);
        EXPECT_EQ(t->A_FIRST->isEnabled(), st.back) << st.where;
        EXPECT_EQ(t->A_PRI->isEnabled(), st.back) << st.where;
        EXPECT_EQ(t->A_NEXT->isEnabled(), st.forward) << st.where;
        EXPECT_EQ(t->A_LAST->isEnabled(), st.forward) << st.where;
    }
    EXPECT_EQ(current(), row(8));
    // Deleting the row's last per-job allowance empties TEATE_KIN.
    go(row(2));
    // The focus tells the delete action what to delete: from RxDBGrid2 it is the per-job
    // allowance, as the question text below confirms.
    t->RxDBGrid2->setFocus();
    ASSERT_TRUE(t->A_DEL_LINE->isEnabled());
    ASSERT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), 1);
    {
        Msg::Script s;
        // The answer has to be queued before the trigger, because the question comes up while the
        // action runs.
        s.answer(Msg::Yes);
        t->A_DEL_LINE->trigger();
        EXPECT_EQ(texts(s), QStringList{u"業務別手当：　交通手当　を削除してよろしいですか？"_s});
    }
    EXPECT_TRUE(rows().fieldByName(u"TEATE_KIN"_s).isNull());
    d->SetCloseChkFlg(false);
    d->close();
    EXPECT_FALSE(t->isVisible());
}

// The pay lock takes two flags, one on the company and one on the row. M5 keeps its flag in both
// passes, so with the company flag at NULL the same row must be editable.
TEST_F(GenbaTeate, APayLockedRowIsReadOnlyAlsoAfterTheEntryWindowMoved)
{
    rowSql(row(5), u"K_SUMI_FLG = '1'"_s);
    for (bool companyLock : {true, false}) {
        SCOPED_TRACE(companyLock);
        company(companyLock ? u"K_SUMI_FLG = '1'"_s : u"K_SUMI_FLG = NULL"_s);
        auto d = open();
        // Starting on the unlocked M2 shows that the actions were enabled first, so their later
        // state can come only from the move to M5.
        go(row(2));
        d->A_TEATE->trigger();
        TF_jisseki_syain_teate *t = d->TeateWindow;
        ASSERT_TRUE(t->A_READ->isEnabled());
        // The entry window's cursor moves behind the window's back.
        go(row(5));
        EXPECT_EQ(t->A_DEL_LINE->isEnabled(), !companyLock);
        EXPECT_EQ(t->A_READ->isEnabled(), !companyLock);
        // The comparison checks both directions: locked means no edit triggers at all, unlocked
        // means at least one is set.
        EXPECT_EQ(t->RxDBGrid1->editTriggers() == QAbstractItemView::NoEditTriggers, companyLock);
        EXPECT_EQ(t->RxDBGrid2->editTriggers() == QAbstractItemView::NoEditTriggers, companyLock);
        closeQuietly(*d);
    }
}

TEST_F(GenbaTeate, PlacedAt120OnFirstUseThenWhereItWasClosed)
{
    {
        Registry reg(MainLink::settingsKey(u"F_jisseki_genba_teate"_s));
        // Registry values outlive a test run. With a position left from earlier, the first open
        // would not use the default of 120, 120.
        for (const char *v : {"Top", "Left", "Width", "Height"}) reg.DeleteValue(QString::fromLatin1(v));
    }
    {
        auto d = open();
        EXPECT_EQ(d->TeateWindow->pos(), QPoint(120, 120));
        d->TeateWindow->move(150, 200);
        // The inner scope ends right after this, so the first window is gone before the second one
        // opens and reads the position.
        closeQuietly(*d);
    }
    auto d = open();
    EXPECT_EQ(d->TeateWindow->pos(), QPoint(150, 200));
    closeQuietly(*d);
}

}

namespace {

// Adds to the allowance fixture a scripted run of the bulk clear dialog and a lookup of one field
// by row ID.
class GenbaClear : public GenbaTeate {
protected:
    // Runs the bulk clear with the boxes named ticked.
    QStringList clear(TF_jisseki_genba_sub &d, std::initializer_list<const char *> boxes)
    {
        Msg::Script s;
        // The copied initializer_list still points to the caller's array. That is enough, because
        // the handler runs during the trigger below, before clear() returns.
        s.dialog([boxes](QDialog *dlg) {
            auto *c = qobject_cast<TF_jisseki_genba_clear *>(dlg);
            if (!c) return int(QDialog::Rejected);
            // All six boxes are unticked first, so the outcome does not depend on what the dialog
            // ticks by itself.
            for (QCheckBox *b : {c->CB_JOBAN, c->CB_SEIKYU, c->CB_KYUYO, c->CB_TEATE_G, c->CB_TEATE_HI, c->CB_BETTO})
                b->setChecked(false);
            // The names must be object names of check boxes in the dialog; findChild returns null
            // for others and the result is used at once.
            for (const char *name : boxes) c->findChild<QCheckBox *>(QString::fromLatin1(name))->setChecked(true);
            c->A_COMMIT->trigger();
            return c->OkFlg ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        d.A_IKKATSU_CLEAR->trigger();
        QStringList messages = texts(s);
        // The script records the dialog under its class name. Without this entry an empty list
        // means that no message came up.
        messages.removeAll(u"TF_jisseki_genba_clear"_s);   // the dialog itself
        return messages;
    }
    QVariant at(const QString &meisaiId, const char *field)
    {
        const QVariant v = rows().lookup(u"MEISAI_ID"_s, meisaiId, QString::fromLatin1(field));
        return v;
    }
};

TEST_F(GenbaClear, EachBoxClearsItsOwnColumnsAndRows)
{
    // Every row gets all three start times, so each of the first three boxes has something to
    // clear in M2.
    exec(u"UPDATE T_KANSEI_MEISAI SET JOBAN = '2011-01-05 08:00', S_JOBAN = '2011-01-05 08:00',"
           " K_JOBAN = '2011-01-05 08:00'"_s);
    // The numbers are the records left afterwards, from a start of 1 per-job allowance, 2 per-day
    // allowances and 1 item. CB_TEATE_HI leaves 1, 0, 1 and must not touch JOBAN, hence
    // rowsCleared is false.
    struct Case { const char *box; const char *field; bool rowsCleared; int perJob, perDay, items; };
    const Case cases[] = {{"CB_JOBAN", "JOBAN", true, 1, 2, 1},   {"CB_SEIKYU", "S_JOBAN", true, 1, 2, 1},
                          {"CB_KYUYO", "K_JOBAN", true, 1, 2, 1}, {"CB_TEATE_G", "TEATE_KIN", true, 0, 2, 1},
                          {"CB_TEATE_HI", "JOBAN", false, 1, 0, 1}, {"CB_BETTO", "JOBAN", false, 1, 2, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        // The clear is not committed, so each case opens a new window on the same stored data.
        auto d = open();
        EXPECT_TRUE(clear(*d, {c.box}).isEmpty());
        // With the filter on, the counts would cover just part of the allowances.
        jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
        EXPECT_EQ(at(row(2), c.field).isNull(), c.rowsCleared);
        EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), c.perJob);
        EXPECT_EQ(jisseki->CDS_KANSEI_TEATE_HI.recordCount(), c.perDay);
        EXPECT_EQ(jisseki->CDS_KANSEI_BETTO.recordCount(), c.items);
        EXPECT_FALSE(jisseki->IKKATSU_CLEAR_FLG);
        closeQuietly(*d);
    }
    // Nothing ticked: refused.
    auto d = open();
    EXPECT_EQ(clear(*d, {}), QStringList{u"クリアするデータを選択してください。"_s});
    closeQuietly(*d);
}

TEST_F(GenbaClear, TheGuardFilterAndTheLocksLimitIt)
{
    exec(u"UPDATE T_KANSEI_MEISAI SET S_JOBAN = '2011-01-05 08:00', K_JOBAN = '2011-01-05 08:00'"_s);
    {
        // Only guard S2's rows; every item of the site still goes.
        auto d = open();
        d->CB_SYAIN1->setCurrentIndex(d->CB_SYAIN1->findData(guard(2)));
        // Setting the box is followed by this call, which applies the choice to the rows.
        d->A_SYAIN_FILTERExecute();
        clear(*d, {"CB_SEIKYU", "CB_TEATE_G", "CB_TEATE_HI", "CB_BETTO"});
        // M2 belongs to guard S1 and is hidden by the filter, so the filter goes before its value
        // is looked up.
        rows().setFiltered(false);
        jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
        EXPECT_TRUE(at(row(5), "S_JOBAN").isNull());
        EXPECT_FALSE(at(row(2), "S_JOBAN").isNull());
        EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), 1);      // S1's
        EXPECT_EQ(jisseki->CDS_KANSEI_TEATE_HI.recordCount(), 2);   // S1's
        EXPECT_EQ(jisseki->CDS_KANSEI_BETTO.recordCount(), 0);
        closeQuietly(*d);
    }
    // Locked rows, their allowances and locked items stay.
    company(u"S_SUMI_FLG = '1', K_SUMI_FLG = '1'"_s);
    // M2 now has both locks while M5 has none, so the same run must keep M2's times and clear
    // M5's.
    rowSql(row(2), u"K_SUMI_FLG = '1', S_SUMI_FLG = '1'"_s);
    exec(u"UPDATE T_KANSEI_BETTO SET S_SUMI_FLG = '1'"_s);
    auto d = open();
    clear(*d, {"CB_SEIKYU", "CB_KYUYO", "CB_TEATE_G", "CB_TEATE_HI", "CB_BETTO"});
    jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
    EXPECT_FALSE(at(row(2), "S_JOBAN").isNull());
    EXPECT_FALSE(at(row(2), "K_JOBAN").isNull());
    EXPECT_TRUE(at(row(5), "K_JOBAN").isNull());
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), 1);
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE_HI.recordCount(), 2);   // the locked row's guard and day
    EXPECT_EQ(jisseki->CDS_KANSEI_BETTO.recordCount(), 1);
    closeQuietly(*d);
}

}

TEST_F(GenbaTeate, F4InEitherAllowanceGridOpensTheAllowancePicker)
{
    auto d = open();
    auto *t = qobject_cast<TF_jisseki_genba_teate *>(d->TeateWindow);
    ASSERT_NE(t, nullptr);
    go(row(2));
    d->A_TEATE->trigger();
    ASSERT_TRUE(t->isVisible());
    QApplication::setActiveWindow(t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    // The casts give the list one element type, so that one loop can serve both grids.
    for (QWidget *grid : {static_cast<QWidget *>(t->RxDBGrid1), static_cast<QWidget *>(t->RxDBGrid2)}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        grid->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->hasFocus(); }));
        Msg::Script s;
        // The picker is rejected at once, since the test is about its opening, not about a choice.
        s.dialog([](QDialog *) { return int(QDialog::Rejected); });
        QTest::keyClick(grid, Qt::Key_F4);
        // Asserted, not expected, because the next line reads the first record.
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, QStringLiteral("TF_teate_list"));
    }
    closeQuietly(*d);
}

// An amount typed in the allowance window and left without Enter, then a
// click on another row of the entry grid: the amount is stored on its own
// allowance row (the guard and day of the row it was typed on), no message.
TEST_F(GenbaTeate, AnAmountLeftInItsCellIsStoredOnItsRowWhenTheEntryGridMoves)
{
    auto d = open();
    d->PageControl1->setCurrentIndex(0);
    // M2 is the row typed on and M6 the row clicked; S1 and 5 January are the guard and day the
    // amount must be stored under.
    expectAnAmountLeftInItsCellKept(*d, row(2), row(6), guard(1), QDate(2011, 1, 5));
    d->SetCloseChkFlg(false);
    d->close();
}
