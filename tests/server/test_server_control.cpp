// Control records saved from two workstations over a real server.

#include "ServerDatabase.h"

#include "control/TDM_db_kansei.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One workstation with its own connection to the shared database. kansei is built on dm once the
// connection is open, and being declared after dm it is destroyed first.
struct Workstation {
    TDM_db_m dm;
    std::unique_ptr<TDM_db_kansei> kansei;
    Workstation()
    {
        ServerDatabase::configure(dm.SQLC_DB, ServerDatabase::shared().connectionString());
        dm.SQLC_DB.open();
        kansei = std::make_unique<TDM_db_kansei>(dm);
    }
    void openRecord(const QString &id)
    {
        // The parameter is set while the set is closed and takes effect on opening. Calling this
        // again for the same record reads the server's present values.
        for (ds::ClientDataSet *d : {&kansei->CDS_KANSEI, &kansei->CDS_KANSEI_MEISAI, &kansei->CDS_KANSEI_HAISYA}) {
            d->close();
            d->setParam(u"KANSEI_ID"_s, id);
            d->open();
        }
    }
};

// Returns the first column of the first row, or an invalid QVariant when there is no row. The key
// is bound to :K, so the statement must contain that parameter.
QVariant scalar(fb::Connection &db, const QString &sql, const QString &key)
{
    fb::Query q(db, sql);
    q.bind(u"K"_s, key);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

}

TEST(ServerControl, ASaveOverAnotherWorkstationsChangeFailsWholeAndSucceedsAfterReReading)
{
    if (!ServerDatabase::available()) GTEST_SKIP() << "no Firebird server for tests";
    Workstation first, second;
    const QDateTime day(QDate(2024, 3, 1), QTime(0, 0));
    ASSERT_TRUE(first.kansei->KANSEI_GENBA_INSERT(day, QString(), QString(), QString(), u"0000000301"_s, QString(),
                                                  2, 0, QVariant(), QVariant(), QVariant()));
    // The insert reports just success, so the new record's key is read back as the highest one.
    const QString record = scalar(first.dm.SQLC_DB, u"SELECT MAX(KANSEI_ID) FROM T_KANSEI WHERE KANSEI_ID > :K"_s, u""_s).toString();
    ASSERT_TRUE(first.kansei->KANSEI_SYAIN_INSERT(record, u"0000000401"_s, day, QString(), QString(), QString(),
                                                  QString(), u"0000000301"_s, QString(), QString(), QVariant(),
                                                  QVariant(), 1, 1, false));
    // The second workstation adds a guard too: the placed count is the rows' number.
    ASSERT_TRUE(second.kansei->KANSEI_SYAIN_INSERT(record, u"0000000402"_s, day, QString(), QString(), QString(),
                                                   QString(), u"0000000301"_s, QString(), QString(), QVariant(),
                                                   QVariant(), 1, 2, false));
    EXPECT_EQ(scalar(first.dm.SQLC_DB, u"SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = :K"_s, record).toInt(), 2);

    second.openRecord(record);
    ds::ClientDataSet &rec = second.kansei->CDS_KANSEI;
    // Run once on values that go stale and once on fresh ones. post() changes the client set
    // alone; the server sees nothing before KANSEI_COMMIT.
    auto edit = [&rec] {
        rec.edit();
        rec.fieldByName(u"BIKOU"_s).setValue(u"二台目の備考"_s);
        rec.post();
    };
    edit();
    // Meanwhile the first workstation confirms the record.
    ASSERT_TRUE(first.kansei->KANSEI_GENBA_K_KAKUTEI(record, false));
    // The confirmation changed the row after second had read it, so the save is refused: the edit
    // stays pending and BIKOU on the server is still NULL.
    EXPECT_FALSE(second.kansei->KANSEI_COMMIT());
    EXPECT_EQ(rec.changeCount(), 1);
    EXPECT_TRUE(scalar(first.dm.SQLC_DB, u"SELECT BIKOU FROM T_KANSEI WHERE KANSEI_ID = :K"_s, record).isNull());

    // Drops the refused edit before the record is read again; the same edit then rests on the
    // confirmed row and can be saved.
    rec.cancelUpdates();
    second.openRecord(record);
    edit();
    ASSERT_TRUE(second.kansei->KANSEI_COMMIT());
    EXPECT_EQ(scalar(first.dm.SQLC_DB, u"SELECT BIKOU FROM T_KANSEI WHERE KANSEI_ID = :K"_s, record).toString(),
              u"二台目の備考"_s);
    // The confirmation made by the first workstation survives the second one's save.
    EXPECT_EQ(scalar(first.dm.SQLC_DB, u"SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = :K"_s, record).toString(),
              u"確"_s);
}
