/*
 * Declares the rows of the condition dialog for training records, links each row's edits and
 * combos to named members, and turns the ticked rows into SQL conditions on the alias J. A caller
 * either lets the user fill the rows or presets one day with SetDay, then reads RecordConditions.
 * The constructor sets the defaults only after the members are linked, since it passes them on.
 */
#include "TF_kyoiku_j_sql.h"

#include "KyoikuConditions.h"

#include "ui/DateText.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_kyoiku_j_sql> F_kyoiku_j_sql;

namespace {

ConditionDialogDeclaration kyoikuJConditions()
{
    using K = ConditionKind;
    // The order must match RowIndex: the constructor fetches the controls by position, so
    // inserting or moving a row here without the enum would link E_JISSHI_NAME, for example, to
    // another row's edit.
    return {
        .formName = u"F_kyoiku_j_sql"_s,
        .caption = u"教育実施抽出条件"_s,
        .prompt = u"教育実施簿を一覧表示する条件を指定してください。"_s,
        .rows = {
            kyoikuform::periodConditionRow(u"J."_s),
            {.label = u"実施日"_s, .kind = K::DateRange, .column = u"J.JISSHI_DATE"_s, .valueName = u"E_S_DATE"_s,
             .param = u"DATE"_s, .secondName = u"E_E_DATE"_s, .reversible = true,
             .calendarCaption = u"開始日"_s, .calendarCaption2 = u"終了日"_s},
            {.label = u"実施名"_s, .column = u"J.JISSHI_NAME"_s, .valueName = u"E_JISSHI_NAME"_s},
            kyoikuform::kindConditionRow(u"J."_s),
            kyoikuform::categoryConditionRow(u"J."_s),
            kyoikuform::workCategoryConditionRow(u"J."_s, u"0"_s),
            {.label = u"実施場所"_s, .column = u"J.JISSHI_BASYO"_s, .valueName = u"E_JISSHI_BASYO"_s},
            kyoikuform::affiliationConditionRow(u"J."_s, u"0"_s),
        }};
}

}

TF_kyoiku_j_sql::TF_kyoiku_j_sql(QWidget *parent) : ConditionDialog(kyoikuJConditions(), parent)
{
    // The first dialog alive holds the global pointer; a second one leaves it alone, and the
    // destructor clears it only for its holder.
    if (!F_kyoiku_j_sql) F_kyoiku_j_sql = this;
    E_Y = row(RowPeriod).edit;
    CB_HANKI = row(RowPeriod).choice;
    E_S_DATE = row(RowDate).edit;
    E_E_DATE = row(RowDate).edit2;
    E_JISSHI_NAME = row(RowName).edit;
    CB_SHINNIN = row(RowShinnin).choice;
    CB_KUBUN = row(RowKubun).choice;
    E_G_SYOZOKU_CD = row(RowGSyozoku).edit;
    E_JISSHI_BASYO = row(RowBasyo).edit;
    E_SYOZOKU_CD = row(RowSyozoku).edit;

    kyoikuform::setConditionDefaults(E_Y, E_S_DATE, E_E_DATE, CB_KUBUN);
}

TF_kyoiku_j_sql::~TF_kyoiku_j_sql()
{
    if (F_kyoiku_j_sql == this) F_kyoiku_j_sql = nullptr;
}

SqlConditions TF_kyoiku_j_sql::RecordConditions() const
{
    return kyoikuform::withCategoryPosition(Conditions(), isUsed(RowKubun), CB_KUBUN);
}

void TF_kyoiku_j_sql::SetDay(const QDate &day)
{
    // The date row is ticked here because setting its two edits does not by itself show that the
    // condition counts.
    SetUsed(RowDate, true);
    E_S_DATE->setText(DateText::format(day));
    E_E_DATE->setText(DateText::format(day));
}

#include "moc_TF_kyoiku_j_sql.cpp"
