/*
 * Tests how billing destinations (T_BASYO) are edited, checked, numbered, moved to another client,
 * picked and deleted, using the program's own dialogs over a database. addDestination writes rows
 * by SQL, dialog() opens the editor on one of them, and set() and value() reach the unsaved record
 * through the shared data set CDS_BASYO. committed() then reads back what was stored, so a test
 * can compare the edits with the database. A Msg::Script plays the user: its answers have to be
 * queued before the step that asks, and its records show which messages appeared.
 */
#include "ClientsFixture.h"
#include "core/KanaRows.h"
#include "masters/TF_basyo_list.h"
#include "masters/TF_basyo_sub.h"
#include "masters/TF_cust_list.h"
#include "ui/Later.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {

// Billing destinations of two clients.
class Billing : public ClientsFixture {
protected:
    Billing() : ClientsFixture(QStringLiteral("billing")) {}
    void SetUp() override
    {
        ClientsFixture::SetUp();
        // Client n gets category n. addDestination counts on this when it writes the client's
        // number into SYOZOKU_ID as well.
        addClient(1, "K01", u"青井商事"_s, u"あおいしょうじ"_s, 1);
        addClient(2, "K02", u"学園"_s, u"がくえん"_s, 2);
    }
    // A destination that passes the checks, with the columns given.
    void addDestination(int id, const QString &cd, const QString &name, const QVariant &client,
                        const QVariantMap &more = {})
    {
        // A null client leaves both CUST_ID and SYOZOKU_ID null, which gives a destination that
        // belongs to nobody. The reading is simply the name.
        QVariantMap row{{u"BASYO_ID"_s, key(id)}, {u"BASYO_CD"_s, cd}, {u"BASYO_NAME"_s, name},
                        {u"BASYO_NAME_KANA"_s, name}, {u"SEIKYUSAKI"_s, name + u"　御中"_s},
                        {u"SEIKYU_FORMAT"_s, u"A4縦"_s}, {u"SEIKYU_MEISAI_FORMAT"_s, u"A4縦"_s},
                        {u"CUST_ID"_s, client.isNull() ? QVariant() : QVariant(key(client.toInt()))},
                        {u"SYOZOKU_ID"_s, client.isNull() ? QVariant() : QVariant(key(client.toInt()))}};
        // Merged after the defaults, so a given column replaces the default value or adds a column
        // that has none.
        for (auto it = more.begin(); it != more.end(); ++it) row[it.key()] = it.value();
        QStringList params;
        for (const QString &c : row.keys()) params << QLatin1Char(':') + c;
        exec(u"INSERT INTO T_BASYO (%1) VALUES (%2)"_s.arg(row.keys().join(','), params.join(',')), row);
        // The insert went past the open lookup, which would not know the new destination without
        // this.
        lookup->CDS_T_BASYO.refresh();
    }
    static void set(const char *field, const QVariant &v)
    {
        ds::ClientDataSet &d = DM_db_m->CDS_BASYO;
        // Right after opening an existing record the data set is browsing and has to be put into
        // edit; a new record is already being inserted and is left in that state.
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QString::fromLatin1(field)).setValue(v);
    }
    static QVariant value(const char *field) { return DM_db_m->CDS_BASYO.fieldByName(QString::fromLatin1(field)).value(); }
    std::unique_ptr<TF_basyo_sub> dialog(const QString &id = {}, const QString &cd = {}, const QString &custId = {})
    {
        auto d = std::make_unique<TF_basyo_sub>();
        d->SetBasyoId(id);
        d->SetBasyoCd(cd);
        d->SetCustId(custId);
        // The id alone selects the mode; the client key only matters as a preset for the record.
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        showActive(d.get());
        return d;
    }
    // The stored invoice settings of a destination, in the order P_OPTION1 .. P_OPTION8, TAX_OUT
    // ("-" for null).
    QStringList storedSettings(int id) const
    {
        QStringList out;
        for (const char *c : {"P_OPTION1", "P_OPTION2", "P_OPTION3", "P_OPTION4", "P_OPTION5", "P_OPTION6",
                              "P_OPTION7", "P_OPTION8", "TAX_OUT"}) {
            const QVariant v = committed(u"SELECT %1 FROM T_BASYO WHERE BASYO_ID = '%2'"_s.arg(QString::fromLatin1(c), key(id)));
            // Null gets its own mark because toString() would turn it into the same empty text as
            // a stored ''.
            out << (v.isNull() ? u"-"_s : v.toString());
        }
        return out;
    }
};

// The invoice settings: loaded into the group, stored back with their encodings.
TEST_F(Billing, InvoiceSettingsRoundTrip)
{
    struct Case {
        const char *what;
        QVariantMap stored;
        QStringList saved;   // P_OPTION1 .. P_OPTION8, TAX_OUT
    };
    // An unknown or missing choice falls back to the default: RB9 is saved as RB2, and 税抜き, which
    // is not one of the two full values, as 税込み合計. Flag texts are filled up to their full length,
    // so "1" in P_OPTION5 comes back as "100". In P_OPTION6 the first flag is dropped, turning
    // "111" into "011". An address flag left unticked stays null instead of becoming "0".
    const Case cases[] = {
        {"nulls", {}, {"RB2", "-", "RB7", "-", "000", "000", "0000", "-", "税込み合計"}},
        {"company values",
         {{"P_OPTION1", "RB3"}, {"P_OPTION3", "RB8"}, {"P_OPTION5", "101"}, {"P_OPTION6", "010"},
          {"P_OPTION7", "1001"}, {"P_OPTION8", "1"}, {"TAX_OUT", u"税抜き合計"_s}},
         {"RB3", "-", "RB8", "-", "101", "010", "1001", "1", "税抜き合計"}},
        {"first flag of P_OPTION6 not read, P_OPTION2 and 4 untouched",
         {{"P_OPTION2", "X2"}, {"P_OPTION4", "X4"}, {"P_OPTION6", "111"}, {"P_OPTION5", "1"},
          {"P_OPTION1", "RB9"}, {"TAX_OUT", u"税抜き"_s}},
         {"RB2", "X2", "RB7", "X4", "100", "011", "0000", "-", "税込み合計"}},
    };
    // Counting starts at 11, and the part after the loop opens key(11) again as the record that
    // began with nulls. The nulls case therefore has to stay first.
    int id = 10;
    for (const Case &c : cases) {
        ++id;
        addDestination(id, QString::number(id), u"請求先"_s, 1, c.stored);
        Msg::Script s;
        auto d = dialog(key(id), QString::number(id));
        // Nothing is edited between opening and saving, so a difference from the stored values
        // comes from the load and save alone.
        ASSERT_TRUE(d->Save()) << c.what;
        EXPECT_EQ(storedSettings(id), c.saved) << c.what;
        EXPECT_TRUE(s.records.isEmpty()) << c.what;
    }
    // The boxes after loading the nulls: the designed checks do not survive.
    auto d = dialog(key(11), "11");
    for (QCheckBox *b : {d->CB6_2, d->CB7_1, d->CB7_4, d->CB_ADDRESS}) EXPECT_FALSE(b->isChecked()) << qPrintable(b->objectName());
    EXPECT_TRUE(d->RB2->isChecked());
    EXPECT_TRUE(d->RB7->isChecked());
    EXPECT_EQ(d->RB7->text(), u"現場ごと(&P)"_s);
    EXPECT_EQ(d->CB6_2->text(), u"現場(&S)"_s);
    // Ticking the address box stores "1".
    d->CB_ADDRESS->click();
    ASSERT_TRUE(d->Save());
    // Index 7 is P_OPTION8, as the list starts with P_OPTION1 at 0.
    EXPECT_EQ(storedSettings(11)[7], "1");
}

// A new destination starts from the company's invoice settings and its client.
TEST_F(Billing, NewDestinationTakesTheCompanyDefaults)
{
    exec(u"UPDATE T_KAISYA SET P_OPTION1 = 'RB3', P_OPTION2 = 'P2', P_OPTION3 = 'RB8', P_OPTION4 = 'P4',"
           " P_OPTION5 = '101', P_OPTION6 = '010', P_OPTION7 = '1001', P_OPTION8 = '1', TAX_OUT = '税込み合計',"
           " SEIKYU_FORMAT = 'A4横', SEIKYU_MEISAI_FORMAT = 'A4縦　時間内', SEIKYU_BIKOU = '  毎度ありがとうございます。 '"_s);
    // The lookups were opened in SetUp with the old company row; opening them again makes the new
    // settings available to the dialog.
    ASSERT_TRUE(lookup->Master_Open());
    auto d = dialog({}, {}, key(2));
    EXPECT_EQ(d->windowTitle(), u"請求先登録"_s);
    EXPECT_EQ(value("HASU_SYORI").toString(), u"四捨五入"_s);
    EXPECT_EQ(d->DBE_CUST_ID->text(), "K02");
    EXPECT_EQ(d->DBE_CUST_NAME->text(), u"学園"_s);
    EXPECT_EQ(value("SYOZOKU_ID").toString(), key(2));
    EXPECT_TRUE(d->RB3->isChecked());
    EXPECT_TRUE(d->RB8->isChecked());
    // Each character stands for one box: "101" ticks the first and third of the CB5 group. In
    // "010" for P_OPTION6 the second character belongs to CB6_2 and the third to CB6_3.
    EXPECT_TRUE(d->CB5_1->isChecked() && !d->CB5_2->isChecked() && d->CB5_3->isChecked());
    EXPECT_TRUE(d->CB6_2->isChecked() && !d->CB6_3->isChecked());
    EXPECT_TRUE(d->CB_ADDRESS->isChecked());
    EXPECT_EQ(d->DBC_SEIKYU_MEISAI_FORMAT->currentText(), u"A4縦　時間内"_s);
    // The new record has its key before it is saved. It is kept here to find the stored row
    // afterwards.
    const QString id = value("BASYO_ID").toString();
    set("BASYO_CD", "N1");
    set("BASYO_NAME", u"新しい請求先"_s);
    set("SEIKYUSAKI", u"学園　御中"_s);
    ASSERT_TRUE(d->Save());
    // In SQL a single null makes the whole concatenation null, so this also proves that TANTO was
    // stored as empty text: nothing stands between the last two slashes. The digits are 101, 010,
    // 1001 and 1 in a row. The note has lost the blanks that the company row has around it.
    EXPECT_EQ(committed(u"SELECT P_OPTION1 || P_OPTION2 || P_OPTION3 || P_OPTION4 || P_OPTION5 || P_OPTION6"
                          " || P_OPTION7 || P_OPTION8 || TAX_OUT || '/' || SEIKYU_BIKOU || '/' || TANTO || '/'"
                          " FROM T_BASYO WHERE BASYO_ID = '%1'"_s.arg(id)).toString(),
              u"RB3P2RB8P410101010011税込み合計/毎度ありがとうございます。//"_s);
    EXPECT_EQ(committed(u"SELECT LOG_STATE FROM T_LOG WHERE TABLE_NAME = '請求先'"_s).toString(), u"新規"_s);
}

// The copy from the client that the client dialog holds.
TEST_F(Billing, CopyFromTheClientRecord)
{
    // KEISYO is cleared to see how an addressee is built without a title. HASU_SYORI is given a
    // value that differs from the new record's default, so that copying it would show.
    exec(u"UPDATE T_CUSTMOR SET KEISYO = NULL, TEL = '03-1111', SHIMEBI = '20', TANTO = '担当A',"
           " HASU_SYORI = '切捨て' WHERE CUST_ID = :I"_s, {{u"I"_s, key(1)}});
    {
        // Opened from a list: no client record, no question.
        Msg::Script s;
        auto d = dialog();
        // The question is asked by deferred work. Running that work now makes the empty record
        // list mean that no question was due, not that it was still waiting.
        Later::runPending();
        EXPECT_TRUE(s.records.isEmpty());
        d->CANCEL_SUB();
    }
    ds::ClientDataSet &client = dm->CDS_CUSTMOR;
    // This stands in for the client dialog: the open client record is what makes the destination
    // dialog offer the copy. The parameter has to be set before the open, which uses it to select
    // the client.
    client.setParam(u"CUST_ID"_s, key(1));
    client.open();
    Msg::Script s;
    s.answer(Msg::Yes);
    auto d = dialog({}, {}, key(1));
    // The question comes up some time after the dialog is shown, so the test waits for its record
    // and then lets the remaining deferred work finish before it looks at the copied fields.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.records.isEmpty(); }, 2000));
    QCoreApplication::processEvents();
    Later::runPending();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"契約先データを転記しますか？"_s);
    EXPECT_EQ(s.records[0].icon, Msg::IconQuestion);
    EXPECT_EQ(value("BASYO_NAME").toString(), u"青井商事"_s);
    EXPECT_EQ(value("BASYO_NAME_KANA").toString(), u"あおいしょうじ"_s);
    // Name, full-width space and title are joined; with a null title the space stays at the end.
    EXPECT_EQ(value("SEIKYUSAKI").toString(), u"青井商事　"_s);
    EXPECT_EQ(value("TEL").toString(), "03-1111");
    EXPECT_EQ(value("SHIMEBI").toString(), "20");
    EXPECT_EQ(value("TANTO").toString(), u"担当A"_s);
    EXPECT_EQ(value("HASU_SYORI").toString(), u"四捨五入"_s);   // not copied
    EXPECT_EQ(d->DBE_BASYO_NAME->text(), u"青井商事"_s);
    d->CANCEL_SUB();
    client.close();
}

// A case can break a later rule as well, to show which check comes first: "blank code" has no name
// either, yet the code message must appear. The order pinned down is code, name, client,
// addressee, duplicate code, summary layout, detail layout. Each case runs in a dialog of its own
// with a new script.
TEST_F(Billing, ChecksInOrder)
{
    addDestination(1, "001", u"既存"_s, 1);
    struct Case {
        const char *what;
        QVariantMap values;
        const char *message;
    };
    // Code and name carry blanks on purpose; the last case saves this record and expects
    // "002/新規請求先" without them.
    const QVariantMap good{{"BASYO_CD", " 002 "}, {"BASYO_NAME", u" 新規請求先 "_s}, {"CUST_ID", key(1)},
                           {"SEIKYUSAKI", u"宛先"_s}, {"SEIKYU_FORMAT", u"A4縦"_s},
                           {"SEIKYU_MEISAI_FORMAT", u"A4縦"_s}};
    // Works on a copy, so the changes of one case do not reach the next.
    auto with = [&good](std::initializer_list<std::pair<const char *, QVariant>> changes) {
        QVariantMap m = good;
        for (const auto &[k, v] : changes) m[QString::fromLatin1(k)] = v;
        return m;
    };
    const Case cases[] = {
        {"blank code", with({{"BASYO_CD", "  "}, {"BASYO_NAME", QVariant()}}), "コードNoを入力して下さい。"},
        {"blank name", with({{"BASYO_NAME", " "}, {"CUST_ID", QVariant()}}),
         "請求先名を入力してください。"},
        {"no client", with({{"CUST_ID", QVariant()}, {"SEIKYUSAKI", QVariant()}}), "契約先を選択して下さい。"},
        {"deleted client", with({{"CUST_ID", key(9)}}), "契約先を選択して下さい。"},
        {"no addressee", with({{"SEIKYUSAKI", QVariant()}, {"BASYO_CD", "001"}}), "請求書の宛先を入力して下さい。"},
        {"duplicate code", with({{"BASYO_CD", "001"}, {"SEIKYU_FORMAT", QVariant()}}),
         "No： 001 はすでに登録されています。"},
        {"no summary layout", with({{"SEIKYU_FORMAT", QVariant()}, {"SEIKYU_MEISAI_FORMAT", QVariant()}}),
         "請求書の書式（合計）を選択して下さい。"},
        {"no detail layout", with({{"SEIKYU_MEISAI_FORMAT", QVariant()}}), "請求書の書式（明細）を選択して下さい。"},
        {"passes, trimmed", good, ""},
    };
    for (const Case &c : cases) {
        Msg::Script s;
        auto d = dialog();
        for (auto it = c.values.begin(); it != c.values.end(); ++it) set(qPrintable(it.key()), it.value());
        // The values were written to the data set behind the controls, so the controls are made to
        // show them before the save.
        for (DataControl *control : DataControl::controlsIn(d.get())) control->reload();
        const bool saved = d->Save();
        expectCheck(s, saved, c.message, c.what);
        if (saved)
            EXPECT_EQ(committed(u"SELECT BASYO_CD || '/' || BASYO_NAME FROM T_BASYO WHERE BASYO_CD = '002'"_s).toString(),
                      u"002/新規請求先"_s);
        // Ends the edit in the shared data set, so that the next case starts from a new record.
        d->CANCEL_SUB();
    }
    // An existing destination keeps its own code; a person in charge left
    // empty is stored as empty text.
    Msg::Script s;
    // The duplicate check must not count the record itself, or saving it unchanged would be
    // refused for code 001.
    auto d = dialog(key(1), "001");
    ASSERT_TRUE(d->Save());
    EXPECT_TRUE(s.records.isEmpty());
    // The brackets tell empty text from null. addDestination does not set TANTO, so the "[]" can
    // only come from the save.
    EXPECT_EQ(committed(u"SELECT CASE WHEN TANTO IS NULL THEN 'null' ELSE '[' || TANTO || ']' END FROM T_BASYO"
                          " WHERE BASYO_ID = '%1'"_s.arg(key(1))).toString(), "[]");
}

// Compared as text, "9" is greater than "10", and the next number would be 10, which is taken.
// Expecting 11 shows that the codes are compared as numbers.
TEST_F(Billing, Numbering)
{
    addDestination(1, "9", u"九"_s, 1);
    addDestination(2, "10", u"十"_s, 1);
    Msg::Script s;
    s.answer(Msg::Yes);
    auto d = dialog();
    // The list action works on the field that has the focus; on the code field it offers a number.
    d->DBE_CD->setFocus();
    d->A_LIST->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"コードNoを採番します。よろしいですか？"_s);
    EXPECT_EQ(value("BASYO_CD").toString(), "11");
    d->CANCEL_SUB();
}

// Moving a destination to another client moves its sites and their
// category with it, in the save's transaction.
TEST_F(Billing, ChangedClientMovesTheSites)
{
    addDestination(1, "001", u"請求先"_s, 1);
    exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, CUST_ID, SYOZOKU_ID, BASYO_ID) VALUES ('0000000001', 'G1', :C, :S, :B)"_s,
         {{u"C"_s, key(1)}, {u"S"_s, key(1)}, {u"B"_s, key(1)}});
    // The second site has the same client but another destination, key(7). It must stay where it
    // is, which shows that sites are chosen by destination and not by client.
    exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, CUST_ID, SYOZOKU_ID, BASYO_ID) VALUES ('0000000002', 'G2', :C, :S, :B)"_s,
         {{u"C"_s, key(1)}, {u"S"_s, key(1)}, {u"B"_s, key(7)}});
    // Puts all sites into one text in code order, so a single comparison covers both. Each part
    // reads code:client:category.
    const QString sites = u"SELECT LIST(GENBA_CD || ':' || CUST_ID || ':' || SYOZOKU_ID, ' ') FROM"
                            " (SELECT * FROM T_GENBA ORDER BY GENBA_CD)"_s;
    Msg::Script s;
    auto d = dialog(key(1), "001");
    DM_db_m->CDS_BASYO.edit();
    // setText takes what a user would type: the code K02 is resolved to the key of client 2, and
    // the client's category is set with it. Writing a plain value would need the key itself.
    DM_db_m->CDS_BASYO.fieldByName(u"CUST_ID"_s).setText("K02");
    EXPECT_EQ(d->DBE_CUST_NAME->text(), u"学園"_s);
    EXPECT_EQ(value("SYOZOKU_ID").toString(), key(2));
    ASSERT_TRUE(d->Save());
    EXPECT_EQ(committed(sites).toString(), "G1:" + key(2) + ':' + key(2) + " G2:" + key(1) + ':' + key(1));
    EXPECT_EQ(committed(u"SELECT CUST_ID FROM T_BASYO"_s).toString(), key(2));
    EXPECT_TRUE(s.records.isEmpty());
}

// A change by another user between opening and saving: the conflict
// message, the dialog open with its edits, nothing written.
TEST_F(Billing, ConcurrentChangeKeepsTheEdits)
{
    addDestination(1, "001", u"請求先"_s, 1);
    exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, CUST_ID, SYOZOKU_ID, BASYO_ID) VALUES ('0000000001', 'G1', :C, :C, :B)"_s,
         {{u"C"_s, key(1)}, {u"B"_s, key(1)}});
    Msg::Script s;
    // The dialog has to load the record before the other change is made, or there would be nothing
    // to conflict with.
    auto d = dialog(key(1), "001");
    set("BASYO_NAME", u"編集中"_s);
    set("CUST_ID", key(2));
    d->DBE_BASYO_NAME->reload();
    // Plays the other user. No WHERE is needed, as the test stores just one destination.
    exec(u"UPDATE T_BASYO SET BASYO_NAME = '他の人'"_s);
    d->A_COMMIT->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_TRUE(s.records[0].text.startsWith(u"登録が競合しました。"_s));
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->CommitFlg());
    EXPECT_EQ(value("BASYO_NAME").toString(), u"編集中"_s);
    EXPECT_EQ(committed(u"SELECT BASYO_NAME || '/' || CUST_ID FROM T_BASYO"_s).toString(), u"他の人/"_s + key(1));
    // The edit also changed the client, so a save that got through in part would have moved this
    // site or left a log entry. Both are checked to see that the whole save was undone.
    EXPECT_EQ(committed(u"SELECT CUST_ID FROM T_GENBA"_s).toString(), key(1));
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '請求先'"_s).toInt(), 0);
    d->CANCEL_SUB();
}

// Client restriction and typed text apply together: 学 finds B3 when all clients are allowed and
// nothing when the picker is limited to client 1. B4 must not appear even without a restriction.
TEST_F(Billing, PickerRestrictedToAClient)
{
    addDestination(1, "B1", u"青井本社"_s, 1);
    addDestination(2, "B2", u"青井支店"_s, 1);
    addDestination(3, "B3", u"学園事務局"_s, 2);
    addDestination(4, "B4", u"宙に浮いた請求先"_s, QVariant());   // no client: never listed
    struct Case { const char *client; int column; const char *text; QStringList listed; };
    const Case cases[] = {
        {"", 0, "", {"B1", "B2", "B3"}},
        {"", 1, "学", {"B3"}},
        {"1", 0, "", {"B1", "B2"}},
        {"1", 1, "学", {}},
        {"1", 2, "青井支", {"B2"}},
        {"2", 3, "学", {"B3"}},
    };
    for (const Case &c : cases) {
        TF_basyo_list p;
        // An empty client text becomes a null key, which leaves the picker unrestricted; "1"
        // becomes key(1).
        p.SetCustId(QByteArray(c.client).isEmpty() ? QString() : key(QByteArray(c.client).toInt()));
        p.BASYO_LIST_OPEN(QString());
        showActive(&p);
        p.CB_COL->setCurrentIndex(c.column);
        p.E_ID->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(codes(p), c.listed) << c.client << c.column;
    }
    // Enter on an empty list: chosen, with no key.
    TF_basyo_list p;
    expectEmptyChoice(p);
    // Registration order: by client key, then by own key.
    main->SortOrder = u"登録順"_s;
    // Code order would put A5 first. By key it follows B1 and B2 of the same client (1, 2, 5), and
    // B3 comes last because its client has the higher key.
    addDestination(5, "A5", u"青井別館"_s, 1);
    TF_basyo_list q;
    q.BASYO_LIST_OPEN(QString());
    EXPECT_EQ(codes(q), (QStringList{"B1", "B2", "A5", "B3"}));
}

// The picker's maintenance: a new destination starts with the picker's
// client; a delete goes through the reference check and the log.
TEST_F(Billing, PickerAddsAndDeletes)
{
    // Keys above those the new destination draws.
    addDestination(101, "B1", u"青井本社"_s, 1);
    addDestination(102, "B2", u"青井支店"_s, 1);
    // Makes B1 a destination that is in use, while B2 stays free to be deleted.
    exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, CUST_ID, BASYO_ID) VALUES ('0000000001', 'G1', :C, :B)"_s,
         {{u"C"_s, key(1)}, {u"B"_s, key(101)}});
    TF_basyo_list p;
    p.SetCustId(key(1));
    p.BASYO_LIST_OPEN(QString());
    showActive(&p);
    // Puts the cursor on B2, so that the check after the insert can tell whether it was kept.
    p.list().locate(u"BASYO_ID"_s, key(102));
    {
        Msg::Script s;
        QString shownClient;
        // Runs in place of the user when the editor opens. It has to show the dialog itself and
        // hand back its result, from which the picker learns whether the record was saved. The
        // client name is read before the client is changed, as it is the preset that matters.
        s.dialog([&](QDialog *d) {
            auto *e = static_cast<TF_basyo_sub *>(d);
            e->show();
            shownClient = e->DBE_CUST_NAME->text();
            set("BASYO_CD", "B0");
            set("BASYO_NAME", u"学園分室"_s);
            set("SEIKYUSAKI", u"学園分室"_s);
            set("CUST_ID", key(2));
            e->A_COMMITExecute();
            return e->result();
        });
        p.A_INSERTExecute();
        EXPECT_EQ(shownClient, u"青井商事"_s);
        EXPECT_EQ(committed(u"SELECT CUST_ID FROM T_BASYO WHERE BASYO_CD = 'B0'"_s).toString(), key(2));
        EXPECT_EQ(codes(p), (QStringList{"B1", "B2"}));   // saved under another client
        // The new row is not in the restricted list, so the cursor has to be back on the row it
        // stood on before.
        EXPECT_EQ(p.list().fieldByName(u"BASYO_CD"_s).asString(), "B2");
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    {
        // Still referenced by a site: the check's refusal.
        Msg::Script s;
        // No answer is queued here. The one message is the refusal, and both rows stay listed.
        p.list().locate(u"BASYO_ID"_s, key(101));
        p.A_DELETEExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(codes(p).size(), 2);
    }
    Msg::Script s;
    s.answer(Msg::Yes);
    p.list().locate(u"BASYO_ID"_s, key(102));
    p.A_DELETEExecute();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"B2 青井支店 を削除してよろしいですか？"_s);
    EXPECT_EQ(codes(p), QStringList{"B1"});
    // Two deletes were tried, but only the one that went through is logged.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '請求先' AND LOG_STATE = '削除'"_s).toInt(), 1);
}

// The billing-destination field of a site lists the site's client's destinations.
TEST_F(Billing, SiteDestinationFieldFollowsTheClient)
{
    addDestination(1, "B1", u"青井本社"_s, 1);
    addDestination(2, "B11", u"学園事務局"_s, 2);
    ds::ClientDataSet &site = dm->CDS_GENBA;
    // With an empty key no stored site is loaded; the appended record is only used to try out the
    // field.
    site.setParam(u"GENBA_ID"_s, QString());
    site.open();
    site.append();
    // Has to be set before text is entered in the destination field, because the search is
    // narrowed by the site's client.
    site.fieldByName(u"CUST_ID"_s).setValue(key(1));
    ds::Field &f = site.fieldByName(u"BASYO_ID"_s);
    QStringList listed;
    Msg::Script s;
    // Notes what the picker offers and then turns it down, so the field must stay null. Only this
    // one dialog is scripted: if a later entry opened a picker too, it would count as unexpected.
    s.dialog([&listed](QDialog *d) {
        listed = codes(*static_cast<PickerDialog *>(d));
        return int(QDialog::Rejected);
    });
    f.setText("b");   // "B1" and "B11" start with it: the picker, narrowed to the client
    EXPECT_EQ(listed, QStringList{"B1"});
    EXPECT_TRUE(f.isNull());
    f.setText("b1");    // the first row's code is the text: taken
    EXPECT_EQ(f.asString(), key(1));
    // The field stores the key but displays the code.
    EXPECT_EQ(f.displayText(), "B1");
    // Without a client every destination is listed; the site takes its client.
    site.fieldByName(u"CUST_ID"_s).clear();
    f.setText("b11");
    EXPECT_EQ(f.asString(), key(2));
    EXPECT_EQ(site.fieldByName(u"CUST_ID"_s).asString(), key(2));
    EXPECT_EQ(s.unexpectedCount(), 0);
    // Drops the appended site before the data set is closed, so nothing of it is stored.
    site.cancel();
    site.close();
}

// Not a test: the picker over 10,000 destinations, against the bare query.
TEST_F(Billing, PickerBenchmark)
{
    // Skipped in normal runs, since filling the table takes time and the result is a measurement,
    // not a check.
    if (qEnvironmentVariableIsEmpty("RAVOMENDA_BENCH")) GTEST_SKIP() << "set RAVOMENDA_BENCH=1";
    insertTenThousand(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, BASYO_NAME_KANA, CUST_ID)"
                        " VALUES (:I, :C, :N, :K, :P)"_s,
                      u"請求先"_s);
    TF_basyo_list p;
    // The bare query has the order by client code and destination code spelled out, so that both
    // sides of the comparison sort the rows.
    benchmarkPicker(p, TF_basyo_list::baseQuery() + u" AND B. BASYO_ID IS NOT NULL ORDER BY C. CUST_CD, B. BASYO_CD"_s,
                    [&p] { p.BASYO_LIST_OPEN(QString()); });
}

}
