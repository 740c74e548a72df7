// The day-line loop and the statement totals on a statement of 62 day lines
// (two a day over 31 days, allowances on every date), repeated for 1,000
// statements, against the same arithmetic through the pure functions alone.
// Prints the fastest of seven runs of each; with CI set in the environment it runs 100 statements.
#include "payroll/KyuyoRules.h"
#include "payroll/TDM_db_kyuyo.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {


// Fills a single statement, 0000000001, which every round calculates again; the number of
// statements in the result is a number of rounds.
void seed(fb::Connection &c)
{
    // An UPDATE, so it relies on the company row that a fresh database already has. These rounding
    // words must be stored before the lookups open, since payWords() is read after that.
    c.executeImmediate(u"UPDATE T_KAISYA SET GENBA_NAME = '現場', K_HASU_TANKA = '四捨五入',"
                         " K_HASU_KIN_TOTAL = '四捨五入', K_GENGAKU_TEATE_FLG = '含める'"_s);
    c.executeImmediate(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME) VALUES ('0000000001', 'S1', '現場')"_s);
    // Type 1 is paid by the day and type 2 by the month; the rows below use them accordingly, 800
    // on each date and 10,000 once.
    c.executeImmediate(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, KIKAN_KUBUN, CHINGIN_KUBUN, KAZEI_KUBUN)"
                         " VALUES ('0000000001', 'T1', '日別', '対象', '課税')"_s);
    c.executeImmediate(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, KIKAN_KUBUN, CHINGIN_KUBUN, KAZEI_KUBUN)"
                         " VALUES ('0000000002', 'T2', '月別', '対象', '課税')"_s);
    c.executeImmediate(u"INSERT INTO T_KYUYO (KYUYO_ID, SYOTEI_JIKAN_HI, SYOTEI_JIKAN_TSUKI, KIHON_HOU)"
                         " VALUES ('0000000001', 8, 173.33, '日給')"_s);
    c.executeImmediate(u"INSERT INTO T_KYUYO_TEATE (KYUYO_ID, K_TEATE_ID, TEATE_ID, KINGAKU)"
                         " VALUES ('0000000001', '0000000001', '0000000002', 10000)"_s);
    // Each day gets two lines with the IDs D * 2 + 1 and D * 2 + 2, which end at 61 and 62 for D =
    // 30. The first is a daily-wage line with overtime and night hours, the second an hourly one
    // on a holiday with lateness, so the loop passes through different kinds of calculation.
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE D INTEGER = 0; BEGIN"
        " WHILE (D < 31) DO BEGIN"
        "  INSERT INTO T_KYUYO_TEATE2 (KYUYO_ID, K_TEATE_ID2, MEISAI_DATE, TEATE_ID, KINGAKU, KUBUN)"
        "  VALUES ('0000000001', LPAD(:D + 1, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'), '0000000001', 800, '日別');"
        "  INSERT INTO T_KYUYO_TEATE_HI (KYUYO_ID, K_TEATE_HI_ID, MEISAI_DATE, IN_KIN, OUT_KIN)"
        "  VALUES ('0000000001', LPAD(:D + 1, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'), 800, 0);"
        "  INSERT INTO T_KYUYO_MEISAI (KYUYO_ID, K_MEISAI_ID, MEISAI_DATE, GENBA_ID, CAL_KUBUN, KYUJITSU_KUBUN,"
        "   NIKKYU, JIKYU, KIHON_JIKAN, KIHON_RITSU, ZANGYO_JIKAN, ZANGYO_RITSU, SHINYA_JIKAN, SHINYA_RITSU)"
        "  VALUES ('0000000001', LPAD(:D * 2 + 1, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'), '0000000001',"
        "   '隊員の日給', '平日', 9000, 1125, 8, 1, 2, 1.25, 2, 0.25);"
        "  INSERT INTO T_KYUYO_MEISAI (KYUYO_ID, K_MEISAI_ID, MEISAI_DATE, GENBA_ID, CAL_KUBUN, KYUJITSU_KUBUN,"
        "   NIKKYU, JIKYU, KIHON_JIKAN, KIHON_RITSU, CHIKOKU_JIKAN, CHIKOKU_RITSU)"
        "  VALUES ('0000000001', LPAD(:D * 2 + 2, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'), '0000000001',"
        "   '時間額A', '休日', 9000, 1101, 4, 1, 0.5, 1);"
        "  D = D + 1;"
        " END END"_s);
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Any value of CI that is not empty shortens the run. Both numbers are even, which the
    // alternating rate below makes use of.
    const int statements = qEnvironmentVariableIsEmpty("CI") ? 1000 : 100;

    const QString path = TestDatabase::createFresh(QStringLiteral("payroll-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        fb::TransactionGuard tr(dm.SQLC_DB);
        seed(dm.SQLC_DB);
        // Committed before the lookups and the payroll datasets read the rows.
        tr.commit();
    }
    TDM_db_lookup lookup;
    if (!lookup.Master_Open()) return 1;
    TDM_db_kyuyo kyuyo(dm);
    // The order counts: the monthly allowances are opened, and the monthly rate worked out from
    // them, before the day lines follow.
    for (ds::ClientDataSet *d : {&kyuyo.CDS_KYUYO, &kyuyo.CDS_KYUYO_KOJO, &kyuyo.CDS_TSUKI_TEATE, &kyuyo.CDS_TEATE_MEISAI,
                                 &kyuyo.CDS_K_TEATE_HI, &kyuyo.CDS_KYUYO_MEISAI, &kyuyo.CDS_KYUYO_KARIBARAI}) {
        d->setParam(u"KYUYO_ID"_s, u"0000000001"_s);
        d->open();
        if (d == &kyuyo.CDS_TSUKI_TEATE) kyuyo.TEATE_TANKA_TSUKI_CALC();
    }
    ds::ClientDataSet &lines = kyuyo.CDS_KYUYO_MEISAI;
    // 31 days with two lines each. With any other number the printed text would be wrong, so the
    // bench stops here.
    if (lines.recordCount() != 62) return 1;

    // The lines' inputs for the arithmetic alone.
    std::vector<kyuyo::DayLine> input;
    // Takes the values out of the dataset once, so that the pure path never touches a dataset
    // while it is timed.
    for (lines.first(); !lines.eof(); lines.next()) input.push_back(kyuyo.currentDayLine());
    const kyuyo::PayWords words = kyuyo.payWords();

    // Each round with another monthly rate, so every line changes; the
    // display of the lines held still, as the loop's callers hold it.
    const qint64 rate = kyuyo.TeateTankaTsuki;
    const auto onDatasets = [&] {
        // Holds for all rounds and is released when the lambda returns.
        const ds::ControlsFrozen still(lines);
        for (int i = 0; i < statements; ++i) {
            // Switches between rate and rate + 1. As the number of rounds is even, a run ends on
            // rate + 1, and the next one starts with a change again.
            kyuyo.SetTeateTankaTsuki(rate + i % 2);
            // The amounts of the lines have to be renewed before the totals that are drawn from
            // them.
            kyuyo.KYUYO_MEISAI_CALC_ROOP();
            kyuyo.CALC_KYUYO_TOTAL();
        }
    };
    // Gathers a result from every round and is printed at the end, so the compiler cannot drop the
    // arithmetic as unused.
    qint64 check = 0;
    const auto arithmeticAlone = [&] {
        for (int i = 0; i < statements; ++i) {
            // Built afresh for each statement, so filling the list of lines is part of the pure
            // time as well.
            kyuyo::StatementInput in;
            in.K_HASU_KIN_TOTAL = words.K_HASU_KIN_TOTAL;
            in.lines.reserve(input.size());
            // A copy, because the rate is overwritten in it while the shared input must stay the
            // same for later rounds.
            for (kyuyo::DayLine l : input) {
                // The same alternation as on the datasets, so both paths work through equal
                // inputs.
                l.TEATE_TANKA_TSUKI = rate + i % 2;
                const kyuyo::DayLineAmounts a = kyuyo::dayLineAmounts(l, words);
                // Joins what the totals need from two places: the hours and the kind of
                // calculation from the input, the amounts from the result just computed.
                kyuyo::TotalsLine tl;
                tl.JITSUDO_JIKAN = a.JITSUDO_JIKAN;
                tl.CAL_KUBUN = l.CAL_KUBUN;
                tl.KIHON_KIN = a.KIHON_KIN;
                tl.KIHON_JIKAN = l.KIHON_JIKAN;
                tl.KEKKIN_KIN = a.KEKKIN_KIN;
                tl.hours = l.hours;
                tl.amounts = a.amounts;
                in.lines.push_back(std::move(tl));
            }
            check += kyuyo::statementTotals(in).SHIKYU_KEI;
        }
    };

    // The two paths take turns, seven times each, and each keeps its
    // fastest: a busy machine then disturbs the ratio less.
    constexpr int tries = 7;
    QElapsedTimer t;
    double datasetMs = 0, pureMs = 0;
    // Both paths share one timer; start() resets it, so the calls must not be nested.
    const auto timed = [&t](const auto &run) {
        t.start();
        run();
        return double(t.nsecsElapsed()) / 1e6;
    };
    for (int k = 0; k < tries; ++k) {
        // The declarations are evaluated from left to right, so the dataset run has ended before
        // the pure one starts.
        const double d = timed(onDatasets), p = timed(arithmeticAlone);
        // The first turn sets the value, since a minimum taken with the initial 0 would stay 0.
        datasetMs = k == 0 ? d : std::min(datasetMs, d);
        pureMs = k == 0 ? p : std::min(pureMs, p);
    }
    // Comes from the last dataset round, which ran with rate + 1.
    const double net = kyuyo.CDS_KYUYO.fieldByName(u"SASHIHIKI_KEI"_s).asFloat();

    // The ratio tells how many times longer the datasets take than the bare arithmetic: 500 ms
    // against 10 ms prints 50.0. A pure time of zero prints 0.0 and avoids the division.
    std::printf("payroll: %d statements of 62 day lines, loop and totals on the datasets %.1f ms, "
                "arithmetic alone %.1f ms (ratio %.1f); net pay %.0f, check %lld\n",
                statements, datasetMs, pureMs, pureMs > 0 ? datasetMs / pureMs : 0.0, net, (long long)check);
    // No time limit is enforced; only a failed preparation above makes the bench return 1.
    return 0;
}
