/*
 * Tests how client, billing destination, site and history records behave in the main data module,
 * from defaults on append to saving and deleting. Each test first commits its rows or settings
 * with sql(), loads the lookup module with Master_Open() where choices depend on it, and then
 * edits data sets as a form would. Setting a key field is expected to fill or clear the fields
 * that depend on it. Saves and deletes are checked against committed table counts and T_LOG, not
 * only against the data sets.
 */
#include "ClientFixture.h"

#include <QMap>

#include <functional>

namespace {

// Keys are ten-character, zero-padded strings, the same width the tests expect of generated keys.
const QString C1 = QStringLiteral("0000000101");
const QString C2 = QStringLiteral("0000000102");
const QString B1 = QStringLiteral("0000000201");
const QString B2 = QStringLiteral("0000000202");
const QString K1 = QStringLiteral("0000000011");   // client categories
const QString K2 = QStringLiteral("0000000012");

QVariant at(int h, int m) { return QDateTime(QDate(1899, 12, 31), QTime(h, m)); }

class ClientData : public ClientFixture {
protected:
    // Two clients of two categories, each with one billing destination.
    void seedClients()
    {
        sql(QStringLiteral("INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '11', '官公庁')").arg(K1));
        sql(QStringLiteral("INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '12', '民間')").arg(K2));
        sql(QStringLiteral("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', '1', '東京商事', '%2')").arg(C1, K1));
        sql(QStringLiteral("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', '2', '大阪物産', '%2')").arg(C2, K2));
        sql(QStringLiteral("INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SYOZOKU_ID) VALUES ('%1', '1', '東京商事本社', '%2', '%3')").arg(B1, C1, K1));
        sql(QStringLiteral("INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SYOZOKU_ID) VALUES ('%1', '2', '大阪物産本社', '%2', '%3')").arg(B2, C2, K2));
        sql(QStringLiteral("INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA, G_TANKA) VALUES ('0000000001', '1', 'カラーコーン', 1234.5678, 800)"));
        // G_TANKA is left out on purpose: the second item shows that a missing cost price gives a
        // null cost amount, not zero.
        sql(QStringLiteral("INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA) VALUES ('0000000002', '2', '誘導灯', 1500)"));
        sql(QStringLiteral("INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME) VALUES ('0000000001', '1', '現場手当')"));
    }
};

// Checks what append() alone puts into a record. Settings are changed to unusual values first, so
// a match shows that the value was copied from the company or board row and is not a fixed word.
TEST_F(ClientData, NewRecordsTakeTheirDefaults)
{
    // KEKKIN_RITSU is set although no field is expected to take it: K_KEKKIN_RITSU must still be
    // null in the new site below.
    sql(QStringLiteral("UPDATE T_KAISYA SET P_OPTION1 = 'RB2', P_OPTION3 = 'RB7', TAX_OUT = '税込み合計',"
                       " SEIKYU_BIKOU = '毎度ありがとうございます', SEIKYU_MEISAI_FORMAT = 'A4縦　時間内',"
                       " HAYADE_RITSU = 1.3, SOTAI_RITSU_F = 0.9, KEKKIN_RITSU = 0.5"));
    sql(QStringLiteral("UPDATE T_KADO_KAKUNIN SET Y_SYUTSUDO_MIN = 45"));
    ASSERT_TRUE(lookup->Master_Open());

    open({&dm->CDS_CUSTMOR}, "CUST_ID", QString());
    dm->CDS_CUSTMOR.append();
    // The key is generated, so only its width can be checked.
    EXPECT_EQ(get(dm->CDS_CUSTMOR, "CUST_ID").toString().size(), 10);
    EXPECT_EQ(get(dm->CDS_CUSTMOR, "KEISYO").toString(), QStringLiteral("御中"));
    EXPECT_EQ(get(dm->CDS_CUSTMOR, "HASU_SYORI").toString(), QStringLiteral("四捨五入"));

    // A billing destination copies the company's invoice settings.
    open({&dm->CDS_BASYO}, "BASYO_ID", QString());
    ds::ClientDataSet &b = dm->CDS_BASYO;
    b.append();
    EXPECT_EQ(get(b, "BASYO_ID").toString().size(), 10);
    EXPECT_EQ(get(b, "HASU_SYORI").toString(), QStringLiteral("四捨五入"));
    EXPECT_EQ(get(b, "P_OPTION1").toString(), QStringLiteral("RB2"));
    // This option and P_OPTION5 and P_OPTION8 are not written by the test, so their values come
    // from defaults that exist without it.
    EXPECT_EQ(get(b, "P_OPTION2").toString(), QStringLiteral("1"));
    EXPECT_EQ(get(b, "P_OPTION3").toString(), QStringLiteral("RB7"));
    EXPECT_EQ(get(b, "P_OPTION5").toString(), QStringLiteral("000"));
    EXPECT_EQ(get(b, "P_OPTION8").toString(), QStringLiteral("1"));
    EXPECT_EQ(get(b, "TAX_OUT").toString(), QStringLiteral("税込み合計"));
    EXPECT_EQ(get(b, "SEIKYU_BIKOU").toString(), QStringLiteral("毎度ありがとうございます"));
    EXPECT_EQ(get(b, "SEIKYU_FORMAT").toString(), QStringLiteral("A4縦"));
    EXPECT_EQ(get(b, "SEIKYU_MEISAI_FORMAT").toString(), QStringLiteral("A4縦　時間内"));
    EXPECT_TRUE(get(b, "KAISHI_ZANDAKA").isNull());

    // A site: fixed words, the company's rates and night window, the board's minutes.
    openSite(QString());
    ds::ClientDataSet &g = dm->CDS_GENBA;
    g.append();
    EXPECT_EQ(get(g, "GENBA_ID").toString().size(), 10);
    EXPECT_EQ(get(g, "HASU_SYORI").toString(), QStringLiteral("四捨五入"));
    EXPECT_EQ(get(g, "END_FLG").toString(), QStringLiteral("契約期間中"));
    for (const char *day : {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"})
        EXPECT_EQ(get(g, day).toString(), QStringLiteral("○")) << day;
    EXPECT_EQ(get(g, "KADO_KAKUNIN_FLG").toString(), QStringLiteral("1"));
    // Comes from T_KADO_KAKUNIN, unlike the rates below, which follow T_KAISYA.
    EXPECT_EQ(get(g, "Y_SYUTSUDO_MIN").toInt(), 45);
    EXPECT_DOUBLE_EQ(get(g, "K_HAYADE_RITSU").toDouble(), 1.3);
    // The test sets no such rate, so 1.5 has to come from what a fresh database or the module
    // supplies.
    EXPECT_DOUBLE_EQ(get(g, "K_ZANGYO60_RITSU").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(get(g, "K_SOTAI_RITSU_F").toDouble(), 0.9);
    // Only the time of day is compared, as the date part of the stored value has no bearing on the
    // night window.
    EXPECT_EQ(get(g, "SHINYA_S_TIME").toDateTime().time(), QTime(22, 0));
    EXPECT_EQ(get(g, "SHINYA_E_TIME").toDateTime().time(), QTime(5, 0));
    // These must stay null, so that a new site does not look as if someone had chosen a value for
    // them.
    for (const char *unset : {"K_KEKKIN_RITSU", "K_KEKKIN_RITSU_F", "S_KYUKEI_CAL_FLG", "K_KYUKEI_CAL_FLG"})
        EXPECT_TRUE(get(g, unset).isNull()) << unset;

    // Satellites take the site and a key of their own.
    const QVariant site = get(g, "GENBA_ID");
    // The site row is still being inserted and has not been posted, so the satellites must pick up
    // its key from the record under edit. Each one is cancelled after the check and leaves no
    // pending row behind.
    for (auto [d, key] : {std::pair{&dm->CDS_G_S_BETTO, "S_B_ID"}, std::pair{&dm->CDS_G_S_BETTO_TSUKI, "S_B_TSUKI_ID"},
                          std::pair{&dm->CDS_G_K_TEATE, "K_T_ID"}}) {
        d->append();
        EXPECT_EQ(get(*d, "GENBA_ID"), site) << key;
        EXPECT_EQ(get(*d, key).toString().size(), 10) << key;
        d->cancel();
    }
    open({&dm->CDS_TAIO_RIREKI}, "RIREKI_ID", QString());
    dm->CDS_TAIO_RIREKI.append();
    EXPECT_EQ(get(dm->CDS_TAIO_RIREKI, "RIREKI_ID").toString().size(), 10);
}

// Follows the chain of choices: a client decides the category of a billing destination, and a
// billing destination decides both client and category of a site.
TEST_F(ClientData, TheBillingDestinationChoosesClientAndCategory)
{
    // Seeded before Master_Open(), because the choices below are resolved from the copies which
    // that call loads.
    seedClients();
    ASSERT_TRUE(lookup->Master_Open());
    open({&dm->CDS_BASYO}, "BASYO_ID", QString());
    ds::ClientDataSet &b = dm->CDS_BASYO;
    b.append();
    set(b, "CUST_ID", C2);
    EXPECT_EQ(get(b, "SYOZOKU_ID").toString(), K2);
    EXPECT_EQ(get(b, "CUST_CD").toString(), QStringLiteral("2"));
    EXPECT_EQ(get(b, "CUST_NAME").toString(), QStringLiteral("大阪物産"));
    set(b, "CUST_ID", QStringLiteral("0000000099"));   // not in the copy
    // An unknown client must clear the category. Keeping K2 from the step before would pair the
    // record with a category that belongs to another client.
    EXPECT_TRUE(get(b, "SYOZOKU_ID").isNull());

    openSite(QString());
    ds::ClientDataSet &g = dm->CDS_GENBA;
    g.append();
    set(g, "BASYO_ID", B1);
    EXPECT_EQ(get(g, "CUST_ID").toString(), C1);
    EXPECT_EQ(get(g, "SYOZOKU_ID").toString(), K1);
    set(g, "BASYO_ID", B2);   // a destination of another client
    // Choosing again must replace both values, not just fill empty ones: B1 gave C1 and K1, B2
    // gives C2 and K2.
    EXPECT_EQ(get(g, "CUST_ID").toString(), C2);
    EXPECT_EQ(get(g, "SYOZOKU_ID").toString(), K2);
    EXPECT_EQ(get(g, "BASYO_NAME").toString(), QStringLiteral("大阪物産本社"));
    set(g, "BASYO_ID", QVariant());
    // Clearing the destination takes the derived client and category with it.
    EXPECT_TRUE(get(g, "CUST_ID").isNull());
    EXPECT_TRUE(get(g, "SYOZOKU_ID").isNull());
    set(g, "G_SYOZOKU_ID", QStringLiteral("0000000002"));
    // The seeded categories have codes 11 and 12, so this key and its code 2 rely on a row that
    // exists without seeding.
    EXPECT_EQ(get(g, "G_SYOZOKU_CD").toString(), QStringLiteral("2"));
}

// KADO_JIKAN is computed from START_TIME and END_TIME and is null unless both are present.
TEST_F(ClientData, WorkingHoursOfTheSiteRecord)
{
    ASSERT_TRUE(lookup->Master_Open());
    openSite(QString());
    ds::ClientDataSet &g = dm->CDS_GENBA;
    g.append();
    EXPECT_TRUE(get(g, "KADO_JIKAN").isNull());
    // An end that is not later than the start falls on the next day. 08:00 to 17:00 gives 9; 22:00
    // to 06:00 gives -16 + 24 = 8; equal times give 0 + 24 = 24, a full day and not zero.
    struct Case { const char *start, *end; double hours; } cases[] = {
        {"08:00:00", "17:00:00", 9}, {"22:00:00", "06:00:00", 8}, {"09:00:00", "09:00:00", 24}};
    // The cases share one record, so each also shows that the hours are computed again when the
    // times change.
    for (const Case &c : cases) {
        type(g, "START_TIME", QString::fromLatin1(c.start));
        type(g, "END_TIME", QString::fromLatin1(c.end));
        EXPECT_DOUBLE_EQ(get(g, "KADO_JIKAN").toDouble(), c.hours) << c.start;
    }
    // The last case left 24 hours in the record; whole hours are shown without decimals.
    EXPECT_EQ(g.fieldByName(QStringLiteral("KADO_JIKAN")).displayText(), QStringLiteral("24"));
    // An entry mask with no digits counts as an empty time, so the hours go back to null and do
    // not keep the 24.
    type(g, "END_TIME", QStringLiteral("  :  :  "));
    EXPECT_TRUE(get(g, "KADO_JIKAN").isNull());
}

// Runs the same price and amount rules over both item sets, then the check that stops an allowance
// from being posted without its OUT_KUBUN.
TEST_F(ClientData, ExtraItemsAndAllowances)
{
    seedClients();
    ASSERT_TRUE(lookup->Master_Open());
    openSite(QString());
    dm->CDS_GENBA.append();
    for (ds::ClientDataSet *items : {&dm->CDS_G_S_BETTO, &dm->CDS_G_S_BETTO_TSUKI}) {
        items->append();
        set(*items, "TANKA", 99);                         // typed prices are replaced by the item's
        set(*items, "BETTO_ID", QStringLiteral("0000000001"));
        // Choosing the item overwrites the 99 set just before, so the order of entry matters: a
        // price of one's own has to be entered after the item.
        EXPECT_DOUBLE_EQ(get(*items, "TANKA").toDouble(), 1234.5678);
        EXPECT_DOUBLE_EQ(get(*items, "G_TANKA").toDouble(), 800.0);
        EXPECT_EQ(get(*items, "BETTO_NAME").toString(), QStringLiteral("カラーコーン"));
        // With a price but no quantity yet, the amount is null, not 0.
        EXPECT_TRUE(get(*items, "KIN").isNull());
        type(*items, "SU", QStringLiteral("2.5"));
        // 2.5 x 1234.5678 = 3086.4195, kept to four decimals with no rounding to whole yen; the
        // cost side gives 2.5 x 800 = 2000.
        EXPECT_DOUBLE_EQ(get(*items, "KIN").toDouble(), 3086.4195);
        EXPECT_DOUBLE_EQ(get(*items, "G_KIN").toDouble(), 2000.0);
        EXPECT_EQ(items->fieldByName(QStringLiteral("KIN")).displayText(), QStringLiteral("3,086.4195"));
        set(*items, "BETTO_ID", QStringLiteral("0000000002"));   // no cost price
        // The quantity of 2.5 survives the change of item: 2.5 x 1500 = 3750. The old cost price
        // of 800 must not survive, or G_KIN would still show 2000.
        EXPECT_DOUBLE_EQ(get(*items, "KIN").toDouble(), 3750.0);
        EXPECT_TRUE(get(*items, "G_KIN").isNull());
        set(*items, "BETTO_ID", QVariant());
        // Clearing the item clears its price, and a null price makes the amount null even though a
        // quantity is there.
        EXPECT_TRUE(get(*items, "TANKA").isNull());
        EXPECT_TRUE(get(*items, "KIN").isNull());
        type(*items, "SU", QString());
        EXPECT_TRUE(get(*items, "G_KIN").isNull());
        // Drops the unfinished row, so nothing is pending when the next set has its turn.
        items->cancel();
    }

    ds::ClientDataSet &a = dm->CDS_G_K_TEATE;
    a.append();
    set(a, "TEATE_ID", QStringLiteral("0000000001"));
    type(a, "OUT_KUBUN", QStringLiteral("全員の隊員"));
    // The text is close to a choice but is not one, so the field takes nothing and stays null.
    EXPECT_TRUE(get(a, "OUT_KUBUN").isNull());
    // post() is refused by an exception after the warning has been shown.
    EXPECT_THROW(a.post(), ds::Abort);
    // Counts the messages of the whole test, so it also shows that the item steps above raised
    // none.
    ASSERT_EQ(messagesShown().size(), 1);
    EXPECT_EQ(messagesShown().first().first, messages::Kind::Warning);
    EXPECT_EQ(messagesShown().first().second, QStringLiteral("計上区分を選択してください。"));
    // The refused row stays in insert state with its entries, which lets the user correct the one
    // field and post again, as the next lines do.
    EXPECT_EQ(a.state(), ds::DataSetState::Insert);
    type(a, "OUT_KUBUN", QStringLiteral("該当する隊員"));
    a.post();
    EXPECT_EQ(a.recordCount(), 1);
    EXPECT_EQ(get(a, "TEATE_NAME").toString(), QStringLiteral("現場手当"));
}

// Checks the text columns which the list data sets compute for each row, with full, partial and
// absent source columns.
TEST_F(ClientData, ListsComputeAddressAndPaymentDay)
{
    sql(QStringLiteral("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, YUBIN, ADDRESS1, ADDRESS2, ADDRESS3, ADDRESS4)"
                       " VALUES ('%1', '1', '東京商事', '100-0001', '東京都', '千代田区', '千代田', '1-1')").arg(C1));
    sql(QStringLiteral("INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, CUST_ID, YUBIN, ADDRESS1, ADDRESS5, NYUKIN_TSUKI, NYUKINBI)"
                       " VALUES ('%1', '1', '%2', '530-0001', '大阪府', '梅田ビル', '翌月', '末日')").arg(B1, C1));
    dm->CDS_Q_CUSTMOR.open();
    // The postal code and one space come first, then the address parts joined without separators.
    // ADDRESS5 is null here and adds nothing.
    EXPECT_EQ(get(dm->CDS_Q_CUSTMOR, "ADDRESS").toString(), QStringLiteral("100-0001 東京都千代田区千代田1-1"));
    dm->CDS_Q_BASYO.open();
    // Only the first and last address parts are filled; the null ones between them leave no gap.
    EXPECT_EQ(get(dm->CDS_Q_BASYO, "ADDRESS").toString(), QStringLiteral("530-0001 大阪府梅田ビル"));
    // The month word and the day word are simply joined: 翌月 and 末日 give 翌月末日. CDS_CUST_BASYO
    // offers the same text under another field name.
    EXPECT_EQ(get(dm->CDS_Q_BASYO, "NYUKINBI_CAL").toString(), QStringLiteral("翌月末日"));
    open({&dm->CDS_CUST_BASYO}, "CUST_ID", C1);
    EXPECT_EQ(get(dm->CDS_CUST_BASYO, "NYUKINBI_STR").toString(), QStringLiteral("翌月末日"));
    // A search that leaves address columns out still lists.
    dm->CDS_Q_CUSTMOR.close();
    dm->CDS_Q_CUSTMOR.setCommandText(QStringLiteral("SELECT CUST_ID, CUST_CD, YUBIN FROM T_CUSTMOR"));
    dm->CDS_Q_CUSTMOR.open();
    // The query returns no address columns at all. The calculation must cope with fields that are
    // not there, and the space after the postal code remains.
    EXPECT_EQ(get(dm->CDS_Q_CUSTMOR, "ADDRESS").toString(), QStringLiteral("100-0001 "));
}

// Saves a client, its billing destination and a site one after another, each using the key
// generated for the one before. It therefore depends on every commit refreshing the lookup copies
// for the next step.
TEST_F(ClientData, NewMastersAreSavedWithSatellitesAndLogRows)
{
    seedClients();
    ASSERT_TRUE(lookup->Master_Open());

    open({&dm->CDS_CUSTMOR}, "CUST_ID", QString());
    addRow(dm->CDS_CUSTMOR, {{"CUST_CD", QStringLiteral("3")}, {"CUST_NAME", QStringLiteral("名古屋工業")}, {"SYOZOKU_ID", K1}});
    ASSERT_TRUE(dm->CUST_COMMIT());
    const QString cust = get(dm->CDS_CUSTMOR, "CUST_ID").toString();
    // Master_Open() is not called again, so the new client can only be found if CUST_COMMIT()
    // brought the copy up to date.
    EXPECT_EQ(lookup->CDS_T_CUSTMOR.lookup(QStringLiteral("CUST_ID"), cust, QStringLiteral("CUST_CD")).toString(), QStringLiteral("3"));

    open({&dm->CDS_BASYO}, "BASYO_ID", QString());
    addRow(dm->CDS_BASYO, {{"BASYO_CD", QStringLiteral("3")}, {"BASYO_NAME", QStringLiteral("名古屋工業本社")}, {"CUST_ID", cust}});
    ASSERT_TRUE(dm->BASYO_COMMIT());
    const QString basyo = get(dm->CDS_BASYO, "BASYO_ID").toString();
    // Found by code look-ups at once.
    EXPECT_EQ(lookup->CDS_T_BASYO.lookup(QStringLiteral("BASYO_CD"), QStringLiteral("3"), QStringLiteral("BASYO_ID")).toString(), basyo);
    // No category was entered for the destination. K1 was derived from the new client through the
    // refreshed copy and then stored.
    EXPECT_EQ(committed(QStringLiteral("SELECT SYOZOKU_ID FROM T_BASYO WHERE BASYO_ID = :ID"), {{QStringLiteral("ID"), basyo}}).toString(), K1);

    // A site with its seeded patterns, items and an allowance.
    openSite(QString());
    ds::ClientDataSet &g = dm->CDS_GENBA;
    g.append();
    set(g, "GENBA_CD", QStringLiteral("10"));
    set(g, "GENBA_NAME", QStringLiteral("名古屋工場"));
    set(g, "BASYO_ID", basyo);
    g.post();
    dm->SeedSitePatterns();
    const QString site = get(g, "GENBA_ID").toString();
    // GENBA_ID is not in these lists; append() takes it from the current site, as the counts after
    // the commit confirm.
    addRow(dm->CDS_G_S_BETTO, {{"BETTO_ID", QStringLiteral("0000000001")}, {"SU", 1}});
    addRow(dm->CDS_G_S_BETTO_TSUKI, {{"BETTO_ID", QStringLiteral("0000000002")}, {"SU", 2}});
    // K_PATTERN_ID refers to a pattern seeded a moment ago and not yet saved; the two checks below
    // show that its shift word and code are filled from there.
    addRow(dm->CDS_G_K_TEATE, {{"TEATE_ID", QStringLiteral("0000000001")}, {"OUT_KUBUN", QStringLiteral("全員")},
                               {"K_PATTERN_ID", QStringLiteral("0000000001")}, {"KIN", 500}});
    EXPECT_EQ(get(dm->CDS_G_K_TEATE, "K_WORK_KUBUN").toString(), QStringLiteral("日勤"));
    EXPECT_EQ(get(dm->CDS_G_K_TEATE, "K_PATTERN_CD").toString(), QStringLiteral("1"));
    // The number of seeded patterns is not fixed here. It is taken from the data sets before the
    // commit and compared with the stored rows and the log.
    const qint64 sPatterns = dm->CDS_S_PATTERN.recordCount(), kPatterns = dm->CDS_K_PATTERN.recordCount();
    ASSERT_TRUE(dm->GENBA_COMMIT());

    const QVariantMap id{{QStringLiteral("ID"), site}};
    // Client and category were never set on the site. Both followed from BASYO_ID and must reach
    // the table as well.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_GENBA WHERE GENBA_ID = :ID AND CUST_ID = '%1' AND SYOZOKU_ID = '%2'").arg(cust, K1), id), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_S_PATTERN WHERE GENBA_ID = :ID"), id), sPatterns);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_K_PATTERN WHERE GENBA_ID = :ID"), id), kPatterns);
    for (const char *t : {"T_G_S_BETTO", "T_G_S_BETTO_TSUKI", "T_G_K_TEATE"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE GENBA_ID = :ID").arg(QLatin1String(t)), id), 1) << t;

    const QStringList logs = logRows();
    // The log is read in key order, so this also fixes the sequence: client, destination, then the
    // site ahead of its satellites.
    EXPECT_EQ(logs.mid(0, 3), (QStringList{"契約先|新規|名古屋工業", "請求先|新規|名古屋工業本社", "業務|新規|名古屋工場"}));
    EXPECT_EQ(logs.count(QStringLiteral("業務（請求設定）|新規|名古屋工場　日勤　休日")), 1);
    EXPECT_EQ(logs.count(QStringLiteral("業務（給与設定）|新規|名古屋工場　日勤　平日")), 1);
    EXPECT_EQ(logs.filter(QStringLiteral("（請求設定）")).size(), sPatterns);
    EXPECT_TRUE(logs.contains(QStringLiteral("業務（計上する資器材）|新規|名古屋工場　カラーコーン")));
    EXPECT_TRUE(logs.contains(QStringLiteral("業務（計上する資器材）|新規|名古屋工場　誘導灯")));
    EXPECT_TRUE(logs.contains(QStringLiteral("業務（計上する手当）|新規|名古屋工場　現場手当")));
    // Three masters, one row for each pattern of both kinds, and three more for two items and one
    // allowance. An extra or doubled log row would break the sum.
    EXPECT_EQ(logs.size(), 3 + sPatterns + kPatterns + 3);
    // After a successful commit no set may hold pending changes, or the next save would send them
    // again.
    for (ds::ClientDataSet *d : siteSets()) EXPECT_EQ(d->changeCount(), 0);
}

// Deletes one record of each kind and counts rows in every watched table, so that rows lost from a
// table outside the listed ones are noticed too.
TEST_F(ClientData, DeletesRemoveTheListedRowsWithOneLogRow)
{
    seedClients();
    const QString G1 = QStringLiteral("0000000001"), G2 = QStringLiteral("0000000002");
    // Both sites get a full set of dependent rows, so a delete that ignored the key would also
    // empty the second site's rows and fail the counts.
    for (const QString &g : {G1, G2}) {
        const QString n = g.right(1);
        // The first site has a null name, which the site case below uses to test the log summary.
        sql(QStringLiteral("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, BASYO_ID) VALUES ('%1', '%2', %3, '%4')")
                .arg(g, n, g == G1 ? QStringLiteral("NULL") : QStringLiteral("'大阪工場'"), B1));
        sql(QStringLiteral("INSERT INTO T_S_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD) VALUES ('%1', '0000000001', '1')").arg(g));
        sql(QStringLiteral("INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD) VALUES ('%1', '0000000001', '1')").arg(g));
        sql(QStringLiteral("INSERT INTO T_G_S_BETTO (S_B_ID, GENBA_ID) VALUES ('000000000%1', '%2')").arg(n, g));
        sql(QStringLiteral("INSERT INTO T_G_S_BETTO_TSUKI (S_B_TSUKI_ID, GENBA_ID) VALUES ('000000000%1', '%2')").arg(n, g));
        sql(QStringLiteral("INSERT INTO T_G_K_TEATE (K_T_ID, GENBA_ID, OUT_KUBUN) VALUES ('000000000%1', '%2', '全員')").arg(n, g));
        sql(QStringLiteral("INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME, GENBA_ID) VALUES ('000000000%1', '%1', '隊', '%2')").arg(n, g));
        sql(QStringLiteral("INSERT INTO T_KUJYO (KUJYO_ID, GENBA_ID, CUST_ID, SHINKOKUSYA_NAME) VALUES ('000000000%1', '%2', '%3', '近隣住民%1')").arg(n, g, C1));
        sql(QStringLiteral("INSERT INTO T_TAIO_RIREKI (RIREKI_ID, CUST_ID, NAIYO) VALUES ('000000000%1', '%2', '訪問')").arg(n, C1));
    }
    ASSERT_TRUE(lookup->Master_Open());
    const QStringList watched{"T_BASYO", "T_GENBA", "T_S_PATTERN", "T_K_PATTERN", "T_G_S_BETTO", "T_G_S_BETTO_TSUKI",
                              "T_G_K_TEATE", "T_TAI", "T_KUJYO", "T_TAIO_RIREKI", "T_CUSTMOR"};
    struct Case {
        std::function<bool(TDM_db_m &, const QString &)> remove;
        QString key, keyColumn;
        QStringList tables;
        // No value means that this kind of delete writes no log row; the checks on the newest log
        // row are then skipped.
        std::optional<QString> label;
        QString name;
    };
    const QList<Case> cases{
        // Its sites stay.
        {[](TDM_db_m &m, const QString &k) { return m.BASYO_DELETE(k); }, B1, QStringLiteral("BASYO_ID"),
         {"T_BASYO"}, QStringLiteral("請求先"), QStringLiteral("東京商事本社")},
        // The squads and complaints of the site stay; an empty name gives an empty summary.
        {[](TDM_db_m &m, const QString &k) { return m.GENBA_DELETE(k); }, G1, QStringLiteral("GENBA_ID"),
         {"T_GENBA", "T_S_PATTERN", "T_K_PATTERN", "T_G_S_BETTO", "T_G_S_BETTO_TSUKI", "T_G_K_TEATE"},
         QStringLiteral("業務"), QString()},
        {[](TDM_db_m &m, const QString &k) { return m.KUJYO_DELETE(k); }, QStringLiteral("0000000002"),
         QStringLiteral("KUJYO_ID"), {"T_KUJYO"}, QStringLiteral("苦情処理簿"), QStringLiteral("近隣住民2")},
        {[](TDM_db_m &m, const QString &k) { return m.TAIO_RIREKI_DELETE(k); }, QStringLiteral("0000000001"),
         QStringLiteral("RIREKI_ID"), {"T_TAIO_RIREKI"}, std::nullopt, QString()},
    };
    // The cases run in order on one database, so counts are taken again for each. The destination
    // is already gone when its site is deleted.
    for (const Case &c : cases) {
        QMap<QString, qint64> expected;
        for (const QString &t : watched) {
            expected[t] = count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
            // Listed tables should lose exactly the rows with this key. For the first site T_GENBA
            // goes from 2 to 1, while T_TAI, which is not listed, stays at 2.
            if (c.tables.contains(t))
                expected[t] -= count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :K").arg(t, c.keyColumn),
                                     {{QStringLiteral("K"), c.key}});
        }
        const qint64 logs = count(QStringLiteral("SELECT COUNT(*) FROM T_LOG"));

        // With a transaction already open on the connection the delete must report false. After
        // the rollback the same call has to succeed, so the refusal may leave nothing behind that
        // blocks it.
        dm->SQLC_DB.startTransaction();
        EXPECT_FALSE(c.remove(*dm, c.key));
        dm->SQLC_DB.rollback();

        ASSERT_TRUE(c.remove(*dm, c.key)) << c.keyColumn.toStdString();
        for (const QString &t : watched)
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), expected[t])
                << c.keyColumn.toStdString() << " " << t.toStdString();
        // A site delete touches six tables yet adds a single log row; a history delete adds none.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG")), logs + (c.label ? 1 : 0));
        if (!c.label) continue;
        // The highest LOG_ID is the row just written, as the count above showed that only one was
        // added.
        const QList<QVariantMap> last = rows(QStringLiteral(
            "SELECT FIRST 1 TABLE_NAME, P_KEI1, LOG_STATE, BIKOU FROM T_LOG ORDER BY LOG_ID DESC"));
        ASSERT_EQ(last.size(), 1);
        EXPECT_EQ(last[0].value("TABLE_NAME").toString(), *c.label);
        EXPECT_EQ(last[0].value("P_KEI1").toString(), c.key);
        EXPECT_EQ(last[0].value("LOG_STATE").toString(), QStringLiteral("削除"));
        // For the unnamed site c.name is a null QString. Qt treats null and empty strings as equal
        // here, so either form in the log passes.
        EXPECT_EQ(last[0].value("BIKOU").toString(), c.name);
    }
    // The deletes must not leave log rows waiting in the data set, where a later save would write
    // them a second time.
    EXPECT_EQ(dm->CDS_LOG.changeCount(), 0);
}

}
