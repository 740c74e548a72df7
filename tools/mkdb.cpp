// Creates the databases the program needs when they are missing:
// data/DATA.FDB and data/ZIP/ZIP.FDB beside the program (or under --dir).
#include "schema/SchemaCreator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString dir = QCoreApplication::applicationDirPath();
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--dir"));
    // A --dir without a value after it is ignored, and the program's own folder stays.
    if (at >= 0 && at + 1 < args.size()) dir = args.at(at + 1);
    QTextStream out(stdout), err(stderr);
    struct Target { QString path; SchemaCreator::Kind kind; };
    const Target targets[] = {
        {dir + QStringLiteral("/data/DATA.FDB"), SchemaCreator::Business},
        {dir + QStringLiteral("/data/ZIP/ZIP.FDB"), SchemaCreator::Zip},
    };
    for (const Target &t : targets) {
        // An existing file is left as it is, so the tool can be run again: with DATA.FDB there and
        // ZIP.FDB missing, only the second is created.
        if (QFileInfo::exists(t.path)) continue;
        try {
            SchemaCreator::create(t.path, t.kind);
            out << "created " << QDir::toNativeSeparators(t.path) << Qt::endl;
        } catch (const fb::FbError &e) {
            err << t.path << ": " << e.message() << Qt::endl;
            // Stops at the first failure; a database created before it stays.
            return 1;
        }
    }
    return 0;
}
