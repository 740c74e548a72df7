#pragma once
#include <QString>

#include <cmath>

// The largest amount the program keeps (ten digits) and what stands for a
// number past it wherever one is shown, printed or exported: "###", as a
// spreadsheet shows a number that does not fit (never another number).
// core/dataset/AmountRange.h builds the money arithmetic on it; the report
// engine's cell writer uses it directly.
namespace amountlimit {

constexpr double kLargest = 9'999'999'999.0;

inline bool inRange(double value) { return std::fabs(value) <= kLargest; }

inline QString notFitting() { return QStringLiteral("###"); }

}
