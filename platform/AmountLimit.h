#pragma once
#include <QMetaType>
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

// A value of one line past the range is held: stored past it by an older
// version, or computed from a held value and held beyond it. A figure formed
// from lines (a sum, a total) is held only when a held line is in it, which
// its maker knows and says in a Figure; its size tells nothing.
inline bool isHeldLine(double value) { return !inRange(value); }

// A figure as it leaves the program for a page or a file: its number, and
// whether it is held (core/dataset/AmountRange.h decides it). A held figure
// is written "###", any other its number, however many digits it has.
struct Figure {
    double value = 0;
    bool held = false;
};

}

Q_DECLARE_METATYPE(amountlimit::Figure)
