/*
 * Describes how key fields of the datasets show and accept codes, and attaches those descriptions
 * to the main module's datasets. Each source starts from a table reference in references and is
 * adjusted here where one field needs another picker or must not repeat a value. install() then
 * ties each source to a dataset and a field name. The site lookup by code is also used from the
 * references side.
 */
#include "CodeTableFields.h"

#include "MasterReferences.h"
#include "TF_basyo_list.h"
#include "TF_teate_list.h"

#include "core/CodeTables.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

#include <QToolBar>

namespace codefields {

// The source is a local value, so a changed picker or duplicate rule holds for this one field and
// leaves the registered reference as it was.
CodeField::Source codeTable(const QString &table, const QString &kikanKubun, bool noDuplicates)
{
    CodeField::Source s = CodeField::fromReference(references::codeTable(table));
    // The allowances' picker narrowed to a period kind.
    if (!kikanKubun.isEmpty()) {
        // Replaces the picker whatever the table is, so a period kind makes sense for T_TEATE
        // only. The text is captured by value because the picker is created later.
        s.picker = [kikanKubun]() -> std::unique_ptr<PickerDialog> {
            auto p = std::make_unique<TF_teate_list>();
            p->SetKikanKubun(kikanKubun);
            return p;
        };
    }
    s.noDuplicates = noDuplicates;
    return s;
}

// The references accessors register the tables on first use, so these sources can be asked for
// before install() has run.
CodeField::Source client() { return CodeField::fromReference(references::client()); }
CodeField::Source guardField() { return CodeField::fromReference(references::guard()); }
CodeField::Source equipmentField() { return CodeField::fromReference(references::equipment()); }

// The picker is created without a parent and belongs to the caller.
std::unique_ptr<PickerDialog> billingDestinationPicker(const QString &custId)
{
    auto p = std::make_unique<TF_basyo_list>();
    p->SetCustId(custId);
    return p;
}

// A failed query, a missing module and an unknown code all give an empty string, so a caller
// cannot tell them apart.
QString siteByCode(const QString &code, const QString &field)
{
    if (!DM_db_m) return {};
    try {
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT GENBA_ID, GENBA_NAME FROM T_GENBA WHERE GENBA_CD = :GENBA_CD"));
        q.bind(QStringLiteral("GENBA_CD"), code);
        q.exec();
        if (!q.next()) return {};
        // Every field name other than GENBA_ID gives the site's name.
        return q.value(field == QLatin1String("GENBA_ID") ? 0 : 1).toString();
    } catch (const fb::FbError &) {
        return {};
    }
}

CodeField::Source site() { return CodeField::fromReference(references::site()); }

CodeField::Source billingDestination(const ds::ClientDataSet &record)
{
    CodeField::Source s = CodeField::fromReference(references::billingDestination());
    // The client is read each time a picker is made, so it follows the record's current CUST_ID.
    // The record is held by reference and must outlive the source. A closed dataset, a missing
    // field or a null value passes an empty string, which lists every client.
    s.picker = [&record] {
        const ds::Field *client = record.isActive() ? record.findField(QStringLiteral("CUST_ID")) : nullptr;
        return billingDestinationPicker(client && !client->isNull() ? client->asString() : QString());
    };
    return s;
}

void install(TDM_db_m &dm)
{
    references::registerAll();
    const QString syozoku = QStringLiteral("T_SYOZOKU");
    const QString category = QStringLiteral("T_G_SYOZOKU");
    CodeField::install(dm.CDS_SYAIN, QStringLiteral("SYOZOKU_ID"), codeTable(syozoku));
    CodeField::install(dm.CDS_TAI, QStringLiteral("SYOZOKU_ID"), codeTable(syozoku));
    CodeField::install(dm.CDS_SYARYO, QStringLiteral("SYOZOKU_ID"), codeTable(syozoku));
    CodeField::install(dm.CDS_GENBA, QStringLiteral("G_SYOZOKU_ID"), codeTable(category));
    CodeField::install(dm.CDS_SHIKAKU, QStringLiteral("G_SYOZOKU_ID"), codeTable(category));
    // Here SYOZOKU_ID refers to T_G_SYOZOKU, not to T_SYOZOKU as in CDS_SYAIN itself, and the same
    // category may not be entered twice.
    CodeField::install(dm.CDS_SYAIN_G_SYOZOKU, QStringLiteral("SYOZOKU_ID"), codeTable(category, {}, true));
    CodeField::install(dm.CDS_SHIKAKU, QStringLiteral("SYUBETSU_ID"), codeTable(QStringLiteral("T_SYUBETSU")));
    CodeField::install(dm.CDS_SYAIN_KOJO, QStringLiteral("KOJO_ID"), codeTable(QStringLiteral("T_KOJO")));
    CodeField::install(dm.CDS_SYAIN_TEATE, QStringLiteral("TEATE_ID"), codeTable(QStringLiteral("T_TEATE")));
    CodeField::install(dm.CDS_CUSTMOR, QStringLiteral("SYOZOKU_ID"), codeTable(QStringLiteral("T_C_SYOZOKU")));
    CodeField::install(dm.CDS_TAIO_RIREKI, QStringLiteral("R_KUBUN_ID"), codeTable(QStringLiteral("T_R_KUBUN")));
    const QString custId = QStringLiteral("CUST_ID");
    for (ds::ClientDataSet *d : {&dm.CDS_TAIO_RIREKI, &dm.CDS_BASYO, &dm.CDS_GENBA, &dm.CDS_KUJYO})
        CodeField::install(*d, custId, client());
    // The dataset is passed twice: once as the place of the field, once as the record whose client
    // narrows the picker. The source keeps that reference, so dm must live as long as the
    // handlers.
    CodeField::install(dm.CDS_GENBA, QStringLiteral("BASYO_ID"), billingDestination(dm.CDS_GENBA));
    // A site's equipment and its allowances (of the period kind "業務別").
    const QString betto = QStringLiteral("T_BETTO");
    CodeField::install(dm.CDS_G_S_BETTO, QStringLiteral("BETTO_ID"), codeTable(betto));
    CodeField::install(dm.CDS_G_S_BETTO_TSUKI, QStringLiteral("BETTO_ID"), codeTable(betto));
    // Differs from the guard's allowances in CDS_SYAIN_TEATE, whose picker is not narrowed.
    CodeField::install(dm.CDS_G_K_TEATE, QStringLiteral("TEATE_ID"),
                       codeTable(QStringLiteral("T_TEATE"), codes::words::PerJob));
    CodeField::install(dm.CDS_KUJYO, QStringLiteral("GENBA_ID"), site());
    CodeField::install(dm.CDS_TAI, QStringLiteral("GENBA_ID"), site());
    // The guard of a lending row of an item, the item of a guard's lending row.
    CodeField::install(dm.CDS_BIHIN_TAIYO, QStringLiteral("SYAIN_ID"), guardField());
    // A squad's site, and its members (a guard at most once).
    CodeField::install(dm.CDS_TAI, QStringLiteral("GENBA_ID"), site());
    // A separate copy, so the ban on duplicates does not reach the guard field of CDS_BIHIN_TAIYO.
    CodeField::Source member = guardField();
    member.noDuplicates = true;
    CodeField::install(dm.CDS_TAI_SYAIN, QStringLiteral("SYAIN_ID"), member);
    CodeField::install(dm.CDS_TAIYOBO, QStringLiteral("BIHIN_ID"), equipmentField());
}

}
