// The import of the manual entry grid: runs of one site become records of the
// day from the site's defaults, rows with a guard their placement rows.

#include "KanseiFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Checks D_KANSEI_IMPORT by typing rows into the grid CDS_KANSEI_IMPORT and reading the stored
// records back from the database. fill() replaces the grid's rows, the import turns them into
// records of Day, and records() renders each record as one line that a test can compare. SetUp
// must set the day and open the grid before the first fill(). The tests cover how rows are grouped
// into records, which values come from the site, and that a failing import stores nothing.
class Import : public KanseiFixture {
protected:
    inline static const QString SiteB = QStringLiteral("0000000302"), SiteC = QStringLiteral("0000000303");

    void SetUp() override
    {
        KanseiFixture::SetUp();
        // The times lie on 1899-12-30 because only the time of day counts. 22:00 to 06:00 passes
        // midnight, so an import on 3/1 has to store the end on 3/2.
        sql(u"UPDATE T_GENBA SET START_TIME = '1899-12-30 22:00', END_TIME = '1899-12-30 06:00',"
              " Y_SYUTSUDO_MIN = 45, SYOZOKU_ID = '%2' WHERE GENBA_ID = '%1'"_s.arg(Site, Category));
        for (const auto &[id, cd] : {std::pair{SiteB, "G2"}, std::pair{SiteC, "G3"}})
            sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, G_SYOZOKU_ID, HITSUYO_SU)"
                  " VALUES ('%1', '%2', '現場', '%3', '%4', '%5', 1)"_s.arg(id, QString::fromUtf8(cd), Client, Destination, WorkCategory));
        kansei->SetD_KANSEI_DATE(Day);
        grid().open();
    }
    ds::ClientDataSet &grid() { return kansei->CDS_KANSEI_IMPORT; }
    // Rows of "site code/guard code" ("" for none), typed as a user would.
    void fill(const QStringList &rows)
    {
        grid().emptyDataSet();
        for (const QString &r : rows) {
            // "G3/" splits into "G3" and an empty string, and value() also gives an empty string
            // past the end, so a missing guard code becomes an empty cell.
            const QStringList cells = r.split(QLatin1Char('/'));
            grid().append();
            grid().fieldByName(u"GENBA_ID"_s).setText(cells.value(0));
            grid().fieldByName(u"SYAIN_ID"_s).setText(cells.value(1));
            grid().post();
        }
    }
    // "site code:guard codes by SORT_ID:HAICHI_SU" of the day's records in key order.
    QStringList records()
    {
        // The inner joins drop a placement row whose guard is unknown, while HAICHI_SU is printed
        // as stored; the two parts of a line therefore check each other. A record without guards
        // reads "G3::0".
        QStringList out;
        fb::Query q(dm->SQLC_DB, u"SELECT K.KANSEI_ID, G.GENBA_CD, K.HAICHI_SU FROM T_KANSEI K JOIN T_GENBA G"
                                   " ON G.GENBA_ID = K.GENBA_ID WHERE K.KANSEI_DATE = :D ORDER BY K.KANSEI_ID"_s);
        q.bind(u"D"_s, Day);
        q.exec();
        while (q.next()) {
            QStringList guards;
            fb::Query m(dm->SQLC_DB, u"SELECT S.SYAIN_CD FROM T_KANSEI_MEISAI M JOIN T_SYAIN S ON S.SYAIN_ID ="
                                       " M.SYAIN_ID WHERE M.KANSEI_ID = :K ORDER BY M.SORT_ID"_s);
            m.bind(u"K"_s, q.value(0));
            m.exec();
            while (m.next()) guards << m.value(0).toString();
            out << q.value(1).toString() + u":"_s + guards.join(u","_s) + u":"_s + q.value(2).toString();
        }
        return out;
    }
    inline static const QDateTime Day = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
};

TEST_F(Import, RunsOfOneSiteBecomeRecords)
{
    struct Case {
        const char *name;
        QStringList rows;
        QStringList records;
    };
    // Only neighbouring rows of one site are joined. In "runs" the first two G1 rows make one
    // record of two guards, and the G1 row after G2 starts a third record instead of joining the
    // first.
    const Case cases[] = {
        {"runs", {u"G1/S1"_s, u"G1/S2"_s, u"G2/S3"_s, u"G1/S1"_s}, {u"G1:S1,S2:2"_s, u"G2:S3:1"_s, u"G1:S1:1"_s}},
        {"a site alone", {u"G3/"_s}, {u"G3::0"_s}},
        {"an empty row splits", {u"G3/"_s, u"/"_s, u"G3/S2"_s}, {u"G3::0"_s, u"G3:S2:1"_s}},
        {"unknown codes are dropped", {u"G9/S1"_s, u"G2/S9"_s}, {u"G2::0"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sql(u"DELETE FROM T_KANSEI_MEISAI"_s);
        sql(u"DELETE FROM T_KANSEI"_s);
        fill(c.rows);
        // Lowered after fill(), directly before the import, so that the count below covers the
        // import and not the typing.
        lowerFlags();
        ASSERT_TRUE(kansei->D_KANSEI_IMPORT());
        EXPECT_EQ(records(), c.records);
        EXPECT_EQ(flagsRaised(), 8);
    }
    // The same grid twice: twice the records; the grid stays as it was.
    ASSERT_TRUE(kansei->D_KANSEI_IMPORT());
    // The last case left one record, G2 without guards; importing its two grid rows again adds one
    // more, 1 + 1 = 2.
    EXPECT_EQ(records().size(), 2);
    EXPECT_EQ(grid().recordCount(), 2);
}

TEST_F(Import, RecordsFromTheSiteAndTimesOnlyWithTheSetting)
{
    for (bool copy : {true, false}) {
        SCOPED_TRACE(copy);
        sql(u"DELETE FROM T_KANSEI_MEISAI"_s);
        sql(u"DELETE FROM T_KANSEI"_s);
        kansei->SetD_KANSEI_TIME_COPY(copy);
        fill({u"G1/S1"_s, u"G1/S3"_s});
        ASSERT_TRUE(kansei->D_KANSEI_IMPORT());
        fb::Query q(dm->SQLC_DB, u"SELECT JOBAN, GEBAN, YOTEI_SU, Y_SYUTSUDO_MIN, C_SYOZOKU_ID FROM T_KANSEI"_s);
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDateTime(), at(2024, 3, 1, 22, 0));
        EXPECT_EQ(q.value(1).toDateTime(), at(2024, 3, 2, 6, 0));
        // Three although two guards were typed: the planned number does not follow the number of
        // rows.
        EXPECT_EQ(q.value(2).toInt(), 3);
        EXPECT_EQ(q.value(3).toInt(), 45);
        EXPECT_EQ(q.value(4).toString(), Category);
        fb::Query m(dm->SQLC_DB, u"SELECT JOBAN, GEBAN, SYOZOKU_ID FROM T_KANSEI_MEISAI ORDER BY SORT_ID"_s);
        m.exec();
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(m.next());
            // The setting governs the placement rows only; the record above has its times in both
            // passes. A NULL time reads as an invalid QDateTime, which equals QDateTime().
            EXPECT_EQ(m.value(0).toDateTime(), copy ? at(2024, 3, 1, 22, 0) : QDateTime());
            EXPECT_EQ(m.value(1).toDateTime(), copy ? at(2024, 3, 2, 6, 0) : QDateTime());
            EXPECT_EQ(m.value(2).toString(), u"0000000001"_s);
        }
    }
}

TEST_F(Import, AFailingStatementLeavesNothing)
{
    // The two lengths are equal, so the divisor is zero and the insert fails for Guard3 only;
    // other guards' rows go in normally.
    sql(u"CREATE TRIGGER T_TEST_FAIL FOR T_KANSEI_MEISAI ACTIVE BEFORE INSERT POSITION 0 AS DECLARE X INTEGER;"
          " BEGIN IF (NEW.SYAIN_ID = '%1') THEN X = 1 / (CHAR_LENGTH(NEW.SYAIN_ID) - CHAR_LENGTH(NEW.SYAIN_ID)); END"_s
            .arg(Guard3));
    // G1 comes first and could be stored before the trigger stops G2, so an empty result shows
    // that the earlier record was taken back too.
    fill({u"G1/S1"_s, u"G2/S3"_s});
    EXPECT_FALSE(kansei->D_KANSEI_IMPORT());
    EXPECT_TRUE(records().isEmpty());
    EXPECT_EQ(grid().recordCount(), 2);
}

}
