/*
 * Prices guard work in two separate stages: first a single day line from its hours, rates and the
 * company's rounding words, then a whole statement from lines that already carry their amounts.
 * The stages share no state and work only on what is passed in. Arithmetic stays in integer
 * ten-thousandths, with null read as 0 on the way in and most zero results turned back into null.
 * Rounding happens twice: per amount on the day line, and per component of the statement before
 * the gross is added up.
 */
#include "KyuyoRules.h"

#include "core/CodeTables.h"
#include "core/PatternRules.h"
#include "core/dataset/FixedPoint.h"

using namespace Qt::StringLiterals;

namespace kyuyo {

using jisseki::nullIfZero;
using jisseki::orZero;

namespace {


}

// Hourly is the fallback, so a CAL_KUBUN with neither a month nor a day kind is still priced by
// JIKYU.
PayKind payKindOf(const QString &CAL_KUBUN)
{
    const jisseki::PriceKind kind = jisseki::classify(CAL_KUBUN).kind;
    if (kind == jisseki::PriceKind::GuardMonth) return PayKind::Monthly;
    if (jisseki::isDayKind(kind)) return PayKind::Daily;
    return PayKind::Hourly;
}

const char *bucketStem(Bucket b)
{
    // Indexed by the enum, so the order here must follow Bucket; a bucket added without a stem
    // would give a null pointer.
    static const char *const stems[BucketCount] = {"HAYADE", "ZANGYO", "ZANGYO60", "SHINYA",
                                                    "KYUJITSU", "CHIKOKU", "SOTAI"};
    return stems[b];
}

DayLineAmounts dayLineAmounts(const DayLine &line, const PayWords &words)
{
    using jisseki::PriceKind;
    // One rounding rule for the base, the absence and all the buckets of the line.
    const jisseki::CompanyRounding rounding{.dailyRoundUp = words.K_HASU_KIRIAGE_FLG == QLatin1String("1"),
                                            .mode = words.K_HASU_TANKA};
    const PayKind kind = payKindOf(line.CAL_KUBUN);
    const bool absent = line.WORK_KUBUN == patterns::Absence;

    DayLineAmounts out;
    const qint64 allowances = ds::fixed::sum({line.TEATE_TANKA_HI, line.TEATE_TANKA_TSUKI});
    out.TEATE_TANKA = nullIfZero(allowances);

    // The day's base: rounded like the day's price, through the results' rule.
    qint64 base = 0;
    // A monthly line matches neither branch and keeps 0: the salary enters once per statement, in
    // statementTotals.
    if (kind == PayKind::Daily)
        base = orZero(jisseki::basicAmount(PriceKind::GuardDay, line.KIHON_RITSU, line.NIKKYU, {}, {}, rounding));
    else if (kind == PayKind::Hourly)
        base = orZero(jisseki::basicAmount(PriceKind::GuardHour, line.KIHON_RITSU, {}, line.JIKYU, line.KIHON_JIKAN,
                                           rounding));
    // The absence amount is rounded while positive, then negated.
    const qint64 absence =
        absent && kind == PayKind::Daily
            ? -orZero(jisseki::basicAmount(PriceKind::GuardDay, line.KEKKIN_RITSU, line.NIKKYU, {}, {}, rounding))
            : 0;

    // Premiums are priced on the hour price plus both allowance rates: JIKYU 1,200 yen and
    // allowances of 50 yen give 12000000 + 500000 = 12500000.
    const Fixed premiumBase = ds::fixed::sum({orZero(line.JIKYU), allowances});
    const Fixed reductionBase = words.K_GENGAKU_TEATE_FLG == Included ? premiumBase : Fixed(orZero(line.JIKYU));
    ds::fixed::Sum total;
    for (int b = 0; b < BucketCount; ++b) {
        const bool reduction = b == Chikoku || b == Sotai;
        // Null or zero hours give 0 without pricing; otherwise the sign is whatever premiumAmount
        // returns, and the total adds it as it is.
        const qint64 amount =
            orZero(line.hours[b]) == 0
                ? 0
                : jisseki::premiumAmount(line.hours[b], line.rates[b], reduction ? reductionBase : premiumBase,
                                         rounding, reduction);
        out.amounts[b] = nullIfZero(amount);
        total += amount;
    }
    // Night and holiday hours stay out of the worked time although their amounts enter KIN_TOTAL.
    // With 8 basic, 1 early and 2 overtime hours, this is 30000 and JITSUDO_JIKAN 110000.
    const qint64 overtimeHours = orZero(line.hours[Hayade]) + orZero(line.hours[Zangyo]) + orZero(line.hours[Zangyo60]);
    out.F_ZANGYO_JIKAN = nullIfZero(overtimeHours);
    // KIN_TOTAL reads this field back, not base, so an absent line's base is dropped from the
    // total too.
    out.KIHON_KIN = absent ? Fixed() : nullIfZero(base);
    out.KEKKIN_KIN = nullIfZero(absence);
    out.F_ZANGYO_KIN = jisseki::totalOf({out.amounts[Hayade], out.amounts[Zangyo], out.amounts[Zangyo60]});
    out.JITSUDO_JIKAN = orZero(line.KIHON_JIKAN) + overtimeHours;
    // A held product keeps the day's total held.
    out.KIN_TOTAL = ds::fixed::sum({orZero(out.KIHON_KIN), total.value(), absence});
    return out;
}

qint64 allowanceRate(const Fixed &amount, const Fixed &hours)
{
    // The scales cancel in the division: 1,000 yen over 3 hours is 10000000 over 30000, held as
    // 3333333 (333.3333 yen).
    const qint64 h = orZero(hours);
    if (h == 0) return 0;
    // Both in ten-thousandths: amount / hours to four decimals, nearest.
    return ds::fixed::held(ds::fixed::over(orZero(amount), h, ds::fixed::Rounding::HalfAway));
}

// For 1,234.5 yen (12345000), the first two words give 12350000, the third 12340000, and an
// unknown word leaves 12345000.
qint64 roundTotal(qint64 value, const QString &K_HASU_KIN_TOTAL)
{
    if (K_HASU_KIN_TOTAL == u"切上げ"_s) return jisseki::roundUp(value);
    if (K_HASU_KIN_TOTAL == u"四捨五入"_s) return jisseki::roundHalfAway(value);
    if (K_HASU_KIN_TOTAL == u"切捨て"_s) return jisseki::truncate(value);
    return value;
}

StatementTotals statementTotals(const StatementInput &in)
{
    StatementTotals t;
    ds::fixed::Sum baseSum, baseDaily, baseHourly, absenceSum;
    qint64 baseHours = 0;
    std::array<ds::fixed::Sum, BucketCount> sums{};
    std::array<qint64, BucketCount> hours{};
    // A start value before real work dates. Only the last counted day is remembered, so lines of
    // one day must be adjacent to count once.
    QDate lastCounted(1900, 1, 1);
    for (const TotalsLine &l : in.lines) {
        // The first line of a day with worked hours decides alone whether the day counts as
        // holiday work.
        if (orZero(l.JITSUDO_JIKAN) > 0 && l.day != lastCounted) {
            lastCounted = l.day;
            ++t.SYUKKIN_DAY;
            if (l.KYUJITSU_KUBUN == jisseki::Holiday) ++t.KYUSYUTSU_DAY;
        }
        // Counted per line, without the date check above.
        if (l.WORK_KUBUN == patterns::Absence) ++t.KEKKIN_DAY;
        const qint64 kihon = orZero(l.KIHON_KIN);
        baseSum += kihon;
        absenceSum += orZero(l.KEKKIN_KIN);
        baseHours += orZero(l.KIHON_JIKAN);
        for (int b = 0; b < BucketCount; ++b) {
            // Overtime beyond 60 hours counts as overtime.
            const int into = b == Zangyo60 ? Zangyo : b;
            sums[into] += orZero(l.amounts[b]);
            hours[into] += orZero(l.hours[b]);
        }
        const jisseki::PriceKind kind = jisseki::classify(l.CAL_KUBUN).kind;
        // The split is by kind, while baseSum takes every line.
        if (jisseki::isDayKind(kind)) baseDaily += kihon;
        else if (jisseki::isHourKind(kind)) baseHourly += kihon;
    }
    // Added after the loop, so the salary shows in KIHON_KIN but not in the daily or hourly share.
    if (in.KIHON_HOU == jisseki::Monthly) baseSum += orZero(in.KIHON_KIN_TSUKI);

    ds::fixed::Sum perDaySum, monthlySum, taxFreeSum;
    for (const AllowanceLine &a : in.perDay) {
        perDaySum += orZero(a.KINGAKU);
        if (a.KAZEI_KUBUN == codes::words::NotTaxable) taxFreeSum += orZero(a.KINGAKU);
    }
    for (const AllowanceLine &a : in.monthly) {
        monthlySum += orZero(a.KINGAKU);
        if (a.KAZEI_KUBUN == codes::words::NotTaxable) taxFreeSum += orZero(a.KINGAKU);
    }

    // Components are rounded before they are added, so the printed items sum to the gross: 100.5
    // and 200.5 yen cut down give 300, not 301.
    const auto round = [&in](const ds::fixed::Sum &v) { return roundTotal(v.value(), in.K_HASU_KIN_TOTAL); };
    const qint64 base = round(baseSum), absence = round(absenceSum), perDay = round(perDaySum),
                 monthly = round(monthlySum), taxFree = taxFreeSum.value();
    std::array<qint64, BucketCount> amounts{};
    for (int b = 0; b < BucketCount; ++b) amounts[b] = round(sums[b]);

    // Everything is added with its own sign; absence already comes negative from the day lines.
    const qint64 gross = ds::fixed::sum({perDay, monthly, base, amounts[Hayade], amounts[Zangyo], amounts[Shinya],
                                         amounts[Kyujitsu], amounts[Chikoku], amounts[Sotai], absence});
    t.KIHON_KIN = nullIfZero(base);
    t.KIHON_KIN_HI = nullIfZero(baseDaily.value());
    t.KIHON_KIN_JIKAN = nullIfZero(baseHourly.value());
    t.HAYADE_KIN = nullIfZero(amounts[Hayade]);
    t.ZANGYO_KIN = nullIfZero(amounts[Zangyo]);
    t.SHINYA_KIN = nullIfZero(amounts[Shinya]);
    t.KYUJITSU_KIN = nullIfZero(amounts[Kyujitsu]);
    t.CHIKOKU_KIN = nullIfZero(amounts[Chikoku]);
    t.SOTAI_KIN = nullIfZero(amounts[Sotai]);
    t.KEKKIN_KIN = nullIfZero(absence);
    t.HI_TEATE_TOTAL = nullIfZero(perDay);
    t.TSUKI_TEATE_TOTAL = nullIfZero(monthly);
    t.KIHON_JIKAN = nullIfZero(baseHours);
    t.HAYADE_JIKAN = nullIfZero(hours[Hayade]);
    t.ZANGYO_JIKAN = nullIfZero(hours[Zangyo]);
    t.SHINYA_JIKAN = nullIfZero(hours[Shinya]);
    t.KYUJITSU_JIKAN = nullIfZero(hours[Kyujitsu]);
    t.CHIKOKU_JIKAN = nullIfZero(hours[Chikoku]);
    t.SOTAI_JIKAN = nullIfZero(hours[Sotai]);
    t.SHIKYU_KEI = gross;
    t.HIKAZEI_KEI = taxFree;
    t.KAZEI_KEI = ds::fixed::sum({gross, -taxFree});
    t.KARI_KEI = in.advances;
    t.KOJO_KEI = in.deductions;
    // Null advances or deductions count as 0 here but stay null in their own columns: 250,000 less
    // 30,000 and 20,000 yen leaves 200,000.
    t.SASHIHIKI_KEI = ds::fixed::sum({gross, -orZero(in.advances), -orZero(in.deductions)});
    return t;
}

QString statementNumber(qint64 newId)
{
    // 42 becomes 000042; a seven-digit value is kept whole.
    return QStringLiteral("%1").arg(newId, 6, 10, QLatin1Char('0'));
}

}
