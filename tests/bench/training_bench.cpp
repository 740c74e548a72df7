// A training record of 30 course lines and 500 attendees: its save (the aim
// is under 0.5 s) and its delete (under 0.2 s), each beside the floor of
// reading the same rows back.
#include "BenchFloor.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"
#include "training/TDM_db_kyoiku.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

// Builds one training record in three linked datasets, saves it, counts what reached the database
// and deletes it again. The datasets are opened before anything is appended, and the record's key
// is read before the save because the count and the delete both need it. The floor is measured
// between the two timings, as the rows exist in the tables just then, and it serves both printed
// comparisons. A failed save, a wrong count or a failed delete ends the run with 1; missing an aim
// does not.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = TestDatabase::createFresh(QStringLiteral("training-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        fb::TransactionGuard tr(dm.SQLC_DB);
        // One loop makes both masters: numbers 1 to 500 become guards, and the first 30 also
        // become courses. The loops further down use the same number ranges through formatKey.
        dm.SQLC_DB.executeImmediate(u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"
            " WHILE (I <= 500) DO BEGIN"
            "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES (LPAD(:I, 10, '0'), LPAD(:I, 4, '0'), '隊員' || :I);"
            "  IF (I <= 30) THEN INSERT INTO T_KOSYU (KOSYU_ID, KOSYU_CD, KOSYU_NAME, KUBUN_ID, JIKAN1, JIKAN2, JIKAN3)"
            "   VALUES (LPAD(:I, 10, '0'), 'K' || LPAD(:I, 2, '0'), '講習' || :I, 0, 4, 2, 1);"
            "  I = I + 1;"
            " END END"_s);
        tr.commit();
    }
    TDM_db_lookup lookup;
    if (!lookup.Master_Open()) return 1;
    TDM_db_kyoiku kyoiku(dm);
    ds::ClientDataSet &record = kyoiku.CDS_KYOIKU_J, &lines = kyoiku.CDS_KYOIKU_J_SUB, &attendees = kyoiku.CDS_KYOIKU_J_SYAIN;
    for (ds::ClientDataSet *d : {&record, &lines, &attendees}) {
        d->setParam(u"JISSHI_ID"_s, QString());
        d->open();
    }
    // The record is appended first and is not posted here, while the lines and attendees are
    // posted one by one; KYOIKU_J_COMMIT is called with the record in that state.
    record.append();
    record.fieldByName(u"JISSHI_DATE"_s).setValue(QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
    record.fieldByName(u"SHINNIN"_s).setValue(u"現任教育"_s);
    record.fieldByName(u"JISSHI_NAME"_s).setValue(u"現任教育（前期）"_s);
    for (int i = 1; i <= 30; ++i) {
        lines.append();
        lines.fieldByName(u"KOSYU_ID"_s).setValue(TDM_db_m::formatKey(i));
        lines.post();
    }
    for (int i = 1; i <= 500; ++i) {
        attendees.append();
        attendees.fieldByName(u"SYAIN_ID"_s).setValue(TDM_db_m::formatKey(i));
        attendees.post();
    }
    const QString id = record.fieldByName(u"JISSHI_ID"_s).asString();

    QElapsedTimer t;
    t.start();
    if (!kyoiku.KYOIKU_J_COMMIT()) return 1;
    const double saveMs = double(t.nsecsElapsed()) / 1e6;
    const QVariantMap key{{u"J"_s, id}};
    const bench::Floor rows = bench::floor(dm.SQLC_DB, {{u"SELECT * FROM T_KYOIKU_J WHERE JISSHI_ID = :J"_s, key},
                                                        {u"SELECT * FROM T_KYOIKU_J_SUB WHERE JISSHI_ID = :J"_s, key},
                                                        {u"SELECT * FROM T_KYOIKU_J_SYAIN WHERE JISSHI_ID = :J"_s, key}});
    // One record, 30 lines and 500 attendees make 531. Without this check a save that dropped rows
    // would pass as a fast one.
    if (rows.rows != 531) {
        std::printf("the save stored %d rows, not 531\n", rows.rows);
        return 1;
    }
    // Restarting drops the time spent on reading the floor, so it does not count towards the
    // delete.
    t.restart();
    if (!kyoiku.KYOIKU_J_DELETE(id)) return 1;
    const double deleteMs = double(t.nsecsElapsed()) / 1e6;

    std::printf("training record of 30 lines and 500 attendees (aims: save < 500 ms, delete < 200 ms)\n");
    bench::printBeside("save", saveMs, rows);
    bench::printBeside("delete", deleteMs, rows);
    return 0;
}
