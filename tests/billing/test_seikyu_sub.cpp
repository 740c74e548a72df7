// The invoice editor driven as a user would: locked display, save and its
// checks, concurrent changes, closing, tax display, heading navigation,
// information dialogs, size, row insertion, moves and deletes, the unit
// price without tax, cell drawing, pickers, re-aggregation and work kinds.
#include "billing/SeikyuPickers.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_seikyu_sub.h"
#include "billing/TF_seikyu_sub_grid.h"
#include "billing/TF_seikyu_syukei_choice.h"
#include "core/AmountCheck.h"
#include "masters/TF_genba_list.h"
#include "support/WindowFixture.h"
#include "ui/DbTextControls.h"
#include "ui/MainLink.h"
#include "ui/FramedGridDelegate.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

QString key(int n) { return TDM_db_m::formatKey(n); }

// A client with the destination B1 (sites S1, S2, S3) and B2 (site SX), the
// extra items I1 (3,000, tax-exempt) and I2 (9,500); invoices of January
// 2011 for B1 built through the billing module and saved.
class SeikyuSub : public WindowFixture {
protected:
    SeikyuSub() : WindowFixture(QStringLiteral("seikyusub"), {.mainWindow = true}) {}

    // One number range per table: category 11, client 101, destinations 201 and 202, sites 301 to
    // 304, items 401 and 402. SX alone belongs to the other destination, so a list limited to B1
    // must leave it out.
    inline static const QString Client = key(101), Category = key(11), Destination = key(201), Other = key(202);
    inline static const QString S1 = key(301), S2 = key(302), S3 = key(303), SX = key(304);
    inline static const QString I1 = key(401), I2 = key(402);

    // For example {S1, {12000, 8000}, {I2}} is one heading for S1 with two man-day lines, whose
    // amounts add up to 20,000, and one extra item at its master price. An empty site gives a
    // heading without a site.
    struct Heading {
        QString site;
        QList<double> manDays;   // basic amount of each man-day line
        QList<QString> items;    // extra items, quantity 1 each
    };

    // Starts with the company's S_SUMI_FLG empty, so invoices open unlocked unless a test calls
    // companySwitch. The masters are opened after all rows are in place; a later change of the
    // company row needs Master_Refresh.
    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return u"現場"_s; };
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        billing::installPickers(*seikyu);
        exec(u"UPDATE T_KAISYA SET TAX_RITSU = 10, TAX_KUBUN = '税抜き', GENBA_NAME = '現場', S_SUMI_FLG = NULL"_s);
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'K1', '官公庁')"_s.arg(Category));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', 'C1', '東和建設', '%2')"_s
                 .arg(Client, Category));
        // B1 has a rounding mode and a tax mode, and the expected amounts of the tax and price
        // tests build on them. B2 has neither and serves only as the destination to be kept out.
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, HASU_SYORI, TAX_OUT) VALUES"
               " ('%1', 'B1', '東和建設　本社', '%2', '四捨五入', '税抜き合計')"_s.arg(Destination, Client));
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B2', '東和建設　支店', '%2')"_s
                 .arg(Other, Client));
        const std::tuple<QString, const char *, const char *, QString> sites[] = {
            {S1, "S1", "駅前工事", Destination}, {S2, "S2", "倉庫警備", Destination},
            {S3, "S3", "夜間巡回", Destination}, {SX, "SX", "支店工事", Other}};
        for (const auto &[id, cd, name, place] : sites)
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, G_SYOZOKU_ID, END_FLG)"
                   " VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '契約期間中')"_s
                     .arg(id, QString::fromLatin1(cd), QString::fromUtf8(name), Client, place, key(1)));
        exec(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, KAZEI_KUBUN, TANKA) VALUES ('%1', 'I1', '立替交通費', '非課税', 3000)"_s
                 .arg(I1));
        exec(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA, G_TANKA) VALUES ('%1', 'I2', '保安用品', 9500, 8000)"_s
                 .arg(I2));
        ASSERT_TRUE(lookup->Master_Open());
    }
    // The window shows the module's data sets, so it has to be destroyed before the module, and
    // the module before the base class tears down.
    void TearDown() override
    {
        window.reset();
        seikyu.reset();
        WindowFixture::TearDown();
    }

    ds::ClientDataSet &invoice() { return seikyu->CDS_SEIKYU; }
    ds::ClientDataSet &headings() { return seikyu->CDS_S_MIDASHI; }
    ds::ClientDataSet &manDays() { return seikyu->CDS_S_NINKU; }
    ds::ClientDataSet &items() { return seikyu->CDS_S_BETTO; }
    // Enters edit state only from Browse, so a set being appended to keeps its new row. It does
    // not post: tests that need the totals or a settled line call post() themselves.
    static void set(ds::ClientDataSet &d, const char *field, const QVariant &v)
    {
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QString::fromLatin1(field)).setValue(v);
    }
    static QVariant get(const ds::ClientDataSet &d, const char *field) { return d.fieldByName(QString::fromLatin1(field)).value(); }

    // A January invoice of B1 with the headings, saved; its key.
    QString store(const QList<Heading> &hs, const QVariantMap &changes = {})
    {
        // Goes through the module and not through SQL, so that links, keys and totals are the ones
        // the program itself would make. The payment date is filled in because the editor refuses
        // to save an invoice without it.
        seikyu->SEIKYU_OPEN(QString(), u"新規"_s);
        seikyu->INS_INI(Client, Destination, QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
        set(invoice(), "NYUKIN_YOTEI", QDateTime(QDate(2011, 2, 28), QTime(0, 0)));
        // One counter runs through man-day lines and items alike, so each remark is unique in the
        // invoice. With S1 {1000}, S2 {2000} plus I2, and S3 {3000}, the remarks are n1, n2, b3
        // and n4. The day is taken before the counter moves on: n1 falls on January 10 and n4 on
        // the 13th.
        int line = 0;
        for (const Heading &h : hs) {
            headings().append();
            set(headings(), "GENBA_ID", h.site);
            headings().post();
            for (double basic : h.manDays) {
                manDays().append();
                set(manDays(), "MEISAI_DATE", QDateTime(QDate(2011, 1, 10 + line), QTime(0, 0)));
                set(manDays(), "SU", 1);
                set(manDays(), "KIHON_KIN", basic);
                set(manDays(), "BIKOU", QStringLiteral("n%1").arg(++line));
                manDays().post();
            }
            for (const QString &item : h.items) {
                items().append();
                set(items(), "BETTO_ID", item);
                set(items(), "SU", 1);
                set(items(), "BIKOU", QStringLiteral("b%1").arg(++line));
                items().post();
            }
        }
        // Applied last, so a test's values win over the defaults from INS_INI and over what the
        // lines have set.
        for (auto it = changes.begin(); it != changes.end(); ++it) set(invoice(), qPrintable(it.key()), it.value());
        EXPECT_TRUE(seikyu->SEIKYU_COMMIT());
        return get(invoice(), "SEIKYU_ID").toString();
    }
    // The editor on a saved invoice, shown and active.
    TF_seikyu_sub &open(const QString &id)
    {
        // The invoice is opened before the window is built on its data sets. The assignment
        // creates the new window before it destroys the old one, so a test that opens a second
        // time first calls window.reset().
        seikyu->SEIKYU_OPEN(id, u"編集"_s);
        window = std::make_unique<TF_seikyu_sub>();
        window->SetMode(EditDialog::Mode::Edit);
        showActive(window.get());
        return *window;
    }
    // The lookup module keeps its own copy of the company row, so the update alone would not reach
    // the editor; the refresh brings it over.
    void companySwitch(bool on)
    {
        exec(on ? u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s : u"UPDATE T_KAISYA SET S_SUMI_FLG = NULL"_s);
        lookup->Master_Refresh();
    }
    // Column values of the visible rows of a set.
    static QStringList column(const ds::ClientDataSet &d, const char *field)
    {
        // Reads by position and leaves the cursor where it is. For man-days and items the heading
        // filter applies, so only the lines of the current heading come back.
        QStringList out;
        const ds::Field &f = d.fieldByName(QString::fromLatin1(field));
        for (int pos = 0; pos < d.visibleRowCount(); ++pos) out << d.valueAt(pos, f).toString();
        return out;
    }
    // Every line of a set, "key|link|BIKOU", the heading filter set aside.
    static QStringList allLines(ds::ClientDataSet &d, const char *keyField)
    {
        // The filter is lifted to see the lines of all headings and then put back as it was, since
        // the window goes on working with the same set. The link in each entry shows which heading
        // a line belongs to, even after its key has changed.
        const bool filtered = d.isFiltered();
        d.setFiltered(false);
        QStringList out;
        const ds::Field &k = d.fieldByName(QString::fromLatin1(keyField)), &link = d.fieldByName(u"S_LINK_ID"_s),
                        &remark = d.fieldByName(u"BIKOU"_s);
        for (int pos = 0; pos < d.visibleRowCount(); ++pos)
            out << d.valueAt(pos, k).toString() + u'|' + d.valueAt(pos, link).toString() + u'|'
                       + d.valueAt(pos, remark).toString();
        d.setFiltered(filtered);
        return out;
    }
    // The site of the heading that carries a link.
    QString siteOfLink(const QString &link)
    {
        return headings().lookup(u"S_LINK_ID"_s, link, u"GENBA_ID"_s).toString();
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    std::unique_ptr<TF_seikyu_sub> window;
};

TEST_F(SeikyuSub, LockedDisplayFollowsTheCompanySwitchAndTheInvoiceLock)
{
    // The invoice carries the lock flag throughout, and only the company switch changes between
    // the two halves. The lock therefore takes both: with the switch off, the same invoice opens
    // for editing.
    const QString id = store({{S1, {12000}, {I2}}}, {{u"LOCK_FLG"_s, u"1"_s}});
    companySwitch(true);
    {
        TF_seikyu_sub &w = open(id);
        EXPECT_TRUE(w.L_LOCK->isVisible());
        EXPECT_TRUE(w.DBE_SEIKYU_NO->isReadOnly());
        EXPECT_TRUE(w.DBM_SEIKYUSAKI->isReadOnly());
        EXPECT_TRUE(w.DBE_TAX_RITSU->isReadOnly());
        EXPECT_FALSE(w.CB_SUMI_FLG->isEnabled());
        EXPECT_TRUE(w.RxDBGrid1->isLocked() && w.RxDBGrid2->isLocked() && w.RxDBGrid3->isLocked());
        for (QAction *a : {w.A_INSERT, w.A_DELETE, w.A_SYUKEI, w.A_UP_S_MIDASHI, w.A_CALC_TANKA_NUKI})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        // F3 does nothing either.
        Msg::Script s;
        // Called directly because trigger() on a disabled action does nothing. This way the
        // handler's own check is tested, and it must not even ask its question.
        w.A_DELETEExecute();
        EXPECT_TRUE(s.records.isEmpty());
        w.CancelAndClose();
        w.close();
    }
    window.reset();
    companySwitch(false);
    TF_seikyu_sub &w = open(id);
    EXPECT_FALSE(w.L_LOCK->isVisible());
    EXPECT_FALSE(w.DBE_SEIKYU_NO->isReadOnly());
    EXPECT_FALSE(w.RxDBGrid1->isLocked());
    EXPECT_TRUE(w.A_INSERT->isEnabled() && w.A_DELETE->isEnabled() && w.A_SYUKEI->isEnabled());
    w.CancelAndClose();
}

TEST_F(SeikyuSub, SaveChecksTheDatesAndStoresTheIssueMark)
{
    const QString id = store({{S1, {12000}, {}}});
    TF_seikyu_sub &w = open(id);
    set(invoice(), "HAKKO_DATE", QVariant());
    set(invoice(), "NYUKIN_YOTEI", QVariant());
    // set() writes the field and not the control, so the controls are reloaded to show the empty
    // dates before the save looks at them.
    for (DataControl *c : DataControl::controlsIn(&w)) c->reload();
    {
        Msg::Script s;
        w.A_COMMIT->trigger();
        // Both dates are empty, yet only the issue date is reported: the checks stop at the first
        // failure and put the focus on the field at fault. The payment date gets its turn once the
        // issue date is filled in.
        EXPECT_EQ(texts(s), QStringList{u"発行日を入力して下さい。"_s});
        EXPECT_TRUE(w.DBE_HAKKO_DATE->hasFocus());
    }
    set(invoice(), "HAKKO_DATE", QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
    for (DataControl *c : DataControl::controlsIn(&w)) c->reload();
    {
        Msg::Script s;
        w.A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{u"入金予定日を入力して下さい。"_s});
        EXPECT_TRUE(w.DBE_NYUKIN_YOTEI->hasFocus());
        EXPECT_TRUE(w.isVisible());
    }
    set(invoice(), "NYUKIN_YOTEI", QDateTime(QDate(2011, 2, 28), QTime(0, 0)));
    for (DataControl *c : DataControl::controlsIn(&w)) c->reload();
    w.CB_SUMI_FLG->setChecked(true);
    {
        Msg::Script s;
        w.A_COMMIT->trigger();
        EXPECT_TRUE(s.records.isEmpty());
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.CommitFlg());
    EXPECT_FALSE(w.CloseCheckFlg());
    // A ticked box is stored as the word 発行 and an unticked one as null, so the second half checks
    // for null and not for another word.
    EXPECT_EQ(committed(u"SELECT SUMI_FLG FROM T_SEIKYU WHERE SEIKYU_ID = '%1'"_s.arg(id)).toString(), u"発行"_s);
    window.reset();

    TF_seikyu_sub &again = open(id);
    EXPECT_TRUE(again.CB_SUMI_FLG->isChecked());
    again.CB_SUMI_FLG->setChecked(false);
    again.A_COMMIT->trigger();
    EXPECT_TRUE(committed(u"SELECT SUMI_FLG FROM T_SEIKYU WHERE SEIKYU_ID = '%1'"_s.arg(id)).isNull());
}

TEST_F(SeikyuSub, ALineChangedMeanwhileRefusesTheSaveUntilTheChangeIsUndone)
{
    const QString id = store({{S1, {12000, 8000}, {}}});
    // The lowest key is the first line, remark n1, which is also the line that first() selects in
    // the editor below. Both changes have to hit the same row to collide.
    const QString line = committed(u"SELECT MIN(S_NINKU_ID) FROM T_S_NINKU WHERE SEIKYU_ID = '%1'"_s.arg(id)).toString();
    TF_seikyu_sub &w = open(id);
    manDays().first();
    set(manDays(), "TANKA", 15000);
    manDays().post();
    // The other user's change touches BIKOU, while the editor changed the price. The save is
    // refused all the same, so the comparison covers more than the columns edited here.
    exec(u"UPDATE T_S_NINKU SET BIKOU = 'other' WHERE S_NINKU_ID = '%1'"_s.arg(line));
    {
        Msg::Script s;
        w.A_COMMIT->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"登録が競合しました。\n\n編集中に他のユーザによりこのデータが変更または削除された可能性があります。\n編集を中止して再度開き直してください。"_s);
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
    }
    EXPECT_TRUE(w.isVisible());
    // store() sets no TANKA, so null in the database shows that nothing of the refused save was
    // written, while the editor still holds 15,000.
    EXPECT_TRUE(committed(u"SELECT TANKA FROM T_S_NINKU WHERE S_NINKU_ID = '%1'"_s.arg(line)).isNull());
    EXPECT_EQ(get(manDays(), "TANKA").toDouble(), 15000);
    // Closing: Yes saves, fails again, and the window stays with the edit.
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.close();
        // The question whether to save and the conflict message. A Yes whose save fails must not
        // close the window, or the edit would be lost.
        EXPECT_EQ(s.records.size(), 2);
        EXPECT_TRUE(w.isVisible());
    }
    // With the remark back at n1 the row again equals what the editor read when it opened, so the
    // same pending edit is saved without opening the invoice again.
    exec(u"UPDATE T_S_NINKU SET BIKOU = 'n1' WHERE S_NINKU_ID = '%1'"_s.arg(line));
    w.A_COMMIT->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(committed(u"SELECT TANKA FROM T_S_NINKU WHERE S_NINKU_ID = '%1'"_s.arg(line)).toDouble(), 15000);
}

// A refusal of the database that is no conflict shows the error's lead line
// with the database's own text, never the conflict text, and keeps the edits.
TEST_F(SeikyuSub, ADatabaseErrorShowsItsOwnTextAndKeepsTheEdits)
{
    const QString id = store({{S1, {12000, 8000}, {}}});
    // A trigger that raises on each update of the table gives a refusal that no other user has
    // caused. It exists before the editor opens and after the invoice is stored, so only the save
    // under test meets it.
    exec(u"CREATE EXCEPTION E_TEST_REFUSED 'refused by the database'"_s);
    exec(u"CREATE TRIGGER T_TEST_REFUSED FOR T_S_NINKU BEFORE UPDATE AS BEGIN EXCEPTION E_TEST_REFUSED; END"_s);
    TF_seikyu_sub &w = open(id);
    manDays().first();
    set(manDays(), "TANKA", 15000);
    manDays().post();
    {
        Msg::Script s;
        w.A_COMMIT->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_TRUE(s.records[0].text.startsWith(u"登録エラーが発生しました。\n\n"_s)) << s.records[0].text.toStdString();
        EXPECT_TRUE(s.records[0].text.contains(u"refused by the database"_s)) << s.records[0].text.toStdString();
        EXPECT_FALSE(s.records[0].text.contains(u"競合"_s));
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(get(manDays(), "TANKA").toDouble(), 15000);
    exec(u"DROP TRIGGER T_TEST_REFUSED"_s);
    w.A_COMMIT->trigger();
    EXPECT_FALSE(w.isVisible());
    // Only the first of the two lines was given a price. MAX passes over the null of the other, so
    // one value is enough to check.
    EXPECT_EQ(committed(u"SELECT MAX(TANKA) FROM T_S_NINKU WHERE SEIKYU_ID = '%1'"_s.arg(id)).toDouble(), 15000);
}

TEST_F(SeikyuSub, ClosingAsksWhetherToSaveEvenWithoutChanges)
{
    const QString id = store({{S1, {12000}, {}}});
    TF_seikyu_sub &w = open(id);
    {
        Msg::Script s;
        // Cancel at the first question keeps the window without asking further. Nothing has been
        // edited yet, so this also shows that the question does not depend on changes.
        s.answer(Msg::Cancel);
        w.close();
        EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
        EXPECT_TRUE(w.isVisible());
    }
    manDays().first();
    set(manDays(), "BIKOU", u"直した"_s);
    manDays().post();
    {
        Msg::Script s;
        // The first No declines to save, the second declines to throw the edits away. The window
        // has to stay, with the edited remark still in the set.
        s.answer(Msg::No).answer(Msg::No);
        w.close();
        EXPECT_EQ(texts(s), (QStringList{u"内容を保存しますか？"_s, u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s}));
        EXPECT_EQ(s.records[1].icon, Msg::IconWarning);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(get(manDays(), "BIKOU").toString(), u"直した"_s);
    }
    // Yes with a failing check keeps the window.
    set(invoice(), "HAKKO_DATE", QVariant());
    w.DBE_HAKKO_DATE->reload();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.close();
        EXPECT_EQ(texts(s), (QStringList{u"内容を保存しますか？"_s, u"発行日を入力して下さい。"_s}));
        EXPECT_TRUE(w.isVisible());
    }
    {
        Msg::Script s;
        // Only No followed by Yes discards: the window closes, CommitFlg stays false, and the
        // database keeps n1.
        s.answer(Msg::No).answer(Msg::Yes);
        w.close();
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.CommitFlg());
    }
    EXPECT_EQ(committed(u"SELECT BIKOU FROM T_S_NINKU WHERE SEIKYU_ID = '%1'"_s.arg(id)).toString(), u"n1"_s);
}

// The fields are set without a post, so the captions and enabled states have to follow each field
// change at once. With 税込み the two discount fields change places: S_BE_NEBIKI is disabled and
// S_AF_NEBIKI enabled.
TEST_F(SeikyuSub, TaxDisplayFollowsTheTaxModes)
{
    const QString id = store({{S1, {10000}, {}}});
    TF_seikyu_sub &w = open(id);
    EXPECT_EQ(w.L_TAX->text(), u"消費税等"_s);
    EXPECT_FALSE(w.DBE_S_AF_NEBIKI->isEnabled());   // "税抜き合計"
    set(invoice(), "TAX_KUBUN", u"税込み"_s);
    EXPECT_FALSE(w.DBE_S_BE_NEBIKI->isEnabled());
    EXPECT_TRUE(w.DBE_S_AF_NEBIKI->isEnabled());
    EXPECT_EQ(w.L_TAX->text(), u"内消費税等"_s);
    set(invoice(), "TAX_KUBUN", u"税抜き"_s);
    EXPECT_TRUE(w.DBE_S_BE_NEBIKI->isEnabled());
    EXPECT_EQ(w.L_TAX->text(), u"消費税等"_s);
    set(invoice(), "TAX_OUT", u"税抜き合計"_s);
    EXPECT_FALSE(w.DBE_S_AF_NEBIKI->isEnabled());

    // Manual tax: typed, then unticked, computed again and read-only.
    EXPECT_TRUE(w.DBE_S_TAX->isReadOnly());
    w.CB_TAX_MANUAL_FLG->click();
    EXPECT_EQ(get(invoice(), "TAX_MANUAL_FLG").toString(), u"手動"_s);
    EXPECT_FALSE(w.DBE_S_TAX->isReadOnly());
    set(invoice(), "S_TAX", 777);
    w.CB_TAX_MANUAL_FLG->click();
    EXPECT_TRUE(get(invoice(), "TAX_MANUAL_FLG").isNull());
    // Unticking drops the typed 777 and computes the tax again from the subtotal: 10% of 10,000 is
    // 1,000. The flag goes back to null, and the field becomes read-only again.
    EXPECT_EQ(get(invoice(), "S_TAX").toDouble(), 1000);
    EXPECT_TRUE(w.DBE_S_TAX->isReadOnly());
    w.CancelAndClose();
}

TEST_F(SeikyuSub, NavigationActionsFollowTheHeadingPosition)
{
    const QString one = store({{S1, {1000}, {}}});
    {
        TF_seikyu_sub &w = open(one);
        for (QAction *a : {w.A_FIRST, w.A_PRIOR, w.A_NEXT, w.A_LAST}) EXPECT_FALSE(a->isEnabled());
        w.CancelAndClose();
    }
    window.reset();
    const QString three = store({{S1, {1000}, {}}, {S2, {2000}, {}}, {S3, {3000}, {}}});
    TF_seikyu_sub &w = open(three);
    // In the order first, prior, next, last. On the first of three headings the first two are off,
    // on the last heading the last two, and in the middle all four are on. With a single heading
    // none is on.
    auto states = [&w] {
        return QList<bool>{w.A_FIRST->isEnabled(), w.A_PRIOR->isEnabled(), w.A_NEXT->isEnabled(), w.A_LAST->isEnabled()};
    };
    EXPECT_EQ(states(), (QList<bool>{false, false, true, true}));
    w.A_LAST->trigger();
    EXPECT_EQ(states(), (QList<bool>{true, true, false, false}));
    EXPECT_EQ(get(headings(), "GENBA_ID").toString(), S3);
    w.A_PRIOR->trigger();
    EXPECT_EQ(states(), (QList<bool>{true, true, true, true}));
    // Moving the heading also moves the filter on the lines: on the second heading only the line
    // of S2 is visible.
    EXPECT_EQ(column(manDays(), "BIKOU"), QStringList{u"n2"_s});
    w.CancelAndClose();
}

TEST_F(SeikyuSub, InformationDialogsNeedTheRightAndSizeIsKept)
{
    const QString id = store({{S1, {1000}, {}}});
    Registry reg(MainLink::settingsKey(QStringLiteral("F_seikyu_sub")));
    // Only a height is stored. Without a width the pair does not count, so the window opens at its
    // design size and the 900 is ignored.
    reg.WriteInteger(QStringLiteral("Height"), 900);
    {
        TF_seikyu_sub &w = open(id);
        EXPECT_EQ(w.size(), QSize(1024, 700));   // no Width: the design size, within the minimum
        // The editor's information actions depend on the main window's master actions. With those
        // disabled, triggering must show neither a dialog nor a message.
        for (const char *right : {"A_M_CUSTMOR", "A_M_BASYO", "A_M_GENBA"}) main->A(QString::fromLatin1(right))->setEnabled(false);
        Msg::Script s;
        for (QAction *a : {w.A_CUST_INFO, w.A_BASYO_INFO, w.A_GENBA_INFO}) a->trigger();
        EXPECT_TRUE(s.records.isEmpty());
        for (const char *right : {"A_M_CUSTMOR", "A_M_BASYO", "A_M_GENBA"}) main->A(QString::fromLatin1(right))->setEnabled(true);
        QStringList shown;
        // One handler for each expected dialog, in the order the actions are triggered below. Each
        // notes the class name and closes the dialog again.
        for (int i = 0; i < 3; ++i)
            s.dialog([&shown](QDialog *d) {
                shown << QString::fromLatin1(d->metaObject()->className());
                return int(QDialog::Rejected);
            });
        for (QAction *a : {w.A_CUST_INFO, w.A_BASYO_INFO, w.A_GENBA_INFO}) a->trigger();
        EXPECT_EQ(shown, (QStringList{u"TF_custmor_sub"_s, u"TF_basyo_sub"_s, u"TF_genba_sub"_s}));
        w.CancelAndClose();
        // The window is resized after it has closed, and the registry is read only after reset()
        // has destroyed it, so the size it had at the very end has to be the one kept.
        w.resize(1100, 760);
    }
    window.reset();
    EXPECT_EQ(reg.TryReadInteger(QStringLiteral("Width")).value_or(0), 1100);
    reg.WriteInteger(QStringLiteral("Width"), 500);
    reg.WriteInteger(QStringLiteral("Height"), 800);
    TF_seikyu_sub &w = open(id);
    // The stored width of 500 is below the minimum and is raised to 1024, while the stored height
    // of 800 is taken as it is.
    EXPECT_EQ(w.size(), QSize(1024, 800));
    w.CancelAndClose();
}

TEST_F(SeikyuSub, InsertingAHeadingKeepsTheKeysAndMovesTheLaterOnesDown)
{
    const QString id = store({{S1, {1000}, {}}, {S2, {2000}, {I2}}, {S3, {3000}, {}}});
    TF_seikyu_sub &w = open(id);
    // The keys stay in place and the contents move down. From S1, S2, S3 on keys k1, k2, k3 the
    // insert makes S1, blank, S2, S3 on k1 to k4. Each link travels with its site, so the lines
    // find their heading again without being touched; the blank heading gets a link of its own.
    const QStringList keys = column(headings(), "S_MIDASHI_ID");
    const QStringList links = column(headings(), "S_LINK_ID");
    w.RxDBGrid1->setFocus();
    headings().moveTo(2);
    w.A_INSERT->trigger();
    QStringList after = column(headings(), "S_MIDASHI_ID");
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after.mid(0, 3), keys);
    EXPECT_GT(after[3], keys[2]);
    EXPECT_EQ(column(headings(), "GENBA_ID"), (QStringList{S1, QString(), S2, S3}));
    const QStringList newLinks = column(headings(), "S_LINK_ID");
    EXPECT_EQ(newLinks[0], links[0]);
    EXPECT_FALSE(links.contains(newLinks[1]));
    EXPECT_EQ(newLinks.mid(2), links.mid(1));
    EXPECT_EQ(headings().recNo(), 2);
    EXPECT_TRUE(manDays().isEmpty() && items().isEmpty());
    // S2 now stands third and must still bring its own line n2 and item b3, while the blank
    // heading above it showed no lines.
    headings().moveTo(3);
    EXPECT_EQ(column(manDays(), "BIKOU"), QStringList{u"n2"_s});
    EXPECT_EQ(column(items(), "BIKOU"), QStringList{u"b3"_s});

    // On the last heading the blank goes before it.
    headings().last();
    w.A_INSERT->trigger();
    EXPECT_EQ(column(headings(), "GENBA_ID"), (QStringList{S1, QString(), S2, QString(), S3}));
    w.CancelAndClose();
}

TEST_F(SeikyuSub, InsertingIntoAnInvoiceWithoutHeadingsAppendsOne)
{
    // Without a heading there is no row to insert before, so the action appends one and leaves it
    // in insert state, not yet posted. The unposted row already counts as visible.
    const QString id = store({});
    TF_seikyu_sub &w = open(id);
    w.RxDBGrid1->setFocus();
    w.A_INSERT->trigger();
    EXPECT_EQ(headings().state(), ds::DataSetState::Insert);
    EXPECT_EQ(headings().visibleRowCount(), 1);
    w.CancelAndClose();
}

TEST_F(SeikyuSub, InsertingAManDayLineShiftsEveryLaterLineUnderItsOwnHeading)
{
    const QString id = store({{S1, {1000, 1100}, {}}, {S2, {2000, 2100}, {}}, {S3, {3000}, {}}});
    TF_seikyu_sub &w = open(id);
    // The lines before the insert, in key order, are n1 and n2 for S1, n3 and n4 for S2, and n5
    // for S3. Man-day keys run through the whole invoice, so an insert under S2 also shifts the
    // line of S3.
    const QStringList before = allLines(manDays(), "S_NINKU_ID");
    headings().moveTo(2);
    w.PageControl1->setCurrentIndex(1);
    w.RxDBGrid2->setFocus();
    manDays().first();
    w.A_INSERT->trigger();
    const QStringList after = allLines(manDays(), "S_NINKU_ID");
    ASSERT_EQ(after.size(), 6);
    // An entry reads "key|link|remark"; part 0 is the key, and everything from part 1 on is the
    // content that moves.
    auto keyOf = [](const QString &l) { return l.section(u'|', 0, 0); };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(keyOf(after[i]), keyOf(before[i]));
    // The blank line at the second heading's first place, the rest one key on.
    const QString s2Link = get(headings(), "S_LINK_ID").toString();
    EXPECT_EQ(after[2], keyOf(before[2]) + u'|' + s2Link + u'|');
    // Each later line passes its content to the next key: n3 goes to the fourth, n4 to the fifth
    // and n5 to the new sixth. The link goes with it, or n5 would end up under the wrong site.
    for (int i = 3; i < 6; ++i) EXPECT_EQ(after[i].section(u'|', 1), before[i - 1].section(u'|', 1));
    EXPECT_EQ(siteOfLink(after[5].section(u'|', 1, 1)), S3);
    EXPECT_EQ(column(manDays(), "BIKOU"), (QStringList{QString(), u"n3"_s, u"n4"_s}));
    // 2,000 + 2,100 = 4,100, with two man-days: the blank line has neither amount nor quantity and
    // must not change the heading's totals.
    EXPECT_EQ(get(headings(), "NINKU_KIN").toDouble(), 4100);
    EXPECT_EQ(get(headings(), "SU").toInt(), 2);
    w.CancelAndClose();
}

TEST_F(SeikyuSub, MovingHeadingsSwapsNeighboursWithTheirLines)
{
    const QString id = store({{S1, {1000}, {}}, {S2, {2000}, {}}, {S3, {3000}, {}}});
    TF_seikyu_sub &w = open(id);
    w.RxDBGrid1->setFocus();
    const QStringList order = column(headings(), "GENBA_ID");
    // Up on the first heading and down on the last have no neighbour to swap with, so the order
    // has to stay the same.
    headings().first();
    w.A_UP_S_MIDASHI->trigger();
    headings().last();
    w.A_DOWN_S_MIDASHI->trigger();
    EXPECT_EQ(column(headings(), "GENBA_ID"), order);
    headings().moveTo(2);
    w.A_DOWN_S_MIDASHI->trigger();
    EXPECT_EQ(column(headings(), "GENBA_ID"), (QStringList{S1, S3, S2}));
    // The cursor goes with the moved heading, from the second place to the third, and the visible
    // line is still its own n2. Going back to the second place shows S3 with n3.
    EXPECT_EQ(headings().recNo(), 3);
    EXPECT_EQ(column(manDays(), "BIKOU"), QStringList{u"n2"_s});
    headings().moveTo(2);
    EXPECT_EQ(column(manDays(), "BIKOU"), QStringList{u"n3"_s});
    w.CancelAndClose();
    window.reset();

    const QString single = store({{S1, {1000}, {}}});
    TF_seikyu_sub &one = open(single);
    one.RxDBGrid1->setFocus();
    one.A_DOWN_S_MIDASHI->trigger();
    one.A_UP_S_MIDASHI->trigger();
    EXPECT_EQ(column(headings(), "GENBA_ID"), QStringList{S1});
    one.CancelAndClose();
}

TEST_F(SeikyuSub, DeletingAHeadingTakesItsLinesAfterOneQuestion)
{
    // The first heading has two man-day lines and an item. All three go with it after a single
    // Yes, and the invoice subtotal falls to the 2,000 of S2.
    const QString id = store({{S1, {1000, 1100}, {I2}}, {S2, {2000}, {}}});
    TF_seikyu_sub &w = open(id);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{u"選択している行とその内訳を削除します。よろしいですか？"_s});
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    }
    EXPECT_EQ(column(headings(), "GENBA_ID"), QStringList{S2});
    EXPECT_EQ(allLines(manDays(), "S_NINKU_ID").size(), 1);
    EXPECT_EQ(allLines(items(), "S_BETTO_ID").size(), 0);
    EXPECT_EQ(get(invoice(), "S_SYOKEI").toDouble(), 2000);

    // A line; then F3 on a heading without lines does nothing.
    w.PageControl1->setCurrentIndex(1);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        // On the man-day page the same action removes only the current line, and its question no
        // longer speaks of the breakdown under a heading.
        w.A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{u"選択している行を削除します。よろしいですか？"_s});
    }
    EXPECT_TRUE(manDays().isEmpty());
    {
        Msg::Script s;
        w.A_DELETE->trigger();
        EXPECT_TRUE(s.records.isEmpty());
    }
    w.CancelAndClose();
}

TEST_F(SeikyuSub, UnitPriceWithoutTax)
{
    struct Case {
        double price, rate;
        const char *rounding;
        double expected;
    } cases[] = {{1080, 8, "四捨五入", 1000}, {1080, 8, "切上げ", 1000}, {1000, 10, "四捨五入", 909},
                 {1000, 10, "切捨て", 909}, {1000, 10, "切上げ", 910}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rounding);
        const std::optional<qint64> q = TF_seikyu_sub::priceWithoutTax(c.price, c.rate, QString::fromUtf8(c.rounding));
        ASSERT_TRUE(q);
        EXPECT_EQ(*q, qint64(c.expected));
    }
    // A rate of -100 makes the divisor zero, so there is no price to return and the result is
    // empty.
    EXPECT_FALSE(TF_seikyu_sub::priceWithoutTax(1000, -100, u"四捨五入"_s));

    // The destination rounds 四捨五入, while the invoice is stored with 切上げ. The 910 expected below,
    // where the other mode would give 909, shows that the invoice's own setting counts.
    const QString id = store({{S1, {}, {I2}}}, {{u"HASU_SYORI"_s, u"切上げ"_s}});
    TF_seikyu_sub &w = open(id);
    w.PageControl1->setCurrentIndex(2);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        set(items(), "TANKA", 1000);
        w.A_CALC_TANKA_NUKI->trigger();
        EXPECT_EQ(texts(s), QStringList{u"単価を税抜金額に変換します。よろしいですか？"_s});
        EXPECT_EQ(s.records[0].icon, Msg::IconQuestion);
    }
    EXPECT_EQ(get(items(), "TANKA").toDouble(), 910);
    EXPECT_EQ(get(items(), "KINGAKU").toDouble(), 910);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        set(invoice(), "TAX_RITSU", -100);
        w.A_CALC_TANKA_NUKI->trigger();
        // After a Yes with the rate at -100 no price can be computed, and the old 910 has to stay.
        // With a price of 0 the question is not asked at all, so the record count remains 1.
        EXPECT_EQ(get(items(), "TANKA").toDouble(), 910);
        set(items(), "TANKA", 0);
        w.A_CALC_TANKA_NUKI->trigger();
        EXPECT_EQ(s.records.size(), 1);   // none for a price of 0
    }
    {
        Msg::Script s;
        set(invoice(), "TAX_RITSU", 10);
        set(items(), "TANKA", 1100);
        set(invoice(), "TAX_KUBUN", u"税込み"_s);
        // In 税込み mode the action must leave the price alone without asking. The filter looks only
        // for the question about the unit price, so another message would not fail this check.
        w.A_CALC_TANKA_NUKI->trigger();
        EXPECT_TRUE(texts(s).filter(u"単価"_s).isEmpty());
        EXPECT_EQ(get(items(), "TANKA").toDouble(), 1100);
    }
    w.CancelAndClose();
}

TEST_F(SeikyuSub, CellsDrawTwoLinesRedNegativesAndTheCursorSkipsReadOnlyColumns)
{
    const QString id = store({{S1, {-500}, {I1, I2}}});
    TF_seikyu_sub &w = open(id);
    // The amounts are written straight into the heading, so the cell shows known numbers and not
    // the sums of the stored items I1 and I2.
    headings().first();
    set(headings(), "BETTO_KIN", 12500);
    set(headings(), "BETTO_KIN_HIKAZEI", 3000);
    headings().post();
    const QModelIndex amount = w.RxDBGrid1->model()->index(0, w.RxDBGrid1->ColumnOf(u"BETTO_KIN"_s));
    EXPECT_EQ(w.cellLines(w.RxDBGrid1, amount), (QStringList{u"12,500"_s, u"(3,000)"_s}));
    set(headings(), "BETTO_KIN_HIKAZEI", QVariant());
    headings().post();
    // Without an exempt amount there is no second line, and the empty list says that the cell is
    // not drawn in two lines.
    EXPECT_TRUE(w.cellLines(w.RxDBGrid1, amount).isEmpty());

    set(manDays(), "MEISAI_DATE", QDateTime(QDate(2011, 1, 20), QTime(0, 0)));
    manDays().post();
    const QModelIndex date = w.RxDBGrid2->model()->index(0, w.RxDBGrid2->ColumnOf(u"MEISAI_DATE"_s));
    // January 20, 2011 was a Thursday, so the second line reads 木.
    EXPECT_EQ(w.cellLines(w.RxDBGrid2, date), (QStringList{u"1/20"_s, u"木"_s}));

    auto *delegate = qobject_cast<FramedGridDelegate *>(w.RxDBGrid2->itemDelegate());
    ASSERT_TRUE(delegate);
    GridCellColors colours;
    delegate->cellColors(w.RxDBGrid2->model()->index(0, w.RxDBGrid2->ColumnOf(u"KIHON_KIN"_s)), false, colours);
    // The stored basic amount is -500, and a negative amount is drawn in red.
    EXPECT_EQ(colours.text, QColor(Qt::red));

    // Right from the code passes over the site name and head count; Left comes back.
    w.RxDBGrid1->setFocus();
    w.RxDBGrid1->setCurrentIndex(w.RxDBGrid1->model()->index(0, w.RxDBGrid1->ColumnOf(u"GENBA_ID"_s)));
    QTest::keyClick(w.RxDBGrid1, Qt::Key_Right);
    EXPECT_EQ(w.RxDBGrid1->currentField(), u"GETSUGAKU"_s);
    // The flag keeps the direction of the last step: set by Right and cleared by Left.
    EXPECT_TRUE(w.KeyRightFlg);
    QTest::keyClick(w.RxDBGrid1, Qt::Key_Left);
    EXPECT_EQ(w.RxDBGrid1->currentField(), u"GENBA_ID"_s);
    EXPECT_FALSE(w.KeyRightFlg);
    w.CancelAndClose();
}

TEST_F(SeikyuSub, SitePickerIsRestrictedAndPositionedOnTheTypedCode)
{
    const QString id = store({{S1, {1000}, {}}});
    TF_seikyu_sub &w = open(id);
    // Set as after a step to the right, so that the cursor goes on to GETSUGAKU once a site has
    // been picked.
    w.KeyRightFlg = true;
    w.RxDBGrid1->setFocus();
    const int code = w.RxDBGrid1->ColumnOf(u"GENBA_ID"_s);
    struct Case {
        const char *typed;
        QString searchText;   // the picker's search box
        QStringList listed;   // codes of the picker's list
    } cases[] = {{"S", u"S"_s, {u"S1"_s, u"S2"_s, u"S3"_s}}, {"SX", u"SX"_s, {}},
                 {"s2", QString(), {u"S1"_s, u"S2"_s, u"S3"_s}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        w.RxDBGrid1->setCurrentIndex(w.RxDBGrid1->model()->index(0, code));
        w.RxDBGrid1->edit(w.RxDBGrid1->currentIndex());
        // edit() opens the cell's editor and gives it the focus, so the focus widget is the line
        // edit. This needs the window to be active, which open() sees to.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->setText(QString::fromLatin1(c.typed));
        QString searchText, current;
        QStringList listed;
        Msg::Script s;
        s.dialog([&](QDialog *d) {
            auto *p = qobject_cast<TF_genba_list *>(d);
            if (!p) return int(QDialog::Rejected);
            searchText = p->E_ID->text();
            listed = column(p->list(), "GENBA_CD");
            // The current code is read only when the list has rows. Only S2 is chosen; in the
            // other cases the picker is closed without a choice, so they leave the heading as it
            // was.
            if (!p->list().isEmpty()) current = p->list().fieldByName(u"GENBA_CD"_s).asString();
            if (current != u"S2"_s) return int(QDialog::Rejected);
            p->Choose();
            return p->result();
        });
        w.A_LIST->trigger();
        EXPECT_EQ(searchText, c.searchText);
        EXPECT_EQ(listed, c.listed);
    }
    EXPECT_EQ(get(headings(), "GENBA_ID").toString(), S2);
    // Picking a site fills in its name and destination along with the key.
    EXPECT_EQ(get(headings(), "GENBA_NAME").toString(), u"倉庫警備"_s);
    EXPECT_EQ(get(headings(), "BASYO_ID").toString(), Destination);
    EXPECT_EQ(w.RxDBGrid1->currentField(), u"GETSUGAKU"_s);
    w.CancelAndClose();
}

TEST_F(SeikyuSub, ReaggregationOfManDaysKeepsHeadingsAndItems)
{
    // One January record for S1 with two detail rows of 12,000 each. Its site, client and
    // destination are those of the invoice, so the aggregation can find it.
    exec(u"INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, GENBA_ID, CUST_ID, BASYO_ID) VALUES ('%1', '2011-01-12', '%2', '%3', '%4')"_s
             .arg(key(601), S1, Client, Destination));
    for (int i = 1; i <= 2; ++i)
        exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, GENBA_ID, CUST_ID, BASYO_ID, C_SYOZOKU_ID,"
               " S_PATTERN_ID, S_WORK_KUBUN, S_KYUJITSU_KUBUN, S_TANKA, S_CAL_KUBUN, S_KIHON_KIN) VALUES"
               " ('%1', '%2', '2011-01-12', '%3', '%4', '%5', '%6', '%7', '日勤', '平日', 12000, '円/日', 12000)"_s
                 .arg(key(601), key(700 + i), S1, Client, Destination, Category, key(1)));
    const QString id = store({{S1, {5000, 6000}, {I2}}});
    TF_seikyu_sub &w = open(id);
    const QStringList headingKeys = column(headings(), "S_MIDASHI_ID");
    const QStringList itemLines = allLines(items(), "S_BETTO_ID");
    const QStringList oldLines = allLines(manDays(), "S_NINKU_ID");
    {
        Msg::Script s;
        bool refused = false;
        s.dialog([&refused](QDialog *d) {
            auto *c = qobject_cast<TF_seikyu_syukei_choice *>(d);
            // OK with nothing ticked must leave the dialog open with a message. The same handler
            // then ticks only the man-days and confirms again, so refusal and success are tested
            // on one dialog.
            c->A_COMMIT->trigger();   // nothing ticked
            refused = !c->OkFlg && c->result() != QDialog::Accepted;
            c->CB_NINKU->setChecked(true);
            c->A_COMMIT->trigger();
            return c->result();
        });
        w.A_SYUKEI->trigger();
        EXPECT_TRUE(refused);
        EXPECT_EQ(texts(s).filter(u"集計"_s), QStringList{u"集計するデータを選択してください。"_s});
    }
    EXPECT_EQ(column(headings(), "S_MIDASHI_ID"), headingKeys);
    EXPECT_EQ(allLines(items(), "S_BETTO_ID"), itemLines);
    const QStringList newLines = allLines(manDays(), "S_NINKU_ID");
    ASSERT_FALSE(newLines.isEmpty());
    // None of the old lines may remain, compared by key, link and remark together. The heading's
    // amount goes from 5,000 + 6,000 to 2 × 12,000 = 24,000, while heading keys and items stay the
    // same.
    for (const QString &l : newLines) EXPECT_FALSE(oldLines.contains(l));
    EXPECT_EQ(get(headings(), "NINKU_KIN").toDouble(), 24000);
    w.CancelAndClose();
}

TEST_F(SeikyuSub, WorkKindsOfTheHeadingsSiteOrderedByTheirLatestPattern)
{
    // 日勤 occurs in patterns 1 and 3 and counts by the later one. That puts 夜勤 (2) first, then 日勤
    // (3) and 交通 (4), each kind listed once.
    const char *patterns[][2] = {{"1", "日勤"}, {"2", "夜勤"}, {"3", "日勤"}, {"4", "交通"}};
    for (const auto &[n, kind] : patterns)
        exec(u"INSERT INTO T_S_PATTERN (GENBA_ID, PATTERN_ID, WORK_KUBUN) VALUES ('%1', '%2', '%3')"_s
                 .arg(S1, key(QString::fromLatin1(n).toInt()), QString::fromUtf8(kind)));
    const QString id = store({{S1, {1000}, {}}, {QString(), {}, {}}});
    TF_seikyu_sub &w = open(id);
    EXPECT_EQ(w.PicList(), (QStringList{u"夜勤"_s, u"日勤"_s, u"交通"_s}));
    w.PageControl1->setCurrentIndex(1);
    // The second heading has no site, so the list has to become empty and not keep the kinds of
    // S1.
    w.A_NEXT->trigger();
    EXPECT_TRUE(w.PicList().isEmpty());
    w.CancelAndClose();
}

}

// Amounts past the range in the invoice editor: a typed one is refused by its
// column's title; a monthly amount at the limit with man-days beside it makes
// a line total and invoice totals past the range, shown as not fitting
// ("###"), never as a wrapped number, and the save names the total's column.
TEST_F(SeikyuSub, AmountsPastTheRangeAreRefusedByTheTitleAndNeverShownWrapped)
{
    const QString id = store({{S1, {10000}, {}}});
    TF_seikyu_sub &w = open(id);
    TF_seikyu_sub_grid *g = w.RxDBGrid1;
    const QModelIndex monthly = g->model()->index(0, g->ColumnOf(u"GETSUGAKU"_s));
    {
        Msg::Script s;
        // setData takes the same way as a typed value. The amount is past the limit of
        // 9,999,999,999, so the model refuses it with a message that names the column, and the
        // field stays null.
        EXPECT_FALSE(g->model()->setData(monthly, u"1000000000000000"_s));
        EXPECT_EQ(texts(s), QStringList{u"「月極契約」は -9999999999 から 9999999999 までの値を入力してください。"_s});
    }
    EXPECT_TRUE(get(headings(), "GETSUGAKU").isNull());
    EXPECT_TRUE(g->model()->setData(monthly, u"9999999999"_s));
    const QModelIndex total = g->model()->index(0, g->ColumnOf(u"KIN_TOTAL"_s));
    // The limit itself is accepted, but with the 10,000 of man-days the line comes to
    // 10,000,009,999. The field keeps the true sum, and only the display turns to "###".
    EXPECT_EQ(get(headings(), "KIN_TOTAL").toDouble(), 10000009999.0);
    EXPECT_EQ(total.data().toString(), u"###"_s);
    headings().post();   // the invoice's totals follow the posted line
    EXPECT_EQ(w.DBE_S_SYOKEI->text(), u"###"_s);
    EXPECT_EQ(w.DBE_S_GOKEI->text(), u"###"_s);
    // The tax of a held subtotal is held too.
    EXPECT_EQ(w.DBE_S_TAX->text(), u"###"_s);
    Msg::Script s;
    w.A_COMMIT->trigger();
    // The save is refused with the column 合計 and the heading's number and site, so the user can
    // find the line. The typed 月極契約 is within its own range and is not the one named.
    EXPECT_EQ(texts(s), QStringList{amounts::tooLargeText(u"合計"_s, u"見出し 1（駅前工事）"_s)});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(committed(u"SELECT GETSUGAKU FROM T_S_MIDASHI WHERE SEIKYU_ID = '%1'"_s.arg(id)).isNull());
    // The edits are dropped here because a plain close() would ask whether to save.
    w.CANCEL_SUB();
}
