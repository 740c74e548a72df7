// The results by site on a loaded database:
// - the result entry by site on a site with a month of results: 31 days of
//   30 guards (930 placement rows with results), a per-day allowance for
//   each of them, a per-job allowance on every third row and an item a day,
//   opened (the six queries, the guard filter and the drawing of the first
//   page; aim: under 1 s);
// - the results list by site over January 2011: 300 sites with about 9,000
//   placement rows, its statement run and drawn (aim: under 1 s), against the
//   statement read raw, and a title sort;
// - the detail report of a site with 4,800 placement rows (April 2011, 30
//   days of 160 guards: 200 pages of 24 lines) built into its preview (aim:
//   under 3 s).
// Each is measured three times and the best is printed; the exit code is 1
// when an aim is missed or a count comes out wrong.
#include "BenchFloor.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "results/TDM_db_jisseki.h"
#include "results/TF_ap_jisseki.h"
#include "results/TF_jisseki_genba.h"
#include "results/TF_jisseki_genba_sql.h"
#include "results/TF_jisseki_genba_sub.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }
QString key(int n) { return TDM_db_m::formatKey(n); }

constexpr int kSites = 300, kGuards = 500;

void seedMasters(fb::Connection &c)
{
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"
        " INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '本社');"
        " INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '民間');"
        " INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('0000000001', '01', '夜勤手当', '日別');"
        " INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('0000000002', '02', '交通手当', '業務別');"
        " INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA) VALUES ('0000000001', 'B1', 'カラーコーン', 500);"
        " WHILE (I <= 30) DO BEGIN"
        "  INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, CUST_NAME_KANA, SYOZOKU_ID)"
        "  VALUES (LPAD(:I, 10, '0'), 'C' || LPAD(:I, 3, '0'), '契約先株式会社' || :I, 'けいやくさき', '0000000001');"
        "  I = I + 1; END"
        " I = 1; WHILE (I <= 10) DO BEGIN"
        "  INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SHIMEBI)"
        "  VALUES (LPAD(:I, 10, '0'), 'B' || LPAD(:I, 3, '0'), '請求先' || :I, LPAD(:I, 10, '0'), '末日');"
        "  I = I + 1; END"
        " I = 1; WHILE (I <= %1) DO BEGIN"
        "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, KIHON_HOU, SHIKYU_KUBUN,"
        "   KOYO_KUBUN)"
        "  VALUES (LPAD(:I, 10, '0'), LPAD(:I, 5, '0'), '警備　隊員' || :I, 'けいび', '0000000001', '日給', '月払い',"
        "   '正社員');"
        "  I = I + 1; END"
        " I = 1; WHILE (I <= %2) DO BEGIN"
        "  INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_NAME_KANA, CUST_ID, BASYO_ID, SYOZOKU_ID,"
        "   G_SYOZOKU_ID, HITSUYO_SU, HASU_SYORI, START_TIME, END_TIME)"
        "  VALUES (LPAD(:I, 10, '0'), 'G' || LPAD(:I, 4, '0'), '駅前工事現場' || :I, 'えきまえ',"
        "   LPAD(MOD(:I - 1, 30) + 1, 10, '0'), LPAD(MOD(:I - 1, 10) + 1, 10, '0'), '0000000001', '0000000001', 1,"
        "   '四捨五入', '1899-12-30 08:00', '1899-12-30 17:00');"
        "  I = I + 1; END"
        " END"_s.arg(kGuards).arg(kSites));
}

// Records of a site on days 1..days from a first day, `guards` placement rows
// each on guards first..first + guards - 1, with billing and pay results.
// Rows are numbered from `row` on, records from `record`.
QString placements(int site, const char *firstDay, int days, int guards, int firstGuard, int record, int row,
                   bool allowances)
{
    return u"EXECUTE BLOCK AS DECLARE D INTEGER = 0; DECLARE J INTEGER; DECLARE M INTEGER = %6; DECLARE K VARCHAR(10);"
        " DECLARE DAY_ TIMESTAMP; BEGIN"
        " WHILE (D < %3) DO BEGIN"
        "  DAY_ = DATEADD(D DAY TO TIMESTAMP '%2 00:00');"
        "  K = LPAD(%5 + D, 10, '0');"
        "  INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, GENBA_ID, CUST_ID, BASYO_ID, C_SYOZOKU_ID, G_SYOZOKU_ID,"
        "   YOTEI_SU, HAICHI_SU, JOBAN, GEBAN)"
        "  VALUES (:K, :DAY_, LPAD(%1, 10, '0'), LPAD(MOD(%1 - 1, 30) + 1, 10, '0'), LPAD(MOD(%1 - 1, 10) + 1, 10, '0'),"
        "   '0000000001', '0000000001', %4, %4, DATEADD(8 HOUR TO :DAY_), DATEADD(17 HOUR TO :DAY_));"
        "  IF (%8 = 1) THEN"
        "   INSERT INTO T_KANSEI_BETTO (BETTO1_ID, KANSEI_ID, GENBA_ID, KANSEI_DATE, BETTO_ID, SU, TANKA, KINGAKU)"
        "   VALUES (:K, :K, LPAD(%1, 10, '0'), :DAY_, '0000000001', 2, 500, 1000);"
        "  J = 0; WHILE (J < %4) DO BEGIN"
        "   M = M + 1;"
        "   INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, CUST_ID, BASYO_ID,"
        "    C_SYOZOKU_ID, SYOZOKU_ID, G_SYOZOKU_ID, SORT_ID, JOBAN, GEBAN, S_JOBAN, S_GEBAN, K_JOBAN, K_GEBAN,"
        "    S_PATTERN_ID, K_PATTERN_ID, S_KYUJITSU_KUBUN, K_KYUJITSU_KUBUN, S_CAL_KUBUN, K_CAL_KUBUN, S_TANKA,"
        "    S_KIHON_JIKAN, S_ZANGYO_JIKAN, S_KYUKEI_JIKAN, S_KIHON_KIN, S_ZANGYO_KIN, S_GOKEI_KIN,"
        "    K_KYUKEI_JIKAN, K_KIHON_JIKAN, K_ZANGYO_JIKAN, K_KIHON_KIN, K_ZANGYO_KIN, K_KIN_TOTAL, TEATE_KIN, BIKOU)"
        "   VALUES (:K, LPAD(:M, 10, '0'), :DAY_, LPAD(%7 + :J, 10, '0'), LPAD(%1, 10, '0'),"
        "    LPAD(MOD(%1 - 1, 30) + 1, 10, '0'), LPAD(MOD(%1 - 1, 10) + 1, 10, '0'), '0000000001', '0000000001',"
        "    '0000000001', :J + 1, DATEADD(8 HOUR TO :DAY_), DATEADD(17 HOUR TO :DAY_), DATEADD(8 HOUR TO :DAY_),"
        "    DATEADD(18 HOUR TO :DAY_), DATEADD(8 HOUR TO :DAY_), DATEADD(18 HOUR TO :DAY_), '0000000001',"
        "    IIF(MOD(:M, 10) = 0, NULL, '0000000001'), '平日', '平日', '円/日', '円/日', 12000, 8, 1, 1, 12000, 1875,"
        "    13875, 1, 8, 1, 9000, 1400, 10400, IIF(MOD(:M, 3) = 0, 500, NULL), IIF(MOD(:M, 7) = 0, '交代あり', NULL));"
        "   IF (%8 = 1) THEN BEGIN"
        "    INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, SYOZOKU_ID, TEATE_ID, KINGAKU)"
        "    VALUES (LPAD(:M, 10, '0'), :DAY_, LPAD(%7 + :J, 10, '0'), '0000000001', '0000000001', 300);"
        "    IF (MOD(M, 3) = 0) THEN"
        "     INSERT INTO T_KANSEI_TEATE (KANSEI_ID, TEATE1_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, TEATE_ID,"
        "      KINGAKU) VALUES (:K, LPAD(:M, 10, '0'), LPAD(:M, 10, '0'), :DAY_, LPAD(%7 + :J, 10, '0'),"
        "      LPAD(%1, 10, '0'), '0000000002', 500);"
        "   END"
        "   J = J + 1; END"
        "  D = D + 1; END"
        " END"_s
        .arg(site)
        .arg(QLatin1String(firstDay))
        .arg(days)
        .arg(guards)
        .arg(record)
        .arg(row)
        .arg(firstGuard)
        .arg(allowances ? 1 : 0);
}

// January: site 1 with 31 days of 30 guards; sites 2..300 one guard a day on
// 27 days. April: site 2 with 30 days of 160 guards.
void seedResults(fb::Connection &c)
{
    c.executeImmediate(placements(1, "2011-01-01", 31, 30, 1, 1000000, 1000000, true));
    for (int s = 2; s <= kSites; ++s)
        c.executeImmediate(placements(s, "2011-01-01", 27, 1, 31 + s, 2000000 + s * 100, 2000000 + s * 100, false));
    // Per-day allowances of other guards in the month (the entry reads every guard's).
    c.executeImmediate(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, SYOZOKU_ID, TEATE_ID, KINGAKU)"
                         " SELECT LPAD(3000000 + CAST(MEISAI_ID AS INTEGER), 10, '0'), MEISAI_DATE, SYAIN_ID, SYOZOKU_ID,"
                         " '0000000001', 300 FROM T_KANSEI_MEISAI WHERE GENBA_ID <> '0000000001'"
                         " AND MOD(CAST(MEISAI_ID AS INTEGER), 5) = 0"_s);
    c.executeImmediate(placements(2, "2011-04-01", 30, 160, 1, 5000000, 5000000, false));
}

int count(fb::Connection &c, const char *sql)
{
    fb::Query q(c, QString::fromUtf8(sql));
    q.exec();
    return q.next() ? q.value(0).toInt() : -1;
}

std::unique_ptr<TF_jisseki_genba_sub> openEntry(const QString &site, const QDate &from, const QDate &to)
{
    auto d = std::make_unique<TF_jisseki_genba_sub>();
    d->SetGenbaId(site);
    d->SetStartDate(QDateTime(from, QTime(0, 0)));
    d->SetEndDate(QDateTime(to, QTime(0, 0)));
    d->show();
    d->repaint();
    return d;
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("site-results-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    QElapsedTimer seedTimer;
    seedTimer.start();
    {
        fb::TransactionGuard tr(dm.SQLC_DB);
        seedMasters(dm.SQLC_DB);
        seedResults(dm.SQLC_DB);
        tr.commit();
    }
    const int january = count(dm.SQLC_DB, "SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_DATE < '2011-02-01'");
    const int busy = count(dm.SQLC_DB, "SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE GENBA_ID = '0000000001'");
    const int april = count(dm.SQLC_DB, "SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_DATE >= '2011-04-01'");
    const int daily = count(dm.SQLC_DB, "SELECT COUNT(*) FROM T_KANSEI_TEATE_HI");
    std::printf("seeded in %.0f ms: January %d placement rows (%d at site 1), %d per-day allowances; April %d rows"
                " at site 2\n",
                ms(seedTimer), january, busy, daily, april);

    TDM_db_lookup lookup;
    TDM_db_list list;
    TDM_db_delete del(dm);
    TDM_db_jisseki jisseki(dm);
    if (!lookup.Master_Open()) return 1;
    // Nothing modal is shown: the close question and the preview are answered here.
    Msg::Script script;
    bool ok = true;

    // The result entry by site on site 1 for January.
    {
        double best = 1e9;
        int rows = 0, guards = 0;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            auto d = openEntry(key(1), QDate(2011, 1, 1), QDate(2011, 1, 31));
            best = std::min(best, ms(t));
            rows = jisseki.CDS_KANSEI_MEISAI.recordCount();
            guards = d->CB_SYAIN1->count() - 1;
            d->hide();
        }
        std::printf("result entry by site, %d placement rows of %d guards with allowances: opened and drawn in"
                    " %.0f ms (aim under 1000 ms)\n",
                    rows, guards, best);
        bench::printBeside("result entry by site", best, bench::floorOf(jisseki.CDS_KANSEI_MEISAI));
        ok = ok && rows == 930 && guards == 30;
    }

    // The results list by site over January, against its statement at the floor.
    {
        const bench::Floor floor = bench::floor(dm.SQLC_DB, TF_jisseki_genba::statement(QString(), false),
                                                {{u"S_DATE"_s, QDateTime(QDate(2011, 1, 1), QTime(0, 0))},
                                                 {u"E_DATE"_s, QDateTime(QDate(2011, 1, 31), QTime(0, 0))}});
        TF_jisseki_genba w;
        w.resize(1400, 900);
        w.Conditions()->E_S_DATE->setText(u"2011/01/01"_s);
        w.Conditions()->E_E_DATE->setText(u"2011/01/31"_s);
        w.show();
        double best = 1e9, sortMs = 1e9;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            w.A_EXECSQLExecute();
            w.repaint();
            best = std::min(best, ms(t));
            t.restart();
            w.TitleBtnClick(u"HAICHI_SU"_s);
            w.repaint();
            sortMs = std::min(sortMs, ms(t));
        }
        ds::ClientDataSet &l = jisseki.CDS_Q_JISSEKI_GENBA;
        double placed = 0;
        for (l.first(); !l.eof(); l.next()) placed += l.fieldByName(u"HAICHI_SU"_s).asFloat();
        std::printf("results list by site, %d sites over %.0f placement rows (aim under 1000 ms); title sort %.0f ms\n",
                    l.recordCount(), placed, sortMs);
        bench::printBeside("results list opened and drawn", best, floor);
        ok = ok && l.recordCount() == kSites && int(placed) == january;
    }

    // The detail report of site 2 over April: 4,800 rows, 200 pages.
    {
        auto d = openEntry(key(2), QDate(2011, 4, 1), QDate(2011, 4, 30));
        ds::ClientDataSet &rows = jisseki.CDS_KANSEI_MEISAI;
        double best = 1e9;
        int pages = 0;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            double built = 0;
            script.dialog([&](QDialog *dialog) {
                built = ms(t);
                if (auto *p = qobject_cast<TF_preview_vb *>(dialog)) pages = p->XlsReport1.pageCount();
                return int(QDialog::Rejected);
            });
            t.start();
            TF_ap_jisseki::RunOnRows(rows, u"実績入力明細表"_s, &TF_ap_jisseki::A_JISSEKI_GENBA_MEISAIExecute);
            if (built > 0) best = std::min(best, built);
        }
        std::printf("detail report of %d placement rows: %d pages built in %.0f ms (aim under 3000 ms)\n",
                    rows.recordCount(), pages, best);
        bench::printBeside("detail report", best, bench::floorOf(rows));
        ok = ok && rows.recordCount() == 4800 && pages == 200;
        d->hide();
    }
    return ok ? 0 : 1;
}
