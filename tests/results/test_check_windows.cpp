// The overtime check table and the work record table as windows: their
// commands, the refresh after saves elsewhere and the stored options.
#include "SyainFixture.h"

#include "control/CalendarGrid.h"
#include "control/TDM_db_kansei.h"
#include "platform/FontMap.h"
#include "platform/Registry.h"
#include "results/TF_kinmu_jisseki.h"
#include "results/TF_kinmu_jisseki_sql.h"
#include "results/TF_zangyo_kakunin.h"
#include "results/TF_zangyo_kakunin_search.h"
#include "results/TF_zangyo_kakunin_sql.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The guards' January rows with pay hours: S1 8 h on each of his three rows
// of 1/5 (the cancelled one too) and on 1/6, S2 9 h on 1/5.
class CheckWindows : public SyainFixture {
protected:
    // The kansei module is built on *dm, so the base set-up must come first. TearDown goes the
    // other way and drops the module before the base tear-down runs.
    void SetUp() override
    {
        SyainFixture::SetUp();
        kansei = std::make_unique<TDM_db_kansei>(*dm);
        // The updates go by guard, not by day, so every row of the guard gets the figure. His
        // three rows of 1/5 then add up to 24 hours in one cell.
        exec(u"UPDATE T_KANSEI_MEISAI SET K_KIHON_JIKAN = 8, K_KIHON_KIN = 8000 WHERE SYAIN_ID = '%1'"_s.arg(guard(1)));
        exec(u"UPDATE T_KANSEI_MEISAI SET K_KIHON_JIKAN = 9, K_ZANGYO_JIKAN = 1 WHERE SYAIN_ID = '%1'"_s.arg(guard(2)));
    }
    void TearDown() override
    {
        kansei.reset();
        SyainFixture::TearDown();
    }
    // The conditions are set on the window's own dialog and the command is run directly, so a test
    // gets a table already built for January 2011.
    std::unique_ptr<TF_zangyo_kakunin> overtime()
    {
        auto w = std::make_unique<TF_zangyo_kakunin>();
        w->resize(1000, 600);
        w->Conditions()->E_S_DATE->setText(u"2011/01/01"_s);
        w->Conditions()->E_E_DATE->setText(u"2011/01/31"_s);
        w->A_EXECSQLExecute();
        return w;
    }
    std::unique_ptr<TDM_db_kansei> kansei;
};

}

TEST_F(CheckWindows, OvertimeEditOpensTheGuardOnTheRowsDayAndColumn)
{
    auto w = overtime();
    const int day5 = w->table().dayColumn(QDate(2011, 1, 5));
    QList<results::GuardResults> opened;
    bool saves = false;
    // saves is captured by reference: the same handler first answers false and, once the flag is
    // turned, true, as after a save in the entry window.
    w->openEntry = [&](const results::GuardResults &r) {
        opened << r;
        return saves;
    };
    struct Case {
        int blockRow;
        int focusCol;
    };
    // blockRow counts within the guard's four rows, which start at table row 2. The first three
    // rows each name their own column to focus; the fourth gives -1.
    for (const Case &c : {Case{0, 13}, Case{1, 15}, Case{2, 16}, Case{3, -1}}) {
        SCOPED_TRACE(c.blockRow);
        w->SG1->SetCurrent(day5, 2 + c.blockRow);
        w->A_EDIT->trigger();
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_EQ(opened.last().syainId, guard(1));
        EXPECT_EQ(opened.last().day, QDateTime(QDate(2011, 1, 5), QTime(0, 0)));
        EXPECT_EQ(opened.last().focusCol, c.focusCol);
    }
    // A weekly column gives no day.
    w->SG1->SetCurrent(w->table().dayColumn(QDate(2011, 1, 8)) + 1, 2);
    w->A_EDIT->trigger();
    EXPECT_TRUE(opened.last().day.isNull());
    // A changed and cancelled dialog: the period shown still holds.
    w->Conditions()->E_S_DATE->setText(u"2011/02/01"_s);
    w->A_EDIT->trigger();
    EXPECT_EQ(opened.last().start, QDate(2011, 1, 1));
    EXPECT_EQ(opened.last().end, QDate(2011, 1, 31));
    // A save there rebuilds the table at once.
    w->Conditions()->E_S_DATE->setText(u"2011/01/01"_s);
    // Three rows of 8.01 make 24.03, which the cell can show only if the data is read again after
    // the handler returns true.
    exec(u"UPDATE T_KANSEI_MEISAI SET K_KIHON_JIKAN = 8.01 WHERE SYAIN_ID = '%1'"_s.arg(guard(1)));
    saves = true;
    w->SG1->SetCurrent(day5, 2);
    w->A_EDIT->trigger();
    EXPECT_EQ(w->SG1->Cell(day5, 2), u"24.03"_s);
    EXPECT_EQ(w->table().mark(day5, 2), u"日"_s);
}

TEST_F(CheckWindows, OvertimeGuardRightAndSearch)
{
    auto w = overtime();
    w->SG1->SetCurrent(2, 2);
    main->A(u"A_M_SYAIN"_s)->setEnabled(false);
    bool opened = false;
    w->openGuard = [&](const QString &) { return opened = true; };
    {
        // This script ends with the block, so the search below starts with an empty record list of
        // its own.
        Msg::Script script;
        w->A_SYAIN_INFO->trigger();
        ASSERT_EQ(script.records.size(), 1);
        EXPECT_EQ(script.records.at(0).text, u"実行する権限がありません。"_s);
    }
    EXPECT_FALSE(opened);
    main->A(u"A_M_SYAIN"_s)->setEnabled(true);

    TF_zangyo_kakunin_search &search = *w->Search;
    Msg::Script script;
    // An empty name only brings a message. With 加藤 typed the search lands on row 7, within the
    // second guard's rows 6 to 9; the next call finds no more and adds the second message.
    search.Search(true);
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records.at(0).text, TF_zangyo_kakunin_search::emptyText());
    search.E_NAME->setText(u"加藤"_s);
    search.Search(true);
    EXPECT_EQ(w->SG1->Row(), 7);   // the second guard's name row
    search.Search(false);
    ASSERT_EQ(script.records.size(), 2);
    EXPECT_EQ(script.records.at(1).text, TF_zangyo_kakunin_search::endText());
    EXPECT_EQ(script.records.at(1).icon, Msg::IconInformation);
}

TEST_F(CheckWindows, OvertimeRebuildsOnActivationAfterASaveElsewhere)
{
    auto w = overtime();
    const int day5 = w->table().dayColumn(QDate(2011, 1, 5));
    EXPECT_EQ(w->SG1->Cell(day5, 2), u"24.00"_s);
    exec(u"UPDATE T_KANSEI_MEISAI SET K_KIHON_JIKAN = 4 WHERE SYAIN_ID = '%1'"_s.arg(guard(1)));
    // Without AutoRefresh the flag waits.
    main->AutoRefresh = u"False"_s;
    kansei->SetZANGYO_KAKUNIN_FLG(true);
    // The flag stays set, so the change is not lost: the activation after AutoRefresh is turned on
    // still finds it.
    w->FormActivate();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(kansei->ZANGYO_KAKUNIN_FLG);
    main->AutoRefresh = u"True"_s;
    w->FormActivate();
    // Activation clears the flag and disables the window at once, but the rebuild comes later. The
    // wait keeps events running until the window is enabled again; reading the cell earlier could
    // give the old 24.00. Three rows of 4 hours then make 12.00.
    EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(kansei->ZANGYO_KAKUNIN_FLG);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isEnabled(); }, 3000));
    EXPECT_EQ(w->SG1->Cell(day5, 2), u"12.00"_s);
    EXPECT_TRUE(w->A_PRINT->isEnabled());
}

TEST_F(CheckWindows, OvertimeOptionsDefaultAndComeBack)
{
    Registry stored(MainLink::settingsKey(u"F_zangyo_kakunin"_s));
    // Without this, values left by an earlier window would stand in for the defaults.
    for (const char *name : {"SYUKEIBI", "TimeFormat", "ColWidth"}) stored.DeleteValue(QString::fromUtf8(name));
    {
        // The block ends the first window's life before the second one is built, so the options
        // can come back only from what was stored.
        TF_zangyo_kakunin w;
        EXPECT_EQ(w.Conditions()->CB_SYUKEIBI->currentText(), u"土"_s);
        EXPECT_EQ(w.Conditions()->CB_FORMAT->currentText(), u"0.00"_s);
        EXPECT_EQ(w.TB_YOKO->value(), 40);
        w.Conditions()->CB_SYUKEIBI->setCurrentIndex(0);
        w.Conditions()->CB_FORMAT->setCurrentIndex(1);
        w.TB_YOKO->setValue(55);
    }
    // The dialog's global pointer must be empty once its window is gone.
    EXPECT_FALSE(F_zangyo_kakunin_sql);
    TF_zangyo_kakunin again;
    EXPECT_EQ(again.Conditions()->CB_SYUKEIBI->currentText(), u"7日後"_s);
    EXPECT_EQ(again.Conditions()->CB_FORMAT->currentText(), u"0.##"_s);
    EXPECT_EQ(again.TB_YOKO->value(), 55);
    EXPECT_EQ(again.SG1->ColWidth(2), 55);
}

TEST_F(CheckWindows, WorkRecordBuildsRefreshesAndPrintsItsLastMode)
{
    TF_kinmu_jisseki w;
    TF_kinmu_jisseki_sql *c = w.Conditions();
    c->E_S_DATE->setText(u"2011/01/01"_s);
    c->E_E_DATE->setText(u"2011/01/31"_s);
    c->RB_SYAIN->setChecked(true);
    c->RB_KINGAKU->setChecked(true);
    ASSERT_TRUE(w.A_EXECSQLExecute());
    // The count is 11 for amounts and 9 for hours, so it shows below which mode the grid was last
    // built in.
    EXPECT_EQ(w.ItemRowCount, 11);
    EXPECT_EQ(w.SG1->ColCount(), 34);
    EXPECT_EQ(w.SG1->Cell(0, 2), u"S1."_s);
    EXPECT_EQ(w.L_KIKAN->text(), u"2011/01/01(土)～2011/01/31(月)"_s);
    // A cancelled dialog switched to hours: the amounts grid keeps its title.
    c->RB_JIKAN->setChecked(true);
    // The title follows the mode of the grid on show, not the radio button, so amounts are not
    // printed under the heading for hours.
    EXPECT_EQ(w.PrintTitle(), u"勤務実績表・金額"_s);
    // A save elsewhere: the next activation rebuilds with the dialog as it stands.
    main->AutoRefresh = u"True"_s;
    kansei->SetKINMU_JISSEKI_FLG(true);
    w.FormActivate();
    EXPECT_FALSE(w.isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isEnabled(); }, 3000));
    EXPECT_EQ(w.ItemRowCount, 9);
    EXPECT_TRUE(w.A_PRINT->isEnabled());
    EXPECT_FALSE(w.A_EXCEL->isEnabled());
    EXPECT_EQ(w.PrintTitle(), u"勤務実績表・時間"_s);
    // A start after the end is accepted by the dialog: empty day columns.
    c->E_S_DATE->setText(u"2011/01/31"_s);
    c->E_E_DATE->setText(u"2011/01/01"_s);
    c->A_COMMITExecute();
    EXPECT_TRUE(c->CommitFlg());
    ASSERT_TRUE(w.A_EXECSQLExecute());
    // The grid keeps its 34 columns even when the period holds no day.
    EXPECT_EQ(w.SG1->ColCount(), 34);
    EXPECT_TRUE(w.SG1->Cell(2, 0).isEmpty());
    // A date that does not convert: the error, the table as it was, the window enabled.
    c->E_S_DATE->setText(u"2011/13/45"_s);
    Msg::Script script;
    EXPECT_FALSE(w.A_EXECSQLExecute());
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records.at(0).text, u"日付として認識できません。"_s);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(w.SG1->ColCount(), 34);
}

// The first column holds the guards' names whole.
TEST_F(CheckWindows, WorkRecordShowsEveryNameWhole)
{
    const QString name = u"長谷川　久美子　（サンプル市役所本庁舎　夜間常駐）"_s;
    // There is no WHERE, so every guard gets the long name, whichever of them the grid shows.
    exec(u"UPDATE T_SYAIN SET SYAIN_NAME = :N"_s, {{"N", name}});
    TF_kinmu_jisseki w;
    TF_kinmu_jisseki_sql *c = w.Conditions();
    c->E_S_DATE->setText(u"2011/01/01"_s);
    c->E_E_DATE->setText(u"2011/01/31"_s);
    c->RB_SYAIN->setChecked(true);
    ASSERT_TRUE(w.A_EXECSQLExecute());
    const QFontMetrics fm(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));
    QStringList names;
    // Rows 0 and 1 are skipped as headings. Each text below, measured with the font above, must
    // leave at least 4 pixels of the column's width.
    for (int r = 2; r < w.SG1->RowCount(); ++r) {
        names << w.SG1->Cell(0, r);
        EXPECT_LE(fm.horizontalAdvance(w.SG1->Cell(0, r)) + 4, w.SG1->ColWidth(0)) << w.SG1->Cell(0, r).toStdString();
    }
    // Without this check the loop would also pass on a grid with no rows or only short texts.
    EXPECT_TRUE(names.contains(name)) << names.join(u'|').toStdString();
}
