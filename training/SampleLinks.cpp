/*
 * Ties demonstration rows of different areas together after they have been stored. Training
 * records of two days get the KANSEI_ID of a control record of the same day, and the first linked
 * guidance plan and guidance record are each duplicated without their link. Everything is found by
 * query, and a step whose source row is absent is passed over. The caller commits.
 */
#include "SampleLinks.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace training {

namespace {

// Returns the first column of the first row. No row and a stored NULL both count as null for the
// callers, which then skip the step.
QVariant sampleLinkValue(fb::Connection &db, const QString &sql, const QVariantMap &params = {})
{
    fb::Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

void sampleLinkRun(fb::Connection &db, const QString &sql, const QVariantMap &params)
{
    fb::Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

// An unlinked copy of the first linked row of a guidance table, with its targets.
void addUnlinkedGuidanceCopy(fb::Connection &db, const QString &table, const QString &key, const QString &columns)
{
    const QVariant source = sampleLinkValue(
        db, u"SELECT FIRST 1 %1 FROM %2 WHERE KANSEI_ID IS NOT NULL ORDER BY %1"_s.arg(key, table));
    if (source.isNull()) return;
    // Keys are stored as text, so they are cast to compare as numbers. If the highest is 8, the
    // copy gets formatKey(9).
    const qint64 last =
        sampleLinkValue(db, u"SELECT COALESCE(MAX(CAST(%1 AS BIGINT)), 0) FROM %2"_s.arg(key, table)).toLongLong();
    const QString id = TDM_db_m::formatKey(int(last + 1));
    // The column list serves both the insert and the select, so it must name neither the key nor
    // KANSEI_ID. The cast gives the parameter a type in the select list.
    sampleLinkRun(db,
                  u"INSERT INTO %1 (%2, %3) SELECT CAST(:ID AS VARCHAR(10)), %3 FROM %1 WHERE %2 = :SRC"_s.arg(table, key, columns),
                  {{u"ID"_s, id}, {u"SRC"_s, source}});
    // The target table's name is the main table's plus _SYAIN. Only the three lowest SYAIN_ID are
    // taken, so a source with twelve targets gives a copy with three.
    sampleLinkRun(db,
                  u"INSERT INTO %1_SYAIN (%2, SYAIN_ID) SELECT FIRST 3 CAST(:ID AS VARCHAR(10)), SYAIN_ID FROM %1_SYAIN WHERE %2 = :SRC"
                  " ORDER BY SYAIN_ID"_s.arg(table, key),
                  {{u"ID"_s, id}, {u"SRC"_s, source}});
}

}

void addSampleControlLinks(fb::Connection &db)
{
    for (const QDate day : {QDate(2011, 1, 11), QDate(2011, 1, 20)}) {
        const QDateTime at(day, QTime(0, 0));
        const QVariant record = sampleLinkValue(
            db, u"SELECT FIRST 1 JISSHI_ID FROM T_KYOIKU_J WHERE JISSHI_DATE = :D ORDER BY JISSHI_ID"_s, {{u"D"_s, at}});
        // On equal counts the lowest KANSEI_ID wins, which keeps the choice repeatable.
        const QVariant control = sampleLinkValue(
            db, u"SELECT FIRST 1 K.KANSEI_ID FROM T_KANSEI K WHERE K.KANSEI_DATE = :D ORDER BY"
                " (SELECT COUNT(*) FROM T_KANSEI_MEISAI M WHERE M.KANSEI_ID = K.KANSEI_ID) DESC, K.KANSEI_ID"_s,
            {{u"D"_s, at}});
        // The days are independent: one without a training or control record doesn't stop the
        // other.
        if (record.isNull() || control.isNull()) continue;
        sampleLinkRun(db, u"UPDATE T_KYOIKU_J SET KANSEI_ID = :K WHERE JISSHI_ID = :I"_s,
                      {{u"K"_s, control}, {u"I"_s, record}});
    }
    // KANSEI_ID is left out of both column lists; naming it would carry the link into the copy.
    addUnlinkedGuidanceCopy(db, u"T_SHIDO_K"_s, u"SHIDO_K_ID"_s,
                            u"SHIDO_DATE, CUST_ID, BASYO_ID, G_SYOZOKU_ID, GENBA_ID, TANTO_GYOMU, SHIDO_JIKOU,"
                            " SHIDO_HOU, S_SYAIN_ID, SHIDO_BASYO, BIKOU"_s);
    addUnlinkedGuidanceCopy(db, u"T_SHIDO_J"_s, u"SHIDO_J_ID"_s,
                            u"SHIDO_DATE, S_TIME, E_TIME, CUST_ID, BASYO_ID, G_SYOZOKU_ID, GENBA_ID, S_SYAIN_ID,"
                            " SHIDO_BASYO, SHIDO_JIKOU"_s);
}

}
