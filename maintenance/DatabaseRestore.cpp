#include "DatabaseRestore.h"

#include "core/IsqlRunner.h"
#include "core/fb/DatabaseInUse.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"
#include "maintenance/DatabaseBackup.h"
#include "maintenance/PartialFile.h"
#include "platform/Registry.h"
#include "ui/Messages.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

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

// Writes a file's data, or a folder's names, through to the disk.
bool syncToDisk(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

Registry underwayNotes() { return Registry(Registry::Root + u"\\Kankyo"_s); }
const QString underwayName = u"RestoreUnderway"_s;

// The note of an in-place restore, on the disk before it returns true.
bool noteUnderway(const QString &database, const QString &safety)
{
    underwayNotes().WriteString(underwayName, database + u'\n' + safety);
    const QString store = Registry::storePath();
    return DatabaseRestore::UnderwayRestore().has_value() && syncToDisk(store)
           && syncToDisk(QFileInfo(store).absolutePath());
}

void clearUnderway() { underwayNotes().DeleteValue(underwayName); }

// Renames a complete file into place, both on the disk when it returns true.
bool renameDurably(const QString &from, const QString &to, QString *error)
{
    if (!syncToDisk(from)
        || std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0
        || !syncToDisk(QFileInfo(to).absolutePath())) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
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
        {
            // Written under a partial name: a run cut short leaves nothing that looks complete.
            const PartialFile partial(safety, u".part"_s);
            const GbakTool::Result saved =
                tool.Run({u"-b"_s, u"-v"_s}, {db.database(), partial.path()}, caption, before.tables, parent);
            if (!saved.ok()) return fromTool(saved);
            QString error;
            if (!renameDurably(partial.path(), safety, &error))
                return restoreFailure(u"復元前のデータのバックアップを保存できませんでした。"_s, error);
        }
        if (!noteUnderway(db.database(), safety)) {
            return restoreFailure(u"復元の開始を記録できませんでした。"_s,
                                  QString::fromLocal8Bit(std::strerror(errno)) + u"\n"_s + Registry::storePath());
        }
        Result r = fromTool(tool.Run(QStringList{u"-rep"_s} + restoreSwitches, {backupFile, db.database()}, caption,
                                     before.tables, parent));
        r.safetyBackup = safety;
        if (r.outcome == Outcome::Failed || r.outcome == Outcome::Cancelled) {
            // A replacement that stopped may leave no database: the data replaced goes back in.
            r.safetyRestored = tool.Run(QStringList{u"-rep"_s} + restoreSwitches, {safety, db.database()}, caption,
                                        before.tables, parent).ok();
        }
        // The note stays while the database may be half replaced.
        if (r.safetyRestored || (r.outcome != Outcome::Failed && r.outcome != Outcome::Cancelled)) clearUnderway();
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

std::optional<DatabaseRestore::Underway> DatabaseRestore::UnderwayRestore()
{
    const QStringList note = underwayNotes().ReadString(underwayName).split(u'\n');
    if (note.size() != 2 || note[0].isEmpty() || note[1].isEmpty()) return std::nullopt;
    return Underway{note[0], note[1]};
}

bool DatabaseRestore::FinishCutShort(const QString &registryRoot, const fb::Connection &db, QWidget *parent)
{
    const std::optional<Underway> underway = UnderwayRestore();
    if (!underway) return true;
    const QFileInfo safety(underway->safetyBackup);
    const QString lead = u"前回のリストア（データの復元）が最後まで終わっていません。\r\n"_s
                         u"データベースは途中まで置き換えられている可能性があります。\r\n\r\n"_s;
    const QString where = u"　ファイル名：%1\r\n　場所：%2"_s.arg(safety.fileName(), QDir::toNativeSeparators(safety.absolutePath()));
    const QString later = u"\r\n\r\nデータベースは開いていません。次回の起動時にもう一度確認します。"_s;
    if (!safety.isFile()) {
        Msg::Error(lead + u"復元前のデータのバックアップが見つかりません。\r\n"_s + where
                       + u"\r\n\r\nこのファイルを元の場所に戻してから、もう一度起動してください。"_s
                         u"\r\nファイルが見つからないときは、システム管理者に連絡してください。"_s + later,
                   parent);
        return false;
    }
    const Msg::Answer answer = Msg::Show({.text = lead + u"復元前のデータを、リストアの前に作成した次のバックアップから元に戻します。\r\n"_s
                                                      + where + u"\r\n\r\nよろしいですか？"_s,
                                          .icon = Msg::IconWarning,
                                          .buttons = Msg::ButtonsOkCancel,
                                          .defaultAnswer = Msg::Ok,
                                          .parent = parent});
    if (answer != Msg::Ok) {
        Msg::Warning(u"復元前のデータは次のバックアップにあります。\r\n"_s + where + later, parent);
        return false;
    }
    const QString gbak = GbakTool::Locate(registryRoot, GbakTool::RestoreWording(), parent);
    if (gbak.isEmpty()) return false;
    const GbakTool tool(gbak, db.user(), db.password());
    // The attachment of a tool cut off with the program lingers on the server
    // until its statement ends: the put-back waits a while for it.
    GbakTool::Result r;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        r = tool.Run({u"-rep"_s, u"-v"_s, u"-p"_s, u"8192"_s}, {safety.absoluteFilePath(), underway->database},
                     u"データベース復元中．．．"_s, 0, parent);
        const QString lines = r.message.toLower();
        if (r.outcome != GbakTool::Outcome::Failed || r.killed || waited.elapsed() > 30000
            || !(lines.contains(u"in use"_s) || lines.contains(u"shutdown"_s)))
            break;
        QEventLoop pause;
        QTimer::singleShot(1000, &pause, &QEventLoop::quit);
        pause.exec();
    }
    if (!r.ok()) {
        const QString cause = r.outcome == GbakTool::Outcome::Cancelled ? u"中止しました。"_s
                              : r.outcome == GbakTool::Outcome::StartFailed
                                  ? u"gbakを起動できませんでした。"_s
                                  : GbakTool::FailureLead(GbakTool::Operation::Restore, r).section(u"※"_s, 1);
        Msg::ErrorDetail(u"復元前のデータに戻せませんでした。\r\n\r\n※"_s + cause + u"\r\n"_s + where
                             + u"\r\n\r\n他のコンピュータでこのデータベースを使っているプログラムを終了するなど、"_s
                               u"原因を取り除いてから、もう一度起動してください。"_s + later,
                         r.message, parent);
        return false;
    }
    clearUnderway();
    Msg::Information(u"データベースを復元前のデータに戻しました。"_s, parent);
    return true;
}
