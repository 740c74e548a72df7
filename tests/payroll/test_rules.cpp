// The day-line amounts and the statement totals as pure arithmetic.
#include "core/dataset/AmountRange.h"
#include "payroll/KyuyoRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using kyuyo::Fixed;

// Scales a decimal to ten-thousandths and rounds to the nearest whole count, so 2.5 becomes 25000
// and 123.4567 becomes 1234567. The rounding absorbs the binary error of the double. x(0) is a
// present zero and differs from Fixed(), which is null; several cases below depend on that
// difference.
Fixed x(double v) { return std::llround(v * 10000); }
// A fixed value as a number, null as NaN (so a test names the difference).
double n(const Fixed &v) { return v ? double(*v) / 10000 : std::nan(""); }

// Indexed by the setting number that words() takes. Entry 0 is only a label for failure messages:
// setting 0 turns on K_HASU_KIRIAGE_FLG and is not a value of K_HASU_TANKA, while entries 1 to 3
// are passed on as K_HASU_TANKA word for word.
const char *const kSettings[] = {"flag", "切上げ", "四捨五入", "端数処理しない"};

// Setting 0 pairs the flag with 四捨五入, the same word that setting 2 uses without the flag. Where
// columns 0 and 2 of an expected row differ, the flag alone made the difference, which shows that
// it takes precedence over the word.
kyuyo::PayWords words(int setting, const char *reductions = "含める", const char *totals = "四捨五入")
{
    kyuyo::PayWords w;
    if (setting == 0) w.K_HASU_KIRIAGE_FLG = QStringLiteral("1");
    w.K_HASU_TANKA = setting == 0 ? u"四捨五入"_s : QString::fromUtf8(kSettings[setting]);
    w.K_GENGAKU_TEATE_FLG = QString::fromUtf8(reductions);
    w.K_HASU_KIN_TOTAL = QString::fromUtf8(totals);
    return w;
}

// JIKYU becomes a present zero when the argument is left out, not null. TEATE_TANKA_HI takes the
// bare number because a day line's allowance rate is not nullable; zero stands for no allowance.
kyuyo::DayLine line(const char *kind, double jikyu = 0, double allowanceRate = 0)
{
    kyuyo::DayLine l;
    l.CAL_KUBUN = QString::fromUtf8(kind);
    l.JIKYU = x(jikyu);
    l.TEATE_TANKA_HI = *x(allowanceRate);
    return l;
}

TEST(DayLineRules, RoundingSettingsGiveTheAmountsOfEachRule)
{
    struct Case {
        const char *what;
        kyuyo::DayLine line;
        const char *reductions;
        // Selects the result field to compare. Null means the case checks amounts[bucket];
        // otherwise bucket is ignored.
        Fixed kyuyo::DayLineAmounts::*single;   // or a bucket
        int bucket;
        double expected[4];
    };
    auto overtime = line("隊員の時給", 1000, 123.4567);
    overtime.hours[kyuyo::Zangyo] = x(2.5);
    overtime.rates[kyuyo::Zangyo] = x(1.25);
    auto late = line("隊員の時給", 1000, 123.4567);
    late.hours[kyuyo::Chikoku] = x(2.5);
    late.rates[kyuyo::Chikoku] = x(1.25);
    // Base pay is rounded as a finished amount under every rounding setting, unlike the hour
    // buckets. 8333 × 1.1 is 9166.3, which gives 9167 for the flag and 切上げ, and 9166 for 四捨五入.
    auto daily = line("日額A");
    daily.NIKKYU = x(8333);
    daily.KIHON_RITSU = x(1.1);
    // The price 1101 is already whole, so the fraction comes only from the hours: 1101 × 7.5 is
    // 8257.5. The expected 8258 therefore proves that the hourly base is rounded after multiplying
    // by the hours.
    auto hourly = line("時間額A", 1101);
    hourly.KIHON_JIKAN = x(7.5);
    hourly.KIHON_RITSU = x(1);
    // The counterpart to the hourly base: 1001 × 0.3 is 300.3 and the price is whole, so the three
    // words leave −300.3 as it is. Only the flag rounds the amount, to −301.
    auto shortLate = line("隊員の時給", 1001);
    shortLate.hours[kyuyo::Chikoku] = x(0.3);
    shortLate.rates[kyuyo::Chikoku] = x(1);
    // A reduction is rounded by its size and carries a minus sign, so 切上げ turns 8333.33 into
    // −8334, further from zero. The statement totals treat 切上げ on a negative value differently;
    // see the −561.7 cases.
    auto absent = line("隊員の日給");
    absent.WORK_KUBUN = u"欠勤"_s;
    absent.NIKKYU = x(8333.33);
    absent.KEKKIN_RITSU = x(1);
    const Case cases[] = {
        {"overtime at the raised hour price", overtime, "含める", nullptr, kyuyo::Zangyo, {3511, 3512.5, 3510, 3510.8022}},
        {"lateness at the raised hour price", late, "含める", nullptr, kyuyo::Chikoku,
         {-3511, -3512.5, -3510, -3510.8022}},
        {"lateness at the hour price alone", late, "含めない", nullptr, kyuyo::Chikoku, {-3125, -3125, -3125, -3125}},
        {"daily base", daily, "含める", &kyuyo::DayLineAmounts::KIHON_KIN, 0, {9167, 9167, 9166, 9166.3}},
        {"hourly base", hourly, "含める", &kyuyo::DayLineAmounts::KIHON_KIN, 0, {8258, 8258, 8258, 8257.5}},
        {"short lateness", shortLate, "含める", nullptr, kyuyo::Chikoku, {-301, -300.3, -300.3, -300.3}},
        {"absence", absent, "含める", &kyuyo::DayLineAmounts::KEKKIN_KIN, 0, {-8334, -8334, -8333, -8333.33}},
    };
    for (const Case &c : cases)
        for (int s = 0; s < 4; ++s) {
            const kyuyo::DayLineAmounts a = kyuyo::dayLineAmounts(c.line, words(s, c.reductions));
            const Fixed value = c.single ? a.*c.single : a.amounts[c.bucket];
            // Exact comparison of doubles holds here because both sides are the double nearest to
            // the same four-place decimal. A null result arrives as NaN, which equals nothing, so
            // an amount that is unexpectedly missing fails the case.
            EXPECT_EQ(n(value), c.expected[s]) << c.what << " / " << kSettings[s];
        }
    // The absent line: its total is the reduction, it has no base pay.
    const kyuyo::DayLineAmounts a = kyuyo::dayLineAmounts(absent, words(2));
    EXPECT_EQ(n(a.KIN_TOTAL), -8333);
    EXPECT_FALSE(a.KIHON_KIN);
}

// CAL_KUBUN decides which formula gives the base, and the absence mark replaces the base with a
// reduction. The inputs give whole yen throughout, so each case must hold under all four rounding
// settings. KIN_TOTAL is not nullable: a line with neither base nor reduction totals 0.
TEST(DayLineRules, PayKindsDecideBaseAndAbsence)
{
    struct Case {
        const char *what;
        kyuyo::DayLine line;
        double KIHON_KIN, KEKKIN_KIN, KIN_TOTAL;   // NaN: null
    };
    const double none = std::nan("");
    auto absentDaily = line("隊員の日給");
    absentDaily.WORK_KUBUN = u"欠勤"_s;
    absentDaily.NIKKYU = x(9000);
    absentDaily.KEKKIN_RITSU = x(1);
    // An absent hourly line simply earns nothing. Its 8 hours at 1000 give no base, and no
    // reduction is taken either, unlike the daily line, which loses 9000.
    auto absentHourly = line("時間額A", 1000);
    absentHourly.WORK_KUBUN = u"欠勤"_s;
    absentHourly.KIHON_JIKAN = x(8);
    absentHourly.KIHON_RITSU = x(1);
    // NIKKYU and KIHON_RITSU are filled in on purpose to show that a monthly line ignores them for
    // its base. Only the overtime counts: 1500 × 1.25 × 2 is 3750.
    auto monthly = line("隊員の月給", 1500);
    monthly.NIKKYU = x(9000);
    monthly.KIHON_RITSU = x(1);
    monthly.hours[kyuyo::Zangyo] = x(2);
    monthly.rates[kyuyo::Zangyo] = x(1.25);
    // The kind begins like the daily one but must not be matched by that beginning. It computes by
    // the hour, 1000 × 0.5 × 8 = 4000; the daily formula would give 9000 × 0.5 = 4500.
    auto half = line("隊員の日給 50%", 1000);
    half.KIHON_JIKAN = x(8);
    half.NIKKYU = x(9000);
    half.KIHON_RITSU = x(0.5);
    auto noKind = line("", 1000);
    noKind.KIHON_JIKAN = x(8);
    noKind.KIHON_RITSU = x(1);
    // A daily base needs no hours, so KIHON_JIKAN stays unset and the full 9000 is still paid. The
    // hourly line below, equally without hours, gets a null base and not a zero one.
    auto idleDay = line("日額B");
    idleDay.NIKKYU = x(9000);
    idleDay.KIHON_RITSU = x(1);
    auto idleHour = line("時間額B", 1000);
    idleHour.KIHON_RITSU = x(1);
    const Case cases[] = {
        {"absent daily line", absentDaily, none, -9000, -9000},
        {"absent hourly line", absentHourly, none, none, 0},
        {"monthly line", monthly, none, none, 3750},
        {"half daily wage computes hourly", half, 4000, none, 4000},
        {"no kind computes hourly", noKind, 8000, none, 8000},
        {"daily line without hours", idleDay, 9000, none, 9000},
        {"hourly line without hours", idleHour, none, none, 0},
    };
    for (const Case &c : cases)
        for (int s = 0; s < 4; ++s) {
            const kyuyo::DayLineAmounts a = kyuyo::dayLineAmounts(c.line, words(s));
            // NaN in the table stands for null and cannot be compared with ==, since NaN is
            // unequal to itself. The check therefore asks for an absent value in that case, so a
            // present zero does not pass as null.
            const auto same = [](const Fixed &v, double e) { return std::isnan(e) ? !v : n(v) == e; };
            EXPECT_TRUE(same(a.KIHON_KIN, c.KIHON_KIN)) << c.what << " KIHON_KIN " << n(a.KIHON_KIN);
            EXPECT_TRUE(same(a.KEKKIN_KIN, c.KEKKIN_KIN)) << c.what << " KEKKIN_KIN " << n(a.KEKKIN_KIN);
            EXPECT_EQ(double(a.KIN_TOTAL) / 10000, c.KIN_TOTAL) << c.what;
        }
}

// JITSUDO_JIKAN adds the base hours to the early and overtime buckets, 7 + 0.5 + 2 + 0 = 9.5, and
// F_ZANGYO_JIKAN is the same sum without the base hours.
TEST(DayLineRules, WorkedHoursOvertimeAndReductionBase)
{
    auto l = line("隊員の時給", 1000);
    l.KIHON_JIKAN = x(7);
    l.hours[kyuyo::Hayade] = x(0.5);
    l.hours[kyuyo::Zangyo] = x(2);
    l.hours[kyuyo::Zangyo60] = x(0);
    l.hours[kyuyo::Shinya] = x(3);
    const kyuyo::DayLineAmounts a = kyuyo::dayLineAmounts(l, words(2));
    EXPECT_EQ(double(a.JITSUDO_JIKAN) / 10000, 9.5);   // night hours are not worked hours
    EXPECT_EQ(n(a.F_ZANGYO_JIKAN), 2.5);

    // Lateness at 1,000 plus both allowance rates, or at 1,000 alone.
    auto late = line("隊員の時給", 1000, 100);
    // The daily and monthly allowance rates are added together, 100 + 100 = 200, and reported as
    // TEATE_TANKA. With 含める the lateness price is 1200, so half an hour costs 600; with 含めない it is
    // 1000 and costs 500. When both rates are zero, TEATE_TANKA is null, as the last expectation
    // shows.
    late.TEATE_TANKA_TSUKI = *x(100);
    late.hours[kyuyo::Chikoku] = x(0.5);
    late.rates[kyuyo::Chikoku] = x(1);
    EXPECT_EQ(n(kyuyo::dayLineAmounts(late, words(2, "含める")).amounts[kyuyo::Chikoku]), -600);
    EXPECT_EQ(n(kyuyo::dayLineAmounts(late, words(2, "含めない")).amounts[kyuyo::Chikoku]), -500);
    EXPECT_EQ(n(kyuyo::dayLineAmounts(late, words(2)).TEATE_TANKA), 200);
    EXPECT_FALSE(kyuyo::dayLineAmounts(line("隊員の時給", 1000), words(2)).TEATE_TANKA);
}

// The rate is the amount divided by the hours, rounded to four places: 10000 / 173 is 57.80346…,
// giving 57.8035. Null or zero hours give a rate of 0 instead of a division by zero. In the last
// two cases the true quotient, counted in ten-thousandths, would be about 3.1e19, more than a
// qint64 can hold, so the result stops at a fixed value past the range and keeps its sign.
TEST(DayLineRules, AllowanceRates)
{
    struct Case {
        double amount;
        Fixed hours;
        double rate;
    } const cases[] = {
        {800, x(8), 100}, {800, x(0), 0}, {800, Fixed(), 0},
        {10000, x(173.33), 57.6934}, {10000, x(173), 57.8035}, {10000, x(0), 0},
        // A date's sums of 31 of the largest allowances over a ten-thousandth
        // of an hour: held past the amount range with its sign, never wrapped.
        {309999999969, x(0.0001), 10000000000}, {-309999999969, x(0.0001), -10000000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(double(kyuyo::allowanceRate(x(c.amount), c.hours)) / 10000, c.rate) << c.amount << " / " << n(c.hours);
}

// A day line's amount held past the range stays past it whatever rounding
// the statement's totals take.
TEST(DayLineRules, HeldAmountsStayPastTheRangeInEveryTotalRounding)
{
    for (const char *mode : {"四捨五入", "切上げ", "切捨て", ""}) {
        for (const qint64 sign : {1, -1}) {
            // Ten times the largest amount is narrowed to the value that marks an amount as out of
            // range. Rounding must not pull it back: a held amount that came out as a valid number
            // would be shown as real pay.
            const qint64 held = ds::amount::narrow(__int128(sign) * ds::amount::kLargest4 * 10);
            const qint64 total = kyuyo::roundTotal(held, QString::fromUtf8(mode));
            // inRange takes whole units and not ten-thousandths, hence the division by kOne4.
            EXPECT_FALSE(ds::amount::inRange(double(total) / ds::amount::kOne4)) << mode << " " << total;
            EXPECT_EQ(total > 0, sign > 0) << mode;
        }
    }
}

// Six is a minimum width and not a limit: shorter numbers are padded with zeros, and a seven-digit
// number keeps all its digits.
TEST(DayLineRules, StatementNumberHasAtLeastSixDigits)
{
    EXPECT_EQ(kyuyo::statementNumber(7), QStringLiteral("000007"));
    EXPECT_EQ(kyuyo::statementNumber(1234), QStringLiteral("001234"));
    EXPECT_EQ(kyuyo::statementNumber(1234567), QStringLiteral("1234567"));
}

// ---------------------------------------------------------------------------
// Totals

kyuyo::TotalsLine totalsLine(const QDate &day, const char *kind, double worked, double base = 0)
{
    kyuyo::TotalsLine l;
    l.day = day;
    l.CAL_KUBUN = QString::fromUtf8(kind);
    // A zero argument becomes null here, so that a line without hours or base looks like one where
    // nothing was entered. A test that needs a present zero must set the field itself.
    l.JITSUDO_JIKAN = worked == 0 ? Fixed() : x(worked);
    l.KIHON_KIN = base == 0 ? Fixed() : x(base);
    return l;
}

// The statement of the whole-statement case, its lines computed by "四捨五入".
kyuyo::StatementInput wholeStatement(const char *totals)
{
    // Three consecutive dates: a weekday with overtime, a worked holiday with lateness, and an
    // absence. The halves in −591.5 and 300.5 are there so that the rounding words lead to
    // different totals.
    kyuyo::StatementInput in;
    auto first = totalsLine(QDate(2011, 1, 5), "隊員の日給", 11, 9000);
    first.KYUJITSU_KUBUN = u"平日"_s;
    first.KIHON_JIKAN = x(8);
    first.hours[kyuyo::Zangyo] = x(2);
    first.amounts[kyuyo::Zangyo] = x(3206);
    first.hours[kyuyo::Zangyo60] = x(1);
    first.amounts[kyuyo::Zangyo60] = x(1924);
    first.hours[kyuyo::Shinya] = x(2);
    first.amounts[kyuyo::Shinya] = x(642);
    auto second = totalsLine(QDate(2011, 1, 6), "隊員の日給", 7.5, 9000);
    second.KYUJITSU_KUBUN = u"休日"_s;
    second.KIHON_JIKAN = x(7.5);
    second.hours[kyuyo::Kyujitsu] = x(8);
    second.amounts[kyuyo::Kyujitsu] = x(3312);
    second.hours[kyuyo::Chikoku] = x(0.5);
    second.amounts[kyuyo::Chikoku] = x(-591.5);
    auto third = totalsLine(QDate(2011, 1, 7), "隊員の日給", 0);
    third.WORK_KUBUN = u"欠勤"_s;
    third.KEKKIN_KIN = x(-9000);
    in.lines = {first, second, third};
    in.perDay = {{x(800), u"課税"_s}, {x(300.5), u"非課税"_s}};
    in.monthly = {{x(10000), u"課税"_s}, {x(5000), u"非課税"_s}};
    in.advances = x(20000);
    in.deductions = x(5000);
    in.KIHON_HOU = u"日給"_s;
    in.K_HASU_KIN_TOTAL = QString::fromUtf8(totals);
    return in;
}

// Gross pay is the sum of the totals after rounding: 18000 + 5130 + 642 + 3312 − 592 − 9000 + 1101
// + 15000 = 33593. Taxable pay is gross less the tax-free 5300.5, and net pay is gross less
// advances and deductions, 33593 − 20000 − 5000 = 8593.
TEST(StatementTotals, WholeStatement)
{
    const kyuyo::StatementTotals t = kyuyo::statementTotals(wholeStatement("四捨五入"));
    EXPECT_EQ(t.SYUKKIN_DAY, 2);
    // The holiday with hours counts here and also among the 2 days of SYUKKIN_DAY; the two counts
    // overlap.
    EXPECT_EQ(t.KYUSYUTSU_DAY, 1);
    EXPECT_EQ(t.KEKKIN_DAY, 1);
    EXPECT_EQ(n(t.KIHON_KIN), 18000);
    EXPECT_EQ(n(t.KIHON_KIN_HI), 18000);
    EXPECT_FALSE(t.KIHON_KIN_JIKAN);
    // ZANGYO_KIN joins two buckets, Zangyo and Zangyo60: 3206 + 1924. ZANGYO_JIKAN joins their
    // hours in the same way, 2 + 1.
    EXPECT_EQ(n(t.ZANGYO_KIN), 5130);
    EXPECT_EQ(n(t.SHINYA_KIN), 642);
    EXPECT_EQ(n(t.KYUJITSU_KIN), 3312);
    EXPECT_EQ(n(t.CHIKOKU_KIN), -592);
    EXPECT_EQ(n(t.KEKKIN_KIN), -9000);
    // No line has an early or early-leave amount, so the total stays null and does not become 0.
    EXPECT_FALSE(t.HAYADE_KIN);
    EXPECT_FALSE(t.SOTAI_KIN);
    EXPECT_EQ(n(t.KIHON_JIKAN), 15.5);
    EXPECT_EQ(n(t.ZANGYO_JIKAN), 3);
    EXPECT_EQ(n(t.SHINYA_JIKAN), 2);
    EXPECT_EQ(n(t.KYUJITSU_JIKAN), 8);
    EXPECT_EQ(n(t.CHIKOKU_JIKAN), 0.5);
    EXPECT_EQ(n(t.HI_TEATE_TOTAL), 1101);
    EXPECT_EQ(n(t.TSUKI_TEATE_TOTAL), 15000);
    EXPECT_EQ(double(t.SHIKYU_KEI) / 10000, 33593);
    EXPECT_EQ(double(t.HIKAZEI_KEI) / 10000, 5300.5);
    EXPECT_EQ(double(t.KAZEI_KEI) / 10000, 28292.5);
    EXPECT_EQ(n(t.KARI_KEI), 20000);
    EXPECT_EQ(n(t.KOJO_KEI), 5000);
    EXPECT_EQ(double(t.SASHIHIKI_KEI) / 10000, 8593);
}

// Only −591.5 and 1100.5 react to the word, and their rounding carries into gross pay. 切上げ gives
// −591 + 1101 = 510, one more than the 509 of the other words, so gross, taxable and net pay all
// rise by 1. 四捨五入 also reaches 509, as −592 + 1101, which is why its gross equals the unrounded
// one.
TEST(StatementTotals, TotalsWordRoundsTenTotals)
{
    struct Case {
        const char *word;
        double CHIKOKU_KIN, HI_TEATE_TOTAL, SHIKYU_KEI, KAZEI_KEI, SASHIHIKI_KEI;
    } const cases[] = {
        {"四捨五入", -592, 1101, 33593, 28292.5, 8593},
        {"切上げ", -591, 1101, 33594, 28293.5, 8594},
        {"切捨て", -591, 1100, 33593, 28292.5, 8593},
        {"端数処理しない", -591.5, 1100.5, 33593, 28292.5, 8593},
    };
    for (const Case &c : cases) {
        const kyuyo::StatementTotals t = kyuyo::statementTotals(wholeStatement(c.word));
        EXPECT_EQ(n(t.CHIKOKU_KIN), c.CHIKOKU_KIN) << c.word;
        EXPECT_EQ(n(t.HI_TEATE_TOTAL), c.HI_TEATE_TOTAL) << c.word;
        EXPECT_EQ(double(t.SHIKYU_KEI) / 10000, c.SHIKYU_KEI) << c.word;
        EXPECT_EQ(double(t.KAZEI_KEI) / 10000, c.KAZEI_KEI) << c.word;
        EXPECT_EQ(double(t.SASHIHIKI_KEI) / 10000, c.SASHIHIKI_KEI) << c.word;
        EXPECT_EQ(double(t.HIKAZEI_KEI) / 10000, 5300.5) << c.word;   // never rounded
    }
    // A lateness total of −561.7.
    const struct {
        const char *word;
        double rounded;
    } lateness[] = {{"切上げ", -561}, {"切捨て", -561}, {"四捨五入", -562}};
    for (const auto &c : lateness)
        EXPECT_EQ(double(kyuyo::roundTotal(*x(-561.7), QString::fromUtf8(c.word))) / 10000, c.rounded) << c.word;
}

// A worked day is counted when a line with hours has another date than the one before, so the
// lines must be sorted by date for the count to equal the number of distinct dates. In the second
// case the first date returns after another and is counted again, giving 3. Amounts alone do not
// make a worked day.
TEST(StatementTotals, WorkedDaysFollowTheLineOrder)
{
    const QDate d1(2011, 3, 1), d2(2011, 3, 2), d3(2011, 3, 3);
    struct Case {
        const char *what;
        std::vector<kyuyo::TotalsLine> lines;
        int worked;
    };
    const Case cases[] = {
        {"one date twice, a date without hours",
         {totalsLine(d1, "", 8), totalsLine(d1, "", 4), totalsLine(d2, "", 0), totalsLine(d3, "", 8)}, 2},
        {"a date again after another", {totalsLine(d1, "", 8), totalsLine(d2, "", 8), totalsLine(d1, "", 8)}, 3},
        {"amounts without hours", {totalsLine(d1, "", 0, 9000)}, 0},
    };
    for (const Case &c : cases) {
        kyuyo::StatementInput in;
        in.lines = c.lines;
        EXPECT_EQ(kyuyo::statementTotals(in).SYUKKIN_DAY, c.worked) << c.what;
    }
    // Absences are counted by line and not by date: two absent lines on the same day give 2.
    kyuyo::StatementInput absences;
    for (int i = 0; i < 2; ++i) {
        absences.lines.push_back(totalsLine(d1, "隊員の日給", 0));
        absences.lines.back().WORK_KUBUN = u"欠勤"_s;
    }
    EXPECT_EQ(kyuyo::statementTotals(absences).KEKKIN_DAY, 2);
}

// The two parts need not add up to the whole. The 50% kind belongs to neither, so its 4000 appears
// only in KIHON_KIN: 21000 against 9000 + 8000.
TEST(StatementTotals, BaseParts)
{
    kyuyo::StatementInput in;
    in.lines = {totalsLine(QDate(2011, 3, 1), "日額B", 8, 9000), totalsLine(QDate(2011, 3, 2), "時間額A", 8, 8000),
                totalsLine(QDate(2011, 3, 3), "隊員の日給 50%", 8, 4000)};
    in.K_HASU_KIN_TOTAL = u"四捨五入"_s;
    const kyuyo::StatementTotals t = kyuyo::statementTotals(in);
    EXPECT_EQ(n(t.KIHON_KIN), 21000);
    EXPECT_EQ(n(t.KIHON_KIN_HI), 9000);
    EXPECT_EQ(n(t.KIHON_KIN_JIKAN), 8000);
}

TEST(StatementTotals, EmptyAndMonthlyStatements)
{
    // Without any input the plain totals and the day counts are 0, while the nullable totals stay
    // null. Code that reads them must handle both forms of nothing.
    const kyuyo::StatementTotals empty = kyuyo::statementTotals({});
    EXPECT_EQ(empty.SHIKYU_KEI, 0);
    EXPECT_EQ(empty.KAZEI_KEI, 0);
    EXPECT_EQ(empty.HIKAZEI_KEI, 0);
    EXPECT_EQ(empty.SASHIHIKI_KEI, 0);
    EXPECT_EQ(empty.SYUKKIN_DAY + empty.KYUSYUTSU_DAY + empty.KEKKIN_DAY, 0);
    for (const Fixed &v : {empty.KIHON_KIN, empty.KIHON_KIN_HI, empty.KIHON_KIN_JIKAN, empty.HAYADE_KIN,
                           empty.ZANGYO_KIN, empty.SHINYA_KIN, empty.KYUJITSU_KIN, empty.CHIKOKU_KIN, empty.SOTAI_KIN,
                           empty.KEKKIN_KIN, empty.HI_TEATE_TOTAL, empty.TSUKI_TEATE_TOTAL, empty.KIHON_JIKAN,
                           empty.HAYADE_JIKAN, empty.ZANGYO_JIKAN, empty.SHINYA_JIKAN, empty.KYUJITSU_JIKAN,
                           empty.CHIKOKU_JIKAN, empty.SOTAI_JIKAN, empty.KARI_KEI, empty.KOJO_KEI})
        EXPECT_FALSE(v) << n(v);

    // With 月給 the base comes from KIHON_KIN_TSUKI and needs no lines. The second pair shows that
    // net pay may fall below zero: 250000 − 300000 − 15000 = −65000 is kept and not cut off at 0.
    for (const auto &[advances, net] : {std::pair{20000.0, 215000.0}, std::pair{300000.0, -65000.0}}) {
        kyuyo::StatementInput in;
        in.KIHON_HOU = u"月給"_s;
        in.KIHON_KIN_TSUKI = x(250000);
        in.deductions = x(15000);
        in.advances = x(advances);
        in.K_HASU_KIN_TOTAL = u"四捨五入"_s;
        const kyuyo::StatementTotals t = kyuyo::statementTotals(in);
        EXPECT_EQ(n(t.KIHON_KIN), 250000);
        EXPECT_EQ(double(t.SHIKYU_KEI) / 10000, 250000);
        EXPECT_EQ(double(t.KAZEI_KEI) / 10000, 250000);
        EXPECT_EQ(double(t.SASHIHIKI_KEI) / 10000, net);
    }
}

}

namespace {

constexpr qint64 L = ds::amount::kLargest4, Held = ds::amount::kBeyond4;

// Every order of three values.
std::vector<std::array<qint64, 3>> ordersOf(std::array<qint64, 3> v)
{
    std::vector<std::array<qint64, 3>> out;
    // next_permutation stops after the last order in ascending sequence, so starting unsorted
    // would skip some. Equal values yield no repeats: {L, L, −L} has 3 orders, not 6. The do loop
    // records the sorted order itself before moving on.
    std::sort(v.begin(), v.end());
    do out.push_back(v);
    while (std::next_permutation(v.begin(), v.end()));
    return out;
}

}

// The statement's totals: lines {L, L, −L} give L in every order in every
// total, a held line with −L stays held; a figure computed from a held
// allowance total (its rate, the premiums over it) is held.
TEST(StatementTotals, EveryTotalIsExactInEveryOrderAndHeldByAHeldLine)
{
    // put adds one value as the n-th entry of the input, and get reads the total it ends up in, so
    // one loop can drive every kind of total with the same figures.
    struct Total {
        const char *what;
        std::function<void(kyuyo::StatementInput &, qint64 line, int n)> put;
        std::function<Fixed(const kyuyo::StatementTotals &)> get;
    };
    // Gives each entry its own date, so the three lines are consecutive days.
    const auto day = [](int n) { return QDate(2011, 1, 5 + n); };
    const Total totals[] = {
        {"base", [&](kyuyo::StatementInput &in, qint64 v, int n) {
             auto l = totalsLine(day(n), "隊員の日給", 8);
             // Set directly and not through totalsLine, which goes through a double and would turn
             // a zero into null.
             l.KIHON_KIN = v;
             in.lines.push_back(l);
         }, [](const kyuyo::StatementTotals &t) { return t.KIHON_KIN; }},
        {"overtime", [&](kyuyo::StatementInput &in, qint64 v, int n) {
             auto l = totalsLine(day(n), "隊員の時給", 8);
             l.amounts[kyuyo::Zangyo] = v;
             in.lines.push_back(l);
         }, [](const kyuyo::StatementTotals &t) { return t.ZANGYO_KIN; }},
        {"night", [&](kyuyo::StatementInput &in, qint64 v, int n) {
             auto l = totalsLine(day(n), "隊員の時給", 8);
             l.amounts[kyuyo::Shinya] = v;
             in.lines.push_back(l);
         }, [](const kyuyo::StatementTotals &t) { return t.SHINYA_KIN; }},
        {"absence", [&](kyuyo::StatementInput &in, qint64 v, int n) {
             // No worked hours are given; the reduction is set directly and reaches the total
             // through KEKKIN_KIN alone.
             auto l = totalsLine(day(n), "隊員の日給", 0);
             l.KEKKIN_KIN = v;
             in.lines.push_back(l);
         }, [](const kyuyo::StatementTotals &t) { return t.KEKKIN_KIN; }},
        {"per-day allowances", [](kyuyo::StatementInput &in, qint64 v, int) { in.perDay.push_back({v, u"課税"_s}); },
         [](const kyuyo::StatementTotals &t) { return t.HI_TEATE_TOTAL; }},
        {"monthly allowances", [](kyuyo::StatementInput &in, qint64 v, int) { in.monthly.push_back({v, u"課税"_s}); },
         [](const kyuyo::StatementTotals &t) { return t.TSUKI_TEATE_TOTAL; }},
        {"tax-free allowances", [](kyuyo::StatementInput &in, qint64 v, int) { in.perDay.push_back({v, u"非課税"_s}); },
         [](const kyuyo::StatementTotals &t) { return Fixed(t.HIKAZEI_KEI); }},
        {"gross pay", [](kyuyo::StatementInput &in, qint64 v, int) { in.monthly.push_back({v, u"課税"_s}); },
         [](const kyuyo::StatementTotals &t) { return t.SHIKYU_KEI; }},
        {"net pay", [](kyuyo::StatementInput &in, qint64 v, int) { in.perDay.push_back({v, u"課税"_s}); },
         [](const kyuyo::StatementTotals &t) { return t.SASHIHIKI_KEI; }},
    };
    struct Lines {
        std::array<qint64, 3> values;
        qint64 total;
    };
    // In {L, L, −L} the running sum may pass the range on the way although the result is valid, so
    // the range may be applied only to the finished sum and not after each step. In the other two
    // cases the held value must win over the opposite amount; plain addition would let the two
    // cancel out and hide that a line was out of range.
    const Lines cases[] = {{{L, L, -L}, L}, {{Held, -L, 0}, Held}, {{-Held, L, 0}, -Held}};
    for (const Total &t : totals)
        for (const Lines &c : cases)
            for (const auto &order : ordersOf(c.values)) {
                kyuyo::StatementInput in;
                in.K_HASU_KIN_TOTAL = u"四捨五入"_s;
                for (int i = 0; i < 3; ++i) t.put(in, order[i], i);
                // value_or(0) lets a missing total fail as well, since no case expects 0.
                EXPECT_EQ(t.get(kyuyo::statementTotals(in)).value_or(0), c.total)
                    << t.what << ": " << order[0] << ", " << order[1] << ", " << order[2];
            }
}

// A day line built on a held allowance rate (a date's held allowance total
// over its hours): its premiums and total are held, never a number.
TEST(DayLineRules, PremiumsOverAHeldAllowanceRateAreHeld)
{
    // Dividing the held total by 8 as an ordinary number would give a rate that looks valid, so
    // the held value has to pass through the division unchanged.
    const qint64 rate = kyuyo::allowanceRate(Held, x(8));
    EXPECT_EQ(rate, Held);
    for (int s = 0; s < 4; ++s) {
        kyuyo::DayLine l = line("隊員の時給", 1000);
        l.TEATE_TANKA_HI = rate;
        // These factors matter: 2 × 0.25 is a half, so ordinary multiplication would bring the
        // held price back to about half its size. The holiday factor, 7 × 1.35 = 9.45, would push
        // it further out instead. Both must come out as exactly Held, and so must their sum in
        // KIN_TOTAL.
        l.hours[kyuyo::Shinya] = x(2);
        l.rates[kyuyo::Shinya] = x(0.25);
        l.hours[kyuyo::Kyujitsu] = x(7);
        l.rates[kyuyo::Kyujitsu] = x(1.35);
        const kyuyo::DayLineAmounts a = kyuyo::dayLineAmounts(l, words(s));
        SCOPED_TRACE(kSettings[s]);
        EXPECT_EQ(a.amounts[kyuyo::Shinya].value_or(0), Held);
        EXPECT_EQ(a.amounts[kyuyo::Kyujitsu].value_or(0), Held);
        EXPECT_EQ(a.KIN_TOTAL, Held);
    }
    // Within the range: the same line's amounts are numbers.
    kyuyo::DayLine l = line("隊員の時給", 1000, 100);
    // The same kind of line with a rate of 100: (1000 + 100) × 0.25 × 2 = 550.
    l.hours[kyuyo::Shinya] = x(2);
    l.rates[kyuyo::Shinya] = x(0.25);
    EXPECT_EQ(n(kyuyo::dayLineAmounts(l, words(2)).amounts[kyuyo::Shinya]), 550);
    // The results' rules on a held price: a price without tax, a premium.
    EXPECT_EQ(*jisseki::priceWithoutTax(Held, x(10)), Held / 10000);
    // The last argument makes the amount a reduction, so the held value changes sign but stays
    // held.
    EXPECT_EQ(jisseki::premiumAmount(x(8), x(1.25), Held, {.mode = u"四捨五入"_s}, false), Held);
    EXPECT_EQ(jisseki::premiumAmount(x(8), x(1.25), Held, {.mode = u"四捨五入"_s}, true), -Held);
}
