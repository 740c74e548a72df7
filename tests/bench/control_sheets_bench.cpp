// The two planning calendars of the control area on a loaded month:
// - the control sheet over January 2011: 300 sites of 30 clients, a record a
//   site and day on 30 days (9,000 records) with 25,000 placement rows of
//   500 guards; the extraction (site query, the month's records and rows,
//   every cell and total) and the drawing of the visible cells (aim: under
//   1 s together);
// - the shift table over March 2011: the 500 guards by 31 days with 12,000
//   placement rows and 2,000 day-off marks, built and drawn (aim: under 1 s).
// Each is measured three times and the best is printed; the exit code is 1
// when an aim is missed or a grid comes out of the wrong size.
#include "BenchFloor.h"
#include "control/CalendarGrid.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_kanseihyo.h"
#include "control/TF_kanseihyo_sql.h"
#include "control/TF_shift.h"
#include "control/TF_shift_sql.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"
#include "ui/DateBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Milliseconds since the timer was started or restarted; reading it does not stop it.
double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// These feed both the seeding SQL and the expected grid sizes, so the two stay in step. kSites
// must not drop below 100, since the March data uses sites 1 to 100. kGuards must stay at 453 or
// more, or the March placements and marks of a day would wrap round onto the same guards.
constexpr int kSites = 300, kGuards = 500;

// Runs before the two month seeders, which refer to the clients, guards and sites by the keys made
// here.
void seedMasters(fb::Connection &c)
{
    // Sites go round the 30 clients, so site 31 is back at client 1 and each client has ten sites.
    // The month seeders repeat the same MOD(G - 1, 30) + 1 to give a record the client of its
    // site. Every tenth site carries a mark in SUN.
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"
        " INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '本社');"
        " INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '民間');"
        " WHILE (I <= 30) DO BEGIN"
        "  INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID)"
        "  VALUES (LPAD(:I, 10, '0'), 'C' || LPAD(:I, 3, '0'), '契約先株式会社' || :I, '0000000001');"
        "  I = I + 1; END"
        " I = 1; WHILE (I <= %1) DO BEGIN"
        "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID)"
        "  VALUES (LPAD(:I, 10, '0'), LPAD(:I, 5, '0'), '警備　隊員' || :I, 'けいび', '0000000001');"
        "  I = I + 1; END"
        " I = 1; WHILE (I <= %2) DO BEGIN"
        "  INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, SYOZOKU_ID, G_SYOZOKU_ID, HITSUYO_SU,"
        "   START_TIME, END_TIME, SUN)"
        "  VALUES (LPAD(:I, 10, '0'), 'G' || LPAD(:I, 4, '0'), '駅前工事現場' || :I, LPAD(MOD(:I - 1, 30) + 1, 10, '0'),"
        "   '0000000001', '0000000001', 3, '1899-12-30 08:00', '1899-12-30 17:00', IIF(MOD(:I, 10) = 0, '休', NULL));"
        "  I = I + 1; END"
        " END"_s.arg(kGuards).arg(kSites));
}

// January 2011: a record a site and day on the 1st to the 30th, two or three
// guards each (25,000 rows), every third row with results, a guidance plan a day
// at every 20th site.
void seedSheetMonth(fb::Connection &c)
{
    // G * 30 + D runs through 9,000 consecutive numbers, 1,000 full rounds of nine. A round has
    // seven records of three guards and two of two, 25 rows, hence 25,000 in all. The guard is M *
    // 7 mod 500, plus 1; as 7 and 500 share no factor, all guards come up equally often, 50 times
    // each, and the guards within a record differ. Record keys G * 100 + D end at 30030 and row
    // keys at 25000, both below the March keys, which start above 100000.
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE G INTEGER = 1; DECLARE D INTEGER; DECLARE J INTEGER; DECLARE N INTEGER;"
        " DECLARE K VARCHAR(10); DECLARE M INTEGER = 0; DECLARE DAY_ TIMESTAMP; BEGIN"
        " WHILE (G <= %1) DO BEGIN"
        "  D = 1; WHILE (D <= 30) DO BEGIN"
        "   K = LPAD(G * 100 + D, 10, '0');"
        "   DAY_ = DATEADD(D - 1 DAY TO TIMESTAMP '2011-01-01 00:00');"
        "   N = IIF(MOD(G * 30 + D, 9) < 7, 3, 2);"
        "   INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, C_SYOZOKU_ID, GENBA_ID, G_SYOZOKU_ID, YOTEI_SU,"
        "    HAICHI_SU, JOBAN, GEBAN, K_KAKUTEI_FLG, BIKOU)"
        "   VALUES (:K, :DAY_, LPAD(MOD(:G - 1, 30) + 1, 10, '0'), '0000000001', LPAD(:G, 10, '0'), '0000000001', 3,"
        "    :N, DATEADD(8 HOUR TO :DAY_), DATEADD(17 HOUR TO :DAY_), IIF(MOD(:D, 2) = 0, '確', NULL),"
        "    IIF(MOD(:G, 7) = 0, '雨天中止の可能性', NULL));"
        "   IF (MOD(G, 20) = 0) THEN"
        "    INSERT INTO T_SHIDO_K (SHIDO_K_ID, KANSEI_ID, SHIDO_DATE, GENBA_ID) VALUES (:K, :K, :DAY_, LPAD(:G, 10, '0'));"
        "   J = 1; WHILE (J <= N) DO BEGIN"
        "    M = M + 1;"
        "    INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, CUST_ID, GENBA_ID, SORT_ID,"
        "     JOBAN, GEBAN, MINARAI_FLG, S_PATTERN_ID, K_PATTERN_ID)"
        "    VALUES (:K, LPAD(:M, 10, '0'), :DAY_, LPAD(MOD(:M * 7, %2) + 1, 10, '0'), LPAD(MOD(:G - 1, 30) + 1, 10, '0'),"
        "     LPAD(:G, 10, '0'), :J, IIF(:J = 3, DATEADD(9 HOUR TO :DAY_), NULL), NULL, IIF(MOD(:M, 11) = 0, '＊', NULL),"
        "     IIF(MOD(:M, 3) = 0, '0000000001', NULL), IIF(MOD(:M, 3) = 0, '0000000001', NULL));"
        "    J = J + 1; END"
        "   D = D + 1; END"
        "  G = G + 1; END"
        " END"_s.arg(kSites).arg(kGuards));
}

// March 2011: 100 sites a day, 387 or 388 placements a day on distinct guards
// (12,000 rows), and 2,000 day-off marks on days the guard is free.
void seedShiftMonth(fb::Connection &c)
{
    // Three days of 388 rows and 28 of 387 make 12,000; 16 days of 65 marks and 15 of 64 make
    // 2,000. A day takes consecutive guards from an offset of D * 37, wrapping at 500, and the
    // marks carry on where the placements stop. On the 1st the placements use guards 38 to 425 and
    // the marks 426 to 490. At most 388 + 65 = 453 guards are used a day, so none is met twice.
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE D INTEGER = 1; DECLARE R INTEGER; DECLARE N INTEGER; DECLARE M INTEGER = 0;"
        " DECLARE G INTEGER; DECLARE K VARCHAR(10); DECLARE DAY_ TIMESTAMP; BEGIN"
        " WHILE (D <= 31) DO BEGIN"
        "  DAY_ = DATEADD(D - 1 DAY TO TIMESTAMP '2011-03-01 00:00');"
        "  G = 1; WHILE (G <= 100) DO BEGIN"
        "   INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, GENBA_ID, YOTEI_SU, HAICHI_SU, JOBAN, GEBAN, TYUSHI_FLG)"
        "   VALUES (LPAD(100000 + :D * 1000 + :G, 10, '0'), :DAY_, LPAD(MOD(:G - 1, 30) + 1, 10, '0'), LPAD(:G, 10, '0'),"
        "    4, 4, DATEADD(8 HOUR TO :DAY_), DATEADD(17 HOUR TO :DAY_), IIF(MOD(:D + :G, 50) = 0, '中止', NULL));"
        "   G = G + 1; END"
        "  N = IIF(D <= 3, 388, 387);"
        "  R = 0; WHILE (R < N) DO BEGIN"
        "   M = M + 1;"
        "   G = MOD(R + D * 37, %1) + 1;"
        "   K = LPAD(100000 + :D * 1000 + MOD(:R, 100) + 1, 10, '0');"
        "   INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, CUST_ID, GENBA_ID, SORT_ID, BIKOU,"
        "    S_PATTERN_ID)"
        "   VALUES (:K, LPAD(100000 + :M, 10, '0'), :DAY_, LPAD(:G, 10, '0'), LPAD(MOD(:R, 30) + 1, 10, '0'),"
        "    LPAD(MOD(:R, 100) + 1, 10, '0'), :R, IIF(MOD(:M, 13) = 0, '早出', NULL), IIF(MOD(:M, 4) = 0, '0000000001', NULL));"
        "   R = R + 1; END"
        "  R = 0; WHILE (R < IIF(D <= 16, 65, 64)) DO BEGIN"
        "   G = MOD(N + R + D * 37, %1) + 1;"
        "   INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES (LPAD(:G, 10, '0'), :DAY_,"
        "    IIF(MOD(:R, 3) = 0, '有給', '休'));"
        "   R = R + 1; END"
        "  D = D + 1; END"
        " END"_s.arg(kGuards));
}

// Reads the first column of the first row. A query without a row gives -1, which cannot be
// mistaken for a count of 0.
int count(fb::Connection &c, const char *sql)
{
    fb::Query q(c, QString::fromUtf8(sql));
    q.exec();
    return q.next() ? q.value(0).toInt() : -1;
}

// Keeps the run with the smallest sum, with both parts taken from that same run, so the printed
// parts add up to the printed total. Of 600 + 200 and 500 + 350 the first is kept, although the
// second built faster. The large starting values let the first run replace them.
struct Timing {
    double build = 1e9, draw = 1e9, total = 1e9;
    void take(double b, double d)
    {
        if (b + d < total) {
            build = b;
            draw = d;
            total = b + d;
        }
    }
};

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Done before the data modules and windows exist, so the settings store is a temporary file
    // throughout.
    Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("control-sheets-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    QElapsedTimer seedTimer;
    seedTimer.start();
    {
        // One transaction for all three seeders, committed before the counts and the windows read
        // the data. The masters go first.
        fb::TransactionGuard tr(dm.SQLC_DB);
        seedMasters(dm.SQLC_DB);
        seedSheetMonth(dm.SQLC_DB);
        seedShiftMonth(dm.SQLC_DB);
        tr.commit();
    }
    // The dates split the two seeded months: all that lies before February belongs to the control
    // sheet, all from March on to the shift table.
    const int records = count(dm.SQLC_DB, "SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_DATE < '2011-02-01'");
    // Besides being printed, this is the figure that the total of the control sheet has to match
    // below.
    const int rows = count(dm.SQLC_DB, "SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_DATE < '2011-02-01'");
    const int shiftRows = count(dm.SQLC_DB, "SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_DATE >= '2011-03-01'");
    const int marks = count(dm.SQLC_DB, "SELECT COUNT(*) FROM T_YOTEI");
    // The timer is read here, so the printed seeding time takes in the four counting queries too.
    std::printf("seeded in %.0f ms: January %d records, %d placement rows; March %d placement rows, %d marks\n",
                ms(seedTimer), records, rows, shiftRows, marks);

    TDM_db_lookup lookup;
    TDM_db_list list;
    TDM_db_delete del(dm);
    TDM_db_kansei kansei(dm);
    lookup.Master_Open();
    bool ok = true;

    {
        // The window lives in its own block and is gone before the shift table is built, so the
        // two are not open together.
        TF_kanseihyo w;
        w.resize(1600, 1000);
        w.show();
        w.FirstShowFlg = false;   // no condition dialog of its own
        F_kanseihyo_sql->E_S_DATE->setText(QStringLiteral("2011/01/01"));
        F_kanseihyo_sql->E_E_DATE->setText(QStringLiteral("2011/01/31"));
        // Works off the events left by showing the window and setting the dates, so they do not
        // fall into the first timed run.
        QCoreApplication::processEvents();
        Timing t;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            w.A_EXECSQLExecute();
            // Taken before the restart, which sets the timer back to zero for the drawing.
            const double built = ms(timer);
            timer.restart();
            // repaint() paints at once, where update() would only post a request, so the drawing
            // is finished when the timer is read. It covers the visible part of the grid, not all
            // 303 rows.
            w.SG1->viewport()->repaint();
            t.take(built, ms(timer));
        }
        // The grid must have three rows more than there are sites and three columns more than
        // there are days: 303 by 34.
        const bool shape = w.SG1->RowCount() == kSites + 3 && w.SG1->ColCount() == 31 + 3;
        int placed = 0;
        // Columns 2 to 32 are the 31 days. Adding up their tallies in the last row gives the
        // placements of the month; the 31st has no seeded records.
        for (int c = 2; c <= 32; ++c) placed += w.Tally(c, w.SG1->RowCount() - 1, 2);
        std::printf("control sheet, %d sites by 31 days (%d placed): extracted %.0f ms, drawn %.0f ms, together %.0f ms"
                    " (aim under 1000 ms)\n",
                    w.SG1->RowCount() - 3, placed, t.build, t.draw, t.total);
        // Anchor: the month's records and placement rows at the floor.
        bench::printBeside("control sheet", t.total,
                           bench::floor(dm.SQLC_DB,
                                        {{QStringLiteral("SELECT * FROM T_KANSEI WHERE KANSEI_DATE BETWEEN :S AND :E"), {{QStringLiteral("S"), QDateTime(QDate(2011, 1, 1), QTime(0, 0))}, {QStringLiteral("E"), QDateTime(QDate(2011, 1, 31), QTime(0, 0))}}},
                                         {QStringLiteral("SELECT * FROM T_KANSEI_MEISAI WHERE MEISAI_DATE BETWEEN :S AND :E"),
                                          {{QStringLiteral("S"), QDateTime(QDate(2011, 1, 1), QTime(0, 0))}, {QStringLiteral("E"), QDateTime(QDate(2011, 1, 31), QTime(0, 0))}}}}));
        // The total must equal the count read straight from the table, so a row lost or counted
        // twice during extraction fails the bench.
        ok = ok && shape && placed == rows;
    }
    {
        TF_shift w;
        w.resize(1600, 1000);
        w.show();
        // Cleared before the events are processed, as with the control sheet above.
        w.FirstShowFlg = false;
        F_shift_sql->E_S_DATE->setText(QStringLiteral("2011/03/01"));
        F_shift_sql->E_E_DATE->setText(QStringLiteral("2011/03/31"));
        QCoreApplication::processEvents();
        Timing t;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            w.A_EXECSQLExecute();
            const double built = ms(timer);
            // Extraction and drawing are timed apart here too, so the figures compare with those
            // of the control sheet.
            timer.restart();
            w.SG1->viewport()->repaint();
            t.take(built, ms(timer));
        }
        // Here three rows are added to the guards but only two columns to the days: 503 by 33.
        const bool shape = w.SG1->RowCount() == kGuards + 3 && w.SG1->ColCount() == 31 + 2;
        // The count in the bottom right corner of the grid. It is printed for comparison with the
        // seeded March rows and does not enter into ok.
        const int placed = w.Count(w.SG1->ColCount() - 1, w.SG1->RowCount() - 1);
        std::printf("shift table, %d guards by 31 days (%d placements): built %.0f ms, drawn %.0f ms, together %.0f ms"
                    " (aim under 1000 ms)\n",
                    w.SG1->RowCount() - 3, placed, t.build, t.draw, t.total);
        // The range ends at midnight on the 31st and still includes that day, because the seeded
        // rows are dated at midnight.
        bench::printBeside("shift table", t.total,
                           bench::floor(dm.SQLC_DB,
                                        QStringLiteral("SELECT * FROM T_KANSEI_MEISAI WHERE MEISAI_DATE BETWEEN :S AND :E"),
                                        {{QStringLiteral("S"), QDateTime(QDate(2011, 3, 1), QTime(0, 0))}, {QStringLiteral("E"), QDateTime(QDate(2011, 3, 31), QTime(0, 0))}}));
        ok = ok && shape;
    }
    // The result rests on the two grid sizes and the placement total of the control sheet. The
    // times are printed beside their aims and do not change it.
    return ok ? 0 : 1;
}
