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

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

// Clients, their categories and what copies the category.
class Clients : public ClientsFixture {
protected:
    Clients() : ClientsFixture(QStringLiteral("clients")) {}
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
    EXPECT_EQ(d->windowTitle(), S("契約先登録"));
    EXPECT_EQ(d->P_KUBUN->text(), S("新規"));
    EXPECT_EQ(value("CUST_ID").size(), 10);
    EXPECT_EQ(value("KEISYO"), S("御中"));
    EXPECT_EQ(value("HASU_SYORI"), S("四捨五入"));
    EXPECT_EQ(d->PageControl1->count(), 4);
    EXPECT_EQ(d->PageControl1->tabText(0), S("現場(&G)"));
    EXPECT_FALSE(d->A_INSERT->isEnabled());
    EXPECT_GE(d->minimumWidth(), 1024);
    EXPECT_GE(d->minimumHeight(), 740);
}

TEST_F(Clients, ChecksInOrder)
{
    addClient(1, "001", S("既存"), {}, 1);
    struct Case { const char *what; const char *code; const char *name; QVariant category; const char *message; };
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
        set("CUST_CD", S(c.code));
        set("CUST_NAME", S(c.name));
        set("SYOZOKU_ID", c.category.isNull() ? QVariant() : QVariant(key(c.category.toInt())));
        d->DBE_CD->reload();
        const bool saved = d->Save();
        expectCheck(s, saved, c.message, c.what);
        if (saved) EXPECT_EQ(committed(S("SELECT CUST_CD FROM T_CUSTMOR WHERE CUST_NAME = '新規契約先'")).toString(), "002");
        d->CANCEL_SUB();
    }
    // An existing client keeps its own code.
    Msg::Script s;
    auto d = dialog(key(1), "001");
    EXPECT_TRUE(d->Save());
    EXPECT_TRUE(s.records.isEmpty());
}

TEST_F(Clients, Numbering)
{
    struct Case { QStringList others; const char *next; };
    const Case cases[] = {
        {{"001", "002", "010"}, "011"},
        {{"9", "0010"}, "11"},
        {{}, "1"},
        {{"A01"}, nullptr},
    };
    int id = 100;
    for (const Case &c : cases) {
        exec(S("DELETE FROM T_CUSTMOR"));
        for (const QString &cd : c.others) addClient(++id, cd, S("他"), {}, 1);
        Msg::Script s;
        if (c.next) s.answer(Msg::Yes);
        auto d = dialog();
        d->DBE_CD->setFocus();
        d->A_LIST->trigger();
        ASSERT_EQ(s.records.size(), 1);
        if (c.next) {
            EXPECT_EQ(s.records[0].text, S("コードNoを採番します。よろしいですか？"));
            EXPECT_EQ(value("CUST_CD"), S(c.next)) << c.others.join(',').toStdString();
        } else {
            EXPECT_EQ(s.records[0].text, S("コードNoが数字のみでないため、自動採番することができません。"));
            EXPECT_EQ(value("CUST_CD"), QString());
        }
        d->CANCEL_SUB();
    }
}

// Saving an existing client rewrites the category its other rows copy,
// also when the category did not change.
TEST_F(Clients, SaveRewritesTheCopiedCategory)
{
    addClient(1, "001", S("契約先"), {}, 1);
    exec(S("INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, CUST_ID, SYOZOKU_ID) VALUES ('0000000001', 'B1', :C, :S)"),
         {{S("C"), key(1)}, {S("S"), key(2)}});
    exec(S("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, CUST_ID, SYOZOKU_ID) VALUES ('0000000001', 'G1', :C, :S)"),
         {{S("C"), key(1)}, {S("S"), key(2)}});
    exec(S("INSERT INTO T_KANSEI (KANSEI_ID, CUST_ID, C_SYOZOKU_ID) VALUES ('0000000001', :C, :S)"),
         {{S("C"), key(1)}, {S("S"), key(2)}});
    const QString copies = S("SELECT (SELECT SYOZOKU_ID FROM T_BASYO) || '/' || (SELECT SYOZOKU_ID FROM T_GENBA)"
                             " || '/' || (SELECT C_SYOZOKU_ID FROM T_KANSEI) FROM RDB$DATABASE");
    {
        auto d = dialog(key(1), "001");
        ASSERT_TRUE(d->Save());
        EXPECT_EQ(committed(copies).toString(), key(1) + '/' + key(1) + '/' + key(1));
    }
    {
        auto d = dialog(key(1), "001");
        set("SYOZOKU_ID", key(2));
        ASSERT_TRUE(d->Save());
        EXPECT_EQ(committed(copies).toString(), key(2) + '/' + key(2) + '/' + key(2));
    }
}

// A change by another user between opening and saving: the conflict
// message, the dialog open with its edits, nothing written.
TEST_F(Clients, ConcurrentChangeKeepsTheEdits)
{
    addClient(1, "001", S("契約先"), {}, 1);
    exec(S("INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, CUST_ID, SYOZOKU_ID) VALUES ('0000000001', 'B1', :C, :S)"),
         {{S("C"), key(1)}, {S("S"), key(2)}});
    Msg::Script s;
    auto d = dialog(key(1), "001");
    set("CUST_NAME", S("編集中の名前"));
    d->DBE_CUST_NAME->reload();
    exec(S("UPDATE T_CUSTMOR SET CUST_NAME = '他の人' WHERE CUST_ID = :I"), {{S("I"), key(1)}});
    d->A_COMMIT->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_TRUE(s.records[0].text.startsWith(S("登録が競合しました。")));
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->CommitFlg());
    EXPECT_EQ(value("CUST_NAME"), S("編集中の名前"));
    EXPECT_EQ(committed(S("SELECT CUST_NAME FROM T_CUSTMOR")).toString(), S("他の人"));
    EXPECT_EQ(committed(S("SELECT SYOZOKU_ID FROM T_BASYO")).toString(), key(2));
    d->CANCEL_SUB();
}

TEST_F(Clients, OpenersRefuse)
{
    {
        Msg::Script s;
        main->Actions().value(QStringLiteral("A_M_CUSTMOR"))->setEnabled(false);
        EXPECT_FALSE(TF_custmor_sub::mayOpen());
        // The picker's maintenance asks the same right.
        TF_cust_list p;
        p.CUST_LIST_OPEN(QString());
        p.A_INSERTExecute();
        EXPECT_EQ(texts(s), (QStringList{S("実行する権限がありません。"), S("実行する権限がありません。")}));
        main->Actions().value(QStringLiteral("A_M_CUSTMOR"))->setEnabled(true);
    }
    Msg::Script s;
    TF_custmor_sub open;
    EXPECT_FALSE(TF_custmor_sub::mayOpen());
    TF_cust_list p;
    p.CUST_LIST_OPEN(QString());
    p.A_INSERTExecute();
    EXPECT_EQ(texts(s), (QStringList{S("すでに登録画面が開かれています。"), S("すでに登録画面が開かれています。")}));
}

TEST_F(Clients, PickerFiltersAndOrder)
{
    addClient(1, "K01", S("青井"), S("あおい"), 1);
    addClient(2, "K02", S("学校"), S("がっこう"), 2);
    addClient(3, "K03", S("パン屋"), S("ぱんや"), 1);
    addClient(4, "K04", S("をかし"), S("をかし"), 1);
    addClient(5, "K05", S("アイ"), S("アイ"), 1);        // katakana: only under 全
    addClient(6, "K06", S("ぁ商会"), S("ぁしょうかい"), 1);   // small kana: only under 全
    addClient(7, "K07", S("区分なし"), S("くぶんなし"));       // never listed
    addClient(8, "K08", S("区分削除"), S("くぶんさくじょ"), 9);  // never listed
    addClient(9, "A09", S("浅井"), S("あさい"), 2);
    struct Case { const char *tab; int column; const char *text; QStringList listed; };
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
        p.TC_KANA->setCurrentIndex(int(KanaRows::tabs().indexOf(S(c.tab))));
        p.CB_COL->setCurrentIndex(c.column);
        p.E_ID->setText(S(c.text));
        EXPECT_EQ(codes(p), c.listed) << c.tab << c.column << c.text;
        EXPECT_EQ(p.SB_COUNT->text(), QString::number(c.listed.size()) + S(" 件"));
    }
    // The client column sorts by reading.
    p.TC_KANA->setCurrentIndex(0);
    p.E_ID->clear();
    const int nameColumn = p.RxDBGrid1->ColumnOf(S("CUST_NAME"));
    QTest::mouseClick(p.RxDBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(p.RxDBGrid1->horizontalHeader()->sectionViewportPosition(nameColumn) + 5, 5));
    EXPECT_EQ(codes(p), (QStringList{"K06", "K01", "A09", "K02", "K03", "K04", "K05"}));
    // Registration order when the setting says so.
    main->SortOrder = S("登録順");
    p.CUST_LIST_OPEN(QString());
    EXPECT_EQ(codes(p).first(), "K01");
}

TEST_F(Clients, CallerTextSearchesTheCode)
{
    addClient(1, "K01", S("青井"), S("あおい"), 1);
    Registry(Registry::Root + S("\\F_cust_list")).WriteInteger(QStringLiteral("CB_COL"), 1);
    {
        TF_cust_list p;
        EXPECT_EQ(p.CB_COL->currentIndex(), 1);
        p.CUST_LIST_OPEN(QString());   // an empty text keeps the remembered column
        EXPECT_EQ(p.CB_COL->currentIndex(), 1);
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
    addClient(1, "K01", S("青井"), S("あおい"), 1);
    addClient(2, "K011", S("青井別館"), S("あおいべっかん"), 1);
    ds::ClientDataSet &b = dm->CDS_BASYO;
    b.setParam(QStringLiteral("BASYO_ID"), QString());
    b.open();
    b.append();
    ds::Field &f = b.fieldByName(QStringLiteral("CUST_ID"));
    {
        Msg::Script s;
        f.setText(QStringLiteral("k01"));   // lower case, the first match: taken without the picker
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_EQ(f.asString(), key(1));
        EXPECT_EQ(f.displayText(), QStringLiteral("K01"));
        EXPECT_EQ(b.fieldByName(QStringLiteral("SYOZOKU_ID")).asString(), key(1));
    }
    {
        Msg::Script s;
        QString shown;
        s.dialog([&shown](QDialog *d) {
            shown = static_cast<TF_cust_list *>(d)->E_ID->text();
            return int(QDialog::Rejected);
        });
        f.setText(QStringLiteral("X9"));      // unknown: the picker with the text; cancel clears
        EXPECT_EQ(shown, QStringLiteral("X9"));
        EXPECT_TRUE(f.isNull());
    }
    b.cancel();
    b.close();
    // The client's category field of the client dialog.
    auto d = dialog();
    Msg::Script s;
    dm->CDS_CUSTMOR.fieldByName(QStringLiteral("SYOZOKU_ID")).setText(QStringLiteral("c2"));
    EXPECT_EQ(value("SYOZOKU_ID"), key(2));
    EXPECT_EQ(d->DBE_SYOZOKU_NAME->text(), S("民間"));
    d->CANCEL_SUB();
}

// Not a test: the picker over 10,000 clients, against the bare query.
TEST_F(Clients, PickerBenchmark)
{
    if (qEnvironmentVariableIsEmpty("RAVOMENDA_BENCH")) GTEST_SKIP() << "set RAVOMENDA_BENCH=1";
    insertTenThousand(S("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, CUST_NAME_KANA, SYOZOKU_ID)"
                        " VALUES (:I, :C, :N, :K, :P)"),
                      S("契約先"));
    TF_cust_list p;
    benchmarkPicker(p, TF_cust_list::baseQuery() + S(" AND S. CUST_ID IS NOT NULL ORDER BY S. CUST_CD"),
                    [&p] { p.CUST_LIST_OPEN(QString()); });
}

}
