/*
 * Saves a changed master record by running a list of UPDATE statements and then the pending
 * dataset edits in one transaction. The public methods supply the data: a list of Rewrite entries,
 * a map of argument values and the datasets to apply; rewriteAndApply does the database work for
 * them. Argument names tie these together, since the same text is both the SQL placeholder and the
 * key in the map. Failure comes back as false, with a reason in LastSaveFailure where there is one
 * to tell, and lookup copies are refreshed only after a successful save.
 */
#include "TDM_trigger.h"

#include "core/RecordWiring.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/LineRefusal.h"
#include "core/dataset/DataSetError.h"
#include "core/dataset/LineRule.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"

#include <QVariantMap>

#include <initializer_list>
#include <utility>
#include <vector>

// The constructor sets this only while it is null, and the destructor clears it only for the
// instance it points to, so a second object neither replaces nor clears the first.
TDM_trigger *DM_trigger = nullptr;

namespace {

// One rewrite: UPDATE table SET column = :argument, ... WHERE keyColumn = :keyColumn.
struct Rewrite {
    const char *table;
    std::vector<std::pair<const char *, const char *>> sets;   // column, argument
};

const char *const kCategory = "C_SYOZOKU_ID";

// The copies of a client, billing destination or site in the deployment,
// results and guidance tables: the category column of T_KANSEI_BETTO has its
// own name.
std::vector<Rewrite> transactionTables(std::vector<std::pair<const char *, const char *>> others)
{
    std::vector<Rewrite> out;
    for (const char *table : {"T_KANSEI", "T_KANSEI_MEISAI", "T_KANSEI_BETTO", "T_KANSEI_TEATE", "T_SHIDO_K", "T_SHIDO_J"}) {
        const bool betto = QLatin1String(table) == QLatin1String("T_KANSEI_BETTO");
        // Both column names take their value from the argument SYOZOKU_ID: T_KANSEI_BETTO gets
        // CUST_SYOZOKU_ID = :SYOZOKU_ID, the other five C_SYOZOKU_ID = :SYOZOKU_ID, so callers
        // pass a single value.
        Rewrite r{table, {{betto ? "CUST_SYOZOKU_ID" : kCategory, "SYOZOKU_ID"}}};
        r.sets.insert(r.sets.end(), others.begin(), others.end());
        out.push_back(std::move(r));
    }
    return out;
}

QVariant grouping(const QString &value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

}

TDM_trigger::TDM_trigger(QObject *parent) : TDM_trigger(*DM_db_m, parent) {}

TDM_trigger::TDM_trigger(TDM_db_m &dm, QObject *parent) : QObject(parent), m_dm(dm)
{
    if (!DM_trigger) DM_trigger = this;
}

TDM_trigger::~TDM_trigger()
{
    if (DM_trigger == this) DM_trigger = nullptr;
}

namespace {

// The common frame: rewrites where keyColumn = the key, then the datasets
// and CDS_LOG, all in one transaction.
bool rewriteAndApply(TDM_db_m &dm, const char *keyColumn, const QVariantMap &arguments,
                     const std::vector<Rewrite> &rewrites, std::initializer_list<ds::ClientDataSet *> dataSets)
{
    fb::Connection &db = dm.SQLC_DB;
    dm.LastSaveFailure = {};
    // A transaction already open belongs to other code, so this returns without discard, which
    // would roll it back; LastSaveFailure stays empty.
    if (db.inTransaction()) return false;
    // Why a save failed, as COMMIT_ALL tells it.
    auto discard = [&dm, &db](SaveFailure::Kind kind = SaveFailure::None, const QString &detail = QString()) {
        // CDS_LOG.open can throw before startTransaction, so there may be nothing to roll back.
        if (db.inTransaction()) db.rollback();
        // Only the log rows are dropped; the datasets being saved keep their pending edits for
        // another try.
        if (dm.CDS_LOG.isActive()) dm.CDS_LOG.cancelUpdates();
        if (kind != SaveFailure::None) dm.LastSaveFailure = {kind, detail};
        return false;
    };
    auto refused = [&discard](const ds::ClientDataSet &d) {
        // The reason is read before discard runs, because d may be CDS_LOG itself, whose updates
        // discard cancels.
        const SaveFailure why = TDM_db_m::failureOf(d);
        return discard(why.kind, why.detail);
    };
    const QString key = QLatin1String(keyColumn);
    try {
        if (!dm.CDS_LOG.isActive()) dm.CDS_LOG.open();
        db.startTransaction();
        for (const Rewrite &r : rewrites) {
            QStringList sets;
            for (const auto &[column, argument] : r.sets)
                sets << QStringLiteral("%1 = :%2").arg(QLatin1String(column), QLatin1String(argument));
            // Table and column names cannot be bound in SQL, so they are put into the text, while
            // values are bound below. The first statement of CUST_TRIGER reads UPDATE T_BASYO SET
            // SYOZOKU_ID = :SYOZOKU_ID WHERE CUST_ID = :CUST_ID.
            fb::Query q(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%3")
                                .arg(QLatin1String(r.table), sets.join(QStringLiteral(", ")), key));
            // A name missing from the map yields an invalid QVariant, the same as grouping gives
            // for an empty text, so each argument named in a Rewrite needs its entry in the
            // caller's map.
            for (const auto &[column, argument] : r.sets)
                q.bind(QLatin1String(argument), arguments.value(QLatin1String(argument)));
            q.bind(key, arguments.value(key));
            q.exec();
        }
        // Applied inside the same transaction as the rewrites, so one refused record undoes those
        // as well.
        for (ds::ClientDataSet *d : dataSets)
            if (d->applyUpdates(0) > 0) return refused(*d);
        if (dm.CDS_LOG.applyUpdates(0) > 0) return refused(dm.CDS_LOG);
        db.commit();
    } catch (const fb::FbError &e) {
        const SaveFailure why = TDM_db_m::failureOf(e);
        return discard(why.kind, why.detail);
    } catch (const ds::LineRefused &e) {
        // The rollback comes first, so the transaction is no longer open while lines::say runs.
        discard(SaveFailure::Shown);
        lines::say(e);
        return false;
    } catch (const ds::DataSetError &e) {
        return discard(SaveFailure::Error, e.message());
    } catch (const ds::Abort &) {
        // An abort leaves LastSaveFailure empty: the caller gets false without a reason.
        return discard();
    } catch (const cp932::EncodeError &e) {
        return discard(SaveFailure::Error, e.message());
    }
    // The change logs are merged only once the commit has succeeded; merged earlier, a failed
    // commit would lose track of which edits are still unsaved.
    for (ds::ClientDataSet *d : dataSets) d->mergeChangeLog();
    dm.CDS_LOG.mergeChangeLog();
    dm.CDS_LOG.emptyDataSet();
    return true;
}

}

// Runs eight updates keyed by CUST_ID: two masters and the six transaction tables. T_BASYO is
// rewritten too, which is why its lookup copy is refreshed along with the client's.
bool TDM_trigger::CUST_TRIGER(const QString &CUST_ID, const QString &SYOZOKU_ID)
{
    std::vector<Rewrite> rewrites{{"T_BASYO", {{"SYOZOKU_ID", "SYOZOKU_ID"}}},
                                  {"T_GENBA", {{"SYOZOKU_ID", "SYOZOKU_ID"}}}};
    for (Rewrite &r : transactionTables({})) rewrites.push_back(std::move(r));
    if (!rewriteAndApply(m_dm, "CUST_ID", {{QStringLiteral("CUST_ID"), CUST_ID},
                                           {QStringLiteral("SYOZOKU_ID"), grouping(SYOZOKU_ID)}},
                         rewrites, {&m_dm.CDS_CUSTMOR}))
        return false;
    wiring::refreshCopy(&TDM_db_lookup::CDS_T_CUSTMOR);
    wiring::refreshCopy(&TDM_db_lookup::CDS_T_BASYO);
    return true;
}

bool TDM_trigger::BASYO_TRIGER(const QString &CUST_ID, const QString &SYOZOKU_ID, const QString &BASYO_ID)
{
    // CUST_ID is a value to write here, not the key, so moving a billing destination to another
    // client takes its sites and transaction rows along.
    std::vector<Rewrite> rewrites{{"T_GENBA", {{"SYOZOKU_ID", "SYOZOKU_ID"}, {"CUST_ID", "CUST_ID"}}}};
    for (Rewrite &r : transactionTables({{"CUST_ID", "CUST_ID"}})) rewrites.push_back(std::move(r));
    if (!rewriteAndApply(m_dm, "BASYO_ID", {{QStringLiteral("CUST_ID"), grouping(CUST_ID)},
                                            {QStringLiteral("SYOZOKU_ID"), grouping(SYOZOKU_ID)},
                                            {QStringLiteral("BASYO_ID"), BASYO_ID}},
                         rewrites, {&m_dm.CDS_BASYO}))
        return false;
    wiring::refreshCopy(&TDM_db_lookup::CDS_T_BASYO);
    return true;
}

bool TDM_trigger::GENBA_TRIGER(const QString &CUST_ID, const QString &SYOZOKU_ID, const QString &BASYO_ID,
                               const QString &GENBA_ID, const QString &G_SYOZOKU_ID)
{
    std::vector<Rewrite> rewrites =
        transactionTables({{"CUST_ID", "CUST_ID"}, {"BASYO_ID", "BASYO_ID"}, {"G_SYOZOKU_ID", "G_SYOZOKU_ID"}});
    // T_KUJYO gets the two parent keys but no category, so it stays outside transactionTables.
    rewrites.push_back({"T_KUJYO", {{"CUST_ID", "CUST_ID"}, {"BASYO_ID", "BASYO_ID"}}});
    TDM_db_m &d = m_dm;
    // Checked before rewriteAndApply, so out-of-range amounts stop the save before any table is
    // rewritten.
    if (!d.GENBA_AMOUNTS_IN_RANGE()) return false;
    return rewriteAndApply(d, "GENBA_ID", {{QStringLiteral("CUST_ID"), grouping(CUST_ID)},
                                           {QStringLiteral("SYOZOKU_ID"), grouping(SYOZOKU_ID)},
                                           {QStringLiteral("BASYO_ID"), grouping(BASYO_ID)},
                                           {QStringLiteral("GENBA_ID"), GENBA_ID},
                                           {QStringLiteral("G_SYOZOKU_ID"), grouping(G_SYOZOKU_ID)}},
                           rewrites,
                           {&d.CDS_GENBA, &d.CDS_S_PATTERN, &d.CDS_K_PATTERN, &d.CDS_G_S_BETTO,
                            &d.CDS_G_S_BETTO_TSUKI, &d.CDS_G_K_TEATE});
}

// T_KANSEI_MEISAI and T_KANSEI_TEATE hold two groupings: SYOZOKU_ID is written here by SYAIN_ID,
// while C_SYOZOKU_ID is written by the other three methods, so neither save overwrites the other's
// column.
bool TDM_trigger::SYAIN_TRIGER(const QString &SYAIN_ID, const QString &SYOZOKU_ID)
{
    const std::vector<Rewrite> rewrites{{"T_KANSEI_MEISAI", {{"SYOZOKU_ID", "SYOZOKU_ID"}}},
                                        {"T_KANSEI_TEATE", {{"SYOZOKU_ID", "SYOZOKU_ID"}}},
                                        {"T_KANSEI_TEATE_HI", {{"SYOZOKU_ID", "SYOZOKU_ID"}}}};
    TDM_db_m &d = m_dm;
    if (!rewriteAndApply(d, "SYAIN_ID", {{QStringLiteral("SYAIN_ID"), SYAIN_ID},
                                         {QStringLiteral("SYOZOKU_ID"), grouping(SYOZOKU_ID)}},
                         rewrites,
                         {&d.CDS_SYAIN, &d.CDS_TAIYOBO, &d.CDS_SHIKAKU, &d.CDS_SYAIN_TEATE, &d.CDS_SYAIN_KOJO,
                          &d.CDS_SYAIN_G_SYOZOKU}))
        return false;
    wiring::refreshCopy(&TDM_db_lookup::CDS_T_SYAIN);
    return true;
}

#include "moc_TDM_trigger.cpp"
