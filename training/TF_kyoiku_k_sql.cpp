/*
 * Declares the condition rows of the plan list as data, hands them to ConditionDialog and keeps
 * pointers to the input widgets the base made for them. The widgets are found by RowIndex, so the
 * declared rows and that enum must stay in the same order. PlanConditions() takes the base's
 * conditions and adjusts the category through withCategoryPosition().
 */
#include "TF_kyoiku_k_sql.h"

#include "KyoikuConditions.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_kyoiku_k_sql> F_kyoiku_k_sql;

namespace {

ConditionDialogDeclaration kyoikuKConditions()
{
    using K = ConditionKind;
    // The columns carry the prefix K., so the statement that takes these conditions must give the
    // plan table that alias.
    return {
        .formName = u"F_kyoiku_k_sql"_s,
        .caption = u"教育計画抽出条件"_s,
        .prompt = u"教育計画を一覧表示する条件を指定してください。"_s,
        .rows = {
            kyoikuform::periodConditionRow(u"K."_s),
            {.label = u"作成日"_s, .kind = K::DateRange, .column = u"K.KEIKAKU_DATE"_s, .valueName = u"E_S_DATE"_s,
             .param = u"DATE"_s, .secondName = u"E_E_DATE"_s, .reversible = true,
             .calendarCaption = u"開始日"_s, .calendarCaption2 = u"終了日"_s},
            {.label = u"計画名"_s, .column = u"K.KEIKAKU_NAME"_s, .valueName = u"E_KEIKAKU_NAME"_s},
            kyoikuform::kindConditionRow(u"K."_s),
            kyoikuform::categoryConditionRow(u"K."_s),
            kyoikuform::workCategoryConditionRow(u"K."_s, QString()),
            // "を含む" finds the text anywhere in the period, as in the name.
            {.label = u"実施時期"_s, .column = u"K.JIKI"_s, .valueName = u"E_JIKI"_s},
            kyoikuform::affiliationConditionRow(u"K."_s, QString()),
        }};
}

}

TF_kyoiku_k_sql::TF_kyoiku_k_sql(QWidget *parent) : ConditionDialog(kyoikuKConditions(), parent)
{
    // The first dialog alive takes the global pointer and a second one leaves it alone. The
    // destructor clears it only for the dialog that holds it.
    if (!F_kyoiku_k_sql) F_kyoiku_k_sql = this;
    E_Y = row(RowPeriod).edit;
    CB_HANKI = row(RowPeriod).choice;
    E_S_DATE = row(RowDate).edit;
    E_E_DATE = row(RowDate).edit2;
    E_KEIKAKU_NAME = row(RowName).edit;
    CB_SHINNIN = row(RowShinnin).choice;
    CB_KUBUN = row(RowKubun).choice;
    E_G_SYOZOKU_CD = row(RowGSyozoku).edit;
    E_JIKI = row(RowJiki).edit;
    E_SYOZOKU_CD = row(RowSyozoku).edit;
    kyoikuform::setConditionDefaults(E_Y, E_S_DATE, E_E_DATE, CB_KUBUN);
}

TF_kyoiku_k_sql::~TF_kyoiku_k_sql()
{
    if (F_kyoiku_k_sql == this) F_kyoiku_k_sql = nullptr;
}

// The category row is passed with its tick state, so the helper can tell whether that row is in
// use.
SqlConditions TF_kyoiku_k_sql::PlanConditions() const { return kyoikuform::withCategoryPosition(Conditions(), isUsed(RowKubun), CB_KUBUN); }

#include "moc_TF_kyoiku_k_sql.cpp"
