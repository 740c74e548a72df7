// Control records saved from two workstations over a real server.

#include "ServerDatabase.h"

#include "control/TDM_db_kansei.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

#include <gtest/gtest.h>

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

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
        for (ds::ClientDataSet *d : {&kansei->CDS_KANSEI, &kansei->CDS_KANSEI_MEISAI, &kansei->CDS_KANSEI_HAISYA}) {
            d->close();
            d->setParam(S("KANSEI_ID"), id);
            d->open();
        }
    }
};

QVariant scalar(fb::Connection &db, const QString &sql, const QString &key)
{
    fb::Query q(db, sql);
    q.bind(S("K"), key);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

}

TEST(ServerControl, ASaveOverAnotherWorkstationsChangeFailsWholeAndSucceedsAfterReReading)
{
    if (!ServerDatabase::available()) GTEST_SKIP() << "no Firebird server for tests";
    Workstation first, second;
    const QDateTime day(QDate(2024, 3, 1), QTime(0, 0));
    ASSERT_TRUE(first.kansei->KANSEI_GENBA_INSERT(day, QString(), QString(), QString(), S("0000000301"), QString(),
                                                  2, 0, QVariant(), QVariant(), QVariant()));
    const QString record = scalar(first.dm.SQLC_DB, S("SELECT MAX(KANSEI_ID) FROM T_KANSEI WHERE KANSEI_ID > :K"), S("")).toString();
    ASSERT_TRUE(first.kansei->KANSEI_SYAIN_INSERT(record, S("0000000401"), day, QString(), QString(), QString(),
                                                  QString(), S("0000000301"), QString(), QString(), QVariant(),
                                                  QVariant(), 1, 1, false));
    // The second workstation adds a guard too: the placed count is the rows' number.
    ASSERT_TRUE(second.kansei->KANSEI_SYAIN_INSERT(record, S("0000000402"), day, QString(), QString(), QString(),
                                                   QString(), S("0000000301"), QString(), QString(), QVariant(),
                                                   QVariant(), 1, 2, false));
    EXPECT_EQ(scalar(first.dm.SQLC_DB, S("SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = :K"), record).toInt(), 2);

    second.openRecord(record);
    ds::ClientDataSet &rec = second.kansei->CDS_KANSEI;
    auto edit = [&rec] {
        rec.edit();
        rec.fieldByName(S("BIKOU")).setValue(S("二台目の備考"));
        rec.post();
    };
    edit();
    // Meanwhile the first workstation confirms the record.
    ASSERT_TRUE(first.kansei->KANSEI_GENBA_K_KAKUTEI(record, false));
    EXPECT_FALSE(second.kansei->KANSEI_COMMIT());
    EXPECT_EQ(rec.changeCount(), 1);
    EXPECT_TRUE(scalar(first.dm.SQLC_DB, S("SELECT BIKOU FROM T_KANSEI WHERE KANSEI_ID = :K"), record).isNull());

    rec.cancelUpdates();
    second.openRecord(record);
    edit();
    ASSERT_TRUE(second.kansei->KANSEI_COMMIT());
    EXPECT_EQ(scalar(first.dm.SQLC_DB, S("SELECT BIKOU FROM T_KANSEI WHERE KANSEI_ID = :K"), record).toString(),
              S("二台目の備考"));
    EXPECT_EQ(scalar(first.dm.SQLC_DB, S("SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = :K"), record).toString(),
              S("確"));
}
