// The edit-dialog base over a record and rows that hang on it: one save for
// both, a failed save that keeps every edit, the record's key drawn once.
#include "core/LookupFixture.h"
#include "core/RecordWiring.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "ui/EditDialog.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/MainSettings.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A squad and its members, declared as a member of the base would be: the
// squad's key drawn by the dialog when the squad is appended, a member taking
// the squad's key when added.
class SquadDialog : public EditDialog {
public:
    SquadDialog(ds::ClientDataSet &squad, ds::ClientDataSet &members)
        : EditDialog({.master = &squad,
                      .keyField = QStringLiteral("TAI_ID"),
                      .details = {&members},
                      .failureText = conflictText()})
    {
        setWindowTitle(u"警備隊登録"_s);
        DBE_CD = edit(QStringLiteral("TAI_CD"), ImeMode::Close, {});
        DBE_NAME = edit(QStringLiteral("TAI_NAME"), ImeMode::Open, {});
        rows().add(u"コードNo"_s, DBE_CD);
        rows().add(u"隊名"_s, DBE_NAME);
        setKeyRule([] { return DM_db_m->NEW_KEY(QStringLiteral("STR_GET_TAI_ID")); });
        checkRequired(QStringLiteral("TAI_CD"), u"コードNoを入力して下さい。"_s, DBE_CD);
        checkRequired(QStringLiteral("TAI_NAME"), u"隊名を入力して下さい。"_s, DBE_NAME);
    }
    DBEdit *DBE_CD;
    DBEdit *DBE_NAME;
};

// The squad dialog with each hook of the protocol recorded in calls and
// answered by the test.
class HookedSquadDialog : public SquadDialog {
public:
    using SquadDialog::SquadDialog;
    QStringList calls;
    std::function<bool()> validates = [] { return true; };
    std::function<bool()> prepares = [] { return true; };
    std::function<bool()> discards = [] { return true; };
    std::function<void()> discarded = [] {};

protected:
    bool validate() override
    {
        calls << QStringLiteral("validate");
        return validates() && SquadDialog::validate();
    }
    bool prepareSave() override
    {
        calls << QStringLiteral("prepareSave");
        return prepares();
    }
    void beforeStore() override { calls << QStringLiteral("beforeStore"); }
    bool mayDiscard() override
    {
        calls << QStringLiteral("mayDiscard");
        return discards();
    }
    void afterDiscard() override
    {
        calls << QStringLiteral("afterDiscard");
        discarded();
    }
};

class EditDialogOverTwoDataSets : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        squadProvider = std::make_unique<ds::Provider>(dm->SQLC_DB, QStringLiteral("T_TAI"));
        memberProvider = std::make_unique<ds::Provider>(dm->SQLC_DB, QStringLiteral("T_TAI_SYAIN"));
        squad = std::make_unique<ds::ClientDataSet>(QStringLiteral("SELECT * FROM T_TAI WHERE TAI_ID = :TAI_ID"),
                                                    squadProvider.get());
        members = std::make_unique<ds::ClientDataSet>(
            QStringLiteral("SELECT * FROM T_TAI_SYAIN WHERE TAI_ID = :TAI_ID ORDER BY SYAIN_ID"), memberProvider.get());
        wiring::parentKeyOnNew(*members, *squad, QStringLiteral("TAI_ID"));
    }
    void TearDown() override
    {
        if (hooked) hooked->SetCloseChkFlg(false);
        hooked.reset();
        dialog.reset();
        members.reset();
        squad.reset();
        memberProvider.reset();
        squadProvider.reset();
        LookupFixture::TearDown();
    }

    // The dialog on the squad (a new one for ""), shown and active.
    template <class Dialog>
    Dialog &show(std::unique_ptr<Dialog> &slot, const QString &id)
    {
        slot = std::make_unique<Dialog>(*squad, *members);
        slot->SetId(id);
        slot->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        slot->show();
        QApplication::setActiveWindow(slot.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(slot.get()));
        return *slot;
    }
    SquadDialog &open(const QString &id) { return show(dialog, id); }
    HookedSquadDialog &openHooked(const QString &id) { return show(hooked, id); }
    static void type(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        for (QChar c : text) {
            if (c.unicode() < 0x80) QTest::keyClick(e, char(c.unicode()));
            else QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // A member row; posted unless left being inserted.
    void addMember(const QString &syainId, bool post = true)
    {
        members->append();
        members->fieldByName(QStringLiteral("SYAIN_ID")).setValue(syainId);
        if (post) members->post();
    }
    QString key() const { return squad->fieldByName(QStringLiteral("TAI_ID")).asString(); }
    qint64 count(const QString &sql) { return committed(sql).toLongLong(); }
    static QStringList texts(const Msg::Script &s)
    {
        QStringList out;
        for (const Msg::Record &r : s.records) out << r.text;
        return out;
    }

    std::unique_ptr<ds::Provider> squadProvider, memberProvider;
    std::unique_ptr<ds::ClientDataSet> squad, members;
    std::unique_ptr<SquadDialog> dialog;
    std::unique_ptr<HookedSquadDialog> hooked;
};

const QString kConflict = u"登録が競合しました。\n\n編集中に他のユーザによりこのデータが変更または削除された可能性があります。\n"
                            "編集を中止して再度開き直してください。"_s;

}

TEST_F(EditDialogOverTwoDataSets, SavesTheRecordAndItsRowsTogether)
{
    SquadDialog &d = open({});
    const QString k = key();
    ASSERT_FALSE(k.isEmpty());   // drawn as the squad was appended
    type(d.DBE_CD, QStringLiteral("01"));
    type(d.DBE_NAME, u"第一班"_s);
    addMember(QStringLiteral("0000000001"));
    addMember(QStringLiteral("0000000002"), false);   // still being inserted: posted by the save
    Msg::Script s;
    QTest::keyClick(&d, Qt::Key_F11);
    EXPECT_TRUE(texts(s).isEmpty());
    EXPECT_TRUE(d.CommitFlg());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(committed(QStringLiteral("SELECT TAI_NAME FROM T_TAI WHERE TAI_ID = :K"), {{QStringLiteral("K"), k}}).toString(),
              u"第一班"_s);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TAI_SYAIN WHERE TAI_ID = '%1'").arg(k)), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TAI_SYAIN")), 2);
}

TEST_F(EditDialogOverTwoDataSets, AConflictKeepsBothDataSetsEditsAndTheDialogOpen)
{
    asOtherUser(QStringLiteral("INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME) VALUES ('0000000007', '07', '第七班')"));
    asOtherUser(QStringLiteral("INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES ('0000000007', '0000000001')"));
    SquadDialog &d = open(QStringLiteral("0000000007"));
    EXPECT_EQ(d.DBE_NAME->text(), u"第七班"_s);
    ASSERT_EQ(members->recordCount(), 1);
    type(d.DBE_NAME, u"第七警備隊"_s);
    addMember(QStringLiteral("0000000002"));
    // Another workstation changes the squad meanwhile.
    asOtherUser(QStringLiteral("UPDATE T_TAI SET BIKOU = '変更' WHERE TAI_ID = '0000000007'"));
    Msg::Script s;
    QTest::keyClick(&d, Qt::Key_F11);
    ASSERT_EQ(texts(s), QStringList{kConflict});
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.CommitFlg());
    EXPECT_TRUE(d.CloseChkFlg());
    // Both datasets keep their edits; nothing of the save was written.
    EXPECT_EQ(d.DBE_NAME->text(), u"第七警備隊"_s);
    EXPECT_EQ(squad->fieldByName(QStringLiteral("TAI_NAME")).asString(), u"第七警備隊"_s);
    EXPECT_GT(squad->changeCount(), 0);
    EXPECT_EQ(members->recordCount(), 2);
    EXPECT_GT(members->changeCount(), 0);
    EXPECT_EQ(committed(QStringLiteral("SELECT TAI_NAME FROM T_TAI")).toString(), u"第七班"_s);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TAI_SYAIN")), 1);

    // The close question's Yes fails the same way and stays; cancelling then
    // asks and drops the edits of both.
    s.answer(Msg::Yes);
    d.close();
    EXPECT_EQ(texts(s).mid(1), (QStringList{u"内容を保存しますか？"_s, kConflict}));
    EXPECT_TRUE(d.isVisible());
    s.answer(Msg::Yes);
    QTest::keyClick(&d, Qt::Key_F12);
    EXPECT_EQ(s.records.last().text, EditDialog::cancelQuestionText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(squad->changeCount(), 0);
    EXPECT_EQ(members->changeCount(), 0);
}

TEST_F(EditDialogOverTwoDataSets, TheRowsKeepTheRecordsKeyAcrossAFailedAndARepeatedSave)
{
    SquadDialog &d = open({});
    const QString k = key();
    const qint64 drawn = count(QStringLiteral("SELECT GEN_ID(GEN_TAI_ID, 0) FROM RDB$DATABASE"));
    EXPECT_EQ(k, TDM_db_m::formatKey(drawn));
    Msg::Script s;
    type(d.DBE_CD, QStringLiteral("01"));
    QTest::keyClick(&d, Qt::Key_F11);   // the name is missing: a check stops the save
    ASSERT_EQ(texts(s), QStringList{u"隊名を入力して下さい。"_s});
    EXPECT_EQ(QApplication::focusWidget(), d.DBE_NAME);
    type(d.DBE_NAME, u"第一班"_s);
    addMember(QStringLiteral("0000000003"));
    EXPECT_EQ(members->fieldByName(QStringLiteral("TAI_ID")).asString(), k);

    // Another workstation holds the member row the save inserts: the squad is
    // written first, the member fails, and the whole save is rolled back. The
    // taken key is told as the database refused it.
    asOtherUser(QStringLiteral("INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES (:K, '0000000003')"),
                {{QStringLiteral("K"), k}});
    QTest::keyClick(&d, Qt::Key_F11);
    ASSERT_EQ(texts(s).size(), 2);
    EXPECT_EQ(texts(s)[1], u"同じデータがすでに登録されています。"_s);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TAI")), 0);
    EXPECT_EQ(key(), k);

    asOtherUser(QStringLiteral("DELETE FROM T_TAI_SYAIN"));
    QTest::keyClick(&d, Qt::Key_F11);
    EXPECT_EQ(s.records.size(), 2);
    EXPECT_TRUE(d.CommitFlg());
    // One key, drawn once: the squad and its member carry it.
    EXPECT_EQ(count(QStringLiteral("SELECT GEN_ID(GEN_TAI_ID, 0) FROM RDB$DATABASE")), drawn);
    EXPECT_EQ(committed(QStringLiteral("SELECT TAI_ID FROM T_TAI")).toString(), k);
    EXPECT_EQ(committed(QStringLiteral("SELECT TAI_ID FROM T_TAI_SYAIN")).toString(), k);
}

TEST_F(EditDialogOverTwoDataSets, HintsFollowTheShowHintSetting)
{
    for (const char *flag : {"True", "False"}) {
        MainSettings settings;
        settings.ShowHintFlg = QString::fromLatin1(flag);
        MainLink::set({.settings = &settings});
        SquadDialog d(*squad, *members);
        EXPECT_EQ(Hints::showHint(d.DBE_NAME), QByteArray(flag) == "True") << flag;
        MainLink::clear();
    }
}

TEST_F(EditDialogOverTwoDataSets, ValidateRefusesBeforeAnythingIsPostedAndMayAsk)
{
    HookedSquadDialog &d = openHooked({});
    type(d.DBE_CD, QStringLiteral("01"));
    type(d.DBE_NAME, u"第一班"_s);
    addMember(QStringLiteral("0000000001"), false);
    // A question of the member's check answered No stops the save.
    d.validates = [&] { return Msg::Question(u"このまま登録しますか？"_s, &d); };
    Msg::Script s;
    s.answer(Msg::No);
    QTest::keyClick(&d, Qt::Key_F11);
    EXPECT_EQ(texts(s), QStringList{u"このまま登録しますか？"_s});
    EXPECT_EQ(d.calls, QStringList{QStringLiteral("validate")});
    EXPECT_EQ(members->state(), ds::DataSetState::Insert);   // nothing posted
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TAI")), 0);
    // Yes saves, the hooks in their order.
    d.calls.clear();
    s.answer(Msg::Yes);
    QTest::keyClick(&d, Qt::Key_F11);
    EXPECT_EQ(d.calls, (QStringList{QStringLiteral("validate"), QStringLiteral("prepareSave"),
                                    QStringLiteral("beforeStore")}));
    EXPECT_TRUE(d.CommitFlg());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TAI_SYAIN")), 1);
}

TEST_F(EditDialogOverTwoDataSets, PrepareSaveSeesPostedRowsAndItsRefusalKeepsTheEdits)
{
    HookedSquadDialog &d = openHooked({});
    type(d.DBE_CD, QStringLiteral("01"));
    type(d.DBE_NAME, u"第一班"_s);
    addMember(QStringLiteral("0000000001"), false);
    ds::DataSetState rowsState = ds::DataSetState::Insert;
    d.prepares = [&] {
        rowsState = members->state();
        return false;
    };
    Msg::Script s;
    QTest::keyClick(&d, Qt::Key_F11);
    EXPECT_EQ(rowsState, ds::DataSetState::Browse);   // the rows were posted first
    EXPECT_FALSE(d.calls.contains(QStringLiteral("beforeStore")));
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.CommitFlg());
    EXPECT_EQ(members->recordCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TAI")), 0);
    // Copying into the rows is what the hook is for: the copy is saved.
    d.prepares = [&] {
        members->first();
        members->edit();
        members->fieldByName(QStringLiteral("SYAIN_ID")).setValue(QStringLiteral("0000000009"));
        members->post();
        return true;
    };
    QTest::keyClick(&d, Qt::Key_F11);
    EXPECT_TRUE(texts(s).isEmpty());
    EXPECT_TRUE(d.CommitFlg());
    EXPECT_EQ(committed(QStringLiteral("SELECT SYAIN_ID FROM T_TAI_SYAIN")).toString(), QStringLiteral("0000000009"));
}

TEST_F(EditDialogOverTwoDataSets, MayDiscardRefusesTheCancelBeforeItsQuestion)
{
    HookedSquadDialog &d = openHooked({});
    type(d.DBE_NAME, u"第一班"_s);
    d.discards = [&] {
        Msg::Warning(u"印刷済みです。登録してください。"_s, &d);
        return false;
    };
    Msg::Script s;
    QTest::keyClick(&d, Qt::Key_F12);
    EXPECT_EQ(texts(s), QStringList{u"印刷済みです。登録してください。"_s});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(squad->state(), ds::DataSetState::Insert);
    // The close box's No asks the hook too.
    s.answer(Msg::No);
    d.close();
    EXPECT_EQ(texts(s).mid(1), (QStringList{u"内容を保存しますか？"_s, u"印刷済みです。登録してください。"_s}));
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.calls.contains(QStringLiteral("afterDiscard")));
}

TEST_F(EditDialogOverTwoDataSets, AfterDiscardFollowsTheDiscardOfF12AndOfTheCloseBox)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "F12");
        HookedSquadDialog &d = openHooked({});
        addMember(QStringLiteral("0000000001"));
        int changesWhenCalled = -1;
        d.discarded = [&] { changesWhenCalled = members->changeCount(); };
        Msg::Script s;
        if (closeBox) {
            s.answer(Msg::No).answer(Msg::Yes);
            d.close();
        } else {
            s.answer(Msg::Yes);
            QTest::keyClick(&d, Qt::Key_F12);
        }
        EXPECT_EQ(d.calls, (QStringList{QStringLiteral("mayDiscard"), QStringLiteral("afterDiscard")}));
        EXPECT_EQ(changesWhenCalled, 0);
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.CommitFlg());
    }
}

TEST_F(EditDialogOverTwoDataSets, ADisabledSaveRefusesAndTheEnabledOneSaves)
{
    HookedSquadDialog &d = openHooked({});
    type(d.DBE_CD, QStringLiteral("01"));
    type(d.DBE_NAME, u"第一班"_s);
    d.A_COMMIT->setEnabled(false);
    Msg::Script s;
    EXPECT_FALSE(d.Save());
    EXPECT_TRUE(d.calls.isEmpty());
    d.A_COMMIT->setEnabled(true);
    d.A_COMMIT->trigger();
    EXPECT_TRUE(texts(s).isEmpty());
    EXPECT_TRUE(d.CommitFlg());
    EXPECT_FALSE(d.isVisible());
}

// A save refused by a question answered No (no box named): the keys are back
// in the box the clerk was typing in, never on 登録; a refusal naming a box
// takes them there.
TEST_F(EditDialogOverTwoDataSets, ARefusedSaveGivesTheKeysBackWhereTheClerkWas)
{
    HookedSquadDialog &d = openHooked({});
    type(d.DBE_CD, QStringLiteral("01"));
    type(d.DBE_NAME, u"第一班"_s);
    d.validates = [&] { return Msg::Question(u"このまま登録しますか？"_s, &d); };
    Msg::Script s;
    s.answer(Msg::No);
    QTest::keyClick(d.DBE_NAME, Qt::Key_F11);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.DBE_NAME);
    // The required code cleared: its refusal takes the keys to its box.
    d.validates = [] { return true; };
    type(d.DBE_CD, QString());
    d.DBE_NAME->setFocus();
    QTest::keyClick(d.DBE_NAME, Qt::Key_F11);
    EXPECT_EQ(texts(s).last(), u"コードNoを入力して下さい。"_s);
    EXPECT_EQ(QApplication::focusWidget(), d.DBE_CD);
}
