/*
 * Checks the ledger of one site, first through the engine alone and then through its window and
 * dialogs. The engine tests call GENBA_DAITYO_OPEN with a site code and a flag for issued
 * documents only, and compare the month and guard rows it leaves in its datasets. The window tests
 * reach the same call through the search dialog, a drill-down or a reactivation, so their figures
 * come from the same seed. Work that the window postpones is either run through Later or waited
 * for with a time limit.
 */
#include "LedgerFixture.h"

#include "ledgers/IssuedChoice.h"
#include "ledgers/TF_genba_daityo.h"
#include "ledgers/TF_genba_daityo_shiki.h"
#include "ledgers/TF_genba_daityo_sql.h"
#include "ui/Later.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

// Works on the engine directly and opens no ledger window.
class SiteLedger : public LedgerFixture {
protected:
    SiteLedger() : LedgerFixture(u"ledger"_s) {}
};

TEST_F(SiteLedger, MonthsFromFirstToLastDocumentWithTheTotalRow)
{
    ASSERT_TRUE(syukei->GENBA_DAITYO_OPEN(u"S01"_s, true));
    // April's cost is pay 30,000 plus extra cost 2,000, so 68,000 is left. May has only an
    // unissued invoice, yet it stays as a row of zeros because it lies between the first and last
    // month. The total row adds up the three months.
    EXPECT_EQ(monthRows(), (QStringList{u"2015/04|100000|30000|32000|68000"_s, u"2015/05|0|0|0|0"_s,
                                        u"2015/06|50000|0|0|50000"_s, u"合　計|150000|30000|32000|118000"_s}));
    ds::ClientDataSet &m = syukei->CDS_DAITYO_TMP;
    m.last();
    // The rows are numbered in sequence and the total row takes the next number, so after three
    // months it is 0000000004.
    EXPECT_EQ(m[u"SEIKYU_ID"_s].asString(), u"0000000004"_s);
    m.first();
    EXPECT_EQ(m[u"SEIKYU_ID"_s].asString(), u"0000000001"_s);
    EXPECT_EQ(syukei->CDS_GENBA[u"GENBA_CD"_s].asString(), u"S01"_s);
    EXPECT_EQ(syukei->CDS_GENBA[u"G_SYOZOKU_NAME"_s].asString(), u"交通誘導"_s);
    EXPECT_EQ(syukei->CDS_GENBA[u"C_SYOZOKU_NAME"_s].asString(), u"官公庁"_s);
    EXPECT_EQ(syukei->CDS_GENBA[u"SHIMEBI"_s].asString(), u"末日"_s);

    // All documents: the unissued invoice of 2015/05 counts.
    ASSERT_TRUE(syukei->GENBA_DAITYO_OPEN(u"S01"_s, false));
    // With the flag off May gains 7,000, which raises both total sales and total profit by that
    // amount: 150,000 becomes 157,000 and 118,000 becomes 125,000.
    EXPECT_EQ(monthRows().at(1), u"2015/05|7000|0|0|7000"_s);
    EXPECT_EQ(monthRows().at(3), u"合　計|157000|30000|32000|125000"_s);
}

TEST_F(SiteLedger, GuardsMergePlacementsWithTheWorkHistory)
{
    ASSERT_TRUE(syukei->GENBA_DAITYO_OPEN(u"S01"_s, true));
    // G1: placed 04/10 and 04/11, history 03/01, 04/20, 05/01; G2 from the history alone.
    EXPECT_EQ(guardRows(), (QStringList{u"G1|鈴木　次郎|2015/03/01|2015/05/01|5|30000"_s,
                                        u"G2|佐藤　花子|2014/10/01|2014/10/31|20|0"_s}));
}

TEST_F(SiteLedger, WorkHistoryKeyFollowsTheLargestAfterTheUpgrade)
{
    exec(u"DELETE FROM T_GENBA_RIREKI"_s);
    // The key is written by hand and not drawn from the counter, so the counter has to be brought
    // up to 12 by DB_UPDATE before the next key can be 13.
    exec(u"INSERT INTO T_GENBA_RIREKI (G_RIREKI_ID) VALUES ('0000000012')"_s);
    ASSERT_TRUE(lookup->DB_UPDATE());
    EXPECT_EQ(dm->NEW_KEY(u"STR_GET_G_RIREKI_ID"_s), u"0000000013"_s);
}

TEST_F(SiteLedger, SiteWithoutMastersOrDocumentsShowsNothingQuietly)
{
    Msg::Script s;
    // No such site: empty card, guards and months.
    EXPECT_FALSE(syukei->GENBA_DAITYO_OPEN(u"NONE"_s, true));
    EXPECT_TRUE(syukei->CDS_GENBA.isEmpty());
    EXPECT_TRUE(syukei->CDS_GENBA_SYAIN.isEmpty());
    EXPECT_TRUE(syukei->CDS_DAITYO_TMP.isEmpty());
    // A site missing its work category: no card; no documents: no months.
    EXPECT_FALSE(syukei->GENBA_DAITYO_OPEN(u"S02"_s, true));
    EXPECT_TRUE(syukei->CDS_GENBA.isEmpty());
    EXPECT_TRUE(syukei->CDS_DAITYO_TMP.isEmpty());
    EXPECT_TRUE(s.records.isEmpty());
}

class SiteLedgerWindow : public LedgerFixture {
protected:
    SiteLedgerWindow() : LedgerFixture(u"ledgerwin"_s) {}
    void TearDown() override
    {
        // The window goes before the engine it shows. Tests that use only a dialog leave w null,
        // and the delete does nothing.
        delete w;
        LedgerFixture::TearDown();
    }
    TF_genba_daityo *open()
    {
        // Meant to be called once in a test, since TearDown deletes just the window held last.
        w = new TF_genba_daityo;
        return w;
    }
    // Fills the window's own search dialog in advance, then lets the scripted answer commit it
    // when it opens. The closing checks make sure that the dialog really came up and that no other
    // box did, so a search that ends without data must also end without a message.
    void search(const QString &code, bool all = false)
    {
        w->F_sql->E_GENBA_CD->setText(code);
        (all ? w->F_sql->RB_ALL : w->F_sql->RB_SUMI)->setChecked(true);
        Msg::Script s;
        s.dialog([](QDialog *d) {
            static_cast<TF_genba_daityo_sql *>(d)->A_COMMITExecute();
            return d->result();
        });
        w->A_SQLExecute();
        EXPECT_TRUE(s.allUsed());
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    TF_genba_daityo *w = nullptr;
};

TEST_F(SiteLedgerWindow, SearchFillsCardMonthsAndGuardsAndEnablesPrint)
{
    open();
    const QString word = dm->siteWord();
    EXPECT_EQ(w->windowTitle(), word + u"台帳"_s);
    EXPECT_EQ(w->L_TITLE->text(), u"【"_s + word + u"台帳】"_s);
    EXPECT_EQ(w->A_SQL->toolTip(), u"表示する"_s + word + u"を選択します。"_s);
    EXPECT_FALSE(w->A_PRINT->isEnabled());
    EXPECT_FALSE(w->A_EXCEL->isEnabled());
    search(u"S01"_s);
    EXPECT_TRUE(w->A_PRINT->isEnabled());
    EXPECT_TRUE(w->A_EXCEL->isEnabled());
    EXPECT_EQ(w->Card.value(u"GENBA_CD"_s)->text(), u"S01"_s);
    EXPECT_EQ(w->Card.value(u"CUST_NAME"_s)->text(), u"東和建設"_s);
    EXPECT_EQ(w->L_END_FLG->text(), u"契約期間中"_s);
    // The window is never shown here, so isVisible would be false for each label; isHidden reports
    // the label's own state.
    EXPECT_FALSE(w->L_TOKUTEI->isHidden());
    EXPECT_TRUE(w->Days.value(u"MON"_s)->isChecked());
    EXPECT_FALSE(w->Days.value(u"TUE"_s)->isChecked());
    // Three months and the total row, then the two guards.
    EXPECT_EQ(w->RxDBGrid1->model()->rowCount(), 4);
    EXPECT_EQ(w->RxDBGrid2->model()->rowCount(), 2);

    // A code of no site: everything empty, no message.
    search(u"NONE"_s);
    // The second search must also clear what the first one filled in, including the label for
    // required qualifications.
    EXPECT_TRUE(w->Card.value(u"GENBA_CD"_s)->text().isEmpty());
    EXPECT_TRUE(w->L_TOKUTEI->isHidden());
    EXPECT_EQ(w->RxDBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(w->RxDBGrid2->model()->rowCount(), 0);
}

// The site dialog writes "×" for a day not worked: only "○" ticks a box.
TEST_F(SiteLedgerWindow, OnlyACircleTicksAWeekday)
{
    const QStringList days = {u"SUN"_s, u"MON"_s, u"TUE"_s, u"WED"_s, u"THU"_s, u"FRI"_s, u"SAT"_s};
    const QVariant values[] = {u"○"_s, u"×"_s, QVariant()};
    open();
    // Three turns shift circle, cross and NULL along the week, so each day holds each value once.
    // In turn 0 Sunday has the circle, Monday the cross and Tuesday NULL; in turn 1 Sunday has the
    // cross.
    for (int turn = 0; turn < 3; ++turn) {
        QString sets;
        QVariantMap params;
        for (int i = 0; i < days.size(); ++i) {
            // Builds "SUN = :SUN, MON = :MON" and so on, with the column name doubling as the
            // parameter name.
            sets += (i ? u", "_s : QString()) + days[i] + u" = :"_s + days[i];
            params.insert(days[i], values[(i + turn) % 3]);
        }
        params.insert(u"G"_s, S1);
        exec(u"UPDATE T_GENBA SET "_s + sets + u" WHERE GENBA_ID = :G"_s, params);
        search(u"S01"_s);
        for (int i = 0; i < days.size(); ++i)
            EXPECT_EQ(w->Days.value(days[i])->isChecked(), (i + turn) % 3 == 0)
                << days[i].toStdString() << " holding " << values[(i + turn) % 3].toString().toStdString();
    }
}

TEST_F(SiteLedgerWindow, FirstShowingAsksForTheSiteAfterAPause)
{
    Msg::Script s;
    bool asked = false;
    s.dialog([&asked](QDialog *d) {
        asked = qobject_cast<TF_genba_daityo_sql *>(d) != nullptr;
        return int(QDialog::Rejected);
    });
    open()->show();
    // Showing the window must return before the question is asked; the wait below then lets the
    // event loop bring it up. The refused dialog leaves the window empty and its prints disabled.
    EXPECT_FALSE(asked);
    ASSERT_TRUE(QTest::qWaitFor([&asked] { return asked; }, 3000));
    EXPECT_FALSE(w->A_PRINT->isEnabled());
    EXPECT_FALSE(w->A_EXCEL->isEnabled());
    EXPECT_EQ(w->RxDBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(w->RxDBGrid2->model()->rowCount(), 0);
}

TEST_F(SiteLedgerWindow, EmptyCodeIsRefusedAndTheChoiceOutlivesTheDialog)
{
    {
        // Each dialog lives in its own block, so it is destroyed before the next one reads the
        // stored choice. The choice is kept although this dialog was never committed successfully.
        TF_genba_daityo_sql d;
        d.E_GENBA_CD->clear();
        Msg::Script s;
        d.A_COMMITExecute();
        EXPECT_EQ(texts(s), QStringList{dm->siteWord() + u"を選択してください。"_s});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconWarning);
        EXPECT_FALSE(d.CommitFlg());
        EXPECT_TRUE(d.RB_SUMI->isChecked());   // nothing stored yet
        d.RB_ALL->setChecked(true);
    }
    {
        TF_genba_daityo_sql d;
        EXPECT_TRUE(d.RB_ALL->isChecked());
        EXPECT_EQ(Registry(MainLink::settingsKey(u"F_genba_daityo_sql"_s)).ReadString(u"TAISYO"_s), u"ALL"_s);
        d.RB_SUMI->setChecked(true);
    }
    EXPECT_EQ(Registry(MainLink::settingsKey(u"F_genba_daityo_sql"_s)).ReadString(u"TAISYO"_s), u"SUMI"_s);
}

TEST_F(SiteLedgerWindow, TitleClicksSortDescendingFirstThenReverse)
{
    open();
    exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('0000000403', 'G3', '田中　一郎')"_s);
    // Nine days put G3 between G1 with 5 and G2 with 20, so the three orders below can be told
    // apart. The guard needs a row in T_SYAIN as well as the history row.
    history(u"0000000403"_s, u"G3"_s, u"田中　一郎"_s, day(2015, 1, 5), day(2015, 1, 5), 9);
    ASSERT_TRUE(lookup->Master_Open());
    search(u"S01"_s);
    auto codes = [this] {
        QStringList out;
        for (const QString &r : guardRows()) out << r.section(u'|', 0, 0);
        return out;
    };
    // Days: G1 5, G2 20, G3 9.
    w->TitleBtnClick(u"NISSU"_s);
    EXPECT_EQ(codes(), (QStringList{u"G2"_s, u"G3"_s, u"G1"_s}));
    w->TitleBtnClick(u"NISSU"_s);
    EXPECT_EQ(codes(), (QStringList{u"G1"_s, u"G3"_s, u"G2"_s}));
    w->TitleBtnClick(u"NISSU"_s);
    EXPECT_EQ(codes(), (QStringList{u"G2"_s, u"G3"_s, u"G1"_s}));
    // The next click reverses, on whatever column: ascending codes.
    w->TitleBtnClick(u"SYAIN_CD"_s);
    // The direction is shared by all columns. The third click left it descending, so a first click
    // on another column sorts ascending.
    EXPECT_EQ(codes(), (QStringList{u"G1"_s, u"G2"_s, u"G3"_s}));
}

TEST_F(SiteLedgerWindow, ActivationRecomputesUnderAutoRefreshOnly)
{
    open();
    search(u"S01"_s);
    // Changes the June invoice in the line's total alone and leaves the header as it was, so the
    // 60,000 expected below can only come from the line.
    exec(u"UPDATE T_S_MIDASHI SET KIN_TOTAL = 60000 WHERE SEIKYU_ID = '0000000003'"_s);
    main->AutoRefresh = u"False"_s;
    w->FormActivate();
    // Runs postponed work, so the unchanged figure shows that nothing was scheduled and not merely
    // that it was late.
    Later::runPending();
    EXPECT_EQ(monthRows().at(2), u"2015/06|50000|0|0|50000"_s);
    main->AutoRefresh = u"True"_s;
    w->FormActivate();
    EXPECT_EQ(monthRows().at(2), u"2015/06|50000|0|0|50000"_s);   // not at once
    // Uses value instead of at because the list may be shorter while the months are being rebuilt;
    // a missing row then compares as an empty string.
    ASSERT_TRUE(QTest::qWaitFor([this] { return monthRows().value(2) == u"2015/06|60000|0|0|60000"_s; }, 3000));
    EXPECT_EQ(syukei->CDS_GENBA[u"GENBA_CD"_s].asString(), u"S01"_s);
    EXPECT_FALSE(w->BusyFlg);
}

TEST_F(SiteLedgerWindow, DrillDownComputesWithoutTheDialog)
{
    open();
    bool drilling = true;
    // The hook is static and outlives the window, and one of its functions refers to a local
    // variable, so it is reset as soon as the activation has returned.
    TF_genba_daityo::drillDown = {.active = [&drilling] { return drilling; },
                                  .genbaCd = [] { return u"S01"_s; },
                                  .sumiOnly = [] { return false; }};
    Msg::Script s;
    w->FormActivate();
    TF_genba_daityo::drillDown = {};
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_EQ(w->F_sql->E_GENBA_CD->text(), u"S01"_s);
    EXPECT_TRUE(w->F_sql->RB_ALL->isChecked());
    // With sumiOnly false the unissued May invoice counts, which shows that the choice reached the
    // engine as well as the radio button.
    EXPECT_EQ(monthRows().value(1), u"2015/05|7000|0|0|7000"_s);
    EXPECT_TRUE(w->A_EXCEL->isEnabled());
}

TEST_F(SiteLedgerWindow, DatabaseErrorShowsTheErrorBoxAndRestoresTheState)
{
    open();
    search(u"S01"_s);
    // The monthly allowances' amount column renamed away.
    dm->SQLC_DB.close();
    exec(u"ALTER TABLE T_KYUYO_TEATE ALTER COLUMN KINGAKU TO KINGAKU_GONE"_s);
    dm->SQLC_DB.open();
    Msg::Script s;
    w->F_sql->E_GENBA_CD->setText(u"S01"_s);
    s.dialog([](QDialog *d) {
        static_cast<TF_genba_daityo_sql *>(d)->A_COMMITExecute();
        return d->result();
    });
    w->A_SQLExecute();
    // Two records in all, the error box last.
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records.at(1).icon, Msg::IconError);
    // The failure must leave nothing half done: the busy flag is down, the grid's dataset is
    // released and no wait cursor remains.
    EXPECT_FALSE(w->BusyFlg);
    EXPECT_FALSE(syukei->CDS_DAITYO_TMP.controlsDisabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(SiteLedgerWindow, FormulaDialogShowsTheFourFormulas)
{
    TF_genba_daityo_shiki d;
    EXPECT_EQ(d.windowTitle(), u"利益の計算式"_s);
    QStringList texts;
    // findChildren searches nested widgets too, so the labels are found however the dialog groups
    // them, and their order does not matter.
    for (QLabel *l : d.findChildren<QLabel *>()) texts << l->text();
    for (const QString &t : {u"①請求金額 ="_s, u"②請求時値引金額 ="_s, u"③給与金額 ="_s, u"④粗利益 ="_s,
                             u"請求書の値引前合計金額"_s, u"実働時間合計"_s})
        EXPECT_TRUE(texts.contains(t)) << t.toStdString();
}
