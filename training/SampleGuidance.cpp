/*
 * Fills the guidance plan tables and then the guidance record tables with demonstration rows,
 * through one helper that reads rows by column position and one that runs a statement with named
 * parameters. Plans combine sites, contents and guards already stored; records are built by
 * reading those plans back, so the plans have to be inserted first. Both functions number their
 * rows from 1, which needs those keys to be free, and neither commits. Sites, contents and guards
 * are picked by index arithmetic over ordered queries, so the same stored data gives the same
 * rows.
 */
#include "SampleGuidance.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace training {

namespace {

// Values are taken by position, so columns must not exceed the select list, and callers index each
// row in the order of that list.
QList<QVariantList> sampleGuidanceRows(fb::Connection &db, const QString &sql, int columns)
{
    QList<QVariantList> out;
    fb::Query q(db, sql);
    q.exec();
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c) row << q.value(c);
        out << row;
    }
    return out;
}

// The map keys are the parameter names without the colon that marks them in the SQL.
void sampleGuidanceRun(fb::Connection &db, const QString &sql, const QVariantMap &params)
{
    fb::Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

}

void addSampleGuidancePlans(fb::Connection &db)
{
    const QList<QVariantList> sites = sampleGuidanceRows(
        db, u"SELECT GENBA_ID, CUST_ID, BASYO_ID, G_SYOZOKU_ID FROM T_GENBA ORDER BY GENBA_CD"_s, 4);
    QVariantList guards;
    for (const QVariantList &g : sampleGuidanceRows(db, u"SELECT SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_CD"_s, 1))
        guards << g.first();
    const QList<QVariantList> contents = sampleGuidanceRows(
        db, u"SELECT G_SYOZOKU_ID, TANTO_GYOMU, SHIDO_JIKOU, SHIDO_HOU, SHIDO_BASYO, BIKOU, S_SYAIN_ID FROM T_SHIDO"
              " ORDER BY SHIDO_CD"_s,
        7);
    // The lists are indexed modulo their size below, which would divide by zero on an empty one.
    if (sites.isEmpty() || guards.isEmpty() || contents.isEmpty()) return;
    // The control record of the month with the most placed guards.
    const QList<QVariantList> busiest = sampleGuidanceRows(
        db, u"SELECT FIRST 1 K.KANSEI_ID, K.KANSEI_DATE, K.GENBA_ID FROM T_KANSEI K"
              " WHERE K.KANSEI_DATE BETWEEN '2011-01-01' AND '2011-01-31' ORDER BY"
              " (SELECT COUNT(DISTINCT M.SYAIN_ID) FROM T_KANSEI_MEISAI M WHERE M.KANSEI_ID = K.KANSEI_ID) DESC,"
              " K.KANSEI_DATE"_s,
        3);

    // The position in this list decides a plan's key, site and number of targets. Position 4 is
    // only a fallback date: the linked plan takes the date of its control record when January has
    // one.
    const int days[] = {6, 11, 14, 17, 20, 20, 24, 27};
    int nextGuard = 0;
    for (int p = 0; p < int(std::size(days)); ++p) {
        const QString id = TDM_db_m::formatKey(p + 1);
        const bool linked = p == 4 && !busiest.isEmpty();
        // Sites are reused in turn: with three sites, plan 5 takes index 5 % 3 = 2.
        QVariantList site = sites.at(p % sites.size());
        QDate day(2011, 1, days[p]);
        QVariantList targets;
        if (linked) {
            day = busiest.first().at(1).toDate();
            // If no site matches the control record's GENBA_ID, the site from the rotation stays.
            for (const QVariantList &s : sites)
                if (s.first() == busiest.first().at(2)) site = s;
            // DISTINCT because a guard may stand on several detail rows but can be a target only
            // once.
            fb::Query placed(db, u"SELECT DISTINCT SYAIN_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :K"
                                   " AND SYAIN_ID IS NOT NULL"_s);
            placed.bind(u"K"_s, busiest.first().first());
            placed.exec();
            while (placed.next()) targets << placed.value(0);
            // Twelve targets: the placed guards, then others.
            for (int g = 0; targets.size() < 12 && g < guards.size(); ++g)
                if (!targets.contains(guards.at(g))) targets << guards.at(g);
        } else {
            // Gives 2, 3 or 4 targets: p = 5 draws 2 + 5 % 3 = 4. nextGuard is not reset, so each
            // such plan goes on where the one before stopped.
            for (int t = 0; t < 2 + p % 3; ++t) {
                const QVariant guard = guards.at(nextGuard++ % guards.size());
                // With fewer than four guards the rotation can wrap within one plan; the repeated
                // guard is dropped and the plan gets fewer targets.
                if (!targets.contains(guard)) targets << guard;
            }
        }
        // A content of the site's work category, else any.
        QVariantList content = contents.at(p % contents.size());
        QList<QVariantList> own;
        for (const QVariantList &c : contents)
            if (c.first() == site.at(3)) own << c;
        // The index is taken anew over the shorter list: p = 7 with three own contents picks 7 % 3
        // = 1.
        if (!own.isEmpty()) content = own.at(p % own.size());
        sampleGuidanceRun(
            db,
            u"INSERT INTO T_SHIDO_K (SHIDO_K_ID, KANSEI_ID, SHIDO_DATE, CUST_ID, BASYO_ID, G_SYOZOKU_ID, GENBA_ID,"
              " TANTO_GYOMU, SHIDO_JIKOU, SHIDO_HOU, S_SYAIN_ID, SHIDO_BASYO, BIKOU) VALUES (:ID, :KANSEI, :D, :CUST,"
              " :BASYO, :G, :GENBA, :DUTY, :ITEMS, :METHOD, :S, :PLACE, :REMARKS)"_s,
            {{u"ID"_s, id}, {u"KANSEI"_s, linked ? busiest.first().first() : QVariant()},
             {u"D"_s, QDateTime(day, QTime(0, 0))}, {u"CUST"_s, site.at(1)}, {u"BASYO"_s, site.at(2)},
             {u"G"_s, site.at(3)}, {u"GENBA"_s, site.at(0)}, {u"DUTY"_s, content.at(1)}, {u"ITEMS"_s, content.at(2)},
             {u"METHOD"_s, content.at(3)}, {u"S"_s, content.at(6)}, {u"PLACE"_s, content.at(4)},
             {u"REMARKS"_s, content.at(5)}});
        for (const QVariant &guard : targets)
            sampleGuidanceRun(db, u"INSERT INTO T_SHIDO_K_SYAIN (SHIDO_K_ID, SYAIN_ID) VALUES (:ID, :S)"_s,
                              {{u"ID"_s, id}, {u"S"_s, guard}});
    }
}

void addSampleGuidanceRecords(fb::Connection &db)
{
    // Most records read from the plans: their date, site, instructor, items and targets.
    const QList<QVariantList> plans = sampleGuidanceRows(
        db, u"SELECT K.SHIDO_K_ID, K.KANSEI_ID, K.SHIDO_DATE, K.CUST_ID, K.BASYO_ID, K.G_SYOZOKU_ID, K.GENBA_ID,"
              " K.S_SYAIN_ID, K.SHIDO_JIKOU, C.CUST_NAME, G.GENBA_NAME FROM T_SHIDO_K K"
              " LEFT JOIN T_CUSTMOR C ON C.CUST_ID = K.CUST_ID LEFT JOIN T_GENBA G ON G.GENBA_ID = K.GENBA_ID"
              " ORDER BY K.SHIDO_K_ID"_s,
        11);
    // The two extra records also copy a plan's site, so without plans there is nothing to build
    // from.
    if (plans.isEmpty()) return;
    QVariantList guards;
    for (const QVariantList &g : sampleGuidanceRows(db, u"SELECT SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_CD"_s, 1))
        guards << g.first();
    const int extraDays[] = {13, 26};
    // Indexes below plans.size() mirror the plan of the same index, the last two are the extras.
    // With eight plans, r = 8 and 9 use plans 0 and 1 and extraDays 0 and 1.
    const int count = int(plans.size()) + int(std::size(extraDays));
    for (int r = 0; r < count; ++r) {
        const bool fromPlan = r < plans.size();
        // The two others at the sites of the first plans, a week later, with guards of their own.
        const QVariantList &plan = plans.at(fromPlan ? r : r - plans.size());
        const QDate day = fromPlan ? plan.at(2).toDate() : QDate(2011, 1, extraDays[r - plans.size()]);
        // Varies the start time: r = 0 gives 9:30, r = 1 gives 13:00, r = 2 gives 9:00 and r = 3
        // gives 13:30. The end is an hour later.
        const QTime start(r % 2 ? 13 : 9, r % 3 ? 0 : 30);
        const QString id = TDM_db_m::formatKey(r + 1);
        sampleGuidanceRun(
            db,
            u"INSERT INTO T_SHIDO_J (SHIDO_J_ID, KANSEI_ID, SHIDO_DATE, S_TIME, E_TIME, CUST_ID, BASYO_ID, G_SYOZOKU_ID,"
              " GENBA_ID, S_SYAIN_ID, SHIDO_BASYO, SHIDO_JIKOU) VALUES (:ID, :KANSEI, :D, :ST, :ET, :CUST, :BASYO, :G,"
              " :GENBA, :S, :PLACE, :ITEMS)"_s,
            {{u"ID"_s, id}, {u"KANSEI"_s, fromPlan ? plan.at(1) : QVariant()}, {u"D"_s, QDateTime(day, QTime(0, 0))},
             {u"ST"_s, QDateTime(day, start)}, {u"ET"_s, QDateTime(day, start.addSecs(3600))},
             {u"CUST"_s, plan.at(3)}, {u"BASYO"_s, plan.at(4)}, {u"G"_s, plan.at(5)}, {u"GENBA"_s, plan.at(6)},
             {u"S"_s, plan.at(7)}, {u"PLACE"_s, plan.at(9).toString() + u"\r\n"_s + plan.at(10).toString()},
             {u"ITEMS"_s, plan.at(8)}});
        if (fromPlan) {
            // Copies the targets inside the database, so the record has the same guards as its
            // plan.
            sampleGuidanceRun(db,
                              u"INSERT INTO T_SHIDO_J_SYAIN (SHIDO_J_ID, SYAIN_ID) SELECT :ID, SYAIN_ID FROM T_SHIDO_K_SYAIN"
                                " WHERE SHIDO_K_ID = :K"_s,
                              {{u"ID"_s, id}, {u"K"_s, plan.first()}});
        } else {
            // Consecutive indexes, capped at the number of guards, cannot repeat within a record.
            // With ten guards, r = 8 takes 4, 5 and 6, and r = 9 takes 7, 8 and 9.
            for (int g = 0; g < 3 && g < guards.size(); ++g)
                sampleGuidanceRun(db, u"INSERT INTO T_SHIDO_J_SYAIN (SHIDO_J_ID, SYAIN_ID) VALUES (:ID, :S)"_s,
                                  {{u"ID"_s, id}, {u"S"_s, guards.at((r * 3 + g) % guards.size())}});
        }
    }
}

}
