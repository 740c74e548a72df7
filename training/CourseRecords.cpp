/*
 * Declares the columns of the course and guidance datasets of the data module it is given, then
 * attaches the lookups that add codes and names from other tables. For each dataset define() runs
 * first and lookupsAtOpen() after it. The lookup constants and guard helpers each serve more than
 * one dataset, so a change to one of them shows in several places.
 */
#include "CourseRecords.h"

#include "core/RecordWiring.h"
#include "TDM_db_kyoiku.h"

namespace courses {

namespace {

using D = TDM_db_lookup;
using wiring::LookupDeclaration;
using wiring::lookupsAtOpen;

QString L(const char *name) { return QString::fromLatin1(name); }

// Up to four decimals without trailing zeros: 1.5 shows as "1.5", 0.25 as "0.25".
ds::FieldDef hours(const char *name) { return ds::number(L(name)).format(QStringLiteral("0.####")); }
ds::FieldDef sortColumn() { return ds::internal(L("SORT_COLUMN"), ds::FieldType::Integer); }

const LookupDeclaration workCategoryCode{"SYOZOKU_CD", &D::CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD", 10};
const LookupDeclaration workCategoryName{"SYOZOKU_NAME", &D::CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80};
const LookupDeclaration categoryName{"KUBUN_NAME", &D::CDS_T_KOSYU_KUBUN, "KUBUN_ID", "KUBUN_ID", "KUBUN_NAME", 40};

// The key column is a parameter because courses hold the guard in J_SYAIN_ID and guidance in
// S_SYAIN_ID; both are matched with SYAIN_ID.
LookupDeclaration guardCode(const char *key) { return {"SYAIN_CD", &D::CDS_T_SYAIN, key, "SYAIN_ID", "SYAIN_CD", 10}; }
LookupDeclaration guardName(const char *key) { return {"SYAIN_NAME", &D::CDS_T_SYAIN, key, "SYAIN_ID", "SYAIN_NAME", 80}; }

}

void setUpRecords(TDM_db_kyoiku &dm)
{
    const auto code = [](const char *name) { return ds::text(L(name), 10).setRequired().label(QStringLiteral("コードNo")); };
    dm.CDS_KOSYU.define({ds::text(L("KOSYU_ID"), 10).key(), code("KOSYU_CD"), ds::text(L("KOSYU_NAME"), 400),
                         ds::text(L("HOUHOU"), 100), ds::text(L("NAIYO"), 800), hours("JIKAN1"), hours("JIKAN2"),
                         hours("JIKAN3"), ds::integer(L("KUBUN_ID"))});
    lookupsAtOpen(dm.CDS_KOSYU, {workCategoryCode, workCategoryName, categoryName, guardCode("J_SYAIN_ID"),
                                 guardName("J_SYAIN_ID")});
    dm.CDS_Q_KOSYU.define({hours("JIKAN1"), hours("JIKAN2"), hours("JIKAN3"), sortColumn()});
    lookupsAtOpen(dm.CDS_Q_KOSYU, {categoryName, workCategoryName, guardName("J_SYAIN_ID")});

    dm.CDS_SHIDO.define({ds::text(L("SHIDO_ID"), 10).key(), code("SHIDO_CD")});
    lookupsAtOpen(dm.CDS_SHIDO, {workCategoryCode, workCategoryName, guardCode("S_SYAIN_ID"), guardName("S_SYAIN_ID")});
    dm.CDS_Q_SHIDO.define({sortColumn()});
    lookupsAtOpen(dm.CDS_Q_SHIDO, {workCategoryName, guardName("S_SYAIN_ID")});
}

}
