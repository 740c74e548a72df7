#include "CodeTableFields.h"

#include "TF_basyo_list.h"
#include "TF_betto_list.h"
#include "TF_bihin_list.h"
#include "TF_c_syozoku_list.h"
#include "TF_cust_list.h"
#include "TF_g_syozoku_list.h"
#include "TF_genba_list.h"
#include "TF_kojo_list.h"
#include "TF_r_kubun_list.h"
#include "TF_syain_list.h"
#include "TF_syaryo_list.h"
#include "TF_syozoku_list.h"
#include "TF_syubetsu_list.h"
#include "TF_teate_list.h"

#include "core/CodeTables.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

#include <QToolBar>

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
    {.table = "T_R_KUBUN", .create = plain<TF_r_kubun_list>},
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


// A field referring to the records of a lookup copy, chosen through their picker.
template <class Picker, auto Copy>
CodeField::Source recordField(const char *key, const char *code)
{
    CodeField::Source s;
    s.code = CodeField::fromCopy([]() -> ds::ClientDataSet * { return DM_db_lookup ? &(DM_db_lookup->*Copy) : nullptr; },
                                 QString::fromLatin1(key), QString::fromLatin1(code));
    s.picker = [] { return std::make_unique<Picker>(); };
    return s;
}

}

CodeField::Source codeTable(const QString &table, const QString &kikanKubun, bool noDuplicates)
{
    const codes::Table &t = codes::table(table);
    CodeField::Source s;
    s.code = CodeField::fromCopy([table] { return DM_db_lookup ? DM_db_lookup->copyOf(table) : nullptr; }, t.keyField, t.codeField);
    s.picker = [table, kikanKubun] { return pickerOf(table, kikanKubun); };
    s.noDuplicates = noDuplicates;
    return s;
}

CodeField::Source client() { return recordField<TF_cust_list, &TDM_db_lookup::CDS_T_CUSTMOR>("CUST_ID", "CUST_CD"); }
CodeField::Source guardField() { return recordField<TF_syain_list, &TDM_db_lookup::CDS_T_SYAIN>("SYAIN_ID", "SYAIN_CD"); }
CodeField::Source equipmentField()
{
    return recordField<TF_bihin_list, &TDM_db_lookup::CDS_T_BIHIN>("BIHIN_ID", "BIHIN_CD");
}

std::unique_ptr<PickerDialog> billingDestinationPicker(const QString &custId)
{
    auto p = std::make_unique<TF_basyo_list>();
    p->SetCustId(custId);
    return p;
}

QString siteByCode(const QString &code, const QString &field)
{
    if (!DM_db_m) return {};
    try {
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT GENBA_ID, GENBA_NAME FROM T_GENBA WHERE GENBA_CD = :GENBA_CD"));
        q.bind(QStringLiteral("GENBA_CD"), code);
        q.exec();
        if (!q.next()) return {};
        return q.value(field == QLatin1String("GENBA_ID") ? 0 : 1).toString();
    } catch (const fb::FbError &) {
        return {};
    }
}

CodeField::Source site()
{
    CodeField::Source s;
    s.code = [](const QString &key) -> QString {
        if (!DM_db_m) return {};
        try {
            fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT GENBA_CD FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
            q.bind(QStringLiteral("GENBA_ID"), key);
            q.exec();
            return q.next() ? q.value(0).toString() : QString();
        } catch (const fb::FbError &) {
            return {};
        }
    };
    s.picker = [] { return std::make_unique<TF_genba_list>(); };
    return s;
}

CodeField::Source billingDestination(const ds::ClientDataSet &record)
{
    CodeField::Source s;
    s.code = CodeField::fromCopy([] { return DM_db_lookup ? &DM_db_lookup->CDS_T_BASYO : nullptr; },
                                 QStringLiteral("BASYO_ID"), QStringLiteral("BASYO_CD"));
    s.picker = [&record] {
        const ds::Field *client = record.isActive() ? record.findField(QStringLiteral("CUST_ID")) : nullptr;
        return billingDestinationPicker(client && !client->isNull() ? client->asString() : QString());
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
    CodeField::install(dm.CDS_TAIO_RIREKI, QStringLiteral("R_KUBUN_ID"), codeTable(QStringLiteral("T_R_KUBUN")));
    const QString custId = QStringLiteral("CUST_ID");
    for (ds::ClientDataSet *d : {&dm.CDS_TAIO_RIREKI, &dm.CDS_BASYO, &dm.CDS_GENBA, &dm.CDS_KUJYO})
        CodeField::install(*d, custId, client());
    CodeField::install(dm.CDS_GENBA, QStringLiteral("BASYO_ID"), billingDestination(dm.CDS_GENBA));
    // A site's equipment and its allowances (of the period kind "業務別").
    const QString betto = QStringLiteral("T_BETTO");
    CodeField::install(dm.CDS_G_S_BETTO, QStringLiteral("BETTO_ID"), codeTable(betto));
    CodeField::install(dm.CDS_G_S_BETTO_TSUKI, QStringLiteral("BETTO_ID"), codeTable(betto));
    CodeField::install(dm.CDS_G_K_TEATE, QStringLiteral("TEATE_ID"),
                       codeTable(QStringLiteral("T_TEATE"), codes::words::PerJob));
    CodeField::install(dm.CDS_KUJYO, QStringLiteral("GENBA_ID"), site());
    CodeField::install(dm.CDS_TAI, QStringLiteral("GENBA_ID"), site());
    // The guard of a lending row of an item, the item of a guard's lending row.
    CodeField::install(dm.CDS_BIHIN_TAIYO, QStringLiteral("SYAIN_ID"), guardField());
    // A squad's site, and its members (a guard at most once).
    CodeField::install(dm.CDS_TAI, QStringLiteral("GENBA_ID"), site());
    CodeField::Source member = guardField();
    member.noDuplicates = true;
    CodeField::install(dm.CDS_TAI_SYAIN, QStringLiteral("SYAIN_ID"), member);
    CodeField::install(dm.CDS_TAIYOBO, QStringLiteral("BIHIN_ID"), equipmentField());
}

}
