/*
 * Declares the conditions of the dispatch list: one day, the vehicle, its affiliation and its
 * kind. ConditionDialog builds the rows from the declaration, and row() and termOrder address them
 * by RowIndex, so the enum and the order of the rows must stay in step. The first dialog made
 * enters itself in F_haisya_ichiran_sql, where the list window reads the day and writes the
 * conditions handed over.
 */
#include "TF_haisya_ichiran_sql.h"

#include "RosterConditionRows.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_haisya_ichiran_sql> F_haisya_ichiran_sql;

namespace {

ConditionDialogDeclaration ichiranConditions()
{
    using rosterrows::Coded;
    // Both coded rows are built ahead as variables because their input-method setting is changed
    // before they enter the declaration.
    ConditionRowDeclaration vehicle =
        rosterrows::coded(Coded::Syaryo, u"KH.SYARYO_ID"_s, u"車両"_s, u"車両のコード番号を入力します。"_s);
    ConditionRowDeclaration affiliation =
        rosterrows::coded(Coded::Syozoku, u"S.SYOZOKU_ID"_s, u"所属"_s, u"所属のコード番号を入力します。"_s);
    // No input-method switch in this dialog.
    vehicle.ime = affiliation.ime = ImeMode::DontCare;
    return {
        .formName = u"F_haisya_ichiran_sql"_s,
        .caption = u"配車一覧抽出条件"_s,
        .prompt = u"配車一覧表を作成する条件を指定してください。"_s,
        .rows = {
            {.label = u"日付"_s, .kind = ConditionKind::Date, .column = u"KH.HAISYA_DATE"_s,
             .operators = {ConditionOp::Is}, .valueName = u"E_DATE"_s, .param = u"HAISYA_DATE"_s, .maxLength = 10,
             .hint = u"日付を入力します。"_s},
            vehicle,
            affiliation,
            {.label = u"車両区分"_s, .kind = ConditionKind::Choice, .column = u"S.SYARYO_KUBUN"_s,
             .valueName = u"CB_SYARYO_KUBUN"_s, .param = u"SYARYO_KUBUN"_s, .blank = ConditionBlank::Null},
        },
        .termOrder = {TF_haisya_ichiran_sql::Day, TF_haisya_ichiran_sql::Syaryo, TF_haisya_ichiran_sql::SyaryoKubun,
                      TF_haisya_ichiran_sql::Syozoku},
    };
}

}

TF_haisya_ichiran_sql::TF_haisya_ichiran_sql(QWidget *parent)
    : ConditionDialog(ichiranConditions(), parent ? parent : MainLink::window())
{
    if (!F_haisya_ichiran_sql) F_haisya_ichiran_sql = this;
    // The day is always used: today, or the demonstration date.
    SetUsed(Day, true);
    // With its check box hidden the day cannot be switched off, so the list stays bound to a
    // single day.
    row(Day).use->hide();
    if (row(Day).op) row(Day).op->hide();
    E_DATE = row(Day).edit;
    E_DATE->setText(DateText::format(MainLink::today()));
    A_CB_READExecute();
}

TF_haisya_ichiran_sql::~TF_haisya_ichiran_sql()
{
    if (F_haisya_ichiran_sql == this) F_haisya_ichiran_sql = nullptr;
}

void TF_haisya_ichiran_sql::A_CB_READExecute()
{
    QComboBox *kinds = row(SyaryoKubun).choice;
    kinds->clear();
    // Without an open database the box stays empty and the dialog still works with its other rows.
    if (!DM_db_m || !DM_db_m->SQLC_DB.isOpen()) return;
    fb::Query q(DM_db_m->SQLC_DB, u"SELECT DISTINCT SYARYO_KUBUN FROM T_SYARYO ORDER BY 1"_s);
    q.exec();
    while (q.next()) {
        const QString kind = q.value(0).toString();
        if (!kind.trimmed().isEmpty()) kinds->addItem(kind);
    }
    // A combo box selects its first item as soon as one is added; -1 takes that back so that no
    // kind is preselected.
    kinds->setCurrentIndex(-1);
}

#include "moc_TF_haisya_ichiran_sql.cpp"
