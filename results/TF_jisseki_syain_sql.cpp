#include "TF_jisseki_syain_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_syozoku_list.h"

#include <QComboBox>

QPointer<TF_jisseki_syain_sql> F_jisseki_syain_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

ConditionDialogDeclaration jissekiSyainConditions()
{
    using K = ConditionKind;
    const QString useHint = S("使用する条件を選択します。");
    auto choice = [](const char *label, const char *column, const char *name, QStringList items, const char *hint) {
        return ConditionRowDeclaration{.label = S(label), .kind = K::Choice, .column = QString::fromLatin1(column),
                                       .valueName = QString::fromLatin1(name), .items = std::move(items),
                                       .hint = S(hint)};
    };
    return {
        .formName = QStringLiteral("F_jisseki_syain_sql"),
        .caption = S("隊員別実績抽出条件"),
        .prompt = S("隊員別実績を抽出する条件を指定してください。"),
        .rows = {
            ResultsConditionDialog::periodRow(QStringLiteral("K.MEISAI_DATE")),
            {.label = S("所属"), .kind = K::Code, .column = QStringLiteral("K.SYOZOKU_ID"),
             .valueName = QStringLiteral("E_SYOZOKU_CD"), .param = QStringLiteral("SYOZOKU_ID"), .upperCase = true,
             .blank = ConditionBlank::Null, .unknownKey = QStringLiteral("0"),
             .codes = {.copy = [] { return &DM_db_lookup->CDS_T_SYOZOKU; },
                       .keyField = QStringLiteral("SYOZOKU_ID"), .codeField = QStringLiteral("SYOZOKU_CD"),
                       .nameField = QStringLiteral("SYOZOKU_NAME"),
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> {
                           return std::make_unique<TF_syozoku_list>(p);
                       }},
             .hint = S("所属のコード番号を入力します。")},
            choice("基本計算", "S.KIHON_HOU", "CB_KIHON_HOU", {S("月給"), S("日給"), S("時給")},
                   "給与の基本計算方法を選択します。"),
            choice("支給区分", "S.SHIKYU_KUBUN", "CB_SHIKYU_KUBUN", {S("月払い"), S("週払い"), S("日払い")},
                   "支給区分を選択します。"),
            choice("雇用区分", "S.KOYO_KUBUN", "CB_KOYO_KUBUN",
                   {S("正社員"), S("契約社員"), S("パート"), S("アルバイト"), S("外注先"), S("その他")},
                   "雇用区分を選択します。"),
        },
    };
}

}

TF_jisseki_syain_sql::TF_jisseki_syain_sql(QWidget *parent)
    : ResultsConditionDialog(jissekiSyainConditions(), parent)
{
    if (!F_jisseki_syain_sql) F_jisseki_syain_sql = this;
    // The choices start on the first of their lists but the basic
    // calculation on "日給"; the affiliation empty.
    if (row(KihonHou).choice) row(KihonHou).choice->setCurrentIndex(1);
}
