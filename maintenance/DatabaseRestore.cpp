#include "DatabaseRestore.h"

#include "core/IsqlRunner.h"
#include "core/fb/DatabaseInUse.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"
#include "maintenance/DatabaseBackup.h"
#include "maintenance/PartialFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A connection to another database file with the same login.
void restoreLogin(fb::Connection &c, const fb::Connection &like, const QString &database)
{
    c.setDatabase(database);
    c.setUser(like.user());
    c.setPassword(like.password());
}

// The part of a connection string before the file ("localhost:").
QString restoreServerPrefix(const QString &database, const QString &file)
{
    return database.left(database.size() - file.size());
}

// Exchanges the two names in one step; where the file system cannot, the
// new file replaces the old one in one step.
bool restoreExchange(const QString &newFile, const QString &file, QString *error)
{
    const QByteArray from = QFile::encodeName(newFile), to = QFile::encodeName(file);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        QFile::remove(newFile);
        return true;
    }
    if ((errno == EINVAL || errno == ENOSYS) && std::rename(from.constData(), to.constData()) == 0) return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

DatabaseRestore::Result fromTool(const GbakTool::Result &r)
{
    using O = DatabaseRestore::Outcome;
    switch (r.outcome) {
    case GbakTool::Outcome::Done: return {.outcome = O::Done};
    case GbakTool::Outcome::Cancelled: return {.outcome = O::Cancelled};
    case GbakTool::Outcome::StartFailed: return {.outcome = O::StartFailed, .message = r.message};
    case GbakTool::Outcome::Failed: break;
    }
    return {.outcome = O::Failed,
            .message = GbakTool::FailureLead(GbakTool::Operation::Restore, r),
            .detail = r.message};
}

// A failure of this program's own steps around the tool.
DatabaseRestore::Result restoreFailure(const QString &cause, const QString &detail)
{
    return {.outcome = DatabaseRestore::Outcome::Failed,
            .message = u"リストアに失敗しました。\r\n\r\n※"_s + cause,
            .detail = detail};
}

// Refuses when the count fails or finds another attachment.
std::optional<DatabaseRestore::Result> restoreRefusal(const DatabaseRestore::Count &c)
{
    if (!c.ok) return restoreFailure(u"データベースに接続できませんでした。"_s, c.error);
    if (c.attachments >= 2)
        return DatabaseRestore::Result{.outcome = DatabaseRestore::Outcome::InUse, .message = DatabaseRestore::InUseText()};
    return std::nullopt;
}

}

QString DatabaseRestore::InUseText() { return u"他にデータベース接続者がいるのでリストアできません。"_s; }

DatabaseRestore::Count DatabaseRestore::CountAttachments(const fb::Connection &db)
{
    Count count;
    fb::Connection check;
    restoreLogin(check, db, db.database());
    try {
        check.open();
        {
            // On Firebird 3 the garbage collector and the cache writer are
            // attachments too: only user attachments count.
            fb::Query q(check, u"SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"_s);
            q.exec();
            count.attachments = q.next() ? q.value(0).toInt() : 0;
        }
        count.tables = DatabaseBackup::UserTableCount(check);
        count.ok = true;
    } catch (const fb::FbError &e) {
        // Another process's embedded engine holds the file.
        if (fb::isDatabaseInUse(e)) {
            count.ok = true;
            count.attachments = 2;
        } else {
            count.error = e.message();
        }
    }
    check.close();
    return count;
}

QString DatabaseRestore::SwappableFile(const QString &database)
{
    QString file;
    if (IsqlRunner::isLocalDatabase(database)) {
        file = database;
    } else if (!database.startsWith(u"\\\\"_s)) {
        const qsizetype colon = database.indexOf(u':');
        const QString host = database.left(colon).toLower();
        if (host == u"localhost"_s || host == u"127.0.0.1"_s) file = database.mid(colon + 1);
    }
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isAbsolute() || !info.isFile() || !QFileInfo(info.absolutePath()).isWritable())
        return {};
    return file;
}

DatabaseRestore::Result DatabaseRestore::Run(const QString &gbak, const fb::Connection &db, const QString &backupFile,
                                             QWidget *parent)
{
    const Count before = CountAttachments(db);
    if (auto refused = restoreRefusal(before)) return *refused;
    const GbakTool tool(gbak, db.user(), db.password());
    const QString caption = u"データベース復元中．．．"_s;
    const QStringList restoreSwitches{u"-v"_s, u"-p"_s, u"8192"_s};

    const QString file = SwappableFile(db.database());
    if (file.isEmpty()) {
        // In place, as the server sees the file: a safety backup first.
        const QString stem = QFileInfo(backupFile).dir().filePath(
            QFileInfo(db.database().section(u':', -1).section(u'\\', -1)).completeBaseName() + u"_"_s
            + QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s));
        // An earlier safety backup of the same second is kept.
        QString safety = stem + u".GBK"_s;
        for (int n = 2; QFileInfo::exists(safety); ++n) safety = stem + u"_"_s + QString::number(n) + u".GBK"_s;
        const GbakTool::Result saved = tool.Run({u"-b"_s, u"-v"_s}, {db.database(), safety}, caption, before.tables, parent);
        if (!saved.ok()) {
            QFile::remove(safety);
            return fromTool(saved);
        }
        Result r = fromTool(tool.Run(QStringList{u"-rep"_s} + restoreSwitches, {backupFile, db.database()}, caption,
                                     before.tables, parent));
        r.safetyBackup = safety;
        if (r.outcome == Outcome::Failed || r.outcome == Outcome::Cancelled) {
            // A replacement that stopped may leave no database: the data replaced goes back in.
            r.safetyRestored = tool.Run(QStringList{u"-rep"_s} + restoreSwitches, {safety, db.database()}, caption,
                                        before.tables, parent).ok();
        }
        return r;
    }

    const QString prefix = restoreServerPrefix(db.database(), file);
    const PartialFile partial(file, u".fdb"_s);
    const QString &newFile = partial.path();
    Result r = fromTool(tool.Run(QStringList{u"-c"_s} + restoreSwitches, {backupFile, prefix + newFile}, caption,
                                 before.tables, parent));
    if (r.ok()) {
        // The new database opens and holds the company row.
        fb::Connection check;
        restoreLogin(check, db, prefix + newFile);
        try {
            check.open();
            fb::Query q(check, u"SELECT COUNT(*) FROM T_KAISYA"_s);
            q.exec();
            q.next();
        } catch (const fb::FbError &e) {
            r = restoreFailure(u"復元したデータベースを開けませんでした。"_s, e.message());
        }
        check.close();
    }
    if (r.ok()) {
        if (auto refused = restoreRefusal(CountAttachments(db))) r = *refused;
    }
    if (r.ok()) {
        QString error;
        if (!restoreExchange(newFile, file, &error))
            r = restoreFailure(u"データベースファイルを置き換えられませんでした。"_s, error);
    }
    return r;
}
