// Creates the demonstration database data/SAMPLE.FDB beside the program (or
// under --dir) when it is missing.
#include "SampleData.h"

#include "core/fb/FbConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString dir = QCoreApplication::applicationDirPath();
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--dir"));
    if (at >= 0 && at + 1 < args.size()) dir = args.at(at + 1);
    const QString path = dir + QStringLiteral("/data/SAMPLE.FDB");
    if (QFileInfo::exists(path)) return 0;
    // Makes the data folder, with missing parents, before the database file is created in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        SampleData::create(path);
    } catch (const fb::FbError &e) {
        // A half-filled file would pass the exists test of the next run and be taken for a
        // finished database, so it is removed before the error is reported.
        QFile::remove(path);
        QTextStream(stderr) << path << ": " << e.message() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "created " << QDir::toNativeSeparators(path) << Qt::endl;
    return 0;
}
