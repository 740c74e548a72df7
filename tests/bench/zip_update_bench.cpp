// A nationwide-sized postal-code file (125,000 lines) imported in one
// transaction, beside its floor: the same rows inserted through one prepared
// statement in one transaction on a dictionary of their own. Peak memory
// after a file of a fifth of the size, after the whole and after the whole
// twice again shows whether the import grows with the file (beyond the
// engine's caches, which fill once).
#include "BenchFloor.h"
#include "ZipUpdateFixture.h"
#include "support/SampleZip.h"

#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

long peakKb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

class ZipUpdateBench : public ZipUpdate {
protected:
    struct Fields {
        QString code, ken, city, town;
    };
    static Fields fieldsOf(int i)
    {
        return {u"%1"_s.arg(i % 10000000, 7, 10, QLatin1Char('0')), u"東京都"_s, u"千代田区"_s, u"町域%1"_s.arg(i)};
    }
    QString writeNational(const QString &name, int total) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < total; ++i) {
            const Fields r = fieldsOf(i);
            f.write(cp932::encode(line(r.code, r.ken, r.city, r.town)) + "\r\n");
        }
        return path;
    }
};

TEST_F(ZipUpdateBench, NationwideFile)
{
    const int total = 125000;
    const QString small = writeNational(u"small.csv"_s, total / 5);
    const QString path = writeNational(u"big.csv"_s, total);

    const long rssStart = peakKb();
    EXPECT_EQ(update(small).shown, QStringList{u"データ読み込みが完了しました。"_s});
    const long rssSmall = peakKb();
    QElapsedTimer t;
    t.start();
    const Run r = update(path);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const long rssBig = peakKb();
    EXPECT_EQ(r.shown, QStringList{u"データ読み込みが完了しました。"_s});
    EXPECT_EQ(dictionary().size(), total);
    // Twice more: the engine's caches fill over the first runs (the table then
    // holds the old rows' versions too) and stay; the import itself adds nothing.
    EXPECT_EQ(update(path).shown, QStringList{u"データ読み込みが完了しました。"_s});
    const long rssAgain = peakKb();
    EXPECT_EQ(update(path).shown, QStringList{u"データ読み込みが完了しました。"_s});
    const long rssThird = peakKb();

    // The floor: the rows as the dictionary holds them, already in code page 932.
    QList<QByteArrayList> rows;
    rows.reserve(total);
    for (int i = 0; i < total; ++i) {
        const Fields f = fieldsOf(i);
        rows.append({cp932::encode(f.code.left(3) + u'-' + f.code.mid(3)), cp932::encode(f.ken),
                     cp932::encode(f.city), cp932::encode(f.town)});
    }
    fb::Connection floorDb;
    floorDb.setDatabase(createSampleZip(dir.filePath(u"FLOOR.FDB"_s)));
    floorDb.open();
    QStringList names;
    const bench::Floor floor = bench::insertFloor(floorDb, fb::Query::parseParams(zipcsv::SQLQ_ZIP_INSERT, names), rows);

    std::printf("postal-code import of %d lines (%lld bytes)\n", total, static_cast<long long>(QFileInfo(path).size()));
    bench::printBeside("import", ms, floor);
    std::printf("  peak memory: %ld KB before, +%ld KB after %d lines, +%ld KB more after %d lines,"
                " +%ld KB more after them again, +%ld KB more after a third time\n",
                rssStart, rssSmall - rssStart, total / 5, rssBig - rssSmall, total, rssAgain - rssBig, rssThird - rssAgain);
}
}
