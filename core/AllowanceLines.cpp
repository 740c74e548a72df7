/*
 * Completes a caller's line rule with TEATE_ID as its required field, replacing any required list
 * passed in.
 */
#include "AllowanceLines.h"

namespace allowances {

QString noAllowanceText() { return QStringLiteral("手当を選択してください。"); }

ds::LineRule lineRule(ds::LineRule rule)
{
    rule.required = {{.field = QStringLiteral("TEATE_ID"), .caption = QStringLiteral("手当"), .text = noAllowanceText()}};
    return rule;
}

}
