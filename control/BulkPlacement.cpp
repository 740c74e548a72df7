/*
 * Places guards on one site's control records for each day of a range. guardsOf reads the guards
 * and their weekdays from a grid; run then finds or creates the record of each day, adds the
 * guards whom the rules admit and commits day by day. GuardStates is read once before the loop and
 * answers the per-guard rules from memory. The three data sets of TDM_db_kansei are shared working
 * state: each day reopens them, and run closes them at its end.
 */
#include "BulkPlacement.h"

#include "KanseiRules.h"
#include "PlacementGuards.h"
#include "TDM_db_kansei.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"

#include <QHash>

#include <optional>
#include <QScopeGuard>
#include <QSet>

using namespace Qt::StringLiterals;

namespace bulk {

namespace {

QVariant V(ds::ClientDataSet &d, const char *f) { return d.fieldByName(QString::fromLatin1(f)).value(); }
void set(ds::ClientDataSet &d, const char *f, const QVariant &v) { d.fieldByName(QString::fromLatin1(f)).setValue(v); }

QTime timeOf(const QVariant &v) { return v.isNull() ? QTime() : v.toDateTime().time(); }

// The guard's time on the record's day; off-duty one day later when the
// on-duty time is later.
QVariant onDay(const QDate &d, const QVariant &time)
{
    return time.isNull() ? QVariant() : QVariant(QDateTime(d, timeOf(time)));
}

// The sets are reopened because a new parameter takes effect on opening. An empty id, meaning no
// record was found, leaves run to append one.
void openChain(TDM_db_kansei &k, const QString &KANSEI_ID)
{
    for (ds::ClientDataSet *d : {&k.CDS_KANSEI, &k.CDS_KANSEI_MEISAI, &k.CDS_KANSEI_HAISYA}) {
        d->close();
        d->setParam(QStringLiteral("KANSEI_ID"), KANSEI_ID);
        d->open();
    }
}

// What the run knows of the guards before it starts: leaving dates, locked
// pay periods, day marks and placements of the days of the run (the rules of
// control/PlacementGuards.h, read once instead of once per guard and day).
struct GuardStates {
    // Guards without a leaving date have no entry, which retired() reads as still employed.
    QHash<QString, QDate> leaving;
    QHash<QString, QList<QPair<QDate, QDate>>> payLocked;
    QSet<QPair<QString, QDate>> dayOff;
    // A snapshot from before the run: placements the run adds are not entered. Each day is visited
    // once, and run keeps its own list against duplicates within the day.
    QHash<QPair<QString, QDate>, QSet<QString>> placedIn;   // guard and day -> KANSEI_IDs

    GuardStates(fb::Connection &db, const QDate &first, const QDate &last)
    {
        // The range is half open, so times during the last day are included: 1 to 3 June becomes
        // from 1 June 00:00 up to, but not including, 4 June 00:00.
        const QDateTime from(first, QTime(0, 0)), to(last.addDays(1), QTime(0, 0));
        {
            fb::Query q(db, QStringLiteral("SELECT SYAIN_ID, TAISYA FROM T_SYAIN WHERE TAISYA IS NOT NULL"));
            q.exec();
            while (q.next()) leaving.insert(q.value(0).toString(), q.value(1).toDateTime().date());
        }
        // Fetches pay periods that overlap the run, not just those inside it. If the lock is not
        // in use the map stays empty and payLock() is false throughout.
        if (placement::payLockInUse(db)) {
            fb::Query q(db, QStringLiteral("SELECT SYAIN_ID, S_DATE, E_DATE FROM T_KYUYO WHERE LOCK_FLG IS NOT NULL"
                                           " AND S_DATE < :TO AND E_DATE >= :FROM"));
            q.bind(QStringLiteral("FROM"), from);
            q.bind(QStringLiteral("TO"), to);
            q.exec();
            while (q.next())
                payLocked[q.value(0).toString()] << qMakePair(q.value(1).toDateTime().date(), q.value(2).toDateTime().date());
        }
        {
            fb::Query q(db, QStringLiteral("SELECT SYAIN_ID, YOTEI_DATE FROM T_YOTEI WHERE YOTEI_DATE >= :FROM"
                                           " AND YOTEI_DATE < :TO"));
            q.bind(QStringLiteral("FROM"), from);
            q.bind(QStringLiteral("TO"), to);
            q.exec();
            while (q.next()) dayOff.insert({q.value(0).toString(), q.value(1).toDateTime().date()});
        }
        {
            fb::Query q(db, QStringLiteral("SELECT SYAIN_ID, MEISAI_DATE, KANSEI_ID FROM T_KANSEI_MEISAI"
                                           " WHERE MEISAI_DATE >= :FROM AND MEISAI_DATE < :TO"));
            q.bind(QStringLiteral("FROM"), from);
            q.bind(QStringLiteral("TO"), to);
            q.exec();
            while (q.next()) placedIn[{q.value(0).toString(), q.value(1).toDateTime().date()}].insert(q.value(2).toString());
        }
    }
    // The leaving date itself already counts as retired: with 15 March, the 14th is still allowed
    // and the 15th is not.
    bool retired(const QString &guard, const QDate &d) const
    {
        const auto it = leaving.constFind(guard);
        return it != leaving.constEnd() && d >= *it;
    }
    // Both ends of a locked period belong to it.
    bool payLock(const QString &guard, const QDate &d) const
    {
        for (const auto &p : payLocked.value(guard))
            if (p.first <= d && d <= p.second) return true;
        return false;
    }
    bool marked(const QString &guard, const QDate &d) const { return dayOff.contains({guard, d}); }
    // Being placed in the given record alone is no conflict. For record A, the set {A} gives
    // false, while {B} and {A, B} give true.
    bool placedElsewhere(const QString &guard, const QDate &d, const QString &kanseiId) const
    {
        const QSet<QString> records = placedIn.value({guard, d});
        return !records.isEmpty() && !(records.size() == 1 && records.contains(kanseiId));
    }
};

// An edit still open is cancelled before the pending changes are dropped. Closed sets are skipped,
// so this can be called at any stage of the run.
void discard(TDM_db_kansei &k)
{
    for (ds::ClientDataSet *d : {&k.CDS_KANSEI, &k.CDS_KANSEI_MEISAI, &k.CDS_KANSEI_HAISYA}) {
        if (!d->isActive()) continue;
        d->cancel();
        d->cancelUpdates();
    }
}

}

QList<Guard> guardsOf(ds::ClientDataSet &grid)
{
    // Sunday comes first to match the weekday index that run computes.
    static const char *const days[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    QList<Guard> out;
    if (!grid.isActive()) return out;
    const int at = grid.recNo();
    {
        // The inner block ends the freeze only after the cursor is back on its old row, so
        // attached controls do not follow the walk.
        const ds::ControlsFrozen frozen(grid);
        for (grid.first(); !grid.eof(); grid.next()) {
            Guard g;
            g.SYAIN_ID = V(grid, "SYAIN_ID").toString();
            g.JOBAN = V(grid, "JOBAN");
            g.GEBAN = V(grid, "GEBAN");
            // Only the exact mark "○" means a working day; other text or an empty cell does not.
            for (int i = 0; i < 7; ++i) g.days[i] = V(grid, days[i]).toString() == u"○"_s;
            if (!g.SYAIN_ID.isEmpty()) out << g;
        }
        if (at > 0) grid.moveTo(at);
    }
    return out;
}

// Matches site, day and both times exactly, so the same site with another shift counts as a
// different record. Among duplicates the lowest KANSEI_ID is taken; an empty string means none.
QString existingRecord(TDM_db_kansei &k, const QString &GENBA_ID, const QDateTime &JOBAN, const QDateTime &GEBAN)
{
    fb::Query q(k.connection(), QStringLiteral("SELECT FIRST 1 KANSEI_ID FROM T_KANSEI WHERE GENBA_ID = :GENBA_ID"
                                               " AND KANSEI_DATE = :KANSEI_DATE AND JOBAN = :JOBAN AND GEBAN = :GEBAN"
                                               " ORDER BY KANSEI_ID"));
    q.bind(QStringLiteral("GENBA_ID"), GENBA_ID);
    q.bind(QStringLiteral("KANSEI_DATE"), QDateTime(JOBAN.date(), QTime(0, 0)));
    q.bind(QStringLiteral("JOBAN"), JOBAN);
    q.bind(QStringLiteral("GEBAN"), GEBAN);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// Days are committed one at a time, so after Failed or Cancelled the earlier days stay saved. An
// empty or invalid range does nothing and returns Completed.
Outcome run(TDM_db_kansei &k, const Input &in, const std::function<bool(int)> &afterDay)
{
    fb::Connection &db = k.connection();
    // Runs on each way out, exceptions included, and drops unsaved changes before closing the
    // sets.
    const auto close = qScopeGuard([&k] {
        discard(k);
        for (ds::ClientDataSet *d : {&k.CDS_KANSEI, &k.CDS_KANSEI_MEISAI, &k.CDS_KANSEI_HAISYA}) d->close();
    });
    QString custId;
    {
        fb::Query q(db, QStringLiteral("SELECT CUST_ID FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), in.GENBA_ID);
        q.exec();
        if (q.next()) custId = q.value(0).toString();
    }
    const GuardStates states(db, in.first, in.last);
    // The setting belongs to the shared module, so it is switched off just for the run and the
    // caller's value is put back even after an exception.
    const bool savedTimeCopy = k.KANSEI_SUB_TIME_COPY;
    k.KANSEI_SUB_TIME_COPY = false;
    const auto restore = qScopeGuard([&k, savedTimeCopy] { k.KANSEI_SUB_TIME_COPY = savedTimeCopy; });
    int done = 0;
    for (QDate d = in.first; d.isValid() && d <= in.last; d = d.addDays(1)) {
        const QDateTime on(d, in.JOBAN);
        // An off-duty time earlier than the on-duty time falls on the next day: 22:00 to 06:00 on
        // 3 June ends on 4 June at 06:00. Equal times stay on the same day.
        const QDateTime off = in.JOBAN > in.GEBAN ? QDateTime(d.addDays(1), in.GEBAN) : QDateTime(d, in.GEBAN);
        const QDateTime day(d, QTime(0, 0));
        // Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 0 and keeps the
        // others.
        const int weekday = d.dayOfWeek() % 7;
        bool anyWorks = false;
        // A day on which none of the guards works is skipped before a record could be created for
        // it.
        for (const Guard &g : in.guards) anyWorks = anyWorks || g.days[weekday];
        // A billing-locked day is left as it is, like a confirmed record.
        const bool lockedDay = anyWorks && placement::S_LOCK_CHK(db, in.GENBA_ID, day);
        if (anyWorks && !lockedDay) {
            const QString found = existingRecord(k, in.GENBA_ID, on, off);
            // The day's new keys are drawn in one transaction of their own (one commit, not one per key).
            std::optional<fb::TransactionGuard> keys(std::in_place, db);
            openChain(k, found);
            ds::ClientDataSet &r = k.CDS_KANSEI, &m = k.CDS_KANSEI_MEISAI;
            bool leave = false;
            if (found.isEmpty()) {
                r.append();
                set(r, "KANSEI_DATE", day);
                if (!custId.isEmpty()) set(r, "CUST_ID", custId);
                set(r, "GENBA_ID", in.GENBA_ID);
                set(r, "YOTEI_SU", in.YOTEI_SU);
                set(r, "Y_SYUTSUDO_MIN", in.Y_SYUTSUDO_MIN);
                set(r, "JOBAN", on);
                set(r, "GEBAN", off);
                set(r, "BIKOU", in.BIKOU.isEmpty() ? QVariant() : QVariant(in.BIKOU));
                // The record is posted before any placement is added; its KANSEI_ID is read back
                // below.
                r.post();
            } else {
                // An existing record that is confirmed or marked as billed is left unchanged.
                leave = !V(r, "K_KAKUTEI_FLG").toString().isEmpty()
                        || placement::billingMarked(db, V(r, "S_SUMI_FLG"));
            }
            if (!leave) {
                const QString kanseiId = V(r, "KANSEI_ID").toString();
                QStringList placed;
                // Starting at -1 gives the first placement of an empty record SORT_ID 0. Null
                // counts as 0, so existing values 0, 1 and null lead to 2 next.
                int lastSort = -1;
                for (m.first(); !m.eof(); m.next()) {
                    placed << V(m, "SYAIN_ID").toString();
                    const QVariant s = V(m, "SORT_ID");
                    lastSort = std::max(lastSort, s.isNull() ? 0 : s.toInt());
                }
                for (const Guard &g : in.guards) {
                    // The list holds the guards already in the record and those added in this
                    // pass, so a guard occurring twice in the input is placed once.
                    if (!g.days[weekday] || placed.contains(g.SYAIN_ID)) continue;
                    // Retirement and a pay lock cannot be overridden, unlike the next two rules,
                    // which the caller's flags can lift.
                    if (states.retired(g.SYAIN_ID, d) || states.payLock(g.SYAIN_ID, d)) continue;
                    if (!in.evenOnDayOff && states.marked(g.SYAIN_ID, d)) continue;
                    if (!in.evenIfPlaced && states.placedElsewhere(g.SYAIN_ID, d, kanseiId)) continue;
                    // One placement row: the next SORT_ID, the guard's own times on the day.
                    m.append();
                    set(m, "SYAIN_ID", g.SYAIN_ID);
                    set(m, "SORT_ID", ++lastSort);
                    const QVariant gOn = onDay(d, g.JOBAN);
                    // The guard's own times may cross midnight even if the site's do not: 20:00 to
                    // 05:00 moves the end to the next day. If either time is null, nothing is
                    // moved.
                    QVariant gOff = onDay(d, g.GEBAN);
                    if (!gOn.isNull() && !gOff.isNull() && gOn.toDateTime() > gOff.toDateTime())
                        gOff = gOff.toDateTime().addDays(1);
                    set(m, "JOBAN", gOn);
                    set(m, "GEBAN", gOff);
                    m.post();
                    placed << g.SYAIN_ID;
                }
                // The key transaction is committed and its guard destroyed before KANSEI_COMMIT()
                // starts. Discarding the day afterwards does not undo that commit.
                keys->commit();
                keys.reset();
                // The count covers existing and new placements. A new record whose guards were all
                // turned down has none and is dropped instead of being saved empty.
                if (m.recordCount() > 0) {
                    r.edit();
                    set(r, "HAICHI_SU", m.recordCount());
                    r.post();
                    if (!k.KANSEI_COMMIT()) return Outcome::Failed;
                } else {
                    discard(k);
                }
            }
            // Leaves no pending change behind for the next day, also when the record was left
            // alone.
            discard(k);
        }
        // Skipped days count too, so the number passed to afterDay reaches the full number of
        // days.
        ++done;
        // A stop requested after the last day still returns Completed, as no day was left out.
        if (afterDay && !afterDay(done)) return d == in.last ? Outcome::Completed : Outcome::Cancelled;
    }
    return Outcome::Completed;
}

}
