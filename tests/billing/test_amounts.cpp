// Amounts, tax and totals: the rounding rule, line amounts, heading sums,
// the invoice's subtotal, tax and total by mode, rate, rounding and discounts.
#include "SeikyuFixture.h"

#include "billing/SeikyuRules.h"
#include "core/dataset/AmountRange.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

class SeikyuAmounts : public SeikyuFixture {
protected:
    static inline const QString Half = QStringLiteral("四捨五入");
    static inline const QString Down = QStringLiteral("切捨て");
    static inline const QString Up = QStringLiteral("切上げ");
    // An empty field reads as 0 here, so tests that must tell empty from zero look at get() and
    // isNull() instead.
    double amount(ds::ClientDataSet &d, const char *field) { return get(d, field).toDouble(); }
};

// The table fixes what the modes do below zero: 四捨五入 takes halves away from zero (-2.5 gives -3),
// 切捨て cuts towards zero (-2.9 gives -2), and 切上げ goes to the next higher integer, so -2.9 gives -2
// as well and not -3.
TEST(SeikyuRounding, RoundsByTheInvoicesMode)
{
    struct Case {
        double x;
        qint64 half, down, up;
    } cases[] = {{2.5, 3, 2, 3}, {-2.5, -3, -2, -2}, {2.1, 2, 2, 3}, {-2.9, -3, -2, -2}, {7, 7, 7, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        const qint64 x4 = seikyu::fixed(c.x);
        EXPECT_EQ(seikyu::roundFixed(x4, QStringLiteral("四捨五入")), c.half);
        // An invoice without a mode rounds like 四捨五入.
        EXPECT_EQ(seikyu::roundFixed(x4, QString()), c.half);
        EXPECT_EQ(seikyu::roundFixed(x4, QStringLiteral("切捨て")), c.down);
        EXPECT_EQ(seikyu::roundFixed(x4, QStringLiteral("切上げ")), c.up);
    }
}

TEST_F(SeikyuAmounts, ItemLineAmountIsRoundedPerLine)
{
    // 1000.5 × 3 is 3001.5, which lies exactly on the half and so separates the modes: 3002, 3001
    // and 3002. With -3 the results are -3002, -3001 and -3001, as 切上げ moves up towards zero.
    struct Case {
        QString mode;
        double quantity, amount;
    } cases[] = {{Half, 3, 3002}, {Down, 3, 3001}, {Up, 3, 3002}, {Half, -3, -3002}, {Down, -3, -3001}, {Up, -3, -3001}};
    for (const Case &c : cases) {
        SCOPED_TRACE((c.mode + QString::number(c.quantity)).toStdString());
        openNew(c.mode);
        addHeading(SiteS01);
        items().append();
        set(items(), "TANKA", 1000.5);
        set(items(), "G_TANKA", 700.25);
        set(items(), "SU", c.quantity);
        EXPECT_EQ(amount(items(), "KINGAKU"), c.amount);
        // The cost follows the same mode as the price; its expected value comes from the rule
        // itself, so this checks that the line uses the rule, not the rule's own result.
        EXPECT_EQ(amount(items(), "G_KINGAKU"), seikyu::roundProduct(seikyu::fixed(c.quantity), seikyu::fixed(700.25), c.mode));
        items().post();
        // Two such lines: each rounded, then summed.
        addItem(QString(), QVariant());
        // The second line is posted empty and then filled by editing, so the heading's sum has to
        // follow a changed line as well as a new one.
        items().edit();
        set(items(), "TANKA", 1000.5);
        set(items(), "SU", c.quantity);
        items().post();
        // With 四捨五入 two lines of 3001.5 give 2 × 3002 = 6004, where rounding their sum would give
        // 6003.
        EXPECT_EQ(amount(headings(), "BETTO_KIN"), 2 * c.amount);
    }
    // Taking the quantity away has to empty the amount calculated from it, not leave the old
    // figure or a 0.
    items().edit();
    set(items(), "SU", QVariant());
    EXPECT_TRUE(get(items(), "KINGAKU").isNull());
    EXPECT_TRUE(get(items(), "G_KINGAKU").isNull());
}

TEST_F(SeikyuAmounts, ManDayLineTotalsItsAmountsAndHours)
{
    // 24000.5 + 0 + 3000.25 is 27000.75, hence 27001, 27000 and 27001. The amounts already stand
    // for the whole line, so the three guards do not multiply them.
    struct Case {
        QString mode;
        double total;
    } cases[] = {{Half, 27001}, {Down, 27000}, {Up, 27001}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        openNew(c.mode);
        addHeading(SiteS01);
        manDays().append();
        set(manDays(), "SU", 3);
        set(manDays(), "KIHON_KIN", 24000.5);
        set(manDays(), "HAYADE_KIN", 0);
        set(manDays(), "ZANGYO_KIN", 3000.25);
        set(manDays(), "HAYADE_JIKAN", 0.5);
        set(manDays(), "ZANGYO_JIKAN", 1.5);
        // CHIKOKU_KIN and SOTAI_KIN are no part of the total.
        set(manDays(), "CHIKOKU_KIN", -1000);
        set(manDays(), "SOTAI_KIN", -2000);
        manDays().post();
        EXPECT_EQ(amount(manDays(), "KIN_TOTAL"), c.total);
        EXPECT_EQ(amount(manDays(), "ZANGYO_JIKAN_KEI"), 2);
        // Hours are per guard, unlike the amounts: 0.5 + 1.5 gives 2, times 3 guards gives 6.
        EXPECT_EQ(amount(manDays(), "ZANGYO_JIKAN_KEI_TOTAL"), 6);
        EXPECT_EQ(amount(manDays(), "ZANGYO_KIN_KEI"), 3000.25);
        EXPECT_EQ(amount(headings(), "NINKU_KIN"), c.total);
        // The heading's basic amount keeps its fraction, while NINKU_KIN above adds up line totals
        // that are already rounded.
        EXPECT_EQ(amount(headings(), "KIHON_KIN"), 24000.5);
        // The only early amount is 0, and a sum of zero leaves the heading's field empty.
        EXPECT_TRUE(get(headings(), "HAYADE_KIN").isNull());
        EXPECT_EQ(get(headings(), "SU").toLongLong(), 3);
    }
    // Nothing to add up: the calculated figures are empty, not 0.
    manDays().append();
    manDays().post();
    for (const char *field : {"KIN_TOTAL", "ZANGYO_JIKAN_KEI", "ZANGYO_JIKAN_KEI_TOTAL", "ZANGYO_KIN_KEI"})
        EXPECT_TRUE(get(manDays(), field).isNull()) << field;
}

TEST_F(SeikyuAmounts, HeadingSumsItsLinesAndTotalsWithoutTheCost)
{
    openNew();
    addHeading(SiteS01, 30000);
    addManDay(12000);
    addManDay(8000);
    // The edit replaces the 12000 of the first line while the second stays at 8000, so the
    // man-days come to 8000 + 8000 = 16000 and not 20000.
    manDays().first();
    manDays().edit();
    set(manDays(), "KIHON_KIN", 8000.4);   // 四捨五入: 8000
    manDays().post();
    // Read through a second cursor: the line set stays where it was.
    EXPECT_EQ(manDays().recNo(), 1);
    addItem(ExemptItem, 1);
    addItem(TaxedItem, 1);
    EXPECT_EQ(amount(headings(), "NINKU_KIN"), 16000);
    // The items' own prices are used, 3000 + 9500. Only the first is tax-exempt and only the
    // second has a cost, so the exempt sum is 3000 and the cost 8000.
    EXPECT_EQ(amount(headings(), "BETTO_KIN"), 12500);
    EXPECT_EQ(amount(headings(), "BETTO_KIN_HIKAZEI"), 3000);
    EXPECT_EQ(amount(headings(), "G_BETTO_KIN"), 8000);
    // The total is 58500: man-days, monthly amount and items. The cost of 8000 is kept beside it
    // and not added.
    EXPECT_EQ(amount(headings(), "KIN_TOTAL"), 16000 + 30000 + 12500);
    EXPECT_EQ(get(headings(), "SU").toLongLong(), 2);

    // Deleting every man-day line empties the man-day sums; the total keeps the rest.
    items().first();
    while (!items().isEmpty()) items().deleteRecord();
    while (!manDays().isEmpty()) manDays().deleteRecord();
    for (const char *field : {"SU", "NINKU_KIN", "KIHON_KIN", "HAYADE_KIN", "ZANGYO_KIN", "BETTO_KIN",
                              "BETTO_KIN_HIKAZEI", "G_BETTO_KIN"})
        EXPECT_TRUE(get(headings(), field).isNull()) << field;
    EXPECT_EQ(amount(headings(), "KIN_TOTAL"), 30000);
    headings().edit();
    set(headings(), "GETSUGAKU", QVariant());
    headings().post();
    // Unlike the sums above, the heading's total becomes 0 and not empty when nothing is left. The
    // variant is compared directly because amount() would read both as 0.
    EXPECT_EQ(get(headings(), "KIN_TOTAL"), QVariant(0.0));
}

TEST_F(SeikyuAmounts, LinesLeaveTheHeadingAloneWhileTheAggregationRuns)
{
    openNew();
    addHeading(SiteS01);
    // While the flag is set, posted lines are stored but the heading's sums are not brought up to
    // date.
    seikyu->SetSyukeiFlg(true);
    addManDay(10000);
    addItem(TaxedItem, 1);
    EXPECT_TRUE(get(headings(), "NINKU_KIN").isNull());
    EXPECT_TRUE(get(headings(), "BETTO_KIN").isNull());
    seikyu->SetSyukeiFlg(false);
    addManDay(5000);
    // The first line posted after the flag is cleared sums the lines anew, including the 10000
    // posted in between. A sum that only added the new line would show 5000.
    EXPECT_EQ(amount(headings(), "NINKU_KIN"), 15000);
}

TEST_F(SeikyuAmounts, ASiteBringsItsDestinationAndAnAmountNeedsASite)
{
    openNew();
    headings().append();
    set(headings(), "BASYO_ID", OtherDestination);
    set(headings(), "GENBA_ID", SiteS010);
    // The site's own destination replaces the one entered before it, and clearing the site below
    // clears the destination too.
    EXPECT_EQ(get(headings(), "BASYO_ID").toString(), Destination);
    EXPECT_EQ(get(headings(), "GENBA_NAME").toString(), u"駅前第二工事"_s);
    set(headings(), "GENBA_ID", QVariant());
    EXPECT_TRUE(get(headings(), "BASYO_ID").isNull());

    set(headings(), "GETSUGAKU", 30000);
    messagesShown().clear();
    // The refused post leaves the record in Insert with its values, so choosing a site is enough
    // to post it again.
    EXPECT_THROW(headings().post(), ds::Abort);
    EXPECT_EQ(warnings(), QStringList{u"金額発生時は現場を選択してください。"_s});
    EXPECT_EQ(headings().state(), ds::DataSetState::Insert);
    set(headings(), "GENBA_ID", SiteS01);
    headings().post();
    EXPECT_EQ(amount(invoice(), "S_SYOKEI"), 30000);
}

TEST_F(SeikyuAmounts, TaxFollowsModeRateAndRounding)
{
    // Tax added on top is base × rate / 100: 12345 at 10 % gives 1234.5. Tax included is base ×
    // rate / (100 + rate): 12345 at 8 % gives 914.44, so only 切上げ reaches 915. The exempt part
    // leaves the base first: 105000 - 5000 at 10 % gives 10000, and the total is still 115000.
    struct Case {
        QString taxMode;
        double rate, subtotal, exempt;
        double half, down, up;
        double total;   // 四捨五入
    } cases[] = {
        {u"税抜き"_s, 10, 12345, 0, 1235, 1234, 1235, 13580},
        {u"税込み"_s, 10, 10999, 0, 1000, 999, 1000, 10999},
        {u"税抜き"_s, 8, 12345, 0, 988, 987, 988, 13333},
        {u"税込み"_s, 8, 12345, 0, 914, 914, 915, 12345},
        {u"税抜き"_s, 10, -12345, 0, -1235, -1234, -1234, -13580},
        {u"税抜き"_s, 10, 105000, 5000, 10000, 10000, 10000, 115000},
        {u"税込み"_s, 10, 105000, 5000, 9091, 9090, 9091, 105000},
    };
    for (const Case &c : cases) {
        const double expected[] = {c.half, c.down, c.up};
        const QString modes[] = {Half, Down, Up};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE((c.taxMode + QString::number(c.rate) + QLatin1Char('/') + QString::number(c.subtotal)
                          + modes[k]).toStdString());
            openNew(modes[k], c.taxMode, c.rate);
            // The heading carries the taxable part as its monthly amount and the item line adds
            // the exempt part, so both together make the subtotal of the case.
            addHeading(SiteS01, c.subtotal - c.exempt);
            if (c.exempt != 0) {
                // The item is set before the price, because choosing it brings its own price of
                // 3000, which the case then overrides.
                items().append();
                set(items(), "BETTO_ID", ExemptItem);
                set(items(), "TANKA", c.exempt);
                set(items(), "SU", 1);
                items().post();
            }
            EXPECT_EQ(amount(invoice(), "S_SYOKEI"), c.subtotal);
            // Without exempt lines the field is empty, not 0.
            EXPECT_EQ(get(invoice(), "S_SYOKEI_HIKAZEI"), c.exempt == 0 ? QVariant() : QVariant(c.exempt));
            EXPECT_EQ(amount(invoice(), "S_TAX"), expected[k]);
            if (k == 0) EXPECT_EQ(amount(invoice(), "S_GOKEI"), c.total);
            // Recalculating the totals must not post the invoice, which the user is still
            // entering.
            EXPECT_EQ(invoice().state(), ds::DataSetState::Insert);
        }
    }
}

TEST_F(SeikyuAmounts, TaxIsTakenOnceFromTheWholeInvoice)
{
    openNew();
    addHeading(SiteS01, 10005);
    addHeading(SiteS010, 10005);
    // 20010 at 10 % is 2001. Taxed per heading, each 1000.5 would round to 1001 and the invoice
    // would show 2002.
    EXPECT_EQ(amount(invoice(), "S_TAX"), 2001);
    EXPECT_EQ(amount(invoice(), "S_GOKEI"), 22011);
}

TEST_F(SeikyuAmounts, DiscountsAndManualTax)
{
    openNew();
    addHeading(SiteS01, 100000);
    set(invoice(), "S_BE_NEBIKI", -1000);
    // Discounts are entered as negative amounts and simply added. The one before tax lowers the
    // tax base, 99000 at 10 % being 9900; the one after tax only lowers the total, 99000 + 9900 -
    // 500 = 108400.
    EXPECT_EQ(amount(invoice(), "S_SYOKEI"), 99000);
    EXPECT_EQ(amount(invoice(), "S_TAX"), 9900);
    set(invoice(), "S_AF_NEBIKI", -500);
    EXPECT_EQ(amount(invoice(), "S_GOKEI"), 108400);
    set(invoice(), "S_BE_NEBIKI", 1000);
    // The sign is not forced, so a positive entry raises the subtotal.
    EXPECT_EQ(amount(invoice(), "S_SYOKEI"), 101000);

    // A tax typed by hand stays through changes of the rate and of the lines.
    set(invoice(), "S_AF_NEBIKI", QVariant());
    set(invoice(), "S_BE_NEBIKI", -1000);
    set(invoice(), "TAX_MANUAL_FLG", u"手動"_s);
    set(invoice(), "S_TAX", 777);
    // The total takes the typed tax as it is: 99000 + 777. The later man-day line moves subtotal
    // and total by 1000 but not the tax.
    EXPECT_EQ(amount(invoice(), "S_GOKEI"), 99777);
    set(invoice(), "TAX_RITSU", 8);
    EXPECT_EQ(amount(invoice(), "S_TAX"), 777);
    EXPECT_EQ(amount(invoice(), "S_GOKEI"), 99777);
    addManDay(1000);
    EXPECT_EQ(amount(invoice(), "S_SYOKEI"), 100000);
    EXPECT_EQ(amount(invoice(), "S_TAX"), 777);
    EXPECT_EQ(amount(invoice(), "S_GOKEI"), 100777);
}

TEST_F(SeikyuAmounts, RateOfMinusHundredLeavesATaxInclusiveInvoiceAlone)
{
    openNew(Half, u"税込み"_s, 10);
    addHeading(SiteS01, 11000);
    EXPECT_EQ(amount(invoice(), "S_TAX"), 1000);
    set(invoice(), "TAX_RITSU", -100);
    // At a rate of -100 the divisor 100 + rate is zero, so no tax can be worked out and the
    // earlier 1000, which is 11000 × 10 / 110, stays.
    EXPECT_EQ(amount(invoice(), "S_TAX"), 1000);
    EXPECT_EQ(amount(invoice(), "S_GOKEI"), 11000);
}

TEST_F(SeikyuAmounts, ModeChangesClearTheDiscountsTheyForbid)
{
    openNew();
    addHeading(SiteS01, 100000);
    set(invoice(), "S_BE_NEBIKI", -500);
    messagesShown().clear();
    set(invoice(), "TAX_KUBUN", u"税込み"_s);
    EXPECT_EQ(warnings(), QStringList{u"税込金額の場合は税前値引は使用できません。値引金額をクリアします。"_s});
    // Clearing the discount brings the subtotal back from 99500 to 100000, and the included tax is
    // worked out from that: 100000 × 10 / 110 gives 9091.
    EXPECT_TRUE(get(invoice(), "S_BE_NEBIKI").isNull());
    EXPECT_EQ(get(invoice(), "TAX_OUT").toString(), u"税込み合計"_s);
    EXPECT_EQ(amount(invoice(), "S_SYOKEI"), 100000);
    EXPECT_EQ(amount(invoice(), "S_TAX"), 9091);
    EXPECT_EQ(amount(invoice(), "S_GOKEI"), 100000);

    set(invoice(), "TAX_KUBUN", u"税抜き"_s);
    set(invoice(), "S_AF_NEBIKI", -500);
    // The discount after tax is accepted here: 100000 + 10000 - 500. Switching TAX_OUT then clears
    // it and the total returns to 110000.
    EXPECT_EQ(amount(invoice(), "S_GOKEI"), 109500);
    messagesShown().clear();
    set(invoice(), "TAX_OUT", u"税抜き合計"_s);
    EXPECT_EQ(warnings(), QStringList{u"税抜き合計の場合は税後値引は使用できません。値引金額をクリアします。"_s});
    EXPECT_TRUE(get(invoice(), "S_AF_NEBIKI").isNull());
    EXPECT_EQ(amount(invoice(), "S_GOKEI"), 110000);

    set(invoice(), "S_AF_NEBIKI", 0);
    messagesShown().clear();
    set(invoice(), "TAX_OUT", u"税込み合計"_s);
    set(invoice(), "TAX_OUT", u"税抜き合計"_s);
    // A discount of 0 takes nothing off, so switching the mode has nothing to warn about.
    EXPECT_TRUE(messagesShown().isEmpty());
}

}

namespace {

// The invoice's sums: lines {L, L, −L} give L in every order in every sum
// (items, man-days, headings, the subtotal, the tax's base, the total);
// a held line (a quantity × price past the range) with −L stays held in
// every sum, and the tax computed from a held subtotal is held too.
TEST_F(SeikyuAmounts, EverySumIsExactInEveryOrderAndHeldByAHeldLine)
{
    // Ten nines still fit the range of amounts, while twice that does not. L, L, -L therefore
    // passes through a value beyond the range and must still end at L.
    constexpr double L = 9999999999;
    struct Lines {
        const char *what;
        std::array<double, 3> quantities;   // × L each (a quantity of 2: held)
        bool held;
    };
    const Lines cases[] = {{"L, L, -L", {1, 1, -1}, false}, {"2L (held), -L", {2, -1, 0}, true}};
    enum class Where { Items, ManDays, Headings };
    for (const Where where : {Where::Items, Where::ManDays, Where::Headings}) {
        for (const Lines &c : cases) {
            std::array<double, 3> order = c.quantities;
            // next_permutation stops after the last order in sorted sequence, so only a sorted
            // start visits them all: three for {1, 1, -1} and six for {2, -1, 0}.
            std::sort(order.begin(), order.end());
            do {
                SCOPED_TRACE(std::string(c.what) + " in the order " + std::to_string(order[0]) + ", "
                             + std::to_string(order[1]) + ", " + std::to_string(order[2]) + " of "
                             + (where == Where::Items ? "items" : where == Where::ManDays ? "man-days" : "headings"));
                // Prices including tax: the total is the subtotal, the tax a part of it.
                openNew(Half, u"税込み"_s, 10);
                // In the headings case the amounts themselves are headings, so an extra one is not
                // added first.
                if (where != Where::Headings) addHeading(SiteS01);
                for (const double q : order) {
                    if (where == Where::Items) {
                        items().append();
                        set(items(), "BETTO_ID", TaxedItem);
                        set(items(), "TANKA", L);
                        set(items(), "SU", q);
                        items().post();
                    } else if (where == Where::ManDays) {
                        // A held man-day amount is one stored past the range by an older version.
                        addManDay(q * L);
                    } else {
                        addHeading(q > 0 ? SiteS01 : SiteS010, q * L);
                    }
                }
                // The displayed text is compared because a held amount shows as ###, which a
                // numeric comparison would not reveal.
                const auto shown = [](ds::ClientDataSet &d, const char *f) { return d.fieldByName(QLatin1String(f)).displayText(); };
                // 2L - L would fit the range again, yet the sum has to stay held, since one of its
                // lines is not a usable amount.
                const QString sum = c.held ? u"###"_s : u"9,999,999,999"_s;
                if (where == Where::Items) EXPECT_EQ(shown(headings(), "BETTO_KIN"), sum);
                if (where == Where::ManDays) EXPECT_EQ(shown(headings(), "NINKU_KIN"), sum);
                if (where != Where::Headings) EXPECT_EQ(shown(headings(), "KIN_TOTAL"), sum);
                EXPECT_EQ(shown(invoice(), "S_SYOKEI"), sum);
                // The included tax of L is L × 10 / 110 = 909,090,909 exactly, so rounding plays
                // no part here.
                EXPECT_EQ(shown(invoice(), "S_TAX"), c.held ? u"###"_s : u"909,090,909"_s);
                EXPECT_EQ(shown(invoice(), "S_GOKEI"), sum);
            } while (std::next_permutation(order.begin(), order.end()));
        }
    }
}

}
