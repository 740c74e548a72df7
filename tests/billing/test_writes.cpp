// Saving, locking, issuing and deleting invoices: the billed marks of the
// deployment rows they cover, their log rows and their all-or-nothing saves.
#include "BuildFixture.h"

#include <cmath>

namespace {

class SeikyuWrites : public BuildFixture {
protected:
    // Rows of S01 on the days around January 2011, and of S010 (billed to the
    // other destination, not on the invoice) inside it.
    void SetUp() override
    {
        BuildFixture::SetUp();
        const std::pair<const char *, QDateTime> days[] = {
            {"0000000501", on(12, 31)}, {"0000000502", on(1, 1)}, {"0000000503", on(1, 31)}, {"0000000504", on(2, 1)}};
        int n = 0;
        for (const auto &[id, when] : days) {
            ++n;
            record(S(id), SiteS01, when);
            placement(S(id), QStringLiteral("000000070%1").arg(n), SiteS01, when);
            controlItem(QStringLiteral("000000090%1").arg(n), S(id), SiteS01, when, TaxedItem, 1, 100);
        }
        record(S("0000000511"), SiteS010, on(1, 15));
        placement(S("0000000511"), S("0000000711"), SiteS010, on(1, 15), {{"BASYO_ID", OtherDestination}});
        controlItem(S("0000000911"), S("0000000511"), SiteS010, on(1, 15), TaxedItem, 1, 100);
    }

    // "record/row/item" marks of S01 on 12/31, 1/1, 1/31, 2/1, then S010 on 1/15.
    QStringList marks()
    {
        QStringList out;
        for (const char *id : {"0000000501", "0000000502", "0000000503", "0000000504", "0000000511"}) {
            const QVariantMap p{{"K", S(id)}};
            out << committed(S("SELECT S_SUMI_FLG FROM T_KANSEI WHERE KANSEI_ID = :K"), p).toString() + u'/'
                       + committed(S("SELECT S_SUMI_FLG FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :K"), p).toString()
                       + u'/' + committed(S("SELECT S_SUMI_FLG FROM T_KANSEI_BETTO WHERE KANSEI_ID = :K"), p).toString();
        }
        return out;
    }
    static QStringList inJanuary(const char *mark)
    {
        const QString m = QLatin1String(mark), all = m + u'/' + m + u'/' + m;
        return {S("//"), all, all, S("//"), S("//")};
    }
    // An invoice of January for S01 with its lines, saved; its key.
    QString saved(const QVariant &lock = QVariant())
    {
        buildJanuary();
        set(invoice(), "LOCK_FLG", lock);
        EXPECT_TRUE(seikyu->SEIKYU_COMMIT());
        return get(invoice(), "SEIKYU_ID").toString();
    }
    qint64 invoiceRows(const QString &id)
    {
        qint64 n = 0;
        for (const char *t : {"T_SEIKYU", "T_S_MIDASHI", "T_S_NINKU", "T_S_BETTO"})
            n += count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SEIKYU_ID = :K").arg(QLatin1String(t)), {{"K", id}});
        return n;
    }
};

TEST_F(SeikyuWrites, MarksFollowTheCompanySwitchAndTheLock)
{
    struct Case {
        const char *name;
        bool companyOn;
        QVariant lock;
        const char *mark;
    } saves[] = {{"on, locked", true, S("1"), "1"}, {"off, locked", false, S("1"), ""}, {"on, open", true, QVariant(), ""}};
    for (const Case &c : saves) {
        SCOPED_TRACE(c.name);
        sql(S("UPDATE T_KANSEI SET S_SUMI_FLG = '9'"));
        sql(S("UPDATE T_KANSEI_MEISAI SET S_SUMI_FLG = '9'"));
        sql(S("UPDATE T_KANSEI_BETTO SET S_SUMI_FLG = '9'"));
        companySwitch(c.companyOn);
        const QString id = saved(c.lock);
        QStringList expected = inJanuary(c.mark);
        expected[0] = expected[3] = expected[4] = S("9/9/9");
        EXPECT_EQ(marks(), expected);
        ASSERT_TRUE(seikyu->SEIKYU_DELETE(id, S("請求一覧")));
    }
    sql(S("UPDATE T_KANSEI SET S_SUMI_FLG = NULL"));
    sql(S("UPDATE T_KANSEI_MEISAI SET S_SUMI_FLG = NULL"));
    sql(S("UPDATE T_KANSEI_BETTO SET S_SUMI_FLG = NULL"));
    companySwitch(false);
    const QString id = saved();
    EXPECT_EQ(marks(), inJanuary(""));
    ASSERT_TRUE(seikyu->SEIKYU_LOCK_ON(id));
    EXPECT_EQ(committed(S("SELECT LOCK_FLG FROM T_SEIKYU WHERE SEIKYU_ID = :K"), {{"K", id}}).toString(), S("1"));
    EXPECT_EQ(marks(), inJanuary("1"));
    companySwitch(true);
    ASSERT_TRUE(seikyu->SEIKYU_LOCK_OFF(id));
    EXPECT_TRUE(committed(S("SELECT LOCK_FLG FROM T_SEIKYU WHERE SEIKYU_ID = :K"), {{"K", id}}).isNull());
    EXPECT_EQ(marks(), inJanuary(""));
    ASSERT_TRUE(seikyu->SEIKYU_LOCK_ON(id));
    ASSERT_TRUE(seikyu->SEIKYU_DELETE(id, S("売上帳")));
    EXPECT_EQ(marks(), inJanuary(""));
    EXPECT_EQ(invoiceRows(id), 0);
}

TEST_F(SeikyuWrites, OneDayInvoiceAndHeadingWithoutSite)
{
    seikyu->SEIKYU_OPEN(QString(), S("新規"));
    seikyu->INS_INI(Client, Destination, QDate(2011, 1, 31), QDate(2011, 1, 31), 2011, 1);
    seikyu->S_KANSEI_SYUKEI(Client, Destination, QString(), QDate(2011, 1, 31), QDate(2011, 1, 31), true, true);
    headings().append();
    set(headings(), "BASYO_ID", Destination);
    headings().post();
    set(invoice(), "LOCK_FLG", S("1"));
    companySwitch(true);
    ASSERT_TRUE(seikyu->SEIKYU_COMMIT());
    EXPECT_EQ(marks(), (QStringList{S("//"), S("//"), S("1/1/1"), S("//"), S("//")}));
}

TEST_F(SeikyuWrites, EveryWriteLeavesItsLogRow)
{
    const QString name = QString(100, QChar(u'東'));   // 200 bytes
    sql(S("UPDATE T_CUSTMOR SET CUST_NAME = :N"), {{"N", name}});
    sql(S("SET GENERATOR GEN_SEIKYU_ID TO 0"));
    const QString id = saved();
    invoice().edit();
    set(invoice(), "BIKOU2", S("再送"));
    ASSERT_TRUE(seikyu->SEIKYU_COMMIT());
    ASSERT_TRUE(seikyu->SEIKYU_LOCK_ON(id));
    ASSERT_TRUE(seikyu->SEIKYU_LOCK_OFF(id));
    ASSERT_TRUE(seikyu->SEIKYU_SUMI_UPDATE(id, true));
    EXPECT_EQ(committed(S("SELECT SUMI_FLG FROM T_SEIKYU WHERE SEIKYU_ID = :K"), {{"K", id}}).toString(), S("発行"));
    ASSERT_TRUE(seikyu->SEIKYU_SUMI_UPDATE(id, false));
    EXPECT_TRUE(committed(S("SELECT SUMI_FLG FROM T_SEIKYU WHERE SEIKYU_ID = :K"), {{"K", id}}).isNull());
    ASSERT_TRUE(seikyu->SEIKYU_DELETE(id, S("請求一覧")));
    ASSERT_TRUE(seikyu->SEIKYU_DELETE(id, S("他")));   // gone already: logs all the same
    const QString text = name;   // the name fills the 200 bytes; the number is cut off
    EXPECT_EQ(logRows(), (QStringList{S("請求書|新規|") + text, S("請求書|編集|") + text, S("請求書|編集|") + text,
                                      S("請求書|編集|") + text, S("請求|編集|") + text, S("請求|編集|") + text,
                                      S("請求書|削除|") + text, S("請求書|削除|")}));
    EXPECT_EQ(committed(S("SELECT MIN(P_KEI1) FROM T_LOG")).toString(), id);

    sql(S("UPDATE T_CUSTMOR SET CUST_NAME = '東和建設'"));
    const QString next = saved();
    EXPECT_EQ(logRows().last(), S("請求書|新規|東和建設　") + get(invoice(), "SEIKYU_NO").toString());
    EXPECT_EQ(get(invoice(), "SEIKYU_NO").toString(), S("000002"));
    EXPECT_NE(next, id);
}

// Amounts and totals past twelve digits would wrap in the fixed-point sums:
// the save refuses them by name and writes nothing.
TEST_F(SeikyuWrites, AmountsPastTwelveDigitsAreRefusedByName)
{
    struct Case {
        const char *what;
        QVariant monthly;
        const char *name;   // empty: saved
    } cases[] = {
        {"monthly amount", 1e15, "月額"},
        {"total with the tax", 999999999999.0, "合計"},
        {"largest taken", 999999.0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sql(S("DELETE FROM T_S_MIDASHI"));
        sql(S("DELETE FROM T_SEIKYU"));
        openNew();
        addHeading(SiteS01, c.monthly);
        messagesShown().clear();
        const bool saved = seikyu->SEIKYU_COMMIT();
        EXPECT_EQ(saved, !*c.name);
        QStringList said;
        for (const auto &[kind, text] : messagesShown()) said << text;
        EXPECT_EQ(said, *c.name ? QStringList{TDM_db_seikyu::amountTooLargeText(S(c.name))} : QStringList());
        EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_SEIKYU")).toInt(), saved ? 1 : 0);
        invoice().cancelUpdates();
    }
    // Not a number never reaches the sums: the amount field refuses it.
    sql(S("DELETE FROM T_SEIKYU"));
    openNew();
    EXPECT_THROW(addHeading(SiteS01, std::nan("")), ds::DataSetError);
    EXPECT_TRUE(headings().fieldByName(S("GETSUGAKU")).isNull());
    headings().cancel();
    invoice().cancelUpdates();
}

TEST_F(SeikyuWrites, AFailedSaveWritesNothingAndCanBeRetriedWhole)
{
    companySwitch(true);
    const QString id = saved(S("1"));
    ASSERT_TRUE(seikyu->SEIKYU_LOCK_OFF(id));
    seikyu->SEIKYU_OPEN(id, S("編集"));
    const qint64 logs = count(S("SELECT COUNT(*) FROM T_LOG"));
    // Changes everywhere, then another user changes a line meanwhile.
    set(invoice(), "LOCK_FLG", S("1"));
    set(invoice(), "BIKOU2", S("訂正"));
    manDays().edit();
    set(manDays(), "KIHON_KIN", 11000);
    manDays().post();
    addItem(ExemptItem, 1);
    sql(S("UPDATE T_S_NINKU SET BIKOU = 'other' WHERE SEIKYU_ID = :K"), {{"K", id}});

    EXPECT_FALSE(seikyu->SEIKYU_COMMIT());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM T_LOG")), logs);
    EXPECT_EQ(dm->CDS_LOG.changeCount(), 0);
    EXPECT_TRUE(committed(S("SELECT BIKOU2 FROM T_SEIKYU WHERE SEIKYU_ID = :K"), {{"K", id}}).isNull());
    EXPECT_EQ(marks(), inJanuary(""));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM T_S_BETTO WHERE SEIKYU_ID = :K"), {{"K", id}}), 2);

    sql(S("UPDATE T_S_NINKU SET BIKOU = NULL WHERE SEIKYU_ID = :K"), {{"K", id}});
    ASSERT_TRUE(seikyu->SEIKYU_COMMIT());
    EXPECT_EQ(committed(S("SELECT BIKOU2 FROM T_SEIKYU WHERE SEIKYU_ID = :K"), {{"K", id}}).toString(), S("訂正"));
    EXPECT_EQ(committed(S("SELECT SUM(KIHON_KIN) FROM T_S_NINKU WHERE SEIKYU_ID = :K"), {{"K", id}}).toDouble(), 11000 + 12000);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM T_S_BETTO WHERE SEIKYU_ID = :K"), {{"K", id}}), 3);
    EXPECT_EQ(marks(), inJanuary("1"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM T_LOG")), logs + 1);

    // Nothing starts inside another transaction.
    dm->SQLC_DB.startTransaction();
    EXPECT_FALSE(seikyu->SEIKYU_LOCK_ON(id));
    EXPECT_FALSE(seikyu->SEIKYU_SUMI_UPDATE(id, true));
    EXPECT_FALSE(seikyu->SEIKYU_DELETE(id, S("請求一覧")));
    EXPECT_FALSE(seikyu->SEIKYU_COMMIT());
    dm->SQLC_DB.rollback();
    EXPECT_EQ(invoiceRows(id) > 0, true);
}

}
