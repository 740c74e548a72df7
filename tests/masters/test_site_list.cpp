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

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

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
        addClient(1, "K01", S("佐久間商事"), S("さくましょうじ"), 1);
        addClient(2, "K02", S("青井"), S("あおい"), 2);
        for (int i : {1, 2})
            exec(S("INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES (:I, :C, :N, :U)"),
                 {{S("I"), key(i)}, {S("C"), S("B0%1").arg(i)}, {S("N"), S("請求先%1").arg(i)}, {S("U"), key(1)}});
        // "常駐" twice: the first row's key filters. The seeded rows go.
        exec(S("DELETE FROM T_G_SYOZOKU"));
        exec(S("DELETE FROM T_KANSEIKAN"));
        const std::tuple<int, const char *, const char *> categories[] = {{1, "W1", "常駐"}, {2, "W2", "交通"},
                                                                           {3, "W3", "常駐"}};
        for (const auto &[id, cd, name] : categories)
            exec(S("INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, :C, :N)"),
                 {{S("I"), key(id)}, {S("C"), S(cd)}, {S("N"), S(name)}});
        exec(S("INSERT INTO T_KANSEIKAN (KANSEIKAN_ID, KANSEIKAN) VALUES ('0000000001', 'ABC')"));
        struct Site {
            int id;
            const char *kana;
            int client;
            QVariant work, endFlg, basyo, start, end, kanseikan;
        };
        const QVariant none;
        const Site sites[] = {
            {1, "あさひ", 1, key(1), S("契約期間中"), key(1), QDate(2010, 4, 1), none, S("ABC")},
            {2, "かわ", 2, key(2), S("契約終了"), none, none, QDate(2011, 2, 28), none},
            {3, "さくら", 1, key(1), none, none, QDate(2011, 1, 1), none, none},
            {4, "たき", 2, none, S("契約期間中"), none, QDate(2011, 1, 1), QDate(2011, 12, 31), none},
            {5, "カタカナ", 1, key(3), S("契約期間中"), key(2), QDate(2011, 1, 1), QDate(2011, 12, 31), none},
        };
        for (const Site &s : sites)
            exec(S("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_NAME_KANA, CUST_ID, SYOZOKU_ID,"
                   " G_SYOZOKU_ID, END_FLG, BASYO_ID, START_DATE, END_DATE, KANSEIKAN)"
                   " VALUES (:I, :C, :N, :K, :U, :Z, :W, :E, :B, :S, :D, :KS)"),
                 {{S("I"), key(s.id)}, {S("C"), S("G0%1").arg(s.id)}, {S("N"), S("現場%1").arg(s.id)},
                  {S("K"), S(s.kana)}, {S("U"), key(s.client)}, {S("Z"), key(s.client)}, {S("W"), s.work},
                  {S("E"), s.endFlg}, {S("B"), s.basyo}, {S("S"), s.start}, {S("D"), s.end}, {S("KS"), s.kanseikan}});
        // Guard 1 is in a squad of G01 only.
        exec(S("INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME, GENBA_ID) VALUES ('0000000001', '1', '一班', :G)"),
             {{S("G"), key(1)}});
        exec(S("INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES ('0000000001', '0000000001')"));
    }
};

TEST_F(SiteLists, PickerFiltersAsATableOfCases)
{
    struct Case {
        const char *what;
        std::function<void(TF_genba_list &)> set;
        QStringList codes;
    };
    const Case cases[] = {
        {"by default the running contracts", [](TF_genba_list &) {}, {"G01", "G05"}},
        {"ended contracts", [](TF_genba_list &p) { p.CB_KADO->setCurrentIndex(1); }, {"G02"}},
        {"one client", [](TF_genba_list &p) { p.SetCustId(key(2)); }, {}},
        {"one billing destination", [](TF_genba_list &p) { p.SetBasyoId(key(2)); }, {"G05"}},
        {"a guard's squads", [](TF_genba_list &p) { p.SetSyainId(key(1)); }, {"G01"}},
        {"a guard in no squad", [](TF_genba_list &p) { p.SetSyainId(key(2)); }, {}},
        {"the squad box unticked", [](TF_genba_list &p) {
             p.SetSyainId(key(2));
             p.CB_TAI->setChecked(false);
         }, {"G01", "G05"}},
        {"a work category named twice filters by the first",
         [](TF_genba_list &p) { p.CB_G_SYOZOKU_NAME->setCurrentIndex(2); }, {"G01"}},
        {"client category", [](TF_genba_list &p) { p.CB_C_SYOZOKU_NAME->setCurrentText(S("民間")); }, {}},
        {"controller", [](TF_genba_list &p) { p.CB_KANSEIKAN->setCurrentText(S("ABC")); }, {"G01"}},
        {"kana row あ", [](TF_genba_list &p) { p.TC_KANA->setCurrentIndex(1); }, {"G01"}},
        {"a katakana reading only under 全", [](TF_genba_list &p) { p.TC_KANA->setCurrentIndex(2); }, {}},
        // Shown: a caller's text no longer switches the column to the code.
        {"client name prefix", [](TF_genba_list &p) {
             showActive(&p);
             p.CB_COL->setCurrentIndex(3);
             p.E_ID->setText(S("佐久"));
         }, {"G01", "G05"}},
        {"a caller's text is a code prefix", [](TF_genba_list &p) {
             p.CB_COL->setCurrentIndex(3);
             p.E_ID->setText(S("G0"));
         }, {"G01", "G05"}},
    };
    for (const Case &c : cases) {
        TF_genba_list p;
        EXPECT_EQ(p.windowTitle(), S("現場リスト"));
        EXPECT_EQ(p.CB_G_SYOZOKU_NAME->count(), 4);   // <すべて> and the three names
        c.set(p);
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
    EXPECT_FALSE(p.CB_TAI->isVisibleTo(&p));   // the caller shows it
    showActive(&p);
    p.CB_TAI->setChecked(false);
    EXPECT_EQ(codes(p), (QStringList{"G01", "G05"}));
    // A new site from a restricted picker starts with its client and destination.
    p.SetCustId(key(1));
    p.SetBasyoId(key(2));
    std::unique_ptr<EditDialog> editor(p.declaration().newEditor(&p));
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
    const Case cases[] = {
        {"nothing", [](ConditionDialog &) {}, {"G01", "G02", "G03", "G04", "G05"}},
        {"code", [](ConditionDialog &c) { tick(c, 0, S("G02"), Is); }, {"G02"}},
        {"start on or before, null too", [](ConditionDialog &c) { tick(c, 7, S("2010/12/31"), OnOrBefore); },
         {"G01", "G02"}},
        {"start on or after", [](ConditionDialog &c) { tick(c, 7, S("2011/01/01"), OnOrAfter); },
         {"G03", "G04", "G05"}},
        {"end on or after, null too", [](ConditionDialog &c) { tick(c, 8, S("2011/03/01"), OnOrAfter); },
         {"G01", "G03", "G04", "G05"}},
        {"end on or before", [](ConditionDialog &c) { tick(c, 8, S("2011/03/01"), OnOrBefore); }, {"G02"}},
        {"unknown client, である", [](ConditionDialog &c) { tick(c, 4, S("ZZ"), Is); }, {}},
        {"unknown client, でない", [](ConditionDialog &c) { tick(c, 4, S("ZZ"), IsNot); },
         {"G01", "G02", "G03", "G04", "G05"}},
        {"empty work category, である", [](ConditionDialog &c) { tick(c, 3, QString(), Is); }, {"G04"}},
        {"empty controller, でない", [](ConditionDialog &c) { tick(c, 9, QString(), IsNot); }, {"G01"}},
        {"empty reading, である", [](ConditionDialog &c) { tick(c, 1, QString(), Is); }, {}},
        {"contract ended", [](ConditionDialog &c) {
             c.SetUsed(10, true);
             c.row(10).op->setCurrentText(S("契約終了"));
         }, {"G02"}},
    };
    Msg::Script none;
    none.dialog([](QDialog *) { return int(QDialog::Rejected); });
    TF_genba w;
    EXPECT_EQ(w.Conditions()->windowTitle(), S("現場抽出条件"));
    EXPECT_EQ(w.Conditions()->rowOf(L("E_KANSEIKAN")), 9);
    for (const Case &c : cases) {
        Msg::Script s;
        conditions(s, c.set);
        w.A_SQLExecute();
        EXPECT_EQ(keys(w.list(), "GENBA_CD"), c.codes) << c.what;
    }
    // Rows 1 to 9, 11, 10 on screen; the search in number order.
    Msg::Script s;
    conditions(s, [](ConditionDialog &c) {
        tick(c, 9, S("ABC"), Is);
        c.SetUsed(10, true);
        tick(c, 0, S("G01"), Is);
    });
    w.A_SQLExecute();
    const QString sql = w.list().commandText();
    EXPECT_LT(sql.indexOf(L("G.GENBA_CD")), sql.indexOf(L("G.END_FLG")));
    EXPECT_LT(sql.indexOf(L("G.END_FLG")), sql.indexOf(L("G.KANSEIKAN"))) << sql.toStdString();
}

TEST_F(SiteLists, CancelledFirstConditionsThenAKanaTab)
{
    Msg::Script s;
    s.dialog([](QDialog *) { return int(QDialog::Rejected); });
    TF_genba w;
    showActive(&w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.records.isEmpty(); }, 3000));
    EXPECT_FALSE(w.list().isActive());
    for (QAction *a : {w.A_INSERT, w.A_LOAD, w.A_DELETE, w.A_EXCEL, w.A_PRINT, w.A_PRINT_SEIKYU})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(w.A_ALL->isVisible());   // F6 does nothing
    // A kana tab searches with the dialog's rows: add, edit and delete, not Excel or the prints.
    w.TC_KANA->setCurrentIndex(1);
    EXPECT_EQ(keys(w.list(), "GENBA_CD"), QStringList{"G01"});
    EXPECT_TRUE(w.A_INSERT->isEnabled());
    EXPECT_TRUE(w.A_LOAD->isEnabled());
    for (QAction *a : {w.A_EXCEL, w.A_PRINT, w.A_PRINT_SEIKYU}) EXPECT_FALSE(a->isEnabled());
    // A confirmed search enables them.
    Msg::Script t;
    conditions(t, [](ConditionDialog &) {});
    w.A_SQLExecute();
    for (QAction *a : {w.A_EXCEL, w.A_PRINT, w.A_PRINT_SEIKYU}) EXPECT_TRUE(a->isEnabled());
    // Titles with the company's word; "必要" and the red ended contract are the grid's.
    EXPECT_EQ(w.RxDBGrid1->Columns().value(2).title, S("現場"));
    EXPECT_EQ(w.L_TITLE->text(), S("【現場】"));
}

TEST_F(SiteLists, DeleteThroughTheReferenceCheck)
{
    exec(S("INSERT INTO T_KUJYO (KUJYO_ID, GENBA_ID) VALUES ('0000000001', :G)"), {{S("G"), key(2)}});
    TF_genba w;
    Msg::Script s;
    conditions(s, [](ConditionDialog &) {});
    w.A_SQLExecute();
    // G02 is referenced by a complaint: refused; G03 deleted after the question.
    ASSERT_TRUE(w.list().locate(L("GENBA_ID"), key(2)));
    w.A_DELETEExecute();
    EXPECT_EQ(w.list().recordCount(), 5);
    ASSERT_TRUE(w.list().locate(L("GENBA_ID"), key(3)));
    s.answer(Msg::Yes);
    w.A_DELETEExecute();
    EXPECT_EQ(texts(s).last(), S("G03 現場3 を削除してよろしいですか？"));
    EXPECT_EQ(keys(w.list(), "GENBA_CD"), (QStringList{"G01", "G02", "G04", "G05"}));
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_GENBA")).toInt(), 4);
}

}
