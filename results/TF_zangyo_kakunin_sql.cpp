#include "TF_zangyo_kakunin_sql.h"

#include "ZangyoTable.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/TF_syain_list.h"
#include "masters/TF_syozoku_list.h"
#include "ui/DateText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

QPointer<TF_zangyo_kakunin_sql> F_zangyo_kakunin_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

using D = ResultsConditionDialog;

ConditionDialogDeclaration zangyoConditions()
{
    using K = ConditionKind;
    return {
        .formName = L("F_zangyo_kakunin_sql"),
        .caption = S("時間外労働確認表抽出条件"),
        .prompt = S("時間外労働確認表を作成する条件を指定してください。"),
        .rows = {
            ResultsConditionDialog::periodRow(L("M.MEISAI_DATE"), true),
            D::codeRow(S("隊員所属"), L("M.SYOZOKU_ID"), L("E_SYOZOKU_CD"),
                       D::lookupCodes<TF_syozoku_list>(&TDM_db_lookup::CDS_T_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_CD",
                                                       "SYOZOKU_NAME")),
            {.label = S("雇用区分"), .kind = K::Choice, .column = L("S.KOYO_KUBUN"), .valueName = L("CB_KOYO_KUBUN"),
             .items = {S("正社員"), S("契約社員"), S("パート"), S("アルバイト"), S("外注先"), S("その他")},
             .hint = S("雇用区分を選択します。")},
            D::codeRow(S("隊員"), L("M.SYAIN_ID"), L("E_SYAIN_CD"),
                       D::lookupCodes<TF_syain_list>(&TDM_db_lookup::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_CD",
                                                     "SYAIN_NAME")),
            // The operator word alone: whether the guard works variable hours.
            {.label = S("変形労働時間"), .kind = K::Word,
             .column = S("(CASE WHEN S.HENKEI_JIKAN_FLG IS NULL THEN 'でない' ELSE 'である' END)"),
             .operators = {S("である"), S("でない")}, .param = L("HENKEI"),
             .hint = S("変形労働時間制の隊員を抽出します。")},
            {.label = S("週計日"), .kind = K::Choice, .operators = {S("である")}, .valueName = L("CB_SYUKEIBI"),
             .items = zangyo::syukeibiItems(), .hint = S("週計を表示する曜日を選択します。")},
            {.label = S("時間表示形式"), .kind = K::Choice, .operators = {S("である")}, .valueName = L("CB_FORMAT"),
             .items = zangyo::formatItems(), .hint = S("時間の表示形式を選択します。")},
        },
    };
}

}

TF_zangyo_kakunin_sql::TF_zangyo_kakunin_sql(QWidget *parent) : ResultsConditionDialog(zangyoConditions(), parent)
{
    if (!F_zangyo_kakunin_sql) F_zangyo_kakunin_sql = this;
    for (int i = Syozoku; i <= Henkei; ++i) {
        row(i).use->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        row(i).op->setObjectName(QStringLiteral("CB%1").arg(i));
    }
    CB_KOYO_KUBUN = row(KoyoKubun).choice;
    CB_SYUKEIBI = row(Syukeibi).choice;
    CB_FORMAT = row(Format).choice;
    for (int i : {Syukeibi, Format}) {
        SetUsed(i, true);
        row(i).use->hide();
        row(i).op->hide();
    }
    CB_SYUKEIBI->setCurrentIndex(7);
    const auto [from, to] = payPeriod(referenceDay());
    E_S_DATE->setText(DateText::format(from));
    E_E_DATE->setText(DateText::format(to));
}

TF_zangyo_kakunin_sql::~TF_zangyo_kakunin_sql()
{
    if (F_zangyo_kakunin_sql == this) F_zangyo_kakunin_sql = nullptr;
}

QPair<QDate, QDate> TF_zangyo_kakunin_sql::payPeriod(const QDate &day)
{
    const QString closing = DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive()
                                ? DM_db_lookup->CDS_T_KAISYA.fieldByName(L("K_SHIMEBI")).value().toString()
                                : QString();
    if (!DM_db_m) return {QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth())};
    return {DM_db_m->CALC_START_DATE(quint16(day.year()), quint16(day.month()), closing),
            DM_db_m->CALC_END_DATE(quint16(day.year()), quint16(day.month()), closing)};
}

SqlConditions TF_zangyo_kakunin_sql::Terms() const
{
    SqlConditions out;
    for (int i = Syozoku; i <= Henkei; ++i) {
        if (!isUsed(i)) continue;
        const ConditionRowDeclaration &d = declaration().rows.at(i);
        ConditionInput in;
        in.op = row(i).op->currentText();
        if (row(i).edit) in.value = row(i).edit->text();
        else if (row(i).choice) in.value = row(i).choice->currentText();
        if (d.kind == ConditionKind::Code && !in.value.isEmpty()) {
            ds::ClientDataSet *copy = d.codes.copy();
            if (copy) in.key = copy->lookup(d.codes.codeField, in.value, d.codes.keyField).toString();
        }
        ConditionSql::add(d, in, out);
    }
    return out;
}
