#pragma once
#include "SeikyuFixture.h"

#include "ui/MainLink.h"

using namespace Qt::StringLiterals;

// Work results to build invoices from, over SeikyuFixture's client and
// destination: site S00 (key 304) of the destination besides S01 and S010,
// site S02 (key 303) moved to the other destination after its rows were
// made, control records with remarks, placement rows with billing results,
// control-record items and monthly items; the company switch settable.
class BuildFixture : public SeikyuFixture {
protected:
    inline static const QString SiteC = QStringLiteral("0000000303");
    inline static const QString SiteS00 = QStringLiteral("0000000304");

    void SetUp() override
    {
        SeikyuFixture::SetUp();
        sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID) VALUES ('%1', 'S02', '旧現場',"
              " '%2', '%3')"_s.arg(SiteC, Client, OtherDestination));
        sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID) VALUES ('%1', 'S00', '倉庫',"
              " '%2', '%3')"_s.arg(SiteS00, Client, Destination));
        sql(u"UPDATE T_BASYO SET HASU_SYORI = '四捨五入', TAX_OUT = '税抜き合計' WHERE BASYO_ID = '%1'"_s.arg(Destination));
        MainLink::set({.settings = &settings});
    }
    void TearDown() override
    {
        MainLink::clear();
        SeikyuFixture::TearDown();
    }

    static QDateTime on(int m, int d, int h = 0, int min = 0)
    {
        return QDateTime(QDate(m == 12 ? 2010 : 2011, m, d), QTime(h, min));
    }

    void insert(const char *table, const QVariantMap &values)
    {
        QStringList cols, params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            cols << it.key();
            params << QLatin1Char(':') + it.key();
        }
        sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(table), cols.join(u','), params.join(u',')),
            values);
    }

    // A control record of a site and day with its remark.
    void record(const QString &id, const QString &site, const QDateTime &day, const QString &remark = QString())
    {
        insert("T_KANSEI", {{"KANSEI_ID", id}, {"KANSEI_DATE", day}, {"GENBA_ID", site}, {"CUST_ID", Client},
                            {"BASYO_ID", Destination}, {"BIKOU", remark.isEmpty() ? QVariant() : QVariant(remark)}});
    }
    // A billed placement row (8:00-17:00, 12,000 a day, 1 hour overtime 1,500); changes override.
    void placement(const QString &recordId, const QString &id, const QString &site, const QDateTime &day,
                   const QVariantMap &changes = {})
    {
        QVariantMap v{{"KANSEI_ID", recordId}, {"MEISAI_ID", id}, {"MEISAI_DATE", day}, {"GENBA_ID", site},
                      {"CUST_ID", Client}, {"BASYO_ID", Destination}, {"C_SYOZOKU_ID", Category},
                      {"S_PATTERN_ID", u"0000000001"_s}, {"S_JOBAN", QDateTime(day.date(), QTime(8, 0))},
                      {"S_GEBAN", QDateTime(day.date(), QTime(17, 0))}, {"S_KYUJITSU_KUBUN", u"平日"_s},
                      {"S_WORK_KUBUN", u"日勤"_s}, {"S_TANKA", 12000}, {"S_CAL_KUBUN", u"円/日"_s},
                      {"S_KYUKEI_JIKAN", 1}, {"S_KIHON_JIKAN", 8}, {"S_ZANGYO_JIKAN", 1}, {"S_KIHON_KIN", 12000},
                      {"S_ZANGYO_KIN", 1500}};
        for (auto it = changes.begin(); it != changes.end(); ++it) v.insert(it.key(), it.value());
        insert("T_KANSEI_MEISAI", v);
    }
    void controlItem(const QString &id, const QString &recordId, const QString &site, const QDateTime &day,
                     const QString &item, double quantity, double price)
    {
        insert("T_KANSEI_BETTO", {{"BETTO1_ID", id}, {"KANSEI_ID", recordId}, {"KANSEI_DATE", day}, {"GENBA_ID", site},
                                  {"CUST_ID", Client}, {"BASYO_ID", Destination}, {"BETTO_ID", item}, {"SU", quantity},
                                  {"TANKA", price}, {"KINGAKU", quantity * price}, {"BIKOU", u"夜間立替"_s}});
    }
    void companySwitch(bool on)
    {
        sql(on ? u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s : u"UPDATE T_KAISYA SET S_SUMI_FLG = NULL"_s);
        lookup->CDS_T_KAISYA.refresh();
    }

    // A new invoice of January 2011 for the destination, aggregated.
    void buildJanuary(bool ninku = true, bool betto = true)
    {
        seikyu->SEIKYU_OPEN(QString(), u"新規"_s);
        seikyu->INS_INI(Client, Destination, QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
        seikyu->S_KANSEI_SYUKEI(Client, Destination, QString(), QDate(2011, 1, 1), QDate(2011, 1, 31), ninku, betto);
    }
    // Site keys of the headings, in order.
    QStringList headingSites()
    {
        QStringList out;
        const ds::Field &f = headings().fieldByName(u"GENBA_ID"_s);
        for (int pos = 0; pos < headings().visibleRowCount(); ++pos) out << headings().valueAt(pos, f).toString();
        return out;
    }

    MainSettings settings;
};
