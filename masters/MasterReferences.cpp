/*
 * Registers the masters' tables in TableReferences, each with its columns, its picker and a way to
 * get from key to code. Most tables find codes through a copy held by DM_db_lookup, while sites
 * are read from the database. The accessors at the end go through registered(), which fills the
 * registry on first use, so callers need no set-up call. Code fields and this registry depend on
 * each other: codefields builds on these references, and the site entry uses its siteByCode.
 */
#include "MasterReferences.h"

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
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

namespace references {

namespace {

using PickerFactory = std::function<std::unique_ptr<PickerDialog>(QWidget *parent)>;

// Gives a function, not a dialog: each call creates a new picker that the caller owns.
template <class T> PickerFactory referencePicker()
{
    return [](QWidget *parent) -> std::unique_ptr<PickerDialog> { return std::make_unique<T>(parent); };
}

// DM_db_lookup is looked at when the copy is asked for, not when the table is registered, so
// registration may come before the module exists. Until then the function returns null.
std::function<ds::ClientDataSet *()> referenceCopy(const QString &table)
{
    return [table]() -> ds::ClientDataSet * { return DM_db_lookup ? DM_db_lookup->copyOf(table) : nullptr; };
}

TableReference lookupReference(const QString &table, const char *key, const char *code, const char *name,
                               PickerFactory picker)
{
    return {.table = table, .copy = referenceCopy(table), .keyField = QString::fromLatin1(key),
            .codeField = QString::fromLatin1(code), .nameField = QString::fromLatin1(name), .picker = std::move(picker)};
}

// The reverse of codefields::siteByCode, from key to code. An unknown key, a missing module and a
// database error all give an empty string.
QString siteCodeOfKey(const QString &key)
{
    if (!DM_db_m) return {};
    try {
        fb::Query q(DM_db_m->SQLC_DB, u"SELECT GENBA_CD FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"_s);
        q.bind(u"GENBA_ID"_s, key);
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    } catch (const fb::FbError &) {
        return {};
    }
}

// Registering before the lookup is what lets any accessor be the first one called.
const TableReference &registered(const QString &table)
{
    registerAll();
    return TableReferences::of(table);
}

}

void registerAll()
{
    // Set before the entries are added, so a second call returns at once and no table is added
    // twice.
    static bool done = false;
    if (done) return;
    done = true;
    // Only the name and the picker are listed, since the columns come from codes::table. A new
    // coded table needs an entry there as well as a line here.
    const std::pair<const char *, PickerFactory> coded[] = {
        {"T_SYOZOKU", referencePicker<TF_syozoku_list>()},   {"T_G_SYOZOKU", referencePicker<TF_g_syozoku_list>()},
        {"T_C_SYOZOKU", referencePicker<TF_c_syozoku_list>()}, {"T_KOJO", referencePicker<TF_kojo_list>()},
        {"T_SYUBETSU", referencePicker<TF_syubetsu_list>()}, {"T_BETTO", referencePicker<TF_betto_list>()},
        {"T_SYARYO", referencePicker<TF_syaryo_list>()},     {"T_R_KUBUN", referencePicker<TF_r_kubun_list>()},
        {"T_TEATE", referencePicker<TF_teate_list>()},
    };
    for (const auto &[name, picker] : coded) {
        const codes::Table &t = codes::table(QString::fromLatin1(name));
        TableReferences::add({.table = t.table, .copy = referenceCopy(t.table), .keyField = t.keyField,
                              .codeField = t.codeField, .nameField = t.nameField, .picker = picker});
    }
    // These tables have their columns spelled out instead of taken from codes. The name column
    // does not always follow the table's prefix: for T_BIHIN it is HINMEI.
    TableReferences::add(lookupReference(u"T_CUSTMOR"_s, "CUST_ID", "CUST_CD", "CUST_NAME", referencePicker<TF_cust_list>()));
    TableReferences::add(lookupReference(u"T_BASYO"_s, "BASYO_ID", "BASYO_CD", "BASYO_NAME", referencePicker<TF_basyo_list>()));
    TableReferences::add(lookupReference(u"T_SYAIN"_s, "SYAIN_ID", "SYAIN_CD", "SYAIN_NAME", referencePicker<TF_syain_list>()));
    TableReferences::add(lookupReference(u"T_BIHIN"_s, "BIHIN_ID", "BIHIN_CD", "HINMEI", referencePicker<TF_bihin_list>()));
    // Sites have no lookup copy here. codeOfKey and find take its place, each running a query per
    // call, so a site's code is shown and a typed code resolved from the database itself.
    TableReferences::add({.table = u"T_GENBA"_s, .keyField = u"GENBA_ID"_s, .codeField = u"GENBA_CD"_s,
                          .nameField = u"GENBA_NAME"_s, .codeOfKey = siteCodeOfKey, .find = codefields::siteByCode,
                          .picker = referencePicker<TF_genba_list>()});
}

// Passes the name straight to the registry, so it also finds the tables that have an accessor of
// their own.
const TableReference &codeTable(const QString &table) { return registered(table); }
const TableReference &client() { return registered(u"T_CUSTMOR"_s); }
const TableReference &billingDestination() { return registered(u"T_BASYO"_s); }
const TableReference &site() { return registered(u"T_GENBA"_s); }
const TableReference &guard() { return registered(u"T_SYAIN"_s); }
const TableReference &equipment() { return registered(u"T_BIHIN"_s); }

}
