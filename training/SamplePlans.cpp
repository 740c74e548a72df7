/*
 * Writes the demonstration training plans, each as one header row and a set of lines taken from
 * the stored courses. A constant table describes the plans, and a loop turns each entry into a
 * course query, one line per course found and then the header with the same KEIKAKU_ID. Courses,
 * guards and affiliations must be stored beforehand, and the caller commits. Plan and line keys
 * both count from 1, so the tables must not hold those keys yet.
 */
#include "SamplePlans.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>

using namespace Qt::StringLiterals;

namespace training {

namespace {

QVariantList planColumnValues(fb::Connection &db, const QString &sql)
{
    QVariantList out;
    fb::Query q(db, sql);
    q.exec();
    while (q.next()) out << q.value(0);
    return out;
}

void runPlanInsert(fb::Connection &db, const QString &sql, const QVariantMap &params)
{
    fb::Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

}

void addSamplePlans(fb::Connection &db)
{
    const QVariantList guards = planColumnValues(db, u"SELECT SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_CD"_s);
    // Same order as guards, so an index means the same person in both lists.
    const QVariantList names = planColumnValues(db, u"SELECT SYAIN_NAME FROM T_SYAIN ORDER BY SYAIN_CD"_s);
    const QVariantList affiliations = planColumnValues(db, u"SELECT SYOZOKU_ID FROM T_SYOZOKU ORDER BY SYOZOKU_CD"_s);
    // The header names the first two guards as implementers, so nothing is written with fewer.
    if (guards.size() < 2) return;
    // Each half: the in-service plan of the basic courses and a new-hire plan
    // of one duty; and a plan of the year with the basic courses before the
    // duty's (a book of two pages).
    const struct {
        const char *name, *kind, *period;
        int half, category;   // half 0: the whole year; category 0: basic courses
        const char *date;
        // Adds the basic courses to those of the duty; only the last entry sets it.
        bool withBasics = false;
    } plans[] = {
        {"前期現任教育計画", "現任教育", "4月～9月", 1, 0, "2010-03-20"},
        {"前期新任教育計画（施設警備）", "新任教育（一般）", "4月～9月", 1, 1, "2010-03-25"},
        {"後期現任教育計画", "現任教育", "10月～3月", 2, 0, "2010-09-21"},
        {"後期新任教育計画（交通誘導）", "新任教育（一般）", "10月～3月", 2, 2, "2010-09-27"},
        {"年間新任教育計画（施設警備・特例）", "新任教育（特例）", "随時", 0, 1, "2010-04-01", true},
    };
    // lineId is not reset between plans, so a KEIKAKU_SUB_ID is unique over all of them and not
    // just within one.
    int planId = 0, lineId = 0;
    for (const auto &p : plans) {
        const QString id = TDM_db_m::formatKey(++planId);
        // The first condition picks the courses of the plan's own kind, the second adds the basic
        // ones when :BASICS is 1. Sorting by KUBUN_ID puts basics (0) before duty courses (1). The
        // yearly plan binds KUBUN 1, the key of category 1 and BASICS 1, so it lists the basic
        // courses and then those of category 1.
        fb::Query courses(db, u"SELECT KOSYU_ID, KOSYU_NAME, NAIYO, HOUHOU, JIKAN1, JIKAN2, JIKAN3, J_SYAIN_ID"
                              " FROM T_KOSYU WHERE (KUBUN_ID = :KUBUN AND COALESCE(G_SYOZOKU_ID, '') = :G)"
                              " OR (KUBUN_ID = 0 AND :BASICS = 1) ORDER BY KUBUN_ID, KOSYU_CD"_s);
        courses.bind(u"KUBUN"_s, p.category ? 1 : 0);
        courses.bind(u"G"_s, p.category ? TDM_db_m::formatKey(p.category) : QString());
        courses.bind(u"BASICS"_s, p.withBasics ? 1 : 0);
        courses.exec();
        while (courses.next()) {
            // The course's texts and hours are copied into the line, not just its key. JS and JS2
            // carry the same implementer, once for the column and once for the name lookup; a null
            // implementer matches no guard and leaves the name null.
            runPlanInsert(db,
                          u"INSERT INTO T_KYOIKU_K_SUB (KEIKAKU_ID, KEIKAKU_SUB_ID, KOSYU_ID, KOSYU_NAME, NAIYO, HOUHOU,"
                            " JIKAN1, JIKAN2, JIKAN3, J_SYAIN_ID, J_SYAIN_NAME) VALUES (:K, :S, :C, :N, :NAIYO, :H,"
                            " :J1, :J2, :J3, :JS, (SELECT SYAIN_NAME FROM T_SYAIN WHERE SYAIN_ID = :JS2))"_s,
                          {{u"K"_s, id}, {u"S"_s, TDM_db_m::formatKey(++lineId)}, {u"C"_s, courses.value(0)},
                           {u"N"_s, courses.value(1)}, {u"NAIYO"_s, courses.value(2)}, {u"H"_s, courses.value(3)},
                           {u"J1"_s, courses.value(4)}, {u"J2"_s, courses.value(5)}, {u"J3"_s, courses.value(6)},
                           {u"JS"_s, courses.value(7)}, {u"JS2"_s, courses.value(7)}});
        }
        // Category 0 gives a null G_SYOZOKU_ID with KUBUN_ID 0, and half 0 a null HANKI. KUBUN_ID
        // only tells basic from duty, so categories 1 and 2 both store 1. value(0) yields a null
        // affiliation when none is stored, where at(0) would be out of range.
        runPlanInsert(db,
                      u"INSERT INTO T_KYOIKU_K (KEIKAKU_ID, KEIKAKU_NAME, KEIKAKU_DATE, SHINNIN, G_SYOZOKU_ID, JIKI,"
                        " BIKOU, NENDO, HANKI, KUBUN_ID, SYOZOKU_ID, S_SYAIN_ID, J_SYAIN_NAME) VALUES (:ID, :NAME, :D,"
                        " :KIND, :G, :JIKI, :BIKOU, 2010, :HANKI, :KUBUN, :SYOZOKU, :S, :J)"_s,
                      {{u"ID"_s, id}, {u"NAME"_s, QString::fromUtf8(p.name)},
                       {u"D"_s, QDateTime(QDate::fromString(QString::fromLatin1(p.date), Qt::ISODate), QTime(0, 0))},
                       {u"KIND"_s, QString::fromUtf8(p.kind)},
                       {u"G"_s, p.category ? QVariant(TDM_db_m::formatKey(p.category)) : QVariant()},
                       {u"JIKI"_s, QString::fromUtf8(p.period)},
                       {u"BIKOU"_s, p.category ? u"新たに配置する警備員が対象"_s : u"全警備員が対象"_s},
                       {u"HANKI"_s, p.half ? QVariant(p.half) : QVariant()}, {u"KUBUN"_s, p.category ? 1 : 0}, {u"SYOZOKU"_s, affiliations.value(0)},
                       {u"S"_s, guards.first()},
                       {u"J"_s, names.value(0).toString() + u"\r\n"_s + names.value(1).toString()}});
    }
}

}
