#include "TF_jisseki_syain_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_syozoku_list.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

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
            {.label = S("日付"), .kind = K::DateRange, .column = QStringLiteral("K.MEISAI_DATE"),
             .valueName = QStringLiteral("E_S_DATE"), .param = QStringLiteral("PERIOD"),
             .secondName = QStringLiteral("E_E_DATE"), .hint = S("日付を入力します。")},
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

TF_jisseki_syain_sql::TF_jisseki_syain_sql(QWidget *parent) : ConditionDialog(jissekiSyainConditions(), parent)
{
    if (!F_jisseki_syain_sql) F_jisseki_syain_sql = this;
    // The period is always used: its box stays ticked and out of sight.
    SetUsed(Period, true);
    row(Period).use->hide();
    E_S_DATE = row(Period).edit;
    E_E_DATE = row(Period).edit2;
    const QDate day = referenceDay();
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));
    // The choices start on the first of their lists; the affiliation empty.
    for (int i = Syozoku; i <= KoyoKubun; ++i) row(i).use->setToolTip(S("使用する条件を選択します。"));
    for (int i = Syozoku; i <= KoyoKubun; ++i)
        if (row(i).op) row(i).op->setToolTip(S("条件の適用方法を選択します。"));
    if (row(KihonHou).choice) row(KihonHou).choice->setCurrentIndex(1);   // "日給"
}

QDate TF_jisseki_syain_sql::referenceDay()
{
    const MainSettings &s = MainLink::settings();
    return s.SampleFlg ? s.SampleDate : QDate::currentDate();
}

QDate TF_jisseki_syain_sql::StartDate() const { return DateText::parse(E_S_DATE->text()); }
QDate TF_jisseki_syain_sql::EndDate() const { return DateText::parse(E_E_DATE->text()); }

SqlConditions TF_jisseki_syain_sql::Filters() const
{
    // The period's own term comes first (the period row is always ticked);
    // the list binds the period as S_DATE and E_DATE itself.
    SqlConditions all = Conditions();
    SqlConditions out;
    for (int i = 1; i < all.terms.size(); ++i) out.terms << all.terms.at(i);
    for (auto it = all.params.cbegin(); it != all.params.cend(); ++it)
        if (!it.key().startsWith(QStringLiteral("PERIOD"))) out.params.insert(it.key(), it.value());
    return out;
}
