// The calculation on the open statement: allowance rates, day lines, totals
// and which edit recomputes what.
#include "WholeStatementFixture.h"

#include "core/AmountCheck.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

class Calculation : public WholeStatementFixture {
protected:
    void onLine(int d) { ASSERT_TRUE(lines().locate(QStringLiteral("MEISAI_DATE"), day(d))); }
    // Recomputes every line under the company's current words.
    void recompute()
    {
        kyuyo->KYUYO_MEISAI_CALC_ROOP();
        kyuyo->CALC_KYUYO_TOTAL();
    }
};

const double null = std::nan("");
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

TEST_F(Calculation, WholeStatement)
{
    wholeStatement();
    EXPECT_EQ(kyuyo->TeateTankaTsuki, 576934);
    struct Line {
        int day;
        double TEATE_TANKA, JITSUDO_JIKAN, KIN_TOTAL;
        std::vector<std::pair<const char *, double>> amounts;
    };
    const Line expected[] = {
        {5, 157.6934, 11, 14772, {{"KIHON_KIN", 9000}, {"ZANGYO_KIN", 3206}, {"ZANGYO60_KIN", 1924}, {"SHINYA_KIN", 642}}},
        {6, 57.6934, 7.5, 11720.5, {{"KIHON_KIN", 9000}, {"KYUJITSU_KIN", 3312}, {"CHIKOKU_KIN", -591.5}}},
        {7, 57.6934, null, -9000, {{"KEKKIN_KIN", -9000}, {"KIHON_KIN", null}}},
    };
    for (const Line &l : expected) {
        onLine(l.day);
        EXPECT_EQ(num(lines(), "TEATE_TANKA"), l.TEATE_TANKA) << l.day;
        EXPECT_TRUE(same(num(lines(), "JITSUDO_JIKAN"), l.JITSUDO_JIKAN)) << l.day;
        EXPECT_EQ(num(lines(), "KIN_TOTAL"), l.KIN_TOTAL) << l.day;
        for (const auto &[field, value] : l.amounts)
            EXPECT_TRUE(same(num(lines(), field), value)) << l.day << " " << field << " " << num(lines(), field);
    }
    onLine(5);
    EXPECT_EQ(num(lines(), "F_ZANGYO_JIKAN"), 3);
    EXPECT_EQ(num(lines(), "F_ZANGYO_KIN"), 5130);

    kyuyo->CALC_KYUYO_TOTAL();
    EXPECT_EQ(header().state(), ds::DataSetState::Edit);
    const std::pair<const char *, double> totals[] = {
        {"SYUKKIN_DAY", 2}, {"KYUSYUTSU_DAY", 1}, {"KEKKIN_DAY", 1}, {"KIHON_KIN", 18000}, {"KIHON_KIN_HI", 18000},
        {"KIHON_KIN_JIKAN", null}, {"ZANGYO_KIN", 5130}, {"SHINYA_KIN", 642}, {"KYUJITSU_KIN", 3312},
        {"CHIKOKU_KIN", -592}, {"KEKKIN_KIN", -9000}, {"HAYADE_KIN", null}, {"SOTAI_KIN", null},
        {"KIHON_JIKAN", 15.5}, {"ZANGYO_JIKAN", 3}, {"SHINYA_JIKAN", 2}, {"KYUJITSU_JIKAN", 8},
        {"CHIKOKU_JIKAN", 0.5}, {"JITSUDO_JIKAN", 18.5}, {"HI_TEATE_TOTAL", 1101}, {"TSUKI_TEATE_TOTAL", 15000},
        {"SHIKYU_KEI", 33593}, {"HIKAZEI_KEI", 5300.5}, {"KAZEI_KEI", 28292.5}, {"KARI_KEI", 20000},
        {"KOJO_KEI", 5000}, {"SASHIHIKI_KEI", 8593},
    };
    for (const auto &[field, value] : totals)
        EXPECT_TRUE(same(num(header(), field), value)) << field << " " << num(header(), field);
}

TEST_F(Calculation, LineSettingsOnTheStatement)
{
    wholeStatement();
    struct Case {
        const char *what;
        QVariant flag, tanka, reductions;
        double first[4];    // ZANGYO_KIN, ZANGYO60_KIN, SHINYA_KIN, KIN_TOTAL of 01/05
        double second[3];   // KYUJITSU_KIN, CHIKOKU_KIN, KIN_TOTAL of 01/06
    };
    const Case cases[] = {
        {"flag", u"1"_s, u"四捨五入"_s, u"含める"_s, {3207, 1925, 642, 14774}, {3312, -592, 11720}},
        {"切上げ", QVariant(), u"切上げ"_s, u"含める"_s, {3208, 1925, 642, 14775}, {3312, -591.5, 11720.5}},
        {"端数処理しない", QVariant(), u"端数処理しない"_s, u"含める"_s,
         {3206.7335, 1924.0401, 641.3467, 14772.1203}, {3311.5415, -591.3467, 11720.1948}},
        {"四捨五入 含めない", QVariant(), u"四捨五入"_s, u"含めない"_s, {3206, 1924, 642, 14772}, {3312, -562.5, 11749.5}},
    };
    for (const Case &c : cases) {
        // The words are read at every calculation: nothing is kept between.
        company(QStringLiteral("K_HASU_KIRIAGE_FLG"), c.flag);
        company(QStringLiteral("K_HASU_TANKA"), c.tanka);
        company(QStringLiteral("K_GENGAKU_TEATE_FLG"), c.reductions);
        recompute();
        onLine(5);
        const char *first[] = {"ZANGYO_KIN", "ZANGYO60_KIN", "SHINYA_KIN", "KIN_TOTAL"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(num(lines(), first[i]), c.first[i]) << c.what << " " << first[i];
        onLine(6);
        const char *second[] = {"KYUJITSU_KIN", "CHIKOKU_KIN", "KIN_TOTAL"};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(num(lines(), second[i]), c.second[i]) << c.what << " " << second[i];
    }
}

TEST_F(Calculation, TotalsWordOnTheStatement)
{
    wholeStatement();
    company(QStringLiteral("K_HASU_KIN_TOTAL"), u"切上げ"_s);
    kyuyo->CALC_KYUYO_TOTAL();
    EXPECT_EQ(num(header(), "CHIKOKU_KIN"), -591);
    EXPECT_EQ(num(header(), "SHIKYU_KEI"), 33594);
    EXPECT_EQ(num(header(), "KAZEI_KEI"), 28293.5);
    EXPECT_EQ(num(header(), "SASHIHIKI_KEI"), 8594);
}

TEST_F(Calculation, EditsRecomputeWhatTheyFeed)
{
    wholeStatement();
    kyuyo->CALC_KYUYO_TOTAL();
    header().post();
    for (ds::ClientDataSet *d : statementSets()) d->mergeChangeLog();

    // Hours of one line recompute that line only.
    onLine(6);
    lines().edit();
    set(lines(), "CHIKOKU_JIKAN", 1);
    EXPECT_EQ(num(lines(), "CHIKOKU_KIN"), -1183);
    lines().post();
    EXPECT_EQ(lines().changeCount(), 1);

    // A typed amount gives way to the computed one at once.
    onLine(5);
    lines().edit();
    set(lines(), "KIHON_KIN", 5);
    EXPECT_EQ(num(lines(), "KIHON_KIN"), 9000);
    lines().cancel();

    // A per-day allowance rebuilds the date sums and every line.
    addAllowance(perDay(), DayTaxed, 800, day(6));
    onLine(6);
    EXPECT_EQ(num(lines(), "TEATE_TANKA_HI"), 100);
    EXPECT_EQ(num(lines(), "TEATE_TANKA"), 157.6934);
    // Its delete too: the date keeps its row with two zeros.
    ASSERT_TRUE(perDay().locate(QStringLiteral("MEISAI_DATE;TEATE_ID"), QVariantList{day(5), DayTaxed}));
    perDay().deleteRecord();
    ASSERT_TRUE(dateSums().locate(QStringLiteral("MEISAI_DATE"), day(5)));
    EXPECT_EQ(num(dateSums(), "IN_KIN"), 0);
    EXPECT_EQ(num(dateSums(), "OUT_KIN"), 0);
    EXPECT_EQ(num(dateSums(), "TEATE_TANKA_HI"), 0);
    onLine(5);
    EXPECT_EQ(num(lines(), "TEATE_TANKA_HI"), 0);
    EXPECT_EQ(num(lines(), "ZANGYO_KIN"), 2956);   // round(1.25 × 1,182.6934) × 2

    // A monthly allowance changes the monthly rate and every line.
    addAllowance(monthly(), MonthTaxed, 7333);
    EXPECT_EQ(kyuyo->TeateTankaTsuki, 1000000);   // 17,333 / 173.33 = 100
    onLine(7);
    EXPECT_EQ(num(lines(), "TEATE_TANKA_TSUKI"), 100);

    // A deduction recomputes the totals.
    header().post();
    deductions().append();
    set(deductions(), "KOJO_ID", Deduction);
    set(deductions(), "KINGAKU", 1000);
    deductions().post();
    EXPECT_EQ(num(header(), "KOJO_KEI"), 6000);

    // Nothing recomputes while suspended.
    kyuyo->SetCalcStop(true);
    onLine(5);
    const double overtime = num(lines(), "ZANGYO_KIN");
    lines().edit();
    set(lines(), "ZANGYO_JIKAN", 4);
    EXPECT_EQ(num(lines(), "ZANGYO_KIN"), overtime);
    lines().post();
    kyuyo->SetCalcStop(false);
}

TEST_F(Calculation, AFailedAssignmentDoesNotStopLaterCalculations)
{
    wholeStatement();
    onLine(5);
    lines().edit();
    ds::Field &base = lines().fieldByName(QStringLiteral("KIHON_KIN"));
    base.setReadOnly(true);
    EXPECT_THROW(set(lines(), "NIKKYU", 10000), ds::DataSetError);
    EXPECT_FALSE(kyuyo->CalcNow);
    EXPECT_FALSE(lines().controlsDisabled());
    base.setReadOnly(false);
    set(lines(), "NIKKYU", 10000);
    EXPECT_EQ(num(lines(), "KIHON_KIN"), 10000);
    lines().cancel();
}

TEST_F(Calculation, DateRatesAndMonthlyRate)
{
    newStatement();
    header().post();
    // A date without allowances: its rate is 0, and without a monthly rate
    // the line has no allowance rate at all.
    addLine(day(8), "隊員の時給", [](ds::ClientDataSet &d) {
        set(d, "KIHON_JIKAN", 1);
        set(d, "KIHON_RITSU", 1);
    });
    EXPECT_EQ(num(lines(), "TEATE_TANKA_HI"), 0);
    EXPECT_EQ(num(lines(), "TEATE_TANKA_TSUKI"), 0);
    EXPECT_TRUE(std::isnan(num(lines(), "TEATE_TANKA")));
    // Per-date rows found by date and time exactly; a line at noon of a date
    // still takes its date's rate.
    addAllowance(perDay(), DayTaxed, 800, day(8));
    addAllowance(perDay(), DayTaxed, 400, day(8).addSecs(12 * 3600));
    EXPECT_EQ(dateSums().recordCount(), 2);
    EXPECT_EQ(num(lines(), "TEATE_TANKA_HI"), 100);
    // Without prescribed hours a month's allowances give no rate.
    header().edit();
    set(header(), "SYOTEI_JIKAN_TSUKI", 0);
    header().post();
    addAllowance(monthly(), MonthTaxed, 10000);
    EXPECT_EQ(kyuyo->TeateTankaTsuki, 0);
}


// A day line's amounts at the top of the amount range under every rounding
// of the company: a product past the range is refused by the caption of the
// day-line editor and nothing is written, never brought back into the range
// by the rounding; the largest product within it is stored exactly.
TEST_F(Calculation, AmountsPastTheRangeAreRefusedByTheirCaptionInEveryRounding)
{
    struct Rounding {
        QVariant flag, tanka;
    };
    const Rounding roundings[] = {
        {QVariant(), u"四捨五入"_s}, {QVariant(), u"切上げ"_s}, {u"1"_s, u"四捨五入"_s}, {QVariant(), u"端数処理しない"_s}};
    struct Case {
        const char *what;
        const char *hoursField, *rateField;
        double wage, hours;
        const char *caption;   // empty: saved
        const char *amountField;
        double stored;
        double rate = 1;
    };
    const Case cases[] = {
        {"one yen past", "KIHON_JIKAN", "KIHON_RITSU", 1000000000, 10, "時間内の金額"},
        {"a whole day of the largest wage", "KIHON_JIKAN", "KIHON_RITSU", 9999999999, 24, "時間内の金額"},
        {"a tenth of a yen past", "KIHON_JIKAN", "KIHON_RITSU", 1111111111.1, 9, "時間内の金額"},
        {"overtime one yen past", "ZANGYO_JIKAN", "ZANGYO_RITSU", 1000000000, 10, "残業の金額"},
        {"lateness one yen past", "CHIKOKU_JIKAN", "CHIKOKU_RITSU", 1000000000, 10, "遅刻の金額"},
        {"the largest", "KIHON_JIKAN", "KIHON_RITSU", 999999999.9, 10, "", "KIHON_KIN", 9999999999},
        // The company rounds a premium's price of one hour before the hours multiply it.
        {"the largest lateness", "CHIKOKU_JIKAN", "CHIKOKU_RITSU", 1111111111, 9, "", "CHIKOKU_KIN", -9999999999},
        // An hour's price past the range, for half an hour: the largest amount.
        {"half an hour at a price past the range", "ZANGYO_JIKAN", "ZANGYO_RITSU", 9999999999, 0.5, "", "ZANGYO_KIN",
         9999999999, 2},
    };
    int n = 0;
    for (const Rounding &r : roundings) {
        company(QStringLiteral("K_HASU_KIRIAGE_FLG"), r.flag);
        company(QStringLiteral("K_HASU_TANKA"), r.tanka);
        for (const Case &c : cases) {
            SCOPED_TRACE(r.tanka.toString().toStdString() + r.flag.toString().toStdString() + " " + c.what);
            newStatement();
            // One statement per guard and period: each further one starts a day earlier.
            set(header(), "S_DATE", day(1).addDays(-(n++)));
            header().post();
            addLine(day(5), "隊員の時給", [&](ds::ClientDataSet &d) {
                set(d, "KYUJITSU_KUBUN", u"平日"_s);
                set(d, "JIKYU", c.wage);
                set(d, c.hoursField, c.hours);
                set(d, c.rateField, c.rate);
            });
            kyuyo->CALC_KYUYO_TOTAL();
            messagesShown().clear();
            const bool saved = kyuyo->KYUYO_COMMIT();
            QStringList said;
            for (const auto &[kind, text] : messagesShown()) said << text;
            if (*c.caption) {
                EXPECT_FALSE(saved);
                // The day line named by its date and site.
                EXPECT_EQ(said, QStringList{amounts::tooLargeText(QString::fromUtf8(c.caption),
                                                                  u"2011/01/05　"_s + get(lines(), "GENBA_NAME").toString())});
                EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KYUYO WHERE S_DATE = :S"_s, {{"S", get(header(), "S_DATE")}}), 0);
                continue;
            }
            ASSERT_TRUE(saved) << said.join(u","_s).toStdString();
            const QVariantMap k{{"K", get(header(), "KYUYO_ID")}};
            EXPECT_EQ(committed(u"SELECT %1 FROM T_KYUYO_MEISAI WHERE KYUYO_ID = :K"_s.arg(QLatin1String(c.amountField)), k)
                          .toDouble(),
                      c.stored);
            EXPECT_EQ(committed(u"SELECT KIN_TOTAL FROM T_KYUYO_MEISAI WHERE KYUYO_ID = :K"_s, k).toDouble(), c.stored);
            EXPECT_EQ(committed(u"SELECT SHIKYU_KEI FROM T_KYUYO WHERE KYUYO_ID = :K"_s, k).toDouble(), c.stored);
        }
    }
}

}
