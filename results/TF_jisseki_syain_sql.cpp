/*
 * Describes the condition dialog of the list by guard as a table of rows and leaves the dialog
 * itself to ResultsConditionDialog. Each row names the SQL column it narrows, with the aliases K
 * and S that TF_jisseki_syain::statement gives to T_KANSEI_MEISAI and T_SYAIN. A changed alias
 * there must be changed here too.
 */
#include "TF_jisseki_syain_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "masters/TF_syozoku_list.h"
#include "ui/ConditionRows.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

QPointer<TF_jisseki_syain_sql> F_jisseki_syain_sql;

namespace {

ConditionDialogDeclaration jissekiSyainConditions()
{
    using K = ConditionKind;
    const QString useHint = u"使用する条件を選択します。"_s;
    // The items are kept in the order given, which matters where the constructor selects one by
    // its index.
    auto choice = [](const char *label, const char *column, const char *name, QStringList items, const char *hint) {
        return ConditionRowDeclaration{.label = QString::fromUtf8(label), .kind = K::Choice, .column = QString::fromLatin1(column),
                                       .valueName = QString::fromLatin1(name), .items = std::move(items),
                                       .hint = QString::fromUtf8(hint)};
    };
    // The order of the rows must match the enum RowIndex, because the constructor reaches them
    // through row(): KihonHou is 2, the third entry. A row inserted in the middle needs its enum
    // value at the same place.
    return {
        .formName = QStringLiteral("F_jisseki_syain_sql"),
        .caption = u"隊員別実績抽出条件"_s,
        .prompt = u"隊員別実績を抽出する条件を指定してください。"_s,
        .rows = {
            ResultsConditionDialog::periodRow(QStringLiteral("K.MEISAI_DATE")),
            {.label = u"所属"_s, .kind = K::Code, .column = QStringLiteral("K.SYOZOKU_ID"),
             .valueName = QStringLiteral("E_SYOZOKU_CD"), .param = QStringLiteral("SYOZOKU_ID"), .upperCase = true,
             .blank = ConditionBlank::Null, .unknownKey = QStringLiteral("0"),
             .codes = ConditionRows::codes(references::codeTable(u"T_SYOZOKU"_s)),
             .hint = u"所属のコード番号を入力します。"_s},
            choice("基本計算", "S.KIHON_HOU", "CB_KIHON_HOU", {u"月給"_s, u"日給"_s, u"時給"_s},
                   "給与の基本計算方法を選択します。"),
            choice("支給区分", "S.SHIKYU_KUBUN", "CB_SHIKYU_KUBUN", {u"月払い"_s, u"週払い"_s, u"日払い"_s},
                   "支給区分を選択します。"),
            choice("雇用区分", "S.KOYO_KUBUN", "CB_KOYO_KUBUN",
                   {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s},
                   "雇用区分を選択します。"),
        },
    };
}

}

// The base builds the rows from the declaration first, so row() can be used in the body. Index 1
// of the basic calculation is the second item of its list.
TF_jisseki_syain_sql::TF_jisseki_syain_sql(QWidget *parent)
    : ResultsConditionDialog(jissekiSyainConditions(), parent)
{
    // Only the first dialog registers itself; a second one does not take the pointer over.
    if (!F_jisseki_syain_sql) F_jisseki_syain_sql = this;
    // The choices start on the first of their lists but the basic
    // calculation on "日給"; the affiliation empty.
    if (row(KihonHou).choice) row(KihonHou).choice->setCurrentIndex(1);
}

#include "moc_TF_jisseki_syain_sql.cpp"
