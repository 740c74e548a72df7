// The guard list window: its search conditions on a real database, the kana
// tabs, the title sort across searches, the two grids, deletes and exports.
#include "core/TDM_db_delete.h"
#include "core/TDM_db_lookup.h"
#include "core/KanaRows.h"
#include "core/TDM_db_m.h"
#include "core/text/Cp932.h"
#include "masters/TF_syain.h"
#include "masters/TF_syain_picture.h"
#include "masters/TF_syain_sql.h"
#include "GuardListFixture.h"
#include "support/WindowFixture.h"
#include "ui/DateBox.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Each row kind and operator, empty values and unmatched codes, as the list
// window's search turns them into its query.
TEST_F(GuardList, ConditionsSelectTheGuards)
{
    struct Case {
        int row;
        QString op, value;
        QStringList codes;
    };
    const QStringList all{"001", "002", "003", "004", "005"};
    const QList<Case> cases{
        {R::SyainCd, Is, "002", {"002"}},
        {R::SyainCd, IsNot, "002", {"001", "003", "004", "005"}},
        {R::SyainCd, Is, "", {}},                        // no code: nobody
        {R::SyainCd, IsNot, "", all},                    // ... or everybody
        {R::Kana, Contains, u"たろう"_s, {"001"}},
        {R::Kana, Is, "", {"003", "005"}},               // null or empty reading
        {R::Kana, IsNot, "", {"001", "002", "004"}},
        {R::SyainName, Contains, u"花"_s, {"002"}},
        {R::Syozoku, Is, "01", {"001", "005"}},
        {R::Syozoku, IsNot, "01", {"002", "004"}},
        {R::Syozoku, Is, "ZZ", {"004"}},                 // unknown code: the key "0"
        {R::Syozoku, Is, "", {"003", "004"}},            // null or "0"
        {R::Syozoku, IsNot, "", {"001", "002", "005"}},
        {R::Taisya, OnOrBefore, "2010/3/31", {"002"}},
        {R::Birth, Is, "1970/05/01", {"001"}},
        {R::Birth, OnOrAfter, "1980/01/01", {"002"}},
        {R::KyuyoCalc, Is, u"日給"_s, {"002"}},
        {R::KyuyoCalc, IsNot, u"日給"_s, {"001", "004"}},
        {R::Gekkyu, AtLeast, "200,000", {"001"}},
        {R::Gekkyu, AtMost, "300000", {"001"}},
        {R::Gekkyu, Is, "", {"002", "003", "004", "005"}},
        {R::KoyoKubun, Is, u"正社員"_s, {"001"}},
        // を含む: a telephone number of 12 characters or more by its first 11, a
        // postal code of 7 or more by its first 6.
        {R::Tel1, Contains, "090-1234-56789", {"001"}},
        {R::Yubin, Contains, "100-0001X", {"001", "002"}},
        {R::Yubin, Contains, "0001", {"001"}},
        // Work categories: である has one, でない has none of that code.
        {R::GSyozoku, Is, "1", {"001", "004"}},
        {R::GSyozoku, IsNot, "1", {"002", "003", "005"}},
        {R::GSyozoku, Is, "", {"003", "005"}},
        {R::GSyozoku, IsNot, "", {"001", "002", "004"}},
        {R::GSyozoku, Is, "ZZ", {}},
        // In service only: a future leaving date is left out too.
        {R::Zaiseki, "", "", {"001", "004", "005"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.op.toStdString() + " " + c.value.toStdString());
        only(c.row, c.op, c.value);
        win->A_EXECSQLExecute();
        EXPECT_EQ(listed(), c.codes);
        EXPECT_EQ(count(), QString::number(c.codes.size()) + u" 件"_s);
        // The last row is current after every search.
        EXPECT_EQ(win->list().recNo(), int(c.codes.size()));
        EXPECT_EQ(win->A_LOAD->isEnabled(), !c.codes.isEmpty());
    }
    // Two rows join by AND.
    only(R::Syozoku, Is, "01");
    win->F_syain_sql->SetUsed(R::Kana, true);
    win->F_syain_sql->row(R::Kana).op->setCurrentText(Is);
    win->F_syain_sql->row(R::Kana).edit->setText("");
    win->A_EXECSQLExecute();
    EXPECT_EQ(listed(), QStringList{"005"});
}

// The dialog refuses the first bad date in row order, then a bad amount,
// focusing the box; nothing is searched until it is accepted.
TEST_F(GuardList, DialogRefusesBadDatesAndAmounts)
{
    TF_syain_sql &d = *win->F_syain_sql;
    only(R::Birth, Is, "1970/13/40");
    d.SetUsed(R::Nyusya, true);
    d.row(R::Nyusya).edit->setText(u"きのう"_s);
    d.SetUsed(R::Gekkyu, true);
    d.row(R::Gekkyu).edit->setText("abc");
    QString focusedAt1, focusedAt2, focusedAt3;
    Msg::Script s;
    s.dialog([&](QDialog *) {
        d.show();
        d.A_COMMITExecute();
        focusedAt1 = d.focusWidget() ? d.focusWidget()->objectName() : QString();
        d.row(R::Nyusya).edit->setText("2011/1/5");
        d.A_COMMITExecute();
        focusedAt2 = d.focusWidget() ? d.focusWidget()->objectName() : QString();
        d.row(R::Birth).edit->setText("1970/5/1");
        d.A_COMMITExecute();
        focusedAt3 = d.focusWidget() ? d.focusWidget()->objectName() : QString();
        // An empty amount is refused with 以上 too.
        d.row(R::Gekkyu).edit->setText("");
        d.row(R::Gekkyu).op->setCurrentText(AtLeast);
        d.A_COMMITExecute();
        return int(QDialog::Rejected);
    });
    win->A_SQLExecute();
    EXPECT_EQ(texts(s), (QStringList{u"TF_syain_sql"_s, u"日付として認識できません。"_s, u"日付として認識できません。"_s,
                                     u"数値として認識できません。"_s, u"数値として認識できません。"_s}));
    EXPECT_EQ(focusedAt1, u"E_NYUSYA"_s);
    EXPECT_EQ(focusedAt2, u"E_BIRTH"_s);
    EXPECT_EQ(focusedAt3, u"E_GEKKYU"_s);
    EXPECT_FALSE(d.OkFlg);
    EXPECT_EQ(listed().size(), 5);   // still the first load
}

// A cancelled dialog keeps what was typed, and the kana tabs search with it.
TEST_F(GuardList, KanaTabSearchesWithTheValuesOfACancelledDialog)
{
    TF_syain_sql &d = *win->F_syain_sql;
    Msg::Script s;
    s.dialog([&](QDialog *) {
        d.SetUsed(R::Syozoku, true);
        d.row(R::Syozoku).edit->setText("01");
        d.CB_ZAISEKI->setChecked(true);
        return int(QDialog::Rejected);
    });
    win->A_SQLExecute();
    EXPECT_EQ(listed().size(), 5);   // cancelled: no search
    win->TC_KANA->setCurrentIndex(int(KanaRows::tabs().indexOf(u"や"_s)));
    EXPECT_EQ(listed(), QStringList{"001"});
    win->TC_KANA->setCurrentIndex(int(KanaRows::tabs().indexOf(u"さ"_s)));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(count(), u"0 件"_s);
    // 全件 lists everyone; the tab keeps its place.
    win->A_ALL->trigger();
    EXPECT_EQ(listed().size(), 5);
    EXPECT_EQ(win->TC_KANA->tabText(win->TC_KANA->currentIndex()), u"さ"_s);
    // The next tab after 全件 searches with the dialog again.
    win->TC_KANA->setCurrentIndex(0);
    EXPECT_EQ(listed(), (QStringList{"001", "005"}));
}

// The first title click sorts descending; after it a search lists by key,
// after an ascending one the column's order stays; 全件 drops the sort.
TEST_F(GuardList, TitleSortAcrossSearches)
{
    // Codes against keys: key order differs from code order.
    exec(u"UPDATE T_SYAIN SET SYAIN_CD = '000' WHERE SYAIN_ID = '%1'"_s.arg(key(5)));
    win->A_ALLExecute();
    EXPECT_EQ(listed(), (QStringList{"000", "001", "002", "003", "004"}));
    // Descending by the reading (no reading sorts first ascending, ties by key).
    win->TitleBtnClick(u"SYAIN_NAME"_s);
    EXPECT_EQ(listed(), (QStringList{"001", "004", "002", "000", "003"}));
    EXPECT_EQ(win->list().recNo(), 1);
    only(R::SyainCd, IsNot, "");
    win->A_EXECSQLExecute();
    EXPECT_EQ(listed(), (QStringList{"001", "002", "003", "004", "000"}));   // by SYAIN_ID

    win->TitleBtnClick(u"SYAIN_NAME"_s);   // ascending, on either grid's column
    EXPECT_EQ(listed(), (QStringList{"003", "000", "002", "004", "001"}));
    win->A_EXECSQLExecute();
    EXPECT_EQ(listed(), (QStringList{"003", "000", "002", "004", "001"}));
    // A click on another column goes on alternating: descending, ties by key descending.
    win->TitleBtnClick(u"SYOZOKU_NAME"_s);
    EXPECT_EQ(listed().mid(0, 3), (QStringList{"000", "001", "002"}));

    win->A_ALLExecute();
    EXPECT_EQ(listed(), (QStringList{"000", "001", "002", "003", "004"}));
}

// Both grids show the same row; leavers (a future date too) in red; the
// current row framed across both grids, without the inner edges.
TEST_F(GuardList, TwoGridsShareTheRowAndLeaversAreRed)
{
    ASSERT_TRUE(win->RxDBGrid2);
    EXPECT_EQ(win->RxDBGrid1->Columns().size(), 2);
    EXPECT_EQ(win->RxDBGrid2->Columns().first().fieldName, u"SYOZOKU_CD"_s);
    EXPECT_FALSE(win->RxDBGrid2->Columns().first().visible);
    EXPECT_EQ(win->list().recNo(), 5);
    EXPECT_EQ(win->RxDBGrid1->currentIndex().row(), 4);
    EXPECT_EQ(win->RxDBGrid2->currentIndex().row(), 4);
    win->list().moveTo(2);
    EXPECT_EQ(win->RxDBGrid1->currentIndex().row(), 1);
    EXPECT_EQ(win->RxDBGrid2->currentIndex().row(), 1);
    EXPECT_FALSE(win->GridDelegate->rightEdge);
    EXPECT_FALSE(win->GridDelegate2->leftEdge);
    // The scrolling grid starts where the fixed columns end.
    EXPECT_EQ(win->RxDBGrid2->x(), win->RxDBGrid1->width());

    auto textColour = [this](TMultiTitleRxDBGrid *grid, FramedGridDelegate *delegate, int row) {
        GridCellColors c;
        c.text = Qt::black;
        delegate->cellColors(grid->model()->index(row, 1), false, c);
        return c.text;
    };
    for (int row = 0; row < 5; ++row) {
        const bool leaver = row == 1 || row == 2;   // 002 left, 003 leaves next month
        EXPECT_EQ(textColour(win->RxDBGrid1, win->GridDelegate, row) == QColor(Qt::red), leaver) << row;
        EXPECT_EQ(textColour(win->RxDBGrid2, win->GridDelegate2, row) == QColor(Qt::red), leaver) << row;
    }
}

TEST_F(GuardList, PayAmountsShowThousandsSeparators)
{
    auto shown = [this](const char *code, const char *field) {
        QAbstractItemModel *m = win->RxDBGrid2->model();
        int column = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (win->RxDBGrid2->FieldOf(c) && win->RxDBGrid2->FieldOf(c)->name() == QString::fromUtf8(field)) column = c;
        for (int r = 0; r < m->rowCount(); ++r)
            if (win->RxDBGrid1->model()->index(r, 0).data().toString() == QString::fromUtf8(code))
                return m->index(r, column).data().toString();
        return u"missing"_s;
    };
    EXPECT_EQ(shown("001", "GEKKYU"), u"250,000"_s);
    EXPECT_EQ(shown("002", "NIKKYU"), u"9,000"_s);
    EXPECT_EQ(shown("005", "JIKYU"), QString());
}

// Delete asks, refuses through the reference check, and deletes with the
// satellites; the counts follow.
TEST_F(GuardList, DeleteAsksAndDeletesTheGuard)
{
    win->list().locate(u"SYAIN_ID"_s, key(4));
    {
        Msg::Script s;
        s.answer(Msg::No);
        win->A_DELETEExecute();
        EXPECT_EQ(texts(s).last(), u"004 田中　次郎 を削除してよろしいですか？"_s);
    }
    EXPECT_EQ(listed().size(), 5);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        win->A_DELETEExecute();
    }
    EXPECT_EQ(listed(), (QStringList{"001", "002", "003", "005"}));
    EXPECT_EQ(count(), u"4 件"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_SYAIN_G_SYOZOKU WHERE SYAIN_ID = '%1'"_s.arg(key(4))).toInt(), 0);
    EXPECT_FALSE(DM_db_lookup->CDS_T_SYAIN.locate(u"SYAIN_ID"_s, key(4)));
}

// A refused search (a name longer than its column, a statement the database
// refuses) shows its error once and leaves the list as it was: its rows, its
// current row, the count and 新規 / 編集.
TEST_F(GuardList, RefusedSearchLeavesTheListAsItWas)
{
    struct Case { const char *what; std::function<bool()> search; QString shown; };
    const Case cases[] = {
        {"name too long", [this] {
             only(R::SyainName, Contains, QString(300, u'山'));
             win->A_EXECSQLExecute();
             return true;
         }, u"入力された文字が長すぎます。"_s},
        {"statement refused", [this] {
             return win->Search([this] {
                 win->list().setCommandText(u"SELECT * FROM T_NO_SUCH_TABLE"_s);
                 win->list().open();
             });
         }, u"T_NO_SUCH_TABLE"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        only(R::Syozoku, Is, "01");
        win->A_EXECSQLExecute();
        ASSERT_EQ(listed(), (QStringList{"001", "005"}));
        ASSERT_TRUE(win->list().locate(u"SYAIN_ID"_s, key(1)));
        Msg::Script s;
        c.search();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
        EXPECT_TRUE(s.records[0].text.contains(c.shown)) << s.records[0].text.toStdString();
        EXPECT_EQ(listed(), (QStringList{"001", "005"}));
        EXPECT_EQ(win->list().fieldByName(u"SYAIN_ID"_s).asString(), key(1));
        EXPECT_EQ(count(), u"2 件"_s);
        EXPECT_TRUE(win->A_LOAD->isEnabled());
        EXPECT_TRUE(win->A_INSERT->isEnabled());
    }
}

// The rosters of every listed guard: nothing without the options' OK; the
// guard roster after it, the labour roster at once, a page per guard; the
// list back on its row.
TEST_F(GuardList, RostersOfTheListedGuards)
{
    ds::ClientDataSet &l = win->list();
    ASSERT_TRUE(l.locate(u"SYAIN_ID"_s, key(3)));
    EXPECT_TRUE(win->A_P_MEIBO->isEnabled());
    EXPECT_TRUE(win->A_P_RODOSYA->isEnabled());
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *o = qobject_cast<TF_syain_picture *>(d);
        EXPECT_TRUE(o && o->E_S_DATE->isEnabled());
        return int(QDialog::Rejected);
    });
    win->A_P_MEIBO->trigger();
    EXPECT_EQ(s.unexpectedCount(), 0);

    QStringList sheets;
    auto preview = [&sheets](QDialog *d) {
        sheets.clear();
        if (auto *p = qobject_cast<TF_preview_vb *>(d))
            for (int i = 1; i <= p->XlsReport1.pageCount(); ++i) sheets << p->XlsReport1.pageSheetName(i);
        return int(QDialog::Rejected);
    };
    s.dialog([](QDialog *d) {
        auto *o = qobject_cast<TF_syain_picture *>(d);
        if (!o) return int(QDialog::Rejected);
        o->OkExecute();
        return o->result();
    });
    s.dialog(preview);
    win->A_P_MEIBO->trigger();
    EXPECT_EQ(sheets.count(u"警備員名簿"_s), l.recordCount());
    EXPECT_EQ(sheets.count(u"従事させる警備業務"_s), l.recordCount());
    EXPECT_EQ(l.fieldByName(u"SYAIN_ID"_s).asString(), key(3));

    s.dialog(preview);
    win->A_P_RODOSYA->trigger();
    EXPECT_EQ(sheets, QStringList(l.recordCount(), u"労働者名簿"_s));
    EXPECT_EQ(l.fieldByName(u"SYAIN_ID"_s).asString(), key(3));
    EXPECT_EQ(s.unexpectedCount(), 0);
}

// The main window's guard action opens the list as its child.
TEST_F(GuardList, GuardActionOpensTheList)
{
    main->A(u"A_M_SYAIN"_s)->trigger();
    auto *opened = qobject_cast<TF_syain *>(F_syain.data());
    ASSERT_TRUE(opened);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(opened->parentWidget()));
    EXPECT_EQ(opened->windowTitle(), u"隊員"_s);
    const QStringList items = [&] {
        QStringList out;
        for (QAction *a : opened->PM_PRINT->actions()) out << a->text();
        return out;
    }();
    EXPECT_EQ(items, (QStringList{u"一覧表"_s, u"住所録"_s, QString(), u"警備員名簿"_s, u"労働者名簿"_s}));
    for (QMdiSubWindow *sub : main->MdiArea()->subWindowList()) delete sub;
}
