#pragma once
#include "core/dataset/LineRule.h"

// The one rule of an allowance line, wherever it is stored: a guard's and a
// site's standing allowances, the results' per-job and per-day allowances
// and the pay statement's. The allowance is required; the amount is not (a
// line without one stores none and counts as 0), so a standing allowance
// copied into the results or a statement never blocks their save by itself.
namespace allowances {

// "手当を選択してください。": a line without its allowance, at its post and at the save.
QString noAllowanceText();

// The rule declared with the line's own words and fields (its required
// allowance, TEATE_ID, filled in).
ds::LineRule lineRule(ds::LineRule rule);

}
