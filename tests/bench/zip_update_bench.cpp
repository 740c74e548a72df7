// A nationwide-sized postal-code file (125,000 lines) imported in one transaction: time and peak memory.
#include "ZipUpdateFixture.h"

#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

TEST_F(ZipUpdate, NationwideFile)
{
    const int total = 125000;
    const QString path = dir.filePath(u"big.csv"_s);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < total; ++i)
            f.write(cp932::encode(line(u"%1"_s.arg(i % 10000000, 7, 10, QLatin1Char('0')), u"東京都"_s,
                                       u"千代田区"_s, u"町域%1"_s.arg(i)))
                    + "\r\n");
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const long rssBefore = ru.ru_maxrss;
    QElapsedTimer t;
    t.start();
    const Run r = update(path);
    const qint64 ms = t.elapsed();
    getrusage(RUSAGE_SELF, &ru);
    EXPECT_EQ(r.shown, QStringList{u"データ読み込みが完了しました。"_s});
    EXPECT_EQ(dictionary().size(), total);
    std::printf("postal-code import of %d lines (%lld bytes): %.2f s, peak memory %ld KB before, %ld KB after\n",
                total, static_cast<long long>(QFileInfo(path).size()), ms / 1000.0, rssBefore, ru.ru_maxrss);
}
}
