/*
 * Tests the company editor, the pattern grids and card dialogs that belong to it, and the
 * postal-code search. The two PatternGridRules tests check plain rules and need no database; the
 * others run on the Company fixture. Grids, cards, editor and search all work on the datasets of
 * the data module, so a test can change a value there and watch it in a widget, or the reverse.
 * Editor tests prepare T_KAISYA by SQL first, since the editor loads the row when it opens, and
 * read the result back with committed. Where the lookup copies are compared, lookup is opened
 * before the editor.
 */
#include "core/Messages.h"
#include "core/PasswordHash.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "maintenance/TF_zip.h"
#include "masters/PatternCards.h"
#include "masters/PatternGrids.h"
#include "masters/TF_kaisya_sub.h"
#include "schema/SchemaCreator.h"
#include "support/WindowFixture.h"
#include "ui/DbTextControls.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The data modules on a fresh database and a postal-code database with a few rows.
class Company : public WindowFixture {
protected:
    Company() : WindowFixture(QStringLiteral("company"), {.zip = true}) {}

    // Takes no key, unlike the code dialogs, because there is one company row. The queries in
    // these tests count on that too: they update and select T_KAISYA without a WHERE clause.
    std::unique_ptr<TF_kaisya_sub> openEditor()
    {
        auto d = std::make_unique<TF_kaisya_sub>();
        showActive(d.get());
        return d;
    }
};

}

// ---------------------------------------------------------------------------
// Pattern grids

TEST(PatternGridRules, RedTextOfWorkDayAndBasePayWords)
{
    struct Case {
        const char *field, *value, *work;
        QVariantMap amounts;   // HI_TANKA<n> / JIKAN_TANKA<n> that are set
        bool red;
    };
    const QVariant v(1000.0);
    // The letter in a word picks the numbered amount: A is 1, so 日額B looks at HI_TANKA2 and
    // JIKAN_TANKA2, 日額C at HI_TANKA3 and 時間額F at JIKAN_TANKA6. The guard's own hourly pay refers
    // to no amount of the row and stays black with none set.
    const QList<Case> cases{
        {"KYUJITSU_KUBUN", "休日", "日勤", {}, true},
        {"KYUJITSU_KUBUN", "平日", "日勤", {}, false},
        // Not an absence: a daily word needs both amounts, an hourly word its hourly amount.
        {"CAL_KUBUN_GEKKYU", "日額B", "日勤", {}, true},
        {"CAL_KUBUN_GEKKYU", "日額B", "日勤", {{"HI_TANKA2", v}}, true},
        {"CAL_KUBUN_GEKKYU", "日額B", "日勤", {{"HI_TANKA2", v}, {"JIKAN_TANKA2", v}}, false},
        {"CAL_KUBUN_NIKKYU", "時間額F", "日勤", {}, true},
        {"CAL_KUBUN_JIKYU", "時間額F", "日勤", {{"JIKAN_TANKA6", v}}, false},
        {"CAL_KUBUN_JIKYU", "隊員の時給", "日勤", {}, false},
        // An absence row needs only the daily amount.
        {"CAL_KUBUN_GEKKYU", "日額C", "欠勤", {{"HI_TANKA3", v}}, false},
        {"CAL_KUBUN_NIKKYU", "日額C", "欠勤", {}, true},
        // Other columns never turn red.
        {"WORK_KUBUN", "休日", "休日", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(QString::fromUtf8(c.field) + u' ' + QString::fromUtf8(c.value) + u' ' + QString::fromUtf8(c.work)).toStdString());
        // Plays the dataset row for the rule: the work kind comes from the case, any other field
        // from the amounts map. A field missing there yields an invalid QVariant, which counts as
        // not set.
        auto row = [&c](const QString &f) -> QVariant {
            if (f == QLatin1String("WORK_KUBUN")) return QString::fromUtf8(c.work);
            return c.amounts.value(f);
        };
        EXPECT_EQ(TPatternGrid::IsRedText(QString::fromUtf8(c.field), QString::fromUtf8(c.value), row), c.red);
    }
}

TEST(PatternGridRules, BasePayListsFollowTheWorkKind)
{
    // An absence can be paid by daily amounts only: the guard's daily pay and the amounts A to F,
    // seven words. The list is the same for the hourly column.
    const QStringList absence = TPatternGrid::GridBasePayWords(u"CAL_KUBUN_GEKKYU"_s, u"欠勤"_s);
    EXPECT_EQ(absence, (QStringList{u"隊員の日給"_s, u"日額A"_s, u"日額B"_s, u"日額C"_s, u"日額D"_s,
                                    u"日額E"_s, u"日額F"_s}));
    EXPECT_EQ(TPatternGrid::GridBasePayWords(u"CAL_KUBUN_JIKYU"_s, u"欠勤"_s), absence);
    // On a working day the monthly column offers fifteen words. The daily column has fourteen,
    // because the guard's monthly pay is left out there.
    EXPECT_EQ(TPatternGrid::GridBasePayWords(u"CAL_KUBUN_GEKKYU"_s, u"日勤"_s).size(), 15);
    const QStringList daily = TPatternGrid::GridBasePayWords(u"CAL_KUBUN_NIKKYU"_s, u"日勤"_s);
    EXPECT_EQ(daily.size(), 14);
    EXPECT_FALSE(daily.contains(u"隊員の月給"_s));
}

TEST_F(Company, GridsDrawRedTextAndTheCardsRow)
{
    ds::ClientDataSet &payM = dm->CDS_K_PATTERN_M;
    // No editor is open in this test to do it, so the dataset is opened by hand.
    payM.open();
    TPatternGrid grid(TPatternGrid::Kind::PayBase, payM);
    grid.resize(900, 300);
    grid.show();
    ASSERT_TRUE(payM.locate(u"PATTERN_ID"_s, u"0000000001"_s));
    payM.edit();
    // Names daily amount B and then empties it, so the word points at an amount that is missing.
    payM.fieldByName(u"CAL_KUBUN_GEKKYU"_s).setValue(u"日額B"_s);
    payM.fieldByName(u"HI_TANKA2"_s).clear();
    payM.post();
    // recNo counts from 1 and model rows from 0, so record 1 is row 0. The same conversion is used
    // wherever these tests address a grid cell.
    const int row = payM.recNo() - 1;
    const QModelIndex monthly = grid.model()->index(row, grid.ColumnOf(u"CAL_KUBUN_GEKKYU"_s));
    EXPECT_EQ(grid.CellColors(monthly).text, QColor(Qt::red));
    payM.edit();
    // Both amounts are filled because a working day needs the hourly one as well; with the daily
    // amount alone the word would stay red.
    payM.fieldByName(u"HI_TANKA2"_s).setValue(12000.0);
    payM.fieldByName(u"JIKAN_TANKA2"_s).setValue(1500.0);
    payM.post();
    EXPECT_NE(grid.CellColors(monthly).text, QColor(Qt::red));
    // Read-only columns of the grid take the read-only colour; the total break has no editor.
    const QModelIndex total = grid.model()->index(row, grid.ColumnOf(u"KYUKEI_JIKAN"_s));
    EXPECT_EQ(grid.CellColors(total).background, grid.ReadOnlyColor());
    EXPECT_TRUE(grid.IsReadOnlyColumn(u"KYUKEI_JIKAN"_s));
    EXPECT_FALSE(grid.IsReadOnlyColumn(u"WORK_KUBUN"_s));
    // Both grids show the same dataset but differ in what may be changed: the work kind is edited
    // in the base grid and only shown in the daily one.
    TPatternGrid daily(TPatternGrid::Kind::PayDaily, payM);
    EXPECT_TRUE(daily.IsReadOnlyColumn(u"WORK_KUBUN"_s));
    EXPECT_FALSE(daily.IsReadOnlyColumn(u"HI_TANKA1"_s));
    // Columns and titles of the pay grid.
    QStringList titles;
    // The title 率 occurs three times, so a column can't be told by its title. The tests look
    // columns up by field name with ColumnOf for that reason.
    for (const GridColumn &c : grid.Columns()) titles << c.title;
    EXPECT_EQ(titles, (QStringList{u"No"_s, u"勤務区分"_s, u"就労"_s, u"時間内"_s, u"日中;休憩"_s, u"深夜;休憩"_s,
                                   u"休憩;時間"_s, u"月給者"_s, u"率"_s, u"日給者"_s, u"率"_s, u"時給者"_s, u"率"_s}));
    EXPECT_EQ(grid.TitleHeight(), 32);

    // While the card is the active window the grid marks the card's row.
    TF_kaisya_sub_kyuyo card;
    grid.SetCardView(&card);
    card.show();
    QApplication::setActiveWindow(&card);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    // Starts from record 1, so that F7 in the card must lead to record 2, which is row 1 of the
    // grid.
    payM.first();
    QTest::keyClick(&card, Qt::Key_F7);
    EXPECT_EQ(payM.recNo(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    // A column the test has not touched: the selection colour must cover the whole row and not
    // just the current cell.
    const QModelIndex other = grid.model()->index(1, grid.ColumnOf(u"NIKKYU_RITSU"_s));
    EXPECT_EQ(grid.CellColors(other).background, grid.SelectGridColor());
    card.close();
}

TEST_F(Company, CardNavigationF5ToF8)
{
    ds::ClientDataSet &billing = dm->CDS_S_PATTERN_M;
    billing.open();
    const int rows = billing.recordCount();
    // With three rows or more, record 2 is neither first nor last, and that is the only position
    // where all four buttons are enabled.
    ASSERT_GE(rows, 3);
    TF_kaisya_sub_seikyu card;
    EXPECT_EQ(card.windowTitle(), u"請求計算方法"_s);
    card.show();
    QApplication::setActiveWindow(&card);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    // Order of the list: first, previous, next, last. On the first record the first two are off,
    // on the last record the last two.
    auto enabled = [&card] {
        return QList<bool>{card.A_FIRST->isEnabled(), card.A_PRI->isEnabled(), card.A_NEXT->isEnabled(),
                           card.A_LAST->isEnabled()};
    };
    // Showing the card starts editing the current record, so its fields accept input without a
    // further step.
    EXPECT_EQ(billing.state(), ds::DataSetState::Edit);   // shown: the row is being edited
    EXPECT_EQ(enabled(), (QList<bool>{false, false, true, true}));
    QTest::keyClick(&card, Qt::Key_F7);
    EXPECT_EQ(billing.recNo(), 2);
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true, true}));
    QTest::keyClick(&card, Qt::Key_F8);
    EXPECT_EQ(billing.recNo(), rows);
    EXPECT_EQ(enabled(), (QList<bool>{true, true, false, false}));
    QTest::keyClick(&card, Qt::Key_F7);   // disabled: stays
    EXPECT_EQ(billing.recNo(), rows);
    QTest::keyClick(&card, Qt::Key_F6);
    EXPECT_EQ(billing.recNo(), rows - 1);
    QTest::keyClick(&card, Qt::Key_F5);
    // Back on record 1, which is where the edit below is made and where billing.first() looks for
    // it later.
    EXPECT_EQ(billing.recNo(), 1);
    // Typed in the card, the change stays pending in the dataset after a move.
    auto *work = card.findChild<QLineEdit *>(u"DBE_WORK_KUBUN"_s);
    ASSERT_TRUE(work);
    type(work, u"警備A"_s);
    QTest::keyClick(&card, Qt::Key_F7);
    // The move by F7 has posted the edit into the dataset. Going back finds the new text, and
    // changeCount shows that it has not been sent to the database yet.
    billing.first();
    EXPECT_EQ(billing.fieldByName(u"WORK_KUBUN"_s).asString(), u"警備A"_s);
    EXPECT_GT(billing.changeCount(), 0);
    // Esc has no function; F12 closes.
    QTest::keyClick(&card, Qt::Key_Escape);
    EXPECT_TRUE(card.isVisible());
    QTest::keyClick(&card, Qt::Key_F12);
    EXPECT_FALSE(card.isVisible());

    // A single row disables all four.
    billing.setFilter([](ds::ClientDataSet &d) { return d.fieldByName(u"PATTERN_CD"_s).asString() == u"1"_s; });
    // With the filter on, the one remaining record is first and last at once, so there is nowhere
    // to go in either direction.
    billing.setFiltered(true);
    ASSERT_EQ(billing.recordCount(), 1);
    card.show();
    EXPECT_EQ(enabled(), (QList<bool>{false, false, false, false}));
    card.close();
}

TEST_F(Company, TypedDailyAmountTurnsTheWordBlackAndTheCardKeepsTheRules)
{
    ds::ClientDataSet &payM = dm->CDS_K_PATTERN_M;
    payM.open();
    TPatternGrid grid(TPatternGrid::Kind::PayBase, payM);
    // Two grids on one dataset: the amount is typed into the daily grid and the effect is read
    // from the base grid.
    TPatternGrid daily(TPatternGrid::Kind::PayDaily, payM);
    grid.resize(900, 300);
    grid.show();
    ASSERT_TRUE(payM.locate(u"PATTERN_ID"_s, u"0000000001"_s));
    const int row = payM.recNo() - 1;
    payM.edit();
    // Eight basic hours are needed for the derived amount below: a daily 12000 divided by 8 gives
    // 1500 an hour.
    payM.fieldByName(u"KIHON_JIKAN"_s).setValue(8.0);
    payM.fieldByName(u"CAL_KUBUN_GEKKYU"_s).setValue(u"日額B"_s);
    payM.post();
    const QModelIndex monthly = grid.model()->index(row, grid.ColumnOf(u"CAL_KUBUN_GEKKYU"_s));
    EXPECT_EQ(grid.CellColors(monthly).text, QColor(Qt::red));
    // Typed into the daily-amount grid: the hourly amount B is derived at once.
    const QModelIndex amountB = daily.model()->index(row, daily.ColumnOf(u"HI_TANKA2"_s));
    ASSERT_TRUE(daily.model()->setData(amountB, u"12000"_s));
    payM.post();
    // The hourly amount was never typed. It follows from the daily one, and with both present the
    // word in the other grid is no longer red.
    EXPECT_EQ(payM.fieldByName(u"JIKAN_TANKA2"_s).asFloat(), 1500.0);
    EXPECT_NE(grid.CellColors(monthly).text, QColor(Qt::red));
    // The down arrow on the last row adds no row.
    const int rows = payM.recordCount();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(rows - 1, 1));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(payM.recordCount(), rows);

    TF_kaisya_sub_kyuyo card;
    // The card opens on the current record, so this fixes it at record 1. The refused F7 further
    // down expects to be there still.
    payM.first();
    card.show();
    QApplication::setActiveWindow(&card);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    // The card's lists offer all fifteen words; a word the column does not take clears it.
    auto *nikkyu = card.findChild<DBWordComboBox *>(u"DBC_CAL_KUBUN_NIKKYU"_s);
    ASSERT_TRUE(nikkyu);
    EXPECT_EQ(nikkyu->count(), 15);
    // The guard's monthly pay is the one word the daily column does not take, though the card
    // offers it. Choosing it leaves the field null. activated is emitted by hand because
    // setCurrentIndex does not send it.
    nikkyu->setFocus();
    nikkyu->setCurrentIndex(nikkyu->findText(u"隊員の月給"_s));
    emit nikkyu->activated(nikkyu->currentIndex());
    EXPECT_TRUE(payM.fieldByName(u"CAL_KUBUN_NIKKYU"_s).isNull());
    // A typed work-day kind that is not one of the words clears it; closing then refuses.
    auto *kubun = card.findChild<DBWordComboBox *>(u"DBC_KYUJITSU_KUBUN"_s);
    ASSERT_TRUE(kubun);
    kubun->setFocus();
    kubun->lineEdit()->selectAll();
    // The focus stays in the list, so F12 itself has to take up the typed text, find that it is no
    // valid word and refuse to close.
    QTest::keyClicks(kubun->lineEdit(), QStringLiteral("x"));
    Msg::Script s;
    QTest::keyClick(&card, Qt::Key_F12);
    ASSERT_EQ(texts(s), QStringList{u"就労区分を選択してください。"_s});
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    EXPECT_TRUE(card.isVisible());
    EXPECT_TRUE(payM.fieldByName(u"KYUJITSU_KUBUN"_s).isNull());
    // The refusal leaves the record in Edit, so the user can go on correcting it.
    EXPECT_EQ(payM.state(), ds::DataSetState::Edit);
    // Navigation is refused the same way.
    QTest::keyClick(&card, Qt::Key_F7);
    EXPECT_EQ(payM.recNo(), 1);
    // The value is written past the list, so reload is needed to bring the list in line with the
    // dataset before the card closes.
    payM.fieldByName(u"KYUJITSU_KUBUN"_s).setValue(u"休日"_s);
    kubun->reload();
    QTest::keyClick(&card, Qt::Key_F12);
    EXPECT_FALSE(card.isVisible());
    // A successful close posts the record; nothing is left half edited for the grids that share
    // the dataset.
    EXPECT_EQ(payM.state(), ds::DataSetState::Browse);
}

// ---------------------------------------------------------------------------
// Company editor

TEST_F(Company, OptionEncodingsRoundTrip)
{
    // Prepares one example of each encoding: a button name such as RB3 for a page choice, one
    // digit per check box such as 101, and a flag that is either 1 or null. The variable-hours
    // flag uses ○ and null instead.
    exec(u"UPDATE T_KAISYA SET P_OPTION1 = 'RB3', P_OPTION3 = 'RB8', P_OPTION5 = '101', P_OPTION6 = '111', "
           "P_OPTION7 = NULL, KYUYO_P_OPTION1 = '1010', P_OPTION8 = NULL, P_OPTION9 = '1', P_OPTION2 = NULL, "
           "S_SUMI_FLG = '1', K_SUMI_FLG = NULL, HENKEI_JIKAN_FLG = '○', K_HASU_KIRIAGE_FLG = '1'"_s);
    {
        auto d = openEditor();
        EXPECT_TRUE(d->RB3->isChecked());
        EXPECT_TRUE(d->RB8->isChecked());
        // Digit and box match by position: 101 ticks the first and third box and leaves the second
        // one off.
        EXPECT_EQ((QList<bool>{d->CB_P5_TYUSHI->isChecked(), d->CB_P5_KYUJITSU->isChecked(), d->CB_P5_WORK->isChecked()}),
                  (QList<bool>{true, false, true}));
        EXPECT_TRUE(d->CB_P6_GENBA->isChecked());
        EXPECT_TRUE(d->CB_P6_NAIYO->isChecked());
        // A null remark option leaves all four unchecked, whatever the layout's default.
        for (QCheckBox *b : {d->CB_P7_TYUSHI, d->CB_P7_KYUJITSU, d->CB_P7_WORK, d->CB_P7_BIKOU})
            EXPECT_FALSE(b->isChecked());
        EXPECT_FALSE(d->CB_P8->isChecked());
        EXPECT_TRUE(d->CB_P9->isChecked());
        EXPECT_TRUE(d->CB_S_SUMI_FLG->isChecked());
        EXPECT_FALSE(d->CB_K_SUMI_FLG->isChecked());
        EXPECT_TRUE(d->CB_HENKEI_JIKAN_FLG->isChecked());
        EXPECT_FALSE(d->DBC_K_HASU_TANKA->isEnabled());   // rounding up every day: no choice
        // Nothing ticked in the item-name column.
        for (QCheckBox *b : {d->CB_P6_GENBA, d->CB_P6_NAIYO, d->CB_P5_TYUSHI, d->CB_P5_WORK}) b->setChecked(false);
        Msg::Script s;
        // Saves with no box ticked in either group. That has to pass without a message and be
        // stored as zeros, not as null.
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_EQ(texts(s), QStringList());
        EXPECT_FALSE(d->isVisible());
    }
    // The column name is put into the text because SQL has no parameters for names. The QVariant
    // is returned as it is, so that a null can be told from an empty text.
    auto stored = [this](const char *column) {
        return committed(u"SELECT "_s + QString::fromLatin1(column) + u" FROM T_KAISYA"_s);
    };
    EXPECT_EQ(stored("P_OPTION5").toString(), u"000"_s);
    EXPECT_EQ(stored("P_OPTION6").toString(), u"000"_s);
    // Here the value does not come back as it was: the null read as four empty boxes is written as
    // 0000. The single flags below keep null for unticked.
    EXPECT_EQ(stored("P_OPTION7").toString(), u"0000"_s);
    EXPECT_EQ(stored("P_OPTION1").toString(), u"RB3"_s);
    EXPECT_EQ(stored("P_OPTION3").toString(), u"RB8"_s);
    EXPECT_EQ(stored("KYUYO_P_OPTION1").toString(), u"1010"_s);
    EXPECT_TRUE(stored("P_OPTION8").isNull());
    EXPECT_EQ(stored("P_OPTION9").toString(), u"1"_s);
    EXPECT_EQ(stored("S_SUMI_FLG").toString(), u"1"_s);
    EXPECT_TRUE(stored("K_SUMI_FLG").isNull());
    // This flag is stored as the word True or False, unlike the others.
    EXPECT_EQ(stored("PASSWORD_FLG").toString(), u"False"_s);
    EXPECT_EQ(stored("HENKEI_JIKAN_FLG").toString(), u"○"_s);

    // Unknown page words keep the defaults ("合計 + 明細", "業務ごと").
    exec(u"UPDATE T_KAISYA SET P_OPTION1 = 'X', P_OPTION3 = NULL"_s);
    {
        auto d = openEditor();
        EXPECT_TRUE(d->RB2->isChecked());
        EXPECT_TRUE(d->RB7->isChecked());
        // A click on the variable-hours box writes the row at once.
        d->CB_HENKEI_JIKAN_FLG->click();
        // Read before any save: the click has already reached the dataset, while the database gets
        // the null only with F11.
        EXPECT_TRUE(dm->CDS_KAISYA.fieldByName(u"HENKEI_JIKAN_FLG"_s).isNull());
        Msg::Script s;
        QTest::keyClick(d.get(), Qt::Key_F11);
    }
    // The default shown for an unknown word is also what gets saved, so the X in the database is
    // replaced by RB2 although nobody chose it.
    EXPECT_EQ(stored("P_OPTION1").toString(), u"RB2"_s);
    EXPECT_EQ(stored("P_OPTION3").toString(), u"RB7"_s);
    EXPECT_TRUE(stored("HENKEI_JIKAN_FLG").isNull());
}

TEST_F(Company, ChecksRunInOrderAndShowTheirPage)
{
    // Leaves four required fields without a value. The name made of blanks only must count as
    // empty, just like the null one.
    exec(u"UPDATE T_KAISYA SET SHINYA_S_TIME = NULL, SHINYA_E_TIME = NULL, GENBA_NAME = '   ', NINKU_NAME = NULL, "
           "KYUYO_BIKOU = :K, SEIKYU_BIKOU = :B"_s,
         {{u"K"_s, u"\r\n\r\n　明細備考 \r\n"_s}, {u"B"_s, u"  請求備考\t"_s}});
    auto d = openEditor();
    ds::ClientDataSet &c = dm->CDS_KAISYA;
    // fix names the field to fill and value what to put there. That satisfies the current check,
    // so the next attempt gets as far as the following one.
    struct Step { const char *message; QWidget *page; QWidget *focus; const char *fix; QVariant value; };
    // The rows stand in the order of the checks. Both night times give the same message, so only
    // the focused field tells which one is missing.
    const QList<Step> steps{
        {"深夜時間を入力して下さい。", d->TS_KYUYO, d->DBE_SHINYA_S_TIME, "SHINYA_S_TIME",
         QDateTime(QDate(1899, 12, 31), QTime(22, 0))},
        {"深夜時間を入力して下さい。", d->TS_KYUYO, d->DBE_SHINYA_E_TIME, "SHINYA_E_TIME",
         QDateTime(QDate(1899, 12, 31), QTime(5, 0))},
        {"業務の名称を入力して下さい。", d->TS_SEIKYU, d->DBE_GENBA_NAME, "GENBA_NAME", u"現場"_s},
        {"人工の名称を入力して下さい。", d->TS_SEIKYU, d->DBE_NINKU_NAME, "NINKU_NAME", u"人工"_s},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.fix);
        // Starts each attempt from a page without any of the checked fields, so the page shown
        // afterwards must have been chosen by the check.
        d->PageControl1->setCurrentWidget(d->TS_MAIL);
        Msg::Script s;
        d->A_COMMIT->trigger();
        ASSERT_EQ(texts(s), QStringList{QString::fromUtf8(st.message)});
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        EXPECT_EQ(d->PageControl1->currentWidget(), st.page);
        // The pay page has tabs of its own, and a field on a hidden inner tab could not take the
        // focus.
        if (st.page == d->TS_KYUYO) EXPECT_EQ(d->PC_KYUYO->currentWidget(), d->TS_K_KIHON);
        EXPECT_EQ(QApplication::focusWidget(), st.focus);
        EXPECT_TRUE(d->isVisible());
        // The refused save may leave the dataset in either state, and a field can be set only
        // while the record is being edited.
        if (c.state() == ds::DataSetState::Browse) c.edit();
        c.fieldByName(QString::fromUtf8(st.fix)).setValue(st.value);
    }
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_EQ(texts(s), QStringList());
    EXPECT_FALSE(d->isVisible());
    // Remarks are stored trimmed (control characters and spaces; the full-width space stays).
    EXPECT_EQ(committed(u"SELECT KYUYO_BIKOU FROM T_KAISYA"_s).toString(), u"　明細備考"_s);
    EXPECT_EQ(committed(u"SELECT SEIKYU_BIKOU FROM T_KAISYA"_s).toString(), u"請求備考"_s);
    EXPECT_EQ(committed(u"SELECT GENBA_NAME FROM T_KAISYA"_s).toString(), u"現場"_s);
}

TEST_F(Company, PasswordIsStoredOneWayAndTheLookupCopiesFollow)
{
    // The lookup copies must be loaded beforehand; otherwise there would be nothing for the save
    // to bring up to date.
    ASSERT_TRUE(lookup->Master_Open());
    {
        auto d = openEditor();
        EXPECT_FALSE(d->E_PASS_WORD->isEnabled());   // unchecked: no password
        // click() emits clicked as a real click does, which setChecked would not.
        d->CB_PASSWORD->click();
        EXPECT_TRUE(d->E_PASS_WORD->isEnabled());
        type(d->E_PASS_WORD, u"secret1"_s);
        type(d->DBE_GENBA_NAME, u"警備"_s);
        Msg::Script s;
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_EQ(texts(s), QStringList());
    }
    const QString stored = committed(u"SELECT PASS_WORD FROM T_KAISYA"_s).toString();
    // The stored text must be a hash that fits the typed password and must not contain the
    // password itself.
    EXPECT_TRUE(PasswordHash::isHashed(stored));
    EXPECT_TRUE(PasswordHash::matches(stored, u"secret1"_s));
    EXPECT_FALSE(stored.contains(u"secret1"_s));
    EXPECT_EQ(committed(u"SELECT PASSWORD_FLG FROM T_KAISYA"_s).toString(), u"True"_s);
    // The test does not reopen the lookup dataset, so the new name can only be there because the
    // save refreshed it.
    EXPECT_EQ(lookup->CDS_T_KAISYA.fieldByName(u"GENBA_NAME"_s).asString(), u"警備"_s);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '自社情報'"_s).toInt(), 1);

    // An unchanged value (here an older clear password) is written back as read.
    exec(u"UPDATE T_KAISYA SET PASS_WORD = 'old'"_s);
    {
        auto d = openEditor();
        // The field shows the stored text as it is. Saving compares with that: hashing an
        // unchanged value again would make the stored password useless.
        EXPECT_EQ(d->E_PASS_WORD->text(), u"old"_s);
        Msg::Script s;
        QTest::keyClick(d.get(), Qt::Key_F11);
    }
    EXPECT_EQ(committed(u"SELECT PASS_WORD FROM T_KAISYA"_s).toString(), u"old"_s);
}

TEST_F(Company, PatternEditsAreSavedWithTheCompanyRow)
{
    ASSERT_TRUE(lookup->Master_Open());
    {
        auto d = openEditor();
        ds::ClientDataSet &billing = dm->CDS_S_PATTERN_M;
        // locate is used only to learn the record number, from which the grid row follows.
        ASSERT_TRUE(billing.locate(u"PATTERN_ID"_s, u"0000000001"_s));
        const QModelIndex cell = d->RxDBGrid_S_PATTERN->model()->index(
            billing.recNo() - 1, d->RxDBGrid_S_PATTERN->ColumnOf(u"TANKA"_s));
        // Goes through the grid's model as a cell editor would. The change is then pending in the
        // pattern dataset, and F11 on the company editor has to save it too.
        ASSERT_TRUE(d->RxDBGrid_S_PATTERN->model()->setData(cell, u"15000"_s));
        Msg::Script s;
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_EQ(texts(s), QStringList());
    }
    EXPECT_EQ(committed(u"SELECT TANKA FROM T_S_PATTERN_M WHERE PATTERN_ID = '0000000001'"_s).toDouble(), 15000.0);
    ASSERT_TRUE(lookup->CDS_T_S_PATTERN_M.locate(u"PATTERN_ID"_s, u"0000000001"_s));
    EXPECT_EQ(lookup->CDS_T_S_PATTERN_M.fieldByName(u"TANKA"_s).asFloat(), 15000.0);
    // The pattern table gets a log entry under its own name, separate from the one for the company
    // row.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '自社情報・請求マスタ'"_s).toInt(), 1);
}

TEST_F(Company, TaxRuleCancelAndCloseQuestion)
{
    // Nothing changed: F12 closes without a question.
    {
        auto d = openEditor();
        EXPECT_TRUE(d->DBC_TAX_OUT->isEnabled());
        Msg::Script s;
        QTest::keyClick(d.get(), Qt::Key_F12);
        EXPECT_EQ(texts(s), QStringList());
        EXPECT_FALSE(d->isVisible());
    }
    // Tax-inclusive prices force the tax-inclusive total: the row is edited, so cancelling asks.
    exec(u"UPDATE T_KAISYA SET TAX_KUBUN = '税込み', TAX_OUT = '税抜き合計'"_s);
    auto d = openEditor();
    // The row in the database still says 税抜き合計. The editor corrects its dataset on opening, and
    // that alone counts as an edit.
    EXPECT_EQ(dm->CDS_KAISYA.fieldByName(u"TAX_OUT"_s).asString(), u"税込み合計"_s);
    EXPECT_FALSE(d->DBC_TAX_OUT->isEnabled());
    Msg::Script s;
    // No answers the cancel question here, so the dialog stays open for the close-box part.
    s.answer(Msg::No);
    QTest::keyClick(d.get(), Qt::Key_F12);
    ASSERT_EQ(texts(s), QStringList{u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s});
    EXPECT_TRUE(d->isVisible());
    // The close box asks to save; Cancel stays, No then Yes discards.
    s.answer(Msg::Cancel);
    d->close();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(s.records.last().text, u"内容を保存しますか？"_s);
    // answer returns the script, so answers can be chained. No declines the save and Yes confirms
    // the discard.
    s.answer(Msg::No).answer(Msg::Yes);
    d->close();
    EXPECT_FALSE(d->isVisible());
    // Closing the editor also closes its dataset; the correction made on opening is lost with it,
    // and the database keeps the old word.
    EXPECT_FALSE(dm->CDS_KAISYA.isActive());
    EXPECT_EQ(committed(u"SELECT TAX_OUT FROM T_KAISYA"_s).toString(), u"税抜き合計"_s);
}

TEST_F(Company, FailedSaveFromTheCloseQuestionKeepsTheEdits)
{
    ASSERT_TRUE(lookup->Master_Open());
    auto d = openEditor();
    type(d->DBE_GENBA_NAME, u"警備"_s);
    // Another workstation changes the row meanwhile: the save conflicts.
    exec(u"UPDATE T_KAISYA SET NINKU_NAME = '人日'"_s);
    // The other workstation changed NINKU_NAME while the editor changed GENBA_NAME, and the save
    // must still fail. A conflict is therefore not limited to the column edited here.
    Msg::Script s;
    // Yes is for the save question, Ok for the conflict message that follows.
    s.answer(Msg::Yes).answer(Msg::Ok);
    d->close();
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[0].text, u"内容を保存しますか？"_s);
    EXPECT_TRUE(s.records[1].text.startsWith(u"登録が競合しました。"_s));
    // The edit must survive in the dataset while the database still holds the old name.
    EXPECT_EQ(dm->CDS_KAISYA.fieldByName(u"GENBA_NAME"_s).asString(), u"警備"_s);
    EXPECT_EQ(committed(u"SELECT GENBA_NAME FROM T_KAISYA"_s).toString(), u"業務"_s);
    s.answer(Msg::No).answer(Msg::Yes);
    d->close();
    EXPECT_FALSE(d->isVisible());
}

TEST_F(Company, BulkCopiesToGuardsAndBillingDestinations)
{
    exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('0000000001', '1', '在籍')"_s);
    // The leaving date in TAISYA marks a guard who has left. His own 7 hours are set so that an
    // unwanted copy would show.
    exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, TAISYA, SYOTEI_JIKAN_HI) "
           "VALUES ('0000000002', '2', '退社', '2020-01-01', 7)"_s);
    exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME) VALUES ('0000000001', '1', '請求先')"_s);
    // The values are chosen for the copy: the null daily hours arrive at the guard as 0, and
    // 160.123456 is rounded to four places, 160.1235.
    exec(u"UPDATE T_KAISYA SET SYOTEI_JIKAN_HI = NULL, SYOTEI_JIKAN_TSUKI = 160.123456, HENKEI_JIKAN_FLG = '○'"_s);
    auto d = openEditor();
    Msg::Script s;
    s.answer(Msg::Yes);
    d->A_SYOTEI_JIKAN_UPDATE->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].icon, Msg::IconQuestion);
    EXPECT_EQ(committed(u"SELECT SYOTEI_JIKAN_HI FROM T_SYAIN WHERE SYAIN_ID = '0000000001'"_s).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(committed(u"SELECT SYOTEI_JIKAN_TSUKI FROM T_SYAIN WHERE SYAIN_ID = '0000000001'"_s).toDouble(),
                     160.1235);
    EXPECT_EQ(committed(u"SELECT HENKEI_JIKAN_FLG FROM T_SYAIN WHERE SYAIN_ID = '0000000001'"_s).toString(), u"○"_s);
    // The guard who has left keeps his 7 hours; the copy goes to current guards only.
    EXPECT_EQ(committed(u"SELECT SYOTEI_JIKAN_HI FROM T_SYAIN WHERE SYAIN_ID = '0000000002'"_s).toDouble(), 7.0);

    // Both the outer page and its inner tab must be in front, because a field on a hidden page
    // can't take the focus.
    d->PageControl1->setCurrentWidget(d->TS_SEIKYU);
    d->PC_SEIKYU->setCurrentWidget(d->TS_S_PRINT);
    d->DBM_SEIKYU_BIKOU->setFocus();
    d->DBM_SEIKYU_BIKOU->setPlainText(u"毎度ありがとうございます。"_s);
    s.answer(Msg::Yes);
    d->A_SEIKYU_BIKOU_UPDATE->trigger();
    EXPECT_EQ(s.records.size(), 2);
    EXPECT_EQ(committed(u"SELECT SEIKYU_BIKOU FROM T_BASYO"_s).toString(), u"毎度ありがとうございます。"_s);
    // The company row itself is saved only by the save.
    EXPECT_TRUE(committed(u"SELECT SEIKYU_BIKOU FROM T_KAISYA"_s).isNull());
    // An open transaction makes a copy fail with its message.
    dm->SQLC_DB.startTransaction();
    s.answer(Msg::Yes);
    d->A_SYOTEI_JIKAN_UPDATE->trigger();
    EXPECT_EQ(s.records.last().text, u"登録エラーが発生しました。"_s);
    EXPECT_EQ(s.records.last().icon, Msg::IconError);
    // Ends the transaction so that the connection is free again before the editor and the fixture
    // are torn down.
    dm->SQLC_DB.rollback();
}

// ---------------------------------------------------------------------------
// Postal-code search

TEST_F(Company, ZipSearchFillsTheCallersFields)
{
    dm->CDS_KAISYA.open();
    // Posted at once, so the dataset is back in Browse before the search. The Edit state checked
    // later must then come from the pick.
    dm->CDS_KAISYA.edit();
    dm->CDS_KAISYA.fieldByName(u"ADDRESS4"_s).setValue(u"1-1"_s);
    dm->CDS_KAISYA.post();
    QLineEdit caret;
    Msg::Script s;
    // The script calls this handler with the opened dialog, and what it returns becomes the
    // dialog's result. The cast holds because PickAddress opens nothing but the search.
    s.dialog([](QDialog *d) {
        auto *z = static_cast<TF_zip *>(d);
        z->show();
        EXPECT_EQ(z->SB_SHITA0->text(), u"0件"_s);
        z->E_ZIP->setText(u"100-0001"_s);
        z->BitBtn1Click();   // a single match is taken at once
        EXPECT_TRUE(z->OkFlg());
        return z->result();
    });
    // The address goes straight into the fields of the dataset passed in. The record is left in
    // Edit, so the caller still decides whether to keep it.
    EXPECT_TRUE(TF_zip::PickAddress(nullptr, dm->CDS_KAISYA, nullptr));
    ds::ClientDataSet &c = dm->CDS_KAISYA;
    EXPECT_EQ(c.state(), ds::DataSetState::Edit);
    EXPECT_EQ(c.fieldByName(u"YUBIN"_s).asString(), u"100-0001"_s);
    EXPECT_EQ(c.fieldByName(u"ADDRESS1"_s).asString(), u"東京都"_s);
    EXPECT_EQ(c.fieldByName(u"ADDRESS2"_s).asString(), u"千代田区"_s);
    EXPECT_EQ(c.fieldByName(u"ADDRESS3"_s).asString(), u"千代田"_s);
    EXPECT_EQ(c.fieldByName(u"ADDRESS4"_s).asString(), u"1-1"_s);   // untouched
    EXPECT_FALSE(dm->CDS_Q_ZIP.isActive());                            // freed with the dialog
    // Drops the picked address, which was never meant to be saved here.
    c.cancel();
}

TEST_F(Company, ZipSearchMessagesCountsAndNoPick)
{
    dm->CDS_KAISYA.open();
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *z = static_cast<TF_zip *>(d);
        z->show();
        z->BitBtn1Click();                                    // no condition
        z->CB_KEN->setText(u"沖縄"_s);
        z->BitBtn1Click();                                    // nothing found
        EXPECT_EQ(z->RxDBGrid1->model()->rowCount(), 0);
        // Empties the conditions; otherwise the prefecture would still restrict the next search.
        z->BitBtn3Click();
        EXPECT_TRUE(z->CB_KEN->text().isEmpty());
        z->E_ZIP->setText(u"001"_s);                          // anywhere in the code
        z->BitBtn1Click();
        EXPECT_EQ(z->SB_SHITA0->text(), u"3件"_s);
        // Only a single match is taken at once. With three the dialog waits for a choice, so
        // nothing is picked yet.
        EXPECT_FALSE(z->OkFlg());
        // A title click sorts by the column, then the code.
        z->RxDBGrid1->SortBy(u"SIKUTYOUSON"_s, u"ZIPCODE"_s);
        // Sorting puts the dataset on the first record of the new order.
        EXPECT_EQ(DM_db_m->CDS_Q_ZIP.fieldByName(u"SIKUTYOUSON"_s).asString(), u"千代田区"_s);
        EXPECT_EQ(DM_db_m->CDS_Q_ZIP.fieldByName(u"ZIPCODE"_s).asString(), u"100-0001"_s);
        // Escape does close this dialog, unlike the editor and the cards, and counts as no pick.
        QTest::keyClick(z, Qt::Key_Escape);                   // closes without a pick
        return z->result();
    });
    EXPECT_FALSE(TF_zip::PickAddress(nullptr, dm->CDS_KAISYA));
    // The first record is the dialog itself.
    EXPECT_EQ(texts(s).mid(1), (QStringList{u"検索条件を指定してください"_s, u"ありません"_s}));
    EXPECT_EQ(s.records[1].icon, Msg::IconInformation);
    // Without a pick the caller's dataset is not even put into Edit, so no change is left to save
    // or discard.
    EXPECT_EQ(dm->CDS_KAISYA.state(), ds::DataSetState::Browse);
    EXPECT_TRUE(dm->CDS_KAISYA.fieldByName(u"YUBIN"_s).isNull());
}

// A fiscal start that is no date, or whose end Firebird cannot hold, keeps
// both dates; a text CP932 cannot hold is refused once per save.
TEST_F(Company, RefusedInputKeepsTheValuesAndShowsOncePerAttempt)
{
    // Every other check passes, so the refusal is the save's only message.
    exec(u"UPDATE T_KAISYA SET SHINYA_S_TIME = '1899-12-30 22:00:00', SHINYA_E_TIME = '1899-12-30 05:00:00'"_s);
    auto d = openEditor();
    // Both dates are remembered because the end of the year follows from its start, and a refused
    // start must change neither.
    const QVariant start = dm->CDS_KAISYA.fieldByName(u"KISYU"_s).value();
    const QVariant end = dm->CDS_KAISYA.fieldByName(u"KIMATSU"_s).value();
    // February 2024 has 29 days, so the first text is no date. The second has a five-digit year.
    // The third is a real date, but its year would end in 10000, beyond Firebird's last year 9999.
    for (const char *typed : {"2024/02/30", "10000/01/01", "9999/06/01"}) {
        d->DBE_KISYU->setFocus();
        // The focus can arrive with a delay, and the text sent below has to reach this field.
        ASSERT_TRUE(QTest::qWaitFor([&d] { return d->DBE_KISYU->hasFocus(); }));
        d->DBE_KISYU->selectAll();
        // Sends the whole text as one key event, which also works for characters that have no key
        // of their own.
        QTest::sendKeyEvent(QTest::Click, d->DBE_KISYU, Qt::Key_unknown, QString::fromUtf8(typed), Qt::NoModifier);
        Msg::Script s;
        // Leaving the field is what triggers the check; the refusal keeps the focus from moving
        // on.
        QTest::keyClick(d->DBE_KISYU, Qt::Key_Tab);
        EXPECT_EQ(texts(s), QStringList{u"日付として認識できません。"_s}) << typed;
        EXPECT_EQ(dm->CDS_KAISYA.fieldByName(u"KISYU"_s).value(), start) << typed;
        EXPECT_EQ(dm->CDS_KAISYA.fieldByName(u"KIMATSU"_s).value(), end) << typed;
        // The text stays in the field until given up.
        EXPECT_TRUE(d->DBE_KISYU->hasFocus()) << typed;
        EXPECT_EQ(d->DBE_KISYU->text(), QString::fromUtf8(typed)) << typed;
        // Gives the refused text up, so the next round starts from a field that can be left again.
        QTest::keyClick(d->DBE_KISYU, Qt::Key_Escape);
    }
    d->DBE_KAISYA_NAME->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&d] { return d->DBE_KAISYA_NAME->hasFocus(); }));
    d->DBE_KAISYA_NAME->selectAll();
    QTest::sendKeyEvent(QTest::Click, d->DBE_KAISYA_NAME, Qt::Key_unknown, u"警備😀"_s, Qt::NoModifier);
    const QString refusal = u"「警備😀」はこのシステムで扱えない文字を含んでいます。（😀）"_s;
    // Each attempt has its own script, so an exact list of one text shows that a single save does
    // not report the same text twice. The second round shows that the refusal comes back while the
    // text is still there.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Msg::Script s;
        QTest::keyClick(d->DBE_KAISYA_NAME, Qt::Key_F11);
        EXPECT_EQ(texts(s), QStringList{refusal});
        EXPECT_TRUE(d->isVisible());
    }
    Msg::Script s;
    s.answer(Msg::Yes);
    // Cancelling with the refused text still in the field asks the discard question and closes,
    // without repeating the refusal.
    d->A_CANCEL->trigger();
    EXPECT_EQ(texts(s), QStringList{u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s});
    EXPECT_FALSE(d->isVisible());
}
