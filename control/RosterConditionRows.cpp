#include "RosterConditionRows.h"

#include "core/TDM_db_lookup.h"
#include "masters/CodeTableFields.h"
#include "masters/TF_basyo_list.h"
#include "masters/TF_c_syozoku_list.h"
#include "masters/TF_cust_list.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_genba_list.h"
#include "masters/TF_syain_list.h"
#include "masters/TF_syaryo_list.h"
#include "masters/TF_syozoku_list.h"

using namespace Qt::StringLiterals;

namespace rosterrows {

namespace {

template <class Picker> std::function<std::unique_ptr<PickerDialog>(QWidget *)> pickerOf()
{
    return [](QWidget *parent) -> std::unique_ptr<PickerDialog> { return std::make_unique<Picker>(parent); };
}

using Copy = LookupCopy TDM_db_lookup::*;
std::function<ds::ClientDataSet *()> copyOf(Copy copy)
{
    return [copy]() -> ds::ClientDataSet * { return DM_db_lookup ? &(DM_db_lookup->*copy) : nullptr; };
}

}

ConditionRowDeclaration period()
{
    return {.label = QStringLiteral("日付"), .kind = ConditionKind::DateRange, .column = u"MEISAI_DATE"_s,
            .valueName = u"E_S_DATE"_s, .param = u"PERIOD"_s, .secondName = u"E_E_DATE"_s, .reversible = true,
            .calendarCaption = QStringLiteral("開始日"), .calendarCaption2 = QStringLiteral("終了日"),
            .hint = QStringLiteral("日付を入力します。")};
}

ConditionRowDeclaration coded(Coded which, const QString &column, const QString &caption, const QString &hint)
{
    struct Kind {
        const char *name, *param;
        ConditionCodeDeclaration codes;
    };
    const auto table = [](Copy copy, const char *key, const char *code, const char *name, auto picker) {
        return ConditionCodeDeclaration{.copy = copyOf(copy), .keyField = QString::fromLatin1(key), .codeField = QString::fromLatin1(code),
                                        .nameField = QString::fromLatin1(name), .picker = picker};
    };
    Kind k;
    switch (which) {
    case Coded::Syozoku:
        k = {"SYOZOKU", "SYOZOKU_ID", table(&TDM_db_lookup::CDS_T_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_CD", "SYOZOKU_NAME",
                                            pickerOf<TF_syozoku_list>())};
        break;
    case Coded::Syain:
        k = {"SYAIN", "SYAIN_ID", table(&TDM_db_lookup::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_CD", "SYAIN_NAME",
                                        pickerOf<TF_syain_list>())};
        break;
    case Coded::CSyozoku:
        k = {"C_SYOZOKU", "C_SYOZOKU_ID", table(&TDM_db_lookup::CDS_T_C_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_CD",
                                                "SYOZOKU_NAME", pickerOf<TF_c_syozoku_list>())};
        break;
    case Coded::Cust:
        k = {"CUST", "CUST_ID", table(&TDM_db_lookup::CDS_T_CUSTMOR, "CUST_ID", "CUST_CD", "CUST_NAME",
                                      pickerOf<TF_cust_list>())};
        break;
    case Coded::Basyo:
        k = {"BASYO", "BASYO_ID", table(&TDM_db_lookup::CDS_T_BASYO, "BASYO_ID", "BASYO_CD", "BASYO_NAME",
                                        pickerOf<TF_basyo_list>())};
        break;
    case Coded::GSyozoku:
        k = {"G_SYOZOKU", "G_SYOZOKU_ID", table(&TDM_db_lookup::CDS_T_G_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_CD",
                                                "SYOZOKU_NAME", pickerOf<TF_g_syozoku_list>())};
        break;
    case Coded::Syaryo:
        // The vehicle picker without its dispatch panel.
        k = {"SYARYO", "SYARYO_ID",
             table(&TDM_db_lookup::CDS_T_SYARYO, "SYARYO_ID", "SYARYO_CD", "SYARYO_NAME",
                   [](QWidget *parent) -> std::unique_ptr<PickerDialog> {
                       auto p = std::make_unique<TF_syaryo_list>(parent);
                       p->P_HAISYA->hide();
                       return p;
                   })};
        break;
    case Coded::Genba:
        k = {"GENBA", "GENBA_ID",
             {.keyField = u"GENBA_ID"_s, .codeField = u"GENBA_CD"_s, .nameField = u"GENBA_NAME"_s,
              .find = [](const QString &code, const QString &field) { return codefields::siteByCode(code, field); },
              .picker = pickerOf<TF_genba_list>()}};
        break;
    }
    return {.label = caption, .kind = ConditionKind::Code, .column = column,
            .valueName = u"E_"_s + QString::fromLatin1(k.name) + u"_CD"_s, .param = QString::fromLatin1(k.param), .maxLength = 10, .upperCase = true,
            .ime = ImeMode::Close, .blank = ConditionBlank::Null, .codes = k.codes, .hint = hint};
}

ConditionRowDeclaration employment(const QString &column, const QStringList &items)
{
    return {.label = QStringLiteral("雇用区分"), .kind = ConditionKind::Choice, .column = column,
            .valueName = u"CB_KOYO_KUBUN"_s, .param = u"KOYO_KUBUN"_s, .items = items, .blank = ConditionBlank::Null};
}

}
