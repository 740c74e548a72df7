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

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

// The data modules on a fresh database and a postal-code database with a few rows.
class Company : public WindowFixture {
protected:
    Company() : WindowFixture(QStringLiteral("company"), {.zip = true}) {}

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
        SCOPED_TRACE(QString(S(c.field) + u' ' + S(c.value) + u' ' + S(c.work)).toStdString());
        auto row = [&c](const QString &f) -> QVariant {
            if (f == QLatin1String("WORK_KUBUN")) return S(c.work);
            return c.amounts.value(f);
        };
        EXPECT_EQ(TPatternGrid::IsRedText(S(c.field), S(c.value), row), c.red);
    }
}

TEST(PatternGridRules, BasePayListsFollowTheWorkKind)
{
    const QStringList absence = TPatternGrid::GridBasePayWords(S("CAL_KUBUN_GEKKYU"), S("欠勤"));
    EXPECT_EQ(absence, (QStringList{S("隊員の日給"), S("日額A"), S("日額B"), S("日額C"), S("日額D"),
                                    S("日額E"), S("日額F")}));
    EXPECT_EQ(TPatternGrid::GridBasePayWords(S("CAL_KUBUN_JIKYU"), S("欠勤")), absence);
    EXPECT_EQ(TPatternGrid::GridBasePayWords(S("CAL_KUBUN_GEKKYU"), S("日勤")).size(), 15);
    const QStringList daily = TPatternGrid::GridBasePayWords(S("CAL_KUBUN_NIKKYU"), S("日勤"));
    EXPECT_EQ(daily.size(), 14);
    EXPECT_FALSE(daily.contains(S("隊員の月給")));
}

TEST_F(Company, GridsDrawRedTextAndTheCardsRow)
{
    ds::ClientDataSet &payM = dm->CDS_K_PATTERN_M;
    payM.open();
    TPatternGrid grid(TPatternGrid::Kind::PayBase, payM);
    grid.resize(900, 300);
    grid.show();
    ASSERT_TRUE(payM.locate(S("PATTERN_ID"), S("0000000001")));
    payM.edit();
    payM.fieldByName(S("CAL_KUBUN_GEKKYU")).setValue(S("日額B"));
    payM.fieldByName(S("HI_TANKA2")).clear();
    payM.post();
    const int row = payM.recNo() - 1;
    const QModelIndex monthly = grid.model()->index(row, grid.ColumnOf(S("CAL_KUBUN_GEKKYU")));
    EXPECT_EQ(grid.CellColors(monthly).text, QColor(Qt::red));
    payM.edit();
    payM.fieldByName(S("HI_TANKA2")).setValue(12000.0);
    payM.fieldByName(S("JIKAN_TANKA2")).setValue(1500.0);
    payM.post();
    EXPECT_NE(grid.CellColors(monthly).text, QColor(Qt::red));
    // Read-only columns of the grid take the read-only colour; the total break has no editor.
    const QModelIndex total = grid.model()->index(row, grid.ColumnOf(S("KYUKEI_JIKAN")));
    EXPECT_EQ(grid.CellColors(total).background, grid.ReadOnlyColor());
    EXPECT_TRUE(grid.IsReadOnlyColumn(S("KYUKEI_JIKAN")));
    EXPECT_FALSE(grid.IsReadOnlyColumn(S("WORK_KUBUN")));
    TPatternGrid daily(TPatternGrid::Kind::PayDaily, payM);
    EXPECT_TRUE(daily.IsReadOnlyColumn(S("WORK_KUBUN")));
    EXPECT_FALSE(daily.IsReadOnlyColumn(S("HI_TANKA1")));
    // Columns and titles of the pay grid.
    QStringList titles;
    for (const GridColumn &c : grid.Columns()) titles << c.title;
    EXPECT_EQ(titles, (QStringList{S("No"), S("勤務区分"), S("就労"), S("時間内"), S("日中;休憩"), S("深夜;休憩"),
                                   S("休憩;時間"), S("月給者"), S("率"), S("日給者"), S("率"), S("時給者"), S("率")}));
    EXPECT_EQ(grid.TitleHeight(), 32);

    // While the card is the active window the grid marks the card's row.
    TF_kaisya_sub_kyuyo card;
    grid.SetCardView(&card);
    card.show();
    QApplication::setActiveWindow(&card);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    payM.first();
    QTest::keyClick(&card, Qt::Key_F7);
    EXPECT_EQ(payM.recNo(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    const QModelIndex other = grid.model()->index(1, grid.ColumnOf(S("NIKKYU_RITSU")));
    EXPECT_EQ(grid.CellColors(other).background, grid.SelectGridColor());
    card.close();
}

TEST_F(Company, CardNavigationF5ToF8)
{
    ds::ClientDataSet &billing = dm->CDS_S_PATTERN_M;
    billing.open();
    const int rows = billing.recordCount();
    ASSERT_GE(rows, 3);
    TF_kaisya_sub_seikyu card;
    EXPECT_EQ(card.windowTitle(), S("請求計算方法"));
    card.show();
    QApplication::setActiveWindow(&card);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    auto enabled = [&card] {
        return QList<bool>{card.A_FIRST->isEnabled(), card.A_PRI->isEnabled(), card.A_NEXT->isEnabled(),
                           card.A_LAST->isEnabled()};
    };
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
    EXPECT_EQ(billing.recNo(), 1);
    // Typed in the card, the change stays pending in the dataset after a move.
    auto *work = card.findChild<QLineEdit *>(S("DBE_WORK_KUBUN"));
    ASSERT_TRUE(work);
    type(work, S("警備A"));
    QTest::keyClick(&card, Qt::Key_F7);
    billing.first();
    EXPECT_EQ(billing.fieldByName(S("WORK_KUBUN")).asString(), S("警備A"));
    EXPECT_GT(billing.changeCount(), 0);
    // Esc has no function; F12 closes.
    QTest::keyClick(&card, Qt::Key_Escape);
    EXPECT_TRUE(card.isVisible());
    QTest::keyClick(&card, Qt::Key_F12);
    EXPECT_FALSE(card.isVisible());

    // A single row disables all four.
    billing.setFilter([](ds::ClientDataSet &d) { return d.fieldByName(S("PATTERN_CD")).asString() == S("1"); });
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
    TPatternGrid daily(TPatternGrid::Kind::PayDaily, payM);
    grid.resize(900, 300);
    grid.show();
    ASSERT_TRUE(payM.locate(S("PATTERN_ID"), S("0000000001")));
    const int row = payM.recNo() - 1;
    payM.edit();
    payM.fieldByName(S("KIHON_JIKAN")).setValue(8.0);
    payM.fieldByName(S("CAL_KUBUN_GEKKYU")).setValue(S("日額B"));
    payM.post();
    const QModelIndex monthly = grid.model()->index(row, grid.ColumnOf(S("CAL_KUBUN_GEKKYU")));
    EXPECT_EQ(grid.CellColors(monthly).text, QColor(Qt::red));
    // Typed into the daily-amount grid: the hourly amount B is derived at once.
    const QModelIndex amountB = daily.model()->index(row, daily.ColumnOf(S("HI_TANKA2")));
    ASSERT_TRUE(daily.model()->setData(amountB, S("12000")));
    payM.post();
    EXPECT_EQ(payM.fieldByName(S("JIKAN_TANKA2")).asFloat(), 1500.0);
    EXPECT_NE(grid.CellColors(monthly).text, QColor(Qt::red));
    // The down arrow on the last row adds no row.
    const int rows = payM.recordCount();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(rows - 1, 1));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(payM.recordCount(), rows);

    TF_kaisya_sub_kyuyo card;
    payM.first();
    card.show();
    QApplication::setActiveWindow(&card);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    // The card's lists offer all fifteen words; a word the column does not take clears it.
    auto *nikkyu = card.findChild<DBWordComboBox *>(S("DBC_CAL_KUBUN_NIKKYU"));
    ASSERT_TRUE(nikkyu);
    EXPECT_EQ(nikkyu->count(), 15);
    nikkyu->setFocus();
    nikkyu->setCurrentIndex(nikkyu->findText(S("隊員の月給")));
    emit nikkyu->activated(nikkyu->currentIndex());
    EXPECT_TRUE(payM.fieldByName(S("CAL_KUBUN_NIKKYU")).isNull());
    // A typed work-day kind that is not one of the words clears it; closing then refuses.
    auto *kubun = card.findChild<DBWordComboBox *>(S("DBC_KYUJITSU_KUBUN"));
    ASSERT_TRUE(kubun);
    kubun->setFocus();
    kubun->lineEdit()->selectAll();
    QTest::keyClicks(kubun->lineEdit(), QStringLiteral("x"));
    Msg::Script s;
    QTest::keyClick(&card, Qt::Key_F12);
    ASSERT_EQ(texts(s), QStringList{S("就労区分を選択してください。")});
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    EXPECT_TRUE(card.isVisible());
    EXPECT_TRUE(payM.fieldByName(S("KYUJITSU_KUBUN")).isNull());
    EXPECT_EQ(payM.state(), ds::DataSetState::Edit);
    // Navigation is refused the same way.
    QTest::keyClick(&card, Qt::Key_F7);
    EXPECT_EQ(payM.recNo(), 1);
    payM.fieldByName(S("KYUJITSU_KUBUN")).setValue(S("休日"));
    kubun->reload();
    QTest::keyClick(&card, Qt::Key_F12);
    EXPECT_FALSE(card.isVisible());
    EXPECT_EQ(payM.state(), ds::DataSetState::Browse);
}

// ---------------------------------------------------------------------------
// Company editor

TEST_F(Company, OptionEncodingsRoundTrip)
{
    exec(S("UPDATE T_KAISYA SET P_OPTION1 = 'RB3', P_OPTION3 = 'RB8', P_OPTION5 = '101', P_OPTION6 = '111', "
           "P_OPTION7 = NULL, KYUYO_P_OPTION1 = '1010', P_OPTION8 = NULL, P_OPTION9 = '1', P_OPTION2 = NULL, "
           "S_SUMI_FLG = '1', K_SUMI_FLG = NULL, HENKEI_JIKAN_FLG = '○', K_HASU_KIRIAGE_FLG = '1'"));
    {
        auto d = openEditor();
        EXPECT_TRUE(d->RB3->isChecked());
        EXPECT_TRUE(d->RB8->isChecked());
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
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_EQ(texts(s), QStringList());
        EXPECT_FALSE(d->isVisible());
    }
    auto stored = [this](const char *column) {
        return committed(S("SELECT ") + QString::fromLatin1(column) + S(" FROM T_KAISYA"));
    };
    EXPECT_EQ(stored("P_OPTION5").toString(), S("000"));
    EXPECT_EQ(stored("P_OPTION6").toString(), S("000"));
    EXPECT_EQ(stored("P_OPTION7").toString(), S("0000"));
    EXPECT_EQ(stored("P_OPTION1").toString(), S("RB3"));
    EXPECT_EQ(stored("P_OPTION3").toString(), S("RB8"));
    EXPECT_EQ(stored("KYUYO_P_OPTION1").toString(), S("1010"));
    EXPECT_TRUE(stored("P_OPTION8").isNull());
    EXPECT_EQ(stored("P_OPTION9").toString(), S("1"));
    EXPECT_EQ(stored("S_SUMI_FLG").toString(), S("1"));
    EXPECT_TRUE(stored("K_SUMI_FLG").isNull());
    EXPECT_EQ(stored("PASSWORD_FLG").toString(), S("False"));
    EXPECT_EQ(stored("HENKEI_JIKAN_FLG").toString(), S("○"));

    // Unknown page words keep the defaults ("合計 + 明細", "業務ごと").
    exec(S("UPDATE T_KAISYA SET P_OPTION1 = 'X', P_OPTION3 = NULL"));
    {
        auto d = openEditor();
        EXPECT_TRUE(d->RB2->isChecked());
        EXPECT_TRUE(d->RB7->isChecked());
        // A click on the variable-hours box writes the row at once.
        d->CB_HENKEI_JIKAN_FLG->click();
        EXPECT_TRUE(dm->CDS_KAISYA.fieldByName(S("HENKEI_JIKAN_FLG")).isNull());
        Msg::Script s;
        QTest::keyClick(d.get(), Qt::Key_F11);
    }
    EXPECT_EQ(stored("P_OPTION1").toString(), S("RB2"));
    EXPECT_EQ(stored("P_OPTION3").toString(), S("RB7"));
    EXPECT_TRUE(stored("HENKEI_JIKAN_FLG").isNull());
}

TEST_F(Company, ChecksRunInOrderAndShowTheirPage)
{
    exec(S("UPDATE T_KAISYA SET SHINYA_S_TIME = NULL, SHINYA_E_TIME = NULL, GENBA_NAME = '   ', NINKU_NAME = NULL, "
           "KYUYO_BIKOU = :K, SEIKYU_BIKOU = :B"),
         {{S("K"), S("\r\n\r\n　明細備考 \r\n")}, {S("B"), S("  請求備考\t")}});
    auto d = openEditor();
    ds::ClientDataSet &c = dm->CDS_KAISYA;
    struct Step { const char *message; QWidget *page; QWidget *focus; const char *fix; QVariant value; };
    const QList<Step> steps{
        {"深夜時間を入力して下さい。", d->TS_KYUYO, d->DBE_SHINYA_S_TIME, "SHINYA_S_TIME",
         QDateTime(QDate(1899, 12, 31), QTime(22, 0))},
        {"深夜時間を入力して下さい。", d->TS_KYUYO, d->DBE_SHINYA_E_TIME, "SHINYA_E_TIME",
         QDateTime(QDate(1899, 12, 31), QTime(5, 0))},
        {"業務の名称を入力して下さい。", d->TS_SEIKYU, d->DBE_GENBA_NAME, "GENBA_NAME", S("現場")},
        {"人工の名称を入力して下さい。", d->TS_SEIKYU, d->DBE_NINKU_NAME, "NINKU_NAME", S("人工")},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.fix);
        d->PageControl1->setCurrentWidget(d->TS_MAIL);
        Msg::Script s;
        d->A_COMMIT->trigger();
        ASSERT_EQ(texts(s), QStringList{S(st.message)});
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        EXPECT_EQ(d->PageControl1->currentWidget(), st.page);
        if (st.page == d->TS_KYUYO) EXPECT_EQ(d->PC_KYUYO->currentWidget(), d->TS_K_KIHON);
        EXPECT_EQ(QApplication::focusWidget(), st.focus);
        EXPECT_TRUE(d->isVisible());
        if (c.state() == ds::DataSetState::Browse) c.edit();
        c.fieldByName(S(st.fix)).setValue(st.value);
    }
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_EQ(texts(s), QStringList());
    EXPECT_FALSE(d->isVisible());
    // Remarks are stored trimmed (control characters and spaces; the full-width space stays).
    EXPECT_EQ(committed(S("SELECT KYUYO_BIKOU FROM T_KAISYA")).toString(), S("　明細備考"));
    EXPECT_EQ(committed(S("SELECT SEIKYU_BIKOU FROM T_KAISYA")).toString(), S("請求備考"));
    EXPECT_EQ(committed(S("SELECT GENBA_NAME FROM T_KAISYA")).toString(), S("現場"));
}

TEST_F(Company, PasswordIsStoredOneWayAndTheLookupCopiesFollow)
{
    ASSERT_TRUE(lookup->Master_Open());
    {
        auto d = openEditor();
        EXPECT_FALSE(d->E_PASS_WORD->isEnabled());   // unchecked: no password
        d->CB_PASSWORD->click();
        EXPECT_TRUE(d->E_PASS_WORD->isEnabled());
        type(d->E_PASS_WORD, S("secret1"));
        type(d->DBE_GENBA_NAME, S("警備"));
        Msg::Script s;
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_EQ(texts(s), QStringList());
    }
    const QString stored = committed(S("SELECT PASS_WORD FROM T_KAISYA")).toString();
    EXPECT_TRUE(PasswordHash::isHashed(stored));
    EXPECT_TRUE(PasswordHash::matches(stored, S("secret1")));
    EXPECT_FALSE(stored.contains(S("secret1")));
    EXPECT_EQ(committed(S("SELECT PASSWORD_FLG FROM T_KAISYA")).toString(), S("True"));
    EXPECT_EQ(lookup->CDS_T_KAISYA.fieldByName(S("GENBA_NAME")).asString(), S("警備"));
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '自社情報'")).toInt(), 1);

    // An unchanged value (here an older clear password) is written back as read.
    exec(S("UPDATE T_KAISYA SET PASS_WORD = 'old'"));
    {
        auto d = openEditor();
        EXPECT_EQ(d->E_PASS_WORD->text(), S("old"));
        Msg::Script s;
        QTest::keyClick(d.get(), Qt::Key_F11);
    }
    EXPECT_EQ(committed(S("SELECT PASS_WORD FROM T_KAISYA")).toString(), S("old"));
}

TEST_F(Company, PatternEditsAreSavedWithTheCompanyRow)
{
    ASSERT_TRUE(lookup->Master_Open());
    {
        auto d = openEditor();
        ds::ClientDataSet &billing = dm->CDS_S_PATTERN_M;
        ASSERT_TRUE(billing.locate(S("PATTERN_ID"), S("0000000001")));
        const QModelIndex cell = d->RxDBGrid_S_PATTERN->model()->index(
            billing.recNo() - 1, d->RxDBGrid_S_PATTERN->ColumnOf(S("TANKA")));
        ASSERT_TRUE(d->RxDBGrid_S_PATTERN->model()->setData(cell, S("15000")));
        Msg::Script s;
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_EQ(texts(s), QStringList());
    }
    EXPECT_EQ(committed(S("SELECT TANKA FROM T_S_PATTERN_M WHERE PATTERN_ID = '0000000001'")).toDouble(), 15000.0);
    ASSERT_TRUE(lookup->CDS_T_S_PATTERN_M.locate(S("PATTERN_ID"), S("0000000001")));
    EXPECT_EQ(lookup->CDS_T_S_PATTERN_M.fieldByName(S("TANKA")).asFloat(), 15000.0);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '自社情報・請求マスタ'")).toInt(), 1);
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
    exec(S("UPDATE T_KAISYA SET TAX_KUBUN = '税込み', TAX_OUT = '税抜き合計'"));
    auto d = openEditor();
    EXPECT_EQ(dm->CDS_KAISYA.fieldByName(S("TAX_OUT")).asString(), S("税込み合計"));
    EXPECT_FALSE(d->DBC_TAX_OUT->isEnabled());
    Msg::Script s;
    s.answer(Msg::No);
    QTest::keyClick(d.get(), Qt::Key_F12);
    ASSERT_EQ(texts(s), QStringList{S("中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。")});
    EXPECT_TRUE(d->isVisible());
    // The close box asks to save; Cancel stays, No then Yes discards.
    s.answer(Msg::Cancel);
    d->close();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(s.records.last().text, S("内容を保存しますか？"));
    s.answer(Msg::No).answer(Msg::Yes);
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(dm->CDS_KAISYA.isActive());
    EXPECT_EQ(committed(S("SELECT TAX_OUT FROM T_KAISYA")).toString(), S("税抜き合計"));
}

TEST_F(Company, FailedSaveFromTheCloseQuestionKeepsTheEdits)
{
    ASSERT_TRUE(lookup->Master_Open());
    auto d = openEditor();
    type(d->DBE_GENBA_NAME, S("警備"));
    // Another workstation changes the row meanwhile: the save conflicts.
    exec(S("UPDATE T_KAISYA SET NINKU_NAME = '人日'"));
    Msg::Script s;
    s.answer(Msg::Yes).answer(Msg::Ok);
    d->close();
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[0].text, S("内容を保存しますか？"));
    EXPECT_TRUE(s.records[1].text.startsWith(S("登録が競合しました。")));
    EXPECT_EQ(dm->CDS_KAISYA.fieldByName(S("GENBA_NAME")).asString(), S("警備"));
    EXPECT_EQ(committed(S("SELECT GENBA_NAME FROM T_KAISYA")).toString(), S("業務"));
    s.answer(Msg::No).answer(Msg::Yes);
    d->close();
    EXPECT_FALSE(d->isVisible());
}

TEST_F(Company, BulkCopiesToGuardsAndBillingDestinations)
{
    exec(S("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('0000000001', '1', '在籍')"));
    exec(S("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, TAISYA, SYOTEI_JIKAN_HI) "
           "VALUES ('0000000002', '2', '退社', '2020-01-01', 7)"));
    exec(S("INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME) VALUES ('0000000001', '1', '請求先')"));
    exec(S("UPDATE T_KAISYA SET SYOTEI_JIKAN_HI = NULL, SYOTEI_JIKAN_TSUKI = 160.123456, HENKEI_JIKAN_FLG = '○'"));
    auto d = openEditor();
    Msg::Script s;
    s.answer(Msg::Yes);
    d->A_SYOTEI_JIKAN_UPDATE->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].icon, Msg::IconQuestion);
    EXPECT_EQ(committed(S("SELECT SYOTEI_JIKAN_HI FROM T_SYAIN WHERE SYAIN_ID = '0000000001'")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(committed(S("SELECT SYOTEI_JIKAN_TSUKI FROM T_SYAIN WHERE SYAIN_ID = '0000000001'")).toDouble(),
                     160.1235);
    EXPECT_EQ(committed(S("SELECT HENKEI_JIKAN_FLG FROM T_SYAIN WHERE SYAIN_ID = '0000000001'")).toString(), S("○"));
    EXPECT_EQ(committed(S("SELECT SYOTEI_JIKAN_HI FROM T_SYAIN WHERE SYAIN_ID = '0000000002'")).toDouble(), 7.0);

    d->PageControl1->setCurrentWidget(d->TS_SEIKYU);
    d->PC_SEIKYU->setCurrentWidget(d->TS_S_PRINT);
    d->DBM_SEIKYU_BIKOU->setFocus();
    d->DBM_SEIKYU_BIKOU->setPlainText(S("毎度ありがとうございます。"));
    s.answer(Msg::Yes);
    d->A_SEIKYU_BIKOU_UPDATE->trigger();
    EXPECT_EQ(s.records.size(), 2);
    EXPECT_EQ(committed(S("SELECT SEIKYU_BIKOU FROM T_BASYO")).toString(), S("毎度ありがとうございます。"));
    // The company row itself is saved only by the save.
    EXPECT_TRUE(committed(S("SELECT SEIKYU_BIKOU FROM T_KAISYA")).isNull());
    // An open transaction makes a copy fail with its message.
    dm->SQLC_DB.startTransaction();
    s.answer(Msg::Yes);
    d->A_SYOTEI_JIKAN_UPDATE->trigger();
    EXPECT_EQ(s.records.last().text, S("登録エラーが発生しました。"));
    EXPECT_EQ(s.records.last().icon, Msg::IconError);
    dm->SQLC_DB.rollback();
}

// ---------------------------------------------------------------------------
// Postal-code search

TEST_F(Company, ZipSearchFillsTheCallersFields)
{
    dm->CDS_KAISYA.open();
    dm->CDS_KAISYA.edit();
    dm->CDS_KAISYA.fieldByName(S("ADDRESS4")).setValue(S("1-1"));
    dm->CDS_KAISYA.post();
    QLineEdit caret;
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *z = static_cast<TF_zip *>(d);
        z->show();
        EXPECT_EQ(z->SB_SHITA0->text(), S("0件"));
        z->E_ZIP->setText(S("100-0001"));
        z->BitBtn1Click();   // a single match is taken at once
        EXPECT_TRUE(z->OkFlg());
        return z->result();
    });
    EXPECT_TRUE(TF_zip::PickAddress(nullptr, dm->CDS_KAISYA, nullptr));
    ds::ClientDataSet &c = dm->CDS_KAISYA;
    EXPECT_EQ(c.state(), ds::DataSetState::Edit);
    EXPECT_EQ(c.fieldByName(S("YUBIN")).asString(), S("100-0001"));
    EXPECT_EQ(c.fieldByName(S("ADDRESS1")).asString(), S("東京都"));
    EXPECT_EQ(c.fieldByName(S("ADDRESS2")).asString(), S("千代田区"));
    EXPECT_EQ(c.fieldByName(S("ADDRESS3")).asString(), S("千代田"));
    EXPECT_EQ(c.fieldByName(S("ADDRESS4")).asString(), S("1-1"));   // untouched
    EXPECT_FALSE(dm->CDS_Q_ZIP.isActive());                            // freed with the dialog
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
        z->CB_KEN->setText(S("沖縄"));
        z->BitBtn1Click();                                    // nothing found
        EXPECT_EQ(z->RxDBGrid1->model()->rowCount(), 0);
        z->BitBtn3Click();
        EXPECT_TRUE(z->CB_KEN->text().isEmpty());
        z->E_ZIP->setText(S("001"));                          // anywhere in the code
        z->BitBtn1Click();
        EXPECT_EQ(z->SB_SHITA0->text(), S("3件"));
        EXPECT_FALSE(z->OkFlg());
        // A title click sorts by the column, then the code.
        z->RxDBGrid1->SortBy(S("SIKUTYOUSON"), S("ZIPCODE"));
        EXPECT_EQ(DM_db_m->CDS_Q_ZIP.fieldByName(S("SIKUTYOUSON")).asString(), S("千代田区"));
        EXPECT_EQ(DM_db_m->CDS_Q_ZIP.fieldByName(S("ZIPCODE")).asString(), S("100-0001"));
        QTest::keyClick(z, Qt::Key_Escape);                   // closes without a pick
        return z->result();
    });
    EXPECT_FALSE(TF_zip::PickAddress(nullptr, dm->CDS_KAISYA));
    // The first record is the dialog itself.
    EXPECT_EQ(texts(s).mid(1), (QStringList{S("検索条件を指定してください"), S("ありません")}));
    EXPECT_EQ(s.records[1].icon, Msg::IconInformation);
    EXPECT_EQ(dm->CDS_KAISYA.state(), ds::DataSetState::Browse);
    EXPECT_TRUE(dm->CDS_KAISYA.fieldByName(S("YUBIN")).isNull());
}

// A fiscal start that is no date, or whose end Firebird cannot hold, keeps
// both dates; a text CP932 cannot hold is refused once per save.
TEST_F(Company, RefusedInputKeepsTheValuesAndShowsOncePerAttempt)
{
    // Every other check passes, so the refusal is the save's only message.
    exec(S("UPDATE T_KAISYA SET SHINYA_S_TIME = '1899-12-30 22:00:00', SHINYA_E_TIME = '1899-12-30 05:00:00'"));
    auto d = openEditor();
    const QVariant start = dm->CDS_KAISYA.fieldByName(S("KISYU")).value();
    const QVariant end = dm->CDS_KAISYA.fieldByName(S("KIMATSU")).value();
    for (const char *typed : {"2024/02/30", "10000/01/01", "9999/06/01"}) {
        d->DBE_KISYU->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&d] { return d->DBE_KISYU->hasFocus(); }));
        d->DBE_KISYU->selectAll();
        QTest::sendKeyEvent(QTest::Click, d->DBE_KISYU, Qt::Key_unknown, S(typed), Qt::NoModifier);
        Msg::Script s;
        QTest::keyClick(d->DBE_KISYU, Qt::Key_Tab);
        EXPECT_EQ(texts(s), QStringList{S("日付として認識できません。")}) << typed;
        EXPECT_EQ(dm->CDS_KAISYA.fieldByName(S("KISYU")).value(), start) << typed;
        EXPECT_EQ(dm->CDS_KAISYA.fieldByName(S("KIMATSU")).value(), end) << typed;
    }
    d->DBE_KAISYA_NAME->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&d] { return d->DBE_KAISYA_NAME->hasFocus(); }));
    d->DBE_KAISYA_NAME->selectAll();
    QTest::sendKeyEvent(QTest::Click, d->DBE_KAISYA_NAME, Qt::Key_unknown, S("警備😀"), Qt::NoModifier);
    const QString refusal = S("「警備😀」はこのシステムで扱えない文字を含んでいます。（😀）");
    for (int attempt = 0; attempt < 2; ++attempt) {
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{refusal});
        EXPECT_TRUE(d->isVisible());
    }
    Msg::Script s;
    s.answer(Msg::Yes);
    d->A_CANCEL->trigger();
    EXPECT_EQ(texts(s), QStringList{S("中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。")});
    EXPECT_FALSE(d->isVisible());
}
