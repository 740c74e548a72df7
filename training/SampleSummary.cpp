/*
 * Adds two more guards to an existing database over a connection and transaction of its own. Codes
 * continue from the highest one stored, while keys come from a stored procedure. The first guard
 * is also entered as an attendee of a training record of 5 January, so the training records should
 * be committed before this runs. All inserts are committed together at the end.
 */
#include "SampleSummary.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace training {

namespace {

QVariant sampleSummaryValue(fb::Connection &db, const QString &sql)
{
    fb::Query q(db, sql);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

void sampleSummaryRun(fb::Connection &db, const QString &sql, const QVariantMap &params)
{
    fb::Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

}

void addSampleSummaryGuards(const QString &path)
{
    fb::Connection db;
    db.setDatabase(path);
    db.open();
    fb::TransactionGuard tr(db);
    const QVariant affiliation = sampleSummaryValue(db, u"SELECT FIRST 1 SYOZOKU_ID FROM T_SYOZOKU ORDER BY SYOZOKU_CD"_s);
    const QVariant record = sampleSummaryValue(
        db, u"SELECT FIRST 1 JISSHI_ID FROM T_KYOIKU_J WHERE JISSHI_DATE = '2011-01-05' ORDER BY JISSHI_ID"_s);
    // The cast needs every SYAIN_CD to be numeric; a code with other characters makes the query
    // fail.
    const qint64 lastCode = sampleSummaryValue(db, u"SELECT COALESCE(MAX(CAST(SYAIN_CD AS BIGINT)), 0) FROM T_SYAIN"_s)
                                .toLongLong();
    // New codes are padded with zeros to the longest code: with 0020 as the highest, they become
    // 0021 and 0022.
    const int codeWidth = sampleSummaryValue(db, u"SELECT MAX(CHAR_LENGTH(SYAIN_CD)) FROM T_SYAIN"_s).toInt();
    // An invalid left date stands for a guard who is still employed and is stored as a null
    // TAISYA.
    const struct {
        const char *name, *kana;
        QDate joined, left;
    } guards[] = {
        {"見本　退一", "みほん　たいいち", QDate(2010, 10, 1), QDate(2011, 1, 14)},
        {"見本　新太", "みほん　しんた", QDate(2011, 1, 17), QDate()},
    };
    // Without an affiliation no guard is added, and the transaction commits with no change.
    for (int i = 0; i < 2 && !affiliation.isNull(); ++i) {
        // The guard register's own key procedure, so that later guards follow.
        const QString id = TDM_db_m::formatKey(
            int(sampleSummaryValue(db, u"EXECUTE PROCEDURE STR_GET_SYAIN_ID"_s).toLongLong()));
        sampleSummaryRun(db,
                         u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, NYUSYA,"
                         " TAISYA, KOYO_KUBUN) VALUES (:ID, :CD, :NAME, :KANA, :SYOZOKU, :IN, :OUT, 'アルバイト')"_s,
                         {{u"ID"_s, id},
                          {u"CD"_s, u"%1"_s.arg(lastCode + i + 1, std::max(codeWidth, 1), 10, QLatin1Char('0'))},
                          {u"NAME"_s, QString::fromUtf8(guards[i].name)},
                          {u"KANA"_s, QString::fromUtf8(guards[i].kana)},
                          {u"SYOZOKU"_s, affiliation},
                          {u"IN"_s, QDateTime(guards[i].joined, QTime(0, 0))},
                          {u"OUT"_s, guards[i].left.isValid() ? QVariant(QDateTime(guards[i].left, QTime(0, 0))) : QVariant()}});
        // Gives both guards the work category with key 1.
        sampleSummaryRun(db, u"INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES (:ID, :G)"_s,
                         {{u"ID"_s, id}, {u"G"_s, TDM_db_m::formatKey(1)}});
        // Only the first guard attends, and his joining and leaving dates enclose the 5th. If that
        // record is absent he is still added, just without training.
        if (i == 0 && !record.isNull()) {
            sampleSummaryRun(db, u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES (:J, :S)"_s,
                             {{u"J"_s, record}, {u"S"_s, id}});
            // NINZU holds the number of attendees, so it has to grow with the attendee row.
            sampleSummaryRun(db, u"UPDATE T_KYOIKU_J SET NINZU = NINZU + 1 WHERE JISSHI_ID = :J"_s, {{u"J"_s, record}});
        }
    }
    tr.commit();
    db.close();
}

}
