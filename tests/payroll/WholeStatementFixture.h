/*
 * Fills the payroll datasets with a complete statement, so that tests can compare computed amounts
 * with fixed figures. The header is posted first, then allowances, a deduction and an advance
 * follow, and the day lines come last. The allowances feed the hourly rate at which the premiums
 * of the lines are priced, and the rows stay in the shared datasets for the test to read or edit.
 */
#pragma once
#include "PayrollFixture.h"

// PayrollFixture with one whole statement of the "日給" guard built in memory.
class WholeStatementFixture : public PayrollFixture {
protected:
    // The whole statement: monthly allowances 10,000 and 5,000, per-day
    // allowances on 01/05 and 01/06, a deduction, an advance and three lines.
    void wholeStatement()
    {
        newStatement();
        header().post();
        addAllowance(monthly(), MonthTaxed, 10000);
        addAllowance(monthly(), MonthFree, 5000);
        // Only the 800 raises the hourly rate of its date, by 800 / 8 = 100; the 300.5 counts in
        // the totals alone.
        addAllowance(perDay(), DayTaxed, 800, day(5));
        addAllowance(perDay(), DayFree, 300.5, day(6));
        deductions().append();
        set(deductions(), "KOJO_ID", Deduction);
        set(deductions(), "KINGAKU", 5000);
        deductions().post();
        advances().append();
        set(advances(), "K_KARI_ID", QStringLiteral("0000000001"));
        set(advances(), "KINGAKU", 20000);
        advances().post();
        const auto daily = [](ds::ClientDataSet &d) {
            set(d, "NIKKYU", 9000);
            set(d, "JIKYU", 1125);
            set(d, "KIHON_RITSU", 1);
            set(d, "KEKKIN_RITSU", 1);
        };
        // An hour is worth 1,125 plus the allowance rate 157.6934; times 1.25 this rounds to
        // 1,603, so two hours of overtime give 3,206.
        addLine(day(5), "隊員の日給", [&](ds::ClientDataSet &d) {
            daily(d);
            set(d, "KYUJITSU_KUBUN", u"平日"_s);
            set(d, "KIHON_JIKAN", 8);
            set(d, "ZANGYO_JIKAN", 2);
            set(d, "ZANGYO_RITSU", 1.25);
            set(d, "ZANGYO60_JIKAN", 1);
            set(d, "ZANGYO60_RITSU", 1.5);
            set(d, "SHINYA_JIKAN", 2);
            set(d, "SHINYA_RITSU", 0.25);
        });
        addLine(day(6), "隊員の日給", [&](ds::ClientDataSet &d) {
            daily(d);
            set(d, "KYUJITSU_KUBUN", u"休日"_s);
            set(d, "KIHON_JIKAN", 7.5);
            set(d, "KYUJITSU_JIKAN", 8);
            set(d, "KYUJITSU_RITSU", 0.35);
            set(d, "CHIKOKU_JIKAN", 0.5);
            set(d, "CHIKOKU_RITSU", 1);
        });
        addLine(day(7), "隊員の日給", [&](ds::ClientDataSet &d) {
            daily(d);
            set(d, "WORK_KUBUN", u"欠勤"_s);
        });
    }
};
