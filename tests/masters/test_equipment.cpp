#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/TF_bihin.h"
#include "masters/TF_bihin_list.h"
#include "masters/TF_bihin_sub.h"
#include "masters/TF_syain_list.h"
#include "support/WindowFixture.h"
#include "ui/DbTextControls.h"
#include "ui/DetailGrid.h"
#include "core/KanaRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QTabWidget>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString K(int n) { return TDM_db_m::formatKey(n); }
QDateTime day(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

class Equipment : public WindowFixture {
protected:
    Equipment() : WindowFixture(QStringLiteral("equipment"), {.mainWindow = true}) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return S("現場"); };
        exec(S("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '本社')"));
        ASSERT_TRUE(lookup->Master_Open());
    }

    void addGuard(int id, const QString &cd, const QString &kana, const QVariant &syozoku = K(1),
                  const QVariant &taisya = {})
    {
        exec(S("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, TAISYA) "
               "VALUES (:I, :C, :N, :K, :S, :T)"),
             {{S("I"), K(id)}, {S("C"), cd}, {S("N"), S("隊員") + cd}, {S("K"), kana}, {S("S"), syozoku},
              {S("T"), taisya}});
    }
    void addItem(int id, const QString &cd, const QString &name, const QVariant &category = {},
                 const QString &kana = {}, const QVariant &su = {}, const QVariant &flag = {})
    {
        exec(S("INSERT INTO T_BIHIN (BIHIN_ID, BIHIN_CD, HINMEI, HINMEI_KANA, HINMOKU, SU, TODOKEDE_FLG) "
               "VALUES (:I, :C, :N, :K, :H, :S, :F)"),
             {{S("I"), K(id)}, {S("C"), cd}, {S("N"), name}, {S("K"), kana}, {S("H"), category}, {S("S"), su},
              {S("F"), flag}});
    }
    void addLending(int id, int item, int guard, const QVariant &out, const QVariant &in)
    {
        exec(S("INSERT INTO T_TAIYOBO (TAIYO_ID, SYAIN_ID, BIHIN_ID, OUT_SU, IN_SU) VALUES (:I, :G, :B, :O, :N)"),
             {{S("I"), K(id)}, {S("G"), K(guard)}, {S("B"), K(item)}, {S("O"), out}, {S("N"), in}});
    }
    static QStringList column(ds::ClientDataSet &d, const char *field)
    {
        QStringList out;
        for (int r = 0; r < d.visibleRowCount(); ++r)
            out << d.textAt(r, d.fieldByName(QString::fromLatin1(field)), true);
        return out;
    }
};

// ----------------------------------------------------------------- guard picker

TEST_F(Equipment, GuardPickerLeavesOutRetiredAndUnaffiliatedGuards)
{
    const QDate ref(2011, 1, 15);
    addGuard(1, "0001", S("あ"));                                    // still employed
    addGuard(2, "0002", S("い"), K(1), day(ref));                    // leaves on the reference date
    addGuard(3, "0003", S("う"), K(1), day(ref.addDays(1)));         // leaves the next day
    addGuard(4, "0004", S("え"), QVariant());                        // no affiliation
    addGuard(5, "0005", S("お"), K(9));                              // affiliation that does not exist
    TF_syain_list p;
    EXPECT_EQ(p.windowTitle(), S("隊員リスト"));
    EXPECT_EQ(p.minimumSize(), QSize(370, 100));
    p.SetTaisyaDate(S("2011/01/15"));
    p.SYAIN_LIST_OPEN(QString());
    EXPECT_EQ(column(p.list(), "SYAIN_CD"), (QStringList{"0001", "0003"}));
    EXPECT_EQ(p.SB_COUNT->text(), S("2 件"));

    // Without a reference date: today.
    TF_syain_list q;
    q.SYAIN_LIST_OPEN(QString());
    EXPECT_EQ(column(q.list(), "SYAIN_CD"), QStringList{"0001"});
}

TEST_F(Equipment, EnterOnAnEmptyListChoosesNothing)
{
    addGuard(1, "0001", S("あ"));
    TF_syain_list p;
    p.SYAIN_LIST_OPEN(S("9"));
    EXPECT_EQ(p.SB_COUNT->text(), S("0 件"));
    showActive(&p);
    EXPECT_TRUE(p.E_ID->hasFocus());   // shown with an empty search text: the search box
    p.RxDBGrid1->setFocus();
    QTest::keyClick(p.RxDBGrid1, Qt::Key_Return);
    EXPECT_TRUE(p.OkFlg);
    EXPECT_TRUE(p.SelectId.isEmpty());
}

// The kana rows: voiced and semi-voiced forms with their row, "を" and "ん"
// under "わ", katakana and small kana under "全" only.
TEST_F(Equipment, KanaRows)
{
    const struct { const char *reading; const char *tab; } cases[] = {
        {"かとう", "か"}, {"がとう", "か"}, {"はら", "は"}, {"ばば", "は"}, {"ぱく", "は"},
        {"をの", "わ"}, {"んじ", "わ"}, {"わだ", "わ"}, {"ぢば", "た"},
        {"カトウ", "全"}, {"ぁい", "全"}, {"ゃま", "全"},
    };
    int id = 0;
    for (const auto &c : cases) {
        ++id;
        addGuard(id, QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0')), S(c.reading));
    }
    TF_syain_list p;
    ASSERT_TRUE(p.TC_KANA);
    EXPECT_EQ(KanaRows::tabs().size(), 11);
    for (int tab = 0; tab < p.TC_KANA->count(); ++tab) {
        p.TC_KANA->setCurrentIndex(tab);
        p.SYAIN_LIST_OPEN(QString());
        QStringList expected;
        for (const auto &c : cases)
            if (tab == 0 || S(c.tab) == p.TC_KANA->tabText(tab)) expected << S(c.reading);
        QStringList listed = column(p.list(), "SYAIN_NAME_KANA");
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed, expected) << qPrintable(p.TC_KANA->tabText(tab));
    }
}

// ----------------------------------------------------------------- equipment picker

TEST_F(Equipment, EquipmentPickerCategoriesAndNameSearch)
{
    addItem(1, "A1", S("冬制服上衣"), S("制服"), S("ふゆせいふく"));
    addItem(2, "A2", S("警戒棒"), S("護身用具"), S("けいかいぼう"));
    addItem(3, "A3", S("夏制服"), S(""));
    addItem(4, "A4", S("雨合羽"), S("　"));
    addItem(5, "A5", S("帽子"), QVariant());
    TF_bihin_list p;
    EXPECT_EQ(p.minimumSize(), QSize(631, 100));
    QStringList categories;
    for (int i = 0; i < p.CB_HINMOKU->count(); ++i) categories << p.CB_HINMOKU->itemText(i);
    EXPECT_EQ(categories, (QStringList{S("<すべて>"), S("護身用具"), S("制服")}));   // the database's order

    p.BIHIN_LIST_OPEN(QString());
    EXPECT_EQ(column(p.list(), "BIHIN_CD").size(), 5);
    showActive(&p);
    EXPECT_TRUE(p.RxDBGrid1->hasFocus());   // shown without text: the grid
    // "品名" holds the text anywhere; the code only at the start.
    p.CB_COL->setCurrentIndex(1);
    p.E_ID->setText(S("制服"));
    EXPECT_EQ(column(p.list(), "BIHIN_CD"), (QStringList{"A1", "A3"}));
    p.CB_COL->setCurrentIndex(0);
    p.E_ID->setText(S("1"));
    EXPECT_TRUE(column(p.list(), "BIHIN_CD").isEmpty());
    // A category narrows; blank ones are seen under "<すべて>" only.
    p.E_ID->clear();
    p.CB_HINMOKU->setCurrentIndex(p.CB_HINMOKU->findText(S("制服")));
    EXPECT_EQ(column(p.list(), "BIHIN_CD"), QStringList{"A1"});
    p.CB_HINMOKU->setCurrentIndex(0);
    EXPECT_EQ(column(p.list(), "BIHIN_CD").size(), 5);
    // The kana row "か" holds "けいかいぼう", "は" holds "ふゆせいふく".
    p.TC_KANA->setCurrentIndex(2);
    EXPECT_EQ(column(p.list(), "BIHIN_CD"), QStringList{"A2"});
    p.TC_KANA->setCurrentIndex(6);
    EXPECT_EQ(column(p.list(), "BIHIN_CD"), QStringList{"A1"});
}

// ----------------------------------------------------------------- stock

TEST_F(Equipment, StockInTheListsAndTheDialog)
{
    addGuard(1, "0001", S("あ"));
    // 5 purchased, one lending out 3, one row with only a return of 2.
    addItem(1, "B1", S("制服"), {}, {}, 5);
    exec(S("INSERT INTO T_BIHIN_SUB (BIHIN_ID, BIHIN_SUB_ID, SU) VALUES ('0000000001', '0000000001', 5)"));
    addLending(1, 1, 1, 3, {});
    addLending(2, 1, 1, {}, 2);
    // Nothing purchased, 3 lent and 1 returned.
    addItem(2, "B2", S("警笛"));
    addLending(3, 2, 1, 3, 1);
    // Neither purchases nor lendings.
    addItem(3, "B3", S("帽子"));

    TF_bihin_list picker;
    picker.BIHIN_LIST_OPEN(QString());
    EXPECT_EQ(column(picker.list(), "SU"), (QStringList{"5", "", ""}));
    EXPECT_EQ(column(picker.list(), "KASHI_SU"), (QStringList{"1", "2", "0"}));
    EXPECT_EQ(column(picker.list(), "ZAIKO_SU"), (QStringList{"4", "-2", "0"}));

    TF_bihin w;
    w.A_ALLExecute();
    ds::ClientDataSet &l = w.list();
    EXPECT_EQ(column(l, "BIHIN_CD"), (QStringList{"B1", "B2", "B3"}));
    EXPECT_EQ(column(l, "SU"), (QStringList{"5", "", ""}));
    EXPECT_EQ(column(l, "KASHI_SU"), (QStringList{"1", "2", "0"}));
    EXPECT_EQ(column(l, "ZAIKO_SU"), (QStringList{"4", "-2", "0"}));

    // The dialog: the same figures; deleting the return row gives 3 and 2 at once.
    TF_bihin_sub d;
    d.SetBihinId(K(1));
    d.SetBihinCd(S("B1"));
    d.SetMode(EditDialog::Mode::Edit);
    showActive(&d);
    EXPECT_EQ(d.DBE_SU->text(), S("5"));
    EXPECT_EQ(d.DBE_KASHI_SU->text(), S("1"));
    EXPECT_EQ(d.DBE_ZAIKO_SU->text(), S("4"));
    ds::ClientDataSet &lendings = dm->CDS_BIHIN_TAIYO;
    ASSERT_TRUE(lendings.locate(S("TAIYO_ID"), K(2)));
    d.PageControl1->setCurrentWidget(d.TS_TAIYO);
    d.RxDBGrid1->setFocus();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d.A_DELETE->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, S("選択している貸与内訳を削除してよろしいですか？"));
    }
    EXPECT_EQ(d.DBE_KASHI_SU->text(), S("3"));
    EXPECT_EQ(d.DBE_ZAIKO_SU->text(), S("2"));
    // A new purchase of 4: ① 9, ①-② 6; the purchase row deleted again: 5 and 2.
    d.PageControl1->setCurrentWidget(d.TS_SHIIRE);
    ds::ClientDataSet &purchases = dm->CDS_BIHIN_SUB;
    purchases.append();
    purchases.fieldByName(S("SU")).setValue(4);
    purchases.post();
    EXPECT_EQ(d.DBE_SU->text(), S("9"));
    EXPECT_EQ(d.DBE_ZAIKO_SU->text(), S("6"));
    d.RxDBGrid3->setFocus();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d.A_DELETE->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, S("選択している仕入内訳を削除してよろしいですか？"));
    }
    EXPECT_EQ(d.DBE_SU->text(), S("5"));
    EXPECT_EQ(d.DBE_ZAIKO_SU->text(), S("2"));
    {
        Msg::Script s;
        EXPECT_TRUE(d.Save());
        EXPECT_TRUE(texts(s).isEmpty()) << qPrintable(texts(s).join('|'));
    }
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_TAIYOBO WHERE BIHIN_ID = '0000000001'")).toInt(), 1);
    EXPECT_EQ(committed(S("SELECT SU FROM T_BIHIN WHERE BIHIN_ID = '0000000001'")).toInt(), 5);
    d.close();

    // The item without purchases: an empty ① and -2 in stock.
    TF_bihin_sub e;
    e.SetBihinId(K(2));
    e.SetBihinCd(S("B2"));
    e.SetMode(EditDialog::Mode::Edit);
    e.show();
    EXPECT_EQ(e.DBE_SU->text(), QString());
    EXPECT_EQ(e.DBE_KASHI_SU->text(), S("2"));
    EXPECT_EQ(e.DBE_ZAIKO_SU->text(), S("-2"));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        e.A_CANCEL->trigger();
    }
}

// ----------------------------------------------------------------- the dialog

TEST_F(Equipment, ChecksInOrderAndTheReportedMark)
{
    addItem(900, "C1", S("既存"));   // a key the generator does not reach
    TF_bihin_sub d;
    EXPECT_EQ(d.windowTitle(), S("被服・装備品登録"));
    EXPECT_GE(d.minimumWidth(), 630);
    EXPECT_GE(d.minimumHeight(), 660);
    EXPECT_TRUE(d.A_PRINT->isEnabled());
    d.show();
    const struct { const char *code, *name, *message; } cases[] = {
        {"", "", "コードNoを入力して下さい。"},
        {"  ", "品", "コードNoを入力して下さい。"},
        {"C2", "", "品名を入力してください。"},
        {"C1", "品", "No： C1 はすでに登録されています。"},
    };
    for (const auto &c : cases) {
        d.DBE_BIHIN_CD->setText(S(c.code));
        emit d.DBE_BIHIN_CD->textEdited(S(c.code));
        d.DBE_NAME->setText(S(c.name));
        emit d.DBE_NAME->textEdited(S(c.name));
        Msg::Script s;
        EXPECT_FALSE(d.Save());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, S(c.message));
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    }
    d.DBE_BIHIN_CD->setText(S("C2"));
    emit d.DBE_BIHIN_CD->textEdited(S("C2"));
    d.CB_TODOKEDE_FLG->setChecked(true);
    d.DBE_BIKOU->setPlainText(S("  備考  "));
    {
        Msg::Script s;
        EXPECT_TRUE(d.Save());
        EXPECT_TRUE(texts(s).isEmpty()) << qPrintable(texts(s).join('|'));
    }
    EXPECT_EQ(committed(S("SELECT TODOKEDE_FLG FROM T_BIHIN WHERE BIHIN_CD = 'C2'")).toString(), S("●"));
    EXPECT_EQ(committed(S("SELECT BIKOU FROM T_BIHIN WHERE BIHIN_CD = 'C2'")).toString(), S("備考"));
    const QString key = dm->CDS_BIHIN.fieldByName(S("BIHIN_ID")).asString();
    d.close();

    // Saved again under its own code and unticked: null.
    TF_bihin_sub e;
    e.SetBihinId(key);
    e.SetBihinCd(S("C2"));
    e.SetMode(EditDialog::Mode::Edit);
    e.show();
    EXPECT_TRUE(e.CB_TODOKEDE_FLG->isChecked());
    e.CB_TODOKEDE_FLG->click();
    {
        Msg::Script s;
        EXPECT_TRUE(e.Save());
        EXPECT_TRUE(texts(s).isEmpty()) << qPrintable(texts(s).join('|'));
    }
    EXPECT_TRUE(committed(S("SELECT TODOKEDE_FLG FROM T_BIHIN WHERE BIHIN_CD = 'C2'")).isNull());
}

// A lending row changed meanwhile by another user: the save fails whole and
// keeps every edit.
TEST_F(Equipment, ConflictKeepsTheEdits)
{
    addGuard(1, "0001", S("あ"));
    addItem(1, "D1", S("制服"));
    addLending(1, 1, 1, 2, {});
    TF_bihin_sub d;
    d.SetBihinId(K(1));
    d.SetBihinCd(S("D1"));
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    d.DBE_NAME->setText(S("冬制服"));
    emit d.DBE_NAME->textEdited(S("冬制服"));
    ds::ClientDataSet &lendings = dm->CDS_BIHIN_TAIYO;
    lendings.edit();
    lendings.fieldByName(S("OUT_SU")).setValue(4);
    lendings.post();
    ds::ClientDataSet &purchases = dm->CDS_BIHIN_SUB;
    purchases.append();
    purchases.fieldByName(S("SU")).setValue(7);
    purchases.post();
    exec(S("UPDATE T_TAIYOBO SET BIKOU = 'changed' WHERE TAIYO_ID = '0000000001'"));
    {
        Msg::Script s;
        EXPECT_FALSE(d.Save());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, S("登録エラーが発生しました。"));
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.DBE_NAME->text(), S("冬制服"));
    EXPECT_EQ(lendings.fieldByName(S("OUT_SU")).asInteger(), 4);
    EXPECT_EQ(purchases.recordCount(), 1);
    EXPECT_EQ(d.DBE_SU->text(), S("7"));
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_BIHIN_SUB")).toInt(), 0);
    EXPECT_EQ(committed(S("SELECT HINMEI FROM T_BIHIN")).toString(), S("制服"));
    EXPECT_EQ(committed(S("SELECT OUT_SU FROM T_TAIYOBO")).toInt(), 2);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d.A_CANCEL->trigger();
    }
}

// ----------------------------------------------------------------- the list window

TEST_F(Equipment, ListDeleteAndCheckMark)
{
    addGuard(1, "0001", S("あ"));
    addItem(1, "E1", S("警戒棒"), {}, S("けいかいぼう"), 2, S("●"));
    addItem(2, "E2", S("帽子"), {}, S("ぼうし"));
    addLending(1, 1, 1, 1, {});
    exec(S("INSERT INTO T_BIHIN_SUB (BIHIN_ID, BIHIN_SUB_ID, SU) VALUES ('0000000002', '0000000001', 3)"));
    TF_bihin w;
    EXPECT_EQ(w.windowTitle(), S("被服・装備品"));
    w.A_ALLExecute();
    EXPECT_EQ(w.SB_COUNT->text(), S("2 件"));
    // A kana tab narrows the list at once.
    w.TC_KANA->setCurrentIndex(6);   // は
    EXPECT_EQ(column(w.list(), "BIHIN_CD"), QStringList{"E2"});
    w.TC_KANA->setCurrentIndex(0);
    EXPECT_EQ(column(w.list(), "BIHIN_CD"), (QStringList{"E1", "E2"}));

    // An item with lendings stays.
    ASSERT_TRUE(w.list().locate(S("BIHIN_ID"), K(1)));
    {
        Msg::Script s;
        w.A_DELETEExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, S("貸与簿データで使用されているので削除できません。"));
    }
    // Another goes with its purchases after the question.
    ASSERT_TRUE(w.list().locate(S("BIHIN_ID"), K(2)));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETEExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, S("E2 帽子 を削除してよろしいですか？"));
    }
    EXPECT_EQ(column(w.list(), "BIHIN_CD"), QStringList{"E1"});
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_BIHIN_SUB")).toInt(), 0);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '被服・装備品'")).toInt(), 1);
}

}
