// The daily control window driven as a user would: opening from the menu and
// by a jump, the date field, order, filters, drawing, the activation refresh,
// and the record and placement operations with their refusals.

#include "DailyControlFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

namespace {

using namespace dailycontrol;

TEST_F(DailyControl, OpensOnTheSampleDayKeepsItsDayAndJumpsIn)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->E_DATE->text(), S("2011/01/20"));
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r1, r2, r3}));
    // The first record's rows are loaded.
    ASSERT_TRUE(QTest::qWaitFor([this] { return rows().isActive(); }, 2000));
    EXPECT_EQ(rows().paramByName(L("KANSEI_ID")).value.toString(), r1);
    EXPECT_EQ(column(rows(), "SYAIN_ID"), (QStringList{guard(1), guard(2)}));
    EXPECT_EQ(column(other(), "SYAIN_ID"), (QStringList{guard(4), guard(5), guard(6)}));
    EXPECT_EQ(w->L_MEISAI_DATE->text(), S("2011/01/19(水)"));
    EXPECT_EQ(w->RxDBGrid1->Model()->headerData(w->RxDBGrid1->ColumnOf(L("GENBA_NAME")), Qt::Horizontal).toString(),
              S("現場"));

    // Chosen again it comes forward on its own day.
    w->A_TOMORROWExecute();
    EXPECT_TRUE(days().isEmpty());
    main->A(QStringLiteral("A_D_KANSEI"))->trigger();
    EXPECT_EQ(TF_d_kansei::instance(), w);
    EXPECT_EQ(w->E_DATE->text(), S("2011/01/21"));

    // Closed and chosen again: the sample day again.
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(TF_d_kansei::instance());
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->E_DATE->text(), S("2011/01/20"));

    // A jump of the duty roster lands on the record and row.
    const QString row = column(rows(), "MEISAI_ID").value(0);
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString rowOfR2 = dbValue(S("SELECT MEISAI_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'").arg(r2)).toString();
    EXPECT_TRUE(TF_d_kansei::Jump({.day = Day.date(), .caller = S("勤務割表"), .kanseiId = r2, .meisaiId = rowOfR2}));
    w = TF_d_kansei::instance();
    ASSERT_TRUE(w);
    EXPECT_EQ(days().fieldByName(L("KANSEI_ID")).asString(), r2);
    EXPECT_EQ(rows().fieldByName(L("MEISAI_ID")).asString(), rowOfR2);
    EXPECT_EQ(QApplication::focusWidget(), w->RxDBGrid2);
    EXPECT_EQ(kansei->D_KANSEI_CALLER, S("メニュー"));
    EXPECT_TRUE(kansei->D_KANSEI_TIMER_FLG);
    // A jump to another day of the open window.
    EXPECT_TRUE(TF_d_kansei::Jump({.day = Day.date().addDays(-1), .caller = S("管制表"), .genbaId = G1}));
    EXPECT_EQ(w->E_DATE->text(), S("2011/01/19"));
    EXPECT_EQ(days().fieldByName(L("KANSEI_ID")).asString(), r0);
    EXPECT_FALSE(TF_d_kansei::Jump({.day = Day.date(), .caller = S("管制表"), .kanseiId = r1, .meisaiId = row + L("9")}));
}

TEST_F(DailyControl, DateFieldAndDateActions)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(rows().isActive());
    type(w->E_DATE, S("2011/01/"));
    EXPECT_FALSE(days().isActive());
    EXPECT_FALSE(rows().isActive());
    EXPECT_FALSE(other().isActive());
    {
        // "前日" on a text that is no date shows the conversion error.
        Msg::Script s;
        w->A_YESTERDAYExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
    }
    type(w->E_DATE, S("2011/1/20"));
    EXPECT_EQ(days().recordCount(), 3);
    w->RxDBGrid1->setFocus();
    EXPECT_EQ(w->E_DATE->text(), S("2011/01/20"));
    w->A_YESTERDAYExecute();
    EXPECT_EQ(w->E_DATE->text(), S("2011/01/19"));
    EXPECT_EQ(column(days(), "KANSEI_ID"), QStringList{r0});
    EXPECT_EQ(kansei->D_KANSEI_DATE, Day.addDays(-1));
    // Today is the computer's date, also with the demonstration data.
    w->A_TODAYExecute();
    EXPECT_EQ(w->E_DATE->text(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
}

TEST_F(DailyControl, OrderConditionsAndFilters)
{
    const QString r1b = record(G1, 1, Day);   // a second record of G1
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    // By keys; G1's two records in key order.
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r1, r1b, r2, r3}));
    // By codes: C1 (G3) before C2 (G1, G2).
    main->SortOrder = S("コードNo順");
    w->A_GENBA_OPENExecute();
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r3, r1, r1b, r2}));
    main->SortOrder = S("登録順");
    w->A_GENBA_OPENExecute();

    // Conditions: client category, work category, controller.
    w->CB_C_SYOZOKU->setCurrentText(S("官公庁"));
    EXPECT_EQ(column(days(), "KANSEI_ID"), QStringList{r3});
    w->CB_C_SYOZOKU->setCurrentIndex(0);
    w->CB_KANSEIKAN->setCurrentText(S("管制　一郎"));
    EXPECT_EQ(column(days(), "KANSEI_ID"), QStringList{r2});
    w->CB_KANSEIKAN->setCurrentIndex(0);
    // A category another user has renamed meanwhile filters nothing.
    exec(S("UPDATE T_C_SYOZOKU SET SYOZOKU_NAME = '民間企業' WHERE SYOZOKU_ID = '%1'").arg(key(11)));
    w->CB_C_SYOZOKU->setCurrentText(S("民間"));
    EXPECT_EQ(days().recordCount(), 4);
    w->CB_C_SYOZOKU->setCurrentIndex(0);

    // Filters, in memory; the shortage filter never keeps a cancelled record.
    ASSERT_TRUE(kansei->KANSEI_GENBA_TYUSHI(r3, false));
    ASSERT_TRUE(kansei->KANSEI_GENBA_K_KAKUTEI(r2, false));
    w->A_GENBA_OPENExecute();
    struct Case {
        QAction *action;
        QStringList records;
        const char *status;
    };
    const Case cases[] = {
        {w->A_FILTER_MI, {r1, r1b}, "未配置の現場のみ"},
        {w->A_FILTER_MIKAKUTEI, {r1, r1b, r3}, "確定していない現場のみ"},
        {w->A_FILTER_TYUSHI, {r3}, "中止の現場のみ"},
        {w->A_FILTER_ALL, {r1, r1b, r2, r3}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        c.action->trigger();
        EXPECT_EQ(column(days(), "KANSEI_ID"), c.records);
        EXPECT_EQ(w->SB_PANEL2->text(), S(c.status));
    }
    // The filter survives a reload and goes with the window.
    w->A_FILTER_TYUSHI->trigger();
    w->A_TOMORROWExecute();
    w->A_YESTERDAYExecute();
    EXPECT_EQ(column(days(), "KANSEI_ID"), QStringList{r3});
    EXPECT_TRUE(w->A_FILTER_TYUSHI->isChecked());
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(days().isFiltered());
}

TEST_F(DailyControl, TitleClicksAlternateFromDescendingWhateverTheColumn)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    w->TitleBtnClick(L("YOTEI_SU"));   // 3 (G1), 1 (G2), 2 (G3)
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r1, r3, r2}));
    w->TitleBtnClick(L("GENBA_CD"));
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r1, r2, r3}));
    w->TitleBtnClick(L("GENBA_CD"));
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r3, r2, r1}));
    // The order stays over a reload.
    w->A_GENBA_OPENExecute();
    EXPECT_EQ(column(days(), "KANSEI_ID"), (QStringList{r3, r2, r1}));
}

TEST_F(DailyControl, CellColoursAndMarks)
{
    exec(S("UPDATE T_KANSEI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'").arg(r2));
    exec(S("UPDATE T_KANSEI SET TYUSHI_FLG = '中止' WHERE KANSEI_ID = '%1'").arg(r3));
    exec(S("UPDATE T_KANSEI SET K_KAKUTEI_FLG = '確' WHERE KANSEI_ID = '%1'").arg(r1));
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    w->E_DATE->setFocus();
    auto *cells = qobject_cast<FramedGridDelegate *>(w->RxDBGrid1->itemDelegate());
    ASSERT_TRUE(cells);
    const auto colours = [&](int row, const char *field) {
        GridCellColors c;
        cells->cellColors(w->RxDBGrid1->Model()->index(row, w->RxDBGrid1->ColumnOf(L(field))), false, c);
        return c;
    };
    const QColor lock = main->Color(&MainSettings::LockColor);
    EXPECT_NE(colours(1, "GENBA_CD").background, lock);   // the company's billing lock is off
    exec(S("UPDATE T_KAISYA SET S_SUMI_FLG = '1'"));
    ASSERT_TRUE(lookup->Master_Open());
    EXPECT_EQ(colours(1, "GENBA_CD").background, lock);
    EXPECT_EQ(colours(0, "GENBA_CD").text, QColor(0, 0, 0xFF));   // confirmed
    EXPECT_EQ(colours(2, "GENBA_CD").text, QColor(0xFF, 0, 0));   // cancelled
    // The marks and the shortage are drawn by the window.
    QImage image(100, 40, QImage::Format_RGB32);
    QPainter p(&image);
    const auto drawn = [&](TMultiTitleRxDBGrid *g, int row, const char *field) {
        auto *d = qobject_cast<FramedGridDelegate *>(g->itemDelegate());
        return d->drawCell(&p, QRect(0, 0, 100, 40), g->Model()->index(row, g->ColumnOf(L(field))));
    };
    EXPECT_TRUE(drawn(w->RxDBGrid1, 0, "K_KAKUTEI_FLG"));
    EXPECT_TRUE(drawn(w->RxDBGrid1, 2, "TYUSHI_FLG"));
    EXPECT_FALSE(drawn(w->RxDBGrid1, 1, "TYUSHI_FLG"));
    EXPECT_TRUE(drawn(w->RxDBGrid1, 0, "CAL_FUSOKU_SU"));   // R1: 3 planned, 2 placed
    EXPECT_FALSE(drawn(w->RxDBGrid1, 1, "CAL_FUSOKU_SU"));
    p.end();
}

TEST_F(DailyControl, ActivationRefreshFollowsAutoRefresh)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r2);
    ASSERT_TRUE(kansei->KANSEI_GENBA_TYUSHI(r3, false));
    main->AutoRefresh = QStringLiteral("False");
    w->FormActivate();
    EXPECT_TRUE(days().lookup(L("KANSEI_ID"), r3, L("TYUSHI_FLG")).isNull());
    main->AutoRefresh = QStringLiteral("True");
    w->FormActivate();
    EXPECT_EQ(days().lookup(L("KANSEI_ID"), r3, L("TYUSHI_FLG")).toString(), S("中止"));
    EXPECT_EQ(days().fieldByName(L("KANSEI_ID")).asString(), r2);   // the cursor stays
}

TEST_F(DailyControl, ConfirmCancelAndTheirRefusals)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r1);   // planned 3, placed 2
    {
        Msg::Script s;
        s.answer(Msg::No);
        w->A_KAKUTEIExecute();
        EXPECT_EQ(texts(s), QStringList{S("隊員数が足りません。確定しますか？")});
        EXPECT_TRUE(dbValue(S("SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(r1)).isNull());
        s.answer(Msg::Yes);
        w->A_KAKUTEIExecute();
        EXPECT_EQ(dbValue(S("SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND K_KAKUTEI_FLG = '確'")
                              .arg(r1)).toInt(), 2);
        EXPECT_EQ(days().fieldByName(L("KANSEI_ID")).asString(), r1);
        EXPECT_EQ(days().fieldByName(L("K_KAKUTEI_FLG")).asString(), S("確"));
        EXPECT_EQ(column(rows(), "K_KAKUTEI_FLG"), (QStringList{S("確"), S("確")}));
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
    for (const auto &r : refusals) {
        Msg::Script s;
        r.action->trigger();
        EXPECT_EQ(texts(s), QStringList{S(r.text)}) << r.action->objectName().toStdString();
        EXPECT_EQ(s.records.value(0).icon, Msg::IconWarning);
    }
    {
        Msg::Script s;
        w->RxDBGrid2->setFocus();
        w->A_SYAIN_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{S("確定にした現場なので削除できません。")});
    }
    {
        // Undoing the confirmation clears the record and every row.
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_KAKUTEIExecute();
        EXPECT_EQ(texts(s), QStringList{S("確定を取り消しますか？")});
        EXPECT_EQ(dbValue(S("SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND K_KAKUTEI_FLG IS NOT NULL")
                              .arg(r1)).toInt(), 0);
    }
    {
        // Cancelling toggles without a question; a cancelled record short of guards is confirmed without one.
        Msg::Script s;
        w->A_TYUSHIExecute();
        EXPECT_EQ(dbValue(S("SELECT TYUSHI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(r1)).toString(), S("中止"));
        w->A_KAKUTEIExecute();
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_EQ(dbValue(S("SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(r1)).toString(), S("確"));
    }
}

TEST_F(DailyControl, BillingLockRefusesEachOperationWithItsWording)
{
    exec(S("UPDATE T_KAISYA SET S_SUMI_FLG = '1'"));
    exec(S("UPDATE T_KANSEI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'").arg(r1));
    ASSERT_TRUE(lookup->Master_Open());
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r1);
    const QString edit = S("このデータはロックされています。\r\nロックを解除しないと編集できません。");
    const QString remove = S("このデータはロックされています。\r\nロックを解除しないと削除できません。");
    const QString place = S("このデータはロックされています。\r\nロックを解除しないと配置できません。");
    const struct {
        QAction *action;
        QString text;
    } cases[] = {{w->A_KAKUTEI, edit}, {w->A_TYUSHI, edit}, {w->A_DELETE, remove},
                 {w->A_SYAIN_INSERT, place}, {w->A_SYAIN_COPY1, place}, {w->A_SYAIN_COPY_ALL, place}};
    for (const auto &c : cases) {
        Msg::Script s;
        c.action->trigger();
        EXPECT_EQ(texts(s), QStringList{QString(c.text).replace(S("\r\n"), S("\n"))})
            << c.action->objectName().toStdString();
    }
    // A row billing-locked by its own mark cannot be removed.
    exec(S("UPDATE T_KANSEI_MEISAI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'").arg(r1));
    w->A_GENBA_OPENExecute();
    onRecord(r1);
    Msg::Script s;
    w->RxDBGrid2->setFocus();
    w->A_SYAIN_DELETEExecute();
    EXPECT_EQ(texts(s), QStringList{QString(remove).replace(S("\r\n"), S("\n"))});
}

TEST_F(DailyControl, DeletingRecordsAndRemovingGuards)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    // Results on a row refuse the delete of its record and the removal of the row.
    exec(S("UPDATE T_KANSEI_MEISAI SET K_PATTERN_ID = '%1' WHERE KANSEI_ID = '%2' AND SYAIN_ID = '%3'")
             .arg(key(1), r1, guard(2)));
    w->A_GENBA_OPENExecute();
    onRecord(r1);
    {
        Msg::Script s;
        w->A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{S("実績入力済みなので削除できません。")});
        ASSERT_TRUE(rows().locate(L("SYAIN_ID"), guard(2)));
        w->RxDBGrid2->setFocus();
        w->A_SYAIN_DELETEExecute();
        EXPECT_EQ(texts(s).value(1), S("実績入力済みなので削除できません。"));
    }
    // A pay-locked row is refused only while the company's pay lock is on.
    exec(S("UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = '1' WHERE KANSEI_ID = '%1' AND SYAIN_ID = '%2'").arg(r1, guard(1)));
    w->A_GENBA_OPENExecute();
    onRecord(r1);
    ASSERT_TRUE(rows().locate(L("SYAIN_ID"), guard(1)));
    w->RxDBGrid2->setFocus();
    {
        Msg::Script s;
        s.answer(Msg::No);
        w->A_SYAIN_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{S("S01 警備　一郎 を削除してよろしいですか？\n\n注：この駅前工事につけた業務別手当も"
                                          "削除されますが日別手当は削除されません。")});
    }
    exec(S("UPDATE T_KAISYA SET K_SUMI_FLG = '1'"));
    ASSERT_TRUE(lookup->Master_Open());
    {
        Msg::Script s;
        w->A_SYAIN_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{S("このデータはロックされています。\nロックを解除しないと削除できません。")});
    }
    exec(S("UPDATE T_KAISYA SET K_SUMI_FLG = NULL"));
    ASSERT_TRUE(lookup->Master_Open());
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_SYAIN_DELETEExecute();
        EXPECT_EQ(column(rows(), "SYAIN_ID"), QStringList{guard(2)});
        EXPECT_EQ(days().fieldByName(L("HAICHI_SU")).asInteger(), 1);
    }

    // A record another user deleted meanwhile: nothing to delete, no failure, gone after the refresh.
    exec(S("DELETE FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(r2));
    onRecord(r2);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{S("G2 倉庫 を削除してよろしいですか？")});
        EXPECT_FALSE(days().locate(L("KANSEI_ID"), r2));
    }
    // The day's last record deleted: the row grids are empty.
    exec(S("DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'").arg(r1));
    exec(S("DELETE FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(r1));
    w->A_GENBA_OPENExecute();
    ASSERT_EQ(column(days(), "KANSEI_ID"), QStringList{r3});
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DELETEExecute();
        EXPECT_TRUE(days().isEmpty());
        EXPECT_TRUE(rows().isEmpty() || !rows().isActive());
        EXPECT_TRUE(other().isEmpty() || !other().isActive());
    }
}

TEST_F(DailyControl, CopyingOneGuard)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r1);
    ASSERT_EQ(column(other(), "SYAIN_ID"), (QStringList{guard(4), guard(5), guard(6)}));
    const auto copy = [&](const QString &g) {
        ASSERT_TRUE(other().locate(L("SYAIN_ID"), g));
        w->A_SYAIN_COPY1Execute();
    };
    const auto count = [&](const QString &g) {
        return dbValue(S("SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND SYAIN_ID = '%2'").arg(r1, g))
            .toInt();
    };
    // Retired on the day.
    exec(S("UPDATE T_SYAIN SET TAISYA = '2011-01-20' WHERE SYAIN_ID = '%1'").arg(guard(4)));
    {
        Msg::Script s;
        copy(guard(4));
        EXPECT_EQ(texts(s), QStringList{S("退職した隊員です。配置できません。")});
    }
    exec(S("UPDATE T_SYAIN SET TAISYA = NULL WHERE SYAIN_ID = '%1'").arg(guard(4)));
    // A locked pay statement over the day counts only while the company's pay lock is on.
    exec(S("INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE, LOCK_FLG) VALUES ('%1', '%2', '2011-01-01',"
           " '2011-01-31', '1')").arg(key(1), guard(4)));
    exec(S("UPDATE T_KAISYA SET K_SUMI_FLG = '1'"));
    ASSERT_TRUE(lookup->Master_Open());
    {
        Msg::Script s;
        copy(guard(4));
        EXPECT_EQ(texts(s), QStringList{S("給与ロックした隊員です。配置できません。")});
    }
    exec(S("UPDATE T_KAISYA SET K_SUMI_FLG = NULL"));
    ASSERT_TRUE(lookup->Master_Open());
    // A day-off mark asks; No stops.
    ASSERT_TRUE(kansei->YOTEI_INSERT(guard(6), S("希望休"), Day));
    {
        Msg::Script s;
        s.answer(Msg::No);
        copy(guard(6));
        EXPECT_EQ(texts(s), QStringList{S("該当日に勤務できない隊員です！\n\n配置しますか？")});
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        EXPECT_EQ(count(guard(6)), 0);
    }
    // Placed elsewhere that day: the double-booking dialog; Esc skips.
    place(r2, G2, guard(4), 2);
    w->A_GENBA_OPENExecute();
    onRecord(r1);
    {
        Msg::Script s;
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
    EXPECT_EQ(rows().fieldByName(L("SYAIN_ID")).asString(), guard(5));
    EXPECT_EQ(rows().fieldByName(L("SORT_ID")).asInteger(), 3);
    EXPECT_EQ(rows().fieldByName(L("MINARAI_FLG")).asString(), S("＊"));
    EXPECT_TRUE(rows().fieldByName(L("JOBAN")).isNull());
    EXPECT_EQ(dbValue(S("SELECT SYOZOKU_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND SYAIN_ID = '%2'")
                          .arg(r1, guard(5))).toString(), key(2));
    EXPECT_EQ(days().fieldByName(L("HAICHI_SU")).asInteger(), 3);
    EXPECT_EQ(w->L_MEISAI_DATE->text(), S("2011/01/19(水)"));   // the panel stays on its day
    kansei->SetD_KANSEI_TIME_COPY(true);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        copy(guard(6));
    }
    EXPECT_EQ(rows().fieldByName(L("SYAIN_ID")).asString(), guard(6));
    EXPECT_EQ(rows().fieldByName(L("JOBAN")).asDateTime(), at(9));
    EXPECT_EQ(rows().fieldByName(L("GEBAN")).asDateTime(), at(17));
}

TEST_F(DailyControl, CopyingAllGuards)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    exec(S("DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'").arg(r1));
    w->A_GENBA_OPENExecute();
    onRecord(r1);
    ASSERT_TRUE(kansei->YOTEI_INSERT(guard(5), S("休"), Day));
    {
        // One question for the guard with a mark; No skips only him.
        Msg::Script s;
        s.answer(Msg::No);
        w->A_SYAIN_COPY_ALLExecute();
        EXPECT_EQ(texts(s), QStringList{S("該当日に勤務できない隊員です！\n\n隊員名：　警備　五郎\n\n配置しますか？")});
        EXPECT_EQ(column(rows(), "SYAIN_ID"), (QStringList{guard(4), guard(6)}));
        EXPECT_EQ(column(rows(), "SORT_ID"), (QStringList{L("1"), L("2")}));
        EXPECT_EQ(days().fieldByName(L("HAICHI_SU")).asInteger(), 2);
        EXPECT_EQ(QApplication::focusWidget(), w->RxDBGrid2);
    }
    // A write made to fail in the middle stops the copy; the guards before stay placed.
    exec(S("DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'").arg(r1));
    exec(S("DELETE FROM T_YOTEI"));
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        c.executeImmediate(S("CREATE TRIGGER T_TEST_FAIL FOR T_KANSEI_MEISAI ACTIVE BEFORE INSERT POSITION 0 AS"
                             " DECLARE X INTEGER; BEGIN IF (NEW.SYAIN_ID = '%1') THEN X = 1 / (CHAR_LENGTH(NEW.SYAIN_ID)"
                             " - CHAR_LENGTH(NEW.SYAIN_ID)); END").arg(guard(5)));
    }
    w->A_GENBA_OPENExecute();
    onRecord(r1);
    {
        Msg::Script s;
        w->A_SYAIN_COPY_ALLExecute();
        EXPECT_EQ(texts(s), QStringList{S("登録エラーが発生しました。")});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconError);
        EXPECT_EQ(column(rows(), "SYAIN_ID"), QStringList{guard(4)});
        EXPECT_TRUE(w->isEnabled());
    }
}

TEST_F(DailyControl, PlacingFromThePicker)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r1);   // one guard short
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *p = qobject_cast<TF_kansei_syain_list *>(d);
        EXPECT_TRUE(p);
        if (!p) return int(QDialog::Rejected);
        EXPECT_EQ(p->Caller, S("管制"));
        EXPECT_EQ(p->GenbaId, G1);
        EXPECT_EQ(p->KanseiDate, Day);
        p->show();
        EXPECT_TRUE(p->list().locate(L("SYAIN_CD"), S("S04")));
        p->Choose();
        // The record is full: the picker has closed by itself.
        EXPECT_FALSE(p->isVisible());
        return p->result();
    });
    w->A_SYAIN_INSERT->trigger();
    EXPECT_TRUE(s.allUsed());
    EXPECT_EQ(column(rows(), "SYAIN_ID"), (QStringList{guard(1), guard(2), guard(4)}));
    EXPECT_EQ(days().fieldByName(L("KANSEI_ID")).asString(), r1);
    EXPECT_EQ(days().fieldByName(L("CAL_FUSOKU_SU")).asInteger(), 0);
}

TEST_F(DailyControl, AddingSitesFromTheListsWithTheWindowsConditions)
{
    exec(S("UPDATE T_GENBA SET END_FLG = '契約期間中', THU = '○'"));
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    w->CB_C_SYOZOKU->setCurrentText(S("民間"));
    Msg::Script s;
    s.dialog([this](QDialog *d) {
        auto *l = qobject_cast<TF_kansei_genba_list *>(d);
        EXPECT_TRUE(l);
        if (!l) return int(QDialog::Rejected);
        EXPECT_EQ(l->CB_C_SYOZOKU_NAME->currentText(), S("民間"));
        EXPECT_FALSE(l->CB_C_SYOZOKU_NAME->isEnabled());
        EXPECT_TRUE(l->CB_KANSEIKAN->isEnabled());
        l->show();
        // G1 and G2 have their records; with those shown, G1 loads a second one.
        l->CB_READED->setChecked(true);
        EXPECT_TRUE(l->list().locate(L("GENBA_ID"), G1));
        l->Choose();
        l->reject();
        return l->result();
    });
    s.dialog([](QDialog *d) {
        EXPECT_TRUE(qobject_cast<TF_kansei_old_list *>(d));
        return int(QDialog::Rejected);
    });
    w->A_GENBA_INSERT->trigger();
    EXPECT_EQ(days().recordCount(), 3);
    EXPECT_EQ(days().fieldByName(L("GENBA_ID")).asString(), G1);
    EXPECT_NE(days().fieldByName(L("KANSEI_ID")).asString(), r1);
    w->A_GENBA_COPY->trigger();
    EXPECT_TRUE(s.allUsed());
}

TEST_F(DailyControl, ImportingTheEntryGridReloadsTheDay)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *g = qobject_cast<TF_d_kansei_import *>(d);
        EXPECT_TRUE(g);
        if (!g) return int(QDialog::Rejected);
        EXPECT_EQ(g->L_DATE->text(), S("2011/01/20(木)"));
        g->show();
        g->Paste(S("G2\tx\tx\tS04\r\n"));
        Msg::Script inner;
        inner.answer(Msg::Yes);
        g->A_COMMITExecute();
        return g->result();
    });
    w->A_IMPORT->trigger();
    EXPECT_TRUE(s.allUsed());
    EXPECT_EQ(days().recordCount(), 4);
    EXPECT_EQ(dbValue(S("SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE SYAIN_ID = '%1' AND MEISAI_DATE = '2011-01-20'").arg(guard(4)))
                  .toInt(),
              1);
}

TEST_F(DailyControl, BrowsingTheSitesOtherDays)
{
    const QDateTime earlier = Day.addDays(-5), later = Day.addDays(3);
    const QString re = record(G1, 1, earlier), rl = record(G1, 1, later);
    place(re, G1, guard(3), 1, earlier);
    place(rl, G1, guard(2), 1, later);
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r1);
    ASSERT_EQ(w->L_MEISAI_DATE->text(), S("2011/01/19(水)"));
    w->A_HAICHI_ZENKAIExecute();
    EXPECT_EQ(w->L_MEISAI_DATE->text(), S("2011/01/15(土)"));
    // At the site's earliest day the panel keeps that day.
    w->A_HAICHI_ZENKAIExecute();
    EXPECT_EQ(w->L_MEISAI_DATE->text(), S("2011/01/15(土)"));
    EXPECT_EQ(column(other(), "SYAIN_ID"), QStringList{guard(3)});
    w->A_HAICHI_JIKAIExecute();
    w->A_HAICHI_JIKAIExecute();
    EXPECT_EQ(w->L_MEISAI_DATE->text(), S("2011/01/20(木)"));
    w->A_HAICHI_JIKAIExecute();
    EXPECT_EQ(w->L_MEISAI_DATE->text(), S("2011/01/23(日)"));
    w->A_HAICHI_TYOKUZENExecute();
    EXPECT_EQ(w->L_MEISAI_DATE->text(), S("2011/01/19(水)"));
}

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
    EXPECT_EQ(w->E_SUM_YOTEI_SU->text(), S("6"));
    EXPECT_EQ(w->E_SUM_HAICHI_SU->text(), S("3"));
    EXPECT_EQ(w->E_SUM_FUSOKU_SU->text(), S("3"));
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(reg.ReadString(QStringLiteral("P_TOTAL")), S("True"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("TimeCopy")), S("True"));
}

}
