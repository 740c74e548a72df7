#pragma once
#include "ResultsFixture.h"

using namespace Qt::StringLiterals;

// The results fixture with allowance types, an extra item, the standing
// allowances of the guard paid daily and of the site, and every dataset of
// an entry window open on the control record.
//   T_TEATE: 01 現場手当 and 02 夜間手当 per job, 03 通勤手当 and 04 食事手当 per day.
//   The guard paid daily stands at 02 = 700 and 03 = 300.
//   The site: 01 = 1000 for everyone, 02 = 500 for the guards who have it,
//   04 = 200 for everyone with pay code 3.
class AllowanceFixture : public ResultsFixture {
protected:
    inline static const QString DailyGuard = QStringLiteral("0000000402");
    inline static const QString MonthlyGuard = QStringLiteral("0000000401");
    static QString teate(int n) { return QStringLiteral("000000000%1").arg(n); }
    inline static const QString Item = QStringLiteral("0000000001");

    void SetUp() override
    {
        ResultsFixture::SetUp();
        const char *types[][3] = {{"01", "現場手当", "業務別"}, {"02", "夜間手当", "業務別"},
                                  {"03", "通勤手当", "日別"}, {"04", "食事手当", "日別"}};
        int n = 0;
        for (const auto &t : types)
            sql(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES (:I, :C, :N, :K)"_s,
                {{"I", teate(++n)}, {"C", QString::fromUtf8(t[0])}, {"N", QString::fromUtf8(t[1])}, {"K", QString::fromUtf8(t[2])}});
        sql(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA, G_TANKA)"
              " VALUES ('%1', 'B1', 'カラーコーン', 1234.5, 1000)"_s.arg(Item));
        sql(u"INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES ('0000000001', '%1', '%2', 700)"_s
                .arg(DailyGuard, teate(2)));
        sql(u"INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES ('0000000002', '%1', '%2', 300)"_s
                .arg(DailyGuard, teate(3)));
        const char *site[][5] = {{"0000000001", "1", "1000", "全員", ""}, {"0000000002", "2", "500", "該当する隊員", ""},
                                 {"0000000003", "4", "200", "全員", "0000000003"}};
        for (const auto &a : site)
            sql(u"INSERT INTO T_G_K_TEATE (K_T_ID, GENBA_ID, TEATE_ID, KIN, OUT_KUBUN, K_PATTERN_ID)"
                  " VALUES (:I, :G, :T, :K, :O, :P)"_s,
                {{"I", QString::fromUtf8(a[0])}, {"G", Site}, {"T", teate(QByteArray(a[1]).toInt())}, {"K", QByteArray(a[2]).toDouble()},
                 {"O", QString::fromUtf8(a[3])}, {"P", *a[4] ? QVariant(QString::fromUtf8(a[4])) : QVariant()}});
        lookup->CDS_T_TEATE.refresh();
        lookup->CDS_T_BETTO.refresh();
    }

    // The datasets of an entry window on the record, the per-day sums made.
    void openAll()
    {
        jisseki->CDS_KANSEI.setCommandText(u"SELECT * FROM T_KANSEI WHERE KANSEI_ID = :KANSEI_ID"_s);
        jisseki->CDS_KANSEI_MEISAI.setCommandText(
            u"SELECT * FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :KANSEI_ID ORDER BY SORT_ID"_s);
        jisseki->CDS_KANSEI_TEATE.setCommandText(u"SELECT * FROM T_KANSEI_TEATE WHERE KANSEI_ID = :KANSEI_ID"_s);
        jisseki->CDS_KANSEI_BETTO.setCommandText(u"SELECT * FROM T_KANSEI_BETTO WHERE KANSEI_ID = :KANSEI_ID"_s);
        for (ds::ClientDataSet *d : {&jisseki->CDS_KANSEI, &jisseki->CDS_KANSEI_MEISAI, &jisseki->CDS_KANSEI_TEATE,
                                     &jisseki->CDS_KANSEI_BETTO}) {
            d->close();
            d->setParam(u"KANSEI_ID"_s, Record);
            d->open();
        }
        jisseki->CDS_KANSEI_TEATE_HI.setCommandText(
            u"SELECT * FROM T_KANSEI_TEATE_HI WHERE MEISAI_DATE = '2024-04-01' ORDER BY TEATE2_ID"_s);
        jisseki->CDS_KANSEI_TEATE_HI.close();
        jisseki->CDS_KANSEI_TEATE_HI.open();
        jisseki->MAKE_CDS_TEATE_HI_TMP();
    }
    // The placement row current, the allowance lists filtered to it.
    void onRow(const QString &row)
    {
        ASSERT_TRUE(rows().locate(u"MEISAI_ID"_s, row));
        jisseki->JISSEKI_SUB_TEATE_FILTER_ON();
    }
    static void addAllowance(ds::ClientDataSet &d, const QString &TEATE_ID, double amount)
    {
        d.append();
        d.fieldByName(QStringLiteral("TEATE_ID")).setValue(TEATE_ID);
        d.fieldByName(QStringLiteral("KINGAKU")).setValue(amount);
        d.post();
    }
    static QVariant of(const ds::ClientDataSet &d, const QString &field) { return d.fieldByName(field).value(); }
    ds::ClientDataSet &perJob() { return jisseki->CDS_KANSEI_TEATE; }
    ds::ClientDataSet &perDay() { return jisseki->CDS_KANSEI_TEATE_HI; }
    ds::ClientDataSet &items() { return jisseki->CDS_KANSEI_BETTO; }
    // "TEATE_ID:KINGAKU" of the visible rows of a list, in order.
    static QStringList listed(ds::ClientDataSet &d)
    {
        QStringList out;
        const ds::Field &id = d.fieldByName(QStringLiteral("TEATE_ID")), &kin = d.fieldByName(QStringLiteral("KINGAKU"));
        for (int pos = 0; pos < d.visibleRowCount(); ++pos)
            out << d.valueAt(pos, id).toString().right(1) + QLatin1Char(':') + QString::number(d.valueAt(pos, kin).toDouble());
        return out;
    }
};
