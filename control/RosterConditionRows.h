#pragma once
#include "ui/ConditionSql.h"

// The condition rows the roster dialogs share.
namespace rosterrows {

ConditionRowDeclaration period();
// A code row with its name display and picker.
enum class Coded { Syozoku, Syain, CSyozoku, Cust, Basyo, GSyozoku, Genba, Syaryo };
ConditionRowDeclaration coded(Coded which, const QString &column, const QString &caption, const QString &hint);
ConditionRowDeclaration employment(const QString &column, const QStringList &items);

}
