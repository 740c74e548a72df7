// Loads a 40-column table into a client dataset and reads it through
// fb::Query and at the floor (the OO API, nothing converted) in the same run,
// then applies modified rows. Prints the times and how much the process grows
// over repeated opens once warmed up.
// With CI set in the environment it uses fewer rows so it stays quick.
#include "BenchFloor.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kColumns = 40;

void createTable(fb::Connection &conn, int rows)
{
    QStringList cols{QStringLiteral("ID INTEGER NOT NULL PRIMARY KEY")};
    for (int c = 1; c < kColumns; ++c) {
        if (c % 4 == 0) cols << QStringLiteral("N%1 DOUBLE PRECISION").arg(c);
        else if (c % 4 == 1) cols << QStringLiteral("D%1 TIMESTAMP").arg(c);
        else cols << QStringLiteral("S%1 VARCHAR(20) CHARACTER SET SJIS_0208").arg(c);
    }
    conn.executeImmediate(QStringLiteral("CREATE TABLE T_BENCH (%1)").arg(cols.join(u',')));
    // Fill it server-side: one statement, no client round trips per row.
    QStringList values{QStringLiteral(":I")};
    for (int c = 1; c < kColumns; ++c) {
        if (c % 4 == 0) values << QStringLiteral(":I * 1.25");
        else if (c % 4 == 1) values << QStringLiteral("DATEADD(:I MINUTE TO TIMESTAMP '2011-01-01 00:00:00')");
        else values << QStringLiteral("'名前' || :I || '-%1'").arg(c);
    }
    conn.executeImmediate(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO T_BENCH VALUES (%2); I = I + 1; END END").arg(rows).arg(values.join(u',')));
}

double rawFetch(fb::Connection &conn, int &count)
{
    QElapsedTimer t;
    t.start();
    fb::Query q(conn, QStringLiteral("SELECT * FROM T_BENCH"));
    q.exec();
    QVector<QVector<QVariant>> rows;
    while (q.next()) rows.append(q.row());
    count = int(rows.size());
    return double(t.nsecsElapsed()) / 1e6;
}

double datasetLoad(ds::ClientDataSet &cds, int &count)
{
    QElapsedTimer t;
    t.start();
    cds.close();
    cds.open();
    count = cds.recordCount();
    return double(t.nsecsElapsed()) / 1e6;
}

// Resident set size and bytes in use on the C heap.
struct Memory {
    qint64 rss = 0;
    qint64 heap = 0;
    static Memory now()
    {
        Memory m;
        QFile f(QStringLiteral("/proc/self/statm"));
        if (f.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> parts = f.readAll().split(' ');
            if (parts.size() > 1) m.rss = parts.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
        }
        m.heap = qint64(::mallinfo2().uordblks);
        return m;
    }
};

void printGrowth(const char *what, const Memory &before, const Memory &after, qint64 rowsRead)
{
    const double per = 10000.0 / double(rowsRead) / 1024.0;
    std::printf("%-21s rss %+8.1f KB, heap %+8.1f KB per 10,000 rows\n", what,
                double(after.rss - before.rss) * per, double(after.heap - before.heap) * per);
}

}

int main()
{
    const bool ci = std::getenv("CI") != nullptr;
    const int rows = ci ? 2000 : 10000;
    const int modified = ci ? 200 : 1000;
    auto conn = TestDatabase::shared().connect();
    createTable(*conn, rows);

    ds::Provider provider(*conn);
    ds::ClientDataSet cds(QStringLiteral("SELECT * FROM T_BENCH"), &provider);

    // Warm the page cache, then take the best of three runs each.
    int n = 0, m = 0;
    rawFetch(*conn, n);
    double raw = 1e12, loaded = 1e12;
    bench::Floor floor{1e12, 0};
    for (int i = 0; i < 3; ++i) {
        const bench::Floor f = bench::floor(*conn, QStringLiteral("SELECT * FROM T_BENCH"), {}, 1);
        if (f.ms < floor.ms) floor = f;
        raw = std::min(raw, rawFetch(*conn, n));
        loaded = std::min(loaded, datasetLoad(cds, m));
    }
    std::printf("rows %d x %d columns (%d time stamps)\n", n, kColumns, kColumns / 4);
    bench::printBeside("fb::Query fetch", raw, floor);
    bench::printBeside("ClientDataSet open", loaded, floor);

    // Memory growth over repeated opens; the timed runs above were the warm-up.
    constexpr int kRepeats = 20;
    Memory before = Memory::now();
    for (int i = 0; i < kRepeats; ++i) rawFetch(*conn, n);
    Memory after = Memory::now();
    printGrowth("raw fb::Query fetch", before, after, qint64(kRepeats) * n);
    before = Memory::now();
    for (int i = 0; i < kRepeats; ++i) datasetLoad(cds, m);
    after = Memory::now();
    printGrowth("ClientDataSet open", before, after, qint64(kRepeats) * m);

    QElapsedTimer t;
    t.start();
    cds.first();
    for (int i = 0; i < modified; ++i) {
        cds.edit();
        cds.fieldByName(QStringLiteral("S2")).setValue(QStringLiteral("変更%1").arg(i));
        cds.fieldByName(QStringLiteral("N4")).setValue(i * 0.5);
        cds.post();
        cds.next();
    }
    const double editMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    const int errors = cds.applyUpdates(0);
    const double applyMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("edit %d rows           %8.1f ms\n", modified, editMs);
    std::printf("apply %d rows (where all) %8.1f ms, errors %d\n", modified, applyMs, errors);
    if (errors != 0 || n != rows || m != rows) return 1;
    return 0;
}
