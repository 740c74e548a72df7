/*
 * Runs guard, squad and equipment records through their whole life against a real database:
 * defaults on append, checks on post, computed figures, saving, deleting and log rows. A test
 * usually writes its starting rows by SQL, opens the lookup module, opens the datasets for one
 * key, edits them in memory and calls a commit or delete method of dm. Results are then read back
 * from the database and from the datasets, which must agree. Starting rows go in before
 * Master_Open, because names and defaults are resolved from what the lookup module has loaded.
 * Messages go to a shared list, so that silence can be checked as well as wording.
 */
#include "LookupFixture.h"

#include <QPair>

#include <functional>

namespace {

// Keys are ten characters long. The delete test builds further row keys from the last three
// digits, so these must differ between the two guards.
const QString G1 = QStringLiteral("0000000101");
const QString G2 = QStringLiteral("0000000102");

// The main and lookup modules on a fresh database, with the kind and text of
// every message shown.
class GuardData : public LookupFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that messages shown during it are cleared from the list
        // and not counted by the test.
        LookupFixture::SetUp();
        messagesShown().clear();
        messages::setHandler([](messages::Kind k, const QString &t) { messagesShown() << qMakePair(k, t); });
    }

    // Static, so that the handler, which captures nothing, can reach it; it therefore outlives a
    // test and has to be emptied in SetUp.
    static QList<QPair<messages::Kind, QString>> &messagesShown()
    {
        static QList<QPair<messages::Kind, QString>> list;
        return list;
    }

    void sql(const QString &text) { asOtherUser(text); }
    qint64 count(const QString &text, const QVariantMap &params = {})
    {
        return committed(text, params).toLongLong();
    }
    // Committed rows of a query, every column.
    QList<QVariantList> rows(const QString &text)
    {
        // A connection of its own sees what has been committed, not the edits waiting in the
        // datasets or an open transaction of dm.
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, text);
        q.exec();
        QList<QVariantList> out;
        while (q.next()) out << QVariantList(q.row().begin(), q.row().end());
        return out;
    }

    // Each set is closed before its parameter changes, so that open fetches the rows of the new
    // key. An empty id matches no guard and leaves the sets empty, ready for a new one.
    void openGuard(const QString &id)
    {
        for (ds::ClientDataSet *d : guardSets()) {
            d->close();
            d->setParam(QStringLiteral("SYAIN_ID"), id);
            d->open();
        }
    }
    // The guard's own dataset comes first and is opened before its satellites. This is not the
    // order of saving: the lendings stand last here but are logged second by SYAIN_COMMIT.
    QList<ds::ClientDataSet *> guardSets()
    {
        return {&dm->CDS_SYAIN, &dm->CDS_SHIKAKU, &dm->CDS_SYAIN_TEATE, &dm->CDS_SYAIN_KOJO,
                &dm->CDS_SYAIN_G_SYOZOKU, &dm->CDS_TAIYOBO};
    }
    // The item, its purchases and its lendings are all selected by the same BIHIN_ID; an empty id
    // prepares them for a new item.
    void openItem(const QString &id)
    {
        for (ds::ClientDataSet *d : {&dm->CDS_BIHIN, &dm->CDS_BIHIN_SUB, &dm->CDS_BIHIN_TAIYO}) {
            d->close();
            d->setParam(QStringLiteral("BIHIN_ID"), id);
            d->open();
        }
    }
    static void set(ds::ClientDataSet &d, const char *field, const QVariant &value)
    {
        d.fieldByName(QLatin1String(field)).setValue(value);
    }
    static QVariant get(const ds::ClientDataSet &d, const char *field)
    {
        return d.fieldByName(QLatin1String(field)).value();
    }
    // Appends a row with the given values and posts it.
    static void addRow(ds::ClientDataSet &d, std::initializer_list<QPair<const char *, QVariant>> values)
    {
        // The values go in before the post, since the checks and the computed figures of a line
        // work on the complete row.
        d.append();
        for (const auto &v : values) set(d, v.first, v.second);
        d.post();
    }
    static QDateTime day(int y, int m, int dd) { return QDateTime(QDate(y, m, dd), QTime(0, 0)); }

    // Code tables and two guards the records refer to.
    void seedMasters()
    {
        // The fixed keys are what the tests refer to. The stock starts at 0 and only the first
        // guard has a birth date. Work categories are not inserted here: the tests find 施設警備業務
        // under 0000000001 in the fresh database.
        sql(QStringLiteral("INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('0000000001', '1', '警備員検定')"));
        sql(QStringLiteral("INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME) VALUES ('0000000001', '1', '皆勤手当')"));
        sql(QStringLiteral("INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES ('0000000001', '1', '寮費')"));
        sql(QStringLiteral("INSERT INTO T_BIHIN (BIHIN_ID, BIHIN_CD, HINMEI, SU) VALUES ('0000000001', '1', '制服', 0)"));
        sql(QStringLiteral("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, BIRTH) VALUES ('%1', '101', '山田　太郎', '2000-03-15')").arg(G1));
        sql(QStringLiteral("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('%1', '102', '佐藤　次郎')").arg(G2));
    }
};

}

TEST_F(GuardData, NewGuardTakesItsDefaultsAndSatellitesItsKey)
{
    // Set before Master_Open so that the new guard can take them over: the 7.5 and 163 expected
    // below come from the company row.
    sql(QStringLiteral("UPDATE T_KAISYA SET SYOTEI_JIKAN_HI = 7.5, SYOTEI_JIKAN_TSUKI = 163, HENKEI_JIKAN_FLG = '○'"));
    ASSERT_TRUE(lookup->Master_Open());
    openGuard(QString());
    ds::ClientDataSet &g = dm->CDS_SYAIN;
    g.append();

    // The key is there as soon as the row is appended, before any post; the satellites further
    // down depend on that.
    EXPECT_EQ(get(g, "SYAIN_ID").toString().size(), 10);
    EXPECT_EQ(get(g, "KIHON_HOU").toString(), QStringLiteral("日給"));
    EXPECT_EQ(get(g, "NYUSYA").toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(get(g, "SYOTEI_JIKAN_HI").toDouble(), 7.5);
    EXPECT_EQ(get(g, "SYOTEI_JIKAN_TSUKI").toDouble(), 163.0);
    EXPECT_EQ(get(g, "HENKEI_JIKAN_FLG").toString(), QStringLiteral("○"));
    for (const char *weekday : {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"})
        EXPECT_EQ(get(g, weekday).toString(), QStringLiteral("○")) << weekday;

    // Computed on the row as it is edited: hired today, no birth yet.
    EXPECT_EQ(g.fieldByName(QStringLiteral("KINZOKU")).asString(), QStringLiteral("0年0ヶ月"));
    EXPECT_TRUE(g.fieldByName(QStringLiteral("AGE")).isNull());
    // Thirty years back to the day: a birthday that falls today already counts, so the age is 30
    // and not 29. It is computed without posting the row.
    g.fieldByName(QStringLiteral("BIRTH")).setText(QDate::currentDate().addYears(-30).toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(get(g, "AGE").toInt(), 30);
    // A service too long for its text leaves the service fields empty.
    g.fieldByName(QStringLiteral("NYUSYA")).setText(QStringLiteral("0880/01/01"));
    // From the year 880 the service runs to more than 1100 years, one digit more than a service of
    // hundreds of years. The age does not depend on the hiring date and stays 30.
    EXPECT_TRUE(g.fieldByName(QStringLiteral("KINZOKU")).isNull());
    EXPECT_EQ(get(g, "AGE").toInt(), 30);
    // A text that is no date is refused with the date message; the field keeps its value.
    EXPECT_THROW(g.fieldByName(QStringLiteral("TAISYA")).setText(QStringLiteral("no date")), ds::Abort);
    EXPECT_TRUE(g.fieldByName(QStringLiteral("TAISYA")).isNull());
    // The list has not been cleared since SetUp, so a count of one also shows that the overlong
    // service above gave no message.
    EXPECT_EQ(messagesShown().size(), 1);

    const QVariant key = get(g, "SYAIN_ID");
    for (ds::ClientDataSet *d : guardSets()) {
        // The guard's own set is left out: another append there would start a second guard with a
        // different key.
        if (d == &g) continue;
        d->append();
        // A satellite takes the guard's key on append, although the guard himself has not been
        // posted yet.
        EXPECT_EQ(get(*d, "SYAIN_ID"), key) << d->commandText().toStdString();
        // Cancelled, so that no half-filled line stays behind in the set.
        d->cancel();
    }
    // Each satellite with a key of its own draws it from its procedure.
    dm->CDS_SHIKAKU.append();
    EXPECT_EQ(get(dm->CDS_SHIKAKU, "SHIKAKU_ID").toString().size(), 10);
}

TEST_F(GuardData, SatelliteWithoutItsTypeIsRefusedWithItsMessage)
{
    ASSERT_TRUE(lookup->Master_Open());
    openGuard(QString());
    dm->CDS_SYAIN.append();
    // Each case pairs the field that must be filled with another one that is filled instead, and
    // with the message naming what has to be chosen.
    struct Case { ds::ClientDataSet *data; const char *typeField, *otherField; const char *message; } cases[] = {
        {&dm->CDS_SHIKAKU, "SYUBETSU_ID", "KOFU_NO", "資格を選択してください。"},
        {&dm->CDS_SYAIN_TEATE, "TEATE_ID", "KIN", "手当を選択してください。"},
        {&dm->CDS_SYAIN_KOJO, "KOJO_ID", "KIN", "控除を選択してください。"},
    };
    for (const Case &c : cases) {
        // Emptied for each case, so that the single message counted below belongs to this post.
        messagesShown().clear();
        ds::ClientDataSet &d = *c.data;
        d.append();
        set(d, c.otherField, 1000);   // other fields do not make up for it
        EXPECT_THROW(d.post(), ds::Abort) << c.typeField;
        ASSERT_EQ(messagesShown().size(), 1);
        EXPECT_EQ(messagesShown().first().first, messages::Kind::Warning);
        EXPECT_EQ(messagesShown().first().second, QString::fromUtf8(c.message));
        // Refusing the post does not discard the line: the same row gets its type next and is
        // posted, which is why the count ends at 1 and not 2.
        EXPECT_EQ(d.state(), ds::DataSetState::Insert);   // the row stays in edit

        set(d, c.typeField, QStringLiteral("0000000001"));
        d.post();
        EXPECT_EQ(d.recordCount(), 1);
    }
}

TEST_F(GuardData, LinesWhoseNameDoesNotResolveDisappearSilently)
{
    seedMasters();
    ASSERT_TRUE(lookup->Master_Open());
    openGuard(G1);
    // A squad has to be appended before its members, as a member line belongs to the squad being
    // edited. The empty parameter opens both sets without rows.
    dm->CDS_TAI.setParam(QStringLiteral("TAI_ID"), QString());
    dm->CDS_TAI.open();
    dm->CDS_TAI.append();
    dm->CDS_TAI_SYAIN.setParam(QStringLiteral("TAI_ID"), QString());
    dm->CDS_TAI_SYAIN.open();

    // Each dataset gets three keys: none, one that resolves to no record, and one that does. Only
    // the last line stays.
    struct Case { ds::ClientDataSet *data; const char *keyField; QVariant key; bool stays; } cases[] = {
        {&dm->CDS_SYAIN_G_SYOZOKU, "SYOZOKU_ID", QVariant(), false},
        {&dm->CDS_SYAIN_G_SYOZOKU, "SYOZOKU_ID", QStringLiteral("0000000099"), false},
        {&dm->CDS_SYAIN_G_SYOZOKU, "SYOZOKU_ID", QStringLiteral("0000000002"), true},
        {&dm->CDS_TAI_SYAIN, "SYAIN_ID", QVariant(), false},
        {&dm->CDS_TAI_SYAIN, "SYAIN_ID", QStringLiteral("0000000999"), false},
        {&dm->CDS_TAI_SYAIN, "SYAIN_ID", G1, true},
    };
    for (const Case &c : cases) {
        ds::ClientDataSet &d = *c.data;
        // Cases share a dataset and accepted lines remain in it, so the count is compared with the
        // one before this append and not with a fixed number.
        const int before = d.recordCount();
        d.append();
        set(d, c.keyField, c.key);
        if (c.stays) {
            d.post();
            EXPECT_EQ(d.recordCount(), before + 1);
        } else {
            EXPECT_THROW(d.post(), ds::Abort) << c.key.toString().toStdString();
            // Unlike a satellite without its type, which stays in edit, this line is dropped: the
            // post throws Abort, yet the dataset is back in Browse with its old count.
            EXPECT_EQ(d.state(), ds::DataSetState::Browse);
            EXPECT_EQ(d.recordCount(), before);
        }
    }
    // Checked once after all six cases, four of them refused: none of them may show a message.
    EXPECT_TRUE(messagesShown().isEmpty());

    // A member's age comes from the looked-up birth date.
    dm->CDS_TAI_SYAIN.last();
    EXPECT_EQ(get(dm->CDS_TAI_SYAIN, "SYAIN_NAME").toString(), QStringLiteral("山田　太郎"));
    // The expected age is computed for today, since a fixed number would become wrong at the next
    // birthday.
    EXPECT_EQ(get(dm->CDS_TAI_SYAIN, "AGE"), guards::age(QDate(2000, 3, 15), QDate::currentDate()).value());

    // An existing category row cleared by the user is deleted too.
    dm->CDS_SYAIN_G_SYOZOKU.first();
    // The single line left by the cases above is edited, not appended. Posting it without a
    // category removes it, so the count goes from 1 to 0.
    dm->CDS_SYAIN_G_SYOZOKU.edit();
    set(dm->CDS_SYAIN_G_SYOZOKU, "SYOZOKU_ID", QVariant());
    EXPECT_THROW(dm->CDS_SYAIN_G_SYOZOKU.post(), ds::Abort);
    EXPECT_EQ(dm->CDS_SYAIN_G_SYOZOKU.recordCount(), 0);
}

TEST_F(GuardData, SquadSiteFieldsFollowTheSite)
{
    sql(QStringLiteral("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME) VALUES ('0000000001', 'A01', '北倉庫')"));
    ASSERT_TRUE(lookup->Master_Open());
    ds::ClientDataSet &squad = dm->CDS_TAI;
    squad.setParam(QStringLiteral("TAI_ID"), QString());
    squad.open();
    // The members are opened although the test adds none, because TAI_COMMIT saves them together
    // with the squad.
    dm->CDS_TAI_SYAIN.setParam(QStringLiteral("TAI_ID"), QString());
    dm->CDS_TAI_SYAIN.open();
    squad.append();
    EXPECT_EQ(get(squad, "TAI_ID").toString().size(), 10);

    set(squad, "GENBA_ID", QStringLiteral("0000000001"));
    // Code and name follow as soon as the site's key is set, before the row is posted.
    EXPECT_EQ(get(squad, "GENBA_CD").toString(), QStringLiteral("A01"));
    EXPECT_EQ(get(squad, "GENBA_NAME").toString(), QStringLiteral("北倉庫"));
    set(squad, "GENBA_ID", QStringLiteral("0000000777"));   // a site that no longer exists
    // An unknown key has to clear both fields; otherwise the squad would go on showing A01 and 北倉庫
    // for a site it no longer refers to.
    EXPECT_TRUE(get(squad, "GENBA_CD").isNull());
    EXPECT_TRUE(get(squad, "GENBA_NAME").isNull());

    // Saved with its members; the site fields stay in the dataset.
    set(squad, "GENBA_ID", QStringLiteral("0000000001"));
    set(squad, "TAI_CD", QStringLiteral("1"));
    set(squad, "TAI_NAME", QStringLiteral("第一警備隊"));
    // The row is posted before the commit, so that the commit finds it among the changes to write.
    squad.post();
    ASSERT_TRUE(dm->TAI_COMMIT());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TAI WHERE GENBA_ID = '0000000001'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '警備隊' AND BIKOU = '第一警備隊'")), 1);
}

TEST_F(GuardData, StockFiguresFollowPurchasesAndLendingsAlsoAfterDeletes)
{
    ASSERT_TRUE(lookup->Master_Open());
    openItem(QString());
    ds::ClientDataSet &item = dm->CDS_BIHIN, &bought = dm->CDS_BIHIN_SUB, &lent = dm->CDS_BIHIN_TAIYO;
    item.append();
    set(item, "BIHIN_CD", QStringLiteral("1"));
    set(item, "HINMEI", QStringLiteral("制服"));
    // In this order: pieces bought, pieces still lent out, pieces in stock. The third is the first
    // less the second.
    auto figures = [&]() {
        return QVariantList{get(item, "SU"), get(item, "KASHI_SU"), get(item, "ZAIKO_SU")};
    };

    addRow(bought, {{"SU", 10}, {"SHIIRESAKI", QStringLiteral("商店")}});
    addRow(bought, {{"SU", 5}});
    addRow(lent, {{"OUT_SU", 3}, {"IN_SU", 2}});
    addRow(lent, {{"OUT_SU", 4}});
    // Bought 10 + 5 = 15. Lent out (3 − 2) + 4 = 5, a missing return counting as 0. In stock 15 −
    // 5 = 10.
    EXPECT_EQ(figures(), (QVariantList{15, 5, 10}));
    // The lines took the item and their own keys when posted.
    EXPECT_EQ(get(bought, "BIHIN_ID"), get(item, "BIHIN_ID"));
    EXPECT_EQ(get(bought, "BIHIN_SUB_ID").toString().size(), 10);
    EXPECT_EQ(get(lent, "BIHIN_ID"), get(item, "BIHIN_ID"));
    EXPECT_EQ(get(lent, "TAIYO_ID").toString().size(), 10);
    EXPECT_EQ(item.fieldByName(QStringLiteral("ZAIKO_SU")).displayText(), QStringLiteral("10"));

    // The cursor is set explicitly, as deleteRecord removes the current row. Without the purchase
    // of 5, bought falls to 10 and stock to 5.
    bought.last();
    bought.deleteRecord();   // the purchase of 5
    EXPECT_EQ(figures(), (QVariantList{10, 5, 5}));
    lent.last();
    lent.deleteRecord();     // the lending of 4
    // Only the lending of 3 with 2 returned is left: 1 piece out, 10 − 1 = 9 in stock.
    EXPECT_EQ(figures(), (QVariantList{10, 1, 9}));

    ASSERT_TRUE(dm->BIHIN_COMMIT());
    EXPECT_EQ(count(QStringLiteral("SELECT SU FROM T_BIHIN")), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_BIHIN_SUB")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TAIYOBO")), 1);
    // One row each for the item, the purchase and the lending that remain. The two deleted lines
    // were never saved, so they leave nothing in the log.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG WHERE LOG_STATE = '新規'")), 3);
    // The log text of a purchase joins the item's name and the supplier with a full-width space.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '被服・装備品（仕入）' AND BIKOU = '制服　商店'")), 1);
    // The item copy of the lookup module knows the new item at once.
    EXPECT_EQ(lookup->CDS_T_BIHIN.lookup(QStringLiteral("BIHIN_CD"), QStringLiteral("1"), QStringLiteral("HINMEI")).toString(),
              QStringLiteral("制服"));

    // Reopened, the item has its stock figures recomputed.
    const QString id = get(item, "BIHIN_ID").toString();
    openItem(id);
    // Opening alone does not fill the lent and stock figures; CALC_BIHIN_TOTAL has to be called
    // after the lines are open.
    EXPECT_TRUE(get(item, "KASHI_SU").isNull());
    dm->CALC_BIHIN_TOTAL();
    EXPECT_EQ(figures(), (QVariantList{10, 1, 9}));
}

TEST_F(GuardData, BookListsAReturnBeforeTheLendingOfTheSameDay)
{
    seedMasters();
    ASSERT_TRUE(lookup->Master_Open());
    openItem(QStringLiteral("0000000001"));
    // The lines are entered out of date order, with the lending of 3 May last, so the order of the
    // book cannot come from the order of entry.
    addRow(dm->CDS_BIHIN_SUB, {{"SHIIRE_DATE", day(2024, 5, 1)}, {"SHIIRESAKI", QStringLiteral("商店")}, {"SU", 10}, {"TANKA", 1200.0}});
    addRow(dm->CDS_BIHIN_TAIYO, {{"SYAIN_ID", G1}, {"OUT_DATE", day(2024, 5, 10)}, {"OUT_SU", 3},
                                 {"IN_DATE", day(2024, 5, 10)}, {"IN_SU", 2}});
    addRow(dm->CDS_BIHIN_TAIYO, {{"SYAIN_ID", G2}, {"OUT_DATE", day(2024, 5, 3)}, {"OUT_SU", 1}});
    // The book is built from the open datasets: nothing has been saved at this point, and the new
    // lines still have to appear.
    dm->BIHIN_PRINT();

    ds::ClientDataSet &book = dm->CDS_BIHIN_PRINT;
    QStringList got;
    for (book.first(); !book.eof(); book.next()) {
        got << QStringLiteral("%1 %2 %3 in%4 out%5")
                   .arg(book.fieldByName(QStringLiteral("SHIIRE_DATE")).asString(),
                        book.fieldByName(QStringLiteral("SHIIRESAKI")).asString(),
                        book.fieldByName(QStringLiteral("SORT_ID")).asString(),
                        book.fieldByName(QStringLiteral("IN_SU")).asString(),
                        book.fieldByName(QStringLiteral("OUT_SU")).asString());
    }
    // The three lines become four, as a lending with a return is listed twice. The order is by
    // date, then by SORT_ID, which is 1 for a purchase, 2 for a return and 3 for a lending. So 3
    // May with 3 precedes 10 May with 2, and on 10 May the return of 2 precedes the lending of 3.
    // The second column holds the supplier or the guard.
    EXPECT_EQ(got, (QStringList{"2024/05/01 商店 1 in10 out", "2024/05/03 佐藤　次郎 3 in out1",
                                "2024/05/10 山田　太郎 2 in2 out", "2024/05/10 山田　太郎 3 in out3"}));
}

TEST_F(GuardData, NewGuardIsSavedWithItsSatellitesAndLogRows)
{
    seedMasters();
    ASSERT_TRUE(lookup->Master_Open());
    openGuard(QString());
    ds::ClientDataSet &g = dm->CDS_SYAIN;
    g.append();
    set(g, "SYAIN_CD", QStringLiteral("200"));
    set(g, "SYAIN_NAME", QStringLiteral("鈴木　一郎"));
    // The guard is posted first; the satellite lines added next take his key and are saved under
    // it.
    g.post();
    const QString id = get(g, "SYAIN_ID").toString();
    addRow(dm->CDS_TAIYOBO, {{"BIHIN_ID", QStringLiteral("0000000001")}, {"OUT_SU", 1}});
    addRow(dm->CDS_SHIKAKU, {{"SYUBETSU_ID", QStringLiteral("0000000001")}});
    addRow(dm->CDS_SYAIN_TEATE, {{"TEATE_ID", QStringLiteral("0000000001")}, {"KIN", 5000}});
    addRow(dm->CDS_SYAIN_KOJO, {{"KOJO_ID", QStringLiteral("0000000001")}, {"KIN", 2000}});
    addRow(dm->CDS_SYAIN_G_SYOZOKU, {{"SYOZOKU_ID", QStringLiteral("0000000001")}});

    ASSERT_TRUE(dm->SYAIN_COMMIT());
    for (const char *table : {"T_SYAIN", "T_TAIYOBO", "T_SHIKAKU", "T_SYAIN_TEATE", "T_SYAIN_KOJO", "T_SYAIN_G_SYOZOKU"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SYAIN_ID = :ID").arg(QLatin1String(table)),
                        {{QStringLiteral("ID"), id}}), 1) << table;

    QStringList logs;
    // Sorted by LOG_ID, the rows come in the order they were written, so the comparison also fixes
    // the order in which the datasets are saved.
    for (const QVariantList &r : rows(QStringLiteral("SELECT TABLE_NAME, LOG_STATE, BIKOU FROM T_LOG ORDER BY LOG_ID")))
        logs << r.at(0).toString() + QLatin1Char('|') + r.at(1).toString() + QLatin1Char('|') + r.at(2).toString();
    // Each satellite's text starts with the guard's name, followed by the looked-up name of the
    // item, qualification, allowance, deduction or category.
    EXPECT_EQ(logs, (QStringList{"隊員|新規|鈴木　一郎", "隊員（貸与簿）|新規|鈴木　一郎　制服",
                                 "隊員（資格）|新規|鈴木　一郎　警備員検定", "隊員（手当）|新規|鈴木　一郎　皆勤手当",
                                 "隊員（控除）|新規|鈴木　一郎　寮費", "隊員（業務区分）|新規|鈴木　一郎　施設警備業務"}));
    // The guard copy of the lookup module knows him at once.
    EXPECT_EQ(lookup->CDS_T_SYAIN.lookup(QStringLiteral("SYAIN_ID"), id, QStringLiteral("SYAIN_CD")).toString(),
              QStringLiteral("200"));
    // A finished save leaves no pending changes; any left over would be written again by the next
    // one.
    for (ds::ClientDataSet *d : guardSets()) EXPECT_EQ(d->changeCount(), 0);
}

TEST_F(GuardData, SaveFailingOnTheSecondDatasetWritesNothing)
{
    seedMasters();
    // The lending must exist before the datasets are opened, so that the edit below is an update
    // of a stored row which somebody else can change as well.
    sql(QStringLiteral("INSERT INTO T_TAIYOBO (TAIYO_ID, SYAIN_ID, BIHIN_ID, OUT_SU) VALUES ('0000000001', '%1', '0000000001', 1)").arg(G1));
    ASSERT_TRUE(lookup->Master_Open());
    openGuard(G1);
    dm->CDS_SYAIN.edit();
    set(dm->CDS_SYAIN, "SYAIN_NAME", QStringLiteral("山田　太郎２"));
    dm->CDS_SYAIN.post();
    dm->CDS_TAIYOBO.edit();
    set(dm->CDS_TAIYOBO, "OUT_SU", 2);
    dm->CDS_TAIYOBO.post();
    // The dataset was loaded with OUT_SU 1 and wants to write 2, but the stored row now says 5.
    // The update no longer meets the row it was based on, and the save fails there.
    sql(QStringLiteral("UPDATE T_TAIYOBO SET OUT_SU = 5 WHERE TAIYO_ID = '0000000001'"));   // meanwhile

    EXPECT_FALSE(dm->SYAIN_COMMIT());
    EXPECT_FALSE(dm->SQLC_DB.inTransaction());
    // The guard's dataset had no conflict of its own; his old name in the table shows that the
    // failure of the lending undid his change too.
    EXPECT_EQ(committed(QStringLiteral("SELECT SYAIN_NAME FROM T_SYAIN WHERE SYAIN_ID = :ID"), {{QStringLiteral("ID"), G1}}).toString(),
              QStringLiteral("山田　太郎"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG")), 0);
    // Each dataset keeps its one pending change, so the user can settle the conflict and save
    // again without retyping.
    EXPECT_EQ(dm->CDS_SYAIN.changeCount(), 1);   // the edits are kept
    EXPECT_EQ(dm->CDS_TAIYOBO.changeCount(), 1);

    // Without the conflicting line the next save writes the guard and only his log row.
    dm->CDS_TAIYOBO.cancelUpdates();
    dm->CDS_TAIYOBO.refresh();
    ASSERT_TRUE(dm->SYAIN_COMMIT());
    // One row after two attempts: the failed save left none, and the lending no longer has a
    // change to log.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '隊員' AND LOG_STATE = '編集'")), 1);
}

TEST_F(GuardData, DeletesRemoveTheListedRowsAndWriteOneLogRow)
{
    seedMasters();
    // Both guards get a row in each of these tables, so that a delete reaching beyond its key
    // shows in the counts.
    for (const QString &g : {G1, G2}) {
        const QString n = g.right(3);
        // The first guard borrows item 2 and the second item 1. If it were the other way round,
        // deleting the first guard would already remove the lending that the delete of item 1 has
        // to remove later.
        sql(QStringLiteral("INSERT INTO T_TAIYOBO (TAIYO_ID, SYAIN_ID, BIHIN_ID, OUT_SU) VALUES ('0000000%1', '%2', '%3', 1)")
                .arg(n, g, g == G1 ? QStringLiteral("0000000002") : QStringLiteral("0000000001")));
        sql(QStringLiteral("INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID) VALUES ('0000000%1', '%2', '0000000001')").arg(n, g));
        sql(QStringLiteral("INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID) VALUES ('0000000%1', '%2', '0000000001')").arg(n, g));
        sql(QStringLiteral("INSERT INTO T_SYAIN_KOJO (SYAIN_KOJO_ID, SYAIN_ID, KOJO_ID) VALUES ('0000000%1', '%2', '0000000001')").arg(n, g));
        sql(QStringLiteral("INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES ('%1', '0000000001')").arg(g));
        sql(QStringLiteral("INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES ('0000000001', '%1')").arg(g));
    }
    sql(QStringLiteral("INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME) VALUES ('0000000001', '新任教育')"));
    sql(QStringLiteral("INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME) VALUES ('0000000001', '1', '第一警備隊')"));
    sql(QStringLiteral("INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME) VALUES ('0000000002', '2', '第二警備隊')"));
    // The first guard belongs to both squads. Deleting him leaves these memberships alone, so the
    // squad case that follows still finds one to remove and one of the other squad to spare.
    sql(QStringLiteral("INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES ('0000000001', '%1')").arg(G1));
    sql(QStringLiteral("INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES ('0000000002', '%1')").arg(G1));
    sql(QStringLiteral("INSERT INTO T_BIHIN (BIHIN_ID, BIHIN_CD, HINMEI) VALUES ('0000000002', '2', '警棒')"));
    // Both purchases have the same BIHIN_SUB_ID and differ in BIHIN_ID alone, so the delete has to
    // select by the item's key.
    for (const char *item : {"0000000001", "0000000002"})
        sql(QStringLiteral("INSERT INTO T_BIHIN_SUB (BIHIN_ID, BIHIN_SUB_ID, SU) VALUES ('%1', '0000000001', 10)").arg(QLatin1String(item)));

    // Wider than the list of any one case: a table that a delete must leave untouched is counted
    // as well.
    const QStringList watched{"T_SYAIN", "T_TAIYOBO", "T_SHIKAKU", "T_SYAIN_TEATE", "T_SYAIN_KOJO",
                              "T_SYAIN_G_SYOZOKU", "T_KYOIKU_J_SYAIN", "T_KYOIKU_J", "T_TAI", "T_TAI_SYAIN",
                              "T_BIHIN", "T_BIHIN_SUB"};
    // The tables named in a case are those that lose their rows with the given key in keyColumn;
    // label, key and name are expected in the log row.
    struct Case {
        std::function<bool(TDM_db_m &, const QString &)> remove;
        QString key;
        QString keyColumn;
        QStringList tables;
        QString label, name;
    };
    // The cases run one after another on the same database, each starting from what the previous
    // one left.
    const QList<Case> cases{
        {[](TDM_db_m &m, const QString &k) { return m.SYAIN_DELETE(k); }, G1, QStringLiteral("SYAIN_ID"),
         {"T_KYOIKU_J_SYAIN", "T_TAIYOBO", "T_SHIKAKU", "T_SYAIN_TEATE", "T_SYAIN_KOJO", "T_SYAIN_G_SYOZOKU", "T_SYAIN"},
         QStringLiteral("隊員"), QStringLiteral("山田　太郎")},
        {[](TDM_db_m &m, const QString &k) { return m.TAI_DELETE(k); }, QStringLiteral("0000000001"), QStringLiteral("TAI_ID"),
         {"T_TAI_SYAIN", "T_TAI"}, QStringLiteral("警備隊"), QStringLiteral("第一警備隊")},
        {[](TDM_db_m &m, const QString &k) { return m.BIHIN_DELETE(k); }, QStringLiteral("0000000001"), QStringLiteral("BIHIN_ID"),
         {"T_BIHIN_SUB", "T_TAIYOBO", "T_BIHIN"}, QStringLiteral("被服・装備品"), QStringLiteral("制服")},
        // A key that finds no row: nothing removed, the log row has an empty name.
        {[](TDM_db_m &m, const QString &k) { return m.TAI_DELETE(k); }, QStringLiteral("0000000999"), QStringLiteral("TAI_ID"),
         {"T_TAI_SYAIN", "T_TAI"}, QStringLiteral("警備隊"), QString()},
    };
    for (const Case &c : cases) {
        // Expected is the count before less the rows with the key. For the first guard, T_TAIYOBO
        // goes from 2 to 1, while T_KYOIKU_J is not listed and stays at 1. Tables outside the list
        // are not queried by key, as they need not have that column.
        QMap<QString, qint64> expected;
        for (const QString &t : watched) {
            expected[t] = count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
            if (c.tables.contains(t))
                expected[t] -= count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :K").arg(t, c.keyColumn),
                                     {{QStringLiteral("K"), c.key}});
        }
        const qint64 logs = count(QStringLiteral("SELECT COUNT(*) FROM T_LOG"));

        // Refused while another save's transaction is open.
        dm->SQLC_DB.startTransaction();
        EXPECT_FALSE(c.remove(*dm, c.key));
        dm->SQLC_DB.rollback();

        ASSERT_TRUE(c.remove(*dm, c.key)) << c.label.toStdString();
        for (const QString &t : watched)
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), expected[t])
                << c.label.toStdString() << " " << t.toStdString();
        // One row for the whole delete, however many tables it touched, and one as well if the key
        // found nothing.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG")), logs + 1);
        // The highest LOG_ID is the newest row, the one this delete has just written.
        const QList<QVariantList> last = rows(QStringLiteral(
            "SELECT FIRST 1 TABLE_NAME, P_KEI1, LOG_STATE, BIKOU FROM T_LOG ORDER BY LOG_ID DESC"));
        ASSERT_EQ(last.size(), 1);
        EXPECT_EQ(last[0][0].toString(), c.label);
        EXPECT_EQ(last[0][1].toString(), c.key);
        EXPECT_EQ(last[0][2].toString(), QStringLiteral("削除"));
        EXPECT_EQ(last[0][3].toString(), c.name);
    }
    EXPECT_EQ(dm->CDS_LOG.changeCount(), 0);
}

TEST_F(GuardData, SitesWorkedComeFromPlacementsAndHistory)
{
    seedMasters();
    sql(QStringLiteral("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('0000000001', 'C1', '東西物流')"));
    sql(QStringLiteral("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID) VALUES ('0000000001', 'A01', '北倉庫', '0000000001')"));
    // Days 1, 2, 3 and 5 count as worked. Day 4 is cancelled and day 6 has no pattern, so neither
    // may appear in a period.
    struct Placement { int day; const char *cancelled; const char *pattern; } placements[] = {
        {1, nullptr, "0000000001"}, {2, nullptr, "0000000001"}, {3, nullptr, "0000000001"},
        {4, "＊", "0000000001"},      // cancelled
        {5, nullptr, "0000000001"},
        {6, nullptr, nullptr},        // neither billed nor paid
    };
    int n = 0;
    for (const Placement &p : placements) {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::TransactionGuard tr(c);
        fb::Query q(c, QStringLiteral("INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID,"
                                      " G_SYOZOKU_ID, TYUSHI_FLG, S_PATTERN_ID) VALUES ('0000000001', :M, :D, :S, '0000000001',"
                                      " '0000000001', :T, :P)"));
        // The counter gives each placement a key of its own within the same KANSEI_ID.
        q.bind(QStringLiteral("M"), TDM_db_m::formatKey(++n));
        q.bind(QStringLiteral("D"), day(2024, 5, p.day));
        q.bind(QStringLiteral("S"), G1);
        // Bound as a parameter, so that a missing mark is stored as NULL and not as an empty text.
        q.bind(QStringLiteral("T"), p.cancelled ? QVariant(QString::fromUtf8(p.cancelled)) : QVariant());
        q.bind(QStringLiteral("P"), p.pattern ? QVariant(QString::fromLatin1(p.pattern)) : QVariant());
        q.exec();
        q.close();
        // Without the commit the placements would not be visible to the connection of dm.
        tr.commit();
    }
    // The first arg fills every %1, so the day number serves as the end of the key and as both
    // dates; the second arg then fills %2 with the guard. This gives three separate periods of one
    // day each.
    for (int d : {28, 29, 30})
        sql(QStringLiteral("INSERT INTO T_GENBA_RIREKI (G_RIREKI_ID, SYAIN_ID, GENBA_ID, GENBA_CD, GENBA_NAME, S_DATE, E_DATE, NISSU)"
                           " VALUES ('00000000%1', '%2', '0000000001', 'A01', '北倉庫', '2024-04-%1', '2024-04-%1', 1)").arg(d).arg(G1));
    ASSERT_TRUE(lookup->Master_Open());
    openGuard(G1);

    // Reads the rows by position and leaves the current record where it is, so recNo can be
    // checked afterwards.
    auto shown = [this]() {
        ds::ClientDataSet &s = dm->CDS_SYAIN_GENBA;
        QStringList out;
        for (int pos = 0; pos < s.visibleRowCount(); ++pos)
            out << QStringLiteral("%1 %2 %3-%4 %5")
                       .arg(s.textAt(pos, s.fieldByName(QStringLiteral("GENBA_CD")), true),
                            s.textAt(pos, s.fieldByName(QStringLiteral("CUST_NAME")), true),
                            s.textAt(pos, s.fieldByName(QStringLiteral("S_DATE")), true),
                            s.textAt(pos, s.fieldByName(QStringLiteral("E_DATE")), true),
                            s.textAt(pos, s.fieldByName(QStringLiteral("NISSU")), true));
        return out;
    };
    dm->SYAIN_GENBA_OPEN(false, QString(), QString());
    // The history of 28 to 30 April and the placements of 1 to 3 May follow without a gap, across
    // the month's end and across both sources, and become one period of 3 + 3 = 6 days. The
    // cancelled 4 May breaks the run, so 5 May stands alone.
    EXPECT_EQ(shown(), (QStringList{"A01 東西物流 2024/04/28-2024/05/03 6", "A01 東西物流 2024/05/05-2024/05/05 1"}));
    EXPECT_EQ(dm->CDS_SYAIN_GENBA.recNo(), 1);
    dm->SYAIN_GENBA_OPEN(true, QString(), QString());
    // With true, the site has a single line from its first to its last day. The days are still
    // those worked, 6 + 1 = 7, and not the 8 on the calendar.
    EXPECT_EQ(shown(), (QStringList{"A01 東西物流 2024/04/28-2024/05/05 7"}));
    dm->SYAIN_GENBA_OPEN(false, QStringLiteral("2024/05/02"), QStringLiteral("2024/05/05"));
    // Both limits are inclusive and cut into a period: of the six days, 2 and 3 May remain.
    EXPECT_EQ(shown(), (QStringList{"A01 東西物流 2024/05/02-2024/05/03 2", "A01 東西物流 2024/05/05-2024/05/05 1"}));
    dm->SYAIN_GENBA_OPEN(false, QString(), QStringLiteral("2024/04/29"));
    // Up to 29 April there is history alone, inserted without a customer, hence the two spaces
    // after A01. In the results above the customer comes from the placements in the same period.
    EXPECT_EQ(shown(), (QStringList{"A01  2024/04/28-2024/04/29 2"}));
}

TEST_F(GuardData, TrainingLinesAreThoseWithHoursOfTheGuardsTrainings)
{
    seedMasters();
    // The first training is attended by the first guard and the second by the other one, whose
    // lines must not appear.
    sql(QStringLiteral("INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_DATE, NENDO, KUBUN_ID, G_SYOZOKU_ID) VALUES ('0000000001', '2024-04-10', 2024, 1, '0000000001')"));
    sql(QStringLiteral("INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_DATE, NENDO, KUBUN_ID) VALUES ('0000000002', '2024-04-11', 2024, 0)"));
    sql(QStringLiteral("INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES ('0000000001', '%1')").arg(G1));
    sql(QStringLiteral("INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES ('0000000002', '%1')").arg(G2));
    // The line with key 2 is inserted before the one with key 1 to test the sorting. Hours go into
    // the SQL without quotes, so that NULL is the SQL word and not a text.
    for (auto [record, sub, hours] : {std::tuple{"0000000001", "0000000002", "1.5"}, std::tuple{"0000000001", "0000000001", "2"},
                                      std::tuple{"0000000001", "0000000003", "0"}, std::tuple{"0000000001", "0000000004", "NULL"},
                                      std::tuple{"0000000002", "0000000001", "3"}})
        sql(QStringLiteral("INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, JIKAN) VALUES ('%1', '%2', '講習', %3)")
                .arg(QLatin1String(record), QLatin1String(sub), QLatin1String(hours)));
    ASSERT_TRUE(lookup->Master_Open());
    openGuard(G1);
    // It takes no key, so the guard has to be opened first.
    dm->SYAIN_KYOIKU_OPEN();
    ds::ClientDataSet &k = dm->CDS_SYAIN_KYOIKU;
    // Of the five lines two remain: those with 0 and NULL hours drop out, and the one with 3 hours
    // belongs to the other guard's training.
    ASSERT_EQ(k.recordCount(), 2);
    // Key 1 comes first although it was inserted second.
    EXPECT_EQ(get(k, "JISSHI_SUB_ID").toString(), QStringLiteral("0000000001"));
    EXPECT_EQ(get(k, "KUBUN_NAME").toString(), QStringLiteral("業務別教育"));
    EXPECT_EQ(get(k, "G_SYOZOKU_NAME").toString(), QStringLiteral("施設警備業務"));
    k.next();
    EXPECT_EQ(get(k, "JIKAN").toDouble(), 1.5);
}
