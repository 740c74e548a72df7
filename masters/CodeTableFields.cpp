#include "CodeTableFields.h"

#include "TF_betto_list.h"
#include "TF_c_syozoku_list.h"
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

std::unique_ptr<PickerDialog> pickerOf(const QString &table, const QString &kikanKubun)
{
    if (table == QLatin1String("T_SYOZOKU")) return std::make_unique<TF_syozoku_list>();
    if (table == QLatin1String("T_G_SYOZOKU")) return std::make_unique<TF_g_syozoku_list>();
    if (table == QLatin1String("T_C_SYOZOKU")) return std::make_unique<TF_c_syozoku_list>();
    if (table == QLatin1String("T_KOJO")) return std::make_unique<TF_kojo_list>();
    if (table == QLatin1String("T_SYUBETSU")) return std::make_unique<TF_syubetsu_list>();
    if (table == QLatin1String("T_BETTO")) return std::make_unique<TF_betto_list>();
    if (table == QLatin1String("T_SYARYO")) return std::make_unique<TF_syaryo_list>();
    if (table == QLatin1String("T_TEATE")) {
        auto p = std::make_unique<TF_teate_list>();
        p->SetKikanKubun(kikanKubun);
        return p;
    }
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
}

}
