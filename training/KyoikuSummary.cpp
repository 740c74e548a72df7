/*
 * Builds the hours summary in steps: guardSelect gives the statement for the guard rows,
 * bucketHours totals one bucket per guard, and writeHours copies those totals into the column that
 * bucketColumn names. The guard's SYAIN_ID as text links the totals to the rows.
 */
#include "KyoikuSummary.h"

#include "core/dataset/ClientDataSet.h"
#include "core/fb/FbQuery.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace kyoikusum {

QString bucketColumn(int bucket)
{
    // The order must follow enum Bucket, since the bucket is the index; it has to lie between 0
    // and 3.
    static const char *const columns[kBucketCount] = {"SHINNIN1", "SHINNIN2", "GENNIN1", "GENNIN2"};
    return QString::fromLatin1(columns[bucket]);
}

QString guardSelect(const SqlConditions &guards, bool byKey)
{
    // The caller binds S_DATE and the values of the guard conditions. The inner join leaves out
    // guards whose SYOZOKU_ID has no row in T_SYOZOKU.
    return u"SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.SYOZOKU_ID, Z.SYOZOKU_NAME,"
           " S.NYUSYA, S.TAISYA, S.KOYO_KUBUN FROM T_SYAIN S"
           " INNER JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = S.SYOZOKU_ID"
           " WHERE (S.TAISYA >= :S_DATE OR S.TAISYA IS NULL) "_s
           + guards.andTerms() + (byKey ? u"ORDER BY S.SYAIN_ID"_s : u"ORDER BY S.SYAIN_CD"_s);
}

QHash<QString, double> bucketHours(fb::Connection &connection, int bucket, const QDate &from, const QDate &to,
                                   const SqlConditions &workCategory)
{
    const bool newHire = bucket == Shinnin1 || bucket == Shinnin2;
    const bool dutySpecific = bucket == Shinnin2 || bucket == Gennin2;
    QString sql = u"SELECT A.SYAIN_ID, SUM(J.JIKAN) FROM T_KYOIKU_J_SYAIN A"
                  " INNER JOIN T_KYOIKU_J J ON J.JISSHI_ID = A.JISSHI_ID"
                  " WHERE J.JISSHI_DATE >= :SUM_FROM AND J.JISSHI_DATE < :SUM_TO AND J.KUBUN_ID = :SUM_KUBUN"_s;
    sql += newHire ? u" AND J.SHINNIN IN (:SUM_KIND1, :SUM_KIND2)"_s : u" AND J.SHINNIN = :SUM_KIND1"_s;
    if (dutySpecific && !workCategory.isEmpty()) sql += u' ' + workCategory.andTerms();
    sql += u" GROUP BY A.SYAIN_ID ORDER BY A.SYAIN_ID"_s;
    fb::Query q(connection, sql);
    q.bind(u"SUM_FROM"_s, QDateTime(from, QTime(0, 0)));
    // The upper bound is exclusive: a last day of March 31 becomes "before April 1, 00:00", so
    // records with a time on that day still count.
    q.bind(u"SUM_TO"_s, QDateTime(to.addDays(1), QTime(0, 0)));
    q.bind(u"SUM_KUBUN"_s, dutySpecific ? 1 : 0);
    if (newHire) {
        q.bind(u"SUM_KIND1"_s, u"新任教育（一般）"_s);
        q.bind(u"SUM_KIND2"_s, u"新任教育（特例）"_s);
    } else {
        q.bind(u"SUM_KIND1"_s, u"現任教育"_s);
    }
    // Only these buckets can carry the condition's placeholders in their text.
    if (dutySpecific) workCategory.bindTo(q);
    q.exec();
    QHash<QString, double> out;
    // Records without hours leave the column empty.
    while (q.next())
        if (!q.value(1).isNull()) out.insert(q.value(0).toString(), q.value(1).toDouble());
    return out;
}

void writeHours(ds::ClientDataSet &summary, const QString &column, const QHash<QString, double> &hours)
{
    // Returns before the loop, so the cursor stays where it was.
    if (hours.isEmpty()) return;
    const QString key = u"SYAIN_ID"_s;
    for (summary.first(); !summary.eof(); summary.next()) {
        const auto it = hours.constFind(summary.fieldByName(key).asString());
        if (it == hours.constEnd()) continue;
        summary.edit();
        summary.fieldByName(column).setValue(*it);
        summary.post();
    }
}

}
