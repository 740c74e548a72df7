#include "CodeTableFields.h"

#include "TF_basyo_list.h"
#include "TF_betto_list.h"
#include "TF_c_syozoku_list.h"
#include "TF_cust_list.h"
#include "TF_g_syozoku_list.h"
#include "TF_kojo_list.h"
#include "TF_syaryo_list.h"
#include "TF_syozoku_list.h"
#include "TF_syubetsu_list.h"
#include "TF_teate_list.h"

#include "core/CodeTables.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

namespace codefields {

namespace {

// The picker of each coded table; the allowances' picker is narrowed to a period kind.
struct CodePickerEntry {
    const char *table;
    std::function<std::unique_ptr<PickerDialog>(const QString &kikanKubun)> create;
};

template <class T> std::unique_ptr<PickerDialog> plain(const QString &) { return std::make_unique<T>(); }

const CodePickerEntry kPickers[] = {
    {.table = "T_SYOZOKU", .create = plain<TF_syozoku_list>},
    {.table = "T_G_SYOZOKU", .create = plain<TF_g_syozoku_list>},
    {.table = "T_C_SYOZOKU", .create = plain<TF_c_syozoku_list>},
    {.table = "T_KOJO", .create = plain<TF_kojo_list>},
    {.table = "T_SYUBETSU", .create = plain<TF_syubetsu_list>},
    {.table = "T_BETTO", .create = plain<TF_betto_list>},
    {.table = "T_SYARYO", .create = plain<TF_syaryo_list>},
    {.table = "T_TEATE", .create = [](const QString &kikanKubun) -> std::unique_ptr<PickerDialog> {
         auto p = std::make_unique<TF_teate_list>();
         p->SetKikanKubun(kikanKubun);
         return p;
     }},
};

std::unique_ptr<PickerDialog> pickerOf(const QString &table, const QString &kikanKubun)
{
    for (const CodePickerEntry &e : kPickers)
        if (table == QLatin1String(e.table)) return e.create(kikanKubun);
    throw std::out_of_range("no picker for this table");
}

ds::ClientDataSet *copyOf(const QString &table)
{
    if (!DM_db_lookup) return nullptr;
    for (LookupCopy *c : DM_db_lookup->lookupCopies())
        if (c->tableName() == table) return c;
    return nullptr;
}

}

CodeField::Source codeTable(const QString &table, const QString &kikanKubun, bool noDuplicates)
{
    const codes::Table &t = codes::table(table);
    CodeField::Source s;
    s.code = CodeField::fromCopy([table] { return copyOf(table); }, t.keyField, t.codeField);
    s.picker = [table, kikanKubun] { return pickerOf(table, kikanKubun); };
    s.noDuplicates = noDuplicates;
    return s;
}

CodeField::Source client()
{
    CodeField::Source s;
    s.code = CodeField::fromCopy([] { return DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr; },
                                 QStringLiteral("CUST_ID"), QStringLiteral("CUST_CD"));
    s.picker = [] { return std::make_unique<TF_cust_list>(); };
    return s;
}

CodeField::Source billingDestination(const ds::ClientDataSet &record)
{
    CodeField::Source s;
    s.code = CodeField::fromCopy([] { return DM_db_lookup ? &DM_db_lookup->CDS_T_BASYO : nullptr; },
                                 QStringLiteral("BASYO_ID"), QStringLiteral("BASYO_CD"));
    s.picker = [&record] {
        auto p = std::make_unique<TF_basyo_list>();
        const ds::Field *client = record.isActive() ? record.findField(QStringLiteral("CUST_ID")) : nullptr;
        p->SetCustId(client && !client->isNull() ? client->asString() : QString());
        return p;
    };
    return s;
}

void install(TDM_db_m &dm)
{
    const QString syozoku = QStringLiteral("T_SYOZOKU");
    const QString category = QStringLiteral("T_G_SYOZOKU");
    CodeField::install(dm.CDS_SYAIN, QStringLiteral("SYOZOKU_ID"), codeTable(syozoku));
    CodeField::install(dm.CDS_TAI, QStringLiteral("SYOZOKU_ID"), codeTable(syozoku));
    CodeField::install(dm.CDS_SYARYO, QStringLiteral("SYOZOKU_ID"), codeTable(syozoku));
    CodeField::install(dm.CDS_GENBA, QStringLiteral("G_SYOZOKU_ID"), codeTable(category));
    CodeField::install(dm.CDS_SHIKAKU, QStringLiteral("G_SYOZOKU_ID"), codeTable(category));
    CodeField::install(dm.CDS_SYAIN_G_SYOZOKU, QStringLiteral("SYOZOKU_ID"), codeTable(category, {}, true));
    CodeField::install(dm.CDS_SHIKAKU, QStringLiteral("SYUBETSU_ID"), codeTable(QStringLiteral("T_SYUBETSU")));
    CodeField::install(dm.CDS_SYAIN_KOJO, QStringLiteral("KOJO_ID"), codeTable(QStringLiteral("T_KOJO")));
    CodeField::install(dm.CDS_SYAIN_TEATE, QStringLiteral("TEATE_ID"), codeTable(QStringLiteral("T_TEATE")));
    CodeField::install(dm.CDS_CUSTMOR, QStringLiteral("SYOZOKU_ID"), codeTable(QStringLiteral("T_C_SYOZOKU")));
    const QString custId = QStringLiteral("CUST_ID");
    for (ds::ClientDataSet *d : {&dm.CDS_TAIO_RIREKI, &dm.CDS_BASYO, &dm.CDS_GENBA, &dm.CDS_KUJYO})
        CodeField::install(*d, custId, client());
    CodeField::install(dm.CDS_GENBA, QStringLiteral("BASYO_ID"), billingDestination(dm.CDS_GENBA));
}

}
