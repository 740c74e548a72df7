// The write operations: their statements, one transaction each, the placed
// count, conflicts with another workstation and the refresh flags.

#include "KanseiFixture.h"

#include "core/fb/FbQuery.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The helpers prepare data and read back what was committed, so each test compares the database
// itself with the result a write operation returned. Preparation can raise refresh flags too, so a
// test lowers them before the step whose flags it counts.
class Writes : public KanseiFixture {
protected:
    // Table and column names are put into the text, as SQL cannot bind them, while the key is
    // bound. An expression such as MIN(MEISAI_ID) can therefore stand in for col. A null comes
    // back as an empty string, which is how the tests recognise a column that was cleared.
    QString column(const char *table, const char *col, const char *keyCol, const QString &key)
    {
        return committed(u"SELECT %1 FROM %2 WHERE %3 = :K"_s.arg(QString::fromUtf8(col), QString::fromUtf8(table), QString::fromUtf8(keyCol)), {{"K", key}}).toString();
    }
    qint64 rowsOf(const char *table, const QString &record)
    {
        return count(u"SELECT COUNT(*) FROM %1 WHERE KANSEI_ID = :K"_s.arg(QString::fromUtf8(table)), {{"K", record}});
    }
    // Everything the tables hold, to compare before and after.
    QString snapshot()
    {
        // Each value is written with its table and column name. The columns of a row come in key
        // order because QVariantMap is sorted, so equal data gives equal text and one comparison
        // covers six tables.
        QString out;
        for (const char *t : {"T_KANSEI", "T_KANSEI_MEISAI", "T_KANSEI_HAISYA", "T_KANSEI_TEATE", "T_KANSEI_BETTO",
                              "T_SHIDO_K"})
            for (const QVariantMap &r : rows(u"SELECT * FROM %1"_s.arg(QString::fromUtf8(t))))
                for (auto it = r.begin(); it != r.end(); ++it)
                    out += QString::fromUtf8(t) + it.key() + QLatin1Char('=') + it.value().toString() + QLatin1Char(';');
        return out;
    }
    // A record of three rows, one vehicle, one allowance, one extra item and a linked guidance plan.
    QString fullRecord()
    {
        const QDateTime d = day(2024, 3, 1);
        const QString record = addRecord(d);
        // The sort number is the number of rows already there plus one, so the three guards get 1,
        // 2 and 3.
        for (const QString &g : {Guard1, Guard2, Guard3}) addGuard(record, g, d, int(rowsOf("T_KANSEI_MEISAI", record)) + 1);
        sql(u"INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, SYARYO_ID) VALUES ('%1', '0000000001', '%2')"_s
                .arg(record, Vehicle1));
        // INSERT with SELECT writes one allowance for each placement row, three in all. Using
        // MEISAI_ID as the allowance key as well keeps the keys of two full records apart.
        sql(u"INSERT INTO T_KANSEI_TEATE (KANSEI_ID, MEISAI_ID, TEATE1_ID) SELECT KANSEI_ID, MEISAI_ID, MEISAI_ID"
              " FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(record));
        sql(u"INSERT INTO T_KANSEI_BETTO (KANSEI_ID, BETTO1_ID) VALUES ('%1', '%1')"_s.arg(record));
        // The plan takes the record's key as its own, so a test can pass the record's id where a
        // SHIDO_K_ID is wanted.
        sql(u"INSERT INTO T_SHIDO_K (SHIDO_K_ID, KANSEI_ID) VALUES ('%1', '%1')"_s.arg(record));
        // Adding guards goes through the write operations and raises flags; lowering them last
        // lets the caller count from zero.
        lowerFlags();
        return record;
    }
    // Triggers that fail a statement on a row whose BIKOU holds the mark.
    void failingTriggers()
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // Each entry is a table, an event and the BIKOU text that sets the trigger off. Deletes of
        // T_KANSEI_MEISAI have no trigger, so deleting a record gets past its rows and fails only
        // at the record.
        const char *const triggers[][3] = {{"T_KANSEI", "BEFORE DELETE", "FAIL_DELETE"},
                                           {"T_KANSEI", "BEFORE UPDATE", "FAIL_UPDATE"},
                                           {"T_KANSEI_MEISAI", "BEFORE UPDATE", "FAIL"}};
        int n = 0;
        // The failure is a division by zero, since a length less itself is 0. The trigger looks at
        // the old BIKOU, so the update that first writes a mark still passes and only the next
        // statement on that row fails. A null BIKOU never equals the mark and lets everything
        // through.
        for (const auto &t : triggers)
            c.executeImmediate(u"CREATE TRIGGER T_TEST_FAIL%1 FOR %2 ACTIVE %3 POSITION 0 AS DECLARE X INTEGER;"
                                 " BEGIN IF (OLD.BIKOU = '%4') THEN"
                                 " X = 1 / (CHAR_LENGTH(OLD.BIKOU) - CHAR_LENGTH(OLD.BIKOU)); END"_s
                                   .arg(++n).arg(QString::fromUtf8(t[0]), QString::fromUtf8(t[1]), QString::fromUtf8(t[2])));
    }
};

TEST_F(Writes, NothingIsWrittenWhileATransactionIsOpen)
{
    // The record has to exist with all its parts, or the deletes and updates below would have
    // nothing to change and the comparison would prove little.
    const QString record = fullRecord();
    const QString meisai = column("T_KANSEI_MEISAI", "MEISAI_ID", "KANSEI_ID", record);
    const QString before = snapshot();
    // Kept as a list so that all of them run inside one open transaction; the index in the failure
    // message tells which one did not refuse.
    const QList<std::function<bool()>> writes{
        [&] { return kansei->KANSEI_GENBA_INSERT(day(2024, 3, 2), Client, Category, WorkCategory, Site, Destination,
                                                 3, 0, QVariant(), QVariant(), QVariant()); },
        [&] { return kansei->KANSEI_SYAIN_INSERT(record, Guard1, day(2024, 3, 1), QString(), Client, Category,
                                                 WorkCategory, Site, Destination, QString(), QVariant(), QVariant(),
                                                 4, 4, false); },
        [&] { return kansei->KANSEI_SYAIN_DELETE(record, meisai); },
        [&] { return kansei->KANSEI_DELETE(record); },
        [&] { return kansei->KANSEI_GENBA_TYUSHI(record, false); },
        [&] { return kansei->KANSEI_GENBA_K_KAKUTEI(record, false); },
        [&] { return kansei->KANSEI_KAKUTEI(record, false); },
        [&] { return kansei->KANSEI_COMMIT(); },
        [&] { return kansei->SHIDO_K_RELATION_CUT(record); },
    };
    dm->SQLC_DB.startTransaction();
    int n = 0;
    for (const auto &write : writes) EXPECT_FALSE(write()) << "write " << n++;
    // The refusing operation must leave the transaction it found alone: neither commit it nor roll
    // it back.
    EXPECT_TRUE(dm->SQLC_DB.inTransaction());
    dm->SQLC_DB.rollback();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(flagsRaised(), 0);
}

TEST_F(Writes, AFailingStatementRollsTheWholeOperationBack)
{
    struct Case {
        const char *name, *recordMark;
        std::function<bool(const QString &record)> write;
    };
    // Each case stops at a later statement than its first, so there is earlier work to undo. The
    // marks also fix the order: once BIKOU holds FAIL_UPDATE, every further update of the record
    // fails, even one setting another mark, so that case has to come last.
    const Case cases[] = {
        {"cancel fails at the rows, after the record", "",
         [this](const QString &r) { return kansei->KANSEI_GENBA_TYUSHI(r, false); }},
        {"delete fails at the record, after the rows", "FAIL_DELETE",
         [this](const QString &r) { return kansei->KANSEI_DELETE(r); }},
        {"guard insert fails at the count", "FAIL_UPDATE",
         [this](const QString &r) {
             return kansei->KANSEI_SYAIN_INSERT(r, Guard1, day(2024, 3, 1), QString(), Client, Category,
                                                WorkCategory, Site, Destination, QString(), QVariant(), QVariant(),
                                                4, 4, false);
         }},
    };
    const QString record = fullRecord();
    failingTriggers();
    // Marks the placement rows once for all cases. It passes although the triggers are active,
    // because the old BIKOU does not hold the mark yet.
    asOtherUser(u"UPDATE T_KANSEI_MEISAI SET BIKOU = 'FAIL'"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty mark lets the update of the record through, so the cancel reaches the rows and
        // fails there.
        asOtherUser(u"UPDATE T_KANSEI SET BIKOU = :M"_s, {{"M", QString::fromUtf8(c.recordMark)}});
        // Taken after the mark is set, so that the mark itself does not count as a difference.
        const QString before = snapshot();
        EXPECT_FALSE(c.write(record));
        // A failed operation must close its own transaction, or every later write on this
        // connection would be refused.
        EXPECT_FALSE(dm->SQLC_DB.inTransaction());
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(flagsRaised(), 0);
    }
}

TEST_F(Writes, Operations)
{
    // A new record: its day at 00:00, its times as given, no row yet.
    ASSERT_TRUE(kansei->KANSEI_GENBA_INSERT(at(2024, 3, 1, 15, 20), Client, Category, WorkCategory, Site,
                                            Destination, 3, 0, at(2024, 3, 1, 22, 0), at(2024, 3, 2, 6, 0), 45));
    // A successful write that changes the record or its rows raises all 8 refresh flags; the other
    // tests rely on the same number.
    EXPECT_EQ(flagsRaised(), 8);
    const QString record = committed(u"SELECT KANSEI_ID FROM T_KANSEI"_s).toString();
    // The first key in an empty table is 1, filled with zeros to ten digits.
    EXPECT_EQ(record, u"0000000001"_s);
    const QVariantMap r = rows(u"SELECT * FROM T_KANSEI"_s).first();
    // The time 15:20 passed in is dropped, because the date column is matched against a day at
    // 00:00.
    EXPECT_EQ(r.value("KANSEI_DATE"), QVariant(day(2024, 3, 1)));
    // The off-duty time falls on the next day and must not be pulled back to the date of the
    // record.
    EXPECT_EQ(r.value("GEBAN"), QVariant(at(2024, 3, 2, 6, 0)));
    EXPECT_EQ(r.value("HAICHI_SU").toInt(), 0);
    EXPECT_EQ(r.value("Y_SYUTSUDO_MIN").toInt(), 45);

    // A guard without times although times are given; an empty trainee mark is null.
    lowerFlags();
    // The last argument decides whether the two times are stored. Here it is false, so both
    // columns stay null; the second guard below passes true and keeps them.
    addGuard(record, Guard1, at(2024, 3, 1, 9, 0), 1, at(2024, 3, 1, 8, 0), at(2024, 3, 1, 17, 0), false);
    EXPECT_EQ(flagsRaised(), 8);
    QVariantMap m = rows(u"SELECT * FROM T_KANSEI_MEISAI"_s).first();
    EXPECT_TRUE(m.value("JOBAN").isNull());
    EXPECT_TRUE(m.value("GEBAN").isNull());
    EXPECT_TRUE(m.value("MINARAI_FLG").isNull());
    EXPECT_EQ(m.value("MEISAI_DATE"), QVariant(day(2024, 3, 1)));
    EXPECT_EQ(m.value("SORT_ID").toInt(), 1);
    const QString second = addGuard(record, Guard2, day(2024, 3, 1), 2, at(2024, 3, 1, 8, 0), at(2024, 3, 1, 17, 0), true);
    EXPECT_EQ(committed(u"SELECT JOBAN FROM T_KANSEI_MEISAI WHERE MEISAI_ID = :K"_s, {{"K", second}}),
              QVariant(at(2024, 3, 1, 8, 0)));
    // The record was created with 0 placed, and each of the two inserts has brought the stored
    // count along.
    EXPECT_EQ(column("T_KANSEI", "HAICHI_SU", "KANSEI_ID", record), u"2"_s);

    // Links: no flags.
    sql(u"INSERT INTO T_KYOIKU_J (JISSHI_ID) VALUES ('0000000007')"_s);
    sql(u"INSERT INTO T_SHIDO_J (SHIDO_J_ID) VALUES ('0000000008')"_s);
    sql(u"INSERT INTO T_SHIDO_K (SHIDO_K_ID) VALUES ('0000000009')"_s);
    lowerFlags();
    struct Link {
        const char *table, *keyCol, *key;
        std::function<bool()> link, cut;
    };
    // The three pairs differ in table and key column but behave alike: linking writes the record's
    // key into KANSEI_ID, and cutting, which needs only the linked row's own key, empties it.
    const Link links[] = {
        {"T_KYOIKU_J", "JISSHI_ID", "0000000007", [&] { return kansei->KYOIKU_J_RELATION(record, u"0000000007"_s); },
         [&] { return kansei->KYOIKU_J_RELATION_CUT(u"0000000007"_s); }},
        {"T_SHIDO_J", "SHIDO_J_ID", "0000000008", [&] { return kansei->SHIDO_J_RELATION(record, u"0000000008"_s); },
         [&] { return kansei->SHIDO_J_RELATION_CUT(u"0000000008"_s); }},
        {"T_SHIDO_K", "SHIDO_K_ID", "0000000009", [&] { return kansei->SHIDO_K_RELATION(record, u"0000000009"_s); },
         [&] { return kansei->SHIDO_K_RELATION_CUT(u"0000000009"_s); }},
    };
    for (const Link &l : links) {
        // An assertion, since cutting a link that was never made would leave the column empty and
        // pass for the wrong reason.
        ASSERT_TRUE(l.link());
        EXPECT_EQ(column(l.table, "KANSEI_ID", l.keyCol, QString::fromUtf8(l.key)), record) << l.table;
        ASSERT_TRUE(l.cut());
        EXPECT_TRUE(column(l.table, "KANSEI_ID", l.keyCol, QString::fromUtf8(l.key)).isEmpty()) << l.table;
    }
    EXPECT_EQ(flagsRaised(), 0);
}

TEST_F(Writes, CancelAndConfirmTurnThePresentStateRound)
{
    const QString record = fullRecord();
    const QString firstRow = column("T_KANSEI_MEISAI", "MIN(MEISAI_ID)", "KANSEI_ID", record);
    // Adds the marked record to its marked rows. A full record has three rows, so 4 means
    // everything is marked and 0 means nothing is.
    auto marks = [&](const char *col) {
        return count(u"SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_ID = :K AND %1 IS NOT NULL"_s.arg(QString::fromUtf8(col)), {{"K", record}})
               + count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :K AND %1 IS NOT NULL"_s.arg(QString::fromUtf8(col)),
                       {{"K", record}});
    };
    // The second argument is the state at present, not the one wanted: false sets the mark and
    // true clears it.
    ASSERT_TRUE(kansei->KANSEI_GENBA_TYUSHI(record, false));
    EXPECT_EQ(marks("TYUSHI_FLG"), 4);
    EXPECT_EQ(column("T_KANSEI", "TYUSHI_FLG", "KANSEI_ID", record), u"中止"_s);
    EXPECT_EQ(flagsRaised(), 8);
    ASSERT_TRUE(kansei->KANSEI_GENBA_TYUSHI(record, true));
    EXPECT_EQ(marks("TYUSHI_FLG"), 0);
    // A row cancelled on its own is cleared too.
    sql(u"UPDATE T_KANSEI_MEISAI SET TYUSHI_FLG = '中止' WHERE MEISAI_ID = '%1'"_s.arg(firstRow));
    // The state passed in decides for all rows alike. The rows are not switched one by one, which
    // would have cancelled the two that were clear.
    ASSERT_TRUE(kansei->KANSEI_GENBA_TYUSHI(record, true));
    EXPECT_EQ(marks("TYUSHI_FLG"), 0);
    // Cancelling and restoring leave the stored placed count alone; it still stands for all three
    // rows.
    EXPECT_EQ(column("T_KANSEI", "HAICHI_SU", "KANSEI_ID", record), u"3"_s);

    struct Case {
        const char *name;
        std::function<bool(bool)> write;
        int flags;
    };
    // Both operations write the same column on the record and its rows. They differ in the refresh
    // flags: KANSEI_KAKUTEI raises none, KANSEI_GENBA_K_KAKUTEI all 8.
    const Case cases[] = {
        {"KANSEI_KAKUTEI", [&](bool present) { return kansei->KANSEI_KAKUTEI(record, present); }, 0},
        {"KANSEI_GENBA_K_KAKUTEI", [&](bool present) { return kansei->KANSEI_GENBA_K_KAKUTEI(record, present); }, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lowerFlags();
        ASSERT_TRUE(c.write(false));
        EXPECT_EQ(marks("K_KAKUTEI_FLG"), 4);
        EXPECT_EQ(column("T_KANSEI_MEISAI", "K_KAKUTEI_FLG", "MEISAI_ID", firstRow), u"確"_s);
        EXPECT_EQ(flagsRaised(), c.flags);
        ASSERT_TRUE(c.write(true));
        EXPECT_EQ(marks("K_KAKUTEI_FLG"), 0);
    }
}

TEST_F(Writes, DeleteTakesWhatHangsOnTheRecord)
{
    const QString record = fullRecord();
    // A second record with the same parts shows that each delete is limited to the key given. Its
    // counts must stay above 0 in every table.
    const QString other = fullRecord();
    // With equal keys the two expectations in the loop would contradict each other, so the test
    // stops here.
    ASSERT_NE(record, other);
    ASSERT_TRUE(kansei->KANSEI_DELETE(record));
    for (const char *t : {"T_KANSEI_BETTO", "T_KANSEI_TEATE", "T_KANSEI_HAISYA", "T_KANSEI_MEISAI", "T_KANSEI"}) {
        EXPECT_EQ(rowsOf(t, record), 0) << t;
        EXPECT_GT(rowsOf(t, other), 0) << t;
    }
    // The linked guidance plan keeps its link.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SHIDO_K WHERE KANSEI_ID = :K"_s, {{"K", record}}), 1);
    EXPECT_EQ(flagsRaised(), 8);
}

TEST_F(Writes, AKeyThatNoLongerExistsIsNoFailure)
{
    // A key no record has. The updates and deletes then match no row, which counts as success: the
    // row may have been removed elsewhere in the meantime.
    const QString gone = u"0000009999"_s;
    const QString before = snapshot();
    EXPECT_TRUE(kansei->KANSEI_DELETE(gone));
    EXPECT_TRUE(kansei->KANSEI_SYAIN_DELETE(gone, gone));
    EXPECT_TRUE(kansei->KANSEI_GENBA_TYUSHI(gone, false));
    EXPECT_TRUE(kansei->KANSEI_KAKUTEI(gone, false));
    EXPECT_TRUE(kansei->KYOIKU_J_RELATION(gone, gone));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Writes, PlacedCountFollowsTheRows)
{
    // A record storing 0 while holding one row: removing the row leaves 0.
    const QString record = addRecord(day(2024, 3, 1));
    const QString row = addGuard(record, Guard1, day(2024, 3, 1), 1);
    sql(u"UPDATE T_KANSEI SET HAICHI_SU = 0"_s);
    sql(u"INSERT INTO T_KANSEI_TEATE (KANSEI_ID, MEISAI_ID, TEATE1_ID) VALUES ('%1', '%2', '0000000001')"_s.arg(record, row));
    lowerFlags();
    ASSERT_TRUE(kansei->KANSEI_SYAIN_DELETE(record, row));
    // Simply taking one off the stored 0 would give -1, so the count must not fall below what the
    // rows bear out.
    EXPECT_EQ(column("T_KANSEI", "HAICHI_SU", "KANSEI_ID", record), u"0"_s);
    // The allowance of the removed row goes with it, although only the record and the row are
    // named in the call.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_TEATE"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI"_s), 0);
    EXPECT_EQ(flagsRaised(), 8);

    // Two workstations each add a guard to a record of one row, both
    // counting from the one row they saw.
    addGuard(record, Guard1, day(2024, 3, 1), 1);
    // The second workstation is a data module with its own connection to the same database. It is
    // declared before the module built on it, so it is destroyed after that one.
    TDM_db_m secondMain;
    secondMain.SQLC_DB.setDatabase(path);
    secondMain.SQLC_DB.open();
    TDM_db_kansei second(secondMain);
    ASSERT_TRUE(kansei->KANSEI_SYAIN_INSERT(record, Guard2, day(2024, 3, 1), QString(), Client, Category,
                                            WorkCategory, Site, Destination, QString(), QVariant(), QVariant(), 2,
                                            2, false));
    // Both calls pass 2, the next number after the single row both saw. Storing that figure would
    // leave 2 on the record, but three rows exist and 3 is expected, so the caller's number cannot
    // be taken as the placed count.
    ASSERT_TRUE(second.KANSEI_SYAIN_INSERT(record, Guard3, day(2024, 3, 1), QString(), Client, Category,
                                           WorkCategory, Site, Destination, QString(), QVariant(), QVariant(), 2,
                                           2, false));
    EXPECT_EQ(column("T_KANSEI", "HAICHI_SU", "KANSEI_ID", record), u"3"_s);
}

TEST_F(Writes, CommitConflictKeepsTheEdits)
{
    const QString record = addRecord(day(2024, 3, 1));
    const QString row = addGuard(record, Guard1, day(2024, 3, 1), 1);
    openRecord(record);
    ds::ClientDataSet &rec = kansei->CDS_KANSEI, &rowsSet = kansei->CDS_KANSEI_MEISAI;
    // Both edits are only posted to the datasets; nothing reaches the database before
    // KANSEI_COMMIT. The references stay valid when the datasets are reopened, so the same edit
    // can be repeated later.
    auto edit = [&] {
        rec.edit();
        set(rec, "BIKOU", u"雨天中止の可能性"_s);
        rec.post();
        rowsSet.edit();
        set(rowsSet, "BIKOU", u"鍵を持参"_s);
        rowsSet.post();
    };
    edit();
    // The other user changes a different column of the same row. That is already a conflict, so
    // the save compares more than the columns edited here.
    asOtherUser(u"UPDATE T_KANSEI_MEISAI SET Q_FLG = '電話' WHERE MEISAI_ID = :M"_s, {{"M", row}});
    lowerFlags();
    EXPECT_FALSE(kansei->KANSEI_COMMIT());
    EXPECT_FALSE(dm->SQLC_DB.inTransaction());
    // Only the placement row is in conflict, yet the edit of the record is not saved either: both
    // sets go into one transaction.
    EXPECT_TRUE(column("T_KANSEI", "BIKOU", "KANSEI_ID", record).isEmpty());
    EXPECT_TRUE(column("T_KANSEI_MEISAI", "BIKOU", "MEISAI_ID", row).isEmpty());
    // The pending changes survive the failed save, so the user's typing is still there to read or
    // save again.
    EXPECT_EQ(rec.changeCount(), 1);
    EXPECT_EQ(rowsSet.changeCount(), 1);
    EXPECT_EQ(get(rowsSet, "BIKOU").toString(), u"鍵を持参"_s);
    EXPECT_EQ(flagsRaised(), 0);

    // Re-read and save again.
    rec.cancelUpdates();
    rowsSet.cancelUpdates();
    openRecord(record);
    edit();
    ASSERT_TRUE(kansei->KANSEI_COMMIT());
    EXPECT_EQ(column("T_KANSEI", "BIKOU", "KANSEI_ID", record), u"雨天中止の可能性"_s);
    EXPECT_EQ(column("T_KANSEI_MEISAI", "BIKOU", "MEISAI_ID", row), u"鍵を持参"_s);
    // The other user's value outlives the second save, because the row was read again before it
    // was edited.
    EXPECT_EQ(column("T_KANSEI_MEISAI", "Q_FLG", "MEISAI_ID", row), u"電話"_s);
    EXPECT_EQ(rec.changeCount(), 0);
    EXPECT_EQ(flagsRaised(), 8);
}

TEST_F(Writes, CarriedColumnsDoNotBreakTheSave)
{
    const QString record = addRecord(day(2024, 3, 1));
    const QString row = addGuard(record, Guard1, day(2024, 3, 1), 1);
    // The milliseconds are intended. A save must find the row as it was read, so a time cut to
    // seconds on the way would look like a change by someone else.
    const QDateTime stamp(QDate(2024, 3, 1), QTime(7, 41, 12, 345));
    // Columns the test never edits get values that are easily altered in conversion: a fraction of
    // a second, four decimals, and 0.1, which has no exact binary form.
    asOtherUser(u"UPDATE T_KANSEI_MEISAI SET SYUTSUDO = :T, S_PATTERN_ID = '0000000001', K_PATTERN_ID = '0000000002',"
                  " S_TANKA = 1234.5678, K_KIHON_RITSU = 0.1, K_KYUKEI_JIKAN = 0.75"_s,
                {{"T", stamp}});
    sql(u"INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, SYARYO_ID, S_TIME) VALUES ('%1', '0000000001', '%2', '2024-03-01 06:30:00')"_s
            .arg(record, Vehicle1));
    openRecord(record);
    kansei->CDS_KANSEI_MEISAI.edit();
    set(kansei->CDS_KANSEI_MEISAI, "A_FLG", u"済"_s);
    kansei->CDS_KANSEI_MEISAI.post();
    kansei->CDS_KANSEI_HAISYA.edit();
    set(kansei->CDS_KANSEI_HAISYA, "BIKOU", u"給油済み"_s);
    kansei->CDS_KANSEI_HAISYA.post();
    // One row in each of two datasets is edited, and a single commit has to save both despite the
    // carried values.
    ASSERT_TRUE(kansei->KANSEI_COMMIT());
    const QVariantMap m = rows(u"SELECT * FROM T_KANSEI_MEISAI"_s).first();
    EXPECT_EQ(m.value("A_FLG").toString(), u"済"_s);
    // The time comes back with its 345 milliseconds, so the save did not rewrite the carried
    // column in a shortened form.
    EXPECT_EQ(m.value("SYUTSUDO"), QVariant(stamp));
    EXPECT_DOUBLE_EQ(m.value("S_TANKA").toDouble(), 1234.5678);
    EXPECT_EQ(m.value("K_PATTERN_ID").toString(), u"0000000002"_s);
    // A column that was null when read stays null and does not become an empty or zero time.
    EXPECT_TRUE(m.value("JOBAN").isNull());
    EXPECT_EQ(column("T_KANSEI_HAISYA", "BIKOU", "KANSEI_ID", record), u"給油済み"_s);
    Q_UNUSED(row)
}

}
