/*
 * Builds the statements of the board's four lists from the settings row, binds their time bounds,
 * opens them and works out the warning colours and stamp times shown on top of them. A reload
 * takes a Settings and one Bounds computed from a single instant and hands both to the open
 * functions, so the lists agree on what "now" is. Each open function pairs its statement with its
 * bounds through bind(). The colour, time and text functions take the clock and the row values as
 * arguments and touch no dataset.
 */
#include "KanseiBoard.h"

#include "TDM_db_kansei.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"

#include <array>

using namespace Qt::StringLiterals;

namespace kansei::board {

namespace {

// The typed null of a column of the other half of a UNION.
QString typedNull(const char *type, const char *as)
{
    // The cast gives the null a type and width, so both halves of the UNION describe the same
    // column; the alias keeps the column name in line with the other half.
    return QStringLiteral("CAST(NULL AS %1) AS %2").arg(QString::fromLatin1(type), QString::fromLatin1(as));
}
const char *Key = "VARCHAR(5) CHARACTER SET SJIS_0208";

// A placement stays on the board while at least one of the two pattern keys is null; once both are
// set it drops out of the lists that use this condition.
const QString ResultsOpen = QStringLiteral("(KM.K_PATTERN_ID IS NULL OR KM.S_PATTERN_ID IS NULL)");

// Only the parameters the statement really contains are set, as the settings decide whether :TODAY
// or :LIMIT appears. A caller whose statement has no :LIMIT may therefore pass an empty time.
void bind(ds::ClientDataSet &d, const QString &sql, const Bounds &b, const QDateTime &limit)
{
    // Closed before the new statement goes in, so the rows of the old one are gone before
    // parameters are read and set.
    d.close();
    d.setCommandText(sql);
    for (const QString &name : d.paramNames()) {
        if (name == u"LIMIT"_s) d.setParam(name, limit);
        else if (name == u"TODAY"_s) d.setParam(name, b.today);
    }
    d.open();
}

// Drops the milliseconds, so 08:00:00.750 becomes 08:00:00.
QDateTime toSecond(const QDateTime &t) { return t.addMSecs(-t.time().msec()); }

}

// A flag is on only for exactly "1"; null or other text is off. The defaults survive only when
// there is no row at all, since with a row every member is overwritten.
Settings Settings::read(const ds::ClientDataSet &row)
{
    Settings s;
    if (!row.isActive() || row.isEmpty()) return s;
    const auto number = [&row](const char *name) { return int(row.fieldByName(QString::fromLatin1(name)).asInteger()); };
    const auto flag = [&row](const char *name) { return row.fieldByName(QString::fromLatin1(name)).asString() == QLatin1String("1"); };
    s.DISP_HOUR = number("DISP_HOUR");
    s.SYUTSUDO_LIST_MIN = number("SYUTSUDO_LIST_MIN");
    s.JOBAN_LIST_MIN = number("JOBAN_LIST_MIN");
    s.ALERT_MIN = number("ALERT_MIN");
    s.CAUTION_MIN = number("CAUTION_MIN");
    s.OVERTIME_COLOR = number("OVERTIME_COLOR");
    s.ALERT_COLOR = number("ALERT_COLOR");
    s.CAUTION_COLOR = number("CAUTION_COLOR");
    s.GEBAN_CAUTION_COLOR = number("GEBAN_CAUTION_COLOR");
    s.PAST_DAY_VISIBLE = flag("PAST_DAY_VISIBLE_FLG");
    s.YOTEI_DAKOKU = flag("YOTEI_DAKOKU_FLG");
    s.JOBAN_SUMI_VISIBLE = flag("JOBAN_SUMI_VISIBLE_FLG");
    s.TYUSHI_VISIBLE = flag("TYUSHI_VISIBLE_FLG");
    s.MIDASHI_VISIBLE = flag("MIDASHI_VISIBLE_FLG");
    s.TYUSHI_JOBAN_VISIBLE = flag("TYUSHI_JOBAN_VISIBLE_FLG");
    s.TYUSHI_COUNT = flag("TYUSHI_COUNT_FLG");
    return s;
}

Settings Settings::current()
{
    return DM_db_lookup ? read(DM_db_lookup->CDS_T_KADO_KAKUNIN) : Settings();
}

// The fallback of 6 hours applies to a row holding zero, null or a negative number; it differs
// from the member default of 12, which applies when there is no row. At 08:15:30 with DISP_HOUR 6
// and JOBAN_LIST_MIN 60 the limits are 14:15:30 and 09:15:30, and today is 0:00 of that date.
Bounds Bounds::at(const QDateTime &now, const Settings &s)
{
    const QDateTime second = toSecond(now);
    const int hours = s.DISP_HOUR > 0 ? s.DISP_HOUR : 6;
    const int minutes = s.JOBAN_LIST_MIN > 0 ? s.JOBAN_LIST_MIN : 60;
    return {second.addSecs(qint64(hours) * 3600), second.addSecs(qint64(minutes) * 60),
            QDateTime(second.date(), QTime(0, 0))};
}

// The first half yields one row per placement, the optional second half one heading row per
// record. Columns are matched by position in a UNION, so a column added to one half needs its
// counterpart, value or typed null, at the same place in the other.
QString mainListQuery(const Settings &s)
{
    QString sql = QStringLiteral(
        "SELECT KM.KANSEI_ID, KM.MEISAI_ID, KM.MEISAI_DATE, K.JOBAN AS Y_JOBAN, K.GEBAN AS Y_GEBAN, KM.SYAIN_ID,"
        " S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, KM.CUST_ID, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA,"
        " KM.GENBA_ID, G.GENBA_CD, G.GENBA_NAME, G.GENBA_NAME_KANA, KM.TYUSHI_FLG, KM.MINARAI_FLG, KM.SYUTSUDO,"
        " KM.JOBAN, KM.GEBAN, KM.BIKOU, %1, %2, %3, K.Y_SYUTSUDO_MIN"
        " FROM T_KANSEI_MEISAI KM JOIN T_KANSEI K ON KM.KANSEI_ID = K.KANSEI_ID"
        " JOIN T_CUSTMOR C ON KM.CUST_ID = C.CUST_ID JOIN T_GENBA G ON KM.GENBA_ID = G.GENBA_ID"
        " JOIN T_SYAIN S ON KM.SYAIN_ID = S.SYAIN_ID"
        " WHERE G.KADO_KAKUNIN_FLG = '1' AND %4 AND K.JOBAN <= :LIMIT")
                      .arg(typedNull("SMALLINT", "YOTEI_SU"), typedNull("SMALLINT", "HAICHI_SU"),
                           typedNull("SMALLINT", "FUSOKU_SU"), ResultsOpen);
    if (!s.PAST_DAY_VISIBLE) sql += QStringLiteral(" AND KM.MEISAI_DATE >= :TODAY");
    // With JOBAN_SUMI_VISIBLE on, a row stays until both on-duty and off-duty are stamped;
    // otherwise it leaves the list with the on-duty stamp.
    sql += s.JOBAN_SUMI_VISIBLE ? QStringLiteral(" AND (KM.JOBAN IS NULL OR KM.GEBAN IS NULL)")
                                : QStringLiteral(" AND KM.JOBAN IS NULL");
    if (!s.TYUSHI_VISIBLE) sql += QStringLiteral(" AND KM.TYUSHI_FLG IS NULL");
    if (s.MIDASHI_VISIBLE) {
        // Heading rows carry the headcounts and leave the guard columns null, the reverse of the
        // placement rows. The shortage is planned less placed: 5 planned and 3 placed gives 2.
        // Neither the stamp conditions nor the open-results condition applies here, so a heading
        // can appear without a placement row below it.
        sql += QStringLiteral(
                   " UNION ALL SELECT K2.KANSEI_ID, %1, K2.KANSEI_DATE AS MEISAI_DATE, K2.JOBAN AS Y_JOBAN,"
                   " K2.GEBAN AS Y_GEBAN, %2, %3, %4, %5, K2.CUST_ID, C2.CUST_CD, C2.CUST_NAME, C2.CUST_NAME_KANA,"
                   " K2.GENBA_ID, G2.GENBA_CD, G2.GENBA_NAME, G2.GENBA_NAME_KANA, K2.TYUSHI_FLG, %6, %7, K2.JOBAN,"
                   " K2.GEBAN, K2.BIKOU, K2.YOTEI_SU, K2.HAICHI_SU,"
                   " CAST(K2.YOTEI_SU - K2.HAICHI_SU AS SMALLINT) AS FUSOKU_SU, K2.Y_SYUTSUDO_MIN"
                   " FROM T_KANSEI K2 JOIN T_CUSTMOR C2 ON K2.CUST_ID = C2.CUST_ID"
                   " JOIN T_GENBA G2 ON K2.GENBA_ID = G2.GENBA_ID"
                   " WHERE G2.KADO_KAKUNIN_FLG = '1' AND K2.JOBAN <= :LIMIT")
                   .arg(typedNull(Key, "MEISAI_ID"), typedNull(Key, "SYAIN_ID"), typedNull(Key, "SYAIN_CD"),
                        typedNull("VARCHAR(40) CHARACTER SET SJIS_0208", "SYAIN_NAME"),
                        typedNull("VARCHAR(60) CHARACTER SET SJIS_0208", "SYAIN_NAME_KANA"),
                        typedNull("VARCHAR(4) CHARACTER SET SJIS_0208", "MINARAI_FLG"),
                        typedNull("TIMESTAMP", "SYUTSUDO"));
        if (!s.PAST_DAY_VISIBLE) sql += QStringLiteral(" AND K2.KANSEI_DATE >= :TODAY");
        if (!s.TYUSHI_VISIBLE) sql += QStringLiteral(" AND K2.TYUSHI_FLG IS NULL");
    }
    // Nulls sort first: each heading row comes right before its record's rows.
    return sql + QStringLiteral(" ORDER BY 4, 5, 1, 2");
}

namespace {

// Shared text of the on-duty and set-out lists. Y_SYUTSUDO_MIN is appended after Y_JOBAN, so
// Y_JOBAN remains column 9 and the ORDER BY by position holds for both. Past days are left out
// here whatever PAST_DAY_VISIBLE says.
QString sideList(const Settings &s, bool setOut)
{
    QString sql = QStringLiteral(
        "SELECT KM.KANSEI_ID, KM.MEISAI_ID, KM.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, KM.TYUSHI_FLG,"
        " KM.MINARAI_FLG, K.JOBAN AS Y_JOBAN%1 FROM T_KANSEI_MEISAI KM JOIN T_KANSEI K ON KM.KANSEI_ID = K.KANSEI_ID"
        " JOIN T_SYAIN S ON KM.SYAIN_ID = S.SYAIN_ID JOIN T_GENBA G ON KM.GENBA_ID = G.GENBA_ID"
        " WHERE G.KADO_KAKUNIN_FLG = '1' AND %2 AND %3 AND KM.MEISAI_DATE >= :TODAY")
                      .arg(setOut ? QStringLiteral(", K.Y_SYUTSUDO_MIN") : QString(),
                           setOut ? QStringLiteral("KM.SYUTSUDO IS NULL AND KM.JOBAN IS NULL")
                                  : QStringLiteral("KM.JOBAN IS NULL"),
                           ResultsOpen);
    // The set-out list has no time limit in its statement; openSetOutList narrows it with a filter
    // on the minutes left.
    if (!setOut) sql += QStringLiteral(" AND K.JOBAN <= :LIMIT");
    if (!s.TYUSHI_JOBAN_VISIBLE) sql += QStringLiteral(" AND KM.TYUSHI_FLG IS NULL");
    return sql + QStringLiteral(" ORDER BY 9, 1, 2");
}

}

QString onDutyListQuery(const Settings &s) { return sideList(s, false); }
QString setOutListQuery(const Settings &s) { return sideList(s, true); }

// Records without a cancelled placement produce no row at all, rather than a row with zero.
QString cancelledCountQuery(const Settings &s)
{
    return QStringLiteral("SELECT KANSEI_ID, COUNT(*) AS SU FROM T_KANSEI_MEISAI WHERE TYUSHI_FLG = '%1'%2"
                          " GROUP BY KANSEI_ID ORDER BY 1")
        .arg(QString::fromUtf8("中止"),
             s.PAST_DAY_VISIBLE ? QString() : QStringLiteral(" AND MEISAI_DATE >= :TODAY"));
}

void openCancelledCounts(TDM_db_kansei &k, const Settings &s, const Bounds &b)
{
    bind(k.CDS_TYUSHI_COUNT, cancelledCountQuery(s), b, {});
}

void openMainList(TDM_db_kansei &k, const Settings &s, const Bounds &b)
{
    bind(k.CDS_KADO_KAKUNIN, mainListQuery(s), b, b.displayLimit);
}

void openOnDutyList(TDM_db_kansei &k, const Settings &s, const Bounds &b)
{
    bind(k.CDS_JOBAN_KAKUNIN, onDutyListQuery(s), b, b.onDutyLimit);
}

// The statement selects neither ZAN nor Y_SYUTSUDO, so both the filter and the ordering rest on
// fields the dataset supplies itself and can only act after the rows are fetched.
void openSetOutList(TDM_db_kansei &k, const Settings &s, const Bounds &b)
{
    ds::ClientDataSet &d = k.CDS_SYUTSUDO_KAKUNIN;
    d.close();
    // Filter and order of the previous load are taken off before the dataset opens with new rows,
    // and put back once it is open.
    d.setFiltered(false);
    d.setIndexFieldNames(QString());
    bind(d, setOutListQuery(s), b, {});
    // Copied into the filter by value, because the filter outlives this call and the settings
    // object passed in.
    const int within = s.SYUTSUDO_LIST_MIN;
    d.setFilter([within](ds::ClientDataSet &row) {
        const ds::Field &zan = row.fieldByName(QStringLiteral("ZAN"));
        return !zan.isNull() && zan.asInteger() <= within;
    });
    d.setFiltered(true);
    d.setIndexFieldNames(QStringLiteral("Y_SYUTSUDO"));
    d.first();
}

// The keys are read before the refresh, while the old current row still exists. With one key field
// the bare value is handed to locate(), with several a list in the order of keyFields. A list that
// was empty has no keys and goes to its first row.
void refetch(ds::ClientDataSet &list, const QString &keyFields)
{
    if (!list.isActive()) return;
    const QStringList names = keyFields.split(QLatin1Char(';'));
    QVariantList keys;
    if (!list.isEmpty())
        for (const QString &n : names) keys << list.fieldByName(n).value();
    list.refresh();
    if (keys.isEmpty() || !list.locate(keyFields, keys.size() == 1 ? keys.first() : QVariant(keys))) list.first();
}

// The limits are inclusive. For a planned 08:00 with 30 and 60 minutes, caution starts at 07:00,
// alert at 07:30 and overtime at 08:00. The order of the tests matters, as a time already reached
// also satisfies the two later ones. A null or invalid time gives no warning.
Band band(const QDateTime &now, const QVariant &planned, int alertMin, int cautionMin)
{
    if (planned.isNull()) return Band::None;
    const QDateTime t = planned.toDateTime();
    if (!t.isValid()) return Band::None;
    if (now >= t) return Band::Overtime;
    if (t <= now.addSecs(qint64(alertMin) * 60)) return Band::Alert;
    if (t <= now.addSecs(qint64(cautionMin) * 60)) return Band::Caution;
    return Band::None;
}

std::optional<int> stampCellColour(const QString &field, const RowTimes &row, const QDateTime &now,
                                   const Settings &s)
{
    const auto of = [&s](Band b) -> std::optional<int> {
        switch (b) {
        case Band::Overtime: return s.OVERTIME_COLOR;
        case Band::Alert: return s.ALERT_COLOR;
        case Band::Caution: return s.CAUTION_COLOR;
        case Band::None: break;
        }
        return std::nullopt;
    };
    // An on-duty stamp ends the set-out warning too, even when the set-out itself was never
    // stamped.
    if (field == u"SYUTSUDO"_s && row.SYUTSUDO.isNull() && row.JOBAN.isNull())
        return of(band(now, row.Y_SYUTSUDO, s.ALERT_MIN, s.CAUTION_MIN));
    if (field == u"JOBAN"_s && row.JOBAN.isNull()) return of(band(now, row.Y_JOBAN, s.ALERT_MIN, s.CAUTION_MIN));
    // Off-duty has a single colour and no advance warning: it starts when the planned time is
    // reached and lasts until the stamp is there.
    if (field == u"GEBAN"_s && row.GEBAN.isNull() && !row.Y_GEBAN.isNull() && now >= row.Y_GEBAN.toDateTime())
        return s.GEBAN_CAUTION_COLOR;
    return std::nullopt;
}

QString stampWord(Stamp kind)
{
    switch (kind) {
    case Stamp::SetOut: return QString::fromUtf8("出動");
    case Stamp::OnDuty: return QString::fromUtf8("上番");
    case Stamp::OffDuty: break;
    }
    return QString::fromUtf8("下番");
}

QString proposedText(Stamp kind, const Settings &s, const QVariant &plannedOn, const QVariant &plannedOff,
                     const QDateTime &now)
{
    QTime t = now.time();
    if (s.YOTEI_DAKOKU && kind != Stamp::SetOut) {
        const QVariant planned = kind == Stamp::OnDuty ? plannedOn : plannedOff;
        if (!planned.isNull() && planned.toDateTime().isValid()) t = planned.toDateTime().time();
    }
    return t.toString(QStringLiteral("hh:mm"));
}

// The typed seconds are dropped. For an on-duty time of 20:00 on the 1st, a typed 05:00 becomes
// 05:00 on the 2nd. A time equal to the on-duty time stays on the same day.
QDateTime stampedTime(Stamp kind, const QDateTime &rowDate, const QTime &typed, const QVariant &onDuty)
{
    QDateTime t(rowDate.date(), QTime(typed.hour(), typed.minute()));
    if (kind == Stamp::OffDuty && !onDuty.isNull() && onDuty.toDateTime().isValid() && onDuty.toDateTime() > t)
        t = t.addDays(1);
    return t;
}

// "_8:3_" reads as 08:30 and "1_:__" as 10:00, while "__:__" has no digit and gives nothing. Hours
// above 23, minutes above 59 and text without exactly one colon are refused.
std::optional<QTime> typedTime(const QString &text)
{
    QString digits = text;
    bool any = false;
    for (QChar &c : digits) {
        if (c.isDigit()) any = true;
        else if (c == QLatin1Char('_') || c == QLatin1Char(' ')) c = QLatin1Char('0');
    }
    if (!any) return std::nullopt;
    const QStringList parts = digits.split(QLatin1Char(':'));
    if (parts.size() != 2) return std::nullopt;
    bool okH = false, okM = false;
    const int h = parts[0].toInt(&okH), m = parts[1].toInt(&okM);
    if (!okH || !okM || h < 0 || h > 23 || m < 0 || m > 59) return std::nullopt;
    return QTime(h, m);
}

QString stepMinute(const QString &text, int minutes)
{
    const QTime t = typedTime(text).value_or(QTime(0, 0));
    // The second remainder brings a negative result back into the day: 00:00 less one minute is
    // -1, then 1439, which is 23:59. Text that is no time counts as 00:00.
    const int total = ((t.hour() * 60 + t.minute() + minutes) % 1440 + 1440) % 1440;
    return QTime(total / 60, total % 60).toString(QStringLiteral("hh:mm"));
}

int findGuard(const ds::ClientDataSet &list, const QString &text, int fromRow)
{
    if (!list.isActive() || text.isEmpty()) return 0;
    const ds::Field *name = list.findField(QStringLiteral("SYAIN_NAME"));
    if (!name) return 0;
    const int count = list.recordCount();
    // Rows are counted from 1 but valueAt() from 0. The search stops at the last row without
    // starting over at the top, and reads values without moving the current row.
    for (int r = qMax(1, fromRow); r <= count; ++r)
        if (list.valueAt(r - 1, *name).toString().contains(text)) return r;
    return 0;
}

int titleHeight(int fontSize)
{
    static constexpr std::array<int, 13> heights{24, 26, 28, 32, 34, 38, 40, 42, 46, 48, 50, 54, 56};
    // One height per font size from 6 to 18; sizes outside are clamped first, which keeps the
    // index within 0 to 12. Size 12 gives index 6, a height of 40.
    return heights[size_t(qBound(6, fontSize, 18) - 6)];
}

int gridFontSize(int fontSize) { return fontSize <= 12 ? fontSize + 2 : fontSize + 3; }

}
