// The demonstration database holds what the program itself would have
// stored: no generator behind the keys it feeds, no half-made statement, no
// payment of an unissued invoice; so the first new record of each kind a
// newcomer adds saves at the first try.
#include "core/CodeTables.h"
#include "core/fb/FbQuery.h"
#include "payroll/TDM_db_kyuyo.h"
#include "support/WindowFixture.h"
#include "SampleFile.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Runs SQL checks over a demonstration database and then writes new records into it through the
// program's own data modules. SetUp() points the module's connection at the file, opens it and
// loads the lookup masters, so the tests start on live modules. The read-only tests compare
// generators with stored keys and look for incomplete statements or unmatched payments. The last
// test commits rows through the code tables and the payroll module, then counts them by SQL to see
// what really reached the database.
class SampleKeys : public WindowFixture {
protected:
    // The base class must not connect by itself, because SetUp() chooses the database after the
    // modules exist.
    SampleKeys() : WindowFixture(u"samplekeys"_s, {.connect = false}) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->SQLC_DB.setDatabase(samplePath());
        dm->SQLC_DB.open();
        ASSERT_TRUE(lookup->Master_Open());
    }
    static QString samplePath() { return sampleFile(u"KEYS"_s); }
    // Static, so it goes through the global DM_db_m and not the fixture's dm. A query without
    // results gives an empty list; callers that take the first row use value(0), which then yields
    // an empty row instead of reading out of range.
    static QList<QVariantList> rows(const QString &sql)
    {
        fb::Query q(DM_db_m->SQLC_DB, sql);
        q.exec();
        QList<QVariantList> out;
        while (q.next()) out.append(QVariantList(q.row().begin(), q.row().end()));
        return out;
    }
};

TEST_F(SampleKeys, EveryGeneratorStandsAtOrAboveTheKeysOfTheColumnsItFeeds)
{
    // GEN_<X> feeds every column named <X>, in any table.
    const QList<QVariantList> fed = rows(
        u"SELECT TRIM(G.RDB$GENERATOR_NAME), TRIM(F.RDB$RELATION_NAME), TRIM(F.RDB$FIELD_NAME) FROM RDB$GENERATORS G"
        " JOIN RDB$RELATION_FIELDS F ON TRIM(G.RDB$GENERATOR_NAME) = 'GEN_' || TRIM(F.RDB$FIELD_NAME)"
        " JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = F.RDB$RELATION_NAME"
        " WHERE COALESCE(G.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"_s);
    // Remembers which generators the join really reached. Without the closing loop over known
    // names, a join that matched nothing would let the test pass.
    QSet<QString> checked;
    for (const QVariantList &f : fed) {
        const QString generator = f[0].toString(), table = f[1].toString(), column = f[2].toString();
        // GEN_ID with step 0 reads a generator without advancing it. The pattern leaves out keys
        // that are not plain digits and stops at 18 of them, which always fit a BIGINT. With the
        // generator at 120, a stored '121' is returned as a failure, while '120' passes because
        // the next step goes beyond it.
        const QList<QVariantList> above = rows(
            u"SELECT FIRST 1 \"%1\", GEN_ID(\"%3\", 0) FROM \"%2\" WHERE \"%1\" SIMILAR TO '[0-9]{1,18}'"
            " AND CAST(\"%1\" AS BIGINT) > GEN_ID(\"%3\", 0)"_s.arg(column, table, generator));
        EXPECT_TRUE(above.isEmpty()) << table.toStdString() << "." << column.toStdString() << " holds "
                                     << above.value(0).value(0).toString().toStdString() << ", "
                                     << generator.toStdString() << " stands at "
                                     << above.value(0).value(1).toString().toStdString();
        checked << generator;
    }
    for (const char *g : {"GEN_K_MEISAI_ID", "GEN_SYARYO_ID", "GEN_TANTO_ID", "GEN_KANSEIKAN_ID", "GEN_K_BIKOU_ID",
                          "GEN_KM_BIKOU_ID", "GEN_KYUYO_ID", "GEN_JISSHI_ID", "GEN_LOG_ID"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(g))) << g;
}

TEST_F(SampleKeys, StatementsAreWholeAndPaymentsPayIssuedInvoices)
{
    // Comes first because the zero counts below would also hold on an empty table. In the overlap
    // check, the larger KYUYO_ID on one side keeps a row from matching itself and counts a pair
    // once. Both period ends are inclusive, so 1 to 31 January and 31 January to 6 February would
    // clash on the shared day.
    EXPECT_GT(scalar(u"SELECT COUNT(*) FROM T_KYUYO"_s).toInt(), 10);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO WHERE KYUYO_NO IS NULL OR KYUYO_NO = ''"
                     " OR HAKKO_DATE IS NULL OR SASHIHIKI_KEI IS NULL"_s).toInt(), 0);
    // One statement per guard and period.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO A JOIN T_KYUYO B ON B.SYAIN_ID = A.SYAIN_ID"
                     " AND B.KYUYO_ID > A.KYUYO_ID AND B.S_DATE <= A.E_DATE AND B.E_DATE >= A.S_DATE"_s).toInt(), 0);
    // The statement of a monthly salary no site can take is still there, whole.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO WHERE KIHON_KIN_TSUKI = 180000 AND COALESCE(JITSUDO_JIKAN, 0) = 0"
                     " AND SASHIHIKI_KEI = 180000"_s).toInt(), 1);
    // Its guard is registered with the pay it was made from, so it lists among the monthly-paid.
    EXPECT_EQ(rows(u"SELECT S.SHIKYU_KUBUN, S.KIHON_HOU, S.GEKKYU FROM T_KYUYO K JOIN T_SYAIN S ON S.SYAIN_ID = K.SYAIN_ID"
                   " WHERE K.KIHON_KIN_TSUKI = 180000 AND COALESCE(K.JITSUDO_JIKAN, 0) = 0"_s),
              (QList<QVariantList>{{u"月払い"_s, u"月給"_s, 180000.0}}));

    EXPECT_GT(scalar(u"SELECT COUNT(*) FROM T_NYUKIN"_s).toInt(), 5);
    // A payment is returned when no invoice agrees in all four key columns and is marked 発行. An
    // invoice that exists without that mark therefore does not cover its payment.
    const QList<QVariantList> unissued = rows(
        u"SELECT N.NYUKIN_DATE, N.CUST_ID, N.SEIKYU_Y, N.SEIKYU_M FROM T_NYUKIN N WHERE NOT EXISTS (SELECT 1"
        " FROM T_SEIKYU S WHERE S.CUST_ID = N.CUST_ID AND S.BASYO_ID = N.BASYO_ID AND S.SEIKYU_Y = N.SEIKYU_Y"
        " AND S.SEIKYU_M = N.SEIKYU_M AND S.SUMI_FLG = '発行')"_s);
    EXPECT_TRUE(unissued.isEmpty()) << unissued.value(0).value(0).toString().toStdString();
}

TEST_F(SampleKeys, NewRecordsOfEachKindSaveAtTheFirstTry)
{
    // Vehicle, person in charge, control officer and the two remark phrases,
    // as their code dialogs store them.
    for (const QString &name : {u"T_SYARYO"_s, u"T_TANTO"_s, u"T_KANSEIKAN"_s, u"T_K_BIKOU"_s, u"T_KM_BIKOU"_s}) {
        SCOPED_TRACE(name.toStdString());
        const codes::Table &t = codes::table(name);
        // t.edit is a pointer to a member of the data module, so one loop body serves five
        // different datasets.
        ds::ClientDataSet &d = (*dm).*t.edit;
        d.close();
        // Set between close() and open(), so that the opening runs with this parameter and not
        // with one left from earlier use.
        d.setParam(t.keyField, QString());
        d.open();
        d.append();
        d.fieldByName(t.keyField).setValue(codes::nextKey(*dm, t));
        // Some tables may have no code column; their codeField is empty and there is nothing to
        // fill.
        if (!t.codeField.isEmpty()) d.fieldByName(t.codeField).setValue(u"999"_s);
        d.fieldByName(t.nameField).setValue(u"新規追加"_s);
        d.post();
        EXPECT_TRUE(dm->CDS_COMMIT(d));
        // Counted by SQL and not in the dataset, so a row that was only posted locally would not
        // satisfy it.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = '新規追加'"_s.arg(name, t.nameField)).toInt(), 1);
    }

    // A day line added to a January statement, and a new statement of the
    // month for a guard who has none.
    TDM_db_kyuyo kyuyo(*dm);
    // Only an unlocked statement is taken, and the ordering makes the choice the same on each run.
    // S_DATE comes along to give the new line a day inside the statement's own period.
    const QVariantList open = rows(u"SELECT FIRST 1 KYUYO_ID, S_DATE FROM T_KYUYO WHERE LOCK_FLG IS NULL"
                                   " AND KYUYO_Y = 2011 AND KYUYO_M = 1 ORDER BY KYUYO_ID"_s).value(0);
    ASSERT_FALSE(open.isEmpty());
    const QString statement = open[0].toString();
    // An existing statement is opened by its key alone; guard, period, year and month stay blank.
    // The new statement further down is the reverse: an empty key with all of these given.
    kyuyo.KYUYO_OPEN(statement, u"編集"_s, QString(), QDate(), QDate(), 0, 0);
    const int before = kyuyo.CDS_KYUYO_MEISAI.recordCount();
    // The header is in edit state before the line is added and stays so through
    // CALC_KYUYO_TOTAL(); it is posted only then, ahead of KYUYO_COMMIT().
    kyuyo.CDS_KYUYO.edit();
    kyuyo.CDS_KYUYO_MEISAI.append();
    kyuyo.CDS_KYUYO_MEISAI.fieldByName(u"MEISAI_DATE"_s).setValue(open[1]);
    kyuyo.CDS_KYUYO_MEISAI.post();
    kyuyo.CALC_KYUYO_TOTAL();
    kyuyo.CDS_KYUYO.post();
    EXPECT_TRUE(kyuyo.KYUYO_COMMIT());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO_MEISAI WHERE KYUYO_ID = '%1'"_s.arg(statement)).toInt(), before + 1);

    const QVariantList guard = rows(u"SELECT FIRST 1 S.SYAIN_ID FROM T_SYAIN S WHERE NOT EXISTS (SELECT 1 FROM T_KYUYO K"
                                    " WHERE K.SYAIN_ID = S.SYAIN_ID AND K.KYUYO_Y = 2011 AND K.KYUYO_M = 1)"
                                    " ORDER BY S.SYAIN_CD"_s).value(0);
    ASSERT_FALSE(guard.isEmpty());
    // The issue date is handed over before KYUYO_OPEN() starts the new statement.
    kyuyo.SetHakkoDate(QDateTime(QDate(2011, 2, 25), QTime(0, 0)));
    kyuyo.KYUYO_OPEN(QString(), u"新規"_s, guard[0].toString(), QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
    kyuyo.CDS_KYUYO_MEISAI.append();
    kyuyo.CDS_KYUYO_MEISAI.fieldByName(u"MEISAI_DATE"_s).setValue(QDateTime(QDate(2011, 1, 3), QTime(0, 0)));
    kyuyo.CDS_KYUYO_MEISAI.post();
    kyuyo.CALC_KYUYO_TOTAL();
    EXPECT_TRUE(kyuyo.KYUYO_COMMIT());
    // The join yields one row per day line, so 1 shows that both the header and its single line
    // were stored. A header without a line would give 0.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO K JOIN T_KYUYO_MEISAI M ON M.KYUYO_ID = K.KYUYO_ID"
                     " WHERE K.SYAIN_ID = '%1' AND K.KYUYO_Y = 2011"_s.arg(guard[0].toString())).toInt(), 1);
}

}
