// The client dialog's tabs: rights, the new-client refusal, saving from a
// tab, the shared title sort, the contracted-only filter, deletes and the
// billing destinations' code width.
#include "ClientsFixture.h"
#include "SearchListScript.h"
#include "maintenance/TF_code_update.h"
#include "masters/TF_custmor_sub.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_kujyo_sub.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

using searchscript::keys;

// Client 1 with three sites (one ended), a destination, two contacts and
// three complaints (two on one day); client 2 with a destination of its own.
class ClientTabs : public ClientsFixture {
protected:
    ClientTabs() : ClientsFixture(QStringLiteral("clienttabs")) {}
    void SetUp() override
    {
        ClientsFixture::SetUp();
        addClient(1, "001", S("佐久間商事"), S("さくま"), 1);
        addClient(2, "002", S("青井"), S("あおい"), 1);
        for (int i : {1, 2})
            exec(S("INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SYOZOKU_ID, NYUKIN_TSUKI, NYUKINBI)"
                   " VALUES (:I, :C, :N, :I, :S, '翌月', '末日')"),
                 {{S("I"), key(i)}, {S("C"), QString::number(i)}, {S("N"), S("請求先%1").arg(i)}, {S("S"), key(1)}});
        const std::tuple<int, const char *, const char *> sites[] = {
            {1, "G1", "契約期間中"}, {2, "G2", "契約終了"}, {3, "G3", "契約期間中"}};
        for (const auto &[id, cd, flag] : sites)
            exec(S("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_NAME_KANA, CUST_ID, SYOZOKU_ID, BASYO_ID,"
                   " END_FLG) VALUES (:I, :C, :N, :C, :U, :U, :U, :F)"),
                 {{S("I"), key(id)}, {S("C"), S(cd)}, {S("N"), S("現場") + S(cd)}, {S("U"), key(1)}, {S("F"), S(flag)}});
        for (int i : {1, 2})
            exec(S("INSERT INTO T_TAIO_RIREKI (RIREKI_ID, CUST_ID, RIREKI_DATE, NAIYO) VALUES (:I, :U, :D, :N)"),
                 {{S("I"), key(i)}, {S("U"), key(1)}, {S("D"), QDateTime(QDate(2011, 1, i), QTime())},
                  {S("N"), S("内容%1").arg(i)}});
        const std::pair<int, int> complaints[] = {{1, 10}, {2, 10}, {3, 5}};
        for (const auto &[id, day] : complaints)
            exec(S("INSERT INTO T_KUJYO (KUJYO_ID, CUST_ID, U_DATE, SHINKOKUSYA_NAME) VALUES (:I, :U, :D, :N)"),
                 {{S("I"), key(id)}, {S("U"), key(1)}, {S("D"), QDateTime(QDate(2011, 1, day), QTime())},
                  {S("N"), S("申告者%1").arg(id)}});
        exec(S("SET GENERATOR GEN_GENBA_ID TO 100"));
        lookup->CDS_T_BASYO.refresh();
    }
    std::unique_ptr<TF_custmor_sub> dialog(int id = 1)
    {
        auto d = std::make_unique<TF_custmor_sub>();
        d->SetCustId(id ? key(id) : QString());
        d->SetCustCd(id ? S("00%1").arg(id) : QString());
        d->SetMode(id ? EditDialog::Mode::Edit : EditDialog::Mode::New);
        showActive(d.get());
        return d;
    }
    void right(const char *action, bool on) { main->Actions().value(L(action))->setEnabled(on); }
};

TEST_F(ClientTabs, RightsOfTheTabsAsATableOfCases)
{
    struct Case {
        int tab;
        const char *right;
        bool emptyTab;           // the tab's rows removed first
        void (TF_custmor_sub::*action)();
        QStringList messages;
    };
    const QString noRight = S("実行する権限がありません。");
    const Case cases[] = {
        {0, "A_M_GENBA", false, &TF_custmor_sub::A_INSERTExecute, {noRight}},
        {1, "A_M_BASYO", false, &TF_custmor_sub::A_LOADExecute, {noRight}},
        {2, "A_TAIO_RIREKI", false, &TF_custmor_sub::A_DELETEExecute, {noRight}},
        {3, "A_KUJYO", false, &TF_custmor_sub::A_INSERTExecute, {noRight}},
        // The destinations test the right before anything, the others need a row first.
        {1, "A_M_BASYO", true, &TF_custmor_sub::A_DELETEExecute, {noRight}},
        {2, "A_TAIO_RIREKI", true, &TF_custmor_sub::A_DELETEExecute, {}},
        {1, "A_M_BASYO", false, &TF_custmor_sub::A_CD_FORMATExecute, {noRight}},
    };
    for (const Case &c : cases) {
        auto d = dialog(c.emptyTab ? 2 : 1);
        if (c.emptyTab && c.tab == 1) exec(S("DELETE FROM T_BASYO WHERE CUST_ID = :U"), {{S("U"), key(2)}});
        d->PageControl1->setCurrentIndex(c.tab);
        if (c.emptyTab) {
            DM_db_m->CDS_CUST_BASYO.refresh();
            d->A_RECORD_COUNT_CHKExecute();
        }
        right(c.right, false);
        Msg::Script s;
        (d.get()->*c.action)();
        EXPECT_EQ(texts(s), c.messages) << c.tab << " " << c.right;
        right(c.right, true);
    }
}

TEST_F(ClientTabs, NewClientRefusesF1AndListsNothing)
{
    auto d = dialog(0);
    EXPECT_FALSE(d->A_INSERT->isEnabled());
    EXPECT_FALSE(d->A_LOAD->isEnabled());
    for (ds::ClientDataSet *t : {&DM_db_m->CDS_CUST_GENBA, &DM_db_m->CDS_CUST_KUJYO}) EXPECT_TRUE(t->isEmpty());
    Msg::Script s;
    d->A_INSERTExecute();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, TF_custmor_sub::newClientText().replace(S("\r\n"), S("\n")));
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
}

TEST_F(ClientTabs, SavedRowIsCurrentAndTheFilterHidesAnEndedSite)
{
    auto d = dialog();
    EXPECT_EQ(d->PageControl1->currentIndex(), 0);
    EXPECT_EQ(d->PageControl1->tabText(0), S("現場(&G)"));
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_GENBA, "GENBA_CD"), (QStringList{"G1", "G2", "G3"}));
    d->CB_KEIYAKU->setChecked(true);
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_GENBA, "GENBA_CD"), (QStringList{"G1", "G3"}));
    // A new site from the tab starts with the client and is current after its save.
    Msg::Script s;
    s.dialog([](QDialog *dlg) {
        auto *g = qobject_cast<TF_genba_sub *>(dlg);
        if (!g) return int(QDialog::Rejected);
        g->show();
        ds::ClientDataSet &site = DM_db_m->CDS_GENBA;
        EXPECT_EQ(site.fieldByName(S("CUST_ID")).asString(), key(1));
        if (site.state() == ds::DataSetState::Browse) site.edit();
        site.fieldByName(S("GENBA_CD")).setValue(S("G0"));
        site.fieldByName(S("GENBA_NAME")).setValue(S("新現場"));
        site.fieldByName(S("BASYO_ID")).setValue(key(1));
        g->A_COMMIT->trigger();
        return g->result();
    });
    d->A_INSERTExecute();
    EXPECT_EQ(DM_db_m->CDS_CUST_GENBA.fieldByName(S("GENBA_CD")).asString(), S("G0"));
    // G3 saved as ended leaves the filtered list at the refresh.
    ASSERT_TRUE(DM_db_m->CDS_CUST_GENBA.locate(S("GENBA_ID"), key(3)));
    s.dialog([](QDialog *dlg) {
        auto *g = qobject_cast<TF_genba_sub *>(dlg);
        if (!g) return int(QDialog::Rejected);
        g->show();
        ds::ClientDataSet &site = DM_db_m->CDS_GENBA;
        if (site.state() == ds::DataSetState::Browse) site.edit();
        site.fieldByName(S("END_FLG")).setValue(S("契約終了"));
        g->A_COMMIT->trigger();
        return g->result();
    });
    d->A_LOADExecute();
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_GENBA, "GENBA_CD"), (QStringList{"G0", "G1"}));
    // A cancelled dialog refreshes nothing.
    s.dialog([](QDialog *) { return int(QDialog::Rejected); });
    DM_db_m->CDS_CUST_GENBA.last();
    d->A_LOADExecute();
    EXPECT_EQ(DM_db_m->CDS_CUST_GENBA.fieldByName(S("GENBA_CD")).asString(), S("G1"));
}

TEST_F(ClientTabs, OneSortDirectionForTheFourGridsTiesInKeyOrder)
{
    auto d = dialog();
    EXPECT_EQ(d->SortKind(), QString());
    d->TitleBtnClick(0, S("GENBA_CD"));
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_GENBA, "GENBA_CD"), (QStringList{"G3", "G2", "G1"}));
    // The next click, on the complaints, sorts ascending; equal dates in key order.
    d->TitleBtnClick(3, S("U_DATE"));
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_KUJYO, "KUJYO_ID"), (QStringList{key(3), key(1), key(2)}));
    d->TitleBtnClick(3, S("U_DATE"));
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_KUJYO, "KUJYO_ID"), (QStringList{key(1), key(2), key(3)}));
}

TEST_F(ClientTabs, DeletesInTheirOwnOrder)
{
    auto d = dialog();
    d->PageControl1->setCurrentIndex(2);
    Msg::Script s;
    s.answer(Msg::Yes);
    d->A_DELETEExecute();
    s.answer(Msg::Yes);
    d->A_DELETEExecute();
    EXPECT_EQ(texts(s), (QStringList{S("選択している履歴を削除してよろしいですか？"),
                                     S("選択している履歴を削除してよろしいですか？")}));
    EXPECT_TRUE(DM_db_m->CDS_CUST_RIREKI.isEmpty());
    EXPECT_FALSE(d->A_LOAD->isEnabled());
    EXPECT_FALSE(d->A_DELETE->isEnabled());
    // Complaints: the question, then the delete.
    d->PageControl1->setCurrentIndex(3);
    EXPECT_TRUE(d->A_DELETE->isEnabled());
    s.answer(Msg::Yes);
    d->A_DELETEExecute();
    EXPECT_EQ(texts(s).last(), S("選択している苦情処理簿を削除してよろしいですか？"));
    EXPECT_EQ(DM_db_m->CDS_CUST_KUJYO.recordCount(), 2);
    // A site referenced by a complaint is refused by the reference check.
    exec(S("UPDATE T_KUJYO SET GENBA_ID = :G"), {{S("G"), key(1)}});
    d->PageControl1->setCurrentIndex(0);
    DM_db_m->CDS_CUST_GENBA.first();
    const int before = int(s.records.size());
    d->A_DELETEExecute();
    EXPECT_EQ(int(s.records.size()), before + 1);   // the check's message, no question
    EXPECT_EQ(DM_db_m->CDS_CUST_GENBA.recordCount(), 3);
}

TEST_F(ClientTabs, CodeWidthRewritesEveryDestinationAndTheTabShowsIt)
{
    auto d = dialog();
    d->PageControl1->setCurrentIndex(1);
    Msg::Script s;
    s.dialog([](QDialog *dlg) {
        auto *c = qobject_cast<TF_code_update *>(dlg);
        if (!c) return int(QDialog::Rejected);
        c->E_KETA->setValue(3);
        c->Button1->click();
        return c->result();
    });
    d->A_CD_FORMATExecute();
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_BASYO, "BASYO_CD"), QStringList{"001"});
    EXPECT_EQ(committed(S("SELECT BASYO_CD FROM T_BASYO WHERE CUST_ID = '%1'").arg(key(2))).toString(), S("002"));
}

TEST_F(ClientTabs, LeavingATabWritesItsLayoutWhateverGridSave)
{
    auto d = dialog();
    const QString file = d->RxDBGrid2->LayoutFile();
    ASSERT_FALSE(file.isEmpty());
    QFile::remove(file);
    EXPECT_EQ(DM_db_m->CDS_CUST_BASYO.fieldByName(S("NYUKINBI_STR")).asString(), S("翌月末日"));
    d->PageControl1->setCurrentIndex(1);
    d->PageControl1->setCurrentIndex(2);
    EXPECT_TRUE(QFile::exists(file));
}


// Without a layout file the destinations' remark column is fitted to the grid
// when its tab is shown, so that no column stands out at the right.
TEST_F(ClientTabs, TheDestinationRemarkIsFittedWhenNoLayoutFileExists)
{
    auto d = dialog();
    TMultiTitleRxDBGrid *g = d->RxDBGrid2;
    QFile::remove(g->LayoutFile());
    QHeaderView *h = g->horizontalHeader();
    int remark = -1;
    for (int c = 0; c < h->count(); ++c)
        if (g->FieldOf(c) && g->FieldOf(c)->name() == S("BIKOU")) remark = c;
    ASSERT_GE(remark, 0);
    h->resizeSection(remark, 3000);
    d->PageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    int right = 0;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c)) right = std::max(right, h->sectionViewportPosition(c) + h->sectionSize(c));
    EXPECT_LT(h->sectionSize(remark), 3000);
    EXPECT_LE(right, g->width());
    EXPECT_GT(h->sectionSize(remark), 0);
}
}
