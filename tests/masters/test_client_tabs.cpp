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

using namespace Qt::StringLiterals;

namespace {

using searchscript::keys;

// Client 1 with three sites (one ended), a destination, two contacts and
// three complaints (two on one day); client 2 with a destination of its own.
class ClientTabs : public ClientsFixture {
protected:
    ClientTabs() : ClientsFixture(QStringLiteral("clienttabs")) {}
    void SetUp() override
    {
        ClientsFixture::SetUp();
        addClient(1, "001", u"佐久間商事"_s, u"さくま"_s, 1);
        addClient(2, "002", u"青井"_s, u"あおい"_s, 1);
        // The codes are the plain digits 1 and 2, not padded, so that the code width test has
        // something to rewrite. Month and day are filled because the layout test reads them joined
        // in one field.
        for (int i : {1, 2})
            exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SYOZOKU_ID, NYUKIN_TSUKI, NYUKINBI)"
                   " VALUES (:I, :C, :N, :I, :S, '翌月', '末日')"_s,
                 {{u"I"_s, key(i)}, {u"C"_s, QString::number(i)}, {u"N"_s, u"請求先%1"_s.arg(i)}, {u"S"_s, key(1)}});
        const std::tuple<int, const char *, const char *> sites[] = {
            {1, "G1", "契約期間中"}, {2, "G2", "契約終了"}, {3, "G3", "契約期間中"}};
        // Each site uses its code for the kana reading as well, and key(1) serves as client,
        // category and destination at once.
        for (const auto &[id, cd, flag] : sites)
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_NAME_KANA, CUST_ID, SYOZOKU_ID, BASYO_ID,"
                   " END_FLG) VALUES (:I, :C, :N, :C, :U, :U, :U, :F)"_s,
                 {{u"I"_s, key(id)}, {u"C"_s, QString::fromUtf8(cd)}, {u"N"_s, u"現場"_s + QString::fromUtf8(cd)}, {u"U"_s, key(1)}, {u"F"_s, QString::fromUtf8(flag)}});
        for (int i : {1, 2})
            exec(u"INSERT INTO T_TAIO_RIREKI (RIREKI_ID, CUST_ID, RIREKI_DATE, NAIYO) VALUES (:I, :U, :D, :N)"_s,
                 {{u"I"_s, key(i)}, {u"U"_s, key(1)}, {u"D"_s, QDateTime(QDate(2011, 1, i), QTime())},
                  {u"N"_s, u"内容%1"_s.arg(i)}});
        // Pairs of key and day in January 2011. Complaint 3 has the earliest date, and 1 and 2
        // share the 10th, so date order differs from key order and the sort has a tie to settle.
        const std::pair<int, int> complaints[] = {{1, 10}, {2, 10}, {3, 5}};
        for (const auto &[id, day] : complaints)
            exec(u"INSERT INTO T_KUJYO (KUJYO_ID, CUST_ID, U_DATE, SHINKOKUSYA_NAME) VALUES (:I, :U, :D, :N)"_s,
                 {{u"I"_s, key(id)}, {u"U"_s, key(1)}, {u"D"_s, QDateTime(QDate(2011, 1, day), QTime())},
                  {u"N"_s, u"申告者%1"_s.arg(id)}});
        // The sites above were given keys 1 to 3 by hand. Raising the generator keeps the key of a
        // site created by a test from colliding with them.
        exec(u"SET GENERATOR GEN_GENBA_ID TO 100"_s);
        lookup->CDS_T_BASYO.refresh();
    }
    // Opens client id, or a new client when id is 0, which passes an empty key and an empty code.
    // Key, code and mode are set before the dialog is shown. The code is built as "00" plus the
    // number, so it matches the stored codes for one-digit clients.
    std::unique_ptr<TF_custmor_sub> dialog(int id = 1)
    {
        auto d = std::make_unique<TF_custmor_sub>();
        d->SetCustId(id ? key(id) : QString());
        d->SetCustCd(id ? u"00%1"_s.arg(id) : QString());
        d->SetMode(id ? EditDialog::Mode::Edit : EditDialog::Mode::New);
        showActive(d.get());
        return d;
    }
    // A right is the enabled state of the main window's action of that name, so a test takes it
    // away by disabling the action and must give it back itself.
    void right(const char *action, bool on) { main->A(QString::fromLatin1(action))->setEnabled(on); }
};

TEST_F(ClientTabs, RightsOfTheTabsAsATableOfCases)
{
    struct Case {
        int tab;
        const char *right;
        bool emptyTab;           // the tab's rows removed first
        // A pointer to the command, so that each case can run a different one. It is called
        // directly on the dialog, which bypasses the enabled state of the button.
        void (TF_custmor_sub::*action)();
        QStringList messages;
    };
    const QString noRight = u"実行する権限がありません。"_s;
    // The two cases with an empty tab differ in what is tested first. Deleting a destination
    // reports the missing right even without a row, while deleting a history entry without a row
    // ends silently, hence the empty message list.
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
        // Client 2 serves the empty cases: it has no history at all, and its one destination is
        // deleted in the next line.
        auto d = dialog(c.emptyTab ? 2 : 1);
        if (c.emptyTab && c.tab == 1) exec(u"DELETE FROM T_BASYO WHERE CUST_ID = :U"_s, {{u"U"_s, key(2)}});
        d->PageControl1->setCurrentIndex(c.tab);
        if (c.emptyTab) {
            // The row was removed by SQL behind the open dialog, so the dataset is read again and
            // the dialog then recounts its rows.
            DM_db_m->CDS_CUST_BASYO.refresh();
            d->A_RECORD_COUNT_CHKExecute();
        }
        // Withdrawn only now, with the dialog already open, so the refusal comes from the command
        // itself. It is restored at the end of each pass; otherwise the next case would start with
        // two rights missing.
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
    // The action is disabled, but calling its method still gets through, which shows that the
    // refusal does not depend on the button.
    d->A_INSERTExecute();
    ASSERT_EQ(s.records.size(), 1);
    // The recorded text has plain line feeds, so the expected one is converted before comparing.
    EXPECT_EQ(s.records[0].text, TF_custmor_sub::newClientText().replace(u"\r\n"_s, u"\n"_s));
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
}

TEST_F(ClientTabs, SavedRowIsCurrentAndTheFilterHidesAnEndedSite)
{
    auto d = dialog();
    EXPECT_EQ(d->PageControl1->currentIndex(), 0);
    EXPECT_EQ(d->PageControl1->tabText(0), u"現場(&G)"_s);
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_GENBA, "GENBA_CD"), (QStringList{"G1", "G2", "G3"}));
    // The filter works on the open list: G2 is ended and disappears, G1 and G3 stay.
    d->CB_KEIYAKU->setChecked(true);
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_GENBA, "GENBA_CD"), (QStringList{"G1", "G3"}));
    // A new site from the tab starts with the client and is current after its save.
    Msg::Script s;
    // Acts as the user in the site dialog. If some other dialog opens, the cast gives null and the
    // handler cancels, so the test fails on its checks instead of crashing.
    s.dialog([](QDialog *dlg) {
        auto *g = qobject_cast<TF_genba_sub *>(dlg);
        if (!g) return int(QDialog::Rejected);
        g->show();
        ds::ClientDataSet &site = DM_db_m->CDS_GENBA;
        EXPECT_EQ(site.fieldByName(u"CUST_ID"_s).asString(), key(1));
        // A dataset that is already inserting or editing must be left in that state; edit() is
        // needed only from Browse.
        if (site.state() == ds::DataSetState::Browse) site.edit();
        site.fieldByName(u"GENBA_CD"_s).setValue(u"G0"_s);
        site.fieldByName(u"GENBA_NAME"_s).setValue(u"新現場"_s);
        site.fieldByName(u"BASYO_ID"_s).setValue(key(1));
        g->A_COMMIT->trigger();
        return g->result();
    });
    d->A_INSERTExecute();
    EXPECT_EQ(DM_db_m->CDS_CUST_GENBA.fieldByName(u"GENBA_CD"_s).asString(), u"G0"_s);
    // G3 saved as ended leaves the filtered list at the refresh.
    ASSERT_TRUE(DM_db_m->CDS_CUST_GENBA.locate(u"GENBA_ID"_s, key(3)));
    s.dialog([](QDialog *dlg) {
        auto *g = qobject_cast<TF_genba_sub *>(dlg);
        if (!g) return int(QDialog::Rejected);
        g->show();
        ds::ClientDataSet &site = DM_db_m->CDS_GENBA;
        if (site.state() == ds::DataSetState::Browse) site.edit();
        // Ends G3 while the contracted-only filter is on, so the saved row no longer belongs to
        // the list that shows it.
        site.fieldByName(u"END_FLG"_s).setValue(u"契約終了"_s);
        g->A_COMMIT->trigger();
        return g->result();
    });
    d->A_LOADExecute();
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_GENBA, "GENBA_CD"), (QStringList{"G0", "G1"}));
    // A cancelled dialog refreshes nothing.
    s.dialog([](QDialog *) { return int(QDialog::Rejected); });
    // G1 is now the last of G0 and G1. It has to be current still after the cancelled dialog.
    DM_db_m->CDS_CUST_GENBA.last();
    d->A_LOADExecute();
    EXPECT_EQ(DM_db_m->CDS_CUST_GENBA.fieldByName(u"GENBA_CD"_s).asString(), u"G1"_s);
}

TEST_F(ClientTabs, OneSortDirectionForTheFourGridsTiesInKeyOrder)
{
    auto d = dialog();
    EXPECT_EQ(d->SortKind(), QString());
    // The first argument is the number of the tab whose grid was clicked. The first click sorts
    // descending.
    d->TitleBtnClick(0, u"GENBA_CD"_s);
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_GENBA, "GENBA_CD"), (QStringList{"G3", "G2", "G1"}));
    // The next click, on the complaints, sorts ascending; equal dates in key order.
    d->TitleBtnClick(3, u"U_DATE"_s);
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_KUJYO, "KUJYO_ID"), (QStringList{key(3), key(1), key(2)}));
    // The third click is descending again, yet 1 still comes before 2. Merely reversing the
    // ascending order would give 2, 1, 3, so the key has to stay ascending whatever the direction
    // of the date.
    d->TitleBtnClick(3, u"U_DATE"_s);
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_KUJYO, "KUJYO_ID"), (QStringList{key(1), key(2), key(3)}));
}

TEST_F(ClientTabs, DeletesInTheirOwnOrder)
{
    auto d = dialog();
    d->PageControl1->setCurrentIndex(2);
    Msg::Script s;
    // One answer is queued for each question just before the delete that asks it. Client 1 has two
    // history rows, so two deletes empty the tab.
    s.answer(Msg::Yes);
    d->A_DELETEExecute();
    s.answer(Msg::Yes);
    d->A_DELETEExecute();
    EXPECT_EQ(texts(s), (QStringList{u"選択している履歴を削除してよろしいですか？"_s,
                                     u"選択している履歴を削除してよろしいですか？"_s}));
    EXPECT_TRUE(DM_db_m->CDS_CUST_RIREKI.isEmpty());
    // With the last row gone, the commands that need a row are switched off. Changing to the
    // complaints, which have rows, switches the delete on again.
    EXPECT_FALSE(d->A_LOAD->isEnabled());
    EXPECT_FALSE(d->A_DELETE->isEnabled());
    // Complaints: the question, then the delete.
    d->PageControl1->setCurrentIndex(3);
    EXPECT_TRUE(d->A_DELETE->isEnabled());
    s.answer(Msg::Yes);
    d->A_DELETEExecute();
    EXPECT_EQ(texts(s).last(), u"選択している苦情処理簿を削除してよろしいですか？"_s);
    EXPECT_EQ(DM_db_m->CDS_CUST_KUJYO.recordCount(), 2);
    // A site referenced by a complaint is refused by the reference check.
    exec(u"UPDATE T_KUJYO SET GENBA_ID = :G"_s, {{u"G"_s, key(1)}});
    // The update above has no WHERE, so both complaints left now point to site 1. That is the
    // first row of the sites tab, the one made current next.
    d->PageControl1->setCurrentIndex(0);
    DM_db_m->CDS_CUST_GENBA.first();
    // The script keeps collecting through the whole test, so the single new message is counted
    // against the number before.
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
    // Enters a width of 3 in the code dialog and presses its button, so "1" becomes "001".
    s.dialog([](QDialog *dlg) {
        auto *c = qobject_cast<TF_code_update *>(dlg);
        if (!c) return int(QDialog::Rejected);
        c->E_KETA->setValue(3);
        c->Button1->click();
        return c->result();
    });
    d->A_CD_FORMATExecute();
    EXPECT_EQ(keys(DM_db_m->CDS_CUST_BASYO, "BASYO_CD"), QStringList{"001"});
    // Client 2's destination is not on this dialog's tab, so it is read from the database: "2" has
    // become "002" although client 1 is the one open.
    EXPECT_EQ(committed(u"SELECT BASYO_CD FROM T_BASYO WHERE CUST_ID = '%1'"_s.arg(key(2))).toString(), u"002"_s);
}

TEST_F(ClientTabs, LeavingATabWritesItsLayoutWhateverGridSave)
{
    auto d = dialog();
    const QString file = d->RxDBGrid2->LayoutFile();
    ASSERT_FALSE(file.isEmpty());
    // Removed first, so that a file found at the end can only have been written by the change of
    // tabs.
    QFile::remove(file);
    EXPECT_EQ(DM_db_m->CDS_CUST_BASYO.fieldByName(u"NYUKINBI_STR"_s).asString(), u"翌月末日"_s);
    // Going to tab 1 and on to tab 2 is what leaves the destinations.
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
    // Must go before the tab is shown, since an existing layout file would keep the column from
    // being fitted.
    QFile::remove(g->LayoutFile());
    QHeaderView *h = g->horizontalHeader();
    // The column is found by its field name, and columns without a field are skipped. It stays -1
    // when there is no such column, which the ASSERT catches before the index is used.
    int remark = -1;
    for (int c = 0; c < h->count(); ++c)
        if (g->FieldOf(c) && g->FieldOf(c)->name() == u"BIKOU"_s) remark = c;
    ASSERT_GE(remark, 0);
    // Far too wide on purpose, so that the fitting has to shrink the column for the test to pass.
    h->resizeSection(remark, 3000);
    d->PageControl1->setCurrentIndex(1);
    // Lets pending events run, so that the widths are measured after any work queued by showing
    // the tab.
    QApplication::processEvents();
    // Right edge of the visible columns, as the largest position plus width: a column at 200 that
    // is 100 wide ends at 300. Hidden columns are left out.
    int right = 0;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c)) right = std::max(right, h->sectionViewportPosition(c) + h->sectionSize(c));
    EXPECT_LT(h->sectionSize(remark), 3000);
    // Every column within the grid, unless the remark would then lose its title.
    const int title = h->fontMetrics().horizontalAdvance(u"備考"_s);
    EXPECT_GE(h->sectionSize(remark), title);
    // Passes when everything fits into the grid, or when the remark has been squeezed to within 30
    // pixels of its title's width and cannot reasonably give up more.
    EXPECT_TRUE(right <= g->width() || h->sectionSize(remark) <= title + 30) << right << " " << g->width();
}
}
