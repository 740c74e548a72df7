// The write operations of TDM_db_kansei: one transaction each.

#include "TDM_db_kansei.h"

#include "KanseiRules.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"

namespace {

QString L(const char *name) { return QString::fromLatin1(name); }

QDateTime dayOnly(const QDateTime &d)
{
    return d.isValid() ? QDateTime(d.date(), QTime(0, 0)) : QDateTime();
}

QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Runs one statement with its values bound by name.
void run(fb::Connection &db, const QString &sql, const QVariantMap &values)
{
    fb::Query q(db, sql);
    for (auto it = values.begin(); it != values.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

}

bool TDM_db_kansei::runWrite(bool raiseFlags, const std::function<void()> &steps)
{
    fb::Connection &db = connection();
    if (db.inTransaction()) return false;
    try {
        fb::TransactionGuard tr(db);
        steps();
        tr.commit();
    } catch (const fb::FbError &) {
        return false;
    } catch (const ds::DataSetError &) {
        return false;
    } catch (const cp932::EncodeError &) {
        return false;
    }
    if (raiseFlags) FLG_MODIFY();
    return true;
}

// The placed count follows the rows the record holds, whatever another
// workstation did in between.
void TDM_db_kansei::recountPlacements(const QString &KANSEI_ID)
{
    run(connection(),
        QStringLiteral("UPDATE T_KANSEI SET HAICHI_SU = (SELECT COUNT(*) FROM T_KANSEI_MEISAI"
                       " WHERE KANSEI_ID = :KANSEI_ID) WHERE KANSEI_ID = :KANSEI_ID"),
        {{L("KANSEI_ID"), KANSEI_ID}});
}

bool TDM_db_kansei::KANSEI_GENBA_INSERT(const QDateTime &KANSEI_DATE, const QString &CUST_ID,
                                        const QString &C_SYOZOKU_ID, const QString &G_SYOZOKU_ID,
                                        const QString &GENBA_ID, const QString &BASYO_ID, const QVariant &YOTEI_SU,
                                        int HAICHI_SU, const QVariant &JOBAN, const QVariant &GEBAN,
                                        const QVariant &Y_SYUTSUDO_MIN)
{
    Q_UNUSED(HAICHI_SU)   // a new record holds no row yet
    return runWrite(true, [&]() {
        const QString key = m_dm.NEW_KEY(L("STR_GET_KANSEI_ID"));
        run(connection(),
            QStringLiteral("INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, C_SYOZOKU_ID, G_SYOZOKU_ID,"
                           " GENBA_ID, BASYO_ID, YOTEI_SU, HAICHI_SU, JOBAN, GEBAN, Y_SYUTSUDO_MIN) VALUES"
                           " (:KANSEI_ID, :KANSEI_DATE, :CUST_ID, :C_SYOZOKU_ID, :G_SYOZOKU_ID, :GENBA_ID,"
                           " :BASYO_ID, :YOTEI_SU, 0, :JOBAN, :GEBAN, :Y_SYUTSUDO_MIN)"),
            {{L("KANSEI_ID"), key}, {L("KANSEI_DATE"), dayOnly(KANSEI_DATE)}, {L("CUST_ID"), orNull(CUST_ID)},
             {L("C_SYOZOKU_ID"), orNull(C_SYOZOKU_ID)}, {L("G_SYOZOKU_ID"), orNull(G_SYOZOKU_ID)},
             {L("GENBA_ID"), orNull(GENBA_ID)}, {L("BASYO_ID"), orNull(BASYO_ID)}, {L("YOTEI_SU"), YOTEI_SU},
             {L("JOBAN"), JOBAN}, {L("GEBAN"), GEBAN}, {L("Y_SYUTSUDO_MIN"), Y_SYUTSUDO_MIN}});
        NEW_KANSEI_ID = key;
    });
}

bool TDM_db_kansei::KANSEI_SYAIN_INSERT(const QString &KANSEI_ID, const QString &SYAIN_ID,
                                        const QDateTime &MEISAI_DATE, const QString &SYOZOKU_ID,
                                        const QString &CUST_ID, const QString &C_SYOZOKU_ID,
                                        const QString &G_SYOZOKU_ID, const QString &GENBA_ID,
                                        const QString &BASYO_ID, const QString &MINARAI_FLG, const QVariant &JOBAN,
                                        const QVariant &GEBAN, int HAICHI_SU, int SORT_ID, bool WithTimes)
{
    Q_UNUSED(HAICHI_SU)   // counted from the rows instead
    return runWrite(true, [&]() {
        const QString key = m_dm.NEW_KEY(L("STR_GET_KANSEI_MEISAI_ID"));
        run(connection(),
            QStringLiteral("INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, SYOZOKU_ID,"
                           " CUST_ID, C_SYOZOKU_ID, G_SYOZOKU_ID, GENBA_ID, BASYO_ID, MINARAI_FLG, SORT_ID, JOBAN,"
                           " GEBAN) VALUES (:KANSEI_ID, :MEISAI_ID, :MEISAI_DATE, :SYAIN_ID, :SYOZOKU_ID, :CUST_ID,"
                           " :C_SYOZOKU_ID, :G_SYOZOKU_ID, :GENBA_ID, :BASYO_ID, :MINARAI_FLG, :SORT_ID, :JOBAN,"
                           " :GEBAN)"),
            {{L("KANSEI_ID"), KANSEI_ID}, {L("MEISAI_ID"), key}, {L("MEISAI_DATE"), dayOnly(MEISAI_DATE)},
             {L("SYAIN_ID"), orNull(SYAIN_ID)}, {L("SYOZOKU_ID"), orNull(SYOZOKU_ID)},
             {L("CUST_ID"), orNull(CUST_ID)}, {L("C_SYOZOKU_ID"), orNull(C_SYOZOKU_ID)},
             {L("G_SYOZOKU_ID"), orNull(G_SYOZOKU_ID)}, {L("GENBA_ID"), orNull(GENBA_ID)},
             {L("BASYO_ID"), orNull(BASYO_ID)}, {L("MINARAI_FLG"), orNull(MINARAI_FLG)},
             {L("SORT_ID"), qint64(SORT_ID)}, {L("JOBAN"), WithTimes ? JOBAN : QVariant()},
             {L("GEBAN"), WithTimes ? GEBAN : QVariant()}});
        recountPlacements(KANSEI_ID);
    });
}

bool TDM_db_kansei::KANSEI_SYAIN_DELETE(const QString &KANSEI_ID, const QString &MEISAI_ID)
{
    return runWrite(true, [&]() {
        run(connection(), QStringLiteral("DELETE FROM T_KANSEI_TEATE WHERE MEISAI_ID = :MEISAI_ID"),
            {{L("MEISAI_ID"), MEISAI_ID}});
        run(connection(), QStringLiteral("DELETE FROM T_KANSEI_MEISAI WHERE MEISAI_ID = :MEISAI_ID"),
            {{L("MEISAI_ID"), MEISAI_ID}});
        recountPlacements(KANSEI_ID);
    });
}

bool TDM_db_kansei::KANSEI_DELETE(const QString &KANSEI_ID)
{
    return runWrite(true, [&]() {
        for (const char *table : {"T_KANSEI_BETTO", "T_KANSEI_TEATE", "T_KANSEI_HAISYA", "T_KANSEI_MEISAI", "T_KANSEI"})
            run(connection(), QStringLiteral("DELETE FROM %1 WHERE KANSEI_ID = :KANSEI_ID").arg(L(table)),
                {{L("KANSEI_ID"), KANSEI_ID}});
    });
}

bool TDM_db_kansei::setMarks(const QString &column, const QString &mark, const QString &KANSEI_ID, bool present,
                             bool flags)
{
    // The present state is turned round: set when it is not there, cleared when it is.
    const QVariant value = present ? QVariant() : QVariant(mark);
    return runWrite(flags, [&]() {
        for (const char *table : {"T_KANSEI", "T_KANSEI_MEISAI"})
            run(connection(), QStringLiteral("UPDATE %1 SET %2 = :MARK WHERE KANSEI_ID = :KANSEI_ID").arg(L(table), column),
                {{L("MARK"), value}, {L("KANSEI_ID"), KANSEI_ID}});
    });
}

bool TDM_db_kansei::KANSEI_GENBA_TYUSHI(const QString &KANSEI_ID, bool IsCancelled)
{
    return setMarks(L("TYUSHI_FLG"), kansei::Cancelled, KANSEI_ID, IsCancelled, true);
}

bool TDM_db_kansei::KANSEI_GENBA_K_KAKUTEI(const QString &KANSEI_ID, bool IsConfirmed)
{
    return setMarks(L("K_KAKUTEI_FLG"), kansei::Confirmed, KANSEI_ID, IsConfirmed, true);
}

bool TDM_db_kansei::KANSEI_KAKUTEI(const QString &KANSEI_ID, bool IsConfirmed)
{
    return setMarks(L("K_KAKUTEI_FLG"), kansei::Confirmed, KANSEI_ID, IsConfirmed, false);
}

bool TDM_db_kansei::KANSEI_COMMIT()
{
    ds::ClientDataSet *const sets[] = {&CDS_KANSEI, &CDS_KANSEI_MEISAI, &CDS_KANSEI_HAISYA};
    bool applied = true;
    const bool ok = runWrite(false, [&]() {
        for (ds::ClientDataSet *d : sets) {
            if (!d->isActive()) continue;
            if (d->applyUpdates(0) > 0) {
                applied = false;
                throw fb::FbError(d->applyErrors().isEmpty() ? QString() : d->applyErrors().first().message);
            }
        }
    });
    if (!ok || !applied) return false;
    for (ds::ClientDataSet *d : sets)
        if (d->isActive()) d->mergeChangeLog();
    FLG_MODIFY();
    return true;
}

bool TDM_db_kansei::relate(const QString &table, const QString &keyColumn, const QString &key,
                           const QVariant &KANSEI_ID)
{
    return runWrite(false, [&]() {
        run(connection(), QStringLiteral("UPDATE %1 SET KANSEI_ID = :KANSEI_ID WHERE %2 = :KEY").arg(table, keyColumn),
            {{L("KANSEI_ID"), KANSEI_ID}, {L("KEY"), key}});
    });
}

bool TDM_db_kansei::KYOIKU_J_RELATION(const QString &KANSEI_ID, const QString &JISSHI_ID)
{
    return relate(L("T_KYOIKU_J"), L("JISSHI_ID"), JISSHI_ID, KANSEI_ID);
}

bool TDM_db_kansei::KYOIKU_J_RELATION_CUT(const QString &JISSHI_ID)
{
    return relate(L("T_KYOIKU_J"), L("JISSHI_ID"), JISSHI_ID, QVariant());
}

bool TDM_db_kansei::SHIDO_J_RELATION(const QString &KANSEI_ID, const QString &SHIDO_J_ID)
{
    return relate(L("T_SHIDO_J"), L("SHIDO_J_ID"), SHIDO_J_ID, KANSEI_ID);
}

bool TDM_db_kansei::SHIDO_J_RELATION_CUT(const QString &SHIDO_J_ID)
{
    return relate(L("T_SHIDO_J"), L("SHIDO_J_ID"), SHIDO_J_ID, QVariant());
}

bool TDM_db_kansei::SHIDO_K_RELATION(const QString &KANSEI_ID, const QString &SHIDO_K_ID)
{
    return relate(L("T_SHIDO_K"), L("SHIDO_K_ID"), SHIDO_K_ID, KANSEI_ID);
}

bool TDM_db_kansei::SHIDO_K_RELATION_CUT(const QString &SHIDO_K_ID)
{
    return relate(L("T_SHIDO_K"), L("SHIDO_K_ID"), SHIDO_K_ID, QVariant());
}

// ---------------------------------------------------------------------------
// Day marks

bool TDM_db_kansei::YOTEI_INSERT(const QString &SYAIN_ID, const QString &YOTEI, const QDateTime &YOTEI_DATE)
{
    return runWrite(true, [&]() {
        run(connection(),
            QStringLiteral("INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES (:SYAIN_ID, :YOTEI_DATE, :YOTEI)"),
            {{L("SYAIN_ID"), SYAIN_ID}, {L("YOTEI_DATE"), dayOnly(YOTEI_DATE)}, {L("YOTEI"), YOTEI}});
    });
}

bool TDM_db_kansei::YOTEI_DELETE(const QString &SYAIN_ID, const QDateTime &YOTEI_DATE)
{
    return runWrite(true, [&]() {
        run(connection(), QStringLiteral("DELETE FROM T_YOTEI WHERE SYAIN_ID = :SYAIN_ID AND YOTEI_DATE = :YOTEI_DATE"),
            {{L("SYAIN_ID"), SYAIN_ID}, {L("YOTEI_DATE"), dayOnly(YOTEI_DATE)}});
    });
}

bool TDM_db_kansei::YOTEI_CHANGE(const QString &SYAIN_ID, const QString &YOTEI, const QDateTime &YOTEI_DATE)
{
    return runWrite(true, [&]() {
        const QVariantMap day{{L("SYAIN_ID"), SYAIN_ID}, {L("YOTEI_DATE"), dayOnly(YOTEI_DATE)}};
        run(connection(), QStringLiteral("DELETE FROM T_YOTEI WHERE SYAIN_ID = :SYAIN_ID AND YOTEI_DATE = :YOTEI_DATE"),
            day);
        QVariantMap mark = day;
        mark.insert(L("YOTEI"), YOTEI);
        run(connection(),
            QStringLiteral("INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES (:SYAIN_ID, :YOTEI_DATE, :YOTEI)"),
            mark);
    });
}

// ---------------------------------------------------------------------------
// Placement patterns

namespace {
// Screen updates of a grid's dataset suspended while it lives.
struct ControlsDisabled {
    explicit ControlsDisabled(ds::ClientDataSet &d) : d(d) { d.disableControls(); }
    ~ControlsDisabled() { d.enableControls(); }
    ds::ClientDataSet &d;
};
}

// One row per guard of the bulk grid, in its order; a row still without a
// guard (the empty row being entered) is no pattern row.
void TDM_db_kansei::insertPatternRows(const QString &G_HAICHI_ID)
{
    ds::ClientDataSet &grid = CDS_KANSEI_MEISAI_IKKATSU;
    if (!grid.isActive()) return;
    const ControlsDisabled still(grid);
    static const char *const weekdays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    const QString worked = QStringLiteral("○");
    for (int pos = 0; pos < grid.visibleRowCount(); ++pos) {
        const QVariant guard = grid.valueAt(pos, grid.fieldByName(L("SYAIN_ID")));
        if (guard.isNull()) continue;
        QVariantMap row{{L("G_HAICHI_SUB_ID"), m_dm.NEW_KEY(L("STR_GET_G_HAICHI_SUB_ID"))},
                        {L("G_HAICHI_ID"), G_HAICHI_ID},
                        {L("SYAIN_ID"), guard},
                        {L("JOBAN"), grid.valueAt(pos, grid.fieldByName(L("JOBAN")))},
                        {L("GEBAN"), grid.valueAt(pos, grid.fieldByName(L("GEBAN")))}};
        for (const char *w : weekdays)
            row.insert(L(w), grid.valueAt(pos, grid.fieldByName(L(w))).toString() == worked ? QVariant(worked)
                                                                                              : QVariant());
        run(connection(),
            QStringLiteral("INSERT INTO T_G_HAICHI_SUB (G_HAICHI_SUB_ID, G_HAICHI_ID, SYAIN_ID, JOBAN, GEBAN, MON, TUE,"
                           " WED, THU, FRI, SAT, SUN) VALUES (:G_HAICHI_SUB_ID, :G_HAICHI_ID, :SYAIN_ID, :JOBAN,"
                           " :GEBAN, :MON, :TUE, :WED, :THU, :FRI, :SAT, :SUN)"),
            row);
    }
}

bool TDM_db_kansei::HAICHI_NEW_COMMIT(const QString &HAICHI_NAME, const QString &GENBA_ID)
{
    QString key;
    const bool ok = runWrite(false, [&]() {
        key = m_dm.NEW_KEY(L("STR_GET_G_HAICHI_ID"));
        run(connection(),
            QStringLiteral("INSERT INTO T_G_HAICHI (G_HAICHI_ID, GENBA_ID, HAICHI_NAME) VALUES (:G_HAICHI_ID,"
                           " :GENBA_ID, :HAICHI_NAME)"),
            {{L("G_HAICHI_ID"), key}, {L("GENBA_ID"), GENBA_ID}, {L("HAICHI_NAME"), HAICHI_NAME}});
        insertPatternRows(key);
    });
    if (ok) NEW_G_HAICHI_ID = key;
    return ok;
}

bool TDM_db_kansei::HAICHI_OVERWRITE_COMMIT(const QString &G_HAICHI_ID, const QString &HAICHI_NAME)
{
    return runWrite(false, [&]() {
        run(connection(), QStringLiteral("UPDATE T_G_HAICHI SET HAICHI_NAME = :HAICHI_NAME WHERE G_HAICHI_ID = :G_HAICHI_ID"),
            {{L("G_HAICHI_ID"), G_HAICHI_ID}, {L("HAICHI_NAME"), HAICHI_NAME}});
        run(connection(), QStringLiteral("DELETE FROM T_G_HAICHI_SUB WHERE G_HAICHI_ID = :G_HAICHI_ID"),
            {{L("G_HAICHI_ID"), G_HAICHI_ID}});
        insertPatternRows(G_HAICHI_ID);
    });
}

bool TDM_db_kansei::G_HAICHI_DELETE(const QString &G_HAICHI_ID)
{
    return runWrite(false, [&]() {
        for (const char *table : {"T_G_HAICHI", "T_G_HAICHI_SUB"})
            run(connection(), QStringLiteral("DELETE FROM %1 WHERE G_HAICHI_ID = :G_HAICHI_ID").arg(L(table)),
                {{L("G_HAICHI_ID"), G_HAICHI_ID}});
    });
}

// ---------------------------------------------------------------------------
// Time stamps

bool TDM_db_kansei::stamp(const char *column, const QString &MEISAI_ID, const QDateTime &value)
{
    // Whole seconds, as the board shows them.
    const QDateTime second = value.isValid() ? value.addMSecs(-value.time().msec()) : value;
    return runWrite(true, [&]() {
        run(connection(), QStringLiteral("UPDATE T_KANSEI_MEISAI SET %1 = :STAMP WHERE MEISAI_ID = :MEISAI_ID").arg(L(column)),
            {{L("STAMP"), second}, {L("MEISAI_ID"), MEISAI_ID}});
    });
}

bool TDM_db_kansei::DAKOKU_SYUTSUDO(const QString &MEISAI_ID, const QDateTime &value)
{
    return stamp("SYUTSUDO", MEISAI_ID, value);
}

bool TDM_db_kansei::DAKOKU_JOBAN(const QString &MEISAI_ID, const QDateTime &value)
{
    return stamp("JOBAN", MEISAI_ID, value);
}

bool TDM_db_kansei::DAKOKU_GEBAN(const QString &MEISAI_ID, const QDateTime &value)
{
    return stamp("GEBAN", MEISAI_ID, value);
}

bool TDM_db_kansei::D_KANSEI_IMPORT()
{
    ds::ClientDataSet &grid = CDS_KANSEI_IMPORT;
    struct Row {
        QString site, guard;
    };
    QList<Row> rows;
    if (grid.isActive()) {
        const ds::Field &site = grid.fieldByName(L("GENBA_ID")), &guard = grid.fieldByName(L("SYAIN_ID"));
        for (int pos = 0; pos < grid.visibleRowCount(); ++pos)
            rows << Row{grid.valueAt(pos, site).toString(), grid.valueAt(pos, guard).toString()};
    }
    const QDate day = D_KANSEI_DATE.date();
    return runWrite(true, [&]() {
        fb::Connection &db = connection();
        QString current, record;
        QVariantMap values;   // of the current record
        int position = 0;
        for (const Row &row : rows) {
            if (row.site != current) {
                current = row.site;
                position = 0;
                record.clear();
                if (!current.isEmpty()) {
                    fb::Query q(db, QStringLiteral("SELECT CUST_ID, SYOZOKU_ID, G_SYOZOKU_ID, BASYO_ID, HITSUYO_SU,"
                                                   " START_TIME, END_TIME, Y_SYUTSUDO_MIN FROM T_GENBA"
                                                   " WHERE GENBA_ID = :GENBA_ID"));
                    q.bind(L("GENBA_ID"), current);
                    q.exec();
                    QVariantList site(8);
                    if (q.next())
                        for (int i = 0; i < 8; ++i) site[i] = q.value(i);
                    q.close();
                    const kansei::DutyTimes shift = kansei::siteShift(day, site[5], site[6]);
                    record = m_dm.NEW_KEY(L("STR_GET_KANSEI_ID"));
                    values = {{L("KANSEI_ID"), record}, {L("KANSEI_DATE"), QDateTime(day, QTime(0, 0))},
                              {L("CUST_ID"), site[0]}, {L("C_SYOZOKU_ID"), site[1]}, {L("G_SYOZOKU_ID"), site[2]},
                              {L("GENBA_ID"), current}, {L("BASYO_ID"), site[3]}, {L("YOTEI_SU"), site[4]},
                              {L("JOBAN"), shift.on}, {L("GEBAN"), shift.off}, {L("Y_SYUTSUDO_MIN"), site[7]}};
                    run(db,
                        QStringLiteral("INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, C_SYOZOKU_ID,"
                                       " G_SYOZOKU_ID, GENBA_ID, BASYO_ID, YOTEI_SU, HAICHI_SU, JOBAN, GEBAN,"
                                       " Y_SYUTSUDO_MIN) VALUES (:KANSEI_ID, :KANSEI_DATE, :CUST_ID, :C_SYOZOKU_ID,"
                                       " :G_SYOZOKU_ID, :GENBA_ID, :BASYO_ID, :YOTEI_SU, 0, :JOBAN, :GEBAN,"
                                       " :Y_SYUTSUDO_MIN)"),
                        values);
                }
            }
            // A guard without a site has no record to join (the entry grid refuses it).
            if (row.guard.isEmpty() || record.isEmpty()) continue;
            ++position;
            fb::Query g(db, QStringLiteral("SELECT SYOZOKU_ID FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"));
            g.bind(L("SYAIN_ID"), row.guard);
            g.exec();
            const QVariant affiliation = g.next() ? g.value(0) : QVariant();
            g.close();
            run(db,
                QStringLiteral("INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, SYOZOKU_ID,"
                               " CUST_ID, C_SYOZOKU_ID, G_SYOZOKU_ID, GENBA_ID, BASYO_ID, SORT_ID, MINARAI_FLG,"
                               " JOBAN, GEBAN) VALUES (:KANSEI_ID, :MEISAI_ID, :MEISAI_DATE, :SYAIN_ID, :SYOZOKU_ID,"
                               " :CUST_ID, :C_SYOZOKU_ID, :G_SYOZOKU_ID, :GENBA_ID, :BASYO_ID, :SORT_ID, NULL,"
                               " :JOBAN, :GEBAN)"),
                {{L("KANSEI_ID"), record}, {L("MEISAI_ID"), m_dm.NEW_KEY(L("STR_GET_KANSEI_MEISAI_ID"))},
                 {L("MEISAI_DATE"), QDateTime(day, QTime(0, 0))}, {L("SYAIN_ID"), row.guard},
                 {L("SYOZOKU_ID"), affiliation}, {L("CUST_ID"), values.value(L("CUST_ID"))},
                 {L("C_SYOZOKU_ID"), values.value(L("C_SYOZOKU_ID"))},
                 {L("G_SYOZOKU_ID"), values.value(L("G_SYOZOKU_ID"))}, {L("GENBA_ID"), current},
                 {L("BASYO_ID"), values.value(L("BASYO_ID"))}, {L("SORT_ID"), position},
                 {L("JOBAN"), D_KANSEI_TIME_COPY ? values.value(L("JOBAN")) : QVariant()},
                 {L("GEBAN"), D_KANSEI_TIME_COPY ? values.value(L("GEBAN")) : QVariant()}});
            run(db, QStringLiteral("UPDATE T_KANSEI SET HAICHI_SU = :SU WHERE KANSEI_ID = :KANSEI_ID"),
                {{L("SU"), position}, {L("KANSEI_ID"), record}});
        }
    });
}

bool TDM_db_kansei::YOTEI_INSERT_DAYS(const QString &SYAIN_ID, const QString &YOTEI, const QList<QDateTime> &YOTEI_DATES)
{
    if (YOTEI_DATES.isEmpty()) return true;
    const auto insert = [&](const QDateTime &day) {
        run(connection(),
            QStringLiteral("INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES (:SYAIN_ID, :YOTEI_DATE, :YOTEI)"),
            {{L("SYAIN_ID"), SYAIN_ID}, {L("YOTEI_DATE"), dayOnly(day)}, {L("YOTEI"), YOTEI}});
    };
    if (runWrite(true, [&]() {
            for (const QDateTime &day : YOTEI_DATES) insert(day);
        }))
        return true;
    for (const QDateTime &day : YOTEI_DATES)
        if (!runWrite(true, [&]() { insert(day); })) return false;
    return true;
}
