#pragma once
#include "core/PatternRules.h"

#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <initializer_list>
#include <optional>

// Rules of the pay and billing results of a placement row that need no
// database. Hours, rates, prices and amounts are four-decimal fixed point
// (value × 10,000, core/PatternRules' toFixed4); nullopt is null. An amount
// past the amount range comes back held past it (core/dataset/FixedPoint.h) in
// every rounding, for the save to refuse.
namespace jisseki {

using Fixed = std::optional<qint64>;
constexpr qint64 kOne = 10000;

inline Fixed fixed(const QVariant &value) { return patterns::toFixed4(value); }
QVariant variant(const Fixed &value);
inline qint64 orZero(const Fixed &value) { return value.value_or(0); }
// Null when the value is 0.
inline Fixed nullIfZero(qint64 value) { return value == 0 ? Fixed() : Fixed(value); }

// ---------------------------------------------------------------------------
// Times and hours

// Hours between two date-times, absolute, to four decimals.
qint64 spanHours(const QDateTime &from, const QDateTime &to);

// A result start and end put on the row's day; the end moves to the next day
// when the start is not before it (equal times make 24 hours).
struct ResultTimes {
    QDateTime start;
    QDateTime end;
};
ResultTimes placeResultTimes(const QDate &day, const QDateTime &start, const QDateTime &end);

// Worked hours: the span less the break, unless the site pays (or bills)
// breaks. May be negative.
qint64 workedHours(const QDateTime &start, const QDateTime &end, const Fixed &breakHours, bool breaksPaid);
// Regular hours: the worked hours up to the code's regular hours (null = 0).
qint64 regularHours(qint64 worked, const Fixed &codeHours);

// Night hours of a shift from start to end on day, against the site's night
// window (times of day). nightCase is 1 to 9, 0 when none applies.
// alwaysWrite: the result is written even when the field holds it already.
struct NightInput {
    QDate day;
    QDateTime start;
    QDateTime end;
    QTime windowStart;
    QTime windowEnd;
    qint64 worked = 0;
    Fixed nightBreak;
    bool breaksPaid = false;
};
struct Night {
    int nightCase = 0;
    Fixed hours;
    bool alwaysWrite = false;
};
Night nightHours(const NightInput &in);

// ---------------------------------------------------------------------------
// Pay kinds and prices

// The fifteen calculation kinds of K_CAL_KUBUN.
const QStringList &calculationKinds();
enum class PriceKind { None, GuardDay, GuardHour, GuardMonth, FixedDay, FixedHour };
struct KindOf {
    PriceKind kind = PriceKind::None;
    int letter = -1;   // fixed prices: 0 for A .. 5 for F
};
KindOf classify(const QString &K_CAL_KUBUN);
bool isGuardPrice(PriceKind kind);
bool isDayKind(PriceKind kind);
bool isHourKind(PriceKind kind);

// The company's rounding of wages: the daily round-up (K_HASU_KIRIAGE_FLG
// "1") and the company-wide mode (K_HASU_TANKA).
struct CompanyRounding {
    bool dailyRoundUp = false;
    QString mode;   // "四捨五入", "切上げ", anything else keeps four decimals
};

// K_KIHON_KIN: day kinds rate × day price, hour kinds hours × hour price ×
// rate, rounded by the company; null for the monthly kind, other kinds and none.
Fixed basicAmount(PriceKind kind, const Fixed &rate, const Fixed &dayPrice, const Fixed &hourPrice,
                  const Fixed &hours, const CompanyRounding &rounding);
// A premium (or, negated, a lateness or early-leave deduction) of hours at
// rate × hour price. The company-wide mode rounds the one-hour price before
// the hours multiply it; the daily round-up rounds the whole amount up (its
// magnitude, for a deduction). Nulls count as 0.
qint64 premiumAmount(const Fixed &hours, const Fixed &rate, const Fixed &hourPrice,
                     const CompanyRounding &rounding, bool deduction);
// K_KEKKIN_KIN: −(rate × day price) to four decimals, not rounded to yen.
qint64 absenceDeduction(const Fixed &rate, const Fixed &dayPrice);

// A billed amount: hours × price rounded by the site's HASU_SYORI ("切上げ"
// up, "切捨て" toward zero, anything else half away from zero).
qint64 billedAmount(const Fixed &hours, const Fixed &price, const QString &HASU_SYORI);

// The sum with nulls as 0; null when it comes to 0.
Fixed totalOf(std::initializer_list<Fixed> values);

// Whole yen of a four-decimal value.
qint64 roundHalfAway(qint64 value);   // Roundoff
qint64 roundUp(qint64 value);         // ceil
qint64 truncate(qint64 value);        // toward zero

// The texts the columns take (the absence work kind and the billing units
// are core/PatternRules', the cancel mark control/KanseiRules').
inline const QString Holiday = QStringLiteral("休日");
inline const QString Monthly = QStringLiteral("月給");
inline const QString Daily = QStringLiteral("日給");
inline const QString Hourly = QStringLiteral("時給");
inline const QString PerHour = QStringLiteral("円/時間");
inline const QString Trainee = QStringLiteral("＊");

// ---------------------------------------------------------------------------
// Equipment prices

// A price with tax to the price without it: price / (1 + rate / 100) cut to
// four decimals, then rounded half away from zero to whole yen. Nullopt for
// a null price or a rate of -100.
std::optional<qint64> priceWithoutTax(const Fixed &price, const Fixed &ratePercent);

}
