// A second workstation for the server tests: the bulk pay statement run of
// January 2011 ("月払い", every guard, all data) on the database named by its
// first argument; a second argument "reaggregate" aggregates the unissued
// statements of the month again. It selects the guards, prints "READY" and the number of guards,
// waits for a line on its input, then runs each guard and prints one line
// per guard: the guard's key, its outcome and, for a save that failed, the
// message the run shows (line breaks as "|").
#include "core/Messages.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo_ikkatsu.h"
#include "ui/BulkProgress.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const QString &line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

const char *outcomeWord(kyuyo_ikkatsu::Outcome o)
{
    switch (o) {
    case kyuyo_ikkatsu::Outcome::Saved: return "saved";
    case kyuyo_ikkatsu::Outcome::Skipped: return "skipped";
    case kyuyo_ikkatsu::Outcome::NotAggregated: return "not-aggregated";
    case kyuyo_ikkatsu::Outcome::NotSaved: return "not-saved";
    }
    return "?";
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    // Messages of the aggregation go to the output, never to a screen.
    messages::setHandler([](messages::Kind, const QString &text) {
        say(QStringLiteral("message ") + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("|")));
    });
    try {
        TDM_db_m dm;
        dm.SQLC_DB.setDatabase(QString::fromLocal8Bit(argv[1]));
        dm.SQLC_DB.setUser(QStringLiteral("SYSDBA"));
        dm.SQLC_DB.setPassword(qEnvironmentVariable("RAVOMENDA_TEST_SERVER_PASSWORD"));
        dm.SQLC_DB.open();
        TDM_db_lookup lookup;
        if (!lookup.Master_Open()) return 3;
        TDM_db_kyuyo kyuyo(dm);

        kyuyo_ikkatsu::Options o;
        o.payType = QStringLiteral("月払い");
        o.from = QDate(2011, 1, 1);
        o.to = QDate(2011, 1, 31);
        o.y = 2011;
        o.m = 1;
        o.target = kyuyo_ikkatsu::Target::Everyone;
        o.reaggregate = argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("reaggregate");
        kyuyo.SetHakkoDate(QDateTime(QDate(2011, 2, 25), QTime(0, 0)));
        kyuyo_ikkatsu::selectGuards(o);
        QStringList guards;
        const ds::Field &id = kyuyo.CDS_TMP.fieldByName(QStringLiteral("SYAIN_ID"));
        for (int pos = 0; pos < kyuyo.CDS_TMP.visibleRowCount(); ++pos) guards << kyuyo.CDS_TMP.valueAt(pos, id).toString();
        kyuyo.CDS_TMP.close();
        say(QStringLiteral("READY %1").arg(guards.size()));
        std::string go;
        std::getline(std::cin, go);

        for (const QString &guard : std::as_const(guards)) {
            const kyuyo_ikkatsu::Outcome outcome = kyuyo_ikkatsu::runGuard(o, guard);
            QString line = guard + u' ' + QString::fromLatin1(outcomeWord(outcome));
            if (outcome == kyuyo_ikkatsu::Outcome::NotSaved)
                line += u' ' + BulkProgress::notSavedText(QStringLiteral("隊員"),
                                                          kyuyo.CDS_KYUYO.fieldByName(QStringLiteral("SYAIN_NAME")).asString(),
                                                          dm.LastSaveFailure)
                                   .replace(QStringLiteral("\r\n"), QStringLiteral("|"));
            say(line);
        }
        say(QStringLiteral("DONE"));
    } catch (const std::exception &e) {
        say(QStringLiteral("ERROR ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
