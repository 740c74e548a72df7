// The contact history: response categories (picker and dialog), the entry
// dialog and the list window with its conditions.
#include "masters/TF_r_kubun_list.h"
#include "masters/TF_r_kubun_sub.h"
#include "masters/TF_taio_rireki.h"
#include "masters/TF_taio_rireki_sql.h"
#include "masters/TF_taio_rireki_sub.h"
#include "SearchListScript.h"
#include "ContactsFixture.h"
#include "support/WindowFixture.h"

#include "ui/ConditionDialog.h"
#include "ui/DbTextControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

using namespace searchscript;



// ------------------------------------------------------------ categories

TEST_F(Contacts, CategoryKeysFollowTheLargestInUse)
{
    {
        Msg::Script s;
        auto d = kindDialog();
        set(DM_db_m->CDS_R_KUBUN, "R_KUBUN_CD", u"01"_s);
        set(DM_db_m->CDS_R_KUBUN, "R_KUBUN_NAME", u"訪問"_s);
        ASSERT_TRUE(d->Save());
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_EQ(committed(u"SELECT R_KUBUN_ID FROM T_R_KUBUN"_s).toString(), u"0000000001"_s);
        EXPECT_EQ(committed(u"SELECT TABLE_NAME FROM T_LOG"_s).toString(), u"対応履歴・区分マスタ"_s);
    }
    // Keys 1 and 7 in use, 1 deleted: the next is 8.
    addKind(7, "07", "電話");
    // Key 7 is then the only one left. Counting rows would give 2 and filling the first gap would
    // give 1, a key already used by the deleted category; the expected 8 is the largest key plus
    // one.
    exec(u"DELETE FROM T_R_KUBUN WHERE R_KUBUN_ID = '0000000001'"_s);
    auto d = kindDialog();
    set(DM_db_m->CDS_R_KUBUN, "R_KUBUN_CD", u"08"_s);
    set(DM_db_m->CDS_R_KUBUN, "R_KUBUN_NAME", u"見積"_s);
    ASSERT_TRUE(d->Save());
    EXPECT_EQ(committed(u"SELECT R_KUBUN_ID FROM T_R_KUBUN WHERE R_KUBUN_CD = '08'"_s).toString(), key(8));
}

// Runs five saves against a table that holds the single category 01 訪問. Four are refused with one
// warning; the last edits that very row and must pass, so a category is not taken for a duplicate
// of itself.
TEST_F(Contacts, CategoryChecks)
{
    addKind(1, "01", "訪問");
    // An empty id opens a new category; otherwise id and openedCd name the row being edited and
    // the code it had when opened. An empty message stands for a save that succeeds.
    struct Case { const char *what, *id, *openedCd, *code, *name, *message; };
    const Case cases[] = {
        {"no code", "", "", " ", "新区分", "コードNoを入力して下さい。"},
        {"no name", "", "", "02", "  ", "対応区分を入力してください。"},
        {"duplicate code", "", "", "01", "新区分", "No： 01 はすでに登録されています。"},
        {"duplicate name, blanks trimmed", "", "", "02", " 訪問 ", "訪問 はすでに登録されています。"},
        {"own code and name kept", "0000000001", "01", "01", "訪問", ""},
    };
    for (const Case &c : cases) {
        Msg::Script s;
        auto d = kindDialog(QString::fromUtf8(c.id), QString::fromUtf8(c.openedCd));
        set(DM_db_m->CDS_R_KUBUN, "R_KUBUN_CD", QString::fromUtf8(c.code));
        set(DM_db_m->CDS_R_KUBUN, "R_KUBUN_NAME", QString::fromUtf8(c.name));
        // The values went straight into the dataset, past the controls, so the controls are
        // reloaded to show them before Save runs.
        for (DataControl *dc : DataControl::controlsIn(d.get())) dc->reload();
        const bool saved = d->Save();
        EXPECT_EQ(saved, QByteArray(c.message).isEmpty()) << c.what;
        if (!saved) {
            ASSERT_EQ(s.records.size(), 1) << c.what;
            EXPECT_EQ(s.records[0].text, QString::fromUtf8(c.message)) << c.what;
            EXPECT_EQ(s.records[0].icon, Msg::IconWarning) << c.what;
            // The refused record is still being edited in DM_db_m, which the next case's dialog
            // shares, so the edit is dropped here.
            d->CANCEL_SUB();
        }
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_R_KUBUN"_s).toInt(), 1);
}

// The numbering action proposes the largest code plus one and keeps its width: 007 gives 008 and
// 02 gives 03. Codes compare as numbers, since by text 9 would be above 10 and the proposal would
// be 10 again instead of 11. Without codes it starts at a plain 1.
TEST_F(Contacts, CategoryNumbering)
{
    struct Case { QStringList codes; const char *next; };
    const Case cases[] = {
        {{"001", "002", "003", "004", "005", "006", "007"}, "008"},
        {{"01", "02"}, "03"},
        {{"9", "10"}, "11"},
        {{}, "1"},
    };
    for (const Case &c : cases) {
        exec(u"DELETE FROM T_R_KUBUN"_s);
        int id = 0;
        for (const QString &cd : c.codes)
            exec(u"INSERT INTO T_R_KUBUN (R_KUBUN_ID, R_KUBUN_CD, R_KUBUN_NAME) VALUES (:I, :C, :C)"_s,
                 {{u"I"_s, key(++id)}, {u"C"_s, cd}});
        Msg::Script s;
        s.answer(Msg::Yes);
        auto d = kindDialog();
        d->DBE_CD->setFocus();
        d->A_LIST->trigger();
        EXPECT_EQ(texts(s), QStringList{u"コードNoを採番します。よろしいですか？"_s});
        EXPECT_EQ(DM_db_m->CDS_R_KUBUN.fieldByName(u"R_KUBUN_CD"_s).asString(), QString::fromUtf8(c.next))
            << c.codes.join(',').toStdString();
        d->CANCEL_SUB();
    }
}

TEST_F(Contacts, PickerMaintainsCategoriesForEveryUser)
{
    addKind(1, "01", "訪問");
    addKind(2, "02", "電話");
    // This entry uses category 1, which is what blocks its deletion further down; category 2 has
    // no entry.
    addEntry(1, 1, day(2011, 1, 5), 1, u"挨拶"_s);
    // No right is asked: the user's client right is off.
    main->A(QStringLiteral("A_M_CUSTMOR"))->setEnabled(false);
    TF_r_kubun_list p;
    EXPECT_EQ(p.windowTitle(), u"対応区分リスト"_s);
    p.R_KUBUN_LIST_OPEN(QString());
    ASSERT_EQ(keys(p.list(), "R_KUBUN_CD"), (QStringList{"01", "02"}));

    // A used category stays.
    {
        Msg::Script s;
        p.list().first();
        // No answer is scripted because the use check has to come before the question: the refusal
        // is the one text recorded, and both rows are still there.
        p.A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{u"対応履歴データで使用されているので削除できません。"_s});
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_R_KUBUN"_s).toInt(), 2);
    }
    // An unused one goes after the question.
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        p.list().last();
        p.A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{u"02 電話 を削除してよろしいですか？"_s});
        EXPECT_EQ(keys(p.list(), "R_KUBUN_CD"), QStringList{"01"});
        EXPECT_EQ(committed(u"SELECT LOG_STATE FROM T_LOG"_s).toString(), u"削除"_s);
    }
    // New: the dialog opens without a right check; its saved row becomes current.
    {
        Msg::Script s;
        // The callback plays the user while the picker waits in A_INSERTExecute: it shows the
        // dialog, fills in the record, commits and returns the dialog's own result, so the picker
        // sees the outcome of a real save.
        s.dialog([](QDialog *d) {
            auto *e = static_cast<TF_r_kubun_sub *>(d);
            e->show();
            set(DM_db_m->CDS_R_KUBUN, "R_KUBUN_CD", u"05"_s);
            set(DM_db_m->CDS_R_KUBUN, "R_KUBUN_NAME", u"見積提出"_s);
            e->A_COMMITExecute();
            return e->result();
        });
        p.A_INSERTExecute();
        EXPECT_EQ(s.unexpectedCount(), 0);
        EXPECT_EQ(keys(p.list(), "R_KUBUN_CD"), (QStringList{"01", "05"}));
        EXPECT_EQ(p.list().fieldByName(u"R_KUBUN_NAME"_s).asString(), u"見積提出"_s);
        // The lookup data has to know the new category as well, since it is a dataset of its own
        // beside the picker's list.
        EXPECT_EQ(lookup->CDS_T_R_KUBUN.lookup(u"R_KUBUN_CD"_s, u"05"_s, u"R_KUBUN_NAME"_s).toString(), u"見積提出"_s);
    }
}

// ------------------------------------------------------------ entry dialog

TEST_F(Contacts, NewEntryStartsTodayWithTheCallersClient)
{
    addKind(1, "01", "訪問");
    {
        // An empty entry key asks for a new entry, and the second argument is the client the
        // caller is working on. Key 2 is turned into code 002 and the client's name for display.
        auto d = entryDialog({}, key(2));
        EXPECT_EQ(d->windowTitle(), u"対応登録"_s);
        EXPECT_EQ(d->DBE_CUST_ID->text(), u"002"_s);
        EXPECT_EQ(d->DBE_CUST_NAME->text(), u"架空商事"_s);
        EXPECT_EQ(DM_db_m->CDS_TAIO_RIREKI.fieldByName(u"RIREKI_DATE"_s).value().toDateTime(),
                  QDateTime(QDate::currentDate(), QTime(0, 0)));
        EXPECT_EQ(DM_db_m->CDS_TAIO_RIREKI.fieldByName(u"RIREKI_ID"_s).asString().size(), 10);
        // Untouched, the new entry still asks before it is dropped.
        Msg::Script s;
        d->A_CANCELExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s);
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        EXPECT_TRUE(d->isVisible());   // answered No
        d->CANCEL_SUB();
    }
    // Checks in order.
    struct Case { QVariant client, kind; bool date; const char *message; };
    // One field is spoiled per refused case, the others being valid, so the message shows which
    // check refused. Client key 9 gets the same words as a missing client: having some key in the
    // field is not enough.
    const Case cases[] = {
        {key(1), key(1), false, "日付を入力してください。"},
        {QVariant(), key(1), true, "契約先を入力して下さい。"},
        {key(9), key(1), true, "契約先を入力して下さい。"},
        {key(1), QVariant(), true, "対応区分を入力して下さい。"},
        {key(1), key(1), true, ""},
    };
    for (const Case &c : cases) {
        Msg::Script s;
        auto d = entryDialog({});
        ds::ClientDataSet &e = DM_db_m->CDS_TAIO_RIREKI;
        set(e, "CUST_ID", c.client);
        set(e, "R_KUBUN_ID", c.kind);
        set(e, "RIREKI_DATE", c.date ? QVariant(day(2011, 1, 20)) : QVariant());
        set(e, "KINGAKU", 1234.5);
        for (DataControl *dc : DataControl::controlsIn(d.get())) dc->reload();
        const bool saved = d->Save();
        EXPECT_EQ(saved, QByteArray(c.message).isEmpty()) << c.message;
        if (!saved) {
            EXPECT_EQ(texts(s), QStringList{QString::fromUtf8(c.message)});
            d->CANCEL_SUB();
        }
    }
    // Of everything opened above only the last case was saved: the cancelled entry and the four
    // refused ones leave no entry behind.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_TAIO_RIREKI"_s).toInt(), 1);
    EXPECT_EQ(committed(u"SELECT TABLE_NAME || '/' || LOG_STATE FROM T_LOG"_s).toString(), u"対応履歴/新規"_s);
}

// The amount box has two forms of one value: 1,234.5 while the focus is elsewhere and 1234.5 once
// it has the focus.
TEST_F(Contacts, EntryNumberIsShownWithSeparatorsAndEditedWithout)
{
    addKind(1, "01", "訪問");
    addEntry(1, 1, day(2011, 1, 5), 1, u"挨拶"_s);
    exec(u"UPDATE T_TAIO_RIREKI SET KINGAKU = 1234.5"_s);
    auto d = entryDialog(key(1));
    EXPECT_EQ(d->DBE_KINGAKU->text(), u"1,234.5"_s);
    d->DBE_KINGAKU->setFocus();
    EXPECT_EQ(d->DBE_KINGAKU->text(), u"1234.5"_s);
    // Closing an untouched entry asks to save; No closes without the cancel question.
    Msg::Script s;
    s.answer(Msg::No);
    // The No ends the matter: a single recorded text shows that the warning about discarded edits,
    // which the cancel action gives, is not asked on top.
    d->close();
    EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
    EXPECT_FALSE(d->isVisible());
}

// The dialog loads an entry, an SQL update outside it changes the same entry, then the dialog
// commits. The commit must fail, leave the other text in the database and write no log row, while
// the dialog stays open with its own text still in the record.
TEST_F(Contacts, ConcurrentChangeKeepsTheEntry)
{
    addKind(1, "01", "訪問");
    addEntry(1, 1, day(2011, 1, 5), 1, u"挨拶"_s);
    Msg::Script s;
    auto d = entryDialog(key(1));
    d->DBM_NAIYO->setPlainText(u"編集中"_s);
    // updateRecord carries the memo's text into the dataset field, so the commit has a change to
    // write.
    d->DBM_NAIYO->updateRecord();
    exec(u"UPDATE T_TAIO_RIREKI SET NAIYO = '他の人' WHERE RIREKI_ID = :I"_s, {{u"I"_s, key(1)}});
    d->A_COMMITExecute();
    EXPECT_EQ(texts(s), QStringList{u"登録エラーが発生しました。"_s});
    EXPECT_EQ(s.records.value(0).icon, Msg::IconError);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(DM_db_m->CDS_TAIO_RIREKI.fieldByName(u"NAIYO"_s).asString(), u"編集中"_s);
    EXPECT_EQ(committed(u"SELECT NAIYO FROM T_TAIO_RIREKI"_s).toString(), u"他の人"_s);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt(), 0);
    d->CANCEL_SUB();
}

// ------------------------------------------------------------ list window


TEST_F(ContactList, FirstShowingOffersTheConditionsWithTheCurrentMonth)
{
    // The reply to the condition dialog is scripted before the window exists because the window
    // opens that dialog by itself on first showing.
    Msg::Script s;
    QDate from, to;
    s.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_taio_rireki_sql *>(d);
        // With some other dialog, from and to would stay null and fail the comparisons below.
        if (!c) return int(QDialog::Rejected);
        from = QDate::fromString(c->row(0).edit->text(), QStringLiteral("yyyy/MM/dd"));
        to = QDate::fromString(c->row(0).edit2->text(), QStringLiteral("yyyy/MM/dd"));
        return int(QDialog::Rejected);
    });
    auto w = window();
    showActive(w.get());
    // The dialog may come up only once events are processed, so the test waits up to three seconds
    // for the first record.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.records.isEmpty(); }, 3000));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(from, QDate(today.year(), today.month(), 1));
    EXPECT_EQ(to, QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(w->Conditions()->windowTitle(), u"対応履歴抽出条件"_s);
    // Cancelled: the list stays empty; only the search and closing work.
    EXPECT_FALSE(w->list().isActive());
    for (QAction *a : {w->A_INSERT, w->A_LOAD, w->A_DELETE, w->A_CUST_LOAD, w->A_PRINT, w->A_EXCEL})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(w->A_SQL->isEnabled());
}

// Conditions are ticked by row number: 0 is the date range, 1 the client code, 2 the client's
// category, 3 the contact category, 4 the content. The expected lists also tell the fixture's
// data: entries 1 and 2 belong to client 001, 3 and 4 to client 002, 2 and 3 fall on 2011/01/10,
// and entry 4 has no content.
TEST_F(ContactList, ConditionsAsATableOfCases)
{
    using namespace ConditionOp;
    struct Case {
        const char *what;
        std::function<void(ConditionDialog &)> set;
        QList<int> listed;
    };
    // An empty or unknown client matches no entry, so である lists nothing and でない lists all four.
    // Content treats empty differently: Contains with an empty text finds just entry 4, which has
    // none, and IsNot finds the other three.
    const Case cases[] = {
        {"nothing ticked", [](ConditionDialog &) {}, {1, 2, 3, 4}},
        {"empty client, である", [](ConditionDialog &c) { tick(c, 1, {}, Is); }, {}},
        {"empty client, でない", [](ConditionDialog &c) { tick(c, 1, {}, IsNot); }, {1, 2, 3, 4}},
        {"client 001", [](ConditionDialog &c) { tick(c, 1, u"001"_s, Is); }, {1, 2}},
        {"not client 001", [](ConditionDialog &c) { tick(c, 1, u"001"_s, IsNot); }, {3, 4}},
        {"unknown client, である", [](ConditionDialog &c) { tick(c, 1, u"999"_s, Is); }, {}},
        {"unknown client, でない", [](ConditionDialog &c) { tick(c, 1, u"999"_s, IsNot); }, {1, 2, 3, 4}},
        {"client category 2", [](ConditionDialog &c) { tick(c, 2, u"2"_s, Is); }, {3, 4}},
        {"category 02", [](ConditionDialog &c) { tick(c, 3, u"02"_s, Is); }, {2, 4}},
        {"50% as a wildcard", [](ConditionDialog &c) { tick(c, 4, u"50%"_s, Contains); }, {1, 2}},
        {"content is", [](ConditionDialog &c) { tick(c, 4, u"訪問"_s, Is); }, {3}},
        {"empty content", [](ConditionDialog &c) { tick(c, 4, {}, Contains); }, {4}},
        {"any content", [](ConditionDialog &c) { tick(c, 4, {}, IsNot); }, {1, 2, 3}},
        {"one day", [](ConditionDialog &c) { tick(c, 0, u"2011/01/10"_s, {}, u"2011/01/10"_s); }, {2, 3}},
        {"January and client 002",
         [](ConditionDialog &c) {
             // Ticked conditions are joined with AND: client 002 has entries 3 and 4, and the
             // January range removes 4.
             tick(c, 0, u"2011/01/01"_s, {}, u"2011/01/31"_s);
             tick(c, 1, u"002"_s, Is);
         },
         {3}},
    };
    auto w = window();
    for (const Case &c : cases) {
        Msg::Script s;
        conditions(s, c.set);
        w->A_SQLExecute();
        // An opened dialog is recorded under its class name, so this single text also proves that
        // an empty result brings no message.
        EXPECT_EQ(texts(s), QStringList{u"TF_taio_rireki_sql"_s}) << c.what;
        QStringList expected;
        for (int id : c.listed) expected << key(id);
        EXPECT_EQ(keys(w->list(), "RIREKI_ID"), expected) << c.what;
        // The newest entry is current.
        if (!expected.isEmpty())
            EXPECT_EQ(w->list().fieldByName(u"RIREKI_ID"_s).asString(), expected.last()) << c.what;
    }
}

TEST_F(ContactList, DateRangeRefusals)
{
    struct Case { const char *from, *to, *message; };
    const Case cases[] = {
        {"2011/01/11", "2011/01/10", "集計期間として正しくありません。"},
        {"abc", "2011/01/10", "日付として認識できません。"},
        {"2011/01/10", "2011/13/40", "日付として認識できません。"},
    };
    // One dialog serves all three cases, shown and hidden around each. A reversed range is
    // refused, and so is an unreadable date at either end; OkFlg must stay false.
    TF_taio_rireki_sql c;
    for (const Case &k : cases) {
        Msg::Script s;
        c.show();
        tick(c, 0, QString::fromUtf8(k.from), {}, QString::fromUtf8(k.to));
        c.A_COMMITExecute();
        EXPECT_EQ(texts(s), QStringList{QString::fromUtf8(k.message)}) << k.from;
        EXPECT_FALSE(c.OkFlg);
        c.hide();
    }
}

TEST_F(ContactList, NewEditDeleteAndTheClient)
{
    auto w = window();
    {
        Msg::Script s;
        conditions(s, [](ConditionDialog &c) { tick(c, 1, u"002"_s, ConditionOp::Is); });
        showActive(w.get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->list().isActive(); }, 3000));
    }
    ASSERT_EQ(keys(w->list(), "RIREKI_ID"), (QStringList{key(3), key(4)}));
    EXPECT_TRUE(w->A_INSERT->isEnabled());
    EXPECT_TRUE(w->A_CUST_LOAD->isEnabled());
    EXPECT_TRUE(w->A_PRINT->isEnabled());

    // New from the list: no client, today's date; saved, it becomes current.
    {
        Msg::Script s;
        QString shownClient;
        QDateTime shownDate;
        s.dialog([&](QDialog *d) {
            auto *e = qobject_cast<TF_taio_rireki_sub *>(d);
            e->show();
            shownClient = e->DBE_CUST_ID->text();
            shownDate = DM_db_m->CDS_TAIO_RIREKI.fieldByName(u"RIREKI_DATE"_s).value().toDateTime();
            set(DM_db_m->CDS_TAIO_RIREKI, "CUST_ID", key(2));
            set(DM_db_m->CDS_TAIO_RIREKI, "R_KUBUN_ID", key(1));
            set(DM_db_m->CDS_TAIO_RIREKI, "RIREKI_DATE", day(2011, 1, 20));
            e->A_COMMITExecute();
            return e->result();
        });
        w->A_INSERTExecute();
        EXPECT_EQ(texts(s), QStringList{u"TF_taio_rireki_sub"_s});
        EXPECT_EQ(shownClient, QString());
        EXPECT_EQ(shownDate, QDateTime(QDate::currentDate(), QTime(0, 0)));
        // The new key is generated, so the row is found by the date that the callback set.
        const QString saved = committed(u"SELECT RIREKI_ID FROM T_TAIO_RIREKI WHERE RIREKI_DATE = '2011-01-20'"_s).toString();
        ASSERT_FALSE(saved.isEmpty());
        EXPECT_EQ(w->list().fieldByName(u"RIREKI_ID"_s).asString(), saved);
        EXPECT_EQ(w->list().recordCount(), 3);
    }

    // The client without the right: refused.
    {
        Msg::Script s;
        // The right is carried by the main window's client action: disabling it makes the command
        // refuse. It is enabled again so that the later steps run with the right.
        main->A(QStringLiteral("A_M_CUSTMOR"))->setEnabled(false);
        w->A_CUST_LOADExecute();
        EXPECT_EQ(texts(s), QStringList{u"実行する権限がありません。"_s});
        main->A(QStringLiteral("A_M_CUSTMOR"))->setEnabled(true);
    }

    // Deleting every row: the question, a log row each, then only new stays.
    const int rows = w->list().recordCount();
    // The number of rows was taken before the loop because recordCount shrinks with every
    // deletion. Each pass deletes the current row after its own question; two old entries and the
    // new one make three.
    for (int i = 0; i < rows; ++i) {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{u"選択している履歴を削除してよろしいですか？"_s});
    }
    EXPECT_EQ(w->list().recordCount(), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '対応履歴' AND LOG_STATE = '削除'"_s).toInt(), rows);
    EXPECT_FALSE(w->A_LOAD->isEnabled());
    EXPECT_FALSE(w->A_DELETE->isEnabled());
    EXPECT_FALSE(w->A_CUST_LOAD->isEnabled());
    EXPECT_TRUE(w->A_INSERT->isEnabled());
    EXPECT_EQ(w->SB_COUNT->text(), u"0 件"_s);
}

TEST_F(ContactList, TitleSortStartsDescendingByReading)
{
    // Readings order the client column: かくう before みほん.
    auto w = window();
    Msg::Script s;
    conditions(s, [](ConditionDialog &) {});
    w->A_SQLExecute();
    // The first title click sorts descending by the reading, not by the characters of the name:
    // みほん of client 001 comes before かくう of client 002, and the cursor goes to the first row.
    w->TitleBtnClick(u"CUST_NAME"_s);
    EXPECT_EQ(keys(w->list(), "CUST_CD"), (QStringList{"001", "001", "002", "002"}));
    EXPECT_EQ(w->list().recNo(), 1);
    // The next click, on another column, gives ascending dates, so entries 1 to 4 run oldest
    // first.
    w->TitleBtnClick(u"RIREKI_DATE"_s);
    EXPECT_EQ(keys(w->list(), "RIREKI_ID"), (QStringList{key(1), key(2), key(3), key(4)}));
    // A new search keeps the query's order.
    conditions(s, [](ConditionDialog &) {});
    w->A_SQLExecute();
    EXPECT_EQ(keys(w->list(), "RIREKI_ID"), (QStringList{key(1), key(2), key(3), key(4)}));
}

}
