// The on-duty confirmation board window on the daily control's day: opening
// from the menu, stamping through the time dialog, the find dialog, the
// settings dialog, the jumps and the window's remembered sizes.

#include "BoardFixture.h"

#include "control/TF_kado_kakunin_option.h"
#include "control/TF_kado_kakunin_search.h"

#include "platform/FontMap.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace {

using namespace dailycontrol;

// Drives the on-duty confirmation board through its own actions and dialogs and checks both the
// screen and what reached the database. Each test opens the board over the fixture's sample day,
// where a fixed clock stands in for the current time. A Msg::Script has to be in place before an
// action runs: it plays the dialogs and answers in the order they were queued, and records each
// dialog and message, so s.records[0] is often the dialog and s.records[1] the message raised
// inside it. Actions work on the board's current row, hence the locate calls before them.
TEST_F(BoardWindow, OpensFromTheMenuWithHeadingsAndCounts)
{
    TF_kado_kakunin *w = openBoard();
    ASSERT_TRUE(w);
    EXPECT_EQ(board().recordCount(), 3);   // the heading and both guards
    EXPECT_EQ(w->SB_PANEL2->text(), u"3 件"_s);
    EXPECT_EQ(w->L_TIME->text(), u"2011/01/20(木) 8:00"_s);
    // These two columns swap places when the flags are unticked: the settings test below expects
    // YOTEI_SU hidden and Y_JOBAN shown once the heading rows are gone.
    EXPECT_FALSE(w->RxDBGrid1->isColumnHidden(w->RxDBGrid1->ColumnOf(u"YOTEI_SU"_s)));
    EXPECT_TRUE(w->RxDBGrid1->isColumnHidden(w->RxDBGrid1->ColumnOf(u"Y_JOBAN"_s)));
    for (QAction *a : {w->A_SYUTSUDO, w->A_JOBAN, w->A_GEBAN, w->A_EDIT, w->A_GENBA_INFO, w->A_SYAIN_INFO,
                       w->A_SERCH, w->A_D_KANSEI})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    // The minute clock rebuilds only when the minute changes; the site leaves the board.
    exec(u"UPDATE T_GENBA SET KADO_KAKUNIN_FLG = NULL"_s);
    // The site is already off the board in the database, but 8:00 plus 30 seconds is still the
    // same minute, so the three old rows must stay. The next 30 seconds reach 8:01 and trigger the
    // rebuild.
    clock = clock.addSecs(30);
    w->T_TIMETimer();
    EXPECT_EQ(board().recordCount(), 3);
    clock = clock.addSecs(30);
    w->T_TIMETimer();
    EXPECT_EQ(board().recordCount(), 0);
    EXPECT_EQ(w->L_TIME->text(), u"2011/01/20(木) 8:01"_s);
    EXPECT_EQ(w->SB_PANEL2->text(), u"0 件"_s);
    for (QAction *a : {w->A_SYUTSUDO, w->A_JOBAN, w->A_GEBAN, w->A_EDIT, w->A_GENBA_INFO, w->A_SYAIN_INFO,
                       w->A_SERCH, w->A_D_KANSEI})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(BoardWindow, StampsThroughTheTimeDialog)
{
    // Gives r1 a planned shift that crosses midnight, the setting in which 06:00 entered below is
    // expected to be stamped on the 21st rather than the 20th.
    exec(u"UPDATE T_KANSEI SET JOBAN = '2011-01-20 22:00:00', GEBAN = '2011-01-21 06:00:00' WHERE KANSEI_ID = '%1'"_s
             .arg(r1));
    // With no planned-time option set, the dialog proposes the current time, so this 21:30 is the
    // value checked in proposed further down.
    clock = QDateTime(Day.date(), QTime(21, 30));
    TF_kado_kakunin *w = openBoard();
    ASSERT_TRUE(w);
    ASSERT_TRUE(board().locate(u"MEISAI_ID"_s, meisai(1)));

    // Cancelled: nothing written.
    {
        Msg::Script s;
        s.dialog(timeDialog(QString()));
        w->A_JOBAN->trigger();
        EXPECT_TRUE(s.allUsed());
    }
    EXPECT_TRUE(stamped("JOBAN", 1).isNull());
    // On duty at 22:00, off duty at 06:00 the next morning.
    QString proposed;
    {
        Msg::Script s;
        s.dialog(timeDialog(u"22:00"_s, &proposed));
        w->A_JOBAN->trigger();
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    EXPECT_EQ(proposed, u"21:30"_s);
    EXPECT_EQ(stamped("JOBAN", 1).toDateTime(), QDateTime(Day.date(), QTime(22, 0)));
    // The board must still stand on the same placement after the first stamp, because the off-duty
    // action that follows is run without a new locate.
    ASSERT_EQ(board().fieldByName(u"MEISAI_ID"_s).asString(), meisai(1));
    {
        Msg::Script s;
        s.dialog(timeDialog(u"06:00"_s));
        w->A_GEBAN->trigger();
    }
    EXPECT_EQ(stamped("GEBAN", 1).toDateTime(), QDateTime(Day.date().addDays(1), QTime(6, 0)));

    // A write while a transaction is open fails with the message and writes nothing.
    ASSERT_TRUE(board().locate(u"MEISAI_ID"_s, meisai(2)));
    dm->SQLC_DB.startTransaction();
    {
        Msg::Script s;
        s.dialog(timeDialog(u"22:05"_s));
        w->A_JOBAN->trigger();
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, u"登録エラーが発生しました。"_s);
        EXPECT_EQ(s.records[1].icon, Msg::IconError);
    }
    // Ends the transaction the test itself opened, before the row is checked and the next step
    // uses the connection.
    dm->SQLC_DB.rollback();
    EXPECT_TRUE(stamped("JOBAN", 2).isNull());

    // Heading rows are no placement rows: no dialog at all.
    board().first();
    // A heading row is recognised by its null MEISAI_ID. The check makes sure the board really
    // starts with one, otherwise the silent action below would prove nothing.
    ASSERT_TRUE(board().fieldByName(u"MEISAI_ID"_s).isNull());
    {
        Msg::Script s;
        w->A_SYUTSUDO->trigger();
        EXPECT_TRUE(s.records.isEmpty());
    }
}

TEST_F(BoardWindow, ProposesThePlannedTimeWhenSetAndRefusesAnEmptyField)
{
    exec(u"UPDATE T_KADO_KAKUNIN SET YOTEI_DAKOKU_FLG = '1'"_s);
    // The flag was written straight to the database, so the lookup's copy of the settings row is
    // read again before the board opens and uses it.
    lookup->CDS_T_KADO_KAKUNIN.refresh();
    TF_kado_kakunin *w = openBoard();
    ASSERT_TRUE(w);
    ASSERT_TRUE(board().locate(u"MEISAI_ID"_s, meisai(2)));
    QString proposed;
    Msg::Script s;
    // The script runs this in place of the user. Clearing the field and pressing OK has to leave
    // OkFlg false, and one step down from the cleared field has to wrap to 23:59 instead of going
    // below zero.
    s.dialog([&proposed](QDialog *d) {
        auto *t = qobject_cast<TF_kado_kakunin_dakoku *>(d);
        proposed = t->Text();
        t->E_JIKOKU->clear();
        t->BB_OK->click();   // refused, the dialog stays
        EXPECT_FALSE(t->OkFlg);
        t->UpDown1Click(-1);  // from 00:00 to 23:59
        EXPECT_EQ(t->Text(), u"23:59"_s);
        t->Button1->click();
        return int(QDialog::Rejected);
    });
    w->A_JOBAN->trigger();
    EXPECT_EQ(proposed, u"09:00"_s);
    // One record for the dialog and one for the refusal; neither the step down nor the cancel
    // button may add another.
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].icon, Msg::IconError);
    EXPECT_TRUE(stamped("JOBAN", 2).isNull());
}

TEST_F(BoardWindow, FindsGuardsFromTheTopThenNextThenTheEnd)
{
    TF_kado_kakunin *w = openBoard();
    ASSERT_TRUE(w);
    // The find dialog belongs to the board and exists before it is shown, so the script below uses
    // this pointer and ignores the dialog it is handed.
    TF_kado_kakunin_search *f = w->F_kado_kakunin_search;
    Msg::Script s;
    s.dialog([&](QDialog *) {
        f->CB_NAME->setEditText(QString());
        f->B_SERCH->click();
        f->CB_NAME->setEditText(u"郎"_s);
        f->B_SERCH->click();
        EXPECT_EQ(board().fieldByName(u"MEISAI_ID"_s).asString(), meisai(1));
        f->B_NEXT->click();
        EXPECT_EQ(board().fieldByName(u"MEISAI_ID"_s).asString(), meisai(2));
        f->B_NEXT->click();   // the end: back on the last hit
        EXPECT_EQ(board().fieldByName(u"MEISAI_ID"_s).asString(), meisai(2));
        // Searching again with the same text starts from the top and finds a row, so it adds no
        // message; it is there to check that the text is not listed twice.
        f->B_SERCH->click();
        return int(QDialog::Rejected);
    });
    // Two answers for two messages, in order: the empty search text, then the end of the search.
    // They are queued before the dialog opens because both messages appear while it is running.
    s.answer(Msg::Ok).answer(Msg::Ok);
    w->A_SERCHExecute();
    ASSERT_EQ(s.records.size(), 3);
    EXPECT_EQ(s.records[1].text, u"検索文字列を入力して下さい。"_s);
    EXPECT_EQ(s.records[1].icon, Msg::IconWarning);
    EXPECT_EQ(s.records[2].text, u"検索終了しました。"_s);
    EXPECT_EQ(s.records[2].icon, Msg::IconInformation);
    EXPECT_EQ(f->CB_NAME->count(), 1);   // a text searched twice is listed once
}

TEST_F(BoardWindow, SettingsSaveNullsAndRefuseAChangedRow)
{
    TF_kado_kakunin *w = openBoard();
    ASSERT_TRUE(w);
    // Every flag unticked: nulls; the columns follow.
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *o = qobject_cast<TF_kado_kakunin_option *>(d);
            for (QCheckBox *c : o->findChildren<QCheckBox *>()) c->setChecked(false);
            // Both values lie outside the spin boxes' ranges and are pulled to the nearest limit:
            // 99 becomes 48 and 0 becomes 1. The saved row is then checked for these limits.
            o->E_DISP_HOUR->setValue(99);
            o->E_ALERT_MIN->setValue(0);
            EXPECT_EQ(o->E_DISP_HOUR->value(), 48);
            EXPECT_EQ(o->E_ALERT_MIN->value(), 1);
            o->Button1->click();
            return o->result();
        });
        w->A_SETTING->trigger();
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KADO_KAKUNIN WHERE PAST_DAY_VISIBLE_FLG IS NULL AND"
                          " YOTEI_DAKOKU_FLG IS NULL AND JOBAN_SUMI_VISIBLE_FLG IS NULL AND TYUSHI_VISIBLE_FLG IS NULL"
                          " AND MIDASHI_VISIBLE_FLG IS NULL AND TYUSHI_JOBAN_VISIBLE_FLG IS NULL AND"
                          " TYUSHI_COUNT_FLG IS NULL AND DISP_HOUR = 48 AND ALERT_MIN = 1"_s)
                  .toInt(),
              1);
    EXPECT_TRUE(w->RxDBGrid1->isColumnHidden(w->RxDBGrid1->ColumnOf(u"YOTEI_SU"_s)));
    EXPECT_FALSE(w->RxDBGrid1->isColumnHidden(w->RxDBGrid1->ColumnOf(u"Y_JOBAN"_s)));
    // The board opened with three rows, one heading and two guards; without headings two are left.
    EXPECT_EQ(board().recordCount(), 2);   // no heading rows after the reload

    // Another workstation changed the row first: the message, the dialog stays open.
    exec(u"UPDATE T_KADO_KAKUNIN SET CAUTION_MIN = 90"_s);
    Msg::Script s;
    bool stayed = false;
    s.dialog([&stayed](QDialog *d) {
        auto *o = qobject_cast<TF_kado_kakunin_option *>(d);
        o->CB_MIDASHI_VISIBLE_FLG->setChecked(true);
        o->Button1->click();
        // Taken before Button2 closes the dialog, since afterwards the result could no longer show
        // that the failed save had left it open.
        stayed = o->result() != QDialog::Accepted && !o->CommitFlg;
        o->Button2->click();
        return int(QDialog::Rejected);
    });
    w->A_SETTING->trigger();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].text, u"登録エラーが発生しました。"_s);
    // The first save left this flag null, so null here means the refused save wrote nothing of the
    // new tick.
    EXPECT_TRUE(committed(u"SELECT MIDASHI_VISIBLE_FLG FROM T_KADO_KAKUNIN"_s).isNull());
}

TEST_F(BoardWindow, JumpsAndRights)
{
    TF_kado_kakunin *w = openBoard();
    ASSERT_TRUE(w);
    // Rights are read from the main window's menu actions: with these two disabled, the board's
    // jumps to the guard and site windows have nowhere they may go.
    main->A(u"A_M_SYAIN"_s)->setEnabled(false);
    main->A(u"A_M_GENBA"_s)->setEnabled(false);
    Msg::Script s;
    w->A_GENBA_INFO->trigger();
    // Run before the test moves to a placement row, the site jump stays silent; only the guard
    // jump on a real placement reports the missing right.
    EXPECT_TRUE(s.records.isEmpty());
    ASSERT_TRUE(board().locate(u"MEISAI_ID"_s, meisai(1)));
    w->A_SYAIN_INFO->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"実行する権限がありません。"_s);
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);

    // A row gone from the daily control meanwhile: the message.
    const QString gone = meisai(2);
    ASSERT_TRUE(board().locate(u"MEISAI_ID"_s, gone));
    exec(u"DELETE FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(gone));
    w->A_D_KANSEI->trigger();
    ASSERT_TRUE(TF_d_kansei::instance());
    // The script lives through the whole test, so the count adds up: the refused right, then the
    // failed jump. It still being two after the last jump shows that one succeeded without a
    // message.
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].text, u"ジャンプに失敗しました。"_s);
    EXPECT_EQ(s.records[1].icon, Msg::IconError);

    // The jump lands on the placement row in the daily control.
    ASSERT_TRUE(board().locate(u"MEISAI_ID"_s, meisai(1)));
    w->A_D_KANSEI->trigger();
    EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), meisai(1));
    EXPECT_EQ(s.records.size(), 2);
    EXPECT_EQ(kansei->D_KANSEI_CALLER, u"メニュー"_s);
}

TEST_F(BoardWindow, FontWidthsAndPanelsComeBack)
{
    TF_kado_kakunin *w = openBoard();
    ASSERT_TRUE(w);
    w->TB_FONT->setValue(13);
    EXPECT_EQ(w->RxDBGrid1->TitleHeight(), 42);
    // The lower grid's text is expected three sizes above the slider value, 13 giving 16, while
    // its titles take the value itself.
    EXPECT_EQ(w->RxDBGrid2->font(), FontMap::font(u"ＭＳ Ｐゴシック"_s, 16));
    EXPECT_EQ(w->RxDBGrid2->TitleFont(), FontMap::font(u"ＭＳ Ｐゴシック"_s, 13));
    w->RxDBGrid1->setColumnWidth(w->RxDBGrid1->ColumnOf(u"YOTEI_SU"_s), 33);
    w->Splitter->setSizes({150, 700, 210});
    // Switches on the saving of grid layouts, which the width of 33 expected after reopening
    // relies on.
    main->GridSave = u"True"_s;
    // The window's sub-window closes it.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) sub->close();
    else delete w;
    // Closing only schedules the window's deletion. Delivering that event now destroys it, so that
    // openBoard below builds a new window from the saved values.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(TF_kado_kakunin::instance());

    w = openBoard();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TB_FONT->value(), 13);
    EXPECT_EQ(w->ColumnWidths.YOTEI_SU_COL_WIDTH, 33);
    EXPECT_EQ(w->RxDBGrid1->columnWidth(w->RxDBGrid1->ColumnOf(u"YOTEI_SU"_s)), 33);
    EXPECT_EQ(w->Splitter->sizes().value(0), 150);
}

}
