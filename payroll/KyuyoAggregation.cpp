// The aggregation of a pay statement: the deductions and monthly allowances
// from the guard's standing items, the per-job and per-day allowances and the
// day lines from the results, the open advances and the paid-leave days from
// the day marks, then the totals. Everything stays in the open datasets.
#include "TDM_db_kyuyo.h"

#include "control/HolidaySchedule.h"
#include "core/CodeTables.h"
#include "core/TDM_db_m.h"
#include "core/dataset/DataSetError.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbError.h"
#include "core/fb/FbQuery.h"
#include "results/JissekiRules.h"
#include "ui/MainLink.h"
#include "ui/MainSettings.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"

using namespace Qt::StringLiterals;

namespace {

// Returns a writable field even from a const dataset, so a const reference in this code does not
// by itself keep the row from being changed.
ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }

// An invalid date becomes null. Bound in PeriodQuery, a null limit makes the date comparison
// unknown, so the query returns no rows.
QVariant midnight(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

// Deletes every row of a dataset.
void clearAll(ds::ClientDataSet &d)
{
    // The filter goes first, because rows it hides would otherwise survive the loop. It is not set
    // again afterwards.
    d.setFiltered(false);
    d.first();
    while (!d.isEmpty()) d.deleteRecord();
}

// A query over the statement's guard and period: SYAIN_ID, S_DATE and
// AFTER_E_DATE (the day after the last) bound by name.
struct PeriodQuery : fb::Query {
    // The query is already executed when the constructor returns, so callers go straight to
    // next(). The text has to name all three parameters. The upper limit is exclusive: for a last
    // day of 31 March it is 1 April at midnight, so a time stamp late on the 31st still belongs to
    // the period.
    PeriodQuery(fb::Connection &db, const QString &text, const QVariant &guard, const QDate &from, const QDate &to)
        : fb::Query(db, text)
    {
        bind(u"SYAIN_ID"_s, guard);
        bind(u"S_DATE"_s, midnight(from));
        bind(u"AFTER_E_DATE"_s, midnight(to.addDays(1)));
        exec();
    }
};

// Chooses between ordering the standing items by their type's key and by its code.
bool byKey() { return MainLink::settings().SortByKey(); }

// The pay kinds priced by the guard's own wage take the site's K_*_RITSU,
// every other kind (and none) its K_*_RITSU_F.
bool guardPriced(const QString &K_CAL_KUBUN)
{
    static const QStringList kinds{u"隊員の月給"_s, u"隊員の日給"_s, u"隊員の日給 50%"_s, u"隊員の時給"_s};
    return kinds.contains(K_CAL_KUBUN);
}

// Placement-row column -> day-line column, in the order they are assigned.
const std::pair<const char *, const char *> DayLineMapping[] = {
    {"MEISAI_DATE", "MEISAI_DATE"},
    {"TYUSHI_FLG", "TYUSHI_FLG"},
    {"K_JOBAN", "JOBAN"},
    {"K_GEBAN", "GEBAN"},
    {"CUST_ID", "CUST_ID"},
    {"BASYO_ID", "BASYO_ID"},
    {"GENBA_ID", "GENBA_ID"},
    {"K_KYUJITSU_KUBUN", "KYUJITSU_KUBUN"},
    {"K_WORK_KUBUN", "WORK_KUBUN"},
    {"K_CAL_KUBUN", "CAL_KUBUN"},
    {"K_TANKA_HI", "NIKKYU"},
    {"K_TANKA_JIKAN", "JIKYU"},
    {"K_KYUKEI_JIKAN_D", "KYUKEI_JIKAN_D"},
    {"K_KYUKEI_JIKAN_N", "KYUKEI_JIKAN_N"},
    {"K_KYUKEI_JIKAN", "KYUKEI_JIKAN"},
    {"K_KIHON_JIKAN", "KIHON_JIKAN"},
    {"K_HAYADE_JIKAN", "HAYADE_JIKAN"},
    {"K_ZANGYO_JIKAN", "ZANGYO_JIKAN"},
    {"K_ZANGYO60_JIKAN", "ZANGYO60_JIKAN"},
    {"K_SHINYA_JIKAN", "SHINYA_JIKAN"},
    {"K_KYUJITSU_JIKAN", "KYUJITSU_JIKAN"},
    {"K_CHIKOKU_JIKAN", "CHIKOKU_JIKAN"},
    {"K_SOTAI_JIKAN", "SOTAI_JIKAN"},
    {"K_KIHON_RITSU", "KIHON_RITSU"},
    {"K_KIHON_RITSU", "KEKKIN_RITSU"},
};
// Each stem stands for two site columns and one day-line field: ZANGYO reads K_ZANGYO_RITSU or
// K_ZANGYO_RITSU_F and fills ZANGYO_RITSU. A new stem needs all three to exist.
const char *const Premiums[] = {"HAYADE", "ZANGYO", "ZANGYO60", "SHINYA", "KYUJITSU", "CHIKOKU", "SOTAI"};
// These columns bear the same name in T_K_PATTERN and in the day line, so one name serves for
// reading and writing.
const char *const DayCounts[] = {"NISSU_KUBUN", "NISSU", "NISSU_TANI"};

// Builds the select list from the same tables that takeResults walks when it fills the lines, so a
// column added to a table is both read and assigned. The values are fetched by column name, which
// is why their order in the text does not matter.
QString placementQuery()
{
    QStringList columns;
    for (const auto &[from, to] : DayLineMapping) {
        Q_UNUSED(to);
        const QString c = u"M."_s + QString::fromLatin1(from);
        // K_KIHON_RITSU feeds both KIHON_RITSU and KEKKIN_RITSU and so occurs twice in the
        // mapping, but it is selected once.
        if (!columns.contains(c)) columns << c;
    }
    for (const char *p : Premiums) {
        columns << u"G.K_%1_RITSU"_s.arg(QString::fromLatin1(p)) << u"G.K_%1_RITSU_F"_s.arg(QString::fromLatin1(p));
    }
    for (const char *c : DayCounts) columns << u"P."_s + QString::fromLatin1(c);
    // The outer joins keep a placement whose site or pattern row is missing; its premium rates or
    // day counts then come out null. Placements without a pattern key are left out altogether.
    return u"SELECT "_s + columns.join(u", "_s)
           + u" FROM T_KANSEI_MEISAI M LEFT OUTER JOIN T_GENBA G ON G.GENBA_ID = M.GENBA_ID"
             " LEFT OUTER JOIN T_K_PATTERN P ON P.GENBA_ID = M.GENBA_ID AND P.PATTERN_ID = M.K_PATTERN_ID"
             " WHERE M.SYAIN_ID = :SYAIN_ID AND M.K_PATTERN_ID IS NOT NULL"
             " AND M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE < :AFTER_E_DATE"
             " ORDER BY M.MEISAI_DATE, M.K_JOBAN, M.K_GEBAN, M.CUST_ID, M.BASYO_ID, M.GENBA_ID"_s;
}

}

// ---------------------------------------------------------------------------

bool TDM_db_kyuyo::K_KANSEI_SYUKEI(bool results, bool advances, bool paidLeave, bool monthly, bool perJobDay,
                                   bool deductions)
{
    // Each flag replaces the rows of one part, and a part whose flag is false keeps what its
    // dataset holds. The totals are always taken over everything, old and new.
    const QList<ds::ClientDataSet *> shown{&CDS_KYUYO_MEISAI, &CDS_TEATE_MEISAI, &CDS_TSUKI_TEATE, &CDS_KYUYO_KOJO,
                                           &CDS_KYUYO_KARIBARAI};
    for (ds::ClientDataSet *d : shown) d->disableControls();
    // While this flag is up KYUYO_MEISAI_CALC returns at once, so half-filled day lines are not
    // calculated at every assignment. takeResults lowers it itself when its lines are complete.
    CalcStop = true;
    // Whatever happens: the flag lowered, the displays back.
    struct Restore {
        TDM_db_kyuyo &dm;
        const QList<ds::ClientDataSet *> &shown;
        ~Restore()
        {
            dm.CalcStop = false;
            for (ds::ClientDataSet *d : shown) d->enableControls();
        }
    } restore{*this, shown};
    try {
        // The reads and key draws share one transaction; it writes nothing.
        fb::SharedReads reads(connection());
        // The order matters. Both allowance steps come before the results, because the day lines
        // are priced with the rates those steps leave in TeateTankaTsuki and CDS_K_TEATE_HI. The
        // totals come last, as they read what all the other steps have stored.
        if (deductions) takeDeductions();
        if (monthly) takeMonthlyAllowances();
        if (perJobDay) takeJobAndDayAllowances();
        if (results) takeResults();
        if (advances) takeAdvances();
        if (paidLeave) takePaidLeave();
        CALC_KYUYO_TOTAL();
        return true;
    } catch (const ds::Abort &) {
        // A refused post has shown its own message.
    } catch (const fb::FbError &e) {
        Msg::Plain(e.message());
    } catch (...) {
        if (const QString text = caughtErrorText(); !text.isEmpty()) Msg::Plain(text);
    }
    // Reached only after an exception. Steps that had finished before it are not undone, so their
    // rows remain in the open datasets.
    return false;
}

void TDM_db_kyuyo::takeDeductions()
{
    // The inner join drops items whose deduction type no longer exists. The empty period tells
    // standingItems that this text has no KIKAN_KUBUN parameter.
    standingItems(CDS_KYUYO_KOJO, u"SELECT S.KOJO_ID, S.KIN FROM T_SYAIN_KOJO S INNER JOIN T_KOJO K ON K.KOJO_ID = S.KOJO_ID"
                                  " WHERE S.SYAIN_ID = :SYAIN_ID ORDER BY %1, S.SYAIN_KOJO_ID"_s
                                      .arg(byKey() ? u"S.KOJO_ID"_s : u"K.KOJO_CD"_s),
                  "KOJO_ID", {});
}

void TDM_db_kyuyo::takeMonthlyAllowances()
{
    standingItems(CDS_TSUKI_TEATE,
                  u"SELECT S.TEATE_ID, S.KIN FROM T_SYAIN_TEATE S INNER JOIN T_TEATE T ON T.TEATE_ID = S.TEATE_ID"
                  " WHERE S.SYAIN_ID = :SYAIN_ID AND T.KIKAN_KUBUN = :KIKAN_KUBUN ORDER BY %1, S.SYAIN_TEATE_ID"_s
                      .arg(byKey() ? u"S.TEATE_ID"_s : u"T.TEATE_CD"_s),
                  "TEATE_ID", codes::words::PerMonth);
    // The rate is derived from the rows just replaced, and the day lines read it from a member, so
    // it has to be renewed before any line is calculated.
    TEATE_TANKA_TSUKI_CALC();
}

// Replaces all rows of a dataset with a guard's standing items. The select must return the type's
// key first and the amount second, and it must contain :KIKAN_KUBUN exactly when a period is
// passed. Entries typed by hand into the dataset are lost.
void TDM_db_kyuyo::standingItems(ds::ClientDataSet &d, const QString &select, const char *typeField,
                                 const QString &period)
{
    clearAll(d);
    fb::Query q(connection(), select);
    q.bind(u"SYAIN_ID"_s, F(CDS_KYUYO, "SYAIN_ID").value());
    if (!period.isEmpty()) q.bind(u"KIKAN_KUBUN"_s, period);
    q.exec();
    while (q.next()) {
        d.append();
        F(d, typeField).setValue(q.value(0));
        F(d, "KINGAKU").setValue(q.value(1));
        d.post();
    }
}

void TDM_db_kyuyo::takeJobAndDayAllowances()
{
    ds::ClientDataSet &d = CDS_TEATE_MEISAI;
    const ds::ClientDataSet &k = CDS_KYUYO;
    clearAll(d);
    const QVariant guard = F(k, "SYAIN_ID").value();
    const QDate from = F(k, "S_DATE").asDateTime().date(), to = F(k, "E_DATE").asDateTime().date();
    {
        // Amounts of the same date, site and allowance type are added into one line: 500 and 300
        // become a single line of 800. Customer and place are not part of the grouping, so MAX
        // picks one value of each for the line.
        PeriodQuery q(connection(),
                      u"SELECT A.MEISAI_DATE, MAX(A.CUST_ID), MAX(A.BASYO_ID), A.GENBA_ID, A.TEATE_ID, SUM(A.KINGAKU)"
                      " FROM T_KANSEI_TEATE A INNER JOIN T_TEATE T ON T.TEATE_ID = A.TEATE_ID"
                      " WHERE A.SYAIN_ID = :SYAIN_ID AND A.MEISAI_DATE >= :S_DATE AND A.MEISAI_DATE < :AFTER_E_DATE"
                      " GROUP BY A.MEISAI_DATE, A.GENBA_ID, A.TEATE_ID ORDER BY A.MEISAI_DATE, A.GENBA_ID, A.TEATE_ID"_s,
                      guard, from, to);
        while (q.next()) {
            d.append();
            F(d, "MEISAI_DATE").setValue(q.value(0));
            F(d, "CUST_ID").setValue(q.value(1));
            F(d, "BASYO_ID").setValue(q.value(2));
            F(d, "GENBA_ID").setValue(q.value(3));
            F(d, "TEATE_ID").setValue(q.value(4));
            F(d, "KINGAKU").setValue(q.value(5));
            F(d, "KUBUN").setValue(codes::words::PerJob);
            d.post();
        }
    }
    {
        // These allowances belong to a day and not to a job, so their lines carry no customer,
        // place or site.
        PeriodQuery q(connection(),
                      u"SELECT A.MEISAI_DATE, A.TEATE_ID, SUM(A.KINGAKU)"
                      " FROM T_KANSEI_TEATE_HI A INNER JOIN T_TEATE T ON T.TEATE_ID = A.TEATE_ID"
                      " WHERE A.SYAIN_ID = :SYAIN_ID AND A.MEISAI_DATE >= :S_DATE AND A.MEISAI_DATE < :AFTER_E_DATE"
                      " GROUP BY A.MEISAI_DATE, A.TEATE_ID ORDER BY A.MEISAI_DATE, A.TEATE_ID"_s,
                      guard, from, to);
        while (q.next()) {
            d.append();
            F(d, "MEISAI_DATE").setValue(q.value(0));
            F(d, "TEATE_ID").setValue(q.value(1));
            F(d, "KINGAKU").setValue(q.value(2));
            F(d, "KUBUN").setValue(codes::words::PerDay);
            d.post();
        }
    }
    // Runs only when the lines of both kinds are posted, since the sums of a date cover per-job
    // and per-day allowances together.
    TEATE_TANKA_HI_CALC();
    TEATE_TANKA_TSUKI_CALC();
}

void TDM_db_kyuyo::takeResults()
{
    ds::ClientDataSet &k = CDS_KYUYO, &m = CDS_KYUYO_MEISAI;
    const QVariant guard = F(k, "SYAIN_ID").value();
    // Only a statement with monthly basic pay takes its amount from the guard's record, and a
    // guard without a record gives null. For any other method KIHON_KIN_TSUKI is left as it is.
    if (F(k, "KIHON_HOU").asString() == u"月給"_s) {
        fb::Query q(connection(), u"SELECT GEKKYU FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"_s);
        q.bind(u"SYAIN_ID"_s, guard);
        q.exec();
        if (!k.isEditing()) k.edit();
        F(k, "KIHON_KIN_TSUKI").setValue(q.next() ? q.value(0) : QVariant());
    }
    clearAll(m);
    const QDate from = F(k, "S_DATE").asDateTime().date(), to = F(k, "E_DATE").asDateTime().date();
    QSet<QDate> worked;
    {
        PeriodQuery q(connection(), placementQuery(), guard, from, to);
        while (q.next()) {
            m.append();
            // Reading by name lets one placement column fill two fields, as K_KIHON_RITSU does.
            for (const auto &[column, field] : DayLineMapping)
                F(m, field).setValue(q.value(QString::fromLatin1(column)));
            // Both variants end in the same day-line field. For 隊員の日給 the field ZANGYO_RITSU
            // receives K_ZANGYO_RITSU, for a kind outside the list K_ZANGYO_RITSU_F.
            const QString suffix = guardPriced(q.value(u"K_CAL_KUBUN"_s).toString()) ? u"_RITSU"_s : u"_RITSU_F"_s;
            for (const char *p : Premiums) {
                const QString stem = QString::fromLatin1(p);
                m.fieldByName(stem + u"_RITSU"_s).setValue(q.value(u"K_"_s + stem + suffix));
            }
            // A cancelled placement still gets its line, but its day counts stay null.
            if (q.value(u"TYUSHI_FLG"_s).toString() != u"中止"_s)
                for (const char *c : DayCounts) F(m, c).setValue(q.value(QString::fromLatin1(c)));
            m.post();
            // Cancelled placements count here too, so their dates get no additional blank line
            // below.
            worked.insert(q.value(u"MEISAI_DATE"_s).toDateTime().date());
        }
    }
    // The check of the first day is needed to end the loop: an invalid QDate sorts before the
    // valid ones and addDays leaves it invalid, so d would never pass the last day.
    if (companyValue(u"KYOYO_HIKADO_OUT_FLG"_s).toString() == u"1"_s && from.isValid())
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            if (worked.contains(d)) continue;
            // A blank line carries nothing but its date, and it passes through the calculation
            // below like the others.
            m.append();
            F(m, "MEISAI_DATE").setValue(midnight(d));
            m.post();
        }
    // Must come before the loop, or KYUYO_MEISAI_CALC would return without calculating a single
    // line. The guard object in K_KANSEI_SYUKEI lowers the flag once more at the end, which
    // changes nothing.
    CalcStop = false;
    KYUYO_MEISAI_CALC_ROOP(&m);
}

void TDM_db_kyuyo::takeAdvances()
{
    ds::ClientDataSet &k = CDS_KYUYO, &a = CDS_KYUYO_KARIBARAI;
    clearAll(a);
    // The company setting decides whether advances count up to the day of payment or up to the end
    // of the period. Any other word, or none, means the end of the period.
    const QDateTime cut = companyValue(u"K_KARI_SHIMEBI"_s).toString() == u"給与支給日"_s
                              ? F(k, "HAKKO_DATE").asDateTime()
                              : F(k, "E_DATE").asDateTime();
    // Without a cut-off day the list stays empty, as the old rows are already gone.
    if (!cut.isValid()) return;
    const QString statement = openStatementKey();
    // Besides the open advances this takes those already settled by this very statement, so
    // aggregating a saved statement again does not lose them. There is no lower date limit: an
    // open advance from an earlier period is still collected.
    fb::Query q(connection(), u"SELECT KARI_ID, KARI_DATE, KINGAKU, MEIMOKU, BIKOU FROM T_KARIBARAI"
                              " WHERE SYAIN_ID = :SYAIN_ID AND KARI_DATE < :AFTER_CUT"
                              " AND (SEISAN_FLG IS NULL OR KYUYO_ID = :KYUYO_ID) ORDER BY KARI_DATE, KARI_ID"_s);
    q.bind(u"SYAIN_ID"_s, F(k, "SYAIN_ID").value());
    // The cut-off day itself is included: for 25 April the limit is 26 April at midnight.
    q.bind(u"AFTER_CUT"_s, midnight(cut.date().addDays(1)));
    q.bind(u"KYUYO_ID"_s, statement);
    q.exec();
    while (q.next()) {
        a.append();
        // Each line gets a newly drawn key of its own, while KARI_ID keeps the link to the
        // advance.
        F(a, "K_KARI_ID").setValue(m_dm.NEW_KEY(SQLSP_K_KARI_ID));
        F(a, "KYUYO_ID").setValue(statement);
        F(a, "KARI_ID").setValue(q.value(0));
        F(a, "KARI_DATE").setValue(q.value(1));
        F(a, "KINGAKU").setValue(q.value(2));
        F(a, "MEIMOKU").setValue(q.value(3));
        F(a, "BIKOU").setValue(q.value(4));
        a.post();
    }
}

// Counts the guard's day marks by kind and lets yotei::counters turn them into days, so what
// counts as paid leave is decided there and not in the query.
void TDM_db_kyuyo::takePaidLeave()
{
    ds::ClientDataSet &k = CDS_KYUYO;
    QHash<QString, int> marks;
    {
        PeriodQuery q(connection(),
                      u"SELECT YOTEI, COUNT(*) FROM T_YOTEI WHERE SYAIN_ID = :SYAIN_ID AND YOTEI_DATE >= :S_DATE"
                      " AND YOTEI_DATE < :AFTER_E_DATE GROUP BY YOTEI"_s,
                      F(k, "SYAIN_ID").value(), F(k, "S_DATE").asDateTime().date(), F(k, "E_DATE").asDateTime().date());
        while (q.next()) marks.insert(q.value(0).toString(), q.value(1).toInt());
    }
    const double days = yotei::counters(0, marks).paidLeave;
    if (!k.isEditing()) k.edit();
    // No paid leave is stored as null and not as 0. The count stays a double, so a fraction of a
    // day would not be cut off.
    F(k, "YUKYU_DAY").setValue(days == 0 ? QVariant() : QVariant(days));
}
