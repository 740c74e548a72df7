// The site edit dialog: opening and seeding, checks, numbering, the two
// saves, a conflicting save, closing, the page-dependent toolbar and the
// grid layouts; the billing and pay pages.
#include "core/AmountCheck.h"
#include "core/TDM_trigger.h"
#include "masters/PatternGrids.h"
#include "masters/TF_genba_copy.h"
#include "masters/TF_genba_sub.h"
#include "support/DrawnTexts.h"
#include "support/ProgramFont.h"
#include "support/WindowFixture.h"
#include "ui/DbControls.h"
#include "ui/DetailGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

// Formats a number as the key text held in the ID columns: key(1) finds the rows that the SQL
// below inserts with the literal '0000000001', so both spellings can be mixed in a test.
QString key(int n) { return TDM_db_m::formatKey(n); }

// Two client categories, two clients each billed at its own destination,
// an item and a per-job allowance; the company's pattern masters as seeded.
class SiteDialog : public WindowFixture {
protected:
    SiteDialog() : WindowFixture(QStringLiteral("sitedlg"), {.mainWindow = true}) {}
    void SetUp() override
    {
        // The base set-up has to run first, because the lines below already use dm, lookup and
        // exec, which this class does not declare.
        WindowFixture::SetUp();
        // The expected names and messages in these tests are written with the word 現場, so the word
        // source is pinned to it here.
        dm->siteWordSource = [] { return u"現場"_s; };
        // Built on *dm, so it can only be made once the base set-up has provided the data module,
        // and TearDown drops it before the base goes down.
        trigger = std::make_unique<TDM_trigger>(*dm);
        for (int i : {1, 2})
            exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, :C, :N)"_s,
                 {{u"I"_s, key(i)}, {u"C"_s, QString::number(i)}, {u"N"_s, u"区分%1"_s.arg(i)}});
        // Client i, its category and its billing destination all carry the number i. A test that
        // sets destination 2 can therefore look for key(2) in both CUST_ID and SYOZOKU_ID and
        // knows that the values came from the destination.
        for (int i : {1, 2}) {
            exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES (:I, :C, :N, :S)"_s,
                 {{u"I"_s, key(i)}, {u"C"_s, u"00%1"_s.arg(i)}, {u"N"_s, u"契約先%1"_s.arg(i)}, {u"S"_s, key(i)}});
            exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SYOZOKU_ID) VALUES (:I, :C, :N, :U, :S)"_s,
                 {{u"I"_s, key(i)}, {u"C"_s, u"00%1"_s.arg(i)}, {u"N"_s, u"請求先%1"_s.arg(i)}, {u"U"_s, key(i)},
                  {u"S"_s, key(i)}});
        }
        // Item 1 has a TANKA of 1500 but a NULL G_TANKA, so one row shows both a computed KIN and
        // a G_KIN that must stay empty.
        exec(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA, G_TANKA) VALUES ('0000000001', '1', '無線機', 1500, NULL)"_s);
        // Item 2 has neither price; switching a row from item 1 to it shows whether the old prices
        // are cleared.
        exec(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME) VALUES ('0000000002', '2', '価格なし')"_s);
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('0000000001', '1', '現場手当', '業務別')"_s);
        // New sites draw keys after the stored ones.
        exec(u"SET GENERATOR GEN_GENBA_ID TO 100"_s);
        // The lookups are opened after the inserts so that they hold these rows. A test that
        // changes a master table afterwards has to refresh the matching lookup set itself. A
        // failure here ends the set-up, and the test body is then skipped.
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        // Released before the base tears down, since it was constructed with a reference to the
        // data module.
        trigger.reset();
        WindowFixture::TearDown();
    }
    // A stored site with copies of the company's patterns.
    void addSite(int id, const QString &cd, int client = 1)
    {
        // One parameter, :U, fills client, category and destination, which keeps the three
        // consistent. The name is 現場 followed by the code, so code S2 gives 現場S2. Columns not
        // listed, such as the break flags, are left to the table's defaults.
        exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, SYOZOKU_ID, BASYO_ID, END_FLG)"
               " VALUES (:I, :C, :N, :U, :U, :U, '契約期間中')"_s,
             {{u"I"_s, key(id)}, {u"C"_s, cd}, {u"N"_s, u"現場"_s + cd}, {u"U"_s, key(client)}});
        // Only keys, codes and kinds are copied, not prices. Tests rely on TANKA being empty
        // afterwards, for instance to prove that a cancelled price was not written.
        exec(u"INSERT INTO T_S_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN)"
               " SELECT :I, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN FROM T_S_PATTERN_M"_s,
             {{u"I"_s, key(id)}});
        // The pay patterns also take KIHON_JIKAN from the master, but no day or hour amounts;
        // tests that need amounts set them with an UPDATE before opening the dialog.
        exec(u"INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN)"
               " SELECT :I, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN FROM T_K_PATTERN_M"_s,
             {{u"I"_s, key(id)}});
    }
    // Opens the dialog on a stored site, or on a new one when no id is given. The edited rows live
    // in the shared data module rather than in the returned object, so a test ends one dialog by a
    // save or CANCEL_SUB before it relies on the data of the next.
    std::unique_ptr<TF_genba_sub> dialog(const QString &id = {}, const QString &cd = {}, const QString &cust = {},
                                         const QString &basyo = {})
    {
        auto d = std::make_unique<TF_genba_sub>();
        d->SetGenbaId(id);
        d->SetGenbaCd(cd);
        d->SetCustId(cust);
        d->SetBasyoId(basyo);
        // The mode follows from the id alone: empty means a new site. The keys are handed over
        // before the mode is set and the window is shown.
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        showActive(d.get());
        return d;
    }
    // Writes one field without posting, so successive calls fill the same row until the caller
    // posts. After a post the next call edits the current row again instead of adding one; a
    // second row therefore needs an explicit append().
    static void set(ds::ClientDataSet &d, const char *field, const QVariant &v)
    {
        if (d.state() == ds::DataSetState::Browse) {
            // An empty set has no row to edit, so one is appended. Otherwise the current row is
            // edited, which is why callers move with first() when the row matters.
            if (d.isEmpty()) d.append(); else d.edit();
        }
        d.fieldByName(QString::fromLatin1(field)).setValue(v);
    }
    // Shorthand for the site row itself, the record behind the dialog's main fields.
    static void set(const char *field, const QVariant &v) { set(DM_db_m->CDS_GENBA, field, v); }
    // Reads the value pending in the open data set. To see what reached the database, tests use
    // committed() or count() instead; several compare the two to tell an edit from a write.
    static QString value(const char *field) { return DM_db_m->CDS_GENBA.fieldByName(QString::fromLatin1(field)).asString(); }
    // A new site that passes the checks.
    static void complete(const char *cd = "0001")
    {
        set("GENBA_CD", QString::fromUtf8(cd));
        set("GENBA_NAME", u"新しい現場"_s);
        set("BASYO_ID", key(1));
    }
    // A null or non-numeric result becomes 0, so this suits COUNT queries; where null itself
    // matters, tests ask committed() directly.
    int count(const QString &sql) const { return committed(sql).toInt(); }
    // Recorded message texts are compared with plain line feeds, while the dialog's own texts may
    // hold CR LF pairs. The argument is taken by value because replace() changes the string in
    // place.
    static QString plain(QString text) { return text.replace(u"\r\n"_s, u"\n"_s); }
    // Owned by the fixture; it must not outlive the data module it was built on.
    std::unique_ptr<TDM_trigger> trigger;
};

// Hands over client 1 together with destination 2, which belongs to client 2, so the two inputs
// contradict each other and the result shows which one counts. It then repeats the opening with
// empty pattern masters.
TEST_F(SiteDialog, NewSiteTakesTheDestinationsClientAndTheMasterPatterns)
{
    // The client of the given billing destination wins over the given client.
    auto d = dialog({}, {}, key(1), key(2));
    EXPECT_EQ(d->windowTitle(), u"現場登録"_s);
    // Destination 2 is stored with client 2 and category 2, so both keys must change although
    // key(1) was passed as the client.
    EXPECT_EQ(value("CUST_ID"), key(2));
    EXPECT_EQ(value("SYOZOKU_ID"), key(2));
    EXPECT_EQ(d->E_BASYO_NAME->text(), u"請求先2"_s);
    EXPECT_EQ(d->E_CUST_NAME->text(), u"契約先2"_s);
    // This value and the rounding rule below are defaults put in by opening a new site; the test
    // sets neither.
    EXPECT_EQ(value("END_FLG"), u"契約期間中"_s);
    EXPECT_EQ(value("HASU_SYORI"), u"四捨五入"_s);
    for (QCheckBox *box : d->CB_WEEK) EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(d->CB_KADO_KAKUNIN_FLG->isChecked());
    EXPECT_FALSE(d->CB_TOKUTEI_FLG->isChecked());
    // The expected numbers are read from the master tables, so the test does not depend on how
    // many patterns are seeded.
    const int billing = count(u"SELECT COUNT(*) FROM T_S_PATTERN_M"_s);
    const int pay = count(u"SELECT COUNT(*) FROM T_K_PATTERN_M"_s);
    // Without this guard the comparisons below would also hold for an empty master and an empty
    // grid, and would prove nothing.
    ASSERT_GT(billing, 0);
    EXPECT_EQ(dm->CDS_S_PATTERN.recordCount(), billing);
    EXPECT_EQ(dm->CDS_K_PATTERN.recordCount(), pay);
    // The seeded rows already carry the key of a site that has not been saved yet; the later save
    // needs that link between site and patterns.
    EXPECT_EQ(dm->CDS_S_PATTERN.fieldByName(u"GENBA_ID"_s).asString(), value("GENBA_ID"));
    EXPECT_EQ(d->RxDBGrid1->model()->rowCount(), billing);
    d->CANCEL_SUB();

    // Empty masters: empty grids.
    exec(u"DELETE FROM T_S_PATTERN_M"_s);
    exec(u"DELETE FROM T_K_PATTERN_M"_s);
    // The DELETE statements went straight to the database. Without the refresh the lookups would
    // still hold the old master rows, and the new dialog could be seeded from them.
    lookup->CDS_T_S_PATTERN_M.refresh();
    lookup->CDS_T_K_PATTERN_M.refresh();
    auto e = dialog();
    EXPECT_EQ(dm->CDS_S_PATTERN.recordCount(), 0);
    EXPECT_EQ(dm->CDS_K_PATTERN.recordCount(), 0);
    EXPECT_EQ(e->RxDBGrid3->model()->rowCount(), 0);
    e->CANCEL_SUB();
}

// Runs Save() on a fresh new site for each case and compares the single complaint. Where two
// things are missing, as in the case without client and destination, the message shows which check
// comes first.
TEST_F(SiteDialog, ChecksInOrder)
{
    addSite(1, u"0001"_s);
    // Client and destination are QVariant so that a case can pass a null. An empty message means
    // that the save has to succeed.
    struct Case { const char *what, *code, *name; QVariant client, basyo; const char *message; };
    // The passing case must stay last: it stores a site with code 0002, which the earlier cases
    // also use, and any later one would meet the duplicate check instead of its own. Its blanks
    // around the code are there to be trimmed.
    const Case cases[] = {
        {"blank code", "  ", "現場A", key(1), key(1), "コードNoを入力して下さい。"},
        {"blank name", "0002", " ", key(1), key(1), "現場名を入力してください。"},
        {"no client", "0002", "現場A", QVariant(), QVariant(), "契約先を選択して下さい。"},
        {"no billing destination", "0002", "現場A", key(1), QVariant(), "請求先を選択して下さい。"},
        {"a code of another site", "0001", "現場A", key(1), key(1), "No： 0001 はすでに登録されています。"},
        {"passes", " 0002 ", "現場A", key(1), key(1), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Msg::Script s;
        auto d = dialog();
        set("GENBA_CD", QString::fromUtf8(c.code));
        set("GENBA_NAME", QString::fromUtf8(c.name));
        set("CUST_ID", c.client);
        set("BASYO_ID", c.basyo);
        // Writing the destination can change the client, as the test above shows. When the case
        // has no destination, the client is written once more so that the row holds exactly what
        // the case asks for.
        if (c.basyo.isNull()) set("CUST_ID", c.client);
        // The values were put into the data set directly, so the controls are reloaded to show
        // them before Save() runs.
        for (DataControl *x : DataControl::controlsIn(d.get())) x->reload();
        const bool saved = d->Save();
        EXPECT_EQ(saved, QByteArray(c.message).isEmpty());
        if (saved) {
            EXPECT_TRUE(s.records.isEmpty());
            // The code was entered as " 0002 " and must be stored without the blanks.
            EXPECT_EQ(committed(u"SELECT GENBA_CD FROM T_GENBA WHERE GENBA_NAME = '現場A'"_s).toString(), u"0002"_s);
        } else {
            // Exactly one message: the checks stop at the first failure. The size is asserted
            // because the lines below index the record.
            ASSERT_EQ(s.records.size(), 1);
            EXPECT_EQ(s.records[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
            d->CANCEL_SUB();
        }
    }
    // An existing site keeps its own code.
    Msg::Script s;
    // Saves site 0001 under its own code. The duplicate check must leave out the site being
    // edited, or no stored site could be saved again.
    auto d = dialog(key(1), u"0001"_s);
    EXPECT_TRUE(d->Save());
    EXPECT_TRUE(s.records.isEmpty());
}

// The stored codes are 0012 and 0005. The highest number, 12, plus one gives 13, which is padded
// to the four digits of the longest code: 0013.
TEST_F(SiteDialog, NumberingKeepsTheWidthOfTheLongestCode)
{
    addSite(1, u"0012"_s);
    addSite(2, u"0005"_s);
    Msg::Script s;
    // The answer is queued before the action runs, because trigger() is synchronous and the
    // question appears inside it.
    s.answer(Msg::Yes);
    auto d = dialog();
    // The focus goes to the code box first, so that the list action runs as it does for a user
    // standing in that box.
    d->DBE_CD->setFocus();
    d->A_LIST->trigger();
    EXPECT_EQ(value("GENBA_CD"), u"0013"_s);
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, EditDialog::numberingQuestionText());
    d->CANCEL_SUB();
}

// Fills the site row and one row in each of three detail tables; together with the seeded billing
// and pay patterns that makes the six tables. One commit must write them along with the matching
// log rows.
TEST_F(SiteDialog, NewSiteSavesSixTablesAndTheirLogInOneGo)
{
    auto d = dialog();
    complete();
    // The weekday boxes and the 稼働 confirmation box start ticked and the 要資格 box starts clear, so
    // each is set to the opposite here. The stored values then cannot be the untouched defaults.
    for (QCheckBox *box : d->CB_WEEK) box->setChecked(false);
    d->CB_TOKUTEI_FLG->setChecked(true);
    d->CB_KADO_KAKUNIN_FLG->setChecked(false);
    set(dm->CDS_G_S_BETTO, "BETTO_ID", key(1));
    dm->CDS_G_S_BETTO.post();
    set(dm->CDS_G_S_BETTO_TSUKI, "BETTO_ID", key(2));
    dm->CDS_G_S_BETTO_TSUKI.post();
    set(dm->CDS_G_K_TEATE, "TEATE_ID", key(1));
    set(dm->CDS_G_K_TEATE, "OUT_KUBUN", u"全員"_s);
    dm->CDS_G_K_TEATE.post();
    // Taken before the save, as the number of pattern rows and of their log rows to expect
    // afterwards.
    const int patterns = dm->CDS_S_PATTERN.recordCount() + dm->CDS_K_PATTERN.recordCount();
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_TRUE(d->CommitFlg());
    // A successful save closes the window, but the object and the data sets remain, so the new key
    // can still be read on the next line.
    EXPECT_FALSE(d->isVisible());
    const QString id = value("GENBA_ID");
    // The seven day columns are joined in one text. In SQL a NULL operand makes the whole ||
    // result NULL, so a day left unwritten fails the comparison as well.
    EXPECT_EQ(committed(u"SELECT MON || TUE || WED || THU || FRI || SAT || SUN FROM T_GENBA"_s).toString(),
              u"×××××××"_s);
    // A ticked box stores the word 要資格 rather than a number.
    EXPECT_EQ(committed(u"SELECT TOKUTEI_FLG FROM T_GENBA"_s).toString(), u"要資格"_s);
    // Clearing this box stores NULL, not 0 or an empty text.
    EXPECT_TRUE(committed(u"SELECT KADO_KAKUNIN_FLG FROM T_GENBA"_s).isNull());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_S_PATTERN WHERE GENBA_ID = '%1'"_s.arg(id))
                  + count(u"SELECT COUNT(*) FROM T_K_PATTERN WHERE GENBA_ID = '%1'"_s.arg(id)),
              patterns);
    for (const char *table : {"T_G_S_BETTO", "T_G_S_BETTO_TSUKI", "T_G_K_TEATE"})
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1 WHERE GENBA_ID = '%2'"_s.arg(QString::fromUtf8(table), id)), 1) << table;
    struct Log { const char *table; int rows; };
    // Daily and monthly equipment are logged under the same name, so one row in each table gives
    // 2. The single allowance row gives 1.
    const Log logs[] = {{"現場", 1}, {"現場（計上する資器材）", 2}, {"現場（計上する手当）", 1}};
    for (const Log &l : logs)
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '%1' AND LOG_STATE = '新規'"_s.arg(QString::fromUtf8(l.table))),
                  l.rows) << l.table;
    // Each seeded pattern row gets its own log row, billing and pay counted together.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME IN ('現場（請求設定）', '現場（給与設定）')"_s), patterns);
}

// The T_KUJYO row starts with client 1 and destination 1 and refers to site 1. Moving the site to
// destination 2 must carry both keys along, so the joined text becomes key(2) twice.
TEST_F(SiteDialog, ExistingSiteCarriesItsKeysIntoItsComplaints)
{
    addSite(1, u"0001"_s);
    exec(u"INSERT INTO T_KUJYO (KUJYO_ID, CUST_ID, BASYO_ID, GENBA_ID) VALUES ('0000000001', :C, :C, :G)"_s,
         {{u"C"_s, key(1)}, {u"G"_s, key(1)}});
    auto d = dialog(key(1), u"0001"_s);
    EXPECT_EQ(d->P_KUBUN->text(), u"修正"_s);
    set("BASYO_ID", key(2));
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_EQ(committed(u"SELECT CUST_ID || BASYO_ID FROM T_KUJYO"_s).toString(), key(2) + key(2));
    // Only the destination was edited; client and category in the site row follow from it.
    EXPECT_EQ(committed(u"SELECT CUST_ID || SYOZOKU_ID FROM T_GENBA"_s).toString(), key(2) + key(2));
}

// A change by another user between opening and saving: the conflict
// message, the dialog open with every pending change, nothing written.
TEST_F(SiteDialog, ConcurrentChangeGivesTheConflictAndKeepsTheEdits)
{
    struct Case { const char *what, *other; };
    // One conflict is in the site row and one in a child table, so the save has to notice a change
    // outside the main record too. Both statements use literal keys that match the site added
    // below.
    const Case cases[] = {
        {"the site row", "UPDATE T_GENBA SET BIKOU = '他の端末' WHERE GENBA_ID = '0000000001'"},
        {"a pay pattern", "UPDATE T_K_PATTERN SET NISSU = 9 WHERE GENBA_ID = '0000000001' AND PATTERN_ID = '0000000001'"},
    };
    // Added once for both cases, which works because a refused save must leave the stored site as
    // it was.
    addSite(1, u"0001"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto d = dialog(key(1), u"0001"_s);
        set("GENBA_NAME", u"変更後"_s);
        dm->CDS_K_PATTERN.first();
        set(dm->CDS_K_PATTERN, "NISSU", 2.0);
        dm->CDS_K_PATTERN.post();
        set(dm->CDS_G_S_BETTO, "BETTO_ID", key(1));
        dm->CDS_G_S_BETTO.post();
        // Runs after the dialog has read its rows, so the dialog still holds the old values and
        // can meet the difference only when it saves.
        exec(QString::fromUtf8(c.other));
        // Counted right before the commit, so a difference afterwards can only come from the
        // refused save.
        const int logs = count(u"SELECT COUNT(*) FROM T_LOG"_s);
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, plain(EditDialog::conflictText()));
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
        // The next three checks look at the pending data: the typed name, the added equipment row
        // and the pattern change are still there for the user to deal with.
        EXPECT_EQ(value("GENBA_NAME"), u"変更後"_s);
        EXPECT_EQ(dm->CDS_G_S_BETTO.recordCount(), 1);
        EXPECT_GT(dm->CDS_K_PATTERN.changeCount(), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LOG"_s), logs);
        // The equipment row has no conflict of its own, yet it must not be stored either: the
        // tables are written together or not at all.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_S_BETTO"_s), 0);
        EXPECT_NE(committed(u"SELECT GENBA_NAME FROM T_GENBA"_s).toString(), u"変更後"_s);
        d->CANCEL_SUB();
        // Removes the other user's remark again so that the second case starts from a site row
        // without it.
        exec(u"UPDATE T_GENBA SET BIKOU = NULL"_s);
    }
}

// On a stored site, No to the save question closes the dialog at once. On a new site the same No
// leads to a second question, since the whole entry would be lost, and Yes to that one closes it.
TEST_F(SiteDialog, CloseQuestionOnAnExistingAndOnANewSite)
{
    addSite(1, u"0001"_s);
    {
        // Each dialog has its own block, so it and its message script are gone before the next one
        // is opened.
        auto d = dialog(key(1), u"0001"_s);
        Msg::Script s;
        s.answer(Msg::No);
        d->close();
        EXPECT_FALSE(d->isVisible());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"内容を保存しますか？"_s);
    }
    {
        auto d = dialog();
        Msg::Script s;
        // The answers are used in order: No to saving, then Yes to discarding.
        s.answer(Msg::No).answer(Msg::Yes);
        d->close();
        EXPECT_FALSE(d->isVisible());
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, plain(EditDialog::cancelQuestionText()));
        EXPECT_EQ(s.records[1].icon, Msg::IconWarning);
    }
    // The count stays at the one site added by the test, so the abandoned new site was not stored.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GENBA"_s), 1);
}

TEST_F(SiteDialog, ToolbarFollowsThePageShowing)
{
    addSite(1, u"0001"_s);
    // Only the monthly equipment has a row. Delete can therefore be enabled on that sub-page
    // alone, while the daily and allowance pages show their hint with the action disabled.
    exec(u"INSERT INTO T_G_S_BETTO_TSUKI (S_B_TSUKI_ID, GENBA_ID, BETTO_ID, SU) VALUES ('0000000001', :G, :B, 1)"_s,
         {{u"G"_s, key(1)}, {u"B"_s, key(1)}});
    auto d = dialog(key(1), u"0001"_s);
    // A null sub marks a page without sub-pages. An empty deleteHint means that the page brings no
    // delete text of its own.
    struct Case { QWidget *page, *sub; bool insert, load, del; const char *deleteHint; };
    const Case cases[] = {
        {d->TS_SEIKYU, d->TS_S_PATTERN, false, false, false, ""},
        {d->TS_SEIKYU, d->TS_S_BETTO, false, false, false, "選択している資機材を削除します。"},
        {d->TS_SEIKYU, d->TS_S_BETTO_TSUKI, false, false, true, "選択している資機材を削除します。"},
        {d->TS_KYUYO, d->TS_K_KIHON, false, false, false, ""},
        {d->TS_KYUYO, d->TS_K_NISSU, false, false, false, ""},
        {d->TS_KYUYO, d->TS_K_TEATE, false, false, false, "選択している手当を削除します。"},
        {d->TS_SYAIN, nullptr, false, false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sub ? c.sub->objectName().toStdString() : c.page->objectName().toStdString());
        d->JvPageControl1->setCurrentWidget(c.page);
        // The sub-pages belong to two different tab widgets, so the case's page decides which one
        // has to switch. With a null sub neither branch applies and only the main page changes.
        if (c.sub == d->TS_S_PATTERN || c.sub == d->TS_S_BETTO || c.sub == d->TS_S_BETTO_TSUKI)
            d->PC_SEIKYU->setCurrentWidget(c.sub);
        else if (c.sub)
            d->PC_KYUYO->setCurrentWidget(c.sub);
        EXPECT_EQ(d->A_INSERT->isEnabled(), c.insert);
        EXPECT_EQ(d->A_LOAD->isEnabled(), c.load);
        EXPECT_EQ(d->A_DELETE->isEnabled(), c.del);
        // Both delete hints begin with 選択, so for a page without a hint it is enough to check that
        // the tool tip does not begin that way.
        if (*c.deleteHint) EXPECT_EQ(d->A_DELETE->toolTip(), QString::fromUtf8(c.deleteHint));
        else EXPECT_FALSE(d->A_DELETE->toolTip().startsWith(u"選択"_s));   // no hint of its own
    }
    // The remark page keeps the state of the page before.
    d->JvPageControl1->setCurrentWidget(d->TS_SEIKYU);
    d->PC_SEIKYU->setCurrentWidget(d->TS_S_BETTO_TSUKI);
    // The page before had Delete enabled with the equipment hint, and both must survive the change
    // to this page.
    d->JvPageControl1->setCurrentWidget(d->TS_BIKOU);
    EXPECT_TRUE(d->A_DELETE->isEnabled());
    EXPECT_EQ(d->A_DELETE->toolTip(), u"選択している資機材を削除します。"_s);
    // The monthly sub-page decides, whatever the pay page last showed.
    d->PC_KYUYO->setCurrentWidget(d->TS_K_TEATE);
    d->JvPageControl1->setCurrentWidget(d->TS_SEIKYU);
    // The pay tab was moved to allowances while hidden. Once the billing page shows again, its own
    // sub-page is still the monthly one, so the answer must be that page's grid and not the
    // allowance grid.
    EXPECT_EQ(d->gridShowing(), d->RxDBGrid10);
    d->CANCEL_SUB();
}

TEST_F(SiteDialog, InsertOnANewSiteOnlyTellsToSaveFirst)
{
    auto d = dialog();
    d->JvPageControl1->setCurrentWidget(d->TS_TAI);
    // The action stays enabled on a new site although it cannot run; pressing it is what tells the
    // user to save first.
    ASSERT_TRUE(d->A_INSERT->isEnabled());
    EXPECT_EQ(d->A_INSERT->toolTip(), u"警備隊を新規登録します。"_s);
    Msg::Script s;
    // Sends F1 to the dialog itself, so the shortcut is tested along with the action behind it.
    QTest::keyClick(d.get(), Qt::Key_F1);
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"現場の新規作成時はこの処理は行えません。\n現場を登録後に再度実行してください。"_s);
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    d->CANCEL_SUB();
}

TEST_F(SiteDialog, LeavingTheFixedDayPageWritesItsLayoutWhateverGridSaveSays)
{
    // Layout saving is switched off for the whole test, so a file that appears anyway was written
    // by the page change.
    main->GridSave = u"False"_s;
    addSite(1, u"0001"_s);
    const QString file = main->GRIDPass + u"/F_genba_sub8.grd"_s;
    {
        auto d = dialog(key(1), u"0001"_s);
        d->JvPageControl1->setCurrentWidget(d->TS_KYUYO);
        d->PC_KYUYO->setCurrentWidget(d->TS_K_HI_TANKA);
        // Changes one column to a width that can be recognised when the dialog is opened again.
        d->RxDBGrid8->horizontalHeader()->resizeSection(5, 173);
        // Resizing alone writes nothing; the file may appear only when the page is left on the
        // next line.
        EXPECT_FALSE(QFileInfo::exists(file));
        d->PC_KYUYO->setCurrentWidget(d->TS_K_JIKAN_TANKA);
        EXPECT_TRUE(QFileInfo::exists(file));
        d->CANCEL_SUB();
    }
    // Closing with GridSave "False" writes none of grids 1 and 7.
    EXPECT_FALSE(QFileInfo::exists(main->GRIDPass + u"/F_genba_sub1.grd"_s));
    auto d = dialog(key(1), u"0001"_s);
    // The second dialog has the width back before the pay page was ever shown, and with GridSave
    // still "False": reading the layout does not depend on that setting.
    EXPECT_EQ(d->RxDBGrid8->columnWidth(5), 173);
    d->CANCEL_SUB();
}

TEST_F(SiteDialog, MailAndMapLinks)
{
    addSite(1, u"0001"_s);
    // The mail column holds an ampersand and what looks like a cc parameter, and ADDRESS5 holds a
    // building name. The first must not turn into a parameter, and the second must not reach the
    // map link.
    exec(u"UPDATE T_GENBA SET SENPO_MAIL = 'a@example.com&cc=b@example.com', ADDRESS1 = '東京都', ADDRESS2 = '見本市',"
           " ADDRESS5 = 'ビル'"_s);
    auto d = dialog(key(1), u"0001"_s);
    const QUrl mail = d->mailLink();
    EXPECT_EQ(mail.scheme(), u"mailto"_s);
    // The column's text stays whole in the path, so the cc part is plain text and not a query
    // item, as the check after the body confirms.
    EXPECT_EQ(mail.path(), u"a@example.com&cc=b@example.com"_s);
    // The body is two CR LF pairs. It is decoded fully here because the line breaks are
    // percent-encoded in the link.
    EXPECT_EQ(QUrlQuery(mail).queryItemValue(u"body"_s, QUrl::FullyDecoded), u"\r\n\r\n"_s);
    EXPECT_FALSE(QUrlQuery(mail).hasQueryItem(u"cc"_s));
    const QUrl map = d->mapLink();
    // The place is ADDRESS1 and ADDRESS2 joined without a separator; since the path must end
    // there, ADDRESS5 is left out.
    EXPECT_TRUE(map.path().endsWith(u"/maps/place/東京都見本市"_s));
    d->CANCEL_SUB();
}

// ---------------------------------------------------------------------------
// Billing and pay pages

TEST_F(SiteDialog, DownAppendsEquipmentRowsButNoPatterns)
{
    addSite(1, u"0001"_s);
    auto d = dialog(key(1), u"0001"_s);
    const int patterns = dm->CDS_S_PATTERN.recordCount();
    d->RxDBGrid1->setFocus();
    // Down on any other row would just move the cursor, so the test starts on the last one, where
    // a grid that may grow would append.
    d->RxDBGrid1->setCurrentIndex(d->RxDBGrid1->model()->index(patterns - 1, 1));
    QTest::keyClick(d->RxDBGrid1, Qt::Key_Down);
    EXPECT_EQ(dm->CDS_S_PATTERN.visibleRowCount(), patterns);
    // The state is checked besides the row count, because a row begun but not yet posted would
    // show up here.
    EXPECT_EQ(dm->CDS_S_PATTERN.state(), ds::DataSetState::Browse);

    d->PC_SEIKYU->setCurrentWidget(d->TS_S_BETTO);
    d->RxDBGrid2->setFocus();
    // The equipment grid is empty, so the same key begins a new row in it.
    QTest::keyClick(d->RxDBGrid2, Qt::Key_Down);
    ASSERT_EQ(dm->CDS_G_S_BETTO.state(), ds::DataSetState::Insert);
    // The row gets its ten-character key and the key of its site as soon as it is begun, before
    // the user types anything.
    EXPECT_EQ(dm->CDS_G_S_BETTO.fieldByName(u"S_B_ID"_s).asString().size(), 10);
    EXPECT_EQ(dm->CDS_G_S_BETTO.fieldByName(u"GENBA_ID"_s).asString(), key(1));
    d->CANCEL_SUB();
}

TEST_F(SiteDialog, EquipmentPricesAndAmounts)
{
    auto d = dialog();
    ds::ClientDataSet &b = dm->CDS_G_S_BETTO;
    set(b, "BETTO_ID", key(1));
    set(b, "SU", 2.0);
    // Quantity 2 at the item's price of 1500 gives 3000. The item has no G_TANKA, so the amount on
    // the next line stays null instead of becoming 0.
    EXPECT_DOUBLE_EQ(b.fieldByName(u"KIN"_s).asFloat(), 3000.0);
    EXPECT_TRUE(b.fieldByName(u"G_KIN"_s).isNull());
    EXPECT_EQ(b.fieldByName(u"BETTO_NAME"_s).asString(), u"無線機"_s);
    // An item without prices clears both, and the amounts.
    set(b, "BETTO_ID", key(2));
    // The price taken from item 1 must not remain when the item changes. The quantity is still 2,
    // but without a price there is no amount.
    EXPECT_TRUE(b.fieldByName(u"TANKA"_s).isNull());
    EXPECT_TRUE(b.fieldByName(u"KIN"_s).isNull());
    // The grid shows the item's code.
    b.post();
    // The row stores the key 0000000002, while the first column shows the code 2 that belongs to
    // it.
    EXPECT_EQ(d->RxDBGrid2->model()->index(0, 0).data().toString(), u"2"_s);
    d->CANCEL_SUB();
}

// The daily and the monthly table each hold one row with the same key number, so deleting from the
// wrong table would be noticed in the counts.
TEST_F(SiteDialog, DeleteTakesTheRowOfTheSubPageShowing)
{
    addSite(1, u"0001"_s);
    exec(u"INSERT INTO T_G_S_BETTO (S_B_ID, GENBA_ID, BETTO_ID, SU) VALUES ('0000000001', :G, :B, 1)"_s,
         {{u"G"_s, key(1)}, {u"B"_s, key(1)}});
    exec(u"INSERT INTO T_G_S_BETTO_TSUKI (S_B_TSUKI_ID, GENBA_ID, BETTO_ID, SU) VALUES ('0000000001', :G, :B, 1)"_s,
         {{u"G"_s, key(1)}, {u"B"_s, key(1)}});
    auto d = dialog(key(1), u"0001"_s);
    d->PC_SEIKYU->setCurrentWidget(d->TS_S_BETTO_TSUKI);
    Msg::Script s;
    s.answer(Msg::Yes);
    QTest::keyClick(d.get(), Qt::Key_F3);
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"選択している資機材を削除してよろしいですか？"_s);
    // The row is gone from the data set only; the statement that removes it from the table belongs
    // to the commit further down.
    EXPECT_EQ(dm->CDS_G_S_BETTO_TSUKI.recordCount(), 0);
    EXPECT_EQ(dm->CDS_G_S_BETTO.recordCount(), 1);
    // That was the last row of the sub-page, so Delete has nothing left to act on and must switch
    // itself off.
    EXPECT_FALSE(d->A_DELETE->isEnabled());
    // Written by the save.
    d->A_COMMIT->trigger();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_S_BETTO_TSUKI"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_S_BETTO"_s), 1);
}

// Calls the colour rule directly with made-up rows, so no dialog is needed. A kind is red when its
// day or hour amount is set without the other while the row has basic hours; a holiday is red
// whatever the row holds.
TEST_F(SiteDialog, SiteRedRule)
{
    struct Case { const char *what, *field, *value; QVariantMap row; bool red; };
    const QVariantMap hours{{u"KIHON_JIKAN"_s, 8.0}};
    // Adds 8 basic hours to a row, because the amount rule applies only when hours are present.
    // The map is taken by value, so the case's own braces are free to hold just the amounts.
    auto with = [&](QVariantMap m) {
        m.insert(u"KIHON_JIKAN"_s, 8.0);
        return m;
    };
    // The letter selects the amount pair: 日額B looks at HI_TANKA2 and JIKAN_TANKA2. With 9000 for
    // the day and nothing for the hour it is red; with 1125, which is 9000 over 8 hours, it is
    // not. Without basic hours the same gap is accepted.
    const Case cases[] = {
        {"day amount B without its hour amount", "CAL_KUBUN_GEKKYU", "日額B", with({{u"HI_TANKA2"_s, 9000.0}}), true},
        {"both amounts set", "CAL_KUBUN_GEKKYU", "日額B", with({{u"HI_TANKA2"_s, 9000.0}, {u"JIKAN_TANKA2"_s, 1125.0}}), false},
        {"no hours", "CAL_KUBUN_GEKKYU", "日額B", {{u"HI_TANKA2"_s, 9000.0}}, false},
        {"hour amount C empty, day amount set", "CAL_KUBUN_JIKYU", "時間額C", with({{u"HI_TANKA3"_s, 9000.0}}), true},
        {"absence rows too", "CAL_KUBUN_NIKKYU", "日額A", with({{u"WORK_KUBUN"_s, u"欠勤"_s}, {u"HI_TANKA1"_s, 1.0}}), true},
        {"the guard's own pay", "CAL_KUBUN_NIKKYU", "隊員の日給", hours, false},
        {"holiday", "KYUJITSU_KUBUN", "休日", {}, true},
        {"weekday", "KYUJITSU_KUBUN", "平日", hours, false},
    };
    for (const Case &c : cases) {
        // Stands in for the data set's row. A field missing from the map comes back as an invalid
        // QVariant, which plays the part of an empty column.
        auto row = [&](const QString &f) { return c.row.value(f); };
        EXPECT_EQ(TPatternGrid::IsSiteRedText(QString::fromUtf8(c.field), QString::fromUtf8(c.value), row), c.red) << c.what;
    }
}

TEST_F(SiteDialog, RedTextFollowsTheDayAmountTypedAgain)
{
    addSite(1, u"0001"_s);
    // Sets up the red case of the rule above: 8 hours and a day amount of 9000, but no hour
    // amount.
    exec(u"UPDATE T_K_PATTERN SET KIHON_JIKAN = 8, CAL_KUBUN_GEKKYU = '日額B', HI_TANKA2 = 9000, JIKAN_TANKA2 = NULL"
           " WHERE PATTERN_ID = '0000000001'"_s);
    auto d = dialog(key(1), u"0001"_s);
    d->JvPageControl1->setCurrentWidget(d->TS_KYUYO);
    dm->CDS_K_PATTERN.first();
    const QModelIndex kind = d->RxDBGrid3->model()->index(0, d->RxDBGrid3->ColumnOf(u"CAL_KUBUN_GEKKYU"_s));
    EXPECT_EQ(d->RxDBGrid3->CellColors(kind).text, QColor(Qt::red));
    set(dm->CDS_K_PATTERN, "HI_TANKA2", 9000.0);
    dm->CDS_K_PATTERN.post();
    // The same 9000 was written again, and the text is no longer red. By the rule this means that
    // the hour amount is no longer empty: entering a day amount fills it, even if the figure
    // itself did not change.
    EXPECT_NE(d->RxDBGrid3->CellColors(kind).text, QColor(Qt::red));
    d->CANCEL_SUB();
}

TEST_F(SiteDialog, BreakBoxesWriteOnlyOnAClick)
{
    addSite(1, u"0001"_s);
    // Only the billing flag is set. The pay flag keeps what addSite left, so the two boxes start
    // out different.
    exec(u"UPDATE T_GENBA SET S_KYUKEI_CAL_FLG = 1"_s);
    exec(u"UPDATE T_K_PATTERN SET KIHON_JIKAN = 8, KYUKEI_JIKAN = 1, HI_TANKA1 = 7000, JIKAN_TANKA1 = 1000"_s);
    auto d = dialog(key(1), u"0001"_s);
    EXPECT_TRUE(d->CB_S_KYUKEI_CAL_FLG->isChecked());
    EXPECT_FALSE(d->CB_K_KYUKEI_CAL_FLG->isChecked());
    // Showing the flags in the boxes must not count as an edit, or merely opening a site would
    // leave something to save.
    EXPECT_EQ(dm->CDS_GENBA.state(), ds::DataSetState::Browse);
    EXPECT_EQ(dm->CDS_GENBA.changeCount(), 0);
    d->JvPageControl1->setCurrentWidget(d->TS_KYUYO);
    d->CB_K_KYUKEI_CAL_FLG->click();
    EXPECT_EQ(value("K_KYUKEI_CAL_FLG"), u"1"_s);
    d->JvPageControl1->setCurrentWidget(d->TS_SEIKYU);
    d->CB_S_KYUKEI_CAL_FLG->click();
    // Clearing the box stores 0, not null.
    EXPECT_EQ(value("S_KYUKEI_CAL_FLG"), u"0"_s);
    // The hour amounts stay as derived.
    dm->CDS_K_PATTERN.first();
    // 7000 over 7 hours, that is 8 less the break of 1, gives 1000; over the full 8 hours it would
    // be 875. The click on the break box must not rework amounts already in the rows.
    EXPECT_DOUBLE_EQ(dm->CDS_K_PATTERN.fieldByName(u"JIKAN_TANKA1"_s).asFloat(), 1000.0);
    d->A_COMMIT->trigger();
    EXPECT_EQ(committed(u"SELECT S_KYUKEI_CAL_FLG || '/' || K_KYUKEI_CAL_FLG FROM T_GENBA"_s).toString(), u"0/1"_s);
}

// The user types a pattern's code, while the row stores its key and both of its kinds. Code 3 must
// lead to key(3) and to the kinds of that pattern.
TEST_F(SiteDialog, AllowancePatternNumberShowsItsKinds)
{
    addSite(1, u"0001"_s);
    auto d = dialog(key(1), u"0001"_s);
    d->JvPageControl1->setCurrentWidget(d->TS_KYUYO);
    d->PC_KYUYO->setCurrentWidget(d->TS_K_TEATE);
    ds::ClientDataSet &t = dm->CDS_G_K_TEATE;
    set(t, "TEATE_ID", key(1));
    set(t, "OUT_KUBUN", u"全員"_s);
    const QModelIndex no = d->RxDBGrid4->model()->index(0, d->RxDBGrid4->ColumnOf(u"K_PATTERN_CD"_s));
    // Checked separately because setData() is called on the model directly and does not go through
    // an editor, which a read-only cell would not open.
    ASSERT_TRUE(d->RxDBGrid4->model()->flags(no) & Qt::ItemIsEditable);
    ASSERT_TRUE(d->RxDBGrid4->model()->setData(no, u"3"_s, Qt::EditRole));
    EXPECT_EQ(t.fieldByName(u"K_PATTERN_ID"_s).asString(), key(3));
    // The expected kind is read from the company master; the site's own pattern is a copy of it
    // made by addSite, so the two agree.
    EXPECT_EQ(t.fieldByName(u"K_WORK_KUBUN"_s).asString(),
              committed(u"SELECT WORK_KUBUN FROM T_K_PATTERN_M WHERE PATTERN_CD = '3'"_s).toString());
    EXPECT_EQ(t.fieldByName(u"K_KYUJITSU_KUBUN"_s).asString(),
              committed(u"SELECT KYUJITSU_KUBUN FROM T_K_PATTERN_M WHERE PATTERN_CD = '3'"_s).toString());
    EXPECT_EQ(t.fieldByName(u"TEATE_NAME"_s).asString(), u"現場手当"_s);
    d->CANCEL_SUB();
}

TEST_F(SiteDialog, WorkKindsOfTheBillingMastersListedOnce)
{
    exec(u"DELETE FROM T_S_PATTERN_M"_s);
    // One kind appears twice and one is blank. The list must keep the order of first appearance,
    // 夜勤 before 日勤, and drop both the repeat and the blank.
    const char *rows[][2] = {{"0000000001", "夜勤"}, {"0000000002", "日勤"}, {"0000000003", "夜勤"}, {"0000000004", " "}};
    for (const auto &r : rows)
        exec(u"INSERT INTO T_S_PATTERN_M (PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN) VALUES (:I, :I, :W, '平日')"_s,
             {{u"I"_s, QString::fromUtf8(r[0])}, {u"W"_s, QString::fromUtf8(r[1])}});
    // The rows were replaced in the database after the lookups had been opened, so the new dialog
    // would otherwise build its list from the old ones.
    lookup->CDS_T_S_PATTERN_M.refresh();
    auto d = dialog();
    EXPECT_EQ(d->RxDBGrid1->PickList(u"WORK_KUBUN"_s, {}), (QStringList{u"夜勤"_s, u"日勤"_s}));
    d->CANCEL_SUB();
}

TEST_F(SiteDialog, RequiredKindsKeepTheRowInEdit)
{
    addSite(1, u"0001"_s);
    auto d = dialog(key(1), u"0001"_s);
    struct Case { ds::ClientDataSet *data; const char *field, *message; };
    // Pointers to the data sets let one loop cover a table that already has rows and one that is
    // still empty.
    const Case cases[] = {
        {&dm->CDS_S_PATTERN, "KYUJITSU_KUBUN", "就労区分を選択してください。"},
        {&dm->CDS_G_K_TEATE, "OUT_KUBUN", "計上区分を選択してください。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // The allowance set is empty, so writing the item begins a new row there. The pattern set
        // has the site's rows, and its first one is edited instead.
        if (c.data == &dm->CDS_G_K_TEATE) set(*c.data, "TEATE_ID", key(1));
        else c.data->first();
        set(*c.data, c.field, QVariant());
        Msg::Script s;
        // A refused post may leave by either exception. Both are swallowed, because the test
        // judges the message and the state of the row and not the way out.
        try {
            c.data->post();
        } catch (const ds::Abort &) {
        } catch (const ds::DataSetError &) {
        }
        EXPECT_TRUE(texts(s).contains(QString::fromUtf8(c.message)));
        EXPECT_NE(c.data->state(), ds::DataSetState::Browse);
        // Drops the incomplete row so that it cannot hinder the next case or the closing of the
        // dialog.
        c.data->cancel();
    }
    d->CANCEL_SUB();
}

// Down and Alt+Down from an allowance row without its kind: the refusal is
// said, the row stays in edit and the dialog with every edit lives on.
TEST_F(SiteDialog, LeavingAnIncompleteAllowanceRowDownKeepsTheDialog)
{
    // The new site comes first, before any site is stored; the second round adds one and edits it.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved site" : "new site");
        if (saved) addSite(1, u"0001"_s);
        auto d = saved ? dialog(key(1), u"0001"_s) : dialog();
        set("GENBA_NAME", u"編集中の現場"_s);
        d->JvPageControl1->setCurrentWidget(d->TS_KYUYO);
        d->PC_KYUYO->setCurrentWidget(d->TS_K_TEATE);
        DetailGrid *g = d->RxDBGrid4;
        g->setFocus();
        set(dm->CDS_G_K_TEATE, "TEATE_ID", key(1));
        // The row being typed (unposted: shown, not yet counted) stays as it is.
        const int shown = dm->CDS_G_K_TEATE.visibleRowCount();
        // Both keys are tried on the same unfinished row, so the second also shows that the first
        // refusal left the row usable.
        for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
            Msg::Script s;
            QTest::keyClick(g, Qt::Key_Down, m);
            // The whole list is compared, so a refusal said twice for one key press fails too.
            EXPECT_EQ(texts(s), QStringList{u"計上区分を選択してください。"_s});
            EXPECT_EQ(dm->CDS_G_K_TEATE.visibleRowCount(), shown);
            EXPECT_EQ(dm->CDS_G_K_TEATE.fieldByName(u"TEATE_ID"_s).asString(), key(1));
            EXPECT_NE(dm->CDS_G_K_TEATE.state(), ds::DataSetState::Browse);
        }
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(value("GENBA_NAME"), u"編集中の現場"_s);
        // The incomplete row is given up before the dialog is cancelled.
        dm->CDS_G_K_TEATE.cancel();
        d->CANCEL_SUB();
    }
}

// A booking word chosen from the list is read whole in its cell (the
// column is as wide as the widest word), not cut to "該当す…".
TEST_F(SiteDialog, AChosenBookingWordIsReadWholeInItsCell)
{
    // Declared before the dialog, so it is still in force when the grid is laid out, measured and
    // drawn.
    const ProgramFont font;
    addSite(1, u"0001"_s);
    // Both rows start with the short word. The column was therefore laid out without the longer
    // one among its values, which is set only afterwards.
    for (int i = 1; i <= 2; ++i)
        exec(u"INSERT INTO T_G_K_TEATE (K_T_ID, GENBA_ID, TEATE_ID, OUT_KUBUN, KIN) VALUES (:K, :I, :T, '全員', 500)"_s,
             {{u"K"_s, key(i)}, {u"I"_s, key(1)}, {u"T"_s, key(1)}});
    auto d = dialog(key(1), u"0001"_s);
    d->JvPageControl1->setCurrentWidget(d->TS_KYUYO);
    d->PC_KYUYO->setCurrentWidget(d->TS_K_TEATE);
    DetailGrid *g = d->RxDBGrid4;
    const int column = g->ColumnOf(u"OUT_KUBUN"_s);
    // The side margin that Qt's item views keep around a cell's text: the style's focus frame
    // margin plus one pixel.
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    // The longer word chosen on the second row after the grid was laid out.
    ASSERT_TRUE(g->model()->setData(g->model()->index(1, column), u"該当する隊員"_s, Qt::EditRole));
    dm->CDS_G_K_TEATE.post();
    for (const char *chosen : {"全員", "該当する隊員"}) {
        const QString word = QString::fromUtf8(chosen);
        SCOPED_TRACE(chosen);
        // Row 0 keeps the word it was stored with and row 1 has the one chosen in the test, so a
        // short and a long word are checked in the same column.
        const QModelIndex cell = g->model()->index(word == u"全員"_s ? 0 : 1, column);
        ASSERT_EQ(cell.data().toString(), word);
        EXPECT_EQ(drawnInCell(g, cell).join(QString()), word);   // a text item per script
        // The text needs its margin on both sides, so the cell has to be at least the word's width
        // plus two margins.
        EXPECT_LE(g->fontMetrics().horizontalAdvance(word) + 2 * margin, g->visualRect(cell).width());
    }
    d->CANCEL_SUB();
}

// Leaves three kinds of edit pending: a posted change to a stored pattern, a posted new allowance
// and an unposted value in the site row. Cancelling has to drop all three.
TEST_F(SiteDialog, CancelDiscardsEveryPageEdit)
{
    addSite(1, u"0001"_s);
    auto d = dialog(key(1), u"0001"_s);
    dm->CDS_S_PATTERN.first();
    set(dm->CDS_S_PATTERN, "TANKA", 15000.0);
    dm->CDS_S_PATTERN.post();
    set(dm->CDS_G_K_TEATE, "TEATE_ID", key(1));
    set(dm->CDS_G_K_TEATE, "OUT_KUBUN", u"全員"_s);
    dm->CDS_G_K_TEATE.post();
    set("K_SHINYA_RITSU", 1.5);
    Msg::Script s;
    s.answer(Msg::Yes);
    d->A_CANCEL->trigger();
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, plain(EditDialog::cancelQuestionText()));
    // addSite stores no prices, so a null maximum shows that the 15000 never reached the table.
    EXPECT_TRUE(committed(u"SELECT MAX(TANKA) FROM T_S_PATTERN"_s).isNull());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_K_TEATE"_s), 0);
    // The data set must forget the change as well; otherwise the shared module could carry it into
    // the next dialog.
    EXPECT_EQ(dm->CDS_G_K_TEATE.changeCount(), 0);
}

// Site copy: S1 is the source, S2 the open site.
class SiteCopy : public SiteDialog {
protected:
    void SetUp() override
    {
        SiteDialog::SetUp();
        // S1 belongs to client 1 and S2 to client 2, so a copied client key can be told from the
        // open site's own.
        addSite(1, u"S1"_s);
        addSite(2, u"S2"_s, 2);
        // The weekdays, the monthly price and the billing break flag are the opposite of, or
        // differ from, what S2 gets below, so it is visible for each which site a value came from.
        exec(u"UPDATE T_GENBA SET GENBA_NAME = '本社', SUN = '×', MON = '○', S_TSUKI_TANKA = 5000,"
               " S_KYUKEI_CAL_FLG = 0, K_HAYADE_RITSU = 1.25, TOKUTEI_FLG = '要資格' WHERE GENBA_ID = :I"_s,
             {{u"I"_s, key(1)}});
        exec(u"UPDATE T_GENBA SET SUN = '○', MON = '×', S_TSUKI_TANKA = 7000, S_KYUKEI_CAL_FLG = 1,"
               " KADO_KAKUNIN_FLG = '1' WHERE GENBA_ID = :I"_s, {{u"I"_s, key(2)}});
        // The source lacks pattern 1 and numbers pattern 2 otherwise.
        exec(u"DELETE FROM T_S_PATTERN WHERE GENBA_ID = :I AND PATTERN_ID = :P"_s, {{u"I"_s, key(1)}, {u"P"_s, key(1)}});
        // The price contains the pattern's key number: pattern 2 costs 20002 and pattern 3 costs
        // 20003. A copy that paired rows by position or by code would bring the wrong figure. The
        // code 99 shows up if codes are copied.
        exec(u"UPDATE T_S_PATTERN SET TANKA = 20000 + CAST(PATTERN_ID AS INTEGER), PATTERN_CD = '99'"
               " WHERE GENBA_ID = :I"_s, {{u"I"_s, key(1)}});
        // The open site's patterns all cost 1, which marks a row the copy has not touched.
        exec(u"UPDATE T_S_PATTERN SET TANKA = 1 WHERE GENBA_ID = :I"_s, {{u"I"_s, key(2)}});
        // The price of 1200 differs from the item's own 1500, so the test can see whether a copied
        // price survives the item being set.
        exec(u"INSERT INTO T_G_S_BETTO (S_B_ID, GENBA_ID, BETTO_ID, SU, TANKA) VALUES ('0000000001', :I, :B, 2, 1200)"_s,
             {{u"I"_s, key(1)}, {u"B"_s, key(1)}});
        exec(u"INSERT INTO T_G_S_BETTO (S_B_ID, GENBA_ID, BETTO_ID, SU) VALUES ('0000000002', :I, :B, 1)"_s,
             {{u"I"_s, key(2)}, {u"B"_s, key(2)}});
        exec(u"INSERT INTO T_G_K_TEATE (K_T_ID, GENBA_ID, TEATE_ID, OUT_KUBUN, KIN, K_PATTERN_ID)"
               " VALUES ('0000000001', :I, :T, '全員', 500, :P)"_s,
             {{u"I"_s, key(1)}, {u"T"_s, key(1)}, {u"P"_s, key(3)}});
        // Moves both generators past the keys inserted by hand, so rows created by a copy do not
        // collide with them.
        exec(u"SET GENERATOR GEN_S_B_ID TO 100"_s);
        exec(u"SET GENERATOR GEN_K_T_ID TO 100"_s);
    }
    // The source's values by pattern key, in the open site's rows.
    static QMap<QString, QString> patternValues(const char *field)
    {
        // Collected by pattern key rather than by row, so comparisons do not depend on the grid's
        // order. The rows are read by number, without calls to first() or next() on the set the
        // dialog is using.
        QMap<QString, QString> out;
        ds::ClientDataSet &p = DM_db_m->CDS_S_PATTERN;
        for (int r = 0; r < p.visibleRowCount(); ++r)
            out.insert(p.valueAt(r, p.fieldByName(u"PATTERN_ID"_s)).toString(),
                       p.valueAt(r, p.fieldByName(QString::fromLatin1(field))).toString());
        return out;
    }
};

TEST_F(SiteCopy, BasicDataOnlyThroughTheDialog)
{
    auto d = dialog(key(2), u"S2"_s);
    Msg::Script s;
    // The copy dialog is opened by the action and would wait for a user. This handler acts for the
    // user and returns the result, so it must be in place before the action is triggered.
    s.dialog([](QDialog *dlg) {
        auto *c = qobject_cast<TF_genba_copy *>(dlg);
        // If some other dialog appears it is turned down, and the expectations below then fail
        // instead of the test hanging.
        if (!c) return int(QDialog::Rejected);
        c->show();
        c->E_GENBA_CD->setText(u"s1"_s.toUpper());
        // Billing and pay are switched off while the basic group is left as the dialog opens it;
        // the copied name below shows that it is ticked from the start.
        c->CB_SEIKYU->setChecked(false);
        c->CB_KYUYO->setChecked(false);
        c->A_COMMITExecute();
        return c->result();
    });
    d->A_GENBA_COPY->trigger();
    // The copied name gets a prefix that marks it as a copy. The code stays S2, since two sites
    // may not share one.
    EXPECT_EQ(value("GENBA_NAME"), u"コピー ～ 本社"_s);
    EXPECT_EQ(value("GENBA_CD"), u"S2"_s);
    EXPECT_EQ(value("CUST_ID"), key(1));
    EXPECT_EQ(value("S_TSUKI_TANKA").toDouble(), 7000.0);    // billing left alone
    EXPECT_TRUE(value("TOKUTEI_FLG").isEmpty());            // never copied
    EXPECT_EQ(value("KADO_KAKUNIN_FLG"), u"1"_s);
    EXPECT_FALSE(d->CB_WEEK[0]->isChecked());               // the source's Sunday
    EXPECT_TRUE(d->CB_WEEK[1]->isChecked());
    // Still the open site's own price: patterns belong to the billing group, which was not chosen.
    EXPECT_EQ(patternValues("TANKA").value(key(2)), u"1"_s);
    Msg::Script saving;
    d->A_COMMIT->trigger();
    EXPECT_TRUE(d->CommitFlg());
    // The source has × for Sunday and ○ for Monday, the reverse of what S2 had stored, so the
    // copied days went through the boxes into the table.
    EXPECT_EQ(committed(u"SELECT SUN || MON FROM T_GENBA WHERE GENBA_ID = '%1'"_s.arg(key(2))).toString(), u"×○"_s);
}

TEST_F(SiteCopy, BillingAndPayPairPatternsByKeyAndReplaceItems)
{
    auto d = dialog(key(2), u"S2"_s);
    const QMap<QString, QString> codesBefore = patternValues("PATTERN_CD");
    // Called without the copy dialog; it fills the data sets of the site that is open. The basic
    // group is not named, and the site's name checked below stays as it was.
    TF_genba_copy::Copy(key(1), {.billing = true, .pay = true});
    // A source break flag of 0 leaves 1.
    EXPECT_EQ(value("S_KYUKEI_CAL_FLG"), u"1"_s);
    EXPECT_EQ(value("S_TSUKI_TANKA").toDouble(), 5000.0);
    EXPECT_EQ(value("K_HAYADE_RITSU").toDouble(), 1.25);
    EXPECT_EQ(value("GENBA_NAME"), u"現場S2"_s);
    // Pattern 2 takes the source's pattern 2; pattern 1, missing at the source, stays.
    const QMap<QString, QString> prices = patternValues("TANKA");
    EXPECT_EQ(prices.value(key(1)), u"1"_s);
    EXPECT_EQ(prices.value(key(2)).toDouble(), 20002.0);
    EXPECT_EQ(prices.value(key(3)).toDouble(), 20003.0);
    // The source's codes were all changed to 99, so unchanged codes show that the copy takes
    // prices but leaves the numbering of the open site.
    EXPECT_EQ(patternValues("PATTERN_CD"), codesBefore);
    // Equipment and allowances replaced, with new keys; the copied price wins.
    ds::ClientDataSet &items = dm->CDS_G_S_BETTO;
    // One row, not two: the open site's item 2 was removed before the source's item came in.
    ASSERT_EQ(items.recordCount(), 1);
    items.first();
    EXPECT_EQ(items.fieldByName(u"BETTO_ID"_s).asString(), key(1));
    // Setting an item normally brings its master price of 1500; the source's 1200 has to be what
    // remains.
    EXPECT_EQ(items.fieldByName(u"TANKA"_s).value().toDouble(), 1200.0);
    // The source's row has key 1. Reusing that key would make the copy clash with the row it came
    // from.
    EXPECT_NE(items.fieldByName(u"S_B_ID"_s).asString(), key(1));
    ds::ClientDataSet &allowances = dm->CDS_G_K_TEATE;
    ASSERT_EQ(allowances.recordCount(), 1);
    allowances.first();
    EXPECT_EQ(allowances.fieldByName(u"K_PATTERN_ID"_s).asString(), key(3));
    EXPECT_NE(allowances.fieldByName(u"K_T_ID"_s).asString(), key(1));
    Msg::Script saving;
    d->A_COMMIT->trigger();
    EXPECT_TRUE(d->CommitFlg());
    // The replaced row is gone from the table after the save too, so the delete and the insert
    // were both written.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_S_BETTO WHERE GENBA_ID = '%1'"_s.arg(key(2))), 1);
}

// The two break boxes follow what the copy brought and the save keeps them:
// a source flag of 1 is taken with its group, a 0 leaves the open site's.
TEST_F(SiteCopy, TheBreakBoxesFollowTheCopiedFlagsIntoTheSave)
{
    // The saved text is the billing flag, a slash and the pay flag, as the query at the end of the
    // loop builds it.
    struct Case { bool billing, pay; int sourceS, sourceK, siteS, siteK; const char *saved; };
    // With billing alone, a source of 1/1 over 0/0 ends as 1/0, because the pay flag is not part
    // of the chosen group. A source of 0/0 over 1/1 ends as 1/1, because a 0 does not clear a
    // flag.
    const Case cases[] = {
        {true, true, 1, 1, 0, 0, "1/1"},
        {true, false, 1, 1, 0, 0, "1/0"},
        {false, true, 1, 1, 0, 0, "0/1"},
        {true, true, 0, 0, 1, 1, "1/1"},
        {false, false, 1, 1, 0, 0, "0/0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("billing %1 pay %2 source %3/%4 site %5/%6")
                         .arg(c.billing).arg(c.pay).arg(c.sourceS).arg(c.sourceK).arg(c.siteS).arg(c.siteK)
                         .toStdString());
        // Both sites are set before the dialog opens in each round, since the previous round's
        // save has changed the open site's flags.
        exec(u"UPDATE T_GENBA SET S_KYUKEI_CAL_FLG = :S, K_KYUKEI_CAL_FLG = :K WHERE GENBA_ID = :I"_s,
             {{u"S"_s, c.sourceS}, {u"K"_s, c.sourceK}, {u"I"_s, key(1)}});
        exec(u"UPDATE T_GENBA SET S_KYUKEI_CAL_FLG = :S, K_KYUKEI_CAL_FLG = :K WHERE GENBA_ID = :I"_s,
             {{u"S"_s, c.siteS}, {u"K"_s, c.siteK}, {u"I"_s, key(2)}});
        auto d = dialog(key(2), u"S2"_s);
        Msg::Script s;
        s.dialog([&c](QDialog *dlg) {
            auto *copy = qobject_cast<TF_genba_copy *>(dlg);
            if (!copy) return int(QDialog::Rejected);
            copy->show();
            copy->E_GENBA_CD->setText(u"S1"_s);
            copy->CB_KIHON->setChecked(true);
            copy->CB_SEIKYU->setChecked(c.billing);
            copy->CB_KYUYO->setChecked(c.pay);
            copy->A_COMMITExecute();
            return copy->result();
        });
        d->A_GENBA_COPY->trigger();
        const QString saved = QString::fromUtf8(c.saved);
        // Positions 0 and 2 of a text such as 1/0 are the two flags. The boxes are checked before
        // the save, so a box that did not follow the copied data is found here and not only in the
        // stored result.
        EXPECT_EQ(d->CB_S_KYUKEI_CAL_FLG->isChecked(), saved.at(0) == u'1');
        EXPECT_EQ(d->CB_K_KYUKEI_CAL_FLG->isChecked(), saved.at(2) == u'1');
        Msg::Script saving;
        d->A_COMMIT->trigger();
        EXPECT_TRUE(d->CommitFlg());
        // A flag may still be NULL; COALESCE reads it as 0 and also keeps the joined text from
        // becoming NULL as a whole.
        EXPECT_EQ(committed(u"SELECT COALESCE(S_KYUKEI_CAL_FLG, 0) || '/' || COALESCE(K_KYUKEI_CAL_FLG, 0)"
                              " FROM T_GENBA WHERE GENBA_ID = '%1'"_s.arg(key(2))).toString(), saved);
    }
}

TEST_F(SiteCopy, DialogRefusesWithoutSiteOrData)
{
    struct Case {
        const char *code;
        bool anyGroup;
        const char *message;
    };
    // The first case names no existing site while the groups are ticked; the second names a good
    // one with none ticked. Each leaves exactly one reason to refuse.
    const Case cases[] = {{"ZZ", true, "コピーする現場を選択してください。"},
                          {"S1", false, "コピーするデータを選択してください。"}};
    for (const Case &c : cases) {
        TF_genba_copy copy;
        showActive(&copy);
        // Typed in lower case through the keyboard, so that the box's own conversion to capitals
        // is part of the test, as is the name lookup that follows the typing.
        QTest::keyClicks(copy.E_GENBA_CD, QString::fromLatin1(c.code).toLower());
        EXPECT_EQ(copy.E_GENBA_CD->text(), QString::fromLatin1(c.code));
        EXPECT_EQ(copy.E_GENBA_NAME->text().isEmpty(), QByteArray(c.code) == "ZZ");
        for (QCheckBox *b : {copy.CB_KIHON, copy.CB_SEIKYU, copy.CB_KYUYO}) b->setChecked(c.anyGroup);
        Msg::Script s;
        copy.A_COMMITExecute();
        ASSERT_EQ(s.records.size(), 1) << c.code;
        EXPECT_EQ(s.records[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        // The flag has to stay false, because a refused copy must not look like a confirmed one to
        // the caller.
        EXPECT_FALSE(copy.OkFlg);
    }
}

// The equipment amounts of both saves (a new site, a stored one): a product
// past the range is refused at 登録 by the grid's column and the row, which
// is made current; the dialog stays open and nothing is written. The
// largest amount within the range is stored exactly.
TEST_F(SiteDialog, EquipmentAmountsPastTheRangeAreRefusedByTheColumnAndRow)
{
    struct Case {
        const char *what;
        bool monthly;
        const char *price;   // TANKA or G_TANKA
        double su;
        const char *refused; // the column title; empty: saved
    };
    // The price is 9999999999 in each case, so the quantity decides: times 1 is the largest amount
    // accepted, while times 2 and times 1.0001 are past it. KIN and G_KIN are both covered, in the
    // daily and in the monthly table.
    const Case cases[] = {
        {"daily amount past", false, "TANKA", 2, "請求金額"},
        {"monthly cost past", true, "G_TANKA", 2, "原価"},
        {"daily cost a hundredth past", false, "G_TANKA", 1.0001, "原価"},
        {"the largest amount", false, "TANKA", 1, ""},
        {"the largest monthly cost", true, "G_TANKA", 1, ""},
    };
    // The cases run for a new and for a stored site, because the two are saved in different ways
    // and both must check the amounts first.
    for (bool stored : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(stored ? "stored site, " : "new site, ") + c.what);
            // The accepted cases do write their rows, so the tables are emptied each round; the
            // zero counts further down depend on it.
            exec(u"DELETE FROM T_G_S_BETTO"_s);
            exec(u"DELETE FROM T_G_S_BETTO_TSUKI"_s);
            for (const char *table : {"T_LOG", "T_K_PATTERN", "T_S_PATTERN", "T_GENBA"})
                exec(u"DELETE FROM %1"_s.arg(QLatin1String(table)));
            if (stored) addSite(1, u"0001"_s);
            auto d = stored ? dialog(key(1), u"0001"_s) : dialog();
            if (!stored) complete();
            // The case's rows go into one equipment table and a harmless row into the other. A
            // refusal must then hold back the good table as well.
            ds::ClientDataSet &items = c.monthly ? dm->CDS_G_S_BETTO_TSUKI : dm->CDS_G_S_BETTO;
            ds::ClientDataSet &other = c.monthly ? dm->CDS_G_S_BETTO : dm->CDS_G_S_BETTO_TSUKI;
            // A row within the range first: the refused one is the second line.
            set(items, "BETTO_ID", key(1));
            set(items, "SU", 1.0);
            items.post();
            items.append();
            set(items, "BETTO_ID", key(1));
            set(items, "SU", c.su);
            set(items, c.price, 9999999999.0);
            items.post();
            set(other, "BETTO_ID", key(1));
            other.post();
            // Puts the cursor on the good row, so finding it on row 2 after the refusal proves
            // that the check moved it there.
            items.first();
            Msg::Script s;
            d->A_COMMIT->trigger();
            const QString table = c.monthly ? u"T_G_S_BETTO_TSUKI"_s : u"T_G_S_BETTO"_s;
            // TANKA times the quantity gives KIN, and G_TANKA gives G_KIN; the price a case sets
            // therefore decides which amount is read back.
            const QString amount = QString::fromLatin1(c.price) == u"TANKA"_s ? u"KIN"_s : u"G_KIN"_s;
            if (*c.refused) {
                ASSERT_EQ(s.records.size(), 1);
                EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
                EXPECT_EQ(s.records[0].text,
                          amounts::tooLargeText(QString::fromUtf8(c.refused),
                                                (c.monthly ? u"資機材・月次"_s : u"資機材・日次"_s) + u" 2 行目（無線機）"_s));
                EXPECT_FALSE(d->CommitFlg());
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(items.recNo(), 2);
                EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_S_BETTO"_s) + count(u"SELECT COUNT(*) FROM T_G_S_BETTO_TSUKI"_s), 0);
                EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LOG"_s), 0);
                // A stored site was there before the attempt and must remain; a new one must not
                // have been created.
                EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GENBA"_s), stored ? 1 : 0);
                d->CANCEL_SUB();
            } else {
                EXPECT_TRUE(s.records.isEmpty()) << s.records.value(0).text.toStdString();
                EXPECT_TRUE(d->CommitFlg());
                // The first line holds at most 1500, so the maximum is the second line's amount. A
                // double holds a whole number of this size exactly, so an exact comparison is
                // right.
                EXPECT_EQ(committed(u"SELECT MAX(%1) FROM %2"_s.arg(amount, table)).toDouble(), 9999999999.0);
            }
            // Destroys the dialog while the message script is still in force. Left to the end of
            // the scope, the script would go first, as it was declared later.
            d.reset();
        }
    }
}

}
