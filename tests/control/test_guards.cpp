// The placement guards: pay lock, billing lock, lock marks, retired guard.

#include "KanseiFixture.h"

#include "control/PlacementGuards.h"

using namespace Qt::StringLiterals;

namespace {

// Checks that a pay or billing lock counts only while the company's switch for it is on, and that
// the retirement check goes by the guard's leaving date. Each test sets the switches through one
// helper, then calls the placement functions on the data module's connection. The first test looks
// locks up by key and day, the second passes the mark in directly.
class Guards : public KanseiFixture {
protected:
    // A null pointer stores SQL NULL in the switch, which is a different state from "0".
    void switches(const char *billing, const char *pay)
    {
        asOtherUser(u"UPDATE T_KAISYA SET S_SUMI_FLG = :S, K_SUMI_FLG = :K"_s,
                    {{"S", billing ? QVariant(QString::fromUtf8(billing)) : QVariant()}, {"K", pay ? QVariant(QString::fromUtf8(pay)) : QVariant()}});
        // The guards read the switches from the lookup copy while it is open, so without this
        // refresh they would still see the previous values.
        lookup->Master_Refresh();
    }
};

TEST_F(Guards, LocksAndRetirement)
{
    // A locked pay statement of Guard1 and an open one of Guard2 over the same period.
    sql(u"INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE, LOCK_FLG) VALUES"
          " ('0000000001', '%1', '2025-03-16', '2025-04-15', '1')"_s.arg(Guard1));
    // Same period as Guard1's statement, so on 1 April only the empty LOCK_FLG can make the result
    // false.
    sql(u"INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE, LOCK_FLG) VALUES"
          " ('0000000002', '%1', '2025-03-16', '2025-04-15', NULL)"_s.arg(Guard2));
    // A locked invoice billing the site for March.
    sql(u"INSERT INTO T_SEIKYU (SEIKYU_ID, S_DATE, E_DATE, LOCK_FLG) VALUES ('0000000001', '2025-03-01', '2025-03-31', '1')"_s);
    // The invoice row holds no site; this heading ties Site to it through SEIKYU_ID.
    sql(u"INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, GENBA_ID) VALUES ('0000000001', '0000000001', '%1')"_s.arg(Site));
    sql(u"UPDATE T_SYAIN SET TAISYA = '2025-04-15' WHERE SYAIN_ID = '%1'"_s.arg(Guard3));

    fb::Connection &db = dm->SQLC_DB;
    using Check = bool (*)(fb::Connection &, const QString &, const QDateTime &);
    struct Case {
        const char *name;
        const char *billing, *pay;   // the company's switches
        Check check;
        // A guard's id for the pay and retirement checks, the site's id for the billing check.
        QString key;
        QDateTime on;
        bool expected;
    };
    // Both ends of a period count, whatever the time of day: 15 April 23:00 is still locked under
    // an E_DATE of 15 April, 16 April is free.
    const Case cases[] = {
        {"pay lock on the last day", "0", "1", placement::K_LOCK_CHK, Guard1, at(2025, 4, 15, 23, 0), true},
        {"pay lock on the first day", "0", "1", placement::K_LOCK_CHK, Guard1, day(2025, 3, 16), true},
        {"free after the period", "0", "1", placement::K_LOCK_CHK, Guard1, day(2025, 4, 16), false},
        {"statement not locked", "0", "1", placement::K_LOCK_CHK, Guard2, day(2025, 4, 1), false},
        {"pay switch off", "1", "0", placement::K_LOCK_CHK, Guard1, day(2025, 4, 15), false},
        {"pay switch off, after", "1", nullptr, placement::K_LOCK_CHK, Guard1, day(2025, 4, 16), false},
        {"billing lock", "1", "0", placement::S_LOCK_CHK, Site, at(2025, 3, 31, 18, 0), true},
        {"billing lock outside the invoice", "1", "0", placement::S_LOCK_CHK, Site, day(2025, 4, 1), false},
        {"billing switch off", "0", "1", placement::S_LOCK_CHK, Site, day(2025, 3, 15), false},
        {"retired on the leaving day", "1", "1", placement::TAISYOKU_CHK, Guard3, at(2025, 4, 15, 9, 0), true},
        {"not yet retired the day before", "1", "1", placement::TAISYOKU_CHK, Guard3, day(2025, 4, 14), false},
        {"no leaving date", "1", "1", placement::TAISYOKU_CHK, Guard1, day(2099, 1, 1), false},
    };
    for (const Case &c : cases) {
        // Set anew for each case, since the switches stay in the table from the case before.
        switches(c.billing, c.pay);
        EXPECT_EQ(c.check(db, c.key, c.on), c.expected) << c.name;
    }
}

TEST_F(Guards, LockMarksOfARecordOrRow)
{
    fb::Connection &db = dm->SQLC_DB;
    switches("1", "0");
    EXPECT_TRUE(placement::billingMarked(db, u"1"_s));
    // An empty mark is not a lock, even with the billing switch on.
    EXPECT_FALSE(placement::billingMarked(db, QVariant()));
    EXPECT_FALSE(placement::payMarked(db, u"1"_s));
    switches("0", "1");
    EXPECT_FALSE(placement::billingMarked(db, u"1"_s));
    EXPECT_TRUE(placement::payMarked(db, u"1"_s));
    // With the company copy closed the switches are read from the table.
    for (LookupCopy *c : lookup->lookupCopies()) c->close();
    // The table still holds billing "0" and pay "1" from the last switches call, so the answers
    // must match those given with the copy open.
    EXPECT_TRUE(placement::payMarked(db, u"1"_s));
    EXPECT_FALSE(placement::billingLockInUse(db));
}

}
