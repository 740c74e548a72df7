/*
 * Backs up the business database with gbak and supplies the default file name and the table count
 * for it. A run counts the tables, closes a local connection, lets the tool write a partial file,
 * reopens the connection and only then renames the file.
 */
#include "DatabaseBackup.h"

#include "core/CompanyDatabase.h"
#include "core/IsqlRunner.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"
#include "maintenance/PartialFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

QString DatabaseBackup::DefaultFileName(const QString &productVersion, const QDate &date)
{
    // Version 5.1 on 9 March 2024 gives "Ravomenda5_5.1_20240309.GBK".
    return u"Ravomenda5_"_s + productVersion + u"_"_s + date.toString(u"yyyyMMdd"_s) + u".GBK"_s;
}

int DatabaseBackup::UserTableCount(fb::Connection &db)
{
    if (!db.isOpen()) return 0;
    try {
        // A null system flag counts as a user table; views are left out because their RDB$VIEW_BLR
        // is set.
        fb::Query q(db, u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                        u"AND RDB$VIEW_BLR IS NULL"_s);
        q.exec();
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const fb::FbError &) {
        return 0;
    }
}

DatabaseBackup::Result DatabaseBackup::Run(const QString &gbak, fb::Connection &db, const QString &file,
                                           QWidget *parent)
{
    Result result;
    // Must come before the close below, since a closed connection counts as 0.
    const int tables = UserTableCount(db);
    const PartialFile partial(file, u".part"_s);
    const QString &part = partial.path();
    // The embedded engine holds a local file for this process alone.
    const bool detach = db.isOpen() && IsqlRunner::isLocalDatabase(db.database());
    if (detach) db.close();
    const GbakTool tool(gbak, db.user(), db.password());
    result.tool = tool.Run({u"-b"_s, u"-v"_s}, {db.database(), part}, u"データベースバックアップ中．．．"_s, tables,
                           parent);
    if (detach) {
        // Reopened even after a failed or cancelled run; an error here leaves the tool's result as
        // it was.
        if (const CompanyDatabase::Opened opened = CompanyDatabase::Open(db); !opened.ok())
            result.reconnectError = opened.text();
    }
    // rename replaces an existing file of that name; if it fails, a finished run is reported as
    // Failed with the system's error text.
    if (result.tool.ok() && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(file).constData()) != 0)
        result.tool = {GbakTool::Outcome::Failed, QString::fromLocal8Bit(std::strerror(errno))};
    return result;
}
