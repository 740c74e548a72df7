/*
 * Drives the equipment screens against a test database: the guard and item pickers, the item
 * dialog with its purchase and lending rows, and the item list window. Guards, items and lendings
 * are inserted by SQL, a window is opened on them, and the results are read back from its dataset,
 * its controls or the committed tables. The item dialog edits datasets shared through dm, so a
 * test that needs two dialogs closes the first before it opens the second. Message boxes are
 * answered and recorded by a script set up just before the step that raises them.
 */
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

using namespace Qt::StringLiterals;

namespace {

QString K(int n) { return TDM_db_m::formatKey(n); }
QDateTime day(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

class Equipment : public WindowFixture {
protected:
    Equipment() : WindowFixture(QStringLiteral("equipment"), {.mainWindow = true}) {}
    // The base set-up comes first because it prepares the objects used here. The affiliation is
    // inserted before Master_Open so that it is there when the lookup data is loaded.
    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return u"現場"_s; };
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '本社')"_s);
        ASSERT_TRUE(lookup->Master_Open());
    }

    // The defaults describe a guard who is still employed: affiliation 1, which SetUp inserted,
    // and a null TAISYA, meaning no leaving date. The name is the code with 隊員 before it.
    void addGuard(int id, const QString &cd, const QString &kana, const QVariant &syozoku = K(1),
                  const QVariant &taisya = {})
    {
        exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, TAISYA) "
               "VALUES (:I, :C, :N, :K, :S, :T)"_s,
             {{u"I"_s, K(id)}, {u"C"_s, cd}, {u"N"_s, u"隊員"_s + cd}, {u"K"_s, kana}, {u"S"_s, syozoku},
              {u"T"_s, taisya}});
    }
    void addItem(int id, const QString &cd, const QString &name, const QVariant &category = {},
                 const QString &kana = {}, const QVariant &su = {}, const QVariant &flag = {})
    {
        exec(u"INSERT INTO T_BIHIN (BIHIN_ID, BIHIN_CD, HINMEI, HINMEI_KANA, HINMOKU, SU, TODOKEDE_FLG) "
               "VALUES (:I, :C, :N, :K, :H, :S, :F)"_s,
             {{u"I"_s, K(id)}, {u"C"_s, cd}, {u"N"_s, name}, {u"K"_s, kana}, {u"H"_s, category}, {u"S"_s, su},
              {u"F"_s, flag}});
    }
    // Mind the order: the item comes before the guard in the arguments, while the column list has
    // the guard first. A null quantity is a real case: a row with only a return, or a lending with
    // nothing returned yet.
    void addLending(int id, int item, int guard, const QVariant &out, const QVariant &in)
    {
        exec(u"INSERT INTO T_TAIYOBO (TAIYO_ID, SYAIN_ID, BIHIN_ID, OUT_SU, IN_SU) VALUES (:I, :G, :B, :O, :N)"_s,
             {{u"I"_s, K(id)}, {u"G"_s, K(guard)}, {u"B"_s, K(item)}, {u"O"_s, out}, {u"N"_s, in}});
    }
    // Goes by the visible rows, so filters and sorting show in the result and the list's cursor
    // need not be moved.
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
    addGuard(1, "0001", u"あ"_s);                                    // still employed
    addGuard(2, "0002", u"い"_s, K(1), day(ref));                    // leaves on the reference date
    addGuard(3, "0003", u"う"_s, K(1), day(ref.addDays(1)));         // leaves the next day
    addGuard(4, "0004", u"え"_s, QVariant());                        // no affiliation
    addGuard(5, "0005", u"お"_s, K(9));                              // affiliation that does not exist
    TF_syain_list p;
    EXPECT_EQ(p.windowTitle(), u"隊員リスト"_s);
    EXPECT_EQ(p.minimumSize(), QSize(370, 100));
    p.SetTaisyaDate(u"2011/01/15"_s);
    p.SYAIN_LIST_OPEN(QString());
    // A guard is listed when the leaving date is missing or later than the reference date: 01/15
    // itself is out, 01/16 is in. A missing or unknown affiliation also leaves a guard out.
    EXPECT_EQ(column(p.list(), "SYAIN_CD"), (QStringList{"0001", "0003"}));
    EXPECT_EQ(p.SB_COUNT->text(), u"2 件"_s);

    // Without a reference date: today.
    TF_syain_list q;
    q.SYAIN_LIST_OPEN(QString());
    EXPECT_EQ(column(q.list(), "SYAIN_CD"), QStringList{"0001"});
}

TEST_F(Equipment, EnterOnAnEmptyListChoosesNothing)
{
    addGuard(1, "0001", u"あ"_s);
    TF_syain_list p;
    p.SYAIN_LIST_OPEN(u"9"_s);
    EXPECT_EQ(p.SB_COUNT->text(), u"0 件"_s);
    showActive(&p);
    EXPECT_TRUE(p.E_ID->hasFocus());   // shown with an empty search text: the search box
    p.RxDBGrid1->setFocus();
    QTest::keyClick(p.RxDBGrid1, Qt::Key_Return);
    // Enter still accepts the picker, with an empty SelectId, so OkFlg alone does not tell that a
    // guard was chosen.
    EXPECT_TRUE(p.OkFlg);
    EXPECT_TRUE(p.SelectId.isEmpty());
}

// The kana rows: voiced and semi-voiced forms with their row, "を" and "ん"
// under "わ", katakana and small kana under "全" only.
TEST_F(Equipment, KanaRows)
{
    // Each reading is paired with the kana tab it must appear under. がとう goes with か and ぢば with
    // た; the last three are paired with 全, so they must be missing from the ten row tabs.
    const struct { const char *reading; const char *tab; } cases[] = {
        {"かとう", "か"}, {"がとう", "か"}, {"はら", "は"}, {"ばば", "は"}, {"ぱく", "は"},
        {"をの", "わ"}, {"んじ", "わ"}, {"わだ", "わ"}, {"ぢば", "た"},
        {"カトウ", "全"}, {"ぁい", "全"}, {"ゃま", "全"},
    };
    int id = 0;
    for (const auto &c : cases) {
        ++id;
        addGuard(id, QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0')), QString::fromUtf8(c.reading));
    }
    TF_syain_list p;
    ASSERT_TRUE(p.TC_KANA);
    EXPECT_EQ(KanaRows::tabs().size(), 11);
    // Walks through every tab and builds its expected list from the table: tab 0 takes all
    // readings, another tab those whose label matches its own. Both lists are sorted because only
    // membership is tested, not the picker's order.
    for (int tab = 0; tab < p.TC_KANA->count(); ++tab) {
        p.TC_KANA->setCurrentIndex(tab);
        p.SYAIN_LIST_OPEN(QString());
        QStringList expected;
        for (const auto &c : cases)
            if (tab == 0 || QString::fromUtf8(c.tab) == p.TC_KANA->tabText(tab)) expected << QString::fromUtf8(c.reading);
        QStringList listed = column(p.list(), "SYAIN_NAME_KANA");
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed, expected) << qPrintable(p.TC_KANA->tabText(tab));
    }
}

// ----------------------------------------------------------------- equipment picker

TEST_F(Equipment, EquipmentPickerCategoriesAndNameSearch)
{
    // A3, A4 and A5 have three kinds of blank category: an empty string, a full-width space and
    // null. None of them may become an entry in the category box, which lists just the two real
    // ones after <すべて>.
    addItem(1, "A1", u"冬制服上衣"_s, u"制服"_s, u"ふゆせいふく"_s);
    addItem(2, "A2", u"警戒棒"_s, u"護身用具"_s, u"けいかいぼう"_s);
    addItem(3, "A3", u"夏制服"_s, u""_s);
    addItem(4, "A4", u"雨合羽"_s, u"　"_s);
    addItem(5, "A5", u"帽子"_s, QVariant());
    TF_bihin_list p;
    EXPECT_EQ(p.minimumSize(), QSize(631, 100));
    QStringList categories;
    for (int i = 0; i < p.CB_HINMOKU->count(); ++i) categories << p.CB_HINMOKU->itemText(i);
    EXPECT_EQ(categories, (QStringList{u"<すべて>"_s, u"護身用具"_s, u"制服"_s}));   // the database's order

    p.BIHIN_LIST_OPEN(QString());
    EXPECT_EQ(column(p.list(), "BIHIN_CD").size(), 5);
    showActive(&p);
    EXPECT_TRUE(p.RxDBGrid1->hasFocus());   // shown without text: the grid
    // "品名" holds the text anywhere; the code only at the start.
    p.CB_COL->setCurrentIndex(1);
    // Setting the text filters at once, without another call to open the list. 制服 is inside 冬制服上衣
    // and at the end of 夏制服; by code, 1 finds nothing because the codes begin with A.
    p.E_ID->setText(u"制服"_s);
    EXPECT_EQ(column(p.list(), "BIHIN_CD"), (QStringList{"A1", "A3"}));
    p.CB_COL->setCurrentIndex(0);
    p.E_ID->setText(u"1"_s);
    EXPECT_TRUE(column(p.list(), "BIHIN_CD").isEmpty());
    // A category narrows; blank ones are seen under "<すべて>" only.
    p.E_ID->clear();
    p.CB_HINMOKU->setCurrentIndex(p.CB_HINMOKU->findText(u"制服"_s));
    EXPECT_EQ(column(p.list(), "BIHIN_CD"), QStringList{"A1"});
    p.CB_HINMOKU->setCurrentIndex(0);
    EXPECT_EQ(column(p.list(), "BIHIN_CD").size(), 5);
    // The kana row "か" holds "けいかいぼう", "は" holds "ふゆせいふく".
    p.TC_KANA->setCurrentIndex(2);
    // The row follows the first kana of the reading: け belongs to か and ふ to は. Items without a
    // reading drop out of both.
    EXPECT_EQ(column(p.list(), "BIHIN_CD"), QStringList{"A2"});
    p.TC_KANA->setCurrentIndex(6);
    EXPECT_EQ(column(p.list(), "BIHIN_CD"), QStringList{"A1"});
}

// ----------------------------------------------------------------- stock

TEST_F(Equipment, StockInTheListsAndTheDialog)
{
    addGuard(1, "0001", u"あ"_s);
    // 5 purchased, one lending out 3, one row with only a return of 2.
    addItem(1, "B1", u"制服"_s, {}, {}, 5);
    exec(u"INSERT INTO T_BIHIN_SUB (BIHIN_ID, BIHIN_SUB_ID, SU) VALUES ('0000000001', '0000000001', 5)"_s);
    // The lent figure is out minus in, with null counted as 0: 3 on this row and -2 on the next
    // leave 1 lent.
    addLending(1, 1, 1, 3, {});
    addLending(2, 1, 1, {}, 2);
    // Nothing purchased, 3 lent and 1 returned.
    addItem(2, "B2", u"警笛"_s);
    addLending(3, 2, 1, 3, 1);
    // Neither purchases nor lendings.
    addItem(3, "B3", u"帽子"_s);

    TF_bihin_list picker;
    picker.BIHIN_LIST_OPEN(QString());
    // Stock is purchased minus lent: B1 has 5 - 1 = 4 and B2 0 - 2 = -2, so stock may go negative.
    // A missing purchase total is shown empty rather than as 0, while lent and stock show 0 for
    // B3, which has neither purchases nor lendings.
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
    d.SetBihinCd(u"B1"_s);
    d.SetMode(EditDialog::Mode::Edit);
    showActive(&d);
    EXPECT_EQ(d.DBE_SU->text(), u"5"_s);
    EXPECT_EQ(d.DBE_KASHI_SU->text(), u"1"_s);
    EXPECT_EQ(d.DBE_ZAIKO_SU->text(), u"4"_s);
    ds::ClientDataSet &lendings = dm->CDS_BIHIN_TAIYO;
    // Deleting acts on the current row, so the cursor is put on the row with the return of 2.
    ASSERT_TRUE(lendings.locate(u"TAIYO_ID"_s, K(2)));
    d.PageControl1->setCurrentWidget(d.TS_TAIYO);
    // A_DELETE serves both grids; the open page and the focused grid decide which rows it deletes,
    // as the two different questions show.
    d.RxDBGrid1->setFocus();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d.A_DELETE->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"選択している貸与内訳を削除してよろしいですか？"_s);
    }
    // Without the return the lent figure is 3 - 0 = 3 and the stock 5 - 3 = 2, recalculated before
    // anything is saved.
    EXPECT_EQ(d.DBE_KASHI_SU->text(), u"3"_s);
    EXPECT_EQ(d.DBE_ZAIKO_SU->text(), u"2"_s);
    // A new purchase of 4: ① 9, ①-② 6; the purchase row deleted again: 5 and 2.
    d.PageControl1->setCurrentWidget(d.TS_SHIIRE);
    ds::ClientDataSet &purchases = dm->CDS_BIHIN_SUB;
    // The row is added through the dataset rather than the grid; posting it is enough to raise the
    // total to 5 + 4 = 9 and the stock to 9 - 3 = 6. It stays current, so the deletion below takes
    // this row.
    purchases.append();
    purchases.fieldByName(u"SU"_s).setValue(4);
    purchases.post();
    EXPECT_EQ(d.DBE_SU->text(), u"9"_s);
    EXPECT_EQ(d.DBE_ZAIKO_SU->text(), u"6"_s);
    d.RxDBGrid3->setFocus();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d.A_DELETE->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"選択している仕入内訳を削除してよろしいですか？"_s);
    }
    EXPECT_EQ(d.DBE_SU->text(), u"5"_s);
    EXPECT_EQ(d.DBE_ZAIKO_SU->text(), u"2"_s);
    {
        Msg::Script s;
        EXPECT_TRUE(d.Save());
        EXPECT_TRUE(texts(s).isEmpty()) << qPrintable(texts(s).join('|'));
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_TAIYOBO WHERE BIHIN_ID = '0000000001'"_s).toInt(), 1);
    EXPECT_EQ(committed(u"SELECT SU FROM T_BIHIN WHERE BIHIN_ID = '0000000001'"_s).toInt(), 5);
    d.close();

    // The item without purchases: an empty ① and -2 in stock.
    TF_bihin_sub e;
    e.SetBihinId(K(2));
    e.SetBihinCd(u"B2"_s);
    e.SetMode(EditDialog::Mode::Edit);
    e.show();
    EXPECT_EQ(e.DBE_SU->text(), QString());
    EXPECT_EQ(e.DBE_KASHI_SU->text(), u"2"_s);
    EXPECT_EQ(e.DBE_ZAIKO_SU->text(), u"-2"_s);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        e.A_CANCEL->trigger();
    }
}

// ----------------------------------------------------------------- the dialog

TEST_F(Equipment, ChecksInOrderAndTheReportedMark)
{
    addItem(900, "C1", u"既存"_s);   // a key the generator does not reach
    TF_bihin_sub d;
    EXPECT_EQ(d.windowTitle(), u"被服・装備品登録"_s);
    EXPECT_GE(d.minimumWidth(), 630);
    EXPECT_GE(d.minimumHeight(), 660);
    EXPECT_TRUE(d.A_PRINT->isEnabled());
    d.show();
    // The order matters: a blank code is reported before a missing name, and the duplicate is
    // reported with both filled in. Two spaces count as blank.
    const struct { const char *code, *name, *message; } cases[] = {
        {"", "", "コードNoを入力して下さい。"},
        {"  ", "品", "コードNoを入力して下さい。"},
        {"C2", "", "品名を入力してください。"},
        {"C1", "品", "No： C1 はすでに登録されています。"},
    };
    for (const auto &c : cases) {
        d.DBE_BIHIN_CD->setText(QString::fromUtf8(c.code));
        // setText does not emit textEdited in Qt, so the signal is sent by hand to make the dialog
        // take the text as typed.
        emit d.DBE_BIHIN_CD->textEdited(QString::fromUtf8(c.code));
        d.DBE_NAME->setText(QString::fromUtf8(c.name));
        emit d.DBE_NAME->textEdited(QString::fromUtf8(c.name));
        Msg::Script s;
        EXPECT_FALSE(d.Save());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    }
    d.DBE_BIHIN_CD->setText(u"C2"_s);
    emit d.DBE_BIHIN_CD->textEdited(u"C2"_s);
    d.CB_TODOKEDE_FLG->setChecked(true);
    d.DBE_BIKOU->setPlainText(u"  備考  "_s);
    {
        Msg::Script s;
        EXPECT_TRUE(d.Save());
        EXPECT_TRUE(texts(s).isEmpty()) << qPrintable(texts(s).join('|'));
    }
    // The tick is stored as the character ●, and the remarks lose the blanks around them.
    EXPECT_EQ(committed(u"SELECT TODOKEDE_FLG FROM T_BIHIN WHERE BIHIN_CD = 'C2'"_s).toString(), u"●"_s);
    EXPECT_EQ(committed(u"SELECT BIKOU FROM T_BIHIN WHERE BIHIN_CD = 'C2'"_s).toString(), u"備考"_s);
    const QString key = dm->CDS_BIHIN.fieldByName(u"BIHIN_ID"_s).asString();
    d.close();

    // Saved again under its own code and unticked: null.
    TF_bihin_sub e;
    e.SetBihinId(key);
    e.SetBihinCd(u"C2"_s);
    e.SetMode(EditDialog::Mode::Edit);
    e.show();
    EXPECT_TRUE(e.CB_TODOKEDE_FLG->isChecked());
    e.CB_TODOKEDE_FLG->click();
    {
        Msg::Script s;
        EXPECT_TRUE(e.Save());
        EXPECT_TRUE(texts(s).isEmpty()) << qPrintable(texts(s).join('|'));
    }
    // Unticking clears the column to null, not to an empty string.
    EXPECT_TRUE(committed(u"SELECT TODOKEDE_FLG FROM T_BIHIN WHERE BIHIN_CD = 'C2'"_s).isNull());
}

// A lending row changed meanwhile by another user: the save fails whole and
// keeps every edit.
TEST_F(Equipment, ConflictKeepsTheEdits)
{
    addGuard(1, "0001", u"あ"_s);
    addItem(1, "D1", u"制服"_s);
    addLending(1, 1, 1, 2, {});
    TF_bihin_sub d;
    d.SetBihinId(K(1));
    d.SetBihinCd(u"D1"_s);
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    d.DBE_NAME->setText(u"冬制服"_s);
    emit d.DBE_NAME->textEdited(u"冬制服"_s);
    ds::ClientDataSet &lendings = dm->CDS_BIHIN_TAIYO;
    // Together with the name above and the purchase below this makes unsaved edits in three
    // tables, so a partial save would show.
    lendings.edit();
    lendings.fieldByName(u"OUT_SU"_s).setValue(4);
    lendings.post();
    ds::ClientDataSet &purchases = dm->CDS_BIHIN_SUB;
    purchases.append();
    purchases.fieldByName(u"SU"_s).setValue(7);
    purchases.post();
    // The other user touches only BIKOU, a column not edited here. The save must still fail,
    // because the row no longer matches what the dialog loaded.
    exec(u"UPDATE T_TAIYOBO SET BIKOU = 'changed' WHERE TAIYO_ID = '0000000001'"_s);
    {
        Msg::Script s;
        EXPECT_FALSE(d.Save());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"登録エラーが発生しました。"_s);
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.DBE_NAME->text(), u"冬制服"_s);
    EXPECT_EQ(lendings.fieldByName(u"OUT_SU"_s).asInteger(), 4);
    EXPECT_EQ(purchases.recordCount(), 1);
    EXPECT_EQ(d.DBE_SU->text(), u"7"_s);
    // The database shows none of the three edits: no purchase row, the old name and a lent
    // quantity of 2 instead of 4.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_BIHIN_SUB"_s).toInt(), 0);
    EXPECT_EQ(committed(u"SELECT HINMEI FROM T_BIHIN"_s).toString(), u"制服"_s);
    EXPECT_EQ(committed(u"SELECT OUT_SU FROM T_TAIYOBO"_s).toInt(), 2);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d.A_CANCEL->trigger();
    }
}

// ----------------------------------------------------------------- the list window

TEST_F(Equipment, ListDeleteAndCheckMark)
{
    addGuard(1, "0001", u"あ"_s);
    addItem(1, "E1", u"警戒棒"_s, {}, u"けいかいぼう"_s, 2, u"●"_s);
    addItem(2, "E2", u"帽子"_s, {}, u"ぼうし"_s);
    addLending(1, 1, 1, 1, {});
    exec(u"INSERT INTO T_BIHIN_SUB (BIHIN_ID, BIHIN_SUB_ID, SU) VALUES ('0000000002', '0000000001', 3)"_s);
    TF_bihin w;
    EXPECT_EQ(w.windowTitle(), u"被服・装備品"_s);
    w.A_ALLExecute();
    EXPECT_EQ(w.SB_COUNT->text(), u"2 件"_s);
    // A kana tab narrows the list at once.
    w.TC_KANA->setCurrentIndex(6);   // は
    EXPECT_EQ(column(w.list(), "BIHIN_CD"), QStringList{"E2"});
    w.TC_KANA->setCurrentIndex(0);
    EXPECT_EQ(column(w.list(), "BIHIN_CD"), (QStringList{"E1", "E2"}));

    // An item with lendings stays.
    ASSERT_TRUE(w.list().locate(u"BIHIN_ID"_s, K(1)));
    {
        Msg::Script s;
        // The check for lendings comes before the question, so no answer is scripted and the
        // refusal is the only message.
        w.A_DELETEExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"貸与簿データで使用されているので削除できません。"_s);
    }
    // Another goes with its purchases after the question.
    ASSERT_TRUE(w.list().locate(u"BIHIN_ID"_s, K(2)));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETEExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"E2 帽子 を削除してよろしいですか？"_s);
    }
    EXPECT_EQ(column(w.list(), "BIHIN_CD"), QStringList{"E1"});
    // The purchase row of E2 goes with the item. The refused deletion of E1 left no log row, hence
    // a single one below.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_BIHIN_SUB"_s).toInt(), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '被服・装備品'"_s).toInt(), 1);
}

}
