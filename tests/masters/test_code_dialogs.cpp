/*
 * Drives the code-master dialogs with real key presses and clicks on a test database, then checks
 * the widgets, the dialog's dataset and the rows that committed queries return. The usual path is
 * to insert rows, show a dialog, create a Msg::Script, queue the answers, press a key and compare
 * the recorded messages. The script has to exist before the key that raises a message, and answers
 * are used up in the order they were queued. The department dialog stands for the others in most
 * tests, while one test walks a table of all the dialog classes through their base CodeEditDialog.
 * The program brings its own main because the widgets need a QApplication.
 */
#include "core/CodeTables.h"
#include "core/Messages.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_betto_sub.h"
#include "masters/TF_c_syozoku_sub.h"
#include "masters/TF_g_syozoku_sub.h"
#include "masters/TF_k_bikou_sub.h"
#include "masters/TF_kanseikan_sub.h"
#include "masters/TF_km_bikou_sub.h"
#include "masters/TF_kojo_sub.h"
#include "masters/TF_syozoku_sub.h"
#include "masters/TF_syubetsu_sub.h"
#include "masters/TF_tanto_sub.h"
#include "masters/TF_teate_sub.h"
#include "support/WindowFixture.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class CodeDialogs : public WindowFixture {
protected:
    CodeDialogs() : WindowFixture(QStringLiteral("dialogs")) {}

    // Writes the row by SQL, past the dialogs, so no save and no log row is involved.
    // AFailedSaveKeepsTheDialogOpenWithItsEdits relies on that when it expects T_LOG to stay
    // empty.
    void addSyozoku(const QString &id, const QString &cd, const QString &name)
    {
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, :C, :N)"_s,
             {{u"I"_s, id}, {u"C"_s, cd}, {u"N"_s, name}});
    }

    // Shows a dialog the way the callers do: key, code, mode.
    template <class D>
    std::unique_ptr<D> open(const QString &id = {}, const QString &cd = {})
    {
        // Key, code and mode must be set before the dialog is shown, because showing it puts the
        // dataset on the row. The mode follows from the key alone: an empty id means a new row,
        // whatever code is passed.
        auto d = std::make_unique<D>();
        d->SetId(id);
        d->SetCd(cd);
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        showActive(d.get());
        return d;
    }
};

}

TEST_F(CodeDialogs, ModeCaptionAndShowingState)
{
    auto d = open<TF_syozoku_sub>();
    EXPECT_EQ(d->windowTitle(), u"隊員所属登録"_s);
    EXPECT_EQ(d->size(), QSize(307, 142));
    EXPECT_EQ(d->P_KUBUN->text(), u"新規"_s);
    EXPECT_EQ(d->P_KUBUN->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
    EXPECT_EQ(d->BB_COMMIT->text(), u"登録 ［F11］"_s);
    EXPECT_EQ(d->BB_CANCEL->text(), u"中止 ［F12］"_s);
    // These two flags tell the caller how the dialog ended. CloseChkFlg is true while it is open
    // and drops after a save or a confirmed cancel; CommitFlg turns true on a successful save
    // only.
    EXPECT_TRUE(d->CloseChkFlg());
    EXPECT_FALSE(d->CommitFlg());
    EXPECT_EQ(QApplication::focusWidget(), d->DBE_CD);
    // A new row is in Insert as soon as the dialog shows, before anything is typed. This is why
    // closing an untouched new dialog can still lead to the cancel question.
    EXPECT_EQ(d->dataSet().state(), ds::DataSetState::Insert);
    // Esc has no function.
    QTest::keyClick(d->DBE_CD, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());

    addSyozoku(u"0000000001"_s, u"01"_s, u"本社"_s);
    auto e = open<TF_syozoku_sub>(u"0000000001"_s, u"01"_s);
    EXPECT_EQ(e->P_KUBUN->text(), u"修正"_s);
    EXPECT_EQ(e->P_KUBUN->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    EXPECT_EQ(e->DBE_CD->text(), u"01"_s);
    EXPECT_EQ(e->DBE_NAME->text(), u"本社"_s);
}

TEST_F(CodeDialogs, F4NumbersTheCodeFromTheOtherRows)
{
    // openRow is an index into codes. Row i is stored under key i + 1, so openRow 2 opens key
    // 0000000003 with code 010.
    struct Case { QStringList codes; int openRow; QString expected; };   // openRow: -1 = a new row
    // The result is the highest code by number plus one. 9 and 10 give 11, although 9 sorts last
    // as text. 001, 002 and 010 give 011 with its leading zero, but 0100 and 99 give 101 and not
    // 0101, so the width does not simply come from the highest number. An empty table starts at 1.
    const QList<Case> cases{
        {{u"001"_s, u"002"_s, u"010"_s}, -1, u"011"_s},
        {{u"9"_s, u"10"_s}, -1, u"11"_s},
        {{u"0100"_s, u"99"_s}, -1, u"101"_s},
        {{}, -1, u"1"_s},
        {{u"001"_s, u"002"_s, u"010"_s}, 2, u"003"_s},   // the opened row's own code does not count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.codes.join(u',')));
        // Rows of the previous case would count towards the highest code, so each case starts from
        // an empty table.
        exec(u"DELETE FROM T_SYOZOKU"_s);
        for (int i = 0; i < c.codes.size(); ++i)
            addSyozoku(TDM_db_m::formatKey(i + 1), c.codes[i], u"名前"_s + QString::number(i));
        auto d = c.openRow < 0 ? open<TF_syozoku_sub>()
                               : open<TF_syozoku_sub>(TDM_db_m::formatKey(c.openRow + 1), c.codes[c.openRow]);
        Msg::Script s;
        s.answer(Msg::Yes);
        d->DBE_CD->setFocus();
        QTest::keyClick(d->DBE_CD, Qt::Key_F4);
        // Has to be an ASSERT: with no message recorded, the read of records[0] below would be out
        // of range.
        ASSERT_EQ(texts(s), QStringList{u"コードNoを採番します。よろしいですか？"_s});
        EXPECT_EQ(s.records[0].icon, Msg::IconQuestion);
        EXPECT_EQ(d->DBE_CD->text(), c.expected);
        EXPECT_EQ(d->DBE_CD->cursorPosition(), c.expected.size());
        // The number reaches the dataset at once, without the focus leaving the field first.
        EXPECT_EQ(d->dataSet()[u"SYOZOKU_CD"_s].asString(), c.expected);
    }

    // A code that is no number refuses before any question; nothing changes.
    exec(u"DELETE FROM T_SYOZOKU"_s);
    // The code that is no number sits in a stored row, not in the dialog, so the refusal comes
    // from looking through the table.
    addSyozoku(u"0000000001"_s, u"A1"_s, u"甲"_s);
    addSyozoku(u"0000000002"_s, u"2"_s, u"乙"_s);
    auto d = open<TF_syozoku_sub>();
    type(d->DBE_CD, u"x"_s);
    Msg::Script s;
    QTest::keyClick(d->DBE_CD, Qt::Key_F4);
    ASSERT_EQ(texts(s), QStringList{u"コードNoが数字のみでないため、自動採番することができません。"_s});
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    // The typed x shows as X because the field turns letters into capitals; F4 itself left the
    // text alone.
    EXPECT_EQ(d->DBE_CD->text(), u"X"_s);
    // F4 elsewhere does nothing; the code's button numbers like F4 (answered No here).
    d->DBE_NAME->setFocus();
    QTest::keyClick(d->DBE_NAME, Qt::Key_F4);
    EXPECT_EQ(s.records.size(), 1);
    exec(u"UPDATE T_SYOZOKU SET SYOZOKU_CD = '1' WHERE SYOZOKU_ID = '0000000001'"_s);
    s.answer(Msg::No);
    // The update above made every stored code numeric while the dialog was open. Getting the
    // question now, and not the warning again, shows that the codes are read afresh on every
    // request.
    d->DBE_CD->button()->trigger();
    EXPECT_EQ(s.records.size(), 2);
    EXPECT_EQ(d->DBE_CD->text(), u"X"_s);
}

namespace {

// Each member with the messages its checks give.
struct Member {
    // The table name labels the failure trace and is also the key for codes::table, which supplies
    // the column names for the queries.
    const char *table;
    // A factory and not a dialog, because the test needs two separate dialogs of each class: one
    // that saves and one that runs into the duplicates.
    std::function<std::unique_ptr<CodeEditDialog>()> make;
    const char *nameMessage;
};

template <class D>
std::function<std::unique_ptr<CodeEditDialog>()> maker()
{
    return [] { return std::unique_ptr<CodeEditDialog>(new D); };
}

// Built on the first call and then kept. The factories create no widget until they are called, so
// holding the list costs no window.
const QList<Member> &members()
{
    static const QList<Member> all{
        {"T_SYOZOKU", maker<TF_syozoku_sub>(), "所属名を入力してください。"},
        {"T_G_SYOZOKU", maker<TF_g_syozoku_sub>(), "業務区分を入力してください。"},
        {"T_C_SYOZOKU", maker<TF_c_syozoku_sub>(), "契約先区分を入力してください。"},
        {"T_TEATE", maker<TF_teate_sub>(), "手当名を入力してください。"},
        {"T_KOJO", maker<TF_kojo_sub>(), "控除名を入力してください。"},
        {"T_SYUBETSU", maker<TF_syubetsu_sub>(), "資格名を入力してください。"},
        {"T_BETTO", maker<TF_betto_sub>(), "品名を入力してください。"},
        {"T_TANTO", maker<TF_tanto_sub>(), "自社担当者を入力してください。"},
        {"T_KANSEIKAN", maker<TF_kanseikan_sub>(), "管制担当者を入力してください。"},
        {"T_K_BIKOU", maker<TF_k_bikou_sub>(), "備考を入力してください。"},
        {"T_KM_BIKOU", maker<TF_km_bikou_sub>(), "備考を入力してください。"},
    };
    return all;
}

}

TEST_F(CodeDialogs, EveryMemberChecksInOrderThenSavesTheRowWithOneLogRow)
{
    // All rounds share one database, and each leaves its saved row behind. The rounds stay
    // independent because each class writes to its own table and the log is emptied in between.
    for (const Member &m : members()) {
        SCOPED_TRACE(m.table);
        // Made without SetId, SetCd or SetMode, unlike in open(), so the dialog runs on its
        // defaults, which act as a new row.
        std::unique_ptr<CodeEditDialog> d = m.make();
        d->show();
        QApplication::setActiveWindow(d.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        Msg::Script s;
        // Each step: what is typed, the warning, the field that gets the focus.
        struct Step { QString code, name, message; QLineEdit *focus; };
        QList<Step> steps;
        // Each step spoils one field and keeps the others valid, so just one warning can come.
        // Dialogs without a code have the name check only. Blanks alone count as empty.
        if (d->isCoded()) {
            steps << Step{u"  "_s, u"甲"_s, u"コードNoを入力して下さい。"_s, d->DBE_CD}
                  << Step{u"01"_s, u" "_s, QString::fromUtf8(m.nameMessage), d->DBE_NAME};
        } else {
            steps << Step{{}, u" "_s, QString::fromUtf8(m.nameMessage), d->DBE_NAME};
        }
        for (const Step &st : steps) {
            if (d->isCoded()) type(d->DBE_CD, st.code);
            type(d->DBE_NAME, st.name);
            // The script collects messages over all steps, so every step is measured against the
            // count before its key press.
            const int before = s.records.size();
            QTest::keyClick(d.get(), Qt::Key_F11);
            ASSERT_EQ(s.records.size(), before + 1);
            EXPECT_EQ(s.records.last().text, st.message);
            EXPECT_EQ(s.records.last().icon, Msg::IconWarning);
            EXPECT_EQ(QApplication::focusWidget(), st.focus);
            EXPECT_TRUE(d->isVisible());
        }
        if (d->isCoded()) type(d->DBE_CD, u"01 "_s);
        type(d->DBE_NAME, u" 名前　 "_s);
        QTest::keyClick(d.get(), Qt::Key_F11);
        // The warnings had no queued answer and are therefore counted as unexpected. An equal
        // count here means that the successful save raised no message of its own.
        EXPECT_EQ(s.unexpectedCount(), int(steps.size()));   // the warnings above only
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(d->CommitFlg());
        EXPECT_FALSE(d->CloseChkFlg());
        const codes::Table &t = codes::table(QString::fromUtf8(m.table));
        // Stored trimmed: leading and trailing blanks go, the full-width space stays.
        EXPECT_EQ(committed(u"SELECT %1 FROM %2 WHERE %3 = '%4'"_s
                                .arg(t.nameField, t.table, t.keyField, d->dataSet()[t.keyField].asString()))
                      .toString(),
                  u"名前　"_s);
        // SQL equality ignores trailing blanks, so the WHERE clause would also find an untrimmed
        // code. Comparing the returned text is what proves that "01 " was stored as 01.
        if (d->isCoded())
            EXPECT_EQ(committed(u"SELECT %1 FROM %2 WHERE %3 = '01'"_s.arg(t.codeField, t.table, t.codeField)).toString(),
                      u"01"_s);
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG"_s).toLongLong(), 1);
        // Emptied so that the next round can expect exactly one log row again; the second dialog
        // below never saves and adds none.
        exec(u"DELETE FROM T_LOG"_s);

        // A second row with the same code, then the same name.
        std::unique_ptr<CodeEditDialog> d2 = m.make();
        d2->show();
        QApplication::setActiveWindow(d2.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(d2.get()));
        Msg::Script s2;
        // The first attempt repeats only the code and brings a new name, so the code message comes
        // alone. Changing the code to 02 then lets the save get as far as the name check.
        if (d2->isCoded()) {
            type(d2->DBE_CD, u"01"_s);
            type(d2->DBE_NAME, u"別名"_s);
            QTest::keyClick(d2.get(), Qt::Key_F11);
            type(d2->DBE_CD, u"02"_s);
        }
        type(d2->DBE_NAME, u"名前　  "_s);   // differs only by trailing blanks
        QTest::keyClick(d2.get(), Qt::Key_F11);
        QStringList expected;
        if (d2->isCoded()) expected << u"No： 01 はすでに登録されています。"_s;
        expected << u"名前　 はすでに登録されています。"_s;
        EXPECT_EQ(texts(s2), expected);
        EXPECT_EQ(QApplication::focusWidget(), d2->DBE_NAME);
        EXPECT_TRUE(d2->isVisible());
        // Answers the cancel question, so the unsaved second row is dropped and the table keeps
        // its single row for this class.
        s2.answer(Msg::Yes);
        QTest::keyClick(d2.get(), Qt::Key_F12);
        EXPECT_FALSE(d2->isVisible());
    }
}

TEST_F(CodeDialogs, DuplicateChecksLeaveOutTheRowBeingEdited)
{
    addSyozoku(u"0000000001"_s, u"01"_s, u"本社"_s);
    addSyozoku(u"0000000002"_s, u"02"_s, u"支社"_s);
    {
        // Unchanged code and name pass; the change is saved.
        auto d = open<TF_syozoku_sub>(u"0000000001"_s, u"01"_s);
        Msg::Script s;
        // Goes away from the stored name and back, so the save runs on a field that was edited but
        // holds the value first read. Its own row must not count as a duplicate.
        type(d->DBE_NAME, u"本社 "_s);
        type(d->DBE_NAME, u"本社"_s);
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_TRUE(texts(s).isEmpty());
        EXPECT_TRUE(d->CommitFlg());
    }
    {
        auto d = open<TF_syozoku_sub>(u"0000000001"_s, u"01"_s);
        Msg::Script s;
        // Code 02 belongs to the other row, so leaving out the edited row does not switch the
        // check off. The free code 03 below then brings the name check into play.
        type(d->DBE_CD, u"02"_s);
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_EQ(texts(s), QStringList{u"No： 02 はすでに登録されています。"_s});
        EXPECT_EQ(QApplication::focusWidget(), d->DBE_CD);
        type(d->DBE_CD, u"03"_s);
        type(d->DBE_NAME, u"支社"_s);
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_EQ(s.records.last().text, u"支社 はすでに登録されています。"_s);
        EXPECT_FALSE(d->CommitFlg());
    }
    // Text-only tables leave out the row with the dialog's key.
    exec(u"INSERT INTO T_TANTO (TANTO_ID, TANTO) VALUES ('0000000005', '山田')"_s);
    // This dialog has no code, so it is opened with the key only. That key is what keeps 山田 from
    // being reported as a duplicate of itself.
    auto t = open<TF_tanto_sub>(u"0000000005"_s);
    Msg::Script s;
    type(t->DBE_NAME, u"山田"_s);
    QTest::keyClick(t.get(), Qt::Key_F11);
    EXPECT_TRUE(texts(s).isEmpty());
    EXPECT_TRUE(t->CommitFlg());
}

TEST_F(CodeDialogs, NewKeysAreDrawnAtEverySaveAttempt)
{
    addSyozoku(u"0000000009"_s, u"9"_s, u"甲"_s);
    // The key is the highest stored key plus one: 9 gives 10. When 10 is taken by someone else
    // before the second F11, a key kept from the first attempt would collide; drawing again gives
    // 11.
    auto d = open<TF_syozoku_sub>();
    Msg::Script s;
    type(d->DBE_CD, u"10"_s);
    QTest::keyClick(d.get(), Qt::Key_F11);   // name missing: the key is drawn already
    EXPECT_EQ(d->dataSet()[u"SYOZOKU_ID"_s].asString(), u"0000000010"_s);
    addSyozoku(u"0000000010"_s, u"X"_s, u"乙"_s);   // another workstation took it
    type(d->DBE_NAME, u"丙"_s);
    QTest::keyClick(d.get(), Qt::Key_F11);
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_EQ(committed(u"SELECT SYOZOKU_NAME FROM T_SYOZOKU WHERE SYOZOKU_ID = '0000000011'"_s).toString(), u"丙"_s);

    // This table takes its key from a Firebird generator and not from the highest stored row.
    auto t = open<TF_k_bikou_sub>();
    type(t->DBE_NAME, u"雨天中止"_s);
    QTest::keyClick(t.get(), Qt::Key_F11);
    // GEN_ID with a step of 0 reads the generator without advancing it, so the value is still the
    // one the save has just drawn.
    const qint64 generator = committed(u"SELECT GEN_ID(GEN_K_BIKOU_ID, 0) FROM RDB$DATABASE"_s).toLongLong();
    EXPECT_EQ(committed(u"SELECT K_BIKOU_ID FROM T_K_BIKOU"_s).toString(), TDM_db_m::formatKey(generator));
}

TEST_F(CodeDialogs, AFailedSaveKeepsTheDialogOpenWithItsEdits)
{
    addSyozoku(u"0000000001"_s, u"01"_s, u"本社"_s);
    auto d = open<TF_syozoku_sub>(u"0000000001"_s, u"01"_s);
    Msg::Script s;
    type(d->DBE_NAME, u"本店"_s);
    // The dialog read 本社 and the table now holds 本部. The save must notice that the stored value is
    // no longer the one it read, and must not overwrite it.
    exec(u"UPDATE T_SYOZOKU SET SYOZOKU_NAME = '本部' WHERE SYOZOKU_ID = '0000000001'"_s);   // someone else
    QTest::keyClick(d.get(), Qt::Key_F11);
    ASSERT_EQ(texts(s), QStringList{u"登録エラーが発生しました。"_s});
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->CommitFlg());
    EXPECT_EQ(d->DBE_NAME->text(), u"本店"_s);
    EXPECT_EQ(d->dataSet()[u"SYOZOKU_NAME"_s].asString(), u"本店"_s);
    // A failed save must leave no trace in the log either.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG"_s).toLongLong(), 0);

    // The close question's Yes with a failing save: the same, the dialog stays.
    s.answer(Msg::Yes);
    d->close();
    EXPECT_EQ(texts(s).mid(1), (QStringList{u"内容を保存しますか？"_s, u"登録エラーが発生しました。"_s}));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->DBE_NAME->text(), u"本店"_s);
    // Cancel discards after the question.
    s.answer(Msg::Yes);
    // After the discard the row must still hold 本部, the other user's value, and CommitFlg must not
    // report a save.
    QTest::keyClick(d.get(), Qt::Key_F12);
    EXPECT_EQ(s.records.last().text, u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s);
    EXPECT_EQ(s.records.last().buttons, Msg::ButtonsYesNo);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->CloseChkFlg());
    EXPECT_EQ(committed(u"SELECT SYOZOKU_NAME FROM T_SYOZOKU"_s).toString(), u"本部"_s);
}

TEST_F(CodeDialogs, ALostConnectionStopsTheSaveFirst)
{
    auto d = open<TF_syozoku_sub>();
    type(d->DBE_CD, u"01"_s);
    type(d->DBE_NAME, u"本社"_s);
    // The retry opens the postal-code connection as well, so it is pointed at a file that exists.
    // Then only the main connection can fail, and the single message comes from there.
    dm->SQLC_ZIP.setDatabase(path);   // the reconnection re-opens both
    dm->SQLC_DB.close();
    dm->SQLC_DB.setDatabase(path + u".missing"_s);
    Msg::Script s;
    QTest::keyClick(d.get(), Qt::Key_F11);
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"サーバと接続できません。ネットワーク環境を確認後、再度実行してください。"_s);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->DBE_NAME->text(), u"本社"_s);
    // With the path restored, the same dialog saves on the next F11. The typed values survived the
    // failed attempt, and no further message appears.
    dm->SQLC_DB.setDatabase(path);
    QTest::keyClick(d.get(), Qt::Key_F11);
    EXPECT_EQ(s.records.size(), 1);
    EXPECT_TRUE(d->CommitFlg());
}

TEST_F(CodeDialogs, CloseBoxAsksWhetherToSave)
{
    addSyozoku(u"0000000001"_s, u"01"_s, u"本社"_s);
    // answers are queued in this order and questions are the texts expected in return. The open
    // flag tells whether the dialog must still be visible afterwards.
    struct Case {
        const char *name;
        bool existing;
        QList<Msg::Answer> answers;
        QStringList questions;
        bool open;
    };
    const QString save = u"内容を保存しますか？"_s;
    const QString cancel = u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s;
    // No closes an unchanged existing row straight away, but on a new row it leads to the cancel
    // question, which needs a second answer. The last case ends in a check warning that has no
    // queued answer.
    const QList<Case> cases{
        {"existing, unchanged, No: closes at once", true, {Msg::No}, {save}, false},
        {"new, No: asks the cancel question, Yes closes", false, {Msg::No, Msg::Yes}, {save, cancel}, false},
        {"new, No then No: stays", false, {Msg::No, Msg::No}, {save, cancel}, true},
        {"Cancel: stays", true, {Msg::Cancel}, {save}, true},
        {"new, Yes: the checks run and keep it open", false, {Msg::Yes}, {save, u"コードNoを入力して下さい。"_s}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto d = c.existing ? open<TF_syozoku_sub>(u"0000000001"_s, u"01"_s) : open<TF_syozoku_sub>();
        Msg::Script s;
        for (Msg::Answer a : c.answers) s.answer(a);
        // QWidget::close sends the same close event as the window's close box.
        d->close();
        EXPECT_EQ(texts(s), c.questions);
        EXPECT_EQ(s.records[0].buttons, Msg::ButtonsYesNoCancel);
        EXPECT_EQ(d->isVisible(), c.open);
        EXPECT_FALSE(d->CommitFlg());
    }
    // Yes with a valid row saves and closes.
    auto d = open<TF_syozoku_sub>(u"0000000001"_s, u"01"_s);
    type(d->DBE_NAME, u"本店"_s);
    Msg::Script s;
    s.answer(Msg::Yes);
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_EQ(committed(u"SELECT SYOZOKU_NAME FROM T_SYOZOKU"_s).toString(), u"本店"_s);
}

TEST_F(CodeDialogs, WordListsCheckBoxAndPricesStoreTheirValues)
{
    {
        auto d = open<TF_teate_sub>();
        auto *kazei = d->findChild<DBComboBox *>(u"DBC_KAZEI_KUBUN"_s);
        auto *kikan = d->findChild<DBComboBox *>(u"DBC_KIKAN_KUBUN"_s);
        ASSERT_TRUE(kazei && kikan);
        EXPECT_EQ(kikan->count(), 3);
        // No choice is selected at first. The list is left alone from here on, and its column must
        // be saved as null and not as the first word.
        EXPECT_EQ(kazei->currentIndex(), -1);
        type(d->DBE_CD, u"1"_s);
        type(d->DBE_NAME, u"交通費"_s);
        kikan->setFocus();
        kikan->setCurrentIndex(1);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test emits it to have the word taken into the dataset.
        emit kikan->activated(1);
        QTest::keyClick(d.get(), Qt::Key_F11);
        ASSERT_TRUE(d->CommitFlg());
        EXPECT_EQ(committed(u"SELECT KIKAN_KUBUN FROM T_TEATE"_s).toString(), u"日別"_s);
        EXPECT_TRUE(committed(u"SELECT KAZEI_KUBUN FROM T_TEATE"_s).isNull());   // untouched
    }
    auto d = open<TF_betto_sub>();
    type(d->DBE_CD, u"1"_s);
    type(d->DBE_NAME, u"カラーコーン"_s);
    auto *tanka = d->findChild<DBEdit *>(u"DBE_TANKA"_s);
    type(tanka, u"1200.5"_s);
    // Leaving the field is what formats the amount. The separator is display only: the database
    // must hold 1200.5.
    d->DBE_NAME->setFocus();
    EXPECT_EQ(tanka->text(), u"1,200.5"_s);   // shown with separators once left
    QTest::mouseClick(d->CB_KAZEI_KUBUN, Qt::LeftButton);
    QTest::keyClick(d.get(), Qt::Key_F11);
    ASSERT_TRUE(d->CommitFlg());
    EXPECT_EQ(committed(u"SELECT KAZEI_KUBUN FROM T_BETTO"_s).toString(), u"非課税"_s);
    EXPECT_DOUBLE_EQ(committed(u"SELECT TANKA FROM T_BETTO"_s).toDouble(), 1200.5);

    // Reopened: the box shows the stored word; unticked stores null.
    const QString id = committed(u"SELECT BETTO_ID FROM T_BETTO"_s).toString();
    // The first dialog is destroyed before the same row is opened again, so the second one has to
    // show what was stored.
    d.reset();
    auto e = open<TF_betto_sub>(id, u"1"_s);
    EXPECT_TRUE(e->CB_KAZEI_KUBUN->isChecked());
    QTest::mouseClick(e->CB_KAZEI_KUBUN, Qt::LeftButton);
    QTest::keyClick(e.get(), Qt::Key_F11);
    ASSERT_TRUE(e->CommitFlg());
    EXPECT_TRUE(committed(u"SELECT KAZEI_KUBUN FROM T_BETTO"_s).isNull());
}

int main(int argc, char **argv)
{
    // Test discovery runs the program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform name must be in the environment before this line, because the QApplication
    // constructor picks the platform plugin.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
