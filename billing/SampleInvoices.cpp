#include "SampleInvoices.h"

#include "TDM_db_seikyu.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

namespace billing {

namespace {
QString S(const char *text) { return QString::fromUtf8(text); }
}

void addSampleInvoices(const QString &path)
{
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup(dm.SQLC_DB);
    if (!lookup.Master_Open()) return;
    TDM_db_seikyu seikyu(dm);

    struct Destination { QString client, place, closingDay; };
    QList<Destination> destinations;
    {
        fb::Query q(dm.SQLC_DB, S("SELECT DISTINCT M.CUST_ID, M.BASYO_ID, B.BASYO_CD, B.SHIMEBI FROM T_KANSEI_MEISAI M"
                                  " JOIN T_BASYO B ON B.BASYO_ID = M.BASYO_ID WHERE M.MEISAI_DATE >= :S_DATE"
                                  " AND M.MEISAI_DATE <= :E_DATE ORDER BY B.BASYO_CD"));
        q.bind(S("S_DATE"), QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        q.bind(S("E_DATE"), QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
        q.exec();
        while (q.next()) destinations << Destination{q.value(0).toString(), q.value(1).toString(), q.value(3).toString()};
    }
    QVariant exemptItem;
    {
        fb::Query q(dm.SQLC_DB, S("SELECT FIRST 1 BETTO_ID FROM T_BETTO WHERE KAZEI_KUBUN = '非課税' ORDER BY BETTO_CD"));
        q.exec();
        if (q.next()) exemptItem = q.value(0);
    }
    // Placement rows of January without billing results are billed at their
    // site's first daily price (the editor's man-day lines come from them).
    {
        const QString pattern = S("(SELECT FIRST 1 P.%1 FROM T_S_PATTERN P WHERE P.GENBA_ID = M.GENBA_ID"
                                  " AND P.CAL_KUBUN IS NOT NULL ORDER BY CASE WHEN P.CAL_KUBUN = '円/日' THEN 0 ELSE 1 END,"
                                  " P.PATTERN_ID)");
        fb::TransactionGuard tr(dm.SQLC_DB);
        fb::Query q(dm.SQLC_DB, S("UPDATE T_KANSEI_MEISAI M SET S_PATTERN_ID = %1, S_JOBAN = M.JOBAN, S_GEBAN = M.GEBAN,"
                                  " S_WORK_KUBUN = %2, S_KYUJITSU_KUBUN = CASE WHEN EXTRACT(WEEKDAY FROM M.MEISAI_DATE)"
                                  " IN (0, 6) THEN '休日' ELSE '平日' END, S_TANKA = %3, S_CAL_KUBUN = '円/日',"
                                  " S_KIHON_JIKAN = %4, S_KYUKEI_JIKAN = %5, S_KIHON_KIN = %3"
                                  " WHERE M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE AND M.S_PATTERN_ID IS NULL"
                                  " AND M.SYAIN_ID IS NOT NULL")
                                    .arg(pattern.arg(S("PATTERN_ID")), pattern.arg(S("WORK_KUBUN")),
                                         pattern.arg(S("TANKA")), pattern.arg(S("KIHON_JIKAN")),
                                         pattern.arg(S("KYUKEI_JIKAN"))));
        q.bind(S("S_DATE"), QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        q.bind(S("E_DATE"), QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
        q.exec();
        q.close();
        tr.commit();
    }
    seikyu.SetSeikyuY(2011);
    seikyu.SetSeikyuM(1);
    int n = 0;
    for (const Destination &d : destinations) {
        const QString closing = d.closingDay.isEmpty() ? S("末日") : d.closingDay;
        const QDate from = dm.CALC_START_DATE(2011, 1, closing), to = dm.CALC_END_DATE(2011, 1, closing);
        seikyu.SEIKYU_OPEN(QString(), S("新規"));
        seikyu.INS_INI(d.client, d.place, from, to, seikyu.SeikyuY, seikyu.SeikyuM);
        if (n == 1) {
            seikyu.CDS_SEIKYU.fieldByName(S("TAX_KUBUN")).setValue(S("税込み"));
        }
        seikyu.S_KANSEI_SYUKEI(d.client, d.place, QString(), from, to, true, true);
        if (n == 2 && !exemptItem.isNull() && !seikyu.CDS_S_MIDASHI.isEmpty()) {
            ds::ClientDataSet &items = seikyu.CDS_S_BETTO;
            items.append();
            items.fieldByName(S("MEISAI_DATE")).setValue(QDateTime(QDate(2011, 1, 14), QTime(0, 0)));
            items.fieldByName(S("BETTO_ID")).setValue(exemptItem);
            items.fieldByName(S("TANKA")).setValue(1280);
            items.fieldByName(S("SU")).setValue(2);
            items.fieldByName(S("BIKOU")).setValue(S("立替交通費"));
            items.post();
        }
        if (n == 4) seikyu.CDS_SEIKYU.fieldByName(S("SAIHAKKO_FLG")).setValue(S("再発行"));
        if (!seikyu.SEIKYU_COMMIT()) continue;
        const QString id = seikyu.CDS_SEIKYU.fieldByName(S("SEIKYU_ID")).asString();
        if (n % 3 != 1) seikyu.SEIKYU_SUMI_UPDATE(id, true);
        if (n == 0) seikyu.SEIKYU_LOCK_ON(id);
        ++n;
    }
}

}
