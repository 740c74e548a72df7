/*
 * Declares the condition rows of the roster by guard and builds the dialog from them through
 * RosterConditions. A check box below the rows holds the choice between placed guards and the full
 * list. F_kinmuwari2_sql refers to the first dialog built.
 */
#include "TF_kinmuwari2_sql.h"

#include "RosterConditionRows.h"

#include <QCheckBox>
#include <QComboBox>

using namespace Qt::StringLiterals;

QPointer<TF_kinmuwari2_sql> F_kinmuwari2_sql;

namespace {

ConditionDialogDeclaration kinmuwari2Conditions()
{
    using rosterrows::Coded;
    ConditionRowDeclaration category = rosterrows::coded(Coded::GSyozoku, u"S.SYAIN_ID"_s, u"業務区分"_s,
                                                         u"業務区分のコード番号を入力します。"_s);
    // A guard has the category, or with no code: has none at all.
    category.membership = {.table = u"T_SYAIN_G_SYOZOKU"_s, .linkColumn = u"SYAIN_ID"_s,
                           .listedColumn = u"S.SYAIN_ID"_s, .keyColumn = u"SYOZOKU_ID"_s};
    // The rows must stand in the order of RowIndex, since row() and termOrder address them by that
    // number. The order of terms is 0, 2, 4, 3, 1: the period first, the category last although it
    // is shown second.
    return {
        .formName = u"F_kinmuwari2_sql"_s,
        .caption = u"隊員別勤務割表抽出条件"_s,
        .prompt = u"勤務割表を作成する条件を指定してください。"_s,
        .rows = {
            rosterrows::period(),
            category,
            rosterrows::coded(Coded::Syozoku, u"S.SYOZOKU_ID"_s, u"所属"_s, u"隊員所属のコード番号を入力します。"_s),
            rosterrows::coded(Coded::Syain, u"S.SYAIN_ID"_s, u"隊員"_s, u"隊員のコード番号を入力します。"_s),
            rosterrows::employment(u"S.KOYO_KUBUN"_s, {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s,
                                                       u"外注先"_s, u"その他"_s}),
        },
        // Applied as 所属, 雇用区分, 隊員, 業務区分.
        .termOrder = {0, TF_kinmuwari2_sql::Syozoku, TF_kinmuwari2_sql::KoyoKubun, TF_kinmuwari2_sql::Syain,
                      TF_kinmuwari2_sql::GSyozoku},
    };
}

}

TF_kinmuwari2_sql::TF_kinmuwari2_sql(QWidget *parent) : RosterConditions(kinmuwari2Conditions(), parent)
{
    if (!F_kinmuwari2_sql) F_kinmuwari2_sql = this;
    row(KoyoKubun).choice->setCurrentIndex(0);   // "正社員"
    // Created after the base class has built the rows, then handed to addBelowRows for placing.
    CB_KADO = new QCheckBox(u"配置済みの隊員のみ表示(&K)"_s);
    CB_KADO->setObjectName(u"CB_KADO"_s);
    CB_KADO->setChecked(true);
    addBelowRows(CB_KADO);
}

TF_kinmuwari2_sql::~TF_kinmuwari2_sql()
{
    if (F_kinmuwari2_sql == this) F_kinmuwari2_sql = nullptr;
}

#include "moc_TF_kinmuwari2_sql.cpp"
