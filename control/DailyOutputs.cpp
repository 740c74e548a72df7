/*
 * Exports the daily placements as CSV, moves the datasets to a given record and row, and prepares
 * three queries for the combined print. The rows in CDS_D_KANSEI_MEISAI belong to one record at a
 * time, and its KANSEI_ID parameter tells which. Export and search therefore compare that
 * parameter with the record wanted and call KANSEI_HAICHI_OPEN when it differs. Both work directly
 * on the module's own datasets and leave the cursors moved.
 */
#include "DailyOutputs.h"

#include "TDM_db_kansei.h"

#include "core/Periods.h"
#include "core/TDM_db_lookup.h"
#include "ui/GridExport.h"

#include <QIODevice>

using namespace Qt::StringLiterals;

namespace kansei {

namespace {

// A field the dataset does not have gives an invalid value, which placementCsvText turns into an
// empty column instead of stopping the export.
QVariant V(const ds::ClientDataSet &d, const char *field)
{
    const ds::Field *f = d.findField(QString::fromLatin1(field));
    return f ? f->value() : QVariant();
}

// The name of the guard's current affiliation, empty when it cannot be found.
QString affiliationOf(const QString &syainId)
{
    if (!DM_db_lookup || syainId.isEmpty()) return {};
    const ds::ClientDataSet &guards = DM_db_lookup->CDS_T_SYAIN, &offices = DM_db_lookup->CDS_T_SYOZOKU;
    if (!guards.isActive() || !offices.isActive()) return {};
    // Two lookups: from the guard to the office key, then from the key to the office name. An
    // empty result at the first ends the search.
    const QString office = guards.lookup(u"SYAIN_ID"_s, syainId, u"SYOZOKU_ID"_s).toString();
    if (office.isEmpty()) return {};
    return offices.lookup(u"SYOZOKU_ID"_s, office, u"SYOZOKU_NAME"_s).toString();
}

// Training and guidance rows of the day with the names the combined print shows.
QString dayQuery(const char *table, const char *key, const char *dateField, const char *order, bool courseCategory,
                 bool byWorkCategory)
{
    // %1 takes the extra columns, %2 the table, %3 the joins that supply those columns, %4 the key
    // and %5 the date field. Names cannot be bound as parameters, so they are put in as text from
    // the literals in prepareKadohyoQueries; the day and the work category are bound.
    QString sql = QStringLiteral(
                      "SELECT T.*, SZ.SYOZOKU_NAME, GS.SYOZOKU_NAME AS G_SYOZOKU_NAME%1, S.SYAIN_NAME AS S_SYAIN_NAME"
                      " FROM %2 T LEFT OUTER JOIN T_SYOZOKU SZ ON T.SYOZOKU_ID = SZ.SYOZOKU_ID"
                      " LEFT OUTER JOIN T_G_SYOZOKU GS ON T.G_SYOZOKU_ID = GS.SYOZOKU_ID%3"
                      " LEFT OUTER JOIN T_SYAIN S ON T.S_SYAIN_ID = S.SYAIN_ID"
                      " WHERE T.%4 IS NOT NULL AND T.%5 = :S_DATE")
                      .arg(courseCategory ? u", KK.KUBUN_NAME"_s : u", C.CUST_NAME, G.GENBA_NAME"_s, QString::fromLatin1(table),
                           courseCategory ? u" LEFT OUTER JOIN T_KOSYU_KUBUN KK ON T.KUBUN_ID = KK.KUBUN_ID"_s
                                          : u" LEFT OUTER JOIN T_CUSTMOR C ON T.CUST_ID = C.CUST_ID"
                                              " LEFT OUTER JOIN T_GENBA G ON T.GENBA_ID = G.GENBA_ID"_s,
                           QString::fromLatin1(key), QString::fromLatin1(dateField));
    // This parameter exists only with the flag, so prepareKadohyoQueries must set it under the
    // same condition.
    if (byWorkCategory) sql += u" AND T.G_SYOZOKU_ID = :G_SYOZOKU_ID"_s;
    return sql + u" ORDER BY "_s + QString::fromLatin1(order);
}

}

// 24 titles, split once at the first call. Their order has to match the columns writePlacementCsv
// puts together.
const QStringList &placementCsvHeader()
{
    static const QStringList header = u"稼働日,配置確定,業務中止,業務コードNo,契約先,業務,業務区分,開始,終了,予定数,配置数,"
                                        "不足数,配置備考,隊員コードNo,氏名,所属,見習,予定連絡,予定確認,隊員中止,出動,"
                                        "上番,下番,隊員備考"_s
                                          .split(QLatin1Char(','));
    return header;
}

QString placementCsvText(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) return {};
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime t = value.toDateTime();
        QString text = t.date().toString(QStringLiteral("yyyy/MM/dd"));
        // A time of midnight is left out: 8:30 on 1 April 2024 gives "2024/04/01 8:30:00", while
        // 0:00 gives "2024/04/01".
        if (t.time() != QTime(0, 0)) text += QLatin1Char(' ') + t.time().toString(QStringLiteral("H:mm:ss"));
        return text;
    }
    if (value.typeId() == QMetaType::QDate) return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    return value.toString();
}

bool writePlacementCsv(QIODevice &out, TDM_db_kansei &k)
{
    ds::ClientDataSet &d = k.CDS_D_KANSEI, &m = k.CDS_D_KANSEI_MEISAI;
    if (out.write(GridExport::csvLine(placementCsvHeader())) < 0) return false;
    // These 13 fields, the guard's code, name and affiliation, and the 8 fields of rowFields make
    // up the 24 columns of the header. A field added or moved here needs the same change in the
    // titles.
    static const char *const recordFields[] = {"KANSEI_DATE", "K_KAKUTEI_FLG", "TYUSHI_FLG", "GENBA_CD", "CUST_NAME",
                                               "GENBA_NAME", "G_SYOZOKU_NAME", "JOBAN", "GEBAN", "YOTEI_SU",
                                               "CAL_HAICHI_SU", "CAL_FUSOKU_SU", "BIKOU"};
    static const char *const rowFields[] = {"MINARAI_FLG", "Q_FLG", "A_FLG", "TYUSHI_FLG",
                                            "SYUTSUDO", "JOBAN", "GEBAN", "BIKOU"};
    for (d.first(); !d.eof(); d.next()) {
        const QString id = V(d, "KANSEI_ID").toString();
        // Rows are loaded on scrolling; the first record may not have moved.
        if (!m.isActive() || m.paramByName(u"KANSEI_ID"_s).value.toString() != id) k.KANSEI_HAICHI_OPEN(id);
        // A record without placed guards writes no line at all.
        if (m.isEmpty()) continue;
        QStringList head;
        for (const char *f : recordFields) head << placementCsvText(V(d, f));
        for (m.first(); !m.eof(); m.next()) {
            // Each row starts from a copy of the record's columns, so the record is repeated for
            // every guard. A failed write ends the export with false, and the lines before it stay
            // in the output.
            QStringList line = head;
            line << placementCsvText(V(m, "SYAIN_CD")) << placementCsvText(V(m, "SYAIN_NAME"))
                 << affiliationOf(V(m, "SYAIN_ID").toString());
            for (const char *f : rowFields) line << placementCsvText(V(m, f));
            if (out.write(GridExport::csvLine(line)) < 0) return false;
        }
    }
    return true;
}

// False means that the record or the row was not found; when only the row is missing, the cursor
// already stands on the record. An empty meisaiId asks for the record alone.
bool locateDaily(TDM_db_kansei &k, const QString &kanseiId, const QString &meisaiId)
{
    ds::ClientDataSet &d = k.CDS_D_KANSEI, &m = k.CDS_D_KANSEI_MEISAI;
    if (!d.isActive() || kanseiId.isEmpty() || !d.locate(u"KANSEI_ID"_s, kanseiId)) return false;
    // The rows follow a moving cursor; staying on the record loads nothing.
    if (!m.isActive() || m.paramByName(u"KANSEI_ID"_s).value.toString() != kanseiId) k.KANSEI_HAICHI_OPEN(kanseiId);
    return meisaiId.isEmpty() || (m.isActive() && m.locate(u"MEISAI_ID"_s, meisaiId));
}

// Gives the three queries their text and parameters without opening them. An empty workCategoryId
// leaves the category condition out, so the rows of all categories match.
void prepareKadohyoQueries(TDM_db_kansei &k, const QDate &day, const QString &workCategoryId)
{
    const bool byCategory = !workCategoryId.isEmpty();
    const struct {
        ds::ClientDataSet *query;
        QString sql;
    } queries[] = {
        {&k.SQLQ_KADOHYO_SK, dayQuery("T_SHIDO_K", "SHIDO_K_ID", "SHIDO_DATE", "T.SHIDO_K_ID", false, byCategory)},
        {&k.SQLQ_KADOHYO_SJ, dayQuery("T_SHIDO_J", "SHIDO_J_ID", "SHIDO_DATE", "T.SHIDO_J_ID", false, byCategory)},
        {&k.SQLQ_KADOHYO_KJ, dayQuery("T_KYOIKU_J", "JISSHI_ID", "JISSHI_DATE",
                                      "T.SHINNIN, T.KUBUN_ID, T.G_SYOZOKU_ID, T.JISSHI_BASYO", true, byCategory)},
    };
    for (const auto &q : queries) {
        q.query->close();
        q.query->setCommandText(q.sql);
        // The query compares with =, so the day is passed as midnight; a time of day in the
        // parameter would miss dates stored without one.
        q.query->setParam(u"S_DATE"_s, QDateTime(day, QTime(0, 0)));
        if (byCategory) q.query->setParam(u"G_SYOZOKU_ID"_s, workCategoryId);
    }
}

}
