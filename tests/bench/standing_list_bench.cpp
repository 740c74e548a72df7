// The standing allowance list over 3,000 registered allowances of 1,000
// guards, as the list window loads it. Prints the time beside the floor and
// the aim (under 500 ms); fails when the list is not whole.
#include "BenchFloor.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "payroll/TF_syain_teate.h"
#include "reports/TDM_db_syukei.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Loads the allowance list three times from a fresh database and reports the fastest load beside a
// floor measured on the same dataset. The seed is committed before the lookups and the report
// module are set up, and the list's statement comes from the window's own listSelect, so a change
// there is measured here too. This count drives both the seed and the final check, which expects
// three rows for each guard. A slow run still exits with 0; a failed lookup or a wrong row count
// exits with 1.
constexpr int Guards = 1000;

// 1,000 guards in 10 affiliations, each with one allowance of each of three kinds.
void seed(fb::Connection &c)
{
    // The allowance keys step by three so that guards do not collide: guard 1 takes 3 to 5, guard
    // 2 takes 6 to 8. MOD(G, 10) + 1 keeps the affiliation within the ten inserted above: guard 9
    // goes to 10 and guard 10 to 1.
    c.executeImmediate(
        u"EXECUTE BLOCK AS DECLARE G INTEGER = 1; BEGIN"
        " WHILE (G <= 10) DO BEGIN"
        "  INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (LPAD(:G, 10, '0'), 'A' || :G, '所属' || :G);"
        "  G = G + 1;"
        " END"
        " INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('0000000001', '01', '現場手当', '業務別');"
        " INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('0000000002', '02', '夜勤手当', '日別');"
        " INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('0000000003', '03', '資格手当', '月別');"
        " G = 1;"
        " WHILE (G <= %1) DO BEGIN"
        "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, KOYO_KUBUN, SYOZOKU_ID)"
        "  VALUES (LPAD(:G, 10, '0'), LPAD(:G, 5, '0'), '隊員' || :G, 'たいいん' || :G, '正社員', LPAD(MOD(:G, 10) + 1, 10, '0'));"
        "  INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES (LPAD(:G * 3, 10, '0'), LPAD(:G, 10, '0'), '0000000001', 1000);"
        "  INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES (LPAD(:G * 3 + 1, 10, '0'), LPAD(:G, 10, '0'), '0000000002', 500.5);"
        "  INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES (LPAD(:G * 3 + 2, 10, '0'), LPAD(:G, 10, '0'), '0000000003', 10000);"
        "  G = G + 1;"
        " END END"_s.arg(Guards));
}

double elapsed(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

}

int main(int argc, char **argv)
{
    // Qt reads the platform when QApplication is constructed, so this has to come first. A
    // platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = TestDatabase::createFresh(QStringLiteral("standing-list-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        fb::TransactionGuard tr(dm.SQLC_DB);
        seed(dm.SQLC_DB);
        tr.commit();
    }
    TDM_db_lookup lookup;
    if (!lookup.Master_Open()) return 1;
    TDM_db_syukei syukei(dm.SQLC_DB);

    ds::ClientDataSet &list = syukei.CDS_SYAIN_TEATE;
    const QString select = TF_syain_teate::listSelect() + u"ORDER BY T.KIKAN_KUBUN, T.TEATE_CD, S.SYAIN_CD"_s;
    double best = 0;
    int rows = 0;
    for (int run = 0; run < 3; ++run) {
        list.close();
        list.setCommandText(select);
        QElapsedTimer t;
        t.start();
        list.open();
        // Moving to the last row is part of the measured time, as is the open itself.
        list.last();
        const double ms = elapsed(t);
        // The first run is taken as it is, since the minimum with the initial 0 would stay 0. Runs
        // of 40, 35 and 38 ms give 35.
        best = run == 0 ? ms : std::min(best, ms);
        rows = list.recordCount();
    }
    // The floor is taken from the list while it is still open with the measured statement, so the
    // close comes after it.
    const bench::Floor floor = bench::floorOf(list);
    list.close();

    std::printf("Standing allowance list (%d registered allowances; aim under 500 ms)\n", rows);
    bench::printBeside("list loaded", best, floor);
    if (rows != 3 * Guards) {
        std::printf("  the list is not whole: %d rows (expected %d)\n", rows, 3 * Guards);
        return 1;
    }
    return 0;
}
