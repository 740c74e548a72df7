#include "DatabaseBackup.h"

#include "core/IsqlRunner.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

QString DatabaseBackup::DefaultFileName(const QString &productVersion, const QDate &date)
{
    return u"Ravomenda5_"_s + productVersion + u"_"_s + date.toString(u"yyyyMMdd"_s) + u".GBK"_s;
}

int DatabaseBackup::UserTableCount(fb::Connection &db)
{
    if (!db.isOpen()) return 0;
    try {
        fb::Query q(db, u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                        u"AND RDB$VIEW_BLR IS NULL"_s);
        q.exec();
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const fb::FbError &) {
        return 0;
    }
}

QString DatabaseBackup::UnusedNameBeside(const QString &file, const QString &suffix)
{
    const QFileInfo info(file);
    for (;;) {
        const QString name = info.dir().filePath(
            u"."_s + info.fileName() + u"."_s + QUuid::createUuid().toString(QUuid::Id128).left(12) + suffix);
        if (!QFileInfo::exists(name)) return name;
    }
}

DatabaseBackup::Result DatabaseBackup::Run(const QString &gbak, fb::Connection &db, const QString &file,
                                           QWidget *parent)
{
    Result result;
    const int tables = UserTableCount(db);
    const QString part = UnusedNameBeside(file, u".part"_s);
    // The embedded engine holds a local file for this process alone.
    const bool detach = db.isOpen() && IsqlRunner::isLocalDatabase(db.database());
    if (detach) db.close();
    const GbakTool tool(gbak, db.user(), db.password());
    result.tool = tool.Run({u"-b"_s, u"-v"_s}, {db.database(), part}, u"データベースバックアップ中．．．"_s, tables,
                           parent);
    if (detach) {
        try {
            db.open();
        } catch (const fb::FbError &e) {
            result.reconnectError = e.message();
        }
    }
    if (result.tool.ok() && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(file).constData()) != 0)
        result.tool = {GbakTool::Outcome::Failed, QString::fromLocal8Bit(std::strerror(errno))};
    if (!result.tool.ok()) QFile::remove(part);
    return result;
}
