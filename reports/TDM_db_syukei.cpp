/*
 * Sets up the aggregation module: binds its providers to one database connection, declares the
 * fields of the three list datasets and registers the module in the global DM_db_syukei. The
 * default constructor takes the connection from DM_db_m, while the other accepts one directly. The
 * declared fields are the contract with the list windows, whose replacement queries have to
 * deliver matching columns.
 */
#include "TDM_db_syukei.h"

#include "core/RecordWiring.h"
#include "core/TDM_db_m.h"

TDM_db_syukei *DM_db_syukei = nullptr;

namespace {

fb::Connection &businessConnection()
{
    // Evaluated as an argument of the delegated constructor, so a missing DM_db_m stops
    // construction before a provider exists.
    if (!DM_db_m) throw std::logic_error("the main data module must exist before the aggregation module");
    return DM_db_m->SQLC_DB;
}

ds::FieldDef text(const char *name, int size) { return ds::text(QString::fromLatin1(name), size); }

}

TDM_db_syukei::TDM_db_syukei(QObject *parent) : TDM_db_syukei(businessConnection(), parent) {}

TDM_db_syukei::TDM_db_syukei(fb::Connection &db, QObject *parent)
    : QObject(parent), DSP_SHIKAKUSYA(db), DSP_SYAIN_TEATE(db), DSP_SYAIN_KOJO(db), DSP_TMP(db), DSP_GENBA(db)
{
    setUpLedgerDataSets();
    // The first module alive takes the global; a further instance works on its own and leaves the
    // pointer as it is.
    if (!DM_db_syukei) DM_db_syukei = this;
    CDS_SHIKAKUSYA.define({
        text("SHIKAKU_ID", 10).setRequired(),
        text("SYAIN_ID", 10),
        text("SYUBETSU_ID", 10),
        text("IINKAI", 200),
        ds::dateTime(QStringLiteral("KOFU_DATE")),
        text("KOFU_NO", 100),
        text("G_SYOZOKU_ID", 10),
        text("SYOZOKU_ID", 10),
        text("SYAIN_CD", 10).setRequired(),
        text("SYAIN_NAME", 80),
        text("SYAIN_NAME_KANA", 120),
        text("KOYO_KUBUN", 40),
        text("SYUBETSU_CD", 10).setRequired(),
        text("SYUBETSU", 200),
        text("G_SYOZOKU_CD", 10),
        text("G_SYOZOKU_NAME", 80),
        ds::internal(QStringLiteral("SORT_COLUMN"), ds::FieldType::Integer),
    });
    // These two columns do not come from the query. The row's SYOZOKU_ID is matched in
    // CDS_T_SYOZOKU, so the query must deliver that id. The allowance and deduction datasets below
    // declare the same names as plain fields, which their queries supply.
    wiring::lookupsAtOpen(CDS_SHIKAKUSYA,
                          {{"SYOZOKU_NAME", &TDM_db_lookup::CDS_T_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80},
                           {"SYOZOKU_CD", &TDM_db_lookup::CDS_T_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD", 10}});
    CDS_SYAIN_TEATE.define({
        text("SYAIN_TEATE_ID", 10).key(), text("SYAIN_ID", 10), text("TEATE_ID", 10),
        ds::number(QStringLiteral("KIN")).format(QStringLiteral(",0.##")),
        text("TEATE_CD", 10), text("TEATE_NAME", 100), text("KIKAN_KUBUN", 20),
        text("SYAIN_CD", 10), text("SYAIN_NAME", 80), text("SYAIN_NAME_KANA", 120), text("KOYO_KUBUN", 40),
        text("SYOZOKU_ID", 10), text("SYOZOKU_CD", 10), text("SYOZOKU_NAME", 80),
        ds::internal(QStringLiteral("SORT_COLUMN"), ds::FieldType::Integer),
    });
    CDS_SYAIN_KOJO.define({
        text("SYAIN_KOJO_ID", 10).key(), text("SYAIN_ID", 10), text("KOJO_ID", 10),
        ds::number(QStringLiteral("KIN")).format(QStringLiteral(",0.##")),
        text("KOJO_CD", 10), text("KOJO_NAME", 100), text("SYOTOKU_KOJO", 4),
        text("SYAIN_CD", 10), text("SYAIN_NAME", 80), text("SYAIN_NAME_KANA", 120), text("KOYO_KUBUN", 40),
        text("SYOZOKU_ID", 10), text("SYOZOKU_CD", 10), text("SYOZOKU_NAME", 80),
        ds::internal(QStringLiteral("SORT_COLUMN"), ds::FieldType::Integer),
    });
}

TDM_db_syukei::~TDM_db_syukei()
{
    // Only the registered instance clears the global. A second module still alive is not put in
    // its place, so DM_db_syukei is then null until another one is constructed.
    if (DM_db_syukei == this) DM_db_syukei = nullptr;
}

#include "moc_TDM_db_syukei.cpp"
