// The grid-window base: a declaration becomes the frame (commands, bars,
// menus, panels, the title), and the MDI activation runs the reload rule.
#include "ui/FindDialog.h"
#include "ui/GridWindow.h"
#include "ui/MainLink.h"
#include "ui/MainSettings.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A window declared as a member of the base would be, counting its commands
// and reloads.
class PatrolWindow : public GridWindow {
public:
    explicit PatrolWindow(bool *dirty = nullptr)
    {
        grid = new QTableWidget(3, 3);
        GridWindowDeclaration d;
        d.formName = u"F_patrol"_s;
        d.word = u"巡回表"_s;
        d.menuName = u"M_PATROL"_s;
        d.mnemonicShortcuts = true;
        d.actions = {
            {&A_INSERT, u"A_INSERT"_s, u"追加"_s, u"巡回を追加します。"_s, Qt::Key_F1, [this] { ++inserts; }},
            {&A_DAY, u"A_DAY"_s, u"日次(&D)"_s, {}, {}, [this] { ++days; }},
            {&A_MARK, u"A_MARK"_s, u"休日"_s, {}, {}, {}},
        };
        d.subMenus = {{&PM_MARK, u"PM_MARK"_s, u"休日設定"_s, {u"A_MARK"_s}}};
        d.toolBar = {{u"A_INSERT"_s, u"追加 ［F1］"_s}, {}, {u"A_DAY"_s, u"日次(&D)"_s}, {},
                     {u"A_CLOSE"_s, u"閉じる ［F12］"_s}};
        d.menu = {u"A_INSERT"_s, u"-"_s, u"PM_MARK"_s, u"A_DAY"_s, u"-"_s, u"A_CLOSE"_s};
        d.gridMenu = {u"A_INSERT"_s, u"PM_MARK"_s};
        d.statusPanels = {{nullptr, {}, 100}, {&SB_COUNT, u"SB_COUNT"_s, 200}, {&SB_HINT, {}, 0, u"ダブルクリックで編集"_s}};
        d.reloadAtFirst = true;
        if (dirty) d.reloadWhen = [dirty] { return *dirty; };
        build(std::move(d), grid);
        useGridMenu(grid);
    }
    void refresh() override { ++reloads; }

    QTableWidget *grid;
    QAction *A_INSERT = nullptr, *A_DAY = nullptr, *A_MARK = nullptr;
    QMenu *PM_MARK = nullptr;
    QLabel *SB_COUNT = nullptr, *SB_HINT = nullptr;
    int inserts = 0, days = 0, reloads = 0;
};

QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions()) texts << (a->isSeparator() ? u"-"_s : a->text());
    return texts;
}

TEST(GridWindowTest, DeclarationBuildsCommandsBarsMenusAndPanels)
{
    PatrolWindow w;
    EXPECT_EQ(w.objectName(), u"F_patrol"_s);
    EXPECT_EQ(w.windowTitle(), u"巡回表"_s);
    EXPECT_EQ(w.L_TITLE->text(), u"【巡回表】"_s);

    // Each command: its member, name, tip (the caption without "&" when no
    // hint), key (and Alt with the caption's letter) and handler.
    ASSERT_TRUE(w.A_INSERT && w.A_DAY && w.A_MARK && w.A_CLOSE);
    EXPECT_EQ(w.action(u"A_DAY"_s), w.A_DAY);
    EXPECT_EQ(w.A_INSERT->toolTip(), u"巡回を追加します。"_s);
    EXPECT_EQ(w.A_DAY->toolTip(), u"日次(D)"_s);
    EXPECT_EQ(w.A_INSERT->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F1)});
    EXPECT_EQ(w.A_DAY->shortcuts(), QList<QKeySequence>{QKeySequence(u"Alt+D"_s)});
    EXPECT_EQ(w.A_CLOSE->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(w.A_CLOSE->text(), u"閉じる"_s);
    w.A_INSERT->trigger();
    w.A_DAY->trigger();
    EXPECT_EQ(w.inserts, 1);
    EXPECT_EQ(w.days, 1);

    // The tool bar in declared order; a button follows its command's state
    // and keeps no mnemonic of its own beside the command's Alt key.
    QStringList bar;
    for (QAction *a : w.ToolBar1->actions())
        bar << (a->isSeparator() ? u"-"_s : w.ToolBar1->widgetForAction(a)->objectName());
    EXPECT_EQ(bar, (QStringList{u"TB_A_INSERT"_s, u"-"_s, u"TB_A_DAY"_s, u"-"_s, u"TB_A_CLOSE"_s}));
    QToolButton *day = w.toolButton(u"A_DAY"_s);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->text(), u"日次(&D)"_s);
    EXPECT_TRUE(day->shortcut().isEmpty());
    w.A_DAY->setEnabled(false);
    EXPECT_FALSE(day->isEnabled());
    day->click();
    EXPECT_EQ(w.days, 1);

    // The window menu "word(&A)" with a declared sub-menu; the grid's menu.
    EXPECT_EQ(w.WindowMenu->objectName(), u"M_PATROL"_s);
    EXPECT_EQ(w.WindowMenu->title(), u"巡回表(&A)"_s);
    EXPECT_EQ(menuTexts(w.WindowMenu),
              (QStringList{u"追加"_s, u"-"_s, u"休日設定"_s, u"日次(&D)"_s, u"-"_s, u"閉じる"_s}));
    EXPECT_EQ(w.subMenu(u"PM_MARK"_s), w.PM_MARK);
    EXPECT_EQ(menuTexts(w.PM_MARK), QStringList{u"休日"_s});
    ASSERT_TRUE(w.GridMenu);
    EXPECT_EQ(w.GridMenu->objectName(), u"PM_GRID"_s);
    EXPECT_EQ(menuTexts(w.GridMenu), (QStringList{u"追加"_s, u"休日設定"_s}));
    EXPECT_EQ(w.grid->contextMenuPolicy(), Qt::CustomContextMenu);

    // Status panels: fixed widths, names, the last one stretched with its text.
    ASSERT_TRUE(w.StatusBar && w.SB_COUNT && w.SB_HINT);
    EXPECT_EQ(w.StatusBar->objectName(), u"SB_SHITA"_s);
    EXPECT_EQ(w.SB_COUNT->objectName(), u"SB_COUNT"_s);
    EXPECT_EQ(w.SB_COUNT->maximumWidth(), 200);
    EXPECT_EQ(w.SB_HINT->text(), u"ダブルクリックで編集"_s);
}

TEST(GridWindowTest, TitleTakesTheSettingsTitleColours)
{
    PatrolWindow w;
    const MainSettings &m = MainLink::settings();
    const QString style = w.L_TITLE->styleSheet();
    EXPECT_TRUE(style.contains(m.Color(&MainSettings::TitleColor).name())) << style.toStdString();
    EXPECT_TRUE(style.contains(m.Color(&MainSettings::TitleFromColor).name())) << style.toStdString();
    EXPECT_TRUE(style.contains(m.Color(&MainSettings::TitleFontColor).name())) << style.toStdString();
    EXPECT_TRUE(w.L_TITLE->font().bold());
}

// Two windows in an MDI area: the front one has the menu in the main menu
// bar and live shortcuts; activation reloads at the first one and later
// only by the rule; A_CLOSE closes the sub-window.
TEST(GridWindowTest, FrontWindowMergesItsMenuReloadsByRuleAndCloses)
{
    QMainWindow main;
    main.menuBar()->addMenu(u"ファイル(&F)"_s);
    main.menuBar()->addMenu(u"ウィンドウ(&W)"_s);
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(900, 600);
    main.show();
    main.activateWindow();

    bool dirty = false;
    auto *first = new PatrolWindow(&dirty);
    QMdiSubWindow *firstSub = area->addSubWindow(first);
    firstSub->setAttribute(Qt::WA_DeleteOnClose);
    firstSub->show();
    area->setActiveSubWindow(firstSub);
    EXPECT_TRUE(QTest::qWaitFor([first] { return first->inFront(); }, 2000));
    EXPECT_EQ(first->reloads, 1);
    const auto merged = [&](GridWindow *w) { return main.menuBar()->actions().contains(w->WindowMenu->menuAction()); };
    EXPECT_TRUE(merged(first));
    EXPECT_EQ(main.menuBar()->actions().indexOf(first->WindowMenu->menuAction()), 1);
    EXPECT_EQ(first->A_INSERT->shortcutContext(), Qt::WidgetWithChildrenShortcut);

    auto *second = new PatrolWindow;
    QMdiSubWindow *secondSub = area->addSubWindow(second);
    secondSub->show();
    area->setActiveSubWindow(secondSub);
    EXPECT_TRUE(QTest::qWaitFor([second] { return second->inFront(); }, 2000));
    EXPECT_FALSE(first->inFront());
    EXPECT_FALSE(merged(first));
    EXPECT_TRUE(merged(second));
    EXPECT_EQ(first->A_INSERT->shortcutContext(), Qt::WidgetShortcut);

    // Back in front: no reload until the rule says so.
    area->setActiveSubWindow(firstSub);
    EXPECT_TRUE(QTest::qWaitFor([first] { return first->inFront(); }, 2000));
    EXPECT_EQ(first->reloads, 1);
    area->setActiveSubWindow(secondSub);
    dirty = true;
    area->setActiveSubWindow(firstSub);
    EXPECT_TRUE(QTest::qWaitFor([first] { return first->inFront(); }, 2000));
    EXPECT_EQ(first->reloads, 2);

    QPointer<QMdiSubWindow> closing = firstSub;
    first->A_CLOSE->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&closing] { return closing.isNull(); }, 2000));
    EXPECT_EQ(area->subWindowList().size(), 1);
}

// The shared find dialog: an empty text refused, each text kept once in
// the history, the window's own search asked from the top or onwards, the
// declared end text when it finds nothing; a plain line keeps no history.
TEST(GridWindowTest, FindDialogRefusesEmptyKeepsTextsAndSaysTheEnd)
{
    QStringList asked;
    const QStringList rows{u"S10　警備　一郎"_s, u"S11　警備　二郎"_s};
    int current = -1;
    const auto find = [&](const QString &text, bool fromTop) {
        asked << text + (fromTop ? u"/top"_s : u"/next"_s);
        for (int r = fromTop ? 0 : current + 1; r < rows.size(); ++r)
            if (rows.at(r).contains(text)) {
                current = r;
                return true;
            }
        return false;
    };
    FindDialog d({.formName = u"F_find"_s, .kinds = {u"契約先"_s, u"現場"_s}, .kind = 1, .find = find});
    ASSERT_TRUE(d.CB_NAME && d.CB_KUBUN);
    EXPECT_EQ(d.kind(), 1);
    EXPECT_EQ(d.FirstButton->objectName(), u"B_SERCH"_s);
    EXPECT_EQ(d.FirstButton->text(), u"先頭から検索(&F)"_s);
    {
        Msg::Script s;
        d.Find(true);
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records.at(0).text, u"検索文字列を入力して下さい。"_s);
        EXPECT_EQ(s.records.at(0).icon, Msg::IconWarning);
        EXPECT_TRUE(asked.isEmpty());
    }
    d.CB_NAME->setEditText(u"警備"_s);
    d.FirstButton->click();
    EXPECT_EQ(current, 0);
    d.NextButton->click();
    EXPECT_EQ(current, 1);
    {
        Msg::Script s;
        d.NextButton->click();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records.at(0).text, u"検索終了しました。"_s);
        EXPECT_EQ(s.records.at(0).icon, Msg::IconInformation);
    }
    EXPECT_EQ(asked, (QStringList{u"警備/top"_s, u"警備/next"_s, u"警備/next"_s}));
    EXPECT_EQ(d.CB_NAME->count(), 1);

    FindDialog plain({.formName = u"F_plain"_s,
                      .history = false,
                      .buttonNames = {u"BB_FIRST"_s, u"BB_NEXT"_s, u"BB_CLOSE"_s},
                      .endText = u"最後まで検索しました。"_s,
                      .find = find});
    ASSERT_TRUE(plain.E_NAME);
    EXPECT_FALSE(plain.CB_NAME);
    EXPECT_FALSE(plain.CB_KUBUN);
    EXPECT_EQ(plain.NextButton->objectName(), u"BB_NEXT"_s);
    plain.E_NAME->setText(u"三郎"_s);
    Msg::Script s;
    plain.Find(true);
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records.at(0).text, u"最後まで検索しました。"_s);
}

}
