#include "TF_kinmuwari2_sql.h"

#include "RosterConditionRows.h"

#include <QCheckBox>
#include <QComboBox>

QPointer<TF_kinmuwari2_sql> F_kinmuwari2_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

ConditionDialogDeclaration kinmuwari2Conditions()
{
    using rosterrows::Coded;
    ConditionRowDeclaration category = rosterrows::coded(Coded::GSyozoku, L("S.SYAIN_ID"), S("業務区分"),
                                                         S("業務区分のコード番号を入力します。"));
    // A guard has the category, or with no code: has none at all.
    category.membership = {.table = L("T_SYAIN_G_SYOZOKU"), .linkColumn = L("SYAIN_ID"),
                           .listedColumn = L("S.SYAIN_ID"), .keyColumn = L("SYOZOKU_ID")};
    return {
        .formName = L("F_kinmuwari2_sql"),
        .caption = S("隊員別勤務割表抽出条件"),
        .prompt = S("勤務割表を作成する条件を指定してください。"),
        .rows = {
            rosterrows::period(),
            category,
            rosterrows::coded(Coded::Syozoku, L("S.SYOZOKU_ID"), S("所属"), S("隊員所属のコード番号を入力します。")),
            rosterrows::coded(Coded::Syain, L("S.SYAIN_ID"), S("隊員"), S("隊員のコード番号を入力します。")),
            rosterrows::employment(L("S.KOYO_KUBUN"), {S("正社員"), S("契約社員"), S("パート"), S("アルバイト"),
                                                       S("外注先"), S("その他")}),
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
    CB_KADO = new QCheckBox(S("配置済みの隊員のみ表示(&K)"));
    CB_KADO->setObjectName(L("CB_KADO"));
    CB_KADO->setChecked(true);
    addBelowRows(CB_KADO);
}

TF_kinmuwari2_sql::~TF_kinmuwari2_sql()
{
    if (F_kinmuwari2_sql == this) F_kinmuwari2_sql = nullptr;
}
