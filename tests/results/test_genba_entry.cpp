// The result entry by site: opening, the guard filter, locks, drawing,
// save, cancel, close, the settings and the control windows' opener.
#include "GenbaEntryFixture.h"

#include "control/Links.h"
#include "results/JissekiCells.h"
#include "results/JissekiGrid.h"
#include "results/Openers.h"
#include "results/TF_jisseki_genba_sub.h"
#include "platform/Registry.h"
#include "ui/MainLink.h"
#include "support/DrawnTexts.h"
#include "support/ProgramFont.h"
#include "ui/Messages.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Field.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Opens the January window and reads back the loaded state: caption, row order, the record, item
// and allowance datasets, then the guard filter. Both per-day and per-job allowance totals are
// already on the row after opening, and the change count must still be 0, so filling them may not
// count as an edit.
TEST_F(GenbaEntry, OpensTheSitesRowsOfThePeriodInOrder)
{
    auto d = open();
    EXPECT_EQ(d->windowTitle(), d->L_GENBA->text() + u"別実績入力"_s);
    EXPECT_EQ(d->DBE_GENBA_NAME->text(), u"駅前工事"_s);
    // By day, record and sort number; February stays out.
    EXPECT_EQ(keys(rows(), "MEISAI_ID"),
              (QStringList{row(4), row(2), row(5), row(3), row(1), row(6), row(7), row(8)}));
    EXPECT_EQ(current(), row(4));
    // The three child datasets are loaded along with the rows, limited to the same site and
    // period.
    EXPECT_EQ(keys(jisseki->CDS_KANSEI, "KANSEI_ID"), (QStringList{record(1), record(2), record(3)}));
    EXPECT_EQ(keys(jisseki->CDS_KANSEI_BETTO, "BETTO1_ID"), QStringList{u"0000000921"_s});
    EXPECT_EQ(keys(jisseki->CDS_KANSEI_TEATE, "TEATE1_ID"), QStringList{u"0000000901"_s});
    // Per-day allowances belong to the guard and the day, wherever entered.
    go(row(2));
    EXPECT_DOUBLE_EQ(rows().fieldByName(u"TEATE_HI_KIN"_s).asFloat(), 500.0);
    EXPECT_DOUBLE_EQ(rows().fieldByName(u"TEATE_KIN"_s).asFloat(), 500.0);
    EXPECT_EQ(rows().changeCount(), 0);
    // The guard filter: every guard once, by key.
    EXPECT_EQ(entries(d->CB_SYAIN1), (QStringList{u"<すべて>"_s, u"佐藤　太郎"_s, u"加藤　次郎"_s, u"後藤　三郎"_s,
                                                 u"川井　四郎"_s, u"無所属　五郎"_s}));
    for (JissekiGrid *g : {d->RxDBGrid1, d->RxDBGrid2, d->RxDBGrid3})
        EXPECT_EQ(g->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(d->RxDBGrid4->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);   // one item
    EXPECT_TRUE(d->EditFlg());
    // A plain close() asks whether to save even when nothing changed, and no answer is scripted
    // here, so the question is switched off before the window goes.
    d->SetCloseChkFlg(false);
}

TEST_F(GenbaEntry, TheRecordAskedForOrTheFirstRow)
{
    // The third case asks for a record that is not in the period. The cursor then stays on row 4,
    // which is first in the display order, not the lowest key.
    const struct { QString record; QString row; } cases[] = {{record(2), row(1)}, {record(3), row(3)},
                                                           {id(999), row(4)}};
    for (const auto &c : cases) {
        auto d = open(day(1, 1), day(1, 31), c.record);
        EXPECT_EQ(current(), c.row) << c.record.toStdString();
        d->SetCloseChkFlg(false);
    }
}

TEST_F(GenbaEntry, APeriodWithoutRowsOpensEmpty)
{
    auto d = open(day(3, 1), day(3, 31));
    EXPECT_EQ(rows().recordCount(), 0);
    EXPECT_EQ(entries(d->CB_SYAIN1), QStringList{u"<すべて>"_s});
    // Both allowance actions are triggered with no current row; they must do nothing rather than
    // add an allowance without a row to belong to.
    d->A_TEATE->trigger();
    d->A_TEATE_READ->trigger();
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.changeCount(), 0);
    for (JissekiGrid *g : {d->RxDBGrid1, d->RxDBGrid2, d->RxDBGrid3, d->RxDBGrid4})
        EXPECT_EQ(g->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // No answer is queued. With no edits, cancel closes without its question, so the record list
    // stays empty; compare the cancel after an edit in CancelAndCloseQuestions.
    Msg::Script s;
    d->A_CANCEL->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_FALSE(d->isVisible());
}

TEST_F(GenbaEntry, GuardFilterByKeyAndTheSaveKeepsHiddenRows)
{
    // Two guards of one name each keep their own entry and rows.
    exec(u"UPDATE T_SYAIN SET SYAIN_NAME = '後藤　三郎' WHERE SYAIN_ID = '%1'"_s.arg(guard(4)));
    // The lookup data must be loaded again before the window opens, or the filter would still list
    // the old name.
    lookup->Master_Open();
    auto d = open();
    // Still six entries: merging by name would leave five.
    ASSERT_EQ(d->CB_SYAIN1->count(), 6);
    EXPECT_EQ(d->CB_SYAIN1->itemText(3), d->CB_SYAIN1->itemText(4));
    // Entry 0 is the all entry, so 3 and 4 are the two guards of one name. Each choice must show a
    // single row, 6 and then 7.
    choose(*d, 3);
    EXPECT_EQ(keys(rows(), "MEISAI_ID"), QStringList{row(6)});
    choose(*d, 4);
    EXPECT_EQ(keys(rows(), "MEISAI_ID"), QStringList{row(7)});
    EXPECT_EQ(d->RxDBGrid1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    choose(*d, 1);
    EXPECT_EQ(keys(rows(), "MEISAI_ID"), (QStringList{row(4), row(2), row(3), row(1)}));
    // The first edit is made while its row is visible under the filter for entry 1.
    setRow(row(2), "BIKOU", u"seen"_s);
    // An edit of a row the filter now hides is saved all the same.
    choose(*d, 0);
    // Row 7 belongs to another guard, so it is edited with the filter off and is hidden again once
    // entry 1 is chosen. The save then runs with one edited row in view and one out of it.
    setRow(row(7), "BIKOU", u"hidden"_s);
    choose(*d, 1);
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_FALSE(d->isVisible());
    // Both remarks are read from the database, not from the dataset, so the check covers what was
    // really written.
    for (const auto &[r, text] : {std::pair{row(2), "seen"}, std::pair{row(7), "hidden"}})
        EXPECT_EQ(committed(u"SELECT BIKOU FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(r)).toString(), QString::fromUtf8(text));
    // Closing removed the filter.
    EXPECT_FALSE(rows().isFiltered());
}

// A side is locked only when the row's flag and the company's switch for that side are both set.
// Each case checks this twice, by the cell's colour and by whether typing gets through.
TEST_F(GenbaEntry, LocksByRowFlagAndCompanySwitch)
{
    const QColor lock = MainLink::settings().Color(&MainSettings::LockColor);
    struct Case {
        const char *flag;       // the row's flag set to "1"
        bool company;           // the company's switch of that side
        const char *field;      // a cell of that side
        bool locked;
    };
    // Of the six cases two lock. The others fail on one condition each: the company switch is off,
    // or the cell belongs to the other side, as with the S flag against a K field.
    const Case cases[] = {
        {"S_SUMI_FLG", true, "S_KYUKEI_JIKAN", true},       {"S_SUMI_FLG", false, "S_KYUKEI_JIKAN", false},
        {"S_SUMI_FLG", true, "K_KYUKEI_JIKAN_D", false},    {"K_SUMI_FLG", true, "K_KYUKEI_JIKAN_D", true},
        {"K_SUMI_FLG", false, "K_KYUKEI_JIKAN_D", false},   {"K_SUMI_FLG", true, "S_KYUKEI_JIKAN", false}};
    for (const Case &c : cases) {
        Msg::Script quiet;
        const QString what = QString::fromUtf8(c.flag) + QString::fromUtf8(c.company ? " on " : " off ") + QString::fromUtf8(c.field);
        // The cases share one database, so both switches and both row flags are cleared first;
        // otherwise a lock from an earlier case would carry over.
        exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = NULL, K_SUMI_FLG = NULL"_s);
        if (c.company) exec(u"UPDATE T_KAISYA SET %1 = '1'"_s.arg(QString::fromUtf8(c.flag)));
        exec(u"UPDATE T_KANSEI_MEISAI SET S_SUMI_FLG = NULL, K_SUMI_FLG = NULL"_s);
        exec(u"UPDATE T_KANSEI_MEISAI SET %1 = '1' WHERE MEISAI_ID = '%2'"_s.arg(QString::fromUtf8(c.flag), row(2)));
        // The window reads the company switch from the lookup dataset, so the direct update has to
        // be fetched before opening.
        lookup->CDS_T_KAISYA.refresh();
        auto d = open();
        JissekiGrid *g = d->RxDBGrid1;
        g->setFocus();
        // Row 2 of the grid is M5: the cursor elsewhere, so the focus colour does not hide the lock.
        g->setCurrentIndex(g->model()->index(2, g->ColumnOf(u"BIKOU"_s)));
        // Grid row 1 is the second line shown. The order starts with rows 4 and 2, so this is row
        // 2, the one flagged above.
        const QModelIndex cell = g->model()->index(1, g->ColumnOf(QString::fromUtf8(c.field)));
        EXPECT_EQ(g->cellColors(cell).background == lock, c.locked) << what.toStdString();
        g->setCurrentIndex(cell);
        QTest::keyClicks(g, "1");
        // Return goes to whatever has the focus, since typing may have opened an editor inside the
        // grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Return may move the cursor, so the row is found again by key before its field is read.
        go(row(2));
        // The field starts out empty, so any value in it means the keystroke was accepted.
        const bool typed = !rows().fieldByName(QString::fromUtf8(c.field)).isNull();
        EXPECT_EQ(typed, !c.locked) << what.toStdString();
        // The totals keep the read-only colour; the remark stays editable.
        const QModelIndex total = g->model()->index(1, g->ColumnOf(u"S_GOKEI_KIN"_s));
        EXPECT_NE(g->cellColors(total).background, lock);
        // With the question off, the explicit close ends this window before the next case changes
        // the flags.
        d->SetCloseChkFlg(false);
        d->close();
    }
}

TEST_F(GenbaEntry, PayLockedRowReadsNoAllowances)
{
    // The allowance is set for the whole site, so the same setting is offered to both rows tried
    // below.
    exec(u"INSERT INTO T_G_K_TEATE (K_T_ID, GENBA_ID, TEATE_ID, KIN, OUT_KUBUN) VALUES ('0000000001', '%1', '%2',"
           " 250, '全員')"_s.arg(Site, id(2)));
    exec(u"UPDATE T_KAISYA SET K_SUMI_FLG = '1'"_s);
    exec(u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = '1' WHERE MEISAI_ID = '%1'"_s.arg(row(6)));
    lookup->CDS_T_KAISYA.refresh();
    auto d = open();
    go(row(6));
    d->A_TEATE_READ->trigger();
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.changeCount(), 0);
    // The same site setting reaches an open row.
    go(row(7));
    d->A_TEATE_READ->trigger();
    // This gives the zero above its meaning: the setting does produce allowances on row 7, so row
    // 6 got none because of its lock.
    EXPECT_GT(jisseki->CDS_KANSEI_TEATE.changeCount(), 0);
    d->SetCloseChkFlg(false);
}

TEST_F(GenbaEntry, DrawsGuardsDatesAndItems)
{
    // A locked item: the company's billing switch and its own mark.
    exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s);
    exec(u"UPDATE T_KANSEI_BETTO SET S_SUMI_FLG = '1'"_s);
    lookup->CDS_T_KAISYA.refresh();
    auto d = open();
    JissekiGrid *g = d->RxDBGrid1;
    const jisseki::CellText name = jisseki::cellText(rows(), 0, u"SYAIN_NAME"_s, g->company);
    EXPECT_TRUE(name.wrapped);
    EXPECT_EQ(name.upper, u"佐藤　太郎"_s);
    // January 20, 2011 is a Thursday, so the day goes above as 1/20 without a leading zero and the
    // weekday 木 below.
    const jisseki::CellText date = jisseki::dateText(QDateTime(QDate(2011, 1, 20), QTime(0, 0)));
    EXPECT_EQ(date.upper, u"1/20"_s);
    EXPECT_EQ(date.lower, u"木"_s);
    EXPECT_TRUE(jisseki::skippedRight(u"SYAIN_NAME"_s));
    // The equipment grid: two-line rows, a locked item takes no typing but
    // keeps its colours.
    d->PageControl1->setCurrentIndex(3);
    // Tab 3 holds the equipment grid, which has its own lock: currentLocked() is asked on the
    // quantity cell, while the colour is checked on the remark cell of the same item.
    JissekiGrid *items = d->RxDBGrid4;
    items->setFocus();
    items->setCurrentIndex(items->model()->index(0, items->ColumnOf(u"SU"_s)));
    EXPECT_TRUE(items->currentLocked());
    const QModelIndex bikou = items->model()->index(0, items->ColumnOf(u"BIKOU"_s));
    EXPECT_NE(items->cellColors(bikou).background, MainLink::settings().Color(&MainSettings::LockColor));
    EXPECT_GE(items->rowHeight(0), 2 * items->fontMetrics().height());
    d->SetCloseChkFlg(false);
}

TEST_F(GenbaEntry, ConflictAndFailedSaveInTheCloseQuestionKeepTheEdits)
{
    auto d = open();
    setRow(row(6), "BIKOU", u"mine"_s);
    // The other user's change arrives after the window has loaded the row, so the save compares
    // against a value that is no longer stored.
    exec(u"UPDATE T_KANSEI_MEISAI SET BIKOU = 'theirs' WHERE MEISAI_ID = '%1'"_s.arg(row(6)));
    {
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{conflict()});
    }
    // A refused save leaves the window open and its commit flag false, so the caller cannot take
    // the edit for saved.
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->CommitFlg());
    {
        Msg::Script s;
        // Yes runs the same save from within the close. It meets the same conflict, and the close
        // must be given up or the typed remark would be lost.
        s.answer(Msg::Yes);
        d->close();
        EXPECT_EQ(texts(s), (QStringList{u"内容を保存しますか？"_s, conflict()}));
    }
    EXPECT_TRUE(d->isVisible());
    go(row(6));
    // The dataset keeps the clerk's text while the database keeps the other user's; neither
    // overwrites the other.
    EXPECT_EQ(rows().fieldByName(u"BIKOU"_s).asString(), u"mine"_s);
    EXPECT_EQ(committed(u"SELECT BIKOU FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(row(6))).toString(),
              u"theirs"_s);
    d->SetCloseChkFlg(false);
}

TEST_F(GenbaEntry, CancelAndCloseQuestions)
{
    const QString cancelText = u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s;
    {
        auto d = open();
        Msg::Script s;
        s.answer(Msg::No);
        d->close();   // the close box asks even without a change; No closes at once
        EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
        EXPECT_FALSE(d->isVisible());
    }
    {
        auto d = open();
        setRow(row(1), "BIKOU", u"mine"_s);
        Msg::Script s;
        // Answers are used in the order the questions come: No to saving, No to discarding, which
        // keeps the window, then Yes to the question raised by the cancel action.
        s.answer(Msg::No).answer(Msg::No).answer(Msg::Yes);
        d->close();   // save? No; cancel? No: stays
        EXPECT_TRUE(d->isVisible());
        d->A_CANCEL->trigger();
        EXPECT_EQ(texts(s), (QStringList{u"内容を保存しますか？"_s, cancelText, cancelText}));
        EXPECT_FALSE(d->isVisible());
        // The discarded remark never reached the database.
        EXPECT_TRUE(committed(u"SELECT BIKOU FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(row(1))).isNull());
    }
    {
        // Esc does not close.
        auto d = open();
        // QDialog rejects itself on Esc by default, so the window has to hold that back to stay
        // open.
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        d->SetCloseChkFlg(false);
    }
}

// Changes the options, size and position in one window, closes it, and expects a second window to
// come up with them. The first block has to end before the second open(), as the values are read
// back from what it left.
TEST_F(GenbaEntry, SettingsPanelAndSizes)
{
    const QString key = MainLink::settingsKey(u"F_jisseki_genba_sub"_s);
    {
        auto d = open();
        EXPECT_TRUE(d->EnterKeyCopyFlg());
        // The defaults before anything is stored: only copying by Enter is on.
        EXPECT_FALSE(d->TeateReadFlg() || d->SeikyuCopyFlg() || d->KyukeiCopyFlg() || d->TeatePanelFlg());
        EXPECT_TRUE(d->A_TEATE->isEnabled());
        d->SetOptions({.EnterKeyCopy = true, .TeatePanel = true});
        // The panel takes the place of the allowance window, so its action is off while the panel
        // option is on.
        EXPECT_FALSE(d->A_TEATE->isEnabled());
        // By tab index: the panel shows on 0 and 2, the overview and pay grids, and not on 1 and
        // 3, billing and equipment.
        const bool shownOn[] = {true, false, true, false};
        for (int tab = 0; tab < 4; ++tab) {
            d->PageControl1->setCurrentIndex(tab);
            EXPECT_EQ(d->P_TEATE->isVisible(), shownOn[tab]) << tab;
        }
        // The panel follows the current row: the guard's per-day allowances of the day, the row's per-job ones.
        d->PageControl1->setCurrentIndex(0);
        go(row(2));
        // Row 2 has two per-day allowances and one per-job; row 6 has none of either, so leftovers
        // from the previous row would show up in the counts.
        EXPECT_EQ(jisseki->CDS_KANSEI_TEATE_HI.recordCount(), 2);
        EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), 1);
        go(row(6));
        EXPECT_EQ(jisseki->CDS_KANSEI_TEATE_HI.recordCount(), 0);
        EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount(), 0);
        d->resize(1300, 820);
        d->move(40, 30);
        d->SetCloseChkFlg(false);
        d->close();
        // The dataset outlives the window, so a filter left by the panel would hide allowances
        // from its next user.
        EXPECT_FALSE(jisseki->CDS_KANSEI_TEATE_HI.isFiltered());
    }
    auto d = open();
    EXPECT_TRUE(d->TeatePanelFlg());
    EXPECT_FALSE(d->A_TEATE->isEnabled());
    EXPECT_EQ(d->size(), QSize(1300, 820));
    Registry reg(key);
    // The fallback of -1 makes an absent value fail, as it differs from the 40 set by move().
    EXPECT_EQ(reg.TryReadInteger(u"Left"_s).value_or(-1), 40);
    d->SetCloseChkFlg(false);
}

TEST_F(GenbaEntry, TheControlWindowsOpenItThroughTheLink)
{
    // links() is shared by the whole program, so the opener is installed for this test and taken
    // out again at its end.
    control::links().openSiteResults = results::openSiteResults;
    QString shown;
    Msg::Script s;
    // The handler is given the dialog, works it as a clerk would and returns its result code,
    // which becomes the opener's saved or not saved. Any other dialog is rejected, leaving shown
    // empty so that the check below fails.
    s.dialog([&](QDialog *dlg) {
        auto *g = qobject_cast<TF_jisseki_genba_sub *>(dlg);
        if (!g) return int(QDialog::Rejected);
        g->show();
        // Read before the edit moves the cursor: asking for record 2 must open on row 1.
        shown = jisseki->CDS_KANSEI_MEISAI.fieldByName(u"MEISAI_ID"_s).asString();
        setRow(row(6), "BIKOU", u"saved"_s);
        g->A_COMMIT->trigger();
        return g->result();
    });
    const bool saved =
        control::links().openSiteResults({.genbaId = Site, .start = day(1, 1), .end = day(1, 31), .kanseiId = record(2)});
    EXPECT_EQ(shown, row(1));
    EXPECT_TRUE(saved);
    EXPECT_EQ(committed(u"SELECT BIKOU FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(row(6))).toString(),
              u"saved"_s);
    control::links().openSiteResults = {};
}

TEST(SiteResultsPeriod, TheBillingPeriodHoldingTheDay)
{
    // An empty closing day and 末日 both give the calendar month. With 20, the closing day itself
    // still belongs to the period it ends: January 20 falls in December 21 to January 20, January
    // 25 in January 21 to February 20.
    const struct { QDate day; const char *closing; QDate start, end; } cases[] = {
        {QDate(2011, 1, 20), "", QDate(2011, 1, 1), QDate(2011, 1, 31)},
        {QDate(2011, 1, 20), "末日", QDate(2011, 1, 1), QDate(2011, 1, 31)},
        {QDate(2011, 1, 10), "20", QDate(2010, 12, 21), QDate(2011, 1, 20)},
        {QDate(2011, 1, 25), "20", QDate(2011, 1, 21), QDate(2011, 2, 20)},
        {QDate(2011, 1, 20), "20", QDate(2010, 12, 21), QDate(2011, 1, 20)},
    };
    for (const auto &c : cases) {
        const kansei::Period p = kansei::billingPeriodOf(c.day, QString::fromUtf8(c.closing));
        EXPECT_EQ(p.start, c.start) << c.day.toString().toStdString() << c.closing;
        EXPECT_EQ(p.end, c.end) << c.day.toString().toStdString() << c.closing;
    }
}

}

namespace {

// The visible row of a result row by its key, -1 when not shown.
int visibleRowOf(const ds::ClientDataSet &d, const QVariant &meisaiId)
{
    for (int r = 0; r < d.visibleRowCount(); ++r)
        if (d.valueAt(r, d.fieldByName(u"MEISAI_ID"_s)) == meisaiId) return r;
    return -1;
}

}

// An amount held past the range (a product such as 8 h × 9,999,999,999, a
// sum built on it, a stored value of an older version) shows "###" in the
// entry grids however wide its cell: never a number the clerk could take
// for the amount. The model's text and what the cell paints.
TEST_F(GenbaEntry, AHeldAmountShowsNoNumberHoweverWideItsCell)
{
    // Stays alive for the whole test, since what fits a cell depends on the font it is drawn in.
    const ProgramFont font;
    // cell and field differ where one column paints two values: the hours column S_KIHON_JIKAN
    // also draws the amount S_KIHON_KIN. The held values lie just past 9,999,999,999, such as
    // 10,000,000,000, or are built from it, such as 19,999,999,998 for two allowances at the
    // limit.
    struct Case {
        const char *what;
        int tab;              // 概要, 請求, 給与
        const char *cell;     // the column that paints it
        const char *field;
        double held;
    } cases[] = {
        {"請求 合計", 1, "S_GOKEI_KIN", "S_GOKEI_KIN", 10000000000},
        {"請求 時間内", 1, "S_KIHON_JIKAN", "S_KIHON_KIN", 10000000000},
        {"給与 時間内", 2, "K_KIHON_JIKAN", "K_KIHON_KIN", 10000000000},
        {"給与 合計 built on it", 2, "K_KIN_TOTAL", "K_KIN_TOTAL", 10000004575},
        {"給与 残業 below the range", 2, "K_ZANGYO_JIKAN", "K_ZANGYO_KIN", -10000000000},
        {"給与 業務別手当 of two allowances", 2, "TEATE_KIN", "TEATE_KIN", 19999999998},
        {"概要 請求", 0, "S_GOKEI_KIN", "S_GOKEI_KIN", 10000000000},
        {"概要 業務別手当", 0, "TEATE_KIN", "TEATE_KIN", 19999999998},
    };
    // A text that reads as a number past the range.
    const auto pastTheRange = [](QString t) {
        t.remove(u','), t.remove(u'%'), t = t.trimmed();
        bool number = false;
        const double v = t.toDouble(&number);
        return number && std::fabs(v) > 9999999999.0;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The amount is written straight to the table, because the point is a value that is
        // already held when the window opens.
        execAsOlderVersion(u"UPDATE T_KANSEI_MEISAI SET %1 = :V WHERE MEISAI_ID = :M"_s.arg(QLatin1String(c.field)),
                           {{"V", c.held}, {"M", row(1)}});
        auto d = open();
        d->PageControl1->setCurrentIndex(c.tab);
        auto *g = qobject_cast<JissekiGrid *>(d->PageControl1->currentWidget());
        ASSERT_NE(g, nullptr);
        const int r = visibleRowOf(rows(), row(1));
        ASSERT_GE(r, 0);
        const int column = g->ColumnOf(QString::fromLatin1(c.cell));
        ASSERT_GE(column, 0);
        // 400 pixels leave ample room, so "###" can only come from the size of the amount and not
        // from a narrow column.
        g->horizontalHeader()->resizeSection(column, 400);
        const QModelIndex cell = g->model()->index(r, column);
        // The model's text is checked only where the column shows the amount itself; in a shared
        // cell that text is the column's own value, and only the drawing shows the amount.
        if (QLatin1String(c.cell) == QLatin1String(c.field)) EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), u"###"_s);
        const QStringList drawn = drawnInCell(g, cell);
        EXPECT_TRUE(drawn.contains(u"###"_s)) << drawn.join(u" | "_s).toStdString();
        for (const QString &t : drawn) EXPECT_FALSE(pastTheRange(t)) << t.toStdString();
        d->SetCloseChkFlg(false);
    }
}

// The texts of a cell are read whole: a chosen billing unit, and the pay
// rate below its method whole or "###" (never cut at both ends).
TEST_F(GenbaEntry, AUnitAndARateAreReadWholeOrAsNotFitting)
{
    const ProgramFont font;
    // Rates are held as factors and drawn as percentages, so 1.25 reads "125 %". 99999999 becomes
    // 9,999,999,900 %, still within the range, so either the whole text or "###" is right;
    // 9999999999 goes past it and must be "###".
    struct Case {
        const char *what;
        int tab;
        const char *cell;
        const char *field;
        QVariant value;
        const char *whole;    // the text read whole ("" : "###" also right)
    } cases[] = {
        {"a rate", 2, "K_CAL_KUBUN", "K_KIHON_RITSU", 1.25, "125 %"},
        {"a rate of eleven digits", 2, "K_CAL_KUBUN", "K_KIHON_RITSU", 99999999.0, ""},
        {"the largest rate", 2, "K_CAL_KUBUN", "K_KIHON_RITSU", 9999999999.0, "###"},
        {"the longest billing unit", 1, "S_CAL_KUBUN", "S_CAL_KUBUN", u"円/サイクル"_s, "円/サイクル"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The pay method is set in every case because the rate is drawn below it in the same cell.
        exec(u"UPDATE T_KANSEI_MEISAI SET K_CAL_KUBUN = '隊員の日給', %1 = :V WHERE MEISAI_ID = :M"_s
                 .arg(QLatin1String(c.field)),
             {{"V", c.value}, {"M", row(1)}});
        auto d = open();
        d->PageControl1->setCurrentIndex(c.tab);
        auto *g = qobject_cast<JissekiGrid *>(d->PageControl1->currentWidget());
        ASSERT_NE(g, nullptr);
        const int r = visibleRowOf(rows(), row(1));
        ASSERT_GE(r, 0);
        const QModelIndex cell = g->model()->index(r, g->ColumnOf(QString::fromLatin1(c.cell)));
        // Each text item inside the cell; a text is drawn as an item per script.
        const QString drawn = drawnInCell(g, cell).join(QString());
        const QString whole = QString::fromUtf8(c.whole);
        if (whole.isEmpty())
            EXPECT_TRUE(drawn.contains(u"9,999,999,900 %"_s) || drawn.contains(u"###"_s)) << drawn.toStdString();
        else
            EXPECT_TRUE(drawn.contains(whole)) << drawn.toStdString();
        d->SetCloseChkFlg(false);
    }
}
