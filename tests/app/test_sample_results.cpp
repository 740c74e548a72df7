// The demonstration database: its results are what the program's own
// recalculation gives, and its invoices cover December 2010 and January 2011.
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "results/SampleResults.h"
#include "results/TDM_db_jisseki.h"
#include "support/TestDatabase.h"
#include "tools/SampleData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds one demonstration database for the whole suite and checks its contents against the
// program's own calculation, against a second build and by plain counts. The path is shared by all
// tests, so each opens its own connection and must leave the file as it found it. The
// recalculation test does edit rows, but discards them before closing. The comparison test writes
// its second database under another name in the same temporary directory.
class SampleDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        path = dir->filePath(QStringLiteral("SAMPLE.FDB"));
        SampleData::create(path);
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the directory with the databases in it.
        delete dir;
        dir = nullptr;
    }
    inline static QTemporaryDir *dir = nullptr;
    inline static QString path;
};

TEST_F(SampleDatabase, RecalculatingEverySampleResultChangesNothing)
{
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup(dm.SQLC_DB);
    ASSERT_TRUE(lookup.Master_Open());
    TDM_db_jisseki j(dm);
    // Only results with at least one of the two pattern ids are loaded.
    jisseki::openPeriod(j, QDate(2011, 1, 1), QDate(2011, 1, 31),
                        u"(S_PATTERN_ID IS NOT NULL OR K_PATTERN_ID IS NOT NULL)"_s);
    ds::ClientDataSet &m = j.CDS_KANSEI_MEISAI;
    ASSERT_GT(m.recordCount(), 20);
    TDM_db_jisseki::KeepReads keep(j);
    int rows = 0;
    for (m.first(); !m.eof(); m.next()) {
        // Holds the stored fields only; lookup and calculated ones are skipped here and in the
        // comparison. There i advances only for stored fields, so the values stay paired: for
        // stored, lookup, stored the positions are 0, none, 1.
        QList<QVariant> before;
        for (const ds::Field *f : m.fields())
            if (f->kind() == ds::FieldKind::Data) before << f->value();
        // The row must be in edit state while the two lookups write their results into it.
        m.edit();
        j.S_CAL_KUBUN_LOOKUP();
        j.K_CAL_KUBUN_LOOKUP();
        m.post();
        int i = 0;
        for (const ds::Field *f : m.fields()) {
            if (f->kind() != ds::FieldKind::Data) continue;
            EXPECT_EQ(f->value(), before.at(i)) << m.fieldByName(u"MEISAI_DATE"_s).asString().toStdString() << " "
                                                << m.fieldByName(u"MEISAI_ID"_s).asString().toStdString() << " "
                                                << f->name().toStdString();
            ++i;
        }
        ++rows;
    }
    // Shows that the walk met as many rows as the dataset holds, so a post that disturbed the
    // position would not go unnoticed.
    EXPECT_EQ(rows, m.recordCount());
    // Drops the posted edits, so nothing of the recalculation reaches the shared database.
    m.cancelUpdates();
    dm.SQLC_DB.close();
}

// Every row of a table, its columns in order.
QList<QVariantList> rowsOf(const QString &path, const QString &table)
{
    // A connection of its own, independent of any data module that happens to be alive.
    fb::Connection c;
    c.setDatabase(path);
    c.open();
    // Rows are compared by position later, so both databases are read in the order of the first
    // column.
    fb::Query q(c, u"SELECT * FROM %1 ORDER BY 1"_s.arg(table));
    q.exec();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.columnCount(); ++i) row << q.value(i);
        rows << row;
    }
    return rows;
}

// Made inside a program that holds modules on another database (as the
// tests and the pictures are), the areas built through the modules hold
// the same rows as made alone: the results' pay side, the statements and
// the invoices carry their figures.
TEST_F(SampleDatabase, MadeInsideAProgramWithModulesOfItsOwnItHoldsTheSameRows)
{
    // These modules stay alive, connected to another database, while SampleData::create() runs;
    // that is the situation under test.
    TDM_db_m program;
    program.SQLC_DB.setDatabase(TestDatabase::createFresh(u"PROGRAM.FDB"_s));
    program.SQLC_DB.open();
    TDM_db_lookup programLookup(program.SQLC_DB);
    ASSERT_TRUE(programLookup.Master_Open());
    const QString inside = dir->filePath(u"INSIDE.FDB"_s);
    SampleData::create(inside);
    for (const QString table : {u"T_KANSEI_MEISAI"_s, u"T_KANSEI_TEATE"_s, u"T_KYUYO"_s, u"T_KYUYO_MEISAI"_s,
                                u"T_SEIKYU"_s, u"T_NYUKIN"_s}) {
        SCOPED_TRACE(table.toStdString());
        const QList<QVariantList> alone = rowsOf(path, table), made = rowsOf(inside, table);
        // Sizes are settled first, since the loop below indexes both lists with the same r. The
        // check for an empty table keeps two empty results from counting as agreement.
        ASSERT_EQ(made.size(), alone.size());
        ASSERT_FALSE(alone.isEmpty());
        for (int r = 0; r < alone.size(); ++r) ASSERT_EQ(made[r], alone[r]) << "row " << r;
    }
}

TEST_F(SampleDatabase, InvoicesOfDecemberAndJanuarySomePaid)
{
    fb::Connection db;
    db.setDatabase(path);
    db.open();
    // Gives -1 when the query returns no row, which fails the greater-than-zero checks just as a
    // count of 0 does.
    const auto count = [&db](const char *sql) {
        fb::Query q(db, QString::fromLatin1(sql));
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    };
    EXPECT_GT(count("SELECT COUNT(*) FROM T_SEIKYU WHERE SEIKYU_Y = 2010 AND SEIKYU_M = 12 AND S_GOKEI > 0"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM T_SEIKYU WHERE SEIKYU_Y = 2011 AND SEIKYU_M = 1 AND S_GOKEI > 0"), 0);
    // Payments against December invoices.
    EXPECT_GT(count("SELECT COUNT(*) FROM T_NYUKIN WHERE SEIKYU_Y = 2010 AND SEIKYU_M = 12"), 0);
    db.close();
}

}
