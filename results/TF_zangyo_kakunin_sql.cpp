/*
 * Declares the condition dialog of the overtime check table and turns its ticked lines into SQL
 * terms. The constructor fills in the pay period and makes the weekly-total day and the hour
 * format permanently used. Terms covers only the lines that narrow down guards; the dates and the
 * two display choices are read from the dialog directly by the table window. Rows are addressed by
 * RowIndex, so enum and declaration must stay in the same order.
 */
#include "TF_zangyo_kakunin_sql.h"

#include "ZangyoTable.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/MasterReferences.h"
#include "ui/ConditionRows.h"
#include "ui/DateText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_zangyo_kakunin_sql> F_zangyo_kakunin_sql;

namespace {

using D = ResultsConditionDialog;

ConditionDialogDeclaration zangyoConditions()
{
    using K = ConditionKind;
    // The last two rows name no column, since they steer the display and not the selection; Terms
    // stops before them.
    return {
        .formName = u"F_zangyo_kakunin_sql"_s,
        .caption = u"時間外労働確認表抽出条件"_s,
        .prompt = u"時間外労働確認表を作成する条件を指定してください。"_s,
        .rows = {
            ResultsConditionDialog::periodRow(u"M.MEISAI_DATE"_s, true),
            ConditionRows::code(references::codeTable(u"T_SYOZOKU"_s), u"M.SYOZOKU_ID"_s, u"E_SYOZOKU_CD"_s,
                                D::codeOptions(u"隊員所属"_s, u"M.SYOZOKU_ID"_s)),
            {.label = u"雇用区分"_s, .kind = K::Choice, .column = u"S.KOYO_KUBUN"_s, .valueName = u"CB_KOYO_KUBUN"_s,
             .items = {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s},
             .hint = u"雇用区分を選択します。"_s},
            ConditionRows::code(references::guard(), u"M.SYAIN_ID"_s, u"E_SYAIN_CD"_s,
                                D::codeOptions(u"隊員"_s, u"M.SYAIN_ID"_s)),
            // The operator word alone: whether the guard works variable hours.
            {.label = u"変形労働時間"_s, .kind = K::Word,
             .column = u"(CASE WHEN S.HENKEI_JIKAN_FLG IS NULL THEN 'でない' ELSE 'である' END)"_s,
             .operators = {u"である"_s, u"でない"_s}, .param = u"HENKEI"_s,
             .hint = u"変形労働時間制の隊員を抽出します。"_s},
            {.label = u"週計日"_s, .kind = K::Choice, .operators = {u"である"_s}, .valueName = u"CB_SYUKEIBI"_s,
             .items = zangyo::syukeibiItems(), .hint = u"週計を表示する曜日を選択します。"_s},
            {.label = u"時間表示形式"_s, .kind = K::Choice, .operators = {u"である"_s}, .valueName = u"CB_FORMAT"_s,
             .items = zangyo::formatItems(), .hint = u"時間の表示形式を選択します。"_s},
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
    // These two always have a value, so they are ticked in code and their tick box and operator
    // hidden, leaving only the choice visible.
    for (int i : {Syukeibi, Format}) {
        SetUsed(i, true);
        row(i).use->hide();
        row(i).op->hide();
    }
    // A starting value; the table window replaces it with the stored option right after creating
    // the dialog.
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
    // Stays empty while the company table is closed, and is passed on like that.
    const QString closing = DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive()
                                ? DM_db_lookup->CDS_T_KAISYA.fieldByName(u"K_SHIMEBI"_s).value().toString()
                                : QString();
    // Without the data module the calendar month is used: 15 February 2024 gives 1 to 29 February.
    if (!DM_db_m) return {QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth())};
    return {DM_db_m->CALC_START_DATE(quint16(day.year()), quint16(day.month()), closing),
            DM_db_m->CALC_END_DATE(quint16(day.year()), quint16(day.month()), closing)};
}

SqlConditions TF_zangyo_kakunin_sql::Terms() const
{
    SqlConditions out;
    // Runs from affiliation to variable hours. The period is left out because the table window
    // passes it on as two dates.
    for (int i = Syozoku; i <= Henkei; ++i) {
        if (!isUsed(i)) continue;
        const ConditionRowDeclaration &d = declaration().rows.at(i);
        ConditionInput in;
        in.op = row(i).op->currentText();
        // A code line has an edit and a choice line a combo box. The variable-hours line has
        // neither, so its value stays empty and the operator word alone carries the condition.
        if (row(i).edit) in.value = row(i).edit->text();
        else if (row(i).choice) in.value = row(i).choice->currentText();
        // The user types a code but the column holds ids, so the code is translated through the
        // code table. A code not found there leaves the key empty.
        if (d.kind == ConditionKind::Code && !in.value.isEmpty()) {
            ds::ClientDataSet *copy = d.codes.copy();
            if (copy) in.key = copy->lookup(d.codes.codeField, in.value, d.codes.keyField).toString();
        }
        ConditionSql::add(d, in, out);
    }
    return out;
}

#include "moc_TF_zangyo_kakunin_sql.cpp"
