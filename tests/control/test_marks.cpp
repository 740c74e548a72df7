// Day-off marks, saved placement patterns, the bulk-placement grid and the
// placement checks over marks and other records.

#include "KanseiFixture.h"

#include "control/PlacementGuards.h"
#include "ui/Messages.h"

using namespace Qt::StringLiterals;

namespace {

using Kind = messages::Kind;

// These tests write through the methods and datasets of kansei, then read the tables back with
// plain SQL, so a method's return value is not taken as proof of what was stored. The bulk grid is
// the input of the pattern tests: the HAICHI commit methods get no rows as arguments, they save
// what the grid holds at the time of the call.
class Marks : public KanseiFixture {
protected:
    ds::ClientDataSet &grid() { return kansei->CDS_KANSEI_MEISAI_IKKATSU; }

    // The date is compared for equality, so d has to be the midnight under which marks are stored.
    // A day without a mark gives an empty string.
    QString markOf(const QString &guard, const QDateTime &d)
    {
        return committed(u"SELECT YOTEI FROM T_YOTEI WHERE SYAIN_ID = :G AND YOTEI_DATE = :D"_s,
                         {{"G", guard}, {"D", d}}).toString();
    }
    // A trigger failing every insert into the table whose column holds the value.
    void failInsert(const char *table, const char *column, const QString &value)
    {
        // The trigger is created on a connection of its own, apart from the one whose transactions
        // the tests check.
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // The two lengths cancel out, so a matching row divides 1 by 0 and its insert fails, while
        // other values pass. The trigger is named after the table, so a test can call this once
        // per table. The value is pasted between quotes and must not contain one.
        c.executeImmediate(u"CREATE TRIGGER T_TEST_FAIL_%1 FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS"
                             " DECLARE X INTEGER; BEGIN IF (NEW.%2 = '%3') THEN X = 1 / (CHAR_LENGTH(NEW.%2)"
                             " - CHAR_LENGTH(NEW.%2)); END"_s.arg(QString::fromUtf8(table), QString::fromUtf8(column), value));
    }
    void addGuards(std::initializer_list<const char *> ids)
    {
        // The code and the name come from the last character of the id: "0000000404" becomes S4
        // and 隊員4. Ids of one test should therefore end in different digits, also from those of
        // the fixture's guards.
        for (const char *id : ids)
            sql(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('%1', 'S%2', '隊員%2')"_s
                    .arg(QString::fromUtf8(id)).arg(QString::fromLatin1(id).right(1)));
        // The master data is opened again after the inserts, so that it is read with the new
        // guards in the table.
        ASSERT_TRUE(lookup->Master_Open());
    }
    // A bulk row of the guard, posted.
    void gridRow(const QString &guard, const QVariant &on = QVariant(), std::initializer_list<const char *> days = {})
    {
        // The guard has to be set before post(), which refuses a row without one. Weekdays that
        // are not named stay as append() left them.
        grid().append();
        set(grid(), "SYAIN_ID", guard);
        set(grid(), "JOBAN", on);
        for (const char *d : days) set(grid(), d, u"○"_s);
        grid().post();
    }
    void openGrid()
    {
        // Reopening drops the rows entered so far, so the next ones start from an empty grid.
        grid().close();
        grid().open();
    }
};

TEST_F(Marks, DayMarksAreStoredOnePerGuardAndDay)
{
    const QDateTime d = day(2011, 1, 20);
    // The time of 13:45 is dropped on saving: the mark is found under the midnight of that day.
    ASSERT_TRUE(kansei->YOTEI_INSERT(Guard1, u"午前有休"_s, at(2011, 1, 20, 13, 45)));
    EXPECT_EQ(markOf(Guard1, d), u"午前有休"_s);
    EXPECT_EQ(flagsRaised(), 8);
    lowerFlags();
    // A second mark for the same guard and day is refused. The first one stays and no flag is
    // raised; the flags were lowered just before so that this can be seen.
    EXPECT_FALSE(kansei->YOTEI_INSERT(Guard1, u"休"_s, d));
    EXPECT_EQ(markOf(Guard1, d), u"午前有休"_s);
    EXPECT_EQ(flagsRaised(), 0);

    // The period's marks and their counts.
    ASSERT_TRUE(kansei->YOTEI_INSERT(Guard1, u"休"_s, day(2011, 1, 22)));
    ASSERT_TRUE(kansei->YOTEI_INSERT(Guard1, u"休"_s, day(2011, 1, 23)));
    ASSERT_TRUE(kansei->YOTEI_INSERT(Guard2, u"休"_s, day(2011, 1, 22)));
    ds::ClientDataSet &marks = kansei->SQLQ_YOTEI;
    // Both ends of the period count. Guard1 has marks on the 20th, 22nd and 23rd, so the 20th to
    // the 22nd gives two rows, and Guard2's mark on the 22nd is not among them.
    marks.setParam(u"SYAIN_ID"_s, Guard1);
    marks.setParam(u"S_DATE"_s, day(2011, 1, 20));
    marks.setParam(u"E_DATE"_s, day(2011, 1, 22));
    marks.open();
    ASSERT_EQ(marks.recordCount(), 2);
    EXPECT_EQ(get(marks, "YOTEI").toString(), u"午前有休"_s);
    marks.close();
    ds::ClientDataSet &counts = kansei->SQLQ_YOTEI_COUNT;
    counts.setParam(u"SYAIN_ID"_s, Guard1);
    counts.setParam(u"S_DATE"_s, day(2011, 1, 1));
    counts.setParam(u"E_DATE"_s, day(2011, 1, 31));
    counts.open();
    // Guard1 has 休 on the 22nd and 23rd, which makes 2. Guard2's 休 would make it 3 if the guard
    // were not part of the condition.
    EXPECT_EQ(counts.lookup(u"YOTEI"_s, u"休"_s, u"SU"_s).toLongLong(), 2);
    EXPECT_EQ(counts.lookup(u"YOTEI"_s, u"午前有休"_s, u"SU"_s).toLongLong(), 1);
    counts.close();

    lowerFlags();
    ASSERT_TRUE(kansei->YOTEI_DELETE(Guard1, d));
    EXPECT_TRUE(committed(u"SELECT YOTEI FROM T_YOTEI WHERE SYAIN_ID = :G AND YOTEI_DATE = :D"_s,
                          {{"G", Guard1}, {"D", d}}).isNull());
    EXPECT_EQ(flagsRaised(), 8);
}

TEST_F(Marks, ChangingAMarkIsOneTransaction)
{
    const QDateTime d = day(2011, 1, 20);
    ASSERT_TRUE(kansei->YOTEI_INSERT(Guard1, u"休"_s, d));
    lowerFlags();
    // The day already has a mark, which a plain YOTEI_INSERT would refuse; the change replaces it
    // and raises the same flag value as an insert.
    ASSERT_TRUE(kansei->YOTEI_CHANGE(Guard1, u"希望休"_s, d));
    EXPECT_EQ(markOf(Guard1, d), u"希望休"_s);
    EXPECT_EQ(flagsRaised(), 8);
    ASSERT_TRUE(kansei->YOTEI_CHANGE(Guard2, u"午後有休"_s, d));   // a day without a mark
    EXPECT_EQ(markOf(Guard2, d), u"午後有休"_s);

    // The new mark can't be inserted from here on. The old one must survive that, so its removal
    // and the insert have to share a transaction that is rolled back as a whole, without raising a
    // flag.
    failInsert("T_YOTEI", "YOTEI", u"有休"_s);
    lowerFlags();
    EXPECT_FALSE(kansei->YOTEI_CHANGE(Guard1, u"有休"_s, d));
    EXPECT_EQ(markOf(Guard1, d), u"希望休"_s);
    EXPECT_EQ(flagsRaised(), 0);
    // With a transaction already open on the connection the change returns false. The mark 休 is
    // not the one the trigger rejects, so the open transaction is the reason. The rollback ends
    // the transaction the test began.
    dm->SQLC_DB.startTransaction();
    EXPECT_FALSE(kansei->YOTEI_CHANGE(Guard1, u"休"_s, d));
    dm->SQLC_DB.rollback();
}

TEST_F(Marks, PatternsAreSavedFromTheBulkGrid)
{
    // Two more guards give five rows to save first, so that a later save with three rows shows
    // whether old rows are left behind.
    addGuards({"0000000404", "0000000405"});
    openGrid();
    lowerFlags();
    // An empty grid saves a pattern without rows.
    ASSERT_TRUE(kansei->HAICHI_NEW_COMMIT(u"  日勤 A "_s, Site));
    // The newest pattern has the highest id, so MAX finds the one just saved.
    const QString pattern = committed(u"SELECT MAX(G_HAICHI_ID) FROM T_G_HAICHI"_s).toString();
    EXPECT_EQ(committed(u"SELECT HAICHI_NAME FROM T_G_HAICHI WHERE G_HAICHI_ID = :P"_s, {{"P", pattern}}).toString(),
              u"  日勤 A "_s);
    EXPECT_EQ(committed(u"SELECT GENBA_ID FROM T_G_HAICHI WHERE G_HAICHI_ID = :P"_s, {{"P", pattern}}).toString(), Site);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_HAICHI_SUB"_s), 0);

    for (const QString &g : {Guard1, Guard2, Guard3, u"0000000404"_s, u"0000000405"_s}) gridRow(g);
    ASSERT_TRUE(kansei->HAICHI_OVERWRITE_COMMIT(pattern, u"日勤"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_HAICHI_SUB WHERE G_HAICHI_ID = :P"_s, {{"P", pattern}}), 5);

    openGrid();
    gridRow(Guard1, typed(8, 30), {"MON", "WED"});
    gridRow(Guard2);
    gridRow(Guard3);
    grid().edit();
    set(grid(), "SAT", u"○"_s);   // still under edit: counts as it is
    ASSERT_TRUE(kansei->HAICHI_OVERWRITE_COMMIT(pattern, u"日勤B"_s));
    // The count over the whole table equals the count for the pattern: the five earlier rows were
    // deleted, not just detached from it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_HAICHI_SUB"_s), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_HAICHI_SUB WHERE G_HAICHI_ID = :P"_s, {{"P", pattern}}), 3);
    EXPECT_EQ(committed(u"SELECT HAICHI_NAME FROM T_G_HAICHI WHERE G_HAICHI_ID = :P"_s, {{"P", pattern}}).toString(),
              u"日勤B"_s);
    // Ordered by their own id the rows come back in grid order, so subs[0] is Guard1 with the
    // start time and weekdays, and subs[2] is Guard3 with the Saturday that was never posted.
    const QList<QVariantMap> subs =
        rows(u"SELECT SYAIN_ID, JOBAN, GEBAN, MON, TUE, WED, SAT FROM T_G_HAICHI_SUB ORDER BY G_HAICHI_SUB_ID"_s);
    ASSERT_EQ(subs.size(), 3);
    EXPECT_EQ(subs[0].value("SYAIN_ID").toString(), Guard1);
    EXPECT_EQ(subs[0].value("JOBAN").toDateTime(), typed(8, 30));
    EXPECT_TRUE(subs[0].value("GEBAN").isNull());
    EXPECT_EQ(subs[0].value("MON").toString(), u"○"_s);
    EXPECT_TRUE(subs[0].value("TUE").isNull());
    EXPECT_EQ(subs[0].value("WED").toString(), u"○"_s);
    EXPECT_EQ(subs[2].value("SAT").toString(), u"○"_s);
    // Saving patterns raises no flag, unlike storing a day mark.
    EXPECT_EQ(flagsRaised(), 0);

    // A failing row leaves nothing of that save.
    grid().cancel();
    // Guard3 is the last of the three grid rows, so the pattern and the rows before his are the
    // part that must be undone when his insert fails.
    failInsert("T_G_HAICHI_SUB", "SYAIN_ID", Guard3);
    const qint64 patterns = count(u"SELECT COUNT(*) FROM T_G_HAICHI"_s);
    EXPECT_FALSE(kansei->HAICHI_NEW_COMMIT(u"夜勤"_s, Site));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_HAICHI"_s), patterns);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_HAICHI_SUB"_s), 3);
    // A failed overwrite has to bring back both the old rows and the old name, 日勤B.
    EXPECT_FALSE(kansei->HAICHI_OVERWRITE_COMMIT(pattern, u"夜勤"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_HAICHI_SUB WHERE G_HAICHI_ID = :P"_s, {{"P", pattern}}), 3);
    EXPECT_EQ(committed(u"SELECT HAICHI_NAME FROM T_G_HAICHI WHERE G_HAICHI_ID = :P"_s, {{"P", pattern}}).toString(),
              u"日勤B"_s);

    // Deleting a pattern takes its rows with it; the table of rows ends up empty.
    ASSERT_TRUE(kansei->G_HAICHI_DELETE(pattern));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_HAICHI WHERE G_HAICHI_ID = :P"_s, {{"P", pattern}}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_G_HAICHI_SUB"_s), 0);
    EXPECT_EQ(flagsRaised(), 0);
}

TEST_F(Marks, BulkGridRows)
{
    // The site is worked from Monday to Friday. The × of the weekend is not copied into a new row,
    // where those days stay null.
    sql(u"UPDATE T_GENBA SET MON = '○', TUE = '○', WED = '○', THU = '○', FRI = '○', SAT = '×', SUN = '×'"
          " WHERE GENBA_ID = '%1'"_s.arg(Site));
    // New rows take their weekdays from the site set here, so it has to be set before the first
    // append().
    kansei->SetM_KANSEI_GENBA_ID(Site);
    openGrid();

    // A new row works on the site's weekdays.
    grid().append();
    for (const char *d : {"MON", "TUE", "WED", "THU", "FRI"}) EXPECT_EQ(get(grid(), d).toString(), u"○"_s) << d;
    for (const char *d : {"SAT", "SUN"}) EXPECT_TRUE(get(grid(), d).isNull()) << d;

    // A weekday keeps "○" only.
    type(grid(), "SAT", u"○"_s);
    EXPECT_EQ(get(grid(), "SAT").toString(), u"○"_s);
    type(grid(), "MON", u"x"_s);
    EXPECT_TRUE(get(grid(), "MON").isNull());

    // Without a guard the row is not posted.
    messagesShown().clear();
    // The refused row stays in insert state, and the typing below goes on in that same row without
    // another append().
    EXPECT_THROW(grid().post(), ds::Abort);
    ASSERT_EQ(messagesShown().size(), 1);
    EXPECT_EQ(messagesShown().first(), qMakePair(Kind::Warning, u"隊員を選択してください。"_s));

    // Typed codes: an exact code is taken at once and shown as the code.
    type(grid(), "SYAIN_ID", u"s1"_s);
    EXPECT_EQ(get(grid(), "SYAIN_ID").toString(), Guard1);
    EXPECT_EQ(grid().fieldByName(u"SYAIN_ID"_s).displayText(), u"S1"_s);
    EXPECT_EQ(get(grid(), "SYAIN_NAME").toString(), u"佐藤　太郎"_s);
    grid().post();
    grid().append();
    type(grid(), "SYAIN_ID", u"S2"_s);
    grid().post();

    // A guard already in the grid: the new row goes, the cursor moves to his row.
    grid().append();
    EXPECT_THROW(type(grid(), "SYAIN_ID", u"S1"_s), ds::Abort);
    EXPECT_EQ(grid().recordCount(), 2);
    EXPECT_EQ(grid().state(), ds::DataSetState::Browse);
    EXPECT_EQ(get(grid(), "SYAIN_ID").toString(), Guard1);

    // Retyping a row's own guard keeps the row.
    ASSERT_TRUE(grid().locate(u"SYAIN_ID"_s, Guard2));
    grid().edit();
    type(grid(), "SYAIN_ID", u"S2"_s);
    EXPECT_EQ(get(grid(), "SYAIN_ID").toString(), Guard2);
    grid().post();
    EXPECT_EQ(grid().recordCount(), 2);

    // Typing another row's guard into a posted row removes the row being edited.
    grid().edit();
    EXPECT_THROW(type(grid(), "SYAIN_ID", u"S1"_s), ds::Abort);
    EXPECT_EQ(grid().recordCount(), 1);
    EXPECT_EQ(get(grid(), "SYAIN_ID").toString(), Guard1);
}

TEST_F(Marks, ChecksOverMarksAndOtherRecords)
{
    const QDateTime d = day(2011, 1, 20);
    const QString first = addRecord(d), second = addRecord(d);
    addGuard(first, Guard1, d, 1);
    addGuard(first, Guard1, d, 2);
    ds::ClientDataSet &elsewhere = kansei->SQLQ_KANSEI_C_CHK;
    // The query is closed before its parameters change, so each call counts afresh for the record
    // it is given.
    const auto placedElsewhere = [&](const QString &record) {
        elsewhere.close();
        elsewhere.setParam(u"SYAIN_ID"_s, Guard1);
        elsewhere.setParam(u"MEISAI_DATE"_s, d);
        elsewhere.setParam(u"KANSEI_ID"_s, record);
        elsewhere.open();
        return get(elsewhere, "SU").toLongLong();
    };
    EXPECT_EQ(placedElsewhere(first), 0);   // twice on the same record
    EXPECT_FALSE(placement::C_CHK(dm->SQLC_DB, Guard1, at(2011, 1, 20, 9, 0), first));
    // Seen from the second record, both rows on the first one count. Once the guard is on the
    // second record too, the first one sees 1.
    EXPECT_EQ(placedElsewhere(second), 2);
    addGuard(second, Guard1, d, 1);
    EXPECT_EQ(placedElsewhere(first), 1);
    EXPECT_TRUE(placement::C_CHK(dm->SQLC_DB, Guard1, d, first));
    // A null record id leaves no record out, so the guard's rows on both records count.
    EXPECT_TRUE(placement::C_CHK(dm->SQLC_DB, Guard1, d, QString()));   // a record not yet saved
    EXPECT_FALSE(placement::C_CHK(dm->SQLC_DB, Guard1, day(2011, 1, 21), QString()));

    // Any of the five marks is a day off.
    int n = 0;
    for (const char *mark : {"休", "希望休", "有休", "午前有休", "午後有休"}) {
        SCOPED_TRACE(mark);
        // Each mark gets its own day, 1 to 5 February, because a guard can hold one mark per day.
        // The check is false before the insert, so the later true comes from this mark.
        const QDateTime markDay = day(2011, 2, ++n);
        EXPECT_FALSE(placement::KYUJITSU_CHK(dm->SQLC_DB, Guard2, markDay));
        ASSERT_TRUE(kansei->YOTEI_INSERT(Guard2, QString::fromUtf8(mark), markDay));
        ds::ClientDataSet &off = kansei->SQLQ_KANSEI_KYUJITSU_CHK;
        off.close();
        off.setParam(u"SYAIN_ID"_s, Guard2);
        off.setParam(u"YOTEI_DATE"_s, markDay);
        off.open();
        EXPECT_EQ(get(off, "SU").toLongLong(), 1);
        // One o'clock in the morning still finds the mark stored at midnight: the check goes by
        // the day.
        EXPECT_TRUE(placement::KYUJITSU_CHK(dm->SQLC_DB, Guard2, markDay.addSecs(3600)));
    }
}

TEST_F(Marks, PreviousDayOfASiteIsItsLatestEarlierDayWithRows)
{
    const QString older = addRecord(day(2011, 1, 10)), latest = addRecord(day(2011, 1, 17));
    addRecord(day(2011, 1, 19));   // no rows: not a day of the site's rows
    const QString later = addRecord(day(2011, 1, 21));
    addGuard(older, Guard1, day(2011, 1, 10), 1);
    const QString a = addGuard(latest, Guard3, day(2011, 1, 17), 1);
    const QString b = addGuard(latest, Guard2, day(2011, 1, 17), 2);
    addGuard(later, Guard1, day(2011, 1, 21), 1);
    ds::ClientDataSet &z = kansei->SQLQ_KANSEI_ZENKAI;
    z.setParam(u"GENBA_ID"_s, Site);
    z.setParam(u"GENBA_ID2"_s, Site);
    // Seen from the 20th, the 10th and the 17th have rows, the 19th has a record without rows and
    // the 21st is later. The 17th is the answer.
    z.setParam(u"MEISAI_DATE"_s, day(2011, 1, 20));
    z.open();
    ASSERT_EQ(z.recordCount(), 2);
    // The rows come in the order they were placed, Guard3 before Guard2, not by guard.
    EXPECT_EQ(get(z, "MEISAI_ID").toString(), a);
    EXPECT_EQ(get(z, "SYAIN_ID").toString(), Guard3);
    z.next();
    EXPECT_EQ(get(z, "MEISAI_ID").toString(), b);
}

}
