// The allowance window of the result entry by site.
#include "GenbaEntryFixture.h"

#include "results/TF_jisseki_genba_teate.h"
#include "platform/Registry.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

class GenbaTeate : public GenbaEntry {
protected:
    static void closeQuietly(TF_jisseki_genba_sub &d)
    {
        d.SetCloseChkFlg(false);
        d.hide();
    }
    void rowSql(const QString &meisaiId, const QString &set)
    {
        exec(S("UPDATE T_KANSEI_MEISAI SET %1 WHERE MEISAI_ID = '%2'").arg(set, meisaiId));
    }
    void company(const QString &set)
    {
        exec(S("UPDATE T_KAISYA SET %1").arg(set));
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
    go(row(2));
    d->A_TEATE->trigger();
    ASSERT_TRUE(t->isVisible());
    EXPECT_EQ(t->L_WHO->text(), S("佐藤　太郎"));
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), 1);
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE_HI.recordCount(), 2);   // the guard's day, wherever entered
    // While it is active the entry grids paint the row in the selection colour.
    QApplication::setActiveWindow(t);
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
    t->RxDBGrid2->setFocus();
    ASSERT_TRUE(t->A_DEL_LINE->isEnabled());
    ASSERT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), 1);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        t->A_DEL_LINE->trigger();
        EXPECT_EQ(texts(s), QStringList{S("業務別手当：　交通手当　を削除してよろしいですか？")});
    }
    EXPECT_TRUE(rows().fieldByName(S("TEATE_KIN")).isNull());
    d->SetCloseChkFlg(false);
    d->close();
    EXPECT_FALSE(t->isVisible());
}

TEST_F(GenbaTeate, APayLockedRowIsReadOnlyAlsoAfterTheEntryWindowMoved)
{
    rowSql(row(5), S("K_SUMI_FLG = '1'"));
    for (bool companyLock : {true, false}) {
        SCOPED_TRACE(companyLock);
        company(companyLock ? S("K_SUMI_FLG = '1'") : S("K_SUMI_FLG = NULL"));
        auto d = open();
        go(row(2));
        d->A_TEATE->trigger();
        TF_jisseki_syain_teate *t = d->TeateWindow;
        ASSERT_TRUE(t->A_READ->isEnabled());
        // The entry window's cursor moves behind the window's back.
        go(row(5));
        EXPECT_EQ(t->A_DEL_LINE->isEnabled(), !companyLock);
        EXPECT_EQ(t->A_READ->isEnabled(), !companyLock);
        EXPECT_EQ(t->RxDBGrid1->editTriggers() == QAbstractItemView::NoEditTriggers, companyLock);
        EXPECT_EQ(t->RxDBGrid2->editTriggers() == QAbstractItemView::NoEditTriggers, companyLock);
        closeQuietly(*d);
    }
}

TEST_F(GenbaTeate, PlacedAt120OnFirstUseThenWhereItWasClosed)
{
    {
        Registry reg(MainLink::settingsKey(S("F_jisseki_genba_teate")));
        for (const char *v : {"Top", "Left", "Width", "Height"}) reg.DeleteValue(QString::fromLatin1(v));
    }
    {
        auto d = open();
        EXPECT_EQ(d->TeateWindow->pos(), QPoint(120, 120));
        d->TeateWindow->move(300, 200);
        closeQuietly(*d);
    }
    auto d = open();
    EXPECT_EQ(d->TeateWindow->pos(), QPoint(300, 200));
    closeQuietly(*d);
}

}
