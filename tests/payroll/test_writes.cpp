// Saving, deleting, locking, unlocking and issuing statements: the pay marks
// of the results, the settlement of advances, the log rows and the behaviour
// under another user's changes.
#include "StatementFixture.h"

#include "core/SaveFailure.h"
#include "core/TDM_db_m.h"

using namespace Qt::StringLiterals;

namespace {

// Adds the queries the tests share: the marks on the results, single advances and the rows stored
// per statement. They read the tables and not the open data sets, so they show what a save really
// left behind.
class Writes : public StatementFixture {
protected:
    // Every K_SUMI_FLG of the three results tables, by row key.
    QMap<QString, QString> marks()
    {
        // The key is table name and row key joined by a colon, since row keys of different tables
        // could coincide. A null mark becomes the text "null", which keeps it apart from an empty
        // one.
        QMap<QString, QString> out;
        for (const auto &[table, id] : {std::pair{u"T_KANSEI_MEISAI"_s, u"MEISAI_ID"_s},
                                        std::pair{u"T_KANSEI_TEATE"_s, u"TEATE1_ID"_s},
                                        std::pair{u"T_KANSEI_TEATE_HI"_s, u"TEATE2_ID"_s}}) {
            for (const QVariantMap &r : rows(u"SELECT %1, K_SUMI_FLG FROM %2"_s.arg(id, table)))
                out.insert(table + u":"_s + r.value(id).toString(),
                           r.value(u"K_SUMI_FLG"_s).isNull() ? u"null"_s : r.value(u"K_SUMI_FLG"_s).toString());
        }
        return out;
    }
    // Every row of the guard's period carries `inside`; the others keep "X".
    void expectMarks(const QString &inside)
    {
        // Row keys starting with X lie outside the guard's period and must never be touched. The
        // count of 25 rows inside keeps the check from passing on tables that are empty or hold
        // too few rows.
        const QMap<QString, QString> all = marks();
        int insideCount = 0;
        for (auto it = all.begin(); it != all.end(); ++it) {
            const bool outside = it.key().section(u':', 1).startsWith(u'X');
            EXPECT_EQ(it.value(), outside ? u"X"_s : inside) << it.key().toStdString();
            insideCount += outside ? 0 : 1;
        }
        EXPECT_EQ(insideCount, 21 + 3 + 1);
    }
    // A new aggregated statement, locked or not, saved.
    QString saved(bool locked)
    {
        // EXPECT is used because ASSERT cannot leave a function that returns a value. The database
        // takes one statement per guard and period, so a second call in a test needs the first
        // statement deleted.
        openNew();
        EXPECT_TRUE(aggregateAll());
        set(header(), "LOCK_FLG", locked ? QVariant(u"1"_s) : QVariant());
        EXPECT_TRUE(kyuyo->KYUYO_COMMIT());
        return key();
    }
    // An unknown key gives an empty map, whose values all read as null.
    QVariantMap advanceRow(const char *id)
    {
        for (const QVariantMap &r : rows(u"SELECT * FROM T_KARIBARAI ORDER BY KARI_ID"_s))
            if (r.value(u"KARI_ID"_s).toString() == QLatin1String(id)) return r;
        return {};
    }
    qint64 rowsOf(const char *table, const QString &statement)
    {
        // The table name cannot be bound as a parameter and is put into the text; the statement
        // key is bound.
        return count(u"SELECT COUNT(*) FROM %1 WHERE KYUYO_ID = :K"_s.arg(QLatin1String(table)), {{"K", statement}});
    }
    // The header table and the six tables whose rows carry its KYUYO_ID.
    inline static const char *const Tables[] = {"T_KYUYO_KARIBARAI", "T_KYUYO_KOJO", "T_KYUYO_TEATE", "T_KYUYO_TEATE2",
                                                "T_KYUYO_TEATE_HI",  "T_KYUYO_MEISAI", "T_KYUYO"};
};

TEST_F(Writes, MarksFollowTheCompanyLockAndTheStatementLock)
{
    enum Op { Commit, LockOn, LockOff, Delete };
    struct Case {
        const char *name;
        Op op;
        QVariant company;
        bool lockedBefore;
        bool preMarked;
        QString expected;
    };
    const QVariant on(u"1"_s);
    // A save sets the marks only when both the company setting and the statement's lock are on;
    // otherwise it clears them, even marks that were there before. Locking sets them even with the
    // company setting off. Unlocking and deleting clear them.
    const Case cases[] = {
        {"commit, company on, locked", Commit, on, true, false, u"1"_s},
        {"commit, company off, locked", Commit, QVariant(), true, false, u"null"_s},
        {"commit, company on, unlocked", Commit, on, false, true, u"null"_s},
        {"lock, company off", LockOn, QVariant(), false, false, u"1"_s},
        {"unlock, company on", LockOff, on, true, true, u"null"_s},
        {"delete", Delete, on, true, true, u"null"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        company(u"K_SUMI_FLG"_s, c.company);
        const QVariant pre = c.preMarked ? on : QVariant();
        // Puts the rows inside the period into a known state before the save. The X rows are
        // skipped so that their "X" can show an update that reaches too far.
        sql(u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = :M WHERE MEISAI_ID NOT LIKE 'X%'"_s, {{"M", pre}});
        sql(u"UPDATE T_KANSEI_TEATE SET K_SUMI_FLG = :M WHERE TEATE1_ID NOT LIKE 'X%'"_s, {{"M", pre}});
        sql(u"UPDATE T_KANSEI_TEATE_HI SET K_SUMI_FLG = :M WHERE TEATE2_ID NOT LIKE 'X%'"_s, {{"M", pre}});
        // The save already sets marks of its own. For unlock and delete it stores a locked
        // statement with the company setting on, so the marks are "1" before the operation. For
        // lock it stores an unlocked one, so they are null.
        const QString statement = c.op == Commit ? saved(c.lockedBefore) : saved(c.lockedBefore && c.op != LockOn);
        if (c.op == Commit) {
            expectMarks(c.expected);
        } else {
            const bool ok = c.op == LockOn    ? kyuyo->KYUYO_LOCK_ON(statement)
                            : c.op == LockOff ? kyuyo->KYUYO_LOCK_OFF(statement)
                                              : kyuyo->KYUYO_DELETE(statement);
            EXPECT_TRUE(ok);
            expectMarks(c.expected);
            if (c.op == Delete) {
                for (const char *t : Tables) EXPECT_EQ(rowsOf(t, statement), 0) << t;
            } else {
                // Unlocking stores a null in LOCK_FLG, not a "0".
                EXPECT_EQ(committed(u"SELECT LOCK_FLG FROM T_KYUYO WHERE KYUYO_ID = :K"_s, {{"K", statement}}),
                          c.op == LockOn ? on : QVariant());
            }
        }
        // Each case on its own statement.
        if (c.op != Delete) ASSERT_TRUE(kyuyo->KYUYO_DELETE(statement));
    }
}

TEST_F(Writes, SaveSettlesTheListedAdvancesAndDeleteFreesThem)
{
    openNew();
    settleA4ByOpenStatement();
    ASSERT_TRUE(aggregateAll());
    ASSERT_EQ(advances().recordCount(), 3);   // A1, A4, A2
    ASSERT_TRUE(advances().locate(u"KARI_ID"_s, u"A2"_s));
    // Taking A2 off the list before the save means it must not be settled, while A1 and A4 are.
    advances().deleteRecord();
    ASSERT_TRUE(kyuyo->KYUYO_COMMIT());
    const QString statement = key();

    const QVariantMap removed = advanceRow("A2");
    // These are the columns a settlement fills in, as the checks on A1 and A4 show. For an advance
    // taken off the list they have to be null.
    for (const char *c : {"SEISAN_FLG", "KYUYO_Y", "KYUYO_M", "S_DATE", "E_DATE", "KYUYO_ID", "KYUYO_NO", "HAKKO_DATE"})
        EXPECT_TRUE(removed.value(QLatin1String(c)).isNull()) << c;
    for (const char *id : {"A1", "A4"}) {
        const QVariantMap kept = advanceRow(id);
        SCOPED_TRACE(id);
        EXPECT_EQ(kept.value(u"SEISAN_FLG"_s).toString(), u"清算済"_s);
        EXPECT_EQ(kept.value(u"KYUYO_ID"_s).toString(), statement);
        // The number is the last six characters of the key: a key 0000009999 would give 009999.
        EXPECT_EQ(kept.value(u"KYUYO_NO"_s).toString(), statement.right(6));
        EXPECT_EQ(kept.value(u"KYUYO_Y"_s).toInt(), 2011);
        EXPECT_EQ(kept.value(u"KYUYO_M"_s).toInt(), 1);
        EXPECT_EQ(kept.value(u"S_DATE"_s).toDateTime(), day(1));
        EXPECT_EQ(kept.value(u"E_DATE"_s).toDateTime(), day(31));
        EXPECT_EQ(kept.value(u"HAKKO_DATE"_s).toDateTime(), day(25, 2));
    }
    // A5 belongs to another statement, so neither this save nor the delete further down may change
    // it.
    EXPECT_EQ(advanceRow("A5").value(u"KYUYO_ID"_s).toString(), u"0000009999"_s);
    EXPECT_EQ(rowsOf("T_KYUYO_KARIBARAI", statement), 2);
    EXPECT_EQ(rowsOf("T_KYUYO_MEISAI", statement), 20);
    EXPECT_EQ(rowsOf("T_KYUYO_TEATE_HI", statement), 31);

    ASSERT_TRUE(kyuyo->KYUYO_DELETE(statement));
    // A2 is checked again because the delete must leave it free too, although it was never settled
    // by this statement.
    for (const char *id : {"A1", "A2", "A4"}) {
        EXPECT_TRUE(advanceRow(id).value(u"SEISAN_FLG"_s).isNull()) << id;
        EXPECT_TRUE(advanceRow(id).value(u"KYUYO_ID"_s).isNull()) << id;
    }
    EXPECT_EQ(advanceRow("A5").value(u"SEISAN_FLG"_s).toString(), u"清算済"_s);
    // The log text is the guard's name, a full-width space and the six-character number. The
    // delete's row has the same text, although the statement is gone by then.
    const QString text = u"鈴木　次郎　"_s + statement.right(6);
    EXPECT_EQ(logRows(), (QStringList{u"給与|新規|"_s + text, u"給与|削除|"_s + text}));
}

TEST_F(Writes, IssueMarkAndItsLogRows)
{
    const QString statement = saved(false);
    ASSERT_TRUE(kyuyo->KYUYO_SUMI_UPDATE(statement, true));
    // Issuing stores the text 発行 and taking it back stores a null. Each of the two calls writes a
    // log row of its own.
    EXPECT_EQ(committed(u"SELECT SUMI_FLG FROM T_KYUYO"_s).toString(), u"発行"_s);
    ASSERT_TRUE(kyuyo->KYUYO_SUMI_UPDATE(statement, false));
    EXPECT_TRUE(committed(u"SELECT SUMI_FLG FROM T_KYUYO"_s).isNull());
    const QString text = u"鈴木　次郎　"_s + statement.right(6);
    EXPECT_EQ(logRows(), (QStringList{u"給与|新規|"_s + text, u"給与|編集|"_s + text, u"給与|編集|"_s + text}));

    // Edited and saved again: one "編集" row.
    kyuyo->KYUYO_OPEN(statement, u"編集"_s, QString(), {}, {}, 0, 0);
    header().edit();
    set(header(), "BIKOU2", u"覚書"_s);
    ASSERT_TRUE(kyuyo->KYUYO_COMMIT());
    // One 新規 row from the first save, two 編集 rows from the issue mark and one from this save.
    EXPECT_EQ(logRows().size(), 4);
    EXPECT_EQ(logRows().last(), u"給与|編集|"_s + text);
    // A key without a statement makes the call return false.
    EXPECT_FALSE(kyuyo->KYUYO_SUMI_UPDATE(u"0000099999"_s, true));
}

TEST_F(Writes, AnotherUsersHeaderChangeFailsTheSaveWithNothingWritten)
{
    company(u"K_SUMI_FLG"_s, u"1"_s);
    openNew();
    // Saved without aggregating, so that the detail tables checked below are still empty and a row
    // in them could only come from the failed save.
    ASSERT_TRUE(kyuyo->KYUYO_COMMIT());   // the header and its per-date rows
    const QString statement = key();
    kyuyo->KYUYO_OPEN(statement, u"編集"_s, QString(), {}, {}, 0, 0);
    // Fills the statement with changes not yet stored. With the lock and the company setting both
    // on, a successful save would set the marks to "1", so unchanged marks show that this part was
    // not written either.
    ASSERT_TRUE(aggregateAll());
    set(header(), "LOCK_FLG", u"1"_s);
    const QMap<QString, QString> before = marks();
    // Changes the stored header behind the open data set, which still holds the values it read
    // before.
    sql(u"UPDATE T_KYUYO SET BIKOU2 = '他の端末' WHERE KYUYO_ID = :K"_s, {{"K", statement}});

    EXPECT_FALSE(kyuyo->KYUYO_COMMIT());
    // T_KYUYO and T_KYUYO_TEATE_HI are not in this list because the first save already stored rows
    // there.
    for (const char *t : {"T_KYUYO_MEISAI", "T_KYUYO_TEATE", "T_KYUYO_TEATE2", "T_KYUYO_KOJO", "T_KYUYO_KARIBARAI"})
        EXPECT_EQ(rowsOf(t, statement), 0) << t;
    EXPECT_EQ(marks(), before);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KARIBARAI WHERE SEISAN_FLG IS NOT NULL"_s), 1);   // A5 only
    EXPECT_EQ(logRows().size(), 1);
    // A log row left pending here would be written along with some later save.
    EXPECT_EQ(dm->CDS_LOG.changeCount(), 0);
    // The failed save keeps the user's work: the lines, their pending changes and the lock flag
    // are still there, so the save can be tried again without aggregating anew.
    EXPECT_EQ(lines().recordCount(), 20);
    EXPECT_GT(lines().changeCount(), 0);
    EXPECT_EQ(get(header(), "LOCK_FLG").toString(), u"1"_s);

    // Undone by the other user: the next save writes the whole statement.
    sql(u"UPDATE T_KYUYO SET BIKOU2 = NULL WHERE KYUYO_ID = :K"_s, {{"K", statement}});
    // The stored header again equals what the data set read, so the same pending changes go
    // through without reopening the statement.
    ASSERT_TRUE(kyuyo->KYUYO_COMMIT());
    EXPECT_EQ(rowsOf("T_KYUYO_MEISAI", statement), 20);
    EXPECT_EQ(rowsOf("T_KYUYO_TEATE2", statement), 3);
    EXPECT_EQ(rowsOf("T_KYUYO_KARIBARAI", statement), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KARIBARAI WHERE KYUYO_ID = :K"_s, {{"K", statement}}), 3);
    expectMarks(u"1"_s);
    EXPECT_EQ(logRows().size(), 2);
    // After a successful save no data set may still hold changes, or the next save would write
    // them again.
    for (ds::ClientDataSet *d : statementSets()) EXPECT_EQ(d->changeCount(), 0);
}

TEST_F(Writes, AnAdvanceSettledElsewhereFailsTheSave)
{
    openNew();
    ASSERT_TRUE(aggregateAll());
    ASSERT_EQ(advances().recordCount(), 3);   // A1, A4, A2
    // A2 is settled by another statement after this one has listed it as free.
    sql(u"UPDATE T_KARIBARAI SET SEISAN_FLG = '清算済', KYUYO_ID = '0000008888' WHERE KARI_ID = 'A2'"_s);
    EXPECT_FALSE(kyuyo->KYUYO_COMMIT());
    // A1 and A4 come before A2 in the list and still stay free, and no header is stored: one
    // advance that cannot be settled undoes the whole save.
    EXPECT_TRUE(advanceRow("A1").value(u"SEISAN_FLG"_s).isNull());
    EXPECT_EQ(advanceRow("A2").value(u"KYUYO_ID"_s).toString(), u"0000008888"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO"_s), 0);
    EXPECT_TRUE(advanceRow("A4").value(u"SEISAN_FLG"_s).isNull());
    EXPECT_EQ(advances().recordCount(), 3);
}

TEST_F(Writes, EveryWriteRefusesWhileATransactionIsOpen)
{
    const QString statement = saved(false);
    // February is used because the guard's January is already taken by the saved statement. It
    // stays unsaved until the end of the test.
    openNew(Guard, QDate(2011, 2, 1), QDate(2011, 2, 28));
    // Each writing method must return false when it finds a transaction already open.
    dm->SQLC_DB.startTransaction();
    EXPECT_FALSE(kyuyo->KYUYO_COMMIT());
    EXPECT_FALSE(kyuyo->KYUYO_DELETE(statement));
    EXPECT_FALSE(kyuyo->KYUYO_LOCK_ON(statement));
    EXPECT_FALSE(kyuyo->KYUYO_LOCK_OFF(statement));
    EXPECT_FALSE(kyuyo->KYUYO_SUMI_UPDATE(statement, true));
    dm->SQLC_DB.rollback();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO"_s), 1);
    EXPECT_EQ(logRows().size(), 1);
    // The refusal left the February statement intact, so the same save succeeds once the
    // transaction has ended.
    EXPECT_TRUE(kyuyo->KYUYO_COMMIT());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO"_s), 2);
}

// The database holds one statement per guard and period: a second one, as a
// workstation that looked before the first was stored would save it, is
// refused as a conflict with nothing of it written. Other periods of the
// guard, overlapping or not, and the period of another guard are stored.
TEST_F(Writes, ASecondStatementOfTheGuardAndPeriodIsRefusedAsAConflict)
{
    const QString first = saved(false);
    // Opens the default guard and period again, the same pair that the first statement holds.
    openNew();
    ASSERT_TRUE(aggregateAll());
    EXPECT_FALSE(kyuyo->KYUYO_COMMIT());
    EXPECT_EQ(dm->LastSaveFailure.kind, SaveFailure::Conflict);
    // The detail names the index on guard and period, which tells this conflict from one caused by
    // a changed row.
    EXPECT_TRUE(dm->LastSaveFailure.detail.contains(TDM_db_kyuyo::periodIndexName()));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO"_s), 1);
    // Looks for rows of any key but the first statement's, since the refused statement's own key
    // is not known here.
    for (const char *t : Tables)
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1 WHERE KYUYO_ID <> :K"_s.arg(QLatin1String(t)), {{"K", first}}), 0) << t;
    EXPECT_EQ(logRows().size(), 1);
    EXPECT_GT(lines().changeCount(), 0);

    // In turn a period that overlaps the first one, one that follows it and the same period for
    // another guard. With the first statement that makes four.
    const struct { QString guard; QDate from, to; } others[] = {
        {Guard, QDate(2011, 1, 16), QDate(2011, 2, 15)}, {Guard, QDate(2011, 2, 1), QDate(2011, 2, 28)},
        {Monthly, QDate(2011, 1, 1), QDate(2011, 1, 31)}};
    for (const auto &o : others) {
        SCOPED_TRACE(o.guard.toStdString() + o.from.toString(Qt::ISODate).toStdString());
        openNew(o.guard, o.from, o.to);
        ASSERT_TRUE(aggregateAll());
        EXPECT_TRUE(kyuyo->KYUYO_COMMIT());
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO"_s), 4);
}

}
