/*
 * Declares the conditions of the pay statement search and presets them. Four rows are shared with
 * the statement list's condition dialog; number, guard and a range of pay days are added around
 * them. The search window turns the filled rows into SQL terms.
 */
#include "TF_kyuyo_search_sql.h"

#include "TF_kyuyo_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "masters/TF_syain_list.h"
#include "ui/ConditionRows.h"
#include "ui/DateText.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_kyuyo_search_sql> F_kyuyo_search_sql;

namespace {

// Rows are addressed by position, so they must be added in the order of RowIndex. termOrder
// separately fixes the order of the SQL terms, which differs: number and guard come first on
// screen but follow the shared rows there.
ConditionDialogDeclaration kyuyoSearchSqlDeclaration()
{
    const QStringList operators{ConditionOp::Is, ConditionOp::IsNot};
    QList<ConditionRowDeclaration> rows{
        {.label = u"給与No"_s, .kind = ConditionKind::Text, .column = u"K.KYUYO_NO"_s, .operators = operators,
         .valueName = u"E_KYUYO_NO"_s, .maxLength = 10, .ime = ImeMode::Close, .width = 100,
         .blank = ConditionBlank::Null},
        {.label = u"隊員"_s, .kind = ConditionKind::Code, .column = u"K.SYAIN_ID"_s, .operators = operators,
         .valueName = u"E_SYAIN_CD"_s, .maxLength = 10, .upperCase = true, .ime = ImeMode::Close,
         .blank = ConditionBlank::Null, .unknownKey = u"0"_s,
         .codes = ConditionRows::codes(references::guard())},
    };
    // The shared rows take positions 2 to 5, between GuardRow at 1 and PayDayRow at 6. A row added
    // to the shared list would shift PayDayRow.
    rows << TF_kyuyo_sql::statementRows();
    // A reversed range is searched as it stands: it finds nothing.
    rows << ConditionRowDeclaration{.label = u"給与支給日"_s,
                                    .kind = ConditionKind::DateRange,
                                    .column = u"K.HAKKO_DATE"_s,
                                    .valueName = u"E_S_DATE"_s,
                                    .secondName = u"E_E_DATE"_s,
                                    .reversible = true,
                                    .calendarCaption = u"開始日"_s,
                                    .calendarCaption2 = u"終了日"_s};
    using R = TF_kyuyo_search_sql;
    return {
        .formName = u"F_kyuyo_search_sql"_s,
        .caption = u"給与検索条件"_s,
        .prompt = u"隊員別実績を抽出する条件を指定してください。"_s,
        .rows = rows,
        .termOrder = {R::SyozokuRow, R::KihonHouRow, R::ShikyuKubunRow, R::KoyoKubunRow, R::NumberRow, R::GuardRow,
                      R::PayDayRow},
    };
}

}

TF_kyuyo_search_sql::TF_kyuyo_search_sql(QWidget *parent) : TF_kyuyo_search_sql(TF_kyuyo_sql::workingDate(), parent) {}

TF_kyuyo_search_sql::TF_kyuyo_search_sql(const QDate &today, QWidget *parent)
    : ConditionDialog(kyuyoSearchSqlDeclaration(), parent)
{
    if (!F_kyuyo_search_sql) F_kyuyo_search_sql = this;
    // In a fixed list, a text that is not among the items leaves the selection unchanged, so this
    // must match an item of the shared row.
    row(KihonHouRow).choice->setCurrentText(u"日給"_s);
    // The range covers the whole month of the given date: 10 February 2024 gives 1 to 29 February.
    row(PayDayRow).edit->setText(DateText::format(QDate(today.year(), today.month(), 1)));
    row(PayDayRow).edit2->setText(DateText::format(QDate(today.year(), today.month(), today.daysInMonth())));
}

#include "moc_TF_kyuyo_search_sql.cpp"
