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

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

class CodeDialogs : public WindowFixture {
protected:
    CodeDialogs() : WindowFixture(QStringLiteral("dialogs")) {}

    void addSyozoku(const QString &id, const QString &cd, const QString &name)
    {
        exec(S("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, :C, :N)"),
             {{S("I"), id}, {S("C"), cd}, {S("N"), name}});
    }

    // Shows a dialog the way the callers do: key, code, mode.
    template <class D>
    std::unique_ptr<D> open(const QString &id = {}, const QString &cd = {})
    {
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
    EXPECT_EQ(d->windowTitle(), S("隊員所属登録"));
    EXPECT_EQ(d->size(), QSize(307, 142));
    EXPECT_EQ(d->P_KUBUN->text(), S("新規"));
    EXPECT_EQ(d->P_KUBUN->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
    EXPECT_EQ(d->BB_COMMIT->text(), S("登録 ［F11］"));
    EXPECT_EQ(d->BB_CANCEL->text(), S("中止 ［F12］"));
    EXPECT_TRUE(d->CloseChkFlg());
    EXPECT_FALSE(d->CommitFlg());
    EXPECT_EQ(QApplication::focusWidget(), d->DBE_CD);
    EXPECT_EQ(d->dataSet().state(), ds::DataSetState::Insert);
    // Esc has no function.
    QTest::keyClick(d->DBE_CD, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());

    addSyozoku(S("0000000001"), S("01"), S("本社"));
    auto e = open<TF_syozoku_sub>(S("0000000001"), S("01"));
    EXPECT_EQ(e->P_KUBUN->text(), S("修正"));
    EXPECT_EQ(e->P_KUBUN->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    EXPECT_EQ(e->DBE_CD->text(), S("01"));
    EXPECT_EQ(e->DBE_NAME->text(), S("本社"));
}

TEST_F(CodeDialogs, F4NumbersTheCodeFromTheOtherRows)
{
    struct Case { QStringList codes; int openRow; QString expected; };   // openRow: -1 = a new row
    const QList<Case> cases{
        {{S("001"), S("002"), S("010")}, -1, S("011")},
        {{S("9"), S("10")}, -1, S("11")},
        {{S("0100"), S("99")}, -1, S("101")},
        {{}, -1, S("1")},
        {{S("001"), S("002"), S("010")}, 2, S("003")},   // the opened row's own code does not count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.codes.join(u',')));
        exec(S("DELETE FROM T_SYOZOKU"));
        for (int i = 0; i < c.codes.size(); ++i)
            addSyozoku(TDM_db_m::formatKey(i + 1), c.codes[i], S("名前") + QString::number(i));
        auto d = c.openRow < 0 ? open<TF_syozoku_sub>()
                               : open<TF_syozoku_sub>(TDM_db_m::formatKey(c.openRow + 1), c.codes[c.openRow]);
        Msg::Script s;
        s.answer(Msg::Yes);
        d->DBE_CD->setFocus();
        QTest::keyClick(d->DBE_CD, Qt::Key_F4);
        ASSERT_EQ(texts(s), QStringList{S("コードNoを採番します。よろしいですか？")});
        EXPECT_EQ(s.records[0].icon, Msg::IconQuestion);
        EXPECT_EQ(d->DBE_CD->text(), c.expected);
        EXPECT_EQ(d->DBE_CD->cursorPosition(), c.expected.size());
        EXPECT_EQ(d->dataSet()[S("SYOZOKU_CD")].asString(), c.expected);
    }

    // A code that is no number refuses before any question; nothing changes.
    exec(S("DELETE FROM T_SYOZOKU"));
    addSyozoku(S("0000000001"), S("A1"), S("甲"));
    addSyozoku(S("0000000002"), S("2"), S("乙"));
    auto d = open<TF_syozoku_sub>();
    type(d->DBE_CD, S("x"));
    Msg::Script s;
    QTest::keyClick(d->DBE_CD, Qt::Key_F4);
    ASSERT_EQ(texts(s), QStringList{S("コードNoが数字のみでないため、自動採番することができません。")});
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    EXPECT_EQ(d->DBE_CD->text(), S("X"));
    // F4 elsewhere does nothing; the code's button numbers like F4 (answered No here).
    d->DBE_NAME->setFocus();
    QTest::keyClick(d->DBE_NAME, Qt::Key_F4);
    EXPECT_EQ(s.records.size(), 1);
    exec(S("UPDATE T_SYOZOKU SET SYOZOKU_CD = '1' WHERE SYOZOKU_ID = '0000000001'"));
    s.answer(Msg::No);
    d->DBE_CD->button()->trigger();
    EXPECT_EQ(s.records.size(), 2);
    EXPECT_EQ(d->DBE_CD->text(), S("X"));
}

namespace {

// Each member with the messages its checks give.
struct Member {
    const char *table;
    std::function<std::unique_ptr<CodeEditDialog>()> make;
    const char *nameMessage;
};

template <class D>
std::function<std::unique_ptr<CodeEditDialog>()> maker()
{
    return [] { return std::unique_ptr<CodeEditDialog>(new D); };
}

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
    for (const Member &m : members()) {
        SCOPED_TRACE(m.table);
        std::unique_ptr<CodeEditDialog> d = m.make();
        d->show();
        QApplication::setActiveWindow(d.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        Msg::Script s;
        // Each step: what is typed, the warning, the field that gets the focus.
        struct Step { QString code, name, message; QLineEdit *focus; };
        QList<Step> steps;
        if (d->isCoded()) {
            steps << Step{S("  "), S("甲"), S("コードNoを入力して下さい。"), d->DBE_CD}
                  << Step{S("01"), S(" "), S(m.nameMessage), d->DBE_NAME};
        } else {
            steps << Step{{}, S(" "), S(m.nameMessage), d->DBE_NAME};
        }
        for (const Step &st : steps) {
            if (d->isCoded()) type(d->DBE_CD, st.code);
            type(d->DBE_NAME, st.name);
            const int before = s.records.size();
            QTest::keyClick(d.get(), Qt::Key_F11);
            ASSERT_EQ(s.records.size(), before + 1);
            EXPECT_EQ(s.records.last().text, st.message);
            EXPECT_EQ(s.records.last().icon, Msg::IconWarning);
            EXPECT_EQ(QApplication::focusWidget(), st.focus);
            EXPECT_TRUE(d->isVisible());
        }
        if (d->isCoded()) type(d->DBE_CD, S("01 "));
        type(d->DBE_NAME, S(" 名前　 "));
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_EQ(s.unexpectedCount(), int(steps.size()));   // the warnings above only
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(d->CommitFlg());
        EXPECT_FALSE(d->CloseChkFlg());
        const codes::Table &t = codes::table(S(m.table));
        // Stored trimmed: leading and trailing blanks go, the full-width space stays.
        EXPECT_EQ(committed(S("SELECT %1 FROM %2 WHERE %3 = '%4'")
                                .arg(t.nameField, t.table, t.keyField, d->dataSet()[t.keyField].asString()))
                      .toString(),
                  S("名前　"));
        if (d->isCoded())
            EXPECT_EQ(committed(S("SELECT %1 FROM %2 WHERE %3 = '01'").arg(t.codeField, t.table, t.codeField)).toString(),
                      S("01"));
        EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_LOG")).toLongLong(), 1);
        exec(S("DELETE FROM T_LOG"));

        // A second row with the same code, then the same name.
        std::unique_ptr<CodeEditDialog> d2 = m.make();
        d2->show();
        QApplication::setActiveWindow(d2.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(d2.get()));
        Msg::Script s2;
        if (d2->isCoded()) {
            type(d2->DBE_CD, S("01"));
            type(d2->DBE_NAME, S("別名"));
            QTest::keyClick(d2.get(), Qt::Key_F11);
            type(d2->DBE_CD, S("02"));
        }
        type(d2->DBE_NAME, S("名前　  "));   // differs only by trailing blanks
        QTest::keyClick(d2.get(), Qt::Key_F11);
        QStringList expected;
        if (d2->isCoded()) expected << S("No： 01 はすでに登録されています。");
        expected << S("名前　 はすでに登録されています。");
        EXPECT_EQ(texts(s2), expected);
        EXPECT_EQ(QApplication::focusWidget(), d2->DBE_NAME);
        EXPECT_TRUE(d2->isVisible());
        s2.answer(Msg::Yes);
        QTest::keyClick(d2.get(), Qt::Key_F12);
        EXPECT_FALSE(d2->isVisible());
    }
}

TEST_F(CodeDialogs, DuplicateChecksLeaveOutTheRowBeingEdited)
{
    addSyozoku(S("0000000001"), S("01"), S("本社"));
    addSyozoku(S("0000000002"), S("02"), S("支社"));
    {
        // Unchanged code and name pass; the change is saved.
        auto d = open<TF_syozoku_sub>(S("0000000001"), S("01"));
        Msg::Script s;
        type(d->DBE_NAME, S("本社 "));
        type(d->DBE_NAME, S("本社"));
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_TRUE(texts(s).isEmpty());
        EXPECT_TRUE(d->CommitFlg());
    }
    {
        auto d = open<TF_syozoku_sub>(S("0000000001"), S("01"));
        Msg::Script s;
        type(d->DBE_CD, S("02"));
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_EQ(texts(s), QStringList{S("No： 02 はすでに登録されています。")});
        EXPECT_EQ(QApplication::focusWidget(), d->DBE_CD);
        type(d->DBE_CD, S("03"));
        type(d->DBE_NAME, S("支社"));
        QTest::keyClick(d.get(), Qt::Key_F11);
        EXPECT_EQ(s.records.last().text, S("支社 はすでに登録されています。"));
        EXPECT_FALSE(d->CommitFlg());
    }
    // Text-only tables leave out the row with the dialog's key.
    exec(S("INSERT INTO T_TANTO (TANTO_ID, TANTO) VALUES ('0000000005', '山田')"));
    auto t = open<TF_tanto_sub>(S("0000000005"));
    Msg::Script s;
    type(t->DBE_NAME, S("山田"));
    QTest::keyClick(t.get(), Qt::Key_F11);
    EXPECT_TRUE(texts(s).isEmpty());
    EXPECT_TRUE(t->CommitFlg());
}

TEST_F(CodeDialogs, NewKeysAreDrawnAtEverySaveAttempt)
{
    addSyozoku(S("0000000009"), S("9"), S("甲"));
    auto d = open<TF_syozoku_sub>();
    Msg::Script s;
    type(d->DBE_CD, S("10"));
    QTest::keyClick(d.get(), Qt::Key_F11);   // name missing: the key is drawn already
    EXPECT_EQ(d->dataSet()[S("SYOZOKU_ID")].asString(), S("0000000010"));
    addSyozoku(S("0000000010"), S("X"), S("乙"));   // another workstation took it
    type(d->DBE_NAME, S("丙"));
    QTest::keyClick(d.get(), Qt::Key_F11);
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_EQ(committed(S("SELECT SYOZOKU_NAME FROM T_SYOZOKU WHERE SYOZOKU_ID = '0000000011'")).toString(), S("丙"));

    auto t = open<TF_k_bikou_sub>();
    type(t->DBE_NAME, S("雨天中止"));
    QTest::keyClick(t.get(), Qt::Key_F11);
    const qint64 generator = committed(S("SELECT GEN_ID(GEN_K_BIKOU_ID, 0) FROM RDB$DATABASE")).toLongLong();
    EXPECT_EQ(committed(S("SELECT K_BIKOU_ID FROM T_K_BIKOU")).toString(), TDM_db_m::formatKey(generator));
}

TEST_F(CodeDialogs, AFailedSaveKeepsTheDialogOpenWithItsEdits)
{
    addSyozoku(S("0000000001"), S("01"), S("本社"));
    auto d = open<TF_syozoku_sub>(S("0000000001"), S("01"));
    Msg::Script s;
    type(d->DBE_NAME, S("本店"));
    exec(S("UPDATE T_SYOZOKU SET SYOZOKU_NAME = '本部' WHERE SYOZOKU_ID = '0000000001'"));   // someone else
    QTest::keyClick(d.get(), Qt::Key_F11);
    ASSERT_EQ(texts(s), QStringList{S("登録エラーが発生しました。")});
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->CommitFlg());
    EXPECT_EQ(d->DBE_NAME->text(), S("本店"));
    EXPECT_EQ(d->dataSet()[S("SYOZOKU_NAME")].asString(), S("本店"));
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_LOG")).toLongLong(), 0);

    // The close question's Yes with a failing save: the same, the dialog stays.
    s.answer(Msg::Yes);
    d->close();
    EXPECT_EQ(texts(s).mid(1), (QStringList{S("内容を保存しますか？"), S("登録エラーが発生しました。")}));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->DBE_NAME->text(), S("本店"));
    // Cancel discards after the question.
    s.answer(Msg::Yes);
    QTest::keyClick(d.get(), Qt::Key_F12);
    EXPECT_EQ(s.records.last().text, S("中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"));
    EXPECT_EQ(s.records.last().buttons, Msg::ButtonsYesNo);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->CloseChkFlg());
    EXPECT_EQ(committed(S("SELECT SYOZOKU_NAME FROM T_SYOZOKU")).toString(), S("本部"));
}

TEST_F(CodeDialogs, ALostConnectionStopsTheSaveFirst)
{
    auto d = open<TF_syozoku_sub>();
    type(d->DBE_CD, S("01"));
    type(d->DBE_NAME, S("本社"));
    dm->SQLC_ZIP.setDatabase(path);   // the reconnection re-opens both
    dm->SQLC_DB.close();
    dm->SQLC_DB.setDatabase(path + S(".missing"));
    Msg::Script s;
    QTest::keyClick(d.get(), Qt::Key_F11);
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, S("サーバと接続できません。ネットワーク環境を確認後、再度実行してください。"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->DBE_NAME->text(), S("本社"));
    dm->SQLC_DB.setDatabase(path);
    QTest::keyClick(d.get(), Qt::Key_F11);
    EXPECT_EQ(s.records.size(), 1);
    EXPECT_TRUE(d->CommitFlg());
}

TEST_F(CodeDialogs, CloseBoxAsksWhetherToSave)
{
    addSyozoku(S("0000000001"), S("01"), S("本社"));
    struct Case {
        const char *name;
        bool existing;
        QList<Msg::Answer> answers;
        QStringList questions;
        bool open;
    };
    const QString save = S("内容を保存しますか？");
    const QString cancel = S("中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。");
    const QList<Case> cases{
        {"existing, unchanged, No: closes at once", true, {Msg::No}, {save}, false},
        {"new, No: asks the cancel question, Yes closes", false, {Msg::No, Msg::Yes}, {save, cancel}, false},
        {"new, No then No: stays", false, {Msg::No, Msg::No}, {save, cancel}, true},
        {"Cancel: stays", true, {Msg::Cancel}, {save}, true},
        {"new, Yes: the checks run and keep it open", false, {Msg::Yes}, {save, S("コードNoを入力して下さい。")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto d = c.existing ? open<TF_syozoku_sub>(S("0000000001"), S("01")) : open<TF_syozoku_sub>();
        Msg::Script s;
        for (Msg::Answer a : c.answers) s.answer(a);
        d->close();
        EXPECT_EQ(texts(s), c.questions);
        EXPECT_EQ(s.records[0].buttons, Msg::ButtonsYesNoCancel);
        EXPECT_EQ(d->isVisible(), c.open);
        EXPECT_FALSE(d->CommitFlg());
    }
    // Yes with a valid row saves and closes.
    auto d = open<TF_syozoku_sub>(S("0000000001"), S("01"));
    type(d->DBE_NAME, S("本店"));
    Msg::Script s;
    s.answer(Msg::Yes);
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_EQ(committed(S("SELECT SYOZOKU_NAME FROM T_SYOZOKU")).toString(), S("本店"));
}

TEST_F(CodeDialogs, WordListsCheckBoxAndPricesStoreTheirValues)
{
    {
        auto d = open<TF_teate_sub>();
        auto *kazei = d->findChild<DBComboBox *>(S("DBC_KAZEI_KUBUN"));
        auto *kikan = d->findChild<DBComboBox *>(S("DBC_KIKAN_KUBUN"));
        ASSERT_TRUE(kazei && kikan);
        EXPECT_EQ(kikan->count(), 3);
        EXPECT_EQ(kazei->currentIndex(), -1);
        type(d->DBE_CD, S("1"));
        type(d->DBE_NAME, S("交通費"));
        kikan->setFocus();
        kikan->setCurrentIndex(1);
        emit kikan->activated(1);
        QTest::keyClick(d.get(), Qt::Key_F11);
        ASSERT_TRUE(d->CommitFlg());
        EXPECT_EQ(committed(S("SELECT KIKAN_KUBUN FROM T_TEATE")).toString(), S("日別"));
        EXPECT_TRUE(committed(S("SELECT KAZEI_KUBUN FROM T_TEATE")).isNull());   // untouched
    }
    auto d = open<TF_betto_sub>();
    type(d->DBE_CD, S("1"));
    type(d->DBE_NAME, S("カラーコーン"));
    auto *tanka = d->findChild<DBEdit *>(S("DBE_TANKA"));
    type(tanka, S("1200.5"));
    d->DBE_NAME->setFocus();
    EXPECT_EQ(tanka->text(), S("1,200.5"));   // shown with separators once left
    QTest::mouseClick(d->CB_KAZEI_KUBUN, Qt::LeftButton);
    QTest::keyClick(d.get(), Qt::Key_F11);
    ASSERT_TRUE(d->CommitFlg());
    EXPECT_EQ(committed(S("SELECT KAZEI_KUBUN FROM T_BETTO")).toString(), S("非課税"));
    EXPECT_DOUBLE_EQ(committed(S("SELECT TANKA FROM T_BETTO")).toDouble(), 1200.5);

    // Reopened: the box shows the stored word; unticked stores null.
    const QString id = committed(S("SELECT BETTO_ID FROM T_BETTO")).toString();
    d.reset();
    auto e = open<TF_betto_sub>(id, S("1"));
    EXPECT_TRUE(e->CB_KAZEI_KUBUN->isChecked());
    QTest::mouseClick(e->CB_KAZEI_KUBUN, Qt::LeftButton);
    QTest::keyClick(e.get(), Qt::Key_F11);
    ASSERT_TRUE(e->CommitFlg());
    EXPECT_TRUE(committed(S("SELECT KAZEI_KUBUN FROM T_BETTO")).isNull());
}

int main(int argc, char **argv)
{
    // Test discovery runs the program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
