#pragma once
#include "ui/ConditionSql.h"

class QComboBox;
class QLineEdit;

// Condition rows shared by the training record and training plan searches;
// alias qualifies the columns ("J.", "K.").
namespace kyoikuform {

// "教育期": the year (NENDO) and the half list's position (HANKI).
ConditionRowDeclaration periodConditionRow(const QString &alias);
// "種別": SHINNIN is or is not the kind chosen.
ConditionRowDeclaration kindConditionRow(const QString &alias);
// "教育区分": KUBUN_ID against the chosen category's position (see withCategoryPosition).
ConditionRowDeclaration categoryConditionRow(const QString &alias);
// "業務区分" and "所属": the key of the typed code; unknownKey is compared
// for a code that none has.
ConditionRowDeclaration workCategoryConditionRow(const QString &alias, const QString &unknownKey);
ConditionRowDeclaration affiliationConditionRow(const QString &alias, const QString &unknownKey);
// The defaults: the training year of today (this year until August, the
// next one after), the month of the module's today as the period, the
// categories by name with the first chosen.
void setConditionDefaults(QLineEdit *year, QLineEdit *from, QLineEdit *to, QComboBox *categories);
// The conditions with KUBUN_ID bound to the category list's position.
SqlConditions withCategoryPosition(SqlConditions c, bool used, const QComboBox *categories);

}
