// The site picker's filters and the site list window's conditions, action
// states and prints.
#include "ClientsFixture.h"
#include "SearchListScript.h"
#include "masters/TF_genba.h"
#include "masters/TF_genba_list.h"
#include "masters/TF_genba_sub.h"
#include "ui/ConditionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {

using namespace ConditionOp;
using namespace searchscript;

// Five sites that differ in every filtered column; G04 has no work category
// (the picker never lists it), G03 no contract word, G05 a katakana reading.
class SiteLists : public ClientsFixture {
protected:
    SiteLists() : ClientsFixture(QStringLiteral("sitelists")) {}
    void SetUp() override
    {
        ClientsFixture::SetUp();
        // The two names start differently, so the picker case that types 佐久 matches client 1
        // alone.
        addClient(1, "K01", u"佐久間商事"_s, u"さくましょうじ"_s, 1);
        addClient(2, "K02", u"青井"_s, u"あおい"_s, 2);
        // Both billing destinations belong to client 1, so G01 and G05 share a client but differ
        // in destination, which lets a case tell the two filters apart.
        for (int i : {1, 2})
            exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES (:I, :C, :N, :U)"_s,
                 {{u"I"_s, key(i)}, {u"C"_s, u"B0%1"_s.arg(i)}, {u"N"_s, u"請求先%1"_s.arg(i)}, {u"U"_s, key(1)}});
        // "常駐" twice: the first row's key filters. The seeded rows go.
        exec(u"DELETE FROM T_G_SYOZOKU"_s);
        exec(u"DELETE FROM T_KANSEIKAN"_s);
        // W1 and W3 share a name but not a key. G01 takes key 1 and G05 key 3, so a filter that
        // compared names instead of keys would find both.
        const std::tuple<int, const char *, const char *> categories[] = {{1, "W1", "常駐"}, {2, "W2", "交通"},
                                                                           {3, "W3", "常駐"}};
        for (const auto &[id, cd, name] : categories)
            exec(u"INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, :C, :N)"_s,
                 {{u"I"_s, key(id)}, {u"C"_s, QString::fromUtf8(cd)}, {u"N"_s, QString::fromUtf8(name)}});
        exec(u"INSERT INTO T_KANSEIKAN (KANSEIKAN_ID, KANSEIKAN) VALUES ('0000000001', 'ABC')"_s);
        // The columns that may be empty are QVariant, so one insert statement can bind text, a
        // date, a key or NULL.
        struct Site {
            int id;
            const char *kana;
            int client;
            QVariant work, endFlg, basyo, start, end, kanseikan;
        };
        // An invalid QVariant is bound as SQL NULL, not as an empty string.
        const QVariant none;
        // The gaps are deliberate: G02 has no start date, G01 and G03 no end date. The date cases
        // of the list test depend on these nulls, so filling one in changes their expected codes.
        const Site sites[] = {
            {1, "あさひ", 1, key(1), u"契約期間中"_s, key(1), QDate(2010, 4, 1), none, u"ABC"_s},
            {2, "かわ", 2, key(2), u"契約終了"_s, none, none, QDate(2011, 2, 28), none},
            {3, "さくら", 1, key(1), none, none, QDate(2011, 1, 1), none, none},
            {4, "たき", 2, none, u"契約期間中"_s, none, QDate(2011, 1, 1), QDate(2011, 12, 31), none},
            {5, "カタカナ", 1, key(3), u"契約期間中"_s, key(2), QDate(2011, 1, 1), QDate(2011, 12, 31), none},
        };
        // Code and name are built from the id, for example 3 gives G03 and 現場3. The client number
        // fills both CUST_ID and SYOZOKU_ID.
        for (const Site &s : sites)
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_NAME_KANA, CUST_ID, SYOZOKU_ID,"
                   " G_SYOZOKU_ID, END_FLG, BASYO_ID, START_DATE, END_DATE, KANSEIKAN)"
                   " VALUES (:I, :C, :N, :K, :U, :Z, :W, :E, :B, :S, :D, :KS)"_s,
                 {{u"I"_s, key(s.id)}, {u"C"_s, u"G0%1"_s.arg(s.id)}, {u"N"_s, u"現場%1"_s.arg(s.id)},
                  {u"K"_s, QString::fromUtf8(s.kana)}, {u"U"_s, key(s.client)}, {u"Z"_s, key(s.client)}, {u"W"_s, s.work},
                  {u"E"_s, s.endFlg}, {u"B"_s, s.basyo}, {u"S"_s, s.start}, {u"D"_s, s.end}, {u"KS"_s, s.kanseikan}});
        // Guard 1 is in a squad of G01 only.
        exec(u"INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME, GENBA_ID) VALUES ('0000000001', '1', '一班', :G)"_s,
             {{u"G"_s, key(1)}});
        // Guard 2 gets no row here, so the picker finds nothing for that guard while the squad box
        // is ticked.
        exec(u"INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES ('0000000001', '0000000001')"_s);
    }
};

TEST_F(SiteLists, PickerFiltersAsATableOfCases)
{
    // The set function changes the picker before it is opened. The expected codes are compared as
    // a list, so their order counts too.
    struct Case {
        const char *what;
        std::function<void(TF_genba_list &)> set;
        QStringList codes;
    };
    // Unless a case changes the contract filter, only running contracts can appear, which explains
    // some short results. Kana tab 2 finds nothing because かわ (G02) has ended and the reading of
    // G05 is in katakana. Client 2 finds nothing because G02 has ended and G04 has no work
    // category.
    const Case cases[] = {
        {"by default the running contracts", [](TF_genba_list &) {}, {"G01", "G05"}},
        {"ended contracts", [](TF_genba_list &p) { p.CB_KADO->setCurrentIndex(1); }, {"G02"}},
        {"one client", [](TF_genba_list &p) { p.SetCustId(key(2)); }, {}},
        {"one billing destination", [](TF_genba_list &p) { p.SetBasyoId(key(2)); }, {"G05"}},
        {"a guard's squads", [](TF_genba_list &p) { p.SetSyainId(key(1)); }, {"G01"}},
        {"a guard in no squad", [](TF_genba_list &p) { p.SetSyainId(key(2)); }, {}},
        {"the squad box unticked", [](TF_genba_list &p) {
             // Setting the guard alone already filters, as the case before shows. Unticking the
             // box then drops that filter and the default result returns.
             p.SetSyainId(key(2));
             p.CB_TAI->setChecked(false);
         }, {"G01", "G05"}},
        {"a work category named twice filters by the first",
         [](TF_genba_list &p) { p.CB_G_SYOZOKU_NAME->setCurrentIndex(2); }, {"G01"}},
        {"client category", [](TF_genba_list &p) { p.CB_C_SYOZOKU_NAME->setCurrentText(u"民間"_s); }, {}},
        {"controller", [](TF_genba_list &p) { p.CB_KANSEIKAN->setCurrentText(u"ABC"_s); }, {"G01"}},
        {"kana row あ", [](TF_genba_list &p) { p.TC_KANA->setCurrentIndex(1); }, {"G01"}},
        {"a katakana reading only under 全", [](TF_genba_list &p) { p.TC_KANA->setCurrentIndex(2); }, {}},
        // Shown: a caller's text no longer switches the column to the code.
        {"client name prefix", [](TF_genba_list &p) {
             showActive(&p);
             p.CB_COL->setCurrentIndex(3);
             // Client 1 has G01, G03 and G05; G03 drops out because it has no contract word.
             p.E_ID->setText(u"佐久"_s);
         }, {"G01", "G05"}},
        {"a caller's text is a code prefix", [](TF_genba_list &p) {
             // No client name starts with G0, so finding rows proves that the search used the site
             // code although column 3 was chosen.
             p.CB_COL->setCurrentIndex(3);
             p.E_ID->setText(u"G0"_s);
         }, {"G01", "G05"}},
    };
    for (const Case &c : cases) {
        // A new picker for each case keeps one case's filters out of the next.
        TF_genba_list p;
        EXPECT_EQ(p.windowTitle(), u"現場リスト"_s);
        EXPECT_EQ(p.CB_G_SYOZOKU_NAME->count(), 4);   // <すべて> and the three names
        c.set(p);
        // The text goes in as the argument, as a caller would pass it. The local copy keeps its
        // value even if opening the picker changes the edit.
        const QString text = p.E_ID->text();
        p.GENBA_LIST_OPEN(text);
        EXPECT_EQ(codes(p), c.codes) << c.what;
    }
}

TEST_F(SiteLists, PickerReSearchesWhileShownAndHandsOverItsRestriction)
{
    TF_genba_list p;
    p.SetSyainId(key(2));
    p.GENBA_LIST_OPEN(QString());
    EXPECT_TRUE(codes(p).isEmpty());
    // isVisibleTo tells whether the box would show once the picker does. Plain isVisible would be
    // false here anyway, because the picker is still hidden.
    EXPECT_FALSE(p.CB_TAI->isVisibleTo(&p));   // the caller shows it
    showActive(&p);
    // There is no second call to GENBA_LIST_OPEN: on a shown picker the change of the box itself
    // must run the search again.
    p.CB_TAI->setChecked(false);
    EXPECT_EQ(codes(p), (QStringList{"G01", "G05"}));
    // A new site from a restricted picker starts with its client and destination.
    p.SetCustId(key(1));
    p.SetBasyoId(key(2));
    // The unique_ptr owns the editor and is declared after the picker, so the editor is destroyed
    // first. If the picker is its QObject parent, it is detached then and not deleted twice.
    std::unique_ptr<EditDialog> editor(p.declaration().newEditor(&p));
    // qobject_cast gives null for any other dialog class, so the assertion has to come before the
    // fields are read.
    auto *site = qobject_cast<TF_genba_sub *>(editor.get());
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->CustId, key(1));
    EXPECT_EQ(site->BasyoId, key(2));
}

TEST_F(SiteLists, ListConditionsAsATableOfCases)
{
    struct Case {
        const char *what;
        std::function<void(ConditionDialog &)> set;
        QStringList codes;
    };
    // Null dates count on one side only. For an end on or after 2011/03/01, G04 and G05 match by
    // date and G01 and G03 by null; for on or before, G02 (2011/02/28) matches alone. For the
    // start date it is the reverse: the null of G02 matches on or before. An empty value finds the
    // null rows with である and the filled ones with でない.
    const Case cases[] = {
        {"nothing", [](ConditionDialog &) {}, {"G01", "G02", "G03", "G04", "G05"}},
        {"code", [](ConditionDialog &c) { tick(c, 0, u"G02"_s, Is); }, {"G02"}},
        {"start on or before, null too", [](ConditionDialog &c) { tick(c, 7, u"2010/12/31"_s, OnOrBefore); },
         {"G01", "G02"}},
        {"start on or after", [](ConditionDialog &c) { tick(c, 7, u"2011/01/01"_s, OnOrAfter); },
         {"G03", "G04", "G05"}},
        {"end on or after, null too", [](ConditionDialog &c) { tick(c, 8, u"2011/03/01"_s, OnOrAfter); },
         {"G01", "G03", "G04", "G05"}},
        {"end on or before", [](ConditionDialog &c) { tick(c, 8, u"2011/03/01"_s, OnOrBefore); }, {"G02"}},
        {"unknown client, である", [](ConditionDialog &c) { tick(c, 4, u"ZZ"_s, Is); }, {}},
        {"unknown client, でない", [](ConditionDialog &c) { tick(c, 4, u"ZZ"_s, IsNot); },
         {"G01", "G02", "G03", "G04", "G05"}},
        {"empty work category, である", [](ConditionDialog &c) { tick(c, 3, QString(), Is); }, {"G04"}},
        {"empty controller, でない", [](ConditionDialog &c) { tick(c, 9, QString(), IsNot); }, {"G01"}},
        {"empty reading, である", [](ConditionDialog &c) { tick(c, 1, QString(), Is); }, {}},
        {"contract ended", [](ConditionDialog &c) {
             // This row carries its choice in the operator box, so it is switched on and set
             // directly instead of through a value.
             c.SetUsed(10, true);
             c.row(10).op->setCurrentText(u"契約終了"_s);
         }, {"G02"}},
    };
    Msg::Script none;
    none.dialog([](QDialog *) { return int(QDialog::Rejected); });
    TF_genba w;
    EXPECT_EQ(w.Conditions()->windowTitle(), u"現場抽出条件"_s);
    // The cases address rows by number, so this ties number 9 to its field.
    EXPECT_EQ(w.Conditions()->rowOf(u"E_KANSEIKAN"_s), 9);
    // The window is shared by the cases, so the results also show that no earlier condition
    // lingers: after the search for G02 alone, the next case finds G01 again.
    for (const Case &c : cases) {
        Msg::Script s;
        // The dialog's answer has to be scripted before the search, because A_SQLExecute opens the
        // dialog itself.
        conditions(s, c.set);
        w.A_SQLExecute();
        EXPECT_EQ(keys(w.list(), "GENBA_CD"), c.codes) << c.what;
    }
    // Rows 1 to 9, 11, 10 on screen; the search in number order.
    Msg::Script s;
    // The rows are ticked in the order 9, 10, 0, while the statement must name them as 0, 10, 9.
    // The order of ticking must therefore not matter.
    conditions(s, [](ConditionDialog &c) {
        tick(c, 9, u"ABC"_s, Is);
        c.SetUsed(10, true);
        tick(c, 0, u"G01"_s, Is);
    });
    w.A_SQLExecute();
    const QString sql = w.list().commandText();
    // indexOf finds the first mention in the whole statement, so a column named before the
    // conditions would count as well.
    EXPECT_LT(sql.indexOf(u"G.GENBA_CD"_s), sql.indexOf(u"G.END_FLG"_s));
    EXPECT_LT(sql.indexOf(u"G.END_FLG"_s), sql.indexOf(u"G.KANSEIKAN"_s)) << sql.toStdString();
}

TEST_F(SiteLists, CancelledFirstConditionsThenAKanaTab)
{
    Msg::Script s;
    s.dialog([](QDialog *) { return int(QDialog::Rejected); });
    TF_genba w;
    showActive(&w);
    // The window opens its dialog by itself after being shown, so the test runs the event loop
    // until the script has recorded it, for at most three seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.records.isEmpty(); }, 3000));
    EXPECT_FALSE(w.list().isActive());
    for (QAction *a : {w.A_INSERT, w.A_LOAD, w.A_DELETE, w.A_EXCEL, w.A_PRINT, w.A_PRINT_SEIKYU})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(w.A_ALL->isVisible());   // F6 does nothing
    // A kana tab searches with the dialog's rows: add, edit and delete, not Excel or the prints.
    w.TC_KANA->setCurrentIndex(1);
    // あさひ is the one reading in this row. The cancelled dialog added no condition, so the tab
    // alone decides the result.
    EXPECT_EQ(keys(w.list(), "GENBA_CD"), QStringList{"G01"});
    EXPECT_TRUE(w.A_INSERT->isEnabled());
    EXPECT_TRUE(w.A_LOAD->isEnabled());
    for (QAction *a : {w.A_EXCEL, w.A_PRINT, w.A_PRINT_SEIKYU}) EXPECT_FALSE(a->isEnabled());
    // A confirmed search enables them.
    Msg::Script t;
    // The first script's single answer went to the cancelled dialog, so this search gets a script
    // of its own.
    conditions(t, [](ConditionDialog &) {});
    w.A_SQLExecute();
    for (QAction *a : {w.A_EXCEL, w.A_PRINT, w.A_PRINT_SEIKYU}) EXPECT_TRUE(a->isEnabled());
    // Titles with the company's word; "必要" and the red ended contract are the grid's.
    EXPECT_EQ(w.RxDBGrid1->Columns().value(2).title, u"現場"_s);
    EXPECT_EQ(w.L_TITLE->text(), u"【現場】"_s);
}

TEST_F(SiteLists, DeleteThroughTheReferenceCheck)
{
    // This row is the reference that must block the deletion of G02; G03 has none.
    exec(u"INSERT INTO T_KUJYO (KUJYO_ID, GENBA_ID) VALUES ('0000000001', :G)"_s, {{u"G"_s, key(2)}});
    TF_genba w;
    Msg::Script s;
    conditions(s, [](ConditionDialog &) {});
    w.A_SQLExecute();
    // G02 is referenced by a complaint: refused; G03 deleted after the question.
    ASSERT_TRUE(w.list().locate(u"GENBA_ID"_s, key(2)));
    w.A_DELETEExecute();
    // The count is still five, so the refusal removed nothing from the list.
    EXPECT_EQ(w.list().recordCount(), 5);
    ASSERT_TRUE(w.list().locate(u"GENBA_ID"_s, key(3)));
    // The answer is queued after the refused deletion and before the one that asks the question.
    s.answer(Msg::Yes);
    w.A_DELETEExecute();
    EXPECT_EQ(texts(s).last(), u"G03 現場3 を削除してよろしいですか？"_s);
    EXPECT_EQ(keys(w.list(), "GENBA_CD"), (QStringList{"G01", "G02", "G04", "G05"}));
    // The table is counted as well as the list, so a row that vanished only from the screen would
    // fail here.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_GENBA"_s).toInt(), 4);
}

}

// A search the database refuses (a name longer than its column) shows its
// message once and leaves the list as it was: before any search it stays
// closed with 新規 off; after one, its rows, count and 新規 stay.
TEST_F(SiteLists, RefusedSearchLeavesTheListAsItWas)
{
    const QString tooLong(200, u'山');
    Msg::Script none;
    none.dialog([](QDialog *) { return int(QDialog::Rejected); });
    TF_genba w;
    {
        // The script lives in this block, so its records cover this search alone and the next
        // block starts from none.
        Msg::Script s;
        conditions(s, [&](ConditionDialog &c) { tick(c, 2, tooLong, Is); });
        w.A_SQLExecute();
        // An assertion and not an expectation, because records[1] is read next. Exactly two
        // records also rule out a repeated message.
        ASSERT_EQ(s.records.size(), 2);   // the dialog, the message
        EXPECT_TRUE(s.records[1].text.startsWith(u"入力された文字が長すぎます。"_s)) << s.records[1].text.toStdString();
        EXPECT_FALSE(w.list().isActive());
        EXPECT_FALSE(w.A_INSERT->isEnabled());
        EXPECT_FALSE(w.A_EXCEL->isEnabled());
    }
    {
        Msg::Script s;
        // This valid search sets up the state that the second refusal must leave untouched: one
        // row, G02.
        conditions(s, [](ConditionDialog &c) { tick(c, 0, u"G02"_s, Is); });
        w.A_SQLExecute();
    }
    ASSERT_EQ(keys(w.list(), "GENBA_CD"), QStringList{"G02"});
    Msg::Script s;
    conditions(s, [&](ConditionDialog &c) { tick(c, 2, tooLong, Is); });
    w.A_SQLExecute();
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].icon, Msg::IconError);
    EXPECT_EQ(keys(w.list(), "GENBA_CD"), QStringList{"G02"});
    // The count still belongs to the search for G02, not to the refused one.
    EXPECT_EQ(w.SB_COUNT->text(), u"1 件"_s);
    EXPECT_TRUE(w.A_INSERT->isEnabled());
    EXPECT_TRUE(w.A_LOAD->isEnabled());
    EXPECT_TRUE(w.A_EXCEL->isEnabled());
}
