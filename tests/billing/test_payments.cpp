// Payment slips in the billing module: numbering, the kind check, the
// destination entry, the slip save and delete with their log rows, and the
// receivables' outstanding amount.
#include "SeikyuFixture.h"

#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

namespace {

// Takes payment slips through their whole life against the fixture's database. A slip number is
// drawn, the line dataset is opened on it, lines are posted in memory, and NYUKIN_COMMIT or
// NYUKIN_DELETE turns them into changes of T_NYUKIN with matching rows in T_LOG. The checks on
// stored data read both tables back with SQL instead of asking the dataset. Destinations are
// chosen through a scripted picker whose script is a member, so a test sets the answer first and
// reads what was asked afterwards.
class Payments : public SeikyuFixture {
protected:
    void SetUp() override
    {
        SeikyuFixture::SetUp();
        // The factory notes the client it was asked for and builds the picker over the basyoPicker
        // member, so a test can change its rows or answer between two entries and then read listed
        // and shown.
        seikyu->nyukinBasyoPicker = [this](const QString &custId) {
            pickerClients << custId;
            return std::make_unique<ScriptedPicker>(basyoPicker);
        };
        // The code C1 leads to the key Client that the picker gets, and the name turns up as the
        // remark of the log rows of a save.
        seikyu->SetNyukinCustomer(u"C1"_s, u"東和建設"_s);
    }

    ds::ClientDataSet &lines() { return seikyu->CDS_NYUKIN; }

    // A new slip opened empty; its number.
    QString newSlip()
    {
        const QString slip = seikyu->newSlipNumber();
        // The number has to be set before lines are appended, since an appended line already
        // carries it as N_GROUP_ID.
        seikyu->SetNGroupId(slip);
        open({&lines()}, "N_GROUP_ID", slip);
        return slip;
    }
    void addLine(const QString &kind, double amount, const QString &basyo = Destination)
    {
        lines().append();
        set(lines(), "BASYO_ID", basyo);
        set(lines(), "NYUKIN_KUBUN", kind);
        set(lines(), "NYUKIN_TOTAL", amount);
        lines().post();
    }
    // The default carries a time, 15:30, which the save drops: the stored payment date is compared
    // with midnight.
    bool save(const QDateTime &when = QDateTime(QDate(2011, 1, 20), QTime(15, 30)), int y = 2011, int m = 1)
    {
        return seikyu->NYUKIN_COMMIT(y, m, when, Client, Category);
    }
    // "N_GROUP_ID/NYUKIN_ID/LOG_STATE/BIKOU" of the payment log rows.
    QStringList paymentLog()
    {
        QStringList out;
        for (const QVariantMap &r : rows(u"SELECT P_KEI1, P_KEI2, LOG_STATE, BIKOU FROM T_LOG"
                                           " WHERE TABLE_NAME = '入金' ORDER BY LOG_ID"_s))
            out << r.value("P_KEI1").toString() + u'/' + r.value("P_KEI2").toString() + u'/'
                       + r.value("LOG_STATE").toString() + u'/' + r.value("BIKOU").toString();
        return out;
    }

    PickerScript basyoPicker;
    QStringList pickerClients;
};

TEST_F(Payments, SlipNumbersArePlainTextAndLineKeysTenDigits)
{
    // A generator hands out its value plus one: 56 gives slip 57, and 122 gives line key 123,
    // filled with zeros to ten digits.
    sql(u"SET GENERATOR GEN_N_GROUP_ID TO 56"_s);
    sql(u"SET GENERATOR GEN_NYUKIN_ID TO 122"_s);
    EXPECT_EQ(newSlip(), u"57"_s);
    lines().append();
    EXPECT_EQ(get(lines(), "NYUKIN_ID"), u"0000000123"_s);
    EXPECT_EQ(get(lines(), "N_GROUP_ID"), u"57"_s);
    lines().cancel();

    // Slip "10" comes before slip "9" in text order.
    for (const char *slip : {"9", "10"})
        sql(u"INSERT INTO T_NYUKIN (NYUKIN_ID, N_GROUP_ID) VALUES ('%1', '%2')"_s
                .arg(u"00000009"_s + QString::fromLatin1(slip).rightJustified(2, u'0'), QLatin1String(slip)));
    // The two rows have the keys 0000000009 and 0000000010, so key order would put slip 9 first;
    // compared character by character, 1 sorts before 9.
    const auto ordered = rows(u"SELECT N_GROUP_ID FROM T_NYUKIN ORDER BY N_GROUP_ID"_s);
    ASSERT_EQ(ordered.size(), 2);
    EXPECT_EQ(ordered[0].value("N_GROUP_ID"), u"10"_s);
}

TEST_F(Payments, OnlyTheNineKindsPost)
{
    newSlip();
    // The accepted kinds come from the module's own list, so this loop follows a change of that
    // list; the size check after it pins the count.
    for (const QString &kind : TDM_db_seikyu::NyukinKinds()) {
        SCOPED_TRACE(kind.toStdString());
        messagesShown().clear();
        addLine(kind, 1000);
        EXPECT_TRUE(warnings().isEmpty());
        EXPECT_EQ(lines().state(), ds::DataSetState::Browse);
    }
    EXPECT_EQ(TDM_db_seikyu::NyukinKinds().size(), 9);
    // Empty, a leading blank, a trailing blank and a word outside the list: the kind is compared
    // as it stands, without trimming.
    for (const QString &kind : {QString(), u" 現金"_s, u"現金 "_s, u"預金"_s}) {
        SCOPED_TRACE(kind.toStdString());
        messagesShown().clear();
        lines().append();
        set(lines(), "NYUKIN_KUBUN", kind);
        EXPECT_THROW(lines().post(), ds::Abort);
        EXPECT_EQ(warnings(), QStringList{TDM_db_seikyu::badKindText()});
        // A refused post leaves the line in Insert, open to correction, so it has to be cancelled
        // before the next append.
        EXPECT_EQ(lines().state(), ds::DataSetState::Insert);
        lines().cancel();
    }
}

TEST_F(Payments, DestinationEntryGoesThroughThePickerOfTheSlipsClient)
{
    newSlip();
    lines().append();
    ds::Field &basyo = lines().fieldByName(u"BASYO_ID"_s);

    // An exact code is taken at once; the text is upper-cased first.
    basyoPicker.rows = {{u"B1"_s, Destination}};
    // Blanks around the code go as well: " b1 " is listed as B1, equals the first row's code and
    // gives that row's key without a choice.
    basyo.setText(u" b1 "_s);
    EXPECT_EQ(basyo.asString(), Destination);
    EXPECT_EQ(basyoPicker.listed, QStringList{u"B1"_s});
    EXPECT_TRUE(basyoPicker.shown.isEmpty());
    EXPECT_EQ(pickerClients, QStringList{Client});
    EXPECT_EQ(basyo.text(), u"B1"_s);

    // A prefix shows the picker with it; its choice is taken, a cancel keeps the line's destination.
    basyoPicker.answer = OtherDestination;
    basyo.setText(u"B"_s);
    EXPECT_EQ(basyo.asString(), OtherDestination);
    EXPECT_EQ(basyoPicker.shown, QStringList{u"B"_s});
    basyoPicker.answer.reset();
    basyo.setText(u"B"_s);
    EXPECT_EQ(basyo.asString(), OtherDestination);

    // An empty text clears without a picker; an unknown client code leaves it unrestricted.
    basyo.setValue(Destination);
    basyo.setText(QString());
    EXPECT_TRUE(basyo.isNull());
    seikyu->SetNyukinCustomer(u"ZZ"_s, QString());
    basyo.setText(u"B1"_s);
    EXPECT_EQ(pickerClients.last(), QString());
    lines().cancel();
}

TEST_F(Payments, SaveWritesTheSlipValuesOnEveryLineWithOneLogRowEach)
{
    const QString slip = newSlip();
    addLine(u"振込"_s, 50000);
    addLine(u"手数料"_s, 440, OtherDestination);
    addLine(u"現金"_s, 1000);
    EXPECT_EQ(get(lines(), "SUM_NYUKIN_TOTAL").toDouble(), 51440);
    ASSERT_TRUE(save());

    const auto stored = rows(u"SELECT * FROM T_NYUKIN ORDER BY NYUKIN_ID"_s);
    ASSERT_EQ(stored.size(), 3);
    QStringList keys;
    for (const QVariantMap &r : stored) {
        keys << r.value("NYUKIN_ID").toString();
        EXPECT_EQ(r.value("N_GROUP_ID"), slip);
        EXPECT_EQ(r.value("CUST_ID"), Client);
        EXPECT_EQ(r.value("C_SYOZOKU_ID"), Category);
        EXPECT_EQ(r.value("NYUKIN_DATE").toDateTime(), QDateTime(QDate(2011, 1, 20), QTime(0, 0)));
        EXPECT_EQ(r.value("SEIKYU_Y").toInt(), 2011);
        EXPECT_EQ(r.value("SEIKYU_M").toInt(), 1);
    }
    EXPECT_EQ(stored[1].value("BASYO_ID"), OtherDestination);
    QStringList expected;
    for (const QString &k : keys) expected << slip + u'/' + k + u"/新規/東和建設"_s;
    EXPECT_EQ(paymentLog(), expected);
    EXPECT_EQ(lines().changeCount(), 0);

    // A second save with another client and month rewrites the untouched lines too.
    sql(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('0000000109', 'C9', '北星')"_s);
    open({&lines()}, "N_GROUP_ID", slip);   // as the slip dialog opens it again
    lines().first();
    lines().edit();
    set(lines(), "NYUKIN_TOTAL", 52000);
    lines().post();
    // Just the first line was edited, yet all three take the new client, month and date, and the
    // empty category is stored as null. The log gets one row more, 3 + 1 = 4: untouched lines are
    // rewritten without an entry.
    ASSERT_TRUE(seikyu->NYUKIN_COMMIT(2010, 12, QDateTime(QDate(2011, 1, 21), QTime(9, 0)), u"0000000109"_s, QString()));
    for (const QVariantMap &r : rows(u"SELECT * FROM T_NYUKIN"_s)) {
        EXPECT_EQ(r.value("CUST_ID"), u"0000000109"_s);
        EXPECT_TRUE(r.value("C_SYOZOKU_ID").isNull());
        EXPECT_EQ(r.value("NYUKIN_DATE").toDateTime().date(), QDate(2011, 1, 21));
        EXPECT_EQ(r.value("SEIKYU_M").toInt(), 12);
    }
    EXPECT_EQ(paymentLog().size(), 4);
    EXPECT_TRUE(paymentLog().last().contains(u"/編集/"_s));
}

TEST_F(Payments, ALineChangedMeanwhileFailsTheWholeSave)
{
    const QString slip = newSlip();
    addLine(u"振込"_s, 50000);
    addLine(u"現金"_s, 1000);
    ASSERT_TRUE(save());
    open({&lines()}, "N_GROUP_ID", slip);
    // Changes the stored row behind the dataset, which still holds 1000 as the old value, so the
    // update of that line no longer fits.
    sql(u"UPDATE T_NYUKIN SET NYUKIN_TOTAL = 7 WHERE NYUKIN_TOTAL = 1000"_s);
    lines().last();
    lines().edit();
    set(lines(), "NYUKIN_TOTAL", 2000);
    lines().post();
    addLine(u"値引"_s, 300);

    EXPECT_FALSE(save(QDateTime(QDate(2011, 1, 25), QTime(0, 0))));
    // All or nothing: the new 300 line is not stored, no row has the date of the 25th, and the log
    // keeps the two rows of the first save, with none left pending.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NYUKIN"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NYUKIN WHERE NYUKIN_DATE = '2011-01-25'"_s), 0);
    EXPECT_EQ(paymentLog().size(), 2);
    EXPECT_EQ(dm->CDS_LOG.changeCount(), 0);
    // The edits stay pending for another try.
    EXPECT_GT(lines().changeCount(), 0);
}

TEST_F(Payments, DeletedLinesAndWholeSlips)
{
    const QString slip = newSlip();
    addLine(u"振込"_s, 100);
    addLine(u"振込"_s, 200);
    addLine(u"振込"_s, 300);
    ASSERT_TRUE(save());
    QStringList keys;
    for (const QVariantMap &r : rows(u"SELECT NYUKIN_ID FROM T_NYUKIN ORDER BY NYUKIN_ID"_s))
        keys << r.value("NYUKIN_ID").toString();

    // One line deleted in the slip is applied at the save.
    open({&lines()}, "N_GROUP_ID", slip);
    lines().first();
    lines().deleteRecord();
    ASSERT_TRUE(save());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NYUKIN"_s), 2);
    EXPECT_EQ(paymentLog().last(), slip + u'/' + keys[0] + u"/削除/東和建設"_s);

    // The whole slip: every line with a log row of its own.
    const int before = paymentLog().size();
    ASSERT_TRUE(seikyu->NYUKIN_DELETE(slip, u"東和建設　伝票"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NYUKIN"_s), 0);
    EXPECT_EQ(paymentLog().mid(before), (QStringList{slip + u'/' + keys[1] + u"/削除/東和建設　伝票"_s,
                                                     slip + u'/' + keys[2] + u"/削除/東和建設　伝票"_s}));

    // An open transaction refuses both writes.
    dm->SQLC_DB.startTransaction();
    EXPECT_FALSE(seikyu->NYUKIN_DELETE(slip, QString()));
    EXPECT_FALSE(save());
    dm->SQLC_DB.rollback();
}

TEST_F(Payments, ASlipNeverSavedLeavesNoRowAndItsNumberIsUsedUp)
{
    const QString first = newSlip();
    addLine(u"現金"_s, 100);
    // Drops the appended line from the pending changes, so the save has nothing to write and still
    // reports success.
    lines().cancelUpdates();
    ASSERT_TRUE(save());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NYUKIN"_s), 0);
    // The generator does not go back when a slip is given up, so the next number is one higher.
    EXPECT_EQ(newSlip().toInt(), first.toInt() + 1);
}

TEST_F(Payments, OutstandingAmountIsNullWhenPaidInFull)
{
    ds::ClientDataSet &r = seikyu->CDS_MISYU;
    r.open();
    EXPECT_TRUE(r.isEmpty());
    const struct {
        double billed, paid;
        QVariant rest;
    } cases[] = {{10000, 10000, QVariant()}, {10000, 12000, -2000.0}, {10000.5, 0, 10000.5}};
    // 10000 - 10000 gives null instead of 0, 10000 - 12000 gives -2000 for an overpayment, and the
    // unpaid 10000.5 keeps its fraction.
    for (const auto &c : cases) {
        r.append();
        set(r, "SEIKYU_ID", u"0000000001"_s);
        set(r, "S_GOKEI", c.billed);
        set(r, "N_GOKEI", c.paid);
        r.post();
        EXPECT_EQ(get(r, "MISYU"), c.rest);
    }
    // The null row adds nothing, which leaves 8000.5.
    EXPECT_EQ(get(r, "SUM_MISYU").toDouble(), 10000.5 - 2000.0);
    r.setIndexFieldNames(u"S_GOKEI"_s);
    r.close();
    EXPECT_TRUE(r.indexFieldNames().isEmpty());
}

}
