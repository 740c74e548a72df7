// The period deletion on a fixture database: the work history written from
// the placement rows, the carried balances, each area on its own, and a
// failure that leaves everything as it was.
#include "maintenance/PeriodDeletion.h"
#include "support/WindowFixture.h"

#include <QRegularExpression>
#include <QSet>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Midnight at the start of the day, the form in which the fixtures below write their dates.
QDateTime pdDay(int y, int m, int d) { return QDate(y, m, d).startOfDay(); }

// Both days belong to the period: rows of 1 April 2023 and 31 March 2024 are deleted, rows of 1
// April 2024 stay.
const QDate kFrom(2023, 4, 1), kTo(2024, 3, 31);

// Fills the tables a run touches, lets PeriodDeletion::Run work on the program's connection and
// reads the outcome back as committed data. Rows lie inside the period and right after its end, so
// that a bound off by one day shows.
class PeriodDeletionTest : public WindowFixture {
protected:
    PeriodDeletionTest() : WindowFixture(u"perioddel"_s) {}

    void insert(const QString &table, const QVariantMap &values) const
    {
        // Column names and placeholders both come from keys(), which a QVariantMap returns sorted,
        // so the two lists match in order. The keys must be column names, as they go into the
        // statement as they are.
        QStringList params;
        for (const QString &k : values.keys()) params << u':' + k;
        exec(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, values.keys().join(u", "_s), params.join(u", "_s)), values);
    }
    qint64 count(const QString &sql) const { return committed(sql).toLongLong(); }
    qint64 rows(const QString &table) const { return count(u"SELECT COUNT(*) FROM "_s + table); }
    // The active state of the named indexes, as "NAME=0/1" (1: inactive).
    QStringList inactive() const
    {
        // The list holds bare names. A null flag counts as active; an index that does not exist
        // makes MAX null and the outer COALESCE turns that into 9, so its name is listed as well.
        // An empty result therefore means that the named indexes exist and are active.
        QStringList out;
        for (const QString &ix : PeriodDeletion::AllIndexes())
            if (count(u"SELECT COALESCE(MAX(COALESCE(RDB$INDEX_INACTIVE, 0)), 9) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'"_s.arg(ix)))
                out << ix;
        return out;
    }
    // A client's balance at a date: opening balance, issued invoices, payments.
    double balance(const char *cust, const QDate &at) const
    {
        // A connection of its own sees only committed work. The balance is the opening amount plus
        // issued invoices minus payments, the given day included. For C1 on 31 March 2024: 50000 +
        // 40000 + 300000 - 30000 - 280000 = 80000. The unissued 20000 does not count. A client
        // that is not found gives -1.
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, u"SELECT C.KAISHI_ZANDAKA"
                       " + COALESCE((SELECT SUM(S_GOKEI) FROM T_SEIKYU S WHERE S.CUST_ID = C.CUST_ID"
                       "   AND S.SUMI_FLG = '発行' AND S.HAKKO_DATE <= :D), 0)"
                       " - COALESCE((SELECT SUM(NYUKIN_TOTAL) FROM T_NYUKIN N WHERE N.CUST_ID = C.CUST_ID"
                       "   AND N.NYUKIN_DATE <= :D), 0)"
                       " FROM T_CUSTMOR C WHERE C.CUST_ID = :C"_s);
        q.bind(u"D"_s, at.startOfDay());
        q.bind(u"C"_s, QString::fromLatin1(cust));
        q.exec();
        return q.next() ? q.value(0).toDouble() : -1;
    }
    PeriodDeletion::Result run(unsigned areas, const QDate &from = kFrom, const QDate &to = kTo)
    {
        return PeriodDeletion::Run(dm->SQLC_DB, from, to, areas);
    }

    // Masters of the control area, and placement rows of guard 1 at site 1.
    void controlFixture()
    {
        insert(u"T_SYAIN"_s, {{u"SYAIN_ID"_s, u"0000000001"_s}, {u"SYAIN_CD"_s, u"101"_s}, {u"SYAIN_NAME"_s, u"山田太郎"_s}});
        insert(u"T_SYAIN"_s, {{u"SYAIN_ID"_s, u"0000000002"_s}, {u"SYAIN_CD"_s, u"102"_s}, {u"SYAIN_NAME"_s, u"鈴木次郎"_s}});
        insert(u"T_SYOZOKU"_s, {{u"SYOZOKU_ID"_s, u"0000000001"_s}, {u"SYOZOKU_CD"_s, u"1"_s}, {u"SYOZOKU_NAME"_s, u"本社"_s}});
        insert(u"T_CUSTMOR"_s, {{u"CUST_ID"_s, u"0000000001"_s}, {u"CUST_CD"_s, u"11"_s}, {u"CUST_NAME"_s, u"東和商事"_s}});
        insert(u"T_BASYO"_s, {{u"BASYO_ID"_s, u"0000000001"_s}, {u"BASYO_CD"_s, u"21"_s}, {u"BASYO_NAME"_s, u"東和本社"_s}});
        insert(u"T_GENBA"_s, {{u"GENBA_ID"_s, u"0000000001"_s}, {u"GENBA_CD"_s, u"31"_s}, {u"GENBA_NAME"_s, u"本社ビル"_s},
                              {u"GENBA_WORK"_s, u"施設警備"_s}, {u"CUST_ID"_s, u"0000000001"_s},
                              {u"BASYO_ID"_s, u"0000000001"_s}, {u"G_SYOZOKU_ID"_s, u"0000000001"_s}});
        struct Row { const char *syain, *syozoku; QDateTime day; const char *s, *k, *cancelled; };
        // Eight rows that make four days of history: the two of 1 May become one, and 2, 3 and 6
        // May give one each. A row counts with either pattern or with both. The cancelled one, the
        // one without a pattern and the one after the period give none.
        const Row placements[] = {
            {"0000000001", "0000000001", pdDay(2023, 5, 1), "0000000001", nullptr, nullptr},
            {"0000000001", "0000000001", pdDay(2023, 5, 1), nullptr, "0000000001", nullptr},   // placed twice
            {"0000000001", "0000000001", pdDay(2023, 5, 2), nullptr, "0000000001", nullptr},
            {"0000000001", "0000000001", pdDay(2023, 5, 3), "0000000001", "0000000001", nullptr},
            {"0000000001", "0000000001", pdDay(2023, 5, 4), "0000000001", nullptr, "中止"},   // cancelled
            {"0000000001", "0000000001", pdDay(2023, 5, 5), nullptr, nullptr, nullptr},         // no pattern
            {"0000000002", "0000000099", pdDay(2023, 5, 6), "0000000001", nullptr, nullptr},   // affiliation gone
            {"0000000001", "0000000001", pdDay(2024, 4, 1), "0000000001", nullptr, nullptr},   // after the period
        };
        int n = 0;
        for (const Row &r : placements) {
            QVariantMap v{{u"KANSEI_ID"_s, u"K%1"_s.arg(++n)}, {u"MEISAI_ID"_s, u"M%1"_s.arg(n)},
                          {u"MEISAI_DATE"_s, r.day}, {u"SYAIN_ID"_s, QString::fromLatin1(r.syain)},
                          {u"SYOZOKU_ID"_s, QString::fromLatin1(r.syozoku)}, {u"GENBA_ID"_s, u"0000000001"_s},
                          {u"CUST_ID"_s, u"0000000001"_s}, {u"BASYO_ID"_s, u"0000000001"_s},
                          {u"G_SYOZOKU_ID"_s, u"0000000001"_s}};
            // A null pointer leaves the column out of the insert, so that a missing pattern or
            // cancellation is an absent value and not an empty text.
            if (r.s) v.insert(u"S_PATTERN_ID"_s, QString::fromLatin1(r.s));
            if (r.k) v.insert(u"K_PATTERN_ID"_s, QString::fromLatin1(r.k));
            if (r.cancelled) v.insert(u"TYUSHI_FLG"_s, QString::fromUtf8(r.cancelled));
            insert(u"T_KANSEI_MEISAI"_s, v);
        }
        for (const QDateTime &d : {pdDay(2023, 4, 1), pdDay(2024, 4, 1)}) {
            // Both days are 1 April, so the last digit of the year keeps the keys apart: 30401 and
            // 40401.
            const QString id = QString::number(d.date().year() % 10) + d.date().toString(u"MMdd"_s);
            insert(u"T_KANSEI"_s, {{u"KANSEI_ID"_s, id}, {u"KANSEI_DATE"_s, d}});
            insert(u"T_KANSEI_BETTO"_s, {{u"BETTO1_ID"_s, id}, {u"KANSEI_DATE"_s, d}});
            insert(u"T_KANSEI_TEATE"_s, {{u"TEATE1_ID"_s, id}, {u"MEISAI_DATE"_s, d}});
            insert(u"T_KANSEI_TEATE_HI"_s, {{u"TEATE2_ID"_s, id}, {u"MEISAI_DATE"_s, d}});
            insert(u"T_YOTEI"_s, {{u"SYAIN_ID"_s, u"0000000001"_s}, {u"YOTEI_DATE"_s, d}});
        }
    }

    // Client 1 of the balance table and client 2 without documents.
    void invoiceFixture()
    {
        // C1 has documents before, inside and after the period, so its opening balance must move.
        // C2 has none and must keep its amount, the fraction included.
        insert(u"T_CUSTMOR"_s, {{u"CUST_ID"_s, u"C1"_s}, {u"CUST_CD"_s, u"1"_s}, {u"KAISHI_ZANDAKA"_s, 50000.0}});
        insert(u"T_CUSTMOR"_s, {{u"CUST_ID"_s, u"C2"_s}, {u"CUST_CD"_s, u"2"_s}, {u"KAISHI_ZANDAKA"_s, 12345.5}});
        struct Invoice { const char *id; QDateTime day; double amount; bool issued; };
        // S1 lies before the period, S2 and S3 inside it and S4 after it. S3 is unissued: it is
        // deleted like S2, yet must add nothing to the balance carried forward.
        for (const Invoice &i : {Invoice{"S1", pdDay(2022, 10, 31), 40000, true}, Invoice{"S2", pdDay(2023, 6, 30), 300000, true},
                                 Invoice{"S3", pdDay(2023, 8, 31), 20000, false}, Invoice{"S4", pdDay(2024, 5, 31), 70000, true}}) {
            const QString id = QString::fromLatin1(i.id);
            insert(u"T_SEIKYU"_s, {{u"SEIKYU_ID"_s, id}, {u"CUST_ID"_s, u"C1"_s}, {u"HAKKO_DATE"_s, i.day},
                                   {u"S_GOKEI"_s, i.amount}, {u"SUMI_FLG"_s, i.issued ? u"発行"_s : u"未発行"_s}});
            // The detail rows are given no date, just the key of their invoice, so the deletion
            // has to find them through it.
            insert(u"T_S_MIDASHI"_s, {{u"SEIKYU_ID"_s, id}, {u"S_MIDASHI_ID"_s, u"1"_s}});
            insert(u"T_S_NINKU"_s, {{u"SEIKYU_ID"_s, id}, {u"S_NINKU_ID"_s, u"1"_s}, {u"S_LINK_ID"_s, u"1"_s}});
            insert(u"T_S_BETTO"_s, {{u"SEIKYU_ID"_s, id}, {u"S_BETTO_ID"_s, u"1"_s}});
        }
        struct Payment { const char *id; QDateTime day; double amount; };
        for (const Payment &p : {Payment{"N1", pdDay(2022, 11, 30), 30000}, Payment{"N2", pdDay(2023, 7, 31), 280000},
                                 Payment{"N3", pdDay(2024, 6, 30), 50000}})
            insert(u"T_NYUKIN"_s, {{u"NYUKIN_ID"_s, QString::fromLatin1(p.id)}, {u"N_GROUP_ID"_s, QString::fromLatin1(p.id)},
                                   {u"CUST_ID"_s, u"C1"_s}, {u"NYUKIN_DATE"_s, p.day}, {u"NYUKIN_TOTAL"_s, p.amount}});
    }

    // One row inside and one after the period in every table of the other areas.
    void otherAreasFixture()
    {
        // The last day of the period and the day after it, the closest pair around the end. The
        // keys are 0331 and 0401.
        for (const QDateTime &d : {pdDay(2024, 3, 31), pdDay(2024, 4, 1)}) {
            const QString id = d.date().toString(u"MMdd"_s);
            insert(u"T_KYUYO"_s, {{u"KYUYO_ID"_s, id}, {u"HAKKO_DATE"_s, d}});
            // The dependent rows are given the parent's key but no date, so a run has to choose
            // them by the date of the parent. The same holds for the _SUB and _SYAIN tables below.
            insert(u"T_KYUYO_MEISAI"_s, {{u"K_MEISAI_ID"_s, id}, {u"KYUYO_ID"_s, id}});
            insert(u"T_KYUYO_TEATE"_s, {{u"K_TEATE_ID"_s, id}, {u"KYUYO_ID"_s, id}});
            insert(u"T_KYUYO_TEATE2"_s, {{u"K_TEATE_ID2"_s, id}, {u"KYUYO_ID"_s, id}});
            insert(u"T_KYUYO_TEATE_HI"_s, {{u"K_TEATE_HI_ID"_s, id}, {u"KYUYO_ID"_s, id}});
            insert(u"T_KYUYO_KOJO"_s, {{u"K_KOJO_ID"_s, id}, {u"KYUYO_ID"_s, id}});
            insert(u"T_KYUYO_KARIBARAI"_s, {{u"K_KARI_ID"_s, id}, {u"KYUYO_ID"_s, id}});
            insert(u"T_KARIBARAI"_s, {{u"KARI_ID"_s, id}, {u"KARI_DATE"_s, d}});
            insert(u"T_KYOIKU_K"_s, {{u"KEIKAKU_ID"_s, id}, {u"KEIKAKU_DATE"_s, d}});
            insert(u"T_KYOIKU_K_SUB"_s, {{u"KEIKAKU_ID"_s, id}, {u"KEIKAKU_SUB_ID"_s, u"1"_s}});
            insert(u"T_KYOIKU_J"_s, {{u"JISSHI_ID"_s, id}, {u"JISSHI_DATE"_s, d}});
            insert(u"T_KYOIKU_J_SUB"_s, {{u"JISSHI_ID"_s, id}, {u"JISSHI_SUB_ID"_s, u"1"_s}});
            insert(u"T_KYOIKU_J_SYAIN"_s, {{u"JISSHI_ID"_s, id}, {u"SYAIN_ID"_s, u"1"_s}});
            insert(u"T_SHIDO_K"_s, {{u"SHIDO_K_ID"_s, id}, {u"SHIDO_DATE"_s, d}});
            insert(u"T_SHIDO_K_SYAIN"_s, {{u"SHIDO_K_ID"_s, id}, {u"SYAIN_ID"_s, u"1"_s}});
            insert(u"T_SHIDO_J"_s, {{u"SHIDO_J_ID"_s, id}, {u"SHIDO_DATE"_s, d}});
            insert(u"T_SHIDO_J_SYAIN"_s, {{u"SHIDO_J_ID"_s, id}, {u"SYAIN_ID"_s, u"1"_s}});
            insert(u"T_KUJYO"_s, {{u"KUJYO_ID"_s, id}, {u"U_DATE"_s, d}});
            insert(u"T_TAIO_RIREKI"_s, {{u"RIREKI_ID"_s, id}, {u"RIREKI_DATE"_s, d}});
        }
        // Work history: wholly inside, crossing the start, after the end.
        struct Span { const char *id; QDateTime s, e; };
        // H1 covers exactly the period and goes. H2 begins one day before it and H3 on the day
        // after its end, so both stay: a span has to lie wholly inside to be deleted.
        for (const Span &sp : {Span{"H1", pdDay(2023, 4, 1), pdDay(2024, 3, 31)}, Span{"H2", pdDay(2023, 3, 31), pdDay(2023, 4, 2)},
                               Span{"H3", pdDay(2024, 4, 1), pdDay(2024, 4, 1)}})
            insert(u"T_GENBA_RIREKI"_s, {{u"G_RIREKI_ID"_s, QString::fromLatin1(sp.id)}, {u"S_DATE"_s, sp.s}, {u"E_DATE"_s, sp.e}});
    }
    static QStringList otherTables()
    {
        // The names are cut at single spaces, so a piece of the literal that is followed by
        // another must end in one; otherwise two names would run together.
        return u"T_KYUYO T_KYUYO_MEISAI T_KYUYO_TEATE T_KYUYO_TEATE2 T_KYUYO_TEATE_HI T_KYUYO_KOJO T_KYUYO_KARIBARAI "
               "T_KARIBARAI T_KYOIKU_K T_KYOIKU_K_SUB T_KYOIKU_J T_KYOIKU_J_SUB T_KYOIKU_J_SYAIN T_SHIDO_K "
               "T_SHIDO_K_SYAIN T_SHIDO_J T_SHIDO_J_SYAIN T_KUJYO T_TAIO_RIREKI T_GENBA_RIREKI"_s.split(u' ');
    }
    std::map<QString, qint64> census(const QStringList &tables) const
    {
        std::map<QString, qint64> out;
        for (const QString &t : tables) out[t] = rows(t);
        return out;
    }
};

TEST(PeriodDeletionIndexes, ThirtyFourNamesInTheAreasOrder)
{
    QStringList all = PeriodDeletion::AllIndexes();
    // The size is checked before removeDuplicates(), which shortens the list and returns how many
    // names it took out.
    EXPECT_EQ(all.size(), 34);
    EXPECT_EQ(all.removeDuplicates(), 0);
    EXPECT_EQ(PeriodDeletion::Indexes(PeriodDeletion::Control).size(), 19);
    EXPECT_EQ(PeriodDeletion::Indexes(PeriodDeletion::Control).first(), u"K_C_SYOZOKU_ID"_s);
    EXPECT_EQ(PeriodDeletion::Indexes(PeriodDeletion::Payroll).last(), u"KY_TE2_GENBA_ID"_s);
    EXPECT_TRUE(PeriodDeletion::Indexes(PeriodDeletion::Guidance).isEmpty());
}

// Every named index exists as a plain index (a constraint's index cannot be
// switched off) on a new database.
TEST_F(PeriodDeletionTest, NamedIndexesArePlainAndActive)
{
    for (const QString &ix : PeriodDeletion::AllIndexes()) {
        // The count is 1 when the index exists and no constraint uses it; a missing name and a
        // constraint's index both give 0.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM RDB$INDICES I WHERE I.RDB$INDEX_NAME = '%1'"
                        " AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS R WHERE R.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"_s
                          .arg(ix)),
                  1)
            << ix.toStdString();
    }
    EXPECT_TRUE(inactive().isEmpty());
}

TEST_F(PeriodDeletionTest, ControlAreaWritesOneHistoryRowPerGuardSiteAndDay)
{
    controlFixture();
    const PeriodDeletion::Result r = run(PeriodDeletion::Control);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // Counts the history rows written, not the placements deleted: 1, 2, 3 and 6 May.
    EXPECT_EQ(r.historyRows, 4);

    fb::Connection c;
    c.setDatabase(path);
    c.open();
    // Sorted by date, so that the days can be compared in order. The separate connection finds the
    // rows only if the run has committed them.
    fb::Query q(c, u"SELECT G_RIREKI_ID, SYAIN_ID, SYAIN_NAME, SYOZOKU_CD, SYOZOKU_NAME, CUST_CD, BASYO_NAME, GENBA_CD,"
                   " GENBA_WORK, G_SYOZOKU_ID, S_DATE, E_DATE, NISSU FROM T_GENBA_RIREKI ORDER BY S_DATE"_s);
    q.exec();
    QList<QDate> days;
    QStringList keys;
    while (q.next()) {
        days << q.value(u"S_DATE"_s).toDateTime().date();
        keys << q.value(u"G_RIREKI_ID"_s).toString();
        // A row written by the run covers a single day, so start and end agree and NISSU is 1,
        // even for 1 May with its two placements.
        EXPECT_EQ(q.value(u"E_DATE"_s), q.value(u"S_DATE"_s));
        EXPECT_EQ(q.value(u"NISSU"_s).toInt(), 1);
        EXPECT_EQ(q.value(u"GENBA_CD"_s).toString(), u"31"_s);
        EXPECT_EQ(q.value(u"GENBA_WORK"_s).toString(), u"施設警備"_s);
        EXPECT_EQ(q.value(u"CUST_CD"_s).toString(), u"11"_s);
        EXPECT_EQ(q.value(u"BASYO_NAME"_s).toString(), u"東和本社"_s);
        if (q.value(u"SYAIN_ID"_s).toString() == u"0000000002"_s) {
            // The guard's affiliation is gone: the day is kept with empty codes.
            EXPECT_TRUE(q.value(u"SYOZOKU_CD"_s).toString().isEmpty());
            EXPECT_TRUE(q.value(u"SYOZOKU_NAME"_s).toString().isEmpty());
            EXPECT_EQ(q.value(u"SYAIN_NAME"_s).toString(), u"鈴木次郎"_s);
        } else {
            EXPECT_EQ(q.value(u"SYOZOKU_NAME"_s).toString(), u"本社"_s);
        }
    }
    EXPECT_EQ(days, (QList<QDate>{QDate(2023, 5, 1), QDate(2023, 5, 2), QDate(2023, 5, 3), QDate(2023, 5, 6)}));
    // The new keys have ten digits, and the set below shows that none was given out twice.
    for (const QString &k : keys) EXPECT_TRUE(QRegularExpression(u"^\\d{10}$"_s).match(k).hasMatch()) << k.toStdString();
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 4);

    // Inside the period gone, after it kept.
    EXPECT_EQ(rows(u"T_KANSEI_MEISAI"_s), 1);
    // These tables each had one row on the first day of the period and one on the day after its
    // end; the later one is what remains.
    for (const char *t : {"T_KANSEI", "T_KANSEI_BETTO", "T_KANSEI_TEATE", "T_KANSEI_TEATE_HI", "T_YOTEI"})
        EXPECT_EQ(rows(QString::fromLatin1(t)), 1) << t;
    EXPECT_TRUE(inactive().isEmpty()) << inactive().join(u' ').toStdString();
}

TEST_F(PeriodDeletionTest, ControlAndWorkHistoryTogetherLeaveNoHistoryOfThePeriod)
{
    controlFixture();
    const PeriodDeletion::Result r = run(PeriodDeletion::Control | PeriodDeletion::WorkHistory);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // The control area writes the four rows and the work history area then deletes them, so the
    // order of the two matters: the other way round, four rows would be left. The result still
    // reports what was written.
    EXPECT_EQ(r.historyRows, 4);
    EXPECT_EQ(rows(u"T_GENBA_RIREKI"_s), 0);
}

TEST_F(PeriodDeletionTest, OneDayPeriodDeletesThatDayOnly)
{
    controlFixture();
    // The same day as both bounds still covers that day: one of the eight placements goes and one
    // history row is written.
    ASSERT_TRUE(run(PeriodDeletion::Control, QDate(2023, 5, 2), QDate(2023, 5, 2)).ok());
    EXPECT_EQ(rows(u"T_KANSEI_MEISAI"_s), 7);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_DATE = '2023-05-02'"_s), 0);
    EXPECT_EQ(rows(u"T_GENBA_RIREKI"_s), 1);
}

// The opening balance takes what the deletion removes, so that every balance
// from the period's end on stays the same.
TEST_F(PeriodDeletionTest, CarriedBalanceKeepsEveryLaterBalance)
{
    invoiceFixture();
    struct Case { QDate at; double before; };
    // The later balance adds S4 and takes off N3: 80000 + 70000 - 50000 = 100000.
    const Case cases[] = {{QDate(2024, 3, 31), 80000}, {QDate(2024, 12, 31), 100000}};
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(balance("C1", c.at), c.before);

    const PeriodDeletion::Result r = run(PeriodDeletion::Invoices);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // 50000 + 300000 - 280000: the issued invoice of the period is added and its payment taken
    // off. With S2 and N2 gone, 31 March 2024 gives 70000 + 40000 - 30000, again 80000.
    EXPECT_DOUBLE_EQ(committed(u"SELECT KAISHI_ZANDAKA FROM T_CUSTMOR WHERE CUST_ID = 'C1'"_s).toDouble(), 70000);
    // In SQL a sum over no rows is null, and that must not reach the balance of a client without
    // documents.
    EXPECT_DOUBLE_EQ(committed(u"SELECT KAISHI_ZANDAKA FROM T_CUSTMOR WHERE CUST_ID = 'C2'"_s).toDouble(), 12345.5);
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(balance("C1", c.at), c.before) << c.at.toString().toStdString();

    // The period's invoices (issued or not) go with their details and payments.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SEIKYU WHERE SEIKYU_ID IN ('S1', 'S4')"_s), 2);
    EXPECT_EQ(rows(u"T_SEIKYU"_s), 2);
    // The rows of S1 and S4 make up the whole table, so no detail of a deleted invoice is left
    // behind.
    for (const char *t : {"T_S_MIDASHI", "T_S_NINKU", "T_S_BETTO"})
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1 WHERE SEIKYU_ID IN ('S1', 'S4')"_s.arg(QLatin1String(t))), rows(QString::fromLatin1(t))) << t;
    EXPECT_EQ(rows(u"T_S_MIDASHI"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NYUKIN WHERE NYUKIN_ID IN ('N1', 'N3')"_s), 2);
    EXPECT_EQ(rows(u"T_NYUKIN"_s), 2);
    EXPECT_TRUE(inactive().isEmpty());
}

// Each area alone deletes its own rows of the period and nothing else.
TEST_F(PeriodDeletionTest, EachAreaDeletesItsOwnRowsOnly)
{
    // tables names those the area owns and left the rows that must remain in each of them; the
    // other tables must keep their count.
    struct Case { PeriodDeletion::Area area; QStringList tables; qint64 left; };
    const Case cases[] = {
        {PeriodDeletion::Payroll, u"T_KYUYO T_KYUYO_MEISAI T_KYUYO_TEATE T_KYUYO_TEATE2 T_KYUYO_TEATE_HI T_KYUYO_KOJO "
                                  "T_KYUYO_KARIBARAI T_KARIBARAI"_s.split(u' '), 1},
        {PeriodDeletion::Training, u"T_KYOIKU_K T_KYOIKU_K_SUB T_KYOIKU_J T_KYOIKU_J_SUB T_KYOIKU_J_SYAIN"_s.split(u' '), 1},
        {PeriodDeletion::Guidance, u"T_SHIDO_K T_SHIDO_K_SYAIN T_SHIDO_J T_SHIDO_J_SYAIN"_s.split(u' '), 1},
        {PeriodDeletion::Complaints, {u"T_KUJYO"_s}, 1},
        {PeriodDeletion::Contacts, {u"T_TAIO_RIREKI"_s}, 1},
        {PeriodDeletion::WorkHistory, {u"T_GENBA_RIREKI"_s}, 2},   // the span crossing the start stays
    };
    for (const Case &c : cases) {
        // Emptied and filled again for each area, so that the deletions of one do not show in the
        // next and the fixed keys are not inserted twice.
        for (const QString &t : otherTables()) exec(u"DELETE FROM "_s + t);
        otherAreasFixture();
        const auto before = census(otherTables());
        const PeriodDeletion::Result r = run(c.area);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        for (const auto &[table, n] : census(otherTables()))
            EXPECT_EQ(n, c.tables.contains(table) ? c.left : before.at(table)) << table.toStdString() << " area " << c.area;
    }
    // H2 is the one span that begins before the period; H1 begins on 1 April 2023 itself and does
    // not match.
    EXPECT_EQ(committed(u"SELECT G_RIREKI_ID FROM T_GENBA_RIREKI WHERE S_DATE < '2023-04-01'"_s).toString(), u"H2"_s);
    EXPECT_TRUE(inactive().isEmpty());
}

// A failure in the payroll area, after the control and invoice areas ran,
// leaves every row, history row, balance and index as it was.
TEST_F(PeriodDeletionTest, FailureRollsBackTheWholeRun)
{
    controlFixture();
    invoiceFixture();
    otherAreasFixture();
    exec(u"CREATE EXCEPTION E_PERIOD_TEST 'statement locked by the test'"_s);
    // The trigger fires for each row about to be deleted, so T_KYUYO needs a row inside the period
    // for the run to fail. otherAreasFixture() supplies the one of 31 March 2024.
    exec(u"CREATE TRIGGER T_KYUYO_NO_DELETE FOR T_KYUYO BEFORE DELETE AS BEGIN EXCEPTION E_PERIOD_TEST; END"_s);
    QStringList all = otherTables();
    all << u"T_KANSEI_MEISAI T_KANSEI T_KANSEI_BETTO T_SEIKYU T_S_MIDASHI T_NYUKIN"_s.split(u' ');
    // T_GENBA_RIREKI is among these tables, so history rows written before the failure must be
    // gone again too.
    const auto before = census(all);
    // 50000 here. The invoice area on its own leaves 70000, so an unchanged value shows that its
    // update was undone.
    const double opening = committed(u"SELECT KAISHI_ZANDAKA FROM T_CUSTMOR WHERE CUST_ID = 'C1'"_s).toDouble();

    const PeriodDeletion::Result r = run(PeriodDeletion::AllAreas);
    EXPECT_EQ(r.outcome, PeriodDeletion::Outcome::Failed);
    EXPECT_TRUE(r.error.contains(u"statement locked by the test"_s)) << r.error.toStdString();
    // A failed run has to end its transaction; left open, it would make the next run on this
    // connection report Busy.
    EXPECT_FALSE(dm->SQLC_DB.inTransaction());
    EXPECT_EQ(census(all), before);
    EXPECT_DOUBLE_EQ(committed(u"SELECT KAISHI_ZANDAKA FROM T_CUSTMOR WHERE CUST_ID = 'C1'"_s).toDouble(), opening);
    EXPECT_TRUE(inactive().isEmpty());
}

TEST_F(PeriodDeletionTest, HeldTransactionOrCancelChangesNothing)
{
    controlFixture();
    // A transaction already open belongs to the caller: the run reports Busy and leaves it open,
    // so ending it is still the caller's part.
    dm->SQLC_DB.startTransaction();
    EXPECT_EQ(run(PeriodDeletion::Control).outcome, PeriodDeletion::Outcome::Busy);
    EXPECT_TRUE(dm->SQLC_DB.inTransaction());
    dm->SQLC_DB.rollback();

    // The callback lets the run go on for 24 calls and stops it at the 25th. The eight placements
    // must still be there, and no history row may remain.
    int steps = 0;
    const PeriodDeletion::Result r =
        PeriodDeletion::Run(dm->SQLC_DB, kFrom, kTo, PeriodDeletion::Control, [&] { return ++steps < 25; });
    EXPECT_EQ(r.outcome, PeriodDeletion::Outcome::Cancelled);
    EXPECT_EQ(rows(u"T_KANSEI_MEISAI"_s), 8);
    EXPECT_EQ(rows(u"T_GENBA_RIREKI"_s), 0);
    EXPECT_TRUE(inactive().isEmpty());
}

}
