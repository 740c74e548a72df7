// The calculation cascade of the placement rows on a real database: pay
// hours, night hours, pay amounts and the billing side.
#include "ResultsFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to ResultsFixture and only groups the tests. Each test puts a placement row in
// edit, changes its fields one by one and reads the derived fields back before any post, so the
// order of the changes is part of what is checked.
class Cascade : public ResultsFixture {};

// Wraps a number so that the expected column can hold either hours or a null QVariant.
QVariant hours(double v) { return v; }

TEST_F(Cascade, PayHours)
{
    // Regular hours to the code's 8, the rest overtime; typed early start
    // and over-60 hours are cleared.
    editRow(HourlyRow);
    type("K_PATTERN_CD", u"1"_s);
    // 7.5 hours stay below the code's 8, so all of them are regular and the other buckets are
    // null, not 0.
    payTimes(at(1, 8, 0), at(1, 15, 30));
    EXPECT_DOUBLE_EQ(get("K_KIHON_JIKAN").toDouble(), 7.5);
    for (const char *f : {"K_HAYADE_JIKAN", "K_ZANGYO_JIKAN", "K_ZANGYO60_JIKAN", "K_SHINYA_JIKAN"})
        EXPECT_TRUE(get(f).isNull()) << f;

    set("K_HAYADE_JIKAN", 0.5);
    set("K_ZANGYO60_JIKAN", 1);
    set("K_GEBAN", at(1, 18, 0));
    // 8:00 to 18:00 is 10 hours: 8 regular and 2 overtime. The split is made anew from the times,
    // so nothing typed into a bucket is carried over.
    EXPECT_DOUBLE_EQ(get("K_KIHON_JIKAN").toDouble(), 8);
    EXPECT_DOUBLE_EQ(get("K_ZANGYO_JIKAN").toDouble(), 2);
    EXPECT_TRUE(get("K_HAYADE_JIKAN").isNull());
    EXPECT_TRUE(get("K_ZANGYO60_JIKAN").isNull());
    EXPECT_DOUBLE_EQ(get("K_JIKAN_CALC").toDouble(), 10);

    // The same time of day is a whole day.
    set("K_GEBAN", at(1, 8, 0));
    // An off time equal to the on time moves to the next day: 24 - 8 leaves 16 hours of overtime.
    EXPECT_EQ(get("K_GEBAN").toDateTime(), at(2, 8, 0));
    EXPECT_DOUBLE_EQ(get("K_ZANGYO_JIKAN").toDouble(), 16);

    // A holiday code counts the worked hours as holiday hours besides.
    payTimes(at(1, 8, 0), at(1, 18, 0));
    type("K_PATTERN_CD", u"2"_s);
    EXPECT_EQ(get("K_KYUJITSU_KUBUN").toString(), u"休日"_s);
    // The 10 holiday hours are the same hours as the 8 regular and 2 overtime, so adding up the
    // three buckets would count them twice.
    EXPECT_DOUBLE_EQ(get("K_KYUJITSU_JIKAN").toDouble(), 10);
    EXPECT_DOUBLE_EQ(get("K_KIHON_JIKAN").toDouble(), 8);
    EXPECT_DOUBLE_EQ(get("K_ZANGYO_JIKAN").toDouble(), 2);

    // A code the site lacks is refused: the code and the day's figures stay.
    const QVariant total = get("K_KIN_TOTAL");
    // The refusal comes as an exception, and the row must still hold what code 2 gave it, down to
    // the total read just before.
    EXPECT_ANY_THROW(type("K_PATTERN_CD", u"9"_s));
    EXPECT_EQ(get("K_PATTERN_CD").toString(), u"2"_s);
    EXPECT_FALSE(get("K_PATTERN_ID").isNull());
    EXPECT_DOUBLE_EQ(get("K_ZANGYO_JIKAN").toDouble(), 2);
    EXPECT_EQ(get("K_KIN_TOTAL"), total);
}

TEST_F(Cascade, BreaksOfTheCodeAndTheSite)
{
    // The breaks must be in the table before the code is typed, since typing it copies them to the
    // row.
    sql(u"UPDATE T_K_PATTERN SET KYUKEI_JIKAN_D = 1, KYUKEI_JIKAN_N = 0.5, KYUKEI_JIKAN = 1.5 WHERE PATTERN_CD = '1'"_s);
    editRow(HourlyRow);
    payTimes(at(1, 8, 0), at(1, 19, 0));
    type("K_PATTERN_CD", u"1"_s);
    EXPECT_DOUBLE_EQ(get("K_KYUKEI_JIKAN").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(get("K_ZANGYO_JIKAN").toDouble(), 1.5);   // 11 - 1.5 - 8
    // Typed breaks make their total, null at 0.
    set("K_KYUKEI_JIKAN_D", 2);
    // Only the day part was typed; the 0.5 night part from the code still counts: 2 + 0.5 = 2.5,
    // and 11 - 2.5 - 8 = 0.5.
    EXPECT_DOUBLE_EQ(get("K_KYUKEI_JIKAN").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(get("K_ZANGYO_JIKAN").toDouble(), 0.5);
    set("K_KYUKEI_JIKAN_D", 0);
    set("K_KYUKEI_JIKAN_N", QVariant());
    EXPECT_TRUE(get("K_KYUKEI_JIKAN").isNull());
    EXPECT_DOUBLE_EQ(get("K_ZANGYO_JIKAN").toDouble(), 3);
    // A site that pays breaks deducts none.
    sql(u"UPDATE T_GENBA SET K_KYUKEI_CAL_FLG = 1"_s);
    set("K_KYUKEI_JIKAN_D", 1);
    // The typed hour of break is not taken off: 11 - 8 = 3. The changed site flag takes effect at
    // the next recalculation without a refresh.
    EXPECT_DOUBLE_EQ(get("K_ZANGYO_JIKAN").toDouble(), 3);
}

TEST_F(Cascade, PayMethodNoneOfTheThreeKeepsKindAndRate)
{
    sql(u"UPDATE T_SYAIN SET KIHON_HOU = '出来高' WHERE SYAIN_CD = 'S3'"_s);
    // The guards are held in a client-side list, so the new pay method is not seen there until it
    // is refreshed.
    lookup->CDS_T_SYAIN.refresh();
    editRow(HourlyRow);
    set("K_CAL_KUBUN", u"日額A"_s);
    set("K_KIHON_RITSU", 1.2);
    // For the other guards typing a code sets the kind of calculation and the rate, as PayAmounts
    // shows; here the values entered before it must survive.
    type("K_PATTERN_CD", u"1"_s);
    EXPECT_EQ(get("K_PATTERN_ID").toString(), u"0000000001"_s);
    EXPECT_EQ(get("K_CAL_KUBUN").toString(), u"日額A"_s);
    EXPECT_DOUBLE_EQ(get("K_KIHON_RITSU").toDouble(), 1.2);
}

TEST_F(Cascade, NightHours)
{
    struct Case {
        // Start and end of the night window, split at '|'; an empty half is stored as null. Only
        // the time of day counts, as the rows lie on quite different dates.
        const char *window;   // "22:00-5:00"
        QDateTime on, off;
        // Taken off the night hours; a result of 0 is expected as null.
        QVariant nightBreak;
        QVariant expected;
    };
    // An off time before the on time belongs to the next day. 20:00 to 6:00 covers the whole
    // window, 7 hours; 3:00 to 8:00 has 2 night hours, less 0.5 gives 1.5, less 2 gives null; 4:00
    // to 23:00 touches two nights, 4:00 to 5:00 and 22:00 to 23:00, 2 hours together.
    const Case cases[] = {
        {"1899-12-30 22:00|1899-12-30 05:00", at(1, 20, 0), at(1, 6, 0), QVariant(), hours(7)},
        {"1899-12-30 22:00|1899-12-30 05:00", at(1, 23, 0), at(1, 4, 0), QVariant(), hours(5)},
        {"1899-12-30 22:00|1899-12-30 05:00", at(1, 3, 0), at(1, 8, 0), 0.5, hours(1.5)},
        {"1899-12-30 22:00|1899-12-30 05:00", at(1, 3, 0), at(1, 8, 0), 2, QVariant()},
        {"1899-12-30 22:00|1899-12-30 05:00", at(1, 21, 0), at(1, 2, 0), QVariant(), hours(4)},
        {"1899-12-30 22:00|1899-12-30 05:00", at(1, 23, 0), at(1, 7, 0), QVariant(), hours(6)},
        {"1899-12-30 22:00|1899-12-30 05:00", at(1, 1, 0), at(1, 4, 0), QVariant(), hours(3)},
        {"1899-12-30 22:00|1899-12-30 05:00", at(1, 4, 0), at(1, 23, 0), QVariant(), hours(2)},
        {"1899-12-30 01:00|1899-12-30 05:00", at(1, 0, 0), at(1, 3, 0), QVariant(), hours(2)},
        {"1899-12-30 01:00|1899-12-30 05:00", at(1, 0, 0), at(1, 8, 0), QVariant(), hours(4)},
        // A site without a night window gives no night hours.
        {"|", at(1, 20, 0), at(1, 6, 0), QVariant(), QVariant()},
    };
    for (const Case &c : cases) {
        const QStringList w = QString::fromUtf8(c.window).split(u'|');
        sql(u"UPDATE T_GENBA SET SHINYA_S_TIME = :S, SHINYA_E_TIME = :E"_s,
            {{"S", w[0].isEmpty() ? QVariant() : QVariant(QDateTime::fromString(w[0], QStringLiteral("yyyy-MM-dd HH:mm")))},
             {"E", w[1].isEmpty() ? QVariant() : QVariant(QDateTime::fromString(w[1], QStringLiteral("yyyy-MM-dd HH:mm")))}});
        editRow(HourlyRow);
        payTimes(c.on, c.off);
        // The code goes in before the night break, because typing a code brings its own breaks and
        // could replace one entered earlier.
        type("K_PATTERN_CD", u"1"_s);
        set("K_KYUKEI_JIKAN_N", c.nightBreak);
        const std::string label = c.window + c.on.toString(QStringLiteral(" h:mm")).toStdString();
        if (c.expected.isNull()) EXPECT_TRUE(get("K_SHINYA_JIKAN").isNull()) << label;
        else EXPECT_DOUBLE_EQ(get("K_SHINYA_JIKAN").toDouble(), c.expected.toDouble()) << label;
        // Drops the edits so that the next case starts from the stored row.
        rows().cancel();
    }
}

TEST_F(Cascade, PayAmounts)
{
    // "時間額B" for the hourly guard: 7.5 h at 1,101.
    editRow(HourlyRow);
    type("K_PATTERN_CD", u"1"_s);
    EXPECT_EQ(get("K_CAL_KUBUN").toString(), u"時間額B"_s);
    EXPECT_DOUBLE_EQ(get("K_KIHON_RITSU").toDouble(), 1);   // a null rate counts as 1
    EXPECT_TRUE(get("K_TANKA_HI").isNull());
    EXPECT_DOUBLE_EQ(get("K_TANKA_JIKAN").toDouble(), 1101);
    payTimes(at(1, 8, 0), at(1, 15, 30));
    // 7.5 × 1,101 = 8,257.5, rounded to 8,258.
    EXPECT_DOUBLE_EQ(get("K_KIHON_KIN").toDouble(), 8258);
    EXPECT_DOUBLE_EQ(get("K_KIN_TOTAL").toDouble(), 8258);
    EXPECT_TRUE(get("WARIMASHI_KIN_CALC").isNull());

    // Overtime 2 h at the overtime rate 1.25, by the company's rounding.
    struct Case {
        const char *mode;
        // False rounds the hourly price before it is multiplied, true rounds the day's amount.
        bool daily;
        double basic, overtime;
    };
    // The hourly overtime price is 1,101 × 1.25 = 1,376.25. Rounded to nearest it gives 2 × 1,376
    // = 2,752, rounded up 2 × 1,377 = 2,754; rounding the day's 2,752.5 instead gives 2,753, and
    // without rounding it stays 2,752.5. The basic 8 × 1,101 is whole in every mode.
    const Case cases[] = {
        {"四捨五入", false, 8808, 2752},
        {"切上げ", false, 8808, 2754},
        {"四捨五入", true, 8808, 2753},
        {"端数処理しない", false, 8808, 2752.5},
    };
    for (const Case &c : cases) {
        // The mode must be stored before the off time changes, because that change prices the row.
        rounding(QString::fromUtf8(c.mode), c.daily);
        set("K_GEBAN", at(1, 18, 0));
        EXPECT_DOUBLE_EQ(get("K_KIHON_KIN").toDouble(), c.basic) << c.mode;
        EXPECT_DOUBLE_EQ(get("K_ZANGYO_KIN").toDouble(), c.overtime) << c.mode << c.daily;
        EXPECT_DOUBLE_EQ(get("K_KIN_TOTAL").toDouble(), c.basic + c.overtime) << c.mode;
        EXPECT_DOUBLE_EQ(get("WARIMASHI_KIN_CALC").toDouble(), c.overtime) << c.mode;
        set("K_GEBAN", at(1, 15, 30));
    }
    rounding(u"四捨五入"_s, false);
    set("K_KIHON_RITSU", 1.5);   // re-prices the basic amount
    // The rate is applied before rounding; 8,258 × 1.5 would give 12,387.
    EXPECT_DOUBLE_EQ(get("K_KIHON_KIN").toDouble(), 12386);   // 7.5 × 1,101 × 1.5 = 12,386.25

    // Lateness is a deduction at the guard's rate when priced per guard.
    rows().cancel();
    editRow(DailyRow);
    type("K_PATTERN_CD", u"1"_s);
    EXPECT_EQ(get("K_CAL_KUBUN").toString(), u"隊員の日給"_s);
    EXPECT_DOUBLE_EQ(get("K_TANKA_HI").toDouble(), 10000);
    EXPECT_DOUBLE_EQ(get("K_TANKA_JIKAN").toDouble(), 1001);
    payTimes(at(1, 8, 0), at(1, 16, 0));
    EXPECT_DOUBLE_EQ(get("K_KIHON_KIN").toDouble(), 10000);
    set("K_CHIKOKU_JIKAN", 0.3);
    // 0.3 × 1,001 = 300.3 keeps its fraction, as only the hourly price is rounded in this mode.
    EXPECT_DOUBLE_EQ(get("K_CHIKOKU_KIN").toDouble(), -300.3);
    rounding(u"四捨五入"_s, true);
    set("K_CHIKOKU_JIKAN", 0.3);
    // Entering the same 0.3 again is enough to price it anew. The day's amount is now rounded, and
    // -300.3 becomes -301, away from zero, although the mode is round to nearest.
    EXPECT_DOUBLE_EQ(get("K_CHIKOKU_KIN").toDouble(), -301);
    EXPECT_DOUBLE_EQ(get("K_KIN_TOTAL").toDouble(), 10000 - 301);
}

TEST_F(Cascade, MonthlyGuardHasNoBasicAmount)
{
    editRow(MonthlyRow);
    type("K_PATTERN_CD", u"1"_s);
    payTimes(at(1, 8, 0), at(1, 18, 0));
    EXPECT_EQ(get("K_CAL_KUBUN").toString(), u"隊員の月給"_s);
    // The monthly wage is not spread over the rows, so the row's total is its overtime alone.
    EXPECT_TRUE(get("K_KIHON_KIN").isNull());
    // Overtime priced at the guard-price rate (1.25) and the guard's hour wage 1,001.
    EXPECT_DOUBLE_EQ(get("K_ZANGYO_KIN").toDouble(), 2 * 1251);
    sql(u"UPDATE T_GENBA SET K_ZANGYO_RITSU = 1.5"_s);
    set("K_ZANGYO_JIKAN", 2);
    // 1,001 × 1.5 = 1,501.5 rounds to 1,502 per hour before it is doubled.
    EXPECT_DOUBLE_EQ(get("K_ZANGYO_KIN").toDouble(), 2 * 1502);
    EXPECT_DOUBLE_EQ(get("K_KIN_TOTAL").toDouble(), 3004);
}

TEST_F(Cascade, Absence)
{
    editRow(DailyRow);
    payTimes(at(1, 8, 0), at(1, 18, 0));
    type("K_PATTERN_CD", u"3"_s);
    EXPECT_EQ(get("K_CAL_KUBUN").toString(), u"日額A"_s);
    // The deduction is the day price that the same guard earns as basic amount further down, with
    // its sign turned.
    EXPECT_DOUBLE_EQ(get("K_KEKKIN_KIN").toDouble(), -9000);
    for (const char *f : {"K_KIHON_KIN", "K_HAYADE_KIN", "K_ZANGYO_KIN", "K_ZANGYO60_KIN", "K_SHINYA_KIN",
                          "K_KYUJITSU_KIN", "K_CHIKOKU_KIN", "K_SOTAI_KIN"})
        EXPECT_TRUE(get(f).isNull()) << f;
    EXPECT_DOUBLE_EQ(get("K_KIN_TOTAL").toDouble(), -9000);
    // This sum leaves out the basic amount but takes in the absence deduction as well as overtime.
    EXPECT_DOUBLE_EQ(get("WARIMASHI_KIN_CALC").toDouble(), -9000);
    // A later change of the times prices the buckets again; the deduction stays.
    set("K_GEBAN", at(1, 19, 0));
    // Pricing from the times does not look at the absence, so basic amount and deduction stand
    // side by side until another code is typed.
    EXPECT_DOUBLE_EQ(get("K_KIHON_KIN").toDouble(), 9000);
    EXPECT_DOUBLE_EQ(get("K_KEKKIN_KIN").toDouble(), -9000);
    // A code that is no absence drops the deduction.
    type("K_PATTERN_CD", u"4"_s);
    EXPECT_TRUE(get("K_KEKKIN_KIN").isNull());
    EXPECT_DOUBLE_EQ(get("K_KIHON_KIN").toDouble(), 9000);
}

TEST_F(Cascade, Billing)
{
    editRow(DailyRow);
    set("S_JOBAN", at(1, 8, 0));
    set("S_GEBAN", at(1, 15, 30));
    type("S_PATTERN_CD", u"1"_s);
    EXPECT_EQ(get("S_CAL_KUBUN").toString(), u"円/時間"_s);
    EXPECT_DOUBLE_EQ(get("S_KIHON_JIKAN").toDouble(), 7.5);
    // 7.5 × 1,333 = 9,997.5, so only rounding down gives 9,997. The billing side rounds by the
    // site's setting, the pay side by the company's.
    for (const char *mode : {"四捨五入", "切捨て", "切上げ"}) {
        sql(u"UPDATE T_GENBA SET HASU_SYORI = :H"_s, {{"H", QString::fromUtf8(mode)}});
        set("S_TANKA", 1333);
        const double expected = QString::fromUtf8(mode) == u"切捨て"_s ? 9997 : 9998;
        EXPECT_DOUBLE_EQ(get("S_KIHON_KIN").toDouble(), expected) << mode;
        EXPECT_DOUBLE_EQ(get("S_GOKEI_KIN").toDouble(), expected) << mode;
    }
    EXPECT_TRUE(get("S_ZANGYO_KIN").isNull());

    // Per day: the unit price whatever the hours.
    set("S_GEBAN", at(1, 12, 0));
    type("S_PATTERN_CD", u"2"_s);
    EXPECT_DOUBLE_EQ(get("S_KIHON_JIKAN").toDouble(), 4);
    EXPECT_DOUBLE_EQ(get("S_KIHON_KIN").toDouble(), 12000);

    // Break deducted unless the site bills breaks.
    sql(u"UPDATE T_S_PATTERN SET KYUKEI_JIKAN = 1"_s);
    // Typing the code again brings in the new break: 8:00 to 19:00 is 11 hours, less 1 leaves 8
    // regular and 2 overtime at 1,500.
    type("S_PATTERN_CD", u"1"_s);
    set("S_GEBAN", at(1, 19, 0));
    EXPECT_DOUBLE_EQ(get("S_KIHON_JIKAN").toDouble(), 8);
    EXPECT_DOUBLE_EQ(get("S_ZANGYO_JIKAN").toDouble(), 2);
    EXPECT_DOUBLE_EQ(get("S_ZANGYO_KIN").toDouble(), 3000);
    EXPECT_DOUBLE_EQ(get("S_JIKAN_CALC").toDouble(), 10);
    sql(u"UPDATE T_GENBA SET S_KYUKEI_CAL_FLG = 1"_s);
    set("S_KYUKEI_JIKAN", 1);
    // With breaks billed the full 11 hours count, 3 of them overtime: 3 × 1,500 = 4,500.
    EXPECT_DOUBLE_EQ(get("S_ZANGYO_JIKAN").toDouble(), 3);
    EXPECT_DOUBLE_EQ(get("S_ZANGYO_KIN").toDouble(), 4500);

    // 22:00 to 22:00 is 24 hours.
    set("S_JOBAN", at(1, 22, 0));
    set("S_GEBAN", at(1, 22, 0));
    EXPECT_EQ(get("S_GEBAN").toDateTime(), at(2, 22, 0));
    // 24 - 8 = 16; no break is deducted, as the site's flag is still set.
    EXPECT_DOUBLE_EQ(get("S_ZANGYO_JIKAN").toDouble(), 16);

    // Overtime of 0 hours has no amount, even with a code and a price.
    set("S_ZANGYO_JIKAN", 0);
    EXPECT_TRUE(get("S_ZANGYO_KIN").isNull());

    // Clearing the code clears the billing side.
    set("S_ZANGYO_JIKAN", 2);
    set("S_HAYADE_JIKAN", 1);
    EXPECT_DOUBLE_EQ(get("S_HAYADE_KIN").toDouble(), 1400);
    // Empty text is accepted and clears the hours and prices entered by hand too, whereas the pay
    // side refuses an unknown code and keeps its figures.
    type("S_PATTERN_CD", QString());
    for (const char *f : {"S_PATTERN_ID", "S_WORK_KUBUN", "S_KYUJITSU_KUBUN", "S_TANKA", "S_CAL_KUBUN",
                          "S_KYUKEI_JIKAN", "S_KIHON_JIKAN", "S_KIHON_KIN", "S_HAYADE_JIKAN", "S_ZANGYO_JIKAN",
                          "S_HAYADE_KIN", "S_ZANGYO_KIN", "S_GOKEI_KIN"})
        EXPECT_TRUE(get(f).isNull()) << f;
}

TEST_F(Cascade, KeepReadsServesManyRowsFromOneRead)
{
    // Needs a name: an unnamed temporary would end with this statement, before the first read of
    // the site.
    const TDM_db_jisseki::KeepReads keep(*jisseki);
    editRow(HourlyRow);
    type("K_PATTERN_CD", u"1"_s);
    payTimes(at(1, 8, 0), at(1, 18, 0));
    // A change of the site is not seen while the reads are kept.
    sql(u"UPDATE T_GENBA SET K_ZANGYO_RITSU_F = 2"_s);
    set("K_ZANGYO_JIKAN", 2);
    // Still 2 × 1,376 at the rate 1.25; the new rate 2 would give 2 × 2,202 = 4,404.
    EXPECT_DOUBLE_EQ(get("K_ZANGYO_KIN").toDouble(), 2752);
}

}
