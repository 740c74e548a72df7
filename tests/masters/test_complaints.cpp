// The complaint register: the complaint dialog and the list window with its
// conditions.
#include "masters/TF_genba_list.h"
#include "masters/TF_kujyo.h"
#include "masters/TF_kujyo_sql.h"
#include "masters/TF_kujyo_sub.h"
#include "SearchListScript.h"
#include "support/StatementWatch.h"
#include "ComplaintsFixture.h"
#include "support/WindowFixture.h"

#include "ui/ConditionDialog.h"
#include "ui/DbTextControls.h"

#include <QComboBox>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

using namespace searchscript;



// An empty first argument opens a new complaint and the second presets the client, so both the
// client code and the name looked up from it have to be there before anything is typed.
TEST_F(Complaints, NewComplaintStartsNowWithTheCallersClient)
{
    // One second of slack keeps the later comparison from failing if the stored time loses its
    // fraction of a second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    auto d = dialog({}, key(2));
    EXPECT_EQ(d->windowTitle(), u"苦情処理簿登録"_s);
    EXPECT_EQ(d->DBE_CUST_ID->text(), u"002"_s);
    EXPECT_EQ(d->DBE_CUST_NAME->text(), u"契約先2"_s);
    // The date field holds midnight of today, while the time field compared below carries today's
    // date together with the clock time.
    EXPECT_EQ(DM_db_m->CDS_KUJYO.fieldByName(u"U_DATE"_s).value().toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    const QDateTime time = DM_db_m->CDS_KUJYO.fieldByName(u"U_TIME"_s).value().toDateTime();
    EXPECT_GE(time, before);
    EXPECT_TRUE(d->DBE_GENBA_ID->toolTip().startsWith(u"現場のコード番号"_s));
    EXPECT_GE(d->height(), 617);
    EXPECT_LE(d->minimumWidth(), 375);
    // The new record sits in the data module's CDS_KUJYO and not in the dialog, so the test backs
    // out of it before leaving.
    d->CANCEL_SUB();
}

TEST_F(Complaints, ChecksInOrder)
{
    struct Case { QVariant date, client, site; const char *message; };
    // Each row spoils one field and leaves the other two filled, so the message points to that
    // field alone. A client key that is set but unknown, key(9), gets the same refusal as an empty
    // one.
    const Case cases[] = {
        {QVariant(), key(1), key(1), "受付日を入力してください。"},
        {day(2011, 1, 5), QVariant(), key(1), "契約先を入力して下さい。"},
        {day(2011, 1, 5), key(9), key(1), "契約先を入力して下さい。"},
        {day(2011, 1, 5), key(1), QVariant(), "現場を入力して下さい。"},
    };
    for (const Case &c : cases) {
        // A fresh script for each case, so the messages compared below come from this save only.
        Msg::Script s;
        auto d = dialog();
        set("U_DATE", c.date);
        set("CUST_ID", c.client);
        set("GENBA_ID", c.site);
        EXPECT_FALSE(d->Save()) << c.message;
        // Comparing the whole list also catches a second message after the first refusal.
        EXPECT_EQ(texts(s), QStringList{QString::fromUtf8(c.message)});
        d->CANCEL_SUB();
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KUJYO"_s).toInt(), 0);
}

// The first save into an empty table must give 1, padded with zeros to ten digits.
TEST_F(Complaints, KeyIsTheLargestPlusOneAtEachSave)
{
    {
        auto d = dialog();
        fillIn();
        ASSERT_TRUE(d->Save());
        EXPECT_EQ(committed(u"SELECT KUJYO_ID FROM T_KUJYO"_s).toString(), u"0000000001"_s);
        EXPECT_EQ(committed(u"SELECT TABLE_NAME || '/' || BIKOU FROM T_LOG"_s).toString(), u"苦情処理簿/近隣住民"_s);
    }
    // Moving the only row to 41 tells the rules apart: largest plus one gives 42, whereas a row
    // count or a running counter would give 2.
    exec(u"UPDATE T_KUJYO SET KUJYO_ID = '0000000041'"_s);
    auto d = dialog();
    fillIn();
    ASSERT_TRUE(d->Save());
    EXPECT_EQ(value("KUJYO_ID"), u"0000000042"_s);
}

// Covers two ways a save can fail in the database: the row was changed by someone else, and the
// new key was taken by someone else. In both the dialog stays open with the typed values.
TEST_F(Complaints, SaveFailuresKeepTheValuesAndTheNextSaveDrawsAgain)
{
    addComplaint(1, day(2011, 1, 5), 1, u"近隣住民"_s, u"うるさい"_s, u"担当A"_s);
    // A change by another user meanwhile.
    {
        Msg::Script s;
        auto d = dialog(key(1));
        EXPECT_EQ(d->DBE_GENBA_NAME->text(), u"現場1"_s);
        // Showing the site name on opening must not count as a change to the record.
        EXPECT_EQ(DM_db_m->CDS_KUJYO.changeCount(), 0);
        d->DBM_GENIN->setPlainText(u"原因"_s);
        d->DBM_GENIN->updateRecord();
        // The other user changes NAIYO while the dialog changed GENIN; the save is refused
        // although the columns differ.
        exec(u"UPDATE T_KUJYO SET NAIYO = '他の人' WHERE KUJYO_ID = :I"_s, {{u"I"_s, key(1)}});
        d->A_COMMITExecute();
        EXPECT_EQ(texts(s), QStringList{u"登録エラーが発生しました。"_s});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(value("GENIN"), u"原因"_s);
        // COALESCE turns the NULL into '-', so an unwritten cause is a visible value to compare.
        EXPECT_EQ(committed(u"SELECT COALESCE(GENIN, '-') FROM T_KUJYO"_s).toString(), u"-"_s);
        d->CANCEL_SUB();
    }
    // Two new complaints drawing the same key: another workstation has
    // inserted key 2 and commits while this save waits on it.
    Msg::Script s;
    auto d = dialog();
    fillIn();
    d->DBM_NAIYO->setPlainText(u"同時登録"_s);
    fb::Connection other;
    other.setDatabase(path);
    other.open();
    // Held by pointer so that the thread below can commit it. Until then key 2 is inserted but not
    // committed: the save sees 1 as the largest key, draws 2 as well and has to wait.
    auto tr = std::make_unique<fb::TransactionGuard>(other);
    {
        fb::Query q(other, u"INSERT INTO T_KUJYO (KUJYO_ID, SHINKOKUSYA_NAME) VALUES ('0000000002', '他の端末')"_s);
        q.exec();
    }
    // The other workstation commits once the save is seen waiting on its key
    // in the engine's monitoring tables.
    const QString database = path;
    // Written by the thread and read here, hence atomic.
    std::atomic<bool> seen = false;
    // The save blocks the test's own thread, so the commit must come from another one, with its
    // own connection for watching. It commits whether or not the wait was seen, so the save isn't
    // left hanging.
    std::thread commitLater([&tr, &seen, database] {
        fb::Connection watch;
        watch.setDatabase(database);
        watch.open();
        seen = waitForActiveStatement(watch, u"T_KUJYO"_s);
        tr->commit();
    });
    d->A_COMMITExecute();
    // Joined before the result is read and while the transaction captured by reference still
    // exists.
    commitLater.join();
    EXPECT_TRUE(seen);
    // The taken key, told as the database refused it.
    ASSERT_EQ(texts(s).size(), 1);
    EXPECT_EQ(texts(s)[0], u"同じデータがすでに登録されています。"_s);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(value("NAIYO"), u"同時登録"_s);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KUJYO WHERE NAIYO = '同時登録'"_s).toInt(), 0);
    // Again: the key is drawn anew.
    d->A_COMMITExecute();
    EXPECT_TRUE(d->CommitFlg());
    // Keys 1 and 2 are committed by now, so the second attempt draws 3.
    EXPECT_EQ(committed(u"SELECT KUJYO_ID FROM T_KUJYO WHERE NAIYO = '同時登録'"_s).toString(), key(3));
}

TEST_F(Complaints, TypedTimeIsCheckedAndTheOldValueKept)
{
    auto d = dialog();
    set("U_TIME", QDateTime(QDate(1899, 12, 31), QTime(10, 30)));
    // The value was set in the dataset directly, so the edit has to fetch it.
    d->DBE_U_TIME->reload();
    Msg::Script s;
    d->DBE_U_TIME->setFocus();
    d->DBE_U_TIME->setText(u"25:99:00"_s);
    // Qt's setText doesn't emit textEdited; it is emitted by hand so the text counts as typed.
    emit d->DBE_U_TIME->textEdited(d->DBE_U_TIME->text());
    d->DBE_U_TIME->updateRecord();
    EXPECT_EQ(texts(s), QStringList{u"入力した値は時刻として正しくありません。"_s});
    EXPECT_EQ(DM_db_m->CDS_KUJYO.fieldByName(u"U_TIME"_s).value().toDateTime().time(), QTime(10, 30));
    d->DBE_U_TIME->reload();
    d->CANCEL_SUB();
}

TEST_F(Complaints, SitePickerListsTheComplaintsClientsSites)
{
    auto d = dialog({}, key(1));
    Msg::Script s;
    QStringList listed;
    // Runs while the picker is open inside A_GENBA_LISTExecute and plays the user: reads the list,
    // moves to G2 and chooses it.
    s.dialog([&](QDialog *p) {
        auto *picker = qobject_cast<TF_genba_list *>(p);
        // Any other dialog is turned away, which leaves the list empty and fails the check below.
        if (!picker) return int(QDialog::Rejected);
        listed = keys(picker->list(), "GENBA_CD");
        picker->list().locate(u"GENBA_CD"_s, u"G2"_s);
        picker->Choose();
        return picker->result();
    });
    d->A_GENBA_LISTExecute();
    EXPECT_EQ(listed, (QStringList{"G1", "G2"}));
    EXPECT_EQ(d->DBE_GENBA_NAME->text(), u"現場2"_s);
    // A typed code of another client's site is taken.
    d->DBE_GENBA_ID->setFocus();
    d->DBE_GENBA_ID->setText(u"G3"_s);
    emit d->DBE_GENBA_ID->textEdited(u"G3"_s);
    d->DBE_GENBA_ID->updateRecord();
    // The user types the site's code, G3, but the record stores its key.
    EXPECT_EQ(value("GENBA_ID"), key(3));
    EXPECT_EQ(d->DBE_GENBA_NAME->text(), u"現場3"_s);
    d->CANCEL_SUB();
}

// ------------------------------------------------------------ list window


TEST_F(ComplaintList, CancelledFirstConditionsLeaveTheListEmpty)
{
    Msg::Script s;
    s.dialog([](QDialog *) { return int(QDialog::Rejected); });
    TF_kujyo w;
    showActive(&w);
    // The condition dialog comes up by itself once the window is shown, so the event loop has to
    // run until the script has recorded it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.records.isEmpty(); }, 3000));
    EXPECT_EQ(s.records[0].text, u"TF_kujyo_sql"_s);
    EXPECT_FALSE(w.list().isActive());
    for (QAction *a : {w.A_INSERT, w.A_LOAD, w.A_DELETE, w.A_PRINT, w.A_EXCEL}) EXPECT_FALSE(a->isEnabled());
    // The site column and condition row carry the company's word.
    EXPECT_EQ(w.RxDBGrid1->Columns().value(2).title, u"現場"_s);
    EXPECT_EQ(w.Conditions()->row(5).edit->toolTip(), u"現場のコード番号を入力します。"_s);
}

TEST_F(ComplaintList, ConditionsAsATableOfCases)
{
    using namespace ConditionOp;
    // A case without a refusal must list exactly the given complaints; one with a refusal must
    // show that message.
    struct Case {
        const char *what;
        std::function<void(ConditionDialog &)> set;
        QList<int> listed;
        const char *refusal = nullptr;
    };
    const Case cases[] = {
        {"nothing", [](ConditionDialog &) {}, {1, 2, 3, 4}},
        {"empty complainant, である", [](ConditionDialog &c) { tick(c, 1, {}, Is); }, {2}},
        {"empty complainant, でない", [](ConditionDialog &c) { tick(c, 1, {}, IsNot); }, {1, 3, 4}},
        {"content holds 警備", [](ConditionDialog &c) { tick(c, 6, u"警備"_s, Contains); }, {1, 3}},
        {"work category 2", [](ConditionDialog &c) { tick(c, 3, u"2"_s, Is); }, {2}},
        {"unknown client, である", [](ConditionDialog &c) { tick(c, 4, u"999"_s, Is); }, {}},
        {"unknown client, でない", [](ConditionDialog &c) { tick(c, 4, u"999"_s, IsNot); }, {1, 2, 3, 4}},
        {"site G3", [](ConditionDialog &c) { tick(c, 5, u"G3"_s, Is); }, {3, 4}},
        {"person not 担当A", [](ConditionDialog &c) { tick(c, 7, u"担当A"_s, IsNot); }, {2}},
        {"one day", [](ConditionDialog &c) { tick(c, 0, u"2011/01/10"_s, {}, u"2011/01/10"_s); }, {2, 3}},
        {"reversed range", [](ConditionDialog &c) { tick(c, 0, u"2011/01/11"_s, {}, u"2011/01/10"_s); }, {},
         "集計期間として正しくありません。"},
        {"unreadable date", [](ConditionDialog &c) { tick(c, 0, u"1月"_s, {}, u"2011/01/10"_s); }, {},
         "日付として認識できません。"},
    };
    // One window serves all cases, so each search starts from the list the case before it left.
    TF_kujyo w;
    for (const Case &c : cases) {
        Msg::Script s;
        conditions(s, c.set);
        const QStringList before = keys(w.list(), "KUJYO_ID");
        w.A_SQLExecute();
        if (c.refusal) {
            // Entry 0 is the condition dialog itself and entry 1 the message; value() gives an
            // empty string when no message came.
            EXPECT_EQ(texts(s).value(1), QString::fromUtf8(c.refusal)) << c.what;
            // A refused condition leaves the earlier list standing, so "reversed range" still
            // shows complaints 2 and 3 from "one day".
            EXPECT_EQ(keys(w.list(), "KUJYO_ID"), before) << c.what;
            continue;
        }
        EXPECT_EQ(texts(s).size(), 1) << c.what;   // the dialog alone
        QStringList expected;
        for (int id : c.listed) expected << key(id);
        EXPECT_EQ(keys(w.list(), "KUJYO_ID"), expected) << c.what;
        // After a search the cursor stands on the last row; an empty result has none to compare.
        if (!expected.isEmpty()) EXPECT_EQ(w.list().fieldByName(u"KUJYO_ID"_s).asString(), expected.last());
    }
}

TEST_F(ComplaintList, DeleteAndTitleSort)
{
    TF_kujyo w;
    Msg::Script s;
    conditions(s, [](ConditionDialog &) {});
    w.A_SQLExecute();
    // The site column sorts by reading, descending first.
    w.TitleBtnClick(u"GENBA_NAME"_s);
    // Complaints 3 and 4 share site G3, so it appears twice.
    EXPECT_EQ(keys(w.list(), "GENBA_CD"), (QStringList{"G3", "G3", "G2", "G1"}));
    // The answer is queued before the delete asks its question.
    s.answer(Msg::Yes);
    w.list().first();
    w.A_DELETEExecute();
    EXPECT_EQ(texts(s).last(), u"選択している苦情処理簿を削除してよろしいですか？"_s);
    // Four complaints less the deleted one, without searching again.
    EXPECT_EQ(w.list().recordCount(), 3);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '苦情処理簿' AND LOG_STATE = '削除'"_s).toInt(), 1);
}

}
