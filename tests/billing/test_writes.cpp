// Saving, locking, issuing and deleting invoices: the billed marks of the
// deployment rows they cover, their log rows and their all-or-nothing saves.
#include "BuildFixture.h"

#include "core/AmountCheck.h"

#include <cmath>

using namespace Qt::StringLiterals;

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
            record(QString::fromUtf8(id), SiteS01, when);
            placement(QString::fromUtf8(id), QStringLiteral("000000070%1").arg(n), SiteS01, when);
            controlItem(QStringLiteral("000000090%1").arg(n), QString::fromUtf8(id), SiteS01, when, TaxedItem, 1, 100);
        }
        record(u"0000000511"_s, SiteS010, on(1, 15));
        placement(u"0000000511"_s, u"0000000711"_s, SiteS010, on(1, 15), {{"BASYO_ID", OtherDestination}});
        controlItem(u"0000000911"_s, u"0000000511"_s, SiteS010, on(1, 15), TaxedItem, 1, 100);
    }

    // "record/row/item" marks of S01 on 12/31, 1/1, 1/31, 2/1, then S010 on 1/15.
    QStringList marks()
    {
        QStringList out;
        for (const char *id : {"0000000501", "0000000502", "0000000503", "0000000504", "0000000511"}) {
            const QVariantMap p{{"K", QString::fromUtf8(id)}};
            out << committed(u"SELECT S_SUMI_FLG FROM T_KANSEI WHERE KANSEI_ID = :K"_s, p).toString() + u'/'
                       + committed(u"SELECT S_SUMI_FLG FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :K"_s, p).toString()
                       + u'/' + committed(u"SELECT S_SUMI_FLG FROM T_KANSEI_BETTO WHERE KANSEI_ID = :K"_s, p).toString();
        }
        return out;
    }
    static QStringList inJanuary(const char *mark)
    {
        const QString m = QLatin1String(mark), all = m + u'/' + m + u'/' + m;
        return {u"//"_s, all, all, u"//"_s, u"//"_s};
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
    } saves[] = {{"on, locked", true, u"1"_s, "1"}, {"off, locked", false, u"1"_s, ""}, {"on, open", true, QVariant(), ""}};
    for (const Case &c : saves) {
        SCOPED_TRACE(c.name);
        sql(u"UPDATE T_KANSEI SET S_SUMI_FLG = '9'"_s);
        sql(u"UPDATE T_KANSEI_MEISAI SET S_SUMI_FLG = '9'"_s);
        sql(u"UPDATE T_KANSEI_BETTO SET S_SUMI_FLG = '9'"_s);
        companySwitch(c.companyOn);
        const QString id = saved(c.lock);
        QStringList expected = inJanuary(c.mark);
        expected[0] = expected[3] = expected[4] = u"9/9/9"_s;
        EXPECT_EQ(marks(), expected);
        ASSERT_TRUE(seikyu->SEIKYU_DELETE(id, u"請求一覧"_s));
    }
    sql(u"UPDATE T_KANSEI SET S_SUMI_FLG = NULL"_s);
    sql(u"UPDATE T_KANSEI_MEISAI SET S_SUMI_FLG = NULL"_s);
    sql(u"UPDATE T_KANSEI_BETTO SET S_SUMI_FLG = NULL"_s);
    companySwitch(false);
    const QString id = saved();
    EXPECT_EQ(marks(), inJanuary(""));
    ASSERT_TRUE(seikyu->SEIKYU_LOCK_ON(id));
    EXPECT_EQ(committed(u"SELECT LOCK_FLG FROM T_SEIKYU WHERE SEIKYU_ID = :K"_s, {{"K", id}}).toString(), u"1"_s);
    EXPECT_EQ(marks(), inJanuary("1"));
    companySwitch(true);
    ASSERT_TRUE(seikyu->SEIKYU_LOCK_OFF(id));
    EXPECT_TRUE(committed(u"SELECT LOCK_FLG FROM T_SEIKYU WHERE SEIKYU_ID = :K"_s, {{"K", id}}).isNull());
    EXPECT_EQ(marks(), inJanuary(""));
    ASSERT_TRUE(seikyu->SEIKYU_LOCK_ON(id));
    ASSERT_TRUE(seikyu->SEIKYU_DELETE(id, u"売上帳"_s));
    EXPECT_EQ(marks(), inJanuary(""));
    EXPECT_EQ(invoiceRows(id), 0);
}

TEST_F(SeikyuWrites, OneDayInvoiceAndHeadingWithoutSite)
{
    seikyu->SEIKYU_OPEN(QString(), u"新規"_s);
    seikyu->INS_INI(Client, Destination, QDate(2011, 1, 31), QDate(2011, 1, 31), 2011, 1);
    seikyu->S_KANSEI_SYUKEI(Client, Destination, QString(), QDate(2011, 1, 31), QDate(2011, 1, 31), true, true);
    headings().append();
    set(headings(), "BASYO_ID", Destination);
    headings().post();
    set(invoice(), "LOCK_FLG", u"1"_s);
    companySwitch(true);
    ASSERT_TRUE(seikyu->SEIKYU_COMMIT());
    EXPECT_EQ(marks(), (QStringList{u"//"_s, u"//"_s, u"1/1/1"_s, u"//"_s, u"//"_s}));
}

TEST_F(SeikyuWrites, EveryWriteLeavesItsLogRow)
{
    const QString name = QString(100, QChar(u'東'));   // 200 bytes
    sql(u"UPDATE T_CUSTMOR SET CUST_NAME = :N"_s, {{"N", name}});
    sql(u"SET GENERATOR GEN_SEIKYU_ID TO 0"_s);
    const QString id = saved();
    invoice().edit();
    set(invoice(), "BIKOU2", u"再送"_s);
    ASSERT_TRUE(seikyu->SEIKYU_COMMIT());
    ASSERT_TRUE(seikyu->SEIKYU_LOCK_ON(id));
    ASSERT_TRUE(seikyu->SEIKYU_LOCK_OFF(id));
    ASSERT_TRUE(seikyu->SEIKYU_SUMI_UPDATE(id, true));
    EXPECT_EQ(committed(u"SELECT SUMI_FLG FROM T_SEIKYU WHERE SEIKYU_ID = :K"_s, {{"K", id}}).toString(), u"発行"_s);
    ASSERT_TRUE(seikyu->SEIKYU_SUMI_UPDATE(id, false));
    EXPECT_TRUE(committed(u"SELECT SUMI_FLG FROM T_SEIKYU WHERE SEIKYU_ID = :K"_s, {{"K", id}}).isNull());
    ASSERT_TRUE(seikyu->SEIKYU_DELETE(id, u"請求一覧"_s));
    ASSERT_TRUE(seikyu->SEIKYU_DELETE(id, u"他"_s));   // gone already: logs all the same
    const QString text = name;   // the name fills the 200 bytes; the number is cut off
    EXPECT_EQ(logRows(), (QStringList{u"請求書|新規|"_s + text, u"請求書|編集|"_s + text, u"請求書|編集|"_s + text,
                                      u"請求書|編集|"_s + text, u"請求|編集|"_s + text, u"請求|編集|"_s + text,
                                      u"請求書|削除|"_s + text, u"請求書|削除|"_s}));
    EXPECT_EQ(committed(u"SELECT MIN(P_KEI1) FROM T_LOG"_s).toString(), id);

    sql(u"UPDATE T_CUSTMOR SET CUST_NAME = '東和建設'"_s);
    const QString next = saved();
    EXPECT_EQ(logRows().last(), u"請求書|新規|東和建設　"_s + get(invoice(), "SEIKYU_NO").toString());
    EXPECT_EQ(get(invoice(), "SEIKYU_NO").toString(), u"000002"_s);
    EXPECT_NE(next, id);
}

// Amounts and totals past ten digits would leave no room for the fixed-point
// sums: the save refuses them by the column's title and writes nothing.
TEST_F(SeikyuWrites, AmountsPastTenDigitsAreRefusedByTheirTitle)
{
    struct Case {
        const char *what;
        QVariant monthly;
        const char *name;   // empty: saved
    } cases[] = {
        {"monthly amount far past", 1e15, "月極契約"},
        {"monthly amount one past", 10000000000.0, "月極契約"},
        {"total with the tax past", 9999999999.0, "合計"},
        {"largest taken", 999999.0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sql(u"DELETE FROM T_S_MIDASHI"_s);
        sql(u"DELETE FROM T_SEIKYU"_s);
        openNew();
        addHeading(SiteS01, c.monthly);
        messagesShown().clear();
        const bool saved = seikyu->SEIKYU_COMMIT();
        EXPECT_EQ(saved, !*c.name);
        QStringList said;
        for (const auto &[kind, text] : messagesShown()) said << text;
        // A heading's amount names its heading; the invoice's total no row.
        const QString row = qstrcmp(c.name, "月極契約") == 0 ? u"見出し 1（駅前工事）"_s : QString();
        EXPECT_EQ(said, *c.name ? QStringList{amounts::tooLargeText(QString::fromUtf8(c.name), row)} : QStringList());
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU"_s).toInt(), saved ? 1 : 0);
        invoice().cancelUpdates();
    }
    // Not a number never reaches the sums: the amount field refuses it.
    sql(u"DELETE FROM T_SEIKYU"_s);
    openNew();
    EXPECT_THROW(addHeading(SiteS01, std::nan("")), ds::DataSetError);
    EXPECT_TRUE(headings().fieldByName(u"GETSUGAKU"_s).isNull());
    headings().cancel();
    invoice().cancelUpdates();
}

// An extra-item line's amount (quantity × price) at the top of the amount
// range under every rounding of the invoice: past the range it is refused
// by the column's title and nothing is written; the largest is stored exactly.
TEST_F(SeikyuWrites, ALineAmountPastTheRangeIsRefusedInEveryRounding)
{
    struct Case {
        const char *what;
        double quantity, price;
        const char *name;              // empty: saved
        const char *savedUnder = "";   // a rounding that brings it within the range
    } cases[] = {
        {"one yen past", 10, 1000000000, "金額"},
        {"far past", 1000, 9999999999, "金額"},
        {"a hundredth past", 3, 3333333333.33, "金額", "切捨て"},
        {"the largest", 9, 1111111111, ""},
    };
    for (const char *mode : {"四捨五入", "切捨て", "切上げ"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(mode) + " " + c.what);
            sql(u"DELETE FROM T_S_BETTO"_s);
            sql(u"DELETE FROM T_S_MIDASHI"_s);
            sql(u"DELETE FROM T_SEIKYU"_s);
            openNew(QString::fromUtf8(mode), u"税抜き"_s, 0);
            addHeading(SiteS01);
            items().append();
            set(items(), "BETTO_ID", ExemptItem);
            set(items(), "TANKA", c.price);
            set(items(), "SU", c.quantity);
            items().post();
            const char *name = qstrcmp(mode, c.savedUnder) == 0 ? "" : c.name;
            messagesShown().clear();
            const bool saved = seikyu->SEIKYU_COMMIT();
            QStringList said;
            for (const auto &[kind, text] : messagesShown()) said << text;
            EXPECT_EQ(saved, !*name);
            EXPECT_EQ(said, *name ? QStringList{amounts::tooLargeText(QString::fromUtf8(name), u"見出し 1（駅前工事）の資機材 1 行目"_s)}
                                  : QStringList());
            EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU"_s).toInt(), saved ? 1 : 0);
            if (saved) {
                EXPECT_EQ(committed(u"SELECT KINGAKU FROM T_S_BETTO"_s).toDouble(), 9999999999.0);
                EXPECT_EQ(committed(u"SELECT KIN_TOTAL FROM T_S_MIDASHI"_s).toDouble(), 9999999999.0);
            }
            invoice().cancelUpdates();
        }
    }
}

// Lines under a heading the editor does not show are checked by the save as
// the shown ones: a line past the range (its heading's sum brought back into
// the range by another line) is refused by the column's title naming its
// heading and line, nothing is written, and its heading and the line are
// made current; the same lines within the range are saved.
TEST_F(SeikyuWrites, LinesUnderAHeadingNotShownAreCheckedByTitleHeadingAndLine)
{
    struct Case {
        const char *what;
        double quantity, price;   // of the second line, under a first of −1 × 9,999,999,999
        const char *name;         // empty: saved
    } cases[] = {
        {"twice the largest price", 2, 9999999999, "金額"},
        {"a hundredth past", 1.0001, 9999999999, "金額"},
        {"the largest", 1, 9999999999, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sql(u"DELETE FROM T_S_BETTO"_s);
        sql(u"DELETE FROM T_S_MIDASHI"_s);
        sql(u"DELETE FROM T_SEIKYU"_s);
        openNew();
        addHeading(SiteS01);
        const QString first = get(headings(), "S_LINK_ID").toString();
        for (const auto &[quantity, price] : {std::pair{-1.0, 9999999999.0}, std::pair{c.quantity, c.price}}) {
            items().append();
            set(items(), "BETTO_ID", ExemptItem);
            set(items(), "TANKA", price);
            set(items(), "SU", quantity);
            items().post();
        }
        // The second heading shows: the lines of the first are hidden.
        addHeading(SiteS010);
        ASSERT_EQ(items().visibleRowCount(), 0);
        messagesShown().clear();
        const bool saved = seikyu->SEIKYU_COMMIT();
        QStringList said;
        for (const auto &[kind, text] : messagesShown()) said << text;
        if (*c.name) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(said, QStringList{amounts::tooLargeText(QString::fromUtf8(c.name),
                                                              u"見出し 1（駅前工事）の資機材 2 行目"_s)});
            EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU"_s).toInt(), 0);
            EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_S_BETTO"_s).toInt(), 0);
            EXPECT_EQ(get(headings(), "S_LINK_ID").toString(), first);
            EXPECT_EQ(get(items(), "SU").toDouble(), c.quantity);
        } else {
            EXPECT_TRUE(saved) << said.join(u","_s).toStdString();
            EXPECT_EQ(committed(u"SELECT MAX(KINGAKU) FROM T_S_BETTO"_s).toDouble(), 9999999999.0);
        }
        invoice().cancelUpdates();
    }
}

TEST_F(SeikyuWrites, AFailedSaveWritesNothingAndCanBeRetriedWhole)
{
    companySwitch(true);
    const QString id = saved(u"1"_s);
    ASSERT_TRUE(seikyu->SEIKYU_LOCK_OFF(id));
    seikyu->SEIKYU_OPEN(id, u"編集"_s);
    const qint64 logs = count(u"SELECT COUNT(*) FROM T_LOG"_s);
    // Changes everywhere, then another user changes a line meanwhile.
    set(invoice(), "LOCK_FLG", u"1"_s);
    set(invoice(), "BIKOU2", u"訂正"_s);
    manDays().edit();
    set(manDays(), "KIHON_KIN", 11000);
    manDays().post();
    addItem(ExemptItem, 1);
    sql(u"UPDATE T_S_NINKU SET BIKOU = 'other' WHERE SEIKYU_ID = :K"_s, {{"K", id}});

    EXPECT_FALSE(seikyu->SEIKYU_COMMIT());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LOG"_s), logs);
    EXPECT_EQ(dm->CDS_LOG.changeCount(), 0);
    EXPECT_TRUE(committed(u"SELECT BIKOU2 FROM T_SEIKYU WHERE SEIKYU_ID = :K"_s, {{"K", id}}).isNull());
    EXPECT_EQ(marks(), inJanuary(""));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_S_BETTO WHERE SEIKYU_ID = :K"_s, {{"K", id}}), 2);

    sql(u"UPDATE T_S_NINKU SET BIKOU = NULL WHERE SEIKYU_ID = :K"_s, {{"K", id}});
    ASSERT_TRUE(seikyu->SEIKYU_COMMIT());
    EXPECT_EQ(committed(u"SELECT BIKOU2 FROM T_SEIKYU WHERE SEIKYU_ID = :K"_s, {{"K", id}}).toString(), u"訂正"_s);
    EXPECT_EQ(committed(u"SELECT SUM(KIHON_KIN) FROM T_S_NINKU WHERE SEIKYU_ID = :K"_s, {{"K", id}}).toDouble(), 11000 + 12000);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_S_BETTO WHERE SEIKYU_ID = :K"_s, {{"K", id}}), 3);
    EXPECT_EQ(marks(), inJanuary("1"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LOG"_s), logs + 1);

    // Nothing starts inside another transaction.
    dm->SQLC_DB.startTransaction();
    EXPECT_FALSE(seikyu->SEIKYU_LOCK_ON(id));
    EXPECT_FALSE(seikyu->SEIKYU_SUMI_UPDATE(id, true));
    EXPECT_FALSE(seikyu->SEIKYU_DELETE(id, u"請求一覧"_s));
    EXPECT_FALSE(seikyu->SEIKYU_COMMIT());
    dm->SQLC_DB.rollback();
    EXPECT_EQ(invoiceRows(id) > 0, true);
}

}
