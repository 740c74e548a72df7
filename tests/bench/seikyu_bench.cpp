// Posting one man-day line of an invoice of 300 lines under 30 headings: the
// line's heading is re-summed and the invoice re-totalled. Prints the time
// per post; with CI set in the environment it posts fewer times.
#include "billing/TDM_db_seikyu.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

// One invoice, 30 sites each with a heading and 10 man-day lines.
void seed(fb::Connection &c)
{
    c.executeImmediate(S("UPDATE T_KAISYA SET TAX_RITSU = 10, GENBA_NAME = '現場'"));
    c.executeImmediate(S(
        "INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, CUST_ID, BASYO_ID, HASU_SYORI, TAX_KUBUN, TAX_OUT, TAX_RITSU)"
        " VALUES ('0000000001', '000001', '0000000001', '0000000001', '四捨五入', '税抜き', '税抜き合計', 10)"));
    c.executeImmediate(S(
        "EXECUTE BLOCK AS DECLARE H INTEGER = 1; DECLARE L INTEGER; BEGIN"
        " WHILE (H <= 30) DO BEGIN"
        "  INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, BASYO_ID)"
        "  VALUES (LPAD(:H, 10, '0'), 'S' || :H, '現場' || :H, '0000000001');"
        "  INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, S_LINK_ID, GENBA_ID, BASYO_ID, SU, NINKU_KIN, KIN_TOTAL)"
        "  VALUES ('0000000001', LPAD(:H, 10, '0'), LPAD(:H, 10, '0'), LPAD(:H, 10, '0'), '0000000001', 20,"
        "   120000, 120000);"
        "  L = 1;"
        "  WHILE (L <= 10) DO BEGIN"
        "   INSERT INTO T_S_NINKU (SEIKYU_ID, S_NINKU_ID, S_LINK_ID, MEISAI_DATE, SU, KIHON_KIN)"
        "   VALUES ('0000000001', LPAD(:H * 100 + :L, 10, '0'), LPAD(:H, 10, '0'), DATEADD(:L DAY TO DATE '2011-01-01'),"
        "    2, 12000);"
        "   L = L + 1;"
        "  END"
        "  H = H + 1;"
        " END END"));
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int posts = qEnvironmentVariableIsEmpty("CI") ? 2000 : 200;

    const QString path = TestDatabase::createFresh(QStringLiteral("seikyu-bench.fdb"));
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
    TDM_db_seikyu seikyu(dm);
    QElapsedTimer t;
    t.start();
    seikyu.SEIKYU_OPEN(S("0000000001"), S("編集"));
    const double openMs = double(t.nsecsElapsed()) / 1e6;

    ds::ClientDataSet &lines = seikyu.CDS_S_NINKU;
    seikyu.CDS_S_MIDASHI.moveTo(15);
    lines.moveTo(5);
    ds::Field &basic = lines.fieldByName(S("KIHON_KIN"));
    t.restart();
    for (int i = 0; i < posts; ++i) {
        lines.edit();
        basic.setValue(12000 + i % 7);
        lines.post();
    }
    const double postMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("invoice of %d headings and 300 lines: open %.1f ms; %d line posts %.0f ms (%.1f us a post)\n",
                seikyu.CDS_S_MIDASHI.recordCount(), openMs, posts, postMs, postMs * 1000.0 / posts);
    std::printf("S_SYOKEI %s, S_TAX %s, S_GOKEI %s\n",
                qPrintable(seikyu.CDS_SEIKYU.fieldByName(S("S_SYOKEI")).asString()),
                qPrintable(seikyu.CDS_SEIKYU.fieldByName(S("S_TAX")).asString()),
                qPrintable(seikyu.CDS_SEIKYU.fieldByName(S("S_GOKEI")).asString()));
    return 0;
}
