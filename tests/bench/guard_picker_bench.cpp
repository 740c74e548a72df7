// The guard picker over 10,000 generated guards: the first listing and the
// re-listing of a keystroke, against the floor (the same rows read through
// the OO API, nothing converted). Prints the times and their ratio; exits 1
// when the picker lists the wrong rows.
#include "BenchFloor.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_syain_list.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Runs f the given number of times and returns the fastest in milliseconds, since other load on
// the machine can only lengthen a run. With runs at 0 the starting value 1e9 would come back.
template <typename F>
double best(int runs, F f)
{
    double out = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        out = std::min(out, t.nsecsElapsed() / 1e6);
    }
    return out;
}

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("picker-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup;
    TDM_db_list list;
    TDM_db_delete del;
    const int guards = 10000;
    // Codes are padded to five digits, 00001 to 10000. Guards whose number divides by ten left on
    // 2010-01-01, which makes 1,000 of them. Guard 10000, the only one whose code does not begin
    // with 0, is among them, so the prefix 0 still leaves 9,000 guards; the prefix 01 leaves 900
    // of the codes 01000 to 01999.
    dm.SQLC_DB.executeImmediate(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
        "INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', 'A'); "
        "INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000002', '2', 'B'); "
        "WHILE (I <= %1) DO BEGIN "
        "INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, TAISYA) VALUES ("
        "LPAD(:I, 10, '0'), LPAD(:I, 5, '0'), 'G' || :I, 'かな' || :I, LPAD(1 + MOD(:I, 2), 10, '0'), "
        "IIF(MOD(:I, 10) = 0, TIMESTAMP '2010-01-01 00:00:00', NULL)); I = I + 1; END END").arg(guards));

    TF_syain_list picker;
    const double first = best(5, [&] { picker.SYAIN_LIST_OPEN(QString()); });
    // Read before the keystroke listings replace the rows. The exit code depends on it twice: it
    // must equal the floor's row count and 10000 - 1000 = 9000.
    const int listed = picker.list().recordCount();
    const double key1 = best(5, [&] { picker.SYAIN_LIST_OPEN(QStringLiteral("0")); });
    const double key2 = best(5, [&] { picker.SYAIN_LIST_OPEN(QStringLiteral("01")); });

    // The text is filled in two steps: this arg() replaces %1, the lowest marker, and leaves %2
    // for the extra condition that each floor below puts in. The TAISYA condition keeps guards
    // with no leaving date or one later than today's midnight.
    const QString sql = QStringLiteral("%1 AND (S.TAISYA > :T OR S.TAISYA IS NULL) %2 ORDER BY S.SYAIN_CD")
                            .arg(TF_syain_list::baseQuery());
    const QVariantMap today{{QStringLiteral("T"), QDateTime(QDate::currentDate(), QTime(0, 0))}};
    const bench::Floor rawAll = bench::floor(dm.SQLC_DB, sql.arg(QString()), today, 5);
    // A copy, because the statement without a prefix has no :P to bind.
    QVariantMap prefix = today;
    prefix.insert(QStringLiteral("P"), QStringLiteral("0%"));
    const bench::Floor rawKey =
        bench::floor(dm.SQLC_DB, sql.arg(QStringLiteral("AND S.SYAIN_CD LIKE :P ESCAPE '!'")), prefix, 5);
    // Only the value changes for the second keystroke; the statement text is the same as for the
    // first.
    prefix.insert(QStringLiteral("P"), QStringLiteral("01%"));
    const bench::Floor rawKey2 =
        bench::floor(dm.SQLC_DB, sql.arg(QStringLiteral("AND S.SYAIN_CD LIKE :P ESCAPE '!'")), prefix, 5);

    std::printf("guard picker, %d guards (%d listed)\n", guards, listed);
    bench::printBeside("list all", first, rawAll);
    bench::printBeside("keystroke \"0\"", key1, rawKey);
    bench::printBeside("keystroke \"01\"", key2, rawKey2);
    // Every tenth guard has left: the list shows the others.
    return listed == rawAll.rows && listed == guards - guards / 10 ? 0 : 1;
}
