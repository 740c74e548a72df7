// Advances: the edited advance with its events and log rows, the list and
// balance datasets, and the two writes of an advance.
#include "TDM_db_kyuyo.h"

#include "core/AmountCheck.h"
#include "core/RecordWiring.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/CodeTableFields.h"
#include "ui/CodeField.h"

using namespace Qt::StringLiterals;

namespace {

using D = TDM_db_lookup;

const QString advanceDay = u"yyyy/mm/dd"_s;

ds::FieldDef advanceRef(const QString &name) { return ds::text(name, 10); }
ds::FieldDef advanceDate(const QString &name) { return ds::dateTime(name).format(advanceDay); }
// Both the list and the balance take this field, and each has the KINGAKU column that it sums.
// Code outside the datasets finds the total by the name SUM_KINGAKU, so a rename has to reach
// those readers too.
ds::FieldDef advanceSum()
{
    return ds::aggregate(u"SUM_KINGAKU"_s, ds::AggregateKind::Sum, u"KINGAKU"_s).format(u",0"_s);
}

// A key of ten digits shown as its number ("0000000123" as "123").
QString advanceKeyText(const ds::Field &f, bool)
{
    // An empty key or one with other characters fails the conversion and is shown as stored. Only
    // the display changes; the field keeps its leading zeros.
    const QString key = f.asString();
    bool number = false;
    const qint64 n = key.toLongLong(&number);
    return number ? QString::number(n) : key;
}

// The settlement columns and the statement's month, carried unchanged.
QList<ds::FieldDef> settlementFields()
{
    return {ds::text(u"SEISAN_FLG"_s, 12), advanceRef(u"KYUYO_ID"_s), ds::text(u"KYUYO_NO"_s, 40),
            advanceDate(u"HAKKO_DATE"_s), ds::integer(u"KYUYO_Y"_s), ds::integer(u"KYUYO_M"_s),
            advanceDate(u"S_DATE"_s), advanceDate(u"E_DATE"_s)};
}

void dropAdvanceSortOnClose(ds::ClientDataSet &d)
{
    // Clearing the index fields at close means that a sort chosen for one opening is not carried
    // into the next.
    d.afterClose = [](ds::ClientDataSet &set) { set.setIndexFieldNames(QString()); };
}

void defineAll(ds::ClientDataSet &d, const QList<ds::FieldDef> &defs)
{
    for (const ds::FieldDef &def : defs) d.addField(def);
}

}

void setUpAdvances(TDM_db_kyuyo &dm)
{
    TDM_db_m &m = dm.dm();
    ds::ClientDataSet &k = dm.CDS_KARIBARAI;
    defineAll(k, {ds::text(u"KARI_ID"_s, 10).key().getText(&advanceKeyText),
                  advanceDate(u"KARI_DATE"_s).setText([&m](ds::Field &f, const QString &t) { m.DATE_SetText(f, t); }),
                  advanceRef(u"SYAIN_ID"_s).changed([&dm](ds::Field &) { dm.CDS_KARIBARAISYAIN_IDChange(); }),
                  advanceRef(u"SYOZOKU_ID"_s),
                  ds::number(u"KINGAKU"_s).format(u",0.##"_s).edit(u"0.##"_s),
                  ds::text(u"MEIMOKU"_s, 200), ds::text(u"BIKOU"_s, 400)});
    defineAll(k, settlementFields());
    CodeField::install(k, u"SYAIN_ID"_s, codefields::guardField());
    // SYAIN_CD and SYAIN_NAME are found through SYAIN_ID in the lookup copy of the guards, so the
    // edited advance itself holds only the guard's key.
    wiring::lookupsAtOpen(k, {{.name = "SYAIN_CD", .copy = &D::CDS_T_SYAIN, .keyFields = "SYAIN_ID",
                               .lookupKeyFields = "SYAIN_ID", .resultField = "SYAIN_CD", .size = 10},
                              {.name = "SYAIN_NAME", .copy = &D::CDS_T_SYAIN, .keyFields = "SYAIN_ID",
                               .lookupKeyFields = "SYAIN_ID", .resultField = "SYAIN_NAME", .size = 80}});
    m.setKeyOnNewRecord(k, u"KARI_ID"_s, TDM_db_kyuyo::SQLSP_KARI_ID);
    dm.DSP_KARIBARAI.beforeUpdateRecord = [&dm](const ds::UpdateRow &row, ds::UpdateKind kind) {
        dm.DSP_KARIBARAIBeforeUpdateRecord(row, kind);
    };

    ds::ClientDataSet &q = dm.CDS_Q_KARIBARAI;
    defineAll(q, {advanceRef(u"KARI_ID"_s), advanceDate(u"KARI_DATE"_s), advanceRef(u"SYAIN_ID"_s),
                  ds::text(u"SYAIN_CD"_s, 10), ds::text(u"SYAIN_NAME"_s, 80), advanceRef(u"SYOZOKU_ID"_s),
                  ds::text(u"SYOZOKU_CD"_s, 10), ds::text(u"SYOZOKU_NAME"_s, 80),
                  ds::number(u"KINGAKU"_s).format(u",0"_s).edit(u"0"_s), ds::text(u"MEIMOKU"_s, 200),
                  ds::text(u"BIKOU"_s, 400)});
    defineAll(q, settlementFields());
    defineAll(q, {ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer), advanceSum()});
    dropAdvanceSortOnClose(q);

    ds::ClientDataSet &z = dm.CDS_KARIBARAI_ZANDAKA;
    defineAll(z, {advanceRef(u"SYAIN_ID"_s), ds::text(u"SYAIN_CD"_s, 10), ds::text(u"SYAIN_NAME"_s, 80),
                  advanceRef(u"SYOZOKU_ID"_s), ds::text(u"SYOZOKU_CD"_s, 10), ds::text(u"SYOZOKU_NAME"_s, 80),
                  ds::integer(u"KARI_SU"_s), ds::number(u"KINGAKU"_s).format(u",0"_s).edit(u"0"_s),
                  ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer), advanceSum()});
    dropAdvanceSortOnClose(z);
}

// Keeps SYOZOKU_ID in step with the chosen guard, replacing whatever stood there. With no guard, a
// closed lookup copy, or a guard without an affiliation, the field is cleared, so the affiliation
// of the guard chosen before cannot remain.
void TDM_db_kyuyo::CDS_KARIBARAISYAIN_IDChange()
{
    ds::ClientDataSet &k = CDS_KARIBARAI;
    const QString guard = k.fieldByName(u"SYAIN_ID"_s).asString();
    QVariant affiliation;
    if (!guard.isEmpty() && DM_db_lookup && DM_db_lookup->CDS_T_SYAIN.isActive())
        affiliation = DM_db_lookup->CDS_T_SYAIN.lookup(u"SYAIN_ID"_s, guard, u"SYOZOKU_ID"_s);
    ds::Field &f = k.fieldByName(u"SYOZOKU_ID"_s);
    if (affiliation.isNull() || affiliation.toString().isEmpty()) f.clear();
    else f.setValue(affiliation);
}

// Writes one log row for each advance that applyUpdates sends, inside the transaction opened by
// KARIBARAI_COMMIT. The guard's name is read from T_SYAIN by key, not from the lookup copy; if no
// guard is found the name stays empty and the log row is still written.
void TDM_db_kyuyo::DSP_KARIBARAIBeforeUpdateRecord(const ds::UpdateRow &row, ds::UpdateKind kind)
{
    QString name;
    fb::Query q(connection(), u"SELECT SYAIN_NAME FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"_s);
    // The guard as written (as read, for a deleted row).
    q.bind(u"SYAIN_ID"_s, kind == ds::UpdateKind::Delete ? row.oldValue(u"SYAIN_ID"_s) : row.newValue(u"SYAIN_ID"_s));
    q.exec();
    if (q.next()) name = q.value(0).toString();
    q.close();
    const QString state = kind == ds::UpdateKind::Insert   ? u"新規"_s
                          : kind == ds::UpdateKind::Delete ? u"削除"_s
                                                           : u"編集"_s;
    m_dm.ADD_LOG(AdvanceLogTable, row.value(u"KARI_ID"_s).toString(), QString(), state, name + u"　"_s);
}

// Checks the amounts before a transaction is opened, so a value out of range ends the save with
// nothing sent to the database and the edits still pending.
bool TDM_db_kyuyo::KARIBARAI_COMMIT()
{
    if (!amounts::allInRange({&CDS_KARIBARAI}, [this](const ds::Field &f, const amounts::Row &row) { return amountName(f, row); })) return false;
    // applyUpdates(0) tolerates no error and returns how many it met, so one refused row is enough
    // to make the whole transaction report failure.
    const bool ok = m_dm.LOGGED_TRANSACTION([this] { return CDS_KARIBARAI.applyUpdates(0) == 0; });
    // Until the commit the advance stays pending, so a failed save can be retried.
    if (ok) CDS_KARIBARAI.mergeChangeLog();
    return ok;
}

// Deletes straight in the table and not through CDS_KARIBARAI, so the update hook does not run and
// the log row is written here. The caller has to refresh the list itself.
bool TDM_db_kyuyo::KARIBARAI_DELETE(const QString &KARI_ID)
{
    const ds::ClientDataSet &l = CDS_Q_KARIBARAI;
    // The name comes from the list's current row, so the list must stand on the advance given by
    // KARI_ID. A closed or empty list gives an empty name.
    const QString name = l.isActive() && !l.isEmpty() ? l.fieldByName(u"SYAIN_NAME"_s).asString() : QString();
    return m_dm.LOGGED_TRANSACTION([&] {
        // A settled advance stays: the statement that settled it still deducts it.
        fb::Query del(connection(), u"DELETE FROM T_KARIBARAI WHERE KARI_ID = :KARI_ID AND SEISAN_FLG IS NULL"_s);
        del.bind(u"KARI_ID"_s, KARI_ID);
        del.exec();
        // No affected row means that the advance is settled or already gone. Returning before
        // ADD_LOG keeps a deletion that did not happen out of the log.
        if (del.rowsAffected() != 1) return false;
        m_dm.ADD_LOG(AdvanceLogTable, KARI_ID, QString(), u"削除"_s, name);
        return true;
    });
}
