// The contact history and the complaint register with 10,000 entries each:
// the list opened and sorted by a title, against the raw query.
#include "BenchSeed.h"
#include "ComplaintsFixture.h"
#include "ContactsFixture.h"

#include <cstdio>

namespace {

// The list's search and a title sort timed beside the raw query of its rows.
template <class Window>
void openAndSort(const char *what, Window &w, const QString &rawSql, const QString &sortColumn)
{
    // The same SQL read without a window gives the time that the opening is divided by.
    const bench::RowsRead raw = bench::readAll(DM_db_m->SQLC_DB, rawSql);
    // At least, not exactly, 10,000, which leaves room for rows that the fixture brings along.
    EXPECT_GE(raw.rows, 10000);
    Msg::Script s;
    // The answer to the condition dialog has to be in place before the search runs. The empty
    // callback leaves the conditions as they are.
    conditions(s, [](ConditionDialog &) {});
    QElapsedTimer t;
    t.start();
    w.A_SQLExecute();
    const double open = double(t.nsecsElapsed()) / 1e6;
    // Restarted so that the sort does not include the opening.
    t.restart();
    w.TitleBtnClick(sortColumn);
    const double sort = double(t.nsecsElapsed()) / 1e6;
    // The ratio is the opening over the raw query: 150 ms against 50 ms prints as 3.00x.
    std::printf("%s, %d rows: raw query %.1f ms, window open %.1f ms (%.2fx), title sort %.1f ms\n", what,
                w.list().recordCount(), raw.ms, open, open / raw.ms, sort);
}

TEST_F(ContactList, TenThousandEntries)
{
    bench::seed(path, u"EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 10100) DO BEGIN "
           "INSERT INTO T_TAIO_RIREKI (RIREKI_ID, CUST_ID, RIREKI_DATE, R_KUBUN_ID, NAIYO, KINGAKU, BIKOU) VALUES ("
           "LPAD(:I, 10, '0'), IIF(MOD(:I, 2) = 0, '0000000001', '0000000002'), "
           "DATEADD(MOD(:I, 365) DAY TO TIMESTAMP '2010-01-01'), IIF(MOD(:I, 3) = 0, '0000000001', '0000000002'), "
           "'訪問して打合せ ' || :I, :I * 10, '備考 ' || :I); I = I + 1; END END"_s);
    auto w = window();
    openAndSort("contact list", *w, TF_taio_rireki::baseQuery() + TF_taio_rireki::orderBy(), u"CUST_NAME"_s);
}

TEST_F(ComplaintList, TenThousandComplaints)
{
    // Sites cycle through 1 to 3 (I = 100 gives site 2), so the sort by site name below has to
    // deal with long runs of equal values.
    bench::seed(path, u"EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 10100) DO BEGIN "
           "INSERT INTO T_KUJYO (KUJYO_ID, U_DATE, CUST_ID, GENBA_ID, SHINKOKUSYA_NAME, NAIYO, K_SYAIN) VALUES ("
           "LPAD(:I, 10, '0'), DATEADD(MOD(:I, 365) DAY TO TIMESTAMP '2010-01-01'), '0000000001', "
           "LPAD(MOD(:I, 3) + 1, 10, '0'), '申告者 ' || :I, '苦情の内容 ' || :I, '担当' || MOD(:I, 7)); I = I + 1; END END"_s);
    TF_kujyo w;
    openAndSort("complaint register", w, TF_kujyo::baseQuery() + TF_kujyo::orderBy(), u"GENBA_NAME"_s);
}

}
