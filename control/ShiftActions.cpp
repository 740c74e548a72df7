/*
 * Serves the shift table's cell actions against the database: it loads one guard's rows of a day,
 * decides whether a row may be deleted and places a guard at a site. A placement takes two calls:
 * siteRecordOfDay reads the site's record of the day, then placeGuard turns that result into the
 * next count and sort number and writes through TDM_db_kansei. The result should be read just
 * before it is used, since placeGuard does not read the record again. Nor does placeGuard look at
 * its confirmed mark, so putting confirmedQuestion to the user is up to the caller.
 */
#include "ShiftActions.h"

#include "ControlWindowSettings.h"
#include "KanseiRules.h"
#include "PlacementGuards.h"
#include "TDM_db_kansei.h"

#include "core/dataset/ClientDataSet.h"
#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

namespace shift {

namespace {
// Days are bound as timestamps at 00:00, so the equality tests on dates below match rows stored
// with that same time.
QDateTime midnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
}

QString placementQuery()
{
    // The inner join leaves out rows without a control record, while the outer joins keep rows
    // whose client or site is missing. Times, cancellation and confirmation come from the record
    // (K), the K_SUMI_FLG mark from the row itself (M).
    return QStringLiteral(
        "SELECT M.MEISAI_DATE, M.KANSEI_ID, M.MEISAI_ID, M.CUST_ID, C.CUST_NAME, M.GENBA_ID, G.GENBA_CD, G.GENBA_NAME,"
        " K.JOBAN, K.GEBAN, K.TYUSHI_FLG, K.K_KAKUTEI_FLG, M.MINARAI_FLG, M.BIKOU, M.S_PATTERN_ID, M.K_PATTERN_ID,"
        " M.K_SUMI_FLG FROM T_KANSEI_MEISAI M JOIN T_KANSEI K ON M.KANSEI_ID = K.KANSEI_ID"
        " LEFT OUTER JOIN T_CUSTMOR C ON M.CUST_ID = C.CUST_ID LEFT OUTER JOIN T_GENBA G ON M.GENBA_ID = G.GENBA_ID"
        " WHERE M.SYAIN_ID = :SYAIN_ID AND M.MEISAI_DATE BETWEEN :S_DATE AND :E_DATE"
        " ORDER BY M.MEISAI_DATE, M.KANSEI_ID, M.SORT_ID");
}

void openDay(ds::ClientDataSet &rows, const QString &SYAIN_ID, const QDate &day)
{
    rows.close();
    // Clears the index fields, so that the rows follow the ORDER BY of the query and not a sorting
    // set earlier.
    rows.setIndexFieldNames(QString());
    rows.setCommandText(placementQuery());
    rows.setParam(u"SYAIN_ID"_s, SYAIN_ID);
    // Both bounds are the same midnight, which narrows the BETWEEN to a single day.
    rows.setParam(u"S_DATE"_s, midnight(day));
    rows.setParam(u"E_DATE"_s, midnight(day));
    rows.open();
    rows.first();
}

QString markOf(fb::Connection &db, const QString &SYAIN_ID, const QDate &day)
{
    fb::Query q(db, QStringLiteral("SELECT YOTEI FROM T_YOTEI WHERE SYAIN_ID = :SYAIN_ID AND YOTEI_DATE = :YOTEI_DATE"));
    q.bind(u"SYAIN_ID"_s, SYAIN_ID);
    q.bind(u"YOTEI_DATE"_s, midnight(day));
    q.exec();
    // Only the first row counts; a missing row and a null YOTEI both give an empty text.
    return q.next() ? q.value(0).toString() : QString();
}

QString deleteQuestion()
{
    return u"選択している配置を削除してよろしいですか？\r\n\r\n注：日別手当は削除されません。"_s;
}

Refusal deleteRefusal(fb::Connection &db, const ds::ClientDataSet &row)
{
    // Reads from the row the cursor stands on, so the dataset must be open and positioned on the
    // row to be deleted.
    const auto v = [&row](const char *f) { return row.fieldByName(QString::fromLatin1(f)).value(); };
    // The first reason that applies supplies the message, so the order of the checks decides what
    // the user reads when several hold.
    if (placement::payMarked(db, v("K_SUMI_FLG")))
        return {u"このデータはロックされています。\r\nロックを解除しないと削除できません。"_s, false};
    if (v("K_KAKUTEI_FLG").toString() == kansei::Confirmed) return {u"配置確定データは削除できません。"_s, true};
    // One pattern of the two is enough to refuse.
    if (!v("S_PATTERN_ID").isNull() || !v("K_PATTERN_ID").isNull())
        return {u"実績入力済みなので削除できません。"_s, true};
    // Allowances lie in a table of their own, so they take a query, which runs only when the
    // checks above have passed.
    fb::Query q(db, QStringLiteral("SELECT COUNT(*) FROM T_KANSEI_TEATE WHERE MEISAI_ID = :MEISAI_ID"));
    q.bind(u"MEISAI_ID"_s, v("MEISAI_ID").toString());
    q.exec();
    if (q.next() && q.value(0).toInt() > 0) return {u"実績入力で手当が計上されているので削除できません"_s, false};
    return {};
}

SiteRecord siteRecordOfDay(fb::Connection &db, const QString &GENBA_ID, const QDate &day)
{
    // With several records the guard joins the first by key.
    fb::Query q(db, QStringLiteral(
        "SELECT K.KANSEI_ID, K.JOBAN, K.GEBAN, K.K_KAKUTEI_FLG, K.HAICHI_SU, MAX(M.SORT_ID) AS SORT_ID"
        " FROM T_KANSEI K LEFT OUTER JOIN T_KANSEI_MEISAI M ON M.KANSEI_ID = K.KANSEI_ID"
        " WHERE K.GENBA_ID = :GENBA_ID AND K.KANSEI_DATE = :KANSEI_DATE"
        " GROUP BY K.KANSEI_ID, K.JOBAN, K.GEBAN, K.K_KAKUTEI_FLG, K.HAICHI_SU ORDER BY K.KANSEI_ID"));
    q.bind(u"GENBA_ID"_s, GENBA_ID);
    q.bind(u"KANSEI_DATE"_s, midnight(day));
    q.exec();
    SiteRecord r;
    if (!q.next()) return r;
    r.found = true;
    r.KANSEI_ID = q.value(0).toString();
    r.JOBAN = q.value(1);
    r.GEBAN = q.value(2);
    r.confirmed = q.value(3).toString() == kansei::Confirmed;
    r.HAICHI_SU = q.value(4).toInt();
    // A record without placement rows survives the outer join with a null maximum, which becomes 0
    // here; its first guard then gets sort number 1.
    r.SORT_ID = q.value(5).toInt();
    return r;
}

PlaceResult placeGuard(TDM_db_kansei &k, const Placing &p, const SiteRecord &record)
{
    if (p.GENBA_ID.isEmpty()) return PlaceResult::NoSite;
    // The site's values are copied out so that the query ends with its block, before the writes
    // below start their transactions.
    QVariantMap siteRow;
    {
        fb::Query q(k.connection(), QStringLiteral(
            "SELECT G.CUST_ID, G.SYOZOKU_ID, C.SYOZOKU_ID AS C_SYOZOKU_ID, G.G_SYOZOKU_ID, G.BASYO_ID, G.START_TIME,"
            " G.END_TIME, G.HITSUYO_SU, G.Y_SYUTSUDO_MIN FROM T_GENBA G LEFT OUTER JOIN T_CUSTMOR C"
            " ON G.CUST_ID = C.CUST_ID WHERE G.GENBA_ID = :GENBA_ID"));
        q.bind(u"GENBA_ID"_s, p.GENBA_ID);
        q.exec();
        if (!q.next()) return PlaceResult::NoSite;
        // A column needed further down must stand both in the SELECT and in this list; a name left
        // out here reads as an invalid QVariant without any error.
        for (const char *f : {"CUST_ID", "SYOZOKU_ID", "C_SYOZOKU_ID", "G_SYOZOKU_ID", "BASYO_ID", "START_TIME",
                              "END_TIME", "HITSUYO_SU", "Y_SYUTSUDO_MIN"})
            siteRow.insert(QString::fromLatin1(f), q.value(QString::fromLatin1(f)));
    }
    const auto site = [&siteRow](const char *f) { return siteRow.value(QString::fromLatin1(f)); };
    const auto text = [&site](const char *f) { return site(f).toString(); };

    QString kanseiId = record.KANSEI_ID;
    QVariant joban = record.JOBAN, geban = record.GEBAN;
    // The sort number follows the largest one in use, not the count: a record with 3 guards and
    // largest sort number 5 gives count 4 and sort 6, so gaps cause no duplicate.
    int count = record.HAICHI_SU + 1, sort = record.SORT_ID + 1;
    if (!record.found) {
        const kansei::DutyTimes shift = kansei::siteShift(p.day, site("START_TIME"), site("END_TIME"));
        // The new record starts with 0 guards; the guard insert below brings the count to 1.
        if (!k.KANSEI_GENBA_INSERT(midnight(p.day), text("CUST_ID"), text("SYOZOKU_ID"), text("G_SYOZOKU_ID"),
                                   p.GENBA_ID, text("BASYO_ID"), site("HITSUYO_SU"), 0, shift.on, shift.off,
                                   site("Y_SYUTSUDO_MIN")))
            return PlaceResult::RecordFailed;
        // NEW_KANSEI_ID holds the key of the last record written, so it is taken before anything
        // else can insert one.
        kanseiId = k.NEW_KANSEI_ID;
        joban = shift.on;
        geban = shift.off;
        count = 1;
        sort = 1;
    }
    // The times are passed in either case; p.timeCopy decides whether the row takes them.
    if (!k.KANSEI_SYAIN_INSERT(kanseiId, p.SYAIN_ID, midnight(p.day), p.SYOZOKU_ID, text("CUST_ID"),
                               text("C_SYOZOKU_ID"), text("G_SYOZOKU_ID"), p.GENBA_ID, text("BASYO_ID"),
                               p.MINARAI_FLG, joban, geban, count, sort, p.timeCopy))
        return PlaceResult::GuardFailed;
    return PlaceResult::Placed;
}

bool timeCopySetting()
{
    return controlsettings::kanseiSubTimeCopy.read();
}

QString confirmedQuestion() { return u"配置が確定いています。隊員を追加しますか？"_s; }
QString recordErrorText() { return u"管制登録エラーが発生しました。"_s; }
QString guardErrorText() { return u"隊員登録エラーが発生しました。"_s; }
QString payLockedText() { return u"給与ロックした隊員です。配置できません。"_s; }
QString billingLockedText() { return u"このデータはロックされています。\r\nロックを解除しないと配置できません。"_s; }

}
