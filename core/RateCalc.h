#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// The guard dialog's rate calculators: daily pay from monthly pay, hourly pay
// from monthly or daily pay. Inputs are the texts of the calculator's boxes;
// a result that cannot be computed (no number, no working days, no hours) is
// empty.
namespace rates {

// The rounding list, stored by its index.
enum class Rounding { Round = 0, Up = 1, None = 2 };
Rounding roundingFromIndex(int index);   // anything else: None

// A box's number: an empty box counts 0; nothing for text that is no number.
std::optional<double> boxValue(const QString &text);

// x rounded to whole yen ("四捨五入", "切上げ") or kept to 4 decimals.
double rounded(double x, Rounding r);

// monthly / ((days - holidays) / 12 * hours)
std::optional<double> monthlyToHourly(double monthly, const QString &days, const QString &holidays,
                                      const QString &hours, Rounding r);
// daily / hours
std::optional<double> dailyToHourly(double daily, const QString &hours, Rounding r);
// monthly / ((days - holidays) / 12)
std::optional<double> monthlyToDaily(double monthly, const QString &days, const QString &holidays, Rounding r);

// A preset box text: a plain number without grouping ("7.5", "105"); null is "0".
QString presetText(const QVariant &value);
// The amount as shown: ",0.##"; "###" past the range of amounts.
QString amountText(double value);

}
