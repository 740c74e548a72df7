// The daily control window driven as a user would: opening from the menu and
// by a jump, the date field, order, filters, drawing, the activation refresh,
// and the record and placement operations with their refusals.

#include "DailyControlFixture.h"
#include "ui/DateText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

using namespace dailycontrol;

// Drives the daily control window by its actions, keys and grids on the sample day, 20 January
// 2011, which holds the records r1, r2 and r3, with r0 on the day before. The window works on data
// sets that outlive it: days() for the records, rows() for the current record's placements and
// other() for the same site's placements on another day. Changes made with exec bypass these sets,
// so tests call A_GENBA_OPENExecute to reload the day, or Master_Open for the company's settings,
// before expecting the window to react. A Msg::Script must exist before an action that may ask,
// and it records the messages in order.
TEST_F(DailyControl, OpensOnTheSampleDayKeepsItsDayAndJumpsIn)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->E_DATE->text(), u"2011/01/20"_s);
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r1, r2, r3}));
    // The first record's rows are loaded.
    ASSERT_TRUE(QTest::qWaitFor([this] { return rows().isActive(); }, 2000));
    // The placement set is read for one record at a time, by this parameter; it must hold the key
    // of the record under the cursor, here the first of the day.
    EXPECT_EQ(rows().paramByName(u"KANSEI_ID"_s).value.toString(), r1);
    EXPECT_EQ(column(rows(), "SYAIN_ID"), (QStringList{guard(1), guard(2)}));
    EXPECT_EQ(column(other(), "SYAIN_ID"), (QStringList{guard(4), guard(5), guard(6)}));
    EXPECT_EQ(w->L_MEISAI_DATE->text(), u"2011/01/19(水)"_s);
    EXPECT_EQ(w->RxDBGrid1->Model()->headerData(w->RxDBGrid1->ColumnOf(u"GENBA_NAME"_s), Qt::Horizontal).toString(),
              u"現場"_s);

    // Chosen again it comes forward on its own day.
    w->A_TOMORROWExecute();
    // The sample data has nothing on the 21st, so an empty grid shows the day really changed
    // before the menu is used again.
    EXPECT_TRUE(days().isEmpty());
    main->A(QStringLiteral("A_D_KANSEI"))->trigger();
    EXPECT_EQ(TF_d_kansei::instance(), w);
    EXPECT_EQ(w->E_DATE->text(), u"2011/01/21"_s);

    // Closed and chosen again: the sample day again.
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    // Delivers the deferred deletion that close only schedules. Without it instance() would still
    // return the old window, and open would bring that one forward instead of building a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(TF_d_kansei::instance());
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->E_DATE->text(), u"2011/01/20"_s);

    // A jump of the duty roster lands on the record and row.
    const QString row = column(rows(), "MEISAI_ID").value(0);
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString rowOfR2 = dbValue(u"SELECT MEISAI_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(r2)).toString();
    // The window is closed at this point, so Jump has to create it, load the day and then find
    // both the record and the placement row.
    EXPECT_TRUE(TF_d_kansei::Jump({.day = Day.date(), .caller = u"勤務割表"_s, .kanseiId = r2, .meisaiId = rowOfR2}));
    w = TF_d_kansei::instance();
    ASSERT_TRUE(w);
    EXPECT_EQ(days().fieldByName(u"KANSEI_ID"_s).asString(), r2);
    EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), rowOfR2);
    // A jump that names a placement leaves the keyboard in the placement grid, not in the record
    // grid.
    EXPECT_EQ(QApplication::focusWidget(), w->RxDBGrid2);
    // The caller's name is only in force during the jump; afterwards it is back to the menu's
    // value.
    EXPECT_EQ(kansei->D_KANSEI_CALLER, u"メニュー"_s);
    EXPECT_TRUE(kansei->D_KANSEI_TIMER_FLG);
    // A jump to another day of the open window.
    EXPECT_TRUE(TF_d_kansei::Jump({.day = Day.date().addDays(-1), .caller = u"管制表"_s, .genbaId = G1}));
    EXPECT_EQ(w->E_DATE->text(), u"2011/01/19"_s);
    // This jump names a site but no record, so the record is found by its site: r0 is G1's record
    // on the 19th.
    EXPECT_EQ(days().fieldByName(u"KANSEI_ID"_s).asString(), r0);
    // The key of a real placement with a 9 added matches no row, and the jump must report failure
    // instead of settling for the record alone.
    EXPECT_FALSE(TF_d_kansei::Jump({.day = Day.date(), .caller = u"管制表"_s, .kanseiId = r1, .meisaiId = row + u"9"_s}));
}

// The date field reloads the day while it is being typed in. A text that is not yet a date closes
// all three data sets, so no rows of the previous day remain under a half-typed date; a short form
// such as 2011/1/20 is accepted at once and rewritten as 2011/01/20 when the focus leaves.
TEST_F(DailyControl, DateFieldAndDateActions)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(rows().isActive());
    type(w->E_DATE, u"2011/01/"_s);
    EXPECT_FALSE(days().isActive());
    EXPECT_FALSE(rows().isActive());
    EXPECT_FALSE(other().isActive());
    {
        // "前日" on a text that is no date shows the conversion error.
        Msg::Script s;
        // The field still holds the half-typed text, so there is no day to step back from and the
        // action can only report the error.
        w->A_YESTERDAYExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
    }
    type(w->E_DATE, u"2011/1/20"_s);
    EXPECT_EQ(days().recordCount(), 3);
    w->RxDBGrid1->setFocus();
    EXPECT_EQ(w->E_DATE->text(), u"2011/01/20"_s);
    w->A_YESTERDAYExecute();
    EXPECT_EQ(w->E_DATE->text(), u"2011/01/19"_s);
    EXPECT_EQ(column(days(), "KANSEI_ID"), QStringList{r0});
    // The shared day in kansei has to follow the field, because the record and placement
    // operations work with it.
    EXPECT_EQ(kansei->D_KANSEI_DATE, Day.addDays(-1));
    // Today is the computer's date, also with the demonstration data.
    w->A_TODAYExecute();
    EXPECT_EQ(w->E_DATE->text(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
}

// A typed date taken with Enter puts the focus into the site grid, so the
// window's keys work there: F8 writes the grid's workbook.
TEST_F(DailyControl, EnterAfterATypedDateGoesToTheGridAndF8Exports)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    QList<TMultiTitleRxDBGrid *> exported;
    // Replaces the export with one that only notes which grid was handed over, so no workbook is
    // written. It takes effect through relink.
    main->link.excelExport = [&](TMultiTitleRxDBGrid *g) { exported << g; };
    main->relink();
    struct Case {
        const char *typed;
        bool taken;
    };
    for (const Case &c : {Case{"2011/1/20", true}, Case{"2011/01/19", true}, Case{"2011/01/", false}}) {
        SCOPED_TRACE(c.typed);
        // The list is shared by all cases, so it is emptied to keep one case's export from being
        // counted in the next.
        exported.clear();
        type(w->E_DATE, QString::fromLatin1(c.typed));
        QTest::keyClick(w->E_DATE, Qt::Key_Return);
        if (!c.taken) {
            // Not a date: the grids stay empty and Enter moves on as before.
            EXPECT_FALSE(days().isActive());
            // Only the leaving of the field is checked here: with no day loaded, Enter need not
            // lead to the record grid.
            EXPECT_NE(QApplication::focusWidget(), w->E_DATE);
            continue;
        }
        EXPECT_EQ(QApplication::focusWidget(), w->RxDBGrid1);
        EXPECT_EQ(kansei->D_KANSEI_DATE.date(), DateText::parse(QString::fromLatin1(c.typed)));
        // Sent to whichever widget has the focus, as a real key press would be, so the export
        // depends on Enter having moved the focus into the record grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        EXPECT_EQ(exported, QList<TMultiTitleRxDBGrid *>{w->RxDBGrid1});
    }
}

// Checks the three ways the record list is narrowed or ordered. The order setting is applied when
// the day is reloaded, the combo boxes reload by themselves, and the filters work on the records
// already loaded.
TEST_F(DailyControl, OrderConditionsAndFilters)
{
    const QString r1b = record(G1, 1, Day);   // a second record of G1
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    // By keys; G1's two records in key order.
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r1, r1b, r2, r3}));
    // By codes: C1 (G3) before C2 (G1, G2).
    main->SortOrder = u"コードNo順"_s;
    // Changing SortOrder does not touch the loaded records; the new order shows only after this
    // reload.
    w->A_GENBA_OPENExecute();
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r3, r1, r1b, r2}));
    main->SortOrder = u"登録順"_s;
    w->A_GENBA_OPENExecute();

    // Conditions: client category, work category, controller.
    w->CB_C_SYOZOKU->setCurrentText(u"官公庁"_s);
    EXPECT_EQ(column(days(), "KANSEI_ID"), QStringList{r3});
    // Entry 0 means no condition. It is chosen again before the next combo box is tried, so that
    // each condition is tested alone.
    w->CB_C_SYOZOKU->setCurrentIndex(0);
    w->CB_KANSEIKAN->setCurrentText(u"管制　一郎"_s);
    EXPECT_EQ(column(days(), "KANSEI_ID"), QStringList{r2});
    w->CB_KANSEIKAN->setCurrentIndex(0);
    // A category another user has renamed meanwhile filters nothing.
    exec(u"UPDATE T_C_SYOZOKU SET SYOZOKU_NAME = '民間企業' WHERE SYOZOKU_ID = '%1'"_s.arg(key(11)));
    // The combo box was filled when the window opened and still offers the old name. No category
    // carries it any more, and the condition is then dropped: all four records appear instead of
    // none.
    w->CB_C_SYOZOKU->setCurrentText(u"民間"_s);
    EXPECT_EQ(days().recordCount(), 4);
    w->CB_C_SYOZOKU->setCurrentIndex(0);

    // Filters, in memory; the shortage filter never keeps a cancelled record.
    ASSERT_TRUE(kansei->KANSEI_GENBA_TYUSHI(r3, false));
    // With r2 confirmed and r3 cancelled, each filter has a different set of records to pick out.
    ASSERT_TRUE(kansei->KANSEI_GENBA_K_KAKUTEI(r2, false));
    w->A_GENBA_OPENExecute();
    struct Case {
        QAction *action;
        QStringList records;
        const char *status;
    };
    // r3 has two guards planned and none placed, yet it is missing from the first list because it
    // is cancelled. r2 drops out of the first two: its one planned guard is placed and it is
    // confirmed.
    const Case cases[] = {
        {w->A_FILTER_MI, {r1, r1b}, "未配置の現場のみ"},
        {w->A_FILTER_MIKAKUTEI, {r1, r1b, r3}, "確定していない現場のみ"},
        {w->A_FILTER_TYUSHI, {r3}, "中止の現場のみ"},
        {w->A_FILTER_ALL, {r1, r1b, r2, r3}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // Each filter replaces the one before it on the same window; the last case brings back all
        // four records and clears the status text.
        c.action->trigger();
        EXPECT_EQ(column(days(), "KANSEI_ID"), c.records);
        EXPECT_EQ(w->SB_PANEL2->text(), QString::fromUtf8(c.status));
    }
    // The filter survives a reload and goes with the window.
    w->A_FILTER_TYUSHI->trigger();
    // Going forward a day and back reloads the records twice; the list must still hold only the
    // cancelled one.
    w->A_TOMORROWExecute();
    w->A_YESTERDAYExecute();
    EXPECT_EQ(column(days(), "KANSEI_ID"), QStringList{r3});
    EXPECT_TRUE(w->A_FILTER_TYUSHI->isChecked());
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The record set outlives the window, so a filter left on it would hide records from the next
    // user of the set.
    EXPECT_FALSE(days().isFiltered());
}

// One direction is kept for the whole grid and turned by each click, starting with descending. The
// first click sorts 3, 2, 1 planned guards as r1, r3, r2; the second, although on another column,
// goes ascending by site code; the third, on that column again, goes descending.
TEST_F(DailyControl, TitleClicksAlternateFromDescendingWhateverTheColumn)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    w->TitleBtnClick(u"YOTEI_SU"_s);   // 3 (G1), 1 (G2), 2 (G3)
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r1, r3, r2}));
    w->TitleBtnClick(u"GENBA_CD"_s);
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r1, r2, r3}));
    w->TitleBtnClick(u"GENBA_CD"_s);
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r3, r2, r1}));
    // The order stays over a reload.
    w->A_GENBA_OPENExecute();
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r3, r2, r1}));
}

// Gives each record one state of its own, r1 confirmed, r2 billed and r3 cancelled, and asks the
// grid's delegate for its colours and drawing directly, so nothing depends on pixels on the
// screen. Rows 0, 1 and 2 stand for r1, r2 and r3.
TEST_F(DailyControl, CellColoursAndMarks)
{
    exec(u"UPDATE T_KANSEI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'"_s.arg(r2));
    exec(u"UPDATE T_KANSEI SET TYUSHI_FLG = '中止' WHERE KANSEI_ID = '%1'"_s.arg(r3));
    exec(u"UPDATE T_KANSEI SET K_KAKUTEI_FLG = '確' WHERE KANSEI_ID = '%1'"_s.arg(r1));
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    w->E_DATE->setFocus();
    auto *cells = qobject_cast<FramedGridDelegate *>(w->RxDBGrid1->itemDelegate());
    ASSERT_TRUE(cells);
    // Asks for the colours of one cell in its unselected state, since the selection could
    // otherwise hide the colour under test.
    const auto colours = [&](int row, const char *field) {
        GridCellColors c;
        cells->cellColors(w->RxDBGrid1->Model()->index(row, w->RxDBGrid1->ColumnOf(QString::fromLatin1(field))), false, c);
        return c;
    };
    const QColor lock = main->Color(&MainSettings::LockColor);
    // The billing mark on r2 alone does not colour the row; the company's switch has to be on as
    // well.
    EXPECT_NE(colours(1, "GENBA_CD").background, lock);   // the company's billing lock is off
    exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s);
    // Reading the master data again is enough for the colour to change; the day itself is not
    // reloaded.
    ASSERT_TRUE(lookup->Master_Open());
    EXPECT_EQ(colours(1, "GENBA_CD").background, lock);
    EXPECT_EQ(colours(0, "GENBA_CD").text, QColor(0, 0, 0xFF));   // confirmed
    EXPECT_EQ(colours(2, "GENBA_CD").text, QColor(0xFF, 0, 0));   // cancelled
    // The marks and the shortage are drawn by the window.
    QImage image(100, 40, QImage::Format_RGB32);
    QPainter p(&image);
    // drawCell returns true when the window has painted the cell itself and false when it leaves
    // it to the grid, so the result tells whether a mark was due.
    const auto drawn = [&](TMultiTitleRxDBGrid *g, int row, const char *field) {
        auto *d = qobject_cast<FramedGridDelegate *>(g->itemDelegate());
        return d->drawCell(&p, QRect(0, 0, 100, 40), g->Model()->index(row, g->ColumnOf(QString::fromLatin1(field))));
    };
    EXPECT_TRUE(drawn(w->RxDBGrid1, 0, "K_KAKUTEI_FLG"));
    EXPECT_TRUE(drawn(w->RxDBGrid1, 2, "TYUSHI_FLG"));
    EXPECT_FALSE(drawn(w->RxDBGrid1, 1, "TYUSHI_FLG"));
    EXPECT_TRUE(drawn(w->RxDBGrid1, 0, "CAL_FUSOKU_SU"));   // R1: 3 planned, 2 placed
    // r2 has one guard planned and one placed, so there is no shortage to draw.
    EXPECT_FALSE(drawn(w->RxDBGrid1, 1, "CAL_FUSOKU_SU"));
    p.end();
}

// r3 is cancelled behind the window's back. Activating the window with AutoRefresh off must keep
// the old record, and with it on must show the cancellation without moving the cursor from r2.
TEST_F(DailyControl, ActivationRefreshFollowsAutoRefresh)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r2);
    ASSERT_TRUE(kansei->KANSEI_GENBA_TYUSHI(r3, false));
    main->AutoRefresh = QStringLiteral("False");
    w->FormActivate();
    EXPECT_TRUE(days().lookup(u"KANSEI_ID"_s, r3, u"TYUSHI_FLG"_s).isNull());
    main->AutoRefresh = QStringLiteral("True");
    w->FormActivate();
    EXPECT_EQ(days().lookup(u"KANSEI_ID"_s, r3, u"TYUSHI_FLG"_s).toString(), u"中止"_s);
    EXPECT_EQ(days().fieldByName(u"KANSEI_ID"_s).asString(), r2);   // the cursor stays
}

// Follows one record, r1, through confirming, the refusals a confirmed record gives, undoing and
// cancelling. The steps build on each other: the refusals need the confirmation of the first
// block, and the last block needs it undone.
TEST_F(DailyControl, ConfirmCancelAndTheirRefusals)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r1);   // planned 3, placed 2
    {
        Msg::Script s;
        s.answer(Msg::No);
        w->A_KAKUTEIExecute();
        EXPECT_EQ(texts(s), QStringList{u"隊員数が足りません。確定しますか？"_s});
        // Answering No must leave the database untouched, not just the grid.
        EXPECT_TRUE(dbValue(u"SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r1)).isNull());
        s.answer(Msg::Yes);
        w->A_KAKUTEIExecute();
        // Confirming a record also marks its placements, both of them here; the grids are checked
        // afterwards because they have to show it without a reload by the test.
        EXPECT_EQ(dbValue(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND K_KAKUTEI_FLG = '確'"_s
                              .arg(r1)).toInt(), 2);
        EXPECT_EQ(days().fieldByName(u"KANSEI_ID"_s).asString(), r1);
        EXPECT_EQ(days().fieldByName(u"K_KAKUTEI_FLG"_s).asString(), u"確"_s);
        EXPECT_EQ(column(rows(), "K_KAKUTEI_FLG"), (QStringList{u"確"_s, u"確"_s}));
    }
    // On a confirmed record, each action is refused with its own words.
    const struct {
        QAction *action;
        const char *text;
    } refusals[] = {
        {w->A_TYUSHI, "確定にした現場なので変更できません。"},
        {w->A_DELETE, "確定にした現場なので削除できません。"},
        {w->A_SYAIN_INSERT, "確定にした現場には配置できません。"},
        {w->A_SYAIN_COPY1, "確定にした現場なので配置できません。"},
        {w->A_SYAIN_COPY_ALL, "確定にした現場なので配置できません。"},
    };
    // A new script for each action keeps the recorded texts apart, so each comparison sees the
    // message of one action only.
    for (const auto &r : refusals) {
        Msg::Script s;
        r.action->trigger();
        EXPECT_EQ(texts(s), QStringList{QString::fromUtf8(r.text)}) << r.action->objectName().toStdString();
        EXPECT_EQ(s.records.value(0).icon, Msg::IconWarning);
    }
    {
        Msg::Script s;
        // The placement grid gets the focus before the removal, as it would have when a user
        // removes a guard from it.
        w->RxDBGrid2->setFocus();
        w->A_SYAIN_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{u"確定にした現場なので削除できません。"_s});
    }
    {
        // Undoing the confirmation clears the record and every row.
        Msg::Script s;
        // On a confirmed record the same action asks whether to undo the confirmation, and Yes is
        // the answer to that question.
        s.answer(Msg::Yes);
        w->A_KAKUTEIExecute();
        EXPECT_EQ(texts(s), QStringList{u"確定を取り消しますか？"_s});
        EXPECT_EQ(dbValue(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND K_KAKUTEI_FLG IS NOT NULL"_s
                              .arg(r1)).toInt(), 0);
    }
    {
        // Cancelling toggles without a question; a cancelled record short of guards is confirmed without one.
        Msg::Script s;
        w->A_TYUSHIExecute();
        EXPECT_EQ(dbValue(u"SELECT TYUSHI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r1)).toString(), u"中止"_s);
        // r1 still has two of three guards, but it is now cancelled, so the shortage question of
        // the first block must not come.
        w->A_KAKUTEIExecute();
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_EQ(dbValue(u"SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r1)).toString(), u"確"_s);
    }
}

// The lock needs both the company's switch and the mark on the record. The record is not
// confirmed, so each action must be stopped by the lock itself, with wording that fits what was
// tried: editing, deleting or placing.
TEST_F(DailyControl, BillingLockRefusesEachOperationWithItsWording)
{
    exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s);
    exec(u"UPDATE T_KANSEI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'"_s.arg(r1));
    ASSERT_TRUE(lookup->Master_Open());
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r1);
    const QString edit = u"このデータはロックされています。\r\nロックを解除しないと編集できません。"_s;
    const QString remove = u"このデータはロックされています。\r\nロックを解除しないと削除できません。"_s;
    const QString place = u"このデータはロックされています。\r\nロックを解除しないと配置できません。"_s;
    const struct {
        QAction *action;
        QString text;
    } cases[] = {{w->A_KAKUTEI, edit}, {w->A_TYUSHI, edit}, {w->A_DELETE, remove},
                 {w->A_SYAIN_INSERT, place}, {w->A_SYAIN_COPY1, place}, {w->A_SYAIN_COPY_ALL, place}};
    for (const auto &c : cases) {
        Msg::Script s;
        c.action->trigger();
        // The texts are written with CR LF but recorded with a plain line feed, so the expected
        // text is converted before comparing.
        EXPECT_EQ(texts(s), QStringList{QString(c.text).replace(u"\r\n"_s, u"\n"_s)})
            << c.action->objectName().toStdString();
    }
    // A row billing-locked by its own mark cannot be removed.
    exec(u"UPDATE T_KANSEI_MEISAI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'"_s.arg(r1));
    // The mark on the placements was written straight to the database; the rows already loaded do
    // not carry it until the day is read again.
    w->A_GENBA_OPENExecute();
    onRecord(r1);
    Msg::Script s;
    w->RxDBGrid2->setFocus();
    w->A_SYAIN_DELETEExecute();
    EXPECT_EQ(texts(s), QStringList{QString(remove).replace(u"\r\n"_s, u"\n"_s)});
}

// Goes from refused to allowed deletions on one window: results entered, pay lock, a plain
// removal, a record already gone and finally the last record of the day. Each exec sets up the
// next state, so the blocks depend on their order.
TEST_F(DailyControl, DeletingRecordsAndRemovingGuards)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    // Results on a row refuse the delete of its record and the removal of the row.
    exec(u"UPDATE T_KANSEI_MEISAI SET K_PATTERN_ID = '%1' WHERE KANSEI_ID = '%2' AND SYAIN_ID = '%3'"_s
             .arg(key(1), r1, guard(2)));
    w->A_GENBA_OPENExecute();
    onRecord(r1);
    {
        Msg::Script s;
        w->A_DELETEExecute();
        // The refusal comes without a question first: no answer is queued, and only this one text
        // is recorded.
        EXPECT_EQ(texts(s), QStringList{u"実績入力済みなので削除できません。"_s});
        ASSERT_TRUE(rows().locate(u"SYAIN_ID"_s, guard(2)));
        w->RxDBGrid2->setFocus();
        w->A_SYAIN_DELETEExecute();
        // Index 1, because the script already holds the refusal of the record's own deletion from
        // a few lines above.
        EXPECT_EQ(texts(s).value(1), u"実績入力済みなので削除できません。"_s);
    }
    // A pay-locked row is refused only while the company's pay lock is on.
    exec(u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = '1' WHERE KANSEI_ID = '%1' AND SYAIN_ID = '%2'"_s.arg(r1, guard(1)));
    w->A_GENBA_OPENExecute();
    onRecord(r1);
    ASSERT_TRUE(rows().locate(u"SYAIN_ID"_s, guard(1)));
    w->RxDBGrid2->setFocus();
    {
        Msg::Script s;
        // With the company's pay lock off, the mark on the row has no effect and the usual
        // question appears. No keeps the guard in place for the two tries that follow.
        s.answer(Msg::No);
        w->A_SYAIN_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{u"S01 警備　一郎 を削除してよろしいですか？\n\n注：この駅前工事につけた業務別手当も"
                                          "削除されますが日別手当は削除されません。"_s});
    }
    exec(u"UPDATE T_KAISYA SET K_SUMI_FLG = '1'"_s);
    // The same row is refused as soon as the switched-on lock has been read; neither the row nor
    // the day is loaded again.
    ASSERT_TRUE(lookup->Master_Open());
    {
        Msg::Script s;
        w->A_SYAIN_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{u"このデータはロックされています。\nロックを解除しないと削除できません。"_s});
    }
    exec(u"UPDATE T_KAISYA SET K_SUMI_FLG = NULL"_s);
    ASSERT_TRUE(lookup->Master_Open());
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_SYAIN_DELETEExecute();
        EXPECT_EQ(column(rows(), "SYAIN_ID"), QStringList{guard(2)});
        // The record's count of placed guards must follow the removal, from 2 to 1, without a
        // reload by the test.
        EXPECT_EQ(days().fieldByName(u"HAICHI_SU"_s).asInteger(), 1);
    }

    // A record another user deleted meanwhile: nothing to delete, no failure, gone after the refresh.
    exec(u"DELETE FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r2));
    // The record can still be chosen because the loaded list does not yet know that it was deleted
    // in the database.
    onRecord(r2);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{u"G2 倉庫 を削除してよろしいですか？"_s});
        EXPECT_FALSE(days().locate(u"KANSEI_ID"_s, r2));
    }
    // The day's last record deleted: the row grids are empty.
    exec(u"DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(r1));
    exec(u"DELETE FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r1));
    w->A_GENBA_OPENExecute();
    // Deleting r1 directly, after r2 went the same way, leaves r3 as the only record, which the
    // last block needs.
    ASSERT_EQ(column(days(), "KANSEI_ID"), QStringList{r3});
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DELETEExecute();
        EXPECT_TRUE(days().isEmpty());
        // With no record left, the placement sets may be either closed or open and empty; both
        // show the user an empty grid.
        EXPECT_TRUE(rows().isEmpty() || !rows().isActive());
        EXPECT_TRUE(other().isEmpty() || !other().isActive());
    }
}

// Tries the checks on copying a guard from the other-day panel one by one, undoing each obstacle
// before the next: retired, pay-locked, day off, placed elsewhere. Only then is a free guard
// copied. The refused tries must leave the record as it was, because the later steps count on the
// third place being open.
TEST_F(DailyControl, CopyingOneGuard)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r1);
    ASSERT_EQ(column(other(), "SYAIN_ID"), (QStringList{guard(4), guard(5), guard(6)}));
    // Chooses the guard in the other-day panel and copies him into the current record. The ASSERT
    // inside leaves only this lambda, not the test.
    const auto copy = [&](const QString &g) {
        ASSERT_TRUE(other().locate(u"SYAIN_ID"_s, g));
        w->A_SYAIN_COPY1Execute();
    };
    // Counts in the database instead of the grid, so a refused copy is proved not to have written
    // anything.
    const auto count = [&](const QString &g) {
        return dbValue(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND SYAIN_ID = '%2'"_s.arg(r1, g))
            .toInt();
    };
    // Retired on the day.
    exec(u"UPDATE T_SYAIN SET TAISYA = '2011-01-20' WHERE SYAIN_ID = '%1'"_s.arg(guard(4)));
    {
        Msg::Script s;
        copy(guard(4));
        EXPECT_EQ(texts(s), QStringList{u"退職した隊員です。配置できません。"_s});
    }
    // Takes the retirement back, so that the next refusal of the same guard can only come from the
    // pay lock.
    exec(u"UPDATE T_SYAIN SET TAISYA = NULL WHERE SYAIN_ID = '%1'"_s.arg(guard(4)));
    // A locked pay statement over the day counts only while the company's pay lock is on.
    exec(u"INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE, LOCK_FLG) VALUES ('%1', '%2', '2011-01-01',"
           " '2011-01-31', '1')"_s.arg(key(1), guard(4)));
    // The locked pay statement covers the whole of January; together with the company's switch it
    // blocks any placement of this guard on the 20th.
    exec(u"UPDATE T_KAISYA SET K_SUMI_FLG = '1'"_s);
    ASSERT_TRUE(lookup->Master_Open());
    {
        Msg::Script s;
        copy(guard(4));
        EXPECT_EQ(texts(s), QStringList{u"給与ロックした隊員です。配置できません。"_s});
    }
    exec(u"UPDATE T_KAISYA SET K_SUMI_FLG = NULL"_s);
    ASSERT_TRUE(lookup->Master_Open());
    // A day-off mark asks; No stops.
    ASSERT_TRUE(kansei->YOTEI_INSERT(guard(6), u"希望休"_s, Day));
    {
        Msg::Script s;
        s.answer(Msg::No);
        copy(guard(6));
        EXPECT_EQ(texts(s), QStringList{u"該当日に勤務できない隊員です！\n\n配置しますか？"_s});
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        EXPECT_EQ(count(guard(6)), 0);
    }
    // Placed elsewhere that day: the double-booking dialog; Esc skips.
    place(r2, G2, guard(4), 2);
    // The placement at r2 was written directly, so the day is loaded again and the cursor put back
    // on r1 before copying.
    w->A_GENBA_OPENExecute();
    onRecord(r1);
    {
        Msg::Script s;
        // Stands in for the user at the double-booking dialog. Esc gives the guard up, and the
        // count after it shows that he was not placed.
        s.dialog([](QDialog *d) {
            EXPECT_TRUE(qobject_cast<TF_d_kansei_syain_copy_chk *>(d));
            QTest::keyClick(d, Qt::Key_Escape);
            return d->result();
        });
        copy(guard(4));
        EXPECT_TRUE(s.allUsed());
        EXPECT_EQ(count(guard(4)), 0);
    }
    // Free: placed last, with the old row's affiliation; the times only while TimeCopy is on.
    kansei->SetD_KANSEI_TIME_COPY(false);
    copy(guard(5));
    EXPECT_EQ(column(rows(), "SYAIN_ID"), (QStringList{guard(1), guard(2), guard(5)}));
    EXPECT_EQ(rows().fieldByName(u"SYAIN_ID"_s).asString(), guard(5));
    // The two guards already there are followed by the new one, which gets the next number, 3, and
    // becomes the current row.
    EXPECT_EQ(rows().fieldByName(u"SORT_ID"_s).asInteger(), 3);
    EXPECT_EQ(rows().fieldByName(u"MINARAI_FLG"_s).asString(), u"＊"_s);
    // With time copying off, the new row has no times of its own; the last step of the test shows
    // the same field filled with copying on.
    EXPECT_TRUE(rows().fieldByName(u"JOBAN"_s).isNull());
    EXPECT_EQ(dbValue(u"SELECT SYOZOKU_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND SYAIN_ID = '%2'"_s
                          .arg(r1, guard(5))).toString(), key(2));
    // The record now counts three guards, the number planned; copying must update this in the
    // loaded record.
    EXPECT_EQ(days().fieldByName(u"HAICHI_SU"_s).asInteger(), 3);
    EXPECT_EQ(w->L_MEISAI_DATE->text(), u"2011/01/19(水)"_s);   // the panel stays on its day
    kansei->SetD_KANSEI_TIME_COPY(true);
    {
        Msg::Script s;
        // The day-off mark set earlier for this guard still stands, so the copy asks again, and
        // this time Yes lets it go on.
        s.answer(Msg::Yes);
        copy(guard(6));
    }
    EXPECT_EQ(rows().fieldByName(u"SYAIN_ID"_s).asString(), guard(6));
    EXPECT_EQ(rows().fieldByName(u"JOBAN"_s).asDateTime(), at(9));
    EXPECT_EQ(rows().fieldByName(u"GEBAN"_s).asDateTime(), at(17));
}

// Copies the whole other-day panel, guards 4, 5 and 6, into an emptied record, once with a guard
// declined and once with a write that fails halfway.
TEST_F(DailyControl, CopyingAllGuards)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    exec(u"DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(r1));
    w->A_GENBA_OPENExecute();
    onRecord(r1);
    // Only the middle guard gets a mark, so the test can tell skipping one guard from stopping the
    // whole copy.
    ASSERT_TRUE(kansei->YOTEI_INSERT(guard(5), u"休"_s, Day));
    {
        // One question for the guard with a mark; No skips only him.
        Msg::Script s;
        s.answer(Msg::No);
        w->A_SYAIN_COPY_ALLExecute();
        EXPECT_EQ(texts(s), QStringList{u"該当日に勤務できない隊員です！\n\n隊員名：　警備　五郎\n\n配置しますか？"_s});
        EXPECT_EQ(column(rows(), "SYAIN_ID"), (QStringList{guard(4), guard(6)}));
        // The numbers follow the guards really placed: guard 6 gets 2, and the skipped guard 5
        // leaves no gap.
        EXPECT_EQ(column(rows(), "SORT_ID"), (QStringList{u"1"_s, u"2"_s}));
        EXPECT_EQ(days().fieldByName(u"HAICHI_SU"_s).asInteger(), 2);
        EXPECT_EQ(QApplication::focusWidget(), w->RxDBGrid2);
    }
    // A write made to fail in the middle stops the copy; the guards before stay placed.
    exec(u"DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(r1));
    exec(u"DELETE FROM T_YOTEI"_s);
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // The trigger makes the insert fail for guard 5 alone: subtracting a text's length from
        // itself gives 0, and 1 divided by 0 raises a database error. Inserts for the other guards
        // pass.
        c.executeImmediate(u"CREATE TRIGGER T_TEST_FAIL FOR T_KANSEI_MEISAI ACTIVE BEFORE INSERT POSITION 0 AS"
                             " DECLARE X INTEGER; BEGIN IF (NEW.SYAIN_ID = '%1') THEN X = 1 / (CHAR_LENGTH(NEW.SYAIN_ID)"
                             " - CHAR_LENGTH(NEW.SYAIN_ID)); END"_s.arg(guard(5)));
    }
    w->A_GENBA_OPENExecute();
    onRecord(r1);
    {
        Msg::Script s;
        w->A_SYAIN_COPY_ALLExecute();
        EXPECT_EQ(texts(s), QStringList{u"登録エラーが発生しました。"_s});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconError);
        // Guard 4 was written before the failure and stays; guard 6, who comes after the failing
        // guard 5, is not tried.
        EXPECT_EQ(column(rows(), "SYAIN_ID"), QStringList{guard(4)});
        // After an error the window must still take input, otherwise the user could not go on
        // working with the day.
        EXPECT_TRUE(w->isEnabled());
    }
}

// The picker is opened from a record with one place left. Choosing one guard fills the record, so
// the picker has to close by itself and the new row has to appear in the window behind it.
TEST_F(DailyControl, PlacingFromThePicker)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r1);   // one guard short
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *p = qobject_cast<TF_kansei_syain_list *>(d);
        EXPECT_TRUE(p);
        // An ASSERT cannot be used in a lambda that returns a value, so a wrong dialog is reported
        // by the EXPECT above and left here, before the null pointer is used.
        if (!p) return int(QDialog::Rejected);
        EXPECT_EQ(p->Caller, u"管制"_s);
        EXPECT_EQ(p->GenbaId, G1);
        EXPECT_EQ(p->KanseiDate, Day);
        // The script runs in place of the dialog's own loop, so the picker is shown by hand;
        // without this the check that it has closed itself would pass for a dialog that was not
        // visible at all.
        p->show();
        EXPECT_TRUE(p->list().locate(u"SYAIN_CD"_s, u"S04"_s));
        p->Choose();
        // The record is full: the picker has closed by itself.
        EXPECT_FALSE(p->isVisible());
        return p->result();
    });
    w->A_SYAIN_INSERT->trigger();
    EXPECT_TRUE(s.allUsed());
    EXPECT_EQ(column(rows(), "SYAIN_ID"), (QStringList{guard(1), guard(2), guard(4)}));
    EXPECT_EQ(days().fieldByName(u"KANSEI_ID"_s).asString(), r1);
    // Three planned and three placed: the shortage has to fall from 1 to 0 in the loaded record.
    EXPECT_EQ(days().fieldByName(u"CAL_FUSOKU_SU"_s).asInteger(), 0);
}

// The first scripted dialog answers the site list, the second the list of old records, in the
// order the two actions are triggered below. The window's conditions are passed on to the site
// list, where a condition already set is shown but cannot be changed.
TEST_F(DailyControl, AddingSitesFromTheListsWithTheWindowsConditions)
{
    // Makes the sites eligible for the list: under contract and working on Thursdays, which is the
    // weekday of the sample day.
    exec(u"UPDATE T_GENBA SET END_FLG = '契約期間中', THU = '○'"_s);
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    w->CB_C_SYOZOKU->setCurrentText(u"民間"_s);
    Msg::Script s;
    s.dialog([this](QDialog *d) {
        auto *l = qobject_cast<TF_kansei_genba_list *>(d);
        EXPECT_TRUE(l);
        if (!l) return int(QDialog::Rejected);
        EXPECT_EQ(l->CB_C_SYOZOKU_NAME->currentText(), u"民間"_s);
        EXPECT_FALSE(l->CB_C_SYOZOKU_NAME->isEnabled());
        // No controller was chosen in the window, so this condition stays open to the user in the
        // list.
        EXPECT_TRUE(l->CB_KANSEIKAN->isEnabled());
        l->show();
        // G1 and G2 have their records; with those shown, G1 loads a second one.
        l->CB_READED->setChecked(true);
        EXPECT_TRUE(l->list().locate(u"GENBA_ID"_s, G1));
        l->Choose();
        l->reject();
        return l->result();
    });
    s.dialog([](QDialog *d) {
        EXPECT_TRUE(qobject_cast<TF_kansei_old_list *>(d));
        return int(QDialog::Rejected);
    });
    w->A_GENBA_INSERT->trigger();
    // The window still shows only the chosen client category, which leaves r3 out: r1, r2 and the
    // new record make three.
    EXPECT_EQ(days().recordCount(), 3);
    EXPECT_EQ(days().fieldByName(u"GENBA_ID"_s).asString(), G1);
    // The cursor stands on a record of G1 that is not r1, so it is on the one just added.
    EXPECT_NE(days().fieldByName(u"KANSEI_ID"_s).asString(), r1);
    w->A_GENBA_COPY->trigger();
    EXPECT_TRUE(s.allUsed());
}

// Pastes one line into the entry grid, commits it and expects the window to load the day again by
// itself once the dialog is closed.
TEST_F(DailyControl, ImportingTheEntryGridReloadsTheDay)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *g = qobject_cast<TF_d_kansei_import *>(d);
        EXPECT_TRUE(g);
        if (!g) return int(QDialog::Rejected);
        EXPECT_EQ(g->L_DATE->text(), u"2011/01/20(木)"_s);
        g->show();
        // One tab-separated line, with the site code in the first column and the guard code in the
        // fourth.
        g->Paste(u"G2\tx\tx\tS04\r\n"_s);
        // The commit asks its question while the outer script is still playing the dialog, so a
        // script of its own supplies the answer.
        Msg::Script inner;
        inner.answer(Msg::Yes);
        g->A_COMMITExecute();
        return g->result();
    });
    w->A_IMPORT->trigger();
    EXPECT_TRUE(s.allUsed());
    // The import adds a record although the site already has r2 that day, so the sample day goes
    // from three records to four.
    EXPECT_EQ(days().recordCount(), 4);
    EXPECT_EQ(dbValue(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE SYAIN_ID = '%1' AND MEISAI_DATE = '2011-01-20'"_s.arg(guard(4)))
                  .toInt(),
              1);
}

// With the two extra records G1 has four days in January: 15, 19, 20 and 23. The panel moves along
// these days only, skipping dates without a record, while the record chosen above stays the same.
TEST_F(DailyControl, BrowsingTheSitesOtherDays)
{
    const QDateTime earlier = Day.addDays(-5), later = Day.addDays(3);
    const QString re = record(G1, 1, earlier), rl = record(G1, 1, later);
    // Each extra day gets a different guard, so the panel's content as well as its date shows
    // which day is loaded.
    place(re, G1, guard(3), 1, earlier);
    place(rl, G1, guard(2), 1, later);
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r1);
    ASSERT_EQ(w->L_MEISAI_DATE->text(), u"2011/01/19(水)"_s);
    w->A_HAICHI_ZENKAIExecute();
    EXPECT_EQ(w->L_MEISAI_DATE->text(), u"2011/01/15(土)"_s);
    // At the site's earliest day the panel keeps that day.
    w->A_HAICHI_ZENKAIExecute();
    EXPECT_EQ(w->L_MEISAI_DATE->text(), u"2011/01/15(土)"_s);
    EXPECT_EQ(column(other(), "SYAIN_ID"), QStringList{guard(3)});
    w->A_HAICHI_JIKAIExecute();
    w->A_HAICHI_JIKAIExecute();
    // Two steps forward from the 15th pass the 19th and reach the 20th: the chosen record's own
    // day is not left out of the walk.
    EXPECT_EQ(w->L_MEISAI_DATE->text(), u"2011/01/20(木)"_s);
    w->A_HAICHI_JIKAIExecute();
    EXPECT_EQ(w->L_MEISAI_DATE->text(), u"2011/01/23(日)"_s);
    // Goes straight from the 23rd to the 19th, the site's nearest day before the chosen record,
    // not one step back to the 20th.
    w->A_HAICHI_TYOKUZENExecute();
    EXPECT_EQ(w->L_MEISAI_DATE->text(), u"2011/01/19(水)"_s);
}

// The window reads its settings when it opens and writes them back when it goes. One value is set
// beforehand and the totals' value is left out, which covers both a stored setting and a missing
// one.
TEST_F(DailyControl, SettingsOfTheWindow)
{
    Registry reg(MainLink::settingsKey(QStringLiteral("F_d_kansei")));
    reg.WriteString(QStringLiteral("TimeCopy"), QStringLiteral("True"));
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    // Missing: the totals hidden.
    EXPECT_FALSE(w->totalsShown());
    EXPECT_TRUE(kansei->D_KANSEI_TIME_COPY);
    w->setTotalsShown(true);
    // The totals run over the three records: 3 + 1 + 2 guards planned is 6, 2 + 1 + 0 placed is 3,
    // and the shortages 1 + 0 + 2 are 3.
    EXPECT_EQ(w->E_SUM_YOTEI_SU->text(), u"6"_s);
    EXPECT_EQ(w->E_SUM_HAICHI_SU->text(), u"3"_s);
    EXPECT_EQ(w->E_SUM_FUSOKU_SU->text(), u"3"_s);
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    // Lets the scheduled deletion run first, so that the values read next are those left behind by
    // a window that is completely gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(reg.ReadString(QStringLiteral("P_TOTAL")), u"True"_s);
    EXPECT_EQ(reg.ReadString(QStringLiteral("TimeCopy")), u"True"_s);
}

}
