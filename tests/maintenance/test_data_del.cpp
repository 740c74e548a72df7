// The period deletion dialog: its default period, the checks before the run,
// the question, a failure that keeps the dialog open, and a workstation that
// already holds a transaction.
#include "maintenance/TF_data_del.h"
#include "support/WindowFixture.h"
#include "ui/DateBox.h"
#include "ui/MainLink.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace {

// Tests on this fixture start with the dialog already shown, over rows picked around its default
// period: T_TAIO_RIREKI has 2023-04-01 on the first day and 2024-04-01 one day past the end, and
// T_KYUYO has 2023-05-31 inside.
class DataDelDialog : public WindowFixture {
protected:
    DataDelDialog() : WindowFixture(u"datadel"_s) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        exec(u"UPDATE T_KAISYA SET KISYU = '2024-04-01', KIMATSU = '2025-03-31'"_s);
        // The dialog is built only after the new year is stored and Master_Open has run, so that
        // it opens on the year before it. A failure here ends SetUp with dialog still null, and
        // the test body is skipped.
        ASSERT_TRUE(lookup->Master_Open());
        exec(u"INSERT INTO T_TAIO_RIREKI (RIREKI_ID, RIREKI_DATE) VALUES ('1', '2023-04-01')"_s);
        exec(u"INSERT INTO T_TAIO_RIREKI (RIREKI_ID, RIREKI_DATE) VALUES ('2', '2024-04-01')"_s);
        exec(u"INSERT INTO T_KYUYO (KYUYO_ID, HAKKO_DATE) VALUES ('1', '2023-05-31')"_s);
        dialog = std::make_unique<TF_data_del>();
        showActive(dialog.get());
    }
    void TearDown() override
    {
        // Left to the member's destructor, the dialog would outlive the base tear-down.
        dialog.reset();
        WindowFixture::TearDown();
    }
    qint64 rows(const char *table) const
    {
        // A table name cannot be a bound parameter, so it is joined into the text; callers pass
        // literals.
        return committed(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(table)).toLongLong();
    }

    std::unique_ptr<TF_data_del> dialog;
};

TEST_F(DataDelDialog, OpensOnThePreviousFiscalYearWithNothingChosen)
{
    EXPECT_EQ(dialog->windowTitle(), u"データ削除"_s);
    EXPECT_EQ(dialog->E_S_DATE->text(), u"2023/04/01"_s);
    EXPECT_EQ(dialog->E_E_DATE->text(), u"2024/03/31"_s);
    for (QCheckBox *b : dialog->findChildren<QCheckBox *>()) EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    // The count also keeps the loop above from passing on a dialog with no check boxes.
    EXPECT_EQ(dialog->findChildren<QCheckBox *>().size(), 8);
    EXPECT_EQ(dialog->BitBtn2->text(), u"実行(&E)"_s);
}

// Each refused entry: its warning, the focus where it says, nothing deleted.
TEST_F(DataDelDialog, ChecksBeforeTheRun)
{
    // A null focus means the case does not check where the focus went.
    struct Case { bool tick; const char *from, *to; QString warning; DateBox *TF_data_del::*focus; };
    // Apart from the last, a case has one fault: no tick, month 13, or text that is no date. The
    // last has two valid dates in the wrong order, the start one day after the end.
    const Case cases[] = {
        {false, "2023/04/01", "2024/03/31", u"削除するデータを選択して下さい。"_s, nullptr},
        {true, "2023/13/01", "2024/03/31", u"日付として認識できません。"_s, &TF_data_del::E_S_DATE},
        {true, "2023/04/01", "x", u"日付として認識できません。"_s, &TF_data_del::E_E_DATE},
        {true, "2024/04/01", "2024/03/31", u"期間として正しくありません。"_s, &TF_data_del::E_S_DATE},
    };
    for (const Case &c : cases) {
        // Moves the focus away first, so a date box focused by the previous case cannot satisfy
        // the check.
        dialog->BitBtn1->setFocus();
        dialog->CB_TAIO_RIREKI->setChecked(c.tick);
        dialog->E_S_DATE->setText(QString::fromLatin1(c.from));
        dialog->E_E_DATE->setText(QString::fromLatin1(c.to));
        Msg::Script s;
        dialog->A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{c.warning}) << c.from << ' ' << c.to;
        if (c.focus) EXPECT_EQ(QApplication::focusWidget(), dialog.get()->*c.focus) << c.from << ' ' << c.to;
    }
    EXPECT_EQ(rows("T_TAIO_RIREKI"), 2);

    // No to the question changes nothing.
    dialog->E_S_DATE->setText(u"2023/04/01"_s);
    // The box is still ticked from the last case, and this one-day period holds row 1, so a run
    // despite the No would lower the count to 1.
    dialog->E_E_DATE->setText(u"2023/04/01"_s);
    Msg::Script s;
    s.answer(Msg::No);
    dialog->A_COMMIT->trigger();
    EXPECT_EQ(texts(s), QStringList{u"データを削除します。よろしいですか？"_s});
    EXPECT_EQ(rows("T_TAIO_RIREKI"), 2);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DataDelDialog, OneDayRunDeletesAndCloses)
{
    dialog->CB_TAIO_RIREKI->setChecked(true);
    dialog->E_S_DATE->setText(u"2023/04/01"_s);
    // Start and end are the same day, so row 1 goes only if both ends of the period are inclusive.
    dialog->E_E_DATE->setText(u"2023/04/01"_s);
    Msg::Script s;
    s.answer(Msg::Yes).answer(Msg::Ok);
    dialog->A_COMMIT->trigger();
    EXPECT_EQ(texts(s), (QStringList{u"データを削除します。よろしいですか？"_s, u"データの削除が完了しました。"_s}));
    EXPECT_EQ(s.records.value(1).icon, Msg::IconInformation);
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(rows("T_TAIO_RIREKI"), 1);
    EXPECT_EQ(rows("T_KYUYO"), 1);
}

TEST_F(DataDelDialog, FailureShowsTheDatabaseTextAndKeepsTheDialog)
{
    exec(u"CREATE EXCEPTION E_DATA_DEL_TEST 'refused by the test'"_s);
    // The trigger fires per deleted row, so it needs the T_KYUYO row inside the default period.
    // The exception must exist before the trigger that names it.
    exec(u"CREATE TRIGGER T_KYUYO_NO_DELETE FOR T_KYUYO BEFORE DELETE AS BEGIN EXCEPTION E_DATA_DEL_TEST; END"_s);
    dialog->CB_TAIO_RIREKI->setChecked(true);
    dialog->CB_KYUYO->setChecked(true);
    Msg::Script s;
    s.answer(Msg::Yes).answer(Msg::Ok).answer(Msg::Ok);
    dialog->A_COMMIT->trigger();
    // Fatal, because the lines below index all three records.
    ASSERT_EQ(s.records.size(), 3) << texts(s).join(u" / "_s).toStdString();
    EXPECT_TRUE(s.records[1].text.contains(u"refused by the test"_s)) << s.records[1].text.toStdString();
    EXPECT_EQ(s.records[1].icon, Msg::IconNone);
    EXPECT_EQ(s.records[2].text, u"削除エラーが発生しました。データは削除できませんでした。"_s);
    EXPECT_EQ(s.records[2].icon, Msg::IconError);
    EXPECT_TRUE(dialog->isVisible());
    // Row 1 was due for deletion too, so a count of 2 shows that the failure in T_KYUYO left
    // nothing half done.
    EXPECT_EQ(rows("T_TAIO_RIREKI"), 2);
    EXPECT_FALSE(dm->SQLC_DB.inTransaction());
}

TEST_F(DataDelDialog, HeldTransactionDoesNothingSilently)
{
    dialog->CB_TAIO_RIREKI->setChecked(true);
    dm->SQLC_DB.startTransaction();
    Msg::Script s;
    dialog->A_COMMIT->trigger();
    EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(u" / "_s).toStdString();
    // The transaction belongs to the test, so the dialog must neither commit it nor roll it back.
    EXPECT_TRUE(dm->SQLC_DB.inTransaction());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dm->SQLC_DB.rollback();
    EXPECT_EQ(rows("T_TAIO_RIREKI"), 2);
}

class DataDelMenu : public WindowFixture {
protected:
    DataDelMenu() : WindowFixture(u"datadelmenu"_s, {.mainWindow = true}) {}
};

// The main window's action shows the dialog modally and frees it afterwards.
TEST_F(DataDelMenu, ActionShowsTheDialogOnce)
{
    Msg::Script s;
    QString period;
    // The period is read while the dialog is open. With another dialog class the cast gives null,
    // period stays empty and the check below fails.
    s.dialog([&](QDialog *d) {
        auto *del = qobject_cast<TF_data_del *>(d);
        if (del) period = del->E_S_DATE->text() + u'-' + del->E_E_DATE->text();
        return int(QDialog::Rejected);
    });
    MainLink::action(u"A_DELETE"_s)->trigger();
    EXPECT_EQ(texts(s), QStringList{u"TF_data_del"_s});
    EXPECT_TRUE(s.allUsed());
    EXPECT_FALSE(period.isEmpty());
    EXPECT_FALSE(F_data_del);
}

}
