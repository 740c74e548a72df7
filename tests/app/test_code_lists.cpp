// The code-table list windows inside the main window: opening, loading once,
// action states, deletes, sorting, shortcuts of the active child, code width.
#include "app/TF_main.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "maintenance/TF_code_update.h"
#include "masters/TF_betto.h"
#include "masters/TF_c_syozoku.h"
#include "masters/TF_g_syozoku.h"
#include "masters/TF_kojo.h"
#include "masters/TF_syaryo.h"
#include "masters/TF_syozoku.h"
#include "masters/TF_syubetsu.h"
#include "masters/TF_teate.h"
#include "platform/DbLogin.h"
#include "platform/Registry.h"
#include "MainWindowFixture.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSpinBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A main window on a fresh database, shown and activated with every right.
class CodeLists : public MainWindowFixture {
protected:
    // The base fixture is started with connect set to false; the settings that startMainWindow()
    // relies on are written in SetUp() below.
    CodeLists() : MainWindowFixture(QStringLiteral("lists"), {.connect = false}) {}
    // The order matters: the base SetUp() runs first, then the start settings are written, and
    // only then does the main window start. Settings written after startMainWindow() would come
    // too late for that start.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        writeStartSettings(path);
        startMainWindow();
    }

    // Writes straight to the database, past the windows, so a list that is already open does not
    // show the row until A_ALLExecute() loads it again. With an empty nameColumn the name goes to
    // prefix + "_NAME", so SYOZOKU gives SYOZOKU_ID, SYOZOKU_CD and SYOZOKU_NAME. T_SYUBETSU needs
    // the argument because its name column is plain SYUBETSU.
    void addRow(const QString &table, const QString &prefix, const QString &id, const QString &cd, const QString &name,
                const QString &nameColumn = {})
    {
        const QString nm = nameColumn.isEmpty() ? prefix + QStringLiteral("_NAME") : nameColumn;
        // Table and column names cannot be bound as parameters, so arg() puts them into the text,
        // %2 serving both the ID and the CD column. The three values are bound.
        exec(QStringLiteral("INSERT INTO %1 (%2_ID, %2_CD, %3) VALUES (:I, :C, :N)").arg(table, prefix, nm),
             {{QStringLiteral("I"), id}, {QStringLiteral("C"), cd}, {QStringLiteral("N"), name}});
    }

    // Triggers the main window's action and waits for the window's first activation.
    template <class T>
    T *open(const char *action, QPointer<QWidget> &global)
    {
        // trigger() runs the action's slots before it returns, so the global window pointer can be
        // read on the next line. It is taken by reference because it may still be null when open()
        // is called.
        w->A(QString::fromLatin1(action))->trigger();
        auto *win = qobject_cast<T *>(global.data());
        EXPECT_TRUE(win) << action;
        // A failed EXPECT does not leave the function, and ASSERT cannot be used in one that
        // returns a value. Null is returned instead, and the callers assert on it.
        if (!win) return nullptr;
        // The wait runs the event loop for up to two seconds, until ReloadFlg() turns false. Row
        // counts and codes read before that could belong to a list not loaded yet.
        EXPECT_TRUE(QTest::qWaitFor([win] { return !win->ReloadFlg(); }, 2000)) << action;
        return win;
    }
    static QString count(ListWindow *win) { return win->SB_COUNT->text(); }
    QStringList codesShown(ListWindow *win)
    {
        // Reads the display text of column 0 from top to bottom, so the result checks both the
        // codes and the order in which the grid shows them.
        QStringList out;
        auto *m = win->RxDBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString();
        return out;
    }
    // Compares the menu's own action object and not its title, so another window's menu with the
    // same text does not count.
    bool menuMerged(ListWindow *win) { return w->menuBar()->actions().contains(win->M_LIST->menuAction()); }

};

}

TEST_F(CodeLists, OpenFromTheMainWindowAndLoadAtFirstActivation)
{
    // The rows must exist before the window is opened, since the list is read at its first
    // activation and not refreshed afterwards by itself.
    addRow(QStringLiteral("T_SYOZOKU"), QStringLiteral("SYOZOKU"), QStringLiteral("1"), QStringLiteral("01"), u"本社"_s);
    addRow(QStringLiteral("T_SYOZOKU"), QStringLiteral("SYOZOKU"), QStringLiteral("2"), QStringLiteral("02"), u"支社"_s);
    // The case holds the address of the global pointer, not its value, because the window exists
    // only after the action has been triggered.
    struct Case { const char *action; QPointer<QWidget> *global; const char *word; };
    const Case cases[] = {
        {"A_M_SYOZOKU", &F_syozoku, "隊員所属"}, {"A_M_G_SYOZOKU", &F_g_syozoku, "業務区分"},
        {"A_M_C_SYOZOKU", &F_c_syozoku, "契約先区分"}, {"A_M_TEATE", &F_teate, "手当"},
        {"A_M_KOJO", &F_kojo, "控除"}, {"A_M_SYUBETSU", &F_syubetsu, "資格"},
        {"A_M_BETTO", &F_betto, "資機材"}, {"A_M_SYARYO", &F_syaryo, "車両"},
    };
    for (const Case &c : cases) {
        auto *win = open<ListWindow>(c.action, *c.global);
        ASSERT_TRUE(win);
        EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(win->parentWidget())) << c.action;
        EXPECT_EQ(win->windowTitle(), QString::fromUtf8(c.word));
        EXPECT_EQ(win->L_TITLE->text(), u"【"_s + QString::fromUtf8(c.word) + u"】"_s);
        EXPECT_TRUE(win->list().isActive());
        EXPECT_EQ(count(win), QString::number(win->list().recordCount()) + u" 件"_s);
        // Its menu joins the main menu bar while it is the active child, alone.
        EXPECT_TRUE(menuMerged(win)) << c.action;
        int merged = 0;
        // Each comparison adds 0 or 1. The windows of earlier rounds stay open, so a menu left
        // behind by the previous child would make the sum 2.
        for (QAction *a : w->menuBar()->actions()) merged += a->text().endsWith(QStringLiteral("(&A)"));
        EXPECT_EQ(merged, 1);
        // The new window takes the keyboard, so its F-keys work at once.
        EXPECT_TRUE(QTest::qWaitFor([win] { return win->isAncestorOf(QApplication::focusWidget()); }, 1000))
            << c.action;
    }
    // The guard-affiliation list: code order, the last row current.
    auto *syozoku = qobject_cast<ListWindow *>(F_syozoku.data());
    EXPECT_EQ(codesShown(syozoku), (QStringList{"01", "02"}));
    // recNo() counts from 1, so 2 is the last of the two rows.
    EXPECT_EQ(syozoku->list().recNo(), 2);
    // The action again brings the open window forward, without a second one.
    const int before = w->MdiArea()->subWindowList().size();
    w->A(QStringLiteral("A_M_SYOZOKU"))->trigger();
    EXPECT_EQ(w->MdiArea()->subWindowList().size(), before);
    // The loop opened other windows after this one, so finding it active again shows that the
    // action really brought it forward.
    EXPECT_EQ(w->MdiArea()->activeSubWindow()->widget(), syozoku);
}

TEST_F(CodeLists, ActionStatesAndTheLastAffiliationRow)
{
    // lastStays marks the tables whose final row must not be deleted. An empty nameColumn makes
    // addRow() use its default name.
    struct Case { const char *action; QPointer<QWidget> *global; QString table, prefix, nameColumn; bool lastStays; };
    const QList<Case> cases = {
        {"A_M_SYOZOKU", &F_syozoku, "T_SYOZOKU", "SYOZOKU", {}, true},
        {"A_M_G_SYOZOKU", &F_g_syozoku, "T_G_SYOZOKU", "SYOZOKU", {}, true},
        {"A_M_C_SYOZOKU", &F_c_syozoku, "T_C_SYOZOKU", "SYOZOKU", {}, true},
        {"A_M_TEATE", &F_teate, "T_TEATE", "TEATE", {}, false},
        {"A_M_SYUBETSU", &F_syubetsu, "T_SYUBETSU", "SYUBETSU", "SYUBETSU", false},
    };
    for (const Case &c : cases) {
        // Emptied before the window opens, so the first load finds no rows whatever the database
        // started with.
        exec(QStringLiteral("DELETE FROM ") + c.table);
        auto *win = open<ListWindow>(c.action, *c.global);
        ASSERT_TRUE(win);
        // Empty: only new.
        EXPECT_EQ(count(win), u"0 件"_s);
        EXPECT_TRUE(win->A_INSERT->isEnabled());
        EXPECT_FALSE(win->A_LOAD->isEnabled());
        EXPECT_FALSE(win->A_DELETE->isEnabled());
        // One row: delete only where the table may become empty.
        addRow(c.table, c.prefix, QStringLiteral("1"), QStringLiteral("1"), u"一"_s, c.nameColumn);
        // The row was inserted behind the window's back; this load brings it into the list and the
        // action states up to date.
        win->A_ALLExecute();
        EXPECT_TRUE(win->A_LOAD->isEnabled());
        // With one row left, T_SYOZOKU (lastStays true) expects delete disabled, while T_TEATE
        // (false) expects it enabled.
        EXPECT_EQ(win->A_DELETE->isEnabled(), !c.lastStays) << c.action;
        // Two rows: everything.
        addRow(c.table, c.prefix, QStringLiteral("2"), QStringLiteral("2"), u"二"_s, c.nameColumn);
        win->A_ALLExecute();
        EXPECT_TRUE(win->A_DELETE->isEnabled());
        EXPECT_EQ(count(win), u"2 件"_s);
        win->A_CLOSEExecute();
        // Lets work queued by the close run. The global is a QPointer, which turns null by itself
        // once the window has been destroyed.
        QApplication::processEvents();
        EXPECT_FALSE(*c.global);
    }
}

// The blocks build on each other: the table holds two rows through the refusal and the "No", one
// after the "Yes", and none in the last block. Each block has its own Msg::Script, so its records
// start empty.
TEST_F(CodeLists, DeleteAsksThenDeletesOrReportsTheFailure)
{
    addRow(QStringLiteral("T_KOJO"), QStringLiteral("KOJO"), QStringLiteral("1"), QStringLiteral("01"), u"社宅"_s);
    addRow(QStringLiteral("T_KOJO"), QStringLiteral("KOJO"), QStringLiteral("2"), QStringLiteral("02"), u"食事"_s);
    auto *win = open<ListWindow>("A_M_KOJO", F_kojo);
    ASSERT_TRUE(win);
    // The load leaves the last row current, so the deletes below act on key 2 without selecting it
    // first.
    ASSERT_EQ(win->list().fieldByName(QStringLiteral("KOJO_ID")).asString(), QStringLiteral("2"));
    {   // Still used by a guard: the check's refusal only, no question.
        // This row refers to KOJO_ID 2, the current row. It is removed at the end of the block, or
        // the next blocks would meet the same refusal and never reach the question.
        exec(QStringLiteral("INSERT INTO T_SYAIN_KOJO (SYAIN_KOJO_ID, SYAIN_ID, KOJO_ID) VALUES ('1', '1', '2')"));
        Msg::Script s;
        win->A_DELETEExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        EXPECT_FALSE(s.records[0].text.contains(u"削除してよろしいですか"_s));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_KOJO")).toInt(), 2);
        exec(QStringLiteral("DELETE FROM T_SYAIN_KOJO"));
    }
    {   // No: nothing happens.
        Msg::Script s;
        s.answer(Msg::No);
        win->A_DELETEExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"02 食事 を削除してよろしいですか？"_s);
        EXPECT_EQ(s.records[0].icon, Msg::IconQuestion);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_KOJO")).toInt(), 2);
    }
    {   // Yes: deleted with its log row, the list and the lookup copy refreshed.
        // The log is compared with its earlier count because other steps may already have written
        // to it.
        const int logs = scalar(QStringLiteral("SELECT COUNT(*) FROM T_LOG")).toInt();
        Msg::Script s;
        s.answer(Msg::Yes);
        win->A_DELETEExecute();
        EXPECT_EQ(s.records.size(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_KOJO")).toInt(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_LOG")).toInt(), logs + 1);
        EXPECT_EQ(count(win), u"1 件"_s);
        EXPECT_EQ(DM_db_lookup->CDS_T_KOJO.recordCount(), 1);
    }
    {   // Deleted by another user since the list was read: the failure, the row stays listed.
        // Removes the remaining row 01 from the table while the open list still shows it, so the
        // confirmed delete finds nothing to delete.
        exec(QStringLiteral("DELETE FROM T_KOJO"));
        Msg::Script s;
        s.answer(Msg::Yes);
        win->A_DELETEExecute();
        // The first record is the question, the second the error message.
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, u"削除エラーが発生しました。"_s);
        EXPECT_EQ(s.records[1].icon, Msg::IconError);
        EXPECT_EQ(count(win), u"1 件"_s);
        // After the failure no change may stay pending in the dataset and no transaction may stay
        // open, or later work would carry the failed delete along.
        EXPECT_EQ(DM_db_m->CDS_KOJO.changeCount(), 0);
        EXPECT_FALSE(DM_db_m->SQLC_DB.inTransaction());
    }
}

TEST_F(CodeLists, NoReloadOnReactivationTitleSortAndShortcutsOfTheActiveChild)
{
    addRow(QStringLiteral("T_SYOZOKU"), QStringLiteral("SYOZOKU"), QStringLiteral("1"), QStringLiteral("01"), u"本社"_s);
    addRow(QStringLiteral("T_SYOZOKU"), QStringLiteral("SYOZOKU"), QStringLiteral("2"), QStringLiteral("02"), u"支社"_s);
    // Shares its name with key 2, so sorting by name has a tie to resolve.
    addRow(QStringLiteral("T_SYOZOKU"), QStringLiteral("SYOZOKU"), QStringLiteral("3"), QStringLiteral("03"), u"支社"_s);
    addRow(QStringLiteral("T_BETTO"), QStringLiteral("BETTO"), QStringLiteral("1"), QStringLiteral("1"), u"コーン"_s);
    addRow(QStringLiteral("T_BETTO"), QStringLiteral("BETTO"), QStringLiteral("2"), QStringLiteral("2"), u"バー"_s);
    auto *syozoku = open<ListWindow>("A_M_SYOZOKU", F_syozoku);
    auto *betto = open<ListWindow>("A_M_BETTO", F_betto);
    ASSERT_TRUE(syozoku && betto);
    EXPECT_TRUE(menuMerged(betto));
    EXPECT_FALSE(menuMerged(syozoku));

    // Another user's new row does not appear when the window is reactivated.
    addRow(QStringLiteral("T_SYOZOKU"), QStringLiteral("SYOZOKU"), QStringLiteral("4"), QStringLiteral("04"), u"営業所"_s);
    w->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(syozoku->parentWidget()));
    QApplication::processEvents();
    EXPECT_TRUE(menuMerged(syozoku));
    EXPECT_EQ(count(syozoku), u"3 件"_s);

    // Title clicks: descending first (ties by key descending), then ascending.
    syozoku->TitleBtnClick(QStringLiteral("SYOZOKU_CD"));
    EXPECT_EQ(codesShown(syozoku), (QStringList{"03", "02", "01"}));
    EXPECT_EQ(syozoku->list().recNo(), 1);
    syozoku->TitleBtnClick(QStringLiteral("SYOZOKU_NAME"));
    // Keys 2 and 3 are both named 支社, so expecting key 2 checks the order within the tie and not
    // just the name.
    EXPECT_EQ(syozoku->list().fieldByName(QStringLiteral("SYOZOKU_ID")).asString(), QStringLiteral("2"));
    syozoku->TitleBtnClick(QStringLiteral("SYOZOKU_NAME"));
    EXPECT_EQ(codesShown(syozoku), (QStringList{"01", "03", "02"}));   // 本社, then 支社 by key descending
    // The load removes the sort and now shows the new row.
    syozoku->A_ALLExecute();
    // The load also makes the last row current again, which is why the question below names 04.
    EXPECT_EQ(codesShown(syozoku), (QStringList{"01", "02", "03", "04"}));

    // F3 deletes in the active child only.
    syozoku->RxDBGrid1->setFocus();
    {
        Msg::Script s;
        s.answer(Msg::No);
        QTest::keyClick(syozoku->RxDBGrid1, Qt::Key_F3);
        // Exactly one question means that the other open list did not react to the same key.
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"04 営業所 を削除してよろしいですか？"_s);
    }
    w->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(betto->parentWidget()));
    QApplication::processEvents();
    betto->RxDBGrid1->setFocus();
    {
        Msg::Script s;
        s.answer(Msg::No);
        // The key goes to whichever widget holds the focus, so this also depends on the keyboard
        // having moved to the second window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"2 バー を削除してよろしいですか？"_s);
    }
}

TEST_F(CodeLists, CodeWidthChangeRefreshesTheListAndTheLookupCopy)
{
    addRow(QStringLiteral("T_SYUBETSU"), QStringLiteral("SYUBETSU"), QStringLiteral("1"), QStringLiteral("1"), u"警備員指導教育責任者"_s, QStringLiteral("SYUBETSU"));
    // Codes of one and two digits, so that padding to a common width changes both.
    addRow(QStringLiteral("T_SYUBETSU"), QStringLiteral("SYUBETSU"), QStringLiteral("2"), QStringLiteral("25"), u"交通誘導"_s, QStringLiteral("SYUBETSU"));
    auto *win = open<ListWindow>("A_M_SYUBETSU", F_syubetsu);
    ASSERT_TRUE(win);
    Msg::Script s;
    // The script must be in place before A_CD_FORMATExecute(), which opens the dialog and returns
    // only after it is finished. The handler plays the user, and its return value stands for the
    // dialog's result.
    s.dialog([](QDialog *d) {
        auto *c = qobject_cast<TF_code_update *>(d);
        EXPECT_TRUE(c);
        EXPECT_EQ(F_code_update.data(), c);
        // Width 3 turns "1" into "001" and "25" into "025".
        c->E_KETA->setValue(3);
        c->Button1->click();
        return c->result();
    });
    win->A_CD_FORMATExecute();
    EXPECT_EQ(codesShown(win), (QStringList{"001", "025"}));
    // Looked up by the ID, which the width change leaves alone, to show that the lookup copy holds
    // the new code too.
    EXPECT_EQ(DM_db_lookup->CDS_T_SYUBETSU.lookup(QStringLiteral("SYUBETSU_ID"), QStringLiteral("2"),
                                                  QStringLiteral("SYUBETSU_CD")).toString(),
              QStringLiteral("025"));
}

// The selected row is framed in SelectGridBorderColor while the grid has the
// window's focus; alternate rows and the selection keep their colours.
TEST_F(CodeLists, SelectedRowFramedInTheBorderColourWhileTheGridHasTheFocus)
{
    w->SelectGridBorderColor = 0x0000FF;   // red (Windows BGR)
    for (const char *cd : {"01", "02", "03"})
        addRow(QStringLiteral("T_SYOZOKU"), QStringLiteral("SYOZOKU"), QString::fromLatin1(cd).right(1),
               QString::fromLatin1(cd), u"本社"_s);
    auto *win = open<ListWindow>("A_M_SYOZOKU", F_syozoku);
    ASSERT_TRUE(win);
    TMultiTitleRxDBGrid *grid = win->RxDBGrid1;
    grid->setFocus();
    // The view's rows count from 0, so the last of three is 2, unlike recNo().
    ASSERT_EQ(grid->currentIndex().row(), 2);   // the last row after the load
    const QColor red(0xFF, 0x00, 0x00);
    // Samples the middle of the top edge of the first cell, where the frame runs. Each call grabs
    // the viewport afresh, so the same helper serves before and after the focus changes.
    auto topEdge = [grid](int row) {
        const QRect r = grid->visualRect(grid->model()->index(row, 0));
        return grid->viewport()->grab().toImage().pixelColor(r.center().x(), r.top());
    };
    // Samples column 1 near its right end at half height, clear of the frame on the top edge, to
    // read the fill colour.
    auto inside = [grid](int row) {
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        return grid->viewport()->grab().toImage().pixelColor(r.right() - 2, r.center().y());
    };
    EXPECT_EQ(topEdge(2), red);
    EXPECT_NE(topEdge(0), red);
    EXPECT_EQ(inside(2), grid->SelectGridColor());
    EXPECT_EQ(inside(1), grid->GridColor());
    EXPECT_EQ(inside(0), grid->palette().color(QPalette::Base));

    // Only the frame depends on the focus; the selection colour must remain.
    grid->clearFocus();
    EXPECT_NE(topEdge(2), red);
    EXPECT_EQ(inside(2), grid->SelectGridColor());
}

// The deduction list shows a check mark for a set SYOTOKU_KOJO in a column a
// saved layout adds; an empty value shows nothing.
TEST_F(CodeLists, DeductionListChecksTheIncomeDeductionColumn)
{
    addRow(QStringLiteral("T_KOJO"), QStringLiteral("KOJO"), QStringLiteral("1"), QStringLiteral("1"), u"社会保険"_s);
    addRow(QStringLiteral("T_KOJO"), QStringLiteral("KOJO"), QStringLiteral("2"), QStringLiteral("2"), u"前払金"_s);
    // Only key 1 gets a value. addRow() does not name this column, so key 2 stays as the insert
    // left it.
    exec(QStringLiteral("UPDATE T_KOJO SET SYOTOKU_KOJO = '1' WHERE KOJO_ID = '1'"));
    auto *win = open<ListWindow>("A_M_KOJO", F_kojo);
    ASSERT_TRUE(win);
    TMultiTitleRxDBGrid *grid = win->RxDBGrid1;
    // Columns() is copied, extended and set again, which adds the column the way a saved layout
    // would. Its position is then asked for by field name, not assumed.
    QList<GridColumn> columns = grid->Columns();
    columns.append({QStringLiteral("SYOTOKU_KOJO"), u"所得控除"_s, 60});
    grid->SetColumns(columns);
    const int col = grid->ColumnOf(QStringLiteral("SYOTOKU_KOJO"));
    ASSERT_GE(col, 0);
    // One grab serves all the pixel checks below, so it must be taken after SetColumns().
    const QImage shot = grid->viewport()->grab().toImage();
    const QColor navy(0x00, 0x00, 0x80);
    // Counts exact matches with navy over the whole cell; bottom() and right() are inside the
    // rectangle, hence <=.
    auto navyPixels = [&](int row) {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += shot.pixelColor(x, y) == navy;
        return n;
    };
    const QRect r = grid->visualRect(grid->model()->index(0, col));
    // Left end of a mark 10 pixels wide centred in the cell. In a cell 60 wide it is left + 25,
    // which puts the corner at left + 28 and the upper end at left + 35.
    const int c = r.left() + r.width() / 2 - 5;
    EXPECT_EQ(shot.pixelColor(c + 3, r.top() + 12), navy);   // the corner of the mark
    EXPECT_EQ(shot.pixelColor(c + 10, r.top() + 5), navy);   // its upper end
    // Two matching points could be chance; more than ten pixels show drawn strokes, while the row
    // without a value must have none.
    EXPECT_GT(navyPixels(0), 10);
    EXPECT_EQ(navyPixels(1), 0);
}
