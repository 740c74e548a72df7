/*
 * Exercises the client dialog, the client picker and the fields of other records that take a
 * client code. The dialog tests open it through dialog(), change the record with set() in the
 * dataset that the dialog edits, and save. The outcome is then read from the scripted messages,
 * from that dataset, or with committed() from the database. Because the dataset is shared by
 * successive dialogs, a test that leaves edits pending ends with CANCEL_SUB().
 */
#include "core/KanaRows.h"
#include "masters/TF_cust_list.h"
#include "masters/TF_custmor_sub.h"
#include "ClientsFixture.h"
#include "ui/EditDialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QElapsedTimer>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {

// Clients, their categories and what copies the category.
class Clients : public ClientsFixture {
protected:
    Clients() : ClientsFixture(QStringLiteral("clients")) {}
    // Writes to the dialog's record directly, past its controls, so a dialog must be open first. A
    // new record is already in an inserting state, and edit() is called only from Browse.
    static void set(const char *field, const QVariant &v)
    {
        ds::ClientDataSet &d = DM_db_m->CDS_CUSTMOR;
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QString::fromLatin1(field)).setValue(v);
    }
    static QString value(const char *field)
    {
        return DM_db_m->CDS_CUSTMOR.fieldByName(QString::fromLatin1(field)).asString();
    }
    // An empty key opens a new client, any other key edits that client. Key, code and mode are set
    // before the dialog is shown.
    std::unique_ptr<TF_custmor_sub> dialog(const QString &id = {}, const QString &cd = {})
    {
        auto d = std::make_unique<TF_custmor_sub>();
        d->SetCustId(id);
        d->SetCustCd(cd);
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        showActive(d.get());
        return d;
    }
};

TEST_F(Clients, NewClientStartsWithItsDefaults)
{
    auto d = dialog();
    EXPECT_EQ(d->windowTitle(), u"契約先登録"_s);
    EXPECT_EQ(d->P_KUBUN->text(), u"新規"_s);
    // The ten-character key is assigned when the dialog opens, before anything is saved.
    EXPECT_EQ(value("CUST_ID").size(), 10);
    EXPECT_EQ(value("KEISYO"), u"御中"_s);
    EXPECT_EQ(value("HASU_SYORI"), u"四捨五入"_s);
    EXPECT_EQ(d->PageControl1->count(), 4);
    EXPECT_EQ(d->PageControl1->tabText(0), u"現場(&G)"_s);
    EXPECT_FALSE(d->A_INSERT->isEnabled());
    EXPECT_GE(d->minimumWidth(), 1024);
    EXPECT_GE(d->minimumHeight(), 740);
}

TEST_F(Clients, ChecksInOrder)
{
    addClient(1, "001", u"既存"_s, {}, 1);
    // A null category means that none is chosen, and an empty message means that the save must
    // succeed.
    struct Case { const char *what; const char *code; const char *name; QVariant category; const char *message; };
    // Each refused row is valid in what the other rows test: the blank code comes with a name and
    // a category, for instance. The one message expected can therefore be put down to a single
    // cause.
    const Case cases[] = {
        {"blank code", "   ", "新規契約先", 1, "コードNoを入力して下さい。"},
        {"blank name", "002", " ", 1, "契約先名を入力してください。"},
        {"no category", "002", "新規契約先", QVariant(), "契約先区分を選択して下さい。"},
        {"deleted category", "002", "新規契約先", 9, "契約先区分を選択して下さい。"},
        {"duplicate code", "001", "新規契約先", 1, "No： 001 はすでに登録されています。"},
        {"passes, code trimmed", " 002 ", "新規契約先", 2, ""},
    };
    for (const Case &c : cases) {
        Msg::Script s;
        auto d = dialog();
        set("CUST_CD", QString::fromUtf8(c.code));
        set("CUST_NAME", QString::fromUtf8(c.name));
        set("SYOZOKU_ID", c.category.isNull() ? QVariant() : QVariant(key(c.category.toInt())));
        // set() changed the field behind the control, so the code edit takes over the new value
        // before the save.
        d->DBE_CD->reload();
        const bool saved = d->Save();
        expectCheck(s, saved, c.message, c.what);
        // The code was entered as " 002 " and must be stored without the blanks.
        if (saved) EXPECT_EQ(committed(u"SELECT CUST_CD FROM T_CUSTMOR WHERE CUST_NAME = '新規契約先'"_s).toString(), "002");
        // Gives up the refused record, so that the next case's dialog starts from a fresh one.
        d->CANCEL_SUB();
    }
    // An existing client keeps its own code.
    Msg::Script s;
    // The duplicate check has to leave out the client being saved; otherwise no existing client
    // could be saved with its code unchanged.
    auto d = dialog(key(1), "001");
    EXPECT_TRUE(d->Save());
    EXPECT_TRUE(s.records.isEmpty());
}

TEST_F(Clients, Numbering)
{
    // A null next means that numbering is refused.
    struct Case { QStringList others; const char *next; };
    // The next number is the highest one plus one, compared as numbers: "0010" counts as 10 and
    // beats "9", giving 11. Padding is kept for 001, 002, 010, which gives 011, but "9" with
    // "0010" gives a plain 11. An empty table starts at 1, and a code with a letter, such as A01,
    // stops the numbering.
    const Case cases[] = {
        {{"001", "002", "010"}, "011"},
        {{"9", "0010"}, "11"},
        {{}, "1"},
        {{"A01"}, nullptr},
    };
    int id = 100;
    for (const Case &c : cases) {
        // Each case needs the table to itself, since the number is derived from all the codes in
        // it.
        exec(u"DELETE FROM T_CUSTMOR"_s);
        for (const QString &cd : c.others) addClient(++id, cd, u"他"_s, {}, 1);
        Msg::Script s;
        // The question appears only when a number can be given. The refusal is a message that
        // needs no scripted answer.
        if (c.next) s.answer(Msg::Yes);
        auto d = dialog();
        // The list command takes no argument, so the focus is put on the code field before it is
        // triggered.
        d->DBE_CD->setFocus();
        d->A_LIST->trigger();
        // One message in either case: the question or the refusal, never both.
        ASSERT_EQ(s.records.size(), 1);
        if (c.next) {
            EXPECT_EQ(s.records[0].text, u"コードNoを採番します。よろしいですか？"_s);
            EXPECT_EQ(value("CUST_CD"), QString::fromUtf8(c.next)) << c.others.join(',').toStdString();
        } else {
            EXPECT_EQ(s.records[0].text, u"コードNoが数字のみでないため、自動採番することができません。"_s);
            EXPECT_EQ(value("CUST_CD"), QString());
        }
        d->CANCEL_SUB();
    }
}

// Saving an existing client rewrites the category its other rows copy,
// also when the category did not change.
TEST_F(Clients, SaveRewritesTheCopiedCategory)
{
    addClient(1, "001", u"契約先"_s, {}, 1);
    // The copies start with category 2 while the client has 1. The first save below changes
    // nothing in the client, so the difference shows whether the copies are rewritten all the
    // same.
    exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, CUST_ID, SYOZOKU_ID) VALUES ('0000000001', 'B1', :C, :S)"_s,
         {{u"C"_s, key(1)}, {u"S"_s, key(2)}});
    exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, CUST_ID, SYOZOKU_ID) VALUES ('0000000001', 'G1', :C, :S)"_s,
         {{u"C"_s, key(1)}, {u"S"_s, key(2)}});
    exec(u"INSERT INTO T_KANSEI (KANSEI_ID, CUST_ID, C_SYOZOKU_ID) VALUES ('0000000001', :C, :S)"_s,
         {{u"C"_s, key(1)}, {u"S"_s, key(2)}});
    // Puts the three copies into one string. Each inner select must return a single row, so the
    // tables may hold one row each, and a null copy would make the whole string null and fail the
    // comparison. RDB$DATABASE is Firebird's one-row system table.
    const QString copies = u"SELECT (SELECT SYOZOKU_ID FROM T_BASYO) || '/' || (SELECT SYOZOKU_ID FROM T_GENBA)"
                             " || '/' || (SELECT C_SYOZOKU_ID FROM T_KANSEI) FROM RDB$DATABASE"_s;
    {
        auto d = dialog(key(1), "001");
        ASSERT_TRUE(d->Save());
        EXPECT_EQ(committed(copies).toString(), key(1) + '/' + key(1) + '/' + key(1));
    }
    {
        auto d = dialog(key(1), "001");
        set("SYOZOKU_ID", key(2));
        // Now the category itself changes, from 1 to 2, and the copies have to follow.
        ASSERT_TRUE(d->Save());
        EXPECT_EQ(committed(copies).toString(), key(2) + '/' + key(2) + '/' + key(2));
    }
}

// A change by another user between opening and saving: the conflict
// message, the dialog open with its edits, nothing written.
TEST_F(Clients, ConcurrentChangeKeepsTheEdits)
{
    addClient(1, "001", u"契約先"_s, {}, 1);
    // The copied category again differs from the client's. If a refused save had still rewritten
    // the copies, the check for key(2) at the end would show it.
    exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, CUST_ID, SYOZOKU_ID) VALUES ('0000000001', 'B1', :C, :S)"_s,
         {{u"C"_s, key(1)}, {u"S"_s, key(2)}});
    Msg::Script s;
    auto d = dialog(key(1), "001");
    set("CUST_NAME", u"編集中の名前"_s);
    d->DBE_CUST_NAME->reload();
    // Runs after the dialog has loaded the client, so the name it remembers no longer matches the
    // stored one when it saves.
    exec(u"UPDATE T_CUSTMOR SET CUST_NAME = '他の人' WHERE CUST_ID = :I"_s, {{u"I"_s, key(1)}});
    d->A_COMMIT->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_TRUE(s.records[0].text.startsWith(u"登録が競合しました。"_s));
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
    // The dialog must stay open and not count as committed, with the typed name still in the
    // record, so that the user loses nothing.
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->CommitFlg());
    EXPECT_EQ(value("CUST_NAME"), u"編集中の名前"_s);
    EXPECT_EQ(committed(u"SELECT CUST_NAME FROM T_CUSTMOR"_s).toString(), u"他の人"_s);
    EXPECT_EQ(committed(u"SELECT SYOZOKU_ID FROM T_BASYO"_s).toString(), key(2));
    d->CANCEL_SUB();
}

TEST_F(Clients, OpenersRefuse)
{
    {
        Msg::Script s;
        // Disabling the main window's action withdraws the right. It is given back at the end of
        // the block, because the second half must get past the rights check to reach its own
        // refusal.
        main->A(QStringLiteral("A_M_CUSTMOR"))->setEnabled(false);
        EXPECT_FALSE(TF_custmor_sub::mayOpen());
        // The picker's maintenance asks the same right.
        TF_cust_list p;
        p.CUST_LIST_OPEN(QString());
        p.A_INSERTExecute();
        // One message comes from mayOpen() and one from the picker's insert command, with the same
        // wording.
        EXPECT_EQ(texts(s), (QStringList{u"実行する権限がありません。"_s, u"実行する権限がありません。"_s}));
        main->A(QStringLiteral("A_M_CUSTMOR"))->setEnabled(true);
    }
    Msg::Script s;
    // The dialog is only constructed, never shown: its existence is enough to count as open.
    TF_custmor_sub open;
    EXPECT_FALSE(TF_custmor_sub::mayOpen());
    TF_cust_list p;
    p.CUST_LIST_OPEN(QString());
    p.A_INSERTExecute();
    EXPECT_EQ(texts(s), (QStringList{u"すでに登録画面が開かれています。"_s, u"すでに登録画面が開かれています。"_s}));
}

TEST_F(Clients, PickerFiltersAndOrder)
{
    addClient(1, "K01", u"青井"_s, u"あおい"_s, 1);
    addClient(2, "K02", u"学校"_s, u"がっこう"_s, 2);
    addClient(3, "K03", u"パン屋"_s, u"ぱんや"_s, 1);
    addClient(4, "K04", u"をかし"_s, u"をかし"_s, 1);
    addClient(5, "K05", u"アイ"_s, u"アイ"_s, 1);        // katakana: only under 全
    addClient(6, "K06", u"ぁ商会"_s, u"ぁしょうかい"_s, 1);   // small kana: only under 全
    addClient(7, "K07", u"区分なし"_s, u"くぶんなし"_s);       // never listed
    addClient(8, "K08", u"区分削除"_s, u"くぶんさくじょ"_s, 9);  // never listed
    addClient(9, "A09", u"浅井"_s, u"あさい"_s, 2);
    // The column is an index into the picker's column box: 0 searches the code, 1 the name and 2
    // the reading.
    struct Case { const char *tab; int column; const char *text; QStringList listed; };
    // The tabs group voiced sounds with their plain row: がっこう appears under か and ぱんや under は. A
    // typed text narrows the tab further, so 青 in the name under あ leaves K01 and drops 浅井.
    const Case cases[] = {
        {"全", 0, "", {"A09", "K01", "K02", "K03", "K04", "K05", "K06"}},
        {"あ", 0, "", {"A09", "K01"}},
        {"か", 0, "", {"K02"}},
        {"は", 0, "", {"K03"}},
        {"わ", 0, "", {"K04"}},
        {"全", 0, "K0", {"K01", "K02", "K03", "K04", "K05", "K06"}},
        {"あ", 1, "青", {"K01"}},
        {"全", 2, "が", {"K02"}},
        {"さ", 0, "", {}},
    };
    TF_cust_list p;
    p.CUST_LIST_OPEN(QString());
    showActive(&p);
    for (const Case &c : cases) {
        // The tab's position is looked up by its caption, so the cases do not depend on the number
        // of tabs before it.
        p.TC_KANA->setCurrentIndex(int(KanaRows::tabs().indexOf(QString::fromUtf8(c.tab))));
        p.CB_COL->setCurrentIndex(c.column);
        p.E_ID->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(codes(p), c.listed) << c.tab << c.column << c.text;
        // The status bar has to give the same number as the rows listed, also for none.
        EXPECT_EQ(p.SB_COUNT->text(), QString::number(c.listed.size()) + u" 件"_s);
    }
    // The client column sorts by reading.
    p.TC_KANA->setCurrentIndex(0);
    p.E_ID->clear();
    const int nameColumn = p.RxDBGrid1->ColumnOf(u"CUST_NAME"_s);
    // A real click on the header, 5 pixels inside the name section, so that the path from mouse to
    // sort is tested too. Unlike in the client list, the first click here sorts ascending. Small ぁ
    // comes before あ, and the katakana アイ comes after all the hiragana.
    QTest::mouseClick(p.RxDBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(p.RxDBGrid1->horizontalHeader()->sectionViewportPosition(nameColumn) + 5, 5));
    EXPECT_EQ(codes(p), (QStringList{"K06", "K01", "A09", "K02", "K03", "K04", "K05"}));
    // Registration order when the setting says so.
    main->SortOrder = u"登録順"_s;
    // Opened again so that the new setting takes effect. K01 has the lowest key and comes first,
    // whereas by code A09 would lead.
    p.CUST_LIST_OPEN(QString());
    EXPECT_EQ(codes(p).first(), "K01");
}

TEST_F(Clients, CallerTextSearchesTheCode)
{
    addClient(1, "K01", u"青井"_s, u"あおい"_s, 1);
    // Written before the picker is created, because the constructor already restores the column.
    Registry(Registry::Root + u"\\F_cust_list"_s).WriteInteger(QStringLiteral("CB_COL"), 1);
    {
        TF_cust_list p;
        EXPECT_EQ(p.CB_COL->currentIndex(), 1);
        p.CUST_LIST_OPEN(QString());   // an empty text keeps the remembered column
        EXPECT_EQ(p.CB_COL->currentIndex(), 1);
        // A text handed over by the caller is a code, so the picker goes back to the code column
        // whatever was remembered.
        p.CUST_LIST_OPEN(QStringLiteral("K"));
        EXPECT_EQ(p.CB_COL->currentIndex(), 0);
        EXPECT_EQ(codes(p), QStringList{"K01"});
    }
    // Enter on an empty list: chosen, with no key.
    TF_cust_list p;
    expectEmptyChoice(p);
}

// The client fields of the other records take a typed code.
TEST_F(Clients, ClientCodeFields)
{
    addClient(1, "K01", u"青井"_s, u"あおい"_s, 1);
    // K011 begins with K01 as well, so the typed "k01" fits two clients, and the first has to win
    // without a question.
    addClient(2, "K011", u"青井別館"_s, u"あおいべっかん"_s, 1);
    ds::ClientDataSet &b = dm->CDS_BASYO;
    // An empty key opens the dataset on no existing destination; append() then starts the record
    // to type into.
    b.setParam(QStringLiteral("BASYO_ID"), QString());
    b.open();
    b.append();
    ds::Field &f = b.fieldByName(QStringLiteral("CUST_ID"));
    {
        Msg::Script s;
        f.setText(QStringLiteral("k01"));   // lower case, the first match: taken without the picker
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_EQ(f.asString(), key(1));
        // The field stores the client's key but displays its code. Setting it also copies the
        // client's category into the destination.
        EXPECT_EQ(f.displayText(), QStringLiteral("K01"));
        EXPECT_EQ(b.fieldByName(QStringLiteral("SYOZOKU_ID")).asString(), key(1));
    }
    {
        Msg::Script s;
        QString shown;
        // Notes the text that the picker was opened with, then cancels. The field must go on
        // holding client 1, not the unknown code.
        s.dialog([&shown](QDialog *d) {
            shown = static_cast<TF_cust_list *>(d)->E_ID->text();
            return int(QDialog::Rejected);
        });
        f.setText(QStringLiteral("X9"));      // unknown: the picker with the text; cancel keeps what it held
        EXPECT_EQ(shown, QStringLiteral("X9"));
        EXPECT_EQ(f.asString(), key(1));
    }
    // Drops the appended destination before the dataset is closed, so nothing of it is written.
    b.cancel();
    b.close();
    // The client's category field of the client dialog.
    auto d = dialog();
    Msg::Script s;
    // The category field takes a typed code in the same way: "c2" is stored as key(2), and the
    // name beside it follows.
    dm->CDS_CUSTMOR.fieldByName(QStringLiteral("SYOZOKU_ID")).setText(QStringLiteral("c2"));
    EXPECT_EQ(value("SYOZOKU_ID"), key(2));
    EXPECT_EQ(d->DBE_SYOZOKU_NAME->text(), u"民間"_s);
    d->CANCEL_SUB();
}

// Not a test: the picker over 10,000 clients, against the bare query.
TEST_F(Clients, PickerBenchmark)
{
    if (qEnvironmentVariableIsEmpty("RAVOMENDA_BENCH")) GTEST_SKIP() << "set RAVOMENDA_BENCH=1";
    insertTenThousand(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, CUST_NAME_KANA, SYOZOKU_ID)"
                        " VALUES (:I, :C, :N, :K, :P)"_s,
                      u"契約先"_s);
    TF_cust_list p;
    // The bare query is built from the picker's own base query with a condition and the code order
    // added, so both sides read comparable rows. The picker is timed by opening it with an empty
    // text.
    benchmarkPicker(p, TF_cust_list::baseQuery() + u" AND S. CUST_ID IS NOT NULL ORDER BY S. CUST_CD"_s,
                    [&p] { p.CUST_LIST_OPEN(QString()); });
}

}
