/*
 * Builds the declarations of the condition rows that several roster dialogs have in common: the
 * period, a code with its picker, and the employment type. Each call returns a fresh value and
 * nothing is shared between dialogs. The caller passes the column, because the roster queries name
 * the same table differently, such as T_SYAIN in one and S in another.
 */
#include "RosterConditionRows.h"

#include "masters/MasterReferences.h"
#include "masters/TF_syaryo_list.h"
#include "ui/ConditionRows.h"

using namespace Qt::StringLiterals;

namespace rosterrows {

ConditionRowDeclaration period()
{
    // Named fields must stand in the order in which the struct declares them, or the
    // initialisation does not compile.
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
    const auto table = [](const char *name) { return ConditionRows::codes(references::codeTable(QString::fromLatin1(name))); };
    // name and param have no default and are read after the switch, so a new Coded value needs its
    // own case.
    Kind k;
    switch (which) {
    case Coded::Syozoku: k = {"SYOZOKU", "SYOZOKU_ID", table("T_SYOZOKU")}; break;
    case Coded::Syain: k = {"SYAIN", "SYAIN_ID", ConditionRows::codes(references::guard())}; break;
    case Coded::CSyozoku: k = {"C_SYOZOKU", "C_SYOZOKU_ID", table("T_C_SYOZOKU")}; break;
    case Coded::Cust: k = {"CUST", "CUST_ID", ConditionRows::codes(references::client())}; break;
    case Coded::Basyo: k = {"BASYO", "BASYO_ID", ConditionRows::codes(references::billingDestination())}; break;
    case Coded::GSyozoku: k = {"G_SYOZOKU", "G_SYOZOKU_ID", table("T_G_SYOZOKU")}; break;
    case Coded::Syaryo:
        k = {"SYARYO", "SYARYO_ID", table("T_SYARYO")};
        // The vehicle picker without its dispatch panel.
        k.codes.picker = [](QWidget *parent) -> std::unique_ptr<PickerDialog> {
            auto p = std::make_unique<TF_syaryo_list>(parent);
            p->P_HAISYA->hide();
            return p;
        };
        break;
    case Coded::Genba: k = {"GENBA", "GENBA_ID", ConditionRows::codes(references::site())}; break;
    }
    // The names are derived from the short name: CUST gives the input E_CUST_CD, with CUST_ID as
    // its parameter.
    return {.label = caption, .kind = ConditionKind::Code, .column = column,
            .valueName = u"E_"_s + QString::fromLatin1(k.name) + u"_CD"_s, .param = QString::fromLatin1(k.param), .maxLength = 10, .upperCase = true,
            .ime = ImeMode::Close, .blank = ConditionBlank::Null, .codes = k.codes, .hint = hint};
}

ConditionRowDeclaration employment(const QString &column, const QStringList &items)
{
    // The choices come from the caller; input and parameter names are fixed, so two such rows in
    // one dialog would share them.
    return {.label = QStringLiteral("雇用区分"), .kind = ConditionKind::Choice, .column = column,
            .valueName = u"CB_KOYO_KUBUN"_s, .param = u"KOYO_KUBUN"_s, .items = items, .blank = ConditionBlank::Null};
}

}
