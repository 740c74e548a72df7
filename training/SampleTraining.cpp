/*
 * Builds the training demonstration data in one transaction: courses and guidance contents from
 * constant tables, then training records, and then the plans, guidance and links added by the
 * other sample functions. The later steps query rows that earlier ones inserted, so the order of
 * calls matters. Guards and affiliations are read from the database and not created here. Small
 * helpers format keys, run a statement with named parameters and fetch a single value.
 */
#include "SampleTraining.h"

#include "SamplePlans.h"
#include "SampleGuidance.h"
#include "SampleLinks.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

namespace training {

namespace {

QString key(int n) { return TDM_db_m::formatKey(n); }

void run(fb::Connection &db, const QString &sql, const QVariantMap &params = {})
{
    fb::Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

// Gives a null QVariant when the query has no row, which can be bound as it is to a nullable
// column.
QVariant first(fb::Connection &db, const QString &sql)
{
    fb::Query q(db, sql);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}


// One course of the constant table. The three hour values belong to the general new-hire, special
// new-hire and in-service kinds, and a record uses the one of its own kind. Category also decides
// which records list the course.
struct Course {
    const char *code, *name, *content, *method;
    double general, special, incumbent;
    int kubun, category;   // category 0: none
    int implementer;       // 0 none, 1 or 2
};

// More training records of January 2011 (training year 2010, second half) of the
// three kinds, basic and duty-specific, each with the courses of its
// category as lines (times on every other record) and guards attending;
// five records are held on the 20th.
void addSampleRecords(fb::Connection &db, const Course *courses, size_t courseCount)
{
    QVariantList guards;
    {
        fb::Query q(db, u"SELECT SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_CD"_s);
        q.exec();
        while (q.next()) guards << q.value(0);
    }
    // Guards are drawn modulo their number below, and the first one is stored with each record.
    if (guards.isEmpty()) return;
    const QVariant affiliation = first(db, u"SELECT FIRST 1 SYOZOKU_ID FROM T_SYOZOKU ORDER BY SYOZOKU_CD"_s);
    const QString kinds[] = {u"新任教育（一般）"_s, u"新任教育（特例）"_s, u"現任教育"_s};
    const QString categoryNames[] = {u"基本教育"_s, u"施設警備"_s, u"交通誘導"_s};
    const int days[] = {5, 7, 11, 13, 18, 20, 20, 20, 20, 20, 22, 25, 27, 29};
    // After the records the guard register's demonstration already holds.
    const auto lastKey = [&db](const char *column, const char *table) {
        // Keys are text, so the maximum is taken over their numeric value; an empty table gives 0
        // and numbering starts at 1.
        return int(first(db, u"SELECT COALESCE(MAX(CAST(%1 AS BIGINT)), 0) FROM %2"_s
                                 .arg(QString::fromLatin1(column), QString::fromLatin1(table)))
                       .toLongLong());
    };
    const int firstId = lastKey("JISSHI_ID", "T_KYOIKU_J");
    // Both counters run on through all records: line keys stay unique, and attendees rotate
    // through the whole guard list.
    int subId = lastKey("JISSHI_SUB_ID", "T_KYOIKU_J_SUB"), nextGuard = 0;
    for (int r = 0; r < int(std::size(days)); ++r) {
        const int kind = r % 3;
        // Runs 0, 1, 2, 0 and repeats every four records, while the kind repeats every three, so
        // the pairings shift from record to record.
        const int category = (r % 4) % 3;   // 0 basic, 1 or 2 the work category
        const QString id = key(firstId + r + 1);
        const QDate held(2011, 1, days[r]);
        const bool timed = r % 2 == 0;
        // Only r = 4 and r = 9 start at 13:00. The later one is untimed, so just one stored record
        // shows an afternoon start.
        QTime at(r % 5 == 4 ? 13 : 9, 0);
        const QTime start = at;
        double hours = 0;
        int lineCount = 0;
        // Takes the first three courses of the category in table order; further ones are left out.
        for (size_t c = 0; c < courseCount && lineCount < 3; ++c) {
            const Course &course = courses[c];
            if (course.category != category) continue;
            const double h = kind == 0 ? course.general : kind == 1 ? course.special : course.incumbent;
            // QTime wraps at midnight, so a record's courses must fit in the day. The longest
            // timed one, r = 6, has 5 + 5 + 2 hours and runs from 9:00 to 21:00.
            const QTime end = at.addSecs(int(h * 3600));
            // The implementer number counts from 1. value() gives null when there are fewer guards
            // than that.
            const QVariant implementer = course.implementer ? guards.value(course.implementer - 1) : QVariant();
            // KOSYU_ID is the course's position in the array plus 1, which matches the keys
            // addSampleTraining gives while inserting the same array. The two must keep the same
            // order.
            run(db,
                u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_ID, KOSYU_NAME, NAIYO, HOUHOU, JIKAN,"
                  " S_TIME, E_TIME, J_SYAIN_ID, J_SYAIN_NAME) VALUES (:J, :S, :K, :NAME, :NAIYO, :HOUHOU, :JIKAN,"
                  " :ST, :ET, :JS, (SELECT SYAIN_NAME FROM T_SYAIN WHERE SYAIN_ID = :JS2))"_s,
                {{u"J"_s, id}, {u"S"_s, key(++subId)}, {u"K"_s, key(int(c) + 1)}, {u"NAME"_s, QString::fromUtf8(course.name)},
                 {u"NAIYO"_s, QString::fromUtf8(course.content)}, {u"HOUHOU"_s, QString::fromUtf8(course.method)},
                 {u"JIKAN"_s, h}, {u"ST"_s, timed ? QVariant(QDateTime(held, at)) : QVariant()},
                 {u"ET"_s, timed ? QVariant(QDateTime(held, end)) : QVariant()}, {u"JS"_s, implementer},
                 {u"JS2"_s, implementer}});
            // The next course starts where this one ends. For r = 4 the special hours 1.5, 1 and
            // 1.5 give 13:00 to 14:30, 15:30 and 17:00.
            at = end;
            hours += h;
            ++lineCount;
        }
        // Between 3 and 6 attendees.
        const int attendees = 3 + r % 4;
        QVariantList taken;
        for (int a = 0; a < attendees; ++a) {
            const QVariant guard = guards.at(nextGuard++ % guards.size());
            // With fewer than six guards the rotation can come round within one record; a guard is
            // entered only once.
            if (taken.contains(guard)) continue;
            taken << guard;
            run(db, u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES (:J, :S)"_s, {{u"J"_s, id}, {u"S"_s, guard}});
        }
        // Written after lines and attendees because it stores their results: at now holds the end
        // of the last course, hours the total, and taken.size() the guards really entered, which
        // may be below the number drawn.
        run(db,
            u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, JISSHI_BASYO, SHINNIN, G_SYOZOKU_ID, NENDO,"
              " HANKI, S_TIME, E_TIME, NINZU, KUBUN_ID, JIKAN, SYOZOKU_ID, S_SYAIN_ID) VALUES (:ID, :NAME, :D, :PLACE,"
              " :KIND, :G, 2010, 2, :ST, :ET, :N, :KUBUN, :JIKAN, :SYOZOKU, :S)"_s,
            {{u"ID"_s, id}, {u"NAME"_s, kinds[kind] + u" "_s + categoryNames[category]}, {u"D"_s, QDateTime(held, QTime(0, 0))},
             {u"PLACE"_s, r % 2 ? u"第二教育室"_s : u"本社教育室"_s}, {u"KIND"_s, kinds[kind]},
             {u"G"_s, category ? QVariant(key(category)) : QVariant()},
             {u"ST"_s, timed ? QVariant(QDateTime(held, start)) : QVariant()},
             {u"ET"_s, timed ? QVariant(QDateTime(held, at)) : QVariant()}, {u"N"_s, taken.size()},
             {u"KUBUN"_s, category ? 1 : 0}, {u"JIKAN"_s, lineCount ? QVariant(hours) : QVariant()},
             {u"SYOZOKU"_s, affiliation}, {u"S"_s, guards.first()}});
    }
}

}

void addSampleTraining(const QString &path)
{
    fb::Connection db;
    db.setDatabase(path);
    db.open();
    fb::TransactionGuard tr(db);
    // Implementers: the first two guards.
    const QVariant firstGuard = first(db, u"SELECT FIRST 1 SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_CD"_s);
    // Null when only one guard is stored; courses with implementer 2 then have none.
    const QVariant secondGuard = first(db, u"SELECT FIRST 1 SKIP 1 SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_CD"_s);

    // After the texts come the general, special and in-service hours, then kubun, category and
    // implementer. Kubun is 0 exactly where category is 0, and the plan query relies on this
    // split.
    const Course courses[] = {
        {"001", "警備業務実施の基本原則", "警備業法第15条の趣旨\r\n基本的人権の尊重", "講義", 3, 1.5, 1, 0, 0, 1},
        {"002", "警備員の資質の向上", "警備員としての心構え\r\n服装と礼式", "講義", 2, 1, 0.5, 0, 0, 1},
        {"003", "警備業法その他の法令", "警備業法、刑法、刑事訴訟法の要点", "講義", 3, 1.5, 1, 0, 0, 2},
        {"004", "事故発生時の警察への連絡と応急措置", "通報要領\r\n心肺蘇生法とAEDの使用", "講義・実技", 3, 1.5, 1, 0, 0, 0},
        {"005", "護身用具の使用方法", "警戒棒の基本操作", "実技", 4, 2, 1, 0, 0, 2},
        {"101", "施設警備業務の実施方法", "出入管理\r\n巡回の要領", "講義・実技", 4, 2, 1, 1, 1, 1},
        {"102", "施設での事故発生時の措置", "火災・盗難発生時の初動", "講義", 3, 1.5, 1, 1, 1, 0},
        {"103", "警報装置の取扱い", "受信機の操作と発報時の対応", "実技", 3, 1.5, 0.5, 1, 1, 2},
        {"201", "交通誘導の実施方法", "誘導位置と合図\r\n片側交互通行", "講義・実技", 5, 2.5, 1, 1, 2, 1},
        {"202", "交通事故発生時の応急措置", "二次災害の防止\r\n負傷者の救護", "講義", 5, 2.5, 1, 1, 2, 0},
        {"203", "冬季の交通誘導の留意点", "積雪・凍結時の誘導", "講義", 2, 1, 1, 1, 2, 2},
    };
    // Course keys are 1 to 11 in array order, so T_KOSYU must not hold them yet.
    int id = 0;
    for (const Course &c : courses) {
        const QVariant implementer = c.implementer == 1 ? firstGuard : c.implementer == 2 ? secondGuard : QVariant();
        run(db,
            u"INSERT INTO T_KOSYU (KOSYU_ID, KOSYU_CD, KOSYU_NAME, NAIYO, HOUHOU, JIKAN1, JIKAN2, JIKAN3, KUBUN_ID,"
              " G_SYOZOKU_ID, J_SYAIN_ID) VALUES (:ID, :CD, :NAME, :NAIYO, :HOUHOU, :J1, :J2, :J3, :KUBUN, :G, :J)"_s,
            {{u"ID"_s, key(++id)}, {u"CD"_s, QString::fromUtf8(c.code)}, {u"NAME"_s, QString::fromUtf8(c.name)}, {u"NAIYO"_s, QString::fromUtf8(c.content)},
             {u"HOUHOU"_s, QString::fromUtf8(c.method)}, {u"J1"_s, c.general}, {u"J2"_s, c.special}, {u"J3"_s, c.incumbent},
             {u"KUBUN"_s, c.kubun}, {u"G"_s, c.category ? QVariant(key(c.category)) : QVariant()}, {u"J"_s, implementer}});
    }

    // An empty remarks text stands for no remark and is stored as null.
    struct Content { const char *code; int category; const char *duty, *items, *method, *place, *remarks; };
    const Content contents[] = {
        {"01", 1, "出入管理業務", "入館者の確認と記録\r\n鍵の受け渡し", "実地で手順を確認させる", "受付・守衛室", "毎月1回実施"},
        {"02", 1, "巡回業務", "巡回経路と点検箇所\r\n異常発見時の報告", "同行して指導する", "施設内", ""},
        {"03", 1, "防災センター業務", "監視盤の見方\r\n発報時の初動", "模擬発報で訓練する", "防災センター", ""},
        {"04", 2, "交通誘導業務", "合図の統一\r\n誘導位置の確認", "実地で合図を確認させる", "工事現場", "新任者は重点的に"},
        {"05", 2, "片側交互通行", "無線の使い方\r\n待機車両への対応", "二人一組で練習させる", "工事現場", ""},
        {"06", 2, "夜間の交通誘導", "誘導灯の使い方\r\n反射材の着用", "夜間に実地で指導する", "工事現場", "冬季は防寒対策も"},
    };
    // T_SHIDO has its own key sequence, so counting starts again at 1.
    id = 0;
    for (const Content &c : contents) {
        // Each content has a category of 1 or 2, so unlike for courses the key needs no null case.
        run(db,
            u"INSERT INTO T_SHIDO (SHIDO_ID, SHIDO_CD, G_SYOZOKU_ID, TANTO_GYOMU, SHIDO_JIKOU, SHIDO_HOU, SHIDO_BASYO,"
              " BIKOU, S_SYAIN_ID) VALUES (:ID, :CD, :G, :DUTY, :ITEMS, :METHOD, :PLACE, :REMARKS, :S)"_s,
            {{u"ID"_s, key(++id)}, {u"CD"_s, QString::fromUtf8(c.code)}, {u"G"_s, key(c.category)}, {u"DUTY"_s, QString::fromUtf8(c.duty)},
             {u"ITEMS"_s, QString::fromUtf8(c.items)}, {u"METHOD"_s, QString::fromUtf8(c.method)}, {u"PLACE"_s, QString::fromUtf8(c.place)},
             {u"REMARKS"_s, *c.remarks ? QVariant(QString::fromUtf8(c.remarks)) : QVariant()}, {u"S"_s, firstGuard}});
    }
    // The training plans read the courses, the guidance plans read the contents, the guidance
    // records read the guidance plans, and the links need the training records and both guidance
    // tables filled.
    addSampleRecords(db, courses, std::size(courses));
    addSamplePlans(db);
    addSampleGuidancePlans(db);
    addSampleGuidanceRecords(db);
    addSampleControlLinks(db);
    // None of the functions above commits, so this single commit stores all the demonstration rows
    // at once.
    tr.commit();
    db.close();
}

}
