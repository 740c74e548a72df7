/*
 * Creates a Firebird database file and runs the SQL scripts built into the program on it, in file
 * name order.
 */
#include "SchemaCreator.h"

#include "core/fb/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList SchemaCreator::scripts(Kind kind)
{
    const QString folder = kind == Business ? QStringLiteral(":/schema/business")
                                            : QStringLiteral(":/schema/zip");
    QStringList out;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &n : names) out.append(folder + u'/' + n);
    return out;
}

void SchemaCreator::apply(fb::Connection &conn, Kind kind)
{
    for (const QString &file : scripts(kind)) {
        try {
            fb::SqlScript::runFile(conn, file);
        } catch (const fb::FbError &e) {
            // The script's name goes in front of the message, while the error codes pass on
            // unchanged for callers that test them.
            throw fb::FbError(QFileInfo(file).fileName() + QStringLiteral(": ") + e.message(),
                              e.codes(), e.sqlCode());
        }
    }
}

void SchemaCreator::create(const QString &path, Kind kind)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    fb::Connection conn;
    conn.setDatabase(path);
    conn.createDatabase();
    try {
        apply(conn, kind);
    } catch (...) {
        // Closed before the removal, so that a failed creation leaves no half-made file at the
        // path.
        conn.close();
        QFile::remove(path);
        throw;
    }
    conn.close();
}
