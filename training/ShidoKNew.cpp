// The guidance plan editor's record: a new plan's defaults and copy, the
// site refresh of an opened plan, the content reading.
#include "TDM_db_kyoiku.h"

#include "KyoikuRows.h"

#include "control/TDM_db_kansei.h"

using namespace Qt::StringLiterals;

namespace {

// Columns shared by plan copy and content reading. Site, date, control link and key are not among
// them, so reading a content leaves those fields alone.
const QStringList &shidoKCopiedTexts()
{
    static const QStringList columns{u"TANTO_GYOMU"_s, u"SHIDO_JIKOU"_s, u"SHIDO_HOU"_s,
                                     u"S_SYAIN_ID"_s,  u"SHIDO_BASYO"_s, u"BIKOU"_s};
    return columns;
}

// Returns null for a closed or empty source, an absent column or a null field. Callers write the
// result regardless, so a missing value clears the plan's field.
QVariant shidoKSourceValue(const ds::ClientDataSet &source, const QString &name)
{
    const ds::Field *f = source.isActive() && !source.isEmpty() ? source.findField(name) : nullptr;
    return f && !f->isNull() ? f->value() : QVariant();
}

// Acts only in Browse, so an insert or edit already under way goes on.
void shidoKEdit(ds::ClientDataSet &d)
{
    if (d.state() == ds::DataSetState::Browse) d.edit();
}

}

// Explicit inputs are applied first, then the copy, whose site replaces the one from
// input.genbaId. The plan is not posted here.
void TDM_db_kyoiku::SHIDO_K_NEW(const ShidoNewRecord &input)
{
    ds::ClientDataSet &plan = CDS_SHIDO_K;
    shidoKEdit(plan);
    if (input.shidoDate.isValid()) plan.fieldByName(u"SHIDO_DATE"_s).setValue(input.shidoDate);
    if (!input.genbaId.isEmpty()) plan.fieldByName(u"GENBA_ID"_s).setValue(input.genbaId);
    if (!input.kanseiId.isEmpty()) {
        plan.fieldByName(u"KANSEI_ID"_s).setValue(input.kanseiId);
        // Placements are read only if the control data module exists and its detail set is open;
        // otherwise the link is set without guards.
        if (DM_db_kansei && DM_db_kansei->CDS_KANSEI_MEISAI.isActive())
            kyoiku::guardsFromPlacements(DM_db_kansei->CDS_KANSEI_MEISAI, CDS_SHIDO_K_SYAIN);
    }
    if (!input.copyFlg || !input.copySource) return;
    const ds::ClientDataSet &source = *input.copySource;
    shidoKEdit(plan);
    plan.fieldByName(u"GENBA_ID"_s).setValue(shidoKSourceValue(source, u"GENBA_ID"_s));
    for (const QString &column : shidoKCopiedTexts())
        plan.fieldByName(column).setValue(shidoKSourceValue(source, column));
    // A plan with a control record takes its guards from the placements, so the source's stored
    // targets are not added.
    if (!input.kanseiId.isEmpty()) return;
    const QVariant sourceId = shidoKSourceValue(source, u"SHIDO_K_ID"_s);
    if (sourceId.isNull()) return;
    kyoiku::addStoredGuards(connection(), CDS_SHIDO_K_SYAIN, u"T_SHIDO_K_SYAIN"_s, u"SHIDO_K_ID"_s, sourceId);
}

void TDM_db_kyoiku::SHIDO_K_SITE_REFRESH()
{
    ds::ClientDataSet &plan = CDS_SHIDO_K;
    if (!plan.isActive() || plan.isEmpty()) return;
    shidoKEdit(plan);
    // Called directly because the site's value itself is not changed here.
    CDS_SHIDO_KGENBA_IDChange(plan.fieldByName(u"GENBA_ID"_s));
    plan.post();
}

void TDM_db_kyoiku::SHIDO_K_CONTENT_READ(const ds::ClientDataSet &content)
{
    ds::ClientDataSet &plan = CDS_SHIDO_K;
    shidoKEdit(plan);
    for (const QString &column : shidoKCopiedTexts())
        plan.fieldByName(column).setValue(shidoKSourceValue(content, column));
}
