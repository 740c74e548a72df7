/*
 * Builds the control module and the picker-list module over the base fixture's database and seeds
 * the master rows that tests refer to by constant. SetUp seeds first and opens the lookup tables
 * afterwards, so the seeded rows are there to be read. A test then adds a record with addRecord,
 * hangs placements on the returned key with addGuard and opens the result for editing with
 * openRecord. The module gets its date from the fixture through a callback.
 */
#pragma once
#include "core/ClientFixture.h"

#include "control/TDM_db_kansei.h"
#include "core/TDM_db_list.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

// The control module over the main, lookup and picker-list modules on a fresh
// database holding one client, one site, three guards and two vehicles.
class KanseiFixture : public ClientFixture {
protected:
    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    static QDateTime at(int y, int m, int d, int h, int min, int s = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min, s));
    }
    // Puts a clock time on the fixed day 31 December 1899, so the value never carries a record's
    // own day: typed(9, 30) is 1899-12-31 09:30:00.
    static QDateTime typed(int h, int min, int s = 0) { return at(1899, 12, 31, h, min, s); }

    inline static const QString Client = QStringLiteral("0000000101");
    inline static const QString Category = QStringLiteral("0000000011");
    inline static const QString Destination = QStringLiteral("0000000201");
    inline static const QString Site = QStringLiteral("0000000301");
    inline static const QString WorkCategory = QStringLiteral("0000000001");
    inline static const QString Guard1 = QStringLiteral("0000000401");
    inline static const QString Guard2 = QStringLiteral("0000000402");
    inline static const QString Guard3 = QStringLiteral("0000000403");
    inline static const QString Vehicle1 = QStringLiteral("0000000501");
    inline static const QString Vehicle2 = QStringLiteral("0000000502");

    void SetUp() override
    {
        // The base has to run first, because both modules below are built on its dm and lookup.
        ClientFixture::SetUp();
        list = std::make_unique<TDM_db_list>(dm->SQLC_DB, *lookup);
        kansei = std::make_unique<TDM_db_kansei>(*dm);
        // The callback reads the field at each call, so a test that assigns today later still
        // reaches the module.
        kansei->today = [this] { return today; };
        seed();
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        // Both modules go before the base takes down what they were built on, in the reverse order
        // of their creation.
        kansei.reset();
        list.reset();
        ClientFixture::TearDown();
    }

    void seed()
    {
        sql(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '11', '民間')"_s.arg(Category));
        sql(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', 'C1', '東京商事', '%2')"_s
                .arg(Client, Category));
        sql(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B1', '本社', '%2')"_s
                .arg(Destination, Client));
        sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, G_SYOZOKU_ID, HITSUYO_SU,"
              " TOKUTEI_FLG) VALUES ('%1', 'G1', '駅前工事', '%2', '%3', '%4', 3, '特')"_s
                .arg(Site, Client, Destination, WorkCategory));
        // The ids repeat Guard1 to Guard3 as literals and have to change together with those
        // constants.
        const char *guards[][3] = {{"0000000401", "S1", "佐藤　太郎"}, {"0000000402", "S2", "鈴木　次郎"},
                                   {"0000000403", "S3", "高橋　三郎"}};
        for (const auto &g : guards)
            sql(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID, MINARAI_FLG, BIRTH)"
                  " VALUES ('%1', '%2', '%3', '0000000001', NULL, '1990-04-02')"_s
                    .arg(QString::fromUtf8(g[0]), QString::fromUtf8(g[1]), QString::fromUtf8(g[2])));
        // The loop stores NULL for all three guards, so after this only Guard3 carries the mark.
        sql(u"UPDATE T_SYAIN SET MINARAI_FLG = '＊' WHERE SYAIN_ID = '%1'"_s.arg(Guard3));
        sql(u"INSERT INTO T_SYARYO (SYARYO_ID, SYARYO_CD, SYARYO_NAME) VALUES ('%1', 'V1', '軽トラ')"_s.arg(Vehicle1));
        // The code V12 begins with V1, so an exact match and a prefix match on "V1" give different
        // results.
        sql(u"INSERT INTO T_SYARYO (SYARYO_ID, SYARYO_CD, SYARYO_NAME) VALUES ('%1', 'V12', 'バン')"_s.arg(Vehicle2));
    }

    // A record of the site on the day through the module, with its key.
    QString addRecord(const QDateTime &d, const QVariant &planned = 3)
    {
        // EXPECT lets the helper go on after a refusal. The key returned is then that of an
        // earlier record, or empty text if there is none.
        EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(d, Client, Category, WorkCategory, Site, Destination, planned, 0,
                                                QVariant(), QVariant(), QVariant()));
        // MAX finds the new record only as long as a new key sorts after the existing ones.
        return committed(u"SELECT MAX(KANSEI_ID) FROM T_KANSEI"_s).toString();
    }
    // A placement row through the module, with its key.
    QString addGuard(const QString &record, const QString &guard, const QDateTime &d, int sortId,
                     const QVariant &on = QVariant(), const QVariant &off = QVariant(), bool withTimes = false)
    {
        EXPECT_TRUE(kansei->KANSEI_SYAIN_INSERT(record, guard, d, QStringLiteral("0000000001"), Client, Category,
                                                WorkCategory, Site, Destination, QString(), on, off, 0, sortId,
                                                withTimes));
        return committed(u"SELECT MAX(MEISAI_ID) FROM T_KANSEI_MEISAI"_s).toString();
    }
    // The editing chain opened on a record.
    void openRecord(const QString &record)
    {
        open({&kansei->CDS_KANSEI, &kansei->CDS_KANSEI_MEISAI, &kansei->CDS_KANSEI_HAISYA}, "KANSEI_ID", record);
    }

    // The number of the eight refresh flags that are up; lowering them all.
    int flagsRaised() const
    {
        const TDM_db_kansei &k = *kansei;
        // The bools add up as integers, giving 0 to 8. Flags still up from earlier steps count
        // too, so lower them before the step to be measured.
        return int(k.KANSEIHYO_FLG) + k.KINMUWARI_FLG + k.KINMUWARI2_FLG + k.NINZUHYO_FLG + k.KINMU_JISSEKI_FLG
               + k.HAISYA_FLG + k.SHIFT_FLG + k.ZANGYO_KAKUNIN_FLG;
    }
    void lowerFlags()
    {
        for (bool *f : {&kansei->KANSEIHYO_FLG, &kansei->KINMUWARI_FLG, &kansei->KINMUWARI2_FLG,
                        &kansei->NINZUHYO_FLG, &kansei->KINMU_JISSEKI_FLG, &kansei->HAISYA_FLG, &kansei->SHIFT_FLG,
                        &kansei->ZANGYO_KAKUNIN_FLG})
            *f = false;
    }

    QDate today = QDate(2024, 4, 1);
    std::unique_ptr<TDM_db_list> list;
    std::unique_ptr<TDM_db_kansei> kansei;
};
