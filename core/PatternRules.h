#pragma once
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <limits>
#include <optional>

class TDM_db_m;

// Billing and pay patterns (company masters and a site's copies) and the
// amount arithmetic of a site's extra items: accepted words, four-decimal
// fixed point, break totals, hourly amounts from daily amounts.
namespace patterns {

// Wires CDS_S_PATTERN_M, CDS_K_PATTERN_M, CDS_S_PATTERN and CDS_K_PATTERN.
void setUpPatterns(TDM_db_m &dm);

// Words the columns accept from typing.
const QStringList &workDayKinds();    // KYUJITSU_KUBUN: 平日, 休日
const QStringList &billingUnits();    // CAL_KUBUN: 円/日, 円/サイクル, 円/時間
const QStringList &dayCountKinds();   // NISSU_KUBUN
const QStringList &dayCountUnits();   // NISSU_TANI
enum class PayKind { Monthly, Daily, Hourly };   // CAL_KUBUN_GEKKYU, _NIKKYU, _JIKYU
// Base-pay words of one column for a row of the given work kind ("欠勤" narrows them).
QStringList basePayWords(PayKind kind, const QString &workKubun);
inline const QString Absence = QStringLiteral("欠勤");

// Four-decimal fixed point (ten-thousandths), rounded half away from zero.
// Null stays null. Inline for doubles and nulls, the values read most.
std::optional<qint64> toFixed4Converted(const QVariant &value);
// std::llround without the library call: the whole part and the fraction of
// a double below 2^52 are exact, so the result is the same.
inline qint64 roundHalfAwayExact(double x)
{
    if (!(std::fabs(x) < 4503599627370496.0)) {
        // No wrap from a value past what a qint64 holds (or not a number).
        if (!(std::fabs(x) < 9.2e18)) return x > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
        return std::llround(x);
    }
    const qint64 whole = qint64(x);
    const double fraction = x - double(whole);
    return fraction >= 0.5 ? whole + 1 : fraction <= -0.5 ? whole - 1 : whole;
}
// The same into `out`, false for null: for loops reading many values.
inline bool readFixed4(const QVariant &value, qint64 &out)
{
    const QVariant::Private &d = value.data_ptr();
    const QtPrivate::QMetaTypeInterface *type = d.typeInterface();
    if (type == QMetaType::fromType<double>().iface()) {
        out = roundHalfAwayExact(*static_cast<const double *>(d.storage()) * 10000.0);
        return true;
    }
    if (!type) return false;
    const std::optional<qint64> converted = toFixed4Converted(value);
    if (converted) out = *converted;
    return converted.has_value();
}
inline std::optional<qint64> toFixed4(const QVariant &value)
{
    qint64 x = 0;
    return readFixed4(value, x) ? std::optional<qint64>(x) : std::nullopt;
}
double fromFixed4(qint64 value);
// a × b in fixed point; null when either is null.
QVariant fixedProduct(const QVariant &a, const QVariant &b);
// KYUKEI_JIKAN from KYUKEI_JIKAN_D and KYUKEI_JIKAN_N (null counts 0); null when 0.
QVariant breakTotal(const QVariant &day, const QVariant &night);
// Hourly amount of a master pay row: daily / KIHON_JIKAN, unrounded; none
// when the daily amount is null or the hours (null = 0) are 0.
std::optional<double> masterHourlyAmount(const QVariant &daily, const QVariant &kihon);
// Hourly amount of a site pay row: daily / hours, hours = KIHON_JIKAN when the
// site pays breaks, else KIHON_JIKAN - KYUKEI_JIKAN; none when the daily
// amount is null or the hours are 0 or less.
std::optional<double> siteHourlyAmount(const QVariant &daily, const QVariant &kihon, const QVariant &kyukei,
                                       bool breaksPaid);

// KADO_JIKAN: hours from start to end (times of day; an end not after the
// start lies on the next day); null unless both are set.
QVariant workingHours(const QVariant &start, const QVariant &end);

}
