// The records of the guidance editors: a new plan's or record's defaults
// and copy, an opened plan's site refresh and an opened record's site, the
// content reading of a plan and the plan reading of a record.
#include "TDM_db_kyoiku.h"

#include "KyoikuRows.h"

#include "control/TDM_db_kansei.h"
#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

namespace {

// The one column list behind both copying a plan and reading content into one, so the two carry
// the same fields. Site, date and control link are left out on purpose of the callers, which treat
// them separately. S_SYAIN_ID is an id among the texts.
const QStringList &shidoKCopiedTexts()
{
    static const QStringList columns{u"TANTO_GYOMU"_s, u"SHIDO_JIKOU"_s, u"SHIDO_HOU"_s,
                                     u"S_SYAIN_ID"_s,  u"SHIDO_BASYO"_s, u"BIKOU"_s};
    return columns;
}

// Gives a null value for a closed or empty source, an unknown column or a null field. Callers
// assign the result without a test, so a value absent from the source clears the target's field
// instead of leaving the old one.
QVariant guidanceSourceValue(const ds::ClientDataSet &source, const QString &name)
{
    const ds::Field *f = source.isActive() && !source.isEmpty() ? source.findField(name) : nullptr;
    return f && !f->isNull() ? f->value() : QVariant();
}

// Only Browse is switched to edit; a dataset already inserting or editing keeps its state, so the
// methods below can call this repeatedly.
void guidanceEdit(ds::ClientDataSet &d)
{
    if (d.state() == ds::DataSetState::Browse) d.edit();
}

}

// Applies the defaults first and the copy second, so copied columns win. The plan itself is not
// posted here; it stays pending for the caller.
void TDM_db_kyoiku::SHIDO_K_NEW(const ShidoNewRecord &input)
{
    ds::ClientDataSet &plan = CDS_SHIDO_K;
    guidanceEdit(plan);
    if (input.shidoDate.isValid()) plan.fieldByName(u"SHIDO_DATE"_s).setValue(input.shidoDate);
    if (!input.genbaId.isEmpty()) plan.fieldByName(u"GENBA_ID"_s).setValue(input.genbaId);
    if (!input.kanseiId.isEmpty()) {
        plan.fieldByName(u"KANSEI_ID"_s).setValue(input.kanseiId);
        if (DM_db_kansei && DM_db_kansei->CDS_KANSEI_MEISAI.isActive())
            kyoiku::guardsFromPlacements(DM_db_kansei->CDS_KANSEI_MEISAI, CDS_SHIDO_K_SYAIN);
    }
    if (!input.copyFlg || !input.copySource) return;
    const ds::ClientDataSet &source = *input.copySource;
    guidanceEdit(plan);
    // Replaces the genbaId written above, and a source without a site clears it.
    plan.fieldByName(u"GENBA_ID"_s).setValue(guidanceSourceValue(source, u"GENBA_ID"_s));
    for (const QString &column : shidoKCopiedTexts())
        plan.fieldByName(column).setValue(guidanceSourceValue(source, column));
    // A plan linked to a control takes its targets from the control's placements, so those of the
    // copied plan are not added to them.
    if (!input.kanseiId.isEmpty()) return;
    const QVariant sourceId = guidanceSourceValue(source, u"SHIDO_K_ID"_s);
    if (sourceId.isNull()) return;
    kyoiku::addStoredGuards(connection(), CDS_SHIDO_K_SYAIN, u"T_SHIDO_K_SYAIN"_s, u"SHIDO_K_ID"_s, sourceId);
}

// GENBA_ID is not assigned here, so its change handler is called by hand, and the result is posted
// at once. A closed or empty plan is left alone.
void TDM_db_kyoiku::SHIDO_K_SITE_REFRESH()
{
    ds::ClientDataSet &plan = CDS_SHIDO_K;
    if (!plan.isActive() || plan.isEmpty()) return;
    guidanceEdit(plan);
    CDS_SHIDO_KGENBA_IDChange(plan.fieldByName(u"GENBA_ID"_s));
    plan.post();
}

// Overwrites the six columns even where the content is null; site, date and targets stay. The plan
// is left unposted.
void TDM_db_kyoiku::SHIDO_K_CONTENT_READ(const ds::ClientDataSet &content)
{
    ds::ClientDataSet &plan = CDS_SHIDO_K;
    guidanceEdit(plan);
    for (const QString &column : shidoKCopiedTexts())
        plan.fieldByName(column).setValue(guidanceSourceValue(content, column));
}

void TDM_db_kyoiku::SHIDO_J_NEW(const ShidoNewRecord &input)
{
    ds::ClientDataSet &record = CDS_SHIDO_J;
    guidanceEdit(record);
    if (input.shidoDate.isValid()) record.fieldByName(u"SHIDO_DATE"_s).setValue(input.shidoDate);
    if (!input.genbaId.isEmpty()) record.fieldByName(u"GENBA_ID"_s).setValue(input.genbaId);
    if (!input.kanseiId.isEmpty()) {
        record.fieldByName(u"KANSEI_ID"_s).setValue(input.kanseiId);
        ds::ClientDataSet *linked = DM_db_kansei ? &DM_db_kansei->CDS_KANSEI_SHIDO_K : nullptr;
        // Only a single linked plan is unambiguous enough to read: with none or with two, the
        // record keeps just the defaults set above.
        if (linked && linked->isActive() && linked->recordCount() == 1) {
            linked->first();
            // This overwrites the site given in the input with the plan's and replaces the
            // targets.
            SHIDO_K_READ(*linked);
        }
    }
    if (!input.copyFlg || !input.copySource) return;
    const ds::ClientDataSet &source = *input.copySource;
    guidanceEdit(record);
    // The site first: its event writes the place, which the source's then replaces.
    for (const QString &column : {u"GENBA_ID"_s, u"S_SYAIN_ID"_s, u"SHIDO_BASYO"_s, u"SHIDO_JIKOU"_s})
        record.fieldByName(column).setValue(guidanceSourceValue(source, column));
    // With a control link the source's targets stay out, so the rows read from the linked plan are
    // not mixed with them.
    if (!input.kanseiId.isEmpty()) return;
    const QVariant sourceId = guidanceSourceValue(source, u"SHIDO_J_ID"_s);
    if (sourceId.isNull()) return;
    kyoiku::addStoredGuards(connection(), CDS_SHIDO_J_SYAIN, u"T_SHIDO_J_SYAIN"_s, u"SHIDO_J_ID"_s, sourceId);
}

// Fetches code and name directly and does not assign GENBA_ID, so the site's event cannot replace
// the stored place. A null or unknown site clears both fields, since they start as null values.
void TDM_db_kyoiku::SHIDO_J_SITE_SHOW()
{
    ds::ClientDataSet &record = CDS_SHIDO_J;
    if (!record.isActive() || record.isEmpty()) return;
    QVariant code, name;
    const QVariant site = record.fieldByName(u"GENBA_ID"_s).value();
    if (!site.isNull()) {
        fb::Query q(connection(), u"SELECT GENBA_CD, GENBA_NAME FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"_s);
        q.bind(u"GENBA_ID"_s, site);
        q.exec();
        if (q.next()) {
            code = q.value(0);
            name = q.value(1);
        }
    }
    guidanceEdit(record);
    record.fieldByName(u"GENBA_CD"_s).setValue(code);
    record.fieldByName(u"GENBA_NAME"_s).setValue(name);
    record.post();
}

// Takes three columns from the plan and replaces the targets wholesale. The record's date, place
// and control link are not touched.
void TDM_db_kyoiku::SHIDO_K_READ(const ds::ClientDataSet &plan)
{
    ds::ClientDataSet &record = CDS_SHIDO_J;
    guidanceEdit(record);
    for (const QString &column : {u"GENBA_ID"_s, u"S_SYAIN_ID"_s, u"SHIDO_JIKOU"_s})
        record.fieldByName(column).setValue(guidanceSourceValue(plan, column));
    ds::ClientDataSet &targets = CDS_SHIDO_J_SYAIN;
    // A target row still being inserted or edited is dropped first, so that the deletion loop
    // starts from Browse.
    if (targets.state() != ds::DataSetState::Browse) targets.cancel();
    while (!targets.isEmpty()) {
        targets.first();
        targets.deleteRecord();
    }
    const QVariant planId = guidanceSourceValue(plan, u"SHIDO_K_ID"_s);
    // The rows come from the plan's target table but go into the record's own target dataset; a
    // plan without a key leaves the targets empty.
    if (!planId.isNull())
        kyoiku::addStoredGuards(connection(), targets, u"T_SHIDO_K_SYAIN"_s, u"SHIDO_K_ID"_s, planId);
    targets.first();
}
