/*
 * Declares the search rows that the training record and training plan searches share, and fills
 * their default values. Each row function only describes a condition; the caller's alias is put
 * before the column name, so the same row fits either query. The category row starts without
 * items: setConditionDefaults loads them, and withCategoryPosition later swaps the bound KUBUN_ID
 * for the position in that list.
 */
#include "KyoikuConditions.h"

#include "KyoikuForms.h"
#include "TDM_db_kyoiku.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "ui/ConditionRows.h"
#include "ui/DateText.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace kyoikuform {

namespace {

// The options of an affiliation code row.
ConditionRowDeclaration kyoikuCodeOptions(const QString &label, const QString &unknownKey)
{
    return {.label = label, .maxLength = 10, .upperCase = true, .blank = ConditionBlank::Null, .unknownKey = unknownKey};
}

}

ConditionRowDeclaration periodConditionRow(const QString &alias)
{
    // The third, empty item lets the user search a year without naming a half.
    return {.label = u"教育期"_s, .kind = ConditionKind::NumberAndChoice, .column = alias + u"NENDO"_s,
            .valueName = u"E_Y"_s, .items = {u"前期"_s, u"後期"_s, QString()}, .secondName = u"CB_HANKI"_s,
            .secondColumn = alias + u"HANKI"_s, .suffix = u"年度"_s, .minimum = 2000, .maximum = 2100};
}

ConditionRowDeclaration kindConditionRow(const QString &alias)
{
    return {.label = u"種別"_s, .kind = ConditionKind::Choice, .column = alias + u"SHINNIN"_s,
            .valueName = u"CB_SHINNIN"_s, .width = 130,
            .items = {u"新任教育（一般）"_s, u"新任教育（特例）"_s, u"現任教育"_s}};
}

ConditionRowDeclaration categoryConditionRow(const QString &alias)
{
    return {.label = u"教育区分"_s, .kind = ConditionKind::Choice, .column = alias + u"KUBUN_ID"_s,
            .valueName = u"CB_KUBUN"_s, .width = 130, .blank = ConditionBlank::Null};
}

ConditionRowDeclaration workCategoryConditionRow(const QString &alias, const QString &unknownKey)
{
    return ConditionRows::code(references::codeTable(u"T_G_SYOZOKU"_s), alias + u"G_SYOZOKU_ID"_s, u"E_G_SYOZOKU_CD"_s,
                               kyoikuCodeOptions(u"業務区分"_s, unknownKey));
}

ConditionRowDeclaration affiliationConditionRow(const QString &alias, const QString &unknownKey)
{
    return ConditionRows::code(references::codeTable(u"T_SYOZOKU"_s), alias + u"SYOZOKU_ID"_s, u"E_SYOZOKU_CD"_s,
                               kyoikuCodeOptions(u"所属"_s, unknownKey));
}

void setConditionDefaults(QLineEdit *year, QLineEdit *from, QLineEdit *to, QComboBox *categories)
{
    // The month of the demonstration date while the sample data are in use;
    // the training year always from today's date.
    const QDate day = DM_db_kyoiku ? DM_db_kyoiku->today() : QDate::currentDate();
    from->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    // The last day follows the month's length: for February 2024 the period ends on the 29th.
    to->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));
    const QDate today = QDate::currentDate();
    // The year changes on 1 September: 31 August 2024 gives 2024, 1 September 2024 gives 2025.
    year->setText(QString::number(today.month() <= 8 ? today.year() : today.year() + 1));
    // firstColumn uses the training module's connection, so without the module the list must not
    // be queried and stays as it is.
    if (DM_db_kyoiku) categories->addItems(firstColumn(u"SELECT KUBUN_NAME FROM T_KOSYU_KUBUN ORDER BY KUBUN_NAME"_s));
    // An empty list has no position 0; -1 states that nothing is chosen.
    categories->setCurrentIndex(categories->count() > 0 ? 0 : -1);
}

SqlConditions withCategoryPosition(SqlConditions c, bool used, const QComboBox *categories)
{
    const QString kubun = u"KUBUN_ID"_s;
    // Only an existing parameter is replaced. Adding one would bind a name that the condition text
    // does not contain. With the second category chosen, KUBUN_ID becomes 1.
    if (used && c.params.contains(kubun)) c.params.insert(kubun, categories->currentIndex());
    return c;
}

}
